import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The busy spinner: Controls' busy indicator, drawn as a quarter of a ring turning over a faint
// track in the accent colour. The style's own spinner repaints a texture on every frame the
// display allows; this one shows one of a few pictures painted once, 24 times a second.
BusyIndicator {
    id: control

    contentItem: SpinnerRing {
        ink: control.Material.accentColor
        visible: control.running
        // A window kept in the tray draws nothing, so nothing needs turning.
        turning: control.running && control.Window.visibility !== Window.Hidden
    }
}
