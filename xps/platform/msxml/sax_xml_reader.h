// SAXXMLReader60 on libxml2: the reader object that CoCreateInstance makes.
#pragma once

#include "xps/platform/msxml/sax_com_object.h"
#include "xps/platform/msxml/sax_interfaces.h"

class SaxXmlReader final : public SaxComObject<ISAXXMLReader> {
 public:
  SaxXmlReader() = default;

  HRESULT putContentHandler(ISAXContentHandler* pHandler) override;
  HRESULT parse(VARIANT varInput) override;

 private:
  SaxComOwner<ISAXContentHandler> handler_;
  bool parsing_ = false;
};
