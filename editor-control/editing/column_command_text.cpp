// Whole-line changes of the edit text that the column commands and the
// generated tables make: page-control lines, clearing a line, the unit that
// ends a line.

#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/group_paper.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kLineFeed = 10;

// Kinds 1 to 3 are mapped to their units; any other kind is itself the unit, so 10 gives a line
// feed.
char16_t LineEndUnitOf(int kind) {
  switch (kind) {
    case 1: return 14;
    case 2: return 12;
    case 3: return 11;
    default: return static_cast<char16_t>(kind);
  }
}

}  // namespace

int CEditText::InsertPageControl(std::uint16_t subtype, std::uint32_t value32, std::uint16_t value16,
                                 const char16_t* payload, std::int32_t payloadLength, std::int32_t& count) {
  count = 0;
  CTextStoreAccess* access = GetAccess();
  const std::int32_t start = GetLineStart();
  if (!access || start < 0) return Refuse(kPositionNotFound);
  std::int32_t tagLength = 0;
  if (!access->InsertPageControlTag(start, subtype, value32, value16, payload, payloadLength, tagLength) ||
      tagLength <= 0) {
    return Refuse(kChangeFailed);
  }
  // The line feed closes the tag's line. Without it the tag would run straight into the text
  // behind it, so a failed insert takes the tag out again and count stays 0.
  if (access->InsertUnitsDefault(start + tagLength, 1, &kLineFeed) != 1) {
    std::int32_t removed = 0;
    static_cast<void>(access->DeletePageControlTag(start, removed));  // the tag was put in just now
    return Refuse(kChangeFailed);
  }
  // Covers the tag and its line feed: a tag of 8 units gives 9, the length OnTextInserted has to
  // be told.
  count = tagLength + 1;
  static_cast<void>(OnTextInserted(start, GetCurrentLine(), count));  // ruled pieces follow on their own
  return 1;
}

int CEditText::RemovePageControl() {
  CTextStoreAccess* access = GetAccess();
  std::int32_t at = GetLineStart();
  if (!access || at < 0) return Refuse(kPositionNotFound);
  std::int32_t block = 0;
  // A paragraph block at the line start stands before the tag and is kept: with start 100 and a
  // block of 6, the tag is looked for at 106.
  if (GetTagAt(at, block) == tag::kParagraphBlockKind && block > 0) at += block;
  std::int32_t removed = 0;
  if (!access->DeletePageControlTag(at, removed) || removed <= 0) return Refuse(kChangeFailed);
  char16_t unit = 0;
  // With the tag gone, the unit behind it now stands at the same position; it is deleted only if
  // it is a line feed. The answer is 0 when the tag alone went.
  const bool withBreak = access->ReadUnits(at, 1, &unit) == 1 && unit == kLineFeed && access->DeleteUnits(at, 1) == 1;
  if (withBreak) ++removed;
  static_cast<void>(OnTextInserted(at, GetCurrentLine(), -removed));  // ruled pieces follow on their own
  return withBreak ? 1 : 0;
}

std::int32_t CEditText::GetPageControlKind(std::int32_t line) {
  const CLayoutLine* record = Lines().GetLineRecord(line);
  if (!record || !record->Has(CLayoutLine::kPageControl) || !GetFlow()) return -1;
  return GetFlow()->GetPageControlValue(line);
}

bool IsLineOnGroupPaper(CEditText& text, std::int32_t line) {
  CTextFlow* flow = text.GetFlow();
  CALayoutManager* layout = flow ? flow->GetManager() : nullptr;
  const std::int32_t page = layout ? text.GetPageOfLine(line) : -1;
  // A page of -1 covers a missing layout too, so the pointer is used only when it exists.
  return page >= 0 && layout->IsOverlayPaper(layout->GetPaperOfPage(page));
}

int CEditText::ClearCurrentLine(bool relayout) {
  // A place past the text, like an empty line below, counts as cleared.
  if (IsOutOfText(nullptr)) return 1;
  const std::int32_t start = GetLineStart();
  const std::int32_t length = GetLineLength();
  if (start < 0 || length < 1) return 1;
  return DeleteSpan(start, length, relayout) == length ? 1 : 0;
}

int CEditText::SetLineEndUnit(int kind) {
  const std::int32_t start = GetLineStart();
  const std::int32_t length = GetLineLength();
  // The unit to overwrite is at start + length - 1, which an empty line at position 0 would make
  // -1.
  if (start < 0 || start + length < 1) return Refuse(kNoUsableLine);
  const char16_t unit = LineEndUnitOf(kind);
  const std::int32_t line = GetCurrentLine();
  if (OverwriteUnits(start + length - 1, 1, &unit, false) != 1) return 0;
  static_cast<void>(RelayoutLineSpan(line, line + 1));  // always 1
  return 1;
}

}  // namespace mavo::ovmavo
