#include "macro-library/files/file_find.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_file.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kFindProjectFile[] = u"ovffind.mpj";
constexpr char16_t kFindDialogLibrary[] = u"OFIND_DLG";
constexpr char16_t kFindMessageTable[] = u"ofind_em.tbl";
constexpr char16_t kSharedLibrariesFolder[] = u"Ovlib32";
constexpr std::int32_t kOpenReadOnly = 1;
constexpr std::int32_t kFindHelpKind = 1;
constexpr std::int32_t kModalStyle = 4;
constexpr std::int32_t kModelessStyle = 12;

// The find project the library opened, one reference.
struct FileFindState {
  KeptObject project;
};
FileFindState& State() { return ModuleState<FileFindState>(); }

IUvraObject* Projects(MacroObjectRef& holder) { return TakeGlobalObject(kHostProjects, holder); }

std::u16string SharedLibrariesFolder() {
  std::u16string folder;
  GetCommonSetupFolder(automation::MacroStringRef(kSharedLibrariesFolder), folder);
  return folder;
}

// Whether a project of the host's collection is named "OVFFIND".
bool IsFindProjectLoaded() {
  MacroObjectRef projectsHolder;
  IUvraObject* projects = Projects(projectsHolder);
  if (!projects) return false;
  try {
    MacroValue all;
    static_cast<void>(GetPropertyByName(projects, u"_NewEnum", all));
    if (platform::MacroTypeOf(all.tag) != platform::kMacroEnumerator || !all.payload.unknown) return false;
    void* found = nullptr;
    if (platform::Failed(all.payload.unknown->QueryInterface(platform::IID_IMacroEnum, &found)) || !found) return false;
    auto* walker = static_cast<platform::IMacroEnum*>(found);
    bool loaded = false;
    while (!loaded) {
      MacroValue item;
      std::uint32_t fetched = 0;
      if (walker->Next(1, &item, &fetched) != platform::S_OK || fetched == 0) break;
      MacroObjectRef held;
      loaded = GetTextProperty(TakeObject(item, held), u"Name") == kFindProjectName;
    }
    walker->Release();
    return loaded;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

// The find project with a reference for the caller, or null; loaded with
// its dialog library, message table and help file when it is not yet.
IUvraObject* OpenFindProject() {
  MacroObjectRef projectsHolder;
  IUvraObject* projects = Projects(projectsHolder);
  if (IsFindProjectLoaded()) {
    MacroValue found;
    static_cast<void>(CallMethodByName(projects, u"Item", &found, {MacroCallArg::Text(kFindProjectName)}));
    MacroObjectRef held;
    IUvraObject* project = TakeObject(found, held);
    if (project) project->AddRef();
    return project;
  }
  IUvraObject* made = nullptr;
  try {
    const std::u16string folder = SharedLibrariesFolder();
    const std::u16string path = folder + kFindProjectFile;
    State().project.Reset();
    MacroValue opened;
    static_cast<void>(CallMethodByName(projects, u"Open", &opened,
                                       {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(kOpenReadOnly)}));
    MacroObjectRef held;
    IUvraObject* project = TakeObject(opened, held);
    if (!project) return nullptr;
    State().project.Hold(project);
    project->AddRef();
    made = project;
    MacroObjectRef elementsHolder, systemHolder;
    MacroValue library;
    static_cast<void>(CallMethodByName(GetObjectProperty(project, u"Elements", elementsHolder), u"Get", &library,
                                       {MacroCallArg::Text(kFindDialogLibrary)}));
    static_cast<void>(CallMethodByName(GetObjectProperty(projects, u"SystemCurrent", systemHolder), u"LoadLibrary",
                                       nullptr, {MacroCallArg::Text(kFindDialogLibrary), MacroCallArg::Reference(&library)}));
    static_cast<void>(AddMessageFile((folder + kFindMessageTable).c_str()));
    MacroValue ignored;
    CallLibraryFunction(u"SETHELPFILE", ignored, {MacroCallArg::Text(kFindProjectName), MacroCallArg::Long(kFindHelpKind)});
    BeginOperation();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  return made;
}

// The saved place of the dialog, pulled inside the screen; false when none is saved.
bool SavedDialogPlace(const std::u16string& name, std::int32_t& left, std::int32_t& top) {
  MacroValue places;
  CallGlobalFunction(u"GetRegDialogPos", &places);
  MacroValue place;
  if (!GetArrayElement(places, place, {MacroCallArg::Text(name.c_str())})) return false;
  MacroValue l, t, w, h;
  if (!GetArrayElement(place, l, {MacroCallArg::Long(1)})) return false;
  static_cast<void>(GetArrayElement(place, t, {MacroCallArg::Long(2)}));
  static_cast<void>(GetArrayElement(place, w, {MacroCallArg::Long(3)}));
  static_cast<void>(GetArrayElement(place, h, {MacroCallArg::Long(4)}));
  left = l.ToLong();
  top = t.ToLong();
  const std::int32_t screenWidth = CallGlobalLong(u"CRTGraphWidth");
  const std::int32_t screenHeight = CallGlobalLong(u"CRTGraphHeight");
  if (screenWidth < left) left = screenWidth - w.ToLong();
  if (screenHeight < top) top = screenHeight - h.ToLong();
  return true;
}

// withStyle: OFINDOPENDIALOG3's call, whose modal flag picks the style.
void OpenFindDialog(const std::u16string& name, bool withStyle, std::int32_t modal, MacroValue& result) {
  MacroObjectRef dialogsHolder;
  IUvraObject* dialogs = TakeGlobalObject(kHostDialogs, dialogsHolder);
  const MacroCallArg style =
      withStyle ? MacroCallArg::Long(modal != 0 ? kModalStyle : kModelessStyle) : MacroCallArg::Empty();
  MacroValue made;
  if (IsFindProjectLoaded()) {
    static_cast<void>(CallMethodByName(dialogs, u"Add", &made,
                                       {MacroCallArg::Text(name.c_str()), MacroCallArg::Text(kFindProjectName),
                                        MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                                        MacroCallArg::Empty(), style}));
  } else {
    MacroObjectRef project;
    project.Attach(OpenFindProject(), false);
    if (!project.Get()) {
      result.SetObject(nullptr, 0);
      return;
    }
    std::int32_t left = 0, top = 0;
    const bool placed = withStyle && SavedDialogPlace(name, left, top);
    static_cast<void>(CallMethodByName(
        dialogs, u"Add", &made,
        {MacroCallArg::Text(name.c_str()), MacroCallArg::Text(kFindProjectName),
         placed ? MacroCallArg::Long(left) : MacroCallArg::Empty(), placed ? MacroCallArg::Long(top) : MacroCallArg::Empty(),
         MacroCallArg::Empty(), MacroCallArg::Empty(), style}));
  }
  MacroObjectRef dialog;
  IUvraObject* shown = TakeObject(made, dialog);
  result.SetObject(shown, automation::kObjectAddRef);
}

void OFindOpenDialog2(MacroArgList& args, MacroValue& result) {
  OpenFindDialog(ValueText(*args.GetArg(0)), false, 0, result);
}

void OFindOpenDialog3(MacroArgList& args, MacroValue& result) {
  OpenFindDialog(ValueText(*args.GetArg(0)), true, args.GetArg(1)->ToLong(), result);
}

void CloseOFindProjFile2(MacroArgList&, MacroValue&) {
  EndOperation();
  MacroValue ignored;
  CallLibraryFunction(u"RESTOREHELPFILE", ignored, {MacroCallArg::Text(kFindProjectName)});
  FileFindState& s = State();
  if (IUvraObject* project = s.project.Get()) {
    static_cast<void>(CallMethodByName(project, u"Close", nullptr));
    s.project.Reset();
  }
}

}  // namespace

void ReleaseFileFindProject() { State().project.Reset(); }

void BindFileFindFunctions() {
  static_cast<void>(BindLibraryFunction(u"OFINDOPENDIALOG2", &OFindOpenDialog2));
  static_cast<void>(BindLibraryFunction(u"OFINDOPENDIALOG3", &OFindOpenDialog3));
  static_cast<void>(BindLibraryFunction(u"CLOSEOFINDPROJFILE2", &CloseOFindProjFile2));
}

}  // namespace mavo::mavolib
