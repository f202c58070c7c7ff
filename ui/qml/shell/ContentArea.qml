import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Travaline

// The scrolling content: a column at most 680 wide, centred at the top with a 28 margin,
// holding the error banner and the section's panel. Each panel is a file of its own under
// panels/ with its own view model; it joins `show` under the content name the shell gives.
// A content without a panel stays empty rather than showing anything made up.
ScrollView {
    id: area

    required property DesktopShellState shell

    clip: true
    contentWidth: availableWidth

    // The keyboard's focus never rests out of sight: the area scrolls to the focused control.
    Connections {
        target: area.Window.window
        function onActiveFocusItemChanged() { area.reveal(area.Window.activeFocusItem) }
    }

    function reveal(item) {
        const flickable = area.contentItem as Flickable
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

            // A panel's file is compiled when it is first shown, so start-up pays only for the
            // frame and the spinner. Loading stays synchronous: the panel comes with the frame
            // that asks for it, never a frame later.
            Loader {
                id: section
                objectName: "section-content"
                Layout.fillWidth: true

                readonly property string content: area.shell.content
                onContentChanged: area.show(content)
                Component.onCompleted: area.show(content)
            }
        }
    }

    // A panel that replaces the one holding the keyboard's focus, as on signing in or out, takes
    // the focus on its first control, with the ring when the keyboard had it, so the next Tab
    // goes on from there rather than from the top of the window. So does the first panel shown
    // while no control has the focus, as when the window opens: a reader starts on it rather
    // than on the bare frame.
    function show(content) {
        const focused = area.Window.activeFocusItem
        const noControlFocused = !focused || !focused.activeFocusOnTab
        const hadFocus = noControlFocused || section.item !== null && isInside(focused, section.item)
        // Only controls have visualFocus; on any other item the answer is no. The cast is to the
        // template every control derives from, not to Controls' styled `Control`, which none do.
        const byKeyboard = hadFocus && ((focused as T.Control)?.visualFocus ?? false)
        load(content)
        if (hadFocus && section.item) {
            const first = section.nextItemInFocusChain(true)
            if (first && isInside(first, section.item))
                first.forceActiveFocus(byKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
        }
    }

    function isInside(item, ancestor) {
        for (let at = item; at; at = at.parent) {
            if (at === ancestor)
                return true
        }
        return false
    }

    function load(content) {
        const shell = area.shell
        switch (content) {
        case "spinner":
            section.sourceComponent = spinner
            return
        case "login":
            section.setSource(Qt.resolvedUrl("../panels/LoginPanel.qml"), { login: shell.login })
            return
        case "connection":
            section.setSource(Qt.resolvedUrl("../panels/ConnectionPanel.qml"),
                              { connection: shell.connection, usage: shell.usage })
            return
        case "account":
            section.setSource(Qt.resolvedUrl("../panels/AccountPanel.qml"),
                              { account: shell.account, usage: shell.usage })
            return
        case "notifications":
            section.setSource(Qt.resolvedUrl("../notifications/NotificationsPanel.qml"),
                              { shell: shell })
            // Loaded at once, so the panel follows the height from its first frame.
            if (section.item)
                section.item.availableHeight = Qt.binding(() => area.notificationsHeight)
            return
        case "settings":
            section.setSource(Qt.resolvedUrl("../panels/SettingsPanel.qml"),
                              { settings: shell.settings, shell: shell })
            return
        }
        section.sourceComponent = null
    }

    // The notifications list scrolls on its own, so it gets the height that shows.
    readonly property real notificationsHeight:
        Math.max(240, area.availableHeight - 2 * 28 - (banner.visible ? banner.height + column.spacing : 0))

    Component {
        id: spinner
        Item {
            implicitHeight: 160
            Spinner {
                anchors.centerIn: parent
                running: true
            }
        }
    }
}
