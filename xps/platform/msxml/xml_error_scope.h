// Catches libxml2's error reports on this thread while it lives, so that nothing is
// printed: the first error is kept for the caller instead.
#pragma once

#include <libxml/xmlerror.h>

#include <string>

class XmlErrorScope {
 public:
  // namespace_uri_form_is_warning: libxml2's namespace-aware parser reports a declared
  // namespace URI that it cannot parse as a URI as an error, though it names the fault a
  // warning; with this set it stays a warning, as any text may name a namespace.
  explicit XmlErrorScope(bool namespace_uri_form_is_warning = false);
  ~XmlErrorScope();
  XmlErrorScope(const XmlErrorScope&) = delete;
  XmlErrorScope& operator=(const XmlErrorScope&) = delete;

  bool has_error() const { return has_error_; }
  int code() const { return code_; }
  // The message without its line break.
  const std::string& message() const { return message_; }
  int line() const { return line_; }
  int column() const { return column_; }
  // The texts the error names, when it names any (the two tags of a mismatch).
  const std::string& first_text() const { return first_text_; }
  const std::string& second_text() const { return second_text_; }

 private:
  static void OnStructuredError(void* scope, xmlErrorPtr error);
  bool IsError(const xmlError& error) const;
  static void OnGenericError(void* scope, const char* message, ...);

  xmlStructuredErrorFunc previous_structured_;
  void* previous_structured_context_;
  xmlGenericErrorFunc previous_generic_;
  void* previous_generic_context_;
  const bool namespace_uri_form_is_warning_;
  bool has_error_ = false;
  int code_ = 0;
  std::string message_;
  int line_ = 0;
  int column_ = 0;
  std::string first_text_;
  std::string second_text_;
};
