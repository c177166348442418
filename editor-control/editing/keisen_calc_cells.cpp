/*
 * Applies a formula to the cells of ruled lines: it finds operand cells in the laid-out lines,
 * reads their numbers and writes results back as text or into fields. The formula itself, its
 * settings and its steps live in the shared CKeisenCalc. A calculation starts from an expression
 * at the caret, from cells pointed at one by one, or from formulas stored in cell tags, and the
 * three ways meet in Compute. Attach must succeed before cells can be located, and Detach ends
 * that access while the bound control and the pointing state stay for the next call.
 */
#include "editor-control/editing/keisen_calc_cells.h"

#include <algorithm>
#include <climits>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/content_table.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using Step = CKeisenCalc::Step;

// The unit limit counts what is kept after blanks are dropped; the byte limit applies after
// conversion to the code page.
constexpr std::int32_t kMaxReadUnits = 20;
constexpr std::size_t kMaxReadBytes = 30;
constexpr std::uint16_t kRightAligned = 2;
constexpr std::uint16_t kCharacterField = 49;
constexpr std::uint16_t kNumeralField = 50;
constexpr std::uint32_t kFieldMode = 0x1;  // the document's state: results go into fields only
constexpr std::uint16_t kVisiblePart = 0x1;
constexpr std::uint16_t kOverflowWatch = 1;

// Units that end a cell's text: line feed to row end, 16 and 18.
bool EndsCellText(char16_t u) { return (u >= 10 && u <= 14) || u == 16 || u == 18; }
// The tab, the ASCII space and the ideographic space U+3000.
bool IsBlank(char16_t u) { return u == u'\t' || u == u' ' || u == 0x3000; }

CTextStore* StoreOf(CEditText& text) { return text.GetAccess() ? text.GetAccess()->GetStore() : nullptr; }

// The sums are narrowed to 16 bits, so steps have to stay small enough for that.
Step Add(Step a, Step b) {
  return {static_cast<std::int16_t>(a.column + b.column), static_cast<std::int16_t>(a.line + b.line)};
}
Step Negate(Step a) { return {static_cast<std::int16_t>(-a.column), static_cast<std::int16_t>(-a.line)}; }

}  // namespace

CKeisenCalcCells& CKeisenCalcCells::Instance() {
  static CKeisenCalcCells cells;
  return cells;
}

CKeisenCalcCells::CKeisenCalcCells() = default;
CKeisenCalcCells::~CKeisenCalcCells() = default;

// A call from a control that is not the bound one changes nothing. The highlight is dropped here
// without Hide(), unlike in DropHighlight.
void CKeisenCalcCells::Unbind(const CEditPublic* engine) {
  if (bound_ != engine) return;
  bound_ = nullptr;
  text_.reset();
  highlight_.reset();
  fields_ = nullptr;
  pointed_ = 0;
}

void CKeisenCalcCells::DropHighlight() {
  if (!highlight_) return;
  static_cast<void>(highlight_->Hide());  // a region without its feedback has nothing to take away
  highlight_.reset();
}

// Reads the bound control's document, so the answer is false while none is bound.
bool CKeisenCalcCells::ResultsOnlyInFields() const {
  return bound_ && (bound_->Host().GetDocumentFlags() & kFieldMode) != 0;
}

bool CKeisenCalcCells::Attach(CEditPublic& engine) {
  // The highlight belongs to the control it was made for and has to go before another one is
  // bound.
  if (bound_ != &engine) DropHighlight();
  bound_ = &engine;
  CEditCaret* caret = engine.GetCaret();
  if (!caret) return false;
  text_ = std::make_unique<CEditText>(&engine);
  // Line numbers and positions used afterwards refer to the part the caret is in.
  return text_->SelectPart(caret->GetLocation().PartNumber()) == 1 && text_->GetFlow();
}

// bound_, highlight_, pointed_ and current_ survive on purpose of the pointing calls, which attach
// anew for each click.
void CKeisenCalcCells::Detach() {
  text_.reset();
  fields_ = nullptr;
}

// A cell's place in the result is its cell index on the line. The result is empty for a line that
// is out of range, not laid out or not ruled.
std::vector<std::int16_t> CKeisenCalcCells::LineColumns(std::int32_t line) {
  std::vector<std::int16_t> out;
  CTextFlow* flow = text_ ? text_->GetFlow() : nullptr;
  if (!flow || line < 0 || line > flow->GetLastLineIndex() || text_->SetLine(line) != line || !text_->IsKeisenLine()) {
    return out;
  }
  const CLayoutLine* laid = flow->GetLine(line);
  if (!laid) return out;
  for (const LineKeisenCell& c : laid->keisenCells) out.push_back(c.firstColumn);
  return out;
}

