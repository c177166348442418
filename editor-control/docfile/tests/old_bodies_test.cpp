// Older bodies through a live control's document: bytes and decoration
// words written out load to the units, records and tags they stand for, and
// the document's texts save to the bytes an older reader expects.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/textstore/tables/summary_range_table.h"

namespace mavo::ovmavo {
namespace {

// An element record head: marker, head flags, length, width, kind, flags.
Bytes ElementRecord(std::uint16_t length, std::uint16_t width, std::uint16_t kind, std::uint32_t flags) {
  Bytes out = {0x1E, 0, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
               static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(kind >> 8),
               static_cast<std::uint8_t>(flags), static_cast<std::uint8_t>(flags >> 8),
               static_cast<std::uint8_t>(flags >> 16), static_cast<std::uint8_t>(flags >> 24)};
  out.resize(length, 0);
  return out;
}

// A line-format record of the given items.
Bytes LineRecord(std::initializer_list<Bytes> items) {
  Bytes body = Cat(items);
  Bytes out = {0x1F, 0, static_cast<std::uint8_t>(body.size() + 4), 0};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

TEST_F(OldBodyTest, ControlPairsBecomeTheirUnitsAndPOrAboveIsNothing) {
  Editor e(frame_);
  const Bytes body = {'a', 0xFE, 0x50, 'b', 0xFE, 0x41, 'c', 0xFE, 0x44, 'd', 0xFE, 0x42, 'e', 0xFE, 0x43, 'f'};
  ASSERT_EQ(Load(e, body), 1);
  EXPECT_EQ(e.MainText(), u"ab\nc\x12" u"d\x0C" u"e\x0B" u"f");
}

TEST_F(OldBodyTest, CharactersTakeTheirDecorationWordsAndShiftJis) {
  Editor e(frame_);
  // A double-byte kana and a half-width kana; the first with the word of switch 26.
  ASSERT_EQ(Load(e, {0x82, 0xA0, 0xB1}, {0x10, 0, 0}), 1);
  EXPECT_EQ(e.MainText(), u"\u3042\uFF71");
  CharAttr first, second;
  ASSERT_TRUE(e.Main().GetCharAttr(0, first));
  ASSERT_TRUE(e.Main().GetCharAttr(1, second));
  EXPECT_NE(first, second) << "the decoration word reached the record";
  EXPECT_EQ(second, kDefaultCharAttr);
}

TEST_F(OldBodyTest, RecordsNobodyReadsAreSteppedOverAndTheTextAroundThemStays) {
  const struct {
    const char* what;
    Bytes record;
  } cases[] = {
      {"a footnote without width", ElementRecord(30, 0, 14, 0)},
      {"a known kind with flags 0x100 and no width", ElementRecord(30, 0, 5, 0x100)},
      {"a kind without a reader", ElementRecord(20, 4, 40, 0)},
      {"layout-box anchors of box rows", ElementRecord(30, 2, 35, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    ASSERT_EQ(Load(e, Cat({{'x'}, c.record, {'y'}})), 1);
    EXPECT_EQ(e.MainText(), u"xy");
  }
  // A frame anchor record without its tail is damaged.
  Editor e(frame_);
  EXPECT_EQ(Load(e, Cat({{'x'}, ElementRecord(30, 4, 32, 0), {'y'}})), oldformat::kCodecLoadFailed);
  // A numbering record without its tail and part is damaged.
  Editor numbering(frame_);
  EXPECT_EQ(Load(numbering, Cat({{'x'}, ElementRecord(30, 4, 10, 0), {'y'}})), oldformat::kCodecLoadFailed);
  // An evenly spacing record without its part is damaged.
  Editor spacing(frame_);
  EXPECT_EQ(Load(spacing, Cat({{'x'}, ElementRecord(30, 4, 7, 0), {'y'}})), oldformat::kCodecLoadFailed);
  // A ruby record without its two parts is damaged.
  Editor ruby(frame_);
  EXPECT_EQ(Load(ruby, Cat({{'x'}, ElementRecord(30, 4, 5, 0), {'y'}})), oldformat::kCodecLoadFailed);
}

TEST_F(OldBodyTest, DamagedLinesFailTheLoadInsteadOfLoopingOrReadingPastTheLine) {
  const struct {
    const char* what;
    Bytes body;
  } cases[] = {
      {"a line record after the first item", Cat({{'a'}, LineRecord({}), {'b'}})},
      {"an element of length 0", Cat({{'a'}, ElementRecord(12, 1, 40, 0)})},
      {"an element longer than the body", Cat({{'a'}, ElementRecord(12, 1, 40, 0)})},
      {"a line record item past its record", Bytes{0x1F, 0, 6, 0, 12, 4, 'a'}},
      {"a page control of an unknown code", Cat({LineRecord({{3, 2, 4, 0}}), {0xFE, 0x45}})},
      {"a size escape before a line record", Cat({{'a', 0x12, 0, 0x80}, LineRecord({})})},
  };
  Bytes zeroLength = cases[1].body;
  zeroLength[3] = 0;
  Bytes tooLong = cases[2].body;
  tooLong[3] = 40;
  const Bytes* bodies[] = {&cases[0].body, &zeroLength, &tooLong, &cases[3].body, &cases[4].body, &cases[5].body};
  for (std::size_t i = 0; i < std::size(bodies); ++i) {
    SCOPED_TRACE(cases[i].what);
    Editor e(frame_);
    EXPECT_EQ(Load(e, *bodies[i]), kLoadFailed);
  }
}

TEST_F(OldBodyTest, ARuledLineLosesItsTrailingPlainSpacesOnly) {
  Editor e(frame_);
  const Bytes ruled = LineRecord({{1, 1, 1}});
  ASSERT_EQ(Load(e, Cat({ruled, {'x', ' ', ' ', ' ', 0xFE, 0x41}, ruled, {'y', ' ', ' ', 'z', 0xFE, 0x41}})), 1);
  EXPECT_EQ(e.MainText(), u"x\ny  z\n");
  // Outside a ruled line spaces stay where they are.
  Editor plain(frame_);
  ASSERT_EQ(Load(plain, {'x', ' ', ' ', 0xFE, 0x41}), 1);
  EXPECT_EQ(plain.MainText(), u"x  \n");
}

TEST_F(OldBodyTest, LineFormatItemsBecomeTheParagraphsRecords) {
  const struct {
    const char* what;
    Bytes item;
    std::uint16_t code;
    std::u16string record;
  } cases[] = {
      {"item 12 value 1", {12, 1, 1}, 36, u"\x02"},
      {"item 12 value 2", {12, 1, 2}, 36, u"\x01"},
      {"item 7 at 8 is no level", {7, 1, 8}, 80, u"(no block)"},
      {"item 7 at 3 is level 5", {7, 1, 3}, 80, std::u16string{5, 0xFFFF}},
      {"item 13 with the preset code 2", {13, 3, 30, 2, 0}, 1, std::u16string{423}},
      {"item 13 with an absolute pitch", {13, 3, 30, 0x90, 0x80}, 2, std::u16string{0, 30, 0}},
      {"item 4 of a step indent", {4, 4, 0x0A, 0x80, 3, 0}, 32, std::u16string{8, 26, 3, 0}},
      {"item 9", {9, 1, 7}, 46, u"\x01"},
      {"a text item", {128, 3, 0x82, 0xA0, 'x'}, 128, std::u16string{0x3042, u'x', 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    ASSERT_EQ(Load(e, Cat({LineRecord({c.item}), {'a', 0xFE, 0x41}})), 1);
    EXPECT_EQ(Record(e, c.code), c.record);
  }
}

TEST_F(OldBodyTest, PageControlLinesBecomeTagsBeforeTheirLineEnd) {
  const struct {
    std::uint8_t code, value;
    std::uint16_t subtype;
    std::uint32_t value32;
  } cases[] = {{1, 0, 1, 0}, {1, 2, 0, 2}, {5, 0, 48, 0}, {10, 0, 81, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code * 10 + c.value);
    Editor e(frame_);
    ASSERT_EQ(Load(e, Cat({{'a', 0xFE, 0x41}, LineRecord({{3, 2, c.code, c.value}}), {0xFE, 0x45, 'b'}})), 1);
    CPageControlTags tags(&e.Main());
    ASSERT_TRUE(tags.Bind(&e.Main(), 2));
    PageControlHeader header;
    tags.GetHeader(header);
    EXPECT_EQ(header.subtype, c.subtype);
    EXPECT_EQ(header.value32, c.value32);
    std::u16string after(3, 0);
    ASSERT_EQ(e.Main().ReadUnits(2 + tags.Length(), 3, after.data()), 3);
    EXPECT_EQ(after, u"\nb\xFFFF");
  }
}

TEST_F(OldBodyTest, BreaksSaveAsControlPairsAndAHalfWidthLetterAsOneByte) {
  Editor e(frame_);
  CharAttr half = kDefaultCharAttr;
  half.horzRatio = 50;
  const CharAttr attrs[] = {kDefaultCharAttr, kDefaultCharAttr, half, kDefaultCharAttr, kDefaultCharAttr};
  Insert(e, 0, u"a\x0E\uFF21\x0B\x04", attrs);
  int result = 0;
  const Bytes saved = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  const Bytes head = {0x1F, 0, 4, 0};
  // The control unit: a 30-byte record of kind 28 with its tail.
  const Bytes control = Cat({{0x1E, 1}, U16(30), U16(0), U16(28), U32(0x20), U32(0), {0, 0}, U16(0), U16(0), U16(0),
                             U16(0), U16(-1), U16(0)});
  EXPECT_EQ(saved, Cat({head, {'a', 0xFE, 'A'}, head, {'A', 0xFE, 'C'}, head, control}));

  // Read back: the break of 14 comes back as a line end.
  Editor back(frame_);
  ASSERT_EQ(Load(back, saved), 1);
  EXPECT_EQ(back.MainText(), u"a\nA\x0B\x04");
}

// A footnote's text ends with a return, a line inside it with a line feed:
// the older body keeps them apart (0xFE 'I' and 0xFE 'A'), so a note of
// several lines comes back ending where it ended.
TEST_F(OldBodyTest, ANotesReturnAndItsLineFeedsStayApartBothWays) {
  Editor e(frame_);
  CTextStore* notes = nullptr;
  ASSERT_TRUE(Model(e).GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, notes));
  ASSERT_EQ(notes->InsertUnitsDefault(0, 10, u"one\ntwo\rx\r"), 10);
  int result = 0;
  const Bytes saved = Save(e, 1, result);
  ASSERT_EQ(result, 1);
  const Bytes head = {0x1F, 0, 4, 0};
  const Bytes lines = Cat({head, {'o', 'n', 'e', 0xFE, 'A'}, head, {'t', 'w', 'o', 0xFE, 'I'}, head, {'x', 0xFE, 'I'}});
  ASSERT_GE(saved.size(), lines.size());
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(lines.size())), lines);

  Editor back(frame_);
  ASSERT_EQ(Load(back, lines), 1);
  EXPECT_EQ(back.MainText(), u"one\ntwo\rx\r");
}

TEST_F(OldBodyTest, ParagraphRecordsSaveAsLineFormatItems) {
  Editor e(frame_);
  Insert(e, 0, u"x\n");
  SetRecord(e, 0, 36, u"\x02");
  SetRecord(e, 0, 80, std::u16string{3, 0xFFFF});
  SetRecord(e, 0, 1, std::u16string{423});
  SetRecord(e, 0, 2, std::u16string{0, 30, 0});
  int result = 0;
  const Bytes saved = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  const Bytes expected = Cat({LineRecord({{7, 1, 5}, {12, 1, 1}, {13, 3, 30, 169, 0x80}}), {'x', 0xFE, 'A'}});
  EXPECT_EQ(saved, expected);
  // And back to the same records.
  Editor back(frame_);
  ASSERT_EQ(Load(back, saved), 1);
  EXPECT_EQ(Record(back, 36), u"\x02");
  EXPECT_EQ(Record(back, 1), std::u16string{423});
  EXPECT_EQ(Record(back, 2), (std::u16string{0, 30, 0}));
}

// Where one summary range ends and the next begins, the line starting there
// carries item 8; a range running on, or ending with nothing after it, marks
// nothing. An older text read back brings no summary ranges, so the item is
// stepped over and the text stays whole.
TEST_F(OldBodyTest, ASplitOfTheSummaryRangesSavesAsItsLinesItemEight) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    bool marked;
  };
  const Case cases[] = {
      {"two ranges meeting at the second line", {{0, 2}, {3, 5}}, true},
      {"one range over both lines", {{0, 5}}, false},
      {"a range ending with none after it", {{0, 2}}, false},
      {"a range starting at the line alone", {{3, 5}}, false},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    Insert(e, 0, u"ab\ncd\nef\n");
    CSummaryRangeTable* table = Model(e).GetSummaryRanges(1);
    ASSERT_NE(table, nullptr);
    for (const auto& [start, end] : c.ranges) ASSERT_EQ(table->AddRange(start, end, CSummaryRangeTable::kSummaryList), 1);
    int result = 0;
    const Bytes saved = Save(e, 0, result);
    ASSERT_EQ(result, 1) << c.what;
    // Every paragraph's line starts with its record, empty when nothing is set.
    const Bytes none = LineRecord({});
    const Bytes second = c.marked ? LineRecord({{8, 1, 1}}) : none;
    EXPECT_EQ(saved, Cat({none, {'a', 'b', 0xFE, 'A'}, second, {'c', 'd', 0xFE, 'A'}, none, {'e', 'f', 0xFE, 'A'}}))
        << c.what;
    Editor back(frame_);
    ASSERT_EQ(Load(back, saved), 1) << c.what;
    EXPECT_EQ(back.MainText(), u"ab\ncd\nef\n") << c.what;
    EXPECT_EQ(Model(back).GetSummaryRanges(0), nullptr) << c.what;
  }
}

TEST_F(OldBodyTest, ATextItemKeepsTheCharactersThatFitItsHundredAndTwentyBytes) {
  Editor e(frame_);
  Insert(e, 0, u"x\n");
  std::u16string text(70, u'\u3042');
  text.push_back(0);
  SetRecord(e, 0, 128, text);
  int result = 0;
  const Bytes saved = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  ASSERT_GT(saved.size(), 6u);
  EXPECT_EQ(saved[4], 128);
  EXPECT_EQ(saved[5], 120) << "60 double-byte characters";
}

TEST_F(OldBodyTest, ValuesTheOlderFormatCannotHoldStopTheSaveWithTheirCodes) {
  const struct {
    const char* what;
    std::uint16_t code;
    std::u16string data;
    int area;
    int result;
  } cases[] = {
      {"a pitch of 100 is below 71 old units", 1, std::u16string{100}, 0, -182},
      {"the same in the footnote text", 1, std::u16string{100}, 1, -199},
      {"two characters a line", 2, std::u16string{0, 2, 0}, 0, -183},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    CTextStore* store = &e.Main();
    if (c.area == 1) {
      ASSERT_TRUE(Model(e).GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, store));
    }
    ASSERT_EQ(store->InsertUnitsDefault(0, 2, u"x\n"), 2);
    CParaRecordBlock block(store);
    std::int32_t length = 0, delta = 0;
    ASSERT_EQ(block.InsertEmptyBlock(0, length), 1);
    ASSERT_EQ(block.SetRecord(c.code, c.data.data(), static_cast<std::int32_t>(c.data.size()), delta), 1);
    int result = 0;
    static_cast<void>(Save(e, c.area, result));
    EXPECT_EQ(result, c.result);
  }
  // A unit the older body would take for an escape is refused, not written.
  {
    Editor e(frame_);
    Insert(e, 0, u"a\x11" u"b\n");
    int result = 0;
    static_cast<void>(Save(e, 0, result));
    EXPECT_EQ(result, oldformat::kCodecCannotWrite);
  }
  // A column control of subtype 0 holds at most 2.
  for (const std::uint32_t value : {2u, 3u}) {
    Editor e(frame_);
    Insert(e, 0, u"\n");
    CPageControlTags tags(&e.Main());
    std::int32_t length = 0;
    ASSERT_TRUE(tags.InsertTag(0, 0, value, 0, nullptr, 0, length));
    int result = 0;
    const Bytes saved = Save(e, 0, result);
    EXPECT_EQ(result, value == 2 ? 1 : -170);
    if (value == 2) {
      EXPECT_EQ(saved, Cat({LineRecord({{3, 2, 1, 2}}), {0xFE, 'E'}}));
    }
  }
}

// A main-text line the older layouts cannot hold stops SaveAs with its code
// and puts the caret at the start of that line.
TEST_F(OldBodyTest, AMainTextLineTheOlderLayoutsCannotHoldTakesTheCaretToItsStart) {
  Editor e(frame_);
  ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(e.Control(), u"abc\ndef\nghi"));
  // The second paragraph's pitch of 100 is below what the older lines hold.
  ASSERT_NO_FATAL_FAILURE(SetRecord(e, 4, 1, std::u16string{100}));
  ASSERT_EQ(e.Control().GetLayoutManager()->ResetLayout(0), 1);
  CEditCaret& caret = *e.Control().GetEditCaret();
  ASSERT_EQ(caret.JumpToPosition(0, CEditCaret::kPlaceByMove), 1);
  ASSERT_EQ(caret.GetLine(), 0);
  EXPECT_EQ(e.SaveAsType(folder_ / "pitch.obw", 60), 0x10108A7);
  EXPECT_EQ(caret.GetPartNumber(), 0);
  EXPECT_EQ(caret.GetLine(), 1);
  EXPECT_EQ(caret.GetColumn(), 0);
  EXPECT_EQ(caret.GetLocation().page, 0);
  // The footnote text's code names no line of the main text: the caret stays.
  Editor notes(frame_);
  ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(notes.Control(), u"abc"));
  CTextStore* footnotes = nullptr;
  ASSERT_TRUE(Model(notes).GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, footnotes));
  ASSERT_EQ(footnotes->InsertUnitsDefault(0, 2, u"x\n"), 2);
  CParaRecordBlock block(footnotes);
  std::int32_t length = 0, delta = 0;
  ASSERT_EQ(block.InsertEmptyBlock(0, length), 1);
  const char16_t pitch = 100;
  ASSERT_EQ(block.SetRecord(1, &pitch, 1, delta), 1);
  CEditCaret& noteCaret = *notes.Control().GetEditCaret();
  const std::int32_t column = noteCaret.GetColumn();
  std::shared_ptr<Storage> saved;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  EXPECT_EQ(notes.Control().SaveRecordFormat(*saved, 4, 0), -199);
  EXPECT_EQ(noteCaret.GetColumn(), column);
}

