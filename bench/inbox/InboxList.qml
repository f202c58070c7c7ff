import QtQuick
import QtQuick.Controls
import Travaline

// The inbox list as the notifications panel sets it up, with the client's row or, for
// comparison, a plain text row.
ListView {
    id: list

    property bool plainRows: false

    clip: true
    spacing: 8
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    delegate: list.plainRows ? plainRow : clientRow

    Component {
        id: clientRow
        NotificationRow {
            width: ListView.view.width
            updateLabel: "Update"
        }
    }
    Component {
        id: plainRow
        Column {
            required property string title
            required property string secondary
            width: ListView.view.width
            padding: 12
            Text { text: parent.title; font.bold: true }
            Text { text: parent.secondary }
        }
    }
}
