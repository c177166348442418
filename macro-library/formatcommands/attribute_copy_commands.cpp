/*
 * Copies the attributes found at a pointed position onto other ranges, for characters and
 * paragraphs alike; a CopyKind holds what differs between the two. RunAttributeCopy takes the
 * ranges that stand, lets the user point, reads values v and flags f there and parks them,
 * converted to dialog values W, in the dialog's stored data. When no ranges stand, the designation
 * follows after that. Apply then reads W back from the stored data. The options flag in
 * FormatCommands() connects the options dialog, opened during the designation, with the later
 * apply.
 */
#include "macro-library/formatcommands/attribute_copy_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/attribute_dialog_commands.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/char_attribute_conversion.h"
#include "macro-library/formatcommands/char_attribute_workers.h"
#include "macro-library/formatcommands/dialog_value_arrays.h"
#include "macro-library/formatcommands/format_command_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/para_attribute_workers.h"
#include "macro-library/formatcommands/passing_key_mode.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::IUvraObject;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kPointKeyMode = 704;
constexpr std::int32_t kBlockUnit = 5;
constexpr std::int32_t kRemoveMode = 2;
constexpr char16_t kPointPrompt[] = u"参照位置を指定して下さい";
// The 25 switches that CharCancelSlot names and one more behind them, at index 25.
constexpr std::uint32_t kCancelCharArguments = 26;
constexpr std::uint32_t kCancelParaArguments = 12;

// What differs between the two copies, so that one set of helpers serves both. The characters
// member picks the branch where the steps themselves differ.
struct CopyKind {
  bool characters;
  const char16_t* dialog;
  const char16_t* current;
  const char16_t* read;
  const char16_t* conversion;
  FormatFrameSettings take;
  std::int32_t pointCommand;
  // The designation: key mode, options function, units and command type.
  AttributeFrameSettings designation;
  const char16_t* optionsFunction;
  // A reference into FormatCommands(), not a copy: the helpers set the shared flag even through a
  // const CopyKind, and the ApplyCopied functions read the same flag afterwards.
  std::int32_t& optionsFlag;
};

constexpr FormatFrameSettings TakeSettings(std::int32_t unit, std::int32_t check) {
  return {unit, check, 0, FrameEmptyCheck::kAlways, FrameJointCheck::kNone, 0, 0, 0, nullptr,
          FrameDialogOrder::kBeforeDesignation, FrameRedraw::kAlways, 0, {}};
}

// unitCount says how many leading entries of units count, the rest being filler: {1, 2, 0} with 2
// allows units 1 and 2. Neither kind lists the block unit 5, in line with RunAttributeCopy giving
// up a standing block.
constexpr AttributeFrameSettings CopyDesignation(std::int32_t keyMode, std::array<std::int32_t, 3> units,
                                                 std::uint8_t unitCount, std::int32_t commandType, bool remembered) {
  return {FrameCommand::kFontDialog, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kNone,
          FramePluralReport::kNone, true, true, keyMode, FrameF10Function::kEmptyText, FrameF10Blank::kNone, units,
          unitCount, 1, kFrameArgumentOmitted, kFrameArgumentOmitted, kFrameArgumentOmitted, commandType, false,
          FrameAccepts::kDesignatedOnly, remembered};
}

CopyKind CharKind() {
  return {true, u"属性01", u"CurrentCharacter", u"GetCharAttribute", u"CnvCharAttrApToDlg", TakeSettings(1, 263), 200,
          CopyDesignation(512, {1, 2, 0}, 2, 263, true), u"OpenChrAttrCpyDlg", FormatCommands().charAttrCopyOptionsFlag};
}

CopyKind ParaKind() {
  return {false, u"属性02", u"CurrentParagraph", u"GetParaAttribute", u"CnvParaAttrApToDlg", TakeSettings(3, 0), 201,
          CopyDesignation(515, {3, 0, 0}, 1, 254, false), u"OpenPrgAttrCpyDlg", FormatCommands().paraAttrCopyOptionsFlag};
}

// The local item ends with this function, so callers keep holder in scope for as long as they use
// the returned pointer. Item counts from 1.
IUvraObject* RangeAt(std::int32_t i, MacroObjectRef& holder) {
  MacroValue item;
  EditorCall(EditorObject::kRanges, u"Item", &item, {MacroCallArg::Long(i)});
  return TakeObject(item, holder);
}

// The pointing at the reference position, the window modal meanwhile.
bool PointAtReference(const CopyKind& k) {
  // When the pointing throws, the matching SetWindowModal(false) below is skipped; the handler in
  // RunAttributeCopy switches the modal state off instead.
  SetWindowModal(true);
  const PassingKeyMode keys(kPointKeyMode);
  MacroValue answer;
  CallLibraryFunction(u"XOVTLPOINTQQ", answer,
                      {MacroCallArg::Text(kPointPrompt), MacroCallArg::Long(1),
                       k.characters ? MacroCallArg::Bool(false) : MacroCallArg::Empty(),
                       MacroCallArg::Long(k.pointCommand), MacroCallArg::Empty()});
  SetWindowModal(false);
  return answer.ToLong() == 1;
}

