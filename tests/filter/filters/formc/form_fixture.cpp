/*
 * Builds small XAML pages and dictionaries for the form tests, checks markup with the SAX reader,
 * and reads zip archives back as name and content pairs. The markup builders only join strings, so
 * a mistake in a body shows up when the result is parsed. The zip reader can skip leading bytes,
 * which lets it open the archive inside a form file.
 */
#include "tests/filter/filters/formc/form_fixture.h"

#include "tests/support/fake_read_stream.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_package.h"
#include "xps/filter/framework/com_ptr.h"
#include "xps/filter/framework/sequential_stream.h"
#include "xps/filter/framework/variant.h"
#include "xps/platform/com/create_instance.h"
#include "xps/platform/msxml/sax_interfaces.h"

namespace xps_test {

std::string FormTestPage(const std::string& body, const std::string& size) {
  return std::string(kDeclaration) + "<FixedPage xmlns=\"" + kXps + "\" xmlns:x=\"" + kKey + "\" " +
         size + " xml:lang=\"en-US\">" + body + "</FixedPage>";
}

// The attributes follow a closing quote directly, so a non-empty value must begin with a space.
std::string FormTestDictionary(const std::string& body, const std::string& attributes) {
  return std::string(kDeclaration) + "<ResourceDictionary xmlns=\"" + kXps + "\" xmlns:x=\"" +
         kKey + "\"" + attributes + ">" + body + "</ResourceDictionary>";
}

bool ParsesWithNamespaces(const std::string& markup) {
  // The SAX reader resolves every prefix of every element and attribute, and fails on
  // one that is not bound; it needs no handler to do so.
  CXDComPtr<ISAXXMLReader> reader;
  if (FAILED(CoCreateInstance(CLSID_SAXXMLReader60, nullptr, CLSCTX_ALL, IID_ISAXXMLReader,
                              reader.PutVoid()))) {
    return false;
  }
  CXDComPtr<ISequentialStream> input;
  if (FAILED(CXDSequentialStream::Create(FakeReadStream::Create(markup), input.Put())))
    return false;
  const CXDVariant source(input.Get());
  return SUCCEEDED(reader->parse(source.Get()));
}

std::optional<ZipEntries> ReadZipEntries(const std::string& path, size_t offset) {
  std::string zipPath = path;
  ScratchFolder copy;
  // The package is declared after this folder and so is destroyed before it, while the copied zip
  // still exists.
  if (offset != 0) {
    const std::string bytes = ReadWholeFile(path);
    // substr throws when the offset lies past the end, so a file that is too short is reported as
    // no archive.
    if (bytes.size() < offset)
      return std::nullopt;
    zipPath = copy.Path("package.zip");
    WriteWholeFile(zipPath, bytes.substr(offset));
  }
  TestPackage package(zipPath);
  if (!package.IsOpen())
    return std::nullopt;
  ZipEntries entries;
  for (const std::string& name : package.EntryNames())
    entries.emplace_back(name, package.Read(name));
  return entries;
}

}  // namespace xps_test
