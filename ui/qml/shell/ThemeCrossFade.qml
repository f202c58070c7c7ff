import QtQuick
import QtQuick.Controls
import Travaline

// The theme's cross-fade: a picture of the whole window as it was (the toolkit's controls,
// dialogs, scroll bars and the logo included) laid over the new theme and faded out. Fading
// the client's own colours alone would leave everything else to jump.
Image {
    id: fade
    objectName: "theme-cross-fade"

    // The grab result owns the picture's pixels; it is kept while the picture shows.
    property var picture: null
    // A picture has come and waits to be shown with the new theme.
    property bool armed: false

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1e6
    visible: false
    cache: false
    asynchronous: false
    smooth: true
    Accessible.ignored: true

    Component.onCompleted: Theme.fadeDrawn = Theme.fadeDuration > 0
    Component.onDestruction: Theme.fadeDrawn = false

    function takePicture() {
        const window = fade.Window.window
        const content = fade.Window.contentItem
        const drawn = window && content && window.visible && window.visibility !== Window.Minimized
        if (!drawn) {
            Theme.applyPending()
            return
        }
        // Over the popups' layer, so that dialogs and open lists fade as well.
        fade.parent = fade.Overlay.overlay
        const ratio = fade.Screen.devicePixelRatio > 0 ? fade.Screen.devicePixelRatio : 1
        const size = Qt.size(Math.ceil(content.width * ratio), Math.ceil(content.height * ratio))
        if (!content.grabToImage(result => fade.show(result), size))
            Theme.applyPending()
    }

    function show(result) {
        fade.picture = result
        fade.armed = true
        fade.source = result.url
        if (fade.status !== Image.Loading)
            fade.start()
    }

    // The new theme comes in under the picture, both in the same frame.
    function start() {
        if (!fade.armed)
            return
        fade.armed = false
        // Nothing waits when the change came in without its picture, late.
        if (!Theme.applyPending() || fade.status !== Image.Ready) {
            Theme.applyPending()
            fade.clear()
            return
        }
        fade.opacity = 1
        fade.visible = true
        fadeOut.restart()
    }

    function clear() {
        fadeOut.stop()
        fade.visible = false
        fade.source = ""
        fade.picture = null
    }

    onStatusChanged: {
        if (fade.status !== Image.Loading)
            fade.start()
    }

    Connections {
        target: Theme
        function onPictureWanted() { fade.takePicture() }
    }

    NumberAnimation {
        id: fadeOut
        target: fade
        property: "opacity"
        from: 1
        to: 0
        duration: Theme.fadeDuration
        easing.type: Easing.Linear
        onFinished: fade.clear()
    }
}