// The attributes at the caret into v and f; false when they cannot be read.
bool ReadReference(const CopyKind& k, MacroValue& v, MacroValue& f) {
  MacroObjectRef document, current, style;
  IUvraObject* element = GetObjectProperty(TakeGlobalObject(kHostDocument, document), k.current, current);
  IUvraObject* s = GetObjectProperty(element, u"Style", style);
  MacroValue answer;
  // v and f go in by reference and come back filled. The method's own answer tells whether the
  // reading worked, 0 meaning no; the status of the call is dropped.
  static_cast<void>(CallMethodByName(s, k.read, &answer, {MacroCallArg::Reference(&v), MacroCallArg::Reference(&f)}));
  return answer.ToLong() != 0;
}

// The reference's dialog values W parked at element (3, 3) of the dialog's
// stored data.
void ParkReference(const CopyKind& k, MacroValue& v, MacroValue& f) {
  MacroValue data;
  ReadAttributeDialogData(k.dialog, data);
  MacroValue stored;
  // stored is the copy that will be written back, while data stays as read and supplies the kept
  // dialog values from its element 2.
  platform::MacroCopyValue(stored, data);
  if (stored.Type() != platform::kMacroArray) {
    stored.Reset();
    stored.MakeArray();
  }
  // StoreDialogData gets no separate name, so the data must carry it in element 1 before it goes
  // back.
  if (!HasAttr(stored, {1})) SetAttrText(stored, {1}, k.dialog);
  MacroValue w;
  const MacroValueRecord& kept = AttrElementOr(data, {2});
  if (platform::MacroTypeOf(kept.tag) == platform::kMacroArray) {
    platform::MacroCopyValue(w, kept);
  } else if (k.characters) {
    // Nothing kept yet (the dialog never stored its values): the
    // conversion fills the dialog's first values instead of failing.
    BuildCharAttributeDialogValues(w);
  } else {
    BuildParaAttributeDialogValues(w);
  }
  if (k.characters) {
    CallGlobalFunction(k.conversion, nullptr,
                       {MacroCallArg::Reference(&w), MacroCallArg::Array(&v), MacroCallArg::Array(&f)});
  } else {
    // The array itself in the argument list: the converted one is taken
    // back from its slot.
    MacroArgList list(3);
    platform::MacroCopyValue(*list.Slot(0), w);
    platform::MacroCopyValue(*list.Slot(1), v);
    platform::MacroCopyValue(*list.Slot(2), f);
    CallGlobalFunctionA("CnvParaAttrApToDlg", &list, nullptr);
    w.Reset();
    platform::MacroCopyValue(w, *list.Slot(0));
  }
  MacroValue extra;
  // extra starts from W's own third element, or empty when that is no array, and takes W as its
  // element 3. Once extra is element 3 of the stored data, W stands at (3, 3), where Apply looks
  // for it.
  const MacroValueRecord& third = AttrElementOr(w, {3});
  if (platform::MacroTypeOf(third.tag) == platform::kMacroArray) {
    platform::MacroCopyValue(extra, third);
  } else {
    extra.MakeArray();
  }
  SetAttr(extra, {3}, w);
  SetAttr(stored, {3}, extra);
  StoreDialogData(stored);
}

void Apply(const CopyKind& k, const MacroValue& v, const MacroValue& f) {
  const std::int32_t ranges = EditorLong(EditorObject::kRanges, u"Count");
  // W is taken from the stored data as it stands at this moment, so a change made to that data
  // during the designation is seen here.
  MacroValue data;
  ReadAttributeDialogData(k.dialog, data);
  MacroValue parked;
  platform::MacroCopyValue(parked, AttrElementOr(data, {3, 3}));
  const std::int32_t basePosition = k.characters ? AttrLongOr(v, {u"BasePosition"}, 0) : 0;
  // A missing flag counts as 1, mixed. If f has no BasePosition, reference is 1 and
  // ApplyCopiedCharAttributes passes an empty argument, so the fallback 0 in basePosition is not
  // put on the ranges.
  const std::int32_t reference = k.characters ? AttrLongOr(f, {u"BasePosition"}, 1) : 0;
  RunInRedrawBracket(FrameRedraw::kAlways, ranges, [&] {
    if (k.characters) {
      ApplyCopiedCharAttributes(parked, reference, basePosition);
    } else {
      ApplyCopiedParaAttributes(parked);
    }
  });
}

