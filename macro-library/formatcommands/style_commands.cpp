/*
 * Sets a character or paragraph style picked by the user. SetCharParaStyle checks the targets,
 * lets RunStyleDialogs go back and forth between the style dialog and its details, then reads the
 * chosen name from the style dialog's stored data and passes it to SubCharParaStyle, which
 * designates, applies and records. The stored dialog data is the link between the steps, so
 * changes to it must be stored before the dialog opens again. SubCharParaStyle releases the modal
 * window and rethrows on an error; its callers here do the reporting.
 */
#include "macro-library/formatcommands/style_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/style_format_commands.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kDesignationKeyMode = 706;
constexpr std::int32_t kStyleCommand = 258;
constexpr std::int32_t kParagraphCommand = 254;
constexpr std::int32_t kRecordCharacterStyle = 660;
constexpr std::int32_t kRecordParagraphStyle = 636;
constexpr std::int32_t kStandardSelector = 2;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kAttributeLibrary = 4;
// One answer of the detail function that is handled apart: it does not bring the details dialog
// back but leads to RepairAfterDetails.
constexpr std::uint32_t kDetailRepaired = 0x103000A;
constexpr char16_t kStyleDialog[] = u"文段01";
constexpr char16_t kDetailDialog[] = u"文段02";
constexpr char16_t kRepeatMember[] = u"SetCharParaStyle";

// The dialogs' answers.
constexpr std::int32_t kConfirmed = 0;
constexpr std::int32_t kCancelled = 1;
constexpr std::int32_t kDetails = 2;
constexpr std::int32_t kPickAttribute = 3;

std::int32_t OpenNamedDialog(const char16_t* dialog) {
  return CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(dialog), MacroCallArg::Empty()});
}

// Element k of element `list` (2 the values, 3 the extra list) of a
// dialog's stored data, into out; false when there is none.
bool StoredElement(const MacroValue& data, std::int32_t list, std::int32_t k, MacroValue& out) {
  MacroValue inner;
  if (!GetArrayElement(data, inner, {MacroCallArg::Long(list)})) return false;
  return GetArrayElement(inner, out, {MacroCallArg::Long(k)});
}

// Takes the inner list out, changes it and puts it back whole; a list that is missing or not an
// array is replaced by a new one. This changes just the caller's data, which still has to be
// passed to StoreDialogData.
void PutStoredElement(MacroValue& data, std::int32_t list, std::int32_t k, const MacroValue& value) {
  MacroValue inner;
  static_cast<void>(GetArrayElement(data, inner, {MacroCallArg::Long(list)}));
  if (inner.Type() != platform::kMacroArray) inner.MakeArray();
  MacroValue copy;
  platform::MacroCopyValue(copy, value);
  automation::MacroArray::SetByIndex(inner, k, copy);
  automation::MacroArray::SetByIndex(data, list, inner);
}

// The details dialog's own loop: its answer, and in code the detail
// function's answer when it was confirmed (0 otherwise).
std::int32_t RunDetailStep(std::int32_t& code) {
  // Cleared first, so that a cancelled dialog cannot hand back the code of an earlier try.
  code = 0;
  MacroValue detail, no;
  ReadNamedDialogData(kDetailDialog, detail);
  no.SetBool(0);
  PutStoredElement(detail, 3, 100, no);
  StoreDialogData(detail);
  std::int32_t answer = OpenNamedDialog(kDetailDialog);
  // Done once ahead of the loop, and only if the user asks to pick an attribute, however many
  // picks follow.
  if (answer == kPickAttribute) AcquireSystemLibrary(kAttributeLibrary);
  // Each pick closes the dialog, runs the picker and opens the dialog again, until the user gives
  // some other answer.
  while (answer == kPickAttribute) {
    CallGlobalFunction(u"GetButtonOfAtt", nullptr, {MacroCallArg::Long(3)});
    answer = OpenNamedDialog(kDetailDialog);
  }
  if (answer == kConfirmed) {
    MacroValue stored, extra, copy;
    // Read afresh, because the data read at the top dates from before the dialog was open.
    ReadNamedDialogData(kDetailDialog, stored);
    static_cast<void>(GetArrayElement(stored, extra, {MacroCallArg::Long(3)}));
    // The detail function is given the address of this copy, so whatever it changes there stays
    // out of the list read from the store.
    platform::MacroCopyValue(copy, extra);
    MacroValue result;
    CallGlobalFunction(u"ExecuteSetCharParaStyleDetail", &result, {MacroCallArg::Array(&copy), MacroCallArg::Empty()});
    code = result.ToLong();
  }
  return answer;
}

