#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/message_file.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/window/beep.h"
#include "platform/window/message_box.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHostWindow[] = u"Window";
constexpr char16_t kDebugBox[] = u"DebugMsgBox";
constexpr char16_t kMacroExecute[] = u"MAVO_IsMacroExecute";
constexpr char16_t kNoMessage[] = u"エラーメッセージが取得できませんでした。";
constexpr char16_t kNoMessageFile[] = u"エラーメッセージＤＬＬの初期設定に失敗しました";
constexpr char16_t kWrongNumber[] = u"メッセージ番号がずれているまたは間違っている恐れがあります";
constexpr char16_t kNeedsValues[] = u"プレースフォルダを埋めるために引数の設定が必要です";
constexpr char16_t kFetchException[] = u"GetMsgArg()内で例外が発生したため";
constexpr char16_t kNumberBefore[] = u"表示しようとしたエラー番号は【";
constexpr char16_t kNumberAfter[] = u"】です。";
constexpr char16_t kBoxTitle[] = u"Mavo";
constexpr char16_t kConfirmCaption[] = u"確認";
constexpr char16_t kConfirmKey[] = u"C";
constexpr char16_t kHelpWindowMark[] = u">";
constexpr std::int32_t kHelpCommand = 1;

struct MessageState {
  MessageBoxServices services;
  MacroValue boxArgs;
  MacroValue keptText;
  MacroValue keptSize;
  std::int32_t lastButtonCount = 0;
  std::int32_t queryResult = 0;
  // The guard of the application objects sets it; it starts at 1, so that
  // nothing is answered from its first button until someone sets it to 0.
  std::int32_t xovWarningMode = 1;
  std::int32_t messageBoxShowing = 0;
};

MessageState& State() {
  static MessageState state;
  return state;
}

void SetKeyText(MacroValueRecord& record, const char16_t* key, std::u16string_view text) {
  MacroValue v;
  SetUtf16Text(v, text);
  automation::MacroArray::SetByKey(record, key, v);
}

void SetKeyLong(MacroValueRecord& record, const char16_t* key, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  automation::MacroArray::SetByKey(record, key, v);
}

void CallDebugBox(MacroValue& lines) {
  CallGlobalFunction(kDebugBox, nullptr, {MacroCallArg::Array(&lines)});
}

std::int32_t LongProperty(platform::IUvraObject* object, const char16_t* name, MacroCallArgs args = {}) {
  MacroValue v;
  if (!GetPropertyByName(object, name, v, args)) return 0;
  return v.ToLong();
}

// One button of the record: {caption, key}.
void AddButton(MacroValueRecord& buttons, std::int32_t index, std::u16string_view caption, std::u16string_view key) {
  MacroValue button;
  button.MakeArray();
  MacroValue c, k;
  SetUtf16Text(c, caption);
  SetUtf16Text(k, key);
  automation::MacroArray::SetByIndex(button, platform::kMacroArrayLowerBound, c);
  automation::MacroArray::SetByIndex(button, platform::kMacroArrayLowerBound + 1, k);
  automation::MacroArray::SetByIndex(buttons, index, button);
}

// Steps 2-6 of the record's build.
void BuildBoxArgs(platform::IUvraObject* message, std::int32_t set, std::int32_t& shownSet) {
  MessageState& s = State();
  MacroValue& record = s.boxArgs;
  record.Reset();
  record.MakeArray();
  SetKeyText(record, u"title", kBoxTitle);
  SetKeyLong(record, u"type", LongProperty(message, u"TYPE"));
  MacroValue lines;
  static_cast<void>(GetPropertyByName(message, u"Message", lines));
  automation::MacroArray::SetByKey(record, u"message", lines);
  const std::int32_t context = LongProperty(message, u"HelpContextID");
  if (context != 0) {
    MacroValue file, window;
    static_cast<void>(GetPropertyByName(message, u"HelpFileName", file));
    static_cast<void>(GetPropertyByName(message, u"HelpWindowName", window));
    std::u16string help = file.Type() == platform::kMacroString ? Utf16TextOf(file) : std::u16string();
    if (window.Type() == platform::kMacroString && !Utf16TextOf(window).empty()) help += kHelpWindowMark + Utf16TextOf(window);
    SetKeyText(record, u"helpfile", help);
    SetKeyLong(record, u"helpID", context);
    SetKeyLong(record, u"helpCmd", kHelpCommand);
  }
  MacroValue buttons;
  buttons.MakeArray();
  std::int32_t focus = 1;
  shownSet = set;
  if (set == kButtonSetConfirm) {
    AddButton(buttons, platform::kMacroArrayLowerBound, kConfirmCaption, kConfirmKey);
  } else {
    MacroValue captions;
    static_cast<void>(GetPropertyByName(message, u"Buttons", captions, {MacroCallArg::Long(set)}));
    if (captions.Type() != platform::kMacroArray || platform::MacroArrayCount(captions) == 0) {
      captions.Reset();
      static_cast<void>(GetPropertyByName(message, u"Buttons", captions, {MacroCallArg::Long(1)}));
      shownSet = 1;
    }
    std::int32_t count = 0;
    if (captions.Type() == platform::kMacroArray) {
      platform::MacroArrayVisit(captions, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
        const std::u16string caption = Utf16TextOf(e);
        const std::u16string key = caption.substr(0, caption.empty() ? 0 : 1);
        AddButton(buttons, platform::kMacroArrayLowerBound + count, caption.empty() ? caption : caption.substr(1), key);
        ++count;
      });
    }
    s.lastButtonCount = count;
    focus = LongProperty(message, u"Focus", {MacroCallArg::Long(shownSet)});
  }
  automation::MacroArray::SetByKey(record, u"button", buttons);
  SetKeyLong(record, u"default", focus);
}

