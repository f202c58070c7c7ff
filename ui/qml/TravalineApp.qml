import QtQuick
import QtQuick.Controls

// A plain frame until the desktop shell lands: a spinner until the first snapshot is read.
Item {
    id: root
    required property QtObject appState

    BusyIndicator {
        anchors.centerIn: parent
        running: !root.appState.loaded
        visible: running
    }
}
