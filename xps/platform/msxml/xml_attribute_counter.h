// Counts the attributes of each start tag, namespace declarations included, in the raw
// bytes of a document as they come, before libxml2 is given them: libxml2 compares every
// attribute of a tag with each one before it, so that one tag of many attributes costs
// the square of their number. The count stops a tag past the limit before libxml2 has
// seen it whole.
//
// The bytes may be cut into blocks anywhere. Quoted values (a '>' or '=' in a value is
// text), comments, CDATA sections, processing instructions and declarations count
// nothing. The cost is one look at each byte.
//
// The counter reads the markup characters where the document's encoding writes them as
// ASCII does: UTF-8 and the encodings that keep every byte below 0x80 for its ASCII
// character alone (US-ASCII, the ISO 8859 family, the Windows code pages 1250 to 1258,
// EUC-JP, EUC-KR, EUC-CN, KOI8-R and KOI8-U), and UTF-16 in either byte order. It cannot
// count a document in any other encoding (UCS-4, EBCDIC, or one declared as UTF-7,
// ISO-2022 or Shift_JIS, whose bytes below 0x80 may stand for other characters), which is
// therefore refused.
#pragma once

#include <cstddef>
#include <string>

class XmlAttributeCounter {
 public:
  enum class Verdict {
    kGoOn,
    // A start tag has more attributes than the limit.
    kTooManyAttributes,
    // The encoding is none the counter reads, or its declaration cannot be read.
    kUnreadableEncoding,
  };

  // declared_encoding_ignored: the parser is told to disregard the encoding the XML
  // declaration names, which then changes nothing here either.
  XmlAttributeCounter(size_t max_attributes, bool declared_encoding_ignored);

  // Scans the next bytes of the document. Once the answer is other than kGoOn, it stays
  // so and nothing more is scanned.
  Verdict Scan(const char* bytes, size_t count);

  Verdict verdict() const { return verdict_; }
  // The pieces of markup (tags, comments, CDATA sections, instructions, declarations)
  // whose end has been scanned so far.
  size_t markup_ends() const { return markup_ends_; }
  // The line (from 1) where the refused start tag begins.
  int line() const { return tag_line_; }

 private:
  enum class State {
    kText,
    kOpen,   // after '<'
    kTag,    // in a start tag, outside its values
    kValue,  // in a quoted value of a start tag
    kEndTag,
    kBang,      // after "<!"
    kBangDash,  // after "<!-"
    kComment,
    kCDataOpen,  // matching "[CDATA[" after "<!"
    kCData,
    kDeclaration,  // "<!DOCTYPE" and any other "<!" that is neither comment nor CDATA
    kInstruction,  // a processing instruction, the XML declaration among them
  };

  // Tells the byte layout from the first bytes, as libxml2 does.
  void Detect();
  void ScanUnits(const unsigned char* bytes, size_t count);
  void ScanBytes(const unsigned char* bytes, size_t count);
  void Step(unsigned c);
  void StepTag(unsigned c);
  // After a '<' in text.
  void Open();
  // At the '>' that ends a piece of markup.
  void EndMarkup() {
    state_ = State::kText;
    ++markup_ends_;
  }
  void StepInstruction(unsigned c);
  void EnterDeclaration(unsigned c);
  void StepDeclaration(unsigned c);
  void TakeXmlDeclaration();

  const size_t max_attributes_;
  const bool declared_encoding_ignored_;
  Verdict verdict_ = Verdict::kGoOn;

  // The first bytes, until there are enough to tell the layout.
  std::string probe_;
  bool detected_ = false;
  // Bytes a character takes (1 or 2) and, for 2, whether the low byte comes first.
  size_t width_ = 1;
  bool low_first_ = false;
  // The first byte of a two-byte character cut by a block boundary, or -1.
  int pending_ = -1;

  State state_ = State::kText;
  // The first character is '<', which may begin the XML declaration.
  bool declaration_possible_ = false;
  size_t attributes_ = 0;
  unsigned quote_ = 0;
  size_t run_ = 0;  // dashes, brackets or letters matched, as the state needs
  size_t depth_ = 0;
  bool question_ = false;
  // The text of a processing instruction at the start, which may be the XML declaration.
  bool reading_declaration_ = false;
  std::string declaration_;
  int line_ = 1;
  int tag_line_ = 1;
  size_t markup_ends_ = 0;
};
