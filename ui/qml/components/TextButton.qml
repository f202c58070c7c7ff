import QtQuick
import QtQuick.Controls
import Travaline

// A flat button with an icon and a label in the primary colour.
Button {
    id: button

    property string glyph

    flat: true
    leftPadding: 12
    rightPadding: 16
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Enter activates like Space, as on every desktop button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        control: button
        controlRadius: 4
    }

    contentItem: ButtonContent {
        glyph: button.glyph
        text: button.text
        color: button.enabled ? Theme.primary
                              : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
    }
}
