/*
 * Collects the numbers of the document folders that part names occupy and offers the least number
 * still free. Each name is brought to its compared form, its segment after the documents folder is
 * read as a number, and that number goes into one ordered set. NotePart finds the names by asking
 * a part for its interfaces and following it to its ticket, resources or thumbnail. The free
 * folder is worked out from what has been noted so far, so parts have to be noted before it is
 * asked for.
 */
#include "xps/filter/filters/layout/document_folders.h"

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/platform/pipeline/xps_parts.h"

namespace {

constexpr std::u16string_view kDocumentsFolder = u"/documents/";
// A folder number beyond this is none this filter could give: it gives the least free
// number, never more than one above the number of names noted.
constexpr uint32_t kLargestFolderNumber = 100000000;

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9')
    return c - u'0';
  if (c >= u'a' && c <= u'f')
    return c - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c - u'A' + 10;
  return -1;
}

// The name as a package compares it: percent-escapes decoded, ASCII letters lower case.
std::u16string ComparedForm(std::u16string_view name) {
  std::u16string out;
  out.reserve(name.size());
  // Decoding comes before lowering, so "%41" ends as "a". It is done once: "%2541" becomes "%41"
  // and stays so. An escape cut short or with a bad digit is kept as it stands.
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c == u'%' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 &&
        HexValue(name[i + 2]) >= 0) {
      c = static_cast<char16_t>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
      i += 2;
    }
    out += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
  return out;
}

// The number N of a segment "N" as this filter writes it: decimal digits without a
// leading zero; 0 for any other segment.
uint32_t FolderNumber(std::u16string_view segment) {
  if (segment.empty() || segment[0] == u'0')
    return 0;
  uint32_t n = 0;
  for (char16_t c : segment) {
    // The limit is tested before the next digit is added, so n * 10 + 9 is at most 1000000009 and
    // cannot overflow 32 bits.
    if (c < u'0' || c > u'9' || n > kLargestFolderNumber)
      return 0;
    n = n * 10 + static_cast<uint32_t>(c - u'0');
  }
  return n;
}

template <class Part>
bool Is(IUnknown* part, CXDComPtr<Part>* out) {
  return SUCCEEDED(part->QueryInterface(IidOf<Part>(), out->PutVoid())) && *out;
}

template <class Part>
void NoteTicketOf(Part* part, CXDDocumentFolders* folders) {
  // The ticket goes back through NotePart, which notes its own name.
  CXDComPtr<IPartPrintTicket> ticket;
  if (SUCCEEDED(part->GetPrintTicket(ticket.Put())) && ticket)
    folders->NotePart(ticket);
}

}  // namespace

void CXDDocumentFolders::NoteName(std::u16string_view partName) {
  const std::u16string name = ComparedForm(partName);
  if (name.compare(0, kDocumentsFolder.size(), kDocumentsFolder) != 0)
    return;
  const size_t start = kDocumentsFolder.size();
  const size_t end = name.find(u'/', start);
  // Without a further slash the rest of the name is the segment, so "/Documents/7" takes 7, while
  // "/Documents/7a/x" takes nothing.
  const uint32_t n = FolderNumber(
      std::u16string_view(name).substr(start, end == std::u16string::npos ? end : end - start));
  if (n != 0)
    used_.insert(n);
}

void CXDDocumentFolders::NoteUriOf(IUnknown* part) {
  CXDComPtr<IPartBase> base;
  CXDBstr uri;
  if (Is(part, &base) && SUCCEEDED(base->GetUri(uri.Put())))
    NoteName(std::u16string_view(uri.Text(), uri.Length()));
}

void CXDDocumentFolders::NotePart(IUnknown* part) {
  if (part == nullptr)
    return;
  NoteUriOf(part);
  CXDComPtr<IFixedPage> page;
  CXDComPtr<IFixedDocument> document;
  CXDComPtr<IFixedDocumentSequence> sequence;
  CXDComPtr<IXpsDocument> package;
  if (Is(part, &page)) {
    NoteTicketOf(page.Get(), this);
    CXDComPtr<IXpsPartIterator> resources;
    if (FAILED(page->GetXpsPartIterator(resources.Put())) || !resources)
      return;
    // Only the names matter here; the resource is fetched because Current hands out both. A
    // resource that fails is passed over and the walk goes on.
    for (resources->Reset(); !resources->IsDone(); resources->Next()) {
      CXDBstr uri;
      CXDComPtr<IUnknown> resource;
      if (SUCCEEDED(resources->Current(uri.Put(), resource.Put())))
        NoteName(std::u16string_view(uri.Text(), uri.Length()));
    }
  } else if (Is(part, &document)) {
    NoteTicketOf(document.Get(), this);
  } else if (Is(part, &sequence)) {
    NoteTicketOf(sequence.Get(), this);
  } else if (Is(part, &package)) {
    CXDComPtr<IPartThumbnail> thumbnail;
    if (SUCCEEDED(package->GetThumbnail(thumbnail.Put())) && thumbnail)
      NoteUriOf(thumbnail);
  }
}

// The set is in ascending order and never holds 0, so the first mismatch is the lowest gap: {1, 2,
// 4} gives 3, and an empty set gives 1. The result is not noted here, so a second call gives the
// same folder until its name is noted.
std::u16string CXDDocumentFolders::NextFreeFolder() const {
  uint32_t n = 1;
  for (uint32_t used : used_) {
    if (used != n)
      break;
    ++n;
  }
  const std::string digits = std::to_string(n);
  return u"/Documents/" + std::u16string(digits.begin(), digits.end()) + u"/";
}
