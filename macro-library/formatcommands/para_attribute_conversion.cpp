#include "macro-library/formatcommands/para_attribute_conversion.h"

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kListUnchanged = 1;
constexpr std::int32_t kCheckUnchanged = 2;
constexpr std::int32_t kRelativeUnit = 4;
// "Content" 8 is the editor's content-line code 0.
constexpr std::int32_t kContentZeroPosition = 8;
// Line-spacing TYPE 7 is a given amount; 1 to 6 the kinds 5 down to 0.
constexpr std::int32_t kGivenSpacing = 7;
constexpr std::int32_t kLastNumberedKind = 6;
constexpr double kLineLengthScale = 0.1;

enum Element : std::int32_t {
  kAlignment = 1, kLineEndType = 2, kAbsIndentFirst = 3, kRelIndentFirst = 7, kLineSpacingType = 11,
  kAbsLineSpacing = 12, kRelLineSpacing = 13, kAbsParaTop = 14, kAbsParaBottom = 15, kRelParaTop = 16,
  kRelParaBottom = 17, kBasePosition = 18, kContentLine = 19, kChainedLine = 20, kCommentLine = 21, kLineLength = 22,
  kAbsFreeTab = 23, kRelFreeTab = 24,
};

void Put(MacroValueRecord& a, std::int32_t i, std::int32_t v) { SetAttrLong(a, {i}, v); }
void Clear(MacroValueRecord& a, std::int32_t first, std::int32_t last) {
  for (std::int32_t i = first; i <= last; ++i) SetAttrEmpty(a, {i});
}
void Copy(MacroValueRecord& a, std::int32_t i, const MacroValueRecord& d, AttrPath from) {
  SetAttrCopy(a, {i}, AttrElement(d, from));
}

constexpr const char16_t* kIndentKeys[] = {u"head", u"end", u"headshift", u"endshift"};

std::int32_t Flag(const MacroValueRecord& f, const char16_t* key) { return AttrMixed(f, key) == 0 ? 1 : 0; }

// An absolute amount turns the relative unit 4 (or a unit that cannot be
// read) into 0; another unit chosen stays.
void LeaveRelativeUnit(MacroValueRecord& d, AttrPath unit) {
  if (AttrLongOr(d, unit, kRelativeUnit) == kRelativeUnit) SetAttrLong(d, unit, 0);
}

void ConvertToDialogFunction(automation::MacroArgList& args, MacroValue&) {
  MacroValue view;
  MacroValueRecord* dialog = DialogValuesArgument(args, view);
  if (!dialog) return;
  ConvertParaAttributesToDialog(*dialog, *args.GetArgNamed(1), *args.GetArgNamed(2));
}

}  // namespace

