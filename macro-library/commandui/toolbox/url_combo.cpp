/*
 * Handles the address combo of the hyperlink tool box and pops up the menu of recent links. A
 * picked address comes in through CloseUrlList and a typed one through UrlKeyPress, and both end
 * in GoToTypedUrl. The two handlers share the list-entered flag of the tool-box state, so that one
 * pick does not jump twice. ShowLinkHistoryMenu builds its menu from the history list, and
 * BrowseFromHistory takes the number of an item.
 */
#include "macro-library/commandui/toolbox/url_combo.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/commandui/toolbox/toolbox_state.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "macro-library/files/links/hyperlink_jumps.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kHistoryMenu[] = u"HLinkHistory";
constexpr char16_t kComboMacros[] = u"HLinkCombo1";
constexpr char16_t kAllHistory[] = u"全ての履歴を表示(&A)...";
constexpr char16_t kAllHistoryIcon[] = u"BAZ";
// Indexed with j - 1 for items 1 to kHistoryItems, so the table needs at least that many icons.
constexpr const char16_t* kItemIcons[] = {u"BAP", u"BAQ", u"BAR", u"BAS", u"BAT",
                                          u"BAU", u"BAV", u"BAW", u"BAX", u"BAY"};
constexpr std::int32_t kHistoryItems = 10;
constexpr std::int32_t kShortenedWidth = 300;
// One past the ten numbered items, which keeps it apart from every history position.
constexpr std::int32_t kAllHistoryItem = 11;
constexpr std::int32_t kPopupMenuBar = 2;
constexpr std::int32_t kEnter = 13;
constexpr std::int32_t kEscape = 27;

// Null when the macro passed too few arguments. The holder belongs to the caller and has to
// outlive the use of the pointer.
IUvraObject* ComboArg(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return args.GetCount() > i ? ArgumentObject(*args.GetArg(i), holder) : nullptr;
}

void FocusCurrentWindow() {
  MacroObjectRef windows, current;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  // With no window open the focus stays where it is.
  if (GetLongProperty(all, u"Count") <= 0) return;
  const std::int32_t handle = GetLongProperty(GetObjectProperty(all, u"Current", current), u"WindowHandle");
  const platform::HWND window = platform::HWND::FromParam(handle);
  // The handle comes from a property as a plain number, so it is checked to be a live window
  // before it gets the focus.
  if (platform::IsWindow(window)) static_cast<void>(platform::SetFocus(window));
}

// "&1 " .. "&9 ", then "&0 " for the tenth.
std::u16string ItemCaption(std::int32_t j, const std::u16string& shortened) {
  // The remainder turns ten into zero: j = 3 gives "3", j = 10 gives 10 % 10 = 0 and so "0".
  const char16_t digit = static_cast<char16_t>(u'0' + (j % kHistoryItems));
  return std::u16string(u"&") + digit + u" " + shortened;
}

void AnswerBool(MacroValue& result, std::int32_t value) {
  result.Reset();
  result.SetBool(value != 0 ? 1 : 0);
}

void AddComboMacros(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder, status;
  IUvraObject* combo = ComboArg(args, 1, holder);
  MacroValue hint;
  const std::u16string name = ValueText(*args.GetArg(0));
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetToolHint", &hint,
                                     {MacroCallArg::Text(name.c_str())}));
  const std::u16string text = ValueText(hint);
  static_cast<void>(PutPropertyByName(combo, u"HintText", {MacroCallArg::Text(text.c_str())}));
  ReadSystemMacrosInto(combo, kComboMacros);
}

// Jumps only when the first argument is above 0 and the second is exactly 1. In other cases, and
// when called again while a jump is still under way, the answer stays 1 and nothing is opened.
void CloseUrlList(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* combo = ComboArg(args, 2, holder);
  std::int32_t answer = 1;
  if (!IsToolBoxListBusy()) {
    // Raised around the jump so that a list closing during it does not start a second one.
    SetToolBoxListBusy(true);
    try {
      if (args.GetArg(0)->ToLong() > 0 && args.GetArg(1)->ToLong() == 1) {
        answer = GoToTypedUrl(GetTextProperty(combo, u"SelText"));
        // Set whatever the jump answered, but not when it threw. UrlKeyPress uses it up at the
        // next Enter.
        SetUrlListEntered(true);
      }
    } catch (...) {
      // Without this a failed jump would leave the flag raised, and later picks would be ignored.
      SetToolBoxListBusy(false);
      throw;
    }
    SetToolBoxListBusy(false);
  }
  AnswerBool(result, answer);
}

