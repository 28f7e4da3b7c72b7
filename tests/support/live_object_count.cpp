#include "tests/support/live_object_count.h"

#include <atomic>

namespace xps_test {
namespace {
std::atomic<long> g_live{0};
}

void LiveObjectCount::Add() {
  g_live.fetch_add(1);
}
void LiveObjectCount::Remove() {
  g_live.fetch_sub(1);
}
long LiveObjectCount::Get() {
  return g_live.load();
}

}  // namespace xps_test
