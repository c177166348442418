/*
 * Answers which optional components are installed from a snapshot of one registry table, and
 * judges from it whether a file can be converted. The first InstalledComponent call fills the
 * shared gInstalled array through FillInstalled; later calls read the array until
 * ForgetInstalledComponents zeroes it. IsFileConverterDisabled combines these answers with the
 * file's version and recorded application, and shows the refusal message itself. The macro
 * functions in the unnamed namespace turn arguments into objects and pass the answers back, and
 * are reachable by name once BindInstalledComponentFunctions has run.
 */
#include "macro-library/files/installed_components.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/file_text.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kComponentsKey[] = u"\\Common\\SETUP\\FileGroupSelection";
constexpr std::uint32_t kMessageShortPathTooLong = 0x0103084A;
// The largest LenC result still accepted for the short path: 64 passes, 65 is refused.
constexpr std::int32_t kShortPathLimit = 64;

// Slots 0-4 the answers, slot 5 the mark that they were read.
std::array<std::int32_t, 6> gInstalled{};
// Doubles as the number of answer slots: loops and range checks stop below it, so the mark is
// never handed out as an answer.
constexpr std::size_t kFilled = 5;

// The component's element: keyed by its number's text, or at that index
// where the settings kept a number-like key as one.
bool ComponentValue(const MacroValueRecord& components, const char16_t* number, std::int32_t& out) {
  // On both false returns out keeps its value, so a component the table doesn't mention leaves its
  // slot as it was.
  if (MacroTypeOf(components.tag) != kMacroArray) return false;
  const MacroValueRecord* found = MacroArrayFindKey(components, std::u16string_view(number));
  if (!found) {
    std::int32_t index = 0;
    // Builds the index digit by digit: "4100" goes 4, 41, 410, 4100. There is no check for other
    // characters or overflow, so number must be a short string of digits, as the literals in
    // FillInstalled are.
    for (const char16_t* c = number; *c; ++c) index = index * 10 + (*c - u'0');
    found = MacroArrayFindIndex(components, index);
  }
  if (!found) return false;
  MacroValue v;
  v.CopyViewDeref(*found);
  out = v.ToBool() ? 1 : 0;
  return true;
}

void FillInstalled() {
  // Marked before the read, so a failed read counts as done too and the registry is not asked
  // again until ForgetInstalledComponents clears the mark.
  gInstalled[kFilled] = 1;
  MacroValue answer;
  try {
    MacroObjectRef registry;
    IUvraObject* host = RequireHostObject(kHostRegistry, registry);
    static_cast<void>(CallMethodByName(host, u"OVRegGetAArray", &answer, {MacroCallArg::Text(kComponentsKey)}));
  } catch (const MacroRuntimeError&) {
    // What cannot be read counts as installed.
    MacroClearLastError();
    for (std::size_t i = 0; i < kFilled; ++i) gInstalled[i] = 1;
    return;
  }
  MacroValue components;
  // The answer is an array keyed by the path that was asked for, and the component table is the
  // element under it. If either is absent, components stays empty and the slots keep their 0: a
  // missing table means not installed, while a raised error above means installed.
  if (answer.Type() == kMacroArray) {
    if (const MacroValueRecord* found = MacroArrayFindKey(answer, std::u16string_view(kComponentsKey))) {
      components.CopyViewDeref(*found);
    }
  }
  static_cast<void>(ComponentValue(components, u"4100", gInstalled[kComponentFileFind]));
  // Either component is enough for the file-find slot. With 4100 absent or false and 5523 true,
  // both slots end as 1; a true 4100 is left alone. This has to follow the read of 4100, whose
  // result it tests.
  if (ComponentValue(components, u"5523", gInstalled[kComponentFindFile]) && gInstalled[kComponentFileFind] == 0) {
    gInstalled[kComponentFileFind] = gInstalled[kComponentFindFile];
  }
  static_cast<void>(ComponentValue(components, u"5510", gInstalled[kComponentOldVersionReader]));
  static_cast<void>(ComponentValue(components, u"5511", gInstalled[kComponentWordConverter]));
}

// The comparison is exact, including case and spaces. A file without a recorded application yields
// an empty string and so matches neither name used here.
std::int32_t FileApplicationIs(IUvraObject* file, const char16_t* name) {
  std::u16string application;
  FileApplication(file, application);
  return application == name ? 1 : 0;
}

// Raises a type mismatch instead of returning null, so the callers use the result unchecked. The
// holder belongs to the caller and therefore outlives the returned pointer's use there.
IUvraObject* FileArgument(MacroArgList& args, MacroObjectRef& holder) {
  IUvraObject* file = ArgumentObject(*args.GetArg(0), holder);
  if (!file) MacroRaise(DISP_E_TYPEMISMATCH);
  return file;
}

void AnswerSlot(MacroValue& result, std::int32_t slot) {
  result.Reset();
  result.SetBool(InstalledComponent(slot));
}

