// The page decoration setup's defaults in the user's settings: the sides of
// odd pages always, those of even pages only while they are apart.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// Drives the page decoration setup of a live control through macro dispatch, then checks what
// ended up in the user's settings, in the setup's own properties and in the document's decoration
// text stores. SetUp creates the control and fetches one PageDecoSetup object, which the helpers
// share through setup_. Each test loads the setup with GetDocPageDeco or Get, puts properties on
// it, and stores them with RegSystem or Reflect before reading anything back. Tests that look at
// settings first open a TempSettingsHome, so that they see only what they wrote themselves.
class PageDecoDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
    MacroValue v;
    ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PageDecoSetup", v), S_OK);
    ASSERT_EQ(v.Type(), kMacroObject);
    // The value is moved into held_ before its object pointer is taken: v ends with SetUp, while
    // held_ keeps the object for the whole test. setup_ points at the object and not at the
    // vector's element, so it stays usable when FontSize makes held_ grow.
    held_.push_back(std::move(v));
    setup_ = held_.back().payload.object;
  }
  // Runs even when an assertion in SetUp failed, hence the null check on control_. The macro
  // objects in held_ go first, while the control they came from still exists; the window system is
  // reset last, after the control has given up its window.
  void TearDown() override {
    held_.clear();
    if (control_) control_->Release();
    ResetWindowSystemForTests();
  }
  // Gives the method's result as a number, 1 being what the tests expect on success. A failed
  // dispatch is recorded without stopping, so the caller's own comparison still runs.
  std::int32_t Call(std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*setup_, name, kInvokeMethod, nullptr, 0, r), S_OK);
    return r.ToLong();
  }
  // Sets only the centre part of the head; SetSide sets only the left part of the side named. A
  // failed ASSERT in such a helper leaves the helper alone, and the test goes on after the call.
  void SetHead(const std::u16string& text) {
    MacroValue head;
    ASSERT_EQ(MacroGetProperty(*setup_, u"Head", head), S_OK);
    ASSERT_EQ(head.Type(), kMacroObject);
    MacroStringRef s(text.c_str());
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*head.payload.object, u"CenterText", v), S_OK);
  }
  void SetSide(std::u16string_view side, const std::u16string& text) {
    MacroValue h;
    ASSERT_EQ(MacroGetProperty(*setup_, side, h), S_OK);
    ASSERT_EQ(h.Type(), kMacroObject);
    MacroStringRef s(text.c_str());
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*h.payload.object, u"LeftText", v), S_OK);
  }
  void PutOddEven(bool on) {
    MacroValue v;
    v.SetLong(on ? 1 : 0);
    ASSERT_EQ(MacroPutProperty(*setup_, u"OddEven", v), S_OK);
  }

  // Puts all three parts, the empty ones too, so that a text loaded by Get or left by an earlier
  // call does not survive in a part the test wants empty.
  void SetParts(std::u16string_view side, const std::u16string& left, const std::u16string& centre,
                const std::u16string& right) {
    MacroValue h;
    ASSERT_EQ(MacroGetProperty(*setup_, side, h), S_OK);
    ASSERT_EQ(h.Type(), kMacroObject);
    // The first element is spelled std::pair because the loop's element type is deduced from it;
    // the two braced ones after it only convert to that type.
    for (auto [name, text] : {std::pair{u"LeftText", &left}, {u"CenterText", &centre}, {u"RightText", &right}}) {
      MacroStringRef ref(text->c_str());
      MacroValue v;
      v.SetString(ref);
      ASSERT_EQ(MacroPutProperty(*h.payload.object, name, v), S_OK);
    }
  }
  // A member of the document's editing or caret object, as a macro calls it.
  void CallOn(std::u16string_view object, std::u16string_view member, const std::u16string* text = nullptr) {
    MacroValue o;
    ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), object, o), S_OK);
    ASSERT_EQ(o.Type(), kMacroObject);
    MacroValue arg, r;
    MacroStringRef ref(text ? text->c_str() : u"");
    if (text) arg.SetString(ref);
    // Without a text the call passes no argument at all, as InsertPageBreak and JumpStart need; a
    // pointer to an empty string would still count as one argument.
    ASSERT_EQ(MacroCallByName(*o.payload.object, member, kInvokeMethod, text ? &arg : nullptr, text ? 1 : 0, r), S_OK);
  }
  // The odd head as written: its parts and the side's alignment.
  DecoTextParts OddHead(std::int32_t& alignment) {
    DecoTextParts parts;
    CStyleTable* styles = control_->GetDocumentModel()->GetStyleTable();
    // Index 1 is the head of odd pages. The entry holds only the alignment and a store number; the
    // text itself is looked up in the store table. If the lookup fails, the parts come back as
    // constructed and the failure is recorded.
    const PageDecorationEntry& e = styles->DocumentPageStyle().Decorations[1];
    alignment = e.Alignment;
    CTextStore* head = nullptr;
    EXPECT_TRUE(control_->GetTextStoreTable()->GetStore(e.StoreNumber, head));
    if (head) SplitDecoText(*head, parts);
    return parts;
  }

  // The pointer is borrowed: held_ keeps the object until TearDown, so callers never release it. A
  // property that is not an object gives null, which callers check before use.
  IUvraObject* FontSize() {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(*setup_, u"FontSize", v), S_OK);
    if (v.Type() != kMacroObject) return nullptr;
    held_.push_back(std::move(v));
    return held_.back().payload.object;
  }
  static MacroValue Get(IUvraObject& object, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(object, name, v), S_OK);
    return v;
  }
  static std::u16string Text(const MacroValue& v) {
    MacroStringRef s;
    v.ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  }

  HWND frame_{};
  CVantorControl* control_ = nullptr;
  IUvraObject* setup_ = nullptr;
  std::vector<MacroValue> held_;
};

