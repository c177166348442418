/*
 * Carries out the ruby commands of the macro library: setting ruby on designated ranges, changing
 * the ruby at a point, cancelling it, and setting or removing it on the occurrences of a text. The
 * bound functions at the end each pass their first argument as the command name to one command,
 * which shows guidance, gets a designation or point, opens its dialog, changes the document and
 * records a statement. The commands share the state in Designation() and the editor's ranges, key
 * mode and undo grouping, so each also tidies up on its failure path. The command for occurrences
 * either leaves the work to one editor call or walks them one by one, depending on its dialog and
 * the view.
 */
#include "macro-library/formatcommands/ruby_commands.h"

#include <map>
#include <string>
#include <tuple>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/command_steps.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kSetKeyMode = 706;
constexpr std::int32_t kCancelKeyMode = 529;
constexpr std::int32_t kRubyCommand = 2;
constexpr std::int32_t kCancelCommand = 260;
constexpr std::int32_t kAllRubyCommand = 257;
constexpr std::int32_t kSetStatus = 1;
constexpr std::int32_t kChangeStatus = 2;
// Also used by the cancel command, which records it with the single value 0.
constexpr std::int32_t kRecordSet = 753;
constexpr std::int32_t kRecordChange = 750;
constexpr std::int32_t kRecordAll = 756;
constexpr std::int32_t kShowMessage = 1;
constexpr std::int32_t kErrorButtons = 2;
constexpr std::int32_t kQuestionButtons = 1;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::int32_t kAnswerNo = 6;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kOutlineScreen = 2;
constexpr char16_t kRubyDialog[] = u"Ruby01";
constexpr char16_t kAllRubyDialog[] = u"Ruby02";
constexpr char16_t kStartGuidance[] = u"総ﾙﾋﾞ開始位置を指定してください";

// The modes of the whole-document dialog and the editor's commands of its
// ruby pass for them (0 removes, 1 replaces, 2 adds where there is none).
constexpr std::int32_t kModeReplace = 1;
constexpr std::int32_t kModeAdd = 2;
constexpr std::int32_t kModeCancel = 3;
constexpr std::int32_t kPassRemove = 0;

// The message codes of one kind of work: the question at an occurrence, the report with a count,
// and the notice that nothing was handled.
struct RubyMessages {
  std::uint32_t question, report, nothing;
};
constexpr RubyMessages kSetMessages{0x10311A8, 0x10311AA, 0x10311AE};
constexpr RubyMessages kCancelMessages{0x10311A9, 0x10311AB, 0x10311AD};

// A missing element gives an empty string, not an error.
std::u16string DialogValueString(const MacroValue& values, std::int32_t k) {
  MacroValue v;
  return GetArrayElement(values, v, {MacroCallArg::Long(k)}) ? ValueText(v) : std::u16string();
}

// Calls a member and reads its answer as a truth value; the ruby members use it to say whether
// they did the work.
bool CallTrue(IUvraObject* object, const char16_t* member, MacroCallArgs args = {}) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(object, member, &answer, args));
  return answer.ToBool();
}

// The ruby dialog's values: element 4 the text, 1 evenly spacing, 2 the
// position.
struct RubyValues {
  std::u16string text;
  // A number rather than a truth value, because it is passed on and recorded as the dialog gives
  // it.
  std::int32_t evenly = 0;
  std::int32_t position = 0;
};

// Reads the values the dialog holds, so it belongs after OpenElementDialog has answered 0.
RubyValues DialogRuby() {
  MacroValue values;
  ElementDialogValues(kRubyDialog, values);
  return {DialogValueString(values, 4), DialogValueLong(values, 1), DialogValueLong(values, 2)};
}

void ApplyRubyToRange(std::int32_t i) {
  MacroObjectRef holder;
  IUvraObject* range = DesignatedRange(i, holder);
  // The check comes before the dialog's values are read, and a refused range is left with neither
  // a change nor a statement.
  if (CheckRangeForCommand(kRubyCommand, i, kShowMessage) != 0) return;
  const RubyValues v = DialogRuby();
  static_cast<void>(CallMethodByName(range, u"SetRuby", nullptr,
                                     {MacroCallArg::Text(v.text.c_str()), MacroCallArg::Long(v.evenly),
                                      MacroCallArg::Long(v.position)}));
  MacroValue text, evenly, position;
  TextValue(text, v.text);
  LongValue(evenly, v.evenly);
  LongValue(position, v.position);
  // Evenly spaced ruby has no position.
  RecordElementStatement(kRecordSet, {{2, &text}, {3, &evenly}, {4, v.evenly != 1 ? &position : nullptr}});
}

