// The Cursor object's readings at the caret (the character, its type, the
// kind of text, the caret's page point) and the moves to a page point and
// to the caret's own display position.

#include <cstdint>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_guards.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/standard_columns.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_caret.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

// Character types of GetCharacterType.
constexpr std::int32_t kNoStop = 0;
constexpr std::int32_t kTab = 9;
constexpr std::int32_t kBreak = 10;
constexpr std::int32_t kFormFeed = 12;
constexpr std::int32_t kSpace = 20;
constexpr std::int32_t kCharacter = 21;
constexpr std::int32_t kVariableSpace = 22;
constexpr std::int32_t kLeader = 23;
constexpr std::int32_t kBlank = 30;
constexpr std::int16_t kLeaderElement = 21;
constexpr std::int16_t kVariableSpaceElement = 9;
// Kinds of text of GetText.
constexpr std::int32_t kMainText = 1;
constexpr std::int32_t kFootnoteText = 20;
constexpr std::int32_t kFrameText = 30;
constexpr std::uint16_t kFootnotePart = 1;
constexpr std::int32_t kTrailingCorner = 2;
constexpr std::int32_t kCannotAppear = 502;

// The caret's line as a text caret sees it, for one reading; the caret is left as it was.
class TextCaretReading {
 public:
  explicit TextCaretReading(CEditCaret& caret) : caret_(caret), text_(caret.Engine()) {
    caret_.BeginTemporaryMode(CEditCaret::kTextCaret, saved_);
    onLine_ = text_.SelectPart(caret_.GetPartNumber()) && text_.SetLine(caret_.GetLine()) == caret_.GetLine();
  }
  ~TextCaretReading() { caret_.EndTemporaryMode(saved_, false); }
  TextCaretReading(const TextCaretReading&) = delete;
  TextCaretReading& operator=(const TextCaretReading&) = delete;

  [[nodiscard]] bool OnLine() const { return onLine_; }
  CEditText& Text() { return text_; }
  [[nodiscard]] std::int32_t Column() const { return caret_.GetColumn(); }
  [[nodiscard]] bool IsStop() { return text_.FindStopColumn(Column(), caret_.GetUnitIndex()) == Column(); }
  // The text position of the caret column; -1 when it has none.
  [[nodiscard]] std::int32_t Position() { return text_.GetColumnPosition(Column(), caret_.GetUnitIndex(), true); }

 private:
  CEditCaret& caret_;
  CEditText text_;
  CEditCaret::TemporaryMode saved_;
  bool onLine_ = false;
};

std::int32_t CharacterType(TextCaretReading& at) {
  CEditText& text = at.Text();
  if (text.IsBlankColumn(at.Column())) return kBlank;
  if (!at.IsStop()) return kNoStop;
  const std::int16_t element = text.GetColumnElementKind(at.Column());
  if (element == kLeaderElement) return kLeader;
  if (element == kVariableSpaceElement) return kVariableSpace;
  const std::int32_t position = at.Position();
  std::int32_t length = 0;
  int unitClass = CEditText::kCharacterUnit;
  if (position < 0) return kNoStop;
  if (text.GetElementAt(position, length, unitClass) != CEditText::kPlainItem) return kCharacter;
  char16_t unit = 0;
  if (text.ReadUnits(position, 1, &unit) != 1) return kNoStop;
  switch (unitClass) {
    case CEditText::kCharacterUnit: return unit == u' ' || unit == u'\u3000' ? kSpace : kCharacter;
    case CEditText::kTabUnit: return kTab;
    case CEditText::kEndOfText: return kCharacter;
    default: return unit == 12 ? kFormFeed : kBreak;
  }
}

// The tab step of the caret's page in standard columns.
std::int32_t CaretTabStep(CEditCaret& caret) {
  return caret.TabStepAt(caret.GetPartNumber(), caret.GetLine(), caret.GetPage());
}

}  // namespace

void CCursorObject::MemberGetStandardColumn(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  const std::int32_t tabStep = CaretTabStep(*caret);
  TextCaretReading at(*caret);
  const std::int32_t standard =
      at.OnLine() ? ColumnToStandardColumn(at.Text(), at.Column(), caret->GetLine(), tabStep) : -1;
  if (standard >= 0) result.SetLong(ClampedAdd(standard, 1));
}

// The column of the current line that holds the standard column; a text caret takes it.
void CCursorObject::MemberPutStandardColumn(Args& args, Value&) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  const std::int32_t standard = ClampedSub(panes::LastArg(args).ToLong(), 1);
  if (standard < 0) return;
  caret->SetStatus(0);
  EditOperation bracket(caret->Engine());
  // A refused placement leaves the caret where it stood; the put answers nothing.
  static_cast<void>(caret->MoveToStandardColumn(standard));
}

