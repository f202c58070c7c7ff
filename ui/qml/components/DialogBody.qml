import QtQuick
import QtQuick.Controls
import Travaline

// The body text of a dialog. Without text it takes no height: a hidden label would still
// reserve a line.
Item {
    id: body

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: label.visible ? label.implicitHeight : 0

    Label {
        id: label
        LayoutMirroring.enabled: Frame.rightToLeft
        width: parent.width
        text: body.text
        visible: text !== ""
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        color: Theme.onSurfaceVariant
    }
}