// Asks for the ranges, then opens the dialog once for each range, so that every range can get its
// own ruby. With three ranges and no recording that is up to three dialogs; while recording, the
// loop ends after the first range that passes the check.
void SetRubyOnRanges(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetKeyMode(kSetKeyMode));
    // Read ahead of the designation because recording changes one of the arguments of
    // CallPluralRange.
    const bool recording = IsMacroRecording();
    MacroValue units;
    MakeLongArray(units, {1});
    const std::int32_t answer = CallPluralRange(
        {MacroCallArg::Long(1), MacroCallArg::Reference(&units), MacroCallArg::Empty(), MacroCallArg::Empty(),
         recording ? MacroCallArg::Long(1) : MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Long(kRubyCommand), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Empty(), MacroCallArg::Bool(false)});
    if (answer == kDesignationDone) {
      const bool advanced = Designation().advancedRange == 1;
      // Set before the dialog opens, as the change command does with its own status, and so is the
      // range number in the loop below.
      Designation().commandStatus = kSetStatus;
      const std::int32_t n = EditorLong(EditorObject::kRanges, u"Count");
      // 0 means the command may run; another value is itself the code of the message to show. The
      // question is put just for an advanced range, and each such range is checked again in the
      // loop.
      const std::int32_t refusal =
          advanced ? EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kRubyCommand)}) : 0;
      if (refusal != 0) {
        static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(refusal), nullptr, kErrorButtons, false));
      } else {
        for (std::int32_t i = 1; i <= n; ++i) {
          if (advanced && CheckRangeForCommand(kRubyCommand, i, kShowMessage) != 0) continue;
          Designation().currentRangeNumber = i;
          if (OpenElementDialog(kRubyDialog) == 0) ApplyRubyToRange(i);
          // A recorded macro sets its one ruby on the range it is given.
          if (IsMacroRecording()) {
            // The ranges are gone after this, so n no longer fits the collection and the loop has
            // to stop here.
            ReleaseRanges();
            break;
          }
        }
      }
    }
    // Reached for every answer of the designation, also when it was given up, so that the ranges
    // and the key mode are put back.
    RestoreRangesAfterCommand(kReleaseRestore);
    static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    ShowCommandFailure();
  }
}

