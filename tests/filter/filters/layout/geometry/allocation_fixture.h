// An allocation that fails on purpose, for the geometry tests: this executable replaces
// the global operator new, and the next allocation on the calling thread after
// FailNextAllocation throws std::bad_alloc.
#pragma once

namespace layout_test {

void FailNextAllocation();

}  // namespace layout_test
