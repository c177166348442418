/*
 * Fills two nested keyed arrays with fixed starting values for the character and paragraph
 * attribute dialogs and binds the macro functions that return them. A small builder gathers
 * elements in one group, then hands the finished group to its parent. The same few builders serve
 * group after group, because a handover leaves the inner one empty. The finished root moves into
 * the caller's value. No state outlives a call, so repeated calls give equal arrays.
 */
#include "macro-library/formatcommands/dialog_value_arrays.h"

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroValue;

namespace {

constexpr char16_t kUnchanged[] = u"変更しない";
// The grey of a shadow: red, green and blue 128.
constexpr std::int32_t kShadowGrey = 0x808080;

// A group under construction: its elements are stored in the order given,
// and the group goes into its parent whole.
class Group {
 public:
  Group() { value_.MakeArray(); }
  // Each setter wraps its value in a fresh element, stores it under the key and returns the group
  // itself, so calls chain and keys go in from left to right.
  Group& Long(const char16_t* key, std::int32_t v) {
    MacroValue e;
    e.SetLong(v);
    MacroArray::SetByKey(value_, key, e);
    return *this;
  }
  Group& Double(const char16_t* key, double v) {
    MacroValue e;
    e.SetDouble(v);
    MacroArray::SetByKey(value_, key, e);
    return *this;
  }
  Group& Bool(const char16_t* key, bool v) {
    MacroValue e;
    e.SetBool(v ? 1 : 0);
    MacroArray::SetByKey(value_, key, e);
    return *this;
  }
  Group& Text(const char16_t* key, const char16_t* v) {
    MacroValue e;
    e.SetString(automation::MacroStringRef(v));
    MacroArray::SetByKey(value_, key, e);
    return *this;
  }
  // The key is present but its value stays empty, which differs from leaving the key out.
  Group& Empty(const char16_t* key) {
    MacroValue e;
    MacroArray::SetByKey(value_, key, e);
    return *this;
  }
  // The inner group moves in; it is left a new empty group.
  Group& Sub(const char16_t* key, Group& inner) {
    MacroArray::SetByKey(value_, key, inner.value_);
    inner.Renew();
    return *this;
  }
  Group& Sub(std::int32_t index, Group& inner) {
    MacroArray::SetByIndex(value_, index, inner.value_);
    inner.Renew();
    return *this;
  }
  // The inner group stored again: a copy of its own.
  Group& SubCopy(std::int32_t index, const Group& inner) {
    // The duplicate is made first and stored in place of the inner group, which keeps its elements
    // for the next SubCopy or the final Sub.
    MacroValue copy;
    platform::MacroCopyValue(copy, inner.value_);
    MacroArray::SetByIndex(value_, index, copy);
    return *this;
  }
  Group& SubCopy(const char16_t* key, const Group& inner) {
    MacroValue copy;
    platform::MacroCopyValue(copy, inner.value_);
    MacroArray::SetByKey(value_, key, copy);
    return *this;
  }
  // The target is cleared before the move, so nothing it held earlier survives, and the group can
  // be filled again afterwards.
  void MoveInto(MacroValue& out) {
    out.Reset();
    platform::MacroMoveValue(out, value_);
    Renew();
  }

 private:
  // Without a new array here, keys of one group would leak into the next: V and H from Ratio would
  // turn up in CharColor.
  void Renew() {
    value_.Reset();
    value_.MakeArray();
  }
  MacroValue value_;
};

void CharAttributeInitFunction(MacroArgList&, MacroValue& result) { BuildCharAttributeDialogValues(result); }
void ParaAttributeInitFunction(MacroArgList&, MacroValue& result) { BuildParaAttributeDialogValues(result); }

}  // namespace

