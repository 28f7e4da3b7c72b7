#include "xps/platform/msxml/xml_attribute_counter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "xps/platform/msxml/xml_syntax.h"

namespace {

// libxml2 tells the encoding from the first four bytes.
constexpr size_t kProbeBytes = 4;
// Any character beyond ASCII: none of them is markup.
constexpr unsigned kNotAscii = 0x80;
// The XML declaration, its white space runs taken as one space. Real ones take some tens.
constexpr size_t kMaxDeclarationChars = 1024;

bool StartsWith(const std::string& bytes, std::initializer_list<unsigned char> pattern) {
  if (bytes.size() < pattern.size())
    return false;
  return std::equal(pattern.begin(), pattern.end(), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// name is prefix followed by a number from first to last.
bool IsNumbered(const std::string& name, std::string_view prefix, int first, int last) {
  if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() ||
      name.size() > prefix.size() + 2) {
    return false;
  }
  int number = 0;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9')
      return false;
    number = number * 10 + (name[i] - '0');
  }
  const bool leadingZero = name.size() > prefix.size() + 1 && name[prefix.size()] == '0';
  return number >= first && number <= last && !leadingZero;
}

// Encodings in which every byte below 0x80 is its ASCII character and nothing else.
bool KeepsAscii(const std::string& name) {
  static constexpr std::string_view kNames[] = {
      "us-ascii", "ascii", "latin1", "euc-jp", "euc-kr", "euc-cn", "gb2312", "koi8-r", "koi8-u",
  };
  for (std::string_view known : kNames) {
    if (name == known)
      return true;
  }
  return IsNumbered(name, "iso-8859-", 1, 16) || IsNumbered(name, "iso8859-", 1, 16) ||
         IsNumbered(name, "iso_8859-", 1, 16) || IsNumbered(name, "windows-125", 0, 8) ||
         IsNumbered(name, "cp125", 0, 8);
}

// The value of the pseudo-attribute "encoding" of a declaration, or empty.
std::string_view EncodingName(std::string_view declaration) {
  size_t at = declaration.find("encoding");
  if (at == std::string_view::npos)
    return {};
  at += std::strlen("encoding");
  auto skipSpace = [&] {
    while (at < declaration.size() && declaration[at] == ' ')
      ++at;
  };
  skipSpace();
  if (at >= declaration.size() || declaration[at] != '=')
    return {};
  ++at;
  skipSpace();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
    return {};
  const char quote = declaration[at++];
  const size_t end = declaration.find(quote, at);
  if (end == std::string_view::npos)
    return {};
  return declaration.substr(at, end - at);
}

// Line feeds in the bytes.
int CountLines(const unsigned char* bytes, size_t count) {
  int lines = 0;
  for (const unsigned char* end = bytes + count;
       (bytes = static_cast<const unsigned char*>(std::memchr(bytes, '\n', end - bytes)));
       ++bytes) {
    ++lines;
  }
  return lines;
}

// The bytes that can change the state in a start tag: the quotes and '>'.
struct StopTables {
  bool tag[256] = {};
  StopTables() {
    for (unsigned char c : {'"', '\'', '>'})
      tag[c] = true;
  }
};

const StopTables& Stops() {
  static const StopTables kTables;
  return kTables;
}

}  // namespace

XmlAttributeCounter::XmlAttributeCounter(size_t max_attributes, bool declared_encoding_ignored)
    : max_attributes_(max_attributes), declared_encoding_ignored_(declared_encoding_ignored) {}

XmlAttributeCounter::Verdict XmlAttributeCounter::Scan(const char* bytes, size_t count) {
  if (verdict_ != Verdict::kGoOn)
    return verdict_;
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
  if (!detected_) {
    const size_t taken = std::min(count, kProbeBytes - probe_.size());
    probe_.append(bytes, taken);
    data += taken;
    count -= taken;
    if (probe_.size() < kProbeBytes)
      return verdict_;
    Detect();
  }
  if (verdict_ == Verdict::kGoOn)
    ScanUnits(data, count);
  return verdict_;
}

