/*
 * Turns a ZIP archive into the structure of an XPS package. The constructor builds the part table,
 * then the content types, then the sequence, since each step looks things up in the ones before;
 * after that the public reads are const and parse on demand. Names of required parts go through
 * Lookup or Expect, which tie them to a part index and a content type, and a fault there ends the
 * read by way of Fail. Optional extras such as attachments and font marks are skipped when they
 * are unusable.
 */
#include "xps/host/package_reader.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "xps/host/content_buffer.h"
#include "xps/host/host_error.h"
#include "xps/host/host_limits.h"
#include "xps/host/name_digest_set.h"
#include "xps/host/page_entries.h"
#include "xps/host/part_name.h"
#include "xps/host/relationships.h"
#include "xps/host/xml_scanner.h"
#include "xps/host/xps_names.h"

namespace {

std::string Quoted(const std::string& name) {
  return "\"" + name + "\"";
}

// Ends the current read with kInvalidPackage. Because it never returns, code after a failed check
// may dereference the optional that was tested.
[[noreturn]] void Fail(const std::string& message) {
  throw HostError(message, kInvalidPackage);
}

std::unique_ptr<ZipArchive> OpenArchive(const std::string& path) {
  return std::make_unique<ZipArchive>(path);
}

ContentTypes ReadContentTypes(const PartTable& parts) {
  const std::optional<size_t> index = parts.Find("/[Content_Types].xml");
  if (!index)
    Fail("has no [Content_Types].xml");
  return ContentTypes::Parse(parts.Read(*index, host_limits::kMaxStructurePartBytes));
}

// The parts an owner keeps with it: the relationship, the owners that carry it,
// and the content types its target may have.
struct KeptRelationship {
  const char* type;
  // A sole owner is written twice, because an omitted slot would be zero and so read as
  // Owner::kPackage. An unused content type is nullptr, which AttachedIn skips.
  PackageReader::Owner owners[2];
  const char* contentTypes[2];
  PartKind kind;
};
using Owner = PackageReader::Owner;
// The order of the rows matters: AttachedIn lists parts in this order, and a part reached through
// two rows keeps the relationship of the earlier one.
constexpr KeptRelationship kKeptRelationships[] = {
    {xps_names::kCorePropertiesRelationship,
     {Owner::kPackage, Owner::kPackage},
     {xps_names::kCorePropertiesType, nullptr},
     PartKind::kOther},
    {xps_names::kThumbnailRelationship,
     {Owner::kPackage, Owner::kPage},
     {xps_names::kPngType, xps_names::kJpegType},
     PartKind::kThumbnail},
    {xps_names::kDocumentStructureRelationship,
     {Owner::kDocument, Owner::kDocument},
     {xps_names::kDocumentStructureType, nullptr},
     PartKind::kOther},
    {xps_names::kStoryFragmentsRelationship,
     {Owner::kPage, Owner::kPage},
     {xps_names::kStoryFragmentsType, nullptr},
     PartKind::kOther},
};

// Walks the Source references of the children of an XPS root element, resolved,
// each once, with the element that holds it; onSource may throw HostError, which
// ends the walk. onInner, when given, sees every element below those children.
size_t ReadReferences(const std::string& part,
                      const std::vector<uint8_t>& markup,
                      const char* root,
                      const char* child,
                      size_t limit,
                      const std::function<void(const std::string&, const XmlElement&)>& onSource,
                      const std::function<void(const XmlElement&)>& onInner = {}) {
  size_t count = 0;
  NameDigestSet seen;
  std::exception_ptr thrown;
  auto onStart = [&](const XmlElement& element) -> std::optional<std::string> {
    if (element.depth == 0) {
      if (element.localName != root || element.namespaceUri != xps_names::kXpsNamespace) {
        return std::string("the root element is not an XPS ") + root;
      }
      return std::nullopt;
    }
    // Deeper elements are passed on here and then drop out at the next test, so an element with
    // the child's name nested further down is not counted as a reference.
    if (element.depth > 1 && onInner)
      onInner(element);
    if (element.depth != 1 || element.localName != child ||
        element.namespaceUri != xps_names::kXpsNamespace) {
      return std::nullopt;
    }
    const std::string* source = element.Attribute("Source");
    if (source == nullptr || source->empty())
      return std::string(child) + " without a Source";
    // Tested before the reference is resolved or remembered: with a limit of 2, the third child
    // finds count at 2 and ends the scan.
    if (count >= limit)
      return "more than " + std::to_string(limit) + " " + child + "s";
    std::optional<std::string> resolved = part_name::Resolve(part, *source);
    if (!resolved)
      return std::string(child) + " with the unusable Source " + Quoted(*source);
    // The comparison uses the resolved name, so two Source spellings that resolve to the same name
    // count as a duplicate.
    if (!seen.Insert(NameDigest::Of(*resolved)))
      return "names " + Quoted(*resolved) + " more than once";
    ++count;
    // An exception must not cross the parser's C frames: it is carried out instead.
    try {
      onSource(*resolved, element);
    } catch (...) {
      thrown = std::current_exception();
      return std::string("stopped");
    }
    return std::nullopt;
  };
  std::optional<std::string> failure = XmlScanner::Scan(markup.data(), markup.size(), onStart);
  // A throw from onSource also stops the scan with a message of its own, so the carried exception
  // must be tested first; otherwise its text and code would be replaced by "stopped".
  if (thrown)
    std::rethrow_exception(thrown);
  if (failure)
    Fail(part + ": " + *failure);
  if (count == 0)
    Fail(part + ": has no " + child);
  return count;
}

// The part references in one attribute of page markup: FontUri, ImageSource
// (also inside "{ColorConvertedBitmap image profile}"), a dictionary's Source and
// the profile of a "ContextColor profile values" colour. Markup extensions such as
// "{StaticResource name}" name no part.
void AddUsedParts(const XmlElement& element,
                  const std::string& name,
                  const std::string& value,
                  std::vector<std::string>& used) {
  // The tests below read value[0] and value.back(), which need at least one character.
  if (value.empty())
    return;
  if (name == "FontUri" || (name == "Source" && element.localName == "ResourceDictionary")) {
    used.push_back(value);
    return;
  }
  if (name == "ImageSource") {
    constexpr char kConverted[] = "{ColorConvertedBitmap ";
    if (value.rfind(kConverted, 0) == 0 && value.back() == '}') {
      // sizeof counts the terminating NUL, so the prefix is 22 characters and the length subtracts
      // 23, the prefix plus the closing brace. "{ColorConvertedBitmap a.jpg b.icc}" has 34
      // characters, leaving the 11 of "a.jpg b.icc", which split into "a.jpg" and "b.icc". The
      // prefix ends in a blank, so a match has at least 23 characters and the length cannot wrap
      // below zero.
      std::string rest = value.substr(sizeof kConverted - 1, value.size() - sizeof kConverted);
      const size_t blank = rest.find(' ');
      used.push_back(rest.substr(0, blank));
      if (blank != std::string::npos)
        used.push_back(rest.substr(blank + 1));
    } else if (value[0] != '{') {
      used.push_back(value);
    }
    return;
  }
  constexpr char kContextColor[] = "ContextColor ";
  // Tried for every attribute not handled above, since colours occur under many names.
  // "ContextColor p.icc 1.0,0.5" yields "p.icc"; without a blank after the profile, find gives
  // npos and the whole rest is taken.
  if (value.rfind(kContextColor, 0) == 0) {
    const std::string rest = value.substr(sizeof kContextColor - 1);
    used.push_back(rest.substr(0, rest.find(' ')));
  }
}

}  // namespace

