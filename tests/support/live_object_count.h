// Counts the fake COM objects alive in the process, so that a test can check that
// everything a filter took from the fake pipeline was released again.
#pragma once

namespace xps_test {

class LiveObjectCount {
 public:
  static void Add();
  static void Remove();
  // Fake objects alive right now, on every thread.
  static long Get();
};

}  // namespace xps_test
