import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The toolkit's share of start-up: the bare window's label and one button, in Qt Quick
// Controls with the Material style the client is drawn with.
Rectangle {
    color: "white"
    Column {
        anchors.centerIn: parent
        spacing: 12
        Label { text: "Travaline" }
        Button { text: "Connect" }
    }
}
