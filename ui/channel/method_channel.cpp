/*
 * Keeps one channel per name and passes calls between two handlers, one for each end. callRunner
 * suspends for a turn of the event loop and then returns the runner handler's reply; notifyUi
 * queues its call and discards the reply. Both look at the handler on delivery, so one set in the
 * meantime still receives the call.
 */
#include "channel/method_channel.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <memory>

namespace travaline {

MethodChannel::MethodChannel(QString name) : channelName(std::move(name)) {}

MethodChannel& MethodChannel::named(const QString& name) {
    // Channels live as long as the process, like the engine's messenger.
    static auto* channels = new QHash<QString, MethodChannel*>;
    // A new name inserts a null pointer, and the reference lets the assignment below fill that
    // same entry.
    MethodChannel*& channel = (*channels)[name];
    if (!channel)
        channel = new MethodChannel(name);
    return *channel;
}

void MethodChannel::setRunnerHandler(Handler handler) {
    runnerHandler = std::move(handler);
}

void MethodChannel::setUiHandler(Handler handler) {
    uiHandler = std::move(handler);
}

QCoro::Task<MethodChannel::Reply> MethodChannel::callRunner(QString method, QVariant argument) {
    // Delivered from the event loop, as a platform channel would.
    QTimer turn;
    turn.setSingleShot(true);
    turn.start(0);
    co_await turn;
    if (!runnerHandler)
        co_return Reply{false, {}, QString::fromLatin1(kUpdateUnavailable)};
    co_return runnerHandler(method, argument);
}

void MethodChannel::notifyUi(QString method, QVariant argument) {
    QMetaObject::invokeMethod(
        this,
        [this, method = std::move(method), argument = std::move(argument)] {
            if (uiHandler)
                uiHandler(method, argument);
        },
        Qt::QueuedConnection);
}

} // namespace travaline
