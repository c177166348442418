#include "macro-library/editcommands/object_commands.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/frame_values.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kObjectServer[] = u"OV.OleServer.1";
constexpr std::int32_t kNewObject = 1;
constexpr std::int32_t kFromFile = 2;
constexpr std::int32_t kRecordObjectMake = 891;
constexpr std::int32_t kConvert = 1;
// A list position that keeps the object's type.
constexpr std::int32_t kNoChange = 1;
constexpr std::int32_t kMessageButtons = 1;
constexpr std::int32_t kItemBytes = 8;

// Element i of the dialog data's third element.
struct DialogValues {
  MacroValue data;
  [[nodiscard]] std::int32_t Long(std::int32_t i) const { return ElementLong(data, {3, i}); }
  [[nodiscard]] double Double(std::int32_t i) const { return ElementDouble(data, {3, i}); }
  [[nodiscard]] std::u16string Text(std::int32_t i) const { return ElementText(data, {3, i}); }
  [[nodiscard]] bool Bool(std::int32_t i) const {
    MacroValue v;
    ElementAt(data, {3, i}, v);
    return v.ToBool();
  }
};

void ShowLastErrorCode() {
  MacroObjectRef window;
  const std::int32_t code = GetLongProperty(TakeGlobalObject(kHostWindow, window), u"LastError");
  static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kMessageButtons, false));
}

// The ProgID the object server gives for the type name chosen in the list.
std::u16string ProgIdOfTypeName(const std::u16string& typeName) {
  MacroObjectRef server;
  server.Attach(CreateEngineObject(kObjectServer), false);
  if (!server.Get()) return {};
  MacroValue entry;
  CallDefaultMember(server.Get(), entry, {MacroCallArg::Text(typeName.c_str())});
  MacroObjectRef held;
  return GetTextProperty(TakeObject(entry, held), u"ProgID");
}

void RecordObjectMake(const DialogValues& v, const std::u16string& what) {
  StatementArray s;
  s.Long(1, v.Long(1) == kNewObject ? 1 : v.Long(12) + 2);
  s.Text(2, what);
  MacroValue e;
  ElementAt(v.data, {3, 16}, e);
  s.Value(3, e);
  ElementAt(v.data, {3, 17}, e);
  s.Value(4, e);
  s.Double(5, LengthInUnit(v.Double(15), v.Long(14)));
  s.Long(6, v.Long(14));
  ElementAt(v.data, {3, 6}, e);
  s.Value(7, e);
  if (v.Bool(6)) {
    s.Text(8, v.Text(8));
    s.Long(9, v.Long(9) + 1);
    s.Text(10, v.Text(10));
  } else {
    const MacroValue empty;
    for (const std::int32_t i : {8, 9, 10}) s.Value(i, empty);
  }
  s.Record(kRecordObjectMake);
}

void MakeObjectFrame(const DialogValues& v) {
  const bool fromFile = v.Long(1) != kNewObject;
  if (v.Long(1) == kFromFile && v.Text(11).empty()) return;
  MacroObjectRef holder;
  IUvraObject* objects = ActiveOleObjects(holder);
  const bool icon = v.Bool(6);
  const std::u16string iconFile = icon ? v.Text(8) : std::u16string();
  const std::int32_t iconIndex = icon ? v.Long(9) : 0;
  const std::u16string iconLabel = icon ? v.Text(10) : std::u16string();
  MacroValue made;
  std::u16string what;
  if (!fromFile) {
    what = ProgIdOfTypeName(v.Text(13));
    static_cast<void>(CallMethodByName(objects, u"Add", &made,
                                       {MacroCallArg::Text(u""), MacroCallArg::Text(what.c_str()),
                                        MacroCallArg::Bool(icon), MacroCallArg::Text(iconFile.c_str()),
                                        MacroCallArg::Long(iconIndex), MacroCallArg::Text(iconLabel.c_str()),
                                        MacroCallArg::Bool(true)}));
  } else {
    what = v.Text(11);
    static_cast<void>(CallMethodByName(objects, u"AddFromFile", &made,
                                       {MacroCallArg::Text(u""), MacroCallArg::Text(what.c_str()),
                                        MacroCallArg::Long(v.Long(12)), MacroCallArg::Bool(icon),
                                        MacroCallArg::Text(iconFile.c_str()), MacroCallArg::Long(iconIndex),
                                        MacroCallArg::Text(iconLabel.c_str())}));
  }
  // Only an object the editor made is recorded: a replay must not insert
  // one the user never got.
  if (!CallGlobalBool(u"IsObject", {MacroCallArg::Reference(&made)})) {
    ShowLastErrorCode();
    return;
  }
  RecordObjectMake(v, what);
}