void ConvertParaAttributesToDialog(MacroValueRecord& d, const MacroValueRecord& v, const MacroValueRecord& f) {
  for (const char16_t* k : {u"Alignment", u"LineEndType", u"BasePosition"}) {
    SetAttrLong(d, {k}, AttrMixed(f, k) == 0 ? AttrLong(v, {k}) + 2 : kListUnchanged);
  }
  SetAttrLong(d, {u"Indent", u"Flag"}, Flag(f, u"Indent"));
  const bool absoluteIndent = AttrLong(v, {u"Indent", u"unit"}) != 0;
  if (absoluteIndent) {
    if (AttrLong(d, {u"Indent", u"UNT"}) == kRelativeUnit) SetAttrLong(d, {u"Indent", u"UNT"}, 0);
  } else {
    SetAttrLong(d, {u"Indent", u"UNT"}, kRelativeUnit);
  }
  for (std::int32_t i = 1; i <= 4; ++i) {
    SetAttrDouble(d, {u"Indent", i, absoluteIndent ? u"ABS" : u"REL"}, AttrDouble(v, {u"Indent", kIndentKeys[i - 1]}));
  }
  SetAttrLong(d, {u"LineSpacing", u"Flag"}, Flag(f, u"LineSpacing"));
  const std::int32_t kind = AttrLong(v, {u"LineSpacing", u"TYPE"});
  std::int32_t type = kGivenSpacing;
  if (kind >= 0 && kind <= kLastNumberedKind - 1) {
    type = kLastNumberedKind - kind;
  } else if (kind == kLastNumberedKind) {
    type = kGivenSpacing + 1;
  } else if (kind == kGivenSpacing) {
    LeaveRelativeUnit(d, {u"LineSpacing", u"Value", u"UNT"});
    SetAttrDouble(d, {u"LineSpacing", u"Value", u"ABS"}, AttrDouble(v, {u"LineSpacing", u"Value"}));
  } else if (kind == kGivenSpacing + 1) {
    SetAttrLong(d, {u"LineSpacing", u"Value", u"UNT"}, kRelativeUnit);
    SetAttrDouble(d, {u"LineSpacing", u"Value", u"REL"}, AttrDouble(v, {u"LineSpacing", u"Value"}));
  }
  SetAttrLong(d, {u"LineSpacing", u"Value", u"TYPE"}, type);
  SetAttrLong(d, {u"ParaSpacing", u"Flag"}, Flag(f, u"ParaTop"));
  const bool absoluteSpace = AttrLong(v, {u"ParaTop", u"unit"}) != 0;
  const double above = AttrDouble(v, {u"ParaTop", u"Value"});
  const double below = AttrDouble(v, {u"ParaBottom", u"Value"});
  if (absoluteSpace) {
    LeaveRelativeUnit(d, {u"ParaSpacing", u"UNT"});
  } else {
    SetAttrLong(d, {u"ParaSpacing", u"UNT"}, kRelativeUnit);
  }
  SetAttrDouble(d, {u"ParaSpacing", 1, absoluteSpace ? u"ABS" : u"REL"}, above);
  SetAttrDouble(d, {u"ParaSpacing", 2, absoluteSpace ? u"ABS" : u"REL"}, below);
  const std::int32_t content = AttrLong(v, {u"ContentLine"});
  SetAttrLong(d, {u"Content"},
              AttrMixed(f, u"ContentLine") != 0 ? kListUnchanged : content == 0 ? kContentZeroPosition : content + 1);
  for (const char16_t* k : {u"ChainedLine", u"CommentLine"}) {
    if (AttrMixed(f, k) == 0) {
      SetAttrCopy(d, {k}, AttrElement(v, {k}));
    } else {
      SetAttrLong(d, {k}, kCheckUnchanged);
    }
  }
  SetAttrLong(d, {u"LineLength", u"Flag"}, Flag(f, u"LineLength"));
  SetAttrDouble(d, {u"LineLength", u"Value"}, AttrDouble(v, {u"LineLength"}) / kLineLengthScale);
  SetAttrLong(d, {u"CharSize", u"Flag"}, Flag(f, u"CharSize"));
  SetAttrDouble(d, {u"CharSize", u"Value", u"ABS"}, AttrDouble(v, {u"CharSize"}));
  SetAttrLong(d, {u"Tab", u"Flag"}, Flag(f, u"Tab"));
  const bool absoluteTabs = AttrLong(v, {u"Tab", u"unit"}) != 0;
  const MacroValueRecord& list = AttrElement(v, {u"Tab", u"Value"});
  if (absoluteTabs) {
    LeaveRelativeUnit(d, {u"Tab", u"Value", u"UNT"});
  } else {
    SetAttrLong(d, {u"Tab", u"Value", u"UNT"}, kRelativeUnit);
  }
  SetAttrCopy(d, {u"Tab", u"List", absoluteTabs ? u"ABS" : u"REL"}, list);
}

void BindParaAttributeConversionFunctions() {
  static_cast<void>(BindLibraryFunction(u"CNVPARAATTRAPTODLG", &ConvertToDialogFunction));
}

