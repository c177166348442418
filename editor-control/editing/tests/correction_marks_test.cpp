/*
 * Checks correction marks on three levels: the payload bytes stored in a mark, the look given to
 * marked characters, and the marks themselves in a text. In a recording document typed text is
 * wrapped in an insertion mark, type 65, and deleted text stays inside a deletion mark, type 66.
 * Each mark carries the correctors' names and a time taken from the host's settings and clock, and
 * neighbouring edits join one mark and restamp it. Accepting or rejecting a mark then settles
 * whether its text stays and removes the mark.
 */
#include "editor-control/editing/correction_marks.h"

#include <gtest/gtest.h>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::testing {
namespace {

constexpr MarkTime kTime{2026, 12, 14, 1, 9, 30, 5};

// Reads one 16-bit unit with the low byte first, so the bytes FF 00 give 0x00FF.
std::uint16_t Unit(const MarkPayload& p, int i) { return static_cast<std::uint16_t>(p[2 * i] | (p[2 * i + 1] << 8)); }

TEST(MarkPayloadTest, WithoutSettingsOnlyTheFixedUnitsAreSet) {
  // Without settings the kind makes no difference, and the time passed in is not written either.
  for (int kind : {0, 1}) {
    const MarkPayload p = BuildMarkPayload(nullptr, kind, kTime);
    for (int i = 0; i < correction::kPayloadUnits; ++i) {
      const std::uint16_t expected = i == 0 || i == 3 ? 0x00FF : i == 2 ? 1 : 0;
      EXPECT_EQ(Unit(p, i), expected) << "kind " << kind << " unit " << i;
    }
  }
}

TEST(MarkPayloadTest, SettingsGiveTheLookTheCorrectorAndTheTime) {
  CorrectionSettings s;
  s.corrector = u"Ann";
  s.insertCharColor = 0x00112233;
  s.insertUnderLineType = 2;
  s.insertUnderLineColor = 0x00445566;
  s.deleteStrikeThroughType = 3;
  s.deleteStrikeThroughColor = 0x00778899;
  MarkPayload expected{};
  // Colours are stored low byte first: 0x00112233 becomes 33 22 11 00. Four bytes of character
  // colour, two of line type and four of line colour put the corrector's name at byte 10.
  const std::uint8_t insertion[] = {0x33, 0x22, 0x11, 0x00, 2, 0, 0x66, 0x55, 0x44, 0x00, 'A', 0, 'n', 0, 'n', 0};
  std::copy(std::begin(insertion), std::end(insertion), expected.begin());
  // The year is stored as years since 1900 after a zero byte, so 2026 gives 126. The time starts
  // at byte 138, which leaves the names bytes 10 to 137, or 64 units.
  const std::uint8_t time[] = {0, 126, 12, 14, 1, 9, 30, 5, 0, 0};
  std::copy(std::begin(time), std::end(time), expected.begin() + 138);
  EXPECT_EQ(BuildMarkPayload(&s, 0, kTime), expected);
  const std::uint8_t deletion[] = {0, 0, 0, 0, 3, 0, 0x99, 0x88, 0x77, 0x00};
  // Only the first ten bytes are overwritten; the name and the time are the same for both kinds. A
  // deletion has no character colour, so its first four bytes are zero.
  std::copy(std::begin(deletion), std::end(deletion), expected.begin());
  EXPECT_EQ(BuildMarkPayload(&s, 1, kTime), expected);
}

TEST(MarkPayloadTest, StampingAddsTheCorrectorOnceAndKeepsTheListInsideItsField) {
  CorrectionSettings s;
  struct Case {
    const char* name;
    std::u16string list;
    std::u16string corrector;
    std::u16string after;
  };
  // The names may take 63 units. Sixty, a comma and "ab" make exactly 63 and fit; with sixty-one
  // the sum is 64, and the list is not cut but gives way to the new name.
  const std::u16string sixty(60, u'x');
  const std::u16string sixtyOne(61, u'x');
  const std::u16string sixtyFour(64, u'y');
  const Case cases[] = {
      {"appended", u"Ann", u"Bob", u"Ann,Bob"},
      {"already there", u"Ann,Bob", u"Bob", u"Ann,Bob"},
      {"a name inside another is not the name", u"Bobby", u"Bob", u"Bobby,Bob"},
      {"fits in 63 units", sixty, u"ab", sixty + u",ab"},
      {"64 units would reach the time: replaced", sixtyOne, u"ab", u"ab"},
      {"a name of 64 units is cut to 63", u"Ann", sixtyFour, sixtyFour.substr(0, 63)},
  };
  for (const Case& c : cases) {
    s.corrector = c.list;
    // Built with an empty time, so the time bytes checked below can only come from StampMark.
    MarkPayload p = BuildMarkPayload(&s, 0, MarkTime{});
    StampMark(p, c.corrector, kTime);
    EXPECT_EQ(MarkCorrectors(p), c.after) << c.name;
    // The first byte behind the name field; a list that ran over its end would show here.
    EXPECT_EQ(p[138], 0) << c.name;
    EXPECT_EQ(p[139], 126) << c.name << ": the year stays";
    EXPECT_EQ(p[145], 5) << c.name;
  }
}

TEST(MarkLookTest, InsertionAndDeletionLooksAreSetAndCleared) {
  CorrectionSettings s;
  s.insertUnderLineType = 2;
  s.insertUnderLineColor = 0x10;
  s.insertCharColor = 0x20;
  s.deleteStrikeThroughType = 3;
  s.deleteStrikeThroughColor = 0x30;
  CharAttr r[2];
  r[0].fontId = 7;
  r[0].charSize = 500;
  r[1] = r[0];
  // Without settings no look can be given: the answer is false and the records stay as they were.
  EXPECT_FALSE(ApplyCorrectionLook(nullptr, r, 2, correction::kInsertionLook));
  EXPECT_EQ(r[0].charSize, 500);
  ASSERT_TRUE(ApplyCorrectionLook(&s, &r[0], 1, correction::kInsertionLook));
  ASSERT_TRUE(ApplyCorrectionLook(&s, &r[1], 1, correction::kInsertionLookKeepFont));
  EXPECT_EQ(r[0].charSize, 0) << "the insertion look starts from the default record";
  EXPECT_EQ(r[0].fontId, 0xFFFF);
  EXPECT_EQ(r[1].fontId, 7) << "the keep-font variant";
  // The second argument picks the decoration, 0 for underline and 2 for strikeout; -1 means the
  // record does not give one.
  EXPECT_EQ(CharAttrRef::GivenDecoration(r[0], 0), 2);
  EXPECT_EQ(r[0].decoColor, 0x10u);
  EXPECT_EQ(r[0].charColor, 0x20u);
  EXPECT_NE(r[0].flags & 0x80000000u, 0u);
  // The count of 1 limits this to r[0]. Clearing puts the colours back to 0xFFFFFFFF, the value of
  // a colour that is not set.
  ClearCorrectionLook(r, 1, correction::kInsertionMark);
  EXPECT_EQ(CharAttrRef::GivenDecoration(r[0], 0), -1);
  EXPECT_EQ(r[0].decoColor, 0xFFFFFFFFu);
  EXPECT_EQ(r[0].charColor, 0xFFFFFFFFu);

  CharAttr d;
  d.charSize = 500;
  // A deletion look is laid over the existing record, so the size of 500 has to survive both this
  // and the clearing below.
  ASSERT_TRUE(ApplyCorrectionLook(&s, &d, 1, correction::kDeletionLook));
  EXPECT_EQ(d.charSize, 500) << "deleted text keeps its record";
  EXPECT_EQ(CharAttrRef::GivenDecoration(d, 2), 3);
  EXPECT_EQ(d.decoColor, 0x30u);
  ClearCorrectionLook(&d, 1, correction::kDeletionMark);
  EXPECT_EQ(CharAttrRef::GivenDecoration(d, 2), -1);
  EXPECT_EQ(d.decoration & 0x0F00, 0);
  EXPECT_EQ(d.charSize, 500);
}

TEST(MarkLookTest, CommonAttributesKeepWhatBothRecordsSetAlike) {
  CharAttr a;
  CharAttr b;
  a.charSize = b.charSize = 400;
  a.fontId = 3;
  b.fontId = 4;
  CharAttrRef(a).SetUnderline(1);
  CharAttrRef(b).SetUnderline(1);
  CharAttrRef(a).SetStrikeout(2);
  // Size 400 and underline 1 are the same in both and stay. The font ids 3 and 4 differ, so the
  // result has the unset id 0xFFFF, and the strikeout is dropped because only one record gives it.
  const CharAttr c = CommonAttributes(a, b);
  EXPECT_EQ(c.charSize, 400);
  EXPECT_EQ(c.fontId, 0xFFFF);
  EXPECT_EQ(CharAttrRef::GivenDecoration(c, 0), 1);
  EXPECT_EQ(CharAttrRef::GivenDecoration(c, 2), -1);
}

// ---- Marks in a text --------------------------------------------------------------------

class CorrectionMarksTest : public EditEngineFixture {
 protected:
  // Recording is switched on after the text is built, so the given text starts out without marks.
  void BuildRecording(const std::u16string& text) {
    Build(text);
    host.documentFlags = 0x2;
    host.hasCorrection = true;
    host.correction.corrector = u"Ann";
  }
  CTextInput& Input() { return *engine->GetTextInput(); }
  CEditCaret& Caret() { return *engine->GetCaret(); }
  void Place(std::int32_t column, std::int32_t line) { ASSERT_EQ(Caret().SetLocation(column, line, 0), 1); }
  CTextElements Elements() { return CTextElements(mainText()); }
  // Marks of the main text: position, type and shown content.
  struct Mark {
    std::int32_t position;
    std::uint16_t type;
    std::u16string content;
    friend bool operator==(const Mark&, const Mark&) = default;
  };
  // Walks the elements from the start and keeps those of types 65 and 66. The content lies between
  // a part's opening tag of 7 units and its closing tag of 5. With the part at 86 and its end at
  // 100, the closing tag starts at 95, and 95 - 86 - 7 gives the two units at 93.
  std::vector<Mark> Marks() {
    std::vector<Mark> out;
    CTextElements e = Elements();
    std::int32_t pos = 0;
    while (e.FindNextElement(pos, -1)) {
      const std::uint16_t type = e.GetElementType(pos);
      if (type == 65 || type == 66) {
        const std::int32_t open = e.FindPart(pos, 0);
        const std::int32_t close = e.GetPartEnd(open) - 5;
        const std::u16string all = Text();
        out.push_back({pos, type, all.substr(static_cast<std::size_t>(open + 7), static_cast<std::size_t>(close - open - 7))});
      }
      // Going on by one unit and not by the element's length also finds elements inside this one.
      ++pos;
    }
    return out;
  }
  MarkPayload PayloadAt(std::int32_t position) {
    CEditText text(engine);
    CCorrectionMarks marks(text);
    MarkPayload p{};
    // On failure the test is marked as failed, but the caller still gets a payload to compare.
    EXPECT_TRUE(marks.ReadPayload(position, p));
    return p;
  }
  // The text without the marks' tags.
  std::u16string Plain() {
    // Units 28 and 30 start a tag. For an element the whole header is skipped, payload included,
    // since payload units would otherwise be read as text. A tag that cannot be read, or has no
    // length, ends the walk with the text so far, as the index would not move on.
    std::u16string out;
    const std::u16string all = Text();
    for (std::size_t i = 0; i < all.size();) {
      int kind = 0;
      std::int32_t length = 0;
      if (all[i] == 28 || all[i] == 30) {
        if (!GetTagKindAndLength(all.data() + i, all.size() - i, kind, length) || length < 1) return out;
        if (kind == tag::kElementKind) {
          CTextElements e = Elements();
          length = e.GetElementHeaderLength(static_cast<std::int32_t>(i));
        }
        i += static_cast<std::size_t>(length);
        continue;
      }
      out.push_back(all[i++]);
    }
    return out;
  }
};

TEST_F(CorrectionMarksTest, TwoTypedCharactersMakeOneInsertionMarkWithTheSecondsTime) {
  BuildRecording(u"abcd");
  Place(2, 0);
  const char16_t x = u'X';
  const char16_t y = u'Y';
  EXPECT_EQ(engine->InputChars(&x, 1, 0), 1);
  // A later second for the second character shows whether the mark keeps the first time or takes
  // the new one.
  host.markTime.second = 42;
  EXPECT_EQ(engine->InputChars(&y, 1, 0), 1);
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].type, 65);
  EXPECT_EQ(marks[0].content, u"XY");
  EXPECT_EQ(Plain(), u"abXYcd");
  std::uint32_t flags = 0;
  ASSERT_TRUE(Elements().GetElementFlags(marks[0].position, flags));
  EXPECT_EQ(flags, correction::kMarkFlags);
  const MarkPayload p = PayloadAt(marks[0].position);
  EXPECT_EQ(p[145], 42) << "the second character restamped the mark";
  EXPECT_EQ(MarkCorrectors(p), u"Ann");
  CharAttr r;
  // The content starts 12 + 74 + 7 units into the mark: the front of the header, the 74 payload
  // units (148 bytes) and the opening tag. One more is the Y, so this checks the second character.
  ASSERT_TRUE(Input().GetAccess()->GetCharAttr(marks[0].position + 12 + 74 + 7 + 1, r));
  EXPECT_EQ(CharAttrRef::GivenDecoration(r, 0), 1) << "the insertion look";
}

