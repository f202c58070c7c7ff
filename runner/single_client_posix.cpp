/*
 * Finds no other client and marks no window here, so each start carries on.
 */
#include "single_client.h"

namespace travaline {

bool revealRunningClient() {
    return false;
}

void answerLaterStarts(QQuickWindow&) {}

} // namespace travaline
