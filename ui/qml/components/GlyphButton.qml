import QtQuick
import QtQuick.Controls
import Travaline

// A round icon button with a tooltip and, when given a text, a count badge on its icon. A
// reader hears the tooltip as its name, and `description` (what the badge means) after it.
ToolButton {
    id: button

    property string glyph
    property string tooltip
    property string badge
    property string description

    implicitWidth: 44
    implicitHeight: 44
    padding: 10

    focusPolicy: Qt.StrongFocus
    ToolTip.visible: (hovered || visualFocus) && tooltip !== ""
    ToolTip.text: tooltip
    ToolTip.delay: 500
    Accessible.name: tooltip
    Accessible.description: description
    // Enter activates like Space, as on every desktop button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        control: button
        controlRadius: width / 2
    }

    contentItem: Item {
        Glyph {
            anchors.centerIn: parent
            width: 22
            height: 22
            name: button.glyph
            color: button.enabled ? Theme.onSurfaceVariant
                                  : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
            // From the icon's middle toward its end edge, so a long count grows away from the
            // icon.
            Badge {
                objectName: "glyph-badge"
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: 2
                anchors.bottom: parent.verticalCenter
                anchors.bottomMargin: 1
                text: button.badge
            }
        }
    }
}
