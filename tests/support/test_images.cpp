/*
 * Builds small images by feeding one byte pattern to libpng or libtiff, whatever the pixel layout,
 * so the colours follow from how the layout reads 0x00 and 0xFF. PNG bytes are collected in a
 * vector through a write callback; TIFF bytes go through a temporary file that is read back after
 * closing. Errors inside the writers come back as false, so that the library handles are released
 * before MakePng or MakeTiff throws.
 */
#include "tests/support/test_images.h"

#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Bytes of one checker-pattern row: alternating runs of 0x00 and 0xFF bytes, so every
// layout shows two distinct colours.
std::vector<uint8_t> CheckerRow(size_t row_bytes, uint32_t y) {
  std::vector<uint8_t> row(row_bytes);
  for (size_t i = 0; i < row_bytes; ++i) {
    // Both the byte index and the row are halved, giving blocks two bytes wide and two rows high:
    // rows 0 and 1 start 00 00 FF FF, rows 2 and 3 start FF FF 00 00.
    row[i] = ((i / 2 + y / 2) % 2) != 0 ? 0xFF : 0x00;
  }
  return row;
}

void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// libpng requires that an error handler does not return; this jumps back to the setjmp in
// WritePng, which then returns false.
[[noreturn]] void OnPngWriteError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Everything with a destructor lives in MakePng, so the longjmp skips none.
bool WritePng(png_structp png,
              png_infop info,
              const PngOptions& options,
              std::vector<png_color>* palette,
              std::vector<uint8_t>* row) {
  // setjmp gives 0 when first called and 1 after an error, so it must come before the libpng calls
  // below that can fail.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_IHDR(png, info, options.width, options.height, options.bit_depth, options.color_type,
               options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (options.color_type == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette->data(), static_cast<int>(palette->size()));
    if (options.transparency) {
      // Entry 0 becomes fully transparent and entry 1 opaque; entries beyond the chunk count as
      // opaque.
      png_byte alpha[2] = {0, 255};
      png_set_tRNS(png, info, alpha, 2, nullptr);
    }
  } else if (options.transparency) {
    // The zeroed colour marks black, or grey level 0, as transparent, which is what the 0x00 bytes
    // of the pattern give.
    png_color_16 colour{};
    png_set_tRNS(png, info, nullptr, 0, &colour);
  }
  png_write_info(png, info);
  // This gives 7 passes for Adam7 and 1 otherwise. Each pass is handed all the full rows, and
  // libpng picks out the pixels it needs.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (uint32_t y = 0; y < options.height; ++y) {
      // The buffer holds two rows: y 0 and 1 use the first half, y 2 and 3 the second, then it
      // repeats, as CheckerRow would by row number.
      png_write_row(png, row->data() + (y % 4 < 2 ? 0 : row->size() / 2));
    }
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<uint8_t> MakePng(const PngOptions& options) {
  const int channels = options.color_type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                       : options.color_type == PNG_COLOR_TYPE_RGB        ? 3
                       : options.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                         : 1;
  // Rounds the bits up to whole bytes: 8 RGB pixels of 8 bits take 24 bytes, 5 grey pixels of 1
  // bit take 1.
  const size_t row_bytes = (size_t{options.width} * channels * options.bit_depth + 7) / 8;
  // Two rows of the checker pattern side by side; rows alternate between them.
  std::vector<uint8_t> rows = CheckerRow(row_bytes, 0);
  // Row 2 is the first that differs from row 0, since y is halved.
  const std::vector<uint8_t> odd = CheckerRow(row_bytes, 2);
  rows.insert(rows.end(), odd.begin(), odd.end());
  // As many palette entries as the depth can index, so every byte value is valid.
  std::vector<png_color> palette(
      options.color_type == PNG_COLOR_TYPE_PALETTE ? size_t{1} << options.bit_depth : 0,
      png_color{255, 0, 0});
  // Index 0 is black and the other entries red. At depth 4, a 0xFF byte is two pixels of index 15,
  // the last of 16 entries.
  if (!palette.empty())
    palette[0] = png_color{0, 0, 0};
  std::vector<uint8_t> out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngWriteError, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToVector, FlushNothing);
  const bool written = WritePng(png, info, options, &palette, &rows);
  // Runs on success and failure alike, so the throw below leaks nothing.
  png_destroy_write_struct(&png, &info);
  if (!written)
    throw std::runtime_error("writing the PNG failed");
  return out;
}

