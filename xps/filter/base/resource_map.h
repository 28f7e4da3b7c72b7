// CXDResourceMap: the job-wide cache of the new resource-dictionary parts a filter made
// for the old dictionaries of its pages, so that a dictionary shared by many pages is
// copied once and later pages get the same new part. It also holds a new part and its
// write stream between its creation and its attachment to a page.
//
// Calling order per dictionary and page: Prepare; when Prepare made a new part, write
// the dictionary into GetPendingStream and close that stream; then AttachToPage. A part
// enters the cache only in AttachToPage, so a part whose writing failed (the caller then
// skips AttachToPage) is never cached, and the next Prepare drops it.
#pragma once

#include <map>
#include <string>

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"

class CXDResourceMap {
 public:
  CXDResourceMap() = default;
  CXDResourceMap(const CXDResourceMap&) = delete;
  CXDResourceMap& operator=(const CXDResourceMap&) = delete;
  virtual ~CXDResourceMap() = default;

  // Whether a new part is cached for oldName (exact, case-sensitive comparison).
  BOOL Contains(BSTR oldName) const;

  // Makes the new part newName for the dictionary oldName, unless one is cached for it.
  // Drops any part still pending from an earlier Prepare. E_POINTER for a null consumer,
  // E_INVALIDARG for an empty name, else what the consumer answers.
  HRESULT Prepare(IXpsDocumentConsumer* consumer, BSTR oldName, BSTR newName);

  // The stream of the part that Prepare made, borrowed; null when it made none.
  IPrintWriteStream* GetPendingStream() const { return pendingStream_.Get(); }

  // Caches the pending part (if any) for the prepared old name and attaches the cached
  // part to page. E_POINTER for a null page (the pending part stays pending); E_FAIL when
  // there is neither a pending part nor a cached one, so that no null part is attached.
  HRESULT AttachToPage(IFixedPage* page);

 private:
  struct Entry {
    CXDBstr newName;
    CXDComPtr<IPartBase> part;
  };

  HRESULT MakePendingPart(IXpsDocumentConsumer* consumer, BSTR newName);
  HRESULT CachePendingPart();
  void DropPending();

  // Keys compare as unsigned 16-bit characters, exact text.
  std::map<std::u16string, Entry> map_;
  CXDComPtr<IPartBase> pendingPart_;
  CXDComPtr<IPrintWriteStream> pendingStream_;
  CXDBstr oldName_;
  CXDBstr newName_;
};
