/*
 * Answers the automation members of the frame setup, the frame selection, the collections of boxes
 * and merge fields, and single frames. Each member finds the frame controller again through its
 * control, converts the macro values and passes the work to the controller, its selection or its
 * frame table. A frame object keeps only an index, a kind and a serial, and Alive compares them
 * with the table before the frame is touched. Macros see lengths in millimetres and mostly
 * one-based numbers, while the table holds hundredths and zero-based ones. Members that change the
 * document close undo steps around the change. The tables at the end bind the macro names to the
 * members and give the constructors their class infos.
 */
#include "editor-control/shell/document/frames/frame_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_decoration_editor.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/frames/frame_decoration_array.h"
#include "editor-control/shell/document/frames/frame_style.h"
#include "editor-control/shell/document/frames/frame_unit_object.h"
#include "editor-control/shell/document/frames/ole_frame_objects.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/layout_hosts/control_frame_controller_host.h"
#include "platform/com/class_registry.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/unknown_object.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using platform::kMacroLong;
using platform::kMacroShort;
using platform::kMacroString;

constexpr std::int32_t kFailed = 0x0101000A;
constexpr std::int32_t kRecordReleaseSelection = 695;
constexpr double kPerMillimetre = 100.0;
constexpr double kMillimetresPerUnit = 0.01;
// IFrameSetup.xovFrameMakeMode by make mode.
constexpr std::int16_t kMakingBox = 1;
constexpr std::int16_t kMakingField = 2;
constexpr std::int16_t kMakingObject = 3;
// ObjectType of ILayoutBox, IMergeField and IOleObject.
constexpr std::int16_t kObjectTypeBox = 101;
constexpr std::int16_t kObjectTypeField = 102;
constexpr std::int16_t kObjectTypeObject = 103;

// Millimetres into hundredths, truncated; false when the value does not fit.
bool Hundredths(double millimetres, std::int32_t& out) {
  // 12.345 becomes 1234. NaN and infinity fail the isfinite test. Unlike the conversion of
  // decoration arrays, which holds a length at the limit, this one refuses it, so that callers can
  // leave the frame as it was. The output is written only on success.
  const double v = std::trunc(millimetres * kPerMillimetre);
  if (!std::isfinite(v) || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(v);
  return true;
}

// A string or a double is no index here. The collections accept those two types by their own tests
// in CLayoutBoxesObject::MemberItem.
bool IsIndexArgument(const automation::MacroValue& v) {
  return v.Type() == kMacroShort || v.Type() == kMacroLong;
}

const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) {
  return *args.GetArg(i);
}

// An operation code left out is no operation.
std::int32_t CodeArg(automation::MacroArgList& args) {
  // GetArg is asked directly and tested for null because the rows of the members that call this
  // declare the code as optional.
  const automation::MacroValue* code = args.GetArg(0);
  return code ? code->ToLong() : 0;
}

// The ten arguments of __SetAlignment; false when a length does not fit.
bool ReadPlacement(automation::MacroArgList& args, CFrameController::PlacementValues& v) {
  // The macro's order is not the order of the fields: the lengths are the arguments 3, 4 and 9,
  // counted from 0, with the base positions, the text alignment and the decoration flag between
  // them. The row's kTenArgs asks for exactly ten arguments.
  v.type = Arg(args, 0).ToShort();
  v.hAlign = Arg(args, 1).ToShort();
  v.vAlign = Arg(args, 2).ToShort();
  v.charBase = Arg(args, 5).ToShort();
  v.pageBase = Arg(args, 6).ToShort();
  v.textAlign = Arg(args, 7).ToShort();
  v.alongDecoration = Arg(args, 8).ToBool();
  // The chain stops at the first length that does not fit, so the later ones may be left unset.
  // Both callers use the values only after true.
  return Hundredths(Arg(args, 3).ToDouble(), v.hOffset) && Hundredths(Arg(args, 4).ToDouble(), v.vOffset) &&
         Hundredths(Arg(args, 9).ToDouble(), v.textMargin);
}

// The placement as a step of its own; a refused one leaves nothing behind.
bool ApplyPlacement(CFrameController& frames, std::int32_t index, const CFrameController::PlacementValues& values) {
  FrameControllerHost* host = frames.Host();
  // Closes whatever step is still open, so that the rollback below concerns this placement alone
  // and not changes made before it.
  if (host) host->EndUndoStep();
  const bool done = frames.SetFramePlacement(index, values);
  if (host) {
    if (done) {
      host->EndUndoStep();
    } else {
      host->RollbackUndoStep();
    }
  }
  return done;
}

}  // namespace

// Null when the object no longer resolves to its control, when the control has no edit object, or
// when that has no frame controller. The members test for null and mostly return without touching
// the result, so the macro gets whatever value the result came in with.
CFrameController* FrameControllerOf(const CDocumentChild& child) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return nullptr;
  CEditPublic* edit = c.control->GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

// ---- IFrameSetup ----------------------------------------------------------------------

CFrameSetupObject::CFrameSetupObject(const CVantorControl& control)
    : CDocumentChild(&FrameSetupObjectClassInfo(), control) {}

// Opens a member of the setup object: it declares frames and the named setup and returns from the
// member itself when there is no controller. That is why it can stand only once in a body, and why
// the expression carries its own semicolon.
#define MAVO_SETUP(name, expr)                      \
  CFrameController* frames = FrameControllerOf(*this); \
  if (!frames) return;                              \
  CFrameSetup& name = frames->GetSetup();           \
  expr

// The setup holds the kind from 0 and the macro sees it from 1, so a stored 0 is answered as 1.
// The put hands the macro's number unchanged to PutType, unlike the alignment puts below, which
// subtract the 1 themselves.
void CFrameSetupObject::MemberGetType(Args&, Value& result) { MAVO_SETUP(s, result.SetShort(static_cast<std::int16_t>(s.anchorKind + 1));) }
void CFrameSetupObject::MemberPutType(Args& args, Value&) { MAVO_SETUP(s, s.PutType(panes::LastArg(args).ToLong());) }
void CFrameSetupObject::MemberGetHAlign(Args&, Value& result) { MAVO_SETUP(s, result.SetShort(static_cast<std::int16_t>(s.hAlign + 1));) }
// The inverse of the get: a macro value of 1 is stored as 0. VAlign and TextAlign work the same
// way, and each pair has to keep the same shift in both directions, or reading a value and writing
// it back would change it.
void CFrameSetupObject::MemberPutHAlign(Args& args, Value&) {
  MAVO_SETUP(s, s.hAlign = static_cast<std::int16_t>(panes::LastArg(args).ToShort() - 1);)
}
void CFrameSetupObject::MemberGetVAlign(Args&, Value& result) { MAVO_SETUP(s, result.SetShort(static_cast<std::int16_t>(s.vAlign + 1));) }
void CFrameSetupObject::MemberPutVAlign(Args& args, Value&) {
  MAVO_SETUP(s, s.vAlign = static_cast<std::int16_t>(panes::LastArg(args).ToShort() - 1);)
}
// TextAlign is kept in the setup's wrapStyle. The frame objects' TextAlign likewise goes through
// the table's wrap kind, so the same name means the same thing on both objects.
void CFrameSetupObject::MemberGetTextAlign(Args&, Value& result) {
  MAVO_SETUP(s, result.SetShort(static_cast<std::int16_t>(s.wrapStyle + 1));)
}
void CFrameSetupObject::MemberPutTextAlign(Args& args, Value&) {
  MAVO_SETUP(s, s.wrapStyle = static_cast<std::int16_t>(panes::LastArg(args).ToShort() - 1);)
}
// wrapGap is in hundredths: 250 is answered as 2.5.
void CFrameSetupObject::MemberGetTextMargin(Args&, Value& result) { MAVO_SETUP(s, result.SetDouble(s.wrapGap * kMillimetresPerUnit);) }
void CFrameSetupObject::MemberPutTextMargin(Args& args, Value&) {
  // A value out of range is not stored.
  MAVO_SETUP(s, static_cast<void>(s.PutTextMargin(panes::LastArg(args).ToDouble()));)
}
// The text direction and the merge index below pass through unchanged. Neither is shifted by one
// like the alignments.
void CFrameSetupObject::MemberGetTextDir(Args&, Value& result) { MAVO_SETUP(s, result.SetShort(s.textDirection);) }
void CFrameSetupObject::MemberPutTextDir(Args& args, Value&) { MAVO_SETUP(s, s.textDirection = panes::LastArg(args).ToShort();) }
void CFrameSetupObject::MemberGetMergeFieldIndex(Args&, Value& result) { MAVO_SETUP(s, result.SetLong(s.mergeIndex);) }
void CFrameSetupObject::MemberPutMergeFieldIndex(Args& args, Value&) { MAVO_SETUP(s, s.mergeIndex = panes::LastArg(args).ToLong();) }
#undef MAVO_SETUP

void CFrameSetupObject::MemberGetDecoration(Args&, Value& result) {
  if (CFrameController* frames = FrameControllerOf(*this)) DecorationToArray(frames->GetSetup().decoration, result);
}

// The whole outline comes from the array; a value that is no array changes nothing.
void CFrameSetupObject::MemberPutDecoration(Args& args, Value&) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  automation::MacroValue array;
  // ArrayToDecoration looks at the type of the value itself, so the argument is first resolved
  // into a local view. An array passed by reference is then seen as an array.
  array.CopyViewDeref(panes::LastArg(args));
  static_cast<void>(ArrayToDecoration(array, frames->GetSetup().decoration, OutlineParts::kBoth));
}

void CFrameSetupObject::MemberGetMakeMode(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // A macro sees just the three drawing modes. Any other mode of the controller, such as none at
  // all, is answered as 0.
  switch (frames->GetMakeMode()) {
    case CFrameController::kModeMakeLayoutBox: return result.SetShort(kMakingBox);
    case CFrameController::kModeMakeMergeField: return result.SetShort(kMakingField);
    case CFrameController::kModeMakeObject: return result.SetShort(kMakingObject);
    default: return result.SetShort(0);
  }
}

void CFrameSetupObject::MemberEnterLayoutboxMake(Args&, Value&) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // The kind is in the setup before the mode changes, as in the other two Enter members, so
  // whatever the mode change sets off already finds the kind of frame to be made.
  frames->GetSetup().makeKind = CFrameSetup::kMakeLayoutBox;
  frames->SetMakeMode(CFrameController::kModeMakeLayoutBox);
}

void CFrameSetupObject::MemberEnterMergeFieldMake(Args& args, Value&) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // Writes the same field as the MergeFieldIndex property, so the index stays in the setup after
  // the drawing and also changes what that property answers.
  frames->GetSetup().mergeIndex = Arg(args, 0).ToLong();
  frames->GetSetup().makeKind = CFrameSetup::kMakeMergeField;
  frames->SetMakeMode(CFrameController::kModeMakeMergeField);
}

namespace {
constexpr std::int32_t kModeRefused = 0x0101140A;
constexpr std::int32_t kFrameMakingEditMode = 3;
constexpr std::int32_t kTextEditMode = 1;
}  // namespace

