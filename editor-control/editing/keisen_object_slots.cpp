// Creating and handing out the ruled-line maker and modifier.

#include "editor-control/editing/keisen_object_slots.h"

#include <new>

#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {
namespace {

constexpr int kModifyRowsOption = 10;
constexpr int kModifyColumnsOption = 11;
constexpr int kModifyStartErase = 2;
constexpr int kModifyStartOther = 3;

}  // namespace

// Both objects are detached before either is released, since a release may destroy its object and
// set off calls back into this one. Local copies keep the pointers usable even if such a call
// clears the members. The modifier gets its own start value back, so only its link to this object
// changes.
CKeisenObjectSlots::~CKeisenObjectSlots() {
  // The objects may outlive the engine: they must not call back into it.
  CKeisenMake* maker = maker_;
  CKeisenModify* modifier = modifier_;
  if (maker) static_cast<void>(maker->Bind(nullptr));  // always 1
  if (modifier) static_cast<void>(modifier->Start(nullptr, modifier->StartValue()));  // always 1
  if (maker && holdsMakerReference_) maker->ExternalRelease();
  if (modifier && holdsModifierReference_) modifier->ExternalRelease();
}

void CKeisenObjectSlots::ReleaseOldMaker() {
  CKeisenMake* old = maker_;
  // Cleared before the old object is touched: any notice it sends while being detached or released
  // then no longer matches maker_ and is ignored. For the same reason the reference flag has to be
  // reset by hand below.
  maker_ = nullptr;
  if (!old) return;
  static_cast<void>(old->Bind(nullptr));  // always 1
  if (holdsMakerReference_) old->ExternalRelease();
  holdsMakerReference_ = false;
}

void CKeisenObjectSlots::ReleaseOldModifier() {
  CKeisenModify* old = modifier_;
  // Same order as for the maker: the slot is emptied first, so late notices from the old modifier
  // find no match.
  modifier_ = nullptr;
  if (!old) return;
  static_cast<void>(old->Start(nullptr, old->StartValue()));  // always 1
  if (holdsModifierReference_) old->ExternalRelease();
  holdsModifierReference_ = false;
}

// Maker and modifier exclude each other, so an active modifier yields an empty result with no
// object. Otherwise the caller receives the object together with one reference that it must
// release.
CKeisenObjectSlots::Created<CKeisenMake> CKeisenObjectSlots::CreateKeisenMake(
    std::optional<std::int32_t> operation) {
  if (modifierActive_) return {};
  if (makerActive_ && maker_) {
    // A second request shares the active maker and adds a reference for the new caller; the
    // operation argument has no effect on this path.
    maker_->ExternalAddRef();
    return {maker_, 0};
  }
  ReleaseOldMaker();
  CKeisenMake* maker = new (std::nothrow) CKeisenMake();
  if (!maker) {
    maker_ = nullptr;
    return {nullptr, kErrorNoMemory};
  }
  maker_ = maker;
  makerActive_ = 1;
  host_.CancelRanges();
  if (operation) host_.SetStartOption(*operation);
  static_cast<void>(maker_->Bind(this));  // always 1
  if (!host_.SwitchToRuledLineMode()) {
    // The caller gets no pointer, so the reference from creation stays here and is given back by
    // ReleaseOldMaker or the destructor. The maker remains active, and a later request is handed
    // this same object.
    holdsMakerReference_ = true;
    return {nullptr, kErrorModeRefused};
  }
  // The maker shows the engine the mode switch made.
  static_cast<void>(maker_->Bind(this));  // always 1
  host_.SyncController();
  return {maker_, 0};
}

// Mirrors CreateKeisenMake, with an active maker blocking it and an active modifier being shared.
CKeisenObjectSlots::Created<CKeisenModify> CKeisenObjectSlots::CreateKeisenModify(std::int32_t operation,
                                                                                  std::int32_t execMode) {
  if (makerActive_) return {};
  if (modifierActive_ && modifier_) {
    modifier_->ExternalAddRef();
    return {modifier_, 0};
  }
  ReleaseOldModifier();
  CKeisenModify* modifier = new (std::nothrow) CKeisenModify();
  if (!modifier) {
    modifier_ = nullptr;
    return {nullptr, kErrorNoMemory};
  }
  modifier_ = modifier;
  modifierActive_ = 1;
  host_.CancelRanges();
  // The start option is changed only for the mode switch and put back whether or not the switch
  // succeeds. Operation 2 switches with option 11 and every other value with option 10.
  const int saved = host_.GetStartOption();
  host_.SetStartOption(operation == 2 ? kModifyColumnsOption : kModifyRowsOption);
  const bool switched = host_.SwitchToRuledLineMode();
  host_.SetStartOption(saved);
  // Runs before the refusal is handled, so even a modifier that is kept back after a failed switch
  // is attached to this object. An execMode of 2 starts it with 2, anything else with 3.
  static_cast<void>(modifier_->Start(this, execMode == 2 ? kModifyStartErase : kModifyStartOther));  // always 1
  if (!switched) {
    holdsModifierReference_ = true;
    return {nullptr, kErrorModeRefused};
  }
  host_.SyncController();
  return {modifier_, 0};
}

