/*
 * Lends the archive's open entry to code that writes to a stream: WriteBytes hands its bytes to
 * the archive and keeps none itself.
 */
#include "xps/filter/filters/formc/form_entry_stream.h"

#include "xps/filter/framework/exception.h"

CXDFormEntryStream::CXDFormEntryStream(CXDFormZipArchive* archive)
    : CXDComObject<IPrintWriteStream>(IID_IPrintWriteStream), archive_(archive) {
  if (archive == nullptr)
    throw CXDException(E_POINTER);
}

HRESULT CXDFormEntryStream::WriteBytes(const void* pvBuffer, ULONG cbBuffer, ULONG* pcbWritten) {
  if (pcbWritten != nullptr)
    *pcbWritten = 0;
  // Comes before the archive call, so a null buffer with no bytes succeeds.
  if (cbBuffer == 0)
    return S_OK;
  RETURN_IF_FAILED(archive_->Write(static_cast<const BYTE*>(pvBuffer), cbBuffer));
  if (pcbWritten != nullptr)
    *pcbWritten = cbBuffer;
  return S_OK;
}
