#include "macro-library/files/type_names.h"

#include <array>
#include <memory>
#include <vector>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/path_helpers.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

struct TypeRow {
  std::u16string_view name;
  std::int32_t code;
};

// Searched from the top: the first row of a name or a code wins.
constexpr std::array<TypeRow, 22> kDocumentTypes{{
    {u"MavoV8.0", 0},         {u"MavoV8.0Template", 1}, {u"Text", 10},         {u"MavoLink1", 11},
    {u"MavoLink2", 12},       {u"MavoFootnote", 13},    {u"RTFV1.0", 15},      {u"HTML", 16},
    {u"UnicodeText", 32768},  {u"MSWordRTF", 20},       {u"MSWordV6.0", 20},   {u"MSWordV5.0", 20},
    {u"MavoV7.0", 70},        {u"MavoV7.0Template", 71}, {u"MavoV6.0", 60},     {u"MavoV6.0Template", 61},
    {u"MavoV5.0", 50},        {u"MavoV5.0Template", 51}, {u"MavoV4.0", 40},     {u"MavoV3.0", 30},
    {u"KEB", 4},              {u"MTX", 14},
}};
constexpr std::array<TypeRow, 4> kLoadTypes{{{u"Auto", 0}, {u"Text", 10}, {u"MavoLink1", 11}, {u"MavoLink2", 12}}};

template <std::size_t N>
std::int32_t CodeOf(const std::array<TypeRow, N>& rows, const std::u16string& name) {
  for (const TypeRow& row : rows) {
    if (row.name == name) return row.code;
  }
  return kNoTypeCode;
}

template <std::size_t N>
std::optional<std::u16string> NameOf(const std::array<TypeRow, N>& rows, std::int32_t code) {
  for (const TypeRow& row : rows) {
    if (row.code == code) return std::u16string(row.name);
  }
  return std::nullopt;
}

constexpr char16_t kIdeographicSpace = u'\u3000';
constexpr char16_t kSaveTypeInfoFunction[] = u"FILERGETSAVETYPEINFO";
constexpr char16_t kExtensionTypeFunction[] = u"FILERGETEXTTYPE";
constexpr char16_t kTextExtension[] = u"txt";
constexpr char16_t kOldOwnExtension[] = u"vuz";
// The engine's Exact modes: 1 unit by unit, 2 a Latin letter's two cases as one.
constexpr std::int32_t kExactCase = 1;
constexpr std::int32_t kExactIgnoringCase = 2;
constexpr std::int32_t kAutoTitleRanges = 5;
constexpr std::int32_t kUnitLine = 2;
constexpr std::int32_t kToEndOfDocument = 20;

bool IsTextType(std::int32_t type) { return (type >= 10 && type <= 13) || type == kTypeHtml; }

