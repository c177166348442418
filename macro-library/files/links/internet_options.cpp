/*
 * Lets macros read and change Internet settings by calling the entries of a settings library by
 * name. Tables pair macro names with library entries for the plain number and text settings, and
 * the rest are bound one by one. Texts go out as Shift-JIS and come back through
 * ReadInternetSettingText, which reads a second time when the first size was too small. The
 * library is loaded at the first call and its handle shared by all later ones until it is
 * released. Without the library or an entry, numbers read as 0, texts as empty, and saves do
 * nothing.
 */
#include "macro-library/files/links/internet_options.h"

#include <cstdint>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/links/link_values.h"
#include "platform/makers/internet_settings_library.h"
#include "platform/makers/maker_library.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// Texts handed to the library: twice the units and three bytes more.
constexpr std::size_t kSettingTextExtra = 3;
// The first read offers the library a size of 100, though the buffer behind it has 400 bytes.
constexpr std::size_t kFirstReadSize = 100;
constexpr std::size_t kFirstReadBuffer = 400;
// The macro functions count the kanji modes from 1, the library from 0.
constexpr std::int32_t kKanjiModeBase = 1;

platform::MakerLibraryHandle gModule = 0;

// Loads on demand. A failed load leaves the handle at 0, so the next call tries again; null means
// no library or no such entry.
platform::MakerFunction Entry(const char* name) {
  if (gModule == 0) gModule = platform::LoadProgramFolderLibrary(platform::kInternetSettingsLibraryName);
  return gModule == 0 ? nullptr : platform::GetMakerFunction(gModule, name);
}

// Whether the entry was there to call.
bool Call(const char* name, std::initializer_list<std::intptr_t> args, std::intptr_t& answer) {
  // Cleared first, so a caller that ignores the return value still reads 0.
  answer = 0;
  const platform::MakerFunction entry = Entry(name);
  if (!entry) return false;
  // The entry takes an address and a count, so the arguments are laid out in a vector that lives
  // through the call.
  const std::vector<std::intptr_t> words(args);
  answer = entry(words.data(), words.size());
  return true;
}

// A missing entry and a real answer of 0 look alike here; where the difference matters, use Call.
std::intptr_t CallOrZero(const char* name, std::initializer_list<std::intptr_t> args) {
  std::intptr_t answer = 0;
  static_cast<void>(Call(name, args, answer));
  return answer;
}

// A text argument made Shift-JIS; a text the code page cannot hold is not
// passed at all.
void SaveText(const char* name, const std::u16string& text) {
  // Must outlive the call below, since the library gets only the address of its bytes as a number.
  const AnsiText ansi(text, kSettingTextExtra);
  if (!ansi.ok) return;
  static_cast<void>(CallOrZero(name, {reinterpret_cast<std::intptr_t>(ansi.bytes->data())}));
}

const char* EntryName(SettingTextEntry entry) {
  switch (entry) {
    case SettingTextEntry::kCacheDir: return "RegLoadCacheDirPtr";
    case SettingTextEntry::kNoProxy: return "RegLoadNoProxyPtr";
    case SettingTextEntry::kMailAddress: return "RegLoadMailAddressPtr";
    case SettingTextEntry::kProtocolData: return "RegLoadProtocolDataPtr";
  }
  return "";
}

// One read into buffer with size; the length the whole text needs.
bool ReadOnce(SettingTextEntry entry, const AnsiText& protocol, std::vector<char>& buffer, std::size_t size,
              std::int32_t& port, std::int32_t& length) {
  // Hides that the entries take different argument lists and report the length in different ways.
  // Size is what the library is told and may be less than the buffer holds. On a call that did not
  // go, length is 0.
  const auto data = reinterpret_cast<std::intptr_t>(buffer.data());
  const auto words = static_cast<std::intptr_t>(size);
  std::intptr_t answer = 0;
  bool called = false;
  switch (entry) {
    case SettingTextEntry::kCacheDir:
      called = Call(EntryName(entry), {data, words}, answer);
      break;
    case SettingTextEntry::kNoProxy:
      called = Call(EntryName(entry), {data, words, 0}, answer);
      break;
    case SettingTextEntry::kMailAddress: {
      // This entry gives the length through its third argument, not as its answer, so it is copied
      // over the answer for the common step at the end.
      std::int32_t needed = 0;
      called = Call(EntryName(entry), {data, words, reinterpret_cast<std::intptr_t>(&needed)}, answer);
      answer = needed;
      break;
    }
    // Takes the protocol's name first and writes the port through a pointer; its answer is the
    // length.
    case SettingTextEntry::kProtocolData:
      called = Call(EntryName(entry),
                    {reinterpret_cast<std::intptr_t>(protocol.bytes->data()), data, words,
                     reinterpret_cast<std::intptr_t>(&port), 0},
                    answer);
      break;
  }
  length = static_cast<std::int32_t>(answer);
  return called;
}