// Finds a cell on a.line by its index or by its first column and fills in the rest of the address.
// On failure a is unchanged. Positions go stale when text is inserted or deleted, so callers
// locate again before using them.
bool CKeisenCalcCells::LocateCell(CalcCellAddress& a, bool byIndex) {
  CTextFlow* flow = text_ ? text_->GetFlow() : nullptr;
  if (!flow || a.line < 0 || a.line > flow->GetLastLineIndex() || text_->SetLine(a.line) != a.line ||
      !text_->IsKeisenLine()) {
    return false;
  }
  const CLayoutLine* laid = flow->GetLine(a.line);
  if (!laid) return false;
  // Every cell tag of the line counts, a piece of a cell that began above included.
  std::int16_t index = 0;
  for (const LineKeisenCell& c : laid->keisenCells) {
    const bool found = byIndex ? index == a.index : c.firstColumn == a.column;
    // Cells are expected in column order. With cells at 0, 10 and 20, column 10 gives index 1,
    // while a search for 12 ends here on reaching 20.
    if (!byIndex && c.firstColumn > a.column) return false;
    if (found) {
      a.index = index;
      a.column = c.firstColumn;
      a.text = c.textStart;
      // textStart lies behind the cell's tag, so the tag is found by going back over its header.
      a.tag = c.textStart - c.headerLength;
      return true;
    }
    ++index;
  }
  return false;
}

// Steps by cell index or by column, then locates the cell reached. from and to may be the same
// object, since from is not read after the copy. On failure to holds the address that was tried,
// not the old one.
bool CKeisenCalcCells::Move(const CalcCellAddress& from, Step step, bool byIndex, CalcCellAddress& to) {
  to = from;
  // A zero step is accepted without locating, so from must already be a located address.
  if (step.column == 0 && step.line == 0) return true;
  to.line += step.line;
  if (byIndex) {
    to.index = static_cast<std::int16_t>(to.index + step.column);
  } else {
    to.column = static_cast<std::int16_t>(to.column + step.column);
  }
  return LocateCell(to, byIndex);
}

// The last cell tag between the line's start and the caret's text position.
bool CKeisenCalcCells::LocateCaretCell(CalcCellAddress& out, bool highlight) {
  CEditPublic* engine = text_ ? text_->GetEngine() : nullptr;
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return false;
  const CEditLocation& at = caret->GetLocation();
  if (text_->SetLine(at.line) != at.line || !text_->IsKeisenLine() || text_->IsBlankColumn(at.column)) return false;
  const CLayoutLine* laid = text_->GetFlow()->GetLine(at.line);
  if (!laid) return false;
  // A caret without a text position has it worked out from its column.
  const std::int32_t position = at.position >= 0 ? at.position : text_->GetColumnPosition(at.column, 0, true);
  std::int16_t index = 0;
  bool found = false;
  for (const LineKeisenCell& c : laid->keisenCells) {
    // An empty cell's caret stands on the next cell's tag.
    if (c.textStart - c.headerLength >= position && found) break;
    // The address is overwritten cell by cell, so the last one before the break is the answer.
    // With tags at 100 and 120, a caret at 120 still belongs to the cell whose tag is at 100.
    out = {c.firstColumn, index++, at.line, c.textStart, c.textStart - c.headerLength};
    found = true;
  }
  if (!found || !highlight || !highlight_) return found;
  // The cell's columns around the caret, as far as they hold text.
  std::int32_t first = at.column;
  std::int32_t last = at.column;
  while (first > 0 && !text_->IsBlankColumn(first - 1)) --first;
  const std::int32_t lastColumn = text_->GetLastColumn(true);
  while (last < lastColumn && !text_->IsBlankColumn(last + 1)) ++last;
  const std::int32_t start = text_->GetColumnPosition(first, 0, true);
  const std::int32_t lastAt = text_->GetColumnPosition(last, 0, true);
  // The last column may stand for several units, so its unit count is added to reach the end. A
  // column without a position gives -1 and nothing is shown.
  const std::int32_t end = lastAt < 0 ? -1 : lastAt + text_->GetColumnUnitCount(last);
  if (start >= 0 && end > start) {
    static_cast<void>(highlight_->AddStretch(at.PartNumber(), start, end, nullptr));  // a cell it cannot measure stays unshown
  }
  return found;
}

// Finds where the cell's text ends: at the next ruled-line tag, at a unit that ends cells, or
// before the store's last unit. If the store is missing, or nothing can be read, the end equals
// from.
std::int32_t CKeisenCalcCells::CellTextEnd(std::int32_t from) {
  CTextStore* store = StoreOf(*text_);
  if (!store) return from;
  const std::int32_t end = store->Count() - 1;
  std::int32_t p = from;
  // Tags are stepped over whole: their units are no text of the cell.
  while (p < end) {
    char16_t head[tag::kTagHeadUnits] = {};
    const std::int32_t got = store->ReadUnits(p, tag::kTagHeadUnits, head);
    int kind = -1;
    std::int32_t length = 1;
    if (got <= 0 || !GetTagKindAndLength(head, static_cast<std::size_t>(got), kind, length) || length <= 0) break;
    if (kind == tag::kRuledLineKind || (kind < 0 && EndsCellText(head[0]))) break;
    // A tag's length could lead past the limit, and callers delete up to the returned position.
    p = std::min(p + length, end);
  }
  return p;
}

void CKeisenCalcCells::RelayoutLine(std::int32_t line) {
  if (text_->SetLine(line) == line) static_cast<void>(text_->RelayoutCurrentLine());  // always 1
}

