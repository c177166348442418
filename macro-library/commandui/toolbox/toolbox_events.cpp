/*
 * Turns tool-bar events raised by macros into library calls: thin wrappers, bound under TBX_
 * names, unpack the arguments and pass them to the functions that do the work. A drag passes
 * through several of them and they share the dropped-control record in the tool-box state: the
 * drop sets it, the deletion of the dragged original reads it to hand its icon over, and the end
 * of the drag clears it. The two shortcut menus take a common path, a popup bar fetched by name
 * and tracked at the position the first tool bar reports.
 */
#include "macro-library/commandui/toolbox/toolbox_events.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/menus/shortcut_menus.h"
#include "macro-library/commandui/toolbox/control_lists.h"
#include "macro-library/commandui/toolbox/control_table_commands.h"
#include "macro-library/commandui/toolbox/icon_table.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/text/codepage.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kMenuKind = 2;
constexpr std::int32_t kTagCommand = 0;
constexpr std::int32_t kTagToggle = 1;
constexpr std::int32_t kTagMacro = 2;
constexpr std::int32_t kCustomizeQueue = 209;
// Passed for the size as well as the colour while a user icon is made.
constexpr std::int32_t kAnyColour = -1;
constexpr char16_t kGapMenu[] = u"ツールボックスの隙間(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)";
constexpr char16_t kCustomizeMenu[] = u"ﾂｰﾙﾎﾞｯｸｽのｶｽﾀﾏｲｽﾞ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)";
constexpr const char16_t* kGraphToolBars[] = {u"グラフ作図", u"グラフ"};
constexpr char16_t kUserIconPrefix[] = u"USR_";

// GetKeyState sets the high bit of its short while the key is down, so a held key reads as
// negative; the toggle bit is the lowest one and does not disturb the test.
bool AltHeld() { return platform::GetKeyState(platform::VK_MENU) < 0; }

IUvraObject* Status(MacroObjectRef& holder) { return TakeGlobalObject(kHostMavoStatus, holder); }

// The tool-box data's "T" of the control's command.
std::int32_t ControlDataKind(IUvraObject* control) {
  MacroObjectRef status;
  const std::u16string name = GetTextProperty(control, u"Name");
  MacroValue data, kind;
  static_cast<void>(CallMethodByName(Status(status), u"GetToolboxControlData", &data,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
  // Without an array there is no T to read. Both callers compare the kind with 1, so the 0
  // returned here means that no icon is made or handed over.
  if (platform::MacroTypeOf(data.tag) != platform::kMacroArray) return 0;
  static_cast<void>(GetArrayElement(data, kind, {MacroCallArg::Text(u"T")}));
  return kind.ToLong();
}

// The icon table drawn in any colour and size while a user icon is made,
// and put back after.
class AnyIconSize {
 public:
  // The old colour and size are read in the initialiser list, before the body overwrites them. The
  // destructor puts them back on every way out of the scope, early returns included.
  explicit AnyIconSize(IUvraObject* icons)
      : icons_(icons), colour_(GetLongProperty(icons, u"CurrentColor")), size_(GetLongProperty(icons, u"CurrentSize")) {
    Put(kAnyColour, kAnyColour);
  }
  ~AnyIconSize() { Put(colour_, size_); }
  // A copy would restore the saved values a second time, at the end of its own life.
  AnyIconSize(const AnyIconSize&) = delete;
  AnyIconSize& operator=(const AnyIconSize&) = delete;

 private:
  void Put(std::int32_t colour, std::int32_t size) {
    static_cast<void>(PutPropertyByName(icons_, u"CurrentColor", {MacroCallArg::Long(colour)}));
    static_cast<void>(PutPropertyByName(icons_, u"CurrentSize", {MacroCallArg::Long(size)}));
  }
  // A bare pointer that is not released here, so the icon table must outlive this object.
  IUvraObject* icons_;
  std::int32_t colour_, size_;
};

std::int32_t IconAddress(IUvraObject* icons, const std::u16string& name) {
  MacroValue address;
  static_cast<void>(CallMethodByName(icons, u"GetIconAddress", &address, {MacroCallArg::Text(name.c_str())}));
  return address.ToLong();
}

// Copies the picture the control shows now into a newly added icon, names that icon after its
// number and points the control at it. From then on the control no longer shares the icon it was
// dropped with.
void GiveUserIcon(IUvraObject* control) {
  IUvraObject* icons = GetIconTableObject();
  if (!icons) return;
  AnyIconSize any(icons);
  MacroValue added;
  static_cast<void>(CallMethodByName(icons, u"AddIcon", &added));
  const std::int32_t k = added.ToLong();
  // Must come before IconName is replaced below, because the address is looked up by the control's
  // present icon name.
  const std::int32_t address = IconAddress(icons, GetTextProperty(control, u"IconName"));
  static_cast<void>(CallMethodByName(icons, u"SetIcon", nullptr, {MacroCallArg::Long(k), MacroCallArg::Long(address)}));
  // If AddIcon returned 12, the name is USR_12, and both the control and the icon table are given
  // it.
  const std::u16string name = kUserIconPrefix + platform::Utf8ToUtf16(std::to_string(k));
  static_cast<void>(PutPropertyByName(control, u"IconName", {MacroCallArg::Text(name.c_str())}));
  static_cast<void>(CallMethodByName(icons, u"SetIconName", nullptr, {MacroCallArg::Long(k), MacroCallArg::Text(name.c_str())}));
  // This address is looked up by the new name, so SetIconName has to run first.
  static_cast<void>(CallMethodByName(control, u"SetIconData", nullptr, {MacroCallArg::Long(IconAddress(icons, name))}));
}

void OnRequestFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  const std::int32_t refuse = CheckControlExecution(ControlArgument(args, 0, holder));
  result.Reset();
  result.SetBool(refuse);
}

void GapMenuFunction(MacroArgList& args, MacroValue&) { ShowToolBoxGapMenu(args.GetArg(0)->ToLong()); }

void AfterDropFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  AfterControlDropped(ControlArgument(args, 0, holder));
}

void BeforeDragDeleteFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  BeforeDraggedControlDeleted(ControlArgument(args, 0, holder));
}

// BeforeDraggedControlDeleted does not rebuild the control table, so the rebuild here brings it up
// to date after a move. The modified mark is set without checking that anything was dropped.
void DragEndFunction(MacroArgList&, MacroValue&) {
  ClearDroppedFlag();
  SetToolBoxModified();
  BuildControlTable();
}

// Argument 0 is the menu kind, 4 the control and 5 the flag that greys the first item; arguments 1
// to 3 are not read.
void CustomizeMenuFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  ShowToolBoxCustomizeMenu(args.GetArg(0)->ToLong(), ControlArgument(args, 4, holder), args.GetArg(5)->ToBool() ? 1 : 0);
}

}  // namespace

// The mouse position the first tool bar reports, through two by-reference longs.
void ToolBarCursorPosition(std::int32_t& x, std::int32_t& y) {
  MacroObjectRef bars, first;
  MacroValue bar;
  // The collection counts from 1, so this is the first bar.
  CallDefaultMember(TakeGlobalObject(kHostToolBars, bars), bar, {MacroCallArg::Long(1)});
  // Both are made Longs of 0 before they are passed by reference, so a call that fills nothing in
  // yields the position 0, 0.
  MacroValue vx, vy;
  vx.SetLong(0);
  vy.SetLong(0);
  static_cast<void>(CallMethodByName(TakeObject(bar, first), u"xovGetCursorPos", nullptr,
                                     {MacroCallArg::Reference(&vx), MacroCallArg::Reference(&vy)}));
  x = vx.ToLong();
  y = vy.ToLong();
}

