#include "macro-library/editcommands/partial_save_commands.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kNoDocumentToSave = 0x10307DA;
constexpr std::int32_t kRangesLeftOut = 0x10310CE;
constexpr char16_t kPartialSaveType[] = u"一部保存";
constexpr char16_t kFileSaveDialog[] = u"filesave";
constexpr char16_t kPageStyleData[] = u"PageStyle";
constexpr char16_t kStyleChoiceDialog[] = u"PGSTYL選";
constexpr char16_t kStyleDetailDialog[] = u"PGSTYL詳";
constexpr char16_t kPositionPrompt[] = u"取得位置を指定してください";
constexpr char16_t kSetTitle[] = u"ﾍﾟｰｼﾞｽﾀｲﾙ設定";
constexpr char16_t kReleaseTitle[] = u"ﾍﾟｰｼﾞｽﾀｲﾙ解除";
constexpr std::int32_t kDesignateKeyMode = 533;
constexpr std::int32_t kDefaultUnit = 2;
constexpr std::int32_t kPageStyleCheck = 256;
constexpr std::int32_t kChoiceGoOn = 0;
constexpr std::int32_t kChoiceDetails = 2;
constexpr std::int32_t kDetailsAskPosition = 3;
constexpr std::int32_t kPointTypeOne = 1;
constexpr std::int32_t kPointCommandType = 202;
constexpr std::int32_t kRecordStyleSet = 170;
constexpr std::int32_t kRecordStyleReleased = 156;
constexpr std::int32_t kLumpEach = 1;

struct PartialSaveState {
  std::int32_t partialSaveUnit = 0;
  std::int32_t pageStyleUnit = 0;
  IUvraObject* keptDialogObject = nullptr;  // one reference
};

PartialSaveState& State() {
  static PartialSaveState state;
  return state;
}

std::int32_t UnitOrDefault(std::int32_t unit) { return unit == 0 ? kDefaultUnit : unit; }

// Element i of the dialog data's extra list (3), made an array when none.
MacroValueRecord& ExtraSlot(MacroValue& data, std::int32_t i) {
  if (data.Type() != platform::kMacroArray) {
    data.Reset();
    data.MakeArray();
  }
  MacroValueRecord* extra = platform::MacroArraySlotByIndex(data, 3);
  if (platform::MacroTypeOf(extra->tag) != platform::kMacroArray) {
    MacroValue fresh;
    fresh.MakeArray();
    automation::MacroArray::SetByIndex(data, 3, fresh);
    extra = platform::MacroArraySlotByIndex(data, 3);
  }
  return *platform::MacroArraySlotByIndex(*extra, i);
}

void PutExtra(MacroValue& data, std::int32_t i, const MacroCallArg& value) {
  MacroValueRecord& slot = ExtraSlot(data, i);
  platform::MacroResetValue(slot);
  CallArgToValue(slot, value);
}

void StoreData(MacroValue& data) { CallGlobalFunction(u"SetDialogData", nullptr, {MacroCallArg::Array(&data)}); }

std::int32_t OpenDialogAnswer(const char16_t* name, const MacroCallArg& argument) {
  MacroValue answer;
  CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(name), argument});
  return answer.ToLong();
}

// The designation in the command's own remembered unit, stored back after.
std::int32_t DesignateInUnit(std::int32_t& remembered, MacroCallArgs rest) {
  static_cast<void>(SetRangeUnit(UnitOrDefault(remembered)));
  const std::int32_t answer = CallPluralRange(rest);
  remembered = GetRangeUnit();
  return answer;
}

// ---- SAVEPART -------------------------------------------------------------------------

void AbandonPartialSave(MacroValue& data) {
  MacroObjectRef holder;
  const MacroValueRecord& first = ExtraSlot(data, 1);
  IUvraObject* document = TakeObject(first, holder);
  if (!document) return;
  static_cast<void>(CallMethodByName(document, u"xovDocClose", nullptr));
  MacroObjectRef still;
  if (TakeObject(ExtraSlot(data, 1), still)) static_cast<void>(CallMethodByName(document, u"Close", nullptr));
}

