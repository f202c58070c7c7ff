#pragma once

#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace travaline {

class AppState;
class MethodChannel;

// Installing a client update from the UI: consent, an update grant from the agent, and the
// hand-over of the grant with the UI's language to the runner. The screen keeps the
// update-in-progress flag: set here from consent until the hand-over fails; the runner's
// "updateClosed" clears it there.
class TRAVALINE_APP_EXPORT UpdateFlow : public QObject {
    Q_OBJECT

public:
    // What the flow needs of the screen that hosts it.
    struct Screen {
        // Shows the modal consent dialog; true only for the confirm button.
        std::function<QCoro::Task<bool>()> askConsent;
        // Whether the screen is still shown; nothing is shown or changed once it is gone.
        std::function<bool()> shown;
        // The transient message that the update could not be completed.
        std::function<void()> showFailure;
        // The screen's update-in-progress flag.
        std::function<bool()> inProgress;
        std::function<void(bool)> setInProgress;
    };

    UpdateFlow(AppState& state, MethodChannel& channel, Screen screen, QObject* parent = nullptr);

    QCoro::Task<> installUpdate();

private:
    AppState& state;
    MethodChannel& channel;
    Screen screen;
};

// The "Check for updates" button: loads the inbox and tells which message to show, if any:
// "up_to_date", "update_check_failed", or nothing when an offer has appeared (its entry now
// heads the list). Nothing either when the screen was left meanwhile.
TRAVALINE_APP_EXPORT QCoro::Task<std::optional<std::string>>
checkForUpdates(AppState& state, std::function<bool()> shown);

} // namespace travaline
