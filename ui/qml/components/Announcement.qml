import QtQuick
import Travaline

// Speaks `text` to a screen reader each time it changes, wherever the keyboard is, as a
// notification that appears is spoken; nothing is drawn. Not spoken: an empty text, the same
// words in another language (a change of `language`), and any change while `ready` is off or in
// the same turn as it comes on, as the screen gets its first state. `say` speaks words at once.
Item {
    id: announcement

    property string text
    property int language
    property bool ready: true

    property string heardText
    property int heardLanguage
    property bool heardReady: false

    function say(words) {
        text = words
        heardText = words
        AccessibleExtras.announce()
    }

    // Once every binding of the change has settled, so that a new language or the first state
    // is known by then, whichever property heard of it first.
    function consider() {
        const speak = text !== heardText && ready && heardReady && language === heardLanguage
        heardText = text
        heardReady = ready
        heardLanguage = language
        if (speak)
            AccessibleExtras.announce()
    }

    width: 1
    height: 1
    Accessible.role: Accessible.Notification
    AccessibleExtras.announcement: text
    onTextChanged: settled.restart()
    onLanguageChanged: settled.restart()
    onReadyChanged: settled.restart()

    // Fires once the change that set it off has been carried through every binding.
    Timer {
        id: settled
        interval: 0
        onTriggered: announcement.consider()
    }
    Component.onCompleted: {
        heardText = text
        heardReady = ready
        heardLanguage = language
    }
}
