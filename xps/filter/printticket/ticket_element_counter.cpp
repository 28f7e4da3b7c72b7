#include "xps/filter/printticket/ticket_element_counter.h"

#include <new>

HRESULT CXDTicketElementCounter::Create(long limit, CXDTicketElementCounter** out) {
  if (out == nullptr)
    return E_POINTER;
  *out = new (std::nothrow) CXDTicketElementCounter(limit);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

CXDTicketElementCounter::CXDTicketElementCounter(long limit)
    : CXDComObject<ISAXContentHandler>(IID_ISAXContentHandler), limit_(limit) {}

HRESULT CXDTicketElementCounter::startElement(const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              const WCHAR*,
                                              int,
                                              ISAXAttributes*) {
  return ++count_ > limit_ ? kPastTheLimit : S_OK;
}

HRESULT CXDTicketElementCounter::putDocumentLocator(ISAXLocator*) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::startDocument() {
  return S_OK;
}

HRESULT CXDTicketElementCounter::endDocument() {
  return S_OK;
}

HRESULT CXDTicketElementCounter::startPrefixMapping(const WCHAR*, int, const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::endPrefixMapping(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::endElement(const WCHAR*,
                                            int,
                                            const WCHAR*,
                                            int,
                                            const WCHAR*,
                                            int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::characters(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::ignorableWhitespace(const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::processingInstruction(const WCHAR*, int, const WCHAR*, int) {
  return S_OK;
}

HRESULT CXDTicketElementCounter::skippedEntity(const WCHAR*, int) {
  return S_OK;
}