TEST_F(OldBodyTest, APageNumberFieldSavesAsItsTextAndReadsBackAsCharacters) {
  Editor e(frame_);
  const std::u16string field = {28, 0, 12, 0, 53, 0, 0, 0, 12, 0, 0, 31,  // the element
                                28, 1, 7, 0, 0, 1, 29, u'1', u'2', 30, 5, 0, 1, 31,
                                28, 1, 7, 0, 1, 1, 29, u'p', 30, 5, 0, 1, 31};
  Insert(e, 0, u"[" + field + u"]\n");
  int result = 0;
  const Bytes saved = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(saved, Cat({LineRecord({}), {'[', '1', '2', ']', 0xFE, 'A'}}));
  Editor back(frame_);
  ASSERT_EQ(Load(back, saved), 1);
  EXPECT_EQ(back.MainText(), u"[12]\n");
}

TEST_F(OldBodyTest, AVersion4FileSavedFromADocumentLoadsBackItsText) {
  Editor source(frame_);
  source.Type(u"first line");
  Insert(source, source.Main().Count() - 1, u"\n\u65E5\u672C\u8A9E and more\n");
  const std::u16string text = source.MainText();
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    oldformat::testing::TestSide side;
    CRecordCodec codec(&Model(source));
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kSave);
    ASSERT_EQ(codec.PrepareSave(), 1);
    ASSERT_EQ(oldformat::SaveOldFormatBody(codec, Model(source)), 1);
  }
  // Read back in the driver's order, with the control's side the test's.
  Editor into(frame_);
  oldformat::testing::TestSide side;
  CRecordCodec codec(&Model(into));
  codec.SetDocumentSide(&side);
  codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(codec.ReadStreams(), 1);
  ASSERT_EQ(codec.ApplyLoadedTables(), 1);
  oldformat::COldLineComposer lines;
  ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(into), lines), 1);
  EXPECT_EQ(into.MainText(), text);
  // The drivers go the same way with the control answering for the document,
  // into a control that has never seen the text.
  std::shared_ptr<Storage> again;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &again), S_OK);
  ASSERT_EQ(source.Control().SaveRecordFormat(*again, 4, 0), 1);
  Editor fresh(frame_);
  ASSERT_EQ(fresh.Control().LoadRecordFormat(*again, 4, 0), 1);
  EXPECT_EQ(fresh.MainText(), text);
}