// Adds a reference for the caller on each successful call. An inactive maker gives null even while
// its pointer is still held.
CKeisenMake* CKeisenObjectSlots::KeisenMake() {
  if (!makerActive_ || !maker_) return nullptr;
  maker_->ExternalAddRef();
  return maker_;
}

CKeisenModify* CKeisenObjectSlots::KeisenModify() {
  if (!modifierActive_ || !modifier_) return nullptr;
  modifier_->ExternalAddRef();
  return modifier_;
}

// Compares addresses only and never uses the object, so a notice from a replaced maker does
// nothing. The pointer is kept after the active flag drops, so that the next creation can still
// detach the old object.
void CKeisenObjectSlots::OnMakerDeleted(const void* object, bool endMode) {
  if (object != maker_) return;
  makerActive_ = 0;
  if (endMode) host_.OnKeisenObjectDeleted();
}

// An object released without its Delete is no longer active either.
void CKeisenObjectSlots::OnObjectDestroyed(const void* object) {
  if (object == maker_) {
    // The flag goes first, because the object is being destroyed and must not be released again.
    // The pointer goes last, because OnMakerDeleted compares against it and would ignore the
    // notice if it were already null.
    holdsMakerReference_ = false;
    if (makerActive_) OnMakerDeleted(object, true);
    maker_ = nullptr;
  }
  if (object == modifier_) {
    holdsModifierReference_ = false;
    if (modifierActive_) OnModifierDeleted(object, true);
    modifier_ = nullptr;
  }
}

// Drops the active flag but keeps the pointer, as for the maker; endMode decides whether the host
// is told.
void CKeisenObjectSlots::OnModifierDeleted(const void* object, bool endMode) {
  if (object != modifier_) return;
  modifierActive_ = 0;
  if (endMode) host_.OnKeisenObjectDeleted();
}

// ---- What the objects ask of the controller --------------------------------------

namespace {

// A refusal without a controller: the operation failed.
constexpr std::int32_t kNoController = 0x01010001;

}  // namespace

CKeisenEngine* CKeisenObjectSlots::CurrentEngine() {
  CKeisenEditController* controller = host_.Controller();
  return controller ? controller->GetEngine() : nullptr;
}

void CKeisenObjectSlots::GetEditObject(automation::MacroValue& out) { host_.GetEditObject(out); }

// Without a controller the caller gets a default location, which cannot be told apart from a real
// one by the return value alone.
KeisenLocation CKeisenObjectSlots::CaretLocation() {
  CKeisenEditController* controller = host_.Controller();
  return controller ? controller->CaretLocation() : KeisenLocation{};
}

int CKeisenObjectSlots::SetStartPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                         std::int32_t user) {
  return AskController([&](CKeisenEditController& c) { return c.SetStartPosition(first, arrow, lineEnd, user); });
}

int CKeisenObjectSlots::SetEndPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                       std::int32_t toggle) {
  return AskController([&](CKeisenEditController& c) { return c.SetEndPosition(first, arrow, lineEnd, toggle); });
}

// Runs one step on the controller and stores its result code for LastResult. The code is preset to
// the refusal, so without a controller the call returns 0 and LastResult gives kNoController. The
// step runs before this returns, so the callers' lambdas can capture their arguments by reference.
int CKeisenObjectSlots::AskController(const std::function<int(CKeisenEditController&)>& step) {
  CKeisenEditController* controller = host_.Controller();
  lastResult_ = kNoController;
  if (!controller) return 0;
  const int done = step(*controller);
  lastResult_ = controller->LastResult();
  return done;
}

int CKeisenObjectSlots::CommitDrawing() {
  return AskController([](CKeisenEditController& c) { return c.CommitDrawing(); });
}

int CKeisenObjectSlots::RepeatDrawing() {
  return AskController([](CKeisenEditController& c) { return c.Repeat(); });
}

int CKeisenObjectSlots::DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                        std::int32_t colour) {
  return AskController(
      [&](CKeisenEditController& c) { return c.DrawRegularForm(form, lineCount, columnCount, colour); });
}

int CKeisenObjectSlots::DeletePiecesAtCaret(std::int32_t typeMask) {
  return AskController([typeMask](CKeisenEditController& c) { return c.DeletePiecesAtCaret(typeMask); });
}

// Reports on the last call that went through AskController. The functions below that reach the
// controller directly do not set it, and they do nothing when there is no controller.
std::int32_t CKeisenObjectSlots::LastResult() { return lastResult_; }

void CKeisenObjectSlots::RefreshController() {
  if (CKeisenEditController* controller = host_.Controller()) controller->Resync();
}

void CKeisenObjectSlots::RedrawFeedback() {
  if (CKeisenEditController* controller = host_.Controller()) controller->RedrawFeedback();
}

void CKeisenObjectSlots::MoveCaretToCursor() {
  if (CKeisenEditController* controller = host_.Controller()) controller->MoveCaretToCursor();
}

// Goes to the host rather than the controller, so it works without one and leaves the stored
// result code alone.
int CKeisenObjectSlots::FinishKeisenEdit(int mode, int confirm) { return host_.FinishKeisenEdit(mode, confirm); }

void CKeisenObjectSlots::RecordMacroCall(std::int32_t function, std::initializer_list<std::int32_t> args) {
  if (CKeisenEditController* controller = host_.Controller()) controller->RecordMacro(function, args);
}

}  // namespace mavo::ovmavo
