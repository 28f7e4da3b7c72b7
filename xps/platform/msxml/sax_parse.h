// One parse of the SAX reader: feeds a stream to libxml2's push parser block by block
// and turns libxml2's namespace-aware (SAX2) events into ISAXContentHandler calls.
// libxml2 hands attribute values over as pointers into its input wherever no reference
// needs replacing, so a value is decoded from there straight into the attribute list,
// never copied first.
#pragma once

#include <libxml/parser.h>

#include <memory>
#include <string>
#include <string_view>

#include "xps/platform/com/stream.h"
#include "xps/platform/msxml/sax_attributes.h"
#include "xps/platform/msxml/sax_com_owner.h"
#include "xps/platform/msxml/sax_interfaces.h"
#include "xps/platform/msxml/sax_namespace_scope.h"
#include "xps/platform/msxml/sax_start_tag.h"
#include "xps/platform/msxml/sax_utf16_text.h"
#include "xps/platform/msxml/xml_error_scope.h"
#include "xps/platform/msxml/xml_push_parser.h"

class SaxParse {
 public:
  // Bytes read from the stream and handed to libxml2 at a time: the parser holds little
  // more than one block and the current tag, so memory stays flat however long the page.
  static constexpr ULONG kReadBlockBytes = 64 * 1024;

  // handler may be null: the document is then only checked.
  explicit SaxParse(ISAXContentHandler* handler);
  ~SaxParse();
  SaxParse(const SaxParse&) = delete;
  SaxParse& operator=(const SaxParse&) = delete;

  // Parses the stream from its current position to its end. Deeper nesting or a longer
  // value than xml_limits.h allows is malformed. Throws std::bad_alloc.
  HRESULT Run(ISequentialStream* stream);

 private:
  HRESULT Push(const char* bytes, ULONG count, bool last);
  HRESULT Finish();

  // Records the first failure and stops libxml2; later events are ignored.
  void Fail(HRESULT hr);
  bool Stopped() const { return FAILED(failure_); }
  void Call(HRESULT hr) {
    if (FAILED(hr))
      Fail(hr);
  }

  void OnStartDocument();
  // namespaces: prefix and URI of each declaration (a null prefix for the default
  // namespace); attributes: local name, prefix, URI, value and value end of each.
  void OnStartElement(const unsigned char* localName,
                      const unsigned char* prefix,
                      int namespaceCount,
                      const unsigned char** namespaces,
                      int attributeCount,
                      int defaultedCount,
                      const unsigned char** attributes);
  void OnEndElement(const unsigned char* localName, const unsigned char* prefix);
  void OnCharacters(const unsigned char* text, int length);
  void OnProcessingInstruction(const unsigned char* target, const unsigned char* data);

  // Reads back the tag being reported; its attributes in document order are then tag_'s.
  bool ReadTag(const unsigned char* localName,
               const unsigned char* prefix,
               int attributeCount,
               const unsigned char** attributes);
  bool DeclareNamespaces(int namespaceCount, const unsigned char** namespaces);
  bool CollectAttributes(int attributeCount, const unsigned char** attributes);
  // Splits a qualified name and resolves its prefix; attributes without a prefix are
  // in no namespace, elements in the default one.
  bool Resolve(std::u16string_view qName,
               bool isAttribute,
               std::u16string_view* uri,
               std::u16string_view* localName) const;
  static bool Convert(const unsigned char* text, SaxUtf16Text* out);
  static bool Convert(const unsigned char* text, size_t length, SaxUtf16Text* out);
  static bool Convert(std::string_view text, SaxUtf16Text* out);
  // prefix:localName, or localName alone when prefix is null.
  static bool ConvertQualifiedName(const unsigned char* prefix,
                                   const unsigned char* localName,
                                   SaxUtf16Text* out);

  static xmlSAXHandler MakeHandler();
  static SaxParse* From(void* context) { return static_cast<SaxParse*>(context); }
  // libxml2 calls C functions; an exception must not cross them.
  template <class Event>
  static void Guarded(void* context, Event event);

  SaxComOwner<ISAXContentHandler> handler_;
  SaxComOwner<SaxAttributes> attributes_;
  // libxml2 reports some faults (bytes its decoder cannot convert) only as an error, with
  // the document still counted well-formed; the scope keeps them off stderr and shows them.
  XmlErrorScope errors_;
  XmlPushParser parser_;
  SaxNamespaceScope scope_;
  SaxStartTag tag_;
  HRESULT failure_ = S_OK;
  int depth_ = 0;
  // Bytes of the character data since the last tag: one text, limited as one value is.
  size_t text_run_bytes_ = 0;
  // Scratch texts of the current event, reused so that nothing grows per element.
  SaxUtf16Text q_name_;
  SaxUtf16Text text_;
  SaxUtf16Text name_;
  SaxUtf16Text value_;
};