bool InRange(std::uint32_t n, std::uint32_t first, std::uint32_t last) { return n >= first && n <= last; }

// ---- The by-name functions ---------------------------------------------------

std::uint32_t NumberArg(MacroArgList& args, std::uint32_t i) {
  return static_cast<std::uint32_t>(args.GetArg(i)->ToLong());
}

std::int32_t ShowBox(std::uint32_t number, const MacroValueRecord* placeholders, std::int32_t set, bool noClose) {
  const MessageBoxServices& services = State().services;
  if (!services.errorMessageBox) return kAnswerNone;
  return services.errorMessageBox(number, placeholders, set, noClose);
}

void MessageBoxFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ShowBox(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(1)), args.GetArg(2)->ToLong(),
                         args.GetArg(3)->ToBool()));
}

void MessageBoxExFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ShowErrorMessageForCode(NumberArg(args, 0), *args.GetArg(1)));
}

void MessageBoxExceptionFunction(MacroArgList&, MacroValue& result) { result.SetLong(ShowWindowLastError()); }

void GuidanceBoxFunction(MacroArgList& args, MacroValue&) {
  AlertMessageForCode(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(1)));
}

void GetMsgBoxFunction(MacroArgList& args, MacroValue& result) {
  const MacroValueRecord* size =
      GetMessageBoxSizeForCode(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(1)), args.GetArg(2)->ToLong());
  if (size) platform::MacroCopyValue(result, *size);
}

void ErrorMessageFunction(MacroArgList& args, MacroValue& result) {
  platform::IUvraObject* message = FetchErrorMessage(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(1)));
  if (message) result.SetObject(message, automation::kObjectHandOver);
}

// The compatible names take the button set before the placeholders.
void CvlMessageBoxFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ShowBox(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(2)), args.GetArg(1)->ToLong(), false));
}

// Its second argument is not read; the placeholders are the third.
void CvlGuidanceBoxFunction(MacroArgList& args, MacroValue&) {
  AlertMessageForCode(NumberArg(args, 0), GetPlaceholderArray(*args.GetArg(2)));
}

void CvlBeepFunction(MacroArgList&, MacroValue&) { BeepDefault(); }
void CvlDialogOk(MacroArgList&, MacroValue&) { CallGlobalFunction(u"DialogOK", nullptr); }
void CvlDialogCancel(MacroArgList&, MacroValue&) { CallGlobalFunction(u"DialogCancel", nullptr); }
void SetQueryResultFunction(MacroArgList& args, MacroValue&) { SetQueryResult(args.GetArg(0)->ToLong()); }

}  // namespace

void SetMessageBoxServices(const MessageBoxServices& services) { State().services = services; }
const MessageBoxServices& MessageServices() { return State().services; }

void ShowMessageDebugBox(std::uint32_t number, std::u16string_view first, std::u16string_view second) {
  MacroValue lines;
  lines.MakeArray();
  const std::u16string third = kNumberBefore + platform::Utf8ToUtf16(std::to_string(number)) + kNumberAfter;
  const std::u16string_view texts[] = {first, second, third};
  std::int32_t index = platform::kMacroArrayLowerBound;
  for (std::u16string_view t : texts) {
    MacroValue v;
    SetUtf16Text(v, t);
    automation::MacroArray::SetByIndex(lines, index++, v);
  }
  CallDebugBox(lines);
}

