#pragma once

#include "update/channel_value.h"

#include <QVariant>

namespace travaline {

// The update channel's argument in the runner's own value type: int as a 32-bit integer,
// qlonglong as 64-bit, texts as UTF-8, lists and maps element by element; any other kind
// (unsigned or floating-point numbers included) keeps its kind where the type has one and
// is otherwise null, so the request checks refuse it.
ChannelValue channelValueFromVariant(const QVariant& value);

} // namespace travaline