std::u16string AsciiCase(std::u16string text, bool upper) {
  for (char16_t& c : text) {
    if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (!upper && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

// Every character of the name, asked of the engine one at a time, is a
// capital letter.
bool AllCapitals(const std::u16string& name) {
  const std::int32_t a = CallGlobalLong(u"Code", {MacroCallArg::Text(u"A")});
  const std::int32_t z = CallGlobalLong(u"Code", {MacroCallArg::Text(u"Z")});
  for (char16_t c : name) {
    const char16_t one[2] = {c, 0};
    const std::int32_t code = CallGlobalLong(u"Code", {MacroCallArg::Text(one)});
    if (code < a || code > z) return false;
  }
  return true;
}

// The save-type list belongs to the save-as commands; it is asked for by name.
void SaveTypeList(MacroValue& list) { CallGlobalFunction(kSaveTypeInfoFunction, &list); }

std::u16string EntryText(const MacroValue& list, std::int32_t entry, std::int32_t element) {
  MacroValue v;
  if (!GetArrayElement(list, v, {MacroCallArg::Long(entry), MacroCallArg::Long(element)})) return {};
  return ValueText(v);
}

std::int32_t EntryCount(const MacroValue& list) {
  if (list.Type() != kMacroArray) return 0;
  return static_cast<std::int32_t>(MacroArrayCount(list));
}

// Removes every occurrence of blank, each found from where the last one was.
void RemoveAll(std::u16string& line, const char16_t* blank) {
  std::int32_t start = 1;
  for (;;) {
    MacroValue found;
    CallGlobalFunction(u"Find", &found, {MacroCallArg::Text(blank), MacroCallArg::Text(line.c_str()), MacroCallArg::Long(start)});
    const std::int32_t at = found.ToLong();
    if (at <= 0) return;
    MacroValue replaced;
    CallGlobalFunction(u"Replace", &replaced,
                       {MacroCallArg::Text(line.c_str()), MacroCallArg::Long(at),
                        MacroCallArg::Long(static_cast<std::int32_t>(std::char_traits<char16_t>::length(blank))),
                        MacroCallArg::Text(u"")});
    line = ValueText(replaced);
    start = at;
  }
}

bool StripBlanks(std::u16string& line) {
  if (line.empty()) return false;
  for (const char16_t* blank : {u" ", u"\u3000", u"\t"}) RemoveAll(line, blank);
  return !line.empty();
}

// A window that keeps its function mode to itself (no put) reads as
// having taken it: a member it lacks is an empty answer.
void SetWindowFunctionMode(IUvraObject* window, std::int32_t mode) {
  try {
    static_cast<void>(PutPropertyByName(window, u"FunctionMode", {MacroCallArg::Long(mode)}));
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
}

bool IsNotShortFileName(const std::u16string& name) {
  const std::int32_t p = CallGlobalLong(u"FindC", {MacroCallArg::Text(u"."), MacroCallArg::Text(name.c_str())});
  const std::int32_t length = CallGlobalLong(u"LenC", {MacroCallArg::Text(name.c_str())});
  if (p == 0) return length > 8;
  if (p > 9) return true;
  // The units after the first period, as the engine counts them (from 1).
  if (name.find(u'.', name.find(u'.') + 1) != std::u16string::npos) return true;
  return length > p + 3;
}

// ---- By-name functions --------------------------------------------------------

std::int32_t TypeArgument(const MacroArgList& args, std::uint32_t i) {
  MacroValue v;
  CopyArgumentValue(args, i, v);
  if (v.Type() == kMacroString) return DocumentTypeCode(ValueText(v));
  return v.ToLong();
}

void FilerReformBySaveType(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgumentText(args, 0);
  SetResultText(result, ReformNameBySaveType(name, TypeArgument(args, 1)));
}

void FilerCutLastPeriodAndSpace(MacroArgList& args, MacroValue& result) {
  std::u16string name = ArgumentText(args, 0);
  const bool cut = TrimNameEnd(name, TypeArgument(args, 1));
  MacroValue text;
  SetText(text, name);
  PutIntoReference(*args.GetArg(0), text);
  result.Reset();
  result.SetBool(cut ? 1 : 0);
}

void FilerCheckBeforeVer6(MacroArgList& args, MacroValue& result) {
  const std::int32_t answer = CheckNameBeforeVer6(ArgumentText(args, 0));
  result.Reset();
  result.SetLong(answer);
}

void FilerGetAutoComment(MacroArgList&, MacroValue& result) { SetResultText(result, MakeAutoTitle()); }

}  // namespace

std::int32_t DocumentTypeCode(const std::u16string& name) { return CodeOf(kDocumentTypes, name); }
std::optional<std::u16string> DocumentTypeName(std::int32_t code) { return NameOf(kDocumentTypes, code); }
std::int32_t LoadTypeCode(const std::u16string& name) { return CodeOf(kLoadTypes, name); }
std::optional<std::u16string> LoadTypeName(std::int32_t code) { return NameOf(kLoadTypes, code); }
std::size_t DocumentTypeRowCount() { return kDocumentTypes.size(); }
std::size_t LoadTypeRowCount() { return kLoadTypes.size(); }

std::int32_t ParseVersionNumber(const std::u16string& text) {
  std::size_t at = 0;
  while (at < text.size() && !(text[at] >= u'0' && text[at] <= u'9')) ++at;
  if (at == text.size()) return 0;
  std::u16string collected;
  while (at < text.size() && !(text[at] < u'0' && text[at] != u'.')) collected += text[at++];
  // The runtime reads the number the text starts with and drops its fraction.
  std::int64_t n = 0;
  for (char16_t c : collected) {
    if (c < u'0' || c > u'9') break;
    n = n * 10 + (c - u'0');
    if (n > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<std::int32_t>(n);
}

std::u16string ReformNameBySaveType(const std::u16string& name, std::int32_t type) {
  if (name.empty() || IsExistingFolder(name)) return {};
  const std::u16string ext = GetFileExtension(name);
  std::u16string newExt;
  if (IsTextType(type)) {
    if (ext == u".") return name;
    if (name.find(u'.') == std::u16string::npos) return name + u".txt";
    MacroValue known;
    CallGlobalFunction(kExtensionTypeFunction, &known, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1)});
    if (known.ToLong() < 0) return name;
    newExt = kTextExtension;
  } else {
    MacroValue list;
    SaveTypeList(list);
    for (std::int32_t i = 1, n = EntryCount(list); i <= n; ++i) {
      MacroValue code;
      if (GetArrayElement(list, code, {MacroCallArg::Long(i), MacroCallArg::Long(1)}) && code.ToLong() == type) {
        newExt = EntryText(list, i, 3);
        break;
      }
    }
    if (newExt.empty()) return name;
  }
  if (AllCapitals(name)) newExt = AsciiCase(newExt, true);
  bool recognised = false;
  if (!ext.empty()) {
    const std::u16string lower = AsciiCase(ext, false);
    MacroValue list;
    SaveTypeList(list);
    for (std::int32_t i = 1, n = EntryCount(list); i <= n && !recognised; ++i) {
      recognised = EngineExact(lower, EntryText(list, i, 3), kExactCase);
    }
    if (!recognised) recognised = EngineExact(lower, kOldOwnExtension, kExactCase);
  }
  const std::u16string base = recognised ? name.substr(0, name.size() - ext.size()) : name + u".";
  if (EngineExact(newExt, ext, kExactIgnoringCase)) return name;
  return base + newExt;
}

bool TrimNameEnd(std::u16string& name, std::int32_t type) {
  bool cut = false;
  if (!(type >= 10 && type <= 13)) {
    const std::int32_t dots = CountTrailingDots(name);
    if (dots > 0) {
      name.resize(name.size() - static_cast<std::size_t>(dots));
      cut = true;
    }
  }
  std::size_t end = name.size();
  while (end > 0 && (name[end - 1] == u' ' || name[end - 1] == kIdeographicSpace)) --end;
  if (end != name.size()) {
    name.resize(end);
    cut = true;
  }
  return cut;
}

std::int32_t CheckNameBeforeVer6(const std::u16string& given) {
  const std::u16string name = AsciiCase(given, true);
  if (name.find_first_of(u" \u3000+,;=[]") != std::u16string::npos) return -4;
  return IsNotShortFileName(name) ? -5 : 0;
}

std::u16string MakeAutoTitle() {
  MacroObjectRef windowsHolder, windowHolder, documentHolder, cursorHolder, rangesHolder;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsHolder);
  if (!windows || GetLongProperty(windows, u"Count") <= 0) return {};
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  IUvraObject* cursor = TakeGlobalObject(u"Cursor", cursorHolder);
  IUvraObject* ranges = GetObjectProperty(document, u"Ranges", rangesHolder);
  MacroValue grayout;
  CallGlobalFunction(u"DisableGrayout", &grayout, {MacroCallArg::Bool(true)});
  const bool redraw = GetBoolProperty(window, u"AutoRedraw");
  static_cast<void>(PutPropertyByName(window, u"AutoRedraw", {MacroCallArg::Bool(false)}));
  const std::int32_t page = GetLongProperty(cursor, u"Page");
  const std::int32_t row = GetLongProperty(cursor, u"Row");
  const std::int32_t column = GetLongProperty(cursor, u"Column");
  std::u16string title;
  // The ranges the scan adds go again: the document keeps the ranges it had.
  std::vector<std::unique_ptr<MacroObjectRef>> added;
  // Whatever the scan meets, the window gets back what it had.
  const auto restore = [&] {
    for (const auto& range : added) static_cast<void>(CallMethodByName(range->Get(), u"Release", nullptr));
    SetWindowFunctionMode(window, kFunctionModeEdit);
    static_cast<void>(PutPropertyByName(document, u"RangeMode", {MacroCallArg::Long(0)}));
    static_cast<void>(CallMethodByName(ranges, u"Release", nullptr, {MacroCallArg::Empty()}));
    static_cast<void>(PutPropertyByName(cursor, u"Page", {MacroCallArg::Long(page)}));
    static_cast<void>(PutPropertyByName(cursor, u"Row", {MacroCallArg::Long(row)}));
    static_cast<void>(PutPropertyByName(cursor, u"Column", {MacroCallArg::Long(column)}));
    static_cast<void>(PutPropertyByName(window, u"AutoRedraw", {MacroCallArg::Bool(redraw)}));
    CallGlobalFunction(u"DisableGrayout", nullptr, {MacroCallArg::Bool(grayout.ToBool())});
  };
  try {
    static_cast<void>(CallMethodByName(ranges, u"Release", nullptr, {MacroCallArg::Empty()}));
    static_cast<void>(PutPropertyByName(document, u"UnitRange", {MacroCallArg::Long(kUnitLine)}));
    SetWindowFunctionMode(window, kFunctionModeRange);
    static_cast<void>(PutPropertyByName(document, u"RangeMode", {MacroCallArg::Long(1)}));
    static_cast<void>(CallMethodByName(cursor, u"JumpText", nullptr, {MacroCallArg::Long(1)}));
    static_cast<void>(CallMethodByName(cursor, u"JumpStart", nullptr));
    for (std::int32_t i = 1; i <= kAutoTitleRanges && title.empty(); ++i) {
      static_cast<void>(CallMethodByName(document, u"StartRange", nullptr));
      static_cast<void>(CallMethodByName(cursor, u"StartOfNextLine", nullptr, {MacroCallArg::Long(kToEndOfDocument)}));
      // The range just made: the I-th of the list only while the user had listed none.
      MacroValue range;
      static_cast<void>(CallMethodByName(ranges, u"Add", &range, {MacroCallArg::Empty()}));
      if (!IsObjectValue(range)) static_cast<void>(CallMethodByName(ranges, u"Item", &range, {MacroCallArg::Long(i)}));
      added.push_back(std::make_unique<MacroObjectRef>());
      IUvraObject* r = TakeObject(range, *added.back());
      if (!r) break;
      MacroValue lines;
      static_cast<void>(CallMethodByName(r, u"GetString", &lines, {MacroCallArg::Empty()}));
      if (lines.Type() == kMacroArray) {
        for (std::int32_t k = 1, n = EntryCount(lines); k <= n; ++k) {
          MacroValue line;
          if (!GetArrayElement(lines, line, {MacroCallArg::Long(k)})) continue;
          std::u16string text = ValueText(line);
          if (StripBlanks(text)) {
            title = text;
            break;
          }
        }
      } else {
        std::u16string text = ValueText(lines);
        if (StripBlanks(text)) title = text;
      }
      if (!title.empty()) break;
      static_cast<void>(CallMethodByName(cursor, u"StartOfNextLine", nullptr, {MacroCallArg::Long(1)}));
      if (GetBoolProperty(cursor, u"OutOfDocument")) break;
    }
  } catch (const MacroRuntimeError&) {
    restore();
    throw;
  }
  restore();
  return title;
}

void BindTypeNameFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERREFORMBYSAVETYPE", &FilerReformBySaveType));
  static_cast<void>(BindLibraryFunction(u"FILERCUTLASTPERIODANDSPACE", &FilerCutLastPeriodAndSpace));
  static_cast<void>(BindLibraryFunction(u"FILERCHECKBEFOREVER6", &FilerCheckBeforeVer6));
  static_cast<void>(BindLibraryFunction(u"FILERGETAUTOCOMMENT", &FilerGetAutoComment));
}

}  // namespace mavo::mavolib
