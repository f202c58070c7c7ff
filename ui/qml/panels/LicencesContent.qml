pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// What the licences page shows: the product, its version and its logo with the way back, over
// the list of components with their licence texts.
ColumnLayout {
    id: content

    property string productName
    property string version
    property url logo
    property var licences: []
    // The list's name for a reader, and the name of the way back.
    property string title
    property string backText
    // The way back as a reader hears it.
    property string backName
    signal backClicked()

    // The keyboard starts on the way back.
    function focusBack(reason) {
        back.forceActiveFocus(reason)
    }

    LayoutMirroring.enabled: Frame.rightToLeft
    LayoutMirroring.childrenInherit: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 12
        spacing: 12
        GlyphButton {
            id: back
            objectName: "licences-back"
            glyph: "back"
            tooltip: content.backText
            Accessible.name: content.backName
            onClicked: content.backClicked()
        }
        Image {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            source: content.logo
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        ColumnLayout {
            spacing: 0
            Label {
                text: content.productName
                font.pixelSize: Theme.titlePixelSize
                font.weight: Theme.titleWeight
            }
            Label {
                text: content.version
                color: Theme.onSurfaceVariant
            }
        }
        Item { Layout.fillWidth: true }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Theme.outlineVariant
    }
    // Every licence is built at once, so Tab reaches each of them and the text of an open
    // one; the page keys scroll whatever the keyboard is on.
    Flickable {
        id: list
        objectName: "licences-list"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        contentWidth: width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        function scrollBy(delta) {
            contentY = Math.max(0, Math.min(contentHeight - height, contentY + delta))
        }
        // Brings a part of an item into view, the least distance needed.
        function reveal(item, top, bottom) {
            const y = item.mapToItem(rows, 0, top).y
            const y2 = item.mapToItem(rows, 0, bottom).y
            if (y < contentY)
                contentY = Math.max(0, y - 8)
            else if (y2 > contentY + height)
                contentY = Math.min(Math.max(0, contentHeight - height), y2 - height + 8)
        }

        Keys.onPressed: event => {
            const page = Math.max(40, height - 40)
            if (event.key === Qt.Key_PageDown)
                scrollBy(page)
            else if (event.key === Qt.Key_PageUp)
                scrollBy(-page)
            else if (event.key === Qt.Key_Home && event.modifiers & Qt.ControlModifier)
                contentY = 0
            else if (event.key === Qt.Key_End && event.modifiers & Qt.ControlModifier)
                scrollBy(contentHeight)
            else
                return
            event.accepted = true
        }

        Column {
            id: rows
            width: list.width
            Accessible.role: Accessible.List
            Accessible.name: content.title

            Repeater {
                model: content.licences

                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    width: rows.width
                    spacing: 0

                    ItemDelegate {
                        id: heading
                        Layout.fillWidth: true
                        focusPolicy: Qt.StrongFocus
                        onClicked: entry.expanded = !entry.expanded
                        // A row that opens and closes its text.
                        Accessible.name: entry.modelData.name
                        AccessibleExtras.expandable: true
                        AccessibleExtras.expanded: entry.expanded
                        // The list scrolls to the row the keyboard reaches.
                        onActiveFocusChanged: if (activeFocus) list.reveal(heading, 0, heading.height)
                        // Enter activates like Space, as on every desktop button.
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()

                        FocusRing {
                            control: heading
                            controlRadius: 0
                            anchors.margins: 2
                        }
                        contentItem: RowLayout {
                            spacing: 12
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                                text: entry.modelData.name
                                font.weight: Font.DemiBold
                            }
                            Glyph {
                                width: 20
                                height: 20
                                name: "expand"
                                rotation: entry.expanded ? 180 : 0
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    // Licence texts are English and laid out as written, in any language.
                    // The keyboard reads them with the arrows, the list follows the cursor.
                    TextEdit {
                        id: licenceText
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        Layout.bottomMargin: 12
                        visible: entry.expanded
                        text: entry.expanded ? entry.modelData.text : ""
                        readOnly: true
                        selectByMouse: true
                        selectByKeyboard: true
                        activeFocusOnTab: entry.expanded
                        Accessible.role: Accessible.EditableText
                        Accessible.name: entry.modelData.name
                        Accessible.readOnly: true
                        Accessible.multiLine: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font.family: "monospace"
                        font.pixelSize: Theme.captionPixelSize
                        color: Theme.onSurface
                        LayoutMirroring.enabled: false
                        horizontalAlignment: TextEdit.AlignLeft
                        onCursorRectangleChanged: if (activeFocus) list.reveal(licenceText, cursorRectangle.y, cursorRectangle.y + cursorRectangle.height)
                        onActiveFocusChanged: if (activeFocus) list.reveal(licenceText, cursorRectangle.y, cursorRectangle.y + cursorRectangle.height)

                        Rectangle {
                            objectName: "focus-ring"
                            anchors.fill: parent
                            anchors.margins: -4
                            radius: 4
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.primary
                            visible: licenceText.activeFocus
                        }
                    }
                }
            }
        }
    }
}
