/*
 * Finds an option's index by linear search; the first of equal entries wins, and null gives -1.
 */
#include "xps/filter/printticket/option_table.h"

#include "xps/filter/framework/text_functions.h"

int32_t CXDOptionTable::IndexOf(const WCHAR* option) const {
  if (option == nullptr)
    return -1;
  for (int32_t index = 0; index < count; ++index) {
    if (CompareText(option, options[index]) == 0)
      return index;
  }
  return -1;
}