void ShowFetchExceptionBox(std::uint32_t number) { ShowMessageDebugBox(number, kFetchException, kNoMessage); }

bool IsMacroExecuting() {
  MacroValue answer;
  CallGlobalFunction(kMacroExecute, &answer);
  if (answer.Type() == platform::kMacroBool) return answer.ToBool();
  return answer.ToLong() > 0;
}

platform::IUvraObject* FetchErrorMessage(std::uint32_t number, const MacroValueRecord* placeholders) {
  if (!EnsureMessageFile()) {
    ShowMessageDebugBox(number, kNoMessage, kNoMessageFile);
    return nullptr;
  }
  MacroValue got;
  static_cast<void>(CallMethodByName(LibraryMessageFile(), u"GetErrorMessage", &got,
                                     {MacroCallArg::Long(static_cast<std::int32_t>(number))}));
  MacroObjectRef message;
  if (!TakeObject(got, message)) {
    ShowMessageDebugBox(number, kNoMessage, kWrongNumber);
    return nullptr;
  }
  platform::IUvraObject* object = message.Get();
  if (LongProperty(object, u"PlaceFolderCount") == 0 || placeholders) {
    if (placeholders && LongProperty(object, u"PlaceFolderCount") != 0) {
      static_cast<void>(PutPropertyByName(object, u"PlaceFolder", {MacroCallArg::Array(placeholders)}));
    }
    object->AddRef();
    return object;
  }
  MacroValue lines;
  lines.MakeArray();
  MacroValue first;
  SetUtf16Text(first, kNeedsValues);
  automation::MacroArray::SetByIndex(lines, platform::kMacroArrayLowerBound, first);
  MacroValue text;
  static_cast<void>(GetPropertyByName(object, u"Message", text));
  std::int32_t index = platform::kMacroArrayLowerBound + 1;
  if (text.Type() == platform::kMacroArray) {
    platform::MacroArrayVisit(text, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
      MacroValue line;
      platform::MacroCopyValue(line, e);
      automation::MacroArray::SetByIndex(lines, index++, line);
    });
  }
  CallDebugBox(lines);
  platform::MessageBeep(platform::MB_OK);
  return nullptr;
}

MacroValueRecord* GetMsgArg(std::uint32_t number, const MacroValueRecord* placeholders, std::int32_t set,
                            MacroObjectRef& message, std::int32_t& shownSet) {
  shownSet = set;
  try {
    message.Attach(FetchErrorMessage(number, placeholders), false);
    if (!message.Get()) return nullptr;
    BuildBoxArgs(message.Get(), set, shownSet);
    return &State().boxArgs;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    ShowFetchExceptionBox(number);
    return nullptr;
  }
}

const MacroValueRecord* GetErrorMessageText(std::uint32_t number, const MacroValueRecord* placeholders) {
  MacroObjectRef message;
  message.Attach(FetchErrorMessage(number, placeholders), false);
  if (!message.Get()) return nullptr;
  MacroValue& kept = State().keptText;
  kept.Reset();
  if (!GetPropertyByName(message.Get(), u"Message", kept) || kept.Type() == platform::kMacroEmpty) return nullptr;
  return &kept;
}

void AlertMessageForCode(std::uint32_t number, const MacroValueRecord* placeholders) {
  const MacroValueRecord* text = GetErrorMessageText(number, placeholders);
  if (!text) return;
  const MessageBoxServices& services = State().services;
  if (services.beginOperation) services.beginOperation();
  static_cast<void>(ConfirmMessageBox(*text));
  if (services.endOperation) services.endOperation();
}

const MacroValueRecord* GetMessageBoxSizeForCode(std::uint32_t number, const MacroValueRecord* placeholders,
                                                 std::int32_t set) {
  try {
    MacroObjectRef message;
    std::int32_t shown = set;
    MacroValueRecord* record = GetMsgArg(number, placeholders, set, message, shown);
    message.Release();
    if (!record) return nullptr;
    MacroValue copy;
    platform::MacroCopyValue(copy, *record);
    MacroValue& kept = State().keptSize;
    kept.Reset();
    MessageBoxSize(copy, kept);
    return &kept;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return nullptr;
  }
}