std::int32_t CheckControlExecution(IUvraObject* control) {
  if (AltHeld() || GetToolBoxCustomMode()) return 0;
  const std::int32_t tag = GetLongProperty(control, u"TagNumber");
  // Controls with other tags, macro buttons (2) among them, are let through without a grey-out
  // test.
  if (tag != kTagCommand && tag != kTagToggle) return 0;
  MacroObjectRef status;
  const std::u16string name = GetTextProperty(control, u"Name");
  MacroValue s;
  static_cast<void>(CallMethodByName(Status(status), u"GetGrayoutStatus", &s,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
  // A grey-out status of 0 gives 1, a refusal; a non-zero status gives 0 and the command may run.
  return s.ToLong() == 0 ? 1 : 0;
}

void ShowToolBoxGapMenu(std::int32_t kind) {
  if (kind != kMenuKind || GetToolBoxCustomMode()) return;
  std::int32_t x = 0, y = 0;
  ToolBarCursorPosition(x, y);
  MacroObjectRef bar;
  TrackPopupAt(EnsurePopupMenuBar(kGapMenu, bar), 2, x, y);
}

// Rebuilds the control table for the new control, then decides whether it needs an icon of its
// own. A macro button (2) needs one if it shows no text and does not come from a new source; a
// command or toggle (0 or 1) must also have data kind 1.
void AfterControlDropped(IUvraObject* control) {
  BuildControlTable();
  SetToolBoxModified();
  const std::int32_t tag = GetLongProperty(control, u"TagNumber");
  // Leaving here also skips SetDroppedControl, so such a control is not recorded as dropped.
  if (tag < 0 || tag > kTagMacro) return;
  const bool drawText = GetBoolProperty(control, u"DrawText");
  bool needsIcon = false;
  if (tag == kTagMacro) {
    needsIcon = !drawText && !IsNewSource();
  } else {
    needsIcon = ControlDataKind(control) == 1 && !IsNewSource() && !drawText;
  }
  if (needsIcon) GiveUserIcon(control);
  SetDroppedControl(true, control);
  // A control that was given a user icon has already had its picture set through SetIconData, so
  // the full refresh is left to the other case.
  if (!needsIcon) RefreshAllToolBoxControls();
}

// Lets a moved button keep its icon. If the drop gave the new button USR_12 and the original has
// USR_5, the new button is switched to USR_5 and the table's name for USR_12 is overwritten.
void BeforeDraggedControlDeleted(IUvraObject* control) {
  if (!IsControlDropped()) return;
  const std::int32_t tag = GetLongProperty(control, u"TagNumber");
  if (tag < 0 || tag > kTagMacro) return;
  const bool candidate = tag == kTagMacro || ControlDataKind(control) == 1;
  IUvraObject* dropped = DroppedControl();
  if (!candidate || GetBoolProperty(control, u"DrawText") || !dropped) return;
  // Both names are read before the assignment below, which would otherwise lose the one the drop
  // had made.
  const std::u16string old = GetTextProperty(dropped, u"IconName");
  const std::u16string moved = GetTextProperty(control, u"IconName");
  static_cast<void>(PutPropertyByName(dropped, u"IconName", {MacroCallArg::Text(moved.c_str())}));
  IUvraObject* icons = GetIconTableObject();
  if (!icons) return;
  AnyIconSize any(icons);
  // The icon is addressed by its name here, whereas GiveUserIcon addresses it by number.
  static_cast<void>(CallMethodByName(icons, u"SetIconName", nullptr, {MacroCallArg::Text(old.c_str()), MacroCallArg::Text(u"")}));
}

void ShowToolBoxCustomizeMenu(std::int32_t kind, IUvraObject* control, std::int32_t disabled) {
  if (kind != kMenuKind) return;
  MacroObjectRef status, parent;
  MacroValue queue;
  static_cast<void>(CallMethodByName(Status(status), u"GetGrayoutQueue", &queue, {MacroCallArg::Long(kCustomizeQueue)}));
  const std::u16string bar = GetTextProperty(GetObjectProperty(control, u"Parent", parent), u"Name");
  if (queue.ToLong() != 0) return;
  for (const char16_t* graph : kGraphToolBars) {
    if (bar == graph) return;
  }
  std::int32_t x = 0, y = 0;
  ToolBarCursorPosition(x, y);
  MacroObjectRef menuHolder, menusHolder, firstHolder;
  IUvraObject* menu = EnsurePopupMenuBar(kCustomizeMenu, menuHolder);
  MacroValue first;
  static_cast<void>(CallMethodByName(GetObjectProperty(menu, u"Menus", menusHolder), u"Item", &first, {MacroCallArg::Long(1)}));
  // Written each time the menu is shown, so the state left by an earlier showing does not carry
  // over. A value of 1 greys the item; 0 or 2 leaves it enabled.
  static_cast<void>(PutPropertyByName(TakeObject(first, firstHolder), u"Enabled", {MacroCallArg::Bool(disabled != 1)}));
  // Set before the menu opens, so the target is in place while an item is being picked.
  SetCustomizeTarget(control);
  MacroValue saved;
  // The call returns the setting it replaces. That value is put back after the menu and also in
  // the catch block, so grey-out that was already disabled stays disabled.
  CallLibraryFunction(u"DISABLEGRAYOUT", saved, {MacroCallArg::Bool(true)});
  const bool previous = saved.ToBool();
  try {
    TrackPopupAt(menu, 2, x, y);
  } catch (...) {
    MacroValue ignored;
    CallLibraryFunction(u"DISABLEGRAYOUT", ignored, {MacroCallArg::Bool(previous)});
    throw;
  }
  MacroValue ignored;
  CallLibraryFunction(u"DISABLEGRAYOUT", ignored, {MacroCallArg::Bool(previous)});
}

void BindToolBoxEventFunctions() {
  static_cast<void>(BindLibraryFunction(u"TBX_ONREQEXE", &OnRequestFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_TBOXMENUCONTROL", &GapMenuFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_DOAFTERDROP", &AfterDropFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_ONBFDRGDEL", &BeforeDragDeleteFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_DODRAGEND", &DragEndFunction));
  static_cast<void>(BindLibraryFunction(u"TBX_ADDCSTMMENU", &CustomizeMenuFunction));
}

}  // namespace mavo::mavolib
