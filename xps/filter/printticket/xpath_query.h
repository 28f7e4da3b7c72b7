// CXDXPathQuery: builds the XPath expressions that select Print Schema elements of a
// ticket by their keyword name.
//
// Each Append operation adds one location step; every step begins with "//" or "/", so a
// second step selects below the first. The framework prefix is the ticket's own prefix of
// the Print Schema framework namespace, with its colon ("psf:"); names are full keyword
// names, built from a keyword prefix ("zodm:", may be empty) and a local name.
//
// Names are put into XPath string literals, which cannot escape a double quote: a name
// or keyword prefix holding one is refused (E_INVALIDARG), so that no text, whatever its
// origin, can change the structure of a query. The framework prefix must be a prefix
// ("name:"), otherwise E_FAIL.
#pragma once

#include "xps/filter/framework/bstr.h"
#include "xps/filter/framework/wide_string.h"

class CXDXPathQuery {
 public:
  // Throws CXDException(E_OUTOFMEMORY) when the prefix cannot be copied.
  explicit CXDXPathQuery(const WCHAR* frameworkPrefix);
  virtual ~CXDXPathQuery() = default;
  CXDXPathQuery(const CXDXPathQuery&) = delete;
  CXDXPathQuery& operator=(const CXDXPathQuery&) = delete;

  // //fpFeature[@name = "kp+name"] and the same for Property, ScoredProperty and
  // ParameterInit.
  HRESULT AppendFeature(const WCHAR* keywordPrefix, const WCHAR* name);
  HRESULT AppendProperty(const WCHAR* keywordPrefix, const WCHAR* name);
  HRESULT AppendScoredProperty(const WCHAR* keywordPrefix, const WCHAR* name);
  HRESULT AppendParameterInit(const WCHAR* keywordPrefix, const WCHAR* name);
  // With Q the query so far: Q/fpOption | Q/fpScoredProperty[@name = "kpOptionName"]/fpValue,
  // the selected option of what Q selects, or the value of its option-name property.
  HRESULT AppendOptionName(const WCHAR* keywordPrefix);
  // Appends text as it is; for step texts the caller builds from constants.
  HRESULT AppendText(const WCHAR* text);

  // Frees what *query held and gives a copy of the query ("" when empty).
  HRESULT GetQuery(BSTR* query);
  // The query, still owned by the builder.
  const WCHAR* Text() const { return query_.GetBuffer(); }

 private:
  HRESULT AppendNamed(const WCHAR* format, const WCHAR* keywordPrefix, const WCHAR* name);
  bool HasFrameworkPrefix() const;

  CXDWideString query_;
  CXDBstr frameworkPrefix_;
};
