// A named page style's Change through the page styles on the live control:
// settings the ruled rows on the style's pages no longer fit in are refused
// with the host's message and nothing is stored; settings they fit in are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;

// Checks page styles through the macro interface in two ways: whether Change refuses or stores
// settings, and how the page setups enumerator ends. For Change, the fixture adds style A and
// keeps its number in key_, a helper puts a ruled row on a page of that style, and the style's own
// values are then sent back with a few replaced. The row has to be laid out on such a page before
// Change is called, since the refusal depends on it. Objects fetched on the way stay alive in
// held_ until TearDown.
constexpr std::int32_t kChangeRefused = 0x01011263;
// The members whose values Change takes, in its argument order.
constexpr std::u16string_view kGetters[] = {
    u"StyleName", u"PaperName", u"TextFlow", u"ColumnType", u"CharCount", u"LineCount", u"CharPitch",
    u"LinePitch", u"", u"PaperWidth", u"PaperHeight", u"TopMargin", u"BottomMargin", u"LeftMargin",
    u"RightMargin", u"CenterMargin", u"DoublePrint", u"StartPage", u"SpreadPrint", u"Justification",
    u"Wordwrap", u"Hyphenation", u"HyphenationMargin", u"Abhesion", u"JESpace", u"ForbiddenMode",
    u"HangingMode", u"PackingMode", u"ParenOverlap", u"BasePosition", u"TabWidth", u"TabUnit", u"AutoExpand",
    u"BlockColumnGap", u"BlockColumnLine", u"Block2CharGap", u"Block2CharPitch", u"Block2CharCount",
    u"Block3CharGap", u"Block3CharPitch", u"Block3CharCount"};
// Positions in kGetters, counted from 0 with the unnamed entry at 8 included; a getter added or
// moved before them shifts both.
constexpr std::uint32_t kCharCountArg = 4;
constexpr std::uint32_t kTabWidthArg = 30;

class PageStyleChangeTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    PageStyleRecord record{};
    InitListPageStyleRecord(record, false, false, false);
    // The table writes the new style's number into key_, which later selects the style for the
    // range and identifies its pages.
    ASSERT_EQ(control_->GetStyleTable()->AddPageStyle(record, u"A", &key_), CStyleTable::kAdded);
  }
  void TearDown() override {
    // The held macro objects are let go while the control still exists; the base class tears down
    // after that.
    held_.clear();
    ControlWindowTest::TearDown();
  }
  // With an argument the name is called as a method, such as Item or Add; without one it is read
  // as a property. The returned pointer is borrowed from held_, and a result that is no object
  // gives null.
  IUvraObject* Object(IUvraObject& parent, std::u16string_view name, MacroValue* arg = nullptr) {
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(parent, name, arg ? platform::kInvokeMethod : platform::kInvokeGet, arg,
                                        arg ? 1 : 0, r),
              platform::S_OK);
    if (r.Type() != platform::kMacroObject) return nullptr;
    held_.push_back(std::move(r));
    return held_.back().payload.object;
  }
  // The second paragraph on a page of style A, holding a row of 20
  // full-width columns.
  void RowOnAPageOfTheStyle() {
    ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(*control_, u"a\nb\nc"));
    CTextStore& main = testing::MainTextStore(*control_);
    // Positions count from 0: "a" is 0, its line end 1, so "b" is at 2.
    const std::int32_t at = 2;  // the start of "b"
    CKeisenTags tags(&main);
    const std::int32_t tag = tags.InsertTag(at, 0, 40, 255, 0, nullptr, 0);
    ASSERT_GT(tag, 0);
    const std::u16string row = u"表\x0e\n";
    // The tag's length comes back from InsertTag, so the row's text goes directly behind the tag
    // and in front of "b".
    ASSERT_EQ(main.InsertUnitsDefault(at + tag, static_cast<std::int32_t>(row.size()), row.data()),
              static_cast<std::int32_t>(row.size()));
    // One entry for each of the row's 40 half-width units, which make the 20 full-width columns;
    // the count matches the 40 given to the tag.
    const std::u16string classes(40, char16_t{0x1});
    ASSERT_EQ(SetParagraphText(main, at, classes.data(), nullptr, 40), 1);
    // The row went straight into the text store, so the layout is made again before the caret is
    // placed by line number.
    ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1);
    CEditCaret& caret = *control_->GetEditCaret();
    ASSERT_EQ(caret.SetLocation(0, 1, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
    ASSERT_EQ(caret.StartRange(kUnitCharacter), 1);
    ASSERT_EQ(caret.SetLocation(1, 2, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
    IUvraObject* ranges = Object(*control_->GetDocument()->GetDispatch(), u"Ranges");
    ASSERT_NE(ranges, nullptr);
    MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(*ranges, u"Add", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
    ASSERT_EQ(r.Type(), platform::kMacroObject);
    MacroValue style;
    style.SetLong(key_);
    MacroValue done;
    ASSERT_EQ(platform::MacroCallByName(*r.payload.object, u"ChangePageStyle", platform::kInvokeMethod, &style, 1,
                                        done),
              platform::S_OK);
    held_.push_back(std::move(r));
    CALayoutManager& layout = *control_->GetLayoutManager();
    ASSERT_EQ(layout.IsLayoutEmpty(), 1);
    bool styled = false;
    // One page with the style is enough. Without this check a style that never reached the text
    // would make the later refusal fail for a misleading reason.
    for (std::int32_t p = 0; p < layout.PageCount(); ++p) styled = styled || layout.GetPageStyleNumber(p) == key_;
    ASSERT_TRUE(styled) << "a page takes the style";
  }
  // Change with the style's own values, some replaced.
  std::int32_t Change(IUvraObject& styles, IUvraObject& style, std::vector<std::pair<std::uint32_t, double>> replace) {
    std::vector<MacroValue> args(std::size(kGetters));
    for (std::size_t i = 0; i < std::size(kGetters); ++i) {
      if (kGetters[i].empty()) {
        // The unnamed argument at index 8 has no getter to read, so it is passed as 0 to keep the
        // later arguments in their places.
        args[i].SetLong(0);
        continue;
      }
      EXPECT_EQ(platform::MacroGetProperty(style, kGetters[i], args[i]), platform::S_OK)
          << std::string(kGetters[i].begin(), kGetters[i].end());
    }
    // Replacements come after the style's own values are read, so they win. An index must lie
    // below the size of kGetters; it is not checked here.
    for (const auto& [index, value] : replace) args[index].SetDouble(value);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(styles, u"Change", platform::kInvokeMethod, args.data(),
                                        static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK);
    return r.ToLong();
  }

  platform::TempSettingsHome home_;
  std::uint16_t key_ = 0;
  std::vector<MacroValue> held_;
};

TEST_F(PageStyleChangeTest, SettingsARowNoLongerFitsInAreRefusedAndNotStored) {
  ASSERT_NO_FATAL_FAILURE(RowOnAPageOfTheStyle());
  IUvraObject* styles = Object(*control_->GetDocument()->GetDispatch(), u"PageStyles");
  ASSERT_NE(styles, nullptr);
  // The style as the collection reads it from the table again.
  const auto stored = [&](std::u16string_view member) {
    // The style is looked up by name on each call, so a value kept in an object fetched earlier
    // cannot hide what the table holds.
    MacroStringRef nameText(u"A");
    MacroValue name;
    name.SetString(nameText);
    IUvraObject* style = Object(*styles, u"Item", &name);
    MacroValue v;
    if (style) {
      EXPECT_EQ(platform::MacroGetProperty(*style, member, v), platform::S_OK);
    }
    return v.ToDouble();
  };
  const double charCount = stored(u"CharCount");
  const double tabWidth = stored(u"TabWidth");
  // Guards the starting point: at 20 characters or fewer the refusal below could not be put down
  // to the new count.
  ASSERT_GT(charCount, 20) << "the row fits as the style stands";
  MacroStringRef nameText(u"A");
  MacroValue name;
  name.SetString(nameText);
  IUvraObject* style = Object(*styles, u"Item", &name);
  ASSERT_NE(style, nullptr);

  // The tab width is changed in the same call, so a refusal concerns the whole set of arguments
  // and not the character count alone.
  EXPECT_EQ(Change(*styles, *style, {{kCharCountArg, 10}, {kTabWidthArg, tabWidth + 3}}), kChangeRefused)
      << "20 columns against 10 characters";
  EXPECT_EQ(stored(u"CharCount"), charCount) << "nothing stored";

  // Fetched anew so that the second Change starts from the values as they stand after the refusal.
  style = Object(*styles, u"Item", &name);
  ASSERT_NE(style, nullptr);
  // 30 characters hold the 20 columns, so the same call now returns 0.
  EXPECT_EQ(Change(*styles, *style, {{kCharCountArg, 30}, {kTabWidthArg, tabWidth + 3}}), 0);
  EXPECT_EQ(stored(u"CharCount"), 30);
  EXPECT_EQ(stored(u"TabWidth"), tabWidth) << "the tab width given is never stored";
}

// The enumerator of a file's page setups: asked for three with two left it
// hands out the two and answers that fewer came.
TEST_F(PageStyleChangeTest, ThePageSetupsEnumeratorFillsWhatIsLeft) {
  // SystemFile is reached from the control's own dispatch, whereas PageStyles and Ranges come from
  // the document's.
  IUvraObject* system = Object(*control_->GetDispatch(), u"SystemFile");
  ASSERT_NE(system, nullptr);
  IUvraObject* setups = Object(*system, u"PageSetups");
  ASSERT_NE(setups, nullptr);
  for (const char16_t* name : {u"first", u"second"}) {
    MacroStringRef text(name);
    MacroValue arg;
    arg.SetString(text);
    ASSERT_NE(Object(*setups, u"Add", &arg), nullptr);
  }
  MacroValue e;
  ASSERT_EQ(platform::MacroCallByName(*setups, u"_NewEnum", platform::kInvokeMethod, nullptr, 0, e), platform::S_OK);
  ASSERT_EQ(e.Type(), platform::kMacroEnumerator);
  platform::IMacroEnum* walker = nullptr;
  // QueryInterface hands out a reference of its own beside the one in e, which is why the walker
  // is released separately at the end.
  ASSERT_EQ(e.payload.object->QueryInterface(platform::IID_IMacroEnum, reinterpret_cast<void**>(&walker)),
            platform::S_OK);
  MacroValue got[3];
  std::uint32_t fetched = 0;
  // S_FALSE is the usual enumerator answer for fewer items than asked; the count tells how many
  // slots of got were filled.
  EXPECT_EQ(walker->Next(3, got, &fetched), platform::S_FALSE);
  EXPECT_EQ(fetched, 2u);
  // Only the two filled slots are read, and the names must come in the order they were added.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(got[i].Type(), platform::kMacroObject);
    MacroValue name;
    ASSERT_EQ(platform::MacroGetProperty(*got[i].payload.object, u"StyleName", name), platform::S_OK);
    MacroStringRef text;
    name.ToString(text);
    EXPECT_EQ(std::u16string(text.GetText(), text.GetLength()), i == 0 ? u"first" : u"second");
  }
  walker->Release();
}

}  // namespace
}  // namespace mavo::ovmavo
