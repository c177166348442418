// The structure of a fixed form as its DSF keeps it: the items read from a
// text, and the same text written back from the tree that shows them.

#include <gtest/gtest.h>

#include <string>

#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/tree_view_control.h"
#include "platform/window/window_system.h"
#include "sgml-ui/fixedform/frame_cell_list.h"
#include "sgml-ui/fixedform/structure_info_list.h"
#include "sgml-ui/fixedform/structure_tree_view.h"

namespace mavo::sgml {
namespace {

struct ReadCase {
  const char16_t* text;
  const char16_t* read;  // level/name/op/code/flag/attributes/content of each item, '|' between
};

std::u16string ReadBack(const StructureInfoList& list) {
  std::u16string out;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const StructureItem& it = *list.Item(i);
    if (i) out += u"|";
    auto n = [](std::int32_t v) {
      std::u16string s;
      for (char c : std::to_string(v)) s.push_back(static_cast<char16_t>(c));
      return s;
    };
    out += n(it.level) + u"/" + it.name + u"/" + n(it.op) + u"/" + n(it.code) + u"/" + n(it.flag) + u"/" +
           it.attributes.value_or(u"-") + u"/" + it.content.value_or(u"-");
  }
  return out;
}

TEST(StructureInfoText, ItemsReadAsTheirFieldsSay) {
  const ReadCase cases[] = {
      {u" 0:[BOOK]:+:101:1::: 1:[TITLE]:+:103:0::: 2:[**]:=:0:0:::",
       u"0/BOOK/1/3/2/-/-|1/TITLE/1/5/1/-/-|2/**/6/1/1/-/-"},
      // a name holding "]" and a backslash
      {u" 0:[a\\]b\\\\c]:+:101:1:::", u"0/a]b\\c/1/3/2/-/-"},
      // an empty code reads as 101
      {u" 0:[A]:+::0:::", u"0/A/1/3/1/-/-"},
      // the generator's short form, then its class -1 as another code
      {u" 0:[A]:+:101:1 1:[B]:+:104:0 1:[C]:+:-1:0", u"0/A/1/3/2/-/-|1/B/1/6/1/-/-|1/C/1/0/1/-/-"},
      // an empty op ends the reading at that item
      {u" 0:[A]:+:101:1::: 1:[B]::101:0::: 1:[C]:+:101:0:::", u"0/A/1/3/2/-/-"},
      // a ":" inside a quoted run belongs to the content
      {u" 2:[##3.x]:-:0:0:/21 p/:\"a:b\": 3:[D]:+:102:0:::", u"2/##3.x/4/1/1//21 p//\"a:b\"|3/D/1/4/1/-/-"},
      // a negative level cannot be placed: the reading ends there
      {u" 0:[A]:+:101:1::: -1:[B]:+:101:0:::", u"0/A/1/3/2/-/-"},
      // a text that ends where a field is expected
      {u" 0:[A]:+:101:1::: 1:[B]:+", u"0/A/1/3/2/-/-"},
  };
  for (const ReadCase& c : cases) {
    StructureInfoList list;
    list.SetText(c.text);
    EXPECT_EQ(ReadBack(list), c.read) << std::u16string(c.text).size();
  }
}

class StructureTreeText : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RegisterDialogControlClasses();
    platform::CreateWindowParams p;
    p.className = platform::kTreeViewClass;
    p.style = platform::WS_VISIBLE;
    p.rect = {0, 0, 200, 400};
    tree_ = platform::CreateWindow(p);
    ASSERT_TRUE(tree_);
  }
  void TearDown() override { platform::DestroyWindow(tree_); }
  platform::HWND tree_;
};

