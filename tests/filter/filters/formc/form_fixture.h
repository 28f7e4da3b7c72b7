// What the form-create tests share beyond the fake pipeline: the markup of the pages and
// remote dictionaries they give the filter, the ZIP package of a form file read behind
// its header, and its markup parsed with namespaces.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xps_test {

inline constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
inline constexpr char kXps[] = "http://schemas.microsoft.com/xps/2005/06";
// The namespace of resource keys, which the pages and dictionaries bind to x.
inline constexpr char kKey[] = "http://schemas.microsoft.com/xps/2005/06/resourcedictionary-key";
inline constexpr char16_t kPageUri[] = u"/Documents/1/Pages/1.fpage";

// A FixedPage of the XPS namespace that binds x to the key namespace, of the size that
// size gives (its Width and Height attributes) and with body inside.
std::string FormTestPage(const std::string& body,
                         const std::string& size = "Width=\"816\" Height=\"1056\"");
// A remote ResourceDictionary of the XPS namespace that binds x to the key namespace,
// with the attributes (each after a blank) on its root and body inside.
std::string FormTestDictionary(const std::string& body, const std::string& attributes = "");

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Whether markup parses with its namespaces (every prefix bound), as a reader of the
// form must read it.
bool ParsesWithNamespaces(const std::string& markup);

// The entries (name, bytes) of the ZIP file that begins offset bytes into the file, in
// directory order; nullopt when there is no readable ZIP there.
std::optional<ZipEntries> ReadZipEntries(const std::string& path, size_t offset = 0);

}  // namespace xps_test
