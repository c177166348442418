/*
 * Fills the tool bars that are still unread from the elements of the tool-box file, opened
 * read-only. CheckToolBoxReadIn is the gate: while the done flag in the shared tool-box state is
 * unset, a call with readNow true opens the user icons and then reads the bars. Apart from that,
 * two macro functions open a project file by name and hand the project to their caller.
 */
#include "macro-library/commandui/toolbox/toolbox_file.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kReadOnlyMode = 5;
constexpr std::int32_t kToolBoxKind = 2;

void OpenInto(MacroArgList& args, MacroValue& result, std::int32_t mode) {
  MacroValue project;
  const std::int32_t code = OpenProjectFile(ValueText(ResolvedValue(*args.GetArg(0))), mode, kToolBoxKind, project);
  result.Reset();
  // A code of 0 or more passes the project to the caller, and a negative one leaves the result
  // empty. ReadRemainingToolBoxes is stricter and goes on only with 0.
  if (code >= 0) platform::MacroMoveValue(result, project);
}

void OpenFunction(MacroArgList& args, MacroValue& result) { OpenInto(args, result, kReadOnlyMode); }
void OpenWithModeFunction(MacroArgList& args, MacroValue& result) { OpenInto(args, result, args.GetArg(1)->ToLong()); }

void CheckReadFunction(MacroArgList& args, MacroValue& result) {
  const bool done = CheckToolBoxReadIn(args.GetArg(0)->ToBool());
  result.Reset();
  result.SetBool(done ? 1 : 0);
}

// The bar's contents from the project's element of its name.
void ReadBarFrom(IUvraObject* elements, IUvraObject* bar, const std::u16string& name) {
  MacroValue elementValue, contents;
  CallDefaultMember(elements, elementValue, {MacroCallArg::Text(name.c_str())});
  MacroObjectRef elementHolder, contentsHolder;
  static_cast<void>(CallMethodByName(TakeObject(elementValue, elementHolder), u"Get", &contents));
  static_cast<void>(
      CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(contents, contentsHolder))}));
}

}  // namespace

void ReadRemainingToolBoxes() {
  MacroStringRef pathText;
  GetToolBoxFilePath(pathText);
  MacroValue project;
  // Returning here leaves the done flag unset, so a later request tries the file again.
  if (OpenProjectFile(std::u16string(pathText.GetText(), pathText.GetLength()), kReadOnlyMode, kToolBoxKind, project) != 0) {
    return;
  }
  try {
    MacroObjectRef barsHolder, projectHolder, elementsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    IUvraObject* elements = GetObjectProperty(TakeObject(project, projectHolder), u"Elements", elementsHolder);
    std::int32_t width = 0;
    // With bars still shown from images, all bars are looked through; with none, the standard tool
    // bar is the one bar that may still need reading.
    if (ImageToolBoxCount() != 0) {
      const std::int32_t n = ToolBarCount(bars);
      for (std::int32_t i = 1; i <= n; ++i) {
        MacroObjectRef barHolder;
        IUvraObject* bar = ToolBarAt(bars, i, barHolder);
        const std::u16string name = GetTextProperty(bar, u"Name");
        if (IsToolBoxRead(name)) continue;
        const bool visible = GetBoolProperty(bar, u"Visible");
        // Hidden bars stay unread, except the standard one, which is read even while hidden.
        if (!visible && name != kStandardToolBox) continue;
        ReadBarFrom(elements, bar, name);
        PutLong(bar, u"MouseEventMode", 2);
        PutObject(bar, u"IconTable", GetIconTableObject());
        // Image mode is left after the bar has its contents and icon table, not before.
        static_cast<void>(CallMethodByName(bar, u"xovLeaveImageMode", nullptr));
        PutText(bar, u"DropPermission", GetToolBoxPermission());
        // The first bar that is read sets the width; bars after it do not change a non-zero value.
        if (width == 0) width = GetLongProperty(bar, u"ButtonWidth");
        SetToolBarReadEntry(name, true);
        // The count covers visible bars. With three visible unread bars and a hidden standard one,
        // four are read and the count drops by three. SaveToolBoxFile does not write the bars
        // until it is 0.
        if (visible) DecrementImageToolBoxCount();
      }
    } else if (!IsToolBoxRead(kStandardToolBox)) {
      // Only the standard tool bar, without the image-mode steps.
      MacroObjectRef barHolder;
      IUvraObject* bar = ToolBarByName(bars, kStandardToolBox, barHolder);
      ReadBarFrom(elements, bar, kStandardToolBox);
      PutObject(bar, u"IconTable", GetIconTableObject());
      PutText(bar, u"DropPermission", GetToolBoxPermission());
      width = GetLongProperty(bar, u"ButtonWidth");
      SetToolBarReadEntry(kStandardToolBox, true);
    }
    CloseHeldProject(project);
    // A width of 0 means no bar was read on this pass, and the icon size is then left alone.
    if (width != 0) {
      if (IUvraObject* icons = GetIconTableObject()) PutLong(icons, u"CurrentSize", IconSizeForWidth(width));
    }
    BuildControlTable();
    // Set last, so an exception in the steps above leaves the flag unset and the next request
    // reads again, passing over the bars already entered as read.
    SetToolBoxReadDone(true);
  } catch (const platform::MacroRuntimeError&) {
    // The error ends here: it is cleared and the project closed, and the caller gets no exception.
    platform::MacroClearLastError();
    CloseHeldProject(project);
  }
}

bool CheckToolBoxReadIn(bool readNow) {
  if (IsToolBoxReadDone()) return true;
  if (!readNow) return false;
  // The user icons are opened before any bar is read and given the icon table.
  OpenUserIcon();
  ReadRemainingToolBoxes();
  return true;
}

void BindToolBoxFileFunctions() {
  static_cast<void>(BindLibraryFunction(u"OPENTOOLBOXFILE", &OpenFunction));
  static_cast<void>(BindLibraryFunction(u"OPENTOOLBOXFILE2", &OpenWithModeFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_CHKREADFROM", &CheckReadFunction));
}

}  // namespace mavo::mavolib
