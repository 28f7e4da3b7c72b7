/*
 * Wraps the print stream as an ISequentialStream, gives it to a new SAX reader as a variant and
 * runs the parse. The local objects release what they hold on each way out, including the early
 * returns.
 */
#include "xps/filter/framework/parse_markup.h"

#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"

HRESULT ParseMarkup(IPrintReadStream* markup, ISAXContentHandler* handler) {
  if (markup == nullptr || handler == nullptr)
    return E_POINTER;
  try {
    CXDComPtr<ISequentialStream> input;
    RETURN_IF_FAILED(CXDSequentialStream::Create(markup, input.Put()));
    CXDComPtr<ISAXXMLReader> reader;
    RETURN_IF_FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                                      reader.PutVoid()));
    // Must come before parse, which makes its calls on the handler while it runs.
    RETURN_IF_FAILED(reader->putContentHandler(handler));
    const CXDVariant value(input.Get());
    return reader->parse(value.Get());
  } catch (...) {
    return HresultFromCaughtException();
  }
}
