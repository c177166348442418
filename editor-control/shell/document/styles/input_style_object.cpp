#include "editor-control/shell/document/styles/input_style_object.h"

#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/char_scale_state.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/input_style_items.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kModeValue = 1;
constexpr std::int32_t kModeState = 2;
constexpr std::int32_t kModeSecondName = 3;
constexpr std::int32_t kModeThirdName = 4;
constexpr double kMillimetresPerUnit = 0.01;
constexpr double kUnitsPerMillimetre = 100.0;

// xovRuredInputSize's member value of each preset (by preset number).
constexpr std::int32_t kPresetMemberValue[8] = {8, 7, 1, 2, 3, 4, 5, 6};
// The preset a member value 1 to 7 selects; any other value selects 0.
constexpr int kPresetOfMemberValue[8] = {0, 2, 3, 4, 5, 6, 7, 1};

}  // namespace

CInputStyleObject::CInputStyleObject(const CVantorControl& control)
    : CDocumentChild(&InputStyleObjectClassInfo(), control) {}

bool CInputStyleObject::Find(Reach& out) const {
  Context c;
  if (!Resolve(c)) return false;
  CEditPublic* engine = c.control->GetEditPublic();
  CEditSetup* setup = engine ? engine->GetSetup() : nullptr;
  out.control = c.control;
  out.style = setup ? setup->MakeInputStyle() : nullptr;
  out.caret = engine ? engine->GetCaret() : nullptr;
  out.fonts = c.control->GetDocumentModel() ? c.control->GetDocumentModel()->GetFontTable() : nullptr;
  return out.style != nullptr && out.caret != nullptr;
}

void CInputStyleObject::MemberGetParent(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (auto* setup = c.document->GetChild(static_cast<int>(DocumentChild::kEditSetup), true)) {
    panes::SetObjectResult(result, *setup);
  }
}

template <int Item>
void CInputStyleObject::MemberGetItem(Args& args, Value& result) {
  GetItem(Item, args, result);
}

template <int Item>
void CInputStyleObject::MemberPutItem(Args& args, Value&) {
  PutItem(Item, args);
}

void CInputStyleObject::MemberNothing(Args&, Value&) {}

void CInputStyleObject::GetItem(int item, Args& args, Value& result) {
  Reach r;
  if (!Find(r)) return;
  std::int32_t mode = kModeValue;
  if (args.GetCount() == 1 && !args.IsArgEmpty(0)) mode = args.GetArg(0)->ToLong();
  const bool fontItem = CInputStyleItems::IsFontItem(item);
  if (mode != kModeValue && mode != kModeState && !(fontItem && (mode == kModeSecondName || mode == kModeThirdName))) {
    return;
  }
  if (fontItem) return GetFontItem(r, item, mode, result);
  const CharAttr& pending = r.style->Record();
  const bool held = CInputStyleItems::Holds(pending, item);
  if (mode == kModeState) return void(result.SetLong(held ? 0 : 1));
  // Not pending: the attributes of the text at the caret.
  const CharAttr& source = held ? pending : r.caret->Input().caretAttrs;
  std::int32_t value = 0;
  if (!CInputStyleItems::Read(source, item, value)) return;
  if (item == kItemCharSize) return void(result.SetDouble(value * kMillimetresPerUnit));
  result.SetLong(value);
}

void CInputStyleObject::PutItem(int item, Args& args) {
  Reach r;
  if (!Find(r) || args.GetCount() == 0) return;
  if (args.GetCount() == 2) {
    const std::int32_t mode = args.GetArg(0)->ToLong();
    const Value& value = *args.GetArg(1);
    if (mode == kModeState) {
      const std::int32_t v = value.ToLong();
      if (v == 1) {
        ClearItem(r, item);
      } else if ((v == 2 || v == 3) && item >= kItemKanaFontName && item <= kItemNumericFontName) {
        // Follow the Japanese or the Roman slot, where the slot's kind takes it.
        automation::MacroValue follow;
        follow.SetLong(v);
        SetItem(r, item, follow);
      }
      return;
    }
    if (mode == kModeValue || (mode == kModeSecondName && CInputStyleItems::IsFontItem(item))) SetItem(r, item, value);
    return;
  }
  SetItem(r, item, panes::LastArg(args));
}

