// The caret's input reference and the attributes around it, and the cursor
// properties that live in its state word.

#include <algorithm>
#include <exception>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/tag_mark_elements.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {
namespace {

// Works out which character attributes typed text takes and keeps them in input_, beside those of
// the character at the caret. RefreshInputStyle is the full pass: it reads the caret's attributes,
// searches for the input reference, hands both to the setup's input style and tells the host what
// changed. RefreshInputAfterMove chooses that pass or a lighter one. The text layer has one
// current part and line, so the readers select both before asking about columns and return to the
// caret line after looking at another. The other methods change caret state bits or run an
// attribute operation between the engine's begin and end calls.
constexpr std::size_t kLongestTagText = 40;
constexpr std::size_t kShortenedTagText = 37;
constexpr int kFunctionModeNoWindow = 16;
constexpr int kCaretModeNoWindow = 5;
// Placements that do not change the input.
constexpr std::uint32_t kKeepInputBits = (1u << 24) | (1u << 27);
// The grid keeps its last half cell unless the line's end mark is laid out in it.
constexpr std::uint32_t kGridEndIncluded = 1u << 15;
constexpr std::uint32_t kColumnStepShift = 4;
constexpr std::uint32_t kLineStepShift = 6;
constexpr std::uint32_t kAllAttributes = 0xFFFF;
// Differs from kAllAttributes by the bit 0x10 alone; ReadCaretAttributes picks between the two
// when the caret attribute state itself changes.
constexpr std::uint32_t kAllButParagraphStyle = 0xFFEF;
// IParagrapghStyle.CommentLine's operation, the paragraph attribute writer's.
constexpr int kCommentLineOperation = 110;

// ReadCaretAttributes stops early in other caret modes, so this decides on its style change event
// as well as on the unknown tag report.
bool ReportsUnknownTags(int caretMode) { return caretMode == 1 || caretMode == 4 || caretMode == 15; }

// Operations that change attributes at once and so keep a composition open.
bool IsAttributeOperation(int operation) {
  // An operation absent here has the composition completed before it runs: 108 leaves it open,
  // while 110, the comment line operation, closes it.
  static constexpr int kOperations[] = {5,  8,  11, 14, 17, 19, 23, 27, 28, 32, 35, 38, 41, 44, 47,
                                        50, 53, 56, 59, 62, 64, 67, 70, 73, 76, 81, 93, 96, 99, 102,
                                        105, 108, 111, 114, 117, 120, 123, 126, 129, 132, 135, 138, 141, 169};
  return std::find(std::begin(kOperations), std::end(kOperations), operation) != std::end(kOperations);
}

}  // namespace

// Without a line feed find gives npos and substr keeps the whole text. A text of 40 units passes
// unchanged, while one of 41 becomes 37 plus 3, so the result stays within 40 units.
std::u16string UnknownTagReportText(std::u16string_view text) {
  text = text.substr(0, text.find(u'\n'));
  if (text.size() <= kLongestTagText) return std::u16string(text);
  std::u16string out(text.substr(0, kShortenedTagText));
  out += u"...";
  return out;
}

bool EndsInputReference(std::uint16_t elementType) {
  return elementType == 65 || elementType == 66 || elementType == 71;
}

// The value is stored less one from bit 2 upwards, so 1 is kept as 0 and 3 as 2, and the mask
// drops what does not fit the field. The whole input style is refreshed because this setting
// decides where FindInputReference looks.
void CEditCaret::SetInputReference(int value) {
  state_ = (state_ & ~kInputReferenceBits) | (((static_cast<std::uint32_t>(value) - 1u) << 2) & kInputReferenceBits);
  RefreshInputStyle();
}

// Works on the text's current line, which the caller must have set. The column has to begin a unit
// and have at least as many units as the caret column; the element type is then tested at its last
// unit, not at its start.
bool CEditCaret::IsValidReference(std::int32_t column, std::int32_t caretColumnUnits) {
  if (column < 0 || !text_->IsUnitStop(column, 0)) return false;
  // Units here count the inline elements open at the column.
  const std::int32_t units = text_->GetColumnUnitCount(column);
  if (units < caretColumnUnits) return false;
  const std::int32_t position = text_->GetColumnPosition(column, units, false);
  return position >= 0 && !EndsInputReference(text_->GetElementTypeAt(position));
}

