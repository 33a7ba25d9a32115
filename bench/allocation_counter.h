// Counts every call of the global operator new in the binary it is linked
// into, so that a benchmark can show that some code allocates nothing.
#pragma once

#include <cstddef>

namespace bench {

// The number of allocations made through operator new so far.
std::size_t allocationCount();

}  // namespace bench
