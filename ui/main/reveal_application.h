#pragma once

#include "travaline_app_export.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace travaline {

inline constexpr std::chrono::milliseconds kRevealTimeout{4000};

// Asks the agent program (run with "--show-window") to bring an already running client to the
// front. True only when it ends within the limit with exit code 0. A child that outlives the
// limit is left running; the client only stops waiting for it.
TRAVALINE_APP_EXPORT QCoro::Task<bool>
revealApplication(QString agentProgram, std::chrono::milliseconds timeout = kRevealTimeout);

} // namespace travaline
