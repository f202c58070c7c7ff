import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline
import "../components"

// One section of the sidebar: its icon and label, a count badge, and the primary tint at
// 12 % when it is the selected one.
AbstractButton {
    id: entry

    property string glyph
    property string label
    property string badge
    property bool selected

    implicitHeight: 44
    hoverEnabled: true
    Accessible.name: label

    background: Rectangle {
        radius: 10
        color: entry.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                              : entry.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
                                              : "transparent"
    }

    contentItem: RowLayout {
        spacing: 10
        Glyph {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            name: entry.glyph
            color: entry.selected ? Theme.primary : Theme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            text: entry.label
            // A long label beside a badge shrinks a little rather than losing its end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: entry.selected ? Theme.primary : Theme.onSurface
            font.weight: entry.selected ? Font.DemiBold : Font.Normal
        }
        Badge {
            text: entry.badge
        }
        Item { Layout.preferredWidth: 4 }
    }
}
