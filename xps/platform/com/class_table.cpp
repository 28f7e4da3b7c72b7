#include "xps/platform/com/class_table.h"

#include "xps/platform/msxml/dom_document.h"
#include "xps/platform/msxml/sax_interfaces.h"

// Each platform class that filters create by class ID adds its entry here.
const std::vector<InProcessClass>& InProcessClassTable() {
  static const std::vector<InProcessClass> table = {
      {&CLSID_SAXXMLReader60, CreateSaxXmlReader},
      {&CLSID_DOMDocument60, &CreateDomDocument60},
  };
  return table;
}
