/*
 * Assembles an XPath expression as plain text in query_, in the order of the Append calls. The
 * named steps pass through AppendNamed, which checks the framework prefix and the name before it
 * formats the step. AppendOptionName instead rewrites the whole query as a union of two paths, so
 * text appended after it extends only the second path. Both change query_ as their last act, so a
 * refused call leaves the query as it was.
 */
#include "xps/filter/printticket/xpath_query.h"

#include "xps/filter/framework/exception.h"
#include "xps/filter/framework/text_functions.h"

namespace {

// The step formats; the arguments are the framework prefix and the full name.
constexpr WCHAR kFeatureFormat[] = u"//%sFeature[@name = \"%s\"]";
constexpr WCHAR kPropertyFormat[] = u"//%sProperty[@name = \"%s\"]";
constexpr WCHAR kScoredPropertyFormat[] = u"//%sScoredProperty[@name = \"%s\"]";
constexpr WCHAR kParameterInitFormat[] = u"//%sParameterInit[@name = \"%s\"]";
// The option-name steps: framework prefix; then framework, keyword and framework prefix.
constexpr WCHAR kOptionFormat[] = u"/%sOption";
constexpr WCHAR kOptionNameValueFormat[] = u"/%sScoredProperty[@name = \"%sOptionName\"]/%sValue";
constexpr WCHAR kUnion[] = u" | ";

bool IsNameStart(WCHAR c) {
  // Code units from 0x80 up pass without a closer look; the characters with a meaning in XPath,
  // such as quotes, brackets and slashes, lie below and are refused.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

bool IsNameCharacter(WCHAR c) {
  return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// "name:" where name is an XML name without colon.
bool IsPrefixText(const WCHAR* text) {
  if (text == nullptr || !IsNameStart(text[0]))
    return false;
  size_t i = 1;
  while (IsNameCharacter(text[i]))
    ++i;
  // "psf:" stops the loop at i = 3, with the colon there and the end after it. "psf" has no colon,
  // and "a:b:" goes on after its first one, so both fail.
  return text[i] == u':' && text[i + 1] == 0;
}

// Text that can stand inside a double-quoted XPath literal.
bool FitsInLiteral(const WCHAR* text) {
  for (; text != nullptr && *text != 0; ++text) {
    if (*text == u'"')
      return false;
  }
  return true;
}

const WCHAR* OrEmpty(const WCHAR* text) {
  return text != nullptr ? text : u"";
}

}  // namespace

CXDXPathQuery::CXDXPathQuery(const WCHAR* frameworkPrefix) : frameworkPrefix_(frameworkPrefix) {}

bool CXDXPathQuery::HasFrameworkPrefix() const {
  return IsPrefixText(frameworkPrefix_.Get());
}

HRESULT CXDXPathQuery::AppendNamed(const WCHAR* format,
                                   const WCHAR* keywordPrefix,
                                   const WCHAR* name) {
  try {
    if (!HasFrameworkPrefix())
      return E_FAIL;
    CXDWideString fullName(OrEmpty(keywordPrefix));
    fullName.Append(name);
    if (!FitsInLiteral(fullName.GetBuffer()))
      return E_INVALIDARG;
    CXDWideString step;
    // With "psf:", "psk:" and "PageMediaSize" the feature format gives //psf:Feature[@name =
    // "psk:PageMediaSize"].
    step.Format(format, frameworkPrefix_.Text(), fullName.GetBuffer());
    query_.Append(step.GetBuffer());
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDXPathQuery::AppendFeature(const WCHAR* keywordPrefix, const WCHAR* name) {
  return AppendNamed(kFeatureFormat, keywordPrefix, name);
}

HRESULT CXDXPathQuery::AppendProperty(const WCHAR* keywordPrefix, const WCHAR* name) {
  return AppendNamed(kPropertyFormat, keywordPrefix, name);
}

HRESULT CXDXPathQuery::AppendScoredProperty(const WCHAR* keywordPrefix, const WCHAR* name) {
  return AppendNamed(kScoredPropertyFormat, keywordPrefix, name);
}

HRESULT CXDXPathQuery::AppendParameterInit(const WCHAR* keywordPrefix, const WCHAR* name) {
  return AppendNamed(kParameterInitFormat, keywordPrefix, name);
}

HRESULT CXDXPathQuery::AppendOptionName(const WCHAR* keywordPrefix) {
  try {
    if (!HasFrameworkPrefix())
      return E_FAIL;
    if (!FitsInLiteral(keywordPrefix))
      return E_INVALIDARG;
    const WCHAR* framework = frameworkPrefix_.Text();
    // The query so far is copied because it must stand in front of both halves: in XPath the bar
    // separates whole paths, and a half without it would select from the document root.
    const CXDWideString base(query_);
    CXDWideString option;
    option.Format(kOptionFormat, framework);
    CXDWideString optionName;
    optionName.Format(kOptionNameValueFormat, framework, OrEmpty(keywordPrefix), framework);
    CXDWideString query(base);
    query.Append(option.GetBuffer());
    query.Append(kUnion);
    query.Append(base.GetBuffer());
    query.Append(optionName.GetBuffer());
    query_ = query;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDXPathQuery::AppendText(const WCHAR* text) {
  try {
    query_.Append(text);
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}

HRESULT CXDXPathQuery::GetQuery(BSTR* query) {
  if (query == nullptr)
    return E_POINTER;
  try {
    // The copy is made before the old string is freed, so a failed allocation leaves the caller's
    // string intact. On entry *query must be null or a BSTR the caller owns.
    BSTR copy = AllocBstrOrThrow(query_.GetBuffer());
    SysFreeString(*query);
    *query = copy;
    return S_OK;
  } catch (...) {
    return HresultFromCaughtException();
  }
}