void AnswerLong(MacroValue& result, std::int32_t value) {
  result.Reset();
  result.SetLong(value);
}

void AnswerBool(MacroValue& result, std::intptr_t value) {
  result.Reset();
  result.SetBool(value != 0 ? 1 : 0);
}

// A setting that could not be read is answered as an empty text, not as an error.
void AnswerText(MacroValue& result, SettingTextEntry entry) {
  const std::optional<std::u16string> text = ReadInternetSettingText(entry, std::u16string(), nullptr);
  SetResultText(result, text ? *text : std::u16string());
}

// One row ties a macro getter and setter to their library entries. Rows are bound by the table's
// size, so a new row needs no other change.
struct LongSetting {
  const char16_t* getter;
  const char* load;
  const char16_t* setter;
  const char* save;
};

// The settings that are one long each, read with no argument.
constexpr LongSetting kLongSettings[] = {
    {u"MAVOLIB_CDLGINETGETCACHEMODE", "RegLoadCacheMode", u"MAVOLIB_CDLGINETSETCACHEMODE", "RegSaveCacheMode"},
    {u"MAVOLIB_CDLGINETGETCACHEDAYS", "RegLoadCacheDays", u"MAVOLIB_CDLGINETSETCACHEDAYS", "RegSaveCacheDays"},
    {u"MAVOLIB_CDLGINETGETMAXCACHESIZE", "RegLoadMaxCacheSize", u"MAVOLIB_CDLGINETSETMAXCACHESIZE",
     "RegSaveMaxCacheSize"},
    {u"MAVOLIB_CDLGINETGETMINCACHEFREESPACE", "RegLoadMinCacheFreeSpace", u"MAVOLIB_CDLGINETSETMINCACHEFREESPACE",
     "RegSaveMinCacheFreeSpace"},
    {u"MAVOLIB_CDLGINETGETVISITDAYS", "RegLoadVisitDays", u"MAVOLIB_CDLGINETSETVISITDAYS", "RegSaveVisitDays"},
};

// The load side is an enum value rather than an entry name, because ReadOnce picks the argument
// list by it.
struct TextSetting {
  const char16_t* getter;
  SettingTextEntry load;
  const char16_t* setter;
  const char* save;
};

constexpr TextSetting kTextSettings[] = {
    {u"MAVOLIB_CDLGINETGETCACHEDIR", SettingTextEntry::kCacheDir, u"MAVOLIB_CDLGINETSETCACHEDIR", "RegSaveCacheDir"},
    {u"MAVOLIB_CDLGINETGETNOPROXY", SettingTextEntry::kNoProxy, u"MAVOLIB_CDLGINETSETNOPROXY", "RegSaveNoProxy"},
    {u"MAVOLIB_CDLGINETGETMAILADDRESS", SettingTextEntry::kMailAddress, u"MAVOLIB_CDLGINETSETMAILADDRESS",
     "RegSaveMailAddress"},
};

// The by-name functions bound to table rows: the row found by the name the
// function was bound to would need the name at call time, so each row gets
// its own small function through the template index.
template <std::size_t I>
void BindLongSetting() {
  // The row number is a template argument, so the function captures nothing and still finds its
  // row.
  static_cast<void>(BindLibraryFunction(kLongSettings[I].getter, [](MacroArgList&, MacroValue& result) {
    AnswerLong(result, static_cast<std::int32_t>(CallOrZero(kLongSettings[I].load, {})));
  }));
  static_cast<void>(BindLibraryFunction(kLongSettings[I].setter, [](MacroArgList& args, MacroValue&) {
    static_cast<void>(CallOrZero(kLongSettings[I].save, {args.GetArg(0)->ToLong()}));
  }));
}

