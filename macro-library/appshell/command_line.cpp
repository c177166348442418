/*
 * Splits a command line through the host's ParseCommandLine and acts on it in one of three passes
 * chosen by the caller. Pass 1 stores switches and requests, pass 2 opens documents and runs
 * commands, and pass 3 takes the window's position and size. Each pass parses the line anew; what
 * they share lies in StartValues. Pass 1 has to come before pass 2, which opens the edit tool's
 * file under the name stored there.
 */
#include "macro-library/appshell/command_line.h"

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_services.h"
#include "macro-library/appshell/start_state.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/files/links/hyperlink_jumps.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/core/macro_services.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

struct OptionRow {
  const char16_t* name;
  std::int32_t kind;
};
// The array's size is fixed by kCommandLineOptionCount: a row added without raising the count does
// not compile, and a count raised without a row leaves a null name for OptionTable to pass on.
constexpr std::array<OptionRow, kCommandLineOptionCount> kOptions{{
    {u"P", 0},          {u"NOLOGO", 0},    {u"EXIST", 0},     {u"AC", 1},          {u"TSR", 0},
    {u"FORUMINF", 2},   {u"MF", 0},        {u"MFL", 0},       {u"MFL+", 0},        {u"MFL-", 0},
    {u"MD", 0},         {u"MDL", 0},       {u"MDL+", 0},      {u"MDL-", 0},        {u"M", 1},
    {u"HLINK", 1},      {u"X", 1},         {u"Y", 1},         {u"W", 1},           {u"H", 1},
    {u"OVEDITTOOL", 1}, {u"OVEDITNEW", 0}, {u"OVEDITPARM", 1}, {u"OVEDITASK", 0},  {u"SGML", 2},
    {u"DSF", 1},        {u"SHOWENTITY", 0}, {u"REPORTTO", 1}, {u"REPORTID", 1},    {u"SAVEONCLOSE", 0},
    {u"NOCONFIRM", 0},  {u"DTD", 1},       {u"NOSAVEAS", 0},  {u"DOCTYPE", 1},
}};

constexpr char16_t kParseFunction[] = u"ParseCommandLine";
constexpr char16_t kName[] = u"name";
constexpr char16_t kOption[] = u"option";
constexpr char16_t kQuit[] = u"Quit";
constexpr char16_t kClose[] = u"Close";
constexpr char16_t kEditToolHostName[] = u"Brimwave";
constexpr char16_t kInformEditToolClose[] = u"APLIB_KEBINFORMCLOSEDOCUMENT";
constexpr char16_t kHomePageCommand[] = u"ﾎｰﾑﾍﾟｰｼﾞ作成";
constexpr char16_t kJumpFindString[] = u"JumpOFINDString";
constexpr std::int32_t kSystemLibraryFiles = 17;
constexpr std::int32_t kOpenAsCommandLineFile = 2;

// The pass-2 SGML flag word's bits.
constexpr std::int32_t kSgmlReportTo = 1;
constexpr std::int32_t kSgmlReportId = 2;
constexpr std::int32_t kSgmlSaveOnClose = 4;
constexpr std::int32_t kSgmlNoConfirm = 8;
constexpr std::int32_t kSgmlNoSaveAs = 0x10;
constexpr std::int32_t kSgmlDocument = 0x10000;
constexpr std::int32_t kSgmlDsf = 0x20000;
constexpr std::int32_t kSgmlDtd = 0x40000;
constexpr std::int32_t kSgmlDocType = 0x100000;
constexpr std::int32_t kSgmlShowEntity = 0x200000;
// Covers bits 16 to 21, where the options that name or describe a document lie. The report, save
// and confirm bits are below it: REPORTTO alone gives 1, and 1 & 0x3F0000 is 0, so no SGML
// document is started.
constexpr std::int32_t kSgmlAnyBits = 0x3F0000;

MacroValue& OptionTable() {
  static MacroValue table;
  // Built at the first call and reused afterwards. Rows count from 1 while the array counts from
  // 0, so row 1 holds "P" from kOptions[0].
  if (table.Type() != platform::kMacroArray) {
    table.MakeArray();
    for (std::int32_t row = 1; row <= kCommandLineOptionCount; ++row) {
      const OptionRow& o = kOptions[static_cast<std::size_t>(row - 1)];
      SetArrayElement(table, MacroCallArg::Text(o.name), {MacroCallArg::Long(row), MacroCallArg::Text(kName)});
      SetArrayElement(table, MacroCallArg::Long(o.kind), {MacroCallArg::Long(row), MacroCallArg::Text(kOption)});
    }
  }
  return table;
}