TEST_F(PageDecoDefaultsTest, EvenSubkeysAreWrittenOnlyWhileOddAndEvenAreApart) {
  const struct {
    bool apart;
    bool evenWritten;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    TempSettingsHome fresh;  // each case reads only what it wrote
    ASSERT_EQ(Call(u"GetDocPageDeco"), 1);
    PutOddEven(c.apart);
    SetHead(u"見出し");
    ASSERT_EQ(Call(u"RegSystem"), 1);
    for (const char* key : {"OddTop", "OddBottom", "OddLeft", "OddRight", "EvenTop", "EvenBottom", "EvenLeft", "EvenRight"}) {
      HeaderFooterInfo info;
      bool textRead = false;
      const bool even = std::string(key).starts_with("Even");
      // Odd subkeys must be readable in both cases, even ones only when evenWritten is set. With
      // apart false, "OddTop" gives !false || false, so true, and "EvenTop" gives !true || false,
      // so false: reading it has to fail.
      EXPECT_EQ(ReadHeaderFooterInfo(key, info, textRead), !even || c.evenWritten) << key << " apart " << c.apart;
    }
    HeaderFooterInfo top;
    bool textRead = false;
    ASSERT_TRUE(ReadHeaderFooterInfo("OddTop", top, textRead));
    EXPECT_TRUE(textRead);
    // A centre part alone at alignment 0 is kept between two separators.
    EXPECT_NE(top.text.find(u"見出し"), std::u16string::npos);
    PageDecoCommonInfo common;
    ASSERT_TRUE(ReadPageDecoCommonInfo(common));
    EXPECT_EQ(common.differentOddEven, c.apart ? 1 : 0);
  }
}

