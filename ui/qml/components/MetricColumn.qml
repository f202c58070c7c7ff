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
        Layout.preferredWidth: Theme.metricIconSize
        Layout.preferredHeight: Theme.metricIconSize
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
        lineHeight: 30
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.metricValuePixelSize
        font.weight: Theme.metricValueWeight
        color: Theme.onSurface
    }
    Item { Layout.preferredHeight: 5 }
    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        objectName: "metric-label"
        text: metric.label
        font.pixelSize: Theme.labelPixelSize
        color: Theme.onSurfaceVariant
    }
}
