import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Travaline

// A full page over the main screen listing the components built into the client with their
// licence texts, headed by the product, its version and its logo. Back or Escape closes it.
Popup {
    id: page

    property string productName
    property string version
    property url logo
    property var licences: []
    // The page's name for a reader, and the name of the way back.
    property string title
    property string backText
    property string backName
    // The control the keyboard was on, to return to when the page closes, and whether the
    // keyboard opened the page.
    property Item returnFocusTo: null

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    property bool openedByKeyboard: false
    // Whether the keyboard was in use on the page, read as it hides, while its focus is there.
    property bool keyboardInUse: false

    onAboutToShow: {
        returnFocusTo = parent ? parent.Window.activeFocusItem : null
        openedByKeyboard = returnFocusTo?.visualFocus ?? false
    }
    // The keyboard starts on the way back, with its ring when the keyboard opened the page.
    onOpened: (contentItem as LicencesContent).focusBack(openedByKeyboard ? Qt.TabFocusReason
                                                                          : Qt.PopupFocusReason)
    onAboutToHide: {
        const focused = contentItem.Window.activeFocusItem
        keyboardInUse = openedByKeyboard || (focused?.visualFocus ?? false)
    }
    onClosed: {
        // Back where the keyboard was, with its ring when the keyboard was in use here.
        if (returnFocusTo)
            returnFocusTo.forceActiveFocus(keyboardInUse ? Qt.TabFocusReason : Qt.PopupFocusReason)
        returnFocusTo = null
    }

    // The frame that stands for the page is the content's parent; a reader hears its name.
    Component.onCompleted: contentItem.parent.Accessible.name = Qt.binding(() => page.title)

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.accent: Theme.primary

    background: Rectangle { color: Theme.surface }

    contentItem: LicencesContent {
        productName: page.productName
        version: page.version
        logo: page.logo
        licences: page.licences
        title: page.title
        backText: page.backText
        backName: page.backName
        onBackClicked: page.close()
    }
}