void RunAttributeCopy(const CopyKind& k, const std::u16string& commandName) {
  // True while the ranges taken or designated still have to be given back. The handler reads it to
  // decide whether RestoreRangesAfterCommand is still due.
  bool designating = false;
  try {
    GetCommandGuidance(commandName.c_str());
    std::int32_t& unit = FormatCommands().charCopyRangeUnit;
    // 0 means that no unit has been remembered yet; unit 1 is then the start.
    if (k.characters && unit == 0) unit = 1;
    // Each run starts as a replacing copy. Without this reset an options dialog confirmed in an
    // earlier run would turn this one into an adding copy.
    k.optionsFlag = 0;
    std::int32_t targets = CountFormatTargets();
    std::int32_t result = 0;
    bool read = false;
    bool go = true;
    if (targets > 0) {
      // Set before the call, so that a failure halfway through the taking is also cleaned up.
      designating = true;
      result = TakeStandingRanges(k.take);
      if (targets == 1) {
        MacroObjectRef first;
        if (GetLongProperty(RangeAt(1, first), u"Unit") == kBlockUnit) {
          // A block is no target for a copy: it goes and the user
          // designates anew.
          RestoreRangesAfterCommand(kReleaseRestore);
          EditorCall(EditorObject::kRanges, u"Release", nullptr, {MacroCallArg::Empty()});
          // The block has just been given back, so the handler must not restore a second time.
          // With targets at 0 the rest of the run takes the path of a command started without
          // ranges.
          designating = false;
          targets = 0;
        }
      } else if (JointCheckRefuses()) {
        go = false;
      }
    }
    MacroValue v, f;
    // The && chain stops at the first refusal: a failed joint check asks for no position, and a
    // pointing that was given up reads nothing.
    go = go && PointAtReference(k);
    read = go && ReadReference(k, v, f);
    if (read) {
      ParkReference(k, v, f);
      if (targets > 0) {
        MacroObjectRef last;
        // Item counts from 1, so targets is the index of the last range: with 3 ranges standing,
        // EndOfRange goes to range 3.
        static_cast<void>(CallMethodByName(RangeAt(targets, last), u"EndOfRange", nullptr));
      } else {
        designating = true;
        PrepareAttributeDesignation(k.designation, k.optionsFunction);
        // DesignateAttributeTargets takes its unit by reference and may write to it. The paragraph
        // copy hands in this throwaway, 3 from its designation, while the character copy hands in
        // the remembered unit itself.
        std::int32_t paragraphUnit = k.designation.units[0];
        result = DesignateAttributeTargets(k.designation, k.characters ? unit : paragraphUnit);
        if (k.characters) RememberDesignationUnit(k.designation, unit);
      }
      // result comes from TakeStandingRanges or from the designation, whichever ran. A designation
      // ended in another way than 1 leaves the document's attributes alone.
      if (result == kDesignated) Apply(k, v, f);
    }
    // With no targets and nothing read, no range was taken and no designation began, so there is
    // nothing to give back.
    if (read || targets != 0) RestoreRangesAfterCommand(kReleaseRestore);
    designating = false;
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // An error during the pointing leaves the window modal. Quietly keeps a failure of this step
    // from hindering the recovery after it.
    Quietly([] { SetWindowModal(false); });
    // The undo group the taking or the designation opened closes, as the
    // attribute dialogs' frame does.
    RecoverDesignatedCommand(designating, false);
  }
}

void OpenCopyOptions(const CopyKind& k) {
  // PresetAttributeDialog copies the present element 3 before changing it, so the W that
  // ParkReference put at (3, 3) outlives the preset. CharAttributeSet writes 0 to the element (3,
  // 2) that gets 2 here.
  PresetAttributeDialog(k.dialog, [&k](MacroValue& extra) {
    if (k.characters) {
      SetAttrLong(extra, {2}, 2);
      SetAttrBool(extra, {11}, false);
    } else {
      SetAttrLong(extra, {1}, 2);
    }
  });
  // Answer 0 is the confirmation. Another answer leaves the flag as it was, so it does not take
  // back an earlier confirmation within the same designation.
  if (OpenAttributeDialog(k.dialog) == 0) k.optionsFlag = 1;
}

template <std::size_t N>
void CancelOnEachCharStyle(const std::array<MacroCallArg, N>& args) {
  // N comes from the array's type, so the argument count passed on cannot disagree with the array.
  ForEachRangeCharStyle([&](IUvraObject* style) {
    static_cast<void>(CallMethodByNameV(style, u"CancelCharAttribute", nullptr, N, args.data()));
    return true;
  });
}

