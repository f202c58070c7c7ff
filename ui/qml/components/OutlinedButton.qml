import QtQuick
import QtQuick.Controls
import Travaline

// The theme's outlined button: the shape of the filled one, drawn as a line.
Button {
    id: button

    property string glyph

    implicitWidth: Math.max(Theme.buttonMinimumWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.buttonMinimumHeight
    leftPadding: 24
    rightPadding: 24
    topInset: 0
    bottomInset: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Enter activates like Space, as on every desktop button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        control: button
        controlRadius: Theme.buttonCornerRadius
    }

    contentItem: ButtonContent {
        glyph: button.glyph
        text: button.text
        color: button.enabled ? Theme.primary
                              : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
    }

    background: Rectangle {
        radius: Theme.buttonCornerRadius
        color: button.down ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                           : button.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                                            : "transparent"
        border.width: 1
        border.color: button.enabled ? Theme.outline
                                     : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
    }
}
