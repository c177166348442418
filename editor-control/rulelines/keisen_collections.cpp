// The partitions and corners of the ruled-line maker, with their member tables.

#include "editor-control/rulelines/keisen_collections.h"

#include <new>

#include "editor-control/common/collection_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/rulelines/keisen_automation.h"
#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace panes;
using E = CKeisenPartition;
using C = CKeisenPartitions;
using K = CKeisenCorners;

// Ignores the object and the arguments and answers with a null object. The Application entries of
// all three tables below lead here.
void NothingGet(void*, MacroArgFrame&, MacroValueRecord& result) {
  static_cast<automation::MacroValue&>(result).SetObject(nullptr, 0);
}

// ---- IKeisenPartition ----
constexpr UvraEntry kEParent{Fn<E, &E::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kEGetStyle{Fn<E, &E::MemberGetLineStyle>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEPutStyle{Fn<E, &E::MemberPutLineStyle>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kEGetColor{Fn<E, &E::MemberGetLineColor>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEPutColor{Fn<E, &E::MemberPutLineColor>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kEGetBack{Fn<E, &E::MemberGetLineBackColor>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEPutBack{Fn<E, &E::MemberPutLineBackColor>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kEDelete{Fn<E, &E::MemberDelete>, &kMin0, &kNoParams, kTypesBool};
// A null second entry means that the member has no put: only the style, the colour and the back
// colour can be assigned.
constexpr MemberSpec kPartitionSpecs[] = {
    {u"Application", &kKeisenApplicationGet, nullptr, Prop},
    {u"Parent", &kEParent, nullptr, Prop},
    {u"LineStyle", &kEGetStyle, &kEPutStyle, Prop},
    {u"lineColor", &kEGetColor, &kEPutColor, Prop},
    {u"LineBackColor", &kEGetBack, &kEPutBack, Prop},
    {u"Delete", &kEDelete, nullptr, Meth},
};
constexpr IID kPartitionIid{0x6B1E4C27, 0x93A0, 0x4F52, {0x8D, 0x14, 0x2E, 0x7A, 0xC0, 0x59, 0x31, 0xB6}};
constexpr const UvraClassInfo& kPartitionClass = MemberClass<kPartitionSpecs, kPartitionIid>::info;

// ---- IKeisenPartitions ----
constexpr UvraParam kIndexParam{0x11, kUvraTypeAnyValue, 0, {nullptr, nullptr}};
constexpr const UvraParam* kIndexRecords[] = {&kIndexParam};
// The index may be left out; MemberItem then looks for the partition at the caret.
constexpr UvraParams kOptionalIndex{0, 1, kIndexRecords};
constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesEnum[] = {kUvraTypeEnumerator};
constexpr UvraEntry kCParent{Fn<C, &C::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCCount{Fn<C, &C::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kCItem{Fn<C, &C::MemberItem>, &kMin0, &kOptionalIndex, kTypesItem};
constexpr UvraEntry kCAdd{Fn<C, &C::MemberAdd>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCDelete{Fn<C, &C::MemberDelete>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kCEnum{Fn<C, &C::MemberNewEnum>, &kMin0, &kNoParams, kTypesEnum};
constexpr UvraEntry kCToggle{Fn<C, &C::MemberAddToggle>, &kMin0, &kNoParams, kTypesObject};
// The order matters: kPartitionsSpecials names members by their position counted from 1, so 4 is
// Item and 7 is _NewEnum. A member inserted before either of them shifts those numbers.
constexpr MemberSpec kPartitionsSpecs[] = {
    {u"Application", &kKeisenApplicationGet, nullptr, Prop},
    {u"Parent", &kCParent, nullptr, Prop},
    {u"Count", &kCCount, nullptr, Prop},
    {u"Item", &kCItem, nullptr, Meth},
    {u"Add", &kCAdd, nullptr, Meth},
    {u"Delete", &kCDelete, nullptr, Meth},
    {u"_NewEnum", &kCEnum, nullptr, Meth},
    {u"AddToggle", &kCToggle, nullptr, Meth},
};
// Item is the default member and _NewEnum the enumerator.
constexpr std::int32_t kPartitionsSpecials[kUvraSpecialCount] = {-1, -1, 4, -1, 7, -1, -1};
constexpr IID kPartitionsIid{0x6B1E4C28, 0x93A0, 0x4F52, {0x8D, 0x14, 0x2E, 0x7A, 0xC0, 0x59, 0x31, 0xB6}};
constexpr const UvraClassInfo& kPartitionsClass =
    MemberClass<kPartitionsSpecs, kPartitionsIid, kPartitionsSpecials>::info;

// ---- IKeisenCorners ----
constexpr UvraEntry kKParent{Fn<K, &K::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kKCount{Fn<K, &K::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kKDeleteLast{Fn<K, &K::MemberDeleteLast>, &kMin0, &kNoParams, kTypesBool};
constexpr MemberSpec kCornersSpecs[] = {
    {u"Application", &kKeisenApplicationGet, nullptr, Prop},
    {u"Parent", &kKParent, nullptr, Prop},
    {u"Count", &kKCount, nullptr, Prop},
    {u"DeleteLast", &kKDeleteLast, nullptr, Meth},
};
constexpr IID kCornersIid{0x6B1E4C29, 0x93A0, 0x4F52, {0x8D, 0x14, 0x2E, 0x7A, 0xC0, 0x59, 0x31, 0xB6}};
// No specials are passed, so unlike the partitions this class names no default member and no
// enumerator.
constexpr const UvraClassInfo& kCornersClass = MemberClass<kCornersSpecs, kCornersIid>::info;

bool SameLocation(const KeisenLocation& a, const KeisenLocation& b) { return a.IsSame(b); }

}  // namespace

// Being constexpr, this would be local to the file by itself; the extern declaration in the header
// gives it external linkage and lets the tables above take its address before this definition.
constexpr platform::UvraEntry kKeisenApplicationGet{&NothingGet, &automation::kMin0, &automation::kNoParams,
                                                    automation::kTypesObject};

// ---- One partition --------------------------------------------------------------

CKeisenPartition::CKeisenPartition(CKeisenPartitions* collection, std::int32_t index)
    : CAutomationTarget(&kPartitionClass), collection_(collection), index_(index) {}

// Finds the engine's record afresh on each call. No pointer is kept, because records move up when
// an earlier partition is removed; only index_ is stored and RemoveOne renews it. Null once the
// element is detached or the engine is gone.
KeisenStyledPoint* CKeisenPartition::Entry() {
  if (detached_ || !collection_) return nullptr;
  CKeisenMakeEngine* engine = collection_->Engine();
  return engine ? engine->PartitionAt(index_) : nullptr;
}

// Detach clears collection_, so a detached element leaves the result as it was.
void CKeisenPartition::MemberGetParent(Args&, Value& result) {
  if (collection_) SetObjectResult(result, *collection_);
}

void CKeisenPartition::MemberGetLineStyle(Args&, Value& result) {
  const KeisenStyledPoint* p = Entry();
  result.SetLong(p ? p->style : 0);
}

void CKeisenPartition::MemberPutLineStyle(Args& args, Value&) {
  // The value is cut to 16 bits, so 65537 is stored as 1. On a detached element the assignment has
  // no effect.
  if (KeisenStyledPoint* p = Entry()) p->style = static_cast<std::uint16_t>(LastArg(args).ToLong());
}

void CKeisenPartition::MemberGetLineColor(Args&, Value& result) {
  const KeisenStyledPoint* p = Entry();
  // The unsigned colour is handed out as a signed long: 0xFFFFFFFF reads as -1, and assigning -1
  // gives the same bits back.
  result.SetLong(p ? static_cast<std::int32_t>(p->colour) : 0);
}

void CKeisenPartition::MemberPutLineColor(Args& args, Value&) {
  if (KeisenStyledPoint* p = Entry()) p->colour = static_cast<std::uint32_t>(LastArg(args).ToLong());
}

void CKeisenPartition::MemberGetLineBackColor(Args&, Value& result) {
  const KeisenStyledPoint* p = Entry();
  result.SetBool(p && p->back != 0);
}

void CKeisenPartition::MemberPutLineBackColor(Args& args, Value&) {
  if (KeisenStyledPoint* p = Entry()) p->back = LastArg(args).ToBool() ? 1 : 0;
}

void CKeisenPartition::MemberDelete(Args&, Value& result) {
  // RemoveOne detaches this element and gives up the collection's reference to it, so no member
  // may be used after the call. The result is true even when there was nothing left to remove.
  if (!detached_ && collection_ && collection_->Engine()) collection_->RemoveOne(index_);
  result.SetBool(true);
}

// ---- The partitions ---------------------------------------------------------------

CKeisenPartitions::CKeisenPartitions(CKeisenMake* make) : CAutomationTarget(&kPartitionsClass), make_(make) {}

// A macro can hold an element longer than the collection lives, so each is detached before its
// release; otherwise its collection_ would point to a destroyed object.
CKeisenPartitions::~CKeisenPartitions() {
  for (CKeisenPartition* e : elements_) {
    e->Detach();
    e->ExternalRelease();
  }
}

void CKeisenPartitions::DetachFromMaker() {
  for (CKeisenPartition* e : elements_) {
    e->Detach();
    e->ExternalRelease();
  }
  // Emptied so that the destructor does not release the same elements a second time.
  elements_.clear();
  make_ = nullptr;
}

// Asked for on every use instead of being stored, so that clearing make_ is enough to cut off all
// members.
CKeisenMakeEngine* CKeisenPartitions::Engine() { return make_ ? make_->Engine() : nullptr; }

CKeisenPartition* CKeisenPartitions::At(std::int32_t i) const {
  return i >= 0 && i < Count() ? elements_[static_cast<std::size_t>(i)] : nullptr;
}

void CKeisenPartitions::FollowEngine() {
  CKeisenMakeEngine* engine = Engine();
  // All elements go, not only the surplus: with 3 elements and an engine count of 0 or 2, none is
  // left. An engine with as many partitions or more changes nothing.
  if (engine && engine->PartitionCount() < Count()) ReleaseElements();
}

// Unlike DetachFromMaker this keeps make_, so the collection can be filled again. The engine's own
// list is not touched.
void CKeisenPartitions::ReleaseElements() {
  for (CKeisenPartition* e : elements_) {
    e->Detach();
    e->ExternalRelease();
  }
  elements_.clear();
}

bool CKeisenPartitions::TakesPartitions() {
  // Brings the lists into step first, so that Add compares counts only after stale elements are
  // gone.
  FollowEngine();
  CKeisenMakeEngine* engine = Engine();
  return engine && engine->GetState() == CKeisenEngine::kStartSet &&
         engine->GetOperation() == CKeisenEngine::kRuledLines;
}

CKeisenPartition* CKeisenPartitions::Add() {
  if (!TakesPartitions()) return nullptr;
  CKeisenMakeEngine& engine = *Engine();
  // The count before the addition is the new element's index: with 2 partitions present it becomes
  // 2.
  const std::int32_t index = engine.PartitionCount();
  if (static_cast<std::size_t>(index) != elements_.size()) return nullptr;  // the two lists must stay in step
  try {
    // Room is made and the element created before the engine is changed. The push_back below then
    // cannot fail for lack of memory and leave the engine with a partition that has no element.
    elements_.reserve(elements_.size() + 1);
  } catch (const std::bad_alloc&) {
    engine.SetErrorCode(CKeisenEngine::kErrorMemory);
    return nullptr;
  }
  auto* element = new (std::nothrow) CKeisenPartition(this, index);
  if (!element) {
    engine.SetErrorCode(CKeisenEngine::kErrorMemory);
    return nullptr;
  }
  if (!engine.AddPartition(make_->Owner()->CaretLocation())) {
    // The engine refused the partition, so the reference from creation is dropped and both lists
    // stay as they were.
    element->ExternalRelease();
    return nullptr;
  }
  make_->Owner()->RedrawFeedback();
  // The reference from creation passes to the list here, to be given up by RemoveOne,
  // ReleaseElements, DetachFromMaker or the destructor.
  elements_.push_back(element);
  return element;
}

CKeisenPartition* CKeisenPartitions::AddToggle() {
  if (!TakesPartitions()) return nullptr;
  std::int32_t index = 0;
  // Null is returned after a removal as well as after a refused or failed addition, so a caller
  // cannot tell these apart by the result.
  if (Engine()->FindPartition(make_->Owner()->CaretLocation(), index)) {
    RemoveOne(index);
    return nullptr;
  }
  return Add();
}

void CKeisenPartitions::RemoveOne(std::int32_t i) {
  CKeisenMakeEngine* engine = Engine();
  if (!engine || Count() < 1 || i < 0 || i >= Count()) return;
  engine->RemovePartition(i);
  make_->Owner()->RedrawFeedback();
  // Taken out before the erase and released last, since the release may destroy the element.
  CKeisenPartition* gone = elements_[static_cast<std::size_t>(i)];
  elements_.erase(elements_.begin() + i);
  gone->Detach();
  gone->ExternalRelease();
  // Entry finds its record by index_, so the elements behind the gap have to move down with the
  // engine's list: after removing 1 of 0, 1, 2 the former 2 becomes 1.
  for (std::size_t k = 0; k < elements_.size(); ++k) elements_[k]->SetIndex(static_cast<std::int32_t>(k));
}

void CKeisenPartitions::DetachElements() {
  // The engine is emptied first, if there is one; the elements are released in either case.
  // Redrawing is left to the caller, as in DeleteAll.
  if (CKeisenMakeEngine* engine = Engine()) engine->ClearPartitions();
  ReleaseElements();
}

int CKeisenPartitions::DeleteAll() {
  CKeisenMakeEngine* engine = Engine();
  if (!engine || engine->GetState() == CKeisenEngine::kNoStart || engine->PartitionCount() == 0) return 0;
  DetachElements();
  make_->Owner()->RedrawFeedback();
  return 1;
}

void CKeisenPartitions::MemberGetParent(Args&, Value& result) {
  if (make_) SetObjectResult(result, *make_);
}

void CKeisenPartitions::MemberGetCount(Args&, Value& result) {
  FollowEngine();
  // Without an engine the answer is 0, even if elements were still held.
  result.SetLong(Engine() ? Count() : 0);
}

void CKeisenPartitions::MemberItem(Args& args, Value& result) {
  FollowEngine();
  CKeisenMakeEngine* engine = Engine();
  if (!engine || engine->GetState() == CKeisenEngine::kNoStart) return;
  CKeisenPartition* element = nullptr;
  const automation::MacroValue* index = args.GetArg(0);
  if (index && !args.IsOmitted(0)) {
    // Macros count from 1: Item(1) is element 0, while Item(0) asks for -1, for which At returns
    // null and the result stays unset.
    element = At(index->ToLong() - 1);
  } else {
    const KeisenLocation caret = make_->Owner()->CaretLocation();
    for (std::int32_t i = 0; i < engine->PartitionCount(); ++i) {
      // The search runs over the engine's list, which holds the locations; the position found also
      // serves for elements_ because both lists have the same order. The first match wins.
      if (SameLocation(engine->Partitions()[static_cast<std::size_t>(i)].at, caret)) {
        element = At(i);
        break;
      }
    }
  }
  if (element) SetObjectResult(result, *element);
}

void CKeisenPartitions::MemberAdd(Args&, Value& result) {
  if (CKeisenPartition* element = Add()) SetObjectResult(result, *element);
}

void CKeisenPartitions::MemberDelete(Args&, Value& result) { result.SetBool(DeleteAll() != 0); }

void CKeisenPartitions::MemberNewEnum(Args&, Value& result) {
  // Done before the enumerator is created, so that it does not start on elements whose partitions
  // the engine has already dropped.
  FollowEngine();
  auto* walker = CCollectionEnum<CKeisenPartitions>::Create(*this);
  if (!walker) return;
  platform::MacroSetEnumeratorValue(result, walker);
  // Gives up the reference held here after the result has been given the enumerator.
  walker->Release();
}

void CKeisenPartitions::MemberAddToggle(Args&, Value& result) {
  // When the call removed a partition there is no element to hand out, and the result is left as
  // it was.
  if (CKeisenPartition* element = AddToggle()) SetObjectResult(result, *element);
}

// ---- The corners ------------------------------------------------------------------

CKeisenCorners::CKeisenCorners(CKeisenMake* make) : CAutomationTarget(&kCornersClass), make_(make) {}

void CKeisenCorners::MemberGetParent(Args&, Value& result) {
  if (make_) SetObjectResult(result, *make_);
}

void CKeisenCorners::MemberGetCount(Args&, Value& result) {
  // Corners have no element objects, so the count comes straight from the engine and there is no
  // second list to keep in step.
  CKeisenMakeEngine* engine = make_ ? make_->Engine() : nullptr;
  result.SetLong(engine ? engine->CornerCount() : 0);
}

void CKeisenCorners::MemberDeleteLast(Args&, Value& result) {
  CKeisenMakeEngine* engine = make_ ? make_->Engine() : nullptr;
  if (!engine || engine->GetState() == CKeisenEngine::kNoStart) {
    result.SetBool(false);
    return;
  }
  // The request goes through the owner instead of to the engine directly; any value but 0 is
  // reported as true.
  result.SetBool(make_->Owner()->FinishKeisenEdit(0, 0) != 0);
}

}  // namespace mavo::ovmavo
