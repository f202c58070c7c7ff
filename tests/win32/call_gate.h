#pragma once

#include <windows.h>

#include <atomic>

namespace travaline::test_support {

// A point where a call on another thread stops until the test opens it, so that the test knows
// where that thread is while it acts. A gate left shut gives up after 20 seconds, so that a
// test whose code under test waits for the held thread fails instead of hanging.
class CallGate {
public:
    CallGate();
    ~CallGate();
    CallGate(const CallGate&) = delete;
    CallGate& operator=(const CallGate&) = delete;

    // On the held thread: reports the arrival and waits until the gate is opened.
    void Pass();

    // On the test's thread: whether a thread arrived within 20 seconds.
    bool WaitForArrival() const;
    void Open();
    // Whether the held thread stopped waiting before the gate was opened.
    bool GaveUp() const { return gaveUp.load(); }

private:
    HANDLE arrived;
    HANDLE opened;
    std::atomic<bool> gaveUp{false};
};

} // namespace travaline::test_support
