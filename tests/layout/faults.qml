import QtQuick
import QtQuick.Layouts

// One of each fault the layout inspector looks for, beside text that is laid out well.
Item {
    width: 400
    height: 300

    RowLayout {
        width: 160
        Text {
            Layout.fillWidth: true
            text: "squeezed beside a button"
        }
        Rectangle {
            implicitWidth: 120
            implicitHeight: 20
        }
    }
    RowLayout {
        y: 40
        width: 100
        Rectangle {
            Layout.minimumWidth: 80
            implicitHeight: 20
        }
        Rectangle {
            Layout.minimumWidth: 80
            implicitHeight: 20
        }
    }
    Text {
        y: 80
        width: 60
        wrapMode: Text.WordWrap
        text: "unbreakablewordthatislong"
    }
    Text {
        y: 120
        width: 60
        wrapMode: Text.Wrap
        maximumLineCount: 1
        text: "two lines of text"
    }
    Text {
        x: 340
        y: 160
        text: "past the edge"
    }
    Text {
        y: 200
        width: 60
        elide: Text.ElideRight
        text: "elided by design"
    }
    Text {
        y: 230
        width: 100
        wrapMode: Text.WordWrap
        text: "wraps at word ends"
    }
    Text {
        y: 270
        text: "fits"
    }
}
