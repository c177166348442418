#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor-control/editing/edit_children.h"
#include "editor-control/styles/input_unit_classes.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

using Slots = CInputStyle::FontSlots;
constexpr std::uint16_t kNo = CInputStyle::kNoFont;

// Fonts kept as given, each serving the scripts its name says.
class InputStyleSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    japanese_ = Register(u"JapaneseOnly", platform::kTexJapaneseCapable);
    roman_ = Register(u"RomanOnly", platform::kTexRomanCapable);
    both_ = Register(u"Both", platform::kTexJapaneseCapable | platform::kTexRomanCapable);
    symbol_ = Register(u"Symbol", static_cast<std::int32_t>(0x80000000u));
    other_ = Register(u"Other", platform::kTexRomanCapable);
  }
  std::uint16_t Register(std::u16string_view face, std::int32_t scripts) {
    platform::TexFontBlock b;
    b.height = 200;
    b.attributes1 = CFontTable::kKeepUnchangedBits;
    b.attributes2 = scripts;
    std::copy(face.begin(), face.end(), b.faceName);
    std::int16_t id = -1;
    EXPECT_TRUE(fonts_.RegisterFont(id, b));
    return static_cast<std::uint16_t>(id);
  }
  static Slots Make(std::array<std::uint16_t, 4> f, std::array<std::uint8_t, 4> m) {
    Slots s;
    s.fonts = f;
    s.markers = m;
    return s;
  }

  CFontTable fonts_;
  std::uint16_t japanese_ = 0, roman_ = 0, both_ = 0, symbol_ = 0, other_ = 0;
};

TEST_F(InputStyleSlotsTest, AFontIsSpreadOverTheScriptsItServes) {
  const Slots empty;
  const struct {
    const char* name;
    std::uint16_t font;
    bool force;
    int result;
    Slots slots;
  } cases[] = {
      {"no font", kNo, false, 0, empty},
      {"Japanese and Roman", both_, false, 1, Make({both_, both_, both_, both_}, {0, 2, 2, 3})},
      {"Japanese only: no Roman or numeric font", japanese_, false, 1, Make({japanese_, japanese_, kNo, kNo}, {0, 2, 0, 3})},
      {"Roman only", roman_, false, 1, Make({kNo, kNo, roman_, roman_}, {0, 2, 0, 3})},
      {"a symbol font fills nothing", symbol_, false, 0, empty},
      {"unless forced", symbol_, true, 1, Make({kNo, kNo, symbol_, symbol_}, {0, 2, 0, 3})},
  };
  for (const auto& c : cases) {
    Slots slots = Make({1, 2, 3, 4}, {0, 0, 0, 0});
    EXPECT_EQ(CInputStyle::DistributeFont(&fonts_, c.font, slots, c.force), c.result) << c.name;
    EXPECT_EQ(slots, c.slots) << c.name;
  }
}