void CharCopyFunction(MacroArgList& args, MacroValue&) { CharAttributeCopy(ArgTextOrEmpty(args, 0)); }
void ParaCopyFunction(MacroArgList& args, MacroValue&) { ParaAttributeCopy(ArgTextOrEmpty(args, 0)); }
void CharOptionsFunction(MacroArgList&, MacroValue&) { OpenCharAttributeCopyOptions(); }
void ParaOptionsFunction(MacroArgList&, MacroValue&) { OpenParaAttributeCopyOptions(); }

}  // namespace

void CharAttributeCopy(const std::u16string& commandName) { RunAttributeCopy(CharKind(), commandName); }
void ParaAttributeCopy(const std::u16string& commandName) { RunAttributeCopy(ParaKind(), commandName); }
void OpenCharAttributeCopyOptions() { OpenCopyOptions(CharKind()); }
void OpenParaAttributeCopyOptions() { OpenCopyOptions(ParaKind()); }

// The cancelling pass over the ranges has to come before the setting pass, or it would take off
// what was just set. Runtime errors are shown here and go no further, so RunAttributeCopy
// continues and gives the ranges back in the normal way.
void ApplyCopiedCharAttributes(const MacroValueRecord& dialogValues, std::int32_t reference, std::int32_t basePosition) {
  BusyWork busy;
  try {
    const bool replace = FormatCommands().charAttrCopyOptionsFlag == 0;
    std::array<MacroCallArg, kCancelCharArguments> cancel;
    cancel.fill(MacroCallArg::Bool(replace));
    // By CharCancelSlot's numbering 21 is kProhibitDivide and 22 kCloseness; these two are left
    // standing even by a replacing copy. Index 25 is switched on whether the copy replaces or
    // adds.
    cancel[21] = MacroCallArg::Bool(false);
    cancel[22] = MacroCallArg::Bool(false);
    cancel[25] = MacroCallArg::Bool(true);
    CancelOnEachCharStyle(cancel);
    MacroValue replacement;
    ReplaceCharAttributes(dialogValues, replacement);
    // keep lives beside args until the last SetCharAttribute call, as BuildSetCharArguments gets
    // both and text arguments are made from bare pointers.
    std::array<std::u16string, kSetCharArguments + 1> keep;
    std::array<MacroCallArg, kSetCharArguments + 1> args;
    BuildSetCharArguments(replacement, args, keep);
    // One argument more than BuildSetCharArguments covers: the base position, left empty when the
    // reference was mixed. With reference 0 and basePosition 2 the argument is 2.
    args[kSetCharArguments] = reference != 0 ? MacroCallArg::Empty() : MacroCallArg::Long(basePosition);
    ForEachRangeCharStyle([&](IUvraObject* style) {
      static_cast<void>(CallMethodByNameV(style, u"SetCharAttribute", nullptr, kSetCharArguments + 1, args.data()));
      return true;
    });
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void ApplyCopiedParaAttributes(const MacroValueRecord& dialogValues) {
  BusyWork busy;
  try {
    const bool replace = FormatCommands().paraAttrCopyOptionsFlag == 0;
    std::array<MacroCallArg, kCancelParaArguments> cancel;
    cancel.fill(MacroCallArg::Bool(replace));
    ForEachEnumeratedRange([&](IUvraObject* range) {
      MacroObjectRef paragraphHolder, styleHolder;
      IUvraObject* paragraph = GetObjectProperty(range, u"Paragraph", paragraphHolder);
      static_cast<void>(CallMethodByNameV(paragraph, u"CancelParaAttribute", nullptr, kCancelParaArguments, cancel.data()));
      // The paragraph's character size is not among the CancelParaAttribute switches passed above
      // and is taken off through its character style. An adding copy puts false here.
      static_cast<void>(PutPropertyByName(GetObjectProperty(paragraph, u"CharStyle", styleHolder), u"CharSize",
                                          {MacroCallArg::Long(kRemoveMode), MacroCallArg::Bool(replace)}));
      return true;
    });
    MacroValue argument;
    argument.MakeArray();
    // Element 1 decides in the worker whether anything is applied, and element 2 holds the dialog
    // values.
    SetAttrBool(argument, {1}, true);
    SetAttrCopy(argument, {2}, dialogValues);
    SetParaAttributesFromDialog(argument);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

// The two options names are those CharKind and ParaKind hand to the designation for F10, there in
// mixed case; a rename has to change both places.
void BindAttributeCopyFunctions() {
  static_cast<void>(BindLibraryFunction(u"CHARATTRIBUTECOPY", &CharCopyFunction));
  static_cast<void>(BindLibraryFunction(u"PARAATTRIBUTECOPY", &ParaCopyFunction));
  static_cast<void>(BindLibraryFunction(u"OPENCHRATTRCPYDLG", &CharOptionsFunction));
  static_cast<void>(BindLibraryFunction(u"OPENPRGATTRCPYDLG", &ParaOptionsFunction));
}

}  // namespace mavo::mavolib
