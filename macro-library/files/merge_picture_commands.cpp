#include "macro-library/files/merge_picture_commands.h"

#include <span>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::int32_t kRecordPrintMerge = 586;
constexpr std::int32_t kRecordPictureMake = 617;
constexpr std::int32_t kRecordPictureUpdate = 618;
constexpr std::int32_t kMergeKindCalculation = 4;
constexpr char16_t kMergeTableDialog[] = u"差込表";
constexpr char16_t kPictureProgId[] = u"OV.PictureCtrl.1";
constexpr std::int32_t kMessageButtons = 1;
// Element 10's size is kept in tenths with unit 1, in thousandths otherwise.
constexpr std::int32_t kUnitTenths = 1;
constexpr double kTenths = 0.1;
constexpr double kThousandths = 0.001;
// Picture types 1 and 3 are recorded each as the other.
constexpr std::int32_t kPictureTypeA = 1;
constexpr std::int32_t kPictureTypeB = 3;
constexpr std::int32_t kTypeFlagValue = 2;

struct Params {
  MacroValue array;
  bool Read(const MacroValueRecord& data) { return ArrayElement(data, 3, array) && IsArrayValue(array); }
  std::u16string Text(std::int32_t i) const {
    MacroValue v;
    return ArrayElement(array, i, v) ? ValueText(v) : std::u16string();
  }
  std::int32_t Long(std::int32_t i) const {
    MacroValue v;
    return ArrayElement(array, i, v) ? v.ToLong() : 0;
  }
  bool Bool(std::int32_t i) const {
    MacroValue v;
    return ArrayElement(array, i, v) && v.ToBool();
  }
  double Real(std::int32_t i) const {
    MacroValue v;
    return ArrayElement(array, i, v) ? v.ToDouble() : 0.0;
  }
};

void PutElementBool(MacroValue& array, std::int32_t i, bool b) {
  MacroValue v;
  static_cast<void>(v.SetBool(b ? 1 : 0));
  PutElement(array, i, v);
}

void PutElementDouble(MacroValue& array, std::int32_t i, double d) {
  MacroValue v;
  v.SetDouble(d);
  PutElement(array, i, v);
}

// Elements 1-4 that the picture make and update record alike.
void RecordPictureHead(MacroValue& record, const PictureRequest& r) {
  record.MakeArray();
  PutElementText(record, 1, r.picture);
  if (r.clipFile.empty()) {
    PutElementLong(record, 2, r.style);
  } else {
    PutElementText(record, 2, r.clipFile);
  }
  PutElementLong(record, 3, r.mstretch ? 0 : 1);
  PutElementBool(record, 4, r.transparent);
}

// The picture control's settings, each put in the order its command gives.
enum class PictureSetting { kPicture, kClipFile, kTransparent, kStretch, kMstretch, kStyle };
constexpr PictureSetting kMakeOrder[] = {PictureSetting::kPicture,  PictureSetting::kClipFile, PictureSetting::kTransparent,
                                         PictureSetting::kStretch,  PictureSetting::kMstretch, PictureSetting::kStyle};
constexpr PictureSetting kUpdateOrder[] = {PictureSetting::kPicture,     PictureSetting::kMstretch, PictureSetting::kClipFile,
                                           PictureSetting::kTransparent, PictureSetting::kStretch,  PictureSetting::kStyle};

// The frame's control set up, then the frame told to take the picture anew.
void ApplyPictureSettings(IUvraObject* frame, const PictureRequest& r, std::span<const PictureSetting> order) {
  MacroObjectRef controlHolder;
  IUvraObject* control = GetObjectProperty(frame, u"Object", controlHolder);
  for (const PictureSetting setting : order) {
    switch (setting) {
      case PictureSetting::kPicture:
        static_cast<void>(PutPropertyByName(control, u"Picture", {MacroCallArg::Text(r.picture.c_str())}));
        break;
      case PictureSetting::kClipFile:
        static_cast<void>(PutPropertyByName(control, u"Clipfile", {MacroCallArg::Text(r.clipFile.c_str())}));
        break;
      case PictureSetting::kTransparent:
        static_cast<void>(PutPropertyByName(control, u"Transparent", {MacroCallArg::Bool(r.transparent)}));
        break;
      case PictureSetting::kStretch:
        static_cast<void>(PutPropertyByName(control, u"Stretch", {MacroCallArg::Bool(true)}));
        break;
      case PictureSetting::kMstretch:
        static_cast<void>(PutPropertyByName(control, u"Mstretch", {MacroCallArg::Bool(r.mstretch)}));
        break;
      case PictureSetting::kStyle:
        static_cast<void>(PutPropertyByName(control, u"Style", {MacroCallArg::Long(r.style)}));
        break;
    }
  }
  static_cast<void>(PutPropertyByName(frame, u"xovSourceURL", {MacroCallArg::Empty()}));
  static_cast<void>(CallMethodByName(frame, u"UpdateFromServer", nullptr));
}

void ExecuteDocumentPrintMerge(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  result.Reset();
  result.SetLong(PrintMergeFromDialogData(data));
}

void ExecutePictureMake(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  result.Reset();
  result.SetLong(MakePictureFromDialogData(data));
}

}  // namespace

