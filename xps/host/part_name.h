// Part names of a package: "/Documents/1/Pages/1.fpage", compared without regard to
// ASCII case and percent-encoding, as packages require.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace part_name {

// Whether name is a well-formed part name; why says what is wrong when it is not.
bool IsValid(const std::string& name, std::string* why = nullptr);

// The form two names are compared by: percent-escapes decoded, ASCII lower case.
std::string Key(const std::string& name);

// Compares the keys of two names without making them, as Key(a) compares with
// Key(b): below, at or above zero. Each name may be given in two pieces, split
// just after a "/" (a folder and a leaf); the second piece may be empty.
int CompareKeys(std::string_view aFirst,
                std::string_view aSecond,
                std::string_view bFirst,
                std::string_view bSecond);

// The part a relationship target or a markup reference names, seen from the part
// source ("/" for the package itself). Fragments are dropped. Empty for an
// external URI or a target that leaves the package root or is malformed.
std::optional<std::string> Resolve(const std::string& source, const std::string& target);

// "/a/b.fpage" -> "/a/_rels/b.fpage.rels"; "/" -> "/_rels/.rels".
std::string RelationshipsPartOf(const std::string& source);
bool IsRelationshipsPart(const std::string& name);
// The key of the part whose relationships part name is ("/" for the package);
// empty when name is no relationships part name.
std::optional<std::string> RelationshipsSourceKey(const std::string& name);

// The extension of the last segment in lower case, without the dot; "" when none.
std::string Extension(const std::string& name);
// Everything up to and including the last "/".
std::string Folder(const std::string& name);

}  // namespace part_name
