/*
 * Moves the caret, shows highlights and puts rubies over text for proofreading findings. Work on a
 * stretch of text starts at the caret: MoveCaret places it, RangeOver builds a character range
 * from there, and the range runs the element check or the ruby operation. RubyCheck is a question
 * and tries to put the caret back, while Show and SetRuby leave it at the start of the location.
 * SetRuby asks RubyCheck first, so a refusal comes before the text is touched.
 */
#include "editor-control/shell/document/edit/proofread_actions.h"

#include <memory>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo::proofread {
namespace {

constexpr std::uint32_t kCorrectionModeState = 0x2;
constexpr std::int16_t kRubyCommand = 2;
constexpr std::int16_t kRubyType = 3;

bool OnLine(CVantorControl& control, const KelmoLocation& at, std::int32_t position) {
  CEditPublic* edit = control.GetEditPublic();
  // A negative position is turned away before the text is asked for a line.
  if (!edit || position < 0) return false;
  CEditText text(edit);
  return text.SelectPart(at.part) == 1 && text.SetLineOfPosition(position) >= 0;
}

// A character range over the location, made at the caret placed on its start.
std::unique_ptr<CRangeUnit> RangeOver(CVantorControl& control, const KelmoLocation& at) {
  CEditCaret* caret = control.GetEditCaret();
  // An empty or reversed stretch gives no range. The move has to succeed first, because the
  // caret's location is read below as the start of the range.
  if (!caret || at.end <= at.start || !MoveCaret(control, at.part, at.start)) return nullptr;
  std::unique_ptr<CRangeUnit> range;
  try {
    range = std::make_unique<CRangeUnit>(control.GetEditPublic());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  const CEditLocation from = caret->GetLocation();
  // The end begins as a copy of the start, so the two agree on everything but position and line.
  // The copied line belongs to the start and need not be the end's, so it is replaced by -1.
  CEditLocation to = from;
  to.position = at.end;
  to.line = -1;
  if (!range->MakeText() || !range->SetFromLocations(from, to, kUnitCharacter, 0)) return nullptr;
  return range;
}

std::int32_t StoreLength(CVantorControl& control, std::uint16_t part) {
  CTextStoreTable* stores = control.GetTextStoreTable();
  CTextStore* store = nullptr;
  return stores && stores->FindStore(part, store) && store ? store->Count() : 0;
}

}  // namespace

bool MoveCaret(CVantorControl& control, std::uint16_t part, std::int32_t position) {
  CEditCaret* caret = control.GetEditCaret();
  if (!caret || position < 0) return false;
  // The part is settled before the jump, since the position counts within the part the caret is
  // in.
  if (caret->GetPartNumber() != part && caret->MoveToPart(part) != 1) return false;
  return caret->JumpToPosition(position, CEditCaret::kPlaceByMove) == 1;
}

bool Show(CVantorControl& control, CIKelmoIf& kelmo, std::int32_t key, const KelmoLocation& at,
          const ReverseRecord* box) {
  if (at.end < 0 || !kelmo.ShowHighlight(key, at, box)) return false;
  static_cast<void>(MoveCaret(control, at.part, at.start));  // a caret that cannot follow leaves the highlight standing
  return true;
}

void SetHighlight(CVantorControl& control, CIKelmoIf& kelmo, std::int32_t key, const KelmoLocation* at, bool on,
                  bool& shown, const ReverseRecord* box) {
  // The standing highlight goes first, so a change of place does not leave two behind. Afterwards
  // shown is true only if the new one was really put up; off, a null location and a failed Show
  // all end in false.
  if (shown) kelmo.RemoveHighlight(key);
  shown = on && at && Show(control, kelmo, key, *at, box);
}

std::int32_t RubyCheck(CVantorControl& control, const KelmoLocation& at) {
  if ((control.GetDocumentStateFlags() & kCorrectionModeState) != 0 || !OnLine(control, at, at.start)) return -1;
  if (at.end <= at.start) return 0;  // nothing to put a ruby over: nothing refuses
  CEditCaret* caret = control.GetEditCaret();
  if (!caret) return -1;
  // the element check reads at the caret; a question leaves the caret where it was
  const std::uint16_t part = caret->GetPartNumber();
  const std::int32_t position = caret->GetPositionOfLocation();
  std::unique_ptr<CRangeUnit> range = RangeOver(control, at);
  RangeCheckRecord check;
  check.command = kRubyCommand;
  // Starts as a refusal, so a range that could not be made answers -1.
  check.result = -1;
  if (range) static_cast<void>(range->Execute(range_op::kIsExecutable, &check));  // the record holds the answer
  range.reset();
  static_cast<void>(MoveCaret(control, part, position));  // the answer is the check's; a refused move keeps the caret
  return check.result;
}

std::int32_t IsExecutable(CVantorControl& control, const KelmoLocation& at, std::int16_t type) {
  if (type == kRubyType) return RubyCheck(control, at);
  // The condition takes in both tests before the question mark: correction mode or an unreachable
  // line gives -1, otherwise 0.
  return (control.GetDocumentStateFlags() & kCorrectionModeState) != 0 || !OnLine(control, at, at.start) ? -1 : 0;
}

bool SetRuby(CVantorControl& control, const KelmoLocation& at, const std::u16string& text, std::int32_t& change) {
  change = 0;
  if (at.end <= at.start) return true;  // an empty stretch takes no ruby and is no failure
  // RubyCheck gave up its own range and asked for the caret's old place again, so the range is
  // built anew below.
  if (RubyCheck(control, at) != 0) return false;
  std::unique_ptr<CRangeUnit> range = RangeOver(control, at);
  if (!range) return false;
  // The change is the growth of the part's whole store, not the length of the ruby text: a store
  // going from 10 to 14 units gives 4.
  const std::int32_t before = StoreLength(control, at.part);
  RubyRecord ruby;
  ruby.text = text.c_str();
  if (range->Execute(range_op::kSetRuby, &ruby) == 0) return false;
  change = StoreLength(control, at.part) - before;
  return true;
}

}  // namespace mavo::ovmavo::proofread