TEST_F(InputStyleSlotsTest, SlotsFollowTheJapaneseOrTheRomanSlot) {
  CInputStyle style;
  style.SetSlot(roman_, CInputStyle::kSlotRoman);
  EXPECT_EQ(style.Record().fontId, roman_);
  EXPECT_NE(style.Record().flags & kCharAttrMayDiffer, 0u);
  EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotNumeric], roman_) << "numeric follows Roman from the start";
  style.SetSlot(other_, CInputStyle::kSlotNumeric);
  EXPECT_EQ(style.Slots().markers[CInputStyle::kSlotNumeric], CInputStyle::kOwnFont);
  style.SetSlot(roman_, CInputStyle::kSlotRoman);
  EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotNumeric], other_) << "a numeric font of its own stays";
  style.SetSlot(CInputStyle::kFollowRoman, CInputStyle::kSlotNumeric);
  EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotNumeric], roman_);
  EXPECT_EQ(style.Slots().markers[CInputStyle::kSlotNumeric], CInputStyle::kSameAsRoman);
  style.SetSlot(japanese_, CInputStyle::kSlotJapanese);
  EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotKana], japanese_) << "kana follows from the start";
  EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotRoman], roman_) << "Roman has a font of its own now";
  // Roman back onto the Japanese slot: numeric follows Roman and so takes the Japanese font.
  style.SetSlot(CInputStyle::kFollowJapanese, CInputStyle::kSlotRoman);
  EXPECT_EQ(style.Slots(), Make({japanese_, japanese_, japanese_, japanese_}, {0, 2, 2, 3}));
  EXPECT_EQ(style.Record().fontId, japanese_) << "the number the slot took, never the follow mark";
  style.SetSlot(both_, CInputStyle::kSlotJapanese);
  EXPECT_EQ(style.Slots(), Make({both_, both_, both_, both_}, {0, 2, 2, 3})) << "the followers go along";

  // Clearing the Japanese slot empties its followers, and a numeric slot behind a following Roman one.
  style.ClearSlot(CInputStyle::kSlotJapanese);
  EXPECT_EQ(style.Slots(), Make({kNo, kNo, kNo, kNo}, {0, 2, 2, 3}));
  EXPECT_EQ(style.Record().fontId, kNo) << "every slot empty: no font";
  style.SetSlot(other_, CInputStyle::kSlotRoman);
  style.SetSlot(CInputStyle::kFollowRoman, CInputStyle::kSlotNumeric);
  style.SetSlot(japanese_, CInputStyle::kSlotKana);
  style.ClearSlot(CInputStyle::kSlotRoman);
  EXPECT_EQ(style.Slots(), Make({kNo, japanese_, kNo, kNo}, {0, 0, 0, 3}));
  EXPECT_EQ(style.Record().fontId, japanese_) << "a slot still has a font";
  style.ClearSlot(CInputStyle::kAllSlots);
  EXPECT_EQ(style.Slots(), Slots{});
  EXPECT_EQ(style.Record().fontId, kNo);
  style.SetSlot(kNo, CInputStyle::kSlotJapanese);
  EXPECT_EQ(style.Slots(), Slots{}) << "no font into empty slots only unsets the record's";
}

TEST_F(InputStyleSlotsTest, TypedUnitsTakeTheFontOfTheirScriptWhereItCanShowThem) {
  CInputStyle style;
  const std::u16string typed = u"a1あ漢α";
  std::array<CharAttr, 5> out{};
  CharAttr caret = kDefaultCharAttr;
  caret.fontId = roman_;
  EXPECT_EQ(style.BuildInputRecords(&fonts_, typed.data(), typed.size(), out.data(), caret), 0)
      << "without a pending font nothing is told";
  for (const CharAttr& r : out) EXPECT_EQ(r, style.Record()) << "no pending font: the pending record";

  // A Roman-only font over all slots: Japanese text gets no font of its own.
  Slots slots = style.Slots();
  ASSERT_EQ(CInputStyle::DistributeFont(&fonts_, roman_, slots, true), 1);
  style.SetSlots(slots);
  CharAttr record = style.Record();
  record.fontId = roman_;
  style.SetRecord(record);
  EXPECT_EQ(style.BuildInputRecords(&fonts_, typed.data(), typed.size(), out.data(), caret), CInputStyle::kFontEvents)
      << "the caret's font, and the last unit has none";
  const std::uint16_t want[] = {roman_, roman_, kNo, kNo, kNo};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].fontId, want[i]) << i;
  // Font events by the caret's record against the last unit built.
  struct EventCase {
    const char16_t* typed;
    std::uint16_t caretFont;
    std::uint16_t events;
  };
  const EventCase events[] = {
      {u"a", roman_, 0},                             // the same font
      {u"a", other_, CInputStyle::kFontEvents},      // another one
      {u"a", kNo, 0},                                // the caret has none: nothing to tell
      {u"漢a", roman_, 0},                           // the last unit decides
      {u"a漢", roman_, CInputStyle::kFontEvents},    // an unset font differs
  };
  for (const EventCase& c : events) {
    const std::u16string units = c.typed;
    std::array<CharAttr, 2> two{};
    CharAttr at = kDefaultCharAttr;
    at.fontId = c.caretFont;
    EXPECT_EQ(style.BuildInputRecords(&fonts_, units.data(), units.size(), two.data(), at), c.events)
        << static_cast<int>(units.size()) << " " << c.caretFont;
  }

  // Own Roman and numeric fonts; a Roman-only font in the kana slot cannot show kana.
  style.SetSlot(both_, CInputStyle::kSlotJapanese);
  style.SetSlot(other_, CInputStyle::kSlotNumeric);
  style.SetSlot(roman_, CInputStyle::kSlotKana);
  static_cast<void>(style.BuildInputRecords(&fonts_, typed.data(), typed.size(), out.data(), caret));
  const std::uint16_t mixed[] = {roman_, other_, kNo, both_, kNo};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].fontId, mixed[i]) << i;
  EXPECT_NE(out[3].flags & kCharAttrMayDiffer, 0u);
}

