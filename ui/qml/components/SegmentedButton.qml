pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Travaline

// A single-choice row of segments. `segments` lists objects with `value`, `label`, `glyph`
// and an optional `tooltip`; the segment whose value is `selected` is drawn chosen, with a
// check mark when `showCheck` is set. Choosing another segment emits `chosen`; the selection
// itself follows `selected`, which the state decides.
Row {
    id: control

    property var segments: []
    property string selected
    property bool showCheck: true
    signal chosen(string value)

    spacing: -1

    Repeater {
        model: control.segments

        delegate: AbstractButton {
            id: segment

            required property var modelData
            required property int index
            readonly property bool isSelected: modelData.value === control.selected
            readonly property bool first: index === 0
            readonly property bool last: index === control.segments.length - 1
            // Right to left the first segment stands on the right.
            readonly property bool roundLeft: mirrored ? last : first
            readonly property bool roundRight: mirrored ? first : last
            readonly property color ink: !enabled
                ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
                : isSelected ? Theme.onSecondaryContainer : Theme.onSurface

            enabled: control.enabled
            implicitHeight: 40
            implicitWidth: Math.max(96, content.implicitWidth + 32)
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus

            ToolTip.visible: (hovered || visualFocus) && (modelData.tooltip || "") !== ""
            ToolTip.text: modelData.tooltip || ""
            ToolTip.delay: 500
            // One choice of several: read out as a radio button that is checked when chosen.
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.description: modelData.tooltip || ""
            Accessible.checkable: true
            Accessible.checked: isSelected
            // Enter activates like Space, as on every desktop button.
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()

            FocusRing {
                control: segment
                controlRadius: 20
            }

            onClicked: if (!isSelected) control.chosen(modelData.value)

            background: Item {
                clip: true
                // Rounded on the row's outer ends only: inner ends reach past the clip.
                Rectangle {
                    x: segment.roundLeft ? 0 : -20
                    width: parent.width + (segment.roundLeft ? 0 : 20) + (segment.roundRight ? 0 : 20)
                    height: parent.height
                    radius: 20
                    color: segment.isSelected ? Theme.secondaryContainer
                                              : segment.hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.06)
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

            contentItem: Item { // qmllint disable deferred-property-id
                implicitWidth: content.implicitWidth
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 8
                    Glyph {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        name: segment.isSelected && control.showCheck ? "check" : segment.modelData.glyph
                        color: segment.ink
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        color: segment.ink
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
}