// The initialisers rely on parts_ being declared before types_ in the class, as ReadContentTypes
// reads from the finished part table. A throw from any step leaves no reader behind.
PackageReader::PackageReader(const std::string& path)
    : parts_(OpenArchive(path)), types_(ReadContentTypes(parts_)) {
  ReadSequence();
}

// Finds a part that must exist and carries on with the name the part table holds, not the caller's
// spelling, so that the content type lookup and later messages agree on one name. The referrer
// serves only the message for a missing part.
PackagePart PackageReader::Lookup(const std::string& name, const std::string& referrer) const {
  const std::optional<size_t> index = parts_.Find(name);
  if (!index)
    Fail(referrer + " names " + Quoted(name) + ", which is not in the package");
  PackagePart part;
  part.index = *index;
  part.name = parts_.Name(*index);
  const std::optional<std::string> type = types_.Find(part.name);
  if (!type)
    Fail(Quoted(part.name) + " has no content type in [Content_Types].xml");
  part.contentType = *type;
  part.kind = part_kind::OfResourceType(part.contentType);
  return part;
}

PackagePart PackageReader::Expect(const std::string& name,
                                  const std::string& referrer,
                                  PartKind kind,
                                  const char* contentType) const {
  PackagePart part = Lookup(name, referrer);
  if (!part_kind::IsType(part.contentType, contentType)) {
    Fail(referrer + " names " + Quoted(part.name) + " as its " + part_kind::Noun(kind) +
         ", but its content type is " + part.contentType);
  }
  // Lookup judged the kind as if the part were a resource; the role the caller asked for replaces
  // it.
  part.kind = kind;
  return part;
}

