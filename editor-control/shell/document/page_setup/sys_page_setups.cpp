/*
 * Keeps a script-visible list of page setups in step with a style store that the owner lends to
 * it. Add and Load both go through Append, which builds a setup over a store entry and puts it in
 * the list, while EmptyList releases the setups and destroys the store's document styles together.
 * Load, Save and Delete answer 0 or a message number, whereas Item and Add raise automation
 * errors. After Detach the store and owner pointers are null, and the members that need them
 * return without setting a result. The tables at the end bind script names to these methods.
 */
#include "editor-control/shell/document/page_setup/sys_page_setups.h"

#include <memory>
#include <new>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/common/collection_enumerator.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

constexpr int kStoreDone = 1;
constexpr int kStoreNothing = 0;
constexpr int kStoreLocked = -25;

// A missing argument and one passed empty both read as an empty string, so callers need no count
// check of their own.
std::u16string TextArg(automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() && !args.IsArgEmpty(i) ? panes::ArgText(*args.GetArg(i)) : std::u16string();
}

}  // namespace

CSysPageSetups::CSysPageSetups(const CVantorControl& control, CStyleFileTable& store,
                               automation::CAutomationTarget& owner)
    : CDocumentChild(&SysPageSetupsClassInfo(), control), store_(&store), owner_(&owner) {}

CSysPageSetups::~CSysPageSetups() { Detach(); }

// Runs at least once, from the destructor, and may have run earlier. The null store pointer makes
// a second run do nothing, so the store isn't touched after the owner has let it go.
void CSysPageSetups::Detach() {
  if (store_) EmptyList();
  store_ = nullptr;
  owner_ = nullptr;
}

void CSysPageSetups::EmptyList() {
  for (CPageSetup* setup : list_) {
    // Marking comes before the release because a script may still hold the setup. It then lives
    // on, marked deleted, after the list's reference is gone.
    setup->MarkDeleted();
    setup->ExternalRelease();
  }
  list_.clear();
  if (store_) store_->DestroyDocumentStyles();
}

// With `existing` false the entry is a new one asked for by Add; with true it is one that Load has
// just read into the store. The list changes only on success.
std::int32_t CSysPageSetups::Append(const std::u16string& name, bool existing) {
  Context c;
  if (!Resolve(c) || !store_) return kMessageNoMemory;
  CPageSetup* setup = nullptr;
  try {
    setup = new CPageSetup(*c.control);
  } catch (const std::bad_alloc&) {
    return kMessageNoMemory;
  }
  const std::int32_t made = setup->InitSystemSetup(*store_, name, existing);
  if (made != 0) {
    // The setup never reached the list, so the creation reference is dropped here; otherwise it
    // would leak.
    setup->ExternalRelease();
    return made;
  }
  try {
    list_.push_back(setup);
  } catch (const std::bad_alloc&) {
    // Initialisation had already succeeded, so the setup is marked deleted as well as released.
    setup->MarkDeleted();
    setup->ExternalRelease();
    return kMessageNoMemory;
  }
  return 0;
}

void CSysPageSetups::MemberGetCount(Args&, Value& result) { result.SetLong(static_cast<std::int32_t>(list_.size())); }

void CSysPageSetups::MemberGetParent(Args&, Value& result) {
  if (owner_) panes::SetObjectResult(result, *owner_);
}

void CSysPageSetups::MemberItem(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  const Value& v = panes::LastArg(args);
  const std::uint32_t type = v.Type();
  CPageSetup* found = nullptr;
  if (type >= platform::kMacroByte && type <= platform::kMacroDouble) {
    const double n = v.ToDouble();
    // Positions count from 1 and fractions are cut off: with three setups, 2.7 gives list_[1], the
    // second. The range is tested as a double before the cast, so 0, negative numbers and 3.5 find
    // nothing.
    if (n >= 1 && n <= static_cast<double>(list_.size())) found = list_[static_cast<std::size_t>(n) - 1];
  } else if (type == platform::kMacroString) {
    const std::u16string name = panes::ArgText(v);
    for (CPageSetup* setup : list_) {
      if (!setup->IsDeleted() && setup->SystemName() == name) {
        found = setup;
        break;
      }
    }
  }
  // The next line dereferences `found`, so this relies on the call not returning.
  if (!found) c.control->ThrowAutomationError(kMessageNoItem);
  panes::SetObjectResult(result, *found);
}