void UrlKeyPress(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* combo = ComboArg(args, 1, holder);
  std::int32_t answer = 1;
  switch (args.GetArg(0)->ToLong()) {
    case kEnter:
      // An Enter that follows a pick from the list only clears the flag, since the jump has
      // already been made; the next Enter jumps to the combo's text.
      if (IsUrlListEntered()) {
        SetUrlListEntered(false);
      } else {
        answer = GoToTypedUrl(GetTextProperty(combo, u"Text"));
      }
      break;
    // Escape gives the focus back to the document window and leaves the text of the combo alone.
    case kEscape:
      FocusCurrentWindow();
      break;
    default:
      break;
  }
  AnswerBool(result, answer);
}

void BrowseFromHistory(MacroArgList& args, MacroValue&) {
  const std::int32_t n = args.GetArg(0)->ToLong();
  // Item 11 opens the dialog with the whole history; other numbers go on as history positions.
  if (n == kAllHistoryItem) {
    CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(u"INetRecord"), MacroCallArg::Empty()});
    return;
  }
  static_cast<void>(JumpFromHistory(n));
}

}  // namespace

// Moves the focus out of the combo before anything else, then completes the text, splits it and
// jumps. A result of 0 means the jump did not go, and the address is then not registered.
std::int32_t GoToTypedUrl(const std::u16string& text) {
  FocusCurrentWindow();
  std::u16string full;
  static_cast<void>(AssistInputURL(text, full));
  const std::size_t hash = full.find(u'#');
  // For "a.htm#top" hash is 5, the address "a.htm" and the anchor "top". Without a "#" hash is
  // npos, so substr takes the whole text and the anchor is empty. A later "#" stays in the anchor:
  // "a.htm#b#c" gives "b#c".
  const std::u16string address = full.substr(0, hash);
  const std::u16string anchor = hash == std::u16string::npos ? std::u16string() : full.substr(hash + 1);
  const std::int32_t r = JumpToHyperlink(address, anchor, true);
  // The completed text is registered with its anchor, not the address alone.
  if (r != 0) static_cast<void>(RegisterInputURL(full));
  return r;
}