// Puts just the properties that differ from old, inside one undo group, but records all three
// values. It handles its own runtime errors, so the caller goes on to its usual ending after a
// failed change.
void ChangeRuby(IUvraObject* ruby, const RubyValues& old, const RubyValues& now) {
  try {
    GroupUndo(true);
    if (now.text != old.text) {
      static_cast<void>(PutPropertyByName(ruby, u"String", {MacroCallArg::Text(now.text.c_str())}));
    }
    // Compared as truth values, since old holds 0 or 1 while the dialog's number may be another
    // nonzero value: 1 against 2 counts as unchanged.
    if ((now.evenly != 0) != (old.evenly != 0)) {
      static_cast<void>(PutPropertyByName(ruby, u"EvenlySpacing", {MacroCallArg::Long(now.evenly)}));
    }
    if (now.position != old.position) {
      static_cast<void>(PutPropertyByName(ruby, u"Position", {MacroCallArg::Long(now.position)}));
    }
    GroupUndo(false);
    MacroValue text, evenly, position;
    TextValue(text, now.text);
    LongValue(evenly, now.evenly);
    LongValue(position, now.position);
    RecordElementStatement(kRecordChange, {{1, &text}, {2, &evenly}, {3, &position}});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Closes the undo group opened above. An error raised here is kept quiet, so the first failure
    // can still be shown.
    Quietly([] { GroupUndo(false); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

void ChangeRubyAtPoint(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    // Existing ranges are let go first, as this command works on the ruby found at the caret.
    ReleaseRanges();
    MacroObjectRef ruby;
    if (FindElementAtCaret(u"Ruby", FirstChangePoint(), ruby) == kDesignationDone && ruby.Get()) {
      IUvraObject* r = ruby.Get();
      MacroValue evenly;
      static_cast<void>(GetPropertyByName(r, u"EvenlySpacing", evenly));
      // The ruby's state is read before the dialog opens, so that ChangeRuby can tell which values
      // the user altered.
      const RubyValues old{GetTextProperty(r, u"String"), evenly.ToBool() ? 1 : 0, GetLongProperty(r, u"Position")};
      Designation().commandStatus = kChangeStatus;
      // An answer other than 0 leaves the ruby untouched and records nothing.
      if (OpenElementDialog(kRubyDialog) == 0) ChangeRuby(r, old, DialogRuby());
    }
    if (Designation().shortcutSelected != 0) static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
    // The tidying after a failure raises nothing itself. It puts the normal key mode back without
    // asking about shortcutSelected.
    Quietly([] {
      static_cast<void>(SetKeyMode(kNormalKeyMode));
      RefreshStatusAfterCommand();
    });
  }
}

// Cancels ruby on the designated ranges or, when the designation answers that there is none,
// through the editor's own CancelRuby. One statement is recorded however many ranges lost their
// ruby.
void CancelRubyCommand(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    static_cast<void>(SetKeyMode(kCancelKeyMode));
    MacroValue units;
    MakeLongArray(units, {1, 2, 3, 4, 5});
    const std::int32_t answer = CallPluralRange(
        {MacroCallArg::Long(1), MacroCallArg::Reference(&units), MacroCallArg::Long(0), MacroCallArg::Long(0),
         MacroCallArg::Long(2), MacroCallArg::Long(0), MacroCallArg::Long(kCancelCommand), MacroCallArg::Long(0),
         MacroCallArg::Long(0), MacroCallArg::Empty(), MacroCallArg::Long(1), MacroCallArg::Long(0)});
    // Read once, right after the designation, because both the check below and the key mode at the
    // end depend on it.
    const bool advanced = Designation().advancedRange == 1;
    bool cancelled = false;
    if (answer == kDesignationDone) {
      const std::int32_t refusal =
          advanced ? EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kCancelCommand)}) : 0;
      if (refusal != 0) {
        static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(refusal), nullptr, kErrorButtons, false));
      } else {
        // From the last range down, as a range the editor lets go keeps
        // the numbers of those before it.
        for (std::int32_t i = EditorLong(EditorObject::kRanges, u"Count"); i >= 1; --i) {
          MacroObjectRef range;
          // One range that reports success is enough; a later one that reports nothing to cancel
          // does not take it back.
          if (CallTrue(DesignatedRange(i, range), u"CancelRuby")) cancelled = true;
        }
      }
    } else if (answer == kDesignationNoRange) {
      MacroValue done;
      EditorCall(EditorObject::kEdit, u"CancelRuby", &done);
      // Without a range the editor's answer alone decides whether a statement is recorded.
      cancelled = done.ToBool();
    }
    // A replayed macro must not cancel ruby the user kept.
    if (cancelled) RecordWithLongs(kRecordSet, {0});
    RestoreRangesAfterCommand(kReleaseRestore);
    if (advanced) static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    ShowCommandFailure();
  }
}

// ---- Ruby on every occurrence ---------------------------------------------

struct AllRubyValues {
  std::u16string ruby, text;
  bool evenly = false;
  std::int32_t position = 0, ask = 0, mode = 0;
};

// Element 3 is read as a truth value here, where the dialog for a single ruby gives a number.
AllRubyValues DialogAllRuby() {
  MacroValue values;
  ElementDialogValues(kAllRubyDialog, values);
  MacroValue evenly;
  static_cast<void>(GetArrayElement(values, evenly, {MacroCallArg::Long(3)}));
  return {DialogValueString(values, 1), DialogValueString(values, 2), evenly.ToBool(),
          DialogValueLong(values, 4), DialogValueLong(values, 5), DialogValueLong(values, 6)};
}

// Records the six values under the same element numbers the dialog uses, so argument 6 is the
// mode.
void RecordAllRuby(const AllRubyValues& v) {
  MacroValue ruby, text, evenly, position, ask, mode;
  TextValue(ruby, v.ruby);
  TextValue(text, v.text);
  LongValue(evenly, v.evenly ? 1 : 0);
  LongValue(position, v.position);
  LongValue(ask, v.ask);
  LongValue(mode, v.mode);
  RecordElementStatement(kRecordAll,
                         {{1, &ruby}, {2, &text}, {3, &evenly}, {4, &position}, {5, &ask}, {6, &mode}});
}