std::int32_t SetPrintMergeFile(const std::u16string& fileName, const std::u16string& password, std::int32_t format,
                               std::int32_t kind, std::int32_t count) {
  MacroObjectRef documentHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  if (kind == kMergeKindCalculation && !fileName.empty()) {
    MacroValue table;
    table.MakeArray();
    SetArrayElement(table, MacroCallArg::Text(kMergeTableDialog), {MacroCallArg::Long(1)});
    MacroValue caller;
    MacroCopyValue(caller, table);
    RestoreDialogData(caller, table);
    MacroValue params, rangeName, range, title;
    if (ArrayElement(table, 3, params)) {
      static_cast<void>(ArrayElement(params, 1, rangeName));
      static_cast<void>(ArrayElement(params, 2, range));
      static_cast<void>(ArrayElement(params, 3, title));
    }
    static_cast<void>(CallMethodByName(document, u"xovSetMergeCalcOption", nullptr,
                                       {MacroCallArg::Reference(&rangeName), MacroCallArg::Reference(&range),
                                        MacroCallArg::Reference(&title)}));
  }
  if (!fileName.empty()) {
    static_cast<void>(CallMethodByName(document, u"SetPrintMergeFileName", nullptr,
                                       {MacroCallArg::Text(fileName.c_str()), MacroCallArg::Text(password.c_str()),
                                        MacroCallArg::Long(format), MacroCallArg::Long(count)}));
  } else {
    static_cast<void>(CallMethodByName(document, u"SetPrintMergeFileName", nullptr,
                                       {MacroCallArg::Text(u""), MacroCallArg::Text(u"")}));
  }
  if (IsMacroRecording()) {
    MacroValue record;
    record.MakeArray();
    PutElementText(record, 1, fileName);
    if (!fileName.empty()) {
      PutElementLong(record, 2, format);
      if (count != 0) PutElementLong(record, 3, count);
    }
    RecordMacroCommand(kRecordPrintMerge, record);
  }
  CallShellService(ShellServices().changeTbxScreenMode);
  CallShellService(ShellServices().changeTbxScreenType);
  return 0;
}

std::int32_t PrintMergeFromDialogData(const MacroValueRecord& data) {
  Params p;
  static_cast<void>(p.Read(data));
  return SetPrintMergeFile(p.Text(1), p.Text(2), p.Long(3), p.Long(4), p.Long(5));
}

std::int32_t InsertPictureObject(const PictureRequest& r) {
  MacroObjectRef documentHolder, objectsHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  IUvraObject* objects = GetObjectProperty(document, u"OLEObjects", objectsHolder);
  MacroValue added;
  static_cast<void>(CallMethodByName(objects, u"Add", &added,
                                     {MacroCallArg::Text(u""), MacroCallArg::Text(kPictureProgId),
                                      MacroCallArg::Bool(false), MacroCallArg::Text(u""), MacroCallArg::Long(0),
                                      MacroCallArg::Text(u"")}));
  MacroObjectRef newHolder;
  IUvraObject* made = IsObjectValue(added) ? TakeObject(added, newHolder) : nullptr;
  if (!made) {
    MacroObjectRef windowHolder;
    const std::int32_t code = GetLongProperty(TakeGlobalObject(kHostWindow, windowHolder), u"LastError");
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kMessageButtons, false));
    return 0;
  }
  ApplyPictureSettings(made, r, kMakeOrder);
  static_cast<void>(CallMethodByName(made, u"DoVerb", nullptr));
  if (IsMacroRecording()) {
    MacroValue record;
    RecordPictureHead(record, r);
    const std::int32_t type = r.type == kPictureTypeA   ? kPictureTypeB
                              : r.type == kPictureTypeB ? kPictureTypeA
                                                        : r.type;
    PutElementLong(record, 5, type);
    PutElementBool(record, 6, r.typeFlag);
    PutElementDouble(record, 7, r.size * (r.unit == kUnitTenths ? kTenths : kThousandths));
    PutElementLong(record, 8, r.unit);
    RecordMacroCommand(kRecordPictureMake, record);
  }
  return 0;
}

std::int32_t MakePictureFromDialogData(const MacroValueRecord& data) {
  Params p;
  static_cast<void>(p.Read(data));
  PictureRequest r;
  r.picture = p.Text(1);
  r.type = p.Long(2);
  r.typeFlag = p.Long(2) == kTypeFlagValue && p.Long(3) == kTypeFlagValue;
  r.clipFile = p.Text(6);
  r.mstretch = p.Bool(7);
  r.transparent = p.Bool(8);
  r.unit = p.Long(9);
  r.size = p.Real(10);
  r.style = p.Long(11);
  return InsertPictureObject(r);
}

std::int32_t UpdatePictureObject(const PictureRequest& r) {
  MacroObjectRef documentHolder, selectionsHolder;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  IUvraObject* selections = GetObjectProperty(document, u"FrameSelections", selectionsHolder);
  MacroValue first;
  if (selections) CallDefaultMember(selections, first, {MacroCallArg::Long(1)});
  MacroObjectRef itemHolder;
  IUvraObject* item = IsObjectValue(first) ? TakeObject(first, itemHolder) : nullptr;
  if (!item) return 0;
  ApplyPictureSettings(item, r, kUpdateOrder);
  if (IsMacroRecording()) {
    MacroValue record;
    RecordPictureHead(record, r);
    RecordMacroCommand(kRecordPictureUpdate, record);
  }
  return 0;
}

std::int32_t UpdatePictureFromDialogData(const MacroValueRecord& data) {
  Params p;
  static_cast<void>(p.Read(data));
  PictureRequest r;
  r.picture = p.Text(1);
  r.clipFile = p.Text(2);
  r.mstretch = p.Bool(3);
  r.transparent = p.Bool(4);
  r.style = p.Long(5);
  return UpdatePictureObject(r);
}

void BindMergePictureFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTPRINTMERGE", &ExecuteDocumentPrintMerge));
  static_cast<void>(BindLibraryFunction(u"EXECUTEPICTUREMAKE", &ExecutePictureMake));
}

}  // namespace mavo::mavolib