// Begins drawing at the caret, for the mode that the matching Enter member has set. It is the
// first half of a pair with MemberMakingEnd: this one confirms the first point and the other
// confirms the second. TRUE means that a drawing is now under way.
template <int Mode>
void CFrameSetupObject::MemberMakingStart(Args&, Value& result) {
  // Set first, so that each early return and the failure at the end answer FALSE.
  result.SetBool(false);
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c)) return;
  // An error left over from earlier work must not be taken for one of this drawing.
  frames->SetDeferredError(0);
  CEditCaret* caret = c.control->GetEditCaret();
  // Three cases are refused: the Enter member for this mode was not called, there is no caret, or
  // a drawing is already under way, as a ready frame unit shows. The mode is left as it is.
  if (frames->GetMakeMode() != Mode || !caret || caret->IsFrameUnitReady()) {
    c.control->SetLastError(kModeRefused);
    return;
  }
  if (c.control->EditMode() != kFrameMakingEditMode) {
    // The frame starts where the text caret stands.
    const PagePoint at = caret->CaretPagePoint();
    static_cast<void>(c.control->SetEditMode(kFrameMakingEditMode));  // the caret's unit answers below
    static_cast<void>(caret->MoveToPagePoint(at, 0, 0));  // a refused point keeps the caret
  }
  // Both tests are needed: the step has to be confirmed, and the frame unit has to be ready
  // afterwards, since MemberMakingEnd can finish only a drawing whose unit is ready.
  if (caret->ConfirmFrameStep(CEditCaret::kKeyLeft, false) == 1 && caret->IsFrameUnitReady()) {
    result.SetBool(true);
    return;
  }
  // The start ended the mode.
  static_cast<void>(frames->EndMakeMode(nullptr, CFrameController::kEndCancel));  // nothing to apply
  static_cast<void>(c.control->SetEditMode(kTextEditMode));  // with an engine the switch is taken
}

// Confirms the second point of the drawing and answers the new frame as an object. When no drawing
// of this mode is under way, or none comes out of it, the mode is cancelled, text editing returns
// and the result is left untouched.
template <int Mode>
void CFrameSetupObject::MemberMakingEnd(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c)) return;
  frames->SetDeferredError(0);
  CEditCaret* caret = c.control->GetEditCaret();
  // An argument other than 0 adds the Ctrl key to the confirming step, which asks to stay in the
  // mode for a further frame.
  const bool stay = Arg(args, 0).ToLong() != 0;
  // The order matters: the step is confirmed only after the mode and the frame unit have been
  // checked, and LastMadeFrame is asked only after the step, when it can tell the frame just made.
  // An index below 0 means that no frame came of it.
  if (frames->GetMakeMode() == Mode && caret && caret->IsFrameUnitReady() &&
      caret->ConfirmFrameStep(CEditCaret::kKeyLeft | (stay ? CEditCaret::kKeyCtrl : 0), false) &&
      frames->LastMadeFrame() >= 0) {
    // The controller decides whether the mode goes on. Only when it has left the mode does the
    // control return to text editing, so after a confirmed stay the next frame can be drawn at
    // once.
    if (frames->GetMakeMode() != Mode) static_cast<void>(c.control->SetEditMode(kTextEditMode));  // as above
    CFrameObject::Answer(*c.control, *frames, frames->LastMadeFrame(), result);
    return;
  }
  if (frames->GetMakeMode() == Mode) static_cast<void>(frames->EndMakeMode(nullptr, CFrameController::kEndCancel));  // nothing to apply
  static_cast<void>(c.control->SetEditMode(kTextEditMode));  // as above
}

// The class is checked now, so that a name no server answers starts no
// mode; its object is made when the frame has been drawn.
void CFrameSetupObject::MemberEnterObjectMake(Args& args, Value&) {
  constexpr std::int32_t kUnknownClass = 0x01011454;
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c)) return;
  // A missing argument and one that is no string both give an empty name, which ends in the same
  // error as a name without a class.
  const Value* name = args.GetArg(0);
  const std::u16string progId = name && name->Type() == kMacroString ? panes::ArgText(*name) : std::u16string();
  platform::CLSID clsid{};
  // The class id serves only as the test. What the setup keeps is the name.
  if (progId.empty() || platform::Failed(platform::CLSIDFromProgID(platform::UnicodeToAnsi(progId), clsid))) {
    c.control->SetLastError(kUnknownClass);
    return;
  }
  CEditCaret* caret = c.control->GetEditCaret();
  // The kind and class in the setup are about to change, so a drawing begun for another kind is
  // cancelled before they do.
  if (caret && caret->IsFrameUnitReady()) static_cast<void>(caret->CancelFrameOperation());  // a drawing begun gives way
  frames->GetSetup().makeKind = CFrameSetup::kMakeEmbeddedObject;
  frames->GetSetup().objectClass = progId;
  frames->SetMakeMode(CFrameController::kModeMakeObject);
  // The control may already be in the drawing mode, for example after another Enter member and its
  // start; then neither the mode nor the caret is touched. Unlike MemberMakingStart, no step is
  // confirmed here.
  if (caret && c.control->EditMode() != kFrameMakingEditMode) {
    // The user's next press draws the frame; the caret stays where it was.
    const PagePoint at = caret->CaretPagePoint();
    static_cast<void>(c.control->SetEditMode(kFrameMakingEditMode));  // the caret's unit answers the press
    static_cast<void>(caret->MoveToPagePoint(at, 0, 0));  // a refused point keeps the caret
  }
}

// ---- IFrameSelections -------------------------------------------------------------------

CFrameSelectionsObject::CFrameSelectionsObject(const CVantorControl& control)
    : CDocumentChild(&FrameSelectionsObjectClassInfo(), control) {}

void CFrameSelectionsObject::MemberItem(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  const Value& index = Arg(args, 0);
  if (!frames || !Resolve(c) || !IsIndexArgument(index)) return;
  // Counts from 1: Item(1) is the selection's entry 0. A number below 1 or above the count leaves
  // the result untouched, and no error is set.
  const std::int32_t n = index.ToLong();
  if (n < 1 || n > frames->GetSelection().GetCount()) return;
  CFrameObject::Answer(*c.control, *frames, frames->GetSelection().GetAt(n - 1), result);
}

void CFrameSelectionsObject::MemberGetCount(Args&, Value& result) {
  if (CFrameController* frames = FrameControllerOf(*this)) result.SetLong(frames->GetSelection().GetCount());
}

void CFrameSelectionsObject::MemberSelectID(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c)) return;
  // This is the frame's index in the table, as FrameID answers it, and not a place in the
  // selection.
  const std::int32_t index = Arg(args, 0).ToLong();
  CFrameSelection& selection = frames->GetSelection();
  // A frame that is already selected is only answered. Otherwise it is selected with true as the
  // last argument, the value CFrameObject::MemberSelect passes when the other selected frames are
  // to stay. A refused selection answers nothing.
  if (!selection.IsSelected(index) && !SelectFrameForEditing(*c.control, *frames, index, true)) return;
  CFrameObject::Answer(*c.control, *frames, index, result);
}

void CFrameSelectionsObject::MemberCreateMoveFrame(Args&, Value& result) {
  Context c;
  // Move, resize and zoom differ only in the operation. The work happens through the object that
  // StartOperation answers, and MemberFrameOperation hands out the running one later.
  if (Resolve(c)) CFrameUnitObject::StartOperation(*c.control, CFrameUnit::kMove, 1, 1, result);
}

void CFrameSelectionsObject::MemberCreateResizeFrame(Args&, Value& result) {
  Context c;
  if (Resolve(c)) CFrameUnitObject::StartOperation(*c.control, CFrameUnit::kResize, 1, 1, result);
}

void CFrameSelectionsObject::MemberCreateZoomFrame(Args&, Value& result) {
  Context c;
  if (Resolve(c)) CFrameUnitObject::StartOperation(*c.control, CFrameUnit::kZoom, 1, 1, result);
}

void CFrameSelectionsObject::MemberCreateDuplicateFrame(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  const automation::MacroValue* a = args.GetArg(0);
  const automation::MacroValue* b = args.GetArg(1);
  const std::int32_t first = a ? a->ToLong() : 0;
  // The first argument is the number of copies: 3 takes the operation for several, while 1 or an
  // omitted argument takes the single one.
  const int operation = first < 2 ? CFrameUnit::kDuplicate : CFrameUnit::kDuplicateSeveral;
  // The several-duplicate copies as many times, with the boxes' texts or without.
  if (CFrameController* frames = FrameControllerOf(*this)) {
    // The setup is written before the operation starts. An omitted number counts as 1, and an
    // omitted second argument sets the flag to 1; just an explicit 0 clears it.
    frames->GetSetup().duplicateCount = a ? first : 1;
    frames->GetSetup().duplicateFlag = b && b->ToLong() == 0 ? 0 : 1;
  }
  CFrameUnitObject::StartOperation(*c.control, operation, first, b ? b->ToLong() : 0, result);
}

void CFrameSelectionsObject::MemberFrameOperation(Args&, Value& result) {
  Context c;
  if (Resolve(c)) CFrameUnitObject::AnswerRunning(*c.control, result);
}

void CFrameSelectionsObject::MemberDelete(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // An empty selection is a failure for the macro and not a silent success. It returns before the
  // undo step is closed.
  if (frames->GetSelection().GetCount() == 0) return result.SetLong(kFailed);
  const bool deleted = frames->TransferSelection(CFrameController::kTransferDelete);
  // The step is closed whether or not the deletion worked, so what comes next starts a step of its
  // own.
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  result.SetLong(deleted ? 0 : kFailed);
}

void CFrameSelectionsObject::MemberCut(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // A code other than 0 is the reason for the refusal and goes to the macro unchanged; 0 lets the
  // cut go on. Copy asks the same question, while Delete checks only for an empty selection.
  if (const std::int32_t refused = frames->CheckArrangement()) return result.SetLong(refused);
  const bool cut = frames->TransferSelection(CFrameController::kTransferCut);
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  result.SetLong(cut ? 0 : kFailed);
}

void CFrameSelectionsObject::MemberCopy(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  if (const std::int32_t refused = frames->CheckArrangement()) return result.SetLong(refused);
  if (frames->TransferSelection(CFrameController::kTransferCopy)) return result.SetLong(0);
  // Copying changes no frame, so no undo step is closed here. After a failure the macro gets the
  // table's answer about an open embedded item if there is one, and otherwise the general failure
  // code.
  const std::int32_t open = frames->GetFrameTable() ? frames->GetFrameTable()->FindOpenEmbeddedItem() : 0;
  result.SetLong(open != 0 ? open : kFailed);
}

void CFrameSelectionsObject::MemberRelease(Args&, Value&) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || frames->GetSelection().GetCount() == 0 || !Resolve(c)) return;
  CEditCaret* caret = c.control->GetEditCaret();
  if (!caret) return;
  // The selection is dropped through the caret and not directly in the selection. The command is
  // recorded after that, and an empty selection or a missing caret returned earlier, so neither of
  // them is recorded.
  caret->DropFrameSelection();
  frames->RecordFrameCommand(kRecordReleaseSelection);
}

void CFrameSelectionsObject::MemberIsExecutable(Args& args, Value& result) {
  if (CFrameController* frames = FrameControllerOf(*this)) {
    // Answers the controller's code for the operation: 0 when it is allowed, otherwise the reason
    // against it. The members below make the same check before they act, so a macro can ask here
    // first.
    result.SetLong(frames->CheckSelectionOperation(CodeArg(args)));
  }
}

void CFrameSelectionsObject::MemberSetAlignment(Args& args, Value& result) {
  constexpr std::int32_t kCodeSetAlignment = 19;
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  // The operation is checked before an argument is read, so a refusal comes back with its own
  // code, while a length that does not fit or a refused placement gives kFailed.
  if (const std::int32_t refused = frames->CheckSelectionOperation(kCodeSetAlignment)) return result.SetLong(refused);
  CFrameController::PlacementValues values;
  // The placement goes to the first frame of the selection only. When ReadPlacement fails,
  // ApplyPlacement is not reached and no undo step is closed.
  const bool done = ReadPlacement(args, values) && ApplyPlacement(*frames, frames->GetSelection().GetAt(0), values);
  result.SetLong(done ? 0 : kFailed);
}

