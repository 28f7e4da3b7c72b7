// CXDTicketElementCounter: a SAX content handler that counts the elements of a ticket
// and stops the parse once they are more than a limit, so that a ticket of too many
// elements is refused before a tree is built of it. It writes nothing; its other
// callbacks are the SAX writer base's, which succeed and do nothing.
#pragma once

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/sax_writer.h"

class CXDTicketElementCounter final : public CXDSaxWriter {
 public:
  // What startElement answers for the element past the limit, which ends the parse.
  static constexpr HRESULT kPastTheLimit = E_ABORT;

  // A new counter in *out with one reference for the caller; E_POINTER for a null out,
  // E_OUTOFMEMORY when it cannot be made.
  static HRESULT Create(long limit, CXDTicketElementCounter** out);

  bool PastTheLimit() const { return count_ > limit_; }

  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR* pwchQName,
                       int cchQName,
                       ISAXAttributes* pAttributes) override;

 private:
  template <class T, class Out, class... Args>
  friend HRESULT NewComObject(Out** out, Args&&... args);

  explicit CXDTicketElementCounter(long limit) : limit_(limit) {}
  ~CXDTicketElementCounter() override = default;

  const long limit_;
  long count_ = 0;
};