// A footnote mark saves as a note record of kind 14 whose part is the number
// it shows and whose value26 names its link; the stored links' head takes
// array 0, so a table with a link 0 moves every number up by one.
TEST_F(OldBodyTest, AFootnoteMarkSavesAsANoteRecordWithItsShownNumberAsThePart) {
  for (const std::uint16_t id : {std::uint16_t{3}, std::uint16_t{0}}) {
    Editor e(frame_);
    e.Type(u"ab");
    CDocumentModel& model = Model(e);
    ModelFootnoteLinks* links = model.FootnoteLinks(0);
    ASSERT_NE(links, nullptr);
    ASSERT_TRUE(links->AddLink(id, false, 0, 0));
    const auto link = static_cast<char16_t>(id);
    CElementEditor editor(&e.Main(), &model);
    ASSERT_GT(editor.InsertElement(1, 14, 0x100187, 0, &link, 1, 0, 1, 2, u"*7", &kDefaultCharAttr, nullptr), 0);
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1) << id;
    const auto at = std::find(body.begin(), body.end(), std::uint8_t{0x1E});
    ASSERT_NE(at, body.end()) << id;
    ASSERT_GE(body.end() - at, 45) << id;
    ASSERT_EQ(at[-1], 'a');
    const Bytes record(at, at + 45);
    const std::uint8_t stored = static_cast<std::uint8_t>(id == 0 ? 1 : id);
    const Bytes expected = {
        0x1E, 5, 44, 0, 2, 0, 14, 0, 0x24, 0x40, 0, 0,                   // head: tail and parts, 44 bytes, 2 cells
        0x02, 0x1D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, stored, 0, 0, 0,  // tail: flags2, the link, no data
        0x1E, 0x80, 14, 0, 2, 0, 0, 0, 66, 0, 66, 0,                      // the part: 2 bytes, 2 cells
        '*', '7', 'b'};
    EXPECT_EQ(record, expected) << id;
  }
}