template <std::size_t I>
void BindTextSetting() {
  static_cast<void>(BindLibraryFunction(kTextSettings[I].getter, [](MacroArgList&, MacroValue& result) {
    AnswerText(result, kTextSettings[I].load);
  }));
  static_cast<void>(BindLibraryFunction(kTextSettings[I].setter, [](MacroArgList& args, MacroValue&) {
    SaveText(kTextSettings[I].save, ArgumentText(args, 0));
  }));
}

// Expands to one call per row: the five rows of the table give I = 0 to 4.
template <std::size_t... I>
void BindLongSettings(std::index_sequence<I...>) {
  (BindLongSetting<I>(), ...);
}

template <std::size_t... I>
void BindTextSettings(std::index_sequence<I...>) {
  (BindTextSetting<I>(), ...);
}

// Answers through the second and third arguments, each written only when it was passed. A failed
// read gives an empty text and port 0.
void GetProtocolData(MacroArgList& args, MacroValue&) {
  std::int32_t port = 0;
  const std::optional<std::u16string> text =
      ReadInternetSettingText(SettingTextEntry::kProtocolData, ArgumentText(args, 0), &port);
  MacroValue data, number;
  SetText(data, text ? *text : std::u16string());
  number.SetLong(port);
  if (args.GetCount() > 1) PutIntoReference(*args.GetArg(1), data);
  if (args.GetCount() > 2) PutIntoReference(*args.GetArg(2), number);
}

void SetProtocolData(MacroArgList& args, MacroValue&) {
  const AnsiText protocol(ArgumentText(args, 0), kSettingTextExtra);
  const AnsiText data(ArgumentText(args, 1), kSettingTextExtra);
  // Both texts must convert before the library is called, so a protocol is not saved with half its
  // data.
  if (!protocol.ok || !data.ok) return;
  static_cast<void>(CallOrZero("RegSaveProtocolData", {reinterpret_cast<std::intptr_t>(protocol.bytes->data()),
                                                      reinterpret_cast<std::intptr_t>(data.bytes->data()),
                                                      args.GetArg(2)->ToLong()}));
}

}  // namespace

// Answers nullopt when the protocol does not convert or the entry cannot be called. The port is
// written only on success, so a caller sets its own default first. Entries other than the protocol
// data ignore the protocol.
std::optional<std::u16string> ReadInternetSettingText(SettingTextEntry entry, const std::u16string& protocol,
                                                      std::int32_t* port) {
  const AnsiText name(protocol, kSettingTextExtra);
  if (!name.ok) return std::nullopt;
  std::int32_t portRead = 0, length = 0;
  std::vector<char> buffer(kFirstReadBuffer, 0);
  if (!ReadOnce(entry, name, buffer, kFirstReadSize, portRead, length)) return std::nullopt;
  // A length of 100 is taken as read. At 250 the buffer becomes 251 zero bytes and the text is
  // read again with size 250, leaving one byte for the end.
  if (length > static_cast<std::int32_t>(kFirstReadSize)) {
    buffer.assign(static_cast<std::size_t>(length) + 1, 0);
    if (!ReadOnce(entry, name, buffer, static_cast<std::size_t>(length), portRead, length)) return std::nullopt;
  }
  // The conversion below stops at the first zero byte; this one makes sure there is an end even if
  // the library filled the buffer.
  buffer.back() = 0;
  if (port) *port = portRead;
  return platform::AnsiToUnicode(std::string_view(buffer.data()));
}

void ReleaseInternetSettingsLibrary() {
  if (gModule != 0) static_cast<void>(platform::FreeMakerLibrary(gModule));
  // Cleared so that Entry loads the library afresh instead of using a freed handle.
  gModule = 0;
}

