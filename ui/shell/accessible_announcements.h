#pragma once

class QObject;

namespace travaline {

// Has a screen reader hear the changes views make to what it can query. Qt 6.4's bridges to
// the platform pass on a change of "selected" only as a Selection event and a move of the
// reader's focus only as a Focus event, and drop the state changes a view makes with
// `Accessible.selected` and `.focused` (and AccessibleExtras' visited and expanded): a reader would
// hear nothing as the sections change, as the arrows move in an open list or as a message is read.
// Every accessibility update passes through here first, and such a change is followed by the
// event the bridge carries. Installed once, by registerAccessibleExtras.
void installAccessibleAnnouncements();

// Has a reader speak the item's name now: as Qt's announcement, polite, where Qt has one (6.8),
// or else as a notification that appears. An item that speaks this way is shown to the reader
// only through here: Qt's own event as it comes on screen, empty or with the text it opens
// with, is not passed on.
void announce(QObject* item);

} // namespace travaline
