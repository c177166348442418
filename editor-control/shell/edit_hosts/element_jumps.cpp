/*
 * Both entry points first resolve a target part and position, from the accessor of a given kind or
 * from a search around the caret, and then share one move routine. Nothing moves until a target is
 * found, and a missing caret, worker or target gives 0.
 */
#include "editor-control/shell/edit_hosts/element_jumps.h"

#include <memory>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/kind_accessors.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

// A place the caret cannot take leaves it in the part it had.
int MoveCaretTo(CVantorControl& control, CEditCaret& caret, std::uint16_t part, std::int32_t position) {
  const std::uint16_t from = caret.GetPartNumber();
  // Taken before the caret leaves its part: the page it stands on.
  const std::int32_t page = caret.GetLocation().page;
  if (part != from && caret.MoveToPart(part) == 0) return 0;
  // This value stands for the main text of the page the caret stood on, not for a text position.
  // Only this branch beeps when the jump fails.
  if (position == kJumpToPagesMainText) {
    if (caret.Jump(page, 0, 0, {}) != 0) return 1;
    control.Beep();
  } else if (caret.JumpToPosition(position, CEditCaret::kPlaceAgain) != 0) {
    return 1;
  }
  // The part was switched before the place was tried, so a failed jump has to switch it back.
  if (part != from) static_cast<void>(caret.MoveToPart(from));  // its own part was just left
  return 0;
}

}  // namespace

int JumpFromElementOfKind(CVantorControl& control, AccessorKind kind) {
  CEditCaret* caret = control.GetEditCaret();
  CControlCommandWorkers* workers = CommandWorkersOf(control);
  if (!caret || !workers) return 0;
  const std::unique_ptr<CElementAccessor> accessor = workers->KindAccessorAtCaret(kind);
  std::uint16_t part = 0;
  std::int32_t position = 0;
  if (!accessor || !accessor->JumpTarget(part, position)) return 0;
  return MoveCaretTo(control, *caret, part, position);
}

int JumpToTarget(CVantorControl& control, std::uint16_t& kind) {
  // Cleared before the early returns, so a caller never reads a stale kind.
  kind = 0;
  CEditCaret* caret = control.GetEditCaret();
  CEditPublic* edit = control.GetEditPublic();
  CControlCommandWorkers* workers = CommandWorkersOf(control);
  if (!caret || !edit || !workers) return 0;
  std::uint16_t part = 0;
  std::int32_t position = 0;
  if (!FindJumpTarget(*workers, *edit, caret->GetLocation(), kind, part, position)) return 0;
  // A failed move returns 0 with kind still set, so a nonzero kind alone doesn't mean the caret
  // moved.
  return MoveCaretTo(control, *caret, part, position);
}

}  // namespace mavo::ovmavo
