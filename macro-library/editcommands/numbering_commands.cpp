#include "macro-library/editcommands/numbering_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/element_formats.h"
#include "macro-library/editcommands/insertion_frame.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kReferNumberingKeyMode = 611;
constexpr std::int32_t kNumberingType = 1;
constexpr std::int32_t kReferNumberingType = 2;
constexpr std::int32_t kReferPageType = 4;
constexpr std::int32_t kRecordNumbering = 990;
constexpr std::int32_t kRecordReferNumbering = 941;
constexpr std::int32_t kRecordReferPage = 943;
constexpr std::int32_t kRecordReferPosition = 945;
constexpr std::int32_t kNoInitialNumber = -1;
constexpr std::int32_t kButtonSetOwn = 1;
constexpr std::int32_t kAnswerRetry = 2;
constexpr std::uint32_t kNoUsableFormat = 0x0103000A;
constexpr char16_t kNumberingDialog[] = u"連番01";
constexpr char16_t kReferStyleDialog[] = u"参照01";
constexpr char16_t kReferPageDialog[] = u"参照02";
constexpr char16_t kReferGuidance[] = u"参照位置を指定してください";
constexpr char16_t kStandardStyle[] = u"標準";

bool NumberingFormatsUsable() {
  bool usable = true;
  try {
    MacroObjectRef formats;
    IUvraObject* f = DocumentChild(u"NumberingFormats", formats);
    usable = f != nullptr;
    const std::int32_t count = usable ? GetLongProperty(f, u"Count") : 0;
    for (std::int32_t i = 1; usable && i <= count; ++i) {
      MacroValue item;
      MacroObjectRef held;
      static_cast<void>(CallMethodByName(f, u"Item", &item, {MacroCallArg::Long(i)}));
      usable = TakeObject(item, held) != nullptr;
    }
    if (usable) {
      MacroValue ownerDraw;
      MacroObjectRef held;
      CallLibraryFunction(u"GETOWNERDRAW", ownerDraw);
      usable = TakeObject(ownerDraw, held) != nullptr;
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    usable = false;
  }
  if (!usable) static_cast<void>(ShowErrorMessage(kNoUsableFormat, nullptr, kButtonSetOwn, false));
  return usable;
}

void InsertNumberingAtPoint(std::int32_t init) {
  std::int32_t index = 0;
  const bool done = RunElementWorker([&] {
    ReleaseRanges();
    MacroObjectRef formats;
    IUvraObject* f = DocumentChild(u"NumberingFormats", formats);
    index = f ? GetLongProperty(f, u"CurrentIndex") : 0;
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertNumbering", &answer,
               {MacroCallArg::Long(index), MacroCallArg::Long(init)});
    return InsertionDone(answer);
  });
  if (!done) return;
  MacroValue first, second;
  LongValue(first, index);
  LongValue(second, init);
  RecordElementStatement(kRecordNumbering, {{1, &first}, {2, init != kNoInitialNumber ? &second : nullptr}});
}

void InsertNumbering(const std::u16string& name, std::int32_t direct) {
  GetCommandGuidance(name.c_str());
  SetGrayoutQueueIds({kElementCommandId});
  std::int32_t stop = 0;
  if (direct == 0) {
    if (!NumberingFormatsUsable()) {
      stop = 1;
    } else {
      MacroObjectRef formats;
      IUvraObject* f = DocumentChild(u"NumberingFormats", formats);
      if (!f || !GetBoolProperty(f, u"xovInitialized")) InitNumberingFormats(false);
      stop = OpenElementDialog(kNumberingDialog);
    }
  }
  if (stop != 0) {
    StoreRepeatEntry(name, nullptr);
  } else {
    InitialNumbers& next = NextInitialNumbers();
    InsertNumberedRun(name, u"InsertNumbering", kNumberingType, next.numberingValue, next.numberingFlag,
                      &InsertNumberingAtPoint);
  }
  ResetGrayoutQueueIds({kElementCommandId});
  RefreshStatusAfterCommand();
}