// Returns no number for a missing or blank cell. EvaluateAt counts that as 0 for a single operand
// but passes over it in a range, so the difference matters for averages.
std::optional<CalcNumber> CKeisenCalcCells::ReadCell(CalcCellAddress cell) {
  if (!LocateCell(cell, false)) return std::nullopt;
  CTextStore* store = StoreOf(*text_);
  if (!store) return std::nullopt;
  CTextElements elements(store);
  // A numeral field is read through fields_, not from the text. Without that accessor the cell has
  // no number. An empty field gives a real 0, which an average does count.
  if (elements.IsElementAt(cell.text) && elements.GetElementType(cell.text) == kNumeralField) {
    std::u16string value;
    if (!fields_ || !fields_->ReadValue(text_->GetPartNumber(), cell.text, value)) return std::nullopt;
    // An empty field counts as 0.
    if (value.empty()) return CalcNumber{};
    return CKeisenCalc::ParseNumber(platform::UnicodeToAnsi(value));
  }
  const std::int32_t final = store->Count() - 1;
  std::u16string units;
  // Blanks are left out wherever they stand, so "1 234" is read as 1234.
  for (std::int32_t p = cell.text; p < final && units.size() < kMaxReadUnits;) {
    char16_t head[tag::kTagHeadUnits] = {};
    const std::int32_t got = store->ReadUnits(p, tag::kTagHeadUnits, head);
    int kind = -1;
    std::int32_t length = 1;
    if (got <= 0 || !GetTagKindAndLength(head, static_cast<std::size_t>(got), kind, length) || length <= 0) break;
    if (kind == tag::kRuledLineKind) break;  // the next cell
    if (kind == tag::kPartOpenKind) {
      // A part that is not shown holds no text of the cell.
      std::uint16_t flags = kVisiblePart;
      const std::int32_t partEnd = elements.GetPartEnd(p);
      // A hidden part is jumped over as a whole. For a shown part just its opening tag is passed,
      // and the units inside are read as cell text.
      p = elements.GetPartFlags(p, -1, flags) && !(flags & kVisiblePart) && partEnd > p ? partEnd : p + length;
      continue;
    }
    if (kind >= 0) {
      p += length;
      continue;
    }
    const char16_t u = head[0];
    if (EndsCellText(u)) break;
    if (!IsBlank(u)) units.push_back(u);
    ++p;
  }
  if (units.empty()) return std::nullopt;
  std::string bytes = platform::UnicodeToAnsi(units);
  // Twenty full-width digits at two bytes each would make 40 bytes; the cut leaves the first 15.
  if (bytes.size() > kMaxReadBytes) bytes.resize(kMaxReadBytes);
  return CKeisenCalc::ParseNumber(bytes);
}

// Finds a field that can take the result. It has to stand at the very start of the cell's text.
// kind may be filled in even when -1 is returned, so callers look at the result first.
std::int32_t CKeisenCalcCells::LeadingField(const CalcCellAddress& cell, std::uint16_t& kind) {
  CTextStore* store = StoreOf(*text_);
  if (!store) return -1;
  CTextElements elements(store);
  if (!elements.IsElementAt(cell.text)) return -1;
  kind = elements.GetElementType(cell.text);
  if (kind != kCharacterField && kind != kNumeralField) return -1;
  // A field whose payload marks it so takes no result.
  const std::int32_t n = elements.GetElementPayloadLength(cell.text);
  std::u16string payload(static_cast<std::size_t>(std::max(n, 0)), u'\0');
  // The lowest bit of the first payload unit shuts the field out, as does a payload that is empty
  // or cannot be read.
  if (n < 1 || elements.ReadElementPayload(cell.text, payload.data(), n) < 1 || (payload[0] & 0x1) != 0) return -1;
  return cell.text;
}

// Returns the position where the text no longer fits in the cell, or -1 when it fits or the cell
// is not on the line.
std::int32_t CKeisenCalcCells::OverflowOf(std::int32_t line, std::int32_t text) {
  const CTextFlow* flow = text_->GetFlow();
  const CLayoutLine* laid = flow ? flow->GetLine(line) : nullptr;
  if (!laid) return -1;
  for (const LineKeisenCell& c : laid->keisenCells) {
    if (c.textStart != text) continue;
    // An end mark counts in usedLength without being text of the cell. With text from 50 to 58 and
    // usedLength 6 including the mark, 5 units fit and the overflow starts at 55.
    const std::int32_t used =
        c.usedLength - ((c.flags & LineKeisenCell::kEndsWithEndMark) && c.usedLength > 0 ? 1 : 0);
    return used < c.textEnd - c.textStart ? c.textStart + std::max(used, 0) : -1;
  }
  return -1;
}

// Shortens or replaces a result that ran over its cell. at and length describe the units just
// inserted, and the layout must still be the one that showed the overflow.
void CKeisenCalcCells::FitResult(CalcCellAddress cell, std::int32_t at, std::int32_t length) {
  if (!LocateCell(cell, false)) return;
  const std::int32_t over = OverflowOf(cell.line, cell.text);
  CTextStore* store = StoreOf(*text_);
  if (over < 0 || !store) return;
  const std::int32_t end = at + length;
  // With at 50, length 8 and an overflow at 55 on a blank, the three units from 55 are deleted. An
  // overflow right at the start leaves nothing worth keeping and goes to the other branch.
  if (over > at && over < end && IsBlank(store->GetUnit(over))) {
    // Only trailing blanks run past the cell.
    static_cast<void>(text_->DeleteSpan(over, end - over, false));  // what stays is laid out below either way
  } else if (text_->DeleteSpan(at, length, false) == length) {
    // Digits that do not fit are not shown cut: a leader fills the cell in their place.
    InsertOverflowLeader(at);
  }
  RelayoutLine(cell.line);
}

