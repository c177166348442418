/*
 * Lets ruled-line operations read and change the text of one part line by line.
 * CEditKeisenTextSource opens a part and hands out a CEditTextKeisenArea over an edit text of its
 * own; the area turns line numbers into store positions and from there inserts, deletes, lays out
 * and repaints. Many methods first place the edit text on a line with SetLine and then read its
 * start and length, so the current line is state they share and the next SetLine replaces it. Line
 * inserts and deletes that edit units directly finish with ReformatLines, so that the line table
 * matches the text again.
 */
#include "editor-control/editing/keisen_operation_lines.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_frames.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {

void CEditTextKeisenLines::SetComposeFlag(int value) {
  if (CTextFlow* flow = text_.GetFlow()) flow->SetComposeFlag(value);
}

void CEditTextKeisenLines::ResetComposeMark() {
  if (CTextFlow* flow = text_.GetFlow()) flow->ResetComposeMark();
}

// The walker is placed on first before the layout is asked to run with last, so the order of the
// two calls matters. 0 means there is no flow or the line could not be set; InsertLinesAfter and
// DeleteLines take any other result as success.
int CEditTextKeisenLines::ReformatLines(std::int32_t first, std::int32_t last) {
  if (!text_.GetFlow() || text_.SetLine(first) < 0) return 0;
  return text_.RelayoutFromLine(last);
}

// ---- one part's text -------------------------------------------------------------------------

CEditTextKeisenArea::CEditTextKeisenArea(std::unique_ptr<CEditText> text, const LayoutFrames* frames)
    : text_(std::move(text)), frames_(frames), cells_(*text_), lines_(*text_) {}

CEditTextKeisenArea::~CEditTextKeisenArea() = default;

// Walks forward from the line of the text's end while a further line exists, then back while the
// line reached is itself beyond the last one. The second loop covers a start that was already too
// far; the result is -1 when no line qualifies.
std::int32_t CEditTextKeisenArea::LastTextLine() {
  // The lines laid out so far, from the line of the text's end on.
  CLineTable& lines = text_->Lines();
  int isLast = 0;
  std::int32_t line = std::max(lines.GetTextEndLine(), 0);
  while (!lines.IsBeyondLastLine(line + 1, isLast)) ++line;
  while (line >= 0 && lines.IsBeyondLastLine(line, isLast)) --line;
  return line;
}

bool CEditTextKeisenArea::IsKeisenLine(std::int32_t line) { return line >= 0 && text_->Lines().IsKeisenLine(line); }

bool CEditTextKeisenArea::MayCarryRuledLines(std::int32_t line) { return !text_->Lines().IsPageStyleBorder(line); }

// ExtendText reporting 1 is not enough: the line count is read again, so true means the line can
// really be addressed.
bool CEditTextKeisenArea::MakeLinesExist(std::int32_t line) {
  return line >= 0 && text_->ExtendText(line, true) == 1 && LastTextLine() >= line;
}

// SetLine must answer the very line asked for; another number would mean the break lands somewhere
// else.
bool CEditTextKeisenArea::BreakParagraphAt(std::int32_t line) {
  if (line < 0 || text_->SetLine(line) != line) return false;
  return text_->BreakParagraphAtLine(false, 0) == 1;
}

