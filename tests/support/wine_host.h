#pragma once

namespace travaline::testing {

// Whether this Windows test program runs under wine rather than Windows, for the few cases
// where wine behaves differently; each such case says how at its check.
bool runningUnderWine();

} // namespace travaline::testing