void BuildCharAttributeDialogValues(MacroValue& out) {
  Group root, work, inner;
  work.Text(u"Face", kUnchanged).Text(u"Style", kUnchanged);
  // The copy has to come before the move. Sub empties work, so with the order reversed
  // JapaneseFont would receive a group without Face and Style.
  root.SubCopy(u"JapaneseFont", work).Sub(u"ANSIFont", work);
  inner.Double(u"ABS", 3.7).Long(u"UNT", 2);
  work.Long(u"Flag", 0).Sub(u"Value", inner);
  root.Sub(u"CharSize", work);
  inner.Double(u"ABS", 0.3).Long(u"REL", 10).Long(u"UNT", 4);
  work.Long(u"Flag", 0).Sub(u"Value", inner);
  root.Sub(u"CharSpace", work);
  inner.Long(u"ABS", 0).Long(u"REL", 0).Long(u"UNT", 4);
  work.Long(u"Flag", 0).Sub(u"Value", inner);
  root.Sub(u"BaseShift", work);
  work.Long(u"Flag", 0).Long(u"V", 100).Long(u"H", 100);
  root.Sub(u"Ratio", work);
  root.Bool(u"Mode", false).Long(u"Adjustment", 2);
  // Flag is a boolean in the three colour groups and a long in the others, so a changed entry
  // needs the setter of its own group.
  work.Bool(u"Flag", true).Long(u"Value", 0);
  root.Sub(u"CharColor", work);
  work.Bool(u"Flag", true).Long(u"Value", 0);
  root.Sub(u"DecoColor", work);
  work.Bool(u"Flag", true).Long(u"Value", kShadowGrey);
  root.Sub(u"ShadowColor", work);
  work.Long(u"Flag", 0).Long(u"Value", 90);
  root.Sub(u"Rotate", work);
  root.Long(u"AsideDot", 1).Long(u"Reverse", 2).Long(u"Open", 2).Long(u"Shadow", 2);
  root.Long(u"UnderLine", 1).Long(u"StrikeThrough", 1).Long(u"UpperLine", 1).Long(u"CharBorder", 1);
  root.Long(u"PATTERN", 1);
  root.MoveInto(out);
}

void BuildParaAttributeDialogValues(MacroValue& out) {
  Group root, work, member;
  root.Long(u"Alignment", 1).Long(u"LineEndType", 1);
  work.Long(u"Flag", 0).Long(u"UNT", 4);
  member.Long(u"ABS", 7).Long(u"REL", 4);
  work.Sub(1, member);
  member.Long(u"ABS", 0).Long(u"REL", 0);
  // Indent gets four numbered members: 1 holds 7 and 4, while 2, 3 and 4 hold zeros. The last one
  // is moved rather than copied, which leaves member empty for LineSpacing.
  work.SubCopy(2, member).SubCopy(3, member).Sub(4, member);
  root.Sub(u"Indent", work);
  member.Long(u"TYPE", 1).Long(u"UNT", 0).Long(u"ABS", 8).Long(u"REL", 100);
  work.Long(u"Flag", 0).Sub(u"Value", member);
  root.Sub(u"LineSpacing", work);
  work.Long(u"Flag", 0).Long(u"UNT", 4);
  member.Long(u"ABS", 0).Long(u"REL", 0);
  work.SubCopy(1, member).Sub(2, member);
  root.Sub(u"ParaSpacing", work);
  root.Long(u"BasePosition", 1).Long(u"Content", 1).Long(u"ChainedLine", 2).Long(u"CommentLine", 2);
  work.Long(u"Flag", 0).Long(u"Value", 400);
  root.Sub(u"LineLength", work);
  member.Double(u"ABS", 3.7).Long(u"UNT", 2);
  work.Long(u"Flag", 0).Sub(u"Value", member);
  root.Sub(u"CharSize", work);
  Group list;
  // List starts with both keys present and no values, beside a Value group that holds the numbers.
  list.Empty(u"ABS").Empty(u"REL");
  member.Long(u"ABS", 1).Long(u"REL", 8).Long(u"UNT", 4);
  work.Long(u"Flag", 0).Sub(u"List", list).Sub(u"Value", member);
  root.Sub(u"Tab", work);
  root.MoveInto(out);
}

void BindDialogValueArrayFunctions() {
  static_cast<void>(BindLibraryFunction(u"__INITDLGCHARATTR", &CharAttributeInitFunction));
  static_cast<void>(BindLibraryFunction(u"__INITDLGPARAATTR", &ParaAttributeInitFunction));
}

}  // namespace mavo::mavolib
