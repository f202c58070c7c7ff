#pragma once

class QQuickWindow;

namespace travaline {

// One client per session on Windows: a start without arguments while a client runs brings that
// client's window forward (from the tray too) and ends, instead of opening a second client with
// an agent and a tray icon of its own. Elsewhere every start is a client of its own.

// True when a running client was asked to come forward, so this start has nothing left to do.
bool revealRunningClient();

// Once the window has drawn its first frame, which only a client run's window does, it answers
// later starts: it is restored, shown and focused, as the tray icon brings it back.
void answerLaterStarts(QQuickWindow& window);

} // namespace travaline
