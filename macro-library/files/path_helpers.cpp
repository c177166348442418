/*
 * Leaves taking paths apart to the document utility and turns the array it returns into plain
 * texts. The one split serves both the C++ helpers and the macro functions, so a path is cut the
 * same way for either caller. The shortening helpers rewrite their argument in place and measure
 * in pixels, so what they produce depends on the host's current text measurement.
 * BindPathHelperFunctions has to run before a macro can reach the functions by name.
 */
#include "macro-library/files/path_helpers.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/text_fitting.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/file_text.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kEllipsis[] = u"...";
constexpr char16_t kQuote = u'\'';

// file still carries its extension, which is why the base name has to be cut out of it in
// PathPart.
struct SplitParts {
  std::u16string folder, file, extension;
};

// Success is judged by the type of the returned value: anything but an array counts as a failed
// split and leaves out untouched. A DRIVE of "C:" and a DIRECTORY of "\docs\" are joined to the
// folder "C:\docs\".
bool Split(const std::u16string& path, SplitParts& out) {
  MacroValue parts;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())}));
  if (parts.Type() != kMacroArray) return false;
  std::u16string drive, directory;
  ElementText(parts, u"DRIVE", drive);
  ElementText(parts, u"DIRECTORY", directory);
  ElementText(parts, u"FILE", out.file);
  ElementText(parts, u"EXT", out.extension);
  out.folder = drive + directory;
  return true;
}

// Called before the argument is read, so a call without one raises an error instead of answering
// false for a path that was never given.
void RequireArgument(const MacroArgList& args) {
  if (args.GetCount() < 1) MacroRaise(DISP_E_PARAMNOTFOUND);
}

void SetBoolResult(MacroValue& result, bool value) {
  result.Reset();
  result.SetBool(value ? 1 : 0);
}

void FilerBreakDownPath(MacroArgList& args, MacroValue& result) {
  std::u16string folder, file;
  // The failure flag is dropped on purpose of the result's shape: after a failed split the macro
  // still gets an array with PATH and FILE, both empty texts.
  static_cast<void>(SplitPathParts(ArgumentText(args, 0), folder, file));
  MacroValue array, path, name;
  array.MakeArray();
  SetText(path, folder);
  SetText(name, file);
  MacroArray::SetByKey(array, u"PATH", path);
  MacroArray::SetByKey(array, u"FILE", name);
  result.Reset();
  MacroMoveValue(result, array);
}

void AplibFilGetFileName(MacroArgList& args, MacroValue& result) {
  std::u16string folder, file;
  static_cast<void>(SplitPathParts(ArgumentText(args, 0), folder, file));
  SetResultText(result, file);
}

void AplibFilGetPathName(MacroArgList& args, MacroValue& result) {
  std::u16string folder, file;
  static_cast<void>(SplitPathParts(ArgumentText(args, 0), folder, file));
  SetResultText(result, folder);
}

void FilerExistAsFile(MacroArgList& args, MacroValue& result) {
  RequireArgument(args);
  SetBoolResult(result, IsExistingFile(ArgumentText(args, 0)) != 0);
}

void FilerExistAsFolder(MacroArgList& args, MacroValue& result) {
  RequireArgument(args);
  SetBoolResult(result, IsExistingFolder(ArgumentText(args, 0)));
}

// The text waits in the settings until JumpToStoredText takes it after a load and clears it.
void SetFdlgSearchString(MacroArgList& args, MacroValue&) { SetFileDialogSearchString(ArgumentText(args, 0)); }

void MessageBeep(MacroArgList&, MacroValue&) { BeepDefault(); }

// The longest right end no wider than room. A shorter end is never wider,
// so the start is found by halving: few measurements, each a host call,
// even for a text of tens of thousands of units.
std::u16string RightEndThatFits(const std::u16string& text, std::int64_t room) {
  std::size_t low = 0, high = text.size();  // the answer starts in [low, high]
  // Ends that start before low are known to be too wide, and the end that starts at high fits or
  // is empty. With 8 units of which the last 3 fit, mid is 4 (too wide, low 5), 6 (fits, high 6),
  // then 5 (fits, high 5), and the end from 5 is the answer.
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (TextPixelWidth(text.substr(mid)) <= room) {
      high = mid;
    } else {
      // mid itself was too wide, so it is left out; keeping it would make the loop run forever
      // once low and high are neighbours.
      low = mid + 1;
    }
  }
  // When nothing fits, as with a negative room, low has reached text.size() and the result is an
  // empty text.
  return text.substr(low);
}

}  // namespace

bool SplitPathParts(const std::u16string& path, std::u16string& folder, std::u16string& file) {
  SplitParts parts;
  if (!Split(path, parts)) {
    folder.clear();
    file.clear();
    return false;
  }
  folder = parts.folder;
  file = parts.file;
  return true;
}

