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
                color: button.enabled ? Theme.primary
                                      : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
            }
        }
    }
}
