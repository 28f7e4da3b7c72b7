/*
 * Parses an entry of the closed package a second time, with a handler that produces no output.
 * CheckFormMarkup reads the entry and gives it to ParseMarkup, whose result is the answer;
 * CXDFormRootCheck adds the one test that depends on the kind of entry, the name of the first
 * element.
 */
#include "xps/filter/filters/formc/form_markup_check.h"

#include "xps/filter/framework/com_object_creator.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/parse_markup.h"
#include "xps/filter/framework/sax_writer.h"
#include "xps/filter/framework/xps_element.h"

namespace {

// Tells the root element; the writer base's other callbacks do nothing and write nothing.
class CXDFormRootCheck : public CXDSaxWriter {
 public:
  explicit CXDFormRootCheck(bool formDictionary) : formDictionary_(formDictionary) {}

  HRESULT startElement(const WCHAR* pwchNamespaceUri,
                       int cchNamespaceUri,
                       const WCHAR* pwchLocalName,
                       int cchLocalName,
                       const WCHAR*,
                       int,
                       ISAXAttributes*) override {
    const bool root = !rootSeen_;
    // Set before any return, so that a nested element is never taken for the root.
    rootSeen_ = true;
    // Without formDictionary any element may be the root.
    if (!root || !formDictionary_)
      return S_OK;
    return IsXpsElement(pwchNamespaceUri, cchNamespaceUri, pwchLocalName, cchLocalName,
                        u"ResourceDictionary")
               ? S_OK
               : E_INVALIDARG;
  }

 protected:
  ~CXDFormRootCheck() override = default;

 private:
  const bool formDictionary_;
  bool rootSeen_ = false;
};

}  // namespace

HRESULT CheckFormMarkup(const CXDFormZipArchive& archive, BSTR entry, bool formDictionary) {
  CXDComPtr<IPrintReadStream> markup;
  RETURN_IF_FAILED(archive.ReadEntry(entry, markup.Put()));
  CXDComPtr<CXDFormRootCheck> check;
  RETURN_IF_FAILED(NewComObject<CXDFormRootCheck>(check.Put(), formDictionary));
  return ParseMarkup(markup, check);
}
