#pragma once

#include "json_util.h"
#include "outcome.h"
#include "reply_rule.h"

#include <QByteArray>

namespace agentsim {

// The reply line for a request, terminator included, shaped by the scenario's rule if any.
QByteArray composeReplyLine(const Json& id, const Outcome& outcome, const ReplyRule* rule);

// Inserts the bytes FF FE into the first string value of a JSON text (at the end when it has
// none), making the line invalid UTF-8 while keeping its shape.
QByteArray withInvalidUtf8(QByteArray line);

} // namespace agentsim
