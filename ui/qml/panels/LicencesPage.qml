import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Travaline
import "../components"

// A full page over the main screen listing the components built into the client with their
// licence texts, headed by the product, its version and its logo. Back or Escape closes it.
Popup {
    id: page

    property string productName
    property string version
    property url logo
    property var licences: []

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.accent: Theme.primary

    background: Rectangle { color: Theme.surface }

    contentItem: ColumnLayout {
        LayoutMirroring.enabled: Frame.rightToLeft
        LayoutMirroring.childrenInherit: true
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12
            GlyphButton {
                objectName: "licences-back"
                glyph: "back"
                // The arrow points the way back, to the start edge.
                transform: Scale {
                    origin.x: 22
                    xScale: Frame.rightToLeft ? -1 : 1
                }
                onClicked: page.close()
            }
            Image {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                source: page.logo
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: page.productName
                    font.pixelSize: Theme.titlePixelSize
                    font.weight: Theme.titleWeight
                }
                Label {
                    text: page.version
                    color: Theme.onSurfaceVariant
                }
            }
            Item { Layout.fillWidth: true }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }
        ListView {
            id: list
            objectName: "licences-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.licences
            ScrollBar.vertical: ScrollBar {}

            delegate: ColumnLayout {
                id: entry
                required property var modelData
                property bool expanded: false
                width: list.width
                spacing: 0

                ItemDelegate {
                    Layout.fillWidth: true
                    onClicked: entry.expanded = !entry.expanded
                    contentItem: RowLayout {
                        spacing: 12
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                            text: entry.modelData.name
                            font.weight: Font.DemiBold
                        }
                        Glyph {
                            width: 20
                            height: 20
                            name: "expand"
                            rotation: entry.expanded ? 180 : 0
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
                // Licence texts are English and laid out as written, in any language.
                TextEdit {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 12
                    visible: entry.expanded
                    text: entry.expanded ? entry.modelData.text : ""
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: "monospace"
                    font.pointSize: 9
                    color: Theme.onSurface
                    LayoutMirroring.enabled: false
                    horizontalAlignment: TextEdit.AlignLeft
                }
            }
        }
    }
}
