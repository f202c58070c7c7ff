pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Travaline

// A full page over the main screen listing the components built into the client with their
// licence texts, headed by the product, its version and its logo. Back or Escape closes it.
Popup {
    id: page

    property string productName
    property string version
    property url logo
    property var licences: []
    // The name of the way back; the page has no other text for it.
    property string backText
    // The control the keyboard was on, to return to when the page closes, and whether the
    // keyboard opened the page.
    property Item returnFocusTo: null

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    property bool openedByKeyboard: false

    onAboutToShow: {
        returnFocusTo = parent ? parent.Window.activeFocusItem : null
        openedByKeyboard = returnFocusTo?.visualFocus ?? false
    }
    // The keyboard starts on the way back, with its ring when the keyboard opened the page.
    onOpened: back.forceActiveFocus(openedByKeyboard ? Qt.TabFocusReason : Qt.PopupFocusReason)
    onClosed: {
        if (returnFocusTo)
            returnFocusTo.forceActiveFocus(Qt.PopupFocusReason)
        returnFocusTo = null
    }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.accent: Theme.primary

    background: Rectangle { color: Theme.surface }

    contentItem: ColumnLayout { // qmllint disable deferred-property-id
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
                tooltip: page.backText
                onClicked: page.close()
            }
            Image {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                source: page.logo
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            ColumnLayout {
                spacing: 0
                Label {
                    text: page.productName
                    font.pixelSize: Theme.titlePixelSize
                    font.weight: Theme.titleWeight
                }
                Label {
                    text: page.version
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
        ListView {
            id: list
            objectName: "licences-list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.licences
            ScrollBar.vertical: ScrollBar {}

            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                property bool expanded: false
                width: list.width
                spacing: 0

                ItemDelegate {
                    id: heading
                    Layout.fillWidth: true
                    focusPolicy: Qt.StrongFocus
                    onClicked: entry.expanded = !entry.expanded
                    // A row that opens and closes its text, read out as a button that stays in.
                    Accessible.role: Accessible.Button
                    Accessible.name: entry.modelData.name
                    Accessible.checkable: true
                    Accessible.checked: entry.expanded
                    // The list scrolls to the row the keyboard reaches.
                    onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(entry.index, ListView.Contain)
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
                TextEdit {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 12
                    visible: entry.expanded
                    text: entry.expanded ? entry.modelData.text : ""
                    readOnly: true
                    selectByMouse: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: entry.modelData.name
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.family: "monospace"
                    font.pointSize: 9
                    color: Theme.onSurface
                    LayoutMirroring.enabled: false
                    horizontalAlignment: TextEdit.AlignLeft
                }
            }
        }
    }
}
