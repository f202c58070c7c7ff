/*
 * Polls the QML item tree on a timer and turns what it finds into text lines. Each tick starts at
 * the root item, searches depth first by class name or object name, and compares the new lines
 * with the last ones written. The view is the probe's QObject parent and so owns it.
 */
#include "state_probe.h"

#include <QQuickItem>
#include <QQuickView>

#include <cstdio>
#include <utility>

namespace travaline {

namespace {

// A QML component defined in a file has a class name that begins with the file's name.
QQuickItem* findComponent(QQuickItem* item, const char* component) {
    if (item == nullptr)
        return nullptr;
    // QML appends a generated suffix to the class name, so only the beginning can be compared.
    // Visibility is left to the caller.
    if (QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(component))) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findComponent(child, component))
            return found;
    }
    return nullptr;
}

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
    if (item == nullptr)
        return nullptr;
    // A hidden match does not end the search, so a visible item of the same name further on is
    // still found.
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

void writeLine(const QString& line) {
    std::fprintf(stderr, "fault_probe %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

StateProbe::StateProbe(QQuickView& view) : QObject(&view), view(view) {
    connect(&timer, &QTimer::timeout, this, &StateProbe::look);
    timer.start(100);
}

void StateProbe::look() {
    // There is no root item until the QML has loaded; the next tick tries again.
    QQuickItem* root = view.rootObject();
    if (root == nullptr)
        return;

    QString banner;
    if (QQuickItem* item = findComponent(root, "ErrorBanner"); item && item->isVisible()) {
        banner = item->property("text").toString();
    }
    QString status;
    if (QQuickItem* item = findNamed(root, QStringLiteral("connection-status"))) {
        status = item->property("text").toString();
    }
    const QObject* shell = root->property("shell").value<QObject*>();
    // Section -1 means that the root has no shell object.
    const int section = shell ? shell->property("selectedSection").toInt() : -1;

    // The two-argument arg() fills both places in one pass, so a "%3" inside the status text is
    // not replaced by the banner.
    const QString line =
        QStringLiteral("section=%1 status=%2 banner=%3").arg(section).arg(status, banner);
    if (line != lastLine) {
        lastLine = line;
        writeLine(line);
    }

    // Reported again whenever they move: the window takes its own size after the first frame,
    // which may come after a button first shows, and a banner that appears moves the rest down.
    const std::pair<const char*, const char*> buttons[] = {{"connect-button", "connect_button"},
                                                           {"sign-in", "sign_in_button"}};
    for (const auto& [objectName, label] : buttons) {
        QQuickItem* button = findNamed(root, QString::fromLatin1(objectName));
        // The stored line stays while a button is absent, so one that returns to the same place is
        // not reported again.
        if (button == nullptr)
            continue;
        const QPointF centre =
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        const QString buttonLine = QStringLiteral("%1=%2 %3")
                                       .arg(QLatin1String(label))
                                       .arg(qRound(centre.x()))
                                       .arg(qRound(centre.y()));
        // The first access inserts an empty string, which differs from the new line, so a button's
        // first position is written.
        QString& last = lastButtonLines[QLatin1String(label)];
        if (buttonLine != last) {
            last = buttonLine;
            writeLine(buttonLine);
        }
    }
}

} // namespace travaline
