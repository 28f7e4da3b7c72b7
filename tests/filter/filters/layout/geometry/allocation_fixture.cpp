/*
 * Replaces the global operator new and delete with malloc and free, and lets a per-thread flag
 * turn one allocation into std::bad_alloc.
 */
#include "tests/filter/filters/layout/geometry/allocation_fixture.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool failNext = false;

}  // namespace

namespace layout_test {

void FailNextAllocation() {
  failNext = true;
}

}  // namespace layout_test

void* operator new(std::size_t size) {
  if (failNext) {
    // Cleared before the throw, so just one allocation fails.
    failNext = false;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory; one byte avoids that.
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
