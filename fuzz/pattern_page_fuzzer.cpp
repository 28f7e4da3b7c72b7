// Fuzz target: page markup through the SAX reader into the pattern filter's page handler,
// on a fake page that holds tile images of every kind the filter looks at.
//
// Input: the markup, optionally followed by "\n--image--\n" and the bytes of one more
// image, which the page holds as /Resources/Images/Fuzz.png (image/png) and
// /Resources/Images/Fuzz.tif (image/tiff). The markup is read in blocks of a size picked
// from the input's length, so that the parser also sees tags cut across reads.
//
// A parse that succeeds must leave well-formed markup behind.
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_output.h"
#include "tests/support/fake_fixed_page.h"
#include "tests/support/fake_part_image.h"
#include "tests/support/fake_read_stream.h"
#include "tests/support/fake_write_stream.h"
#include "tests/support/test_images.h"
#include "xps/filter/filters/pattern/pattern_page_handler.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/msxml/sax_interfaces.h"

using xps_test::ComRef;
using xps_test::FakeFixedPage;
using xps_test::FakePartImage;
using xps_test::FakeReadStream;
using xps_test::FakeWriteStream;

namespace {

constexpr std::string_view kImageSeparator = "\n--image--\n";
constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";

struct TileImage {
  const char16_t* uri;
  std::vector<uint8_t> bytes;
  const char16_t* contentType;
};

// The images of the sample generator's pages under their names there, and a TIFF of
// each kind the filter tells apart.
const std::vector<TileImage>& TileImages() {
  static const std::vector<TileImage> images = {
      {u"/Resources/Images/Tile-bw.png", MakePng({PNG_COLOR_TYPE_PALETTE, 1}), u"image/png"},
      {u"/Resources/Images/Tile-rgba.png", MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8}), u"image/png"},
      {u"/Resources/Images/Tile-rgb.png", MakePng({PNG_COLOR_TYPE_RGB, 8}), u"image/png"},
      {u"/Resources/Images/Picture.png", MakePng({PNG_COLOR_TYPE_GRAY, 8, true, true}),
       u"image/png"},
      {u"/Resources/Images/Tile-bw.tif", MakeTiff({PHOTOMETRIC_MINISWHITE, 1, 1}), u"image/tiff"},
      {u"/Resources/Images/Tile-argb.tif",
       MakeTiff({PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA}), u"image/tiff"},
      {u"/Resources/Images/Tile-rgb.tif", MakeTiff({PHOTOMETRIC_RGB, 3, 8, -1, 1, 1, true}),
       u"image/tiff"},
  };
  return images;
}

// Dictionaries with a copy, as the filter would have made them before the page.
const DictionaryNameMap& Dictionaries() {
  static const DictionaryNameMap copies = {
      {u"/Resources/Marks.dict", u"/ZOPattern_RD_1_1_1.xml"},
      {u"/Documents/1/Resources/Page.dict", u"/ZOPattern_RD_1_1_2.xml"},
  };
  return copies;
}

ComRef<FakeFixedPage> MakePage(std::string_view extraImage, bool hasExtraImage) {
  ComRef<FakeFixedPage> page = FakeFixedPage::Create(kPageUri);
  for (const TileImage& image : TileImages()) {
    page->AddResource(FakePartImage::Create(
        image.uri, std::string(image.bytes.begin(), image.bytes.end()), image.contentType));
  }
  if (hasExtraImage) {
    page->AddResource(FakePartImage::Create(u"/Resources/Images/Fuzz.png", std::string(extraImage),
                                            u"image/png"));
    page->AddResource(FakePartImage::Create(u"/Resources/Images/Fuzz.tif", std::string(extraImage),
                                            u"image/tiff"));
  }
  return page;
}

// Whole reads, single bytes, a prime that cuts every tag somewhere, one small page.
ULONG ReadLimit(size_t inputSize) {
  static constexpr ULONG kLimits[] = {0, 1, 13, 4096};
  return kLimits[inputSize % (sizeof(kLimits) / sizeof(kLimits[0]))];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz_input::Split input = fuzz_input::SplitAt(data, size, kImageSeparator);
  ComRef<FakeFixedPage> page = MakePage(input.rest, input.found);

  CXDComPtr<ISAXXMLReader> reader;
  if (FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ISAXXMLReader, reader.PutVoid())))
    std::abort();
  ComRef<FakeWriteStream> target = FakeWriteStream::Create();
  CXDComPtr<CXDPatternPageHandler> handler;
  handler.Attach(new CXDPatternPageHandler(target.get(), page.get(), Dictionaries()));
  if (FAILED(reader->putContentHandler(handler)))
    std::abort();

  ComRef<FakeReadStream> markup = FakeReadStream::Create(std::string(input.head));
  markup->LimitReadSize(ReadLimit(size));
  CXDComPtr<ISequentialStream> source;
  if (FAILED(CXDSequentialStream::Create(markup.get(), source.Put())))
    std::abort();
  const CXDVariant variant(source.Get());
  const HRESULT hr = reader->parse(variant.Get());

  if (SUCCEEDED(hr) && !fuzz_output::WellFormed(target->content())) {
    std::fprintf(stderr, "parse succeeded but the rewritten markup is not well-formed:\n%s\n",
                 target->content().c_str());
    std::abort();
  }
  return 0;
}
