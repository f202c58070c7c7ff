import QtQuick
import QtQuick.Layouts
import Travaline

// The main screen: the sidebar beside the header, the busy bar and the content area, with
// the transient message over the bottom. Right to left, the row is mirrored.
Rectangle {
    id: screen

    required property DesktopShellState shell

    color: Theme.surface

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Sidebar {
            objectName: "sidebar"
            Layout.preferredWidth: 210
            Layout.fillHeight: true
            shell: screen.shell
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Header {
                Layout.fillWidth: true
                shell: screen.shell
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.outlineVariant
            }
            BusyBar {
                objectName: "busy-bar"
                Layout.fillWidth: true
                Layout.preferredHeight: 2
                running: screen.shell.busy
            }
            ContentArea {
                Layout.fillWidth: true
                Layout.fillHeight: true
                shell: screen.shell
            }
        }
    }

    // What the connection, the sign-in and the theme turn to, spoken wherever the keyboard is: a
    // status shown in labels and in a button's texts is not heard as it changes.
    Announcement {
        objectName: "connection-status-announcement"
        text: screen.shell.connection.status
        language: screen.shell.settings.languageIndex
        ready: screen.shell.content !== "spinner"
    }
    Announcement {
        objectName: "connection-phase-announcement"
        text: screen.shell.connection.phase
        language: screen.shell.settings.languageIndex
        ready: screen.shell.content !== "spinner"
    }
    Announcement {
        objectName: "signed-in-announcement"
        text: screen.shell.signedInText
        language: screen.shell.settings.languageIndex
        ready: screen.shell.content !== "spinner"
    }
    Announcement {
        objectName: "theme-announcement"
        text: screen.shell.themeLabel
        language: screen.shell.settings.languageIndex
        ready: screen.shell.content !== "spinner"
    }

    Snackbar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(implicitWidth, parent.width - 48)
        text: screen.shell.message
    }
}
