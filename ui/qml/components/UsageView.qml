import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// The data-usage block: used against the allowance, a bar, and when the allowance resets.
ColumnLayout {
    id: block

    required property UsageBlockState usage

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            text: block.usage.label
            color: Theme.onSurfaceVariant
        }
        Label {
            objectName: "usage-value"
            text: block.usage.value
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }
    ProgressBar {
        objectName: "usage-bar"
        Layout.fillWidth: true
        Accessible.name: block.usage.label
        Accessible.description: block.usage.value
        from: 0
        to: 1
        value: block.usage.fill
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        visible: block.usage.resetsShown
        text: block.usage.resets
        font.pixelSize: Theme.labelPixelSize
        color: Theme.onSurfaceVariant
    }
}
