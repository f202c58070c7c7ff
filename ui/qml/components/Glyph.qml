import QtQuick
import Travaline
import "glyphs.js" as Glyphs

// One of the client's vector icons, in any size and colour.
Canvas {
    id: glyph

    property string name
    property color color: Theme.onSurface

    implicitWidth: 24
    implicitHeight: 24

    onNameChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const shapes = Glyphs.shapes[name]
        if (!shapes || width <= 0 || height <= 0)
            return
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