void CKeisenCalcCells::InsertOverflowLeader(std::int32_t at) {
  constexpr std::int16_t kLeaderKind = 7;
  constexpr std::int16_t kLeaderPosition = 2;
  EditCommandWorkers* workers = bound_ ? bound_->Host().GetCommandWorkers() : nullptr;
  CEditCaret* caret = bound_ ? bound_->GetCaret() : nullptr;
  if (!workers || !caret) return;
  // A copy of the caret's location is redirected to the result's part and position; the caret
  // itself is not moved here.
  CEditLocation where = caret->GetLocation();
  where.part = text_->GetPartNumber();
  where.position = at;
  SpacingRecord record;
  record.first = kLeaderKind;
  record.second = kLeaderPosition;
  // a leader refused leaves the cell empty, which the relayout shows
  static_cast<void>(workers->InsertSpacingElement(true, where, record, 0));
}

// Replaces the cell's content with the formatted result. False makes Compute stop with
// kCellMissing. True does not prove that something was written: a cell that is not found, an empty
// text and an insertion cut short return it as well.
bool CKeisenCalcCells::WriteResult(CalcCellAddress cell, double value, bool error) {
  if (!LocateCell(cell, false)) return true;
  CTextStore* store = StoreOf(*text_);
  if (!store) return false;
  // An empty cell has its end at its start and cannot hold a field, so LeadingField is not asked.
  const std::int32_t end = CellTextEnd(cell.text);
  std::uint16_t kind = 0;
  const std::int32_t field = end > cell.text ? LeadingField(cell, kind) : -1;
  std::int32_t at = cell.text;
  if (field >= 0) {
    CTextElements elements(store);
    // The result goes inside the field's first part, so the field's tags stay in place.
    at = elements.GetPartContentStart(elements.GetFirstPartPos(field));
    if (at < 0) return false;
    // The plain units in the field's first part go; a numeral field's accessor shows its own.
    std::int32_t q = at;
    const std::int32_t final = store->Count() - 1;
    while (q < final && store->GetUnit(q) != tag::kOpen && store->GetUnit(q) != tag::kPartClose) ++q;
    // Content of a character field is plain text and is removed here. For a numeral field the text
    // stays and WriteValue below replaces the value.
    if (kind == kCharacterField && q > at && text_->DeleteSpan(at, q - at, false) < q - at) return false;
  } else if (ResultsOnlyInFields()) {
    // Refused before anything is deleted, so a cell without a field keeps its text.
    return false;
  } else if (end > cell.text && text_->DeleteSpan(cell.text, end - cell.text, false) < end - cell.text) {
    return false;
  }
  const CKeisenCalc& calc = CKeisenCalc::Instance();
  const CalcTarget target = field < 0                ? CalcTarget::kCell
                            : kind == kNumeralField ? CalcTarget::kNumeralField
                                                    : CalcTarget::kCharField;
  const std::u16string shown = CKeisenCalc::FormatNumber(value, error, calc.Settings(), target);
  // An error for which the format gives no text still leaves a visible sign in the cell.
  const std::u16string written = shown.empty() && error ? u"?" : shown;
  // The old text is already gone here, so an empty result leaves an empty cell.
  if (written.empty()) return true;
  const auto n = static_cast<std::int32_t>(written.size());
  if (field >= 0 && kind == kNumeralField) {
    if (!fields_ || !fields_->WriteValue(text_->GetPartNumber(), field, written)) return false;
    RelayoutLine(cell.line);
    return true;
  }
  if (text_->InsertPlainUnits(at, n, written.data(), false) < n) return true;
  // While the line is laid out the layout leaves a cell's overflow where it
  // is, and says where it began.
  const std::uint16_t batch = CKeisenTags::GetBatchState();
  const std::int32_t batchAt = CKeisenTags::GetBatchPosition();
  CKeisenTags::SetBatchMode(kOverflowWatch, -1);
  RelayoutLine(cell.line);
  // Results stand at the right of their cells.
  if (field < 0 && LocateCell(cell, false)) {
    // The tag is changed and the line laid out again just when the alignment differs, which spares
    // a second layout for cells already aligned.
    CKeisenTags tags(store);
    if (tags.GetValue3(cell.tag) != kRightAligned && tags.SetValue3(cell.tag, kRightAligned)) RelayoutLine(cell.line);
  }
  // Read while the watch is still on and after the last relayout, so that it sees the final width.
  // FitResult reads the same layout once more before it changes the text.
  const bool overflow = LocateCell(cell, false) && OverflowOf(cell.line, cell.text) >= 0;
  CKeisenTags::SetBatchMode(batch, batchAt);
  if (overflow) FitResult(cell, at, n);
  return true;
}

