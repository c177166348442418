#pragma once
// The renewal of a document's fields on the occasions that ask for it: the
// document-information fields read the properties of the file the document
// has at that moment.

#include <cstdint>

namespace mavo::ovmavo {

class CVantorControl;

// Renews the fields of kinds (CDocInfoFieldAccessor's kinds) in every text;
// with relayout the document is laid out again when a field's text changed.
// The number of fields whose text changed.
std::int32_t RenewDocumentFields(CVantorControl& control, std::uint32_t kinds, bool relayout);

}  // namespace mavo::ovmavo
