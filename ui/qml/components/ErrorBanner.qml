import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// An error on a tinted band, with a button that asks again.
Rectangle {
    id: banner

    property string text
    property string refreshTooltip
    signal refreshRequested()

    visible: text !== ""
    implicitHeight: row.implicitHeight + 16
    radius: 12
    color: Theme.errorContainer

    // A live message: a reader announces it as it shows, though the focus is elsewhere.
    Accessible.role: Accessible.Notification
    Accessible.name: text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 6
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12

        Glyph {
            Layout.alignment: Qt.AlignVCenter
            name: "error"
            color: Theme.error
        }
        Label {
            Layout.fillWidth: true
            text: banner.text
            color: Theme.onErrorContainer
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
        }
        GlyphButton {
            glyph: "refresh"
            tooltip: banner.refreshTooltip
            onClicked: banner.refreshRequested()
        }
    }
}
