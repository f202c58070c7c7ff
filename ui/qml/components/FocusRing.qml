import QtQuick
import QtQuick.Templates as T
import Travaline

// The keyboard focus mark of a control: a 2-pixel ring in the primary colour just outside the
// control's shape. It shows only for focus that came from the keyboard, as `visualFocus` says.
Rectangle {
    id: ring

    // The control whose focus the ring shows; the ring is its child and follows its size.
    required property T.Control control
    // The control's corner radius; the ring keeps the same curve a gap further out.
    property real controlRadius: 8
    readonly property int gap: 3

    objectName: "focus-ring"
    anchors.fill: parent
    anchors.margins: -gap
    radius: controlRadius + gap
    z: 10
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: control.visualFocus ?? false
}
