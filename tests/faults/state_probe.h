#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class QQuickView;

namespace travaline {

// Reads what the window shows, from its item tree on the UI thread, and writes a line to
// standard error whenever that changes:
//   fault_probe section=<n> status=<connection status text> banner=<banner text or nothing>
//   fault_probe connect_button=<x> <y>   (the button's centre in window coordinates, when it moves)
//   fault_probe sign_in_button=<x> <y>   (likewise, on the sign-in screen)
// A UI thread that stops turning its event loop stops these lines as well.
class StateProbe : public QObject {
    Q_OBJECT

public:
    explicit StateProbe(QQuickView& view);

private:
    void look();

    QQuickView& view;
    QTimer timer;
    QString lastLine;
    QHash<QString, QString> lastButtonLines;
};

} // namespace travaline
