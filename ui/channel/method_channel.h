#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>

namespace travaline {

// The channel between the UI and the runner that installs updates.
inline constexpr const char* kUpdateChannelName = "travaline.windows.updates";

// The one refusal the runner gives on the update channel.
inline constexpr const char* kUpdateUnavailable = "update_unavailable";

// A named, in-process method channel between the UI library and the runner. A call carries a
// method name and one value and completes with a value or an error code. Both ends live on
// the UI thread; calls are delivered from the event loop, never inside the caller's stack,
// and the argument crosses by copy.
class TRAVALINE_APP_EXPORT MethodChannel : public QObject {
    Q_OBJECT

public:
    struct Reply {
        bool ok = false;
        QVariant value;    // on success
        QString errorCode; // on failure
    };
    using Handler = std::function<Reply(const QString& method, const QVariant& argument)>;

    // The process-wide channel of that name, made on first use.
    static MethodChannel& named(const QString& name);

    // The runner's end: answers the UI's calls. Without a handler every call is refused.
    void setRunnerHandler(Handler handler);
    QCoro::Task<Reply> callRunner(QString method, QVariant argument);

    // The UI's end: receives the runner's calls, which expect no reply.
    void setUiHandler(Handler handler);
    void notifyUi(QString method, QVariant argument = {});

private:
    explicit MethodChannel(QString name);

    QString channelName;
    Handler runnerHandler;
    Handler uiHandler;
};

} // namespace travaline
