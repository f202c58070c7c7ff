import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// One inbox entry: a message with its unread dot, or the update offer with its button. The
// row and the button do the same thing and are off together.
ItemDelegate {
    id: row

    required property int index
    required property string messageId
    required property string title
    required property string secondary
    required property bool unread
    required property bool isUpdate
    required property bool available
    property string updateLabel
    // The word a reader hears after an unread message's title.
    property string unreadText

    signal activated()

    enabled: available
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    focusPolicy: Qt.StrongFocus
    onClicked: activated()
    // A list item of the panel's list, as the delegate is by itself. An unread message says so
    // first in its description; one already read is a visited one, as a link is.
    Accessible.name: title
    Accessible.description: !unread || isUpdate ? secondary
                                                : secondary === "" ? unreadText : unreadText + ". " + secondary
    AccessibleExtras.visited: !unread && !isUpdate
    // Enter activates like Space, as on every desktop button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // The list scrolls to the row the keyboard reaches.
    onActiveFocusChanged: if (activeFocus && ListView.view) ListView.view.positionViewAtIndex(index, ListView.Contain)

    FocusRing {
        control: row
        controlRadius: 12
        anchors.margins: 2
    }

    contentItem: RowLayout {
        spacing: 16

        Glyph {
            Layout.alignment: Qt.AlignVCenter
            name: row.isUpdate ? "update" : "notifications"
            color: row.isUpdate ? Theme.primary : Theme.onSurfaceVariant
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: row.secondary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.onSurfaceVariant
            }
        }
        Rectangle {
            objectName: "unread-dot"
            Layout.alignment: Qt.AlignVCenter
            visible: row.unread
            implicitWidth: 10
            implicitHeight: 10
            radius: 5
            color: Theme.seed
        }
        FilledButton {
            objectName: "update-button"
            Layout.alignment: Qt.AlignVCenter
            visible: row.isUpdate
            text: row.updateLabel
            onClicked: row.activated()
        }
    }

    background: Rectangle {
        radius: 12
        color: Theme.surfaceContainerLow
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: row.down ? 0.1 : row.hovered ? 0.06 : 0
        }
    }
}
