/*
 * Creates the FixedPage parts for sheets and poster tiles and writes a sheet's markup as UTF-8.
 * WriteSheetPart gets an empty part from CreateLayoutPage, then writes the header, the sheet's
 * canvas and the footer to one stream in that order. Exceptions from the string and helper code
 * are turned into HRESULTs before they reach the caller.
 */
#include "xps/filter/filters/layout/sheets/sheet_part.h"

#include "xps/filter/filters/layout/sheets/page.h"
#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/part_namer.h"
#include "xps/filter/framework/part_writer.h"
#include "xps/filter/framework/print_schema_names.h"
#include "xps/filter/framework/utf8_output.h"

namespace {

// The leading > ends the tag that was left open before it. Header, canvas and footer only form
// valid XML together, so a change to where one of them stops has to be matched in the next.
constexpr WCHAR kSheetFooter[] = u"></FixedPage>";

// The declaration and the FixedPage start tag, left open.
CXDWideString SheetHeader(CXDPage* sheet) {
  CXDBstr width;
  CXDBstr height;
  // Throws on failure, so it has to be called inside a try block, as WriteSheetPart does.
  ThrowIfFailed(sheet->GetWidthText(width.Put()));
  ThrowIfFailed(sheet->GetHeightText(height.Put()));
  CXDWideString header(kXmlDeclaration);
  CXDWideString start;
  start.Format(u"<FixedPage Width=\"%ws\" Height=\"%ws\" xmlns=\"%ws\" xml:lang=\"und\"",
               width.Get(), height.Get(), kXpsNamespace);
  header.Append(start.GetBuffer());
  return header;
}

}  // namespace

HRESULT CreateLayoutPage(IXpsDocumentConsumer* consumer, const CXDSize& size, IFixedPage** page) {
  if (consumer == nullptr || page == nullptr)
    return E_POINTER;
  try {
    CXDBstr name;
    RETURN_IF_FAILED(CXDPartNamer(CXDPage::kPartStem).MakePartName(kPartKindFixedPage, name.Put()));
    return CXDPartWriter(consumer).CreateEmptyPage(size.width, size.height, name.Get(), page);
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT WriteSheetPart(CXDPage* sheet,
                       IXpsDocumentConsumer* consumer,
                       CXDFilterHelper* helper,
                       IFixedPage** page) {
  if (sheet == nullptr || consumer == nullptr || helper == nullptr || page == nullptr)
    return E_POINTER;
  try {
    CXDSize size;
    RETURN_IF_FAILED(sheet->GetSize(&size));
    CXDComPtr<IFixedPage> part;
    RETURN_IF_FAILED(CreateLayoutPage(consumer, size, part.Put()));
    // The sheet keeps its own hold on the part, even when a later step fails; *page is set only
    // after everything has succeeded, when Detach hands the local reference to the caller.
    RETURN_IF_FAILED(sheet->SetFixedPage(part));
    CXDComPtr<IPrintWriteStream> stream;
    RETURN_IF_FAILED(part->GetWriteStream(stream.Put()));
    CXDWideString header = SheetHeader(sheet);
    RETURN_IF_FAILED(WriteUtf8ToPrintStream(&header, stream));
    RETURN_IF_FAILED(sheet->WriteAsCanvas(stream, part, helper, 1));
    RETURN_IF_FAILED(WriteSheetText(kSheetFooter, stream));
    stream->Close();
    *page = part.Detach();
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT WriteSheetText(const WCHAR* text, IPrintWriteStream* stream) {
  try {
    CXDWideString wide(text);
    return WriteUtf8ToPrintStream(&wide, stream);
  } catch (...) {
    return HresultFromCaughtException();
  }
}
