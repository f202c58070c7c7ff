import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline
import "../components"
import "../notifications"
import "../panels"

// The scrolling content: a column at most 680 wide, centred at the top with a 28 margin,
// holding the error banner and the section's panel. Each panel is a file of its own under
// panels/ with its own view model; it joins `panels` under the content name the shell gives.
// A content without a panel stays empty rather than showing anything made up.
ScrollView {
    id: area

    required property DesktopShellState shell

    readonly property var panels: ({
        "spinner": spinner,
        "login": login,
        "connection": connection,
        "account": account,
        "notifications": notifications,
        "settings": settings
    })

    clip: true
    contentWidth: availableWidth

    // The keyboard's focus never rests out of sight: the area scrolls to the focused control.
    Connections {
        target: area.Window.window
        function onActiveFocusItemChanged() { area.reveal(area.Window.activeFocusItem) }
    }

    function reveal(item) {
        const flickable = area.contentItem
        let ancestor = item
        while (ancestor && ancestor !== flickable.contentItem)
            ancestor = ancestor.parent
        if (!ancestor)
            return
        const margin = 8
        const top = item.mapToItem(flickable.contentItem, 0, 0).y - margin
        const bottom = top + item.height + 2 * margin
        const highest = Math.max(0, flickable.contentHeight - flickable.height)
        if (top < flickable.contentY)
            flickable.contentY = Math.max(0, top)
        else if (bottom > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(highest, bottom - flickable.height)
    }

    Item {
        width: area.availableWidth
        implicitHeight: column.implicitHeight + 2 * 28

        ColumnLayout {
            id: column
            y: 28
            width: Math.min(680, parent.width - 2 * 28)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            ErrorBanner {
                id: banner
                objectName: "error-banner"
                Layout.fillWidth: true
                text: area.shell.bannerText
                refreshTooltip: area.shell.refreshTooltip
                onRefreshRequested: area.shell.refresh()
            }

            Loader {
                objectName: "section-content"
                Layout.fillWidth: true
                sourceComponent: area.panels[area.shell.content] ?? null
            }
        }
    }

    Component {
        id: login
        LoginPanel { login: area.shell.login }
    }
    Component {
        id: connection
        ConnectionPanel {
            connection: area.shell.connection
            usage: area.shell.usage
        }
    }
    Component {
        id: account
        AccountPanel {
            account: area.shell.account
            usage: area.shell.usage
        }
    }
    Component {
        id: settings
        SettingsPanel {
            settings: area.shell.settings
            shell: area.shell
        }
    }
    // The notifications list scrolls on its own, so it gets the height that shows.
    Component {
        id: notifications
        NotificationsPanel {
            shell: area.shell
            availableHeight: Math.max(240, area.availableHeight - 2 * 28
                                      - (banner.visible ? banner.height + column.spacing : 0))
        }
    }

    Component {
        id: spinner
        Item {
            implicitHeight: 160
            BusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }
}
