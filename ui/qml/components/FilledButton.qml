import QtQuick
import QtQuick.Controls
import Travaline

// The theme's filled button: at least 120 x 46, corners of radius 8, no outline.
Button {
    id: button

    property color fill: Theme.primary
    property color ink: Theme.onPrimary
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
        color: button.enabled ? button.ink
                              : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
    }

    background: Rectangle {
        radius: Theme.buttonCornerRadius
        color: button.enabled ? button.fill
                              : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.ink
            opacity: button.down ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