// Footnote link items as an older file stores them (record 0x4021 of the
// settings stream, array 0 the head): the chain from the head becomes the
// document's links with their numbers and kinds; a chain that comes round
// again ends at the link met before.
TEST_F(OldBodyTest, FootnoteLinkItemsOfTheSettingsStreamBecomeTheDocumentsLinks) {
  auto block = platform::MovableBlock::Create(1);
  ASSERT_NE(block, nullptr);
  BlockArrayRef image;
  ASSERT_EQ(image.Attach(block.get(), 0), 1);
  const auto item = [](std::int16_t next, std::uint8_t flagsLow, std::uint8_t flagsHigh, std::int16_t number,
                       std::uint16_t group) {
    Bytes b(32, 0);
    b[0] = static_cast<std::uint8_t>(next);
    b[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(next) >> 8);
    b[4] = flagsLow;
    b[5] = flagsHigh;
    b[20] = static_cast<std::uint8_t>(number);
    b[22] = static_cast<std::uint8_t>(group);
    return b;
  };
  const Bytes items[] = {
      item(2, 0, 0, 0, 0),            // the head: the chain starts at 2
      item(2, 0x10, 0x0C, 9, 0),      // 1: in use, unnumbered (bit 10), fixed (bit 11); back to 2
      item(1, 0x12, 0x03, 4, 7),      // 2: in use, number valid, numbered
  };
  for (std::uint16_t i = 0; i < 3; ++i) {
    ASSERT_EQ(image.EnsureArray(i, 1), 1);
    ASSERT_EQ(image.Insert(i, 0, 32, items[i].data()), 32u);
  }
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  CRecordCodec writer(nullptr);
  const auto stream = writer.CreateStream(*root, oldformat::kSettingsStream);
  ASSERT_NE(stream, nullptr);
  const std::uint8_t zero[4] = {};
  ASSERT_FALSE(Failed(stream->Write(zero, 4)));
  std::uint32_t written = 0;
  ASSERT_EQ(oldformat::WriteBlockArrayRecord(*stream, 0x4021, image, written), 1);
  const std::uint32_t total = written + 4;
  const std::uint8_t head[4] = {static_cast<std::uint8_t>(total), static_cast<std::uint8_t>(total >> 8),
                                static_cast<std::uint8_t>(total >> 16), static_cast<std::uint8_t>(total >> 24)};
  ASSERT_FALSE(Failed(stream->Seek(0, platform::SeekOrigin::Set)));
  ASSERT_FALSE(Failed(stream->Write(head, 4)));

  Editor e(frame_);
  CRecordCodec codec(&Model(e));
  codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kLoad);
  ASSERT_FALSE(Failed(stream->Seek(0, platform::SeekOrigin::Set)));
  ASSERT_EQ(codec.ReadSettingsStream(*stream), 1);
  ModelFootnoteLinks* links = Model(e).FootnoteLinks(1);
  ASSERT_NE(links, nullptr);
  EXPECT_TRUE(links->HoldsLink(1));
  EXPECT_TRUE(links->HoldsLink(2));
  EXPECT_FALSE(links->HoldsLink(0)) << "array 0 is the head, no link";
  std::uint32_t flags = 0;
  ASSERT_TRUE(codec.FootnoteItemFlags(1, flags));
  EXPECT_EQ(flags, 0xC10u);
  // Their marks placed in file order, the links read as the file says.
  ASSERT_TRUE(links->RegisterFootnote(2, 10));
  ASSERT_TRUE(links->RegisterFootnote(1, 20));
  const auto order = links->OldLinksInOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].id, 2);
  EXPECT_TRUE(order[0].numbered);
  EXPECT_FALSE(order[0].fixed);
  EXPECT_EQ(order[0].groupKey, 7);
  EXPECT_EQ(order[1].id, 1);
  EXPECT_FALSE(order[1].numbered);
  EXPECT_TRUE(order[1].fixed);
  EXPECT_EQ(order[1].number, 9) << "a fixed number stays as the file has it";
}

