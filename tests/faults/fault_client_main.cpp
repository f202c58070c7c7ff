// The client as the product starts it, with two differences for the fault suite: requests
// give up after a few seconds instead of 45, and a probe reports what the window shows.
// Built only with the tests, so the product itself carries neither.

#include "run_client.h"
#include "state_probe.h"

#include <chrono>

int main(int argc, char* argv[]) {
    travaline::StartupOptions options;
    options.requestTimeout = std::chrono::milliseconds{TRAVALINE_FAULT_REQUEST_TIMEOUT_MS};
    return travaline::runClient(argc, argv, options,
                                [](QQuickView& view) { new travaline::StateProbe(view); });
}
