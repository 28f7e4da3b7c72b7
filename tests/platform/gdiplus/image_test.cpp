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
#include "xps/platform/gdiplus/image_limits.h"

using namespace Gdiplus;

namespace {

// A read-only, seekable IStream over bytes in memory, optionally followed by a tail of
// zero bytes that is never stored; it counts the bytes it hands out, and its reads can
// be made to fail after some bytes.
class MemoryStream final : public xps_test::StreamStubs<IStream> {
 public:
  explicit MemoryStream(std::vector<uint8_t> bytes, uint64_t zero_tail = 0)
      : bytes_(std::move(bytes)), size_(bytes_.size() + zero_tail) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the test's stack; the count shows who holds it.
  ULONG AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG Release() override { return static_cast<ULONG>(--references_); }
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (offset_ >= fail_after_)
      return E_FAIL;
    const uint64_t end = std::min(size_, fail_after_);
    const size_t count = static_cast<size_t>(std::min<uint64_t>(cb, end - std::min(end, offset_)));
    auto* target = static_cast<uint8_t*>(pv);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t at = offset_ + i;
      target[i] = at < bytes_.size() ? bytes_[static_cast<size_t>(at)] : 0;
    }
    offset_ += count;
    bytes_read_ += count;
    if (pcbRead != nullptr)
      *pcbRead = static_cast<ULONG>(count);
    return count < cb ? S_FALSE : S_OK;
  }
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    const int64_t base = origin == STREAM_SEEK_SET   ? 0
                         : origin == STREAM_SEEK_CUR ? static_cast<int64_t>(offset_)
                         : origin == STREAM_SEEK_END ? static_cast<int64_t>(size_)
                                                     : -1;
    if (base < 0 || base + move.QuadPart < 0)
      return STG_E_INVALIDFUNCTION;
    offset_ = static_cast<uint64_t>(base + move.QuadPart);
    if (position != nullptr)
      position->QuadPart = offset_;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG, ULONG*) override { return STG_E_INVALIDFUNCTION; }

  // Reads at or after byte `bytes` fail.
  void FailReadsAfter(uint64_t bytes) { fail_after_ = bytes; }
  uint64_t bytes_read() const { return bytes_read_; }
  int references() const { return references_; }

 private:
  int references_ = 0;
  std::vector<uint8_t> bytes_;
  uint64_t size_;
  uint64_t offset_ = 0;
  uint64_t bytes_read_ = 0;
  uint64_t fail_after_ = UINT64_MAX;
};

// What loading bytes and then validating the image answer, and the pixel format.
struct LoadResult {
  Status status;  // of the load
  PixelFormat format;
  Status validation;  // of GdipImageForceValidation, after a load that worked
};

LoadResult Load(const std::vector<uint8_t>& bytes) {
  MemoryStream stream(bytes);
  GpImage* image = nullptr;
  const Status status = GdipLoadImageFromStream(&stream, &image);
  PixelFormat format = PixelFormatUndefined;
  Status validation = status;
  if (status == Ok) {
    EXPECT_EQ(GdipGetImagePixelFormat(image, &format), Ok);
    validation = GdipImageForceValidation(image);
    EXPECT_EQ(GdipDisposeImage(image), Ok);
  } else {
    EXPECT_EQ(image, nullptr);
  }
  return {status, format, validation};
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
  EXPECT_EQ(result.validation, Ok);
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
    EXPECT_EQ(result.validation, Ok);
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

// A damaged image and where the damage shows: a broken header stops the load, broken
// image data only the decoding of the pixels, which loading leaves for later.
struct BrokenCase {
  std::vector<uint8_t> bytes;
  Status load;
  Status validation;  // when the load works
};

void ExpectBrokenCases(const std::vector<BrokenCase>& cases) {
  testing::internal::CaptureStderr();
  for (size_t i = 0; i < cases.size(); ++i) {
    const LoadResult result = Load(cases[i].bytes);
    EXPECT_EQ(result.status, cases[i].load) << "case " << i;
    if (cases[i].load == Ok) {
      EXPECT_EQ(result.validation, cases[i].validation) << "case " << i;
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t size) {
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(size));
}

TEST(ImageLoadTest, BrokenPngFailsToLoadOrToDecode) {
  const std::vector<uint8_t> good = MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 64, 64});
  ASSERT_EQ(Load(good).validation, Ok);
  const size_t idat = FindChunk(good, "IDAT");
  const size_t iend = FindChunk(good, "IEND");

  std::vector<BrokenCase> cases;
  cases.push_back({Prefix(good, 8), GenericError, Ok});          // signature only
  cases.push_back({Prefix(good, 20), GenericError, Ok});         // inside IHDR
  cases.push_back({Prefix(good, idat + 20), Ok, GenericError});  // inside IDAT
  cases.push_back({Prefix(good, iend), Ok, GenericError});       // no IEND
  {
    std::vector<uint8_t> bad_crc = good;
    bad_crc[16] ^= 0x01;  // a byte of the width, without mending the CRC
    cases.push_back({bad_crc, GenericError, Ok});
  }
  {
    std::vector<uint8_t> bad_data = good;  // compressed data scrambled, CRC mended
    for (size_t i = idat + 10; i < idat + 30; ++i)
      bad_data[i] ^= 0x5A;
    MendChunkCrc(&bad_data, idat);
    cases.push_back({bad_data, Ok, GenericError});
  }
  {
    std::vector<uint8_t> bad_depth = good;  // RGBA with 3 bits per sample is no PNG
    bad_depth[24] = 3;
    MendChunkCrc(&bad_depth, 8);
    cases.push_back({bad_depth, GenericError, Ok});
  }
  ExpectBrokenCases(cases);
}