// The save's two closing checks: the links of the frame records, which name
// frames while the texts are written, must each reach a saved record.
TEST_F(OldBodyTest, ASaveEndsWithMinusOneWhenAFrameRecordsLinkReachesNoSavedFrame) {
  Editor source(frame_);
  source.Type(u"boxed");
  struct Case {
    const char* what;
    std::int16_t next;           // the frame the box record's next link names
    std::int16_t mappedRecord;   // the record the map gives frame 2, -1 not saved
    int result;
    std::int32_t storedNext;
  };
  const Case cases[] = {
      {"a link to a saved frame becomes its record", 2, 0, 1, 0},
      {"no link stays none", -1, -1, 1, -1},
      {"a link to a frame not saved", 2, -1, -1, 0},
      {"a link past the map", 7, 0, -1, 0},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    oldformat::testing::TestSide side;
    CRecordCodec codec(&Model(source));
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kSave);
    ASSERT_EQ(codec.PrepareSave(), 1);
    ASSERT_EQ(codec.ResetFrameMap(3), 1);
    if (c.mappedRecord < 0) {
      codec.MarkFrameNotSaved(2);
    } else {
      ASSERT_TRUE(codec.SetFrameRecord(c.mappedRecord, 2));
    }
    oldformat::FixedRecord box(oldformat::FixedLayoutId::kBoxRecordA);
    ASSERT_TRUE(box.SetValue(8, -1));
    ASSERT_TRUE(box.SetValue(10, c.next));
    ASSERT_EQ(codec.AddBoxRecord(box), 0);
    EXPECT_EQ(oldformat::SaveOldFormatBody(codec, Model(source)), c.result) << c.what;
    if (c.result == 1) {
      // The streams hold the box record with its link turned into a record index.
      CRecordCodec reader(&Model(source));
      reader.SetDocumentSide(&side);
      reader.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kLoad);
      const auto settings = reader.OpenStream(*root, oldformat::kSettingsStream);
      ASSERT_NE(settings, nullptr) << c.what;
      ASSERT_EQ(reader.ReadSettingsStream(*settings), 1) << c.what;
      ASSERT_EQ(reader.BoxRecordCount(), 1) << c.what;
      EXPECT_EQ(reader.GetNextBox(0), c.storedNext) << c.what;
    }
  }
}