// Returns the reference column, or -1 for none, and leaves the result in input_. The cache is
// cleared first with the asked line in it, so every early return reads as "searched here, nothing
// found" and not as stale.
std::int32_t CEditCaret::FindInputReference(std::int32_t column, std::int32_t line) {
  input_.refPosition = -1;
  input_.refLine = line;
  input_.refColumn = -1;
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber())) return -1;
  const int reference = InputReference();
  if (reference == 3) return -1;
  const bool overwrite = engine_->GetSetup() && engine_->GetSetup()->InsertMode() == CEditSetup::kOverwrite;
  if (!text_->IsTextLine(line) || text_->SetLine(line) < 0) return -1;
  // Counted while the caret line is still current, since the steps below may move to the line
  // before.
  const std::int32_t caretUnits = text_->GetColumnUnitCount(column);
  std::int32_t refLine = line;
  std::int32_t refColumn = column;
  // Reference 1 takes the character before the caret, but overwriting, or an element at the caret,
  // keeps the caret's own column.
  if (reference == 1 && !overwrite && !text_->IsElementColumn(column)) {
    if (column > 0) {
      // Leading blanks give no attributes of their own.
      std::int32_t first = 0;
      while (first < column && text_->IsBlankColumn(first)) ++first;
      // With columns 0 and 1 blank and the caret at 5, first stops at 2 and column 4 is taken.
      // With 0 to 4 all blank, first reaches 5 and the caret's own column stays.
      if (first < column && !text_->IsElementColumn(column - 1)) refColumn = column - 1;
    } else if (text_->GetParagraphFirstLine(line) != line && line > 0) {
      // At column 0 of a line that continues its paragraph, the character before is the last one
      // of the previous line. A paragraph's first line never reaches back this way, so attributes
      // do not cross from one paragraph to the next.
      if (text_->SetLine(line - 1) >= 0) {
        const std::int32_t last = text_->GetLastColumn(false);
        if (last >= 0) {
          refLine = line - 1;
          refColumn = last;
        }
      }
    }
  }
  // Needed even when refLine is still the caret line: the branch above may have moved to the
  // previous line and found no column there.
  if (text_->SetLine(refLine) < 0) return -1;
  // A caret column past the text holds no unit: it gives no reference.
  if (IsValidReference(refColumn, refLine == line ? caretUnits : 0)) {
    // The position of the column's first unit is kept, although validity was judged at its last.
    input_.refPosition = text_->GetColumnPosition(refColumn, 0, false);
    input_.refLine = refLine;
    input_.refColumn = refColumn;
  }
  static_cast<void>(text_->SetLine(line));  // back to the caret line read above
  return input_.refPosition >= 0 ? input_.refColumn : -1;
}