TEST_F(InputStyleSlotsTest, ARefreshSpreadsTheCaretsFontOrKeepsTheHeldOnesOwn) {
  CInputStyle style;
  CharAttr input = kDefaultCharAttr;
  input.fontId = japanese_;
  input.charSize = 300;
  input.charColor = 0xFF;
  static_cast<void>(style.Refresh(false, input, 0xFFFF, &fonts_));
  EXPECT_EQ(style.Slots(), Make({japanese_, japanese_, kNo, kNo}, {0, 2, 0, 3}));
  input.fontId = symbol_;
  static_cast<void>(style.Refresh(false, input, 0xFFFF, &fonts_));
  EXPECT_EQ(style.Record().fontId, kNo) << "a font that fills no slot leaves none";
  EXPECT_EQ(style.Slots(), Slots{});

  input.fontId = both_;
  static_cast<void>(style.Refresh(false, input, 0xFFFF, &fonts_));
  // Held: the text's decorations come, the size, ratios and font stay.
  CharAttr next = kDefaultCharAttr;
  next.charSize = 500;
  next.fontId = roman_;
  next.horzRatio = 50;
  static_cast<void>(style.Refresh(true, next, 0xFFFF, &fonts_));
  EXPECT_EQ(style.Record().charSize, 300);
  EXPECT_EQ(style.Record().fontId, both_);
  EXPECT_EQ(style.Record().horzRatio, 0);
  EXPECT_EQ(style.Record().charColor, 0xFFFFFFFFu);
  EXPECT_EQ(style.EventItemsChanged(), 1u << CInputStyle::kEvCharColor);
}

// Text inserted with a text position's attributes: held, the input style's
// size, ratios, font and slots go over the source; otherwise the source's
// own font, spread over the slots, decides and gives each script's font.
TEST_F(InputStyleSlotsTest, TextTakesTheSourceRecordWithTheHeldOrItsOwnSlots) {
  const std::u16string text = u"a1漢";
  std::array<CharAttr, 3> out{};
  CharAttr source = kDefaultCharAttr;
  source.charColor = 0xFF;
  source.charSize = 400;

  CInputStyle style;
  CharAttr pending = kDefaultCharAttr;
  pending.charSize = 300;
  pending.horzRatio = 50;
  pending.flags = 0x2u | kCharAttrMayDiffer;  // adjustment on
  style.SetRecord(pending);
  // No pending font: every character takes the effective record unchanged.
  style.BuildRecordsForText(&fonts_, true, source, text.data(), text.size(), out.data());
  CharAttr effective = source;
  effective.charSize = 300;
  effective.horzRatio = 50;
  effective.flags = 0x2u;
  for (const CharAttr& r : out) EXPECT_EQ(r, effective);

  // Held Roman and numeric slots of their own: a letter and a digit each take theirs.
  style.SetSlot(roman_, CInputStyle::kSlotRoman);
  style.SetSlot(other_, CInputStyle::kSlotNumeric);
  style.BuildRecordsForText(&fonts_, true, source, text.data(), text.size(), out.data());
  EXPECT_EQ(out[0].fontId, roman_);
  EXPECT_EQ(out[1].fontId, other_);
  EXPECT_EQ(out[2].fontId, kNo) << "no Japanese slot";
  EXPECT_EQ(out[0].charColor, 0xFFu) << "the rest is the source's";
  EXPECT_EQ(out[0].charSize, 300);
  // The numeric slot following the Roman one: both take the Roman font.
  style.SetSlot(CInputStyle::kFollowRoman, CInputStyle::kSlotNumeric);
  style.BuildRecordsForText(&fonts_, true, source, text.data(), text.size(), out.data());
  EXPECT_EQ(out[0].fontId, roman_);
  EXPECT_EQ(out[1].fontId, roman_);

  // Not held: the source's own font decides and gives, whatever the pending slots hold.
  source.fontId = both_;
  style.BuildRecordsForText(&fonts_, false, source, text.data(), text.size(), out.data());
  for (const CharAttr& r : out) EXPECT_EQ(r.fontId, both_);
  EXPECT_EQ(out[0].charSize, 400) << "the source's size";
  source.fontId = japanese_;
  style.BuildRecordsForText(&fonts_, false, source, text.data(), text.size(), out.data());
  EXPECT_EQ(out[0].fontId, kNo) << "a Japanese-only font gives a Roman letter none, though a pending slot has one";
  EXPECT_EQ(out[1].fontId, kNo);
  EXPECT_EQ(out[2].fontId, japanese_);
  source.fontId = kNo;
  style.BuildRecordsForText(&fonts_, false, source, text.data(), text.size(), out.data());
  for (const CharAttr& r : out) EXPECT_EQ(r, source) << "no font: the source as it is";
}