// A document record stream holding only the mark tags record: per slot its
// old position, line number, flags and name.
struct OldMark {
  std::uint16_t slot;
  std::int32_t position;
  std::int16_t line;
  std::uint16_t flags;
  const char* name;
};
std::shared_ptr<Storage> MarkTagFile(std::initializer_list<OldMark> marks) {
  Bytes payload(9 * 76, 0);
  for (const OldMark& m : marks) {
    std::uint8_t* e = payload.data() + m.slot * 76;
    for (int i = 0; i < 4; ++i) e[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(m.position) >> (8 * i));
    e[4] = static_cast<std::uint8_t>(m.line);
    e[5] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(m.line) >> 8);
    e[10] = static_cast<std::uint8_t>(m.flags);
    for (std::size_t i = 0; m.name[i]; ++i) e[12 + i] = static_cast<std::uint8_t>(m.name[i]);
  }
  const std::uint32_t length = static_cast<std::uint32_t>(payload.size() + 6);
  Bytes stream = {0, 0, 0, 0, 0xD1, 0x30, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8), 0, 0};
  stream.insert(stream.end(), payload.begin(), payload.end());
  const std::uint32_t total = static_cast<std::uint32_t>(stream.size());
  for (int i = 0; i < 4; ++i) stream[i] = static_cast<std::uint8_t>(total >> (8 * i));
  std::shared_ptr<Storage> root;
  EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  CRecordCodec codec(nullptr);
  const auto out = codec.CreateStream(*root, oldformat::kDocumentRecordStream);
  EXPECT_NE(out, nullptr);
  if (out) {
    EXPECT_FALSE(Failed(out->Write(stream.data(), total)));
  }
  return root;
}