void IsInstallOfind(MacroArgList&, MacroValue& result) { AnswerSlot(result, kComponentFileFind); }
void IsInstallFindFile(MacroArgList&, MacroValue& result) { AnswerSlot(result, kComponentFindFile); }
void IsInstallV34(MacroArgList&, MacroValue& result) { AnswerSlot(result, kComponentOldVersionReader); }
void IsInstallWord(MacroArgList&, MacroValue& result) { AnswerSlot(result, kComponentWordConverter); }
// Answers true without consulting the snapshot; RTF has no slot of its own.
void IsInstallRtf(MacroArgList&, MacroValue& result) {
  result.Reset();
  result.SetBool(1);
}

void IsWordFile(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  // The answer is worked out before result is reset, so a type mismatch raised for the argument
  // leaves result untouched.
  const std::int32_t answer = FileApplicationIs(FileArgument(args, holder), u"MS Word");
  result.Reset();
  result.SetBool(answer);
}

void IsRtfFile(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  const std::int32_t answer = FileApplicationIs(FileArgument(args, holder), u"RTF");
  result.Reset();
  result.SetBool(answer);
}

// Shows a message box when the answer is true, so a macro that calls this needs no message of its
// own.
void FilerConverterDisabled(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  const std::int32_t answer = IsFileConverterDisabled(FileArgument(args, holder));
  result.Reset();
  result.SetBool(answer);
}

// The start-up completion step belongs to the editing commands, not built yet.
void EnforceInitialPemrit(MacroArgList&, MacroValue&) { CallShellService(ShellServices().completeStartup); }

}  // namespace

std::int32_t InstalledComponent(std::int32_t slot) {
  if (gInstalled[kFilled] == 0) FillInstalled();
  // Slots 0 to 4 are answered from the array. Slot 5, the mark, and any negative or larger number
  // give 0 rather than reading outside the answers.
  return slot >= 0 && slot < static_cast<std::int32_t>(kFilled) ? gInstalled[static_cast<std::size_t>(slot)] : 0;
}

// Clears the mark along with the answers, so the next InstalledComponent call reads the registry
// again and starts from zeroed slots, which FillInstalled relies on.
void ForgetInstalledComponents() { gInstalled.fill(0); }

void FileApplication(IUvraObject* file, std::u16string& out) {
  MacroValue record;
  static_cast<void>(GetPropertyByName(file, u"xovBeforeConvertType", record));
  MacroValue v;
  // Without a conversion record or its APPLICATION element, out becomes empty, so text from an
  // earlier call can't survive.
  out = GetArrayElement(record, v, {MacroCallArg::Text(u"APPLICATION")}) ? ValueText(v) : std::u16string();
}

std::int32_t IsFileConverterDisabled(IUvraObject* file) {
  std::uint32_t message = 0;
  // The version test comes first, and the Word test is reached just by files that fail it. Of the
  // old-version files, those with the reader installed must also pass the path length test.
  if (IsMavoFileOfVersion(file, 4, false, 3)) {
    if (!InstalledComponent(kComponentOldVersionReader)) {
      message = kMessageConverterOff;
    } else {
      const std::u16string full = GetTextProperty(file, u"FullName");
      MacroValue shortPath;
      static_cast<void>(CallMethodByName(GetDocumentUtility(), u"GetShortPath", &shortPath, {MacroCallArg::Text(full.c_str())}));
      const std::u16string text = ValueText(shortPath);
      // The length is measured on the short form of the path and by the host's LenC, not by the
      // string's own size.
      if (CallGlobalLong(u"LenC", {MacroCallArg::Text(text.c_str())}) > kShortPathLimit) message = kMessageShortPathTooLong;
    }
  } else if (FileApplicationIs(file, u"MS Word") && !InstalledComponent(kComponentWordConverter)) {
    message = kMessageConverterOff;
  }
  // No message chosen means the file can be converted; a file that is neither old-version nor Word
  // ends here with 0.
  if (message == 0) return 0;
  static_cast<void>(ShowErrorMessage(message, nullptr, 1, false));
  return 1;
}

void BindInstalledComponentFunctions() {
  static_cast<void>(BindLibraryFunction(u"ISINSTALLOFIND", &IsInstallOfind));
  static_cast<void>(BindLibraryFunction(u"ISINSTALLFINDFILE", &IsInstallFindFile));
  static_cast<void>(BindLibraryFunction(u"ISINSTALLV34", &IsInstallV34));
  static_cast<void>(BindLibraryFunction(u"ISINSTALLWORD", &IsInstallWord));
  static_cast<void>(BindLibraryFunction(u"ISINSTALLRTF", &IsInstallRtf));
  static_cast<void>(BindLibraryFunction(u"ISWORDFILE", &IsWordFile));
  static_cast<void>(BindLibraryFunction(u"ISRTFFILE", &IsRtfFile));
  static_cast<void>(BindLibraryFunction(u"FILERCONVERTERDISABLED", &FilerConverterDisabled));
  static_cast<void>(BindLibraryFunction(u"ENFORCEINITIALPEMRIT", &EnforceInitialPemrit));
}

}  // namespace mavo::mavolib