// Puts the current formula into the cell's tag. CKeisenCalc must already hold the final steps. A
// change in the tag's length makes cell.text stale, and Compute therefore locates the cell again
// from its index.
void CKeisenCalcCells::StoreFormula(const CalcCellAddress& cell) {
  CTextStore* store = StoreOf(*text_);
  if (!store) return;
  const std::vector<char16_t> record = CKeisenCalc::Instance().StoreFormula();
  std::int32_t delta = 0;
  if (!CKeisenTags(store).ReplaceTag(cell.tag, record.data(), static_cast<std::int32_t>(record.size()), nullptr,
                                     delta)) {
    return;
  }
  // The editing text learns about the shift before the relayout, which would otherwise work with
  // the old positions.
  if (delta != 0) static_cast<void>(text_->OnTextInserted(cell.tag, cell.line, delta));  // later positions follow
  RelayoutLine(cell.line);
}

// Evaluates the formula once with its first operand at the given cell. The callback walks the
// operands in order and keeps its place between calls in x, k and pending. steps must already hold
// column differences, as Compute prepares them, because the moves between operands go by column.
CalcResult CKeisenCalcCells::EvaluateAt(const CalcCellAddress& first, const std::vector<Step>& steps) {
  const CKeisenCalc& calc = CKeisenCalc::Instance();
  CalcCellAddress x = first;
  std::size_t k = 1;  // the next step, 1-based
  bool moveFirst = false;
  Step pending;
  const auto stepAt = [&steps](std::size_t i) { return i >= 1 && i <= steps.size() ? steps[i - 1] : Step{}; };
  return calc.Evaluate([&](const CalcToken& t) -> std::optional<CalcNumber> {
    // The step found for one operand is taken when the next one is asked for. The step behind the
    // last operand is thus not walked, and its target need not exist.
    if (moveFirst && !Move(x, pending, false, x)) return std::nullopt;
    moveFirst = true;
    if (!t.IsRange()) {
      pending = stepAt(k++);
      // A blank cell counts as 0 here, while a cell with an error passes it on.
      return ReadCell(x).value_or(CalcNumber{});
    }
    const Step extent = stepAt(k);
    const bool vertical = extent.line != 0;
    // A range uses two steps, its extent and the way from its last cell to the next operand.
    // Extent {0, 2} followed by {0, 1} makes {0, 3}, counted from the range's first cell, where x
    // still stands.
    pending = Add(extent, stepAt(k + 1));
    k += 2;
    double sum = 0;
    std::int32_t count = 0;
    CalcCellAddress y = x;
    const std::int32_t lastLine = x.line + extent.line;
    const std::int32_t lastColumn = x.column + extent.column;
    for (;;) {
      const std::optional<CalcNumber> n = ReadCell(y);
      // The first error in a range becomes the value of the whole range.
      if (n && n->error) return n;
      if (n) {
        sum += n->value;
        ++count;
      }
      // A range with extent 0 ends here after its one cell.
      if (vertical ? y.line >= lastLine : y.column >= lastColumn) break;
      if (vertical) {
        // A line without the cell is passed.
        ++y.line;
        CTextFlow* flow = text_->GetFlow();
        // A range that runs past the last line has no value at all, unlike one that meets a blank
        // cell.
        if (y.line > flow->GetLastLineIndex()) return std::nullopt;
        continue;
      }
      // Sideways the walk goes cell by cell by index, while the end is tested by column, since
      // extent is in columns.
      if (!Move(y, {1, 0}, true, y)) return std::nullopt;
    }
    // The divisor is the number of cells that gave a number: 10, a blank cell and 20 average to
    // 15. With no number at all the sum stays 0.
    if (t.Class() == CalcToken::kAverage && count > 0) sum /= count;
    return CalcNumber{sum, false};
  });
}

