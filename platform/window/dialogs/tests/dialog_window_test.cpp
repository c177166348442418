// Dialogs made from templates on the headless window system: their controls
// placed by dialog units, the notifications of what the user does, a modal
// run answered by the installed answerer or the queue, the log, file
// dialogs and shell opens answered and logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ime/ime_library.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

constexpr DialogItemTemplate kItems[] = {
    {kEditClass, 10, WS_VISIBLE | WS_TABSTOP, u"", 10, 10, 100, 12},
    {kButtonClass, 11, WS_VISIBLE | BS_AUTOCHECKBOX, u"確認(&C)", 10, 30, 100, 10},
    {kButtonClass, 12, WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, u"A", 10, 45, 40, 10},
    {kButtonClass, 13, WS_VISIBLE | BS_AUTORADIOBUTTON, u"B", 60, 45, 40, 10},
    {kListBoxClass, 14, WS_VISIBLE | LBS_SORT | LBS_NOTIFY | WS_GROUP, u"", 10, 60, 100, 40},
    {kComboBoxClass, 15, WS_VISIBLE | CBS_DROPDOWN | CBS_SORT, u"", 120, 10, 80, 60},
    {kButtonClass, 1, WS_VISIBLE | BS_DEFPUSHBUTTON, u"O K", 150, 110, 40, 14},
    {kButtonClass, 2, WS_VISIBLE, u"ｷｬﾝｾﾙ", 100, 110, 40, 14},
    {kButtonClass, 16, WS_VISIBLE | WS_DISABLED, u"無効", 50, 110, 40, 14},
};
constexpr DialogTemplate kTemplates[] = {{700, u"試験", 200, 130, 0, kItems}};

// Records what its controls tell it; OK refuses an empty edit.
class TestDialog final : public DialogWindow {
 public:
  TestDialog() : DialogWindow(*FindDialogTemplate(kTemplates, 700)) {}
  std::vector<std::string> heard;

 protected:
  bool OnInitDialog() override {
    SendItem(10, EM_LIMITTEXT, 6, 0);
    for (const char16_t* s : {u"pear", u"Apple", u"banana"}) SendItem(14, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (const char16_t* s : {u"z", u"x"}) SendItem(15, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SetItemText(10, u"ab");  // the code's own text: the edit tells it all the same
    return true;
  }
  void OnCommand(std::int32_t id, std::uint16_t code) override {
    heard.push_back(std::to_string(id) + ":" + std::to_string(code));
    DialogWindow::OnCommand(id, code);
  }
  void OnOK() override {
    if (ItemText(10).empty()) return;
    EndDialog(1);
  }
};

class DialogWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDialogs();
    ResetMessageBoxesForTests();
  }
  void TearDown() override {
    ResetDialogs();
    ResetMessageBoxesForTests();
  }
};

TEST_F(DialogWindowTest, ControlsArePlacedByDialogUnits) {
  const DialogBaseUnits units = GetDialogBaseUnits();
  WindowRect r{10, 10, 110, 22};
  MapDialogRect(r);
  EXPECT_EQ(r, (WindowRect{10 * units.horizontal / 4, 10 * units.vertical / 8, 110 * units.horizontal / 4,
                           22 * units.vertical / 8}));
  TestDialog d;
  std::vector<std::string> seen;
  SetDialogAnswerer([&](DialogWindow& dialog) {
    WindowRect edit;
    ASSERT_TRUE(GetWindowRect(dialog.Item(10), edit));
    WindowRect frame;
    ASSERT_TRUE(GetWindowRect(dialog.Window(), frame));
    seen.push_back(std::to_string(edit.left - frame.left) + "," + std::to_string(edit.Width()));
    seen.push_back(GetWindowText(dialog.Window()) == u"試験" ? "title" : "other");
  });
  EXPECT_EQ(d.DoModal(HWND{}), 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::to_string(10 * units.horizontal / 4) + "," + std::to_string(100 * units.horizontal / 4));
}

