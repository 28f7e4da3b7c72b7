// CXDTicketElementCounter: a SAX content handler that counts the elements of a ticket
// and stops the parse once they are more than a limit, so that a ticket of too many
// elements is refused before a tree is built of it.
#pragma once

#include "xps/filter/framework/com_object.h"
#include "xps/platform/msxml/sax_interfaces.h"

class CXDTicketElementCounter final : public CXDComObject<ISAXContentHandler> {
 public:
  // What startElement answers for the element past the limit, which ends the parse.
  static constexpr HRESULT kPastTheLimit = E_ABORT;

  // A new counter in *out with one reference for the caller; E_POINTER for a null out,
  // E_OUTOFMEMORY when it cannot be made.
  static HRESULT Create(long limit, CXDTicketElementCounter** out);

  bool PastTheLimit() const { return count_ > limit_; }

  HRESULT putDocumentLocator(ISAXLocator* pLocator) override;
  HRESULT startDocument() override;
  HRESULT endDocument() override;
  HRESULT startPrefixMapping(const WCHAR* pwchPrefix,
                             int cchPrefix,
                             const WCHAR* pwchUri,
                             int cchUri) override;
  HRESULT endPrefixMapping(const WCHAR* pwchPrefix, int cchPrefix) override;
  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;
  HRESULT endElement(const WCHAR* pwchNamespaceUri,
                     int cchNamespaceUri,
                     const WCHAR* pwchLocalName,
                     int cchLocalName,
                     const WCHAR* pwchQName,
                     int cchQName) override;
  HRESULT characters(const WCHAR* pwchChars, int cchChars) override;
  HRESULT ignorableWhitespace(const WCHAR* pwchChars, int cchChars) override;
  HRESULT processingInstruction(const WCHAR* pwchTarget,
                                int cchTarget,
                                const WCHAR* pwchData,
                                int cchData) override;
  HRESULT skippedEntity(const WCHAR* pwchName, int cchName) override;

 private:
  explicit CXDTicketElementCounter(long limit);
  ~CXDTicketElementCounter() override = default;

  const long limit_;
  long count_ = 0;
};