std::int32_t ShowErrorMessageForCode(std::uint32_t number, const MacroValueRecord& placeholders) {
  if ((number >> 16) == 0) return 0;
  return ShowBox(number, GetPlaceholderArray(placeholders), kButtonSetConfirm, false);
}

std::int32_t ShowWindowLastError() {
  MacroObjectRef window;
  window.Attach(GetGlobalObject(kHostWindow), false);
  if (!window.Get()) return 0;
  const std::int32_t code = LongProperty(window.Get(), u"LastError");
  if (code == 0) return 0;
  return ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty());
}

const MacroValueRecord* GetPlaceholderArray(const MacroValueRecord& value) {
  const MacroValueRecord& v = Dereferenced(value);
  return platform::MacroTypeOf(v.tag) == platform::kMacroArray ? &v : nullptr;
}

std::int32_t GetAutoAnswerClass(std::uint32_t n) {
  switch (n) {
    case 0x1010A31: case 0x103064A: case 0x1030673: case 0x1030851: case 0x1030859: case 0x1031BEF:
    case 0x1031C25: case 0x1031C26: case 0x1031C27: case 0x1031C2B: case 0x1031C2C: case 0x1052794:
      return 1;
    case 0x101141E: case 0x1011420:
      return 2;
    case 0x10113CE: case 0x101141F:
      return 3;
    case 0x1011400:
      return 4;
    default:
      break;
  }
  if (InRange(n, 0x101138A, 0x101138E) || InRange(n, 0x10113EC, 0x10113EE)) return 2;
  return 0;
}

void SetQueryResult(std::int32_t value) { State().queryResult = value; }
std::int32_t QueryResult() { return State().queryResult; }
std::int32_t GetXovWarningMode() { return State().xovWarningMode; }
void SetXovWarningMode(std::int32_t value) { State().xovWarningMode = value; }
std::int32_t MessageBoxShowing() { return State().messageBoxShowing; }
void SetMessageBoxShowing(std::int32_t value) { State().messageBoxShowing = value; }
std::int32_t LastButtonCount() { return State().lastButtonCount; }
void SetLastButtonCount(std::int32_t value) { State().lastButtonCount = value; }
void BeepDefault() { platform::MessageBeep(platform::MB_OK); }

const MacroValueRecord* FindRecordKey(const MacroValueRecord& record, std::u16string_view key) {
  const MacroValueRecord* found = nullptr;
  if (platform::MacroTypeOf(record.tag) != platform::kMacroArray) return nullptr;
  platform::MacroArrayVisit(record, [&](std::int32_t, std::u16string_view k, const MacroValueRecord& e) {
    if (!found && !k.empty() && platform::UvraSameName(k, key)) found = &e;
  });
  return found;
}

void ResetMessageStateForTests() {
  MessageState& s = State();
  const MessageBoxServices kept = s.services;
  s.boxArgs.Reset();
  s.keptText.Reset();
  s.keptSize.Reset();
  s.lastButtonCount = 0;
  s.queryResult = 0;
  s.xovWarningMode = 1;
  s.messageBoxShowing = 0;
  s.services = kept;
}

void BindMessageFunctions() {
  for (const char16_t* name : {u"ERRORMSGBOX", u"WARNINGMSGBOX", u"QUERYMSGBOX", u"REPORTMSGBOX"}) {
    static_cast<void>(BindLibraryFunction(name, &MessageBoxFunction));
  }
  static_cast<void>(BindLibraryFunction(u"ERRORMSGBOXEX", &MessageBoxExFunction));
  static_cast<void>(BindLibraryFunction(u"ERRORMSGBOXEXCEPTION", &MessageBoxExceptionFunction));
  static_cast<void>(BindLibraryFunction(u"GUIDANCEMSGBOX", &GuidanceBoxFunction));
  static_cast<void>(BindLibraryFunction(u"GETMSGBOX", &GetMsgBoxFunction));
  static_cast<void>(BindLibraryFunction(u"ERRORMESSAGE", &ErrorMessageFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_ERRORMSGBOX", &CvlMessageBoxFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_GUIDANCEMSGBOX", &CvlGuidanceBoxFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_MSGBEEP", &CvlBeepFunction));
  static_cast<void>(BindLibraryFunction(u"CVL_DLGOK", &CvlDialogOk));
  static_cast<void>(BindLibraryFunction(u"CVL_DLGCANCEL", &CvlDialogCancel));
  static_cast<void>(BindLibraryFunction(u"SETXOVQFUNCRESULT", &SetQueryResultFunction));
}

}  // namespace mavo::mavolib
