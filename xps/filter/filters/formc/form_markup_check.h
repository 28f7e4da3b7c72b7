// CheckFormMarkup: a markup entry of a finished form package parsed back with its
// namespaces (no DTD, every prefix bound), before the form is stored: a form whose
// markup a reader would refuse is never stored. The form dictionary must also be an XPS
// ResourceDictionary.
#pragma once

#include "xps/filter/filters/formc/form_zip_archive.h"

// S_OK when the entry parses (and, for the form dictionary, is an XPS
// ResourceDictionary); the parser's failure, or E_INVALIDARG for a form dictionary of
// another root, otherwise. The archive must be closed.
HRESULT CheckFormMarkup(const CXDFormZipArchive& archive, BSTR entry, bool formDictionary);
