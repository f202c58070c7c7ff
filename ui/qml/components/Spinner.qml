import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The busy spinner: Controls' busy indicator, drawn as a quarter of a ring turning over a faint
// track in the accent colour. The style's own spinner repaints a texture on every frame; this
// one is plain geometry turned on the render thread, which also keeps the first frame quick.
BusyIndicator {
    id: control

    contentItem: Item { // qmllint disable deferred-property-id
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

        Item {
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

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: ring.visible
            }
        }
    }
}
