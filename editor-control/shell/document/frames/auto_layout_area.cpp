/*
 * Gives scripts access to automatic layout areas, the frames of an area and the collection that
 * holds those frames. The objects keep no layout data themselves: they hold an area serial, and a
 * frame also its kind, and look the record up through the owning CAlAreas on each call. Once that
 * record is gone, a call changes nothing and leaves its result unset. An area builds its frame
 * collection on first request, and the collection makes the frame objects. Property setters write
 * to the record, except the mode setter, which runs the layout. The tables at the end tie script
 * names to these methods.
 */
#include "editor-control/shell/document/frames/auto_layout_area.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/frames/postcard/auto_layout_data.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/document/frames/auto_layout_run.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {

namespace {

// Used as template arguments of MemberGetEdge and MemberPutEdge. Width and height are not stored;
// they are worked out from the opposite edges of the rectangle. kHeight is the value that falls to
// the default branch in both switches.
enum Edge { kTop, kLeft, kWidth, kHeight };

// The result of GetArg is dereferenced at once, so i must lie within the argument list that the
// member's table entry declares.
const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) { return *args.GetArg(i); }

// Doubles and numeric strings don't count as integers here. MemberItem therefore admits doubles
// with a test of its own, while the font members treat them as neither name nor number.
bool IsInteger(const automation::MacroValue& v) {
  return v.Type() == platform::kMacroByte || v.Type() == platform::kMacroShort || v.Type() == platform::kMacroLong;
}

}  // namespace

// ---- IAutoLayoutArea ----------------------------------------------------------------------

CAlArea::CAlArea(const CVantorControl& control, std::int32_t serial)
    : CDocumentChild(&AutoLayoutAreaClassInfo(), control), serial_(serial) {}

// Gives up the reference taken when MemberGetBoxes made the collection; frames_ is still null if
// no script ever asked for it.
CAlArea::~CAlArea() {
  if (frames_) frames_->ExternalRelease();
}

// Returns null both when there is no owning collection and when the serial is no longer in its
// data. A non-null result therefore means that *areas is non-null too, which MemberPutMode and
// MemberDelete rely on when they use areas without a test.
AutoLayoutAreaRecord* CAlArea::Record(CAlAreas** areas) const {
  CAlAreas* owner = CAlAreas::Of(*this);
  if (areas) *areas = owner;
  return owner ? owner->Data().FindArea(serial_) : nullptr;
}

// The name isn't stored as text: it is derived from the kind, and MemberPutName turns text back
// into a kind.
void CAlArea::MemberGetName(Args&, Value& result) {
  if (const AutoLayoutAreaRecord* area = Record()) panes::SetText(result, std::u16string(postcard::NameOfKind(area->kind)));
}

// The items stay as they were made.
void CAlArea::MemberPutName(Args& args, Value&) {
  if (AutoLayoutAreaRecord* area = Record()) area->kind = postcard::KindOfName(panes::ArgText(panes::LastArg(args)));
}

// One instance serves each edge. With left at 10 and right at 40, Left gives 10 and Width gives
// 30.
template <int E>
void CAlArea::MemberGetEdge(Args&, Value& result) {
  const AutoLayoutAreaRecord* area = Record();
  if (!area) return;
  const postcard::AreaRect& r = area->rect;
  switch (E) {
    case kTop: return result.SetDouble(r.top);
    case kLeft: return result.SetDouble(r.left);
    case kWidth: return result.SetDouble(r.right - r.left);
    default: return result.SetDouble(r.bottom - r.top);
  }
}

// Top and Left move one edge only; Width and Height move the far edge.
template <int E>
void CAlArea::MemberPutEdge(Args& args, Value&) {
  AutoLayoutAreaRecord* area = Record();
  if (!area) return;
  const double v = panes::LastArg(args).ToDouble();
  postcard::AreaRect& r = area->rect;
  // The order of assignments matters to a script. With left 10 and right 40, setting Left to 20
  // keeps right at 40, so Width shrinks from 30 to 20; setting Width to 30 after that moves right
  // to 50. Setting Width first and Left second would leave a different width.
  switch (E) {
    case kTop: r.top = v; break;
    case kLeft: r.left = v; break;
    case kWidth: r.right = r.left + v; break;
    default: r.bottom = r.top + v; break;
  }
}

