#pragma once
// The renewal of a document's fields on the occasions that ask for it: the
// document-information fields read the properties of the file the document
// has at that moment.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
class CVantorControl;

// The document-information fields read their values from the file the
// document has now (none while it has no file).
void BindDocumentFile(CVantorControl& control);
// Renews the fields of kinds (CDocInfoFieldAccessor's kinds) in every text;
// with relayout the document is laid out again when a field's text changed.
// The number of fields whose text changed.
std::int32_t RenewDocumentFields(CVantorControl& control, std::uint32_t kinds, bool relayout);
// A page-decoration text was set up with document-information fields: the
// document holds fields to renew, and that text's document-information and
// clock-following fields show their values now (laid out when shown).
void RenewDecorationFields(CVantorControl& control, CTextStore& decoration);

}  // namespace mavo::ovmavo
