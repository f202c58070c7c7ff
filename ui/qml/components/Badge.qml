import QtQuick
import QtQuick.Controls
import Travaline

// A count on a small pill; nothing shows while the text is empty.
Rectangle {
    id: badge

    property string text

    visible: text !== ""
    implicitHeight: 18
    implicitWidth: Math.max(implicitHeight, count.implicitWidth + 10)
    radius: height / 2
    color: Theme.error

    Label {
        id: count
        anchors.centerIn: parent
        // A count reads left to right in every language: "99+", never "+99".
        text: "\u200e" + badge.text
        color: Theme.onError
        font.pixelSize: Theme.badgePixelSize
        font.bold: true
    }
}