namespace {
// The operation codes of the selection's members.
constexpr int kCodeLink = 1;
// These numbers serve twice: CheckSelectionOperation gets them as the operation to judge, and
// RunOperation picks the call by them. The same numbers are what a macro passes to IsExecutable,
// so they cannot be renumbered freely.
constexpr int kCodeSplitLink = 2;
constexpr int kCodeReleaseLink = 3;
constexpr int kCodeSendToBack = 10;
constexpr int kCodeBringToFront = 11;
constexpr int kCodeSendBackward = 12;
constexpr int kCodeBringForward = 13;
constexpr int kCodeSendBehindText = 14;
constexpr int kCodeBringInFrontOfText = 15;

// The three link operations report their success. The stacking operations report nothing and count
// as done, so for them the rollback in MemberOperation is not reached.
bool RunOperation(CFrameController& frames, int code) {
  switch (code) {
    case kCodeLink: return frames.LinkSelection();
    case kCodeSplitLink: return frames.SplitSelectionLinks();
    case kCodeReleaseLink: return frames.ReleaseSelectionLinks();
    case kCodeSendToBack: frames.SendSelectionToBack(); return true;
    case kCodeBringToFront: frames.BringSelectionToFront(); return true;
    case kCodeSendBackward: frames.SendSelectionBackward(); return true;
    case kCodeBringForward: frames.BringSelectionForward(); return true;
    case kCodeSendBehindText: frames.SendSelectionBehindText(); return true;
    case kCodeBringInFrontOfText: frames.BringSelectionInFrontOfText(); return true;
    default: return false;
  }
}
}  // namespace

// One body for the nine link and stacking members, each bound in the table with its own code. A
// refusal is answered before the undo steps are touched. After that the open step is closed, the
// operation runs, and its changes become a step or are rolled back.
template <int Code>
void CFrameSelectionsObject::MemberOperation(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (!frames) return;
  if (const std::int32_t refused = frames->CheckSelectionOperation(Code)) return result.SetLong(refused);
  FrameControllerHost* host = frames->Host();
  if (host) host->EndUndoStep();
  const bool done = RunOperation(*frames, Code);
  if (host) {
    if (done) {
      host->EndUndoStep();
    } else {
      host->RollbackUndoStep();
    }
  }
  result.SetLong(done ? 0 : kFailed);
}

// ---- ILayoutBoxes -----------------------------------------------------------------------

CLayoutBoxesObject::CLayoutBoxesObject(const CVantorControl& control)
    : CLayoutBoxesObject(&LayoutBoxesObjectClassInfo(), control, CFrameBase::kLayoutBox) {}

// The kind is the filter for counting, finding and adding. CMergeFieldsObject passes its own kind
// and inherits the members, so a change to them shows in both collections.
CLayoutBoxesObject::CLayoutBoxesObject(const platform::UvraClassInfo* info, const CVantorControl& control,
                                       std::int32_t kind)
    : CDocumentChild(info, control), kind_(kind) {}

CMergeFieldsObject::CMergeFieldsObject(const CVantorControl& control)
    : CLayoutBoxesObject(&MergeFieldsObjectClassInfo(), control, CFrameBase::kMergeField) {}

void CLayoutBoxesObject::MemberGetCount(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  // Counts frames of this kind only. Without a controller or a table the result stays untouched.
  if (frames && frames->GetFrameTable()) result.SetLong(frames->GetFrameTable()->CountOfKind(kind_));
}

void CLayoutBoxesObject::MemberItem(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !frames->GetFrameTable() || !Resolve(c)) return;
  const Value& key = Arg(args, 0);
  // A string finds a frame by its name within the kind. A number counts the frames of the kind
  // from 1: Item(2) asks the table for the one at 1, whatever its index in the table. A double is
  // accepted here, unlike in the selection's Item. Other types answer nothing.
  std::int32_t index = -1;
  if (key.Type() == kMacroString) {
    if (!frames->GetFrameTable()->FindFrameByName(kind_, panes::ArgText(key), index)) return;
  } else if (IsIndexArgument(key) || key.Type() == platform::kMacroDouble) {
    const std::int32_t n = key.ToLong();
    if (n < 1 || !frames->GetFrameTable()->FindNthOfKind(kind_, n - 1, index)) return;
  } else {
    return;
  }
  CFrameObject::Answer(*c.control, *frames, index, result);
}

void CLayoutBoxesObject::MemberAdd(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c)) return;
  // The anchor kind comes from the setup and not from the arguments, so a macro chooses it through
  // FrameSetup.Type before it calls Add. A refusal becomes the control's last error.
  if (const std::int32_t refused = frames->CheckPlacement(frames->GetSetup().anchorKind)) {
    c.control->SetLastError(refused);
    return;
  }
  const std::u16string name = panes::ArgText(Arg(args, 0));
  // The limit has to be tested before the copy, because the name in the FrameSpec has room for
  // kNameLength characters. A longer name creates no frame and sets no error.
  if (name.size() > FrameAttributes::kNameLength) return;
  FrameSpec spec;
  spec.kind = static_cast<std::int16_t>(kind_);
  std::copy(name.begin(), name.end(), spec.name.begin());
  // The order of the arguments is name, horizontal offset, vertical offset, width and height. One
  // length that does not fit is enough to give up before a frame exists.
  if (!Hundredths(Arg(args, 1).ToDouble(), spec.hOffset) || !Hundredths(Arg(args, 2).ToDouble(), spec.vOffset) ||
      !Hundredths(Arg(args, 3).ToDouble(), spec.width) || !Hundredths(Arg(args, 4).ToDouble(), spec.height)) {
    return;
  }
  const std::int32_t index = frames->CreateFrameAt(spec);
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  if (index < 0) return;
  CFrameObject::Answer(*c.control, *frames, index, result);
  // Answer leaves the result empty when no object could be made. The macro would then have no hold
  // on the frame just created, so it is taken out again.
  if (result.Type() == platform::kMacroEmpty) static_cast<void>(frames->RemoveFrame(index));  // no object: no frame
}

std::int32_t CLayoutBoxesObject::CountOfKind() const {
  const CFrameController* frames = FrameControllerOf(*this);
  return frames && frames->GetFrameTable() ? frames->GetFrameTable()->CountOfKind(kind_) : 0;
}

// Counts from 0, while Item counts from 1. It fits CountOfKind: the values 0 up to that count less
// one name the frames of the collection.
void CLayoutBoxesObject::AnswerNth(std::int32_t n, Value& result) const {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  std::int32_t index = -1;
  if (frames && frames->GetFrameTable() && Resolve(c) && frames->GetFrameTable()->FindNthOfKind(kind_, n, index)) {
    CFrameObject::Answer(*c.control, *frames, index, result);
  }
}


void CLayoutBoxesObject::MemberNewEnum(Args&, Value& result) { AnswerCollectionEnum(*this, result); }

// ---- ILayoutBox, IMergeField ------------------------------------------------------------

namespace {
// Declared ahead because the constructors below need the class infos, while the tables behind
// those need the members of the complete class and so stand at the end.
const platform::UvraClassInfo& LayoutBoxObjectClassInfo();
const platform::UvraClassInfo& MergeFieldObjectClassInfo();
}  // namespace

namespace {
// Takes the base class because the constructors call it while the frame object is still being
// built, when only its base is complete. 0 stands for no table, and Alive takes a serial of 0 as
// dead.
std::uint32_t SerialOf(const CDocumentChild& object, std::int32_t index) {
  const CFrameController* frames = FrameControllerOf(object);
  return frames && frames->GetFrameTable() ? frames->GetFrameTable()->GetFrameSerial(index) : 0;
}
}  // namespace

// The serial is taken from the table once, here. It ties the object to the frame that has the
// index now and not to a later one with the same index.
CFrameObject::CFrameObject(const CVantorControl& control, std::int32_t index, std::int32_t kind)
    : CDocumentChild(kind == CFrameBase::kMergeField ? &MergeFieldObjectClassInfo() : &LayoutBoxObjectClassInfo(),
                     control),
      index_(index),
      kind_(kind),
      serial_(SerialOf(*this, index)) {}

CFrameObject::CFrameObject(const platform::UvraClassInfo* info, const CVantorControl& control, std::int32_t index,
                           std::int32_t kind)
    : CDocumentChild(info, control), index_(index), kind_(kind), serial_(SerialOf(*this, index)) {}

CFrameObject::~CFrameObject() {
  // The style object made by MemberGetStyle may still be held by a macro, so it is released and
  // not deleted.
  if (style_) style_->ExternalRelease();
}

void CFrameObject::Answer(const CVantorControl& control, CFrameController& frames, std::int32_t index,
                          Value& result) {
  const CFrameTable* table = frames.GetFrameTable();
  // The kind is looked up in the table and not passed in, so the caller needs only the index. A
  // kind that is none of the three, or a failed allocation, leaves the result untouched; MemberAdd
  // relies on this.
  const std::int32_t kind = table ? table->GetFrameKind(index) : 0;
  CFrameObject* object = nullptr;
  if (kind == CFrameBase::kEmbeddedObject) {
    object = new (std::nothrow) COleFrame(control, index);
  } else if (kind == CFrameBase::kLayoutBox || kind == CFrameBase::kMergeField) {
    object = new (std::nothrow) CFrameObject(control, index, kind);
  }
  // The new object's reference goes over to the result, so nothing is released here.
  if (object) result.SetObject(object->GetDispatch(), automation::kObjectHandOver);
}

bool CFrameObject::Alive(CFrameController*& frames) const {
  // Filled in before the tests and possibly null, so callers may use it only after true. After
  // true both the controller and its table exist, which is why the members call GetFrameTable
  // without testing it again.
  frames = FrameControllerOf(*this);
  const CFrameTable* table = frames ? frames->GetFrameTable() : nullptr;
  // The index alone is not enough: if frame 3 is deleted and another frame takes index 3, the
  // index and even the kind can match, but the serial differs. A field turned into a box fails on
  // the kind.
  return table && table->GetFrameKind(index_) == kind_ && serial_ != 0 && table->GetFrameSerial(index_) == serial_;
}

void CFrameObject::MemberCopyTo(Args& args, Value& result) {
  CFrameController* frames = nullptr;
  Context c;
  if (!Resolve(c)) return;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  // An argument that was not given reads as the shared empty value, so the conversions below have
  // something to convert.
  const auto arg = [&](std::uint32_t i) -> const automation::MacroValue& {
    return i < args.GetCount() ? *args.GetArg(i) : automation::MacroValue::SharedEmpty();
  };
  // Alive has to come first, as it supplies the controller for the size. The offsets are checked
  // before an undo step is closed, so a refused call leaves the undo steps alone.
  if (!Alive(frames) || !Hundredths(arg(1).ToDouble(), left) || !Hundredths(arg(2).ToDouble(), top) ||
      !frames->GetFrameTable()->GetFrameSize(index_, width, height)) {
    c.control->SetLastError(kFailed);
    return;
  }
  const std::int32_t page = arg(0).ToLong();
  // The copy keeps the size of the original: left 1000 and width 500 give right 1500. The sums are
  // clamped, because an offset near the 32-bit limit would overflow.
  const platform::WindowRect r{left, top, ClampedAdd(left, width), ClampedAdd(top, height)};
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  std::int32_t copy = -1;
  // The macro counts pages from 1 and the controller from 0, so page 1 becomes 0. A page of 0 or
  // less is passed on as -1.
  const std::int32_t refused = frames->PasteFrame(index_, page > 0 ? page - 1 : -1, r, copy);
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  if (refused != 0) {
    c.control->SetLastError(refused);
    return;
  }
  Answer(*c.control, *frames, copy, result);
}

