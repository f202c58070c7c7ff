pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The sidebar: the logo with the product name and version, the four sections and, at the
// bottom, the way to support.
Rectangle {
    id: sidebar

    required property DesktopShellState shell

    color: Theme.surfaceContainerLow

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        anchors.topMargin: 22
        spacing: 4

        RowLayout {
            Layout.leftMargin: 6
            Layout.bottomMargin: 22
            spacing: 12

            Image {
                Layout.preferredWidth: 42
                Layout.preferredHeight: 42
                source: sidebar.shell.logo
                sourceSize.width: 84
                sourceSize.height: 84
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: sidebar.shell.productName
                    font.pixelSize: Theme.brandPixelSize
                    font.bold: true
                }
                Label {
                    text: sidebar.shell.version
                    font.pixelSize: Theme.brandPixelSize
                    font.bold: true
                    color: Theme.onSurfaceVariant
                }
            }
        }

        // The sections, one group of choices for a reader. The entries stay the same items
        // while their texts change, so a choice made from the keyboard keeps the focus on its
        // entry.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Accessible.role: Accessible.Grouping

            Repeater {
                model: sidebar.shell.sections.length

                delegate: SidebarEntry {
                    required property int index
                    readonly property var section: sidebar.shell.sections[index]

                    Layout.fillWidth: true
                    glyph: section.icon
                    label: section.label
                    badge: section.badge
                    badgeDescription: section.badgeDescription
                    selected: section.selected
                    onClicked: sidebar.shell.select(index)
                }
            }
        }

        Item { Layout.fillHeight: true }

        ToolButton {
            id: support
            Layout.fillWidth: true
            implicitHeight: 44
            focusPolicy: Qt.StrongFocus
            onClicked: sidebar.shell.openSupport()
            // It opens the support page in the browser.
            AccessibleExtras.role: Accessible.Link
            Accessible.name: sidebar.shell.supportLabel
            // Enter activates like Space, as on every desktop button.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                control: support
                controlRadius: 10
            }

            contentItem: RowLayout {
                spacing: 10
                Glyph {
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 20
                    name: "support"
                    color: Theme.primary
                }
                Label {
                    Layout.fillWidth: true
                    text: sidebar.shell.supportLabel
                    color: Theme.primary
                    font.weight: Font.Medium
                    horizontalAlignment: Text.AlignLeft
                }
            }
        }
    }
}
