import QtQuick
import Travaline

// Speaks `text` to a screen reader each time it changes, wherever the keyboard is, as a
// notification that appears is spoken; nothing is drawn. The first text that is not empty is
// not spoken: it is what the screen shows as it opens. `say` speaks words, though they are the
// first or the same as the last.
Item {
    id: announcement

    property string text

    function say(words) {
        AccessibleExtras.announceFirst = true
        text = ""
        text = words
    }

    width: 1
    height: 1
    Accessible.role: Accessible.Notification
    AccessibleExtras.announcement: text
}
