#include "macro-library/appshell/printer_objects.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {

constexpr char16_t kPrinterSetupProgId[] = u"OV.PrinterSetup.1";
constexpr char16_t kPaperInformationsProgId[] = u"OV.PaperInformations.1";
constexpr char16_t kKeyTableFileKind[] = u"Key";
constexpr char16_t kGeneralFilesWriter[] = u"SETREGGENERALFILES";

struct PrinterObjects {
  platform::IUvraObject* printerSetup = nullptr;       // one reference
  platform::IUvraObject* paperInformations = nullptr;  // one reference
};

PrinterObjects& Objects() {
  static PrinterObjects objects;
  return objects;
}

platform::IUvraObject* Cached(platform::IUvraObject*& slot, const char16_t* progId) {
  if (!slot) slot = CreateEngineObject(progId);
  return slot;
}

void Hand(platform::IUvraObject* object, automation::MacroValue& result) {
  if (object) result.SetObject(object, automation::kObjectAddRef);
}

void GetPrinterFunction(automation::MacroArgList&, automation::MacroValue& result) {
  Hand(GetPrinterSetupObject(), result);
}

void GetPapersFunction(automation::MacroArgList&, automation::MacroValue& result) {
  Hand(GetPaperInformationsObject(), result);
}

void Drop(platform::IUvraObject*& slot) {
  if (slot) slot->Release();
  slot = nullptr;
}

}  // namespace

platform::IUvraObject* GetPrinterSetupObject() { return Cached(Objects().printerSetup, kPrinterSetupProgId); }

platform::IUvraObject* GetPaperInformationsObject() {
  return Cached(Objects().paperInformations, kPaperInformationsProgId);
}

void SavePaperInformation() {
  try {
    static_cast<void>(CallMethodByName(GetPaperInformationsObject(), u"Save", nullptr));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void GetKeyTableFileName(std::u16string& out) {
  automation::MacroStringRef text;
  GetGeneralFilesText(kKeyTableFileKind, text);
  out.assign(text.GetText(), text.GetLength());
}

void StoreKeyTableFileName(const std::u16string& path) {
  automation::MacroValue ignored;
  CallLibraryFunction(kGeneralFilesWriter, ignored, {MacroCallArg::Text(kKeyTableFileKind), MacroCallArg::Text(path.c_str())});
}

void BindPrinterObjectFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETPRINTER", &GetPrinterFunction));
  static_cast<void>(BindLibraryFunction(u"GETPAPERS", &GetPapersFunction));
}

void ReleasePrinterObjects() {
  Drop(Objects().printerSetup);
  Drop(Objects().paperInformations);
}

}  // namespace mavo::mavolib
