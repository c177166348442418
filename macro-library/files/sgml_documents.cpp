/*
 * Asks the general open check about an SGML document file and turns its result codes into the few
 * answers the SGML commands work with. The macro entry takes path, kind, extension list and direct
 * flag from its arguments, runs the check and writes the path back to the caller. The check turns
 * the kind into a mode of the open check and closes the shared document-file object when it maps a
 * result to one of its small answers.
 */
#include "macro-library/files/sgml_documents.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/path_helpers.h"
#include "macro-library/files/sgml_start.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::int32_t kQuietKind = 1000;
constexpr std::int32_t kOpenKind = 1;
constexpr std::int32_t kSaveKind = 2;
constexpr std::int32_t kReopenKind = 3;
constexpr std::int32_t kNewKind = 4;
constexpr std::int32_t kModeBase = 20;
constexpr std::uint32_t kCannotUse = 0x010307D0;
constexpr std::uint32_t kFolderOfName = 0x010307D6;
constexpr std::uint32_t kNoSuchFile = 0x01030834;
constexpr std::int32_t kMessageButtons = 1;

void CloseFile(IUvraObject* file) { static_cast<void>(CallMethodByName(file, u"Close", nullptr)); }

// Quiet: the message's number; else the message shown and -1.
std::int32_t Refuse(bool quiet, std::uint32_t message) {
  // The numbers are positive as signed values, such as 0x010307D0, so a quiet caller can tell them
  // from -1 and from the answers 0 to 3.
  if (quiet) return static_cast<std::int32_t>(message);
  static_cast<void>(ShowErrorMessage(message, nullptr, kMessageButtons, false));
  return -1;
}

void OvDocManagement(MacroArgList& args, MacroValue& result) {
  MacroValue given;
  CopyArgumentValue(args, 0, given);
  std::u16string path = ValueText(given);
  MacroValue extensions;
  CopyArgumentValue(args, 2, extensions);
  // Anything but an array counts as no list, so no extension candidates are handed on.
  if (!IsArrayValue(extensions)) extensions.Reset();
  const std::int32_t answer = CheckSgmlDocumentFile(path, args.GetArg(1)->ToLong(), extensions, args.GetArg(3)->ToBool());
  MacroValue back;
  // The path goes back through the first argument whatever the answer; without a find under
  // another extension it is the text that came in.
  SetText(back, path);
  PutIntoReference(*args.GetArg(0), back);
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

std::int32_t CheckSgmlDocumentFile(std::u16string& path, std::int32_t kind, const MacroValueRecord& extensions,
                                   bool direct) {
  IUvraObject* file = GetSharedDocumentFile();
  const bool quiet = kind > kQuietKind;
  // Kind 1002 becomes 2 with quiet set, and further down gives mode 20 + 2 + 1000 = 1022. Kind
  // 1000 itself is not quiet and gets the -1 of an unknown kind.
  if (quiet) kind -= kQuietKind;
  std::u16string found;
  MacroValue none;
  if (kind == kReopenKind) {
    // A reopen passes no candidates and leaves path alone. Its codes go back unmapped except 21: a
    // 12 stays 12 here, where the other kinds fold it into 0.
    const std::int32_t result = ManageDocumentFile(file, path, kModeBase + 3 + (quiet ? kQuietKind : 0), found, none,
                                                   nullptr, direct);
    CloseFile(file);
    return result == 21 ? 1 : result;
  }
  if (kind != kOpenKind && kind != kSaveKind && kind != kNewKind) return -1;
  MacroValue options;
  // A save gets no candidates, so its options stay empty.
  if ((kind == kOpenKind || kind == kNewKind) && IsArrayValue(extensions) && ArrayCount(extensions) > 0) {
    std::u16string folder, name;
    static_cast<void>(SplitPathParts(path, folder, name));
    options.MakeArray();
    PutElementText(options, 1, folder);
    PutElementText(options, 2, name);
    MacroValue list;
    MacroCopyValue(list, extensions);
    PutElement(options, 3, list);
  }
  const std::int32_t result =
      ManageDocumentFile(file, path, kModeBase + kind + (quiet ? kQuietKind : 0), found, options, nullptr, direct);
  // An empty name means no candidate was taken. With /d/a and the extensions txt and omd, where
  // a.omd alone exists, path becomes /d/a.omd.
  if (!found.empty()) path = found;
  switch (result) {
    case 0:
    case 11:
    case 12:
    case 13:
    case 15:
      CloseFile(file);
      return 0;
    case 1:
      return Refuse(quiet, kCannotUse);
    case 2:
      return Refuse(quiet, kFolderOfName);
    // For kind 4 a missing file is no error: the document may be new, and 2 says so.
    case 14: {
      CloseFile(file);
      if (kind == kNewKind) return 2;
      return Refuse(quiet, kNoSuchFile);
    }
    case 16:
      CloseFile(file);
      return 3;
    case 21:
      CloseFile(file);
      return 1;
    case 51:
    case 52:
      CloseFile(file);
      return result;
    // A message number that the quiet open check answers itself passes through here unchanged, as
    // does its -1.
    default:
      return result;
  }
}

// Binds the start services too, so one call covers the macro function and the program's start on a
// document.
void BindSgmlDocumentFunctions() {
  static_cast<void>(BindLibraryFunction(u"OVDOCMANAGEMENT", &OvDocManagement));
  BindSgmlStartServices();
}

}  // namespace mavo::mavolib