TEST(ImageLoadTest, PngBeyondTheSizeLimitDoesNotLoad) {
  std::vector<uint8_t> huge = MakePng({PNG_COLOR_TYPE_GRAY, 1});
  WriteBigEndian(huge.data() + 16, 1u << 20);  // width
  WriteBigEndian(huge.data() + 20, 1u << 20);  // height
  MendChunkCrc(&huge, 8);
  const Status status = Load(huge).status;
  EXPECT_TRUE(status == OutOfMemory || status == GenericError) << status;
}

TEST(ImageLoadTest, BrokenTiffFailsToLoadOrToDecode) {
  const std::vector<uint8_t> good = MakeTiff({PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA,
                                              COMPRESSION_LZW, SAMPLEFORMAT_UINT, false, 64, 64});
  ASSERT_EQ(Load(good).validation, Ok);
  // libtiff writes the directory after the pixel data; its offset is at byte 4.
  const uint32_t directory = uint32_t{good[4]} | uint32_t{good[5]} << 8 | uint32_t{good[6]} << 16 |
                             uint32_t{good[7]} << 24;
  ASSERT_GT(directory, 16u);

  std::vector<BrokenCase> cases;
  cases.push_back({Prefix(good, 8), GenericError, Ok});          // header only
  cases.push_back({Prefix(good, directory), GenericError, Ok});  // no directory
  {
    std::vector<uint8_t> far_directory = good;
    far_directory[7] = 0x7F;  // directory offset beyond the end
    cases.push_back({far_directory, GenericError, Ok});
  }
  {
    std::vector<uint8_t> bad_data = good;  // LZW data scrambled
    for (size_t i = 8; i < directory && i < 200; ++i)
      bad_data[i] ^= 0xA5;
    cases.push_back({bad_data, Ok, GenericError});
  }
  // The directory moved to follow the header directly, so that the pixel data, and
  // whatever the directory keeps out of line, lie past the end of the file.
  auto moved_directory = [](const std::vector<uint8_t>& tiff) {
    const uint32_t at = uint32_t{tiff[4]} | uint32_t{tiff[5]} << 8 | uint32_t{tiff[6]} << 16 |
                        uint32_t{tiff[7]} << 24;
    std::vector<uint8_t> moved = Prefix(tiff, 8);
    moved[4] = 8;
    moved[5] = moved[6] = moved[7] = 0;
    moved.insert(moved.end(), tiff.begin() + static_cast<long>(at), tiff.end());
    return moved;
  };
  // Four 8-bit samples keep their bit depths out of line: the directory is broken.
  cases.push_back({moved_directory(good), GenericError, Ok});
  // A bilevel image has every value in the directory itself: only the pixels are missing.
  cases.push_back({moved_directory(MakeTiff({PHOTOMETRIC_MINISWHITE, 1, 1})), Ok, GenericError});
  ExpectBrokenCases(cases);
}

// Loading and the pixel format cost what the header costs, whatever the image data
// holds, and the pixels are read only when they are asked for.
TEST(ImageLoadTest, LoadReadsTheHeaderOnly) {
  const std::vector<uint8_t> png = MakePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false, 1024, 1024});
  const std::vector<uint8_t> tiff =
      MakeTiff({PHOTOMETRIC_RGB, 4, 8, EXTRASAMPLE_UNASSALPHA, COMPRESSION_NONE, SAMPLEFORMAT_UINT,
                false, 512, 512});
  // Up to the first data chunk's type, and the signature once more: it is read first
  // to tell the format.
  const size_t png_header = FindChunk(png, "IDAT") + 8 + 8;
  // The TIFF's directory and its values: a few hundred bytes after a megabyte of strips.
  const size_t tiff_header = 8 + 4096;
  for (const auto& [bytes, header_bytes] :
       {std::make_pair(png, png_header), std::make_pair(tiff, tiff_header)}) {
    SCOPED_TRACE(header_bytes == png_header ? "PNG" : "TIFF");
    MemoryStream stream(bytes);
    Image image(&stream);
    ASSERT_EQ(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_LE(stream.bytes_read(), header_bytes);
    EXPECT_GT(bytes.size(), 100 * header_bytes);
  }
}

