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
        // As wide as the column, shared out by the segments, which overlap by their one-pixel
        // edge. Taken from the column rather than the row's own width, which follows the segments.
        segmentWidth: (panel.width + segments.length - 1) / Math.max(1, segments.length)
        segments: panel.settings.themes
        selected: panel.settings.theme
        showCheck: true
        available: panel.settings.enabled
        name: panel.settings.heading
        onChosen: value => panel.settings.chooseTheme(value)
    }
    Item { Layout.preferredHeight: 32 }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: panel.settings.languageLabel
        font.pixelSize: Theme.labelPixelSize
        color: Theme.onSurfaceVariant
    }
    ComboBox {
        id: languageField
        objectName: "language-field"
        Layout.fillWidth: true
        model: panel.settings.languages
        textRole: "label"
        valueRole: "value"
        currentIndex: panel.settings.languageIndex
        // Kept enabled while it has the focus, so a choice made from the keyboard leaves the
        // focus here while it is carried out; a reader hears it as unavailable meanwhile.
        enabled: panel.settings.enabled || activeFocus
        AccessibleExtras.disabled: !panel.settings.enabled
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.ComboBox
        Accessible.name: panel.settings.languageLabel
        Accessible.description: displayText
        // On the closed box the arrows and the page keys do nothing: a language is applied only
        // when it is chosen in the open list, never passed through on the way to another.
        Keys.onPressed: event => {
            const moves = [Qt.Key_Up, Qt.Key_Down, Qt.Key_PageUp, Qt.Key_PageDown, Qt.Key_Home, Qt.Key_End]
            if (!popup.visible && moves.includes(event.key))
                event.accepted = true
        }
        // The field inside shows the choice and takes no typing: a reader hears a plain box,
        // with the choice once, in its description.
        Component.onCompleted: contentItem.Accessible.ignored = true
        onActivated: index => {
            if (panel.settings.enabled)
                panel.settings.chooseLanguage(valueAt(index))
        }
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

        // An outline of its own: the style's raised field barely stands off a dark surface.
        background: Rectangle {
            implicitWidth: 120
            implicitHeight: languageField.Material.buttonHeight
            radius: 4
            color: languageField.hovered && languageField.enabled
                ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.04)
                : "transparent"
            border.width: 1
            border.color: languageField.enabled
                ? (languageField.popup.visible ? Theme.primary : Theme.outline)
                : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
        }

        delegate: ItemDelegate {
            id: option
            required property var modelData
            required property int index
            width: ListView.view ? ListView.view.width : implicitWidth
            // One row height for every script, whatever line height its font brings.
            height: 44
            topPadding: 0
            bottomPadding: 0
            highlighted: languageField.highlightedIndex === index
            // The row the arrows are on is the selected and focused one for a reader, who hears
            // each move while the field keeps the keyboard.
            Accessible.name: modelData.label
            Accessible.selectable: true
            Accessible.selected: highlighted
            Accessible.focusable: true
            Accessible.focused: highlighted
            // The keyboard's row stands out from the list by at least 3:1 in both themes.
            background: Rectangle {
                radius: 4
                color: option.highlighted ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                   : option.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
                                             : "transparent"
                border.width: option.highlighted ? 2 : 0
                border.color: Theme.primary
            }
            contentItem: Label {
                LayoutMirroring.enabled: Frame.rightToLeft
                text: option.modelData.label
                // Named outright, as the font system's own choice may draw it in Japanese forms.
                font.family: option.modelData.value === "zh" && Frame.chineseFamily !== ""
                             ? Frame.chineseFamily : Qt.application.font.family
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.bodyPixelSize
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
                // The rows are a list named after the field; a reader takes them in list order.
                Accessible.role: Accessible.List
                Accessible.name: panel.settings.languageLabel
            }
            // The frame around the list is a plain pane, so that a reader hears the list it holds
            // and not a dialog.
            Component.onCompleted: contentItem.parent.AccessibleExtras.role = Accessible.Pane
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
        title: panel.settings.licencesText
        backText: panel.settings.licencesBackText
        backName: panel.settings.licencesBackName
        licences: panel.settings.licences
    }
}
