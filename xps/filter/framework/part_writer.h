// CXDPartWriter: makes new FixedPage and print-ticket parts in the consumer and fills
// them: empty pages of a given size, empty pages shaped like a source page (possibly
// turned to landscape or portrait), byte copies of pages with their resources, and
// empty print tickets. Every operation returns an HRESULT and throws nothing. When a
// step after the part was made fails, the part stays in *page for the caller to drop.
#pragma once

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/page_skeleton_handler.h"
#include "xps/platform/com/bstr.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/pipeline/xps_document_interfaces.h"
#include "xps/platform/pipeline/xps_parts.h"

class CXDPartWriter {
 public:
  // Bytes copied at a time by ClonePage.
  static constexpr ULONG kCopyBlockBytes = 0x10000;

  // Holds the consumer (a reference is added); null throws CXDException (E_POINTER).
  explicit CXDPartWriter(IXpsDocumentConsumer* consumer);
  virtual ~CXDPartWriter();
  CXDPartWriter(const CXDPartWriter&) = delete;
  CXDPartWriter& operator=(const CXDPartWriter&) = delete;

  // A new page named name with the source's FixedPage element and attributes and no
  // content. With applyMode not 0, mode 0 makes it landscape and 1 portrait (Width and
  // Height exchanged where needed); with applyMode 0 the source's orientation stays.
  // The source's resources are not attached.
  virtual HRESULT CreatePageLike(int mode,
                                 IFixedPage* source,
                                 BSTR name,
                                 IFixedPage** page,
                                 int applyMode);
  virtual HRESULT CreateOrientedPageLike(int mode,
                                         IFixedPage* source,
                                         BSTR name,
                                         IFixedPage** page);
  virtual HRESULT CreateSameSizePageLike(IFixedPage* source, BSTR name, IFixedPage** page);
  // A new empty page of width x height XPS units.
  virtual HRESULT CreateEmptyPage(double width, double height, BSTR name, IFixedPage** page);
  // The page operations above, followed by a new empty print ticket named ticketName
  // attached to the new page.
  virtual HRESULT CreateEmptyPageWithTicket(double width,
                                            double height,
                                            BSTR name,
                                            IFixedPage** page,
                                            BSTR ticketName);
  virtual HRESULT CreateOrientedPageLikeWithTicket(int mode,
                                                   IFixedPage* source,
                                                   BSTR name,
                                                   IFixedPage** page,
                                                   BSTR ticketName);
  virtual HRESULT CreateSameSizePageLikeWithTicket(IFixedPage* source,
                                                   BSTR name,
                                                   IFixedPage** page,
                                                   BSTR ticketName);
  virtual HRESULT AttachNewPrintTicketToPage(IFixedPage* page, BSTR ticketName);
  // A new page named name holding the source's markup byte for byte, with the source's
  // resources attached (not its print ticket).
  virtual HRESULT ClonePage(IFixedPage* source, BSTR name, IFixedPage** page);
  // A new print-ticket part holding an empty PrintTicket root (version 1, with the
  // psf, xsi, xsd, psk, zodm and zo namespaces declared).
  virtual HRESULT CreatePrintTicketPart(BSTR name, IPartPrintTicket** ticket);
  // A new empty print ticket named ticketName, set as the page's ticket.
  virtual HRESULT AttachNewPrintTicket(BSTR ticketName, IFixedPage* page);

 private:
  HRESULT CheckNewPage(BSTR name, IFixedPage** page) const;
  HRESULT NewPart(BSTR name, REFIID kind, void** part, CXDComPtr<IPrintWriteStream>* stream);
  HRESULT ParseSkeleton(int mode, IFixedPage* source, IPrintWriteStream* stream);
  HRESULT CopyMarkup(IPrintReadStream* from, IPrintWriteStream* to);

  CXDComPtr<IXpsDocumentConsumer> consumer_;
};