// The member's answer as a code. A member that answers nothing did not
// change the object: it is "not done", never taken for success.
std::int32_t CallWithText(IUvraObject* object, const char16_t* member, const std::u16string& text) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(object, member, &answer, {MacroCallArg::Text(text.c_str())}));
  if (answer.Type() == platform::kMacroEmpty) return static_cast<std::int32_t>(platform::E_NOTIMPL);
  return answer.ToLong();
}

void ChangeObject(const DialogValues& v) {
  MacroObjectRef selections, held;
  MacroValue first;
  if (IUvraObject* fs = ActiveFrameSelections(selections)) CallDefaultMember(fs, first, {MacroCallArg::Long(1)});
  IUvraObject* object = TakeObject(first, held);
  std::int32_t code = 0;
  if (v.Long(1) == kConvert) {
    if (v.Long(6) != kNoChange) {
      const std::u16string progId = ElementText(v.data, {3, 8, v.Long(6)});
      code = CallWithText(object, u"Convert", progId);
    }
  } else if (v.Long(7) != kNoChange) {
    const std::u16string progId = ElementText(v.data, {3, 9, v.Long(7)});
    code = CallWithText(object, u"ActivateAs", progId);
  }
  if (code != 0) {
    MacroValue none;
    static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), none));
    return;
  }
  if (v.Bool(5)) {
    static_cast<void>(PutPropertyByName(object, u"iconFileName", {MacroCallArg::Text(v.Text(2).c_str())}));
    static_cast<void>(PutPropertyByName(object, u"iconIndex", {MacroCallArg::Long(v.Long(3))}));
    static_cast<void>(PutPropertyByName(object, u"iconLabel", {MacroCallArg::Text(v.Text(4).c_str())}));
    static_cast<void>(PutPropertyByName(object, u"displayAsIcon", {MacroCallArg::Bool(true)}));
  } else {
    static_cast<void>(PutPropertyByName(object, u"displayAsIcon", {MacroCallArg::Bool(false)}));
  }
}

template <typename Body>
void Guarded(Body body) {
  try {
    body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    try {
      ShowLastErrorCode();
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
    }
  }
}

void MakeObjectFrameFunction(MacroArgList& args, MacroValue&) {
  DialogValues v;
  if (args.GetCount() > 0) ArgumentArray(*args.GetArg(0), v.data);
  Guarded([&] { MakeObjectFrame(v); });
}

void ChangeObjectFunction(MacroArgList& args, MacroValue&) {
  DialogValues v;
  if (args.GetCount() > 0) ArgumentArray(*args.GetArg(0), v.data);
  Guarded([&] { ChangeObject(v); });
}

// The text as it is when its pixel width fits, else its shortened form.
template <typename Shorten>
void ShortenedToFit(MacroArgList& args, MacroValue& result, Shorten shorten) {
  const std::u16string text = ArgTextOrEmpty(args, 0);
  if (text.empty()) {
    SetUtf16Text(result, u"");
    return;
  }
  MacroValue size;
  CallGlobalFunction(u"StringPixelSize", &size, {MacroCallArg::Text(text.c_str())});
  MacroValue width;
  static_cast<void>(GetArrayElement(size, width, {MacroCallArg::Text(u"WIDTH")}));
  if (width.ToLong() <= ArgLongOr(args, 1)) {
    SetUtf16Text(result, text);
    return;
  }
  SetUtf16Text(result, shorten(text));
}

void LinkShortenedNameFunction(MacroArgList& args, MacroValue& result) {
  ShortenedToFit(args, result, [](const std::u16string& path) {
    MacroValue parts, drive, file;
    CallGlobalFunction(u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())});
    static_cast<void>(GetArrayElement(parts, drive, {MacroCallArg::Text(u"DRIVE")}));
    static_cast<void>(GetArrayElement(parts, file, {MacroCallArg::Text(u"FILE")}));
    return ValueText(drive) + u"\\...\\" + ValueText(file);
  });
}

void LinkShortenedItemFunction(MacroArgList& args, MacroValue& result) {
  ShortenedToFit(args, result, [](const std::u16string& item) {
    MacroValue head;
    CallGlobalFunction(u"LeftB", &head, {MacroCallArg::Text(item.c_str()), MacroCallArg::Long(kItemBytes)});
    return ValueText(head) + u"...";
  });
}

}  // namespace

void BindObjectCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAKEOBJECTFRAME", &MakeObjectFrameFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGEOBJECT", &ChangeObjectFunction));
  static_cast<void>(BindLibraryFunction(u"LINKSHORTENEDNAME", &LinkShortenedNameFunction));
  static_cast<void>(BindLibraryFunction(u"LINKSHORTENEDITEM", &LinkShortenedItemFunction));
}

}  // namespace mavo::mavolib