struct Element {
  std::u16string key;  // empty for a file argument
  std::int32_t index = 0;
  std::u16string text;
  std::int32_t number = 0;
};

std::vector<Element> ParsedElements(const std::u16string& line) {
  MacroValue result;
  CallGlobalFunction(kParseFunction, &result, {MacroCallArg::Text(line.c_str()), MacroCallArg::Array(&OptionTable())});
  std::vector<Element> elements;
  // An answer that is not an array gives no elements, and the passes then find neither options nor
  // files.
  if (result.Type() != platform::kMacroArray) return elements;
  platform::MacroArrayVisit(result, [&](std::int32_t index, std::u16string_view key, const platform::MacroValueRecord& e) {
    MacroValue view;
    view.CopyViewDeref(e);
    Element element{std::u16string(key), index, ValueText(view), 0};
    // Text gets 0 here and is converted separately below; an empty value stays 0.
    element.number = view.Type() == platform::kMacroString || view.Type() == platform::kMacroEmpty ? 0 : view.ToLong();
    if (view.Type() == platform::kMacroString) {
      MacroValue asLong;
      MacroStringRef s(element.text.c_str());
      asLong.SetString(s);
      // The conversion is tried on each text, file names included, although only pass 3 reads the
      // number. A text that cannot be converted must therefore not end the parsing: "120" gives
      // 120, while a raised error is cleared and leaves 0.
      try {
        element.number = asLong.ToLong();
      } catch (const platform::MacroRuntimeError&) {
        platform::MacroClearLastError();
        element.number = 0;
      }
    }
    elements.push_back(std::move(element));
  });
  return elements;
}

// An exact comparison, so a key has to arrive spelled as in kOptions.
bool Is(const Element& e, const char16_t* name) { return e.key == name; }

void QuitApplication() {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  static_cast<void>(CallMethodByName(application.Get(), kQuit, nullptr));
}

// The edit tool's document in a window of its own, named and marked for
// the tool; a document that does not open takes its window away again (and
// the application with the last one) and the tool is told it closed.
void StartEditToolDocument(const StartState& s, const std::u16string& param, bool ask) {
  bool made = false;
  MacroObjectRef windowHolder, documentHolder, statusHolder;
  if (OpenEditToolDocument(s.kebExecFullName, made) != 0) {
    // The window is closed when this attempt made it or when the start had already opened one for
    // the tool; otherwise the active window belongs to something else and stays.
    if (made || EditToolStartWindowOpened()) {
      static_cast<void>(CallMethodByName(TakeGlobalObject(kHostWindow, windowHolder), kClose, nullptr));
    }
    // Counted after the close above, so 0 means that no window is left to keep the application
    // for.
    if (HostWindowCount() == 0) QuitApplication();
    MacroValue ignored;
    CallLibraryFunction(kInformEditToolClose, ignored, {MacroCallArg::Text(s.kebExecFullName.c_str())});
    return;
  }
  MacroValue info, text, flag;
  info.MakeArray();
  text.SetString(MacroStringRef(param.c_str()));
  automation::MacroArray::SetByKey(info, u"EditParam", text);
  flag.SetLong(ask ? 1 : 0);
  automation::MacroArray::SetByKey(info, u"EditAsk", flag);
  MacroValue name;
  name.SetString(MacroStringRef(s.kebExecFullName.c_str()));
  automation::MacroArray::SetByKey(info, u"ExecFullName", name);
  // The names are set twice, once through ApplyHostNames and once on the host's status object.
  ApplyHostNames(kEditToolHostName, kEditToolHostName);
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, statusHolder), u"SetHostNames", nullptr,
                                     {MacroCallArg::Text(kEditToolHostName), MacroCallArg::Text(kEditToolHostName)}));
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  const std::u16string title = GetTextProperty(TakeGlobalObject(kHostDocument, documentHolder), u"Name");
  static_cast<void>(PutPropertyByName(window, u"Caption", {MacroCallArg::Text(title.c_str())}));
  static_cast<void>(PutPropertyByName(window, u"xovOvEditInfo", {MacroCallArg::Array(&info)}));
  static_cast<void>(PutPropertyByName(window, u"WindowState", {MacroCallArg::Long(1)}));
}

