#pragma once
// Conversion of the document page style into the list form of a named page
// style: the settings a page style carries are copied, the others stay
// unset so that the page style inherits them from whatever document it is
// applied to.

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;
struct PageStyleRecord;

// withDecorations copies the nine decoration entries with their store
// numbers (the stores stay the document's); otherwise they stay unset.
void CopyDocumentFormToListForm(const DocumentPageStyleRecord& doc, PageStyleRecord& out, bool withDecorations);

}  // namespace mavo::ovmavo