void SavePart(const std::u16string& command) {
  try {
    GetCommandGuidance(command.c_str());
    MacroObjectRef windows;
    if (GetLongProperty(TakeGlobalObject(kHostWindows, windows), u"Count") <= 0 ||
        EditorBool(EditorObject::kDocument, u"IsEmpty")) {
      static_cast<void>(ShowErrorMessage(kNoDocumentToSave, nullptr, 1, false));
    } else {
      CallGlobalFunction(u"FilerSetDialogType", nullptr, {MacroCallArg::Text(kPartialSaveType)});
      if (OpenDialogAnswer(kFileSaveDialog, MacroCallArg::Empty()) == 0) {
        if (!IsRangeSelected()) static_cast<void>(SetKeyMode(kDesignateKeyMode));
        MacroValue units;
        MakeLongArray(units, {2, 3, 4});
        std::int32_t& unit = State().partialSaveUnit;
        const std::int32_t answer =
            DesignateInUnit(unit, {MacroCallArg::Long(UnitOrDefault(unit)), MacroCallArg::Reference(&units),
                                   MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(1)});
        MacroValue data;
        ReadNamedDialogData(kPartialSaveType, data);
        if (answer == 1) {
          MacroValue ignored;
          CallGlobalFunction(u"ExecuteRangesSaveAs", &ignored, {MacroCallArg::Array(&data)});
        } else {
          AbandonPartialSave(data);
        }
        RestoreRangesAfterCommand(1);
      }
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

// ---- XOVTLPAGESTYLE ----------------------------------------------------------------

IUvraObject* RangeAt(std::int32_t i, MacroObjectRef& holder) {
  MacroValue range;
  EditorCall(EditorObject::kRanges, u"Item", &range, {MacroCallArg::Long(i)});
  return TakeObject(range, holder);
}

struct UsableRanges {
  std::int32_t designated = 0;
  std::int32_t usable = 0;
  std::int32_t lastCheck = 0;
};

// The ranges and the selection checked for the page style; the selection
// is given back.
UsableRanges CheckRanges() {
  UsableRanges u;
  const bool selection = EditorBool(EditorObject::kCursor, u"AsSelectRange");
  u.designated = EditorLong(EditorObject::kRanges, u"Count") + (selection ? 1 : 0);
  if (u.designated == 0) return u;
  if (selection) EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef holder;
    MacroValue check;
    static_cast<void>(CallMethodByName(RangeAt(i, holder), u"IsExecutable", &check, {MacroCallArg::Long(kPageStyleCheck)}));
    u.lastCheck = check.ToLong();
    if (u.lastCheck == 0) ++u.usable;
  }
  u.designated = count;
  if (selection) EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
  return u;
}

// "PGSTYL選" and "PGSTYL詳" until a style is chosen (true) or the user
// leaves (false).
bool ChooseStyle() {
  MacroValue data;
  ReadNamedDialogData(kPageStyleData, data);
  PutExtra(data, 2, MacroCallArg::Long(-1));
  StoreData(data);
  std::int32_t choice = OpenDialogAnswer(kStyleChoiceDialog, MacroCallArg::Long(0));
  for (;;) {
    if (choice == kChoiceGoOn) return true;
    if (choice != kChoiceDetails) return false;
    while (OpenDialogAnswer(kStyleDetailDialog, MacroCallArg::Empty()) == kDetailsAskPosition) {
      MacroValue point;
      CallLibraryFunction(u"XOVTLPOINTQQ", point,
                          {MacroCallArg::Text(kPositionPrompt), MacroCallArg::Long(kPointTypeOne), MacroCallArg::Empty(),
                           MacroCallArg::Long(kPointCommandType)});
      if (point.ToLong() == 0) {
        MacroValue again;
        ReadNamedDialogData(kPageStyleData, again);
        PutExtra(again, 3, MacroCallArg::Empty());
        StoreData(again);
      }
    }
    choice = OpenDialogAnswer(kStyleChoiceDialog, MacroCallArg::Empty());
  }
}

void RecordPageStyle(std::int32_t id) {
  if (!IsMacroRecording()) return;
  MacroValue array, argument;
  array.MakeArray();
  if (id != 0) {
    MacroValue styles, name;
    EditorCall(EditorObject::kDocument, u"PageStyles", &styles);
    MacroObjectRef holder;
    static_cast<void>(CallMethodByName(TakeObject(styles, holder), u"GetPageStyleNamebyID", &name, {MacroCallArg::Long(id)}));
    SetUtf16Text(argument, Utf16TextOf(name));
  }
  automation::MacroArray::SetByIndex(array, 1, argument);
  RecordMacroCommand(id == 0 ? kRecordStyleReleased : kRecordStyleSet, array);
}

void ApplyPageStyle(bool set, const UsableRanges& checked) {
  MacroValue data;
  ReadNamedDialogData(kPageStyleData, data);
  if (!set) PutExtra(data, 1, MacroCallArg::Bool(false));
  if (checked.designated == 0) static_cast<void>(SetKeyMode(kDesignateKeyMode));
  MacroValue units;
  MakeLongArray(units, {2, 3, 4});
  std::int32_t& unit = State().pageStyleUnit;
  const std::int32_t answer = DesignateInUnit(
      unit, {MacroCallArg::Long(UnitOrDefault(unit)), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
             MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Long(kPageStyleCheck),
             MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Text(set ? kSetTitle : kReleaseTitle)});
  if (answer == 1) {
    const std::int32_t id = static_cast<const MacroValue&>(ExtraSlot(data, 1)).ToLong();
    const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
    {
      LumpedRanges lump(count, kLumpEach);
      for (std::int32_t i = 1; i <= count; ++i) {
        MacroObjectRef holder;
        static_cast<void>(CallMethodByName(RangeAt(i, holder), u"ChangePageStyle", nullptr, {MacroCallArg::Long(id)}));
      }
    }
    RecordPageStyle(id);
  }
  if (checked.usable < checked.designated) {
    MacroValue ignored;
    CallGlobalFunction(u"ErrorMsgBoxEx", &ignored, {MacroCallArg::Long(kRangesLeftOut)});
  }
  RestoreRangesAfterCommand(1);
}

void PageStyle(const std::u16string& command, bool set) {
  bool modal = false;
  try {
    EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(1));
    GetCommandGuidance(command.c_str());
    const UsableRanges checked = CheckRanges();
    if (checked.designated > 0 && checked.usable == 0) {
      MacroValue ignored;
      CallGlobalFunction(u"ErrorMsgBoxEx", &ignored, {MacroCallArg::Long(checked.lastCheck)});
    } else {
      GroupUndo(true);
      const bool selection = EditorBool(EditorObject::kCursor, u"AsSelectRange");
      if (selection) EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
      const bool goOn = !set || ChooseStyle();
      if (selection) EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
      GroupUndo(false);
      if (goOn) {
        SetWindowModal(true);
        modal = true;
        ApplyPageStyle(set, checked);
        SetWindowModal(false);
        modal = false;
      }
    }
    EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    if (modal) Quietly([] { SetWindowModal(false); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0)); });
  }
}

