import QtQuick
import Travaline

// The thin indeterminate bar under the header while an action runs. Its slot stays when idle,
// so the content does not jump at every action.
Item {
    id: bar

    property bool running

    clip: true

    // Read out as a progress indicator without a value while an action runs. It has no name:
    // the catalogue holds no word for "working".
    Accessible.role: Accessible.ProgressBar
    Accessible.ignored: !running

    Rectangle {
        anchors.fill: parent
        visible: bar.running
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.24)
    }

    Rectangle {
        id: runner
        visible: bar.running
        height: parent.height
        width: parent.width * 0.3
        color: Theme.primary

        NumberAnimation on x {
            running: bar.running && bar.visible
            loops: Animation.Infinite
            from: -runner.width
            to: bar.width
            duration: 1200
            easing.type: Easing.InOutQuad
        }
    }
}