void XmlAttributeCounter::Detect() {
  detected_ = true;
  // UCS-4 in its four byte orders, and EBCDIC.
  if (StartsWith(probe_, {0x00, 0x00, 0x00, 0x3C}) ||
      StartsWith(probe_, {0x3C, 0x00, 0x00, 0x00}) ||
      StartsWith(probe_, {0x00, 0x00, 0x3C, 0x00}) ||
      StartsWith(probe_, {0x00, 0x3C, 0x00, 0x00}) ||
      StartsWith(probe_, {0x4C, 0x6F, 0xA7, 0x94})) {
    verdict_ = Verdict::kUnreadableEncoding;
    return;
  }
  size_t mark = 0;
  if (StartsWith(probe_, {0x3C, 0x00, 0x3F, 0x00})) {
    width_ = 2;
    low_first_ = true;
  } else if (StartsWith(probe_, {0x00, 0x3C, 0x00, 0x3F})) {
    width_ = 2;
  } else if (StartsWith(probe_, {0xEF, 0xBB, 0xBF})) {
    mark = 3;
  } else if (StartsWith(probe_, {0xFE, 0xFF})) {
    width_ = 2;
    mark = 2;
  } else if (StartsWith(probe_, {0xFF, 0xFE})) {
    width_ = 2;
    low_first_ = true;
    mark = 2;
  }
  // The XML declaration is an instruction at the very start; its '<' is in the probe.
  if (width_ == 1)
    declaration_possible_ = probe_[mark] == '<';
  else
    declaration_possible_ =
        probe_.compare(mark, 2, low_first_ ? std::string("<\0", 2) : std::string("\0<", 2)) == 0;
  const std::string probe = std::move(probe_);
  ScanUnits(reinterpret_cast<const unsigned char*>(probe.data()) + mark, probe.size() - mark);
}

void XmlAttributeCounter::ScanUnits(const unsigned char* bytes, size_t count) {
  if (width_ == 1)
    return ScanBytes(bytes, count);
  for (size_t i = 0; i < count && verdict_ == Verdict::kGoOn; ++i) {
    if (pending_ < 0) {
      pending_ = bytes[i];
      continue;
    }
    const unsigned first = static_cast<unsigned>(pending_);
    const unsigned second = bytes[i];
    pending_ = -1;
    const unsigned unit = low_first_ ? first | second << 8 : first << 8 | second;
    if (unit == '\n')
      ++line_;
    Step(unit < kNotAscii ? unit : kNotAscii);
    if (state_ == State::kOpen)
      tag_line_ = line_;
  }
}

// The states most bytes of markup are in (text, a start tag, a value) are stepped here
// without a call, text and values skipped by memchr and tags by the table of their stops; lines are
// counted once a block, not byte by byte: up to the '<' of the tag last begun in it, and through
// the whole block.
void XmlAttributeCounter::ScanBytes(const unsigned char* bytes, size_t count) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  const bool* const tagStops = Stops().tag;
  size_t opened = kNone;
  for (size_t i = 0; i < count; ++i) {
    if (state_ == State::kText || state_ == State::kValue) {
      const void* end = std::memchr(bytes + i, state_ == State::kText ? '<' : quote_, count - i);
      if (end == nullptr)
        break;
      i = static_cast<size_t>(static_cast<const unsigned char*>(end) - bytes);
      if (state_ == State::kText) {
        Open();
        opened = i;
      } else {
        state_ = State::kTag;
      }
      continue;
    }
    if (state_ != State::kTag) {
      Step(bytes[i] < kNotAscii ? bytes[i] : kNotAscii);
      if (verdict_ != Verdict::kGoOn)
        break;
      continue;
    }
    while (i < count && !tagStops[bytes[i]])
      ++i;
    if (i == count)
      break;
    StepTag(bytes[i]);
    if (verdict_ != Verdict::kGoOn)
      break;
  }
  if (opened != kNone)
    tag_line_ = line_ + CountLines(bytes, opened);
  line_ += CountLines(bytes, count);
}

// Each attribute has one quoted value: its opening quote counts it, and so a tag stops the
// scan twice an attribute.
inline void XmlAttributeCounter::StepTag(unsigned c) {
  if (c == '"' || c == '\'') {
    quote_ = c;
    state_ = State::kValue;
    if (++attributes_ > max_attributes_)
      verdict_ = Verdict::kTooManyAttributes;
  } else if (c == '>') {
    EndMarkup();
  }
}

void XmlAttributeCounter::Open() {
  state_ = State::kOpen;
  reading_declaration_ = declaration_possible_;
  declaration_possible_ = false;
}

