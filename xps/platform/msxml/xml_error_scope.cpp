#include "xps/platform/msxml/xml_error_scope.h"

#include <libxml/globals.h>

// libxml2 reports some namespace errors only as warnings (an unbound prefix, from its tree
// builder); in a namespace-aware document every one of them is an error. Its warnings on
// the form of a namespace URI stay warnings: any URI may name a namespace.
bool XmlErrorScope::IsError(const xmlError& error) const {
  if (namespace_uri_form_is_warning_ &&
      (error.code == XML_WAR_NS_URI || error.code == XML_WAR_NS_URI_RELATIVE)) {
    return false;
  }
  if (error.level != XML_ERR_WARNING)
    return true;
  return error.code >= XML_NS_ERR_XML_NAMESPACE && error.code <= XML_NS_ERR_COLON;
}

XmlErrorScope::XmlErrorScope(bool namespace_uri_form_is_warning)
    : previous_structured_(xmlStructuredError),
      previous_structured_context_(xmlStructuredErrorContext),
      previous_generic_(xmlGenericError),
      previous_generic_context_(xmlGenericErrorContext),
      namespace_uri_form_is_warning_(namespace_uri_form_is_warning) {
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
  if (!self->IsError(*error))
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
