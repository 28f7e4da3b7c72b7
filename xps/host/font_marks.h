// How the input marks a font as restricted (a font whose licence does not let a device
// keep it), so that the output marks it where the input did: a RestrictedFont
// relationship from the page that requires it, in place of its RequiredResource
// relationship or beside it, and one from the FixedDocument that holds the page.
#pragma once

struct FontMarks {
  // The relationships to the font of the page that requires it.
  bool restrictedByPage = false;
  bool requiredByPage = false;
  // A RestrictedFont relationship to the font from the page's FixedDocument.
  bool restrictedByDocument = false;

  // A page given the font relates to it as restricted where the input page did, and
  // as required where the input page did so too or said nothing else.
  bool PageRestricts() const { return restrictedByPage; }
  bool PageRequires() const { return requiredByPage || !restrictedByPage; }
};