void PassOne(const std::vector<Element>& elements) {
  StartState& s = StartValues();
  // Starts from 0 on each run of this pass; the options and files below can only raise it.
  s.openRequested = 0;
  bool files = false;
  for (const Element& e : elements) {
    if (e.key.empty()) {
      files = true;
    } else if (Is(e, u"MF")) {
      // MF sets the start-up value and the current one, the MFL forms only the current one.
      // Elements act in line order: MF followed by MFL- leaves start-up at 1 and current at 0. MD
      // and MDL work the same way.
      SetAutoMacroOffAtStartup(1);
      SetAutoMacroOff(1);
    } else if (Is(e, u"MFL") || Is(e, u"MFL+")) {
      SetAutoMacroOff(1);
    } else if (Is(e, u"MFL-")) {
      SetAutoMacroOff(0);
    } else if (Is(e, u"MD")) {
      SetAutoLoadMessageOffAtStartup(1);
      SetAutoLoadMessageOff(1);
    } else if (Is(e, u"MDL") || Is(e, u"MDL+")) {
      SetAutoLoadMessageOff(1);
    } else if (Is(e, u"MDL-")) {
      SetAutoLoadMessageOff(0);
    } else if (Is(e, u"M")) {
      SetStartupMacroFile(e.text);
    } else if (Is(e, u"HLINK")) {
      s.openRequested = 1;
    } else if (Is(e, u"OVEDITTOOL")) {
      s.openRequested = 1;
      // Stored for pass 2, which opens the document. Unlike this option, OVEDITNEW sets a mode
      // without requesting an open.
      SetEditToolMode(kEditToolOpen);
      s.kebExecFullName = e.text;
    } else if (Is(e, u"OVEDITNEW")) {
      SetEditToolMode(kEditToolNew);
    } else if (Is(e, u"P")) {
      SetStartOptionP(1);
    } else if (Is(e, u"SGML") || Is(e, u"DSF") || Is(e, u"DTD") || Is(e, u"DOCTYPE") || Is(e, u"SHOWENTITY")) {
      s.sgmlRequested = 1;
      s.openRequested = 1;
    }
  }
  if (files) s.openRequested = 1;
}

