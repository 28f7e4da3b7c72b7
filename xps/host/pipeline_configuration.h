// The host's pipeline configuration: the filters it knows by name, with their
// libraries and class IDs, and how a --filter argument names a filter.
#pragma once

#include <optional>
#include <string>

#include "xps/platform/com/guid.h"

struct FilterChoice {
  std::string name;  // for messages: the short name, or the library path
  std::string library;
  CLSID clsid = GUID_NULL;
};

class PipelineConfiguration {
 public:
  // libraryFolder holds the known libraries (xpslayout.so, ...).
  explicit PipelineConfiguration(std::string libraryFolder);

  // "layout", "pattern@{...}", "/path/lib.so@{...}", "/path/xpslayout.so".
  // Empty, with why set, when the argument names no filter.
  std::optional<FilterChoice> Resolve(const std::string& argument, std::string* why) const;

  // "{E2C01CF3-B47E-4186-9D98-9C93FD3E10B1}" to a CLSID.
  static std::optional<CLSID> ParseClassId(const std::string& text);
  // The folder the known libraries are in for the running xpspipe: "lib" beside
  // the folder that holds the program (the build tree's bin/ and lib/).
  static std::string DefaultLibraryFolder();

 private:
  std::string libraryFolder_;
};
