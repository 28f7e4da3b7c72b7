#include "xps/host/pipeline_configuration.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "xps/host/text.h"

namespace {

struct KnownFilter {
  const char* name;
  const char* library;
  const char* clsid;
};

// The filters of this system, by the names the command line gives them.
constexpr KnownFilter kKnownFilters[] = {
    {"layout", "xpslayout.so", "{E2C01CF3-B47E-4186-9D98-9C93FD3E10B1}"},
    {"formcreate", "xpsformcreate.so", "{9AF58A28-4948-4BEF-9079-761035F7C1D3}"},
    {"pattern", "xpspattern.so", "{AAAED996-1286-49FD-8172-D573DE94D444}"},
};

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

PipelineConfiguration::PipelineConfiguration(std::string libraryFolder)
    : libraryFolder_(std::move(libraryFolder)) {}

std::optional<CLSID> PipelineConfiguration::ParseClassId(const std::string& braced) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (braced.size() != 38 || braced.front() != '{' || braced.back() != '}')
    return std::nullopt;
  std::string digits;
  for (size_t i = 1; i + 1 < braced.size(); ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash != (braced[i] == '-'))
      return std::nullopt;
    if (!dash) {
      if (text::HexDigitValue(braced[i]) < 0)
        return std::nullopt;
      digits.push_back(braced[i]);
    }
  }
  auto value = [&](size_t from, size_t count) {
    uint32_t result = 0;
    for (size_t i = from; i < from + count; ++i)
      result = result * 16 + text::HexDigitValue(digits[i]);
    return result;
  };
  CLSID clsid;
  clsid.Data1 = value(0, 8);
  clsid.Data2 = static_cast<uint16_t>(value(8, 4));
  clsid.Data3 = static_cast<uint16_t>(value(12, 4));
  for (size_t i = 0; i < 8; ++i)
    clsid.Data4[i] = static_cast<uint8_t>(value(16 + 2 * i, 2));
  return clsid;
}

std::optional<FilterChoice> PipelineConfiguration::Resolve(const std::string& argument,
                                                           std::string* why) const {
  std::string target = argument;
  std::optional<CLSID> clsid;
  const size_t at = argument.rfind("@{");
  if (at != std::string::npos) {
    target = argument.substr(0, at);
    clsid = ParseClassId(argument.substr(at + 1));
    if (!clsid) {
      *why = "\"" + argument.substr(at + 1) +
             "\" is not a class ID like {E2C01CF3-B47E-4186-9D98-9C93FD3E10B1}";
      return std::nullopt;
    }
  }
  if (target.empty()) {
    *why = "no filter named before the class ID";
    return std::nullopt;
  }
  const bool isPath = target.find('/') != std::string::npos ||
                      (target.size() > 3 && target.compare(target.size() - 3, 3, ".so") == 0);
  for (const KnownFilter& known : kKnownFilters) {
    const bool byName = !isPath && target == known.name;
    const bool byLibrary = isPath && BaseName(target) == known.library;
    if (byName || byLibrary) {
      FilterChoice choice;
      choice.name = byName ? known.name : target;
      choice.library = byName ? libraryFolder_ + "/" + known.library : target;
      choice.clsid = clsid.value_or(*ParseClassId(known.clsid));
      return choice;
    }
  }
  if (!isPath) {
    *why =
        "\"" + target + "\" is not a filter name (layout, formcreate or pattern) or a library path";
    return std::nullopt;
  }
  if (!clsid) {
    *why = target + " is not a library of this system: name its class as " + target + "@{CLSID}";
    return std::nullopt;
  }
  FilterChoice choice;
  choice.name = target;
  choice.library = target.find('/') == std::string::npos ? "./" + target : target;
  choice.clsid = *clsid;
  return choice;
}

std::string PipelineConfiguration::DefaultLibraryFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0)
    return "lib";
  std::string program(path, static_cast<size_t>(length));
  const std::string folder = program.substr(0, program.rfind('/'));
  return folder.substr(0, folder.rfind('/') + 1) + "lib";
}
