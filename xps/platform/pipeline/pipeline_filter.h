// The filter pipeline's interfaces: the filter itself and what the pipeline gives it.
#pragma once

#include "xps/platform/com/bstr.h"
#include "xps/platform/com/variant.h"

// What a filter tells the pipeline beside the HRESULT when it asks it to stop: why, in
// words for the user (the reference that named no part, the path that cannot take a
// file).
struct IImgErrorInfo : IUnknown {
  // A copy of the description, which the caller frees.
  virtual HRESULT GetDescription(BSTR* pbstrDescription) = 0;

 protected:
  ~IImgErrorInfo() = default;
};
XPS_DEFINE_IID(IImgErrorInfo, 0x2c7e51d4, 0x6a93, 0x4b08, 0x8f, 0x1d, 0x5e, 0xa2, 0x90, 0x3b, 0x04, 0x05);

// Hands a filter its reader (the provider) and its writer (the consumer).
struct IInterFilterCommunicator : IUnknown {
  virtual HRESULT RequestReader(void** ppIReader) = 0;
  virtual HRESULT RequestWriter(void** ppIWriter) = 0;

 protected:
  ~IInterFilterCommunicator() = default;
};
XPS_DEFINE_IID(IInterFilterCommunicator, 0x4daf1e69, 0x81fd, 0x462d, 0x94, 0x0f, 0x8c, 0xd3, 0xdd, 0xf5, 0x04, 0x01);

struct IPrintPipelineManagerControl : IUnknown {
  // Asks the pipeline to stop the job for hrReason; pReason, which may be null, says why
  // in words.
  virtual HRESULT RequestShutdown(HRESULT hrReason, IImgErrorInfo* pReason) = 0;
  // Reports that the filter has finished.
  virtual HRESULT FilterFinished() = 0;

 protected:
  ~IPrintPipelineManagerControl() = default;
};
XPS_DEFINE_IID(IPrintPipelineManagerControl, 0xaa3e4910, 0x5889, 0x4681, 0x91, 0xef, 0x82, 0x3a, 0xd4, 0xed, 0x04, 0x02);

// Named values of the job: the base ticket, the printer, the user's token, the job id.
struct IPrintPipelinePropertyBag : IUnknown {
  virtual HRESULT AddProperty(LPCWSTR pszName, const VARIANT* pVar) = 0;
  // A copy of the value, which the caller clears.
  virtual HRESULT GetProperty(LPCWSTR pszName, VARIANT* pVar) = 0;
  virtual BOOL DeleteProperty(LPCWSTR pszName) = 0;

 protected:
  ~IPrintPipelinePropertyBag() = default;
};
XPS_DEFINE_IID(IPrintPipelinePropertyBag, 0x8b8c99dc, 0x7892, 0x4a95, 0x8a, 0x04, 0x57, 0x42, 0x2e, 0x9f, 0x04, 0x03);

struct IPrintPipelineFilter : IUnknown {
  virtual HRESULT InitializeFilter(IInterFilterCommunicator* pINegotiation,
                                   IPrintPipelinePropertyBag* pIPropertyBag,
                                   IPrintPipelineManagerControl* pIPipelineControl) = 0;
  virtual HRESULT ShutdownOperation() = 0;
  virtual HRESULT StartOperation() = 0;

 protected:
  ~IPrintPipelineFilter() = default;
};
XPS_DEFINE_IID(IPrintPipelineFilter, 0xcdb62fc0, 0x8bed, 0x434e, 0x86, 0xfb, 0xa2, 0xca, 0xe5, 0x5f, 0x04, 0x04);

// The keys of the property bag, with the type of the value the pipeline stores.
// VT_UNKNOWN: an IPrintReadStreamFactory over the base print ticket.
inline constexpr WCHAR kPropertyPerUserPrintTicket[] = u"PerUserPrintTicket";
// VT_BSTR.
inline constexpr WCHAR kPropertyPrinterName[] = u"PrinterName";
// VT_UINT_PTR: the printer's HANDLE (the address of a SpoolerPrinter) in uintPtrVal.
inline constexpr WCHAR kPropertyPrinterHandle[] = u"PrinterHandle";
// VT_UINT_PTR: the job user's token HANDLE (the address of a UserToken) in uintPtrVal.
inline constexpr WCHAR kPropertyUserSecurityToken[] = u"UserSecurityToken";
// The id of the running job (VT_UI4), set by the pipeline.
inline constexpr WCHAR kPropertyJobId[] = u"JobId";

// The entry points every filter library exports.
using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, void*);
