// CXDPageSkeletonHandler: copies the root FixedPage element of a page, with all its
// attributes and nothing inside it, into a new page's write stream: an empty page of the
// same size and kind. Width and Height come last (Height first) and may be exchanged to
// make the page landscape or portrait. A page whose root is anything but a FixedPage of
// the XPS namespace (under any prefix) fails the parse (E_FAIL): it would make no page at
// all.
#pragma once

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sax_writer.h"

// What the handler does with the page's orientation.
enum XDSkeletonOrientation {
  kSkeletonMakeLandscape = 0,
  kSkeletonMakePortrait = 1,
  kSkeletonKeepOrientation = 2,  // and any other value
};

class CXDPageSkeletonHandler : public CXDSaxWriter {
 public:
  // Holds pageStream (a reference is added); null throws CXDException (E_POINTER).
  CXDPageSkeletonHandler(IPrintWriteStream* pageStream, int mode);

  // Writes the XML declaration.
  HRESULT startDocument() override;
  // Writes the start tag of the root FixedPage; the elements inside it are dropped. A
  // root of another name or namespace, or a Width or Height that is zero, not a number or infinite,
  // fails with E_FAIL and nothing is written.
  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;
  // Writes the end tag of the root.
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) override;

 protected:
  ~CXDPageSkeletonHandler() override;

 private:
  HRESULT WriteStartTag(const WCHAR* qName, int qNameLength, ISAXAttributes* attributes);
  bool MakesSwap(double width, double height) const;

  CXDComPtr<IPrintWriteStream> page_stream_;
  int mode_;
  int swap_allowed_;
  int depth_ = 0;  // of the element being read; the root is at depth 1
};