void BindInternetOptionFunctions() {
  const auto bindAnswer = [](const char16_t* name, auto body) { static_cast<void>(BindLibraryFunction(name, body)); };
  bindAnswer(u"MAVOLIB_CDLGINETINITCACHEDATA",
             [](MacroArgList&, MacroValue& result) { AnswerBool(result, CallOrZero("InitCacheData", {})); });
  bindAnswer(u"MAVOLIB_CDLGINETTERMINATECACHEDATA",
             [](MacroArgList&, MacroValue&) { static_cast<void>(CallOrZero("TerminateCacheData", {})); });
  bindAnswer(u"MAVOLIB_CDLGINETDELETEALLCACHEDATA",
             [](MacroArgList&, MacroValue&) { static_cast<void>(CallOrZero("DeleteAllCacheData", {})); });
  bindAnswer(u"MAVOLIB_CDLGINETRESTORECACHEDATA",
             [](MacroArgList&, MacroValue&) { static_cast<void>(CallOrZero("RestoreCacheData", {})); });
  bindAnswer(u"MAVOLIB_CDLGINETSETAUTODIALUP", [](MacroArgList& args, MacroValue&) {
    static_cast<void>(CallOrZero("SetAutoDialup", {args.GetArg(0)->ToBool() ? 1 : 0}));
  });
  bindAnswer(u"MAVOLIB_CDLGINETGETDIALUPCONNECT", [](MacroArgList&, MacroValue& result) {
    AnswerLong(result, static_cast<std::int32_t>(CallOrZero("RegLoadDialupConnect", {})));
  });
  bindAnswer(u"MAVOLIB_CDLGINETSETDIALUPCONNECT", [](MacroArgList& args, MacroValue& result) {
    AnswerBool(result, CallOrZero("RegSaveDialupConnect", {args.GetArg(0)->ToLong()}));
  });
  bindAnswer(u"MAVOLIB_CDLGINETCHANGECACHEDIR", [](MacroArgList& args, MacroValue& result) {
    const AnsiText folder(ArgumentText(args, 0), kSettingTextExtra);
    // A folder the code page cannot hold answers false without calling the library.
    AnswerBool(result, folder.ok ? CallOrZero("ChangeCacheDir", {reinterpret_cast<std::intptr_t>(folder.bytes->data())}) : 0);
  });
  bindAnswer(u"MAVOLIB_CDLGINETGETUSEPROXY", [](MacroArgList&, MacroValue& result) {
    AnswerLong(result, static_cast<std::int32_t>(CallOrZero("RegLoadUseProxy", {0})));
  });
  bindAnswer(u"MAVOLIB_CDLGINETSETUSEPROXY", [](MacroArgList& args, MacroValue&) {
    static_cast<void>(CallOrZero("RegSaveUseProxy", {args.GetArg(0)->ToLong()}));
  });
  bindAnswer(u"MAVOLIB_CDLGINETGETKANJICONVMODE", [](MacroArgList&, MacroValue& result) {
    // Without the library nothing was read: 0, not the first mode.
    std::intptr_t mode = 0;
    AnswerLong(result, Call("RegLoadKanjiConvMode", {}, mode) ? static_cast<std::int32_t>(mode) + kKanjiModeBase : 0);
  });
  bindAnswer(u"MAVOLIB_CDLGINETSETKANJICONVMODE", [](MacroArgList& args, MacroValue&) {
    // Subtracted in 64 bits, so that the smallest 32-bit value does not overflow; macro mode 1 is
    // saved as 0.
    static_cast<void>(CallOrZero("RegSaveKanjiConvMode", {static_cast<std::intptr_t>(std::int64_t{args.GetArg(0)->ToLong()} - kKanjiModeBase)}));
  });
  bindAnswer(u"MAVOLIB_CDLGINETGETPROTOCOLDATA", &GetProtocolData);
  bindAnswer(u"MAVOLIB_CDLGINETSETPROTOCOLDATA", &SetProtocolData);
  BindLongSettings(std::make_index_sequence<std::size(kLongSettings)>());
  BindTextSettings(std::make_index_sequence<std::size(kTextSettings)>());
}

}  // namespace mavo::mavolib
