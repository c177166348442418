/*
 * Carries a script's reads and writes of the edit settings to the running engine and its caret.
 * Each getter and putter goes through Find, which looks up both for that one call, so no engine
 * pointer is kept between calls. When either is missing, a put changes nothing and a get leaves
 * its result as it was. What does stay between calls is the input style object, made on the first
 * request and given back in the destructor. The tables at the end tie the script's member names to
 * these methods.
 */
#include "editor-control/shell/document/edit/edit_setup_object.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/input_style_object.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {

CEditSetupObject::CEditSetupObject(const CVantorControl& control)
    : CDocumentChild(&EditSetupObjectClassInfo(), control) {}

CEditSetupObject::~CEditSetupObject() {
  if (inputStyle_) inputStyle_->ExternalRelease();
}

bool CEditSetupObject::Find(Reach& out) const {
  Context c;
  if (!Resolve(c)) return false;
  CEditPublic* engine = c.control->GetEditPublic();
  out.setup = engine ? engine->GetSetup() : nullptr;
  out.caret = engine ? engine->GetCaret() : nullptr;
  return out.setup != nullptr && out.caret != nullptr;
}

void CEditSetupObject::MemberGetInsertMode(Args&, Value& result) {
  Reach r;
  // The engine counts modes from 0 and scripts from 1, so a stored 1 is answered as 2.
  if (Find(r)) result.SetLong(r.setup->InsertMode() + 1);
}

void CEditSetupObject::MemberPutInsertMode(Args& args, Value&) {
  Reach r;
  if (!Find(r)) return;
  // Takes off the 1 that the getter adds: a script's 2 is stored as 1. A plain subtraction would
  // overflow on the lowest Long.
  r.setup->SetInsertMode(ClampedSub(panes::LastArg(args).ToLong(), 1));  // a script may put any Long
  // The mode has a say in which unit typed text takes its attributes from, so the refresh has to
  // come after the new mode is stored.
  r.caret->RefreshInputStyle();
  r.caret->HideCaret();
  r.caret->ShowCaret();
}

void CEditSetupObject::MemberGetInputReference(Args&, Value& result) {
  Reach r;
  if (Find(r)) result.SetLong(r.caret->InputReference());
}

void CEditSetupObject::MemberPutInputReference(Args& args, Value&) {
  Reach r;
  if (Find(r)) r.caret->SetInputReference(panes::LastArg(args).ToLong());
}

void CEditSetupObject::MemberGetReplaceSelected(Args&, Value& result) {
  Reach r;
  if (Find(r)) result.SetBool(r.setup->ReplaceSelected());
}

void CEditSetupObject::MemberPutReplaceSelected(Args& args, Value&) {
  Reach r;
  if (Find(r)) r.setup->SetReplaceSelected(panes::LastArg(args).ToBool());
}

void CEditSetupObject::MemberGetHoldInputStyle(Args&, Value& result) {
  Reach r;
  if (Find(r)) result.SetBool((r.caret->StateWord() & CEditCaret::kHoldInputStyle) != 0);
}

void CEditSetupObject::MemberPutHoldInputStyle(Args& args, Value&) {
  Reach r;
  // The lowest bit alone decides: 3 holds the style, 2 lets it go. The put is therefore declared
  // as a Long, while the getter answers a Bool.
  if (Find(r)) r.caret->SetStateBits(CEditCaret::kHoldInputStyle, (panes::LastArg(args).ToLong() & 1) != 0);
}

void CEditSetupObject::MemberGetInputStyle(Args&, Value& result) {
  Reach r;
  Context c;
  // Find hands out the setup and the caret but not the control, which the style object needs for
  // its constructor, hence the second Resolve.
  if (!Find(r) || !Resolve(c)) return;
  // The engine's input style is made here when it is missing.
  if (!r.setup->MakeInputStyle()) return;  // without memory the answer stays empty
  // Later requests get the same object, so a script can compare identities. If the allocation
  // fails, the result stays empty and the next request tries again.
  if (!inputStyle_) inputStyle_ = new (std::nothrow) CInputStyleObject(*c.control);
  if (inputStyle_) panes::SetObjectResult(result, *inputStyle_);
}

namespace {

using namespace platform;
using namespace children;
using E = CEditSetupObject;

constexpr UvraEntry kGetInsertMode{Fn<E, &E::MemberGetInsertMode>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutInsertMode{Fn<E, &E::MemberPutInsertMode>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetInputReference{Fn<E, &E::MemberGetInputReference>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutInputReference{Fn<E, &E::MemberPutInputReference>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetReplaceSelected{Fn<E, &E::MemberGetReplaceSelected>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutReplaceSelected{Fn<E, &E::MemberPutReplaceSelected>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetHoldInputStyle{Fn<E, &E::MemberGetHoldInputStyle>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutHoldInputStyle{Fn<E, &E::MemberPutHoldInputStyle>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGetInputStyle{Fn<E, &E::MemberGetInputStyle>, &kMin0, &kNoParams, kTypesObject};

// InputStyle has no put entry: a script changes the style through the object's own members and
// cannot replace the object.
constexpr Row kEditSetupRows[] = {
    {u"InsertMode", &kGetInsertMode, &kPutInsertMode},
    {u"InputReference", &kGetInputReference, &kPutInputReference},
    {u"ReplaceSelected", &kGetReplaceSelected, &kPutReplaceSelected},
    {u"HoldInputStyle", &kGetHoldInputStyle, &kPutHoldInputStyle},
    {u"InputStyle", &kGetInputStyle},
};
constexpr IID kEditSetupIid{0xD73CD67B, 0xB131, 0x440E, {0x8D, 0x27, 0x8B, 0x62, 0x0B, 0xF3, 0x5B, 0x6C}};

}  // namespace

const UvraClassInfo& EditSetupObjectClassInfo() { return ClassTable<kEditSetupRows, kEditSetupIid>::info; }

}  // namespace mavo::ovmavo
