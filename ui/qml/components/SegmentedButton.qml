pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Travaline

// A single-choice row of segments. `segments` lists objects with `value`, `label`, `glyph`
// and an optional `tooltip`; the segment whose value is `selected` is drawn chosen, with a
// check mark when `showCheck` is set. Choosing another segment emits `chosen`; the selection
// itself follows `selected`, which the state decides.
//
// For the keyboard the row is one Tab stop, on the chosen segment; the arrows move between the
// segments (mirrored right to left), Space or Enter chooses. While `available` is false the
// segments refuse presses but keep the focus, so a segment the keyboard just chose still holds
// it while the choice is carried out.
Row {
    id: control

    property var segments: []
    property string selected
    property bool showCheck: true
    // When set, every segment is at least this wide, so that a row given a width shares it out.
    property real segmentWidth: 0
    property bool available: true
    // What the choice is about, read out as the group's name.
    property string name
    signal chosen(string value)

    spacing: -1

    Accessible.role: Accessible.Grouping
    Accessible.name: name

    // The segment the keyboard goes to: the chosen one, else the first.
    readonly property int tabStop: Math.max(0, segments.findIndex(segment => segment.value === selected))

    function leave(forward) {
        const stop = repeater.itemAt(tabStop)
        const next = stop ? stop.nextItemInFocusChain(forward) : null
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function focusSegment(index) {
        const count = segments.length
        const segment = repeater.itemAt((index + count) % count)
        if (segment)
            segment.forceActiveFocus(Qt.TabFocusReason)
    }

    Repeater {
        id: repeater
        model: control.segments

        // A check box underneath, because only it lets the state rather than the press decide
        // whether a segment is checked; it is read out as the radio button it is.
        delegate: T.CheckBox {
            id: segment

            required property var modelData
            required property int index
            readonly property bool isSelected: modelData.value === control.selected
            readonly property bool first: index === 0
            readonly property bool last: index === control.segments.length - 1
            // Right to left the first segment stands on the right.
            readonly property bool roundLeft: mirrored ? last : first
            readonly property bool roundRight: mirrored ? first : last
            readonly property bool active: enabled && control.available
            readonly property color ink: !active
                ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
                : isSelected ? Theme.onSecondaryContainer : Theme.onSurface

            enabled: control.enabled
            implicitHeight: 40
            implicitWidth: Math.max(96, implicitContentWidth + 32)
            width: Math.max(implicitWidth, control.segmentWidth)
            hoverEnabled: true
            focusPolicy: index === control.tabStop ? Qt.StrongFocus : Qt.ClickFocus
            text: modelData.label
            checked: isSelected
            // A press never checks a segment by itself: the state does, once the choice is made.
            nextCheckState: () => checkState

            ToolTip.visible: (hovered || visualFocus) && (modelData.tooltip || "") !== ""
            ToolTip.text: modelData.tooltip || ""
            ToolTip.delay: 500
            AccessibleExtras.role: Accessible.RadioButton
            AccessibleExtras.disabled: !control.available
            Accessible.name: modelData.label
            Accessible.description: modelData.tooltip || ""
            // Enter activates like Space, as on every desktop button.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Keys.onLeftPressed: control.focusSegment(mirrored ? index + 1 : index - 1)
            Keys.onRightPressed: control.focusSegment(mirrored ? index - 1 : index + 1)
            Keys.onUpPressed: control.focusSegment(index - 1)
            Keys.onDownPressed: control.focusSegment(index + 1)
            // The row is one Tab stop wherever the arrows left the focus: Tab goes on from it.
            Keys.onTabPressed: control.leave(true)
            Keys.onBacktabPressed: control.leave(false)

            FocusRing {
                control: segment
                controlRadius: 20
            }

            onClicked: if (active && !isSelected) control.chosen(modelData.value)

            background: Item {
                clip: true
                // Rounded on the row's outer ends only: inner ends reach past the clip.
                Rectangle {
                    x: segment.roundLeft ? 0 : -20
                    width: parent.width + (segment.roundLeft ? 0 : 20) + (segment.roundRight ? 0 : 20)
                    height: parent.height
                    radius: 20
                    color: segment.isSelected ? Theme.secondaryContainer
                                              : segment.hovered && segment.active ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
                                                                                  : "transparent"
                    border.width: 1
                    border.color: Theme.outline
                }
                Rectangle {
                    visible: !segment.roundLeft
                    width: 1
                    height: parent.height
                    color: Theme.outline
                }
            }

            contentItem: ButtonContent {
                glyph: segment.isSelected && control.showCheck ? "check" : segment.modelData.glyph
                glyphSize: 18
                text: segment.modelData.label
                color: segment.ink
            }
        }
    }
}
