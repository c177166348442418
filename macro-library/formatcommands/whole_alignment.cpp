/*
 * Gives the paragraphs of several ranges one alignment, using ranges that already stand or having
 * the user designate some. Both ways end in a result code, and only 1 leads on to AlignRanges,
 * which makes the change and records it. The unit of the last designation is kept in the shared
 * FormatCommands state. The designating flag tells the error handler whether ranges may still have
 * to be given back, so it goes up before the first range call and down right after a release.
 */
#include "macro-library/formatcommands/whole_alignment.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kAlignmentCommand = 253;
constexpr std::int32_t kAlignmentKeyMode = 532;
constexpr std::int32_t kParagraphUnit = 3;
constexpr std::int32_t kPageUnit = 5;
constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kLumpSameChange = 2;

// The statement of each alignment; another has none of its own.
std::int32_t RecordedCommandOf(std::int32_t alignment) {
  switch (alignment) {
    case 0: return 680;
    case 1: return 678;
    case 2: return 682;
    default: return 0;
  }
}

// The last code a standing range refused the alignment with, or 0. The
// walk only asks: the ranges go once it is over, never under it.
std::int32_t RefusalOfStandingRanges() {
  std::int32_t refused = 0;
  ForEachRangeByIndex([&](IUvraObject* range) {
    MacroValue code;
    static_cast<void>(CallMethodByName(range, u"IsExecutable", &code, {MacroCallArg::Long(kAlignmentCommand)}));
    // A refusal does not stop the walk, so a later code replaces an earlier one: 5, 0, 7 gives 7.
    if (code.ToLong() != 0) refused = code.ToLong();
    return true;
  });
  return refused;
}

// The alignment belongs to the range's Paragraph object, not to the range itself; the local holder
// keeps that object for the length of the put.
void PutAlignment(IUvraObject* range, std::int32_t alignment) {
  MacroObjectRef paragraph;
  static_cast<void>(PutPropertyByName(GetObjectProperty(range, u"Paragraph", paragraph), u"Alignment",
                                      {MacroCallArg::Long(alignment)}));
}

void AlignRanges(std::int32_t alignment) {
  BusyWork busy;
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  if (count < 2) {
    MacroValue first;
    EditorCall(EditorObject::kRanges, u"Item", &first, {MacroCallArg::Long(1)});
    MacroObjectRef range;
    PutAlignment(TakeObject(first, range), alignment);
  } else {
    // Confined to this block, so the lumping has ended before the statement is recorded below.
    LumpedRanges lump(count, kLumpSameChange);
    MacroObjectRef rangesHolder;
    MacroValue walker;
    static_cast<void>(CallMethodByName(TakeGlobalObject(u"Ranges", rangesHolder), u"_NewEnum", &walker));
    ForEachEnumeratedObject(walker, [&](IUvraObject* range) {
      PutAlignment(range, alignment);
      return true;
    });
  }
  if (IsMacroRecording()) {
    // One statement stands for the whole change, however many ranges it touched. Its arguments are
    // an empty array, because the alignment is told by the statement's number: 2 is recorded as
    // 682.
    MacroValue none;
    none.MakeArray();
    RecordMacroCommand(RecordedCommandOf(alignment), none);
  }
}

// The alignment command's number is not part of this call, unlike in DesignateRanges, so the
// caller has to ask the standing ranges about it afterwards.
std::int32_t TakeStandingRanges() {
  MacroValue units, answer;
  MakeLongArray(units, {1});
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(1), MacroCallArg::Array(&units), MacroCallArg::Empty(), MacroCallArg::Empty(),
                       MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                       MacroCallArg::Empty()});
  return answer.ToLong();
}

std::int32_t DesignateRanges(std::int32_t& unit) {
  static_cast<void>(SetKeyMode(kAlignmentKeyMode));
  // 0 means no unit is remembered yet. As unit refers to the shared state, the paragraph default
  // is stored there before the prompt begins, not just used for it.
  if (unit == 0) unit = kParagraphUnit;
  MacroValue units, answer;
  MakeLongArray(units, {kParagraphUnit, kPageUnit});
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(unit), MacroCallArg::Array(&units), MacroCallArg::Long(0), MacroCallArg::Long(0),
                       MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(kAlignmentCommand),
                       MacroCallArg::Empty(), MacroCallArg::Empty()});
  return answer.ToLong();
}

void YoseAllFunction(MacroArgList& args, MacroValue&) { AlignWholeParagraphs(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }

}  // namespace

void AlignWholeParagraphs(const std::u16string& commandName, std::int32_t alignment) {
  bool designating = false;
  try {
    GetCommandGuidance(commandName.c_str());
    // A reference, not a copy: what is assigned to it here or in DesignateRanges is what the next
    // run starts with.
    std::int32_t& unit = FormatCommands().wholeAlignmentRangeUnit;
    std::int32_t result = 0;
    // Raised before the selection is even counted, so an error from here on is handled as one with
    // ranges in hand.
    designating = true;
    if (CountSelection() > 0) {
      result = TakeStandingRanges();
      if (const std::int32_t refused = RefusalOfStandingRanges(); refused != 0) {
        // The ranges go back and the flag comes down before the message is shown, so an error in
        // showing it is not treated as an open designation. This way out leaves the remembered
        // unit as it was.
        RestoreRangesAfterCommand(kReleaseRestore);
        designating = false;
        static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(refused), MacroValue::SharedEmpty()));
        RefreshStatusAfterCommand();
        return;
      }
    } else {
      result = DesignateRanges(unit);
    }
    // Read while the ranges are still there, since they are given back below. It is stored
    // whatever the result, so a designation that did not end in 1 can change the remembered unit
    // too.
    unit = GetRangeUnit();
    if (result == kDesignated) AlignRanges(alignment);
    RestoreRangesAfterCommand(kReleaseRestore);
    designating = false;
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // The false goes with this command never turning NeutralMode on; the width conversion, which
    // does, passes true.
    RecoverDesignatedCommand(designating, false);
  }
}

void BindWholeAlignmentFunctions() { static_cast<void>(BindLibraryFunction(u"YOSEALL", &YoseAllFunction)); }

}  // namespace mavo::mavolib
