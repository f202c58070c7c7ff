import QtQuick

// The spinner's drawing: a quarter of a ring turning over a faint track, in plain geometry.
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

    Item {
        id: arc

        anchors.centerIn: parent
        width: ring.diameter
        height: width

        Item {
            width: parent.width / 2
            height: parent.height / 2
            clip: true

            Rectangle {
                width: ring.diameter
                height: width
                radius: width / 2
                color: "transparent"
                border.width: ring.stroke
                border.color: ring.ink
            }
        }

        // Turned by a timer rather than an animation: an animation asks for a frame at every
        // refresh the display allows (about 180 a second without vertical sync), while 50
        // even steps a second already look smooth. The angle follows the clock, so a late
        // tick never slows the turn.
        Timer {
            readonly property real started: Date.now()

            interval: 20
            repeat: true
            running: ring.turning
            onTriggered: arc.rotation = ((Date.now() - started) % 1000) * 0.36
        }
    }
}
