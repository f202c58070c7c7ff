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
        // The shell gives a count already isolated left to right where the layout runs right to
        // left ("99+", never "+99"), and bare elsewhere.
        text: badge.text
        color: Theme.onError
        font.pixelSize: Theme.badgePixelSize
        font.bold: true
    }
}
