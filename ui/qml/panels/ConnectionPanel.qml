import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Travaline

// The connection panel: mode, the round connect button, the state, two metrics and usage.
ColumnLayout {
    id: panel

    required property ConnectionPanelState connection
    required property UsageBlockState usage

    spacing: 0

    Item { Layout.preferredHeight: 28 }
    SegmentedButton {
        objectName: "mode-selector"
        Layout.alignment: Qt.AlignHCenter
        segments: panel.connection.modes
        selected: panel.connection.mode
        showCheck: false
        available: panel.connection.modeEnabled
        name: panel.connection.modeGroupName
        onChosen: value => panel.connection.chooseMode(value)
    }
    Item { Layout.preferredHeight: 18 }
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: panel.connection.caption
        color: Theme.onSurfaceVariant
    }
    Item { Layout.preferredHeight: 26 }
    AbstractButton {
        id: connectButton
        objectName: "connect-button"

        readonly property color fill: panel.connection.connected ? Theme.secondary : Theme.primary
        readonly property color ink: panel.connection.connected ? Theme.onSecondary : Theme.onPrimary

        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 164
        implicitHeight: 164
        // While an action runs the button refuses presses but stays enabled, so the keyboard's
        // focus stays on it; a reader hears it as unavailable.
        readonly property bool available: panel.connection.buttonEnabled
        AccessibleExtras.disabled: !available
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: panel.connection.buttonTooltip
        Accessible.description: panel.connection.status
        // Enter activates like Space, as on every desktop button.
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        FocusRing {
            control: connectButton
            controlRadius: width / 2
        }
        ToolTip.visible: hovered && panel.connection.buttonTooltip !== ""
        ToolTip.text: panel.connection.buttonTooltip
        ToolTip.delay: 500
        onClicked: if (available) panel.connection.pressButton()
        // The pointer says that a pending action refuses presses.
        HoverHandler {
            enabled: !connectButton.available
            cursorShape: Qt.ForbiddenCursor
        }

        // The fill follows the state alone: a pending action refuses presses (pointer, keys and
        // the accessible state say so) but must not look like a dead button.
        background: Rectangle {
            objectName: "connect-button-fill"
            radius: width / 2
            color: connectButton.fill
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: connectButton.ink
                opacity: connectButton.down ? 0.12 : connectButton.hovered ? 0.08 : 0
            }
        }
        contentItem: Item {
            Spinner {
                objectName: "connect-spinner"
                anchors.centerIn: parent
                width: 72
                height: 72
                visible: panel.connection.inTransition
                running: visible
                // It turns exactly while the status reads "Connecting…" or "Reconnecting…", and
                // the phase under it says which step runs.
                Accessible.name: panel.connection.status
                Accessible.description: panel.connection.phase
                Material.accent: connectButton.ink
            }
            Glyph {
                anchors.centerIn: parent
                width: Theme.connectIconSize
                height: Theme.connectIconSize
                visible: !panel.connection.inTransition
                name: "connect"
                color: connectButton.ink
            }
        }
    }
    Item { Layout.preferredHeight: 22 }
    Label {
        objectName: "connection-status"
        Layout.alignment: Qt.AlignHCenter
        text: panel.connection.status
        font.pixelSize: Theme.headlinePixelSize
        font.weight: Theme.headlineWeight
    }
    Label {
        objectName: "connection-phase"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 10
        visible: panel.connection.phase !== ""
        text: panel.connection.phase
        font.pixelSize: Theme.labelPixelSize
        color: Theme.onSurfaceVariant
    }
    Item { Layout.preferredHeight: 24 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        MetricColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            glyph: "response"
            value: panel.connection.response
            label: panel.connection.responseLabel
        }
        MetricColumn {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            glyph: "duration"
            value: panel.connection.duration
            label: panel.connection.durationLabel
        }
    }
    Item { Layout.preferredHeight: 28 }
    UsageView {
        Layout.fillWidth: true
        usage: panel.usage
    }
    TextButton {
        objectName: "account-link"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 16
        visible: panel.connection.accountLinkShown
        glyph: "account"
        text: panel.connection.accountLink
        onClicked: panel.connection.openAccount()
    }
}
