import QtQuick
import QtQuick.Controls
import Travaline

// The transient message at the bottom of the window. It shows while `text` is not empty; how
// long that lasts is the shell's decision.
Rectangle {
    id: snackbar

    property string text
    // Kept while fading out, so the text does not vanish before the bar does.
    property string shownText

    onTextChanged: if (text !== "") shownText = text

    implicitWidth: Math.min(560, message.implicitWidth + 32)
    implicitHeight: message.implicitHeight + 28
    radius: 8
    color: Theme.inverseSurface
    opacity: text !== "" ? 1 : 0
    visible: opacity > 0

    // Announced as it shows, and again when another message replaces the shown one.
    Accessible.role: Accessible.Notification
    Accessible.name: shownText
    Accessible.ignored: text === ""

    Behavior on opacity { NumberAnimation { duration: 150 } }

    Label {
        id: message
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: snackbar.shownText
        color: Theme.onInverseSurface
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
    }
}