void CSysPageSetups::MemberAdd(Args& args, Value& result) {
  Context c;
  if (!Resolve(c) || !store_) return;
  const std::u16string name = TextArg(args, 0);
  if (name.empty() || CStyleTable::IsNameTooLong(name)) c.control->ThrowAutomationError(kMessageBadName);
  const std::int32_t made = Append(name, false);
  if (made != 0) c.control->ThrowAutomationError(made);
  // Append has just pushed the new setup, so the last element is the one to hand back.
  panes::SetObjectResult(result, *list_.back());
}

void CSysPageSetups::MemberLoad(Args& args, Value& result) {
  if (!store_) return;
  // The old list goes before the file is read, so a failed load leaves the collection empty rather
  // than as it was.
  EmptyList();
  const std::u16string path = TextArg(args, 0);
  const int loaded = store_->LoadViewStyles(&path, nullptr);
  // Loading nothing is no failure here: the loop below then covers whatever styles the store
  // holds, possibly none.
  if (loaded != kStoreDone && loaded != kStoreNothing) return result.SetLong(kMessageLoadFailed);
  auto record = std::make_unique<DocumentPageStyleRecord>();
  for (std::size_t i = 0; i < store_->DocumentStyleCount(); ++i) {
    std::u16string name;
    if (store_->GetDocumentStyleAt(i, *record, name) != 1 || Append(name, true) != 0) {
      // One bad entry undoes the whole load. If the third of five fails, the two setups already
      // appended are released too.
      EmptyList();
      return result.SetLong(kMessageLoadFailed);
    }
  }
  result.SetLong(0);
}

void CSysPageSetups::MemberSave(Args& args, Value& result) {
  if (!store_) return;
  const std::u16string path = TextArg(args, 0);
  const int saved = store_->SaveViewStyles(&path, nullptr);
  // Unlike in Load, kStoreNothing counts as a failure: 0 gives kMessageSaveFailed, and -25 gives
  // kMessageSaveLocked.
  result.SetLong(saved == kStoreDone ? 0 : saved == kStoreLocked ? kMessageSaveLocked : kMessageSaveFailed);
}

void CSysPageSetups::MemberDelete(Args&, Value& result) {
  if (!store_) return;
  // The store pointer is kept, unlike in Detach, so Add and Load still reach the store afterwards.
  store_->Close();
  EmptyList();
  result.SetLong(0);
}

void CSysPageSetups::MemberNewEnum(Args&, Value& result) {
  // Walks the page setups from its position (one added meanwhile is met too).
  auto* e = CCollectionEnum<CSysPageSetups>::Create(*this);
  if (!e) return;
  platform::MacroSetEnumeratorValue(result, e);
  static_cast<void>(e->Release());  // the value holds its own reference
}

// The collection has no application object of its own.
void CSysPageSetups::MemberNoObject(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using SP = CSysPageSetups;

constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesEnum[] = {kUvraTypeEnumerator};
constexpr std::uint32_t M = kUvraKindMethod;

constexpr UvraEntry kCount{Fn<SP, &SP::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kParent{Fn<SP, &SP::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kApplicationNone{Fn<SP, &SP::MemberNoObject>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kItem{Fn<SP, &SP::MemberItem>, &kMin0, &kOptional<1>, kTypesOneAny};
// The argument is optional to the dispatcher, so MemberAdd itself turns down a call without a
// name, with kMessageBadName.
constexpr UvraEntry kAdd{Fn<SP, &SP::MemberAdd>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kLoad{Fn<SP, &SP::MemberLoad>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kSave{Fn<SP, &SP::MemberSave>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kDelete{Fn<SP, &SP::MemberDelete>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kNewEnum{Fn<SP, &SP::MemberNewEnum>, &kMin0, &kNoParams, kTypesEnum};

constexpr Row kRows[] = {
    {u"Count", &kCount},
    {u"Parent", &kParent},
    {u"Application", &kApplicationNone},
    {u"Item", &kItem, nullptr, M},
    {u"Add", &kAdd, nullptr, M},
    {u"Load", &kLoad, nullptr, M},
    {u"Save", &kSave, nullptr, M},
    {u"Delete", &kDelete, nullptr, M},
    {u"_NewEnum", &kNewEnum},
};
constexpr IID kIid{0x8D31F6A2, 0x0C47, 0x4E95, {0xB6, 0x28, 0x3F, 0x71, 0xD0, 0x9A, 0x5E, 0x14}};

}  // namespace

const UvraClassInfo& SysPageSetupsClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