void CFrameObject::MemberGetLeafContent(Args&, Value& result) {
  CFrameController* frames = nullptr;
  Context c;
  if (!Resolve(c)) return;
  platform::IUnknown* content = nullptr;
  const bool written = Alive(frames) && CommandWorkersOf(*c.control) &&
                       CommandWorkersOf(*c.control)->CreateFrameLeaf({index_}, &content) == transfer::kDone;
  if (!written) {
    // A failed call may still have delivered an object, whose reference would otherwise be lost.
    if (content) content->Release();
    c.control->SetLastError(kFailed);
    return;
  }
  // The dispatch object is obtained before the reference to the content is given back. The order
  // matters, since that reference may be the last one holding the object.
  platform::IUvraObject* object = content ? platform::MacroObjectOfUnknown(content) : nullptr;
  if (content) content->Release();
  if (object) result.SetObject(object, automation::kObjectHandOver);
}

// A box reports a refused apply; a merge field's style applies quietly.
void CFrameObject::MemberGetStyle(Args&, Value& result) {
  CFrameController* frames = nullptr;
  Context c;
  // Besides a living frame this needs a text layout; a frame without one has no style to answer.
  if (!Alive(frames) || !Resolve(c) || !frames->GetFrameTable()->GetFrameTextLayout(index_)) return;
  // The mode tells the style how to report: a box passes its own index and a merge field the quiet
  // value.
  const std::int32_t mode = kind_ == CFrameBase::kMergeField ? CFrameStyle::kApplyQuietly : index_;
  auto* style = new (std::nothrow) CFrameStyle(*c.control, *frames, index_, serial_, mode);
  if (!style) return;
  // Each call makes a new style object, and the frame object keeps the latest. The older one is
  // given up only after the new one exists, so a failed allocation keeps it.
  if (style_) style_->ExternalRelease();
  style_ = style;
  panes::SetObjectResult(result, *style_);
}

void CFrameObject::MemberGetName(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) panes::SetText(result, frames->GetFrameTable()->GetFrameName(index_));
}

// The kind of object, whatever became of the frame.
void CFrameObject::MemberGetObjectType(Args&, Value& result) {
  switch (kind_) {
    case CFrameBase::kLayoutBox: return result.SetShort(kObjectTypeBox);
    case CFrameBase::kMergeField: return result.SetShort(kObjectTypeField);
    case CFrameBase::kEmbeddedObject: return result.SetShort(kObjectTypeObject);
    default: return;
  }
}

void CFrameObject::MemberGetFrameID(Args&, Value& result) {
  CFrameController* frames = nullptr;
  // The index goes out unshifted, from 0, and is the number SelectID takes. It holds as long as
  // the frame keeps its place in the table.
  if (Alive(frames)) result.SetLong(index_);
}

void CFrameObject::MemberGetSelected(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) result.SetBool(frames->GetSelection().IsSelected(index_));
}

void CFrameObject::MemberPutSelected(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  CFrameSelection& selection = frames->GetSelection();
  const bool on = panes::LastArg(args).ToBool();
  // The selection is touched only when the state really changes, so putting the value it already
  // has does nothing.
  if (on && !selection.IsSelected(index_)) {
    static_cast<void>(selection.Select(index_));  // a refused selection leaves the frame unselected
  } else if (!on && selection.IsSelected(index_)) {
    static_cast<void>(selection.Deselect(index_));  // the frame was found selected
  }
}

void CFrameObject::MemberDelete(Args&, Value& result) {
  CFrameController* frames = nullptr;
  // A dead frame is answered with FALSE and not with an untouched result, so the macro can tell
  // that nothing was deleted. Cut does the same.
  if (!Alive(frames)) {
    result.SetBool(false);
    return;
  }
  const bool deleted = frames->RemoveFrame(index_);
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  result.SetBool(deleted);
}

void CFrameObject::MemberCut(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) {
    result.SetBool(false);
    return;
  }
  const bool cut = frames->CutFrame(index_);
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  result.SetBool(cut);
}

void CFrameObject::MemberCopy(Args&, Value& result) {
  CFrameController* frames = nullptr;
  // A dead frame and a failed copy both answer FALSE. No undo step is closed, as the document does
  // not change.
  result.SetBool(Alive(frames) && frames->CopyFrame(index_));
}

void CFrameObject::MemberIsSelectable(Args& args, Value& result) {
  CFrameController* frames = nullptr;
  // Asks whether the operation with this code may run on this frame. IsExecutable below puts a
  // different question, whether the anchor kind may change to the code. In both an omitted code
  // counts as 0.
  if (Alive(frames)) result.SetLong(frames->CheckFrameOperation(CodeArg(args), index_));
}

void CFrameObject::MemberIsExecutable(Args& args, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) result.SetLong(frames->CanChangeAnchorKind(CodeArg(args), index_));
}

// Answers 0 whether or not the values were taken.
void CFrameObject::MemberSetAlignment(Args& args, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  // A dead frame returned before this line, so it leaves the result untouched, which is the only
  // sign the macro gets.
  result.SetLong(0);
  CFrameController::PlacementValues values;
  if (ReadPlacement(args, values)) static_cast<void>(ApplyPlacement(*frames, index_, values));  // a refusal is rolled back
}

// One body for the word properties, with the table's getter as a parameter. The offset turns the
// table's numbering into the macro's: with 1 a stored 0 shows as 1, and with 0, as for
// CharFrameBasePosition, the value passes unchanged.
template <std::int32_t (CFrameTable::*Get)(std::int32_t) const, int Offset>
void CFrameObject::MemberGetWord(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) result.SetShort(static_cast<std::int16_t>((frames->GetFrameTable()->*Get)(index_) + Offset));
}

// The counterpart of MemberGetWord, whose offset has to be the same for one property. Relays tells
// whether the frame is laid out again after the change; the two base positions are bound with
// false.
template <void (CFrameTable::*Set)(std::int32_t, std::int16_t), int Offset, bool Relays>
void CFrameObject::MemberPutWord(Args& args, Value&) {
  CFrameController* frames = nullptr;
  CFrameTable* table = TableForPut(frames);
  if (!table) return;
  (table->*Set)(index_, static_cast<std::int16_t>(panes::LastArg(args).ToShort() - Offset));
  if (Relays) Relayout(*frames);
}

// Hundredths become millimetres: a width of 2550 is answered as 25.5. Left and Top do not come
// through here, because they are read from the layout and not from the table.
template <std::int32_t (CFrameTable::*Get)(std::int32_t) const>
void CFrameObject::MemberGetLength(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) result.SetDouble((frames->GetFrameTable()->*Get)(index_) * kMillimetresPerUnit);
}

// The value is converted before TableForPut is called, so a length that does not fit leaves the
// undo step open as it was. A stored length always lays the frame out again.
template <void (CFrameTable::*Set)(std::int32_t, std::int32_t)>
void CFrameObject::MemberPutLength(Args& args, Value&) {
  std::int32_t v = 0;
  // A length out of range is not stored.
  if (!Hundredths(panes::LastArg(args).ToDouble(), v)) return;
  CFrameController* frames = nullptr;
  CFrameTable* table = TableForPut(frames);
  if (!table) return;
  (table->*Set)(index_, v);
  Relayout(*frames);
}

// The common start of the puts: it checks the frame and closes the open undo step, so that the
// change does not join the one before it. Null means a dead frame, and the put then ends without
// effect.
CFrameTable* CFrameObject::TableForPut(CFrameController*& frames) const {
  if (!Alive(frames)) return nullptr;
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  return frames->GetFrameTable();
}

void CFrameObject::Relayout(CFrameController& frames) const { Relayout(frames, index_); }

// Static and with its own index because a merge index is set along a whole chain, where frames
// other than this object's are laid out again. The anchor is refreshed before the redraw, so the
// redraw sees the new place.
void CFrameObject::Relayout(CFrameController& frames, std::int32_t index) {
  static_cast<void>(frames.RefreshAnchor(index, true));  // an anchor not laid out yet is placed when its line is
  static_cast<void>(frames.InvalidateFrame(index));  // nothing to redraw while busy or not laid out
}

// A longer name is refused by the table and the old one stays.
void CFrameObject::MemberPutName(Args& args, Value&) {
  CFrameController* frames = nullptr;
  // a refused name leaves the old one
  if (CFrameTable* table = TableForPut(frames)) static_cast<void>(table->SetFrameName(index_, panes::ArgText(panes::LastArg(args))));
}

void CFrameObject::MemberGetPrint(Args&, Value& result) {
  CFrameController* frames = nullptr;
  // The table stores the opposite, that a frame is not printed, so the answer is turned round
  // here. SetPrinted in the put takes the macro's sense directly.
  if (Alive(frames)) result.SetBool(frames->GetFrameTable()->IsNotPrinted(index_) ? 0 : 1);
}

void CFrameObject::MemberPutPrint(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (CFrameTable* table = TableForPut(frames)) table->SetPrinted(index_, panes::LastArg(args).ToBool());
}

void CFrameObject::MemberGetTextAlignAsDecoration(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) result.SetBool(frames->GetFrameTable()->GetWrapAlongDecoration(index_) != 0 ? 1 : 0);
}

// Only a layout box lays itself out again for it.
void CFrameObject::MemberPutTextAlignAsDecoration(Args& args, Value&) {
  CFrameController* frames = nullptr;
  CFrameTable* table = TableForPut(frames);
  if (!table) return;
  // The table takes 0 or 1, so the macro's value is reduced to a truth value first.
  table->SetWrapAlongDecoration(index_, panes::LastArg(args).ToBool() ? 1 : 0);
  if (kind_ == CFrameBase::kLayoutBox) Relayout(*frames);
}

// The way from an index to a frame object for the link members. An index below 0, the end of a
// chain, leaves the result untouched, and a macro walking NextLink finds no object there.
void CFrameObject::AnswerBox(std::int32_t index, Value& result) const {
  Context c;
  CFrameController* frames = nullptr;
  if (index >= 0 && Resolve(c) && Alive(frames)) Answer(*c.control, *frames, index, result);
}

// PrevLink and NextLink differ only in the table function.
template <std::int32_t (CFrameTable::*Link)(std::int32_t) const>
void CFrameObject::MemberGetLink(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) AnswerBox((frames->GetFrameTable()->*Link)(index_), result);
}

// The chain functions move the index they are given, so the search starts from a copy of this
// frame's own index. HeadLink and TailLink share the body.
template <void (CFrameTable::*End)(std::int32_t&) const>
void CFrameObject::MemberGetChainEnd(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  std::int32_t end = index_;
  (frames->GetFrameTable()->*End)(end);
  AnswerBox(end, result);
}

// Bound for the six stacking members. The step is closed before and after the move, whether or not
// the frame moved, so each call stands apart from its neighbours in the undo list.
template <std::int32_t (CFrameController::*Step)(std::int32_t)>
void CFrameObject::MemberStack(Args&, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  static_cast<void>((frames->*Step)(index_));  // a frame in the text flow stays where it is
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
}

void CFrameObject::MemberSelect(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  Context c;
  // A frame already selected ends the call here, before the argument is read, and the other
  // selected frames stay as they are.
  if (!Resolve(c) || frames->GetSelection().IsSelected(index_)) return;
  const automation::MacroValue* release = args.GetArg(0);
  // An omitted argument, an empty one and TRUE all select the frame alone. Just a FALSE adds it to
  // the frames selected before.
  const bool alone = !release || release->Type() == platform::kMacroEmpty || release->ToBool();
  // a refused selection leaves the frame unselected
  static_cast<void>(SelectFrameForEditing(*c.control, *frames, index_, !alone));
}

namespace {
// Location by the kind of the anchor's area.
constexpr std::int32_t kInMainText = 1;
// These are the numbers a macro reads from Location. kOnThePage below is none of them: it is a
// placement type of the table.
constexpr std::int32_t kInNotes = 20;
constexpr std::int32_t kInPageDecoration = 10;
constexpr std::int32_t kOnThePage = 2;

// The host may be missing, and it may have no layout; both come back as null, which the callers
// treat as a frame that is not laid out.
FrameOperationLayout* LayoutOf(CFrameController& frames) {
  return frames.Host() ? frames.Host()->GetOperationLayout() : nullptr;
}
}  // namespace

