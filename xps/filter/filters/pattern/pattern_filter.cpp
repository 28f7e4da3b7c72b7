#include "xps/filter/filters/pattern/pattern_filter.h"

#include "xps/filter/filters/pattern/pattern_filter_creator.h"
#include "xps/filter/filters/pattern/pattern_ticket_reader.h"
#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/filter/framework/wide_string.h"

namespace {

constexpr WCHAR kPrintQualityPattern[] = u"JobZOdmPrintQualityPattern";
constexpr WCHAR kPartNamePrefix[] = u"Pattern";

std::u16string Key(BSTR uri) {
  return std::u16string(uri != nullptr ? uri : u"", SysStringLen(uri));
}

HRESULT Remember(DictionaryNameMap* map, BSTR uri, BSTR name) {
  try {
    map->emplace(Key(uri), Key(name));  // an existing entry is kept
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT Lookup(const DictionaryNameMap& map, BSTR uri, BSTR* name) {
  if (name == nullptr)
    return E_POINTER;
  if (SysStringLen(uri) == 0)
    return E_INVALIDARG;
  const auto entry = map.find(Key(uri));
  if (entry == map.end() || entry->second.empty())
    return E_FAIL;
  *name = SysAllocString(entry->second.c_str());
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Calls visit(uri, name, dictionary) for each resource dictionary the iterator walks:
// uri is its URI normalised (the key of every map), name the URI as the page gave it.
// Parts that are no dictionary, or whose URI cannot be taken, are skipped.
template <class Visit>
void ForEachDictionary(IXpsPartIterator* parts, Visit visit) {
  parts->Reset();
  for (; !parts->IsDone(); parts->Next()) {
    CXDBstr uri;
    CXDComPtr<IUnknown> part;
    if (FAILED(parts->Current(uri.Put(), part.Put())) || !part)
      continue;
    CXDComPtr<IPartResourceDictionary> dictionary;
    if (FAILED(part.QueryInterface(dictionary)))
      continue;
    CXDBstr normalised(uri.Get());
    BSTR text = normalised.Detach();
    const HRESULT hr = NormalisePartUri(&text);
    normalised.Attach(text);
    if (FAILED(hr))
      continue;
    visit(normalised.Get(), uri.Get(), dictionary.Get());
  }
}

}  // namespace

HRESULT CreatePatternFilter(REFIID riid, void** ppv) {
  return CreateComObject<CXDPatternFilter>(riid, ppv);
}

HRESULT NormalisePartUri(BSTR* uri) {
  if (uri == nullptr)
    return E_POINTER;
  if (SysStringLen(*uri) == 0)
    return E_INVALIDARG;
  if ((*uri)[0] == u'/')
    return S_OK;
  try {
    CXDWideString absolute;
    absolute.Format(u"/%ws", *uri);
    BSTR normalised = SysAllocString(absolute.GetBuffer());
    if (normalised == nullptr)
      return E_OUTOFMEMORY;
    SysFreeString(*uri);
    *uri = normalised;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT NewDictionaryName(BSTR* name) {
  if (name == nullptr)
    return E_POINTER;
  *name = nullptr;
  try {
    const CXDPartNamer namer(kPartNamePrefix);
    CXDBstr partName;
    RETURN_IF_FAILED(namer.MakePartName(kPartKindResourceDictionary, partName.Put()));
    CXDWideString absolute;
    absolute.Format(u"/%ws", partName.Text());
    *name = SysAllocString(absolute.GetBuffer());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPatternFilter::OnFixedDocumentSequence(IFixedDocumentSequence* sequence) {
  if (sequence == nullptr)
    return E_POINTER;
  try {
    RETURN_IF_FAILED(ReadPatternSetting(sequence));
  } catch (...) {
    return HresultFromCaughtException();
  }
  return GetWriter()->SendFixedDocumentSequence(sequence);
}

// The mode changes only when the job's own ticket names the keyword and the effective
// job ticket holds one of its options.
HRESULT CXDPatternFilter::ReadPatternSetting(IFixedDocumentSequence* sequence) {
  IXMLDOMDocument2* ticket = nullptr;
  const HRESULT named = UpdateJobTicketNaming(sequence, kPrintQualityPattern, &ticket);
  if (named != S_OK)
    return named == S_FALSE ? S_OK : named;
  CXDPatternTicketReader reader(ticket);
  // A setting that cannot be read leaves the mode as it was; the job goes on.
  if (FAILED(reader.ReadPrintQualityPattern(&mode_)))
    return S_FALSE;
  return S_OK;
}

HRESULT CXDPatternFilter::OnFixedPage(IFixedPage* page) {
  if (page == nullptr)
    return E_POINTER;
  if (mode_ != kPatternFine)
    return GetWriter()->SendFixedPage(page);
  try {
    return RewriteAndSendPage(page);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPatternFilter::RewriteAndSendPage(IFixedPage* page) {
  replaced_.clear();
  CXDComPtr<IXpsPartIterator> parts;
  if (SUCCEEDED(page->GetXpsPartIterator(parts.Put())) && parts) {
    PlanDictionaries(parts);
    CopyDictionaries(page, parts);
  }
  RETURN_IF_FAILED(RewritePage(page));
  RETURN_IF_FAILED(RemoveReplacedDictionaries(page));
  return GetWriter()->SendFixedPage(page);
}

void CXDPatternFilter::PlanDictionaries(IXpsPartIterator* parts) {
  ForEachDictionary(parts, [this](BSTR uri, BSTR, IPartResourceDictionary*) {
    if (IsDictionaryCopied(uri))
      return;
    CXDBstr name;
    if (SUCCEEDED(NewDictionaryName(name.Put())))
      RememberPlannedDictionary(uri, name.Get());  // a name planned earlier is kept
  });
}

void CXDPatternFilter::CopyDictionaries(IFixedPage* page, IXpsPartIterator* parts) {
  ForEachDictionary(parts, [this, page](BSTR uri, BSTR name, IPartResourceDictionary* dictionary) {
    const HRESULT hr = IsDictionaryCopied(uri) ? AttachCopiedDictionary(page, uri)
                                               : CopyDictionary(page, dictionary, uri);
    // A dictionary that failed stays as it was among the page's resources.
    if (SUCCEEDED(hr))
      replaced_.push_back(ReplacedDictionary{CXDBstr(uri), CXDBstr(name)});
  });
}

HRESULT CXDPatternFilter::CopyDictionary(IFixedPage* page,
                                         IPartResourceDictionary* dictionary,
                                         BSTR uri) {
  CXDBstr name;
  RETURN_IF_FAILED(LookupPlannedDictionary(uri, name.Put()));
  CXDResourceMap& copies = GetResourceMap();
  HRESULT hr = copies.Prepare(GetWriter(), uri, name.Get());
  // When the resource map holds a finished copy already (its attachment to an earlier
  // page failed), Prepare makes no part and the copy is only attached.
  if (SUCCEEDED(hr) && copies.GetPendingStream() != nullptr) {
    CXDComPtr<IPrintReadStream> source;
    hr = dictionary->GetStream(source.Put());
    DictionaryNameMap names;
    if (SUCCEEDED(hr))
      hr = CopyNames(&names);
    if (SUCCEEDED(hr))
      hr = RewritePartMarkup(page, source, copies.GetPendingStream(), names, uri);
  }
  if (SUCCEEDED(hr))
    hr = copies.AttachToPage(page);
  if (SUCCEEDED(hr))
    return RememberCopiedDictionary(uri, name.Get());
  if (!copies.Contains(uri)) {
    // The copy was never completed. The next page that uses the dictionary plans a new
    // name: the consumer may have refused this one, or handed it out already.
    planned_.erase(Key(uri));
  }
  return hr;
}

// A dictionary may itself name another dictionary of the page (nested remote
// dictionaries: XPS forbids them, viewers accept them). When that one is copied after
// it, its old part leaves the page, so the reference takes the name planned for its
// copy; the copies made so far keep theirs.
HRESULT CXDPatternFilter::CopyNames(DictionaryNameMap* names) const {
  try {
    *names = copied_;
    names->insert(planned_.begin(), planned_.end());  // an existing entry is kept
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CXDPatternFilter::AttachCopiedDictionary(IFixedPage* page, BSTR uri) {
  CXDBstr name;
  RETURN_IF_FAILED(LookupCopiedDictionary(uri, name.Put()));
  CXDResourceMap& copies = GetResourceMap();
  RETURN_IF_FAILED(copies.Prepare(GetWriter(), uri, name.Get()));
  return copies.AttachToPage(page);
}

HRESULT CXDPatternFilter::RewritePage(IFixedPage* page) {
  // Only the dictionaries replaced on this page are renamed in its markup: a dictionary
  // that was not copied or not attached here stays among the page's resources under its
  // old name.
  DictionaryNameMap replaced;
  try {
    for (const ReplacedDictionary& old : replaced_) {
      const auto copy = copied_.find(Key(old.uri.Get()));
      if (copy != copied_.end())
        replaced.insert(*copy);
    }
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  CXDComPtr<IPrintReadStream> source;
  RETURN_IF_FAILED(page->GetStream(source.Put()));
  CXDComPtr<IPrintWriteStream> target;
  RETURN_IF_FAILED(page->GetWriteStream(target.Put()));
  return RewritePartMarkup(page, source, target, replaced, nullptr);
}

HRESULT CXDPatternFilter::RewritePartMarkup(IFixedPage* page,
                                            IPrintReadStream* source,
                                            IPrintWriteStream* target,
                                            const DictionaryNameMap& dictionaries,
                                            BSTR dictionaryUri) {
  if (page == nullptr || source == nullptr || target == nullptr)
    return E_POINTER;
  // The copy of a dictionary gets a new part name: its references are made absolute.
  return RewriteMarkup(source, target, [&](ISAXContentHandler** handler) {
    return NewComObject<CXDPatternPageHandler>(handler, target, page, dictionaries, dictionaryUri);
  });
}

HRESULT CXDPatternFilter::RemoveReplacedDictionaries(IFixedPage* page) {
  if (page == nullptr)
    return E_POINTER;
  // Newest first, each by the name the page gave it.
  HRESULT hr = S_OK;
  while (!replaced_.empty() && SUCCEEDED(hr)) {
    hr = page->DeleteResource(replaced_.back().name.Text());
    replaced_.pop_back();
  }
  return hr;
}

bool CXDPatternFilter::IsDictionaryCopied(BSTR uri) const {
  return SysStringLen(uri) != 0 && copied_.count(Key(uri)) != 0;
}

HRESULT CXDPatternFilter::RememberCopiedDictionary(BSTR uri, BSTR name) {
  return Remember(&copied_, uri, name);
}

HRESULT CXDPatternFilter::LookupCopiedDictionary(BSTR uri, BSTR* name) const {
  return Lookup(copied_, uri, name);
}

HRESULT CXDPatternFilter::RememberPlannedDictionary(BSTR uri, BSTR name) {
  return Remember(&planned_, uri, name);
}

HRESULT CXDPatternFilter::LookupPlannedDictionary(BSTR uri, BSTR* name) const {
  return Lookup(planned_, uri, name);
}