// A centre part alone stands alone when the side is centred; where the side
// stays left-aligned (its even pages hold two parts) it goes between two
// separators, so that it still prints in the middle.
TEST_F(PageDecoDefaultsTest, ACentrePartAloneIsWrittenBetweenSeparatorsOnlyOnALeftAlignedSide) {
  const std::u16string first = u"one", second = u"two";
  // Two pages are needed, one odd and one even, because the alignment of the odd head also depends
  // on what the even head holds.
  CallOn(u"Edit", u"Insert", &first);
  CallOn(u"Edit", u"InsertPageBreak");
  CallOn(u"Edit", u"Insert", &second);
  CallOn(u"Cursor", u"JumpStart");
  ASSERT_EQ(Call(u"Get"), 1);
  SetParts(u"Head", u"", u"C", u"");
  ASSERT_EQ(Call(u"Reflect"), 1);
  // Starts at a value neither expectation uses, so an alignment that was not filled in cannot
  // pass.
  std::int32_t alignment = -1;
  DecoTextParts alone = OddHead(alignment);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(alone.separators, 0);
  EXPECT_EQ(alone.parts[0], u"C");

  // Odd and even pages apart: the even head gets a left and a right part.
  CallOn(u"Cursor", u"JumpEnd");
  ASSERT_EQ(Call(u"Get"), 1);
  PutOddEven(true);
  SetParts(u"Head", u"L", u"", u"R");
  ASSERT_EQ(Call(u"Reflect"), 1);
  CallOn(u"Cursor", u"JumpStart");
  // Loads the setup again from page 1 before changing it. The same lone "C" as before now gives
  // alignment 0, since the even head has a left and a right part.
  ASSERT_EQ(Call(u"Get"), 1);
  SetParts(u"Head", u"", u"C", u"");
  ASSERT_EQ(Call(u"Reflect"), 1);
  // With a separator on either side of "C" the text splits into "", "C" and "", whereas without
  // separators the whole text landed in parts[0].
  DecoTextParts between = OddHead(alignment);
  EXPECT_EQ(alignment, 0);
  EXPECT_EQ(between.separators, 2);
  EXPECT_EQ(between.parts[0], u"");
  EXPECT_EQ(between.parts[1], u"C");
  EXPECT_EQ(between.parts[2], u"");
}

// The font choice comes from the user's defaults as a whole: a name that
// finds no font gives every default, the standard font, unset size and
// ratios and size unit 2.
TEST_F(PageDecoDefaultsTest, AFontNameThatFindsNoFontGivesEveryDefault) {
  const struct {
    const char* what;
    std::u16string japanese;
    double size;
    std::int32_t horizontal, vertical, unit;
  } cases[] = {
      {"all readable", u"標準", 500 * 72.0 / 2540.0, 800, 900, 3},
      {"no such font", u"NoSuchFontAnywhere", 0.0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempSettingsHome fresh;
    PageDecoFontDefaults stored;
    // The cases differ only in this name, so every other difference expected below follows from
    // whether the font is found.
    stored.japanese = c.japanese;
    stored.roman = u"欧文ﾌｫﾝﾄ";
    stored.charSize = 500;
    stored.horzRatio = 80;
    stored.vertRatio = 90;
    stored.charSizeUnit = 3;
    ASSERT_TRUE(WritePageDecoFontDefaults(stored));
    ASSERT_EQ(Call(u"GetDocPageDeco"), 1);
    IUvraObject* font = FontSize();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Text(Get(*font, u"__JapaneseFontName")), u"標準");
    EXPECT_EQ(Text(Get(*font, u"__KanaFontName")), u"和文ﾌｫﾝﾄ");
    // Unit 3 marks the readable case. In the other one the stored Roman name is dropped as well,
    // although nothing is wrong with that name itself.
    EXPECT_EQ(Text(Get(*font, u"__RomanFontName")), c.unit == 3 ? u"欧文ﾌｫﾝﾄ" : u"標準");
    // The stored size is in hundredths of a millimetre and the property in points: 500 x 72 / 2540
    // is about 14.17, hence the tolerance. The ratios are stored in percent and shown per mille,
    // 80 as 800.
    EXPECT_NEAR(Get(*font, u"__Size").ToDouble(), c.size, 0.01);
    EXPECT_EQ(Get(*font, u"__HorizontalRatio").ToLong(), c.horizontal);
    EXPECT_EQ(Get(*font, u"__VerticalRatio").ToLong(), c.vertical);
    EXPECT_EQ(Get(*setup_, u"CharSizeUnit").ToLong(), c.unit);
  }
}

