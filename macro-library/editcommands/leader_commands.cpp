#include "macro-library/editcommands/leader_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/insertion_frame.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kLeaderType = 7;
constexpr std::int32_t kInsertStatus = 1;
constexpr std::int32_t kChangeStatus = 2;
constexpr std::int32_t kKindWithoutPosition = 200;
constexpr std::int32_t kRecordInsert = 1043;
constexpr std::int32_t kRecordChange = 1045;
constexpr std::int32_t kRecordDelete = 1194;
constexpr char16_t kLeaderDialog[] = u"Leader01";

struct LeaderValues {
  std::int32_t kind = 0;
  std::int32_t colour = 0;
  std::int32_t position = 0;
};

LeaderValues DialogLeader() {
  MacroValue values;
  ElementDialogValues(kLeaderDialog, values);
  return {LeaderKindFromListIndex(DialogValueLong(values, 1)), DialogValueLong(values, 2), DialogValueLong(values, 3)};
}

void InsertLeaderAtPoint(const LeaderValues& v) {
  const bool done = RunElementWorker([&] {
    ReleaseRanges();
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertLeader", &answer,
               {MacroCallArg::Long(v.kind), MacroCallArg::Long(v.colour), MacroCallArg::Long(v.position)});
    return InsertionDone(answer);
  });
  if (!done) return;
  MacroValue kind, colour, position;
  LongValue(kind, v.kind);
  TextValue(colour, FormatRgbText(static_cast<std::uint32_t>(v.colour)));
  LongValue(position, v.position);
  const bool coloured = v.kind != 0;
  const bool placed = coloured && v.kind != kKindWithoutPosition;
  RecordElementStatement(kRecordInsert,
                         {{1, &kind}, {2, coloured ? &colour : nullptr}, {3, placed ? &position : nullptr}});
}

void InsertLeader(const std::u16string& name, std::int32_t direct) {
  GetCommandGuidance(name.c_str());
  Designation().commandStatus = kInsertStatus;
  const std::int32_t stop = direct == 0 ? OpenElementDialog(kLeaderDialog) : 0;
  if (stop != 0) {
    StoreRepeatEntry(name, nullptr);
  } else {
    StoreRepeatEntry(name, u"InsertLeader");
    const LeaderValues values = DialogLeader();
    InsertAtEachPoint(kLeaderType, [&] { InsertLeaderAtPoint(values); });
  }
  RefreshStatusAfterCommand();
}

void ChangeLeaderValues(IUvraObject* leader, const LeaderValues& old, const LeaderValues& now) {
  const bool done = RunElementWorker([&] {
    if (now.kind != old.kind) static_cast<void>(PutPropertyByName(leader, u"Kind", {MacroCallArg::Long(now.kind)}));
    if (now.colour != old.colour) {
      static_cast<void>(PutPropertyByName(leader, u"COLOR", {MacroCallArg::Long(now.colour)}));
    }
    if (now.position != old.position) {
      static_cast<void>(PutPropertyByName(leader, u"Position", {MacroCallArg::Long(now.position)}));
    }
    return true;
  });
  if (!done) return;
  MacroValue kind, colour, position;
  LongValue(kind, now.kind);
  TextValue(colour, FormatRgbText(static_cast<std::uint32_t>(now.colour)));
  LongValue(position, now.position);
  RecordElementStatement(kRecordChange, {{1, &kind}, {2, &colour}, {3, &position}});
}

void ChangeLeader(const std::u16string& name) {
  GetCommandGuidance(name.c_str());
  ReleaseRanges();
  MacroObjectRef leader;
  const std::int32_t answer = FindElementAtCaret(u"Leader", FirstChangePoint(), leader);
  if (answer == 1) {
    IUvraObject* l = leader.Get();
    const LeaderValues old{GetLongProperty(l, u"Kind"), GetLongProperty(l, u"COLOR"), GetLongProperty(l, u"Position")};
    Designation().commandStatus = kChangeStatus;
    if (OpenElementDialog(kLeaderDialog) == 0) ChangeLeaderValues(l, old, DialogLeader());
  }
  if (Designation().shortcutSelected != 0) static_cast<void>(SetKeyMode(kNormalKeyMode));
  RefreshStatusAfterCommand();
}

void CancelLeader(const std::u16string& name) {
  GetCommandGuidance(name.c_str());
  MacroObjectRef leader;
  const std::int32_t answer = FindElementAtCaret(u"Leader", AskElementPoint(u"", kPointTypeBySetting), leader);
  if (answer == 1) {
    const bool done = RunElementWorker([] {
      ReleaseRanges();
      EditorCall(EditorObject::kEdit, u"Delete", nullptr, {MacroCallArg::Long(1), MacroCallArg::Long(2)});
      return true;
    });
    // The statement carries an empty value, not an empty array.
    if (done && IsMacroRecording()) RecordMacroCommand(kRecordDelete, MacroValue::SharedEmpty());
  }
  RefreshStatusAfterCommand();
}

void InsertLeaderFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { InsertLeader(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); },
                    [] { RefreshStatusAfterCommand(); });
}

void ChangeLeaderFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { ChangeLeader(ArgTextOrEmpty(args, 0)); },
                    [] {
                      CallGlobalFunction(u"HideComHistory", nullptr);
                      RefreshStatusAfterCommand();
                    });
}

void CancelLeaderFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { CancelLeader(ArgTextOrEmpty(args, 0)); }, [] { RefreshStatusAfterCommand(); });
}

}  // namespace

void BindLeaderCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"INSERTLEADER", &InsertLeaderFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGELEADER", &ChangeLeaderFunction));
  static_cast<void>(BindLibraryFunction(u"CANCELLEADER", &CancelLeaderFunction));
}

}  // namespace mavo::mavolib
