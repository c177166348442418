/*
 * Flips one of two boolean character properties, on the confirmed target ranges or, when there are
 * none, on the input style. ToggleBoldItalic finds the property's row in the table, counts the
 * targets and picks the path; each path records the new value under the row's own statement
 * number. A runtime error on either path ends in one handler, which is told whether the range path
 * was under way.
 */
#include "macro-library/formatcommands/bold_italic.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kReleaseRestore = 1;

// rangeRecord is the statement number for the range path, which puts the value in element 2;
// inputRecord is the one for the input style, with the value in element 1.
struct ToggleRow {
  std::int32_t attribute;
  const char16_t* member;
  std::int32_t rangeRecord, inputRecord;
};
constexpr ToggleRow kToggles[] = {
    {kBoldAttribute, u"Bold", 792, 649},
    {kItalicAttribute, u"Italic", 823, 651},
};

// Null for an attribute outside the table: the callers then change and record nothing, but still
// run the rest of the command.
const ToggleRow* RowOf(std::int32_t attribute) {
  for (const ToggleRow& row : kToggles) {
    if (row.attribute == attribute) return &row;
  }
  return nullptr;
}

bool Read(IUvraObject* style, const ToggleRow& row) { return GetBoolProperty(style, row.member); }
void Write(IUvraObject* style, const ToggleRow& row, bool value) {
  static_cast<void>(PutPropertyByName(style, row.member, {MacroCallArg::Bool(value)}));
}

void Record(std::int32_t command, std::int32_t element, bool value) {
  RecordedStatement record;
  record.Bool(element, value);
  record.Record(command);
}

// Step 2: one range flips; several take the value the first pass finds.
void ToggleOnRanges(const ToggleRow* row) {
  // busy is scoped to this if, so it is gone before the character information is shown.
  if (BusyWork busy; row) {
    const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
    bool value = true;
    if (count == 1) {
      ForEachRangeCharStyle([&](IUvraObject* style) {
        value = !Read(style, *row);
        Write(style, *row, value);
        return false;
      });
    } else {
      ApplyToAttributeTargets([&] {
        // The first pass stops at the first style without the property. Bold, plain, bold gives
        // true, and the second pass writes true to all three; only when every style has it does
        // value stay false.
        value = false;
        ForEachRangeCharStyle([&](IUvraObject* style) {
          if (Read(style, *row)) return true;
          value = true;
          return false;
        });
        ForEachRangeCharStyle([&](IUvraObject* style) {
          Write(style, *row, value);
          return true;
        });
      });
    }
    Record(row->rangeRecord, 2, value);
  }
  CharacterInformationFlags flags;
  flags.fill(1);
  flags[0] = flags[1] = flags[4] = 0;
  ShowCharacterInformation(flags);
}

void BolItaInFunction(MacroArgList& args, MacroValue&) { ToggleBoldItalic(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }

}  // namespace

void ToggleBoldItalic(const std::u16string& commandName, std::int32_t attribute) {
  const ToggleRow* row = RowOf(attribute);
  bool designating = false;
  try {
    GetCommandGuidance(commandName.c_str());
    MacroObjectRef inputHolder;
    IUvraObject* input = InputStyleObject(inputHolder);
    const std::int32_t targets = CountAttributeTargets();
    if (targets > 0) {
      // Set only while the ranges are being worked on, so that a throw in between reaches the
      // handler as true.
      designating = true;
      std::int32_t answer = 0;
      if (ConfirmAttributeTargets(FrameSettingsOf(FrameCommand::kBoldItalicInput), targets, answer)) ToggleOnRanges(row);
      // Runs after a refused confirmation as well.
      RestoreRangesAfterCommand(kReleaseRestore);
      designating = false;
    } else if (row) {
      const bool value = !Read(input, *row);
      Write(input, *row, value);
      Record(row->inputRecord, 1, value);
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    RecoverDesignatedCommand(designating, false);
  }
}

void BindBoldItalicFunctions() { static_cast<void>(BindLibraryFunction(u"BOLITAIN", &BolItaInFunction)); }

}  // namespace mavo::mavolib