// Moves the anchors of floating frames from a line to the start of the next one. True with moved
// false means there was nothing to move, which includes a line that cannot be set. On false, moved
// may already be true, because anchors handled before the failure stay moved.
bool CEditTextKeisenArea::MoveFloatingAnchors(std::int32_t line, bool& moved) {
  moved = false;
  CTextStoreAccess* access = text_->GetAccess();
  CTextElements* elements = access ? access->GetElements() : nullptr;
  if (!frames_ || !elements || line < 0 || text_->SetLine(line) != line) return true;
  const std::int32_t start = text_->GetLineStart();
  const std::int32_t end = start + std::max(text_->GetLineLength(), 0);
  struct Anchor {
    std::int32_t position;
    std::int32_t frame;
    bool marked;
  };
  const auto floating = [&](std::int32_t p, Anchor& out) {
    char16_t payload[2] = {};
    if (elements->ReadElementPayload(p, payload, 2) != 2) return false;
    // The frame number is stored as two 16-bit units, low half first: units 0x0005 and 0x0001 give
    // 0x10005.
    out.frame = static_cast<std::int32_t>(payload[0] | (static_cast<std::uint32_t>(payload[1]) << 16));
    std::uint32_t flags = 0;
    out.marked = elements->GetElementFlags(p, flags) && flags == CTextStoreAccess::kRuledLineFlagsMarked;
    out.position = p;
    return frames_->GetFrameMode(out.frame) != 0;
  };
  // Without text in column 0 the anchors heading the line stay with it.
  std::int32_t from = start;
  // The paragraph block at the line's start is stepped over first, so that the scan begins at the
  // line's own content.
  std::int32_t length = 0;
  if (text_->GetTagAt(from, length) == tag::kParagraphBlockKind && length > 0) from += length;
  if (!text_->ColumnHasUnits(0)) {
    Anchor a{};
    while (from < end && elements->GetElementType(from) == CTextStoreAccess::kRuledLineType && floating(from, a)) {
      const std::int32_t n = elements->GetElementLength(from);
      if (n <= 0) break;
      from += n;
    }
  }
  std::vector<Anchor> anchors;
  // FindElementOfType moves p on to the next matching element before the end; stepping by the
  // element's length then keeps the same one from being found twice. A length of 0 or less ends
  // the scan instead of looping forever.
  for (std::int32_t p = from; p < end && elements->FindElementOfType(p, end, CTextStoreAccess::kRuledLineType);) {
    Anchor a{};
    if (floating(p, a)) anchors.push_back(a);
    const std::int32_t n = elements->GetElementLength(p);
    if (n <= 0) break;
    p += n;
  }
  if (anchors.empty()) return true;
  // The target line has to exist before the first anchor goes, since the loop below reads its
  // start.
  if (!MakeLinesExist(line + 1)) return false;
  // From the last, so that the positions before it stay.
  for (auto it = anchors.rbegin(); it != anchors.rend(); ++it) {
    // The next line's start is looked up anew for each anchor, because the insert and the delete
    // both shift text. Putting each one at that start, last anchor first, keeps their order: for A
    // and B, B goes in first and A then lands before it.
    if (text_->SetLine(line + 1) != line + 1) return false;
    const std::int32_t next = text_->GetLineStart();
    if (text_->InsertFrameAnchor(next, it->frame, it->marked, false) <= 0) return false;
    // The new anchor was inserted behind the old one, so the stored position still names the old
    // one here.
    if (text_->DeleteFrameAnchor(it->position, false) <= 0) return false;
    moved = true;
  }
  return true;
}

bool CEditTextKeisenArea::IsTextLine(std::int32_t line) { return line >= 0 && text_->IsTextLine(line); }

bool CEditTextKeisenArea::InsertLinesAfter(std::int32_t line, std::int32_t count) {
  if (count <= 0) return true;
  if (line < 0 || text_->SetLine(line) != line) return false;
  const std::int32_t length = text_->GetLineLength();
  // A line without units has no last unit to insert behind, so the layout is extended until the
  // wanted lines exist.
  if (length <= 0) return MakeLinesExist(line + count);
  // Behind the line's last unit: the line keeps its paragraph, its cell
  // tags and its end, and each new line is an empty paragraph.
  const std::int32_t end = text_->GetLineStart() + length;
  constexpr char16_t kParagraphEnd = 10;
  const std::u16string units(static_cast<std::size_t>(count), kParagraphEnd);
  if (text_->InsertStoreUnits(end, count, units.data(), false) != count) return false;
  return ReformatLines(line, line + count + 1) != 0;
}

bool CEditTextKeisenArea::InsertLinesBefore(std::int32_t line, std::int32_t count) {
  if (count <= 0) return true;
  if (line < 0 || text_->SetLine(line) != line) return false;
  // Inside a paragraph the first line feed only ends the line before.
  const std::int32_t breaks = text_->IsParagraphStart() ? count : count + 1;
  return text_->InsertBreaksAtLineStart(breaks, false, true) > 0;
}

