import QtQuick
import Travaline
import "glyphs.js" as Glyphs

// One of the client's vector icons, in any size and colour. An icon that points somewhere is
// drawn mirrored right to left; an icon is not a control, so it has no accessible name.
Canvas {
    id: glyph

    property string name
    property color color: Theme.onSurface
    readonly property bool mirrored: Frame.rightToLeft && Glyphs.directional[name] === true

    Accessible.ignored: true

    implicitWidth: 24
    implicitHeight: 24

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onMirroredChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const shapes = Glyphs.shapes[name]
        if (!shapes || width <= 0 || height <= 0)
            return
        if (mirrored) {
            ctx.translate(width, 0)
            ctx.scale(-1, 1)
        }
        ctx.scale(width / 24, height / 24)
        for (const shape of shapes) {
            ctx.path = shape.d
            if (shape.stroke) {
                ctx.lineWidth = 2
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.strokeStyle = glyph.color
                ctx.stroke()
            } else {
                ctx.fillRule = shape.evenOdd ? Qt.OddEvenFill : Qt.WindingFill
                ctx.fillStyle = glyph.color
                ctx.fill()
            }
        }
    }
}