// A failed detail step that left a new style format behind: the style
// dialog's values come back from the cache, and a format the details made
// for a name never typed goes again.
void RepairAfterDetails() {
  static_cast<void>(ShowErrorMessage(kDetailRepaired, nullptr, 1, false));
  MacroValue caller, data;
  ReadNamedDialogData(kStyleDialog, caller);
  // The repair goes on with this copy, and the changes made to it below reach the dialog through
  // the StoreDialogData at the end.
  platform::MacroCopyValue(data, caller);
  RestoreDialogData(caller, data);
  MacroValue typed, made;
  // In the extra list, element 2 holds the name the user typed and element 5 the name of the
  // format the details made.
  static_cast<void>(StoredElement(data, 3, 2, typed));
  MacroValue blank;
  std::u16string keep;
  CallGlobalFunction(u"IsBlank", &blank, {ValueAsArg(typed, keep)});
  // A typed name means that the user wants the format, so it stays in the document and nothing
  // more is changed.
  if (!blank.ToBool()) return;
  if (StoredElement(data, 3, 5, made) && !ValueText(made).empty()) {
    MacroValue formats, format;
    EditorCall(EditorObject::kDocument, u"StyleFormats", &formats);
    MacroObjectRef formatsHolder, formatHolder;
    IUvraObject* f = TakeObject(formats, formatsHolder);
    static_cast<void>(CallMethodByName(f, u"Item", &format, {MacroCallArg::Text(ValueText(made).c_str())}));
    if (IUvraObject* item = TakeObject(format, formatHolder)) {
      static_cast<void>(CallMethodByName(item, u"Delete", nullptr));
    }
  }
  // The name is emptied even if no format was deleted, so the reopened dialog does not carry on
  // with one that is gone.
  PutStoredElement(data, 3, 5, MacroValue::SharedEmpty());
  StoreDialogData(data);
}

// Steps 2-3: the dialogs until the user is done; true when the chosen style
// is to be applied.
bool RunStyleDialogs(const std::u16string& name, std::int32_t noDialog) {
  // Without the dialog the command counts as confirmed at once, and the style applied is the one
  // the stored data already holds.
  std::int32_t r = noDialog != 0 ? kConfirmed : OpenNamedDialog(kStyleDialog);
  for (;;) {
    if (r == kConfirmed) {
      StoreRepeatEntry(name, kRepeatMember);
      return true;
    }
    if (r == kCancelled) {
      // A cancel also writes the repeat entry, but with no member, whereas an unknown answer below
      // returns without touching it.
      StoreRepeatEntry(name, nullptr);
      return false;
    }
    if (r != kDetails) return false;
    std::int32_t code = 0;
    std::int32_t answer = RunDetailStep(code);
    // A refused detail step shows its message and opens the details again. If the first try is
    // confirmed with an ordinary error code and the second is cancelled, the loop ends there and
    // the style dialog comes back.
    while (answer == kConfirmed && code != 0 && code != static_cast<std::int32_t>(kDetailRepaired)) {
      static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, 1, false));
      answer = RunDetailStep(code);
    }
    if (answer != kConfirmed && answer != kCancelled) return false;
    // Runs before the style dialog opens again, since that dialog is to show the repaired data.
    if (answer == kConfirmed && code == static_cast<std::int32_t>(kDetailRepaired)) RepairAfterDetails();
    r = OpenNamedDialog(kStyleDialog);
  }
}

