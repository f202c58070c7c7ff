import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Travaline

// One measured value: its icon, the value (always left to right) and its label, centred.
ColumnLayout {
    id: metric

    property string glyph
    property string value
    property string label

    spacing: 0

    Glyph {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 28
        Layout.preferredHeight: 28
        name: metric.glyph
        color: Theme.primary
    }
    Item { Layout.preferredHeight: 8 }
    Label {
        objectName: "metric-value"
        Layout.alignment: Qt.AlignHCenter
        text: metric.value
        // A fixed line keeps columns level whichever font draws the isolate marks.
        lineHeightMode: Text.FixedHeight
        lineHeight: 36
        verticalAlignment: Text.AlignVCenter
        font.pointSize: 22
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    Item { Layout.preferredHeight: 5 }
    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: metric.label
        font.pointSize: 13
        color: Theme.onSurfaceVariant
    }
}
