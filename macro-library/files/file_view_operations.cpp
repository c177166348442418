#include "macro-library/files/file_view_operations.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/files/document_load.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_commands.h"
#include "macro-library/files/type_names.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kOpenDialog[] = u"開く";
constexpr int kOpenDialogEntry = 2;
constexpr char16_t kTextReadType[] = u"Text";
constexpr std::int16_t kReadAsText = 2;
constexpr std::int16_t kReadAsHtml = 1;

// The pending HTML load type, taken and cleared.
std::u16string TakeHtmlLoadType() {
  std::u16string type;
  GetHtmlLoadType(type);
  ClearHtmlLoadType();
  return type;
}

std::int32_t OpenOneDocument(const MacroValueRecord& description, std::int32_t loadMode, bool direct,
                             std::int16_t readType) {
  WindowLoad load;
  load.recordCommand = kRecordOpen;
  load.reuseEmptyWindow = true;
  load.flagsAsTruth = true;
  load.markRecordingWindow = true;
  load.loadMode = loadMode;
  load.direct = direct;
  load.htmlReadType = readType;
  return LoadIntoStartedWindow(description, nullptr, load);
}

void RecordMarker(std::int32_t marker) {
  MacroValue none;
  none.MakeArray();
  RecordMacroCommand(marker, none);
}

void ExecuteDocumentOpen(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  const std::int32_t answer = OpenDocumentsFromDialog(data, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool());
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

std::int32_t OpenDocumentsFromDialog(const MacroValueRecord& data, std::int32_t loadMode, bool direct) {
  MacroValue description;
  static_cast<void>(ArrayElement(data, 3, description));
  std::int16_t readType = kHtmlReadTypeKeep;
  if (direct) {
    const std::u16string type = TakeHtmlLoadType();
    if (!type.empty()) readType = type == kTextReadType ? kReadAsText : kReadAsHtml;
  }
  MacroValue first;
  static_cast<void>(ArrayElement(description, 1, first));
  std::int32_t result = 0;
  if (IsArrayValue(first)) {
    MacroValue copy;
    MacroCopyValue(copy, description);
    const std::u16string pending = TakeHtmlLoadType();
    MacroValue typeValue;
    static_cast<void>(ArrayElement(copy, 3, typeValue));
    const std::int32_t noted =
        typeValue.Type() == kMacroString ? LoadTypeCode(ValueText(typeValue)) : typeValue.ToLong();
    const std::int32_t count = ArrayCount(first);
    for (std::int32_t i = 1; i <= count; ++i) {
      MacroValue pathValue;
      static_cast<void>(ArrayElement(first, i, pathValue));
      const std::u16string path = ValueText(pathValue);
      SetLoadTypeForTextFile(copy, path, pending);
      PutElementText(copy, 1, path);
      result = OpenOneDocument(copy, loadMode, direct, readType);
      PutElementLong(copy, 3, noted);
      if (result != 0) break;
      if (IsMacroRecording()) {
        RecordMarker(kRecordKeepGroup);
        RecordMarker(kRecordBeginGroup);
      }
    }
  } else {
    result = OpenOneDocument(description, loadMode, direct, readType);
  }
  ForgetDialogDataEntry(kOpenDialog, kOpenDialogEntry);
  return result;
}

void BindFileViewOperationFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTOPEN", &ExecuteDocumentOpen));
}

}  // namespace mavo::mavolib
