#include "macro-library/charts/chart_file_checks.h"

#include <cstdint>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/charts/chart_figure_helpers.h"
#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_registry_settings.h"
#include "macro-library/charts/settings/chart_settings_apply.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/files/default_paths.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// OVDOCMANAGEMENT's trial opening, in the form that answers codes.
constexpr std::int32_t kQuietOpenCheck = 1002;
constexpr std::int32_t kTryMode = 1;
constexpr std::int32_t kTryFlag = 0;
constexpr std::uint32_t kFileMessages = 259u << 16;
constexpr std::int32_t kButtonSet = 1;

enum class Notice : std::uint8_t { kNone, kError, kAlert };

// What an Open code means for the dialog, and the message it shows.
struct OpenAnswer {
  std::int32_t code;
  std::int32_t result;
  Notice notice;
  std::uint32_t message;
};
constexpr OpenAnswer kOpenAnswers[] = {
    {0, 1, Notice::kNone, 0},        {1, 0, Notice::kNone, 0},        {-13, 0, Notice::kNone, 0},
    {-23, 2, Notice::kNone, 0},      {-16, 2, Notice::kNone, 0},      {-15, 2, Notice::kNone, 0},
    {-22, -2, Notice::kNone, 0},     {-17, -3, Notice::kNone, 0},     {-21, -1, Notice::kError, 2000},
    {-20, -1, Notice::kError, 2000}, {-1, -1, Notice::kError, 2000},  {-19, -1, Notice::kNone, 0},
    {-6, -1, Notice::kError, 10},    {-5, -1, Notice::kError, 2006},  {-4, -1, Notice::kError, 2014},
    {-3, -1, Notice::kError, 2012},  {-2, -1, Notice::kAlert, 2003},
};
constexpr std::int32_t kOtherOpenCode = -4;

void IsProtectedFileFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ValueText(*args.GetArg(0));
  MacroValue answer;
  CallLibraryFunction(u"OVDOCMANAGEMENT", answer, {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(kQuietOpenCheck)});
  // Negative answers count as large ones: only 0 and 1 open.
  result.SetBool(static_cast<std::uint32_t>(answer.ToLong()) > 1u);
}

std::int32_t ResultOfOpen(std::int32_t code) {
  for (const OpenAnswer& a : kOpenAnswers) {
    if (a.code != code) continue;
    if (a.notice == Notice::kError) static_cast<void>(ShowErrorMessage(kFileMessages | a.message, nullptr, kButtonSet, false));
    if (a.notice == Notice::kAlert) AlertMessageForCode(kFileMessages | a.message, nullptr);
    return a.result;
  }
  return kOtherOpenCode;
}

// The typed name completed: the default name where it names no file, and
// the wanted extension.
std::u16string CompletedPath(IUvraObject* utility, const std::u16string& typed, const std::u16string& base,
                             const std::u16string& defaultName, const std::u16string& extension) {
  MacroValue target;
  static_cast<void>(CallMethodByName(utility, u"GetTargetPath", &target,
                                     {MacroCallArg::Text(typed.c_str()), MacroCallArg::Text(base.c_str())}));
  std::u16string path = ValueText(target);
  MacroValue split;
  static_cast<void>(CallMethodByName(utility, u"SplitPath", &split, {MacroCallArg::Text(path.c_str())}));
  if (platform::MacroTypeOf(split.tag) != platform::kMacroArray || platform::MacroArrayCount(split) < 1) return path;
  MacroValue file;
  static_cast<void>(GetArrayElement(split, file, {MacroCallArg::Text(u"FILE")}));
  if (ValueText(file).empty()) {
    SetArrayElement(split, MacroCallArg::Text(defaultName.c_str()), {MacroCallArg::Text(u"FILE")});
  }
  SetArrayElement(split, MacroCallArg::Text(extension.c_str()), {MacroCallArg::Text(u"EXT")});
  MacroValue assembled;
  static_cast<void>(CallMethodByName(utility, u"AssemblePath", &assembled, {MacroCallArg::Reference(&split)}));
  return ValueText(assembled);
}

void CheckFileFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* box = ArgumentObject(*args.GetArg(0), holder);
  const std::u16string base = ValueText(*args.GetArg(1));
  const std::u16string defaultName = ValueText(*args.GetArg(2));
  const std::u16string extension = ValueText(*args.GetArg(3));
  const std::u16string typed = GetTextProperty(box, u"Text");
  const std::u16string path = CompletedPath(GetDocumentUtility(), typed, base, defaultName, extension);
  MacroValue allowed;
  static_cast<void>(
      CallMethodByName(GetDocumentUtility(), u"CheckPathCharacter", &allowed, {MacroCallArg::Text(path.c_str())}));
  // A refused path is not written back, but still tried: the trial answers it.
  if (allowed.ToBool() && !path.empty()) {
    static_cast<void>(PutPropertyByName(box, u"Text", {MacroCallArg::Text(path.c_str())}));
  }
  const std::int32_t code = ResultOfOpen(TryOpenDocumentFile(path, kTryMode, kTryFlag));
  result.Reset();
  result.MakeArray();
  SetArrayElement(result, MacroCallArg::Long(code), {MacroCallArg::Long(1)});
  SetArrayElement(result, MacroCallArg::Text(path.c_str()), {MacroCallArg::Long(2)});
}

}  // namespace

void BindChartFileCheckFunctions() {
  static constexpr std::pair<const char16_t*, LibraryFunction> kFunctions[] = {
      {u"ISPROTECTEDFILE", &IsProtectedFileFunction},
      {u"GPH_CHECKFILE", &CheckFileFunction},
  };
  for (const auto& [name, function] : kFunctions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