void CInputStyleObject::SetItem(const Reach& r, int item, const Value& value) {
  if (CInputStyleItems::IsFontItem(item)) return SetFontItem(r, item, value);
  std::int32_t n = 0;
  if (item == kItemCharSize) {
    const double units = std::trunc(value.ToDouble() * kUnitsPerMillimetre);
    // The size field holds 16 bits; a size it cannot hold changes nothing.
    if (!std::isfinite(units) || units < 0 || units > 0xFFFF) return;
    n = static_cast<std::int32_t>(units);
  } else {
    n = value.ToLong();
  }
  CharAttr record = r.style->Record();
  const std::uint16_t events = CInputStyleItems::Set(record, item, n);
  r.style->SetRecord(record);
  if (events) r.control->FireInputStyleChanged(events);
  if (item == kItemCharVRatio || item == kItemCharHRatio) UpdateSizePreset(r);
}

void CInputStyleObject::ClearItem(const Reach& r, int item) {
  if (CInputStyleItems::IsFontItem(item)) {
    r.style->ClearSlot(item == kItemFontName ? CInputStyle::kAllSlots : item - kItemJapaneseFontName);
    r.control->FireInputStyleChanged(CInputStyle::kFontEvents);
    return;
  }
  CharAttr record = r.style->Record();
  const bool rured = r.control->IsCompatibilityMode();
  const std::uint16_t events = CInputStyleItems::Clear(record, item, rured);
  r.style->SetRecord(record);
  if (events) r.control->FireInputStyleChanged(events);
  if (item == kItemCharVRatio || item == kItemCharHRatio) UpdateSizePreset(r);
}

void CInputStyleObject::GetFontItem(const Reach& r, int item, std::int32_t mode, Value& result) {
  const CharAttr& pending = r.style->Record();
  const CInputStyle::FontSlots& slots = r.style->Slots();
  const std::uint16_t text = r.caret->Input().caretAttrs.fontId;
  int slot = item == kItemRomanFontName ? CInputStyle::kSlotRoman : CInputStyle::kSlotJapanese;
  if (item == kItemFontName) {
    // The text's font at the caret says which script the name is asked of.
    platform::TexFontBlock info;
    const bool japanese = text != CInputStyle::kNoFont && r.fonts &&
                          r.fonts->GetFontInfoBlock(static_cast<std::int16_t>(text), info) &&
                          CEditAttrText::FontSuitsKind(info, kFontKindJapanese);
    slot = japanese ? CInputStyle::kSlotJapanese : CInputStyle::kSlotRoman;
  }
  const auto s = static_cast<std::size_t>(slot);
  const bool own = pending.fontId != CInputStyle::kNoFont && slots.fonts[s] != CInputStyle::kNoFont;
  if (mode == kModeState) {
    std::int32_t state = 1;
    if (own) state = item == kItemFontName ? 0 : slots.markers[s];
    return void(result.SetLong(state));
  }
  const auto font = static_cast<std::int16_t>(own ? slots.fonts[s] : text);
  std::u16string name;
  bool named = false;
  if (r.fonts && font >= 0) {
    named = mode == kModeSecondName  ? r.fonts->GetSecondName(font, name)
            : mode == kModeThirdName ? r.fonts->GetThirdName(font, name)
                                     : r.fonts->GetFaceName(font, name);
  }
  if (!named) return;
  automation::MacroStringRef text16(name.c_str());
  result.SetString(text16);
}