// A count of 0 gets its own message; otherwise the number goes into the report through the
// placeholder NUM.
void ShowCountReport(const RubyMessages& m, std::int32_t count) {
  if (count == 0) {
    AlertMessageForCode(m.nothing, nullptr);
    return;
  }
  MacroValue placeholders, number;
  placeholders.MakeArray();
  number.SetLong(count);
  automation::MacroArray::SetByKey(placeholders, u"NUM", number);
  AlertMessageForCode(m.report, &placeholders);
}

// The search result of the last search into holder, or null.
IUvraObject* SearchResult(MacroObjectRef& holder) {
  MacroValue result;
  EditorCall(EditorObject::kDocument, u"SearchResult", &result);
  return TakeObject(result, holder);
}

// An answer of 0 means found. The place itself is not returned but fetched afterwards with
// SearchResult.
std::int32_t SearchOccurrence(const std::u16string& text, std::int32_t next) {
  return EditorCallLong(EditorObject::kDocument, u"SearchString",
                        {MacroCallArg::Text(text.c_str()), MacroCallArg::Long(0), MacroCallArg::Long(0),
                         MacroCallArg::Long(next), MacroCallArg::Bool(true)});
}

// Tells whether the mode has work to do at an occurrence, so that no needless question is put.
// Adding qualifies without ruby, cancelling with ruby, replacing in both cases, and an unknown
// mode in neither.
bool Qualifies(std::int32_t mode, bool hasRuby) {
  return mode == kModeReplace || (mode == kModeAdd && !hasRuby) || (mode == kModeCancel && hasRuby);
}

// The question beside the occurrence: the search result jumps clear of the
// box the question will take.
std::int32_t AskAboutOccurrence(IUvraObject* found, const RubyMessages& m) {
  const MacroValueRecord* size = GetMessageBoxSizeForCode(m.question, nullptr, kQuestionButtons);
  MacroValue box;
  if (size) platform::MacroCopyValue(box, *size);
  const auto side = [&](const char16_t* key) {
    MacroValue v;
    // A side that cannot be found counts as 0, which also covers the case where no size was given.
    return GetArrayElement(box, v, {MacroCallArg::Text(key)}) ? v.ToLong() : 0;
  };
  static_cast<void>(CallMethodByName(found, u"Jump", nullptr,
                                     {MacroCallArg::Bool(true), MacroCallArg::Long(side(u"Left")),
                                      MacroCallArg::Long(side(u"Top")), MacroCallArg::Long(side(u"Width")),
                                      MacroCallArg::Long(side(u"Height"))}));
  return ShowErrorMessage(m.question, nullptr, kQuestionButtons, false);
}

// The mode's ruby work on the occurrence's range; true when the last call
// of it said done.
bool RubyWork(IUvraObject* range, const AllRubyValues& v, bool hadRuby) {
  const auto set = [&] {
    return CallTrue(range, u"SetRuby",
                    {MacroCallArg::Text(v.ruby.c_str()), MacroCallArg::Bool(v.evenly), MacroCallArg::Long(v.position)});
  };
  if (v.mode == kModeReplace) {
    // Whether there was old ruby to take off does not matter here; the answer of the SetRuby that
    // follows decides whether the occurrence counts.
    static_cast<void>(CallTrue(range, u"CancelRuby"));
    return set();
  }
  // An occurrence that already has ruby is left as it is and is not counted.
  if (v.mode == kModeAdd) return !hadRuby && set();
  if (v.mode == kModeCancel) return CallTrue(range, u"CancelRuby");
  return false;
}

// One occurrence selected as range 1: the caret goes to its end, the work
// is done when it is to be handled, and the range goes.
bool HandleOccurrence(const AllRubyValues& v, bool hadRuby, bool handle) {
  MacroObjectRef holder;
  IUvraObject* range = DesignatedRange(1, holder);
  if (!range) return false;
  const std::int32_t textFlag = EditorCallLong(EditorObject::kCursor, u"GetText");
  // The end of the range is read once, when the lambda is made. Both calls therefore jump to the
  // same place, even if the ruby work has changed the range in between.
  const auto toEnd = [&, page = GetLongProperty(range, u"EndPage"), row = GetLongProperty(range, u"EndRow"),
                      column = GetLongProperty(range, u"EndColumn")] {
    EditorCall(EditorObject::kCursor, u"xovJump", nullptr,
               {textFlag == 1 ? MacroCallArg::Long(page) : MacroCallArg::Empty(), MacroCallArg::Long(row),
                MacroCallArg::Long(column)});
  };
  toEnd();
  const bool done = handle && RubyWork(range, v, hadRuby);
  // The caret keeps the text position it had before the ruby's markup came
  // or went: put again, the next search starts after this occurrence.
  if (handle) toEnd();
  static_cast<void>(CallMethodByName(range, u"Release", nullptr));
  return done;
}

