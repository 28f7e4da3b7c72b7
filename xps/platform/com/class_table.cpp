#include "xps/platform/com/class_table.h"

// Each platform class that filters create by class ID adds its entry here.
const std::vector<InProcessClass>& InProcessClassTable() {
  static const std::vector<InProcessClass> table = {
  };
  return table;
}