TEST_F(CorrectionMarksTest, ThreeDeletionsMakeOneDeletionMarkAndTheMiddleUnitSplitsIt) {
  BuildRecording(u"abcdef");
  Place(1, 0);
  // While recording, Delete keeps the units in the text and only marks them. The next deletion
  // extends the mark from "b" to "bcd" and stamps it with minute 31, found in byte 144.
  EXPECT_EQ(Input().Delete(Caret(), 1), 1);
  host.markTime.minute = 31;
  EXPECT_EQ(Input().Delete(Caret(), 2), 1);
  std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].type, 66);
  EXPECT_EQ(marks[0].content, u"bcd");
  EXPECT_EQ(Plain(), u"abcdef") << "deleted text stays";
  const MarkPayload before = PayloadAt(marks[0].position);
  EXPECT_EQ(before[144], 31);

  // Take "c" out: two marks over "b" and "d" with the same payload.
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  // The first content unit is "b", so adding 1 to its place gives "c".
  const std::int32_t unit = marks[0].position + 12 + 74 + 7 + 1;
  // Unmarking works with columns of the line chosen by SetLine, so the text position has to be
  // translated first.
  const std::int32_t column = text.FindColumnOfPosition(unit, false, false);
  ASSERT_GE(column, 0);
  CCorrectionMarks cm(text);
  EXPECT_GE(cm.UnmarkDeletedAtColumn(column, 1), 0);
  marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].content, u"b");
  EXPECT_EQ(marks[1].content, u"d");
  EXPECT_EQ(PayloadAt(marks[0].position), before);
  EXPECT_EQ(PayloadAt(marks[1].position), before);
  EXPECT_EQ(Plain(), u"abcdef");
}