using Place = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

// Page, row and column together, which compare in that order and serve as the key of the visit
// count.
Place CaretPlace() {
  return {EditorLong(EditorObject::kCursor, u"Page"), EditorLong(EditorObject::kCursor, u"Row"),
          EditorLong(EditorObject::kCursor, u"Column")};
}

// The occurrences one by one from the caret. Each change may move the
// text, so the search is made again after it: an occurrence can be
// answered twice (fresh, then as handled in this run), and a third answer
// of one place ends the walk, so it visits each place of the document at
// most twice. False when the user ended it at a question.
bool WalkOccurrences(const AllRubyValues& v, const RubyMessages& m, std::int32_t& count) {
  // Clears the marks of earlier runs first. The loop takes xovSearched on a ruby to mean that this
  // run has handled it, and an old mark would make it skip the occurrence.
  EditorCall(EditorObject::kEdit, u"xovClearRubyFlag", nullptr);
  std::int32_t a = SearchOccurrence(v.text, 1);
  MacroObjectRef holder;
  IUvraObject* found = SearchResult(holder);
  std::map<Place, int> visits;
  while (a == 0 && found && GetLongProperty(found, u"Status") == 1) {
    // The caret has to be at the occurrence before the next lines, which read the place and the
    // current character from it.
    static_cast<void>(CallMethodByName(found, u"Jump", nullptr, {MacroCallArg::Bool(false)}));
    // The first two visits of a place pass and the third leaves the loop. That ends the walk
    // normally, so the function answers true and the command reports and records as usual.
    if (++visits[CaretPlace()] > 2) break;
    MacroObjectRef character, ruby;
    IUvraObject* r = GetObjectProperty(DocumentChild(u"CurrentCharacter", character), u"Ruby", ruby);
    const bool handledBefore = r && GetBoolProperty(r, u"xovSearched");
    if (!handledBefore) {
      bool handle = true;
      // With ask set but nothing to do for the mode, the walk passes on without a question. In
      // adding mode, for example, an occurrence with ruby is not asked about, and RubyWork then
      // leaves it alone.
      if (v.ask != 0 && Qualifies(v.mode, r != nullptr)) {
        const std::int32_t answer = AskAboutOccurrence(found, m);
        // An answer that is neither yes nor no ends the whole walk. The occurrences handled so far
        // stay changed, and their number remains in count for the caller.
        if (answer != kAnswerYes && answer != kAnswerNo) {
          ReleaseRanges();
          return false;
        }
        handle = answer == kAnswerYes;
      } else {
        static_cast<void>(CallMethodByName(found, u"Jump", nullptr, {MacroCallArg::Bool(true)}));
      }
      static_cast<void>(CallMethodByName(found, u"Select", nullptr));
      // Counts the occurrences where the work was done, not those that were merely found or
      // declined.
      if (HandleOccurrence(v, r != nullptr, handle)) ++count;
    }
    a = SearchOccurrence(v.text, handledBefore ? 0 : 1);
    // The old search result is let go before the holder takes the new one.
    holder.Release();
    found = SearchResult(holder);
  }
  return true;
}

