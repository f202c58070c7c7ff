import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Travaline

// The application frame: the theme in force and the text direction around the one main
// screen. Both come from the frame's state; this view only applies them.
Item {
    id: root

    required property DesktopShellState shell

    LayoutMirroring.enabled: Frame.rightToLeft
    LayoutMirroring.childrenInherit: true

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    DesktopShell {
        anchors.fill: parent
        shell: root.shell
    }

    ThemeCrossFade {}
}