// A source of "/" stands for the package itself. Having no relationships part is not an error
// here: ReadSequence refuses it for the package, while documents, pages and the sequence simply
// have no relationships then.
std::optional<std::vector<uint8_t>> PackageReader::ReadRelationshipsOf(
    const std::string& source) const {
  const std::optional<size_t> index = parts_.Find(part_name::RelationshipsPartOf(source));
  if (!index)
    return std::nullopt;
  return parts_.Read(*index, host_limits::kMaxStructurePartBytes);
}

// No ticket is normal and gives nullopt. More than one, a target that names no part, or a part of
// another content type fails the package, because a ticket cannot be dropped quietly the way an
// attachment can.
std::optional<PackagePart> PackageReader::TicketIn(const std::string& source,
                                                   const Relationships& relationships) const {
  const auto tickets = relationships.OfType(xps_names::kPrintTicketRelationship);
  if (tickets.empty())
    return std::nullopt;
  if (tickets.size() > 1)
    Fail(source + " has more than one print ticket");
  if (!tickets[0]->part)
    Fail(source + ": the print ticket target " + Quoted(tickets[0]->target) + " names no part");
  return Expect(*tickets[0]->part, source, PartKind::kPrintTicket, xps_names::kPrintTicketType);
}

// Walks the table rather than the relationships, so the result follows the order of the rows.
// Unusable targets are passed over without failing the package.
std::vector<AttachedPart> PackageReader::AttachedIn(const Relationships& relationships,
                                                    Owner owner) const {
  std::vector<AttachedPart> attached;
  std::unordered_set<size_t> seen;
  for (const KeptRelationship& kept : kKeptRelationships) {
    if (std::find(std::begin(kept.owners), std::end(kept.owners), owner) == std::end(kept.owners))
      continue;
    for (const Relationship* relationship : relationships.OfType(kept.type)) {
      // A part that is missing or of another type is no such part: it is left out.
      const std::optional<size_t> index =
          relationship->part ? parts_.Find(*relationship->part) : std::nullopt;
      const std::optional<std::string> type =
          index ? types_.Find(parts_.Name(*index)) : std::nullopt;
      // type is empty when the part was not found, so past this test both index and type hold a
      // value.
      if (!type || std::none_of(std::begin(kept.contentTypes), std::end(kept.contentTypes),
                                [&](const char* allowed) {
                                  return allowed != nullptr && part_kind::IsType(*type, allowed);
                                })) {
        continue;
      }
      // A part named twice, even through two kinds of relationship, is attached once.
      if (!seen.insert(*index).second)
        continue;
      PackagePart part;
      part.index = *index;
      part.name = parts_.Name(*index);
      part.contentType = *type;
      part.kind = kept.kind;
      attached.push_back({kept.type, std::move(part)});
    }
  }
  return attached;
}

