// The forms in which markup names a part, beside a plain part name: a font reference
// with a face index after "#" ("/Fonts/a.ttf#0"), an image source that pairs an image
// with the colour profile it is converted from ("{ColorConvertedBitmap IMAGE PROFILE}"),
// and a URI of a scheme of its own ("http://...") that names nothing in the package.
#pragma once

#include <string>
#include <string_view>

// The reference without its fragment, and the fragment with its "#" (empty when none).
void SplitFragment(std::u16string_view reference,
                   std::u16string_view* part,
                   std::u16string_view* fragment);

// True for "{ColorConvertedBitmap IMAGE PROFILE}" (blanks, tabs and line ends around the
// words), with the two references; false for any other value.
bool SplitColorConvertedBitmap(std::u16string_view value,
                               std::u16string_view* image,
                               std::u16string_view* profile);
// "{ColorConvertedBitmap IMAGE PROFILE}" of the two references.
std::u16string JoinColorConvertedBitmap(std::u16string_view image, std::u16string_view profile);

// True for a URI that begins with a scheme ("http:", "file:"): it names no part.
bool HasUriScheme(std::u16string_view reference);
