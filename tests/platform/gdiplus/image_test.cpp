#include <png.h>
#include <tiffio.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/stream_stubs.h"
#include "tests/support/test_images.h"
#include "xps/platform/gdiplus/flat_image.h"
#include "xps/platform/gdiplus/image.h"

using namespace Gdiplus;

namespace {

// A read-only IStream over bytes in memory; Read can be made to fail.
class MemoryStream final : public xps_test::StreamStubs<IStream> {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes, bool fail_reads = false)
      : bytes_(std::move(bytes)), fail_reads_(fail_reads) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (fail_reads_)
      return E_FAIL;
    const size_t count = std::min<size_t>(cb, bytes_.size() - offset_);
    if (count > 0)
      std::memcpy(pv, bytes_.data() + offset_, count);
    offset_ += count;
    if (pcbRead != nullptr)
      *pcbRead = static_cast<ULONG>(count);
    return count < cb ? S_FALSE : S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_INVALIDFUNCTION; }

 private:
  std::vector<uint8_t> bytes_;
  size_t offset_ = 0;
  bool fail_reads_;
};

// Loads bytes and answers the status and, on success, the pixel format.
struct LoadResult {
  Status status;
  PixelFormat format;
};

LoadResult Load(const std::vector<uint8_t>& bytes) {
  MemoryStream stream(bytes);
  GpImage* image = nullptr;
  const Status status = GdipLoadImageFromStream(&stream, &image);
  PixelFormat format = PixelFormatUndefined;
  if (status == Ok) {
    EXPECT_EQ(GdipGetImagePixelFormat(image, &format), Ok);
    EXPECT_EQ(GdipDisposeImage(image), Ok);
  } else {
    EXPECT_EQ(image, nullptr);
  }
  return {status, format};
}

// The standard CRC-32 of PNG chunks, to mend a chunk after a test changes it.
uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t ReadBigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void WriteBigEndian(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}

// Offset of the first chunk of the type in a PNG file (its length field).
size_t FindChunk(const std::vector<uint8_t>& png, const char* type) {
  size_t offset = 8;
  while (offset + 8 <= png.size()) {
    if (std::memcmp(png.data() + offset + 4, type, 4) == 0)
      return offset;
    offset += 12 + ReadBigEndian(png.data() + offset);
  }
  ADD_FAILURE() << "no chunk " << type;
  return 0;
}

void MendChunkCrc(std::vector<uint8_t>* png, size_t chunk) {
  const uint32_t length = ReadBigEndian(png->data() + chunk);
  WriteBigEndian(png->data() + chunk + 8 + length, Crc32(png->data() + chunk + 4, length + 4));
}

struct PngCase {
  const char* name;
  PngOptions options;
  PixelFormat expected;
};

void PrintTo(const PngCase& c, std::ostream* os) {
  *os << c.name;
}

class PngPixelFormatTest : public testing::TestWithParam<PngCase> {};

