import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Travaline

// One section of the sidebar: its icon and label, a count badge, and the primary tint at
// 12 % when it is the selected one. A reader hears one of a set of radio buttons, the one
// shown checked: a page tab would be heard without its state, as a reader takes the tab it is
// on for the one shown, and a list row without a "selected" of its own. So the section
// "Connect" and the button "Connect" do not sound alike either.
T.TabButton {
    id: entry

    property string glyph
    property string label
    property string badge
    // What the badge means, for a reader.
    property string badgeDescription
    property bool selected

    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Which entry is selected is the shell's to say, never the press's.
    checkable: false
    text: label
    Accessible.name: label
    Accessible.description: badgeDescription
    AccessibleExtras.role: Accessible.RadioButton
    AccessibleExtras.checked: selected
    // Enter activates like Space, as on every desktop button.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing {
        control: entry
        controlRadius: 10
    }

    background: Rectangle {
        radius: 10
        color: entry.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                              : entry.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
                                              : "transparent"
    }

    contentItem: RowLayout {
        spacing: 10
        Glyph {
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            name: entry.glyph
            color: entry.selected ? Theme.primary : Theme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            text: entry.label
            // A long label beside a badge shrinks a little rather than losing its end.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            // On the primary tint the primary itself falls below 4.5:1 in the light theme.
            color: entry.selected ? Theme.onPrimaryContainer : Theme.onSurface
            font.weight: entry.selected ? Font.DemiBold : Font.Normal
        }
        Badge {
            text: entry.badge
        }
        Item { Layout.preferredWidth: 4 }
    }
}
