// Where the list-selection dialog puts its controls: blocks one under the
// other from the font's metrics, the buttons on one row, text blocks fitted
// to their texts up to seven lines.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sgml-library/options/option_item.h"
#include "sgml-library/options/option_select_dialog.h"

namespace mavo::sgml {
namespace {

using platform::WindowRect;

SelectDialogLayoutInput Metrics(std::int32_t w, std::int32_t h) {
  SelectDialogLayoutInput in;
  in.charWidth = w;
  in.charHeight = h;
  in.client = {0, 0, 400, 300};
  in.nonClientHeight = 30;
  in.borderHeight = 2;
  return in;
}

// W 8, H 16: gap 8, buttons 80 x 22, text entry 20 high, margins 16.
TEST(OptionSelectDialogLayout, AListDialogStacksCaptionEntryListAndButtons) {
  SelectDialogLayoutInput in = Metrics(8, 16);
  in.caption = in.entry = in.list = true;
  const SelectDialogLayout l = LayoutControls(in);
  EXPECT_EQ(l.caption, (WindowRect{16, 16, 384, 32}));
  EXPECT_EQ(l.entry, (WindowRect{24, 40, 384, 60}));
  EXPECT_EQ(l.list, (WindowRect{24, 68, 384, 232}));
  EXPECT_EQ(l.cancel, (WindowRect{304, 240, 384, 262}));
  EXPECT_EQ(l.ok, (WindowRect{216, 240, 296, 262}));
  EXPECT_EQ(l.update, (WindowRect{16, 240, 96, 262}));
  EXPECT_EQ(l.windowHeight, 30 + 262 + 16);
}

// A content text of three lines is three lines high (with its border); one
// of twenty is seven; an empty one takes no room; without Cancel, OK takes
// its place.
TEST(OptionSelectDialogLayout, AContentTextIsFittedToAtMostSevenLines) {
  struct Case {
    std::int32_t textHeight;
    WindowRect content;
    std::int32_t buttonsAt;
  };
  const Case cases[] = {
      {48, {20, 16, 384, 66}, 74},
      {320, {20, 16, 384, 130}, 138},
      {0, {20, 16, 384, 16}, 24},
      {10, {20, 16, 384, 32}, 40},
  };
  for (const Case& c : cases) {
    SelectDialogLayoutInput in = Metrics(8, 16);
    in.content = true;
    in.ok = false;
    in.cancel = true;
    in.contentTextHeight = c.textHeight;
    const SelectDialogLayout l = LayoutControls(in);
    EXPECT_EQ(l.content, c.content) << c.textHeight;
    EXPECT_EQ(l.cancel.top, c.buttonsAt) << c.textHeight;
  }
  SelectDialogLayoutInput in = Metrics(8, 16);
  in.cancel = false;
  EXPECT_EQ(LayoutControls(in).ok, LayoutControls(in).cancel);
}

// On the older system the metrics grow by a fifth and by a half.
TEST(OptionSelectDialogLayout, TheOlderSystemsMetricsAreWidened) {
  SelectDialogLayoutInput in = Metrics(10, 16);
  in.newerWindows = false;
  in.check = true;
  const SelectDialogLayout l = LayoutControls(in);
  // W 12, H 24: margins 24, the box at left + W.
  EXPECT_EQ(l.check, (WindowRect{36, 24, 376, 48}));
  EXPECT_EQ(l.cancel, (WindowRect{256, 60, 376, 93}));
}

}  // namespace
}  // namespace mavo::sgml

namespace mavo::sgml {
namespace {

// The dialog's controls as plain values: what it shows, and what the user
// has put in them.
class RecordedView final : public SelectDialogView {
 public:
  void SetTitle(std::u16string_view t) override { title = t; }
  void ShowControl(std::int32_t id, bool show) override { shown[id] = show; }
  void EnableControl(std::int32_t id, bool enable) override { enabled[id] = enable; }
  void SetControlText(std::int32_t id, std::u16string_view t) override { texts[id] = std::u16string(t); }
  std::u16string ControlText(std::int32_t id) override { return texts[id]; }
  void SetThreeState(bool three) override { threeState = three; }
  void SetCheck(std::int32_t state) override { check = state; }
  std::int32_t Check() override { return check; }
  void ResetList() override { entries.clear(); }
  std::int32_t AddListEntry(std::u16string_view t, std::int32_t data) override {
    entries.push_back({std::u16string(t), data});
    return static_cast<std::int32_t>(entries.size()) - 1;
  }
  std::int32_t ListData(std::int32_t entry) override { return entries[static_cast<std::size_t>(entry)].second; }
  void SelectListEntry(std::int32_t entry) override { selected = entry; }
  std::int32_t SelectedListEntry() override { return selected; }
  std::int32_t FindListEntry(std::u16string_view t) override {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].first.substr(0, t.size()) == t) return static_cast<std::int32_t>(i);
    return -1;
  }
  bool StartTimer(std::uintptr_t id, std::uint32_t ms) override {
    timers.push_back({id, ms});
    return true;
  }
  void StopTimer(std::uintptr_t) override { ++stops; }
  void End(std::int32_t r) override { result = r; }

  std::u16string title;
  std::map<std::int32_t, bool> shown, enabled;
  std::map<std::int32_t, std::u16string> texts;
  bool threeState = false;
  std::int32_t check = -9;
  std::vector<std::pair<std::u16string, std::int32_t>> entries;
  std::int32_t selected = -1;
  std::vector<std::pair<std::uintptr_t, std::uint32_t>> timers;
  int stops = 0;
  std::int32_t result = 0;
};

