/*
 * Copies the host's font history into the registry settings and puts the tool box back to fixed
 * default texts and icons. One module slot holds the history object: GetFontCareerObject fills it
 * on demand, SaveFontCareer reads it without creating anything, and ReleaseFontCareerObject
 * empties it, so the save has to come before the release. ResetToolboxFontBoxes does not touch
 * that slot; it works through the shell service slots and reads the font name from the registry.
 */
#include "macro-library/appshell/font_career.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kFontCareerProgId[] = u"OV.FontCareer";
constexpr char16_t kDocumentSettingsKey[] = u"\\MAVO\\8.0\\USER\\System\\Document";
constexpr char16_t kDocumentFontName[] = u"DocJFont";
constexpr char16_t kFallbackFace[] = u"ＭＳ 明朝";
constexpr char16_t kStandardMark[] = u"(標準)";
constexpr char16_t kStandardStyle[] = u"標準";
constexpr char16_t kStandardSize[] = u"10.5(標準)";
constexpr char16_t kForwardGreyIcon[] = u"ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ";
constexpr char16_t kBackGreyIcon[] = u"ﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ";

// The tool-box controls by command number.
constexpr std::int32_t kFontNameBox = 221;
constexpr std::int32_t kStyleBox = 209;
constexpr std::int32_t kFontSizeBox = 222;
constexpr std::int32_t kTextBox = 689;
constexpr std::int32_t kHyperlinkForward = 686;
constexpr std::int32_t kHyperlinkBack = 684;

// A type of its own: module states are one per type.
struct FontCareerSlot final : KeptObject {};
KeptObject& FontCareer() { return ModuleState<FontCareerSlot>(); }

// The document font default; a read that raises gives the fallback face.
std::u16string DocumentFontFace() {
  MacroObjectRef registry;
  // This stands outside the try, so a missing registry object raises to the caller; the fallback
  // face covers just the read below.
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  try {
    MacroValue answer;
    static_cast<void>(CallMethodByName(host, u"OVRegGetString", &answer,
                                       {MacroCallArg::Text(kDocumentSettingsKey), MacroCallArg::Text(kDocumentFontName)}));
    // An error alone selects the fallback. An empty text that was read without one is returned,
    // and the font box then shows nothing but the standard mark.
    return ValueText(answer);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return kFallbackFace;
  }
}

void SaveFontCareerFunction(MacroArgList&, MacroValue&) { SaveFontCareer(); }

void GetFontCareerFunction(MacroArgList&, MacroValue& result) {
  result.Reset();
  // The slot keeps its own reference, so the macro's result takes one more and stays valid after
  // the slot is emptied.
  result.SetObject(GetFontCareerObject(), automation::kObjectAddRef);
}

}  // namespace

IUvraObject* GetFontCareerObject() { return KeptEngineObject(FontCareer(), kFontCareerProgId); }

void SaveFontCareer() {
  IUvraObject* career = FontCareer().Get();
  // Get is used instead of GetFontCareerObject so that saving does not create a history just to
  // store it.
  if (!career) return;
  MacroValue faces;
  faces.MakeArray();
  MacroValue list;
  static_cast<void>(CallMethodByName(career, u"FontCareers", &list));
  MacroObjectRef listHolder;
  IUvraObject* history = TakeObject(list, listHolder);
  MacroValue count;
  static_cast<void>(CallMethodByName(history, u"GetFontCount", &count));
  // The loop counts down, but each face keeps its own index: with three faces the order is 3, 2, 1
  // and the newest write always goes to key i. A count of 0 skips the loop and an empty array is
  // passed on below.
  for (std::int32_t i = count.ToLong(); i >= 1; --i) {
    MacroValue face;
    static_cast<void>(CallMethodByName(history, u"GetFaceName", &face, {MacroCallArg::Long(i)}));
    MacroValue text;
    const std::u16string name = ValueText(face);
    const MacroStringRef s(name.c_str());
    text.SetString(s);
    MacroArray::SetByIndex(faces, i, text);
  }
  WriteRegistryArrayBin(kFontHistoryKey, faces);
}

void ResetToolboxFontBoxes() {
  const ShellServiceSlots& s = ShellServices();
  // With the fallback face the box reads "ＭＳ 明朝(標準)". An unbound slot raises, so a failure at one
  // of these calls leaves the boxes before it already changed and the later ones untouched.
  CallShellService(s.setToolBoxControlText, kFontNameBox, DocumentFontFace() + kStandardMark);
  CallShellService(s.setToolBoxControlText, kStyleBox, std::u16string(kStandardStyle));
  CallShellService(s.setToolBoxControlText, kFontSizeBox, std::u16string(kStandardSize));
  CallShellService(s.setToolBoxControlText, kTextBox, std::u16string());
  CallShellService(s.setToolBoxControlIcon, kHyperlinkForward, kForwardGreyIcon);
  CallShellService(s.setToolBoxControlIcon, kHyperlinkBack, kBackGreyIcon);
}

void ReleaseFontCareerObject() { FontCareer().Reset(); }

void BindFontCareerFunctions() {
  static_cast<void>(BindLibraryFunction(u"SAVEFONTCAREER", &SaveFontCareerFunction));
  static_cast<void>(BindLibraryFunction(u"GETFONTCAREEROBJ", &GetFontCareerFunction));
}

}  // namespace mavo::mavolib