TEST_F(CorrectionMarksTest, TypingAtTheStartOfAContinuedLineGrowsTheMarkBeforeIt) {
  // Ten full-width characters fill a line.
  BuildRecording(std::u16string(12, u'\u3042') + u"\n\u3042");
  Place(9, 0);
  const char16_t first = u'\u3044';
  const char16_t second = u'\u3046';
  ASSERT_EQ(engine->InputChars(&first, 1, 0), 1);
  ASSERT_EQ(Marks().size(), 1u);
  // The mark fills line 0's last column; the caret stands at the start of line 1.
  ASSERT_EQ(Caret().GetLine(), 1);
  ASSERT_EQ(Caret().GetColumn(), 0);
  ASSERT_EQ(engine->InputChars(&second, 1, 0), 1);
  std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 1u) << "the line before goes on in this one";
  EXPECT_EQ(marks[0].content, u"\u3044\u3046");

  // A line that starts a paragraph does not join the line before it.
  Place(0, 2);
  const char16_t third = u'\u3048';
  ASSERT_EQ(engine->InputChars(&third, 1, 0), 1);
  EXPECT_EQ(Marks().size(), 2u);
}

TEST_F(CorrectionMarksTest, AcceptingAndCancellingResolveMarks) {
  BuildRecording(u"abcdef");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  CCorrectionMarks cm(text);
  // The look and the mark are separate steps, look first. Rejecting the deletion has to undo both,
  // which the strikeout check below confirms.
  ASSERT_EQ(cm.ApplyCorrectionLookToSpan(1, 2, correction::kDeletionLook), 2);
  ASSERT_GT(cm.MarkDeleted(1, 2, true), 0);
  ASSERT_EQ(Marks().size(), 1u);
  const std::int32_t at = Marks()[0].position;

  // Cancelling the deletion restores the text without the strike-through.
  EXPECT_EQ(cm.RejectCorrectionAt(at), 1);
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(Text(), u"abcdef");
  CharAttr r;
  ASSERT_TRUE(text.GetAccess()->GetCharAttr(1, r));
  EXPECT_EQ(CharAttrRef::GivenDecoration(r, 2), -1);

  // Accepting a deletion removes its text.
  ASSERT_GT(cm.MarkDeleted(1, 2, true), 0);
  // The position is looked up again for each mark, because every accepted or rejected mark moves
  // the text behind it.
  EXPECT_EQ(cm.AcceptCorrectionAt(Marks()[0].position), 1);
  EXPECT_EQ(Text(), u"adef");

  // Accepting an insertion keeps its text, cancelling one removes it.
  const char16_t xy[] = u"XY";
  CharAttr records[2];
  ASSERT_TRUE(cm.ApplyLook(records, 2, correction::kInsertionLook));
  // The answer also counts the tags and payload of the new mark, so it is more than the two units
  // handed in.
  ASSERT_GT(cm.InsertCorrectedUnits(1, 2, xy, records, true), 2);
  EXPECT_EQ(cm.AcceptCorrectionAt(Marks()[0].position), 1);
  EXPECT_EQ(Text(), u"aXYdef");
  ASSERT_TRUE(text.GetAccess()->GetCharAttr(1, r));
  EXPECT_EQ(CharAttrRef::GivenDecoration(r, 0), -1) << "the look went with the mark";
  ASSERT_GT(cm.InsertCorrectedUnits(0, 2, xy, records, true), 2);
  EXPECT_EQ(cm.RejectCorrectionAt(Marks()[0].position), 1);
  EXPECT_EQ(Text(), u"aXYdef");
  // Position 2 now holds plain text, and a place without a mark answers 0.
  EXPECT_EQ(cm.RejectCorrectionAt(2), 0) << "no mark there";
}