TEST(OptionSelectDialogSteps, AContentFieldShowsItsTextWithOnlyAClosingButton) {
  CSGMLContentItem item;
  item.SetDisplay(u"一行目\n二行目");
  COptionSelectDialog dialog(&item, nullptr);
  RecordedView view;
  dialog.Initialize(view);
  EXPECT_EQ(view.title, u"内容");
  EXPECT_FALSE(view.shown[kSelectOk]);
  EXPECT_EQ(view.texts[kSelectCancel], u"閉じる");
  EXPECT_TRUE(view.shown[kSelectContent]);
  EXPECT_EQ(view.texts[kSelectContent], u"一行目\n二行目");
  dialog.OnCancel(view);
  EXPECT_EQ(view.result, kDialogCancel);
  EXPECT_EQ(dialog.chosenNumber(), -1);
}

TEST(OptionSelectDialogSteps, ACheckFieldShowsItsStateAndAStrayStateIsOff) {
  struct Case {
    std::uint8_t flags;
    std::int32_t state;
    bool three;
    std::int32_t shown;
  };
  const Case cases[] = {{1, 5, true, 0}, {0, 2, false, 2}, {3, 1, false, 1}};
  for (const Case& c : cases) {
    CSGMLCheckItem item;
    item.SetFlags(c.flags);
    item.SetState(c.state);
    COptionSelectDialog dialog(&item, nullptr);
    RecordedView view;
    dialog.Initialize(view);
    EXPECT_EQ(view.title, u"設定");
    EXPECT_EQ(view.threeState, c.three);
    EXPECT_EQ(view.check, c.shown);
    EXPECT_EQ(item.state(), c.shown);
    view.check = 1;
    dialog.OnOK(view);
    EXPECT_EQ(dialog.chosenNumber(), 1);
  }
}

TEST(OptionSelectDialogSteps, AListIsTitledByItsNameAndTypingSelectsAfterTheTimer) {
  for (const bool named : {false, true}) {
    CSGMLListItem item(kOptionList);
    item.SetFlags(kOptionFlagOther);
    if (named) item.SetName(u"色");
    ASSERT_EQ(item.AddOption(u"赤", u"r", 0), 0);
    ASSERT_EQ(item.AddOption(u"青", u"b", 0), 1);
    ASSERT_EQ(item.AddOption(u"青緑", u"g", 0), 2);
    item.SetDisplay(u"黄");
    COptionSelectDialog dialog(&item, nullptr);
    RecordedView view;
    dialog.Initialize(view);
    EXPECT_EQ(view.title, named ? u"色の選択" : u"一覧からの選択");
    EXPECT_EQ(view.texts[kSelectCaption], named ? u"色一覧" : u"項目一覧");
    EXPECT_FALSE(view.enabled[kSelectList]);
    dialog.FillList(view);
    EXPECT_TRUE(view.enabled[kSelectList]);
    EXPECT_EQ(view.texts[kSelectEntry], u"黄");
    ASSERT_EQ(view.entries.size(), 3u);
    EXPECT_EQ(view.entries[2], (std::pair<std::u16string, std::int32_t>{u"青緑", 2}));
    view.timers.clear();
    // Typed: nothing is selected until the timer of 100 ms runs out.
    view.texts[kSelectEntry] = u"青";
    dialog.OnEntryChanged(view);
    EXPECT_EQ(view.selected, -1);
    ASSERT_EQ(view.timers.size(), 1u);
    EXPECT_EQ(view.timers[0], (std::pair<std::uintptr_t, std::uint32_t>{2, 100}));
    dialog.OnFindTimer(view);
    EXPECT_EQ(view.selected, 1);
    // A choice in the list puts its label in the entry without a new search.
    view.selected = 2;
    view.timers.clear();
    dialog.OnListSelectionChanged(view);
    EXPECT_EQ(view.texts[kSelectEntry], u"青緑");
    EXPECT_TRUE(view.timers.empty());
    // OK with the entry's text equal to a label: that option, bit 7 clear.
    view.texts[kSelectEntry] = u"赤";
    view.selected = -1;
    dialog.OnOK(view);
    EXPECT_EQ(view.result, kDialogOk);
    EXPECT_EQ(item.SelectOption(dialog.chosenNumber(), dialog.chosenText()), 1);
    EXPECT_EQ(item.value(), u"r");
    EXPECT_EQ(item.flags(), kOptionFlagOther);
  }
}

// Without another text allowed, OK waits for the list; OK with nothing
// chosen leaves the field without a state, label or value.
TEST(OptionSelectDialogSteps, OkWithNothingChosenClearsTheList) {
  CSGMLListItem item(kOptionList);
  ASSERT_EQ(item.AddOption(u"赤", u"r", 0), 0);
  ASSERT_EQ(item.SelectOption(0, std::nullopt), 1);
  COptionSelectDialog dialog(&item, nullptr);
  RecordedView view;
  dialog.Initialize(view);
  EXPECT_FALSE(view.enabled[kSelectOk]);
  EXPECT_FALSE(view.shown[kSelectEntry]);
  dialog.FillList(view);
  EXPECT_TRUE(view.enabled[kSelectOk]);
  dialog.OnOK(view);
  EXPECT_EQ(dialog.chosenNumber(), -1);
  EXPECT_EQ(item.SelectOption(dialog.chosenNumber(), dialog.chosenText()), 1);
  EXPECT_EQ(item.state(), -1);
  EXPECT_EQ(item.label(), std::nullopt);
  EXPECT_EQ(item.value(), std::nullopt);
}

}  // namespace
}  // namespace mavo::sgml