// An origin part alone does not count as a signature: its own relationships must name one. An
// origin whose target is no part is passed over.
bool PackageReader::SignaturesIn(const Relationships& root) const {
  for (const Relationship* origin : root.OfType(xps_names::kSignatureOriginRelationship)) {
    if (!origin->part)
      continue;
    try {
      const std::optional<std::vector<uint8_t>> markup = ReadRelationshipsOf(*origin->part);
      if (markup && !Relationships::Parse(*origin->part, *markup)
                         .OfType(xps_names::kSignatureRelationship)
                         .empty()) {
        return true;
      }
    } catch (const HostError&) {
      return true;  // a damaged signature is dropped all the same
    }
  }
  return false;
}

// Called once, by the constructor. sequence_ must be set before the ticket and the document
// references are read, since both use its name to resolve or report theirs. The documents are only
// collected by name here; whether each exists and has the right content type is tested in
// ReadDocument.
void PackageReader::ReadSequence() {
  const std::optional<std::vector<uint8_t>> markup = ReadRelationshipsOf("/");
  if (!markup)
    Fail("has no package relationships (/_rels/.rels)");
  const Relationships root = Relationships::Parse("/", *markup);
  const auto starts = root.OfType(xps_names::kFixedRepresentation);
  if (starts.empty())
    Fail("has no FixedDocumentSequence: /_rels/.rels names no fixed representation");
  if (starts.size() > 1)
    Fail("/_rels/.rels names more than one fixed representation");
  if (!starts[0]->part) {
    Fail("/_rels/.rels: the fixed representation target " + Quoted(starts[0]->target) +
         " names no part");
  }
  sequence_ = Expect(*starts[0]->part, "/_rels/.rels", PartKind::kFixedDocumentSequence,
                     xps_names::kSequenceType);
  attached_ = AttachedIn(root, Owner::kPackage);
  signed_ = SignaturesIn(root);
  if (const std::optional<std::vector<uint8_t>> own = ReadRelationshipsOf(sequence_.name))
    sequenceTicket_ = TicketIn(sequence_.name, Relationships::Parse(sequence_.name, *own));
  ReadReferences(
      sequence_.name, parts_.Read(sequence_.index, host_limits::kMaxStructurePartBytes),
      "FixedDocumentSequence", "DocumentReference", host_limits::kMaxDocuments,
      [this](const std::string& document, const XmlElement&) { documents_.push_back(document); });
}

// The index must be below documentCount(); at() throws std::out_of_range for others, which is not
// a HostError.
PackageDocument PackageReader::ReadDocument(size_t index) const {
  PackageDocument document;
  document.document = Expect(documents_.at(index), sequence_.name, PartKind::kFixedDocument,
                             xps_names::kDocumentType);
  const std::string& name = document.document.name;
  if (const std::optional<std::vector<uint8_t>> own = ReadRelationshipsOf(name)) {
    const Relationships relationships = Relationships::Parse(name, *own);
    document.ticket = TicketIn(name, relationships);
    document.attached = AttachedIn(relationships, Owner::kDocument);
    document.restrictedFonts = FontsIn(relationships.OfType(xps_names::kRestrictedFont));
  }
  // The builder is given the address of document.entries, so document must stay in place until
  // Finish has run.
  PageEntries entries(&document.entries);
  ReadReferences(
      name, parts_.Read(document.document.index, host_limits::kMaxStructurePartBytes),
      "FixedDocument", "PageContent", host_limits::kMaxPagesPerDocument,
      [&](const std::string& page, const XmlElement& element) {
        // Expect comes before BeginPage, so an unusable page starts no entry, and pages and
        // entries stay in step. Its HostError leaves through the exception that ReadReferences
        // carries out.
        document.pages.push_back(static_cast<uint32_t>(
            Expect(page, name, PartKind::kFixedPage, xps_names::kPageType).index));
        entries.BeginPage(element);
      },
      [&](const XmlElement& element) { entries.Inner(element); });
  entries.Finish();
  // Growth by push_back can leave spare capacity, which would otherwise be held for as long as the
  // document's pages are being sent.
  document.pages.shrink_to_fit();
  return document;
}