// Reflect keeps the font choice as the user's defaults and gives the head's
// characters its size and ratio; RegSystem keeps them as the texts' record.
TEST_F(PageDecoDefaultsTest, TheFontChoiceIsKeptAndGivenToTheDecorationTexts) {
  TempSettingsHome fresh;
  ASSERT_EQ(Call(u"GetDocPageDeco"), 1);
  IUvraObject* font = FontSize();
  ASSERT_NE(font, nullptr);
  MacroValue size, ratio;
  size.SetDouble(12.0);
  ratio.SetLong(800);
  ASSERT_EQ(MacroPutProperty(*font, u"__Size", size), S_OK);
  ASSERT_EQ(MacroPutProperty(*font, u"__HorizontalRatio", ratio), S_OK);
  SetHead(u"頁A1");
  ASSERT_EQ(Call(u"RegSystem"), 1);
  std::uint8_t block[kPageDecoDefaultsSize] = {};
  ASSERT_EQ(ReadPageDecoDefaults(nullptr, block), 1);
  const CharAttr attrInfo = DecodeCharAttr(block);
  // 12 points x 2540 / 72 is 423.3 hundredths of a millimetre, kept as the whole number 423.
  constexpr std::uint16_t kTwelvePoints = 423;
  EXPECT_EQ(attrInfo.charSize, kTwelvePoints);
  EXPECT_EQ(attrInfo.horzRatio, 80);
  EXPECT_EQ(attrInfo.vertRatio, 0) << "an unset ratio stays unset";
  EXPECT_NE(attrInfo.flags & kCharAttrMayDiffer, 0u);
  ASSERT_EQ(Call(u"Reflect"), 1);
  PageDecoFontDefaults kept;
  ASSERT_TRUE(ReadPageDecoFontDefaults(kept));
  EXPECT_EQ(kept.charSize, kTwelvePoints);
  EXPECT_EQ(kept.horzRatio, 80);
  // The same unset ratio has two forms: 0 in the character record read above, kRatioUnset in the
  // font defaults.
  EXPECT_EQ(kept.vertRatio, PageDecoFontDefaults::kRatioUnset);
  EXPECT_EQ(kept.japanese, u"標準");
  // The head of odd pages holds the text, each character with the size and ratio.
  CStyleTable* styles = control_->GetDocumentModel()->GetStyleTable();
  CTextStore* head = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->GetStore(styles->DocumentPageStyle().Decorations[1].StoreNumber, head));
  ASSERT_NE(head, nullptr);
  int characters = 0;
  // Leaves out the store's last unit and skips units that are not among the three typed. The count
  // after the loop keeps the test from passing when none of them is found.
  for (std::int32_t pos = 0; pos < head->Count() - 1; ++pos) {
    char16_t unit = 0;
    ASSERT_EQ(head->ReadUnits(pos, 1, &unit), 1);
    if (unit != u'頁' && unit != u'A' && unit != u'1') continue;
    ++characters;
    CharAttr record;
    ASSERT_TRUE(head->GetCharAttr(pos, record));
    EXPECT_EQ(record.charSize, kTwelvePoints) << pos;
    EXPECT_EQ(record.horzRatio, 80) << pos;
  }
  EXPECT_EQ(characters, 3);
}

// Each side of odd pages goes under its own subkey.
TEST_F(PageDecoDefaultsTest, EachSideOfOddPagesIsKeptUnderItsOwnSubkey) {
  TempSettingsHome fresh;
  ASSERT_EQ(Call(u"GetDocPageDeco"), 1);
  const struct {
    std::u16string_view side;
    const char* key;
    std::u16string text;
  } sides[] = {{u"Head", "OddTop", u"HEADTEXT"},
               {u"Foot", "OddBottom", u"FOOTTEXT"},
               {u"Left", "OddLeft", u"LEFTTEXT"},
               {u"Right", "OddRight", u"RIGHTTEXT"}};
  // All four sides are set before the single RegSystem, each with its own text, so a side stored
  // under another's subkey shows up.
  for (const auto& s : sides) SetSide(s.side, s.text);
  ASSERT_EQ(Call(u"RegSystem"), 1);
  for (const auto& s : sides) {
    SCOPED_TRACE(s.key);
    // Declared inside the loop so that a text read for one side cannot stand in for the next.
    HeaderFooterInfo info;
    bool textRead = false;
    ASSERT_TRUE(ReadHeaderFooterInfo(s.key, info, textRead));
    EXPECT_EQ(info.text, s.text) << "a left part alone is written alone";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