void CEditCaret::ReadCaretAttributes() {
  if (!engine_ || !text_ || !text_->SelectPart(location_.PartNumber())) return;
  // The old state is saved before anything is overwritten, because the events below depend on how
  // it compares with the new one.
  const CaretInputState before = input_;
  input_.caretAttrState = CaretInputState::kNone;
  const std::int32_t line = location_.line;
  const std::int32_t column = location_.column;
  CTextStoreAccess* access = text_->GetAccess();
  if (text_->IsTextLine(line) && text_->SetLine(line) >= 0 && access) {
    const std::int32_t position = text_->GetColumnPosition(column, 0, false);
    if (position >= 0 && text_->IsUnitStop(column, 0) &&
        access->GetCharAttr(position, input_.caretAttrs)) {
      input_.caretAttrState = CaretInputState::kRead;
    }
    const std::int32_t first = text_->GetParagraphFirstLine(line);
    if (first >= 0 && text_->SetLine(first) >= 0) {
      // 0xFFFF stands for no key, and is put back when the read fails or returns no unit, so a
      // partial read is not taken for a style.
      char16_t key = 0xFFFF;
      std::int32_t count = 0;
      if (access->ReadParagraphRecord(text_->GetLineStart(), 0, &key, 1, count) != 1 || count < 1) key = 0xFFFF;
      input_.caretParagraphStyle = key;
    }
    static_cast<void>(text_->SetLine(line));  // the caret line again
  }
  if (!ReportsUnknownTags(caretMode_)) return;
  EditEngineHost& host = engine_->Host();
  // Looks at the column before the caret only when the caret itself gave no attributes. A reported
  // tag ends the method, so no style change event is sent for that pass.
  if (input_.caretAttrState == CaretInputState::kNone && column > 0 && access && text_->IsTextLine(line)) {
    const std::int32_t before = text_->GetColumnPosition(column - 1, 0, false);
    const std::uint16_t type = before >= 0 ? text_->GetElementTypeAt(before) : 0;
    if (IsUnknownTagMark(type)) {
      // The tag's text is its first part; what follows the element is not.
      std::u16string tagText;
      CElementEditor element(access->GetStore(), host.GetDocumentModel());
      if (element.GetPartText(before, 0, tagText) < 0) tagText.clear();
      host.FireCursorOnUnknownTag(UnknownTagReportText(tagText));
      input_.caretAttrState = CaretInputState::kUnknownTagReported;
      return;
    }
  }
  std::uint32_t changed = 0;
  const CInputStyle* style = engine_->GetSetup() ? engine_->GetSetup()->GetInputStyle() : nullptr;
  // With no character at the caret before or now, there are no two records to compare, so the
  // input style's last recorded changes stand in. RefreshInputStyle refreshes that style only
  // after this method, so they come from an earlier refresh.
  if (before.caretAttrState == CaretInputState::kNone && input_.caretAttrState == CaretInputState::kNone) {
    changed = style ? style->LastChanges() : 0;
  } else if (before.caretAttrState == CaretInputState::kRead && input_.caretAttrState == CaretInputState::kRead) {
    changed = CInputStyle::Changes(before.caretAttrs, input_.caretAttrs);
    if (before.caretParagraphStyle != input_.caretParagraphStyle) changed |= CInputStyle::kChangedStyle;
  } else if (before.caretAttrState != input_.caretAttrState) {
    // The caret went to or from a readable character. Everything counts as changed, except the
    // 0x10 bit when an input style exists and last recorded no change.
    changed = style && style->LastChanges() == 0 ? kAllButParagraphStyle : kAllAttributes;
  }
  if (changed != 0) {
    host.FirePresentStyleChanged((changed & CInputStyle::kChangedFont) != 0, (changed & CInputStyle::kChangedSize) != 0,
                                 (changed & CInputStyle::kChangedStyle) != 0);
  }
}

// The order matters: the caret attributes must be read before the style is refreshed from them,
// and the input record starts from the default so that a missing reference or a failed read leaves
// no attributes of an earlier place.
void CEditCaret::RefreshInputStyle() {
  if (!engine_ || !text_) return;
  ReadCaretAttributes();
  input_.inputAttrs = kDefaultCharAttr;
  // The part is selected afresh by the search: its access comes after it.
  if (FindInputReference(location_.column, location_.line) >= 0) {
    CTextStoreAccess* access = text_->GetAccess();
    if (!access || !access->GetCharAttr(input_.refPosition, input_.inputAttrs)) input_.inputAttrs = kDefaultCharAttr;
  }
  if (CEditSetup* setup = engine_->GetSetup()) {
    if (CInputStyle* style = setup->GetInputStyle()) {
      EditEngineHost& host = engine_->Host();
      CDocumentModel* model = host.GetDocumentModel();
      const bool hold = (state_ & kHoldInputStyle) != 0;
      // At or after the line's end there is no character at the caret: the reference stands for it.
      const CharAttr& text = input_.caretAttrState == CaretInputState::kRead ? input_.caretAttrs : input_.inputAttrs;
      // Its changes are kept in it.
      static_cast<void>(style->Refresh(hold, input_.inputAttrs, text, input_.caretParagraphStyle,
                                       model ? model->GetFontTable() : nullptr));
      // Cycling goes on while the style is held; otherwise it ends first, and the size is reported
      // only if EndCycling says so. The preset follows Refresh because it works on the refreshed
      // style.
      if (host.IsRuredInput()) {
        // Taken from the caret, the input no longer passes the free ratios.
        if (!hold && charScale_.EndCycling()) host.ReportInputSize();
        style->ApplySizePreset(charScale_);
      }
      if (const std::uint16_t items = style->EventItemsChanged()) host.FireInputStyleChanged(items);
    }
  }
}

// Sets bit 24, one of kKeepInputBits, while the caret is placed where it already is, so a
// RefreshInputAfterMove run meanwhile leaves the input style alone. Only that bit is put back to
// its former value; other state changes made by SetLocation survive.
int CEditCaret::PlaceAgainKeepingInput() {
  constexpr std::uint32_t kKeep = 1u << 24;
  const std::uint32_t before = state_ & kKeep;
  state_ |= kKeep;
  const int placed = SetLocation(location_.column, location_.line, 0);
  state_ = (state_ & ~kKeep) | before;
  return placed;
}