void CAlArea::MemberGetPage(Args&, Value& result) {
  if (const AutoLayoutAreaRecord* area = Record()) result.SetLong(area->page);
}

void CAlArea::MemberPutPage(Args& args, Value&) {
  if (AutoLayoutAreaRecord* area = Record()) area->page = panes::LastArg(args).ToLong();
}

void CAlArea::MemberGetObjectType(Args&, Value& result) {
  if (const AutoLayoutAreaRecord* area = Record()) result.SetShort(area->objectType);
}

void CAlArea::MemberGetBoxes(Args&, Value& result) {
  const AutoLayoutAreaRecord* area = Record();
  Context c;
  if (!area || !Resolve(c)) return;
  // The collection is made once and then handed out again, so repeated reads give the same object
  // with the items it was built from.
  if (!frames_) {
    try {
      frames_ = new CAlFrames(*c.control, *area);
    } catch (const std::bad_alloc&) {
      // frames_ is still null here because the assignment never took place, so a later read tries
      // again.
      return;
    }
  }
  panes::SetObjectResult(result, *frames_);
}

// Reads as 1 for any existing area, whatever was written, because a written mode is not kept: it
// is passed to the layout run as its argument.
void CAlArea::MemberGetMode(Args&, Value& result) {
  if (Record()) result.SetShort(1);
}

void CAlArea::MemberPutMode(Args& args, Value&) {
  CAlAreas* areas = nullptr;
  AutoLayoutAreaRecord* area = Record(&areas);
  Context c;
  // The area record and a resolved control are both needed before the run starts; without either,
  // the assignment does nothing.
  if (!area || !Resolve(c)) return;
  RunAreaLayout(*c.control, areas->Data(), *area, panes::LastArg(args).ToShort());
}

void CAlArea::MemberDelete(Args&, Value& result) {
  CAlAreas* areas = nullptr;
  const AutoLayoutAreaRecord* area = Record(&areas);
  // A second Delete on the same object ends here once the record is gone, and its result stays
  // unset.
  if (!area) return;
  // The collection may hold the last reference: this object lives until its next Add.
  areas->DeleteArea(*this, area->kind);
  result.SetBool(1);
}

// Keeps names such as Application and Parent callable without an error; the result stays as it was
// passed in.
void CAlArea::MemberNoEffect(Args&, Value&) {}

// ---- IAutoLayoutFrame -------------------------------------------------------------------------

CAlFrame::CAlFrame(const CVantorControl& control, std::int32_t serial, std::int32_t kind)
    : CDocumentChild(&AutoLayoutFrameClassInfo(), control), serial_(serial), kind_(kind) {}

// A frame is found by its area's serial and its own kind, not by position. Two frames of one kind
// in the same area would both lead to whichever record FindFrame returns.
AutoLayoutFrameRecord* CAlFrame::Record() const {
  CAlAreas* owner = CAlAreas::Of(*this);
  const AutoLayoutAreaRecord* area = owner ? owner->Data().FindArea(serial_) : nullptr;
  return area ? area->FindFrame(kind_) : nullptr;
}

void CAlFrame::MemberGetName(Args&, Value& result) {
  // The record is looked up just to check that the frame still exists; the name comes from the
  // kind this object was made with.
  if (Record()) panes::SetText(result, std::u16string(postcard::NameOfKind(kind_)));
}

void CAlFrame::MemberGetObjectType(Args&, Value& result) {
  if (const AutoLayoutFrameRecord* frame = Record()) result.SetShort(frame->objectType);
}

void CAlFrame::MemberGetString(Args&, Value& result) {
  if (const AutoLayoutFrameRecord* frame = Record()) panes::SetText(result, frame->text);
}

void CAlFrame::MemberPutString(Args& args, Value&) {
  if (AutoLayoutFrameRecord* frame = Record()) frame->text = panes::ArgText(panes::LastArg(args));
}

// Answers with the slot's name, which is empty after MemberPutFont was given a number.
template <int Slot>
void CAlFrame::MemberGetFont(Args&, Value& result) {
  if (const AutoLayoutFrameRecord* frame = Record()) panes::SetText(result, frame->fontNames[Slot]);
}

