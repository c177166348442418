/*
 * Applies values confirmed in a dialog to the designated ranges and then records one macro
 * statement for them. Each public worker reads its values through Item, fills a slot array in
 * which just the wanted attributes are set, and hands RunRangeWorker two lambdas: the walk that
 * changes the ranges and the builder of the statement's arguments. Paragraph attributes are
 * reached through a range's Paragraph, spacing and base shift through its character style, and the
 * whole-line total through the range itself. The lambdas capture locals by reference, which holds
 * because both run before RunRangeWorker returns.
 */
#include "macro-library/formatcommands/range_attribute_workers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;
using platform::IUvraObject;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kPointUnit = 2;
// The slot counts are the argument counts of SetParaAttribute and SetCharAttribute. Slots are
// counted from 0 and an attribute is chosen purely by its position, so a changed index sets a
// different attribute.
constexpr std::uint32_t kParaSlots = 24;
constexpr std::uint32_t kCharSlots = 29;
constexpr std::size_t kDecoModeSlot = 28;

constexpr std::int32_t kRecordIndent = 722;
constexpr std::int32_t kRecordCharSpace = 1662;
constexpr std::int32_t kRecordBaseShift = 1663;
// Three workers share this statement: its first argument is 8 or 9 for a value and a code from
// LineSpacingCode for a type, and with 8 a third argument of 1 or 2 tells a plain value from a
// whole-line total.
constexpr std::int32_t kRecordLineSpacing = 550;
constexpr std::int32_t kRecordLineLength = 1698;
constexpr std::int32_t kRecordBasePosition = 1666;
constexpr std::int32_t kRecordedAbsolute = 1;
// A statement does not carry kRelativeUnit itself: a relative spacing or base shift is written as
// 100 and a relative indent as 101, while absolute values are written as 1 in both.
constexpr std::int32_t kRecordedRelative = 100;
constexpr std::int32_t kRecordedRelativeIndent = 101;

// The puts that take an attribute off: (2, true).
constexpr std::int32_t kRemoveMode = 2;
constexpr std::int32_t kSetMode = 1;
// These two are choices of the caller, not values put on a paragraph: they select the removing
// form of the put.
constexpr std::int32_t kLineSpacingRemoved = 7;
constexpr std::int32_t kBasePositionRemoved = 3;

// Element 2 of the dialog's data holds the confirmed values, so Item(data, 5) reads element {2,
// 5}.
const MacroValue& Item(const MacroValueRecord& data, std::int32_t i) {
  return static_cast<const MacroValue&>(AttrElementOr(data, {2, i}));
}

// Each slot starts as an empty argument, so a caller fills in the attributes it changes and the
// call still has its full length.
template <std::size_t N>
std::array<MacroCallArg, N> EmptySlots() {
  std::array<MacroCallArg, N> a;
  a.fill(MacroCallArg::Empty());
  return a;
}

