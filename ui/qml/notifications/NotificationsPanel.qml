pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The notifications section: the refresh button, the inbox rows, the empty text and "Check
// for updates", with the update's consent dialog. The rows are a virtualised list, so the
// panel takes the height it is given and the list scrolls within it, between the two ends.
Item {
    id: panel

    required property DesktopShellState shell
    // The height the content area has for the panel.
    property real availableHeight: 480
    readonly property NotificationsPanelState panelState: Notifications.of(shell)

    implicitHeight: availableHeight

    // The message a press is marking read, so that the change is spoken once it is made, and
    // not when a row is reused for another message.
    property string markingRead

    Announcement {
        id: readAnnouncement
        objectName: "marked-read-announcement"
    }

    // The refresh button, the rows and the end of the list, in that order for the keyboard and
    // a reader: the rows are a list of their own, read with their count and places.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: top
            Layout.fillWidth: true
            implicitHeight: refresh.implicitHeight + 8
            GlyphButton {
                id: refresh
                objectName: "notifications-refresh"
                anchors.right: parent.right
                anchors.top: parent.top
                glyph: "refresh"
                tooltip: panel.panelState.refreshTooltip
                onClicked: panel.panelState.refresh()
            }
        }

        ListView {
            id: list
            objectName: "notifications-list"
            Layout.fillWidth: true
            // As tall as its rows, up to what is left beside the ends.
            Layout.preferredHeight: Math.max(0, Math.min(contentHeight, panel.height - top.height - bottom.height))
            clip: true
            spacing: 8
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.panelState.messages
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: panel.shell.headerTitle

            delegate: NotificationRow {
                id: row
                width: ListView.view.width
                updateLabel: panel.panelState.updateLabel
                unreadText: panel.panelState.unreadText
                onActivated: {
                    if (row.unread && !row.isUpdate)
                        panel.markingRead = row.messageId
                    panel.panelState.activate(row.index)
                }
                onUnreadChanged: {
                    if (!row.unread && row.messageId === panel.markingRead) {
                        panel.markingRead = ""
                        readAnnouncement.say(panel.panelState.markedReadText)
                    }
                }
            }
        }

        ColumnLayout {
            id: bottom
            Layout.fillWidth: true
            spacing: 0
            Label {
                objectName: "notifications-empty"
                Layout.fillWidth: true
                Layout.topMargin: 40
                Layout.bottomMargin: 24
                visible: panel.panelState.showEmpty
                text: panel.panelState.emptyText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
            }
            Button {
                id: check
                objectName: "check-for-updates"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                visible: panel.panelState.showCheckForUpdates
                flat: true
                focusPolicy: Qt.StrongFocus
                text: panel.panelState.checkForUpdatesLabel
                Accessible.name: text
                // Enter activates like Space, as on every desktop button.
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: panel.panelState.checkForUpdates()
                FocusRing {
                    control: check
                    controlRadius: 4
                }
                contentItem: Row {
                    spacing: 8
                    Glyph {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        name: "check"
                        color: Theme.primary
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: check.text
                        font.weight: Font.Medium
                        color: Theme.primary
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }

    AppDialog {
        id: consent
        objectName: "update-consent"
        title: panel.panelState.consentTitle
        text: panel.panelState.consentText
        noText: panel.panelState.cancelLabel
        yesText: panel.panelState.updateLabel
        onAnswered: yes => panel.panelState.answerConsent(yes)
    }

    Connections {
        target: panel.panelState
        function onConsentRequested() { consent.open() }
    }

    // A panel taken down with its dialog open, as on signing out, answers no.
    Component.onDestruction: panel.panelState.answerConsent(false)
}