// Deletes from the start of the first line to the end of the last, end marks included. The start
// is read before the second SetLine, which moves the walker away. An empty span counts as done.
bool CEditTextKeisenArea::DeleteLines(std::int32_t first, std::int32_t last) {
  if (first < 0 || last < first || text_->SetLine(first) != first) return false;
  const std::int32_t from = text_->GetLineStart();
  if (text_->SetLine(last) != last) return false;
  const std::int32_t to = text_->GetLineStart() + text_->GetLineLength();
  if (to <= from) return true;
  if (text_->DeleteSpan(from, to - from, false) <= 0) return false;
  return ReformatLines(std::max(first - 1, 0), first + 1) != 0;
}

void CEditTextKeisenArea::RedrawLines(std::int32_t first, std::int32_t count) {
  CEditPublic* engine = text_->GetEngine();
  if (!engine) return;
  engine->Host().RepaintLines(text_->GetPartNumber(), first, count < 0 ? -1 : first + count - 1, -1);
}

void CEditTextKeisenArea::RedrawAll() {
  CEditPublic* engine = text_->GetEngine();
  if (!engine) return;
  engine->Host().RepaintLines(text_->GetPartNumber(), 0, -1, -1);
}

bool CEditTextKeisenArea::HasLineRecord(std::int32_t line) {
  return line >= 0 && text_->Lines().GetLineRecord(line) != nullptr;
}

bool CEditTextKeisenArea::IsLineDetached(std::int32_t line) {
  if (line <= 0) return false;
  CLineTable& lines = text_->Lines();
  return lines.LineStart(line) != lines.LineEnd(line - 1);
}

bool CEditTextKeisenArea::IsSpecialLine(std::int32_t line) {
  constexpr std::uint32_t kSpecialFlags = 0x400 | CLayoutLine::kBreak13 | CLayoutLine::kPageControl;
  CLineTable& lines = text_->Lines();
  const CLayoutLine* record = line >= 0 ? lines.GetLineRecord(line) : nullptr;
  // A line without a record counts as special, so callers treat a line not laid out yet like one
  // they must not handle as regular.
  if (!record || record->Has(kSpecialFlags)) return true;
  // A line after it that the layout has placed must be a regular one too.
  const CLayoutLine* next = lines.GetLineRecord(line + 1);
  return next && next->Has(kSpecialFlags);
}

// Compares the style value from which LocateColumn derives a line's last column.
bool CEditTextKeisenArea::HasSameLengthAsNext(std::int32_t line) {
  const CTextFlow* flow = text_->GetFlow();
  return line >= 0 && flow && flow->GetLineStyleValue(line) == flow->GetLineStyleValue(line + 1);
}

// Finds whether ruled-line cells lie in a frame's text behind its last placed line. Answers that
// placed line if so, and -1 for other areas, for text that is fully placed and for a rest without
// ruled-line tags.
std::int32_t CEditTextKeisenArea::UnplacedCellsLine() {
  CEditPublic* engine = text_->GetEngine();
  const CTextFlow* flow = text_->GetFlow();
  if (!engine || !flow) return -1;
  CEditLocation at;
  at.part = text_->GetPartNumber();
  if (at.GetArea(*engine).kind != AreaRef::kFrameText) return -1;
  const std::int32_t placed = flow->GetLastPlacedLine();
  // Text after the frame's last placed line: that line ends before the text does. The record of
  // the line after it may not be composed yet, so the placed line's own extent is read.
  const std::int32_t current = text_->GetCurrentLine();
  std::int32_t next = -1;
  if (placed >= 0 && text_->SetLine(placed) == placed && text_->GetLineStart() >= 0) {
    next = text_->GetLineStart() + text_->GetLineLength();
  }
  if (current >= 0) static_cast<void>(text_->SetLine(current));  // the caller's line as it was
  const std::int32_t end = text_->GetTextLength();
  if (next < 0 || next >= end) return -1;
  // Steps over a whole tag when GetTagAt reports a length and over one unit otherwise, so the scan
  // always advances.
  for (std::int32_t p = next, length = 0; p < end; p += std::max(length, 1)) {
    if (text_->GetTagAt(p, length) == tag::kRuledLineKind) return placed;
  }
  return -1;
}

