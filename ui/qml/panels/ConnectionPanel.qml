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
        enabled: panel.connection.modeEnabled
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
        enabled: panel.connection.buttonEnabled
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
        onClicked: panel.connection.pressButton()

        background: Rectangle {
            radius: width / 2
            color: connectButton.enabled
                ? connectButton.fill
                : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: connectButton.ink
                opacity: connectButton.down ? 0.12 : connectButton.hovered ? 0.08 : 0
            }
        }
        contentItem: Item {
            Spinner {
                anchors.centerIn: parent
                width: 72
                height: 72
                visible: panel.connection.inTransition
                running: visible
                Material.accent: Theme.onPrimary
            }
            Glyph {
                anchors.centerIn: parent
                width: 75
                height: 75
                visible: !panel.connection.inTransition
                name: "connect"
                color: connectButton.enabled
                    ? connectButton.ink
                    : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)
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
        font.pointSize: 13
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
