#include "xps/platform/msxml/xml_error_scope.h"

#include <libxml/globals.h>

XmlErrorScope::XmlErrorScope()
    : previous_structured_(xmlStructuredError),
      previous_structured_context_(xmlStructuredErrorContext),
      previous_generic_(xmlGenericError),
      previous_generic_context_(xmlGenericErrorContext) {
  xmlSetStructuredErrorFunc(this, &XmlErrorScope::OnStructuredError);
  xmlSetGenericErrorFunc(this, &XmlErrorScope::OnGenericError);
}

XmlErrorScope::~XmlErrorScope() {
  xmlSetStructuredErrorFunc(previous_structured_context_, previous_structured_);
  xmlSetGenericErrorFunc(previous_generic_context_, previous_generic_);
}

void XmlErrorScope::OnStructuredError(void* scope, xmlErrorPtr error) {
  auto* self = static_cast<XmlErrorScope*>(scope);
  if (self->has_error_ || error == nullptr)
    return;
  // libxml2's tree builder reports an unbound prefix only as a warning; it is an error in
  // a namespace-aware document.
  if (error->level == XML_ERR_WARNING && error->code != XML_NS_ERR_UNDEFINED_NAMESPACE)
    return;
  self->has_error_ = true;
  self->code_ = error->code;
  self->message_ = error->message != nullptr ? error->message : "";
  while (!self->message_.empty() &&
         (self->message_.back() == '\n' || self->message_.back() == '\r')) {
    self->message_.pop_back();
  }
  self->line_ = error->line;
  self->column_ = error->int2;
  self->first_text_ = error->str1 != nullptr ? error->str1 : "";
  self->second_text_ = error->str2 != nullptr ? error->str2 : "";
}

// Messages that bypass the structured channel are dropped.
void XmlErrorScope::OnGenericError(void*, const char*, ...) {}