// A refresh compares each item the last notified record lacked with what the
// host was last told of the text at the caret, and tells each change once.
TEST_F(InputStyleSlotsTest, ARefreshTellsWhatChangedSinceTheLastReport) {
  CInputStyle style;
  CharAttr plain = kDefaultCharAttr;
  CharAttr underlined = kDefaultCharAttr;
  CharAttrRef(underlined).SetUnderline(3);
  static_cast<void>(style.Refresh(false, plain, plain, 0, &fonts_));
  static_cast<void>(style.Refresh(false, plain, plain, 0, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 0) << "told already";
  static_cast<void>(style.Refresh(false, plain, underlined, 0, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 1u << CInputStyle::kEvUnderLine) << "the text at the caret changed";
  static_cast<void>(style.Refresh(false, plain, underlined, 0, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 0);
  // The record's own value against the last notified one.
  static_cast<void>(style.Refresh(false, underlined, underlined, 0, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 1u << CInputStyle::kEvUnderLine);
  CharAttr sized = plain;
  sized.charSize = 500;
  static_cast<void>(style.Refresh(true, plain, sized, 0, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 1u << CInputStyle::kEvUnderLine) << "held: no size is told";
  static_cast<void>(style.Refresh(false, plain, sized, 7, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), (1u << CInputStyle::kEvPoint) | (1u << CInputStyle::kEvParagraphStyle));
  // The font in force at the caret: the slot of the text's script when the record has a font.
  CharAttr japaneseText = plain;
  japaneseText.fontId = japanese_;
  static_cast<void>(style.Refresh(false, plain, japaneseText, 7, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), CInputStyle::kFontEvents | (1u << CInputStyle::kEvPoint));
  static_cast<void>(style.Refresh(false, japaneseText, japaneseText, 7, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), CInputStyle::kFontEvents) << "the record's font";
  static_cast<void>(style.Refresh(false, japaneseText, japaneseText, 7, &fonts_));
  EXPECT_EQ(style.EventItemsChanged(), 0);
}

// Records of text that takes a given record: each unit keeps its own font or
// takes the source's where the font serves its script; a tab and the other
// special units drop what the source gives characters alone.
TEST_F(InputStyleSlotsTest, InsertedTextTakesTheSourceRecordWithTheFontItsScriptAllows) {
  const CAttrTextUnitClasses classes;
  CharAttr source = kDefaultCharAttr;
  source.fontId = roman_;
  source.charSize = 500;
  source.horzRatio = 50;
  source.charSpace = 40;
  source.baseShift = -20;
  source.charColor = 0xFF;
  // Adjustment on, relative spacing, base position, shift, switches 20-21 and
  // 22-23, bold and italic on, set.
  source.flags = 0x2u | 0x100u | 0x800u | 0x1000u | (3u << 20) | (1u << 22) | (1u << 26) | (1u << 28) |
                 kCharAttrMayDiffer;
  const std::u16string units = u"a1漢か\t\x04\x02漢";
  std::vector<CharAttr> records(units.size(), kDefaultCharAttr);
  records[7].fontId = japanese_;  // a unit with a font of its own

  ASSERT_EQ(CInputStyle::ApplyScriptFonts(classes, &fonts_, source, units.data(), units.size(), records.data()), 1);
  CharAttr noFont = source;
  noFont.fontId = kNo;
  CharAttr tab = noFont;
  tab.charSize = 0;
  tab.horzRatio = 0;
  tab.charSpace = 0;
  tab.baseShift = 0;
  tab.flags = (1u << 22) | kCharAttrMayDiffer;  // only the switch at 22-23 and the set bit stay
  CharAttr four = kDefaultCharAttr;
  four.flags = (2u << 20) | (1u << 22) | kCharAttrMayDiffer;
  CharAttr own = source;
  own.fontId = japanese_;
  const struct {
    const char* name;
    CharAttr want;
  } cases[] = {
      {"a Roman letter takes the Roman font", source},
      {"a digit takes it too", source},
      {"a kanji takes no font from a Roman-only font", noFont},
      {"nor does a kana", noFont},
      {"a tab keeps no size, ratio, spacing, shift or style", tab},
      {"unit 4 is a default record with the two switches carried over", four},
      {"another special unit is a default record", kDefaultCharAttr},
      {"a unit with its own font keeps it", own},
  };
  for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(records[i], cases[i].want) << cases[i].name;
  EXPECT_EQ(CInputStyle::ApplyScriptFonts(classes, &fonts_, source, units.data(), units.size(), records.data()), 0)
      << "records already adapted do not change";

  // A source font that serves Japanese gives the kanji and the kana theirs.
  source.fontId = japanese_;
  std::fill(records.begin(), records.end(), kDefaultCharAttr);
  ASSERT_EQ(CInputStyle::ApplyScriptFonts(classes, &fonts_, source, units.data(), 4, records.data()), 1);
  EXPECT_EQ(records[0].fontId, kNo);
  EXPECT_EQ(records[1].fontId, kNo);
  EXPECT_EQ(records[2].fontId, japanese_);
  EXPECT_EQ(records[3].fontId, japanese_);
}

// A face chosen at the caret: the record it gives has the face's font, and
// the pending record and slots take it unless the caret keeps them.
TEST_F(InputStyleSlotsTest, AFaceChosenAtTheCaretGivesItsFontAndSpreadsItUnlessKept) {
  CInputStyle style;
  CharAttr out;
  CharAttr pending = kDefaultCharAttr;
  pending.charSize = 300;
  style.SetRecord(pending);
  ASSERT_EQ(style.SetFontByName(&fonts_, u"RomanOnly", 0, out), 1);
  EXPECT_EQ(out.fontId, roman_);
  EXPECT_EQ(out.charSize, 300) << "the pending record with the face's font";
  EXPECT_EQ(style.Record().fontId, roman_);
  EXPECT_EQ(style.Slots(), Make({kNo, kNo, roman_, roman_}, {0, 2, 0, 3}));

  const struct {
    const char* name;
    std::uint32_t state;
  } kept[] = {{"held", 0x1}, {"the character at the caret", 0x4}, {"no reference character", 0x8}};
  for (const auto& k : kept) {
    ASSERT_EQ(style.SetFontByName(&fonts_, u"JapaneseOnly", k.state, out), 1) << k.name;
    EXPECT_EQ(out.fontId, japanese_) << k.name;
    EXPECT_EQ(style.Record().fontId, roman_) << k.name;
    EXPECT_EQ(style.Slots().fonts[CInputStyle::kSlotRoman], roman_) << k.name;
  }

  // A symbol font fills no slot: the pending record is left without a font.
  ASSERT_EQ(style.SetFontByName(&fonts_, u"Symbol", 0, out), 1);
  EXPECT_EQ(out.fontId, symbol_);
  EXPECT_EQ(style.Record().fontId, kNo);
  EXPECT_EQ(style.Slots(), Slots{});

  // A face the table lacks but the text library knows is registered.
  std::int16_t id = -1;
  ASSERT_FALSE(fonts_.FindFontByName(u"Times New Roman", id));
  ASSERT_EQ(style.SetFontByName(&fonts_, u"Times New Roman", 0, out), 1);
  ASSERT_TRUE(fonts_.FindFontByName(u"Times New Roman", id));
  EXPECT_EQ(out.fontId, static_cast<std::uint16_t>(id));
  EXPECT_EQ(style.Record().fontId, static_cast<std::uint16_t>(id));

  // An unknown face gives no font, and the pending font goes with it.
  EXPECT_EQ(style.SetFontByName(&fonts_, u"No Such Face", 0, out), 0);
  EXPECT_EQ(out.fontId, kNo);
  EXPECT_EQ(style.Record().fontId, kNo);
  EXPECT_EQ(style.Slots(), Slots{});
}

}  // namespace
}  // namespace mavo::ovmavo
