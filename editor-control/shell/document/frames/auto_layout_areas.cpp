/*
 * Keeps the postcard areas of one document twice: as records in data_, and as a list of macro
 * objects that find their record by serial number, not by pointer. Macro calls arrive through the
 * class table at the end, change the records first and then bring the object list into step.
 * Loading swaps the whole data set and rebuilds the objects through callbacks from the stream
 * reader. The status and its enable switch are stored here and mirrored into two control flags, of
 * which this code leaves at most one set.
 */
#include "editor-control/shell/document/frames/auto_layout_areas.h"

#include <algorithm>
#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/document/frames/auto_layout_area.h"
#include "editor-control/shell/document/frames/auto_layout_run.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/macro/macro_records.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

namespace {

// Also the answer of a load that finds no stream, because a document without areas is a normal
// one.
constexpr int kStreamOk = 1;

// A string is deliberately not a number, even if it holds digits: MemberItem and MemberPutType
// treat strings as names.
bool IsNumber(const automation::MacroValue& v) {
  switch (v.Type()) {
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong:
    case platform::kMacroDouble:
      return true;
    default:
      return false;
  }
}


const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) { return *args.GetArg(i); }

bool IsEmpty(const automation::MacroValue& v) { return v.Type() == platform::kMacroEmpty; }

}  // namespace

// Answers -1 as well when the child's document can no longer be reached or the name is empty.
std::int16_t LookupSlotFont(const CDocumentChild& child, int slot, std::u16string_view name) {
  CDocumentChild::Context c;
  CFontTable* fonts = child.Resolve(c) ? c.control->GetFontTable() : nullptr;
  if (!fonts || name.empty()) return -1;
  // A face the table lacks is taken from the system when it suits the slot;
  // a style phrase names no face.
  std::int16_t id = -1;
  const CharFontResult result = CEditAttrText::ResolveFontName(*fonts, slot, name, id, nullptr);
  // An id counts only with these two results; after any other result it is dropped, whatever the
  // call left in it.
  return result == kCharFontNumber || result == kCharFontFace ? id : -1;
}

// The -1 for 0 is the value LookupSlotFont gives for an unresolved name, so both read as unset.
// The slot decides the rest: 2 gives -2 in slot 1 but 0 in slot 0, and 3 gives -3 in slot 3 but 0
// in slot 2.
std::int16_t NumericFontSlotValue(int slot, std::int32_t value) {
  if (value == 0) return -1;
  if (value == 2 && slot >= 1) return -2;
  if (value == 3 && slot == 3) return -3;
  return 0;
}

// No area objects are made here; areas_ is filled only through AppendAreaObject. Applying status 0
// clears both control flags, which may still stand from earlier work.
CAlAreas::CAlAreas(const CVantorControl& control)
    : CDocumentChild(&AutoLayoutAreasClassInfo(), control), data_(std::make_unique<AutoLayoutData>()) {
  static_cast<void>(data_->LoadDefaultAreas(kDefaultCardType));  // a card type: always 1
  ApplyStatus(0);
}

CAlAreas::~CAlAreas() { ReleaseAll(); }

CAlAreas* CAlAreas::Of(const CDocumentChild& child) {
  Context c;
  return child.Resolve(c) ? c.document->GetAutoLayoutAreasObject(false) : nullptr;
}

// Drops the references that DeleteArea parked. They are not released there because the object may
// be the one whose Delete is still running.
void CAlAreas::ReleaseDeleted() {
  for (CAlArea* area : deleted_) area->ExternalRelease();
  deleted_.clear();
}

// Gives back the collection's references only. A macro that still holds an area object keeps it
// alive, and data_ is not touched.
void CAlAreas::ReleaseAll() {
  ReleaseDeleted();
  for (CAlArea* area : areas_) area->ExternalRelease();
  areas_.clear();
}

// The value is stored even when the control cannot be reached. The first pass wins when both bits
// are set: 0x30 sets flag 134 and clears 135. The enable switch is not consulted here, so a caller
// that sets both must apply the switch last.
void CAlAreas::ApplyStatus(std::int32_t value) {
  status_ = value;
  Context c;
  if (!Resolve(c)) return;
  if (value & kStatusFirstPass) {
    c.control->ClearStatusFlag(kFlagSecondPass);
    c.control->SetStatusFlag(kFlagFirstPass);
    return;
  }
  c.control->ClearStatusFlag(kFlagFirstPass);
  (value & kStatusSecondPass) ? c.control->SetStatusFlag(kFlagSecondPass) : c.control->ClearStatusFlag(kFlagSecondPass);
}

