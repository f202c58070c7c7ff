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
    }
    FilledButton {
        objectName: "sign-in"
        glyph: "login"
        text: panel.login.buttonText
        enabled: panel.login.buttonEnabled
        onClicked: panel.login.pressSignIn()
    }
}
