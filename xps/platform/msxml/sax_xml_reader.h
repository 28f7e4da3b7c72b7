// SAXXMLReader60 on libxml2: the reader object that CoCreateInstance makes.
#pragma once

#include "xps/platform/com/com_object_base.h"
#include "xps/platform/msxml/sax_com_owner.h"
#include "xps/platform/msxml/sax_interfaces.h"

class SaxXmlReader final : public ComObjectBase<ISAXXMLReader> {
 public:
  SaxXmlReader() = default;

  HRESULT putContentHandler(ISAXContentHandler* pHandler) override;
  HRESULT parse(VARIANT varInput) override;

 private:
  // Owns one reference; null until putContentHandler sets a handler.
  SaxComOwner<ISAXContentHandler> handler_;
  // Set only after the stream is found, and cleared after std::bad_alloc too, so the reader can be
  // used again.
  bool parsing_ = false;
};
