// CXDTraySetting: a paper source.
#pragma once

#include <cstdint>

#include "xps/filter/framework/bstr_value.h"

class CXDTraySetting {
 public:
  // Index in the tray option table of the feature it was read from.
  int32_t trayIndex = 0;
  // NamespaceKind of the device tray name.
  int32_t deviceNameKind = 0;
  // The tray's ZODevicePrintTicketName without prefix; empty when the ticket has none.
  CXDBstrValue deviceTrayName;
};