void BuildSetParaAttributeArgs(const MacroValueRecord& d, MacroValue& a) {
  a.Reset();
  a.MakeArray();
  for (const auto& [key, element] : {std::pair{u"Alignment", kAlignment}, std::pair{u"LineEndType", kLineEndType},
                                     std::pair{u"BasePosition", kBasePosition}}) {
    const std::int32_t n = AttrLong(d, {key});
    if (n == kListUnchanged) {
      SetAttrEmpty(a, {element});
    } else {
      Put(a, element, n - 2);
    }
  }
  Clear(a, kAbsIndentFirst, kRelIndentFirst + 3);
  if (AttrBool(d, {u"Indent", u"Flag"})) {
    const bool relative = AttrLong(d, {u"Indent", u"UNT"}) == kRelativeUnit;
    for (std::int32_t i = 1; i <= 4; ++i) {
      Copy(a, (relative ? kRelIndentFirst : kAbsIndentFirst) + i - 1, d, {u"Indent", i, relative ? u"REL" : u"ABS"});
    }
  }
  Clear(a, kLineSpacingType, kRelLineSpacing);
  if (AttrBool(d, {u"LineSpacing", u"Flag"})) {
    const std::int32_t type = AttrLong(d, {u"LineSpacing", u"Value", u"TYPE"});
    if (type == kGivenSpacing) {
      const bool relative = AttrLong(d, {u"LineSpacing", u"Value", u"UNT"}) == kRelativeUnit;
      Copy(a, relative ? kRelLineSpacing : kAbsLineSpacing, d, {u"LineSpacing", u"Value", relative ? u"REL" : u"ABS"});
    } else {
      Put(a, kLineSpacingType, type >= 1 && type <= kLastNumberedKind ? kLastNumberedKind - type : kLastNumberedKind);
    }
  }
  Clear(a, kAbsParaTop, kRelParaBottom);
  if (AttrBool(d, {u"ParaSpacing", u"Flag"})) {
    const bool relative = AttrLong(d, {u"ParaSpacing", u"UNT"}) == kRelativeUnit;
    const char16_t* unit = relative ? u"REL" : u"ABS";
    Copy(a, relative ? kRelParaTop : kAbsParaTop, d, {u"ParaSpacing", 1, unit});
    Copy(a, relative ? kRelParaBottom : kAbsParaBottom, d, {u"ParaSpacing", 2, unit});
  }
  const std::int32_t content = AttrLong(d, {u"Content"});
  if (content == kListUnchanged) {
    SetAttrEmpty(a, {kContentLine});
  } else {
    Put(a, kContentLine, content == kContentZeroPosition ? 0 : content - 1);
  }
  for (const auto& [key, element] : {std::pair{u"ChainedLine", kChainedLine}, std::pair{u"CommentLine", kCommentLine}}) {
    const std::int32_t n = AttrLong(d, {key});
    if (n == kCheckUnchanged) {
      SetAttrEmpty(a, {element});
    } else {
      Put(a, element, n);
    }
  }
  if (AttrBool(d, {u"LineLength", u"Flag"})) {
    SetAttrDouble(a, {kLineLength}, AttrDouble(d, {u"LineLength", u"Value"}) * kLineLengthScale);
  } else {
    SetAttrEmpty(a, {kLineLength});
  }
  Clear(a, kAbsFreeTab, kRelFreeTab);
  if (AttrBool(d, {u"Tab", u"Flag"})) {
    const bool relative = AttrLong(d, {u"Tab", u"Value", u"UNT"}) == kRelativeUnit;
    const MacroValueRecord& list = AttrElement(d, {u"Tab", u"List", relative ? u"REL" : u"ABS"});
    if (platform::MacroTypeOf(list.tag) == platform::kMacroArray) {
      SetAttrCopy(a, {relative ? kRelFreeTab : kAbsFreeTab}, list);
    }
  }
  if (AttrBool(d, {u"CharSize", u"Flag"})) {
    Copy(a, kParaCharSizeElement, d, {u"CharSize", u"Value", u"ABS"});
  } else {
    SetAttrEmpty(a, {kParaCharSizeElement});
  }
}

}  // namespace mavo::mavolib
