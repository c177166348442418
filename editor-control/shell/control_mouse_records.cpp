// What the host records of the caret moved by the mouse: the change of the
// text part and the place the caret went to.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/shell/control_mouse_host.h"
#include "editor-control/shell/control_mouse_modes.h"
#include "editor-control/shell/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using namespace mouse_modes;

constexpr std::int32_t kMacroSecondText = 1328;
constexpr std::int32_t kMacroPosition = 1340;
constexpr std::int32_t kIntoSecondText = 1;
constexpr std::int32_t kBackToMainText = 2;

constexpr std::uint16_t kMainPart = 0;
constexpr std::uint16_t kSecondPart = 1;
// Areas whose lines are counted without a page.
constexpr std::int32_t kAreaKindPageless = 1;
constexpr std::int32_t kAreaKindFrameText = 4;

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
  // A move into or out of a frame's text is no change of the text part.
  if (from != to && fromKind != kAreaKindFrameText && toKind != kAreaKindFrameText) {
    std::int32_t change = 0;
    if (from == kMainPart && to == kSecondPart) change = kIntoSecondText;
    if (from == kSecondPart && to == kMainPart) change = kBackToMainText;
    // Without recording nothing is told.
    if (change != 0) static_cast<void>(control_.RecordMacroCall1(kMacroSecondText, change));
  }
  std::int32_t line = at.line;
  if (to == kMainPart) {
    CEditText text(edit);
    const std::int32_t first = text.GetPageFirstLine(at.page);
    if (first >= 0 && first <= line) line -= first;
  }
  const bool pageless =
      toKind == kAreaKindPageless || toKind == kAreaKindFrameText || (to != kMainPart && to != kSecondPart);
  if (pageless) {
    const std::int32_t values[] = {line + 1, at.column + 1};
    static_cast<void>(control_.RecordMacroCall(kMacroPosition, 2, values));  // as above
  } else {
    const std::int32_t values[] = {at.page + 1, line + 1, at.column + 1};
    static_cast<void>(control_.RecordMacroCall(kMacroPosition, 3, values));  // as above
  }
  pressLocation_ = at;
}

}  // namespace mavo::ovmavo