// A quick move renews only the reference cache. With a keep bit set the caret attributes are read
// too, which can notify the host, but the input attributes and style stay as they were.
void CEditCaret::RefreshInputAfterMove(bool quick) {
  if (!engine_ || !text_) return;
  if (quick) {
    static_cast<void>(FindInputReference(location_.column, location_.line));  // the cache is what is kept
    return;
  }
  if ((state_ & kKeepInputBits) != 0) {
    ReadCaretAttributes();
    static_cast<void>(FindInputReference(location_.column, location_.line));  // as above
    return;
  }
  RefreshInputStyle();
}

void CEditCaret::SetFreeMode(bool on) {
  const bool was = (state_ & kFreeMode) != 0;
  // Only a real turn from off to on pulls the column back to the text, and it does so before the
  // bit is set. Column 12 on a line whose last column is 7 becomes 7; an empty line gives 0.
  if (on && !was && caretMode_ != 7 && caretKind_ == kTextCaret && engine_ && text_ &&
      text_->SelectPart(location_.PartNumber())) {
    std::int32_t line = location_.line;
    while (line > 0 && !text_->IsTextLine(line)) --line;
    if (text_->SetLine(line) >= 0) {
      const std::int32_t last = std::max(text_->GetLastColumn(false), 0);
      StoreLocation(std::min(location_.column, last));
    }
  }
  SetStateBits(kFreeMode, on);
}

// In function mode 16 or caret mode 5 the caret window and the suppression bit are left alone.
// Showing clears the bit before ShowCaret, hiding sets it after HideCaret, and hiding completes an
// open composition in either case.
void CEditCaret::SetVisible(bool on) {
  const bool windowToo =
      !(engine_ && engine_->Host().GetFunctionMode() == kFunctionModeNoWindow) && caretMode_ != kCaretModeNoWindow;
  if (on) {
    if (windowToo) {
      state_ &= ~kMarkSuppressed;
      if (engine_) engine_->Host().SetCaretWindowActive(true);
    }
    ShowCaret();
    return;
  }
  HideCaret();
  if (windowToo) {
    state_ |= kMarkSuppressed;
    if (engine_) engine_->Host().SetCaretWindowActive(false);
  }
  if (engine_) engine_->Host().CompleteComposition();
}

// The steps go into two fields of two bits, at bits 4 and 6. A half is taken over only when its
// step is 2; the line half is then carried in columnOffset.
void CEditCaret::SetKeisenUnits(int columnStep, int columnHalf, int lineStep, int lineHalf) {
  state_ = (state_ & ~(0x3u << kColumnStepShift)) | ((static_cast<std::uint32_t>(columnStep) & 0x3u) << kColumnStepShift);
  state_ = (state_ & ~(0x3u << kLineStepShift)) | ((static_cast<std::uint32_t>(lineStep) & 0x3u) << kLineStepShift);
  if (columnStep == 2) {
    location_.halfCell = columnHalf;
    if (text_ && text_->SelectPart(location_.PartNumber()) && text_->SetLine(location_.line) >= 0) {
      // Two half cells a column.
      std::int32_t length = 2 * (text_->GetLastCell() + 1);
      if ((state_ & kGridEndIncluded) == 0) --length;
      // With a last cell of 9 the length is 20, or 19 without the end mark. Column 12 at half 0
      // has index 25, past either, and is brought back to column 9.
      if (2 * location_.column + 1 + columnHalf > length) location_.column = std::max((length - 1) / 2, 0);
    }
  }
  if (lineStep == 2) location_.columnOffset = lineHalf;
}

// The exception is caught here so that EndEditOperation runs for every BeginEditOperation; a
// failure is returned as 0.
int CEditCaret::RunAttributeOperation(int operation, std::int32_t value) {
  if (!engine_) return 0;
  engine_->BeginEditOperation();
  int result = 0;
  try {
    if (!IsAttributeOperation(operation)) {
      engine_->Host().CompleteComposition();
    }
    EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
    if (operation == kCommentLineOperation && workers) {
      result = workers->WriteParagraphAttribute(location_, operation, value) ? 1 : 0;
    }
  } catch (const std::exception&) {
    result = 0;
  }
  engine_->EndEditOperation();
  return result;
}

}  // namespace mavo::ovmavo
