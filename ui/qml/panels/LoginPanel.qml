import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The sign-in screen: a welcome, the waiting line while a browser sign-in is under way, and
// the button that starts one.
ColumnLayout {
    id: panel

    required property LoginPanelState login

    spacing: 0

    Item { Layout.preferredHeight: 30 }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        text: panel.login.heading
        font.pixelSize: Theme.headlinePixelSize
        font.weight: Theme.headlineWeight
    }
    Item { Layout.preferredHeight: 28 }
    Label {
        objectName: "login-waiting"
        Layout.fillWidth: true
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        visible: panel.login.waiting
        text: panel.login.waitingText
        color: Theme.onSurfaceVariant
        // Announced when it shows: the sign-in goes on in the browser, away from this window.
        Accessible.role: Accessible.Notification
        Accessible.name: text
    }
    FilledButton {
        objectName: "sign-in"
        glyph: "login"
        text: panel.login.buttonText
        // A press the state refuses does nothing, so the button keeps the keyboard's focus while
        // the sign-in starts rather than dropping it; a reader hears it as unavailable.
        enabled: panel.login.buttonEnabled || activeFocus
        AccessibleExtras.disabled: !panel.login.buttonEnabled
        onClicked: panel.login.pressSignIn()
    }
}
