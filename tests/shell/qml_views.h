#pragma once

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QQuickView>

#include <memory>
#include <ostream>

namespace travaline::testing {

// The shell behind the QML views. Its frame is handed to the views' singletons once per
// process, so this lives as long as the test program; each test seeds the agent it needs.
struct Views {
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), std::chrono::seconds(30)};
    AppState state{agent, PollPace{std::chrono::seconds(10), std::chrono::seconds(20)}};
    FakePlatform platform;
    AppFrame frame{state, platform, std::chrono::milliseconds(0)};
    DesktopShellState shell{state, frame, platform,
                            MethodChannel::named(QStringLiteral("qml-views-test")),
                            ShellOptions::product()};

    static Views& instance();
};

// The root view bound to the shell, at the size the client opens at unless another is given,
// shown offscreen. Null when it failed to load.
std::unique_ptr<QQuickView> showRootView(Views& views, QSize size = {1040, 720});

// The first object of the view with this object name, popups included.
QObject* find(QQuickView& view, const char* name);

// A press as the button reports it; the views act on "clicked".
bool click(QObject* button);

// The agent's state with `patch` merged in (RFC 7386), as the agent allows by hand, and read
// once. The agent serves on, so nothing else of the process' history changes.
void patchAgent(Views& views, const Json& patch);

} // namespace travaline::testing

// Texts in failure messages as text, not as lists of UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