// Works from the page's relationships alone. Resources that only the markup mentions are added
// later by ReadPageMarkup, and the entry is left for the caller to fill.
PackagePage PackageReader::ReadPage(const PackagePart& page) const {
  PackagePage result;
  result.page = page;
  const std::optional<std::vector<uint8_t>> markup = ReadRelationshipsOf(page.name);
  if (!markup)
    return result;  // a page that needs no resources and has no ticket
  const Relationships relationships = Relationships::Parse(page.name, *markup);
  result.ticket = TicketIn(page.name, relationships);
  result.attached = AttachedIn(relationships, Owner::kPage);
  std::unordered_map<size_t, size_t> seen;  // part index -> place in resources
  for (const Relationship& relationship : relationships.all()) {
    if (relationship.external)
      continue;
    if (relationship.type != xps_names::kRequiredResource &&
        relationship.type != xps_names::kRestrictedFont) {
      continue;
    }
    if (!relationship.part) {
      Fail(page.name + ": the required resource " + Quoted(relationship.target) + " names no part");
    }
    PackagePart resource = Lookup(*relationship.part, page.name);
    if (resource.index == page.index)
      Fail(page.name + " requires itself as a resource");
    // emplace inserts only a new index, paired with the slot the push_back is about to fill. With
    // two resources listed, a font named as required takes slot 2 and is pushed; named again as
    // restricted, it finds slot 2 and gains only the second mark.
    const auto known = seen.emplace(resource.index, result.resources.size());
    if (known.second)
      result.resources.push_back(std::move(resource));
    // Each way the page names a font is kept: a font named restricted once stays
    // restricted, and one named required too stays required.
    PackagePart& listed = result.resources[known.first->second];
    if (listed.kind == PartKind::kFont) {
      if (relationship.type == xps_names::kRestrictedFont)
        listed.fontMarks.restrictedByPage = true;
      else
        listed.fontMarks.requiredByPage = true;
    }
  }
  return result;
}

// The binary search needs restrictedFonts sorted, as FontsIn leaves it. Marks are only added, so
// those ReadPage took from the page's own relationships stay.
void PackageDocument::MarkRestrictedFonts(PackagePage& page) const {
  for (PackagePart& resource : page.resources) {
    if (resource.kind == PartKind::kFont &&
        std::binary_search(restrictedFonts.begin(), restrictedFonts.end(), resource.index)) {
      resource.fontMarks.restrictedByDocument = true;
    }
  }
}

std::vector<size_t> PackageReader::FontsIn(
    const std::vector<const Relationship*>& relationships) const {
  // A mark of a part that is missing or no font marks nothing the output can hold.
  std::vector<size_t> fonts;
  for (const Relationship* relationship : relationships) {
    const std::optional<size_t> index =
        relationship->part ? parts_.Find(*relationship->part) : std::nullopt;
    const std::optional<std::string> type = index ? types_.Find(parts_.Name(*index)) : std::nullopt;
    if (type && part_kind::OfResourceType(*type) == PartKind::kFont)
      fonts.push_back(*index);
  }
  // unique drops only equal neighbours, so the sort must come first: 9, 4, 9 becomes 4, 9, 9 and
  // then 4, 9. MarkRestrictedFonts depends on the order too.
  std::sort(fonts.begin(), fonts.end());
  fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
  return fonts;
}

// ReadDocument and ReadPage are called for the errors they throw, and their results are dropped.
// Page markup is not scanned, so faults in it surface only in ReadPageMarkup. A stop returns
// normally, just as a full walk does, so a caller must consult its own condition to tell the two
// apart.
void PackageReader::Validate(const std::function<bool()>& stopped) const {
  // A page in two places would be two parts with one name in the output.
  std::vector<bool> named(parts_.size(), false);
  for (size_t i = 0; i < documents_.size(); ++i) {
    const PackageDocument document = ReadDocument(i);
    for (uint32_t index : document.pages) {
      if (stopped && stopped())
        return;
      const PackagePart page = Page(index);
      // The flags are kept by part index and outlive the loop over documents, which is what
      // catches a page shared between two of them.
      if (named[index]) {
        Fail(document.document.name + " names the page " + Quoted(page.name) +
             ", which an earlier document names too");
      }
      named[index] = true;
      ReadPage(page);
    }
  }
}