TEST_P(PngPixelFormatTest, LoadsWithItsPixelFormat) {
  const LoadResult result = Load(MakePng(GetParam().options));
  EXPECT_EQ(result.status, Ok);
  EXPECT_EQ(result.format, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts,
    PngPixelFormatTest,
    testing::Values(
        PngCase{"Palette1", {PNG_COLOR_TYPE_PALETTE, 1}, PixelFormat1bppIndexed},
        PngCase{"Palette1Transparent", {PNG_COLOR_TYPE_PALETTE, 1, true}, PixelFormat1bppIndexed},
        PngCase{"Palette2", {PNG_COLOR_TYPE_PALETTE, 2}, PixelFormat4bppIndexed},
        PngCase{"Palette4", {PNG_COLOR_TYPE_PALETTE, 4}, PixelFormat4bppIndexed},
        PngCase{"Palette8", {PNG_COLOR_TYPE_PALETTE, 8}, PixelFormat8bppIndexed},
        PngCase{"Grey1", {PNG_COLOR_TYPE_GRAY, 1}, PixelFormat1bppIndexed},
        PngCase{"Grey1Interlaced", {PNG_COLOR_TYPE_GRAY, 1, false, true}, PixelFormat1bppIndexed},
        PngCase{"Grey1Transparent", {PNG_COLOR_TYPE_GRAY, 1, true}, PixelFormat32bppARGB},
        PngCase{"Grey4", {PNG_COLOR_TYPE_GRAY, 4}, PixelFormat4bppIndexed},
        PngCase{"Grey8", {PNG_COLOR_TYPE_GRAY, 8}, PixelFormat8bppIndexed},
        PngCase{"Grey16", {PNG_COLOR_TYPE_GRAY, 16}, PixelFormat16bppGrayScale},
        PngCase{"GreyAlpha8", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, PixelFormat32bppARGB},
        PngCase{"GreyAlpha16", {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, PixelFormat64bppARGB},
        PngCase{"Rgb8", {PNG_COLOR_TYPE_RGB, 8}, PixelFormat24bppRGB},
        PngCase{"Rgb8Transparent", {PNG_COLOR_TYPE_RGB, 8, true}, PixelFormat32bppARGB},
        PngCase{"Rgb16", {PNG_COLOR_TYPE_RGB, 16}, PixelFormat48bppRGB},
        PngCase{"Rgba8", {PNG_COLOR_TYPE_RGB_ALPHA, 8}, PixelFormat32bppARGB},
        PngCase{"Rgba8Interlaced",
                {PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true, 13, 7},
                PixelFormat32bppARGB},
        PngCase{"Rgba16", {PNG_COLOR_TYPE_RGB_ALPHA, 16}, PixelFormat64bppARGB}),
    [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

struct TiffCase {
  const char* name;
  TiffOptions options;
  PixelFormat expected;  // PixelFormatUndefined: the image must not load
};

void PrintTo(const TiffCase& c, std::ostream* os) {
  *os << c.name;
}

class TiffPixelFormatTest : public testing::TestWithParam<TiffCase> {};

TEST_P(TiffPixelFormatTest, LoadsWithItsPixelFormatOrNotAtAll) {
  const LoadResult result = Load(MakeTiff(GetParam().options));
  if (GetParam().expected == PixelFormatUndefined) {
    EXPECT_EQ(result.status, UnknownImageFormat);
  } else {
    EXPECT_EQ(result.status, Ok);
    EXPECT_EQ(result.format, GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts,
    TiffPixelFormatTest,
    testing::Values(
        TiffCase{"MinIsWhite1", {PHOTOMETRIC_MINISWHITE, 1, 1}, PixelFormat1bppIndexed},
        TiffCase{"MinIsBlack1", {PHOTOMETRIC_MINISBLACK, 1, 1}, PixelFormat1bppIndexed},
        TiffCase{"MinIsWhite1Fax",
                 {PHOTOMETRIC_MINISWHITE, 1, 1, -1, COMPRESSION_CCITTFAX4},
                 PixelFormat1bppIndexed},
        TiffCase{"MinIsBlack1PackBits",
                 {PHOTOMETRIC_MINISBLACK, 1, 1, -1, COMPRESSION_PACKBITS},
                 PixelFormat1bppIndexed},
        TiffCase{"MinIsBlack4", {PHOTOMETRIC_MINISBLACK, 1, 4}, PixelFormat4bppIndexed},
        TiffCase{"MinIsBlack8", {PHOTOMETRIC_MINISBLACK, 1, 8}, PixelFormat8bppIndexed},
        TiffCase{"MinIsBlack16", {PHOTOMETRIC_MINISBLACK, 1, 16}, PixelFormat16bppGrayScale},
        TiffCase{"GreyAlpha8",
                 {PHOTOMETRIC_MINISBLACK, 2, 8, EXTRASAMPLE_UNASSALPHA},
                 PixelFormat32bppARGB},
        TiffCase{"Palette1", {PHOTOMETRIC_PALETTE, 1, 1}, PixelFormat1bppIndexed},
        TiffCase{"Palette4", {PHOTOMETRIC_PALETTE, 1, 4}, PixelFormat4bppIndexed},
        TiffCase{"Palette8", {PHOTOMETRIC_PALETTE, 1, 8}, PixelFormat8bppIndexed},
        TiffCase{"Rgb8", {PHOTOMETRIC_RGB, 3, 8}, PixelFormat24bppRGB},
        TiffCase{"Rgb16", {PHOTOMETRIC_RGB, 3, 16}, PixelFormat48bppRGB},
        TiffCase{"RgbUnassociatedAlpha",
                 {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA},
                 PixelFormat32bppARGB},
        TiffCase{"RgbUnassociatedAlphaLzw",
                 {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA, COMPRESSION_LZW},
                 PixelFormat32bppARGB},
        TiffCase{"RgbUnassociatedAlphaDeflateTiled",
                 {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA, COMPRESSION_ADOBE_DEFLATE,
                  SAMPLEFORMAT_UINT, true, 32, 32},
                 PixelFormat32bppARGB},
        TiffCase{"RgbAssociatedAlpha",
                 {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_ASSOCALPHA},
                 PixelFormat32bppPARGB},
        TiffCase{"RgbUnspecifiedExtra",
                 {PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNSPECIFIED},
                 PixelFormat32bppRGB},
        TiffCase{"Rgb16UnassociatedAlpha",
                 {PHOTOMETRIC_RGB, 4, 16, EXTRASAMPLE_UNASSALPHA},
                 PixelFormat64bppARGB},
        TiffCase{"YCbCr", {PHOTOMETRIC_YCBCR, 3, 8}, PixelFormat24bppRGB},
        TiffCase{"Cmyk", {PHOTOMETRIC_SEPARATED, 4, 8}, PixelFormat32bppCMYK},
        TiffCase{"FloatRgb",
                 {PHOTOMETRIC_RGB, 3, 32, -1, COMPRESSION_NONE, SAMPLEFORMAT_IEEEFP},
                 PixelFormatUndefined},
        TiffCase{"Rgb2Bits", {PHOTOMETRIC_RGB, 3, 2}, PixelFormatUndefined},
        TiffCase{"CieLab", {PHOTOMETRIC_CIELAB, 3, 8}, PixelFormatUndefined}),
    [](const testing::TestParamInfo<TiffCase>& info) { return std::string(info.param.name); });

TEST(ImageLoadTest, OtherFormatsAndEmptyDataDoNotLoad) {
  const std::vector<std::vector<uint8_t>> others = {
      {},
      {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00},  // JPEG
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},             // GIF
      {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0},            // BMP
      {0x89, 'P', 'N', 'G'},                                           // a signature's start
      {'I', 'I', 42},                                                  // likewise
  };
  for (const auto& bytes : others) {
    EXPECT_EQ(Load(bytes).status, UnknownImageFormat) << bytes.size() << " bytes";
  }
}

TEST(ImageLoadTest, BrokenPngDoesNotLoad) {
  const std::vector<uint8_t> good = MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 64, 64});
  ASSERT_EQ(Load(good).status, Ok);
  const size_t idat = FindChunk(good, "IDAT");
  const size_t iend = FindChunk(good, "IEND");

  std::vector<std::vector<uint8_t>> broken;
  broken.emplace_back(good.begin(), good.begin() + 8);                             // signature only
  broken.emplace_back(good.begin(), good.begin() + 20);                            // inside IHDR
  broken.emplace_back(good.begin(), good.begin() + static_cast<long>(idat + 20));  // inside IDAT
  broken.emplace_back(good.begin(), good.begin() + static_cast<long>(iend));       // no IEND
  {
    std::vector<uint8_t> bad_crc = good;
    bad_crc[16] ^= 0x01;  // a byte of the width, without mending the CRC
    broken.push_back(bad_crc);
  }
  {
    std::vector<uint8_t> bad_data = good;  // compressed data scrambled, CRC mended
    for (size_t i = idat + 10; i < idat + 30; ++i)
      bad_data[i] ^= 0x5A;
    MendChunkCrc(&bad_data, idat);
    broken.push_back(bad_data);
  }
  {
    std::vector<uint8_t> bad_depth = good;  // RGBA with 3 bits per sample is no PNG
    bad_depth[24] = 3;
    MendChunkCrc(&bad_depth, 8);
    broken.push_back(bad_depth);
  }
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < broken.size(); ++i) {
    EXPECT_EQ(Load(broken[i]).status, GenericError) << "case " << i;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ImageLoadTest, PngBeyondTheSizeLimitDoesNotLoad) {
  std::vector<uint8_t> huge = MakePng({PNG_COLOR_TYPE_GRAY, 1});
  WriteBigEndian(huge.data() + 16, 1u << 20);  // width
  WriteBigEndian(huge.data() + 20, 1u << 20);  // height
  MendChunkCrc(&huge, 8);
  const Status status = Load(huge).status;
  EXPECT_TRUE(status == OutOfMemory || status == GenericError) << status;
}

TEST(ImageLoadTest, BrokenTiffDoesNotLoad) {
  const std::vector<uint8_t> good = MakeTiff({PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA,
                                              COMPRESSION_LZW, SAMPLEFORMAT_UINT, false, 64, 64});
  ASSERT_EQ(Load(good).status, Ok);
  // libtiff writes the directory after the pixel data; its offset is at byte 4.
  const uint32_t directory = uint32_t{good[4]} | uint32_t{good[5]} << 8 | uint32_t{good[6]} << 16 |
                             uint32_t{good[7]} << 24;
  ASSERT_GT(directory, 16u);

  std::vector<std::vector<uint8_t>> broken;
  broken.emplace_back(good.begin(), good.begin() + 8);          // header only
  broken.emplace_back(good.begin(), good.begin() + directory);  // no directory
  {
    std::vector<uint8_t> far_directory = good;
    far_directory[7] = 0x7F;  // directory offset beyond the end
    broken.push_back(far_directory);
  }
  {
    std::vector<uint8_t> bad_data = good;  // LZW data scrambled
    for (size_t i = 8; i < directory && i < 200; ++i)
      bad_data[i] ^= 0xA5;
    broken.push_back(bad_data);
  }
  {
    // Pixel data cut off: the strips point past the end of the file.
    std::vector<uint8_t> cut(good.begin() + static_cast<long>(directory), good.end());
    std::vector<uint8_t> moved(good.begin(), good.begin() + 8);
    moved[4] = 8;  // the directory now follows the header directly
    moved[5] = moved[6] = moved[7] = 0;
    moved.insert(moved.end(), cut.begin(), cut.end());
    broken.push_back(moved);
  }
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < broken.size(); ++i) {
    EXPECT_EQ(Load(broken[i]).status, GenericError) << "case " << i;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ImageLoadTest, FailingStreamAndNullArguments) {
  MemoryStream failing(MakePng({PNG_COLOR_TYPE_GRAY, 1}), /*fail_reads=*/true);
  GpImage* image = reinterpret_cast<GpImage*>(&failing);  // must be cleared
  EXPECT_EQ(GdipLoadImageFromStream(&failing, &image), Win32Error);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(GdipLoadImageFromStream(nullptr, &image), InvalidParameter);
  EXPECT_EQ(GdipLoadImageFromStream(&failing, nullptr), InvalidParameter);
  PixelFormat format = PixelFormatUndefined;
  EXPECT_EQ(GdipGetImagePixelFormat(nullptr, &format), InvalidParameter);
  EXPECT_EQ(GdipCloneImage(nullptr, &image), InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(nullptr), InvalidParameter);
}

TEST(ImageLoadTest, LoadsFromTheStreamsCurrentPosition) {
  std::vector<uint8_t> bytes = {1, 2, 3};
  const std::vector<uint8_t> png = MakePng({PNG_COLOR_TYPE_GRAY, 1});
  bytes.insert(bytes.end(), png.begin(), png.end());
  MemoryStream stream(bytes);
  uint8_t skipped[3];
  ULONG read = 0;
  ASSERT_EQ(stream.Read(skipped, 3, &read), S_OK);
  GpImage* image = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &image), Ok);
  GdipDisposeImage(image);
}

TEST(ImageTest, CloneKeepsThePixelFormatAndOutlivesTheOriginal) {
  MemoryStream stream(MakeTiff({PHOTOMETRIC_MINISWHITE, 1, 1}));
  std::unique_ptr<Image> clone;
  {
    Image image(&stream);
    ASSERT_EQ(image.GetLastStatus(), Ok);
    clone = image.Clone();
    ASSERT_NE(clone, nullptr);
  }
  EXPECT_EQ(clone->GetPixelFormat(), PixelFormat1bppIndexed);
  EXPECT_EQ(clone->GetLastStatus(), Ok);
}

TEST(ImageTest, AnImageThatDidNotLoadReportsWhy) {
  MemoryStream stream({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  Image image(&stream);
  EXPECT_EQ(image.GetLastStatus(), UnknownImageFormat);
  EXPECT_EQ(image.GetLastStatus(), Ok);  // reading the status resets it
  EXPECT_EQ(image.GetPixelFormat(), PixelFormatUndefined);
  EXPECT_EQ(image.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(image.Clone(), nullptr);
}

}  // namespace
