/*
 * Puts a style named in the tool box on text and records the change. ApplyToolboxStyle drives the
 * run: it looks the name up in two lists, checks the targets, works out the style's kind (1 to 4),
 * applies it and writes the statement. The target count, taken once, picks the path: 0 means the
 * caret's paragraph and character styles are turned down, anything else means the designated
 * ranges, which are given back after a refusal as well as after the change. A runtime error leaves
 * this path for a handler that takes back the lumping and the stopped redraw.
 */
#include "macro-library/formatcommands/toolbox_style.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/commandui/toolbox/toolbox_combos.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/font_boxes.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/style_commands.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kStyleBox = 209;
constexpr std::int32_t kStyleCommand = 258;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::size_t kPrefixUnits = 3;  // "<字>" and "<段>" alike
// Counted from 1: ShowStyleInformation sets flags[4] and leaves the rest at zero.
constexpr std::size_t kStyleSwitch = 5;
constexpr char16_t kStandard[] = u"標準";
constexpr char16_t kStandardCharacter[] = u"<字>標準";
constexpr char16_t kStandardParagraph[] = u"<段>標準";
constexpr char16_t kGuidance[] = u"文字段落ｽﾀｲﾙ";

// The statement of each kind (1 to 4); the standards record no name.
constexpr std::int32_t kRecords[] = {0, 660, 636, 658, 628};

void ShowStyleInformation() {
  CharacterInformationFlags flags{};
  flags[kStyleSwitch - 1] = 1;
  ShowCharacterInformation(flags);
}

// FindElement's answer is read only as a truth value; where the name stands in the list does not
// matter to the caller.
bool ListHolds(const std::u16string& name, const MacroValue& list) {
  MacroValue found;
  CallGlobalFunction(u"FindElement", &found, {MacroCallArg::Text(name.c_str()), MacroCallArg::Array(&list)});
  return found.ToBool();
}

// formats ends with this function, so the caller's holder has to stay alive for as long as the
// returned pointer is used.
IUvraObject* StyleFormats(MacroObjectRef& holder) {
  MacroValue formats;
  EditorCall(EditorObject::kDocument, u"StyleFormats", &formats);
  return TakeObject(formats, holder);
}

// Expects the name without its prefix. Gives 0 when Item hands back no object; 0 lies below the
// accepted kinds, so such a name ends with nothing applied or recorded.
std::int32_t TypeOfStyle(const std::u16string& name) {
  MacroObjectRef formatsHolder, formatHolder;
  MacroValue format;
  static_cast<void>(CallMethodByName(StyleFormats(formatsHolder), u"Item", &format, {MacroCallArg::Text(name.c_str())}));
  IUvraObject* f = TakeObject(format, formatHolder);
  return f ? GetLongProperty(f, u"Type") : 0;
}

// Step 5: the ranges or the selection designated and checked; false when a
// check refused them (the ranges then given back).
bool ConfirmStyleTargets(std::int32_t targets) {
  MacroValue units;
  MakeLongArray(units, {1});
  static_cast<void>(CallPluralRange({MacroCallArg::Long(1), MacroCallArg::Reference(&units)}));
  std::int32_t answer = 0;
  // The check depends on the count: one target is put to the engine's Exist_ENPTYRANGE?, several
  // are asked together whether command 258 may run on them. Only the second branch shows a message
  // for its code here. In both, 0 means go on.
  if (targets == 1) {
    answer = CallGlobalLong(u"Exist_ENPTYRANGE?");
  } else {
    answer = EditorCallLong(EditorObject::kRanges, u"IsExecutable",
                            {MacroCallArg::Long(kStyleCommand), MacroCallArg::Long(1)});
    if (answer != 0) {
      static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(answer), MacroValue::SharedEmpty()));
    }
  }
  if (answer == 0) return true;
  RestoreRangesAfterCommand(kReleaseRestore);
  RefreshStatusAfterCommand();
  return false;
}

