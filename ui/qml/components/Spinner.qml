import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Travaline

// The busy spinner: Controls' busy indicator, drawn as a quarter of a ring turning over a faint
// track in the accent colour. The style's own spinner repaints a texture on every frame the
// display allows; here a small square is repainted 30 times a second.
BusyIndicator {
    id: control

    contentItem: Item {
        id: ring

        readonly property real diameter: Math.min(width, height)
        readonly property real stroke: Math.max(3, Math.round(diameter / 12))
        readonly property color ink: control.Material.accentColor

        implicitWidth: 48
        implicitHeight: 48
        visible: control.running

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
            // A window kept in the tray draws nothing, so nothing needs turning.
            turning: control.running && control.Window.visibility !== Window.Hidden
        }
    }
}