template <int Slot>
void CAlFrame::MemberPutFont(Args& args, Value&) {
  AutoLayoutFrameRecord* frame = Record();
  if (!frame) return;
  const Value& v = panes::LastArg(args);
  if (v.Type() == platform::kMacroString) {
    // The name has to be stored first, because the lookup on the next line reads it back from the
    // slot.
    frame->SetFontName(Slot, panes::ArgText(v));
    frame->fontNumbers[Slot] = LookupSlotFont(*this, Slot, frame->fontNames[Slot]);
  } else if (IsInteger(v)) {
    frame->fontNumbers[Slot] = NumericFontSlotValue(Slot, v.ToLong());
    // A font chosen by number has no name, so the old one is cleared and can't be read back as if
    // it still applied.
    frame->fontNames[Slot].clear();
  } else {
    // Values that are neither string nor integer, doubles among them, set the slot's number to -1.
    frame->fontNumbers[Slot] = -1;
  }
}

// Sets the four slots in one call and answers 0 when all were taken. The first value that is
// neither string nor integer ends the loop with 1, and slots before it keep their new numbers:
// with a double as third argument, slots 0 and 1 are changed, 2 and 3 are not.
void CAlFrame::MemberSetFont(Args& args, Value& result) {
  AutoLayoutFrameRecord* frame = Record();
  if (!frame) return;
  for (int slot = 0; slot < AutoLayoutFrameRecord::kSlots; ++slot) {
    const Value& v = Arg(args, static_cast<std::uint32_t>(slot));
    if (v.Type() == platform::kMacroString) {
      frame->fontNumbers[slot] = LookupSlotFont(*this, slot, panes::ArgText(v));
    } else if (IsInteger(v)) {
      frame->fontNumbers[slot] = NumericFontSlotValue(slot, v.ToLong());
    } else {
      return result.SetLong(1);
    }
  }
  result.SetLong(0);
}

void CAlFrame::MemberNoEffect(Args&, Value&) {}

// ---- IAutoLayoutFrames ------------------------------------------------------------------------

CAlFrames::CAlFrames(const CVantorControl& control, const AutoLayoutAreaRecord& area)
    : CDocumentChild(&AutoLayoutFramesClassInfo(), control), serial_(area.serial) {
  // Makes one object per frame record, in record order. The list isn't rebuilt later, so it
  // reflects the area as it was at this moment.
  for (const auto& frame : area.frames) {
    auto* item = new (std::nothrow) CAlFrame(control, area.serial, frame->kind);
    // Without memory the collection keeps the items made so far.
    if (!item) break;
    try {
      items_.push_back(item);
    } catch (const std::bad_alloc&) {
      // The item never reached items_, so the destructor would not release it; it has to be
      // released here.
      item->ExternalRelease();
      break;
    }
  }
}

CAlFrames::~CAlFrames() {
  // Gives up the collection's own reference to each item, the one it has held since the
  // constructor.
  for (CAlFrame* item : items_) item->ExternalRelease();
}

// Counts the frames in the area's record, not the objects in items_, so it answers only while the
// area still exists.
void CAlFrames::MemberGetCount(Args&, Value& result) {
  CAlAreas* owner = CAlAreas::Of(*this);
  const AutoLayoutAreaRecord* area = owner ? owner->Data().FindArea(serial_) : nullptr;
  if (area) result.SetLong(static_cast<std::int32_t>(area->frames.size()));
}

void CAlFrames::MemberItem(Args& args, Value& result) {
  CAlAreas* owner = CAlAreas::Of(*this);
  const AutoLayoutAreaRecord* area = owner ? owner->Data().FindArea(serial_) : nullptr;
  if (!area) return;
  const Value& key = Arg(args, 0);
  // An unknown name or a number out of range leaves this value in place; the search below then
  // finds no item and the result stays unset.
  std::int32_t kind = postcard::kNoKind;
  if (key.Type() == platform::kMacroString) {
    const std::int32_t wanted = postcard::KindOfName(panes::ArgText(key));
    // A name counts only if this area really has a frame of that kind.
    if (area->FindFrame(wanted)) kind = wanted;
  } else if (IsInteger(key) || key.Type() == platform::kMacroDouble) {
    const std::int32_t n = key.ToLong();
    // Numbers start at 1: in an area with three frames, 2 selects frames[1] and 4 is refused. The
    // lower bound keeps out 0, which would pass the size test and then index one before the start.
    if (n >= 1 && static_cast<std::size_t>(n) <= area->frames.size()) kind = area->frames[n - 1]->kind;
  }
  // The number was turned into a kind first, so the object is matched by kind and not by its place
  // in items_, which may be shorter than the record's list if memory ran out. Items whose record
  // is gone are passed over.
  for (CAlFrame* item : items_) {
    if (item->Record() && item->Record()->kind == kind) return panes::SetObjectResult(result, *item);
  }
}

