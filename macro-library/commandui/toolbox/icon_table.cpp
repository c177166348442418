/*
 * Keeps one shared icon table object and uses it while filling tool bars from the tool-box file.
 * Reading goes in steps: each ReadNextImageToolBox call opens the user icons if needed, lays out
 * at most one bar and reports from the image tool box count whether more remain. The standard bar
 * comes first, then the visible bars in group order. Runtime errors raised while a bar is read are
 * cleared in the step functions, so they do not reach the step's caller.
 */
#include "macro-library/commandui/toolbox/icon_table.h"

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStaticIconFile[] = u"Mavo_qic.TBL";
constexpr std::int32_t kToolBoxKind = 2;

// Returns the slot by reference so that GetIconTableObject and ReleaseIconTableObject share it. A
// non-null slot owns one reference.
IUvraObject*& Kept() {
  static IUvraObject* table = nullptr;
  return table;
}

std::u16string ToolBoxFilePath() {
  MacroStringRef path;
  GetToolBoxFilePath(path);
  return std::u16string(path.GetText(), path.GetLength());
}

// CurrentSize belongs to the shared table, so the last bar laid out decides the size it is left
// with.
void SetIconSizeFromBar(IUvraObject* bar) {
  if (IUvraObject* icons = GetIconTableObject()) PutLong(icons, u"CurrentSize", IconSizeForWidth(GetLongProperty(bar, u"ButtonWidth")));
}

// One tool bar's layout from its element in the tool-box file; nothing when
// the element cannot be had.
void ReadToolBarLayout(IUvraObject* bar, bool nextImage) {
  const std::u16string name = GetTextProperty(bar, u"Name");
  MacroValue element, project;
  // Any result but 0 means no element. The project is closed here too, and the bar is neither
  // marked as read nor taken off the count.
  if (GetProjectElement(element, name, kToolBoxKind, kElementFromProjectFile, project) != 0) {
    CloseHeldProject(project);
    return;
  }
  // These calls can throw while the project is held, so the catch closes it before passing the
  // error on to the step function.
  try {
    MacroObjectRef contents;
    static_cast<void>(CallMethodByName(bar, u"ReadFrom", nullptr, {MacroCallArg::Object(TakeObject(element, contents))}));
    PutLong(bar, u"MouseEventMode", 2);
    PutObject(bar, u"IconTable", GetIconTableObject());
    static_cast<void>(CallMethodByName(bar, u"xovLeaveImageMode", nullptr));
    if (nextImage) PutBool(bar, u"Enabled", true);
    PutText(bar, u"DropPermission", GetToolBoxPermission());
  } catch (const platform::MacroRuntimeError&) {
    CloseHeldProject(project);
    throw;
  }
  CloseHeldProject(project);
  SetIconSizeFromBar(bar);
  // The mark keeps ReadNextImageToolBox from choosing this bar again. It is set only after the
  // whole layout has succeeded.
  SetToolBarReadEntry(name, true);
  BuildControlTable();
  // Only a visible bar lowers the count. The standard bar is enabled here, at the end, while the
  // others were enabled above whether visible or not.
  if (GetBoolProperty(bar, u"Visible")) {
    DecrementImageToolBoxCount();
    if (!nextImage) PutBool(bar, u"Enabled", true);
  }
}

}  // namespace

IUvraObject* GetIconTableObject() {
  IUvraObject*& kept = Kept();
  if (kept) return kept;
  // The one the shell keeps for GETICONTABLE, so that the tool bars and the
  // macros draw from one table.
  try {
    MacroValue table;
    CallLibraryFunction(u"GETICONTABLE", table);
    MacroObjectRef holder;
    kept = TakeObject(table, holder);
    // The holder gives up its reference when this block ends, so the slot takes its own.
    if (kept) kept->AddRef();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    kept = nullptr;
  }
  if (!kept) return nullptr;
  // An error here is cleared and the table is still returned. The slot is already filled, so later
  // calls return early and do not repeat this set-up.
  try {
    MacroObjectRef application;
    application.Attach(GetApplicationObject(), false);
    const std::u16string path = GetTextProperty(application.Get(), u"Path") + kStaticIconFile;
    static_cast<void>(CallMethodByName(kept, u"OpenStaticIcon", nullptr, {MacroCallArg::Text(path.c_str())}));
    PutLong(kept, u"CurrentColor", 16);
    PutLong(kept, u"CurrentSize", 24);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
  return kept;
}

// The slot is emptied before the release, so a call arriving during it finds null and not a
// pointer to a dying object.
void ReleaseIconTableObject() {
  IUvraObject* held = Kept();
  Kept() = nullptr;
  if (held) held->Release();
}

void OpenUserIcon() {
  if (IsUserIconOpened()) return;
  if (IUvraObject* icons = GetIconTableObject()) {
    const std::u16string path = ToolBoxFilePath();
    static_cast<void>(CallMethodByName(icons, u"OpenUserIcon", nullptr, {MacroCallArg::Text(path.c_str())}));
  }
  // Set even when there is no icon table, so the opening is not tried again. If the call above
  // throws, the flag stays clear and the next call retries.
  SetUserIconOpened(true);
}

void SaveUserIconsIfModified(bool modified) {
  if (!IsUserIconOpened()) return;
  if (IUvraObject* icons = GetIconTableObject()) {
    // Saving must come before CloseUserIcon. Unmodified icons are closed without being written.
    if (modified) static_cast<void>(CallMethodByName(icons, u"SaveAs", nullptr, {MacroCallArg::Text(u"")}));
    static_cast<void>(CallMethodByName(icons, u"CloseUserIcon", nullptr));
  }
  SetUserIconOpened(false);
}

void ReadStandardToolBox() {
  try {
    MacroObjectRef barsHolder, barHolder;
    IUvraObject* bar = ToolBarByName(GetApplicationToolBars(barsHolder), kStandardToolBox, barHolder);
    if (bar) ReadToolBarLayout(bar, false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

bool ReadNextImageToolBox() {
  try {
    OpenUserIcon();
    // The standard bar takes a whole step of its own, visible or not.
    if (!IsToolBoxRead(kStandardToolBox)) {
      ReadStandardToolBox();
      return ImageToolBoxCount() != 0;
    }
    if (ImageToolBoxCount() == 0) return false;
    const std::int32_t n = GetToolBoxTableCount();
    MacroObjectRef barsHolder;
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    // Group numbers run from 1 to n. Bars already read, absent or hidden are passed over, and the
    // step ends after the first one laid out.
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::u16string name = GetToolBoxGroupName(i);
      if (IsToolBoxRead(name) || !ToolBarExists(name)) continue;
      MacroObjectRef barHolder;
      IUvraObject* bar = ToolBarByName(bars, name, barHolder);
      if (!bar || !GetBoolProperty(bar, u"Visible")) continue;
      ReadToolBarLayout(bar, true);
      return ImageToolBoxCount() != 0;
    }
    // With no bar left to lay out the answer is false even if the count is not 0, so a caller
    // looping on the result stops.
    return false;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

}  // namespace mavo::mavolib
