// What the host records of the caret moved by the mouse: the change of the
// text part and the place the caret went to.

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/input/control_mouse_host.h"

namespace mavo::ovmavo {
namespace {

using namespace mouse_modes;

constexpr std::int32_t kMacroSecondText = 1328;
constexpr std::int32_t kMacroPosition = 1340;
constexpr std::int32_t kMacroDecorationText = 1672;
constexpr std::int32_t kIntoSecondText = 1;
constexpr std::int32_t kBackToMainText = 2;
constexpr std::int32_t kDecorationBackToMainText = 5;

constexpr std::uint16_t kMainPart = 0;
constexpr std::uint16_t kSecondPart = 1;
// Areas whose lines are counted without a page.
constexpr std::int32_t kAreaKindPageless = 1;

// The class a page-decoration text is recorded by, from its key's place
// among a page style's eight decoration keys (slots 1-8: head, right, foot,
// left, two each); 0 when no page style holds the key.
std::int32_t DecorationClassOf(const PageDecorationEntry (&entries)[kDecorationCount], std::uint16_t key) {
  constexpr std::int32_t kClassBySlotPair[] = {1, 4, 2, 3};
  for (int slot = 1; slot < kDecorationCount; ++slot) {
    if (entries[slot].StoreNumber == key) return kClassBySlotPair[(slot - 1) / 2];
  }
  return 0;
}

std::int32_t DecorationClass(const CStyleTable* styles, std::uint16_t key) {
  if (!styles || key == kNoTextStore) return 0;
  if (const std::int32_t c = DecorationClassOf(styles->DocumentPageStyle().Decorations, key)) return c;
  for (std::size_t i = 0; i < styles->PageStyleCount(); ++i) {
    const CPageStyleBuffer* style = styles->PageStyleAt(i);
    if (!style->used) continue;
    if (const std::int32_t c = DecorationClassOf(style->record.Decorations, key)) return c;
  }
  return 0;
}

}  // namespace

void CControlMouseHost::NotePressLocation() {
  if (CEditCaret* caret = control_.GetEditCaret()) pressLocation_ = caret->GetLocation();
}

void CControlMouseHost::RecordMouseMove() {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  CEditMouse* mouse = Mouse();
  if (!caret || !edit || !control_.IsMacroRecording()) return;
  const std::int32_t mode = control_.EditMode();
  if (mode == kModeFrameKeys || mode == kModeFrames || mode == kModeRectangle) return;
  if (mode == kModeRuledLines && mouse && mouse->IsButtonDown(kLeftButton)) return;
  const CEditLocation& at = caret->GetLocation();
  const std::uint16_t from = pressLocation_.PartNumber();
  const std::uint16_t to = at.PartNumber();
  const std::int32_t fromKind = pressLocation_.GetArea(*edit).kind;
  const std::int32_t toKind = at.GetArea(*edit).kind;
  if (fromKind == AreaRef::kFrameText || toKind == AreaRef::kFrameText) {
    // Into, out of or inside a frame's text the place is told as a point on the page.
    if (CFrameController* frames = CFrameController::Of(edit->GetFrameController())) {
      const PagePoint point = caret->CaretPagePoint();
      frames->RecordFrameCommand(kMacroFramePoint, {{true, point.x}, {true, point.y}, {false, at.page + 1}});
    }
    pressLocation_ = at;
    return;
  }
  if (from != to && caret->GetCaretKind() != CEditCaret::kObjectCaret) RecordPartChange(from, to);
  std::int32_t line = at.line;
  if (to == kMainPart) {
    CEditText text(edit);
    const std::int32_t first = text.GetPageFirstLine(at.page);
    if (first >= 0 && first <= line) line -= first;
  }
  const bool pageless = toKind == kAreaKindPageless || (to != kMainPart && to != kSecondPart);
  if (pageless) {
    const std::int32_t values[] = {line + 1, at.column + 1};
    static_cast<void>(control_.RecordMacroCall(kMacroPosition, 2, values));  // without recording nothing is told
  } else {
    const std::int32_t values[] = {at.page + 1, line + 1, at.column + 1};
    static_cast<void>(control_.RecordMacroCall(kMacroPosition, 3, values));  // as above
  }
  pressLocation_ = at;
}

void CControlMouseHost::RecordPartChange(std::uint16_t from, std::uint16_t to) {
  if (from == kMainPart && to == kSecondPart) {
    static_cast<void>(control_.RecordMacroCall1(kMacroSecondText, kIntoSecondText));  // without recording nothing is told
    return;
  }
  if (from == kSecondPart && to == kMainPart) {
    static_cast<void>(control_.RecordMacroCall1(kMacroSecondText, kBackToMainText));  // as above
    return;
  }
  const CStyleTable* styles = control_.GetStyleTable();
  if (from == kMainPart) {
    const std::int32_t decoration = DecorationClass(styles, to);
    if (decoration != 0) static_cast<void>(control_.RecordMacroCall1(kMacroDecorationText, decoration));  // as above
    return;
  }
  if (to == kMainPart && DecorationClass(styles, from) != 0) {
    static_cast<void>(control_.RecordMacroCall1(kMacroDecorationText, kDecorationBackToMainText));  // as above
  }
}

}  // namespace mavo::ovmavo
