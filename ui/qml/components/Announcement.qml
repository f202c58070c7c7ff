import QtQuick
import Travaline

// Speaks `text` to a screen reader each time it changes, wherever the keyboard is, as a
// notification that appears is spoken; nothing is drawn. Not spoken: an empty text, the same
// words in another language (a change of `language`), and any change while `ready` is off or in
// the same turn as it comes on, as the screen gets its first state. `say` speaks words at once.
//
// Each announcement is a notification of its own, and the last few stay: a reader reads a
// notification's words when it comes to it, which on a busy machine is after the next words
// came (a connect's steps follow each other within a second). One item renamed each time would
// then be read with the later words, or with none once the text went empty.
Item {
    id: announcement

    property string text
    property int language
    property bool ready: true

    property string heardText
    property int heardLanguage
    property bool heardReady: false

    // How many spoken notifications stay for a reader that comes to them late.
    readonly property int keptAnnouncements: 4

    function say(words) {
        text = words
        heardText = words
        speak(words)
    }

    function speak(words) {
        if (words === "")
            return
        spoken.append({ "words": words })
        while (spoken.count > keptAnnouncements)
            spoken.remove(0)
    }

    // Once every binding of the change has settled, so that a new language or the first state
    // is known by then, whichever property heard of it first.
    function consider() {
        const speakNow = text !== heardText && ready && heardReady && language === heardLanguage
        heardText = text
        heardReady = ready
        heardLanguage = language
        if (speakNow)
            speak(text)
    }

    width: 1
    height: 1
    Accessible.ignored: true
    onTextChanged: settled.restart()
    onLanguageChanged: settled.restart()
    onReadyChanged: settled.restart()

    // Fires once the change that set it off has been carried through every binding.
    Timer {
        id: settled
        interval: 0
        onTriggered: announcement.consider()
    }

    ListModel {
        id: spoken
    }

    Repeater {
        model: spoken
        delegate: Item {
            required property string words

            function speak() {
                AccessibleExtras.announce()
            }

            width: 1
            height: 1
            Accessible.role: Accessible.Notification
            AccessibleExtras.announcement: words
        }
        // Named as their announcer, and spoken once in the window, where a reader can ask for
        // their words.
        onItemAdded: (index, item) => {
            item.objectName = announcement.objectName
            item.speak()
        }
    }

    Component.onCompleted: {
        heardText = text
        heardReady = ready
        heardLanguage = language
    }
}
