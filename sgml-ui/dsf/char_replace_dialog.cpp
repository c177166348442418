/*
 * Lets the user edit the editor's entity characters in a list box that serves as the working copy.
 * OnInitDialog merges the holder's X and Y lists into it, with the item data recording which list
 * an item belongs to. Add, Delete and ShowSelected then work on the list box alone. OnOK empties
 * the holder and refills it from the items, so a cancelled dialog leaves the holder as it was. An
 * item is one character, a tab and its reference.
 */
#include "sgml-ui/dsf/char_replace_dialog.h"

#include <new>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/dsf_dialogs.h"
#include "sgml-ui/dsf/dsf_edit_dialog.h"
#include "sgml-ui/dsf/entity_holder.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kList = 1010;
constexpr std::int32_t kCharEdit = 1127;
constexpr std::int32_t kReferenceEdit = 1027;
constexpr std::int32_t kInTagCheck = 1129;
constexpr std::int32_t kDeleteButton = 1130;
constexpr std::int32_t kAddButton = 1131;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13021;
constexpr platform::LPARAM kDataX = 1;
constexpr platform::LPARAM kDataY = 0;
// The reference column, in dialog units from the item's left.
constexpr std::int32_t kReferenceTabStop = 18;

}  // namespace

CCharReplaceDlg::CCharReplaceDlg(CDSFEditDlg& editor) : DialogWindow(DsfDialog(kCharReplaceDialog)), editor_(editor) {}

std::int32_t CCharReplaceDlg::Count() const { return static_cast<std::int32_t>(SendItem(kList, platform::LB_GETCOUNT, 0, 0)); }

// Compares the first two units, the character and its tab, so the reference plays no part. Because
// case is ignored, looking for 'a' also finds the item of 'A'.
std::int32_t CCharReplaceDlg::FindCharacter(char16_t c) const {
  const char16_t wanted[] = {c, u'\t', 0};
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::u16string item;
    // The message carries the address of a u16string here, while adding and inserting pass a plain
    // character pointer.
    static_cast<void>(SendItem(kList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i), reinterpret_cast<platform::LPARAM>(&item)));
    if (item.size() >= 2 && CompareWideNoCase(item.substr(0, 2).c_str(), wanted) == 0) return i;
  }
  return -1;
}

bool CCharReplaceDlg::OnInitDialog() {
  static_cast<void>(SendItem(kList, platform::LB_SETTABSTOPS, 1, reinterpret_cast<platform::LPARAM>(&kReferenceTabStop)));
  const CEntityHolder& holder = editor_.Entities();
  // X comes first, so when both lists have an entry for one character, the X entry is the one
  // shown.
  for (const auto& [list, data] : {std::pair{EntityList::kX, kDataX}, std::pair{EntityList::kY, kDataY}}) {
    for (std::int32_t i = 0; i < holder.Count(list); ++i) {
      const std::u16string entry = holder.EntryAt(list, i);
      if (FindCharacter(entry[0]) >= 0) continue;
      const auto at = SendItem(kList, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(entry.c_str()));
      static_cast<void>(SendItem(kList, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(at), data));
    }
  }
  EnableItem(kDeleteButton, Count() > 0);
  EnableItem(kAddButton, true);
  // On an empty list this selects nothing, and ShowSelected then returns without touching the
  // edits.
  static_cast<void>(SendItem(kList, platform::LB_SETCURSEL, 0, 0));
  ShowSelected();
  return true;
}