void CInputStyleObject::SetFontItem(const Reach& r, int item, const Value& value) {
  if (!r.fonts) return;
  const bool all = item == kItemFontName;
  const int kind = all ? kFontKindAll : item - kItemJapaneseFontName;
  std::int16_t font = 0;
  const CharFontResult found = CEditAttrText::ParseFontArgument(*r.fonts, value, kind, font, nullptr);
  const auto number = static_cast<std::uint16_t>(font);
  CharAttr record = r.style->Record();
  std::uint16_t events = 0;
  if (!all) {
    if (found != kCharFontNumber && found != kCharFontFace) return;
    if (found == kCharFontNumber) {
      // The font brings its own style: the switches go quietly.
      static_cast<void>(CInputStyleItems::Clear(record, kItemItalic, false));
      static_cast<void>(CInputStyleItems::Clear(record, kItemBold, false));  // a switch that is off already stays off
      r.style->SetRecord(record);
    }
    r.style->SetSlot(number, kind);
    r.control->FireInputStyleChanged(CInputStyle::kFontEvents);
    return;
  }
  switch (found) {
    case kCharFontNumber:
    case kCharFontFace: {
      if (found == kCharFontNumber) {
        events |= CInputStyleItems::Clear(record, kItemItalic, false);
        events |= CInputStyleItems::Clear(record, kItemBold, false);
      }
      CInputStyle::FontSlots slots = r.style->Slots();
      if (CInputStyle::DistributeFont(r.fonts, number, slots, true) != 0) {
        record.fontId = number;
        record.flags |= kCharAttrMayDiffer;
      } else {
        record.fontId = CInputStyle::kNoFont;
      }
      r.style->SetSlots(slots);
      break;
    }
    case kCharFontItalic: events |= CInputStyleItems::Set(record, kItemItalic, 1); break;
    case kCharFontBold: events |= CInputStyleItems::Set(record, kItemBold, 1); break;
    case kCharFontBoldItalic:
      events |= CInputStyleItems::Set(record, kItemItalic, 1);
      events |= CInputStyleItems::Set(record, kItemBold, 1);
      break;
    default: return;
  }
  r.style->SetRecord(record);
  if (events) r.control->FireInputStyleChanged(events);
}

void CInputStyleObject::UpdateSizePreset(const Reach& r) {
  if (!r.control->IsCompatibilityMode()) return;
  if (!r.caret->CharScale().Follow(r.style->Scale())) return;
  r.control->ReportCharScale(true);
  r.caret->Redisplay();
}

void CInputStyleObject::MemberGetRuredInputSize(Args&, Value& result) {
  Reach r;
  if (!Find(r)) return;
  const int preset = r.caret->CharScale().Type();
  result.SetLong(kPresetMemberValue[preset >= 0 && preset < 8 ? preset : 0]);
}

void CInputStyleObject::MemberPutRuredInputSize(Args& args, Value&) {
  Reach r;
  if (!Find(r) || args.GetCount() == 0) return;
  const std::int32_t member = args.GetArg(0)->ToLong();
  r.caret->CharScale().Select(member >= 1 && member <= 7 ? kPresetOfMemberValue[member] : kCharScaleCustom);
  r.style->ApplySizePreset(r.caret->CharScale());
  // Placed again to be shown anew, not to take the input from the caret: the
  // chosen preset stays applied in either mode. A refused placement leaves
  // the caret where it stood.
  static_cast<void>(r.caret->PlaceAgainKeepingInput());
  r.control->ReportCharScale(true);
}

void CInputStyleObject::MemberShiftRuredInputSize(Args& args, Value&) {
  Reach r;
  if (!Find(r)) return;
  if ((r.control->GetDocumentStateFlags() & 0x3u) != 0) return;
  const std::int32_t shift = panes::LastArg(args).ToLong();
  static_cast<void>(r.caret->CharScale().Step(shift == 2, shift == 4, r.style->Scale()));  // read back below
  r.style->ApplySizePreset(r.caret->CharScale());
  r.caret->Redisplay();
  r.control->ReportCharScale(true);
}

