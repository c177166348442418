/*
 * Forwards what the ruled-line edit engines report or ask to the one control the host was built
 * with. Status flags, beeps and locks pass straight through, while events are first packed into
 * macro values and their result is dropped. Questions about the document fetch the control's edit
 * engine, layout and frame table anew on every call, so nothing is remembered between calls. When
 * one of these parts is absent, the call gives a neutral or failing answer.
 */
#include "editor-control/shell/edit_hosts/keisen_engine_host.h"

#include <new>

#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/rulelines/keisen_column_op.h"
#include "editor-control/rulelines/keisen_piece_op.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kEventKeisenModifyGuidance = 16;
constexpr std::int32_t kEventKeisenStatusChanged = 17;

}  // namespace

void CControlKeisenEngineHost::SetStatusFlag(std::uint32_t n) { control_.SetStatusFlag(n); }

void CControlKeisenEngineHost::ClearStatusFlag(std::uint32_t n) { control_.ClearStatusFlag(n); }

void CControlKeisenEngineHost::FireKeisenStatusChanged(std::int32_t status, std::int32_t operation) {
  // The order is part of the event: a listener receives the status first and the operation second.
  automation::MacroValue args[2];
  args[0].SetLong(status);
  args[1].SetLong(operation);
  static_cast<void>(control_.FireEvent(kEventKeisenStatusChanged, args, 2));  // nobody listening is no failure
}

void CControlKeisenEngineHost::FireGuidance(std::int32_t message) {
  automation::MacroValue arg;
  arg.SetLong(message);
  static_cast<void>(control_.FireEvent(kEventGuidance, &arg, 1));  // as above
}

void CControlKeisenEngineHost::FireLock(bool focus, bool menu) { control_.FireLock(focus, menu); }

void CControlKeisenEngineHost::FireWaitGuidance(std::int32_t flag) {
  automation::MacroValue arg;
  arg.SetLong(flag);
  static_cast<void>(control_.FireEvent(kEventWaitGuidance, &arg, 1));  // as above
}

std::int32_t CControlKeisenEngineHost::InputSubMode() { return control_.SubMode(); }

bool CControlKeisenEngineHost::HasEditCaret() { return control_.GetEditCaret() != nullptr; }

// Begin and End each look the document up for themselves and do nothing without one, so a pair
// balances only while the control keeps the same document between the two calls.
void CControlKeisenEngineHost::BeginDocumentOperation() {
  if (ControlDocument* document = control_.GetDocument()) document->BeginOperation();
}

void CControlKeisenEngineHost::EndDocumentOperation() {
  if (ControlDocument* document = control_.GetDocument()) document->EndOperation();
}

// The control keeps no pointer shape of its own for the ruled-line modes yet.
void CControlKeisenEngineHost::UpdateMousePointer() {}

void CControlKeisenEngineHost::Beep() { control_.Beep(); }

// The sheet windows keep nothing for ruled-line editing yet.
void CControlKeisenEngineHost::TellSheetsKeisenEditing(bool /*begins*/) {}

// Gives 0 where ruled lines may stand and an engine error code elsewhere. Page decoration is
// refused outright, text outside frames is accepted, and for frame text the frame table decides.
std::int32_t CControlKeisenEngineHost::CheckLocation(const KeisenLocation& at) {
  CEditPublic* engine = control_.GetEditPublic();
  if (!engine) return 0;
  CEditLocation location;
  location.part = at.part;
  location.page = at.page;
  location.line = at.line;
  location.column = at.column;
  const AreaRef area = location.GetArea(*engine);
  if (area.kind == AreaRef::kPageDecoration) return CKeisenEngine::kErrorNotHere;
  if (area.kind != AreaRef::kFrameText) return 0;
  // Without the table it cannot be decided whether the owner is a listed frame, so this is
  // kErrorNoObject and not 0.
  CFrameTable* frames = control_.GetDocumentFrameTable();
  if (!frames) return CKeisenEngine::kErrorNoObject;
  return frames->HasFrame(area.owner) ? CKeisenEngine::kErrorNotHere : 0;
}

void CControlKeisenEngineHost::FireModifyGuidance(std::int32_t direction, std::int32_t size) {
  automation::MacroValue args[2];
  args[0].SetLong(direction);
  args[1].SetLong(size);
  static_cast<void>(control_.FireEvent(kEventKeisenModifyGuidance, args, 2));  // nobody listening is no failure
}

bool CControlKeisenEngineHost::HostAnswersQuery14() { return control_.QueryHostSession14() != 0; }

// Every way of not finding the part ends in -1, so callers must test for it before using the
// result as a page.
std::int32_t CControlKeisenEngineHost::PageOfLine(std::uint32_t part, std::int32_t line) {
  CEditPublic* edit = control_.GetEditPublic();
  // The part is narrowed to 16 bits below; without this test 0x10001 would select part 1.
  if (!edit || line < 0 || part > 0xFFFF) return -1;
  CEditText text(edit);
  if (!text.SelectPart(static_cast<std::uint16_t>(part))) return -1;
  return text.GetPageOfLine(line);
}

bool CControlKeisenEngineHost::ComputeColumnRange(CKeisenModifyEngine& engine, const KeisenLocation& start,
                                                  KeisenLocation& first, KeisenLocation& second,
                                                  std::int32_t& error) {
  // Set beforehand for the missing engine. It also stays after a success, so the caller may read
  // error only when the result is false.
  error = CKeisenEngine::kErrorNoObject;
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  const CALayoutManager* layout = control_.GetLayoutManager();
  // A missing layout manager is no failure here: the source is then built with null frames.
  CEditKeisenTextSource source(edit, layout ? layout->GetFrames() : nullptr);
  CKeisenColumnOp op;
  try {
    if (op.GetColumnRange(&source, engine, start, first, second)) return true;
  } catch (const std::bad_alloc&) {
    error = CKeisenEngine::kErrorMemory;
    return false;
  }
  // A refusal without an exception carries the operation's own code, which replaces the one set at
  // the start.
  error = op.GetError();
  return false;
}

int CControlKeisenEngineHost::FindPieceEnd(const KeisenLocation& at, std::int32_t typeMask, std::int32_t from,
                                           KeisenFoundPiece& out) {
  // Both a missing engine and lack of memory give -1, but only the second writes out.error; with
  // no engine, out stays as the caller passed it.
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return -1;
  const CALayoutManager* layout = control_.GetLayoutManager();
  CEditKeisenTextSource source(edit, layout ? layout->GetFrames() : nullptr);
  CKeisenPieceOp op;
  try {
    return op.FindEnd(&source, at, typeMask, from, out);
  } catch (const std::bad_alloc&) {
    out.error = CKeisenEngine::kErrorMemory;
    return -1;
  }
}

}  // namespace mavo::ovmavo