class OldMarkTagTest : public OldBodyTest {
 protected:
  // The main body read with the file's mark tags: 1 or the load's failure.
  static int LoadMarked(Editor& e, Storage& file, const Bytes& body) {
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, &file, 4, 0, CRecordCodec::kLoad);
    if (const int read = codec.ReadDocumentRecords(); read != 1) return read;
    EXPECT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
    PutBody(codec, 0, body, {});
    oldformat::COldLineComposer lines;
    return oldformat::LoadOldFormatBody(codec, Model(e), lines);
  }
};

TEST_F(OldMarkTagTest, MarkTagsOfTheTextEnterTheDocumentsTableAtTheirUnits) {
  const std::shared_ptr<Storage> file = MarkTagFile({
      {5, 1, -1, 1, "five"},
      {1, 0, -1, 1, ""},
      {3, 1000, 1, 1, "on line 1"},
      {0, 0, -1, 1 | 8, "of the footnotes"},
  });
  Editor e(frame_);
  ASSERT_EQ(LoadMarked(e, *file, {'a', 'b', 0xFE, 0x41, 'c', 'd'}), 1);
  ASSERT_EQ(e.MainText(), u"ab\ncd");
  CMarkTagTable* table = Model(e).GetMarkTags(0);
  ASSERT_NE(table, nullptr);
  const struct {
    std::uint16_t key;
    std::int32_t position;
    std::u16string name;
  } expected[] = {{5, 1, u"five"}, {1, 0, u""}, {3, 3, u"on line 1"}};
  for (const auto& x : expected) {
    SCOPED_TRACE(x.key);
    std::int16_t store = -1;
    std::int32_t position = -1;
    ASSERT_TRUE(table->GetPosition(x.key, store, position));
    EXPECT_EQ(store, 0);
    EXPECT_EQ(position, x.position);
    if (!x.name.empty()) {
      const std::u16string* name = table->GetName(x.key);
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(*name, x.name);
    }
  }
  std::int16_t store = -1;
  std::int32_t position = -1;
  EXPECT_FALSE(table->GetPosition(0, store, position)) << "the footnote text's mark waits for that text";
}