void ShowLinkHistoryMenu() {
  // Taken before the menu is built; the loop below compares it with each history row to find the
  // one to check.
  const std::int32_t current = CurrentEntryOf(NavigateListOf(static_cast<std::uint32_t>(GetBrowseContext())));
  MacroObjectRef bars, toolBars, first;
  MacroValue x, y;
  // These zeros are the corner position that remains when the cursor query fails; on success the
  // query writes through the references.
  x.SetLong(0);
  y.SetLong(0);
  IUvraObject* tools = TakeGlobalObject(kHostToolBars, toolBars);
  // Without a tool bar to ask the menu opens at the corner.
  try {
    MacroValue firstBar;
    CallDefaultMember(tools, firstBar, {MacroCallArg::Long(1)});
    static_cast<void>(CallMethodByName(TakeObject(firstBar, first), u"xovGetCursorPos", nullptr,
                                       {MacroCallArg::Reference(&x), MacroCallArg::Reference(&y)}));
  } catch (const platform::MacroRuntimeError&) {
    // The failure is expected here, so its error record is cleared and the menu still opens.
    // Exceptions of other types pass through.
    platform::MacroClearLastError();
  }
  IUvraObject* menus = TakeGlobalObject(kHostMenuBars, bars);
  MacroValue existed;
  static_cast<void>(CallMethodByName(menus, u"IsExisted", &existed, {MacroCallArg::Text(kHistoryMenu)}));
  // A menu left from the last call is deleted first, so that Add starts from a new one under the
  // same name.
  if (existed.ToLong() == 1) {
    MacroValue old;
    MacroObjectRef oldHolder;
    CallDefaultMember(menus, old, {MacroCallArg::Text(kHistoryMenu)});
    static_cast<void>(CallMethodByName(TakeObject(old, oldHolder), u"Delete", nullptr));
  }
  MacroValue added;
  MacroObjectRef barHolder, itemsHolder;
  static_cast<void>(CallMethodByName(menus, u"Add", &added, {MacroCallArg::Text(kHistoryMenu), MacroCallArg::Long(kPopupMenuBar)}));
  IUvraObject* items = GetObjectProperty(TakeObject(added, barHolder), u"Menus", itemsHolder);
  MacroValue history;
  GetHistoryList(history);
  std::int32_t shown = 0;
  for (std::int32_t j = 1; j <= kHistoryItems; ++j) {
    MacroValue name, entry;
    // The first missing or empty name ends the list, so the items are numbered without gaps from
    // 1.
    if (!GetArrayElement(history, name, {MacroCallArg::Long(j), MacroCallArg::Long(1)}) ||
        name.Type() == platform::kMacroEmpty) {
      break;
    }
    static_cast<void>(GetArrayElement(history, entry, {MacroCallArg::Long(j), MacroCallArg::Long(3)}));
    std::u16string shortened;
    GetShortenedFullName(shortened, ValueText(name), kShortenedWidth);
    const std::u16string caption = ItemCaption(j, shortened);
    MacroValue item;
    MacroObjectRef itemHolder;
    static_cast<void>(CallMethodByName(items, u"AddItem", &item,
                                       {MacroCallArg::Text(caption.c_str()), MacroCallArg::Text(kItemIcons[j - 1]),
                                        MacroCallArg::Long(0), MacroCallArg::Long(1)}));
    // Column 3 of a history row holds its entry number; the row equal to the current entry gets
    // the check mark.
    if (entry.ToLong() == current) {
      static_cast<void>(PutPropertyByName(TakeObject(item, itemHolder), u"Checked", {MacroCallArg::Bool(true)}));
    }
    ++shown;
  }
  // Three links give four items, the last being the one for the whole history; with no links it is
  // left out.
  if (shown > 0) {
    static_cast<void>(CallMethodByName(items, u"AddItem", nullptr,
                                       {MacroCallArg::Text(kAllHistory), MacroCallArg::Text(kAllHistoryIcon),
                                        MacroCallArg::Long(0), MacroCallArg::Long(1)}));
  }
  // Stays at 1 while the menu is tracked. It is put back to 0 after TrackPopup, and in the handler
  // too, because an exception would otherwise leave it on.
  static_cast<void>(SetGrayoutOff(1));
  MacroValue bar;
  MacroObjectRef shownHolder;
  CallDefaultMember(menus, bar, {MacroCallArg::Text(kHistoryMenu)});
  try {
    static_cast<void>(CallMethodByName(TakeObject(bar, shownHolder), u"TrackPopup", nullptr,
                                       {MacroCallArg::Long(1), MacroCallArg::Long(1), MacroCallArg::Long(x.ToLong()),
                                        MacroCallArg::Long(y.ToLong())}));
  } catch (...) {
    static_cast<void>(SetGrayoutOff(0));
    throw;
  }
  static_cast<void>(SetGrayoutOff(0));
}

void BindUrlComboFunctions() {
  static_cast<void>(BindLibraryFunction(u"ADDTOOLBOXMACROSHLINKCOMBO1", &AddComboMacros));
  static_cast<void>(BindLibraryFunction(u"TBXCLOSELIST_INPUTURL", &CloseUrlList));
  static_cast<void>(BindLibraryFunction(u"TBXKEYPRESS_INPUTURL", &UrlKeyPress));
  // A lambda adapts the call, since ShowLinkHistoryMenu takes neither arguments nor a result.
  static_cast<void>(BindLibraryFunction(u"APLIB_TBXHLINKHISTORY", [](MacroArgList&, MacroValue&) {
    ShowLinkHistoryMenu();
  }));
  static_cast<void>(BindLibraryFunction(u"APLIB_TBXHLINKBROWSEFROMHISTORY", &BrowseFromHistory));
}

}  // namespace mavo::mavolib