// ---- References ---------------------------------------------------------------

struct ReferKind {
  std::int32_t keyMode;
  const char16_t* pointMember;
  std::int32_t commandType;
  void (*insert)();
};

// The position to refer to; a refused one may be designated again.
bool PickReferPoint(const ReferKind& kind) {
  for (;;) {
    const std::int32_t answer = AskElementPoint(kReferGuidance, kPointTypeWait, 0, 0, kind.keyMode);
    if (!IsPointTaken(answer)) return false;
    const std::int32_t rc = EditorCallLong(EditorObject::kEdit, kind.pointMember);
    if (rc == 0) {
      RecordElementStatement(kRecordReferPosition, {});
      return true;
    }
    if (ShowErrorMessage(static_cast<std::uint32_t>(rc), nullptr, kButtonSetOwn, false) != kAnswerRetry) return false;
  }
}

std::int32_t RunReferLoop(const ReferKind& kind) {
  const bool modal = EditorBool(EditorObject::kWindow, u"Modal");
  SetWindowModal(true);
  std::int32_t answer = 0;
  do {
    answer = AskElementPoint(u"", kPointTypeWait, 1, kind.commandType, kind.keyMode);
    if (IsPointTaken(answer)) kind.insert();
  } while (answer == 2);
  ForgetReferPoint();
  SetWindowModal(modal);
  return answer;
}

void RunReferCommand(const ReferKind& kind) {
  do {
    if (!PickReferPoint(kind)) break;
  } while (RunReferLoop(kind) == 100);
}

void InsertReferNumberingAtPoint() {
  const bool done = RunElementWorker([] {
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertReferNumbering", &answer);
    return InsertionDone(answer);
  });
  MacroObjectRef formats;
  IUvraObject* f = done ? DocumentChild(u"NumberingFormats", formats) : nullptr;
  if (!f) return;
  MacroValue style;
  TextValue(style, GetTextProperty(f, u"ReferStyleSheetName"));
  RecordElementStatement(kRecordReferNumbering, {{1, ValueText(style) != kStandardStyle ? &style : nullptr}});
}

void InsertReferPageAtPoint() {
  const bool done = RunElementWorker([] {
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertReferPage", &answer);
    return InsertionDone(answer);
  });
  if (!done) return;
  MacroObjectRef holder;
  IUvraObject* f = DocumentChild(u"PageReferFormat", holder);
  MacroValue format, style;
  TextValue(format, f ? GetTextProperty(f, u"Format") : std::u16string());
  TextValue(style, f ? GetTextProperty(f, u"StyleSheetName") : std::u16string());
  RecordElementStatement(kRecordReferPage, {{1, &format}, {2, ValueText(style) != kStandardStyle ? &style : nullptr}});
}

constexpr ReferKind kReferNumbering{kReferNumberingKeyMode, u"PointReferNumbering", kReferNumberingType,
                                    &InsertReferNumberingAtPoint};
constexpr ReferKind kReferPage{kElementPointKeyMode, u"PointReferPage", kReferPageType, &InsertReferPageAtPoint};

void EndReferCommand() {
  static_cast<void>(SetStopClearHelpId(0));
  ResetGrayoutQueueIds({kElementCommandId});
  RefreshStatusAfterCommand();
}

void InsertReferNumbering(const std::u16string& name) {
  RunElementCommand(
      [&] {
        MacroObjectRef formats;
        IUvraObject* f = DocumentChild(u"NumberingFormats", formats);
        if (!f || !GetBoolProperty(f, u"xovReferInitialized")) InitNumberingFormats(false);
        GetCommandGuidance(name.c_str());
        SetGrayoutQueueIds({kElementCommandId});
        ReleaseRanges();
        static_cast<void>(SetStopClearHelpId(1));
        RunReferCommand(kReferNumbering);
        static_cast<void>(SetStopClearHelpId(0));
        ClearGuidance();
        ResetGrayoutQueueIds({kElementCommandId});
        RefreshStatusAfterCommand();
      },
      EndReferCommand);
}

