/*
 * Turns macro arguments into the field records of the edit commands. Head reads the three
 * arguments that all records share, CharacterField and NamedField build on it, and NumberField
 * extends a character record with a run of 16-bit values. Records hold bare pointers to text owned
 * by the caller's Texts, which must therefore outlive them. CheckCommand stands apart and splits
 * one value into a command and its extras.
 */
#include "editor-control/shell/document/elements/field_arguments.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo::field_args {
namespace {

FieldHead Head(const automation::MacroArgList& args, Texts& texts) {
  FieldHead h;
  h.keyword = texts.Arg(args, 0);
  h.assignment = Short(args, 1);
  h.position = Short(args, 2);
  return h;
}

}  // namespace

// Appending to a deque leaves the earlier strings where they are, so pointers already handed out
// stay valid; a vector could move short strings, whose characters lie inside the string object.
const char16_t* Texts::Arg(const automation::MacroArgList& args, std::uint32_t i) {
  held_.push_back(panes::ArgText(*args.GetArgNamed(i)));
  return held_.back().c_str();
}

std::int16_t Short(const automation::MacroArgList& args, std::uint32_t i) { return args.GetArgNamed(i)->ToShort(); }
std::int32_t Long(const automation::MacroArgList& args, std::uint32_t i) { return args.GetArgNamed(i)->ToLong(); }
std::int16_t Index(const automation::MacroArgList& args, std::uint32_t i) {
  return static_cast<std::int16_t>(Short(args, i) - 1);
}

// The insert specification is read from argument 3 under any layout; only the insert item moves.
CharacterFieldRecord CharacterField(const automation::MacroArgList& args, Texts& texts, Layout layout) {
  CharacterFieldRecord r;
  r.head = Head(args, texts);
  r.insertSpecification = args.GetArgNamed(3)->ToBool() ? 1 : 0;
  r.insertItem = Short(args, layout.insertItem);
  return r;
}

NumberFieldRecord NumberField(const automation::MacroArgList& args, Texts& texts, std::uint32_t count,
                              std::uint32_t choices, Layout layout) {
  NumberFieldRecord r;
  r.common = CharacterField(args, texts, layout);
  r.count = static_cast<std::int32_t>(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Bit i of choices belongs to value i, not to argument i. With kNumeralChoices and the default
    // layout, i = 3 reads argument 8 and its bit is set, so 3 is stored as 2; i = 2 reads argument
    // 7 unchanged. The caller keeps count within the record's values.
    const bool choice = (choices >> i) & 1u;
    r.values[i] = choice ? Index(args, layout.firstValue + i) : Short(args, layout.firstValue + i);
  }
  return r;
}

NamedFieldRecord NamedField(const automation::MacroArgList& args, Texts& texts) {
  NamedFieldRecord r;
  r.head = Head(args, texts);
  r.name = texts.Arg(args, 3);
  return r;
}

// When this returns false, extras is empty and command keeps its earlier value. An array of 7, 1,
// 2 gives command 7 and extras 1, 2; its elements are converted without a type check.
bool CheckCommand(const automation::MacroValue& arg, std::int32_t& command, std::vector<std::int32_t>& extras) {
  extras.clear();
  const std::uint32_t type = arg.Type();
  if (type == platform::kMacroByte || type == platform::kMacroShort || type == platform::kMacroLong) {
    command = arg.ToLong();
    return true;
  }
  if (type != platform::kMacroArray || platform::MacroArrayCount(arg) == 0) return false;
  const std::uint32_t n = platform::MacroArrayCount(arg);
  for (std::uint32_t i = 0; i < n; ++i) {
    automation::MacroValue v;
    v.CopyViewDeref(automation::MacroArray::InOrder(arg, i));
    if (i == 0) {
      command = v.ToLong();
    } else {
      extras.push_back(v.ToLong());
    }
  }
  return true;
}

}  // namespace mavo::ovmavo::field_args
