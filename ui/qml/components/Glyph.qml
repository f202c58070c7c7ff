import QtQuick
import Travaline

// One of the client's vector icons, in any size and colour. An icon that points somewhere is
// drawn mirrored right to left; an icon is not a control, so it has no accessible name.
GlyphPainter {
    color: Theme.onSurface
    mirrored: Frame.rightToLeft && directional

    Accessible.ignored: true

    implicitWidth: 24
    implicitHeight: 24
}