void CFrameObject::MemberGetLocation(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  // The answer for a frame placed on the page, for a missing layout and for an anchor in an area
  // of another kind.
  result.SetLong(0);
  FrameOperationLayout* layout = LayoutOf(*frames);
  // Compares the table's own number: a stored 2 is what the Type property shows as 3.
  if (frames->GetFrameTable()->GetPlacementType(index_) == kOnThePage || !layout) return;
  switch (layout->AnchorAreaKind(index_)) {
    case CLayoutArea::kTextColumn: return result.SetLong(kInMainText);
    case CLayoutArea::kNote: return result.SetLong(kInNotes);
    case CLayoutArea::kDecoration: return result.SetLong(kInPageDecoration);
    default: return;
  }
}

void CFrameObject::MemberGetPage(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  FrameOperationLayout* layout = LayoutOf(*frames);
  // The layout counts pages from 0, so page 0 is answered as 1, and the -1 of a frame without a
  // page becomes 0.
  const std::int32_t page = layout ? layout->FramePage(index_) : -1;
  result.SetLong(page >= 0 ? page + 1 : 0);
}

// Row and column count from 1; a frame whose anchor is not in the text answers 0.
void CFrameObject::AnswerAnchorPlace(Value& result, bool column) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  // Row first, then column. An anchor at row 4 and column 7 answers Row 5 and Column 8.
  std::int32_t place[2] = {-1, -1};
  const bool placed = frames->Host() && frames->Host()->GetAnchorPlace(index_, place[0], place[1]);
  result.SetLong(placed ? ClampedAdd(place[column ? 1 : 0], 1) : 0);
}

void CFrameObject::MemberGetRow(Args&, Value& result) { AnswerAnchorPlace(result, false); }

void CFrameObject::MemberGetColumn(Args&, Value& result) { AnswerAnchorPlace(result, true); }

void CFrameObject::MemberGetLeft(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  platform::WindowRect r{};
  FrameOperationLayout* layout = LayoutOf(*frames);
  // The edge comes from the layout's rectangle, in hundredths: 1500 is answered as 15.0. A frame
  // that is not laid out answers 0.0, which is also the answer for one at the very edge. Top works
  // the same way.
  result.SetDouble(layout && layout->FrameRect(index_, -1, r) ? r.left * kMillimetresPerUnit : 0.0);
}

void CFrameObject::MemberGetTop(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  platform::WindowRect r{};
  FrameOperationLayout* layout = LayoutOf(*frames);
  result.SetDouble(layout && layout->FrameRect(index_, -1, r) ? r.top * kMillimetresPerUnit : 0.0);
}

void CFrameObject::MemberActivate(Args&, Value& result) {
  CFrameController* frames = nullptr;
  // The three outcomes differ for the macro: the general failure for a dead frame, the code for
  // text that is not laid out when the caret could not enter, and 0 for success.
  if (!Alive(frames)) return result.SetLong(kFailed);
  result.SetLong(frames->EnterFrameText(index_) ? 0 : CFrameController::kTextNotLaidOut);
}

void CFrameObject::MemberDeactivate(Args&, Value&) {
  CFrameController* frames = nullptr;
  Context c;
  if (!Alive(frames) || !Resolve(c)) return;
  // The frame is selected before the edit mode changes, so that the frame editing which follows
  // has a frame to work on.
  if (!frames->GetSelection().IsSelected(index_)) {
    static_cast<void>(frames->GetSelection().Select(index_));  // a refused selection leaves the box unselected
  }
  // The caret leaves the box's text: the box is edited as a frame.
  constexpr std::int32_t kFrameEditing = 6;
  if (c.control->EditMode() != kFrameEditing) static_cast<void>(c.control->SetEditMode(kFrameEditing));  // with an engine the switch is taken
}

// Works without a frame object, for callers that have only the control. kAnyFrameKind accepts
// whatever frame the caret is in; another kind has to match the frame's own. No frame at the caret
// leaves the result untouched.
void CFrameObject::AnswerAtCaret(const CVantorControl& control, std::int32_t kind, Value& result) {
  CEditPublic* edit = control.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  if (!frames || !frames->GetFrameTable()) return;
  const std::int32_t index = frames->GetFrameIndexAtCaret();
  if (index < 0) return;
  if (kind == kAnyFrameKind || frames->GetFrameTable()->GetFrameKind(index) == kind) Answer(control, *frames, index, result);
}

void CFrameObject::MemberGetDecoration(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  if (const FrameDecoration* decoration = frames->GetFrameTable()->GetDecoration(index_)) {
    DecorationToArray(*decoration, result);
  }
}

namespace {
// The decoration taken from the array and written back as a step of its own.
bool PutDecoration(CFrameController& frames, std::int32_t index, const automation::MacroValue& arg,
                   OutlineParts parts, const automation::MacroValue* alongDecoration) {
  automation::MacroValue array;
  array.CopyViewDeref(arg);
  // The array is written into the editor's working decoration and reaches the frame only with
  // Apply. An editor that cannot start or a value that is no array returns before an undo step is
  // closed.
  CFrameDecorationEditor editor;
  if (!editor.Init(frames, index) || !ArrayToDecoration(array, editor.Working(), parts)) return false;
  // Null leaves the text's run along the decoration as it is; only ChangeDecoration passes a value
  // for it.
  if (alongDecoration) editor.SetAlongDecoration(alongDecoration->ToBool() ? 1 : 0);
  FrameControllerHost* host = frames.Host();
  if (host) host->EndUndoStep();
  const bool done = editor.Apply();
  // Closed also when Apply has failed. There is no rollback here, unlike in ApplyPlacement.
  if (host) host->EndUndoStep();
  return done;
}
}  // namespace

void CFrameObject::MemberPutDecoration(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (Alive(frames)) static_cast<void>(PutDecoration(*frames, index_, panes::LastArg(args), OutlineParts::kBoth, nullptr));  // a value that is no array changes nothing
}

// Answers 0 whether or not the decoration was taken.
void CFrameObject::MemberChangeDecoration(Args& args, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  result.SetLong(0);
  // Differs from the Decoration put in two ways: the array's outline kind decides whether the
  // outline value or the polygon is taken, and the second argument sets whether the text follows
  // the decoration.
  static_cast<void>(PutDecoration(*frames, index_, Arg(args, 0), OutlineParts::kByKind, args.GetArg(1)));  // as above
}

namespace {
// The macro's numbers for the sides. The first two answer for areas with horizontal lines, the
// last two for vertical ones.
constexpr std::int16_t kWideLeft = 1;
constexpr std::int16_t kWideRight = 2;
constexpr std::int16_t kWideUpper = 3;
constexpr std::int16_t kWideLower = 4;
constexpr std::int32_t kCentred = 1;
}  // namespace

// Along the anchor area's lines: a centred frame, or one with no more room
// after it than before, counts the start side.
void CFrameObject::MemberGetWideSide(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  // Stands as the answer when the layout knows neither the frame's rectangle nor its area.
  result.SetShort(kWideLeft);
  FrameOperationLayout* layout = LayoutOf(*frames);
  platform::WindowRect r{};
  FrameOperationLayout::Area area;
  if (!layout || !layout->FrameRect(index_, -1, r) || !layout->FrameArea(index_, area)) return;
  const CFrameTable& table = *frames->GetFrameTable();
  // A page frame aligns down the page by its vertical alignment, others by the one along their line.
  const std::int32_t align =
      area.vertical && table.GetPlacementType(index_) == kOnThePage ? table.GetVAlign(index_) : table.GetHAlign(index_);
  const platform::WindowRect& c = area.content;
  // Worked out in 64 bits, because the difference of two 32-bit edges may not fit in 32. In a
  // horizontal area from 0 to 10000, a frame from 1000 to 4000 has 1000 before it and 6000 after
  // it, so the answer is kWideRight unless it is centred.
  const std::int64_t before = area.vertical ? std::int64_t{r.top} - c.top : std::int64_t{r.left} - c.left;
  const std::int64_t after = area.vertical ? std::int64_t{c.bottom} - r.bottom : std::int64_t{c.right} - r.right;
  const bool endSide = align != kCentred && after > before;
  if (area.vertical) return result.SetShort(endSide ? kWideLower : kWideUpper);
  result.SetShort(endSide ? kWideRight : kWideLeft);
}

void CFrameObject::MemberGetFieldIndex(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  // The cast is null for a frame that is no merge field, and the result then stays untouched.
  if (const auto* field = dynamic_cast<const CMergeFieldFrame*>(frames->GetFrameTable()->GetFrame(index_))) {
    result.SetLong(field->GetMergeIndex());
  }
}

void CFrameObject::MemberPutFieldIndex(Args& args, Value&) {
  CFrameController* frames = nullptr;
  CFrameTable* table = TableForPut(frames);
  if (!table) return;
  const std::int32_t value = panes::LastArg(args).ToLong();
  // The index is set along the whole chain and not only for this frame, so the walk first goes
  // back to the head.
  std::int32_t at = index_;
  table->GetHeadLink(at);
  // The number of steps is limited by the number of frames, so links that form a ring cannot keep
  // the loop running. Each field met on the way gets the index and is laid out again.
  for (std::int32_t steps = 0; at >= 0 && steps <= table->FrameCount(); ++steps) {
    if (auto* field = dynamic_cast<CMergeFieldFrame*>(table->GetFrame(at))) {
      field->SetMergeIndex(value);
      Relayout(*frames, at);
    }
    if (!table->StepToNextLink(at)) break;
  }
  // Called once after the walk, when the whole chain has the new index; within the loop it would
  // meet a chain that is half changed.
  frames->RefreshMergeFieldFrames();
}

void CFrameObject::MemberConvertToLayoutBox(Args&, Value& result) {
  CFrameController* frames = nullptr;
  CFrameTable* table = TableForPut(frames);
  CFrameTable::Placement placed;
  // Only a field of no chain that is laid out becomes a box.
  if (!table || table->IsLinked(index_) || !table->GetPlacement(index_, placed)) return;
  const bool converted = table->ConvertMergeFieldToLayoutBox(index_);
  // Closes the step also after a refused conversion, so nothing that follows can join it.
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  if (!converted) return;
  Relayout(*frames);
  Context c;
  // This object still has the kind of a merge field, so Alive no longer accepts it once the table
  // shows a box. The macro has to go on with the object answered here, which Answer creates by the
  // new kind.
  if (Resolve(c)) Answer(*c.control, *frames, index_, result);
}

void CFrameObject::MemberSplitLink(Args&, Value& result) {
  CFrameController* frames = nullptr;
  result.SetBool(false);
  if (!Alive(frames)) return;
  FrameControllerHost* host = frames->Host();
  if (host) host->EndUndoStep();
  // The step before was closed just above, so a failed split is rolled back without touching
  // earlier changes.
  const bool split = frames->SplitChainAfter(index_);
  if (host) {
    if (split) {
      host->EndUndoStep();
    } else {
      host->RollbackUndoStep();
    }
  }
  // A merge field answers TRUE either way.
  result.SetBool(split || kind_ == CFrameBase::kMergeField);
}

void CFrameObject::MemberReleaseLink(Args&, Value& result) {
  CFrameController* frames = nullptr;
  result.SetBool(false);
  if (!Alive(frames)) return;
  FrameControllerHost* host = frames->Host();
  if (host) host->EndUndoStep();
  // Follows the same course as SplitLink, with the frame taken out of its chain in place of
  // cutting the chain after it. A merge field answers TRUE here too, even after a rollback.
  const bool released = frames->ReleaseFromChain(index_);
  if (host) {
    if (released) {
      host->EndUndoStep();
    } else {
      host->RollbackUndoStep();
    }
  }
  result.SetBool(released || kind_ == CFrameBase::kMergeField);
}