// Runs the formula for the result cell and its repetitions. Of the n + 1 steps, the one at n - 1
// is the extent of the results and the one at n leads from the first result back to the first
// operand. result is located by index. An incomplete formula or an unknown result cell returns 0
// with nothing written.
std::int32_t CKeisenCalcCells::Compute(CalcCellAddress result) {
  CKeisenCalc& calc = CKeisenCalc::Instance();
  const std::int32_t n = calc.StepCount();
  // A copy, because the loop below turns cell steps into column steps; the shared list must keep
  // cell steps for storing and for FormulaBox.
  std::vector<Step> steps = calc.Steps();
  pointed_ = 0;
  if (n < 1 || steps.size() < static_cast<std::size_t>(n + 1) || !LocateCell(result, true)) return 0;
  const bool vertical = calc.Settings().direction != 0;
  // The cell steps become column steps along the result's line.
  const std::vector<std::int16_t> columns = LineColumns(result.line);
  // A horizontal formula starts the walk at its first operand; a vertical one stays in the
  // result's column until the extent.
  std::int32_t b = vertical ? result.index : result.index + steps[static_cast<std::size_t>(n)].column;
  for (std::size_t k = 0; k <= static_cast<std::size_t>(n); ++k) {
    const std::int32_t s = steps[k].column;
    const bool inside = b >= 0 && b + s >= 0 && b < static_cast<std::int32_t>(columns.size()) &&
                        b + s < static_cast<std::int32_t>(columns.size());
    if (!inside) return kCellMissing;
    // With cells at columns 0, 8 and 20, two operands and the result at index 2, the steps 1, 1,
    // 0, -2 become 8, 12, 0, -20.
    steps[k].column = static_cast<std::int16_t>(columns[static_cast<std::size_t>(b + s)] - columns[static_cast<std::size_t>(b)]);
    b += s;
  }
  CalcCellAddress f;
  CalcCellAddress e;
  // f is the first operand of the first calculation and e the last result cell. Both have to exist
  // before anything is written.
  if (!Move(result, steps[static_cast<std::size_t>(n)], false, f) ||
      !Move(result, steps[static_cast<std::size_t>(n - 1)], false, e)) {
    return kCellMissing;
  }
  const std::int32_t firstLine = f.line;
  bool written = false;
  bool ended = false;
  for (;;) {
    // Each pass shifts the whole formula by one line, or by one cell for a vertical formula. A
    // pass that produces nothing writes nothing, and the run goes on.
    const CalcResult r = EvaluateAt(f, steps);
    if (r.produced) {
      // The result shares the operands' line in a horizontal formula and their column in a
      // vertical one; the other coordinate comes from the result cell.
      CalcCellAddress target = f;
      if (vertical) {
        target.line = result.line;
      } else {
        target.column = result.column;
      }
      if (!WriteResult(target, r.value, r.error)) return kCellMissing;
      written = true;
    }
    if (vertical ? f.column >= e.column : f.line >= e.line) {
      ended = true;
      break;
    }
    if (vertical) {
      if (!Move(f, {1, 0}, true, f)) break;
      continue;
    }
    // Lines without the cell are passed; a line past the text ends the run.
    CalcCellAddress next = f;
    bool found = false;
    while (!found && next.line < e.line) {
      ++next.line;
      if (next.line > text_->GetFlow()->GetLastLineIndex()) break;
      found = LocateCell(next, false);
    }
    if (!found) break;
    f = next;
  }
  // The closing relayout is made after a run that reached its last cell and wrote something. A run
  // that broke off keeps the results written so far and still returns 0.
  if (written && ended) {
    if (CEditCaret* caret = text_->GetEngine() ? text_->GetEngine()->GetCaret() : nullptr) {
      static_cast<void>(caret->UpdateCaretPosition());  // the caret stays where it was on failure
    }
    const std::int32_t from = vertical ? result.line : firstLine;
    const std::int32_t to = vertical ? result.line : e.line;
    if (text_->SetLine(from) == from) static_cast<void>(text_->RelayoutFromLine(to));  // always 1
  }
  return 0;
}

// Calculates an expression with its first operand in the caret's cell and the others in
// neighbouring cells. loop is the number of results and addLoop the number of cells in a range;
// values below 1 count as 1.
void CKeisenCalcCells::SetCalculate(CEditPublic& engine, std::string_view expression, const CalcSettings& settings,
                                    std::int16_t loop, std::int16_t addLoop, CalcNumeralFields* fields) {
  loop = std::max<std::int16_t>(loop, 1);
  addLoop = std::max<std::int16_t>(addLoop, 1);
  if (!Attach(engine)) return;
  fields_ = fields;
  CKeisenCalc& calc = CKeisenCalc::Instance();
  calc.Settings() = settings;
  CalcCellAddress caret;
  if (!calc.Tokenize(expression) || !LocateCaretCell(caret)) {
    Detach();
    return;
  }
  const bool vertical = settings.direction != 0;
  const Step unit = vertical ? Step{0, 1} : Step{1, 0};
  std::vector<Step> steps;
  for (const CalcToken& t : calc.Tokens()) {
    if (t.Class() == CalcToken::kEquals || t.Class() == CalcToken::kEndOperands) break;
    // Constants stand in the expression itself and take up no cell, so they add no step.
    if (!t.IsOperand() || t.Class() == CalcToken::kNumber) continue;
    if (t.IsRange()) {
      // A vertical range with addLoop 3 gives {0, 2} and then {0, 1} to leave its last cell, the
      // pair that EvaluateAt reads.
      steps.push_back(vertical ? Step{0, static_cast<std::int16_t>(addLoop - 1)}
                               : Step{static_cast<std::int16_t>(addLoop - 1), 0});
      steps.push_back(unit);
    } else if ((t.text.rfind("?", 0) == 0 || t.text.rfind("\x81\x48", 0) == 0) && !steps.empty()) {
      // Such an operand lengthens the step before it, so a cell is passed over: {1, 0} becomes {2,
      // 0}. As the first operand it has no step to lengthen and is handled below like the others.
      steps.back() = Add(steps.back(), unit);
    } else {
      steps.push_back(unit);
    }
  }
  // The result's extent, then the way back from its first cell to the first operand.
  steps.push_back(vertical ? Step{static_cast<std::int16_t>(loop - 1), 0} : Step{0, static_cast<std::int16_t>(loop - 1)});
  Step back;
  // The sum leaves out the extent, which was added last. Two horizontal operands give {2, 0}; that
  // leads from the caret to the first result, and its negative is stored as the way back.
  for (std::size_t k = 0; k + 1 < steps.size(); ++k) back = Add(back, steps[k]);
  steps.push_back(Negate(back));
  calc.Steps() = steps;
  CalcCellAddress result;
  if (Move(caret, back, true, result)) {
    // Stored before the calculation, while the calculator holds this formula's steps in cells.
    if (settings.keepFormula) StoreFormula(result);
    static_cast<void>(Compute(result));  // the member reports nothing
  }
  Detach();
}

