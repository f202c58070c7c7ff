import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The header: the section's title, the preview label, the bell and the theme button.
Item {
    id: header

    required property DesktopShellState shell

    implicitHeight: 72

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 28
        anchors.rightMargin: 18
        spacing: 12

        Label {
            text: header.shell.headerTitle
            font.pixelSize: Theme.titlePixelSize
            font.weight: Theme.titleWeight
        }
        Label {
            Layout.alignment: Qt.AlignVCenter
            Layout.topMargin: 4
            text: header.shell.privateLabel
            font.pixelSize: Theme.captionPixelSize
            color: Theme.onSurfaceVariant
        }
        Item { Layout.fillWidth: true }

        GlyphButton {
            objectName: "notification-bell"
            glyph: "notifications"
            tooltip: header.shell.bellTooltip
            badge: header.shell.bellBadge
            description: header.shell.bellDescription
            enabled: header.shell.bellEnabled
            onClicked: header.shell.openNotifications()
        }
        GlyphButton {
            objectName: "theme-button"
            glyph: header.shell.themeButtonIcon
            tooltip: header.shell.themeTooltip
            description: header.shell.themeButtonDescription
            onClicked: header.shell.toggleTheme()
        }
    }
}
