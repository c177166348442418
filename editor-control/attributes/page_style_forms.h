#pragma once
// Conversions between the document page style and the records that override
// it: a named page style (list form), a frame's text layout and the format
// part apply their set fields onto the document form; the document form is
// copied into the list form of a new named page style. A source field that
// holds its unset value leaves the target's field as it was.

#include <cstdint>

namespace mavo::ovmavo {

class TextStoreOwner;
struct DocumentPageStyleRecord;
struct FrameTextLayout;
struct PageFormatRecord;
struct PageStyleRecord;

// withDecorations copies the nine decoration entries with their store
// numbers (the stores stay the document's); otherwise they stay unset.
void CopyDocumentFormToListForm(const DocumentPageStyleRecord& doc, PageStyleRecord& out, bool withDecorations);

// The copy with the nine decoration entries; withTexts gives the new record
// nine stores of its own holding copies of the document entries' texts. 1,
// or 0 when a store cannot be made or read (the record is then incomplete).
// The document's modified bits come back as they were.
[[nodiscard]] int MakeListFormPageStyle(const DocumentPageStyleRecord& doc, PageStyleRecord& out,
                                        TextStoreOwner* control, bool withTexts);

// The page settings of a page with this page style. The printer block,
// PageValue11, decoration entries 1 to 8 and the format part are taken
// whatever they hold.
void ApplyPageStyleToDocumentForm(const PageStyleRecord& style, DocumentPageStyleRecord& doc);

// The page settings inside a frame; its text flow is always taken.
void ApplyFrameTextLayout(const FrameTextLayout& layout, DocumentPageStyleRecord& doc);

// The character size, fonts and ratios of the format part.
void ApplyFormatPartCharacter(const PageFormatRecord& part, DocumentPageStyleRecord& doc);

}  // namespace mavo::ovmavo