// Rebuilds the part without checking its content type, so the index must come from
// PackageDocument::pages, where ReadDocument has already checked it.
PackagePart PackageReader::Page(uint32_t index) const {
  PackagePart page;
  page.index = index;
  page.name = parts_.Name(index);
  page.contentType = xps_names::kPageType;
  page.kind = PartKind::kFixedPage;
  return page;
}

StoredContent::Ref PackageReader::ReadPart(size_t index) const {
  return ReadContent(index, nullptr);
}

// Each chunk is stored before alsoTo sees it. alsoTo may throw to end the read early, as the one
// in ReadPageMarkup does, and the partial content is then discarded. ReadPart passes nullptr,
// hence the test before the call.
StoredContent::Ref PackageReader::ReadContent(size_t index,
                                              const ZipArchive::Append& alsoTo) const {
  ContentBuffer content;
  parts_.Read(
      index, host_limits::kMaxPartBytes, [&content](uint64_t claimed) { content.Reserve(claimed); },
      [&](const uint8_t* data, size_t size) {
        content.Append(data, size);
        if (alsoTo)
          alsoTo(data, size);
      });
  return content.Finish();
}

// References are gathered as raw strings during the scan and resolved only once the markup has
// proved well-formed. The page must come from ReadPage with its resources filled in; otherwise
// they would be added again here without the marks their relationships give.
StoredContent::Ref PackageReader::ReadPageMarkup(PackagePage& page) const {
  std::vector<std::string> used;
  auto onStart = [&](const XmlElement& element) -> std::optional<std::string> {
    if (element.depth == 0 &&
        (element.localName != "FixedPage" || element.namespaceUri != xps_names::kXpsNamespace)) {
      return std::string("the root element is not an XPS FixedPage");
    }
    for (const auto& [name, value] : element.attributes) {
      // Once used holds kMaxRelationships references, later ones are ignored and the page is still
      // accepted, which bounds how many strings a page can pile up.
      if (used.size() < host_limits::kMaxRelationships)
        AddUsedParts(element, name, value, used);
    }
    return std::nullopt;
  };
  // The markup is checked as it is read, so that a page of any size costs one pass
  // and little memory; a fault stops the reading.
  XmlScanner scanner(onStart);
  // Serves both a fault in mid-read and one found at the end, taking the scanner's message from
  // Finish. Fail throws through ReadContent, so no further chunk is read.
  auto fault = [&] { Fail(page.page.name + ": " + scanner.Finish().value_or("")); };
  StoredContent::Ref markup = ReadContent(page.page.index, [&](const uint8_t* data, size_t size) {
    if (!scanner.Feed(data, size))
      fault();
  });
  // Markup that breaks off early, say with an element left open, can pass chunk by chunk, so the
  // end has to be confirmed separately.
  if (scanner.Finish())
    fault();
  std::unordered_set<size_t> listed;
  for (const PackagePart& resource : page.resources)
    listed.insert(resource.index);
  for (const std::string& reference : used) {
    const std::optional<std::string> name = part_name::Resolve(page.page.name, reference);
    const std::optional<size_t> index = name ? parts_.Find(*name) : std::nullopt;
    // The insert both tests and records, so a font used by a thousand elements is added once, and
    // one the relationships already list is not added at all. References that match no part of the
    // package, or name the page itself, are ignored.
    if (!index || *index == page.page.index || !listed.insert(*index).second)
      continue;
    const std::optional<std::string> type = types_.Find(parts_.Name(*index));
    // Leaves out parts without a content type or of a type that is no known resource; it also
    // means the Lookup below finds both the part and its type. A font added there has no page
    // marks, since ReadPage sets those from relationships.
    if (!type || part_kind::OfResourceType(*type) == PartKind::kOther)
      continue;
    page.resources.push_back(Lookup(*name, page.page.name));
  }
  return markup;
}