TEST_F(CorrectionMarksTest, TheCorrectorsOwnMarksAndSearch) {
  BuildRecording(u"abcdef");
  CEditText text(engine);
  ASSERT_EQ(text.SetLine(0), 0);
  {
    CCorrectionMarks cm(text);
    // Marked from back to front, so the units this mark adds all stand behind the place of the
    // next one. In the list below the deletion therefore comes first, though it was made second.
    ASSERT_GT(cm.MarkInserted(4, 1, true), 0);
    ASSERT_GT(cm.MarkDeleted(1, 1, true), 0);
  }
  const std::vector<Mark> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  CCorrectionMarks cm(text);
  EXPECT_TRUE(cm.IsOwnMark(marks[0].position));
  host.correction.corrector = u"Bob";
  // A new object is made after the corrector has changed; it acts for Bob, who is not yet named in
  // Ann's mark.
  CCorrectionMarks other(text);
  EXPECT_FALSE(other.IsOwnMark(marks[0].position));
  // Restamping adds Bob behind Ann instead of replacing her, and that entry makes the mark his own
  // as well.
  EXPECT_EQ(other.RestampMark(marks[0].position), 1);
  EXPECT_TRUE(other.IsOwnMark(marks[0].position));
  EXPECT_EQ(MarkCorrectors(PayloadAt(marks[0].position)), u"Ann,Bob");
  const std::int32_t end = static_cast<std::int32_t>(Text().size());
  // The last argument picks the first or the last mark in the range. Starting one unit behind the
  // second mark's beginning finds nothing, as a mark is found by its start.
  EXPECT_EQ(cm.FindCorrectionMark(0, end, false), marks[0].position);
  EXPECT_EQ(cm.FindCorrectionMark(0, end, true), marks[1].position);
  EXPECT_EQ(cm.FindCorrectionMark(marks[1].position + 1, end, false), -1);
}