namespace {

// libtiff writes to a file; the bytes are read back and the file removed.
class TemporaryFile {
 public:
  TemporaryFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
            "/xps-test-image-XXXXXX";
    // mkstemp creates the file and writes its real name into path_. The descriptor is closed at
    // once because libtiff opens the file by name.
    const int fd = mkstemp(path_.data());
    if (fd < 0)
      throw std::runtime_error("mkstemp failed");
    close(fd);
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }
  std::vector<uint8_t> Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

// Must run before any pixels are written, because the tile and scanline sizes follow from these
// tags. Samples per pixel come before the extra samples, and bits per sample before the colour
// map, as libtiff uses the earlier values to check or size the later ones.
void SetTiffTags(TIFF* tiff, const TiffOptions& options) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, options.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, options.height);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, options.photometric);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, options.samples_per_pixel);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, options.bits_per_sample);
  TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, options.sample_format);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, options.compression);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (options.extra_sample >= 0) {
    const uint16_t kinds[1] = {static_cast<uint16_t>(options.extra_sample)};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
  }
  if (options.photometric == PHOTOMETRIC_YCBCR) {
    // Without this the default is 2 by 2 subsampling, where pixels share chroma samples and rows
    // are no longer plain runs of pixels.
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
  }
  if (options.photometric == PHOTOMETRIC_PALETTE) {
    std::vector<uint16_t> map(size_t{1} << options.bits_per_sample, 0);
    // Only the last entry is lit, and the same map serves red, green and blue, so all-ones indexes
    // show white and the rest black.
    map.back() = 0xFFFF;
    TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data(), map.data());
  }
  if (options.tiled) {
    // TIFF requires tile sides to be multiples of 16.
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 4);
  }
}

bool WriteTiffPixels(TIFF* tiff, const TiffOptions& options) {
  if (options.tiled) {
    const size_t tile_bytes = static_cast<size_t>(TIFFTileSize64(tiff));
    for (uint32_t y = 0; y < options.height; y += 16) {
      for (uint32_t x = 0; x < options.width; x += 16) {
        // Tiles at the right and bottom edges are written full size too: a width of 20 gives tiles
        // at x 0 and 16. As y is a multiple of 16, each tile starts with 0x00 bytes.
        std::vector<uint8_t> tile = CheckerRow(tile_bytes, y);
        if (TIFFWriteTile(tiff, tile.data(), x, y, 0, 0) < 0)
          return false;
      }
    }
    return true;
  }
  const size_t row_bytes = static_cast<size_t>(TIFFScanlineSize64(tiff));
  for (uint32_t y = 0; y < options.height; ++y) {
    std::vector<uint8_t> row = CheckerRow(row_bytes, y);
    if (TIFFWriteScanline(tiff, row.data(), y, 0) < 0)
      return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> MakeTiff(const TiffOptions& options) {
  // Declared first so that it is destroyed last, removing the file also when a throw below leaves
  // the function.
  TemporaryFile file;
  TIFF* tiff = TIFFOpen(file.path().c_str(), "w");
  if (tiff == nullptr)
    throw std::runtime_error("TIFFOpen failed");
  SetTiffTags(tiff, options);
  const bool written = WriteTiffPixels(tiff, options);
  // Closing writes out the remaining data and the directory, so it has to come before Read.
  TIFFClose(tiff);
  if (!written)
    throw std::runtime_error("writing the TIFF failed");
  return file.Read();
}