// The mark-tag record has nine entries, of which the seven slots are read;
// the marks enter the table by ascending key, so of two marks named alike
// the lower key keeps the name though the other stands first in the text.
TEST_F(OldMarkTagTest, OfNineMarkEntriesTheSevenSlotsEnterTheTableByAscendingKey) {
  const std::shared_ptr<Storage> file = MarkTagFile({
      {0, 8, -1, 1, "late"},
      {1, 7, -1, 1, "later"},
      {2, 0, -1, 1, "m2"},
      {3, 6, -1, 1, "twin"},
      {4, 2, -1, 1, "m4"},
      {5, 3, -1, 1, "m5"},
      {6, 1, -1, 1, "twin"},
      {7, 5, -1, 1, "m7"},
      {8, 4, -1, 1, "m8"},
  });
  Editor e(frame_);
  ASSERT_EQ(LoadMarked(e, *file, Text("abcdefghij")), 1);
  ASSERT_EQ(e.MainText(), u"abcdefghij");
  CMarkTagTable* table = Model(e).GetMarkTags(0);
  ASSERT_NE(table, nullptr);
  const struct {
    std::uint16_t key;
    std::int32_t position;  // -1: not entered
  } expected[] = {{0, 8}, {1, 7}, {2, 0}, {3, 6}, {4, 2}, {5, 3}, {6, 1}, {7, -1}, {8, -1}};
  for (const auto& x : expected) {
    SCOPED_TRACE(x.key);
    std::int16_t store = -1;
    std::int32_t position = -1;
    EXPECT_EQ(table->GetPosition(x.key, store, position), x.position >= 0);
    if (x.position >= 0) {
      EXPECT_EQ(position, x.position);
    }
  }
  const std::u16string* lower = table->GetName(3);
  const std::u16string* higher = table->GetName(6);
  ASSERT_NE(lower, nullptr);
  ASSERT_NE(higher, nullptr);
  EXPECT_EQ(*lower, u"twin");
  EXPECT_NE(*higher, u"twin");
}

TEST_F(OldBodyTest, MarkTagsOfTheTextGoToTheCodecAtTheirOldPositions) {
  Editor e(frame_);
  Insert(e, 0, u"ab\ncd\n");
  CMarkTagTable* table = Model(e).GetMarkTags(1);
  ASSERT_NE(table, nullptr);
  const std::u16string name = u"M";
  ASSERT_TRUE(table->SetEntry(2, 0, 4, &name));
  ASSERT_TRUE(table->SetEntry(6, 0, 1, nullptr));
  CRecordCodec codec(&Model(e));
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  oldformat::COldBodySaver saver(codec, Model(e));
  ASSERT_EQ(saver.SaveArea(0), 1);
  ASSERT_EQ(codec.MarkTagCount(), 2u);
  // The body: a line record, "ab", a break, a line record, "cd", a break.
  const struct {
    std::uint16_t slot;
    std::int32_t position;
    const char* name;
  } expected[] = {{2, 13, "M"}, {6, 5, ""}};
  for (std::size_t i = 0; i < 2; ++i) {
    oldformat::OldMarkTag tag;
    ASSERT_EQ(codec.CopyMarkTag(static_cast<int>(i), tag), 1);
    EXPECT_EQ(tag.slot, expected[i].slot);
    EXPECT_EQ(tag.position, expected[i].position);
    EXPECT_STREQ(reinterpret_cast<const char*>(tag.name), expected[i].name);
  }
}

TEST_F(OldBodyTest, AProportionalFontGetsAnEscapeOnlyWhereTheCharacterNeedsIt) {
  const struct {
    std::uint16_t number;
    Bytes body;
  } cases[] = {
      {900, {0x1F, 0, 4, 0, 0x11, 0x84, 0x03, 'a', 0x82, 0xA0}},
      {700, {0x1F, 0, 4, 0, 0x11, 0xBC, 0x02, 'a', 0x11, 0xBC, 0x02, 0x82, 0xA0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    Editor e(frame_);
    std::int16_t id = -1;
    ASSERT_TRUE(Model(e).GetFontTable()->FindOrRegisterBySpec(id, u"Arial,\u6A19\u6E96"));
    CharAttr attr = kDefaultCharAttr;
    attr.fontId = static_cast<std::uint16_t>(id);
    const CharAttr attrs[] = {attr, attr};
    Insert(e, 0, u"a\u3042", attrs);
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    ASSERT_TRUE(codec.Fonts().Resize(1));
    codec.Fonts().SetEntry(0, {c.number, static_cast<std::uint16_t>(id), 0, {}});
    oldformat::COldBodySaver saver(codec, Model(e));
    ASSERT_EQ(saver.SaveArea(0), 1);
    Bytes saved(static_cast<std::size_t>(codec.BodyHolder(0).length));
    saved.resize(codec.ReadHolderBytes(0, 0, saved.size(), saved.data()));
    EXPECT_EQ(saved, c.body);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