// ---- By name -------------------------------------------------------------------------

void SavePartFunction(MacroArgList& args, MacroValue&) { SavePart(ArgTextOrEmpty(args, 0)); }

void PageStyleFunction(MacroArgList& args, MacroValue&) {
  PageStyle(ArgTextOrEmpty(args, 0), !args.IsArgEmpty(1) && args.GetArg(1)->ToBool());
}

void KeepDialogObject(IUvraObject* object) {
  IUvraObject*& kept = State().keptDialogObject;
  if (object) object->AddRef();
  if (kept) kept->Release();
  kept = object;
}

void InitStyleDialogFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  const MacroValue* given = args.GetArg(0);
  KeepDialogObject(given ? ArgumentObject(*given, holder) : nullptr);
}

void GetStyleDialogItemFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  if (IUvraObject* kept = State().keptDialogObject) result.SetObject(kept, automation::kObjectAddRef);
}

}  // namespace

void BindPartialSaveCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SAVEPART", &SavePartFunction));
  static_cast<void>(BindLibraryFunction(u"XOVTLPAGESTYLE", &PageStyleFunction));
  static_cast<void>(BindLibraryFunction(u"INITVSTYLEDIALOG", &InitStyleDialogFunction));
  static_cast<void>(BindLibraryFunction(u"GETVSTYLEDIALOGITEM", &GetStyleDialogItemFunction));
}

void ResetPartialSaveForTests() {
  State().partialSaveUnit = 0;
  State().pageStyleUnit = 0;
  KeepDialogObject(nullptr);
}

void ReleasePartialSaveObjects() { KeepDialogObject(nullptr); }

}  // namespace mavo::mavolib