void CKeisenCalcCells::StartPointing(CEditPublic& engine) {
  // Another control's pointing is over.
  if (bound_ != &engine) DropHighlight();
  bound_ = &engine;
  // The next click counts as the first operand again.
  pointed_ = 0;
}

// Takes the caret's cell as the next one pointed at. With n steps there are n + 1 clicks: the
// operands, then the first and the last result cell. A refused cell leaves pointed_ and current_
// unchanged, so the same click can be repeated elsewhere.
std::int32_t CKeisenCalcCells::Point(CEditPublic& engine) {
  CKeisenCalc& calc = CKeisenCalc::Instance();
  const std::int32_t f = pointed_;
  const std::int32_t n = calc.StepCount();
  if (!calc.IsValid() || f > n) return 0;
  // Detaches on each return below, including the refusals.
  struct Detacher {
    CKeisenCalcCells& cells;
    ~Detacher() { cells.Detach(); }
  } detacher{*this};
  if (!Attach(engine)) return kNotInCell;
  if (f == 0 && !highlight_) highlight_ = std::make_unique<CReverseRegion>(&engine);
  CalcCellAddress cell;
  if (!LocateCaretCell(cell, true)) return kNotInCell;
  std::vector<Step>& steps = calc.Steps();
  steps.resize(static_cast<std::size_t>(n + 1));
  if (f >= 1) {
    // On the same line the step is a difference in cell index, otherwise one in lines. The column
    // part is then 0, and the checks below see to it that the columns agree.
    const Step step = cell.line == current_.line ? Step{static_cast<std::int16_t>(cell.index - current_.index), 0}
                                                 : Step{0, static_cast<std::int16_t>(cell.line - current_.line)};
    if (f == 1) {
      // The second click fixes the direction of the formula: a change of line makes it vertical.
      calc.Settings().direction = step.line != 0 ? 1 : 0;
      if (step.line != 0 && cell.column != current_.column) return kBackwards;
    } else {
      const bool vertical = calc.Settings().direction != 0;
      // The result's last cell lies the other way from its first.
      const bool sameLine = vertical == (f == n);
      if (sameLine && cell.line != current_.line) return kWrongLine;
      if (!sameLine && cell.column != current_.column) return kWrongColumn;
    }
    if (f == n) {
      const bool vertical = calc.Settings().direction != 0;
      // The last result cell may be the first one again, which means a single result, but it may
      // not lie before it.
      if (vertical ? step.column < 0 : step.line < 0) return kBackwards;
    }
    // Applies to both clicks on the result, its first and its last cell.
    if (f >= n - 1 && ResultsOnlyInFields()) {
      // Only a field takes the result.
      CTextStore* store = StoreOf(*text_);
      CTextElements elements(store);
      const std::uint16_t kind = store && elements.IsElementAt(cell.text) ? elements.GetElementType(cell.text) : 0;
      if (kind != kCharacterField && kind != kNumeralField) return kNoFieldInCell;
    }
    steps[static_cast<std::size_t>(f - 1)] = step;
    // Kept for Finish, since current_ moves on to the last result cell.
    if (f == n - 1) resultFirst_ = cell;
    if (f == n) {
      Step back;
      // With n = 3, steps 0 and 1 lead from the first operand to the first result. Their negated
      // sum goes to step 3, and step 2 is the extent just set.
      for (std::int32_t k = 0; k + 1 < n; ++k) back = Add(back, steps[static_cast<std::size_t>(k)]);
      steps[static_cast<std::size_t>(n)] = Negate(back);
    }
  }
  current_ = cell;
  ++pointed_;
  return 0;
}

void CKeisenCalcCells::PointBack() {
  if (pointed_ == 0 || !bound_) return;
  if (highlight_) static_cast<void>(highlight_->Show());  // redrawn as it stands
  --pointed_;
  if (pointed_ == 0) return;
  CKeisenCalc& calc = CKeisenCalc::Instance();
  // This is the step that led to the current cell. Going from three clicks to two walks step 1
  // backwards, by index like the steps of Point.
  const auto i = static_cast<std::size_t>(pointed_ - 1);
  if (i >= calc.Steps().size() || !Attach(*bound_)) return;
  CalcCellAddress back;
  if (Move(current_, Negate(calc.Steps()[i]), true, back)) current_ = back;
  Detach();
}

// Ends the pointing and calculates if the n + 1 clicks are complete. The highlight goes in either
// case.
void CKeisenCalcCells::Finish(CEditPublic& engine, CalcNumeralFields* fields) {
  CKeisenCalc& calc = CKeisenCalc::Instance();
  DropHighlight();
  if (!calc.IsValid() || pointed_ != calc.StepCount() + 1 || !Attach(engine)) {
    // An unfinished pointing keeps its count, while a finished one that could not be calculated
    // starts again from 0.
    pointed_ = pointed_ == calc.StepCount() + 1 ? 0 : pointed_;
    return;
  }
  fields_ = fields;
  CalcCellAddress result = resultFirst_;
  if (LocateCell(result, true)) {
    if (calc.Settings().keepFormula) StoreFormula(result);
    static_cast<void>(Compute(result));  // the member reports nothing
  }
  pointed_ = 0;
  Detach();
}