namespace {

using namespace platform;
using namespace children;
// Marks a row as a method; rows without it are properties.
constexpr std::uint32_t M = kUvraKindMethod;
using S = CFrameSetupObject;
using F = CFrameSelectionsObject;
using L = CLayoutBoxesObject;
using O = CFrameObject;

// In these lists the first entry is the type of the result and the rest are the arguments in
// order. A put has no result, so its list starts with kUvraTypeNone.
constexpr std::uint8_t kTypesGetAny[] = {kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutDouble[] = {kUvraTypeNone, kUvraTypeDouble};
constexpr std::uint8_t kTypesAnyOfAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesObjectOfLong[] = {kUvraTypeObject, kUvraTypeLong};
constexpr std::uint8_t kTypesNoneOfLong[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesLongOfAny[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesNoneOfAny[] = {kUvraTypeNone, kUvraTypeAnyValue};
// The result, then the name, the two offsets, the width and the height, in the order MemberAdd
// reads them.
constexpr std::uint8_t kTypesAdd[] = {kUvraTypeAnyValue, kUvraTypeString, kUvraTypeDouble,
                                      kUvraTypeDouble,   kUvraTypeDouble, kUvraTypeDouble};
// The fewest and the most arguments. With both at 5, none can be left out.
constexpr UvraParams kFiveArgs{5, 5, nullptr};

// An entry joins a member function with its argument limits and its types. The three have to agree
// with what the body reads, since the bodies convert the arguments by position.
constexpr UvraEntry kGetType{Fn<S, &S::MemberGetType>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutType{Fn<S, &S::MemberPutType>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetHAlign{Fn<S, &S::MemberGetHAlign>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutHAlign{Fn<S, &S::MemberPutHAlign>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetVAlign{Fn<S, &S::MemberGetVAlign>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutVAlign{Fn<S, &S::MemberPutVAlign>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetTextAlign{Fn<S, &S::MemberGetTextAlign>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutTextAlign{Fn<S, &S::MemberPutTextAlign>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetTextMargin{Fn<S, &S::MemberGetTextMargin>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kPutTextMargin{Fn<S, &S::MemberPutTextMargin>, &kMin0, &kOneValue, kTypesPutDouble};
constexpr UvraEntry kGetTextDir{Fn<S, &S::MemberGetTextDir>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutTextDir{Fn<S, &S::MemberPutTextDir>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetMergeIndex{Fn<S, &S::MemberGetMergeFieldIndex>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutMergeIndex{Fn<S, &S::MemberPutMergeFieldIndex>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetMakeMode{Fn<S, &S::MemberGetMakeMode>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kEnterBoxMake{Fn<S, &S::MemberEnterLayoutboxMake>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEnterFieldMake{Fn<S, &S::MemberEnterMergeFieldMake>, &kMin1, &kOneArg, kTypesNoneOfLong};
// The mode is fixed here by the template argument, so a start for boxes cannot go on with a mode
// entered for merge fields. The two pairs below differ only in it.
constexpr UvraEntry kBoxStart{Fn<S, &S::MemberMakingStart<CFrameController::kModeMakeLayoutBox>>, &kMin0, &kNoParams,
                              automation::kTypesBool};
constexpr UvraEntry kBoxEnd{Fn<S, &S::MemberMakingEnd<CFrameController::kModeMakeLayoutBox>>, &kMin0, &kOptional<1>,
                            kTypesAnyOfAny};
constexpr UvraEntry kFieldStart{Fn<S, &S::MemberMakingStart<CFrameController::kModeMakeMergeField>>, &kMin0,
                                &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFieldEnd{Fn<S, &S::MemberMakingEnd<CFrameController::kModeMakeMergeField>>, &kMin0,
                              &kOptional<1>, kTypesAnyOfAny};
constexpr UvraEntry kEnterObjectMake{Fn<S, &S::MemberEnterObjectMake>, &kMin0, &kOptional<1>, kTypesAnyOfAny};

constexpr UvraEntry kSetupDecoration{Fn<S, &S::MemberGetDecoration>, &kMin0, &kNoParams, kTypesGetAny};
constexpr UvraEntry kSetupDecorationPut{Fn<S, &S::MemberPutDecoration>, &kMin0, &kOneValue, kTypesPutAny};
// A row holds the macro name, the entry that reads or calls, and the entry that writes. A property
// without the last, such as xovFrameMakeMode, cannot be set.
constexpr Row kFrameSetupRows[] = {
    {u"Type", &kGetType, &kPutType},
    {u"HAlign", &kGetHAlign, &kPutHAlign},
    {u"VAlign", &kGetVAlign, &kPutVAlign},
    {u"TextAlign", &kGetTextAlign, &kPutTextAlign},
    {u"TextMargin", &kGetTextMargin, &kPutTextMargin},
    {u"TextDir", &kGetTextDir, &kPutTextDir},
    {u"MergeFieldIndex", &kGetMergeIndex, &kPutMergeIndex},
    {u"xovFrameMakeMode", &kGetMakeMode},
    {u"Decoration", &kSetupDecoration, &kSetupDecorationPut},
    {u"EnterLayoutboxMake", &kEnterBoxMake, nullptr, M},
    {u"xovLayoutboxStart", &kBoxStart, nullptr, M},
    {u"xovLayoutboxEnd", &kBoxEnd, nullptr, M},
    {u"EnterMergeFieldMake", &kEnterFieldMake, nullptr, M},
    {u"xovMergeFieldStart", &kFieldStart, nullptr, M},
    {u"xovMergeFieldEnd", &kFieldEnd, nullptr, M},
    {u"EnterOLEObjectMake", &kEnterObjectMake, nullptr, M},
};
constexpr IID kFrameSetupIid{0x83C5289E, 0x5F46, 0x44F4, {0xA9, 0xB2, 0x8C, 0x9A, 0xED, 0xDA, 0xBC, 0x7B}};

constexpr UvraEntry kSelItem{Fn<F, &F::MemberItem>, &kMin0, &kOptional<1>, kTypesAnyOfAny};
constexpr UvraEntry kSelCount{Fn<F, &F::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSelSelectID{Fn<F, &F::MemberSelectID>, &kMin1, &kOneArg, kTypesObjectOfLong};
constexpr UvraEntry kSelDelete{Fn<F, &F::MemberDelete>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSelCut{Fn<F, &F::MemberCut>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSelCopy{Fn<F, &F::MemberCopy>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kSelRelease{Fn<F, &F::MemberRelease>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kSelCreateMove{Fn<F, &F::MemberCreateMoveFrame>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSelCreateResize{Fn<F, &F::MemberCreateResizeFrame>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSelCreateZoom{Fn<F, &F::MemberCreateZoomFrame>, &kMin0, &kNoParams, kTypesObject};
// Both arguments may be left out, so MemberCreateDuplicateFrame tests each of them for null.
constexpr platform::UvraParams kTwoOptional{0, 2, nullptr};
constexpr UvraEntry kSelCreateDuplicate{Fn<F, &F::MemberCreateDuplicateFrame>, &kMin0, &kTwoOptional, kTypesObject};
constexpr UvraEntry kSelFrameOperation{Fn<F, &F::MemberFrameOperation>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kSelIsExecutable{Fn<F, &F::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLongOfAny};

// __SetAlignment of the selection and of one frame.
constexpr std::uint8_t kTypesSetAlignment[] = {kUvraTypeLong,  kUvraTypeShort,  kUvraTypeShort, kUvraTypeShort,
                                               kUvraTypeDouble, kUvraTypeDouble, kUvraTypeShort, kUvraTypeShort,
                                               kUvraTypeShort, kUvraTypeBool,   kUvraTypeDouble};
// Shared by the selection's member and the frame's. ReadPlacement reads all ten positions and
// depends on this number.
constexpr UvraParams kTenArgs{10, 10, nullptr};
constexpr UvraEntry kSelSetAlignment{Fn<F, &F::MemberSetAlignment>, &kMin0, &kTenArgs, kTypesSetAlignment};
// One entry for each operation code, made when a row names it.
template <int Code>
constexpr UvraEntry kSelOperation{Fn<F, &F::MemberOperation<Code>>, &kMin0, &kNoParams, kTypesLong};

// Item (the first row) is the default member: FrameSelections(1).
constexpr std::int32_t kFrameSelectionsSpecials[platform::kUvraSpecialCount] = {-1, -1, 1, -1, -1, -1, -1};
// The names are what macros call, so their spelling, including BringForword and SendBackword, is
// part of the interface and cannot change without breaking macros. Item has to stay the first row,
// because the list above refers to it by its number.
constexpr Row kFrameSelectionsRows[] = {
    {u"Item", &kSelItem, nullptr, M},
    {u"_NewEnum", nullptr, nullptr, M},
    {u"Link", &kSelOperation<kCodeLink>, nullptr, M},
    {u"SplitLink", &kSelOperation<kCodeSplitLink>, nullptr, M},
    {u"ReleaseLink", &kSelOperation<kCodeReleaseLink>, nullptr, M},
    {u"SendToBack", &kSelOperation<kCodeSendToBack>, nullptr, M},
    {u"BringToFront", &kSelOperation<kCodeBringToFront>, nullptr, M},
    {u"BringForword", &kSelOperation<kCodeBringForward>, nullptr, M},
    {u"SendBackword", &kSelOperation<kCodeSendBackward>, nullptr, M},
    {u"BringInFrontOfText", &kSelOperation<kCodeBringInFrontOfText>, nullptr, M},
    {u"SendBehindText", &kSelOperation<kCodeSendBehindText>, nullptr, M},
    {u"Cut", &kSelCut, nullptr, M},
    {u"Copy", &kSelCopy, nullptr, M},
    {u"Delete", &kSelDelete, nullptr, M},
    {u"Release", &kSelRelease, nullptr, M},
    {u"__SetAlignment", &kSelSetAlignment, nullptr, M},
    {u"CreateMoveFrame", &kSelCreateMove, nullptr, M},
    {u"CreateDuplicateFrame", &kSelCreateDuplicate, nullptr, M},
    {u"CreateResizeFrame", &kSelCreateResize, nullptr, M},
    {u"CreateZoomFrame", &kSelCreateZoom, nullptr, M},
    {u"xovFrameOperation", &kSelFrameOperation},
    {u"IsExecutable", &kSelIsExecutable, nullptr, M},
    {u"SelectID", &kSelSelectID, nullptr, M},
    {u"CancelHyperlink", nullptr, nullptr, M},
    {u"Count", &kSelCount},
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
};
constexpr IID kFrameSelectionsIid{0xC027197C, 0x1FE2, 0x4625, {0xB3, 0x45, 0x07, 0xD4, 0x9C, 0x89, 0xBE, 0x5D}};

constexpr UvraEntry kBoxesCount{Fn<L, &L::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kBoxesItem{Fn<L, &L::MemberItem>, &kMin0, &kOptional<1>, kTypesAnyOfAny};
constexpr UvraEntry kBoxesAdd{Fn<L, &L::MemberAdd>, &kMin0, &kFiveArgs, kTypesAdd};
constexpr UvraEntry kBoxesEnum{Fn<L, &L::MemberNewEnum>, &kMin0, &kNoParams, kTypesGetAny};

// Both collections use the same entries, as CMergeFieldsObject inherits the members; the two
// tables differ in the order of their rows and in the interface id.
constexpr Row kLayoutBoxesRows[] = {
    {u"Count", &kBoxesCount},
    {u"Item", &kBoxesItem, nullptr, M},
    {u"_NewEnum", &kBoxesEnum, nullptr, M},
    {u"Add", &kBoxesAdd, nullptr, M},
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
};
constexpr Row kMergeFieldsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Count", &kBoxesCount},
    {u"Item", &kBoxesItem, nullptr, M},
    {u"Add", &kBoxesAdd, nullptr, M},
    {u"_NewEnum", &kBoxesEnum, nullptr, M},
};
constexpr IID kMergeFieldsIid{0x99FBE2FD, 0x34FD, 0x45E0, {0x91, 0x58, 0x2F, 0x10, 0xC1, 0x36, 0x25, 0xE2}};
constexpr IID kLayoutBoxesIid{0x7421D889, 0x06E3, 0x4D63, {0xB4, 0xEC, 0xDF, 0xDC, 0xCF, 0xFB, 0x82, 0xA2}};

constexpr UvraEntry kFrameName{Fn<O, &O::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFrameObjectType{Fn<O, &O::MemberGetObjectType>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kFrameId{Fn<O, &O::MemberGetFrameID>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFrameSelected{Fn<O, &O::MemberGetSelected>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameDelete{Fn<O, &O::MemberDelete>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameCut{Fn<O, &O::MemberCut>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameCopy{Fn<O, &O::MemberCopy>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameIsSelectable{Fn<O, &O::MemberIsSelectable>, &kMin0, &kOptional<1>, kTypesLongOfAny};
constexpr UvraEntry kFrameNamePut{Fn<O, &O::MemberPutName>, &kMin0, &kOneValue, kTypesPutString};
// Variable templates, so that each pair of table function and offset gets an entry of its own with
// a fixed address. The rows store that address.
template <std::int32_t (CFrameTable::*Get)(std::int32_t) const, int Offset>
constexpr UvraEntry kFrameWord{Fn<O, &O::MemberGetWord<Get, Offset>>, &kMin0, &kNoParams, kTypesShort};
template <void (CFrameTable::*Set)(std::int32_t, std::int16_t), int Offset, bool Relays>
constexpr UvraEntry kFrameWordPut{Fn<O, &O::MemberPutWord<Set, Offset, Relays>>, &kMin0, &kOneValue, kTypesPutShort};
// For lengths no offset is needed; the conversion between millimetres and hundredths is in the
// members.
template <std::int32_t (CFrameTable::*Get)(std::int32_t) const>
constexpr UvraEntry kFrameLength{Fn<O, &O::MemberGetLength<Get>>, &kMin0, &kNoParams, kTypesDouble};
template <void (CFrameTable::*Set)(std::int32_t, std::int32_t)>
constexpr UvraEntry kFrameLengthPut{Fn<O, &O::MemberPutLength<Set>>, &kMin0, &kOneValue, kTypesPutDouble};
constexpr UvraEntry kFramePrint{Fn<O, &O::MemberGetPrint>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFramePrintPut{Fn<O, &O::MemberPutPrint>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kFrameAlongDeco{Fn<O, &O::MemberGetTextAlignAsDecoration>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameAlongDecoPut{Fn<O, &O::MemberPutTextAlignAsDecoration>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kFramePrevLink{Fn<O, &O::MemberGetLink<&CFrameTable::GetPrevLink>>, &kMin0, &kNoParams,
                                   kTypesGetAny};
constexpr UvraEntry kFrameNextLink{Fn<O, &O::MemberGetLink<&CFrameTable::GetNextLink>>, &kMin0, &kNoParams,
                                   kTypesGetAny};
constexpr UvraEntry kFrameHeadLink{Fn<O, &O::MemberGetChainEnd<&CFrameTable::GetHeadLink>>, &kMin0, &kNoParams,
                                   kTypesGetAny};
constexpr UvraEntry kFrameTailLink{Fn<O, &O::MemberGetChainEnd<&CFrameTable::GetTailLink>>, &kMin0, &kNoParams,
                                   kTypesGetAny};

using C = CFrameController;
// The step is a function of the controller and not of the table, because the stacking order is
// changed there.
template <std::int32_t (C::*Step)(std::int32_t)>
constexpr UvraEntry kFrameStack{Fn<O, &O::MemberStack<Step>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kFrameSelectedPut{Fn<O, &O::MemberPutSelected>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kFrameSelect{Fn<O, &O::MemberSelect>, &kMin0, &kOptional<1>, kTypesNoneOfAny};
constexpr UvraEntry kFrameLocation{Fn<O, &O::MemberGetLocation>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFramePage{Fn<O, &O::MemberGetPage>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFrameRow{Fn<O, &O::MemberGetRow>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFrameColumn{Fn<O, &O::MemberGetColumn>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFrameLeft{Fn<O, &O::MemberGetLeft>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kFrameTop{Fn<O, &O::MemberGetTop>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kFrameIsExecutable{Fn<O, &O::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLongOfAny};
constexpr UvraEntry kFrameSetAlignment{Fn<O, &O::MemberSetAlignment>, &kMin0, &kTenArgs, kTypesSetAlignment};
constexpr UvraEntry kBoxActivate{Fn<O, &O::MemberActivate>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kBoxDeactivate{Fn<O, &O::MemberDeactivate>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kFrameDecoration{Fn<O, &O::MemberGetDecoration>, &kMin0, &kNoParams, kTypesGetAny};
constexpr std::uint8_t kTypesPutAny[] = {kUvraTypeNone, kUvraTypeAnyValue};
constexpr UvraEntry kFrameDecorationPut{Fn<O, &O::MemberPutDecoration>, &kMin0, &kOneValue, kTypesPutAny};
constexpr std::uint8_t kTypesLongOfAnyBool[] = {kUvraTypeLong, kUvraTypeAnyValue, kUvraTypeBool};
// Both arguments are required here, so the flag that lets the text follow the decoration is set
// with each ChangeDecoration call that takes the array.
constexpr UvraParams kDecorationArgs{2, 2, nullptr};
constexpr UvraEntry kFrameChangeDecoration{Fn<O, &O::MemberChangeDecoration>, &kMin0, &kDecorationArgs,
                                           kTypesLongOfAnyBool};
constexpr UvraEntry kFrameWideSide{Fn<O, &O::MemberGetWideSide>, &kMin0, &kNoParams, kTypesShort};
constexpr std::uint8_t kTypesCopyTo[] = {kUvraTypeAnyValue, kUvraTypeLong, kUvraTypeDouble, kUvraTypeDouble};
constexpr UvraParams kThreeArgs{3, 3, nullptr};
constexpr UvraEntry kFrameCopyTo{Fn<O, &O::MemberCopyTo>, &kMin0, &kThreeArgs, kTypesCopyTo};
constexpr UvraEntry kFrameLeaf{Fn<O, &O::MemberGetLeafContent>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kFrameStyle{Fn<O, &O::MemberGetStyle>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kFrameSplitLink{Fn<O, &O::MemberSplitLink>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kFrameReleaseLink{Fn<O, &O::MemberReleaseLink>, &kMin0, &kNoParams, automation::kTypesBool};

constexpr UvraEntry kFieldIndex{Fn<O, &O::MemberGetFieldIndex>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFieldIndexPut{Fn<O, &O::MemberPutFieldIndex>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kFieldConvert{Fn<O, &O::MemberConvertToLayoutBox>, &kMin0, &kNoParams, kTypesGetAny};

using T = CFrameTable;
// Automation shows the enumerated words one-based.
#define MAVO_WORD(name, get, set, relayout) \
  {name, &kFrameWord<&T::get, 1>, &kFrameWordPut<&T::set, 1, relayout>}
// Needs both a getter and a setter, so lengths that can only be read, such as Left and Top, have
// rows of their own.
#define MAVO_LENGTH(name, get, set) {name, &kFrameLength<&T::get>, &kFrameLengthPut<&T::set>}

// The members beyond these come with the frame objects' own work.
#define MAVO_FRAME_ROWS                                                                                          \
  {u"Application", &kApplication}, {u"Parent", &kDocument}, {u"Name", &kFrameName, &kFrameNamePut},                           \
      {u"ObjectType", &kFrameObjectType}, MAVO_WORD(u"Type", GetPlacementType, SetPlacementType, true),         \
      MAVO_WORD(u"HAlign", GetHAlign, SetHAlign, true), MAVO_WORD(u"VAlign", GetVAlign, SetVAlign, true),       \
      MAVO_WORD(u"TextAlign", GetWrapKind, SetWrapKind, true),                                                   \
      {u"CharFrameBasePosition", &kFrameWord<&T::GetCharBasePosition, 0>,                                         \
       &kFrameWordPut<&T::SetCharBasePosition, 0, false>},                                                        \
      MAVO_WORD(u"PageFrameBasePosition", GetPageBasePosition, SetPageBasePosition, false),                      \
      {u"Selected", &kFrameSelected, &kFrameSelectedPut}, {u"Decoration", &kFrameDecoration, &kFrameDecorationPut},  \
      {u"Location", &kFrameLocation}, {u"Page", &kFramePage}, {u"Row", &kFrameRow}, {u"Column", &kFrameColumn},  \
      {u"Left", &kFrameLeft},                                                                                     \
      {u"Top", &kFrameTop}, MAVO_LENGTH(u"HOffset", GetHOffset, SetHOffset),                                     \
      MAVO_LENGTH(u"VOffset", GetVOffset, SetVOffset), MAVO_LENGTH(u"Width", GetWidth, SetWidth),                \
      MAVO_LENGTH(u"Height", GetHeight, SetHeight), MAVO_LENGTH(u"TextMargin", GetTextMargin, SetTextMargin),    \
      {u"TextAlignAsDecoration", &kFrameAlongDeco, &kFrameAlongDecoPut}, {u"FrameID", &kFrameId},                \
      {u"xovWideSide", &kFrameWideSide}, {u"Print", &kFramePrint, &kFramePrintPut}, {u"Delete", &kFrameDelete, nullptr, M},       \
      {u"Cut", &kFrameCut, nullptr, M},                                                                          \
      {u"Copy", &kFrameCopy, nullptr, M}, {u"BringToFront", &kFrameStack<&C::BringToFront>, nullptr, M},          \
      {u"SendToBack", &kFrameStack<&C::SendToBack>, nullptr, M},                                                 \
      {u"BringForword", &kFrameStack<&C::BringForward>, nullptr, M},                                             \
      {u"SendBackword", &kFrameStack<&C::SendBackward>, nullptr, M},                                             \
      {u"BringInFrontOfText", &kFrameStack<&C::BringInFrontOfText>, nullptr, M},                                 \
      {u"SendBehindText", &kFrameStack<&C::SendBehindText>, nullptr, M}, {u"Select", &kFrameSelect, nullptr, M}, \
      {u"GetLeafContent", &kFrameLeaf, nullptr, M}, {u"IsSelectable", &kFrameIsSelectable, nullptr, M},                          \
      {u"IsExecutable", &kFrameIsExecutable, nullptr, M},                                                   \
      {u"__SetAlignment", &kFrameSetAlignment, nullptr, M},                          \
      {u"ChangeDecoration", &kFrameChangeDecoration, nullptr, M}, {u"CopyTo", &kFrameCopyTo, nullptr, M}

// The rows common to the three kinds of frame come first, followed by those of a box: the links,
// the style and the switch between editing its text and editing it as a frame.
constexpr Row kLayoutBoxRows[] = {MAVO_FRAME_ROWS,
                                  {u"PrevLink", &kFramePrevLink},
                                  {u"NextLink", &kFrameNextLink},
                                  {u"HeadLink", &kFrameHeadLink},
                                  {u"TailLink", &kFrameTailLink},
                                  {u"Style", &kFrameStyle},
                                  {u"SplitLink", &kFrameSplitLink, nullptr, M},
                                  {u"ReleaseLink", &kFrameReleaseLink, nullptr, M},
                                  {u"Activate", &kBoxActivate, nullptr, M},
                                  {u"Deactivate", &kBoxDeactivate, nullptr, M}};
// Shares the links and the style with a box, but has the field index and the conversion in place
// of Activate and Deactivate.
constexpr Row kMergeFieldRows[] = {MAVO_FRAME_ROWS,
                                   {u"PrevLink", &kFramePrevLink},
                                   {u"NextLink", &kFrameNextLink},
                                   {u"HeadLink", &kFrameHeadLink},
                                   {u"TailLink", &kFrameTailLink},
                                   {u"FieldIndex", &kFieldIndex, &kFieldIndexPut},
                                   {u"Style", &kFrameStyle},
                                   {u"SplitLink", &kFrameSplitLink, nullptr, M},
                                   {u"ReleaseLink", &kFrameReleaseLink, nullptr, M},
                                   {u"ConvertToLayoutBox", &kFieldConvert, nullptr, M}};

using E = COleFrame;
constexpr std::uint8_t kTypesLongOfAnyAny[] = {kUvraTypeLong, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr platform::UvraParams kTwoArgs{2, 2, nullptr};
constexpr UvraEntry kOleType{Fn<E, &E::MemberGetOLEType>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kOleProgId{Fn<E, &E::MemberGetProgID>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kOleUserType{Fn<E, &E::MemberGetMainUserTypeName>, &kMin0, &kNoParams, kTypesGetAny};
constexpr UvraEntry kOleDataWidth{Fn<E, &E::MemberGetDataWidth>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kOleDataHeight{Fn<E, &E::MemberGetDataHeight>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kOleIconLabel{Fn<E, &E::MemberGetIconLabel>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kOleIconLabelPut{Fn<E, &E::MemberPutIconLabel>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kOleIconFile{Fn<E, &E::MemberGetIconFileName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kOleIconFilePut{Fn<E, &E::MemberPutIconFileName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kOleIconIndex{Fn<E, &E::MemberGetIconIndex>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kOleIconIndexPut{Fn<E, &E::MemberPutIconIndex>, &kMin0, &kOneValue, kTypesPutLong};
// The parameter picks one of the four presentation values; the rows bind 0 to the width, 1 to the
// height, 2 to the horizontal and 3 to the vertical offset. Get and put have to use the same
// number.
template <int Which>
constexpr UvraEntry kOlePres{Fn<E, &E::MemberGetPresentation<Which>>, &kMin0, &kNoParams, kTypesDouble};
template <int Which>
constexpr UvraEntry kOlePresPut{Fn<E, &E::MemberPutPresentation<Which>>, &kMin0, &kOneValue, kTypesPutDouble};
constexpr UvraEntry kOleAsIcon{Fn<E, &E::MemberGetDisplayAsIcon>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kOleAsIconPut{Fn<E, &E::MemberPutDisplayAsIcon>, &kMin0, &kOneValue, automation::kTypesPutBool};
constexpr UvraEntry kOleVerbs{Fn<E, &E::MemberGetVerbs>, &kMin0, &kNoParams, kTypesGetAny};
constexpr UvraEntry kOleVerbCount{Fn<E, &E::MemberGetVerbCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kOleDoVerb{Fn<E, &E::MemberDoVerb>, &kMin0, &kOptional<1>, kTypesLongOfAny};
// ConvertList and EditList share one member, and the template argument tells them apart.
constexpr UvraEntry kOleConvertList{Fn<E, &E::MemberConvertList<true>>, &kMin0, &kTwoArgs, kTypesLongOfAnyAny};
constexpr UvraEntry kOleEditList{Fn<E, &E::MemberConvertList<false>>, &kMin0, &kTwoArgs, kTypesLongOfAnyAny};
constexpr UvraEntry kOleConvert{Fn<E, &E::MemberConvert>, &kMin0, &kOptional<1>, kTypesLongOfAny};
constexpr UvraEntry kOleActivateAs{Fn<E, &E::MemberActivateAs>, &kMin0, &kOptional<1>, kTypesLongOfAny};
constexpr std::uint8_t kTypesNoneOfDoubleDouble[] = {kUvraTypeNone, kUvraTypeDouble, kUvraTypeDouble};
constexpr UvraEntry kOleSetExtent{Fn<E, &E::MemberSetExtent>, &kMin0, &kTwoArgs, kTypesNoneOfDoubleDouble};
constexpr UvraEntry kOleObject{Fn<E, &E::MemberGetObject>, &kMin0, &kNoParams, kTypesGetAny};
constexpr UvraEntry kOleDeactivate{Fn<E, &E::MemberDeactivate>, &kMin0, &kOptional<1>, kTypesNoneOfAny};
constexpr std::uint8_t kTypesNoneOfLongLong[] = {kUvraTypeNone, kUvraTypeLong, kUvraTypeLong};
constexpr UvraEntry kOleZoom{Fn<E, &E::MemberZoom>, &kMin0, &kTwoArgs, kTypesNoneOfLongLong};
constexpr platform::UvraParams kFourArgs{4, 4, nullptr};
constexpr std::uint8_t kTypesLongOfFourDoubles[] = {kUvraTypeLong, kUvraTypeDouble, kUvraTypeDouble, kUvraTypeDouble,
                                                    kUvraTypeDouble};
constexpr UvraEntry kOleZoomArea{Fn<E, &E::MemberZoomArea>, &kMin0, &kFourArgs, kTypesLongOfFourDoubles};
constexpr UvraEntry kOleSnapShot{Fn<E, &E::MemberGetSnapShot>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kOleSourceUrl{Fn<E, &E::MemberGetSourceURL>, &kMin0, &kNoParams, kTypesGetAny};
constexpr UvraEntry kOleSourceUrlPut{Fn<E, &E::MemberPutSourceURL>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kOleFileStatus{Fn<E, &E::MemberGetFileNameStatus>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kOleFileStatusPut{Fn<E, &E::MemberPutFileNameStatus>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kOleMap{Fn<E, &E::MemberGetClickableMap>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kOleMapPut{Fn<E, &E::MemberPutClickableMap>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kOleAutoUpdate{Fn<E, &E::MemberGetAutoUpdate>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kOleAutoUpdatePut{Fn<E, &E::MemberPutAutoUpdate>, &kMin0, &kOneValue, automation::kTypesPutBool};
constexpr UvraEntry kOleLinkLock{Fn<E, &E::MemberGetLinkLock>, &kMin0, &kNoParams, automation::kTypesBool};
constexpr UvraEntry kOleLinkLockPut{Fn<E, &E::MemberPutLinkLock>, &kMin0, &kOneValue, automation::kTypesPutBool};
constexpr UvraEntry kOleLinkFile{Fn<E, &E::MemberGetLinkFileName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kOleLinkFilePut{Fn<E, &E::MemberPutLinkFileName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kOleLinkItem{Fn<E, &E::MemberGetLinkItemName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kOleUpdateFromServer{Fn<E, &E::MemberUpdateFromServer>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kOleBreakLink{Fn<E, &E::MemberBreakLink>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kOleHyperlink{Fn<E, &E::MemberGetEnableHyperlink>, &kMin0, &kNoParams, automation::kTypesBool};

// An embedded object has the common rows without the links, the style or the text members. The
// common entries are bound to CFrameObject, which COleFrame derives from, so they work here
// unchanged.
constexpr Row kOleFrameRows[] = {MAVO_FRAME_ROWS,
                                 {u"displayAsIcon", &kOleAsIcon, &kOleAsIconPut},
                                 {u"iconFileName", &kOleIconFile, &kOleIconFilePut},
                                 {u"iconIndex", &kOleIconIndex, &kOleIconIndexPut},
                                 {u"iconLabel", &kOleIconLabel, &kOleIconLabelPut},
                                 {u"OLEType", &kOleType},
                                 {u"ProgID", &kOleProgId},
                                 {u"MainUserTypeName", &kOleUserType},
                                 {u"DataWidth", &kOleDataWidth},
                                 {u"DataHeight", &kOleDataHeight},
                                 {u"PresWidth", &kOlePres<0>, &kOlePresPut<0>},
                                 {u"PresHeight", &kOlePres<1>, &kOlePresPut<1>},
                                 {u"PresHoffset", &kOlePres<2>, &kOlePresPut<2>},
                                 {u"PresVoffset", &kOlePres<3>, &kOlePresPut<3>},
                                 {u"Object", &kOleObject},
                                 {u"AutoUpdate", &kOleAutoUpdate, &kOleAutoUpdatePut},
                                 {u"LinkLock", &kOleLinkLock, &kOleLinkLockPut},
                                 {u"LinkFileName", &kOleLinkFile, &kOleLinkFilePut},
                                 {u"LinkItemName", &kOleLinkItem},
                                 {u"UpdateFromServer", &kOleUpdateFromServer, nullptr, M},
                                 {u"BreakLink", &kOleBreakLink, nullptr, M},
                                 {u"Verbs", &kOleVerbs},
                                 {u"VerbCount", &kOleVerbCount},
                                 {u"DoVerb", &kOleDoVerb, nullptr, M},
                                 {u"ActivateAs", &kOleActivateAs, nullptr, M},
                                 {u"Convert", &kOleConvert, nullptr, M},
                                 {u"ConvertList", &kOleConvertList, nullptr, M},
                                 {u"EditList", &kOleEditList, nullptr, M},
                                 {u"ZoomArea", &kOleZoomArea, nullptr, M},
                                 {u"Zoom", &kOleZoom, nullptr, M},
                                 {u"SetExtent", &kOleSetExtent, nullptr, M},
                                 {u"Deactivate", &kOleDeactivate, nullptr, M},
                                 {u"GetSnapShot", &kOleSnapShot, nullptr, M},
                                 {u"xovSourceURL", &kOleSourceUrl, &kOleSourceUrlPut},
                                 {u"xovFileNameStatus", &kOleFileStatus, &kOleFileStatusPut},
                                 {u"xovClickableMap", &kOleMap, &kOleMapPut},
                                 {u"xovEnableHyperlink", &kOleHyperlink}};
#undef MAVO_FRAME_ROWS
#undef MAVO_WORD
#undef MAVO_LENGTH
constexpr IID kLayoutBoxIid{0x5B0E7C41, 0x2A6D, 0x4E19, {0x9C, 0x3F, 0x61, 0x88, 0x0A, 0xD2, 0x47, 0x13}};
constexpr IID kMergeFieldIid{0x5B0E7C42, 0x2A6D, 0x4E19, {0x9C, 0x3F, 0x61, 0x88, 0x0A, 0xD2, 0x47, 0x13}};
constexpr IID kOleFrameIid{0x5B0E7C43, 0x2A6D, 0x4E19, {0x9C, 0x3F, 0x61, 0x88, 0x0A, 0xD2, 0x47, 0x13}};

// Defined after the tables they refer to. These two are used only in this file, by the constructor
// that chooses between box and merge field, while the ones below serve other callers too.
const UvraClassInfo& LayoutBoxObjectClassInfo() { return ClassTable<kLayoutBoxRows, kLayoutBoxIid>::info; }
const UvraClassInfo& MergeFieldObjectClassInfo() { return ClassTable<kMergeFieldRows, kMergeFieldIid>::info; }

}  // namespace

const UvraClassInfo& OleFrameObjectClassInfo() { return ClassTable<kOleFrameRows, kOleFrameIid>::info; }
const UvraClassInfo& FrameSetupObjectClassInfo() { return ClassTable<kFrameSetupRows, kFrameSetupIid>::info; }
// Uses another template than its neighbours because the selection has a default member, and the
// list that names it has to be passed along with the rows.
const UvraClassInfo& FrameSelectionsObjectClassInfo() {
  return automation::MemberClass<kFrameSelectionsRows, kFrameSelectionsIid, kFrameSelectionsSpecials>::info;
}
const UvraClassInfo& LayoutBoxesObjectClassInfo() { return ClassTable<kLayoutBoxesRows, kLayoutBoxesIid>::info; }
const UvraClassInfo& MergeFieldsObjectClassInfo() { return ClassTable<kMergeFieldsRows, kMergeFieldsIid>::info; }

}  // namespace mavo::ovmavo
