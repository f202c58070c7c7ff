/*
 * Two manual-reset events carry the handshake: Pass sets one and then waits on the other, so
 * either side may signal first. A wait that ends without the opening is remembered in an atomic
 * flag.
 */
#include "call_gate.h"

namespace travaline::test_support {
namespace {

constexpr DWORD kPatienceMilliseconds = 20000;

} // namespace

CallGate::CallGate()
    : arrived(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      opened(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CallGate::~CallGate() {
    CloseHandle(arrived);
    CloseHandle(opened);
}

void CallGate::Pass() {
    SetEvent(arrived);
    if (WaitForSingleObject(opened, kPatienceMilliseconds) != WAIT_OBJECT_0)
        gaveUp.store(true);
}

bool CallGate::WaitForArrival() const {
    return WaitForSingleObject(arrived, kPatienceMilliseconds) == WAIT_OBJECT_0;
}

void CallGate::Open() {
    SetEvent(opened);
}

} // namespace travaline::test_support