TEST_F(CorrectionMarksTest, TheCaretMembersInsertAndResolveMarks) {
  BuildRecording(u"abcdef");
  Place(1, 0);
  // A string of 256 units is refused as a whole, and the text stays untouched.
  EXPECT_EQ(CorrectionInsertAtCaret(*engine, std::u16string(256, u'x')), correction_member::kStringTooLong);
  EXPECT_EQ(Text(), u"abcdef");
  // The two calls answer differently: inserting gives 0 for success, while resolving gives 1 when
  // a mark was resolved and 0 when there was none.
  EXPECT_EQ(CorrectionInsertAtCaret(*engine, u"XY"), 0);
  ASSERT_EQ(Marks().size(), 1u);
  EXPECT_EQ(Marks()[0].content, u"XY");
  // The caret goes back to column 1, where the mark begins, because resolving looks for the mark
  // at the caret.
  Place(1, 0);
  EXPECT_EQ(ResolveCorrectionAtCaret(*engine, false), 1) << "cancelling an insertion removes it";
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(ResolveCorrectionAtCaret(*engine, true), 0) << "no mark at the caret";
  // No new placing is needed: after the rejection the caret is still behind the "a", as the final
  // text shows.
  EXPECT_EQ(CorrectionInsertAtCaret(*engine, u"XY"), 0);
  Place(1, 0);
  EXPECT_EQ(ResolveCorrectionAtCaret(*engine, true), 1);
  EXPECT_EQ(Text(), u"aXYbcdef") << "accepting keeps the text without the mark";
}

}  // namespace
}  // namespace mavo::ovmavo::testing