// The area from the first operand to the last result, as lines and first columns. The calculator
// must hold the formula of this result cell, still in cell steps.
CKeisenCalcCells::Box CKeisenCalcCells::FormulaBox(const CalcCellAddress& result) {
  CKeisenCalc& calc = CKeisenCalc::Instance();
  const std::vector<Step>& steps = calc.Steps();
  const auto n = static_cast<std::size_t>(calc.StepCount());
  Box box;
  if (steps.size() < n + 1) return box;
  std::int32_t index = result.index + steps[n].column;
  std::int32_t line = result.line + steps[n].line;
  std::int32_t lowIndex = index;
  std::int32_t highIndex = index;
  box.firstLine = box.lastLine = line;
  for (std::size_t k = 0; k < n; ++k) {
    index += steps[k].column;
    line += steps[k].line;
    lowIndex = std::min(lowIndex, index);
    highIndex = std::max(highIndex, index);
    box.firstLine = std::min(box.firstLine, line);
    box.lastLine = std::max(box.lastLine, line);
  }
  const std::vector<std::int16_t> columns = LineColumns(result.line);
  const auto columnAt = [&columns](std::int32_t i, std::int32_t none) {
    return i >= 0 && i < static_cast<std::int32_t>(columns.size()) ? columns[static_cast<std::size_t>(i)] : none;
  };
  constexpr std::int32_t kNoLastColumn = 999;
  // An index outside the result's line widens the box to the edge: 0 on the left, 999 on the
  // right.
  box.firstColumn = columnAt(lowIndex, 0);
  box.lastColumn = columnAt(highIndex, kNoLastColumn);
  return box;
}

// Goes through the block of ruled lines around the caret and recomputes or deletes each stored
// formula whose box holds the caret's cell. count receives the number of such formulas, also when
// action is neither of the two.
std::int32_t CKeisenCalcCells::Recalculate(CEditPublic& engine, int action, std::int16_t& count,
                                           CalcNumeralFields* fields) {
  count = 0;
  struct Detacher {
    CKeisenCalcCells& cells;
    ~Detacher() { cells.Detach(); }
  } detacher{*this};
  if (!Attach(engine)) return kNotOnRuledLine;
  fields_ = fields;
  // Attach has already failed if the control has no caret, so the pointer can be used directly.
  const CEditLocation& at = engine.GetCaret()->GetLocation();
  const auto ruled = [this](std::int32_t line) {
    CTextFlow* flow = text_->GetFlow();
    // The range is tested before SetLine, as the two searches below run one line past the block at
    // either end.
    return line >= 0 && line <= flow->GetLastLineIndex() && text_->SetLine(line) == line && text_->IsKeisenLine();
  };
  if (!ruled(at.line)) return kNotOnRuledLine;
  std::int32_t first = at.line;
  std::int32_t last = at.line;
  while (ruled(first - 1)) --first;
  while (ruled(last + 1)) ++last;
  CalcCellAddress caret;
  const bool inCell = LocateCaretCell(caret);
  CTextStore* store = StoreOf(*text_);
  if (!store) return kNoFormulaHere;
  std::int32_t code = 0;
  CKeisenCalc& calc = CKeisenCalc::Instance();
  for (std::int32_t line = first; line <= last; ++line) {
    for (std::int16_t index = 0;; ++index) {
      // The address is built anew for each index, because a calculation or deletion just before
      // may have shifted the text.
      CalcCellAddress cell;
      cell.line = line;
      cell.index = index;
      if (!LocateCell(cell, true)) break;
      CKeisenTags tags(store);
      const std::uint16_t length = tags.GetTextLength(cell.tag);
      if (length == 0 || length == 0xFFFF) continue;
      std::u16string units(length, u'\0');
      // Loading replaces the formula held by the shared calculator; FormulaBox and Compute below
      // work on the one loaded here.
      if (tags.ReadText(cell.tag, units.data(), length) != length || !calc.LoadFormula(units)) continue;
      const Box box = FormulaBox(cell);
      // Without a caret cell no box holds it.
      if (!inCell || caret.line < box.firstLine || caret.line > box.lastLine || caret.column < box.firstColumn ||
          caret.column > box.lastColumn) {
        continue;
      }
      ++count;
      if (action == kRecompute) {
        // With several formulas the code of the last one computed is the one returned.
        code = Compute(cell);
      } else if (action == kDelete) {
        std::int32_t delta = 0;
        // Replacing with no text takes the formula out of the tag. Results already written in the
        // cells stay.
        if (tags.ReplaceTag(cell.tag, nullptr, 0, nullptr, delta) && delta != 0) {
          static_cast<void>(text_->OnTextInserted(cell.tag, cell.line, delta));  // later positions follow
          RelayoutLine(line);
        }
      }
    }
  }
  return count == 0 && code == 0 ? kNoFormulaHere : code;
}

}  // namespace mavo::ovmavo
