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

    // Held at its minimum width, the button centres what it shows.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            Glyph {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.glyph !== ""
                width: 20
                height: 20
                name: button.glyph
                color: label.color
            }
            Label {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.weight: Font.Medium
                color: button.enabled ? button.ink
                                      : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
            }
        }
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