void CCharReplaceDlg::ShowSelected() {
  const auto at = SendItem(kList, platform::LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  std::u16string item;
  static_cast<void>(SendItem(kList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(at), reinterpret_cast<platform::LPARAM>(&item)));
  const std::size_t tab = item.find(u'\t');
  // An item without a tab goes whole into the character edit and leaves the reference empty.
  SetItemText(kCharEdit, item.substr(0, tab == std::u16string::npos ? item.size() : tab));
  SetItemText(kReferenceEdit, tab == std::u16string::npos ? std::u16string() : item.substr(tab + 1));
  SetCheck(kInTagCheck, SendItem(kList, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(at), 0) == kDataX);
}

// Moves the default button look between Add and OK, clearing the other so that the two don't both
// carry it. OnCommand calls it as focus enters and leaves the edits.
void CCharReplaceDlg::SetDefault(std::int32_t button) {
  const std::int32_t other = button == kAddButton ? platform::IDOK : kAddButton;
  static_cast<void>(SendItem(button, platform::BM_SETSTYLE, platform::BS_DEFPUSHBUTTON, 0));
  static_cast<void>(SendItem(other, platform::BM_SETSTYLE, platform::BS_PUSHBUTTON, 0));
}

// Adds an entry or replaces the one its character already has, so the list keeps one item per
// character. Either edit being empty makes it do nothing.
void CCharReplaceDlg::Add() {
  const std::u16string c = ItemText(kCharEdit);
  const std::u16string reference = ItemText(kReferenceEdit);
  if (c.empty() || reference.empty()) return;
  const std::u16string entry = c.substr(0, 1) + u'\t' + reference;
  const std::int32_t existing = FindCharacter(c[0]);
  platform::LRESULT at = -1;
  if (existing >= 0) {
    // Deleting and inserting at the same index keeps the item's place. If the insertion fails, at
    // stays negative and the entry is added as a new one below.
    static_cast<void>(SendItem(kList, platform::LB_DELETESTRING, static_cast<platform::WPARAM>(existing), 0));
    at = SendItem(kList, platform::LB_INSERTSTRING, static_cast<platform::WPARAM>(existing), reinterpret_cast<platform::LPARAM>(entry.c_str()));
  }
  if (at < 0) at = SendItem(kList, platform::LB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(entry.c_str()));
  // Needed after a replacement too, because the item data went with the deleted item.
  static_cast<void>(SendItem(kList, platform::LB_SETITEMDATA, static_cast<platform::WPARAM>(at), IsChecked(kInTagCheck) ? kDataX : kDataY));
  EnableItem(kDeleteButton, Count() > 0);
  static_cast<void>(SendItem(kList, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(at), 0));
  FocusItem(kCharEdit);
}

void CCharReplaceDlg::Delete() {
  const auto at = SendItem(kList, platform::LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  static_cast<void>(SendItem(kList, platform::LB_DELETESTRING, static_cast<platform::WPARAM>(at), 0));
  const std::int32_t n = Count();
  if (n == 0) {
    // The focus leaves the Delete button before it is disabled; a disabled button holding the
    // focus would leave the keyboard without a target.
    FocusItem(platform::IDOK);
    EnableItem(kDeleteButton, false);
    return;
  }
  // Selects the item that moved up into the gap, or the new last one: deleting index 2 of three
  // items leaves n = 2 and selects index 1.
  static_cast<void>(SendItem(kList, platform::LB_SETCURSEL, static_cast<platform::WPARAM>(std::min<std::int32_t>(static_cast<std::int32_t>(at), n - 1)), 0));
  ShowSelected();
}

void CCharReplaceDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  switch (id) {
    case kCharEdit:
      if (code == platform::EN_CHANGE) {
        const std::u16string text = ItemText(kCharEdit);
        // Setting the text raises EN_CHANGE again, but the text then has one unit, so the second
        // pass stops here.
        if (text.size() >= 2) SetItemText(kCharEdit, text.substr(0, 1));
      }
      [[fallthrough]];
    case kReferenceEdit:
      if (code == platform::EN_SETFOCUS) SetDefault(kAddButton);
      if (code == platform::EN_KILLFOCUS) SetDefault(platform::IDOK);
      return;
    case kList:
      if (code == platform::LBN_SELCHANGE) ShowSelected();
      return;
    case kAddButton:
      if (code == platform::BN_CLICKED) Add();
      return;
    case kDeleteButton:
      if (code == platform::BN_CLICKED) Delete();
      return;
    case kHelpButton:
      if (code == platform::BN_CLICKED) ShowModuleHelp(kHelpTopic);
      return;
    default: return DialogWindow::OnCommand(id, code);
  }
}

void CCharReplaceDlg::OnOK() {
  CEntityHolder& holder = editor_.Entities();
  // The list box holds the full working set, so the holder is rebuilt from nothing. Entries
  // deleted in the dialog disappear simply by not being added again.
  holder.Clear();
  try {
    for (std::int32_t i = 0; i < Count(); ++i) {
      std::u16string item;
      static_cast<void>(SendItem(kList, platform::LB_GETTEXT, static_cast<platform::WPARAM>(i), reinterpret_cast<platform::LPARAM>(&item)));
      // The tab serves only the list box columns; the holder is given a space in its place, so the
      // item of '<' goes in as '<', a space and the reference.
      if (item.size() >= 2 && item[1] == u'\t') item[1] = u' ';
      // each entry goes back to the list its item names
      const bool x = SendItem(kList, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(i), 0) == kDataX;
      static_cast<void>(holder.Add(item, x ? EntityList::kX : EntityList::kY));
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory partway empties the holder, so it doesn't keep just some of the
    // entries.
    holder.Clear();
  }
  EndDialog(platform::IDOK);
}

std::intptr_t RunCharReplace(CDSFEditDlg& editor) {
  CCharReplaceDlg dialog(editor);
  return dialog.DoModal(editor.Window());
}

}  // namespace mavo::sgml
