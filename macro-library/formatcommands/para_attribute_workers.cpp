#include "macro-library/formatcommands/para_attribute_workers.h"

#include <array>
#include <cstdint>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/para_attribute_conversion.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kRecordSet = 642;
constexpr std::int32_t kRecordCancel = 640;
constexpr std::int32_t kRelativeUnit = 4;
constexpr std::int32_t kRecordedRelative = 100;
constexpr std::int32_t kRecordedRelativeList = 101;
constexpr std::int32_t kRecordedAbsolute = 1;
constexpr std::int32_t kMostTabStops = 32;
constexpr std::int32_t kRemoveMode = 2;

// CancelParaAttribute's 12 switches: the cancel flag each takes (5 twice:
// both paragraph spaces); flag 11 goes to the character size.
constexpr std::array<std::int32_t, 12> kCancelFlagOfSlot{1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 12};
constexpr std::int32_t kCharSizeCancelFlag = 11;
constexpr std::int32_t kRecordedCancelFlags = 12;

bool Given(const MacroValueRecord& v) { return platform::MacroTypeOf(v.tag) != platform::kMacroEmpty; }

void RecordTabs(RecordedStatement& a, const MacroValueRecord& d) {
  const bool relative = AttrLong(d, {u"Tab", u"Value", u"UNT"}) == kRelativeUnit;
  const MacroValueRecord& list = AttrElementOr(d, {u"Tab", u"List", relative ? u"REL" : u"ABS"});
  MacroValue positions;
  positions.MakeArray();
  for (std::int32_t k = 1; k <= kMostTabStops && HasAttr(list, {k}); ++k) {
    const MacroValue& p = static_cast<const MacroValue&>(AttrElement(list, {k}));
    if (p.ToDouble() == 0) break;
    if (relative) {
      SetAttrCopy(positions, {k}, p);
    } else {
      SetAttrDouble(positions, {k}, RoundedMillimetres(p.ToDouble()));
    }
  }
  a.Copy(20, positions);
  a.Double(21, relative ? kRecordedRelativeList : kRecordedAbsolute);
}

// The statement of the paragraph dialog values D the set applied.
void RecordSet(const MacroValueRecord& d) {
  RecordedStatement a;
  const std::int32_t alignment = AttrLong(d, {u"Alignment"});
  if (alignment != 1) a.Long(1, alignment == 5 ? 10 : alignment - 1);
  const std::int32_t lineEnd = AttrLong(d, {u"LineEndType"});
  if (lineEnd != 1) a.Long(2, lineEnd - 2);
  if (AttrLong(d, {u"Indent", u"Flag"}) == 1) {
    const bool relative = AttrLong(d, {u"Indent", u"UNT"}) == kRelativeUnit;
    for (std::int32_t i = 1; i <= 4; ++i) {
      if (relative) {
        a.Double(2 + i, AttrDouble(d, {u"Indent", i, u"REL"}));
      } else {
        a.Text(2 + i, MillimetreText(AttrDouble(d, {u"Indent", i, u"ABS"})));
      }
    }
    a.Long(7, relative ? kRecordedRelativeList : kRecordedAbsolute);
  }
  if (AttrLong(d, {u"LineSpacing", u"Flag"}) == 1) {
    const std::int32_t t = AttrLong(d, {u"LineSpacing", u"Value", u"TYPE"});
    a.Long(8, t == 7 ? 100 : t == 8 ? 7 : t);
    if (t == 7) {
      const bool relative = AttrLong(d, {u"LineSpacing", u"Value", u"UNT"}) == kRelativeUnit;
      a.Text(9, MillimetreText(AttrDouble(d, {u"LineSpacing", u"Value", relative ? u"REL" : u"ABS"})));
      a.Long(10, relative ? kRecordedRelative : kRecordedAbsolute);
    }
  }
  if (AttrLong(d, {u"ParaSpacing", u"Flag"}) == 1) {
    const bool relative = AttrLong(d, {u"ParaSpacing", u"UNT"}) == kRelativeUnit;
    for (std::int32_t i = 1; i <= 2; ++i) {
      a.Text(10 + i, MillimetreText(AttrDouble(d, {u"ParaSpacing", i, relative ? u"REL" : u"ABS"})));
    }
    a.Long(13, relative ? kRecordedRelative : kRecordedAbsolute);
  }
  const std::int32_t base = AttrLong(d, {u"BasePosition"});
  if (base != 1) a.Long(14, base - 1);
  const std::int32_t content = AttrLong(d, {u"Content"});
  if (content != 1) a.Long(15, content == 8 ? 0 : content - 1);
  std::int32_t element = 16;
  for (const char16_t* k : {u"ChainedLine", u"CommentLine"}) {
    const std::int32_t n = AttrLong(d, {k});
    if (n != 2) a.Long(element, n);
    ++element;
  }
  if (AttrLong(d, {u"LineLength", u"Flag"}) == 1) a.Double(18, AttrDouble(d, {u"LineLength", u"Value"}) * 0.1);
  if (AttrLong(d, {u"CharSize", u"Flag"}) == 1) {
    a.Text(19, PointText(AttrDouble(d, {u"CharSize", u"Value", u"ABS"})));
  }
  if (AttrLong(d, {u"Tab", u"Flag"}) == 1) RecordTabs(a, d);
  a.Record(kRecordSet);
}