// Derives the flags again from the stored status, which it leaves alone. With status 0x20, a value
// of 0 clears both flags and a later 1 sets flag 135 again. Any value other than 0 counts as
// enabled.
void CAlAreas::ApplyStatusEnable(std::int32_t value) {
  statusEnable_ = value;
  Context c;
  if (!Resolve(c)) return;
  if (statusEnable_ && (status_ & kStatusFirstPass)) {
    c.control->ClearStatusFlag(kFlagSecondPass);
    c.control->SetStatusFlag(kFlagFirstPass);
  } else if (statusEnable_ && (status_ & kStatusSecondPass)) {
    c.control->ClearStatusFlag(kFlagFirstPass);
    c.control->SetStatusFlag(kFlagSecondPass);
  } else {
    c.control->ClearStatusFlag(kFlagFirstPass);
    c.control->ClearStatusFlag(kFlagSecondPass);
  }
}

// Saves the stored status, not the 0 that a macro reads while the switch is off, so switching on
// after a reload brings the status back.
int CAlAreas::WriteStream(platform::Storage& storage) const {
  return WriteAutoLayoutStream(storage, *data_, AutoLayoutStatus{status_, statusEnable_, currentRecord_});
}

// The objects go before the data they look into, and the serial counter is taken from the old data
// before that is destroyed. After this the collection is in the state of a new document, and the
// stream, if there is one, is read into that state.
int CAlAreas::LoadFromStorage(platform::Storage& storage) {
  // The loaded document's data replace the last one's; the frames came with its own streams.
  ReleaseAll();
  // Serials go on counting: an object of the last document's areas finds nothing in these.
  const std::int32_t serial = data_->nextSerial;
  data_ = std::make_unique<AutoLayoutData>();
  data_->nextSerial = serial;
  static_cast<void>(data_->LoadDefaultAreas(kDefaultCardType));  // a card type: always 1
  currentRecord_ = 0;
  StreamPtr stream;
  // A stream that cannot be opened is treated like a missing one: status 0, the switch on, and
  // success for the caller.
  if (platform::Failed(StorageOpenStream(storage, kAutoLayoutStreamName, kStreamOpenMode, &stream)) || !stream) {
    ApplyStatus(0);
    ApplyStatusEnable(1);
    return kStreamOk;
  }
  AutoLayoutStatus read;
  // The reader gets this object as its host and calls back while it runs: FontNumberOf turns saved
  // face names into numbers, AreaRead makes the macro object of an area. A failing code does not
  // undo what was read so far; record number and status are still taken over.
  const int code = ReadAutoLayoutStream(*stream, *data_, read, *this);
  currentRecord_ = read.currentRecord;
  // The status read is the status saved: without it the next save would drop the stream.
  ApplyStatus(read.status);
  // Must follow ApplyStatus, which sets flags regardless of the switch; in the other order a
  // disabled status would come back with its flag set.
  ApplyStatusEnable(read.statusEnable);
  return code;
}

std::int16_t CAlAreas::FontNumberOf(int slot, std::u16string_view name) { return LookupSlotFont(*this, slot, name); }

void CAlAreas::AreaRead(AutoLayoutAreaRecord& area) { static_cast<void>(AppendAreaObject(area)); }  // without its object the area stays in the data

// The new object's first reference belongs to areas_. Growing the list can still throw after the
// object exists, so that reference is released before null is answered. The object gets the serial
// only, never the record's address.
CAlArea* CAlAreas::AppendAreaObject(const AutoLayoutAreaRecord& area) {
  Context c;
  if (!Resolve(c)) return nullptr;
  auto* object = new (std::nothrow) CAlArea(*c.control, area.serial);
  if (!object) return nullptr;
  try {
    areas_.push_back(object);
  } catch (const std::bad_alloc&) {
    object->ExternalRelease();
    return nullptr;
  }
  return object;
}

