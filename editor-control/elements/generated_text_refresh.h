#pragma once
// The refresh of the texts numbering elements, footnote marks and page
// references show, after their format changed: the table of the kind marks
// its entries in the text that holds the caret, and that text is laid out
// again from its first line, making the texts anew.

#include <cstdint>

namespace mavo::ovmavo {

class CDocumentModel;
class CEditPublic;
struct CEditLocation;

namespace generated_text {
// Kinds of tables.
inline constexpr int kNumbering = 1;
inline constexpr int kFootnotes = 3;
inline constexpr int kPageReferences = 4;
// Modes: 1 marks only; 2 lays the text out to its end (a style changed);
// any other until the lines stand as before (a format changed).
inline constexpr int kMarkOnly = 1;
inline constexpr int kStyleChanged = 2;
inline constexpr int kFormatChanged = 0;
// What RefreshAllFields makes anew.
inline constexpr std::uint32_t kAllNumbering = 1;
inline constexpr std::uint32_t kAllFootnotes = 2;
inline constexpr std::uint32_t kAllNumberingReferences = 4;
inline constexpr std::uint32_t kAllPageReferences = 8;
}  // namespace generated_text

// 1 done; 0 when the caret stands in neither the main text nor a frame's
// text (a header's, a footnote's), where nothing is marked or laid out.
[[nodiscard]] int RefreshAfterFormatChange(CEditPublic& edit, const CEditLocation& caret, int kind, bool mark, int mode);

// After an edit, undo or redo: the numberings, references, footnote marks
// and note numbers the edit moved show their new texts in the main text and
// the notes at once, whether or not their lines are drawn; the lines take
// every change of length. Outside the undo history, as showing them is.
// Nothing while a step is being replayed or no table has a stale text. The
// number of elements whose text changed.
std::int32_t RefreshStaleTexts(CEditPublic& edit);

// The texts of the kinds the flags name, in the main text and the notes,
// made anew from their tables; a table not made yet is passed over. The
// number of elements whose text changed or that went (orphans).
std::int32_t RefreshAllFields(CDocumentModel& model, std::uint32_t flags);

}  // namespace mavo::ovmavo