void InsertReferPage(const std::u16string& name, std::int32_t direct) {
  RunElementCommand(
      [&] {
        MacroObjectRef formats;
        IUvraObject* f = DocumentChild(u"PageReferFormat", formats);
        if (!f || !GetBoolProperty(f, u"xovInitialized")) InitPageReferFormat(false);
        GetCommandGuidance(name.c_str());
        SetGrayoutQueueIds({kElementCommandId});
        static_cast<void>(SetStopClearHelpId(1));
        const std::int32_t stop = direct == 0 ? OpenElementDialog(kReferPageDialog) : 0;
        if (stop != 0) {
          StoreRepeatEntry(name, nullptr);
        } else {
          ReleaseRanges();
          StoreRepeatEntry(name, u"InsertReferPage");
          RunReferCommand(kReferPage);
        }
        static_cast<void>(SetStopClearHelpId(0));
        ResetGrayoutQueueIds({kElementCommandId});
        ClearGuidance();
        RefreshStatusAfterCommand();
      },
      EndReferCommand);
}

void JumpToCounterpart(const std::u16string& name) {
  RunElementCommand(
      [&] {
        GetCommandGuidance(name.c_str());
        MacroObjectRef character;
        if (IUvraObject* c = DocumentChild(u"CurrentCharacter", character)) {
          struct Jump {
            const char16_t* element;
            const char16_t* jump;
          };
          constexpr Jump kJumps[] = {{u"Numbering", u"JumpReferNumbering"},
                                     {u"ReferNumbering", u"JumpNumbering"},
                                     {u"ReferPage", u"JumpReferPage"},
                                     {u"FootNote", u"JumpFootnote"}};
          const char16_t* chosen = nullptr;
          for (const Jump& j : kJumps) {
            MacroObjectRef element;
            if (!chosen && GetObjectProperty(c, j.element, element)) chosen = j.jump;
          }
          if (chosen) {
            EditorCall(EditorObject::kCursor, chosen, nullptr);
          } else {
            BeepDefault();
          }
        }
        RefreshStatusAfterCommand();
      },
      [] { RefreshStatusAfterCommand(); });
}

// ---- The by-name functions ----------------------------------------------------

void InsertNumberingFunction(MacroArgList& args, MacroValue&) {
  // A raise must not leave the command's id greyed out.
  RunElementCommand([&] { InsertNumbering(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); },
                    [] {
                      ResetGrayoutQueueIds({kElementCommandId});
                      RefreshStatusAfterCommand();
                    });
}
void InsertReferNumberingFunction(MacroArgList& args, MacroValue&) { InsertReferNumbering(ArgTextOrEmpty(args, 0)); }
void InsertReferPageFunction(MacroArgList& args, MacroValue&) {
  InsertReferPage(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}
void ReferStyleFunction(MacroArgList&, MacroValue&) { static_cast<void>(OpenElementDialog(kReferStyleDialog)); }
void JumpFunction(MacroArgList& args, MacroValue&) { JumpToCounterpart(ArgTextOrEmpty(args, 0)); }

}  // namespace

void BindNumberingCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"INSERTNUMBERING", &InsertNumberingFunction));
  static_cast<void>(BindLibraryFunction(u"INSERTREFERNUMBERING", &InsertReferNumberingFunction));
  static_cast<void>(BindLibraryFunction(u"SETREFERNUMBERINGSTYLEFORMAT", &ReferStyleFunction));
  static_cast<void>(BindLibraryFunction(u"INSERTREFERPAGE", &InsertReferPageFunction));
  static_cast<void>(BindLibraryFunction(u"JUMPCFRAME", &JumpFunction));
}

}  // namespace mavo::mavolib
