// The bytes of part content that the whole process holds in memory, against one
// budget: content that does not fit goes to a temporary file instead, so memory does
// not grow with the number of parts waiting between stages, nor with their size.
#pragma once

#include <cstdint>

class ContentBudget {
 public:
  // Takes bytes from the budget; false, and nothing taken, when they do not fit.
  static bool TryTake(uint64_t bytes);
  // Gives back bytes taken before.
  static void Give(uint64_t bytes);
  // The bytes taken now.
  static uint64_t Held();
};
