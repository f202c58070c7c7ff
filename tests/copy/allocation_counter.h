#pragma once

#include <cstddef>

namespace travaline::test_support {

// Counts calls of the global operator new in this test program (replaced in the .cpp), so a
// test can show that a stretch of code allocates nothing through it.
std::size_t allocationCount() noexcept;

} // namespace travaline::test_support
