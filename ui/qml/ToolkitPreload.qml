import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// Never shown. Loading it makes the engine's loader thread read the toolkit's modules and the
// controls the first screen uses while the window is still being made, so the main screen
// finds them ready. The controls sit in a component, so none is ever created.
QtObject {
    readonly property Component controls: Component {
        Item {
            ColumnLayout {
                RowLayout {
                    Label {}
                    ToolButton {}
                    AbstractButton {}
                    BusyIndicator {}
                }
            }
            ScrollView {}
            ToolTip {}
        }
    }
}