void SetCharParaStyle(const std::u16string& name, std::int32_t noDialog) {
  try {
    GetCommandGuidance(name.c_str());
    // Counted before anything is added to the ranges; the same count later tells SubCharParaStyle
    // whether the targets were given or must be asked for.
    const std::int32_t targets = CountSelection();
    bool refused = false;
    if (targets > 0) {
      // Only a selection is turned into a range; ranges designated ahead
      // stand as they are.
      const bool selected = EditorBool(EditorObject::kCursor, u"AsSelectRange");
      // The selection becomes a range just for this check and is turned back below, whatever the
      // answer. It is added a second time for the dialogs if the check passes.
      if (selected) EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
      std::int32_t answer = 0;
      // Up to one range gets the empty-range test; two or more are asked whether the style command
      // can run on them, and here the refusal's message is shown as well.
      if (EditorLong(EditorObject::kRanges, u"Count") <= 1) {
        answer = CallGlobalLong(u"Exist_ENPTYRANGE?");
      } else {
        answer = EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kStyleCommand)});
        if (answer != 0) {
          static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(answer), MacroValue::SharedEmpty()));
        }
      }
      if (selected) EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
      refused = answer != 0;
    }
    if (!refused) {
      // The group spans the dialogs, where details may make or delete style formats. It is closed
      // before the style is applied to the ranges.
      GroupUndo(true);
      const bool selection = EditorBool(EditorObject::kCursor, u"AsSelectRange");
      if (selection) EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
      if (noDialog == 0) EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(1));
      const bool apply = RunStyleDialogs(name, noDialog);
      // Turned back before the style is applied, so that SubCharParaStyle meets the selection as
      // the user left it, not the temporary range.
      if (selection) EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
      SetTbxCtrlTableParaStyle();
      GroupUndo(false);
      if (apply) {
        MacroValue stored, chosen;
        ReadNamedDialogData(kStyleDialog, stored);
        // Element 2 of the values list is the chosen style's name. It is read after the dialogs
        // are over, so it is the last choice made.
        static_cast<void>(StoredElement(stored, 2, 2, chosen));
        SubCharParaStyle(ValueText(chosen), targets > 0 ? 1 : 0);
        CharacterInformationFlags all{};
        all.fill(1);
        ShowCharacterInformation(all);
        RestoreRangesAfterCommand(kReleaseRestore);
      }
    }
    // Stands outside the refusal test, so this line and the status refresh below run for a refused
    // command too.
    if (noDialog == 0) EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // The error may have come at any step, so each state is put back without asking whether this
    // run had changed it.
    Quietly([] { SetWindowModal(false); });
    Quietly([] { EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0)); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
    // Neutral mode left on would hold the caret and every later command.
    if (noDialog == 0) Quietly([] { EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0)); });
    Quietly([] { EditorCall(EditorObject::kDocument, u"GroupUndoStorage", nullptr, {MacroCallArg::Empty()}); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

// The style format of that name in the document, into holder; null when
// there is none.
IUvraObject* StyleFormatNamed(const std::u16string& name, MacroObjectRef& holder) {
  MacroValue formats, format;
  EditorCall(EditorObject::kDocument, u"StyleFormats", &formats);
  MacroObjectRef formatsHolder;
  IUvraObject* f = TakeObject(formats, formatsHolder);
  if (!f) return nullptr;
  static_cast<void>(CallMethodByName(f, u"Item", &format, {MacroCallArg::Text(name.c_str())}));
  // Taken into the caller's holder and not a local one, because the caller goes on using the
  // object after this function's own holders are gone.
  return TakeObject(format, holder);
}

void SetCharParaStyleFunction(MacroArgList& args, MacroValue&) {
  SetCharParaStyle(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}

void SubCharParaStyleFunction(MacroArgList& args, MacroValue&) {
  // SubCharParaStyle rethrows, so this entry reports the error itself; SetCharParaStyle has its
  // own handler, and its entry above needs none.
  try {
    SubCharParaStyle(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

}  // namespace

// Character kinds write to the range's CharStyle, paragraph kinds to its Paragraph. The two
// standard kinds ignore the name and set the property through a selector instead. A null range or
// any other kind changes nothing.
void SetStyleFormatName(IUvraObject* range, const std::u16string& name, std::int32_t kind) {
  const bool character = kind == kCharacterStyleKind || kind == kStandardCharacterKind;
  const bool paragraph = kind == kParagraphStyleKind || kind == kStandardParagraphKind;
  if (!range || (!character && !paragraph)) return;
  MacroObjectRef holder;
  IUvraObject* target = GetObjectProperty(range, character ? u"CharStyle" : u"Paragraph", holder);
  if (kind == kCharacterStyleKind || kind == kParagraphStyleKind) {
    static_cast<void>(PutPropertyByName(target, u"StyleFormatName", {MacroCallArg::Text(name.c_str())}));
  } else {
    static_cast<void>(PutPropertyByName(target, u"StyleFormatName",
                                        {MacroCallArg::Long(kStandardSelector), MacroCallArg::Bool(true)}));
  }
}

void SubCharParaStyle(const std::u16string& name, std::int32_t rangesGiven) {
  SetWindowModal(true);
  try {
    // The key mode for designating is needed only when the user still has to point out the
    // targets.
    if (rangesGiven == 0) static_cast<void>(SetKeyMode(kDesignationKeyMode));
    MacroObjectRef holder;
    IUvraObject* format = StyleFormatNamed(name, holder);
    // A name the document does not have gives type 0, without a property being read from a null
    // object.
    const std::int32_t type = format ? GetLongProperty(format, u"TYPE") : 0;
    std::int32_t answer = 0;
    MacroValue units;
    if (type == kCharacterStyleKind) {
      // The style's type fixes what may be designated: unit 1 for a character style, unit 3 for a
      // paragraph style, each as the only unit in its list.
      MakeLongArray(units, {1});
      answer = CallPluralRange({MacroCallArg::Long(1), MacroCallArg::Reference(&units)});
    } else if (type == kParagraphStyleKind) {
      MakeLongArray(units, {3});
      answer = CallPluralRange({MacroCallArg::Long(3), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
                                MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                                MacroCallArg::Long(kParagraphCommand), MacroCallArg::Empty(), MacroCallArg::Empty(),
                                MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Bool(false)});
    }
    if (answer == kDesignationDone) {
      {
        // The inner block ends the lumping as soon as the style is applied, before the statement
        // is recorded.
        const LumpedRanges lumped(EditorLong(EditorObject::kRanges, u"Count"), 2);
        ApplyStyleFormatToRanges(name);
      }
      MacroValue recorded;
      TextValue(recorded, name);
      // Recorded last: if applying the style throws, no statement for it enters the recorded
      // macro.
      RecordElementStatement(type == kCharacterStyleKind ? kRecordCharacterStyle : kRecordParagraphStyle,
                             {{1, &recorded}});
    }
  } catch (const platform::MacroRuntimeError&) {
    // Modal was set before the try, so both ways out have to release it; this one does so before
    // the error travels on.
    SetWindowModal(false);
    throw;
  }
  SetWindowModal(false);
}

void BindStyleCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SETCHARPARASTYLE", &SetCharParaStyleFunction));
  static_cast<void>(BindLibraryFunction(u"SUBCHARPARASTYLE", &SubCharParaStyleFunction));
}

}  // namespace mavo::mavolib
