#include "xps/filter/filters/formc/form_create_settings.h"

void CXDFormCreateSettings::Reset() {
  *this = CXDFormCreateSettings();
}