namespace {

using namespace platform;
using namespace children;
using I = CInputStyleObject;

inline constexpr UvraParams kModeAndValue{0, 2, nullptr};

template <int Item>
inline constexpr UvraEntry kGetItem{Fn<I, &I::template MemberGetItem<Item>>, &kMin0, &kOptional<1>, kTypesAny};
template <int Item>
inline constexpr UvraEntry kPutItem{Fn<I, &I::template MemberPutItem<Item>>, &kMin0, &kModeAndValue, kTypesPutAny};
constexpr UvraEntry kGetNothing{Fn<I, &I::MemberNothing>, &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kPutNothing{Fn<I, &I::MemberNothing>, &kMin0, &kModeAndValue, kTypesPutAny};
constexpr UvraEntry kParent{Fn<I, &I::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetRuredInputSize{Fn<I, &I::MemberGetRuredInputSize>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kPutRuredInputSize{Fn<I, &I::MemberPutRuredInputSize>, &kMin0, &kModeAndValue, kTypesPutAny};
constexpr UvraEntry kShiftRuredInputSize{Fn<I, &I::MemberShiftRuredInputSize>, &kMin0, &kOneArg, kTypesNone};

template <int Item>
constexpr Row ItemRow(const char16_t* name) {
  return {name, &kGetItem<Item>, &kPutItem<Item>};
}

constexpr Row kInputStyleRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kParent},
    ItemRow<kItemCharSize>(u"CharSize"),
    ItemRow<kItemCharAdjustment>(u"CharAdjustment"),
    ItemRow<kItemCharVRatio>(u"CharVRatio"),
    ItemRow<kItemCharHRatio>(u"CharHRatio"),
    ItemRow<kItemFontName>(u"FontName"),
    ItemRow<kItemItalic>(u"Italic"),
    ItemRow<kItemBold>(u"Bold"),
    ItemRow<kItemJapaneseFontName>(u"JapaneseFontName"),
    {u"KanaFontName", &kGetNothing, &kPutItem<kItemKanaFontName>},
    ItemRow<kItemRomanFontName>(u"RomanFontName"),
    {u"NumericFontName", &kGetNothing, &kPutItem<kItemNumericFontName>},
    ItemRow<kItemUnderLine>(u"UnderLine"),
    ItemRow<kItemPattern>(u"Pattern"),
    ItemRow<kItemUpperLine>(u"UpperLine"),
    ItemRow<kItemStrikeThrough>(u"StrikeThrough"),
    ItemRow<kItemCharBorder>(u"CharBorder"),
    ItemRow<kItemOpenFaceEdge>(u"OpenFaceEdge"),
    ItemRow<kItemOpenFacePattern>(u"OpenFacePattern"),
    ItemRow<kItemReverse>(u"Reverse"),
    ItemRow<kItemRotateAngle>(u"RotateAngle"),
    ItemRow<kItemCharColor>(u"CharColor"),
    ItemRow<kItemShadow>(u"Shadow"),
    ItemRow<kItemShadowColor>(u"ShadowColor"),
    ItemRow<kItemAsideDot>(u"AsideDot"),
    ItemRow<kItemDecoColor>(u"DecoColor"),
    {u"SlantVAngle", &kGetNothing, &kPutNothing},
    {u"SlantHAngle", &kGetNothing, &kPutNothing},
    {u"BoldEdge", &kGetNothing, &kPutNothing},
    {u"AbsCharSpace", &kGetNothing, &kPutNothing},
    {u"RelCharSpace", &kGetNothing, &kPutNothing},
    {u"AbsBaseShift", &kGetNothing, &kPutNothing},
    {u"RelBaseShift", &kGetNothing, &kPutNothing},
    {u"Closeness", &kGetNothing, &kPutNothing},
    {u"ProhibitDivide", &kGetNothing, &kPutNothing},
    {u"xovRuredInputSize", &kGetRuredInputSize, &kPutRuredInputSize},
    {u"xovShiftRuredInputSize", &kShiftRuredInputSize, nullptr, kUvraKindMethod},
};
constexpr IID kInputStyleIid{0x3B6E0D52, 0x7C19, 0x4F2A, {0x9E, 0x41, 0x0D, 0x5A, 0x28, 0xB7, 0x63, 0xC1}};

}  // namespace

const UvraClassInfo& InputStyleObjectClassInfo() { return ClassTable<kInputStyleRows, kInputStyleIid>::info; }

}  // namespace mavo::ovmavo