// An option's value as a long: its leading decimal digits (with a sign), 0 for none.
std::int32_t ValueLong(const std::u16string& text) {
  std::int64_t n = 0;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == u'-';
  if (negative || (!text.empty() && text[0] == u'+')) i = 1;
  // Stops at the first character that is no digit: "-12abc" gives -12 and "abc" gives 0. The sum
  // is 64 bits wide and checked after each digit, so it cannot overflow; 2147483648 gives 0, with
  // a minus sign too.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    n = n * 10 + (text[i] - u'0');
    if (n > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(negative ? -n : n);
}

// Each file argument opened in its order, its search text looked for, and
// printed when the command line asked for printing.
void OpenFileArguments(const std::vector<std::u16string>& files, bool print) {
  // Taken once around the whole loop and released after it, so the library stays held between
  // files.
  AcquireSystemLibrary(kSystemLibraryFiles);
  for (const std::u16string& file : files) {
    // The order matters: the search and the printing work on the document just opened, so each
    // file is finished before the next one opens.
    CallShellService(ShellServices().openFileOfCommandLine, file, kOpenAsCommandLineFile);
    CallGlobalFunction(kJumpFindString, nullptr, {MacroCallArg::Text(file.c_str())});
    if (print) PrintActiveDocument();
  }
  ReleaseSystemLibrary(kSystemLibraryFiles);
}

void PassTwo(const std::vector<Element>& elements) {
  StartState& s = StartValues();
  std::u16string ac;
  std::int32_t sgmlFlags = 0;
  SgmlStartRequest sgml;
  bool print = false;
  bool hyperlink = false;
  std::u16string editParam;
  bool editAsk = false;
  std::vector<std::u16string> files;
  // Lets only the first of a repeated option through: with two SGML options the second text is
  // ignored. AC has no such guard, so there the last one wins.
  const auto once = [&](std::int32_t bit) {
    if (sgmlFlags & bit) return false;
    sgmlFlags |= bit;
    return true;
  };
  for (const Element& e : elements) {
    if (e.key.empty()) {
      files.push_back(e.text);
    } else if (Is(e, u"P")) {
      print = true;
    } else if (Is(e, u"AC")) {
      ac = e.text;
    } else if (Is(e, u"TSR")) {
      s.tsrFlag = 1;
    } else if (Is(e, u"FORUMINF")) {
      s.forumInfFlag = 1;
      s.forumInfText = e.text;
    } else if (Is(e, u"HLINK")) {
      // The jump ends the walk: no later option or file is acted on.
      hyperlink = true;
      // Options read before the jump stay in force: an AC or P standing earlier on the line still
      // takes effect after the loop.
      StartupHyperlinkJump(e.text);
      break;
    } else if (Is(e, u"OVEDITPARM")) {
      editParam = e.text;
    } else if (Is(e, u"OVEDITASK")) {
      editAsk = true;
    } else if (Is(e, u"SGML")) {
      if (once(kSgmlDocument)) sgml.document = e.text;
    } else if (Is(e, u"DSF")) {
      if (once(kSgmlDsf)) sgml.dsf = e.text;
    } else if (Is(e, u"DTD")) {
      if (once(kSgmlDtd)) sgml.dtd = e.text;
    } else if (Is(e, u"DOCTYPE")) {
      if (once(kSgmlDocType)) sgml.docType = e.text;
    } else if (Is(e, u"SHOWENTITY")) {
      sgmlFlags |= kSgmlShowEntity;
    } else if (Is(e, u"REPORTTO")) {
      if (once(kSgmlReportTo)) sgml.reportTo = e.text;
    } else if (Is(e, u"REPORTID")) {
      if (once(kSgmlReportId)) sgml.reportId = ValueLong(e.text);
    } else if (Is(e, u"SAVEONCLOSE")) {
      sgmlFlags |= kSgmlSaveOnClose;
    } else if (Is(e, u"NOCONFIRM")) {
      sgmlFlags |= kSgmlNoConfirm;
    } else if (Is(e, u"NOSAVEAS")) {
      sgmlFlags |= kSgmlNoSaveAs;
    }
  }
  // After a hyperlink jump the edit tool, the SGML document and the files
  // are left alone; opening for the edit tool and starting the SGML
  // document are the file commands'.
  if (!hyperlink) {
    // Only one of the three is done, in this order. With an edit tool mode set, SGML options and
    // files are passed over; with an SGML document, the file arguments are.
    if (s.editToolMode != 0) {
      StartEditToolDocument(s, editParam, editAsk);
    } else if ((sgmlFlags & kSgmlAnyBits) != 0) {
      // The whole word is handed on, so the low bits such as NOCONFIRM reach the start even though
      // they cannot cause it.
      sgml.flags = sgmlFlags;
      static_cast<void>(CallShellService(ShellServices().startSgmlDocument, sgml));
    } else if (!files.empty()) {
      OpenFileArguments(files, print);
    }
  }
  // The edit tool's mode still set means its document was not opened.
  if (s.editToolMode == 0) RunAutoMacro(kAutoStartupFile);
  // Waits until the documents are open and the start-up macro has had its turn, so the command
  // finds them in place.
  if (!ac.empty()) RunCommandWhenEnabled(ac.c_str(), 1);
  if (s.forumInfFlag != 0) RunCommandWhenEnabled(kHomePageCommand, 1);
  // Last, because the commands above still need the application. P quits even when the line named
  // no file.
  if (print) QuitApplication();
}

void PassThree(const std::vector<Element>& elements) {
  StartState& s = StartValues();
  for (const Element& e : elements) {
    // Takes the number worked out during parsing, so a value that could not be read sets 0. An
    // option that is not given leaves its start value as it was.
    if (Is(e, u"X")) s.startLeft = e.number;
    else if (Is(e, u"Y")) s.startTop = e.number;
    else if (Is(e, u"W")) s.startWidth = e.number;
    else if (Is(e, u"H")) s.startHeight = e.number;
  }
}

void MavoParseCommandLine(MacroArgList& args, MacroValue&) {
  // The macro passes the line first and the pass number second, the reverse of the function called
  // here.
  ParseCommandLinePass(args.GetArg(1)->ToLong(), ValueText(*args.GetArg(0)));
}

}  // namespace

void ParseCommandLinePass(std::int32_t pass, const std::u16string& line) {
  // The line is parsed before the pass is looked at, so an unknown pass number still calls the
  // host's parser but changes no start values here.
  const std::vector<Element> elements = ParsedElements(line);
  switch (pass) {
    case 1: PassOne(elements); break;
    case 2: PassTwo(elements); break;
    case 3: PassThree(elements); break;
    default: break;
  }
}

void BindCommandLineFunctions() {
  ShellServices().parseCommandLine = &ParseCommandLinePass;
  // Reads the value at the time of the call, so what pass 1 stored after this binding is seen. The
  // SGML request below works alike.
  ShellServices().openRequested = [] { return StartValues().openRequested; };
  ShellServices().sgmlRequested = [] { return StartValues().sgmlRequested; };
  static_cast<void>(BindLibraryFunction(u"MAVOPARSECOMMANDLINE", &MavoParseCommandLine));
}

}  // namespace mavo::mavolib