void CAlFrames::MemberNewEnum(Args&, Value& result) { AnswerCollectionEnum(*this, result); }

void CAlFrames::MemberNoEffect(Args&, Value&) {}

// Covers the objects made in the constructor, whereas Count reads the record. The two agree as
// long as every item could be made and the area's frame list has not changed since.
std::uint32_t CAlFrames::EnumCount() const { return static_cast<std::uint32_t>(items_.size()); }

// The index starts at 0, unlike the number a script gives to Item; past the end the answer is
// null.
CAlFrame* CAlFrames::EnumItem(std::uint32_t i) const { return i < items_.size() ? items_[i] : nullptr; }

namespace {

using namespace platform;
using namespace children;
// Marks a row as a method. Rows without it, such as Name or Count, are properties.
constexpr std::uint32_t M = kUvraKindMethod;
using AR = CAlArea;
using FR = CAlFrame;
using FS = CAlFrames;

constexpr std::uint8_t kTypesAnyOfAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
// The first type belongs to the result and the others to the parameters: a long for the 0 or 1
// that MemberSetFont answers, then four values of any type, since each may be a name or a number.
constexpr std::uint8_t kTypesSetFont[] = {kUvraTypeLong, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                          kUvraTypeAnyValue};

constexpr UvraEntry kArName{Fn<AR, &AR::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kArPutName{Fn<AR, &AR::MemberPutName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kArTop{Fn<AR, &AR::MemberGetEdge<kTop>>, &kMin0, &kNoParams, kTypesDouble};
// Accepts any value type because MemberPutEdge converts to double itself. The other edge setters
// are declared in the same way.
constexpr UvraEntry kArPutTop{Fn<AR, &AR::MemberPutEdge<kTop>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kArLeft{Fn<AR, &AR::MemberGetEdge<kLeft>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kArPutLeft{Fn<AR, &AR::MemberPutEdge<kLeft>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kArWidth{Fn<AR, &AR::MemberGetEdge<kWidth>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kArPutWidth{Fn<AR, &AR::MemberPutEdge<kWidth>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kArHeight{Fn<AR, &AR::MemberGetEdge<kHeight>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kArPutHeight{Fn<AR, &AR::MemberPutEdge<kHeight>>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kArPage{Fn<AR, &AR::MemberGetPage>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kArPutPage{Fn<AR, &AR::MemberPutPage>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kArObjectType{Fn<AR, &AR::MemberGetObjectType>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kArBoxes{Fn<AR, &AR::MemberGetBoxes>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kArMode{Fn<AR, &AR::MemberGetMode>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kArPutMode{Fn<AR, &AR::MemberPutMode>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kArDelete{Fn<AR, &AR::MemberDelete>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kArNoEffect{Fn<AR, &AR::MemberNoEffect>, &kMin0, &kOptional<1>, kTypesAny};

// Each row gives the script name, the getter or method, the setter and the kind. Rows without a
// setter, such as ObjectType, can only be read. Methods write nullptr for the setter so that M
// lands in the fourth place.
constexpr Row kAreaRows[] = {
    {u"Name", &kArName, &kArPutName},
    {u"Top", &kArTop, &kArPutTop},
    {u"Left", &kArLeft, &kArPutLeft},
    {u"Width", &kArWidth, &kArPutWidth},
    {u"Height", &kArHeight, &kArPutHeight},
    {u"Page", &kArPage, &kArPutPage},
    {u"ObjectType", &kArObjectType},
    {u"AutoLayoutBoxes", &kArBoxes},
    {u"mode", &kArMode, &kArPutMode},
    {u"Delete", &kArDelete, nullptr, M},
    {u"_NewEnum", &kArNoEffect, nullptr, M},
    {u"Application", &kArNoEffect},
    {u"Parent", &kArNoEffect},
};

constexpr UvraEntry kFrName{Fn<FR, &FR::MemberGetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFrObjectType{Fn<FR, &FR::MemberGetObjectType>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kFrString{Fn<FR, &FR::MemberGetString>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFrPutString{Fn<FR, &FR::MemberPutString>, &kMin0, &kOneValue, kTypesPutAny};
// One entry exists per slot number, so the four font properties share a single pair of method
// templates.
template <int Slot>
constexpr UvraEntry kFrFont{Fn<FR, &FR::MemberGetFont<Slot>>, &kMin0, &kNoParams, kTypesAny};
template <int Slot>
constexpr UvraEntry kFrPutFont{Fn<FR, &FR::MemberPutFont<Slot>>, &kMin0, &kOneValue, kTypesPutAny};
// The parameter count must match AutoLayoutFrameRecord::kSlots, because MemberSetFont reads one
// argument for each slot.
constexpr UvraEntry kFrSetFont{Fn<FR, &FR::MemberSetFont>, &kMin0, &kOptional<4>, kTypesSetFont};
constexpr UvraEntry kFrNoEffect{Fn<FR, &FR::MemberNoEffect>, &kMin0, &kOptional<1>, kTypesAny};

// The slot numbers here fix what each slot means: 0 for JapaneseFont, 1 for KanaFont, 2 for
// RomanFont and 3 for NumericFont. SetFont takes its arguments in the same order, so renumbering a
// property would separate it from its argument.
constexpr Row kFrameRows[] = {
    {u"Name", &kFrName},
    {u"ObjectType", &kFrObjectType},
    {u"Style", &kFrNoEffect},
    {u"String", &kFrString, &kFrPutString},
    {u"JapaneseFont", &kFrFont<0>, &kFrPutFont<0>},
    {u"KanaFont", &kFrFont<1>, &kFrPutFont<1>},
    {u"RomanFont", &kFrFont<2>, &kFrPutFont<2>},
    {u"NumericFont", &kFrFont<3>, &kFrPutFont<3>},
    {u"SetFont", &kFrSetFont, nullptr, M},
    {u"_NewEnum", &kFrNoEffect, nullptr, M},
    {u"Application", &kFrNoEffect},
    {u"Parent", &kFrNoEffect},
};

constexpr UvraEntry kFsCount{Fn<FS, &FS::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kFsItem{Fn<FS, &FS::MemberItem>, &kMin0, &kOptional<1>, kTypesAnyOfAny};
constexpr UvraEntry kFsEnum{Fn<FS, &FS::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kFsNoEffect{Fn<FS, &FS::MemberNoEffect>, &kMin0, &kNoParams, kTypesAny};

// This is the one table of the three whose _NewEnum does real work; on an area or a single frame
// the name is accepted without effect.
constexpr Row kFramesRows[] = {
    {u"Count", &kFsCount},
    {u"Item", &kFsItem, nullptr, M},
    {u"_NewEnum", &kFsEnum, nullptr, M},
    {u"Application", &kFsNoEffect},
    {u"Parent", &kFsNoEffect},
};

// The three identifiers differ in the last digit of their first field alone. They must stay
// distinct, since each one identifies a separate interface.
constexpr IID kAreaIid{0x6F2A9C41, 0x3B7E, 0x4D15, {0x8E, 0x21, 0x5A, 0x90, 0xC3, 0x4F, 0x17, 0xB2}};
constexpr IID kFramesIid{0x6F2A9C42, 0x3B7E, 0x4D15, {0x8E, 0x21, 0x5A, 0x90, 0xC3, 0x4F, 0x17, 0xB2}};
constexpr IID kFrameIid{0x6F2A9C43, 0x3B7E, 0x4D15, {0x8E, 0x21, 0x5A, 0x90, 0xC3, 0x4F, 0x17, 0xB2}};

}  // namespace

// Joins a row table to its identifier. The constructors above pass these infos to CDocumentChild,
// so each class must use the function made from its own rows: the entries call methods of that
// class.
const UvraClassInfo& AutoLayoutAreaClassInfo() { return children::ClassTable<kAreaRows, kAreaIid>::info; }
const UvraClassInfo& AutoLayoutFramesClassInfo() { return children::ClassTable<kFramesRows, kFramesIid>::info; }
const UvraClassInfo& AutoLayoutFrameClassInfo() { return children::ClassTable<kFrameRows, kFrameIid>::info; }

}  // namespace mavo::ovmavo
