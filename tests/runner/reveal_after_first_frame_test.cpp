// When the window comes into sight, against the shell's recording fake of the platform: the
// shell sizes and centres the window on its first frame, so the reveal must wait for that and
// for a frame drawn at the new size.

#include "reveal_after_first_frame.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::FakePlatform;
using testing::SimulatedAgent;
using Calls = std::vector<std::string>;

class RevealAfterFirstFrameTest : public ::testing::Test {
protected:
    // The fake's window as the reveal sees it; concealing and revealing join its calls.
    RevealAfterFirstFrame::Window window() {
        return {
            [this](std::function<void()> callback) {
                platform.afterFirstFrame(std::move(callback));
            },
            [this] { return platform.size; },
            [this] { platform.calls.emplace_back("conceal"); },
            [this] { platform.calls.emplace_back("reveal"); },
        };
    }

    // Lets the steps queued behind a frame's handlers run.
    static void settle() { QTest::qWait(30); }

    static bool contains(const Calls& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    FakePlatform platform;
};

TEST_F(RevealAfterFirstFrameTest, ShellSizesTheWindowUnseenAndTheFrameAtTheNewSizeRevealsIt) {
    // Opened at the runner's size; the runner's reveal is set up before the shell, as in the
    // program, so its handler of the first frame runs before the shell's.
    platform.size = QSize(1280, 720);
    RevealAfterFirstFrame reveal(window());
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent};
    AppFrame frame{state, platform, 0ms};
    ShellOptions options;
    options.assetFolder = QStringLiteral("/opt/travaline/data/assets");
    DesktopShellState shell(state, frame, platform,
                            MethodChannel::named(QString::fromLatin1(kUpdateChannelName)), options);
    EXPECT_EQ(platform.takeCalls(), Calls{"conceal"});

    platform.drawFirstFrame();
    settle();
    const Calls firstFrame = platform.takeCalls();
    EXPECT_TRUE(contains(firstFrame, "setWindowSize"));
    EXPECT_TRUE(contains(firstFrame, "centreWindow"));
    EXPECT_FALSE(contains(firstFrame, "reveal"));
    EXPECT_FALSE(reveal.revealed());

    platform.drawFirstFrame(); // the next frame, at the shell's size
    settle();
    EXPECT_EQ(platform.takeCalls(), Calls{"reveal"});
    EXPECT_TRUE(reveal.revealed());
}

TEST_F(RevealAfterFirstFrameTest, UnchangedSizeRevealsOnceTheFirstFramesHandlersHaveRun) {
    platform.size = QSize(1040, 720);
    RevealAfterFirstFrame reveal(window());
    platform.afterFirstFrame([this] { platform.calls.emplace_back("other handler"); });
    platform.drawFirstFrame();
    EXPECT_FALSE(reveal.revealed()) << "revealed inside the frame's handlers";
    settle();
    EXPECT_EQ(platform.takeCalls(), (Calls{"conceal", "other handler", "reveal"}));

    platform.drawFirstFrame();
    settle();
    EXPECT_EQ(platform.takeCalls(), Calls{}) << "revealed twice";
}

TEST_F(RevealAfterFirstFrameTest, FrameAtTheNewSizeThatNeverComesCostsOnlyTheLimit) {
    platform.size = QSize(1280, 720);
    RevealAfterFirstFrame reveal(window(), 100ms);
    platform.afterFirstFrame([this] { platform.setWindowSize(QSize(1040, 720)); });
    platform.drawFirstFrame();
    settle();
    EXPECT_FALSE(reveal.revealed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reveal.revealed(); }, 2000));
    EXPECT_EQ(platform.takeCalls(), (Calls{"conceal", "setWindowSize", "reveal"}));
}

TEST_F(RevealAfterFirstFrameTest, FrameAfterTheRevealHasGoneDoesNothing) {
    platform.size = QSize(1280, 720);
    auto reveal = std::make_unique<RevealAfterFirstFrame>(window());
    reveal.reset();
    platform.drawFirstFrame();
    settle();
    EXPECT_EQ(platform.takeCalls(), Calls{"conceal"});
}

} // namespace
} // namespace travaline
