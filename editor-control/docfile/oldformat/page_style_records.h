#pragma once
// The older format's page setups and the model's page styles: a page style
// slot to a named page style and back, and the document layout's paper and
// page format records to the document page style and back. Headers and
// footers travel with the decorations (header_footer_records.h).

#include "editor-control/docfile/oldformat/page_layout_units.h"

namespace mavo::ovmavo {
struct DocumentPageStyleRecord;
struct PageStyleRecord;
}  // namespace mavo::ovmavo

namespace mavo::ovmavo::oldformat {

class CRecordCodec;
class FixedRecord;

// What the conversions read beside the records.
struct OldLayoutContext {
  SizeKindDefaults sizes;
  OldFontMap* fonts = nullptr;
};

// The sizes of the size kinds for the codec's file: its line-pitch presets
// when its document word gives the flag 0x10, else the built-in ones.
[[nodiscard]] SizeKindDefaults SizeDefaultsOf(const CRecordCodec& codec);

// A page style slot into out, whose other fields stay: 1, or -2 for a
// record that would divide by 0 (a size under 2, a pitch or count of 0).
// The document gives the text area the grids are measured on.
[[nodiscard]] int ReadOldPageStyle(const FixedRecord& slot, const DocumentPageStyleRecord& document,
                                   const OldLayoutContext& context, PageStyleRecord& out);
// The page style as it applies over the document, into the slot's blocks:
// 1, -188, -189, -190, -212, -32, or -2 for a grid that divides by 0.
[[nodiscard]] int WriteOldPageStyle(const PageStyleRecord& style, const DocumentPageStyleRecord& document,
                                    const OldLayoutContext& context, FixedRecord& slot);

// The document's text line length and its line pitch (1/100 mm): the
// character height plus the line gap when the document keeps a gap, else
// the text's extent over the line count (0 when it has none).
struct DocumentLines {
  std::int32_t lineLength = 0;
  std::int32_t linePitch = 0;
};
[[nodiscard]] DocumentLines DocumentLinesOf(const DocumentPageStyleRecord& document);

// The paper record and the page format record into the document page
// style: 1 or -2.
[[nodiscard]] int ReadOldDocumentLayout(const FixedRecord& paper, const FixedRecord& format,
                                        const OldLayoutContext& context, DocumentPageStyleRecord& document);
// 1, -184, -185, -186, -211, -32 or -2.
[[nodiscard]] int WriteOldDocumentLayout(const DocumentPageStyleRecord& document, const OldLayoutContext& context,
                                         FixedRecord& paper, FixedRecord& format);

}  // namespace mavo::ovmavo::oldformat
