pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Travaline

// The settings panel: appearance, language and the open-source licences.
ColumnLayout {
    id: panel

    required property SettingsPanelState settings
    required property DesktopShellState shell

    spacing: 0

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: panel.settings.heading
        font.pixelSize: Theme.titlePixelSize
        font.weight: Theme.titleWeight
    }
    Item { Layout.preferredHeight: 16 }
    SegmentedButton {
        objectName: "theme-selector"
        segments: panel.settings.themes
        selected: panel.settings.theme
        showCheck: true
        enabled: panel.settings.enabled
        onChosen: value => panel.settings.chooseTheme(value)
    }
    Item { Layout.preferredHeight: 32 }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: panel.settings.languageLabel
        font.pointSize: 10
        color: Theme.onSurfaceVariant
    }
    ComboBox {
        id: languageField
        objectName: "language-field"
        Layout.preferredWidth: 280
        model: panel.settings.languages
        textRole: "label"
        valueRole: "value"
        currentIndex: panel.settings.languageIndex
        enabled: panel.settings.enabled
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.ComboBox
        Accessible.name: panel.settings.languageLabel
        Accessible.description: displayText
        onActivated: index => panel.settings.chooseLanguage(valueAt(index))
        // Enter opens the list like Space. The field acts on the key's release, where it takes
        // the choice when the list is open, so the list opens there too.
        Keys.onReleased: event => {
            const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            if (enter && !popup.visible && !event.isAutoRepeat) {
                popup.open()
                event.accepted = true
            }
        }

        FocusRing {
            control: languageField
            controlRadius: 4
            // Material draws the field inside insets; the ring follows the drawn box.
            anchors.topMargin: languageField.topInset - gap
            anchors.bottomMargin: languageField.bottomInset - gap
        }

        delegate: ItemDelegate {
            id: option
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            highlighted: languageField.highlightedIndex === index
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData.label
            Accessible.selectable: true
            Accessible.selected: languageField.currentIndex === index
            contentItem: Label {
                LayoutMirroring.enabled: Frame.rightToLeft
                text: option.modelData.label
                horizontalAlignment: Text.AlignLeft
                color: Theme.onSurface
            }
        }

        // Popups stand apart from the view tree: theme and direction are applied here.
        popup: Popup {
            y: languageField.height
            width: languageField.width
            implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
            padding: 6
            Material.theme: Theme.dark ? Material.Dark : Material.Light
            Material.background: Theme.surfaceContainerHigh
            Material.foreground: Theme.onSurface
            Material.accent: Theme.primary
            contentItem: ListView {
                // A popup is no item: the direction is set on what it shows.
                LayoutMirroring.enabled: Frame.rightToLeft
                LayoutMirroring.childrenInherit: true
                clip: true
                implicitHeight: contentHeight
                model: languageField.popup.visible ? languageField.delegateModel : null
                currentIndex: languageField.highlightedIndex
            }
            background: Rectangle {
                radius: 8
                color: Theme.surfaceContainerHigh
                border.width: 1
                border.color: Theme.outlineVariant
            }
        }
    }
    Item { Layout.preferredHeight: 24 }
    TextButton {
        objectName: "open-licences"
        glyph: "licenses"
        text: panel.settings.licencesText
        onClicked: {
            // The logo of the moment of the press, not a binding.
            licencesPage.logo = panel.shell.logo
            licencesPage.open()
        }
    }

    LicencesPage {
        id: licencesPage
        objectName: "licences-page"
        parent: Overlay.overlay
        productName: panel.shell.productName
        version: panel.shell.version
        backText: panel.settings.licencesBackText
        licences: panel.settings.licences
    }
}
