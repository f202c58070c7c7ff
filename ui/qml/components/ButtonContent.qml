import QtQuick
import QtQuick.Controls
import Travaline

// What a text button or a segment shows: an optional icon and its label in one colour,
// centred, so that a button held at its minimum width keeps its content in the middle.
Item {
    id: content

    property string glyph
    property string text
    property color color
    property real glyphSize: 20

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Glyph {
            anchors.verticalCenter: parent.verticalCenter
            visible: content.glyph !== ""
            width: content.glyphSize
            height: content.glyphSize
            name: content.glyph
            color: content.color
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: content.text
            font.weight: Font.Medium
            color: content.color
        }
    }
}