// The frame every worker runs: the busy guidance and wait cursor, the walk,
// the statement once the walk is done, the failure shown.
void RunRangeWorker(const std::function<void()>& walk, const std::function<void(RecordedStatement&)>& record,
                    std::int32_t statement) {
  // Declared outside the try, so the busy state still holds while a failure is being shown.
  BusyWork busy;
  try {
    walk();
    // Reached once the walk has ended without an error, so a range that failed leaves no statement
    // behind. Building and recording the statement sit inside the try too, and a runtime error
    // there is shown the same way.
    if (!IsMacroRecording()) return;
    RecordedStatement a;
    record(a);
    a.Record(statement);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

// args must point to at least n arguments, and the same ones are used for each paragraph. before,
// when given, runs on the paragraph ahead of the call; the default is an empty function, which the
// test in the loop skips.
void CallOnEachParagraph(const char16_t* member, std::uint32_t n, const MacroCallArg* args,
                         const std::function<void(IUvraObject* paragraph)>& before = {}) {
  ForEachEnumeratedRange([&](IUvraObject* range) {
    MacroObjectRef holder;
    IUvraObject* paragraph = GetObjectProperty(range, u"Paragraph", holder);
    if (before) before(paragraph);
    static_cast<void>(CallMethodByNameV(paragraph, member, nullptr, n, args));
    return true;
  });
}

// Unlike CallOnEachParagraph this puts a property, and it takes the arguments as a list because
// some properties need a mode ahead of their value.
void PutOnEachParagraph(const char16_t* property, MacroCallArgs args) {
  ForEachEnumeratedRange([&](IUvraObject* range) {
    MacroObjectRef holder;
    static_cast<void>(PutPropertyByName(GetObjectProperty(range, u"Paragraph", holder), property, args));
    return true;
  });
}

// absoluteSlot is the slot of the absolute value and the one after it takes the relative value.
// Character spacing passes 4, so an absolute value goes to slot 4 and a relative one to slot 5;
// base shift passes 6 and uses 6 or 7.
void ApplySpacing(const MacroValueRecord& data, std::size_t absoluteSlot, std::int32_t statement) {
  const bool relative = Item(data, 2).ToLong() == kRelativeUnit;
  auto args = EmptySlots<kCharSlots>();
  args[relative ? absoluteSlot + 1 : absoluteSlot] = MacroCallArg::Double(Item(data, 1).ToDouble());
  args[kDecoModeSlot] = MacroCallArg::Bool(false);
  RunRangeWorker(
      [&] {
        ForEachRangeCharStyle([&](IUvraObject* style) {
          static_cast<void>(CallMethodByNameV(style, u"SetCharAttribute", nullptr, kCharSlots, args.data()));
          return true;
        });
      },
      [&](RecordedStatement& a) {
        a.Long(1, 1);
        // The value is recorded as the dialog gave it, with no conversion; the third argument says
        // how it is to be read.
        a.Copy(2, Item(data, 1));
        a.Long(3, relative ? kRecordedRelative : kRecordedAbsolute);
      },
      statement);
}

// The line spacing statement's code of a type.
std::int32_t LineSpacingCode(std::int32_t type) {
  // Indexed by type: type 0 gives 6, type 5 gives 1, type 6 gives 7, and type 7, the removal,
  // gives 0. A type outside 0 to 7 gives 0 as well.
  constexpr std::array<std::int32_t, 8> kCodes{6, 5, 4, 3, 2, 1, 7, 0};
  return type >= 0 && type < static_cast<std::int32_t>(kCodes.size()) ? kCodes[static_cast<std::size_t>(type)] : 0;
}

}  // namespace

void ApplyIndent(const MacroValueRecord& data) {
  const bool relative = Item(data, 5).ToLong() == kRelativeUnit;
  auto args = EmptySlots<kParaSlots>();
  for (std::int32_t i = 1; i <= 4; ++i) {
    // Absolute indents 1 to 4 land in slots 2 to 5 and relative ones in slots 6 to 9; the third
    // relative indent, for example, goes to 5 + 3 = 8.
    args[static_cast<std::size_t>((relative ? 5 : 1) + i)] = MacroCallArg::Double(Item(data, i).ToDouble());
  }
  RunRangeWorker([&] { CallOnEachParagraph(u"SetParaAttribute", kParaSlots, args.data()); },
                 [&](RecordedStatement& a) {
                   a.Double(1, 1.0);
                   // The statement's first argument is taken, so indent i is recorded as argument
                   // i + 1 and the unit follows as argument 6.
                   for (std::int32_t i = 1; i <= 4; ++i) a.Double(1 + i, RoundedMillimetres(Item(data, i).ToDouble()));
                   a.Long(6, relative ? kRecordedRelativeIndent : kRecordedAbsolute);
                 },
                 kRecordIndent);
}

void ApplyCharSpace(const MacroValueRecord& data) { ApplySpacing(data, 4, kRecordCharSpace); }

void ApplyBaseShift(const MacroValueRecord& data) { ApplySpacing(data, 6, kRecordBaseShift); }

void ApplyLineSpacingValue(const MacroValueRecord& data) {
  const bool relative = Item(data, 4).ToLong() == kRelativeUnit;
  auto args = EmptySlots<kParaSlots>();
  args[relative ? 12 : 11] = MacroCallArg::Double(Item(data, 1).ToDouble());
  RunRangeWorker([&] { CallOnEachParagraph(u"SetParaAttribute", kParaSlots, args.data()); },
                 [&](RecordedStatement& a) {
                   // Here the unit is part of the first argument, 9 for relative and 8 for
                   // absolute, so no separate unit code is written.
                   a.Long(1, relative ? 9 : 8);
                   a.Text(2, MillimetreText(Item(data, 1).ToDouble()));
                   a.Long(3, 1);
                 },
                 kRecordLineSpacing);
}

// The total is handed to each range as a whole, not to its paragraph, and there is no unit to
// choose.
void ApplyWholeLineSpacing(const MacroValueRecord& data) {
  const double total = Item(data, 1).ToDouble();
  RunRangeWorker(
      [&] {
        ForEachEnumeratedRange([&](IUvraObject* range) {
          static_cast<void>(CallMethodByName(range, u"WholeLineSpacing", nullptr, {MacroCallArg::Double(total)}));
          return true;
        });
      },
      [&](RecordedStatement& a) {
        a.Long(1, 8);
        a.Double(2, RoundedMillimetres(total));
        a.Long(3, 2);
      },
      kRecordLineSpacing);
}

void ApplyLineLength(const MacroValueRecord& data) {
  const bool withSize = Item(data, 4).ToBool();
  const double size = Item(data, 2).ToDouble();
  auto args = EmptySlots<kParaSlots>();
  args[21] = MacroCallArg::Double(Item(data, 1).ToDouble());
  // Runs as the before step of CallOnEachParagraph, so the paragraph's character size is in place
  // when its line length is set.
  const auto putSize = [&](IUvraObject* paragraph) {
    if (!withSize) return;
    MacroObjectRef holder;
    static_cast<void>(
        PutPropertyByName(GetObjectProperty(paragraph, u"CharStyle", holder), u"CharSize", {MacroCallArg::Double(size)}));
  };
  RunRangeWorker([&] { CallOnEachParagraph(u"SetParaAttribute", kParaSlots, args.data(), putSize); },
                 [&](RecordedStatement& a) {
                   a.Long(1, 1);
                   a.Copy(2, Item(data, 1));
                   // The size is converted for the statement, while the paragraphs get it
                   // unconverted. Without a size the third argument is not given.
                   if (withSize) a.Double(3, ConvertUnitValue(0, size, kPointUnit));
                 },
                 kRecordLineLength);
}

void ApplyLineSpacingType(std::int32_t type) {
  RunRangeWorker(
      [&] {
        if (type == kLineSpacingRemoved) {
          // Removal passes the mode and a second argument; setting a type passes the type alone,
          // unlike BasePosition, which takes a mode in both forms.
          PutOnEachParagraph(u"LineSpacingType", {MacroCallArg::Long(kRemoveMode), MacroCallArg::Long(1)});
        } else {
          PutOnEachParagraph(u"LineSpacingType", {MacroCallArg::Long(type)});
        }
      },
      [&](RecordedStatement& a) { a.Long(1, LineSpacingCode(type)); }, kRecordLineSpacing);
}

void ApplyBasePosition(std::int32_t position) {
  RunRangeWorker(
      [&] {
        if (position == kBasePositionRemoved) {
          PutOnEachParagraph(u"BasePosition", {MacroCallArg::Long(kRemoveMode), MacroCallArg::Bool(true)});
        } else {
          PutOnEachParagraph(u"BasePosition", {MacroCallArg::Long(kSetMode), MacroCallArg::Long(position)});
        }
      },
      [&](RecordedStatement& a) { a.Long(1, position == kBasePositionRemoved ? 0 : position + 1); }, kRecordBasePosition);
}

}  // namespace mavo::mavolib