// Ranges that existed before are checked and restored around the dialog, then released, and a
// start point is asked for. Every early return leaves through SetAllRuby, which does the closing
// steps.
void SetRubyOnOccurrences() {
  const bool existed = CallGlobalLong(u"ExistRange") != 0;
  if (existed) {
    MacroValue units;
    MakeLongArray(units, {1, 6});
    static_cast<void>(CallPluralRange({MacroCallArg::Long(1), MacroCallArg::Reference(&units)}));
    // Just range 1 is checked, and a refusal ends the command before the dialog is shown.
    if (CheckRangeForCommand(kAllRubyCommand, 1, kShowMessage) != 0) {
      RestoreRangesAfterCommand(kReleaseRestore);
      return;
    }
  }
  if (OpenElementDialog(kAllRubyDialog) != 0) {
    if (existed) RestoreRangesAfterCommand(kReleaseRestore);
    return;
  }
  DispelWorkPlace();
  if (existed) RestoreRangesAfterCommand(kReleaseRestore);
  // The restored ranges are released here because both ways of working below start without a
  // designation, and the walk counts on its occurrence being range 1.
  ReleaseRanges();
  const std::int32_t point = AskElementPoint(kStartGuidance, kPointTypeWait);
  if (!IsPointTaken(point)) return;
  DispelWorkPlace();
  const AllRubyValues v = DialogAllRuby();
  const RubyMessages& m = v.mode == kModeCancel ? kCancelMessages : kSetMessages;
  std::int32_t count = 0;
  // The single editor call is used when no question is wanted and the view is not filtered. With
  // ask 0 in a filtered view the occurrences are walked one by one, without questions.
  if (v.ask == 0 && !IsFilteredView()) {
    MacroObjectRef cursor;
    cursor.Attach(CreateWaitCursor(), false);
    // Redraw is off during the call and on again after it. If the call raises, the handler in
    // SetAllRuby turns it on.
    EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false));
    // The editor's pass takes the text it looks for first, then the
    // reading, and removes with its command 0.
    count = EditorCallLong(EditorObject::kDocument, u"SetRuby",
                           {MacroCallArg::Text(v.text.c_str()), MacroCallArg::Text(v.ruby.c_str()),
                            MacroCallArg::Bool(v.evenly), MacroCallArg::Long(v.position),
                            MacroCallArg::Long(v.mode == kModeCancel ? kPassRemove : v.mode)});
    EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true));
  } else if (!WalkOccurrences(v, m, count)) {
    // The user ended the walk. What was done is still reported, and a statement is recorded just
    // when at least one occurrence was changed. A walk or pass that ran to its end is recorded
    // even with a count of 0.
    ShowCountReport(m, count);
    if (count > 0) RecordAllRuby(v);
    return;
  }
  ReleaseRanges();
  ShowCountReport(m, count);
  RecordAllRuby(v);
}

void SetAllRuby(const std::u16string& name) {
  try {
    GetCommandGuidance(name.c_str());
    // One undo group spans the whole command, so the changes at all occurrences belong to a single
    // undo step.
    GroupUndo(true);
    static_cast<void>(SetKeyMode(kSetKeyMode));
    // Its early returns come back here, so the steps below also run when the user gives up at the
    // dialog or the start point.
    SetRubyOnOccurrences();
    HideRightStatusControl();
    static_cast<void>(SetKeyMode(kNormalKeyMode));
    RefreshStatusAfterCommand();
    GroupUndo(false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Each step has its own Quietly, so one that fails does not keep the next from running. Redraw
    // and the undo group are put right before the error is shown.
    Quietly([] { HideRightStatusControl(); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
    Quietly([] { GroupUndo(false); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
    Quietly([] { RefreshStatusAfterCommand(); });
  }
}

void SetRubyFunction(MacroArgList& args, MacroValue&) { SetRubyOnRanges(ArgTextOrEmpty(args, 0)); }
void ChangeRubyFunction(MacroArgList& args, MacroValue&) { ChangeRubyAtPoint(ArgTextOrEmpty(args, 0)); }
void CancelRubyFunction(MacroArgList& args, MacroValue&) { CancelRubyCommand(ArgTextOrEmpty(args, 0)); }
void SetAllRubyFunction(MacroArgList& args, MacroValue&) { SetAllRuby(ArgTextOrEmpty(args, 0)); }

}  // namespace

// True when a list level, a rank display or picked-out contents is in force. The outline screen
// answers false before any of these is looked at, and so does a missing Panes object.
bool IsFilteredView() {
  MacroObjectRef panesHolder;
  IUvraObject* panes = TakeGlobalObject(u"Panes", panesHolder);
  if (!panes || GetLongProperty(panes, u"ScreenType") == kOutlineScreen) return false;
  return EditorLong(EditorObject::kDocument, u"SelectListLevel") != 0 || GetLongProperty(panes, u"RankDisplay") != 0 ||
         GetLongProperty(panes, u"PickOutContents") != 0;
}

// Makes the four commands callable under these names. The binding results are dropped, so a name
// that could not be bound is not reported here.
void BindRubyCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"XOVTLSETRUBY", &SetRubyFunction));
  static_cast<void>(BindLibraryFunction(u"XOVTLCHANGERUBY", &ChangeRubyFunction));
  static_cast<void>(BindLibraryFunction(u"CANCELRUBY", &CancelRubyFunction));
  static_cast<void>(BindLibraryFunction(u"SETALLRUBY", &SetAllRubyFunction));
}

}  // namespace mavo::mavolib
