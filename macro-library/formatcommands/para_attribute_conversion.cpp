#include "macro-library/formatcommands/para_attribute_conversion.h"

#include <cstdint>

#include "editor-control/automation/macro_value.h"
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

}  // namespace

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