// visit(paragraph) for the paragraph style of Ranges(1) .. Ranges(Count).
template <typename Visit>
void ForEachRangeParagraph(Visit visit) {
  ForEachRangeByIndex([&](platform::IUvraObject* range) {
    MacroObjectRef holder;
    if (platform::IUvraObject* paragraph = GetObjectProperty(range, u"Paragraph", holder)) visit(paragraph);
    return true;
  });
}

void PutCharSize(platform::IUvraObject* paragraph, MacroCallArgs args) {
  MacroObjectRef holder;
  platform::IUvraObject* style = GetObjectProperty(paragraph, u"CharStyle", holder);
  static_cast<void>(PutPropertyByName(style, u"CharSize", args));
}

}  // namespace

void SetParaAttributesFromDialog(const MacroValueRecord& argument) {
  BusyWork busy;
  try {
    if (!static_cast<const MacroValue&>(AttrElementOr(argument, {1})).ToBool()) return;
    const MacroValueRecord& dialogValues = AttrElementOr(argument, {2});
    MacroValue p;
    BuildSetParaAttributeArgs(dialogValues, p);
    std::array<std::u16string, kParaSetArguments> keep;
    std::array<MacroCallArg, kParaSetArguments> args;
    for (std::int32_t i = 0; i < kParaSetArguments; ++i) {
      const MacroValueRecord& v = AttrElementOr(p, {i + 1});
      args[static_cast<std::size_t>(i)] = platform::MacroTypeOf(v.tag) == platform::kMacroArray
                                               ? MacroCallArg::Array(&v)
                                               : ValueAsArg(v, keep[static_cast<std::size_t>(i)]);
    }
    const MacroValueRecord& size = AttrElementOr(p, {kParaCharSizeElement});
    std::u16string sizeKeep;
    const MacroCallArg sizeArg = ValueAsArg(size, sizeKeep);
    ForEachRangeParagraph([&](platform::IUvraObject* paragraph) {
      static_cast<void>(CallMethodByNameV(paragraph, u"SetParaAttribute", nullptr, kParaSetArguments, args.data()));
      if (Given(size)) PutCharSize(paragraph, {sizeArg});
    });
    if (IsMacroRecording()) RecordSet(dialogValues);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void CancelParaAttributesOnRanges(const MacroValueRecord& argument) {
  BusyWork busy;
  try {
    const MacroValueRecord& flags = AttrElementOr(argument, {2});
    std::array<std::u16string, kCancelFlagOfSlot.size()> keep;
    std::array<MacroCallArg, kCancelFlagOfSlot.size()> args;
    for (std::size_t i = 0; i < kCancelFlagOfSlot.size(); ++i) {
      args[i] = ValueAsArg(AttrElementOr(flags, {kCancelFlagOfSlot[i]}), keep[i]);
    }
    std::u16string sizeKeep;
    const MacroCallArg size = ValueAsArg(AttrElementOr(flags, {kCharSizeCancelFlag}), sizeKeep);
    ForEachRangeParagraph([&](platform::IUvraObject* paragraph) {
      static_cast<void>(CallMethodByNameV(paragraph, u"CancelParaAttribute", nullptr,
                                          static_cast<std::uint32_t>(args.size()), args.data()));
      PutCharSize(paragraph, {MacroCallArg::Long(kRemoveMode), size});
    });
    if (!IsMacroRecording()) return;
    RecordedStatement a;
    for (std::int32_t k = 1; k <= kRecordedCancelFlags; ++k) {
      a.Bool(k, static_cast<const MacroValue&>(AttrElementOr(flags, {k})).ToBool());
    }
    a.Record(kRecordCancel);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

}  // namespace mavo::mavolib
