import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The account panel: identity, usage, validity, the report, refresh, membership, sign-out.
ColumnLayout {
    id: panel

    required property AccountPanelState account
    required property UsageBlockState usage

    spacing: 20

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        Label {
            objectName: "account-identity"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            // An address has no spaces to break at: it wraps anywhere rather than lose its end.
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            text: panel.account.identity
            font.pixelSize: Theme.titlePixelSize
            font.weight: Theme.titleWeight
        }
        Label {
            objectName: "account-membership"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: panel.account.membership
            color: Theme.onSurfaceVariant
        }
    }
    UsageView {
        Layout.fillWidth: true
        usage: panel.usage
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: panel.account.expiresLabel
            color: Theme.onSurfaceVariant
        }
        Label {
            objectName: "account-expires"
            text: panel.account.expires
            font.weight: Font.DemiBold
        }
    }
    OutlinedButton {
        objectName: "copy-diagnostics"
        glyph: "copy"
        text: panel.account.diagnosticsText
        onClicked: panel.account.copyDiagnostics()
    }
    Flow {
        Layout.fillWidth: true
        spacing: 12
        OutlinedButton {
            objectName: "account-refresh"
            glyph: "refresh"
            text: panel.account.refreshText
            enabled: panel.account.refreshEnabled
            onClicked: panel.account.refresh()
        }
        OutlinedButton {
            objectName: "manage-membership"
            visible: panel.account.billingShown
            glyph: "billing"
            text: panel.account.billingText
            onClicked: panel.account.openBilling()
        }
    }
    FilledButton {
        objectName: "sign-out"
        glyph: "logout"
        text: panel.account.logoutText
        onClicked: signOutDialog.open()
    }

    AppDialog {
        id: signOutDialog
        objectName: "sign-out-dialog"
        parent: Overlay.overlay
        title: panel.account.confirmLogoutTitle
        noText: panel.account.cancelText
        yesText: panel.account.logoutText
        onAnswered: yes => panel.account.answerSignOut(yes)
    }
}