// The records go first, with access to the control's frames, and the object then moves from areas_
// to deleted_ with its reference unchanged. An object that is not in the list leaves both lists as
// they are.
void CAlAreas::DeleteArea(CAlArea& area, std::int32_t kind) {
  Context c;
  if (!Resolve(c)) return;
  ControlPostcardFrames frames(*c.control);
  data_->RemoveAreas(kind, 1, &frames);
  const auto it = std::find(areas_.begin(), areas_.end(), &area);
  if (it == areas_.end()) return;
  areas_.erase(it);
  deleted_.push_back(&area);
}

// Counts records, so an area whose object could not be made is included.
void CAlAreas::MemberGetCount(Args&, Value& result) { result.SetLong(static_cast<std::int32_t>(data_->areas.size())); }

// A string picks the first area of the named kind, a number counts from 1: with three areas, 3
// reads index 2, while 0 and 4 find nothing. When nothing is found the result is left untouched.
void CAlAreas::MemberItem(Args& args, Value& result) {
  const Value& key = Arg(args, 0);
  const AutoLayoutAreaRecord* found = nullptr;
  if (key.Type() == platform::kMacroString) {
    const std::int32_t kind = postcard::KindOfName(panes::ArgText(key));
    for (const auto& area : data_->areas) {
      if (area->kind == kind) {
        found = area.get();
        break;
      }
    }
  } else if (IsNumber(key)) {
    const std::int32_t n = key.ToLong();
    // The test for n >= 1 has to come before the cast, which would turn a negative number into a
    // huge index.
    if (n >= 1 && static_cast<std::size_t>(n) <= data_->areas.size()) found = data_->areas[n - 1].get();
  }
  if (!found) return;
  // Matched by serial and not by position, since a record without an object puts the two lists out
  // of step.
  for (CAlArea* object : areas_) {
    if (object->Serial() == found->serial) return panes::SetObjectResult(result, *object);
  }
}

// Takes a kind, a kind and a page, or these two with a full rectangle; any other number of
// arguments adds nothing.
void CAlAreas::MemberAdd(Args& args, Value& result) {
  ReleaseDeleted();
  const std::uint32_t count = args.GetCount();
  if (count != 1 && count != 2 && count != 6) return;
  const std::int32_t kind = postcard::KindOfName(panes::ArgText(Arg(args, 0)));
  const Value& pageArg = Arg(args, 1);
  const std::int32_t page = IsEmpty(pageArg) ? 1 : pageArg.ToLong();
  postcard::AreaRect rect;
  // The rectangle counts only when all four of its values are present; one empty value sends the
  // call to the default rectangle of the kind.
  const bool given = count == 6 && !IsEmpty(Arg(args, 2)) && !IsEmpty(Arg(args, 3)) && !IsEmpty(Arg(args, 4)) &&
                     !IsEmpty(Arg(args, 5));
  if (given) {
    // The values come as top, left, width and height. For 10, 20, 50 and 30 the rectangle gets top
    // 10, left 20, right 70 and bottom 40.
    rect.top = Arg(args, 2).ToDouble();
    rect.left = Arg(args, 3).ToDouble();
    rect.right = rect.left + Arg(args, 4).ToDouble();
    rect.bottom = rect.top + Arg(args, 5).ToDouble();
  } else if (!data_->DefaultRect(kind, rect)) {
    return;
  }
  AutoLayoutAreaRecord* area = data_->AddArea(kind, page, rect);
  if (!area) return;
  // Without an object the macro gets no result, but the area stays in the data.
  if (CAlArea* object = AppendAreaObject(*area)) panes::SetObjectResult(result, *object);
}

// Macros see card types counted from 1: kFirstCardType reads as 1, the next as 2. A stored type
// outside the range reads as kNoCardType.
void CAlAreas::MemberGetType(Args&, Value& result) {
  const std::int32_t type = data_->cardType;
  const bool known = type >= kFirstCardType && type <= kLastCardType;
  result.SetShort(static_cast<std::int16_t>(known ? type - (kFirstCardType - 1) : kNoCardType));
}