void XmlAttributeCounter::Step(unsigned c) {
  switch (state_) {
    case State::kText:
      if (c == '<')
        Open();
      return;
    case State::kOpen:
      if (c == '/') {
        state_ = State::kEndTag;
      } else if (c == '!') {
        state_ = State::kBang;
      } else if (c == '?') {
        state_ = State::kInstruction;
        question_ = false;
        declaration_.clear();
        return;  // reading_declaration_ stays for the instruction
      } else {
        state_ = State::kTag;
        attributes_ = 0;
        Step(c);
      }
      reading_declaration_ = false;
      return;
    case State::kTag:
      StepTag(c);
      return;
    case State::kValue:
      if (c == quote_)
        state_ = State::kTag;
      return;
    case State::kEndTag:
      if (c == '>')
        EndMarkup();
      return;
    case State::kBang:
      if (c == '-') {
        state_ = State::kBangDash;
      } else if (c == '[') {
        state_ = State::kCDataOpen;
        run_ = 0;
      } else {
        EnterDeclaration(c);
      }
      return;
    case State::kBangDash:
      if (c == '-') {
        state_ = State::kComment;
        run_ = 0;
      } else {
        EnterDeclaration(c);
      }
      return;
    case State::kComment:
    case State::kCData: {
      // "-->" or "]]>": the '>' after two of the closing character at least.
      const unsigned closing = state_ == State::kComment ? '-' : ']';
      if (c == closing) {
        ++run_;
        return;
      }
      if (c == '>' && run_ >= 2)
        EndMarkup();
      run_ = 0;
      return;
    }
    case State::kCDataOpen: {
      static constexpr std::string_view kWord = "CDATA[";
      if (c == static_cast<unsigned char>(kWord[run_])) {
        if (++run_ == kWord.size()) {
          state_ = State::kCData;
          run_ = 0;
        }
        return;
      }
      EnterDeclaration(c);
      return;
    }
    case State::kDeclaration:
      StepDeclaration(c);
      return;
    case State::kInstruction:
      StepInstruction(c);
      return;
  }
}

// Any "<!" that is neither a comment nor a CDATA section, from its character c on.
void XmlAttributeCounter::EnterDeclaration(unsigned c) {
  state_ = State::kDeclaration;
  quote_ = 0;
  depth_ = 0;
  StepDeclaration(c);
}

// A document type declaration ends at the '>' outside its quoted texts and its internal
// subset; the readers refuse it as soon as it is read, so nothing after it is parsed.
void XmlAttributeCounter::StepDeclaration(unsigned c) {
  if (quote_ != 0) {
    if (c == quote_)
      quote_ = 0;
    return;
  }
  if (c == '"' || c == '\'') {
    quote_ = c;
  } else if (c == '[') {
    ++depth_;
  } else if (c == ']') {
    if (depth_ > 0)
      --depth_;
  } else if (c == '>' && depth_ == 0) {
    EndMarkup();
  }
}

void XmlAttributeCounter::StepInstruction(unsigned c) {
  if (c == '>' && question_) {
    EndMarkup();
    if (reading_declaration_)
      TakeXmlDeclaration();
    reading_declaration_ = false;
    return;
  }
  question_ = c == '?';
  if (!reading_declaration_)
    return;
  const bool space = IsXmlWhiteSpace(c);
  if (space && !declaration_.empty() && declaration_.back() == ' ')
    return;
  if (declaration_.size() >= kMaxDeclarationChars) {
    verdict_ = Verdict::kUnreadableEncoding;
    return;
  }
  declaration_.push_back(space ? ' ' : static_cast<char>(c));
}

// libxml2 decodes the rest of the document in the encoding the declaration names, except
// that it keeps the encoding it found for UTF-8 and UTF-16.
void XmlAttributeCounter::TakeXmlDeclaration() {
  const std::string_view text = declaration_;
  if (text.compare(0, 4, "xml ") != 0 || declared_encoding_ignored_)
    return;
  const std::string name = Lower(EncodingName(text));
  if (name.empty() || name == "utf-8" || name == "utf8" || name == "utf-16" || name == "utf16")
    return;
  if (width_ == 2 ? name == (low_first_ ? "utf-16le" : "utf-16be") : KeepsAscii(name))
    return;
  verdict_ = Verdict::kUnreadableEncoding;
}
