/*
 * Makes page and print-ticket parts through one document consumer and fills in their markup.
 * NewPart yields a part together with its write stream; the stream is then filled and closed. The
 * content comes from a format string, from a skeleton handler fed with a source page's markup, or
 * from a block copy. The WithTicket methods chain a page method with AttachNewPrintTicket, so a
 * ticket is made only once the page has been written.
 */
#include "xps/filter/framework/part_writer.h"

#include <vector>

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/filter_helper.h"
#include "xps/filter/framework/number_text.h"
#include "xps/filter/framework/page_skeleton_handler.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/utf8_output.h"
#include "xps/filter/framework/wide_string.h"

namespace {

// Takes the namespace, the width and the height in that order. The sizes go in as ready-made text
// and not through %f, so CXDNumberText alone decides how they are written.
constexpr WCHAR kEmptyPageFormat[] =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?><FixedPage xmlns=\"%ws\" xml:lang=\"und\" "
    u"Width=\"%ws\" Height=\"%ws\"></FixedPage>";

// Seven strings fill this in order: the element name, then the psf, xsi, xsd, psk, zodm and zo
// URIs. The end tag is spelled out, so the first string has to be PrintTicket or the start and end
// tags no longer match.
constexpr WCHAR kEmptyTicketFormat[] =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?><psf:%ws xmlns:psf=\"%ws\" xmlns:xsi=\"%ws\" "
    u"xmlns:xsd=\"%ws\" version=\"1\" xmlns:psk=\"%ws\" xmlns:zodm=\"%ws\" "
    u"xmlns:zo=\"%ws\"></psf:PrintTicket>";

// Writes text to a new part's stream and completes the part; the write's result.
HRESULT WriteAndClose(CXDWideString* text, IPrintWriteStream* stream) {
  const HRESULT hr = WriteUtf8ToPrintStream(text, stream);
  stream->Close();
  return hr;
}

}  // namespace

CXDPartWriter::CXDPartWriter(IXpsDocumentConsumer* consumer) : consumer_(consumer) {
  if (consumer == nullptr)
    throw CXDException(E_POINTER);
}

CXDPartWriter::~CXDPartWriter() = default;

// The entry check of CreatePageLike and CreateEmptyPage. *page is cleared only after the last
// test, so a call refused here leaves the caller's pointer as it was.
HRESULT CXDPartWriter::CheckNewPage(BSTR name, IFixedPage** page) const {
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  if (page == nullptr)
    return E_POINTER;
  if (!consumer_)
    return E_PENDING;
  *page = nullptr;
  return S_OK;
}

HRESULT CXDPartWriter::NewPart(BSTR name,
                               REFIID kind,
                               void** part,
                               CXDComPtr<IPrintWriteStream>* stream) {
  RETURN_IF_FAILED(consumer_->GetNewEmptyPart(name, kind, part, stream->Put()));
  // Success without a stream is turned into a failure, since the callers use the stream without
  // testing it again.
  return *stream ? S_OK : E_POINTER;
}

HRESULT CXDPartWriter::CreatePageLike(int mode,
                                      IFixedPage* source,
                                      BSTR name,
                                      IFixedPage** page,
                                      int applyMode) {
  RETURN_IF_FAILED(CheckNewPage(name, page));
  if (source == nullptr)
    return E_POINTER;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(NewPart(name, IID_IFixedPage, reinterpret_cast<void**>(page), &stream));
  // With applyMode 0 the caller's mode is dropped and the keep value passed instead, so the mode
  // that CreateSameSizePageLike names has no effect.
  const HRESULT hr =
      ParseSkeleton(applyMode != 0 ? mode : kSkeletonKeepOrientation, source, stream);
  // ParseSkeleton turns exceptions into an HRESULT, so this Close is reached after a failed parse
  // too.
  stream->Close();
  return hr;
}