// Step 7's change; true when something was given the style.
bool ApplyStyleOfKind(const std::u16string& name, std::int32_t kind, std::int32_t targets) {
  if (targets == 0) {
    // With only a caret there is no range to carry a character style, so nothing changes and false
    // keeps it out of the record.
    if (kind != kParagraphStyleKind && kind != kStandardParagraphKind) return false;
    MacroObjectRef paragraph, style;
    MacroValue p;
    EditorCall(EditorObject::kDocument, u"CurrentParagraph", &p);
    IUvraObject* s = GetObjectProperty(TakeObject(p, paragraph), u"Style", style);
    if (!s) return false;
    if (kind == kParagraphStyleKind) {
      static_cast<void>(PutPropertyByName(s, u"StyleFormatName", {MacroCallArg::Text(name.c_str())}));
    } else {
      // The standard style is asked for by the number 2 and a true flag; the name is used only for
      // the other paragraph styles.
      static_cast<void>(PutPropertyByName(s, u"StyleFormatName", {MacroCallArg::Long(2), MacroCallArg::Bool(true)}));
    }
    return true;
  }
  // Lives until the function returns, so it covers the single range and the lumped walk alike; the
  // caret path has returned before it.
  const BusyWork busy;
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  if (count <= 1) {
    MacroObjectRef holder;
    MacroValue item;
    EditorCall(EditorObject::kRanges, u"Item", &item, {MacroCallArg::Long(1)});
    SetStyleFormatName(TakeObject(item, holder), name, kind);
    return true;
  }
  // Declared ahead of the walk and so destroyed after it, even when a call inside throws: the
  // lumping ends only once the ranges have been gone through.
  const LumpedRanges lumped(count, 2);
  MacroValue enumerator;
  EditorCall(EditorObject::kRanges, u"_NewEnum", &enumerator);
  ForEachEnumeratedObject(enumerator, [&](IUvraObject* range) {
    SetStyleFormatName(range, name, kind);
    return true;
  });
  return true;
}

// kind is used directly as an index into kRecords, so it must already be known to lie in 1 to 4;
// kind 4, for instance, records statement 628. The two standard kinds pass null in place of the
// name.
void RecordStyleOfKind(const std::u16string& name, std::int32_t kind) {
  MacroValue recorded;
  TextValue(recorded, name);
  const bool named = kind == kCharacterStyleKind || kind == kParagraphStyleKind;
  RecordElementStatement(kRecords[kind], {{1, named ? &recorded : nullptr}});
}

void ApplyStyleSlot(const std::u16string& name, std::int32_t apply) { ApplyToolboxStyle(name, apply); }

}  // namespace

void ApplyToolboxStyle(std::u16string name, std::int32_t apply) {
  try {
    if (apply != 0) {
      SetToolBoxControlText(kStyleBox, name);
      // The box above keeps the text as picked; from here on the bare standard name is treated as
      // the prefixed one, so the lookups and the comparison with kStandardParagraph see the same
      // form.
      if (name == kStandard) name = kStandardParagraph;
      MacroObjectRef formatsHolder;
      MacroValue plain, prefixed;
      static_cast<void>(CallMethodByName(StyleFormats(formatsHolder), u"GetNameList", &plain, {MacroCallArg::Long(0)}));
      MakeStyleNameList(prefixed);
      // Kept for later, because it decides whether a prefix is cut: "<段>本文" found in the prefixed
      // list becomes "本文", while a name found only in the plain list stays whole.
      const bool withPrefix = ListHolds(name, prefixed);
      if (!withPrefix && !ListHolds(name, plain)) {
        ShowStyleInformation();
      } else {
        GetCommandGuidance(kGuidance);
        const std::int32_t targets = CountSelection();
        if (targets == 0 || ConfirmStyleTargets(targets)) {
          std::int32_t kind = 0;
          // The standard names are compared with their prefix still on, before any cutting, and
          // get their kind without asking the document.
          if (name == kStandardCharacter) {
            kind = kStandardCharacterKind;
          } else if (name == kStandardParagraph) {
            kind = kStandardParagraphKind;
          } else {
            // The prefixes are three units each, whatever their bytes.
            if (withPrefix) name = name.substr(kPrefixUnits);
            kind = TypeOfStyle(name);
          }
          const bool known = kind >= kCharacterStyleKind && kind <= kStandardParagraphKind;
          // A second check, this time for the kind now known; ConfirmStyleTargets could only ask
          // in general. Any answer but 0 refuses.
          const bool refused = CallGlobalLong(u"Exist_ENPTYRANGE?", {MacroCallArg::Long(kind)}) != 0;
          // Only what was given a style is recorded: a replay must not
          // change what the user left alone.
          if (known && !refused && ApplyStyleOfKind(name, kind, targets)) RecordStyleOfKind(name, kind);
          // On the caret path nothing was designated, so there is nothing to give back.
          if (targets != 0) RestoreRangesAfterCommand(kReleaseRestore);
          RefreshStatusAfterCommand();
        }
      }
    }
    // Reached after a change, an unknown name, a refusal and apply 0 alike, so the keyboard does
    // not stay in the box.
    GiveFocusToDocumentWindow();
    ShowStyleInformation();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // A throw skips the ordinary end of the run, so the handler itself brings the guidance panel
    // back, sets Lump to 0 and turns AutoRedraw on before the error is shown.
    Quietly([] { ShowGuidancePanel(); });
    Quietly([] { EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0)); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

void BindToolboxStyleFunctions() { ToolBoxFormats().applyCharParaStyleByName = &ApplyStyleSlot; }

}  // namespace mavo::mavolib