TEST(ImageLoadTest, AnImageCutAfterItsHeaderStillGivesItsPixelFormat) {
  const std::vector<uint8_t> png = MakePng({PNG_COLOR_TYPE_PALETTE, 1, false, false, 512, 512});
  MemoryStream stream(Prefix(png, FindChunk(png, "IDAT") + 8));
  GpImage* image = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &image), Ok);
  PixelFormat format = PixelFormatUndefined;
  EXPECT_EQ(GdipGetImagePixelFormat(image, &format), Ok);
  EXPECT_EQ(format, PixelFormat1bppIndexed);
  testing::internal::CaptureStderr();
  EXPECT_EQ(GdipImageForceValidation(image), GenericError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  GdipDisposeImage(image);
}

// 500 MB of zeros behind a PNG signature: refused from the first chunk, which is no
// header, without reading on.
TEST(ImageLoadTest, ZerosBehindAPngSignatureAreRefusedAtTheFirstChunk) {
  std::vector<uint8_t> signature = Prefix(MakePng({PNG_COLOR_TYPE_GRAY, 1}), 8);
  MemoryStream stream(signature, uint64_t{500} * 1000 * 1000);
  GpImage* image = nullptr;
  EXPECT_EQ(GdipLoadImageFromStream(&stream, &image), GenericError);
  EXPECT_EQ(image, nullptr);
  EXPECT_LE(stream.bytes_read(), 64u);
}

// Chunks before the image data beyond the header limit: the load stops at the limit.
TEST(ImageLoadTest, AHeaderBeyondTheLimitIsRefused) {
  const std::vector<uint8_t> png = MakePng({PNG_COLOR_TYPE_GRAY, 1});
  const size_t idat = FindChunk(png, "IDAT");
  const uint32_t length = static_cast<uint32_t>(kMaxImageHeaderBytes);
  // A private ancillary chunk, which a reader skips by reading through it.
  std::vector<uint8_t> chunk(12 + length, 0);
  WriteBigEndian(chunk.data(), length);
  std::memcpy(chunk.data() + 4, "prVt", 4);
  std::vector<uint8_t> bytes = Prefix(png, idat);
  const size_t at = bytes.size();
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  MendChunkCrc(&bytes, at);
  bytes.insert(bytes.end(), png.begin() + static_cast<long>(idat), png.end());

  MemoryStream stream(bytes);
  GpImage* image = nullptr;
  EXPECT_EQ(GdipLoadImageFromStream(&stream, &image), OutOfMemory);
  EXPECT_EQ(image, nullptr);
  EXPECT_LE(stream.bytes_read(), kMaxImageHeaderBytes + 8);
}

TEST(ImageLoadTest, FailingStreamAndNullArguments) {
  const std::vector<uint8_t> png = MakePng({PNG_COLOR_TYPE_GRAY, 1});
  MemoryStream failing(png);
  failing.FailReadsAfter(0);
  GpImage* image = reinterpret_cast<GpImage*>(&failing);  // must be cleared
  EXPECT_EQ(GdipLoadImageFromStream(&failing, &image), Win32Error);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(GdipLoadImageFromStream(nullptr, &image), InvalidParameter);
  EXPECT_EQ(GdipLoadImageFromStream(&failing, nullptr), InvalidParameter);
  PixelFormat format = PixelFormatUndefined;
  EXPECT_EQ(GdipGetImagePixelFormat(nullptr, &format), InvalidParameter);
  EXPECT_EQ(GdipImageForceValidation(nullptr), InvalidParameter);
  EXPECT_EQ(GdipCloneImage(nullptr, &image), InvalidParameter);
  EXPECT_EQ(GdipDisposeImage(nullptr), InvalidParameter);

  // A stream that fails after the header: the load works, the decoding does not.
  MemoryStream failing_later(png);
  failing_later.FailReadsAfter(FindChunk(png, "IDAT") + 8);
  ASSERT_EQ(GdipLoadImageFromStream(&failing_later, &image), Ok);
  EXPECT_EQ(GdipImageForceValidation(image), Win32Error);
  GdipDisposeImage(image);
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
  EXPECT_EQ(GdipImageForceValidation(image), Ok);  // the pixels too, after the header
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

// The pixels are read from the stream later, so the image and each clone hold a
// reference to it until they are disposed of.
TEST(ImageTest, TheImageAndItsClonesHoldTheirStream) {
  MemoryStream stream(MakePng({PNG_COLOR_TYPE_PALETTE, 1}));
  GpImage* image = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(&stream, &image), Ok);
  EXPECT_EQ(stream.references(), 1);
  GpImage* clone = nullptr;
  ASSERT_EQ(GdipCloneImage(image, &clone), Ok);
  EXPECT_EQ(stream.references(), 2);
  EXPECT_EQ(GdipDisposeImage(image), Ok);
  EXPECT_EQ(stream.references(), 1);
  EXPECT_EQ(GdipImageForceValidation(clone), Ok);
  EXPECT_EQ(GdipDisposeImage(clone), Ok);
  EXPECT_EQ(stream.references(), 0);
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
