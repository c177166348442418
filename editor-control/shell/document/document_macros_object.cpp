#include "editor-control/shell/document/document_macros_object.h"

#include <new>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/shell/document/vant_macros_site.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {

const platform::UvraClassInfo& DocumentMacrosClassInfo();
const platform::UvraClassInfo& DocumentMacroClassInfo();

namespace {

// Hands out a new macro object for the name; Empty without memory.
void AnswerMacro(const CVantorControl& control, std::u16string name, automation::MacroValue& result) {
  auto* macro = new (std::nothrow) CDocumentMacroObject(control, std::move(name));
  if (!macro) return;
  panes::SetObjectResult(result, *macro);
  macro->ExternalRelease();
}

platform::StoredMacro* FindMacro(const CDocumentChild& child, const std::u16string& name) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return nullptr;
  CVantMacrosSite* site = c.document->MacrosSite(false);
  return site ? site->Find(name) : nullptr;
}

}  // namespace

CDocumentMacrosObject::CDocumentMacrosObject(const CVantorControl& control)
    : CDocumentChild(&DocumentMacrosClassInfo(), control) {}

CVantMacrosSite* CDocumentMacrosObject::Site(bool create) {
  Context c;
  return Resolve(c) ? c.document->MacrosSite(create) : nullptr;
}

void CDocumentMacrosObject::AnswerItem(const automation::MacroValue& which, Value& result) {
  CVantMacrosSite* site = Site(false);
  if (!site) return;
  const platform::StoredMacro* macro = nullptr;
  if (which.Type() == platform::kMacroString) {
    macro = site->Find(panes::ArgText(which));
  } else {
    const std::int32_t number = which.ToLong();
    if (number >= 1) macro = site->Macros().Item(number - 1);
  }
  Context c;
  if (macro && Resolve(c)) AnswerMacro(*c.control, macro->name, result);
}

void CDocumentMacrosObject::MemberGetCount(Args&, Value& result) {
  CVantMacrosSite* site = Site(false);
  result.SetLong(site ? site->Count() : 0);
}

// A name the site already holds, or an empty one, adds nothing: Empty.
void CDocumentMacrosObject::MemberAdd(Args& args, Value& result) {
  const std::u16string name = panes::ArgText(*args.GetArgNamed(0));
  CVantMacrosSite* site = Site(true);
  Context c;
  if (!site || !Resolve(c) || !site->Add(name, u"", u"")) return;
  AnswerMacro(*c.control, name, result);
}

void CDocumentMacrosObject::MemberItem(Args& args, Value& result) { AnswerItem(*args.GetArgNamed(0), result); }

CDocumentMacroObject::CDocumentMacroObject(const CVantorControl& control, std::u16string name)
    : CDocumentChild(&DocumentMacroClassInfo(), control), name_(std::move(name)) {}

void CDocumentMacroObject::MemberGetName(Args&, Value& result) {
  if (FindMacro(*this, name_)) panes::SetText(result, name_);
}

void CDocumentMacroObject::MemberGetComments(Args&, Value& result) {
  if (const platform::StoredMacro* m = FindMacro(*this, name_)) panes::SetText(result, m->comments);
}

void CDocumentMacroObject::MemberPutComments(Args& args, Value&) {
  if (platform::StoredMacro* m = FindMacro(*this, name_)) m->comments = panes::ArgText(panes::LastArg(args));
}

void CDocumentMacroObject::MemberGetScript(Args&, Value& result) {
  if (const platform::StoredMacro* m = FindMacro(*this, name_)) panes::SetText(result, m->script);
}

void CDocumentMacroObject::MemberPutScript(Args& args, Value&) {
  if (platform::StoredMacro* m = FindMacro(*this, name_)) m->script = panes::ArgText(panes::LastArg(args));
}

namespace {

using namespace platform;
using namespace children;

using MS = CDocumentMacrosObject;
constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesOneString[] = {kUvraTypeObject, kUvraTypeString};
constexpr UvraEntry kItem{Fn<MS, &MS::MemberItem>, &kMin1, &kOneArg, kTypesOneAny};
constexpr UvraEntry kCount{Fn<MS, &MS::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kAdd{Fn<MS, &MS::MemberAdd>, &kMin1, &kOneArg, kTypesOneString};
constexpr Row kMacrosRows[] = {
    {u"Item", &kItem, nullptr, kUvraKindMethod},
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Count", &kCount},
    {u"Add", &kAdd, nullptr, kUvraKindMethod},
};
// Item is the default member.
constexpr std::int32_t kMacrosSpecials[kUvraSpecialCount] = {-1, -1, 1, -1, -1, -1, -1};
constexpr IID kMacrosIid{0x3D6B92E7, 0x18A4, 0x4F0C, {0xB3, 0x5E, 0x72, 0x0D, 0xC9, 0x41, 0xA8, 0x16}};

using M1 = CDocumentMacroObject;
constexpr UvraEntry kName{Fn<M1, &M1::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetComments{Fn<M1, &M1::MemberGetComments>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutComments{Fn<M1, &M1::MemberPutComments>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kGetScript{Fn<M1, &M1::MemberGetScript>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutScript{Fn<M1, &M1::MemberPutScript>, &kMin0, &kOneValue, kTypesPutString};
constexpr Row kMacroRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Name", &kName},
    {u"Comments", &kGetComments, &kPutComments},
    {u"Script", &kGetScript, &kPutScript},
};
constexpr IID kMacroIid{0x91C4E05A, 0x6F27, 0x4B83, {0x8D, 0x1A, 0x5E, 0xB7, 0x03, 0x6C, 0xF2, 0x49}};

}  // namespace

const UvraClassInfo& DocumentMacrosClassInfo() {
  return automation::MemberClass<kMacrosRows, kMacrosIid, kMacrosSpecials>::info;
}
const UvraClassInfo& DocumentMacroClassInfo() { return ClassTable<kMacroRows, kMacroIid>::info; }

}  // namespace mavo::ovmavo
