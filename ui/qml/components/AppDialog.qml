import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Travaline

// A modal question with a no and a yes button; closing it any other way counts as no.
// Popups live above the view tree, so the theme and the text direction are applied here.
Dialog {
    id: dialog

    property string text
    property string noText
    property string yesText
    signal answered(bool yes)

    property bool answeredYes: false

    modal: true
    dim: true
    // The keyboard moves into the dialog; Tab stays among its buttons until it closes.
    focus: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, Overlay.overlay ? Overlay.overlay.width - 48 : 440)
    padding: 24

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surfaceContainerLow
    Material.foreground: Theme.onSurface
    Material.accent: Theme.primary
    Material.primary: Theme.primary

    // Drawn here rather than by the style, in the theme's own colour. The low container keeps
    // the answers in the primary colour above 4.5:1 in the light theme.
    background: Rectangle {
        radius: 16
        color: Theme.surfaceContainerLow
    }

    Overlay.modal: Rectangle {
        color: Qt.rgba(Theme.scrim.r, Theme.scrim.g, Theme.scrim.b, 0.4)
    }

    // The control the keyboard was on, to return to when the dialog closes, and whether the
    // keyboard opened the dialog.
    property Item returnFocusTo: null
    property bool openedByKeyboard: false

    onAboutToShow: {
        answeredYes = false
        returnFocusTo = parent ? parent.Window.activeFocusItem : null
        openedByKeyboard = returnFocusTo?.visualFocus ?? false
    }
    // The keyboard starts on the safe answer, with its ring when the keyboard opened the dialog.
    onOpened: noButton.forceActiveFocus(openedByKeyboard ? Qt.TabFocusReason : Qt.PopupFocusReason)
    // The focus goes back with its ring when the keyboard was in use here; the answers lose
    // their focus as the dialog hides, so this is read before.
    property bool keyboardInUse: false
    onAboutToHide: keyboardInUse = openedByKeyboard || noButton.visualFocus || yesButton.visualFocus
    onClosed: {
        if (returnFocusTo)
            returnFocusTo.forceActiveFocus(keyboardInUse ? Qt.TabFocusReason : Qt.PopupFocusReason)
        returnFocusTo = null
        answered(answeredYes)
    }

    // A reader hears the dialog by its title, and its body as its description when the focus
    // lands on an answer. The frame that stands for the dialog is the content's parent.
    Component.onCompleted: {
        const frame = contentItem.parent
        if (!frame)
            return
        frame.Accessible.name = Qt.binding(() => dialog.title)
        frame.Accessible.description = Qt.binding(() => dialog.text)
    }

    header: Label {
        LayoutMirroring.enabled: Frame.rightToLeft
        text: dialog.title
        visible: text !== ""
        padding: 24
        bottomPadding: 8
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: Theme.dialogTitlePixelSize
        font.weight: Font.DemiBold
    }

    // A question with no body takes no room between its title and its answers: a hidden label
    // would still reserve a line and the padding around it.
    topPadding: dialog.text !== "" ? 8 : 0
    bottomPadding: dialog.text !== "" ? 8 : 0
    contentItem: DialogBody {
        text: dialog.text
    }

    footer: Item {
        LayoutMirroring.enabled: Frame.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: buttons.implicitHeight + 16
        RowLayout {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            // The catalogue's texts are shown as they stand, not in Material's capitals.
            Button {
                id: noButton
                objectName: "dialog-no"
                flat: true
                font.capitalization: Font.MixedCase
                text: dialog.noText
                Accessible.name: text
                // Enter activates like Space, as on every desktop button.
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: dialog.close()
                FocusRing {
                    control: noButton
                    controlRadius: 4
                }
            }
            Button {
                id: yesButton
                objectName: "dialog-yes"
                flat: true
                font.capitalization: Font.MixedCase
                text: dialog.yesText
                Accessible.name: text
                Material.foreground: Theme.primary
                // Enter activates like Space, as on every desktop button.
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: {
                    dialog.answeredYes = true
                    dialog.close()
                }
                FocusRing {
                    control: yesButton
                    controlRadius: 4
                }
            }
        }
    }
}
