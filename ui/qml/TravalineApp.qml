import QtQuick
import QtQuick.Controls

// A plain frame until the desktop shell lands: the title and a spinner until the first
// snapshot has been read.
ApplicationWindow {
    id: root
    required property QtObject appState

    title: "Travaline 0.1.8"
    width: 1040
    height: 720
    visible: true

    BusyIndicator {
        anchors.centerIn: parent
        running: !root.appState.loaded
        visible: running
    }
}