HRESULT CXDPartWriter::ParseSkeleton(int mode, IFixedPage* source, IPrintWriteStream* stream) {
  try {
    CXDComPtr<CXDPageSkeletonHandler> handler;
    // The handler gets the new part's stream and the mode; ParseMarkup then runs the source's
    // markup through it.
    RETURN_IF_FAILED(NewComObject<CXDPageSkeletonHandler>(handler.Put(), stream, mode));
    CXDComPtr<IPrintReadStream> markup;
    RETURN_IF_FAILED(source->GetStream(markup.Put()));
    return ParseMarkup(markup, handler);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPartWriter::CreateOrientedPageLike(int mode,
                                              IFixedPage* source,
                                              BSTR name,
                                              IFixedPage** page) {
  return CreatePageLike(mode, source, name, page, 1);
}

HRESULT CXDPartWriter::CreateSameSizePageLike(IFixedPage* source, BSTR name, IFixedPage** page) {
  return CreatePageLike(kSkeletonMakePortrait, source, name, page, 0);
}

HRESULT CXDPartWriter::CreateEmptyPage(double width, double height, BSTR name, IFixedPage** page) {
  RETURN_IF_FAILED(CheckNewPage(name, page));
  try {
    // The text is made first, so a size that cannot be written makes no part at all.
    const CXDNumberText widthText(width);
    const CXDNumberText heightText(height);
    CXDWideString text;
    text.Format(kEmptyPageFormat, kXpsNamespace, widthText.GetText(), heightText.GetText());
    CXDComPtr<IPrintWriteStream> stream;
    RETURN_IF_FAILED(NewPart(name, IID_IFixedPage, reinterpret_cast<void**>(page), &stream));
    return WriteAndClose(&text, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPartWriter::CreateEmptyPageWithTicket(double width,
                                                 double height,
                                                 BSTR name,
                                                 IFixedPage** page,
                                                 BSTR ticketName) {
  // A failure returns before the ticket step, so *page is read only after the page method has
  // succeeded.
  RETURN_IF_FAILED(CreateEmptyPage(width, height, name, page));
  return AttachNewPrintTicket(ticketName, *page);
}

HRESULT CXDPartWriter::CreateOrientedPageLikeWithTicket(int mode,
                                                        IFixedPage* source,
                                                        BSTR name,
                                                        IFixedPage** page,
                                                        BSTR ticketName) {
  RETURN_IF_FAILED(CreateOrientedPageLike(mode, source, name, page));
  return AttachNewPrintTicket(ticketName, *page);
}

HRESULT CXDPartWriter::CreateSameSizePageLikeWithTicket(IFixedPage* source,
                                                        BSTR name,
                                                        IFixedPage** page,
                                                        BSTR ticketName) {
  RETURN_IF_FAILED(CreateSameSizePageLike(source, name, page));
  return AttachNewPrintTicket(ticketName, *page);
}

HRESULT CXDPartWriter::AttachNewPrintTicketToPage(IFixedPage* page, BSTR ticketName) {
  return AttachNewPrintTicket(ticketName, page);
}

HRESULT CXDPartWriter::ClonePage(IFixedPage* source, BSTR name, IFixedPage** page) {
  if (source == nullptr || page == nullptr)
    return E_POINTER;
  if (SysStringLen(name) == 0)
    return E_INVALIDARG;
  *page = nullptr;
  CXDComPtr<IPrintWriteStream> stream;
  RETURN_IF_FAILED(NewPart(name, IID_IFixedPage, reinterpret_cast<void**>(page), &stream));
  CXDComPtr<IPrintReadStream> markup;
  RETURN_IF_FAILED(source->GetStream(markup.Put()));
  ULONGLONG position = 0;
  // The stream may stand past its start if it was read before; copying from there would lose the
  // head of the markup.
  markup->Seek(0, STREAM_SEEK_SET, &position);
  const HRESULT copied = CopyMarkup(markup, stream);
  stream->Close();
  // The copy's result is looked at only after Close. Resources are attached only to a page whose
  // markup went over whole.
  RETURN_IF_FAILED(copied);
  CXDFilterHelper helper;
  return helper.CopyPageResources(source, *page);
}

HRESULT CXDPartWriter::CopyMarkup(IPrintReadStream* from, IPrintWriteStream* to) {
  std::vector<BYTE> block;
  try {
    // A failed allocation is caught here because ClonePage has no try block around this call.
    block.resize(kCopyBlockBytes);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  BOOL end = FALSE;
  while (!end) {
    ULONG read = 0;
    // The end flag may come with the last bytes, so the block is still written before the loop
    // tests it. If reads fill the block, 150000 bytes go over as 65536, 65536 and 18928.
    RETURN_IF_FAILED(from->ReadBytes(block.data(), kCopyBlockBytes, &read, &end));
    // A read of nothing is the end as well, whatever the flag says.
    if (read == 0)
      break;
    // read becomes the length of the next write, so a count above the block size would send bytes
    // from beyond the block.
    if (read > kCopyBlockBytes)
      return E_FAIL;
    ULONG written = 0;
    RETURN_IF_FAILED(to->WriteBytes(block.data(), read, &written));
    // A short write is a failure; the rest of the block is not tried again.
    if (written != read)
      return E_FAIL;
  }
  return S_OK;
}

HRESULT CXDPartWriter::CreatePrintTicketPart(BSTR name, IPartPrintTicket** ticket) {
  if (ticket == nullptr)
    return E_POINTER;
  *ticket = nullptr;
  try {
    CXDWideString text;
    text.Format(kEmptyTicketFormat, kPrintTicketElement, kPsfNamespace, kXsiNamespace,
                kXsdNamespace, kPskNamespace, kZodmNamespace, kZoNamespace);
    CXDComPtr<IPrintWriteStream> stream;
    RETURN_IF_FAILED(
        NewPart(name, IID_IPartPrintTicket, reinterpret_cast<void**>(ticket), &stream));
    return WriteAndClose(&text, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDPartWriter::AttachNewPrintTicket(BSTR ticketName, IFixedPage* page) {
  // Tested first, so that a null page does not leave a ticket part behind that belongs to nothing.
  if (page == nullptr)
    return E_POINTER;
  CXDComPtr<IPartPrintTicket> ticket;
  RETURN_IF_FAILED(CreatePrintTicketPart(ticketName, ticket.Put()));
  return page->SetPrintTicket(ticket);
}
