import QtQuick
import Travaline

// The spinner's drawing: a quarter of a ring turning over a faint track of the same ring.
Item {
    id: ring

    readonly property real diameter: Math.min(width, height)
    readonly property real stroke: Math.max(3, Math.round(diameter / 12))
    property color ink
    // Whether it turns; a spinner out of sight need not.
    property bool turning

    implicitWidth: 48
    implicitHeight: 48

    Rectangle {
        anchors.centerIn: parent
        width: ring.diameter
        height: width
        radius: width / 2
        color: "transparent"
        border.width: ring.stroke
        border.color: Qt.rgba(ring.ink.r, ring.ink.g, ring.ink.b, 0.24)
    }

    TurningArc {
        anchors.centerIn: parent
        width: ring.diameter
        height: width
        color: ring.ink
        stroke: ring.stroke
        turning: ring.turning
    }
}