// The user's way through the controls: each tells the dialog what happened,
// a sorted list sorts without case, a disabled button takes no click, an
// edit keeps no more code-page bytes than its limit (a full-width character
// counts two).
TEST_F(DialogWindowTest, WhatTheUserDoesReachesTheDialog) {
  TestDialog d;
  struct Seen {
    std::u16string edit;
    std::vector<std::u16string> list;
    std::int32_t check = -1, radioA = -1, radioB = -1;
    bool disabledClick = true;
    std::u16string comboText;
  } seen;
  SetDialogAnswerer([&](DialogWindow& dialog) {
    EXPECT_TRUE(TypeControlText(dialog.Item(10), u"日本語です"));
    seen.edit = ControlText(dialog.Item(10));
    seen.list = ControlItems(dialog.Item(14));
    EXPECT_TRUE(ClickControl(dialog.Item(11)));
    seen.check = ControlCheck(dialog.Item(11));
    EXPECT_TRUE(ClickControl(dialog.Item(12)));
    EXPECT_TRUE(ClickControl(dialog.Item(13)));
    seen.radioA = ControlCheck(dialog.Item(12));
    seen.radioB = ControlCheck(dialog.Item(13));
    seen.disabledClick = ClickControl(dialog.Item(16));
    EXPECT_TRUE(SelectControlItem(dialog.Item(14), -1, u"BANANA"));
    EXPECT_TRUE(SelectControlItem(dialog.Item(15), 0, u""));
    seen.comboText = ControlText(dialog.Item(15));
    PressDialogButton(dialog, 1);
  });
  EXPECT_EQ(d.DoModal(HWND{}), 1);
  EXPECT_EQ(seen.edit, u"日本語");
  EXPECT_EQ(seen.list, (std::vector<std::u16string>{u"Apple", u"banana", u"pear"}));
  EXPECT_EQ(seen.check, 1);
  EXPECT_EQ(seen.radioA, 0);
  EXPECT_EQ(seen.radioB, 1);
  EXPECT_FALSE(seen.disabledClick);
  EXPECT_EQ(seen.comboText, u"x");
  // EN_CHANGE (0x300) for the code's text and the typing, EN_MAXTEXT (0x501)
  // for the cut, the clicks, the list's choice, the combo taking the focus
  // (CBN_SETFOCUS) and its choice, the combo losing the focus to OK
  // (CBN_KILLFOCUS), OK.
  EXPECT_EQ(d.heard, (std::vector<std::string>{"10:768", "10:256", "10:768", "10:1281", "10:512", "11:0", "12:0",
                                               "13:0", "14:1", "15:3", "15:1", "15:4", "1:0"}));
}

// A dialog the answerer leaves open closes as by its close box; without an
// answerer the queue presses the button; OK that the dialog refuses leaves
// it open, then cancelled. Every run is logged.
TEST_F(DialogWindowTest, ModalRunsEndAsAnsweredAndAreLogged) {
  {
    TestDialog d;
    QueueMessageBoxAnswer(1);
    EXPECT_EQ(d.DoModal(HWND{}), 1);
  }
  {
    TestDialog d;
    EXPECT_EQ(d.DoModal(HWND{}), 2);  // nothing queued: cancelled
  }
  {
    TestDialog d;
    SetDialogAnswerer([](DialogWindow& dialog) {
      EXPECT_TRUE(TypeControlText(dialog.Item(10), u""));
      PressDialogKey(dialog, VK_RETURN);
      EXPECT_FALSE(dialog.Ended());
    });
    EXPECT_EQ(d.DoModal(HWND{}), 2);
  }
  const std::vector<DialogRecord> log = TakeDialogLog();
  ASSERT_EQ(log.size(), 3u);
  for (const DialogRecord& r : log) {
    EXPECT_EQ(r.templateId, 700);
    EXPECT_EQ(r.title, u"試験");
    EXPECT_TRUE(r.modal);
  }
  EXPECT_EQ(log[0].result, 1);
  EXPECT_EQ(log[1].result, 2);
  EXPECT_EQ(log[2].result, 2);
  EXPECT_TRUE(TakeDialogLog().empty());
}

TEST_F(DialogWindowTest, FileDialogsAndShellOpensAreAnsweredAndLogged) {
  FileDialogRequest request;
  request.title = u"ﾌｧｲﾙの参照";
  std::u16string path = u"kept";
  EXPECT_FALSE(RunFileDialog(request, path));
  EXPECT_EQ(path, u"kept");
  QueueFileDialogAnswer(u"/tmp/選んだ.dat");
  EXPECT_TRUE(RunFileDialog(request, path));
  EXPECT_EQ(path, u"/tmp/選んだ.dat");
  const std::vector<DialogRecord> log = TakeDialogLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].result, 2);
  EXPECT_EQ(log[1].path, u"/tmp/選んだ.dat");
  QueueShellAnswer(31);
  EXPECT_EQ(ShellOpen(u"/tmp/a.xyz", u"/tmp"), 31);
  // nothing queued: the desktop answers (a missing file is not found)
  EXPECT_EQ(ShellOpen(u"/nonexistent-folder-of-test/a.txt", u""), 3);
  const std::vector<ShellRecord> shell = TakeShellLog();
  ASSERT_EQ(shell.size(), 2u);
  EXPECT_EQ(shell[0].file, u"/tmp/a.xyz");
  EXPECT_EQ(shell[0].answer, 31);
  EXPECT_EQ(shell[1].verb, u"open");
}