void CCursorObject::MemberGetCharacter(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  TextCaretReading at(*caret);
  if (!at.OnLine() || !at.IsStop()) return;
  const std::int32_t position = at.Position();
  std::int32_t length = 0;
  int unitClass = CEditText::kCharacterUnit;
  char16_t unit = 0;
  if (position < 0 || at.Text().GetElementAt(position, length, unitClass) != CEditText::kPlainItem ||
      unitClass != CEditText::kCharacterUnit || at.Text().ReadUnits(position, 1, &unit) != 1) {
    return;
  }
  panes::SetText(result, std::u16string(1, unit));
}

void CCursorObject::MemberGetCharacterType(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  TextCaretReading at(*caret);
  result.SetLong(at.OnLine() ? CharacterType(at) : kNoStop);
}

void CCursorObject::MemberGetText(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  if (caret->IsInMainText()) return result.SetLong(kMainText);
  if (caret->GetPartNumber() == kFootnotePart) return result.SetLong(kFootnoteText);
  const AreaRef area = caret->GetArea();
  if (area.kind == AreaRef::kPageDecoration) {
    const int kind = CEditCaret::DecorationKindOfSubKind(area.owner);
    return result.SetLong(kind != 0 ? kind : kMainText);
  }
  result.SetLong(area.kind == AreaRef::kFrameText ? kFrameText : kMainText);
}

// Position 2: the corner of the caret's cell across from where the caret stands.
void CCursorObject::MemberGetPosition(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const bool trailing = args.GetCount() > 0 && !args.IsArgEmpty(0) && args.GetArgNamed(0)->ToLong() == kTrailingCorner;
  PagePoint point = caret->CaretPagePoint();
  CaretMark mark;
  if (trailing && caret->GetMark(mark)) {
    point.x = point.x == mark.left ? ClampedAdd(mark.left, mark.width) : mark.left;
    point.y = point.y == mark.top ? ClampedAdd(mark.top, mark.height) : mark.top;
  }
  result.MakeArray();
  const std::pair<const char16_t*, double> coordinates[] = {{u"X方向位置", point.x * 0.01}, {u"Y方向位置", point.y * 0.01}};
  for (const auto& [key, value] : coordinates) {
    Value v;
    v.SetDouble(value);
    automation::MacroArray::SetByKey(result, key, v);
  }
  Value page;
  page.SetLong(ClampedAdd(caret->GetPage(), 1));
  automation::MacroArray::SetByKey(result, u"ページ番号", page);
}

// X, Y: where the pane's caret holder shows the caret, on the screen; X2, Y2:
// the far corner of the caret's character cell there.
void CCursorObject::MemberScreenCordinate(Args&, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  const CViewCaret* holder = c.control->GetViewCaret();
  if (!holder) return;
  const platform::WindowPoint at = holder->GetScreenPosition();
  platform::WindowPoint far = at;
  CaretMark mark;
  CTileSheet* sheet = holder->OwnerSheet();
  if (sheet && caret->GetMark(mark)) {
    far = sheet->PageToClient(sheet->GetCurrentPage(), ClampedAdd(mark.left, mark.width),
                              ClampedAdd(mark.top, mark.height));
    static_cast<void>(platform::ClientToScreen(sheet->Window(), far));  // a window that is gone leaves client coordinates
  }
  result.MakeArray();
  const std::pair<const char16_t*, std::int32_t> corners[] = {{u"X", at.x}, {u"Y", at.y}, {u"X2", far.x}, {u"Y2", far.y}};
  for (const auto& [key, value] : corners) {
    Value v;
    v.SetLong(value);
    automation::MacroArray::SetByKey(result, key, v);
  }
}

// pointX, pointY in page units of the caret's page; a point off the caret's paper is refused (100).
void CCursorObject::MemberJumpPoint(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  const auto coordinate = [&args](std::uint32_t i) { return args.IsArgEmpty(i) ? 0 : args.GetArgNamed(i)->ToLong(); };
  PagePoint point{coordinate(0), coordinate(1)};
  const std::int32_t own = caret->GetPage();
  const std::int32_t page = caret->FindPageAtPoint(point, own);
  CaretView* view = caret->View();
  PageRect from;
  PageRect to;
  if (page < 0 || !view || !view->GetPageRect(own, from) || !view->GetPageRect(page, to)) {
    caret->SetStatus(CEditCaret::kStatusRefused);
    return result.SetLong(CEditCaret::MoveStatusToResult(caret->GetStatus()));
  }
  // Another page of the same paper takes the point in its own coordinates.
  point = {ClampedSub(ClampedAdd(point.x, from.left), to.left), ClampedSub(ClampedAdd(point.y, from.top), to.top)};
  EditOperation bracket(caret->Engine());
  const int moved = caret->JumpToPoint(point, 0, page);
  result.SetLong(moved ? 0 : CEditCaret::MoveStatusToResult(caret->GetStatus()));
}

void CCursorObject::MemberAppear(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(caret->UpdateCaretPosition() ? 0 : kCannotAppear);
}

}  // namespace mavo::ovmavo