// Read into the tree and written back: the same text, UTF-16 names
// included, items deeper than any fixed table of levels kept, and a form of
// thousands of fields.
TEST_F(StructureTreeText, TheTreeWritesBackWhatItRead) {
  std::u16string deep;
  for (int level = 0; level < 40; ++level) {
    const std::string n = std::to_string(level);
    const std::u16string number(n.begin(), n.end());
    deep += u" " + number + u":[e" + number + u"]:+:101:" + (level ? u"0" : u"1") + u":::";
  }
  // a form of many fields: three thousand bound siblings under one element
  std::u16string wide = u" 0:[帳票]:+:101:1:::";
  for (int i = 1; i <= 3000; ++i) {
    const std::string n = std::to_string(i);
    wide += u" 1:[##" + std::u16string(n.begin(), n.end()) + u".##]:-:0:0:/21 p 0 1/:\"欄:" + std::u16string(n.begin(), n.end()) +
            u"\":";
  }
  const char16_t* texts[] = {
      wide.c_str(),
      u" 0:[BOOK]:+:101:1::: 1:[TITLE]:+:103:0::: 2:[**]:=:0:0:::",
      u" 0:[帳票]:+:101:1::: 1:[番号]:<:1:1::: 2:[**]:=:0:1::: 1:[a\\]b]:+:102:0::: 2:[##3.##]:-:0:0:/21 p 0 1/:\"x:y\":"
      u" 1:[𠀋]:>:1:0::: 2:[**]:=:0:0:::",
      deep.c_str(),
  };
  for (const char16_t* text : texts) {
    StructureInfoList list;
    list.SetText(text);
    StructureTreeView view(tree_);
    view.Fill(list);
    EXPECT_EQ(view.Write(), std::u16string(text));
  }
}

// A field's display and region come from its name; replacing the middle
// of three siblings keeps their order and the records of the others.
TEST_F(StructureTreeText, ReplacingTheSecondOfThreeKeepsTheOrder) {
  StructureInfoList list;
  list.SetText(u" 0:[r]:+:101:1::: 1:[**]:=:0:0::: 1:[##2.##]:-:0:0::: 1:[##7.x]:-:0:0:::");
  StructureTreeView view(tree_);
  view.Fill(list);
  EXPECT_EQ(platform::ControlItems(tree_),
            (std::vector<std::u16string>{u"r", u"  領域[未登録]", u"  領域[2.]", u"  領域[7.]"}));
  const TreeNode second = view.NextSibling(view.FirstChild(view.Root()));
  ASSERT_EQ(view.Record(second)->region, 2);
  StructureNode replacement = *view.Record(second);
  replacement.name = u"##5.##";
  replacement.region = 5;
  view.Select(second);
  const TreeNode made = view.Replace(second, replacement);
  EXPECT_EQ(view.Selected(), made);
  EXPECT_EQ(platform::ControlItems(tree_),
            (std::vector<std::u16string>{u"r", u"  領域[未登録]", u"  領域[5.]", u"  領域[7.]"}));
  EXPECT_EQ(view.Write(), std::u16string(u" 0:[r]:+:101:1::: 1:[**]:=:0:0::: 1:[##5.##]:-:0:0::: 1:[##7.x]:-:0:0:::"));
}

TEST(FrameInfoText, CellTextsKeepNoColonAndStaleEntriesAreNotWritten) {
  std::vector<FrameInfoEntry> entries;
  ReadFrameInfo(u"  1.:氏名:<name   2.::   3.:a b:>no ", entries);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].cellText, u"氏名");
  EXPECT_EQ(entries[0].target, std::u16string(u"<name"));
  EXPECT_FALSE(entries[1].target);
  EXPECT_EQ(entries[2].target, std::u16string(u">no"));
  entries[1].cellText = u"時刻12:30";
  entries.push_back({u"9.", u"", std::u16string(u"<gone"), 0});
  EXPECT_EQ(WriteFrameInfo(entries), u"  1.:氏名:<name   2.:時刻12：30:   3.:a b:>no ");
  EXPECT_EQ(RegionNumberOf(u" *12.\t\t<x"), 12);
}

}  // namespace
}  // namespace mavo::sgml