constexpr DialogItemTemplate kCommonItems[] = {
    {kListViewClass, 20, WS_VISIBLE, u"", 5, 5, 100, 50},
    {kTabClass, 21, WS_VISIBLE, u"", 5, 60, 100, 14},
    {kStatusBarClass, 22, WS_VISIBLE, u"", 0, 80, 120, 10},
};
constexpr DialogTemplate kCommon{701, u"一覧", 120, 90, 0, kCommonItems};

// The list view, the tab and the status bar keep their items and tell their
// parent of the user's choice by WM_NOTIFY.
TEST_F(DialogWindowTest, ListViewsTabsAndStatusBarsKeepTheirItems) {
  class CommonDialog final : public DialogWindow {
   public:
    CommonDialog(const DialogTemplate& t) : DialogWindow(t) {}
    std::vector<std::string> heard;

   protected:
    bool OnInitDialog() override {
      SendItem(20, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(u"後"));
      SendItem(20, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(u"前"));
      SendItem(21, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(u"一般"));
      SendItem(21, TCM_INSERTITEMW, 1, reinterpret_cast<LPARAM>(u"詳細"));
      SendItem(22, SB_SETPARTS, 2, 0);
      SendItem(22, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(u"行 1"));
      return true;
    }
    void OnNotify(const NotifyHeader& h) override { heard.push_back(std::to_string(h.id) + ":" + std::to_string(h.code) + ":" + std::to_string(h.item)); }
  } d(kCommon);
  std::vector<std::u16string> rows, tabs, parts;
  LRESULT tab = -1, selected = -1;
  SetDialogAnswerer([&](DialogWindow& dialog) {
    rows = ControlItems(dialog.Item(20));
    tabs = ControlItems(dialog.Item(21));
    parts = ControlItems(dialog.Item(22));
    EXPECT_TRUE(SelectControlItem(dialog.Item(20), -1, u"後"));
    selected = dialog.SendItem(20, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(SelectControlItem(dialog.Item(21), 1, u""));
    tab = dialog.SendItem(21, TCM_GETCURSEL, 0, 0);
    PressDialogButton(dialog, 2);
  });
  EXPECT_EQ(d.DoModal(HWND{}), 2);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"前", u"後"}));
  EXPECT_EQ(tabs, (std::vector<std::u16string>{u"一般", u"詳細"}));
  EXPECT_EQ(parts, (std::vector<std::u16string>{u"", u"行 1"}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(d.heard, (std::vector<std::string>{"20:-101:1", "21:-551:1"}));
}

constexpr DialogItemTemplate kDrawn[] = {
    {kComboBoxClass, 30, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, u"", 10, 10, 80, 60},
    {kListBoxClass, 31, WS_VISIBLE | LBS_USETABSTOPS, u"", 10, 30, 80, 40},
    {kListBoxClass, 32, WS_VISIBLE, u"", 100, 30, 80, 40},
    {kEditClass, 33, WS_VISIBLE | WS_TABSTOP, u"", 100, 10, 40, 12},
    {kEditClass, 34, WS_VISIBLE | WS_TABSTOP, u"", 150, 10, 40, 12},
    {kButtonClass, 1, WS_VISIBLE, u"O K", 150, 110, 40, 14},
};
constexpr DialogTemplate kDrawnTemplates[] = {{701, u"描画", 200, 130, 0, kDrawn}};
// An owner-drawn combo box asks its owner for the chosen item in its face,
// as high as its item height, selected with the focus while it has it; a
// list with LBS_USETABSTOPS keeps its stops (in pixels by the base unit),
// another refuses them; the edits and combo boxes share the input method's
// default context, a button has none, and a context taken from one edit
// leaves the other's.
TEST_F(DialogWindowTest, OwnerDrawnCombosTabStopsAndTheDefaultInputContext) {
  class DrawnDialog final : public DialogWindow {
   public:
    DrawnDialog() : DialogWindow(*FindDialogTemplate(kDrawnTemplates, 701)) {}
    std::vector<std::string> drawn;

   protected:
    bool OnInitDialog() override {
      for (const char16_t* s : {u"一", u"二"}) SendItem(30, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendItem(30, CB_SETITEMDATA, 1, 22);
      SendItem(30, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 14);
      return true;
    }
    void OnDrawItem(const DrawItemInfo& i) override {
      drawn.push_back(std::to_string(i.controlId) + ":" + std::to_string(i.index) + ":" + std::to_string(i.data) + ":" +
                      std::to_string(i.state) + ":" + std::to_string(i.rect.Height()));
    }
  } d;
  const DialogBaseUnits units = GetDialogBaseUnits();
  std::vector<std::int32_t> stops, refused;
  LRESULT taken = -1, refusal = -1, height = -1;
  std::vector<bool> contexts;
  HIMC shared = 0;
  SetDialogAnswerer([&](DialogWindow& dialog) {
    const std::int32_t set[] = {18, 40};
    taken = dialog.SendItem(31, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(set));
    refusal = dialog.SendItem(32, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(set));
    stops = ListTabStops(dialog.Item(31));
    refused = ListTabStops(dialog.Item(32));
    height = dialog.SendItem(30, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(SelectControlItem(dialog.Item(30), 1, u""));
    static_cast<void>(UpdateWindow(dialog.Item(30)));
    dialog.FocusItem(1);
    static_cast<void>(UpdateWindow(dialog.Item(30)));
    shared = ImeGetContext(dialog.Item(33));
    for (std::int32_t id : {30, 33, 34, 1}) contexts.push_back(ImeGetContext(dialog.Item(id)) != 0);
    EXPECT_EQ(ImeGetContext(dialog.Item(34)), shared);
    EXPECT_EQ(ImeAssociateContext(dialog.Item(33), 0), shared);
    contexts.push_back(ImeGetContext(dialog.Item(33)) != 0);
    contexts.push_back(ImeGetContext(dialog.Item(34)) != 0);
    PressDialogButton(dialog, 1);
  });
  EXPECT_EQ(d.DoModal(HWND{}), 1);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(refusal, 0);
  EXPECT_EQ(stops, (std::vector<std::int32_t>{18 * units.horizontal / 4, 40 * units.horizontal / 4}));
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(height, 14);
  // chosen with the focus (selected 1 | focus 0x10 | face 0x1000), then without it
  EXPECT_EQ(d.drawn, (std::vector<std::string>{"30:1:22:4113:14", "30:1:22:4096:14"}));
  EXPECT_EQ(contexts, (std::vector<bool>{true, true, true, false, false, true}));
  EXPECT_NE(shared, 0u);
}

// The dialog's keyboard handling as a message loop offers it: Enter presses
// the default button (the template's, then the one DM_SETDEFID names, which
// takes the default style from the other), Esc cancels, Tab moves the
// focus; a key of another window is not the dialog's.
TEST_F(DialogWindowTest, TheDialogsKeysGoToItsDefaultButtonAndItsTabStops) {
  TestDialog d;
  ASSERT_TRUE(d.CreateModeless(HWND{}));
  static_cast<void>(ShowWindow(d.Window(), SW_SHOW));
  const auto key = [&d](HWND to, WPARAM k) {
    MSG m;
    m.hwnd = to;
    m.message = WM_KEYDOWN;
    m.wParam = k;
    return IsDialogMessage(d, m);
  };
  const auto code = [&d](std::int32_t id) { return SendMessage(d.Item(id), WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); };
  EXPECT_EQ(SendMessage(d.Window(), DM_GETDEFID, 0, 0), MAKELPARAM(1, DC_HASDEFID));
  SetFocus(d.Item(14));
  EXPECT_TRUE(key(d.Item(14), VK_TAB));
  EXPECT_EQ(GetFocus(), d.Item(10));  // the edit is this template's only stop
  EXPECT_FALSE(key(HWND{}, VK_RETURN));
  EXPECT_EQ(SendMessage(d.Window(), DM_SETDEFID, 2, 0), 1);
  EXPECT_EQ(SendMessage(d.Window(), DM_GETDEFID, 0, 0), MAKELPARAM(2, DC_HASDEFID));
  EXPECT_EQ(code(1), DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(code(2), DLGC_DEFPUSHBUTTON);
  d.heard.clear();
  EXPECT_TRUE(key(d.Item(10), VK_RETURN));
  ASSERT_FALSE(d.heard.empty());
  EXPECT_EQ(d.heard.back(), "2:0");
  d.DestroyModeless();
}

}  // namespace
}  // namespace mavo::platform