// Null without an engine or a model, and also when the model's store is not a CKeisenManager.
CKeisenManager* CEditTextKeisenArea::Pieces() {
  CEditPublic* engine = text_->GetEngine();
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  return model ? dynamic_cast<CKeisenManager*>(model->GetKeisenStore()) : nullptr;
}

// Finds the store positions of a line and of one column on it. A line starting at 100 with 10
// units gives first 100 and last 109; an empty line gives last equal to first. A style value of 40
// makes the last column 39, and without a flow it is -1.
bool CEditTextKeisenArea::LocateColumn(std::int32_t line, std::int32_t column, KeisenLineSpot& out) {
  if (line < 0 || text_->SetLine(line) != line) return false;
  out.first = text_->GetLineStart();
  if (out.first < 0) return false;
  out.last = std::max(out.first, out.first + text_->GetLineLength() - 1);
  const CTextFlow* flow = text_->GetFlow();
  out.lastColumn = flow ? flow->GetLineStyleValue(line) - 1 : -1;
  const std::int32_t reached = text_->GetLastColumn(false);
  // A column outside the line's text yields -1 here, and the next step then settles on the line's
  // last unit. A caller thus gets a position inside the line even for a column to the right of its
  // text.
  const std::int32_t p = column >= 0 && column <= reached ? text_->GetColumnPosition(column, -1, false) : -1;
  out.position = p >= out.first && p <= out.last ? p : out.last;
  return true;
}

// Also moves the walker to the line found, as SetLine does.
std::int32_t CEditTextKeisenArea::LineOfPosition(std::int32_t position) {
  return position < 0 ? -1 : text_->SetLineOfPosition(position);
}

void CEditTextKeisenArea::RelayoutPieces(std::int32_t line) {
  CTextFlow* flow = text_->GetFlow();
  CALayoutManager* layout = flow ? flow->GetManager() : nullptr;
  CLayoutArea* area = layout ? layout->FindAreaOfLine(flow, line) : nullptr;
  // 0 only for an area whose lines are not placed: the paper refresh builds them when they are.
  if (area) static_cast<void>(layout->RebuildKeisenAreas(area, 1));
}

std::unique_ptr<KeisenOperationText> CEditKeisenTextSource::OpenText(std::uint32_t part, std::int32_t /*page*/) {
  if (!engine_) return nullptr;
  // A separate edit text per opened part keeps the operation's line moves apart from those of
  // other edit texts.
  auto text = std::make_unique<CEditText>(engine_);
  // The location's part number is its low word.
  if (text->SelectPart(static_cast<std::uint16_t>(part)) != 1) return nullptr;
  return std::make_unique<CEditTextKeisenArea>(std::move(text), frames_);
}

// Without an engine the default facts come back. The frame fields are filled in for frame text
// alone; elsewhere they keep their defaults.
KeisenAreaFacts CEditKeisenTextSource::AreaOf(std::uint32_t part, std::int32_t line) {
  KeisenAreaFacts out;
  if (!engine_) return out;
  CEditLocation at;
  at.part = part;
  at.line = line;
  const AreaRef area = at.GetArea(*engine_);
  out.kind = area.kind;
  if (area.kind != AreaRef::kFrameText) return out;
  // A frame text area is owned by its frame.
  out.framesKnown = frames_ != nullptr;
  out.linkedFrame =
      frames_ && (frames_->GetNextLinkedFrame(area.owner) != -1 || frames_->GetPrevLinkedFrame(area.owner) != -1);
  return out;
}

// Does nothing when the engine or its caret is missing.
void CEditKeisenTextSource::CancelRanges() {
  if (CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr) caret->CancelRanges(false, 0);
}

}  // namespace mavo::ovmavo