void PathPart(std::int32_t kind, std::u16string& out, const std::u16string& path) {
  if (path.empty()) return;
  SplitParts parts;
  const bool split = Split(path, parts);
  switch (kind) {
    case kPartFile:
      out = split ? parts.file : path;
      return;
    case kPartFolder:
      out = split ? parts.folder : std::u16string();
      return;
    case kPartExtension:
      out = split ? parts.extension : std::u16string();
      return;
    case kPartBaseName:
      out = split ? parts.file : std::u16string();
      // The name less "." and the extension.
      if (split && !parts.extension.empty() && out.size() > parts.extension.size()) {
        // "report.txt" with the extension "txt" is cut to 10 - 3 - 1 = 6 units, "report". The size
        // test above keeps the unsigned subtraction from wrapping below zero; ".txt" comes down to
        // an empty text.
        out.resize(out.size() - parts.extension.size() - 1);
      }
      return;
    // An unknown kind leaves out as the caller had it.
    default:
      return;
  }
}

bool IsExistingFolder(const std::u16string& path) { return IsExistingPathOfType(path, kPathTypeFolder) != 0; }

void ShortenPathByFolders(std::u16string& text, std::int32_t width) {
  if (text.empty() || TextPixelWidth(text) <= width) return;
  MacroValue array;
  static_cast<void>(
      CallMethodByName(GetDocumentUtility(), u"GetPathArray", &array, {MacroCallArg::Text(text.c_str())}));
  if (array.Type() != kMacroArray) return;
  std::vector<std::u16string> parts;
  // The components are read up to the first missing index, so the array is taken to have no gaps.
  for (std::int32_t i = kMacroArrayLowerBound;; ++i) {
    const MacroValueRecord* e = MacroArrayFindIndex(array, i);
    if (!e) break;
    parts.push_back(ValueText(*e));
  }
  if (parts.empty()) return;
  const std::u16string head = parts.front() + kEllipsis;
  const std::int32_t headWidth = TextPixelWidth(head);
  const std::size_t n = parts.size();
  std::u16string tail, fit, result = head;
  bool tookSeparator = false;
  // The tail grows leftward by one component a turn. "C:\", "a\", "b\", "c.txt" give first
  // "C:\...\c.txt", then "C:\...\b\c.txt", until the width is passed.
  for (std::size_t f = n; f >= 1; --f) {
    // The separator borrowed in the last turn is the final character of the component about to be
    // added; left in, it would appear twice.
    if (tookSeparator && !tail.empty()) tail.erase(0, 1);
    tookSeparator = f > 1 && !parts[f - 2].empty();
    const std::u16string piece = parts[f - 1] + tail;
    // The last character of the component before is borrowed, so that the dots are followed by the
    // path's own separator.
    tail = tookSeparator ? std::u16string(1, parts[f - 2].back()) + piece : piece;
    if (TextPixelWidth(head + tail) > width) {
      // Not even the last component fits: the right end of the text does.
      result = f == n ? head + RightEndThatFits(text, std::int64_t{width} - headWidth) : head + fit;
      break;
    }
    // Kept for the turn that goes too far, which falls back to this last tail that fitted.
    fit = tail;
    result = head + fit;
  }
  text = result;
}

void ShortenQuotedPathText(std::u16string& text, std::int32_t width) {
  MacroValue separated;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"CheckExistSeparator", &separated,
                                     {MacroCallArg::Text(text.c_str())}));
  if (separated.ToBool()) {
    ShortenPathByFolders(text, width);
  } else {
    FitTextToWidth(text, width);
  }
  // The apostrophes are added after the shortening, so width is spent on the text alone and the
  // two marks come on top of it.
  text = kQuote + text + kQuote;
}

std::int32_t ShowErrorMessageWithArgs(std::uint32_t code, std::int32_t buttons, const MacroValueRecord& inserts) {
  return ShowErrorMessage(code, GetPlaceholderArray(inserts), buttons, false);
}

void AlertMessageForCodeWithArgs(std::uint32_t code, const MacroValueRecord& inserts) {
  AlertMessageForCode(code, GetPlaceholderArray(inserts));
}

void BindPathHelperFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERBREAKDOWNPATH", &FilerBreakDownPath));
  static_cast<void>(BindLibraryFunction(u"APLIB_FILGETFILENAME", &AplibFilGetFileName));
  static_cast<void>(BindLibraryFunction(u"APLIB_FILGETPATHNAME", &AplibFilGetPathName));
  static_cast<void>(BindLibraryFunction(u"FILEREXISTASFILE", &FilerExistAsFile));
  static_cast<void>(BindLibraryFunction(u"FILEREXISTASFOLDER", &FilerExistAsFolder));
  static_cast<void>(BindLibraryFunction(u"SETFDLGSEARCHSTRING", &SetFdlgSearchString));
  static_cast<void>(BindLibraryFunction(u"MESSAGEBEEP", &MessageBeep));
}

}  // namespace mavo::mavolib