// The reverse of MemberGetType: 1 becomes kFirstCardType. A number out of range, or one whose sum
// would overflow, is applied as kNoCardType. A value that is neither text nor number sets the type
// directly and does not go through ApplyCardType.
void CAlAreas::MemberPutType(Args& args, Value&) {
  const automation::MacroValue& v = panes::LastArg(args);
  std::int32_t kind = kNoCardType;
  if (v.Type() == platform::kMacroString) {
    kind = postcard::KindOfName(panes::ArgText(v));
  } else if (IsNumber(v)) {
    std::int32_t type = 0;
    const bool fits = CheckedAdd(v.ToLong(), kFirstCardType - 1, type);
    if (fits && type >= kFirstCardType && type <= kLastCardType) kind = type;
  } else {
    data_->cardType = kNoCardType;
    return;
  }
  data_->ApplyCardType(kind);
}

// Reads 0 while the switch is off, although the stored status lives on and RawStatus still shows
// it.
void CAlAreas::MemberGetStatus(Args&, Value& result) {
  result.SetShort(static_cast<std::int16_t>(statusEnable_ ? status_ : 0));
}

void CAlAreas::MemberPutStatus(Args& args, Value&) { ApplyStatus(panes::LastArg(args).ToLong()); }

void CAlAreas::MemberGetStatusEnable(Args&, Value& result) {
  result.SetShort(static_cast<std::int16_t>(statusEnable_));
}

void CAlAreas::MemberPutStatusEnable(Args& args, Value&) { ApplyStatusEnable(panes::LastArg(args).ToLong()); }

void CAlAreas::MemberGetCurrentRecord(Args&, Value& result) { result.SetLong(currentRecord_); }

void CAlAreas::MemberPutCurrentRecord(Args& args, Value&) { currentRecord_ = panes::LastArg(args).ToLong(); }

// Stands behind Delete, _NewEnum, Application and Parent of the collection; the result stays as
// the caller passed it.
void CAlAreas::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using A = CAlAreas;

// Each list has one entry more than the member has arguments: two for Item, seven for Add. It must
// change together with the kOptional count below.
constexpr std::uint8_t kTypesObjectOfAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesAdd[] = {kUvraTypeAnyValue,   kUvraTypeAnyValue, kUvraTypeAnyValue,
                                      kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};

// The minimum is 0 throughout, so a member that needs a certain number of arguments, as Add does,
// has to check it itself.
constexpr UvraEntry kCount{Fn<A, &A::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kItem{Fn<A, &A::MemberItem>, &kMin0, &kOptional<1>, kTypesObjectOfAny};
constexpr UvraEntry kAdd{Fn<A, &A::MemberAdd>, &kMin0, &kOptional<6>, kTypesAdd};
constexpr UvraEntry kGetType{Fn<A, &A::MemberGetType>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPutType{Fn<A, &A::MemberPutType>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kGetStatus{Fn<A, &A::MemberGetStatus>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutStatus{Fn<A, &A::MemberPutStatus>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetEnable{Fn<A, &A::MemberGetStatusEnable>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutEnable{Fn<A, &A::MemberPutStatusEnable>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetRecord{Fn<A, &A::MemberGetCurrentRecord>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutRecord{Fn<A, &A::MemberPutCurrentRecord>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kNoEffect{Fn<A, &A::MemberNoEffect>, &kMin0, &kOptional<6>, kTypesAny};

constexpr std::uint32_t M = kUvraKindMethod;
// A row with a second entry can be written as well as read; Count has none. The rows marked M are
// called as methods.
constexpr Row kRows[] = {
    {u"Count", &kCount},
    {u"Item", &kItem, nullptr, M},
    {u"Add", &kAdd, nullptr, M},
    {u"Type", &kGetType, &kPutType},
    {u"Status", &kGetStatus, &kPutStatus},
    {u"StatusEnable", &kGetEnable, &kPutEnable},
    {u"CurrentRecord", &kGetRecord, &kPutRecord},
    {u"Delete", &kNoEffect, nullptr, M},
    {u"_NewEnum", &kNoEffect, nullptr, M},
    {u"Application", &kNoEffect},
    {u"Parent", &kNoEffect},
};
constexpr IID kIid{0xB6E14C27, 0x8A3D, 0x4F61, {0x92, 0x0B, 0x3C, 0xD8, 0x57, 0x1E, 0xA4, 0x09}};

}  // namespace

const UvraClassInfo& AutoLayoutAreasClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
