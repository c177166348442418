/*
 * Runs CNoteTable through editing, undo and the layouts it reads and writes: the current one
 * (leading words 2, 2), an intermediate one (2, 1), the older one (1, 1) with Shift-JIS text, and
 * a separate text block. Expected bytes are put together by hand; ImageBuilder writes the words
 * framing the stream high byte first, while LE writes the note inside low byte first, so both
 * orders meet in one image. The fixture gives its table a fixed clock, which makes the saved time
 * predictable. Tables made with Init(nullptr) read streams back without an undo log.
 */
#include "editor-control/textstore/tables/note_table.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/textstore/record_array_store.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

// Year, month and day, then hour, minute and second after a fourth number, 6, which GetDate and
// GetTime do not return; it shows up in the saved bytes and in the date from GetHeaderAsOld.
NoteTime FixedTime() { return NoteTime{2026, 3, 14, 6, 9, 26, 53}; }

// Little-endian pieces of the note bytes, by hand.
struct LE {
  Bytes bytes;
  LE& B(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // W(2026) gives the bytes EA 07; D builds on it, low word first.
  LE& W(std::uint16_t v) { return B(static_cast<std::uint8_t>(v)).B(static_cast<std::uint8_t>(v >> 8)); }
  LE& D(std::uint32_t v) { return W(static_cast<std::uint16_t>(v)).W(static_cast<std::uint16_t>(v >> 16)); }
  LE& Text(std::u16string_view s) {
    for (char16_t c : s) W(c);
    return *this;
  }
  LE& Zeros(std::size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
};

class Owner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  Owner() { RegisterTextStoreReplay(log, *this); }
  CUndoManager* GetUndoManager() override { return &log; }
};

class NoteTableTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    owner.log.SetMaxUndoCount(100);
    ASSERT_TRUE(notes.Init(&owner));
    notes.SetClock(FixedTime);
    EXPECT_EQ(owner.log.EndStep(), 1);
  }
  int LoadImage(const Bytes& bytes, bool old) {
    auto s = NewStream(u"Note", bytes);
    return old ? notes.LoadOld(*s) : notes.Load(*s);
  }
  std::u16string Text(std::int16_t n) {
    std::u16string t;
    EXPECT_EQ(notes.GetText(n, t), 1);
    return t;
  }

  Owner owner;
  CNoteTable notes;
};

TEST_F(NoteTableTest, AddingGivesAHeaderWithNameAndTime) {
  const int n = notes.AddNote(u"Reviewer");
  ASSERT_EQ(n, 0);
  std::u16string name;
  ASSERT_EQ(notes.GetName(0, name), 1);
  EXPECT_EQ(name, u"Reviewer");
  // z starts at 1 so that the 0 expected below proves GetTime wrote it.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, z = 1;
  ASSERT_EQ(notes.GetDate(0, y, mo, d), 1);
  ASSERT_EQ(notes.GetTime(0, h, mi, s, z), 1);
  EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s, z}), (std::vector<int>{2026, 3, 14, 9, 26, 53, 0}));
  EXPECT_EQ(Text(0), u"");
  EXPECT_EQ(notes.SetName(0, std::u16string(70, u'n')), 1);
  ASSERT_EQ(notes.GetName(0, name), 1);
  EXPECT_EQ(name, std::u16string(64, u'n'));
  EXPECT_EQ(notes.SetAttribute2(0, -9), 1);
  std::int32_t a = 0;
  EXPECT_EQ(notes.GetAttribute2(0, a), 1);
  EXPECT_EQ(a, -9);
  EXPECT_EQ(notes.DeleteNote(0), 0);
  EXPECT_EQ(notes.DeleteNote(0), -1);
  EXPECT_EQ(notes.GetName(0, name), 0);
}

TEST_F(NoteTableTest, TextGrowsShrinksAndIsCutAtFiveHundred) {
  ASSERT_EQ(notes.AddNote(u"a"), 0);
  EXPECT_EQ(notes.SetText(0, u"a longer text than before"), 1);
  EXPECT_EQ(Text(0), u"a longer text than before");
  EXPECT_EQ(notes.SetText(0, u"short"), 1);
  EXPECT_EQ(Text(0), u"short");
  // A note is a header of 148 bytes and 2 for each unit of text, so setting a shorter text gives
  // bytes back: 5 units leave 158.
  EXPECT_EQ(notes.Store()->GetArrayByteLength(0), 148 + 10);
  EXPECT_EQ(notes.SetText(0, std::u16string(600, u'x')), 1);
  EXPECT_EQ(Text(0), std::u16string(500, u'x'));
  EXPECT_EQ(notes.SetText(7, u"no such note"), 0);
}

TEST_F(NoteTableTest, GrowingTextUndoesAndRedoes) {
  ASSERT_EQ(notes.AddNote(u"a"), 0);
  ASSERT_EQ(notes.SetText(0, u"one"), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(notes.SetText(0, u"one two three"), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(0), u"one");
  // Undo has to bring back the old length too, not just the old units: "one" takes 6 bytes after
  // the header, the longer text 26.
  EXPECT_EQ(notes.Store()->GetArrayByteLength(0), 148 + 6);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(Text(0), u"one two three");
}

TEST_F(NoteTableTest, SavesTheCurrentLayoutByteForByte) {
  ASSERT_EQ(notes.AddNote(u"A"), 0);
  ASSERT_EQ(notes.SetText(0, u"hi"), 1);
  ASSERT_EQ(notes.Save(*root_), 1);
  // The header is 130 bytes of name, 8 of time, two 4-byte attributes and the text length in
  // units, 148 in all; the text follows without a closing zero.
  const Bytes note = LE{}.Text(u"A").Zeros(128).W(2026).B(3).B(14).B(6).B(9).B(26).B(53).D(0).D(0).W(2).Text(u"hi").bytes;
  ASSERT_EQ(note.size(), 152u);
  // The total 174 is a head of 10, note number and size 6, the note 152 and a tail of 6.
  const Bytes expected = ImageBuilder{}.W(2).W(2).D(174).W(1).W(0).D(152).Raw(note).W(0xFFFF).D(0).bytes;
  EXPECT_EQ(ReadAll(u"Note"), expected);

  CNoteTable back;
  ASSERT_TRUE(back.Init(nullptr));
  auto s = OpenStream(u"Note");
  ASSERT_EQ(back.Load(*s), 1);
  std::u16string t;
  ASSERT_EQ(back.GetText(0, t), 1);
  EXPECT_EQ(t, u"hi");
}

TEST_F(NoteTableTest, NoNotesWriteNoStream) {
  ASSERT_EQ(notes.Save(*root_), 1);
  ASSERT_EQ(notes.SaveOld(*root_), 1);
  EXPECT_FALSE(HasStream(u"Note"));
}

TEST_F(NoteTableTest, SavesTheOlderLayoutByteForByteAndReadsItBack) {
  ASSERT_EQ(notes.AddNote(u"A"), 0);
  ASSERT_EQ(notes.SetText(0, u"a\nb"), 1);
  ASSERT_EQ(notes.SaveOld(*root_), 1);
  // The older record has the name in 65 single bytes, the year counted from 1900 (2026 is 126), an
  // item count, the text length in bytes, 8 bytes for each item after the fixed fields, then the
  // text. The line end takes the two bytes FE 41, which makes the text length 4 for three
  // characters.
  const Bytes record = LE{}
                           .B('A').Zeros(64)
                           .B(126).B(3).B(14).B(6).B(9).B(26).B(53).B(0)
                           .W(1).D(4).Zeros(12).W(5).W(58)
                           .Zeros(8)
                           .B('a').B(0xFE).B(0x41).B('b')
                           .bytes;
  ASSERT_EQ(record.size(), 107u);
  const Bytes expected = ImageBuilder{}.W(1).W(1).D(129).W(1).W(0).D(107).Raw(record).W(0xFFFF).D(0).bytes;
  EXPECT_EQ(ReadAll(u"Note"), expected);

  CNoteTable back;
  ASSERT_TRUE(back.Init(nullptr));
  auto s = OpenStream(u"Note");
  ASSERT_EQ(back.LoadOld(*s), 1);
  std::u16string t, name;
  ASSERT_EQ(back.GetText(0, t), 1);
  // The lone \n went out as the pair FE 41, and that reads back as \r\n, so this layout does not
  // keep which kind of line end was used.
  EXPECT_EQ(t, u"a\r\nb");
  ASSERT_EQ(back.GetName(0, name), 1);
  EXPECT_EQ(name, u"A");
  int h = 0, mi = 0, sec = 0, z = 0;
  ASSERT_EQ(back.GetTime(0, h, mi, sec, z), 1);
  EXPECT_EQ((std::vector<int>{h, mi, sec}), (std::vector<int>{9, 26, 53}));
}

TEST_F(NoteTableTest, ReadsAHandBuiltOlderStreamWithItemsAndTwoByteCharacters) {
  // Two items put 16 bytes before the text, so a reader that assumed one would start 8 bytes
  // early. The text is 5 bytes: 82 A0 is one character and FE 41 a line end.
  const Bytes record = LE{}
                           .B(0x82).B(0xA0).Zeros(63)
                           .B(99).B(12).B(31).B(5).B(23).B(59).B(58).B(0)
                           .W(2).D(5).Zeros(12).W(5).W(58)
                           .Zeros(16)
                           .B(0x82).B(0xA0).B(0xFE).B(0x41).B('1')
                           .bytes;
  const Bytes image = ImageBuilder{}.W(1).W(1).D(10 + 6 + 116 + 6).W(1).W(3).D(116).Raw(record).W(0xFFFF).D(0).bytes;
  ASSERT_EQ(LoadImage(image, true), 1);
  // The single note in the stream keeps its stored number 3; numbers are not positions.
  EXPECT_EQ(Text(3), u"あ\r\n1");
  std::u16string name;
  ASSERT_EQ(notes.GetName(3, name), 1);
  EXPECT_EQ(name, u"あ");
  int y = 0, mo = 0, d = 0;
  ASSERT_EQ(notes.GetDate(3, y, mo, d), 1);
  EXPECT_EQ((std::vector<int>{y, mo, d}), (std::vector<int>{1999, 12, 31}));
  std::string sjis;
  std::uint8_t date[4] = {}, time[3] = {};
  // Success is 0 here, where the other getters answer 1. The year goes back to 99.
  ASSERT_EQ(notes.GetHeaderAsOld(3, sjis, date, time), 0);
  EXPECT_EQ(sjis, "\x82\xA0");
  EXPECT_EQ((std::vector<int>{date[0], date[1], date[2], date[3], time[0], time[1], time[2]}),
            (std::vector<int>{99, 12, 31, 5, 23, 59, 58}));
}

TEST_F(NoteTableTest, ReadsAHandBuiltIntermediateStream) {
  // Without the two attributes the header is 140 bytes, and 4 bytes of text make 144. Load fills
  // the missing attributes with 150 and 75, while a new note has 0 in both.
  const Bytes note = LE{}.Text(u"B").Zeros(128).W(2001).B(2).B(3).B(4).B(5).B(6).B(7).W(2).Text(u"xy").bytes;
  ASSERT_EQ(note.size(), 144u);
  const Bytes image = ImageBuilder{}.W(2).W(1).D(10 + 6 + 144 + 6).W(1).W(1).D(144).Raw(note).W(0xFFFF).D(0).bytes;
  ASSERT_EQ(LoadImage(image, false), 1);
  EXPECT_EQ(Text(1), u"xy");
  std::u16string name;
  ASSERT_EQ(notes.GetName(1, name), 1);
  EXPECT_EQ(name, u"B");
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, z = 0;
  ASSERT_EQ(notes.GetDate(1, y, mo, d), 1);
  ASSERT_EQ(notes.GetTime(1, h, mi, s, z), 1);
  EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}), (std::vector<int>{2001, 2, 3, 5, 6, 7}));
  std::int32_t a1 = 0, a2 = 0;
  ASSERT_EQ(notes.GetAttribute1(1, a1), 1);
  ASSERT_EQ(notes.GetAttribute2(1, a2), 1);
  EXPECT_EQ(a1, 150);
  EXPECT_EQ(a2, 75);
}

TEST_F(NoteTableTest, RefusesBadStreams) {
  // A complete note with no text, so that the case using it is refused for its number 40000, which
  // a std::int16_t cannot hold.
  const Bytes empty148 = LE{}.Zeros(148).bytes;
  // The answer is -21 for a layout the reader does not take, -2 for lengths that do not fit the
  // bytes present, and -7 for a note number out of range.
  struct Case {
    const char* name;
    Bytes bytes;
    bool old;
    int result;
  } cases[] = {
      {"version 3, 3", ImageBuilder{}.W(3).W(3).D(16).W(0).W(0xFFFF).D(0).bytes, false, -21},
      {"current layout to the older reader", ImageBuilder{}.W(2).W(2).D(16).W(0).W(0xFFFF).D(0).bytes, true, -21},
      {"cut short", ImageBuilder{}.W(2).W(2).D(16).W(1).W(0).D(148).Fill(20, 0).bytes, false, -2},
      {"note shorter than its header", ImageBuilder{}.W(2).W(2).D(16).W(1).W(0).D(10).Fill(10, 0).W(0xFFFF).D(0).bytes,
       false, -2},
      {"text length past the note",
       ImageBuilder{}.W(2).W(2).D(16).W(1).W(0).D(148).Fill(146, 0).B(9).B(0).W(0xFFFF).D(0).bytes, false, -2},
      {"note number too high", ImageBuilder{}.W(2).W(2).D(16).W(1).W(40000).D(148).Raw(empty148).W(0xFFFF).D(0).bytes,
       false, -7},
      {"older text past the record",
       ImageBuilder{}.W(1).W(1).D(16).W(1).W(0).D(103).Raw(LE{}.Zeros(73).W(1).D(50).Zeros(16).Zeros(8).bytes)
           .W(0xFFFF).D(0).bytes,
       true, -2},
  };
  for (const Case& c : cases) {
    CNoteTable t;
    ASSERT_TRUE(t.Init(nullptr));
    auto s = NewStream(u"Note", c.bytes);
    EXPECT_EQ(c.old ? t.LoadOld(*s) : t.Load(*s), c.result) << c.name;
  }
}

// A fragment's notes: only the listed ones go, each under its own number,
// in either layout; a list naming none of the notes writes no stream.
TEST_F(NoteTableTest, SavesOnlyTheListedNotesUnderTheirNumbers) {
  for (const char16_t* text : {u"zero", u"one", u"two"}) {
    const int n = notes.AddNote(u"A");
    ASSERT_GE(n, 0);
    ASSERT_EQ(notes.SetText(static_cast<std::int16_t>(n), text), 1);
  }
  for (const bool old : {false, true}) {
    // The order of the list does not matter, and note 1 leaves a gap rather than moving note 2
    // down.
    ASSERT_EQ(notes.SaveListed(*root_, {2, 0}, old), 1);
    CNoteTable back;
    ASSERT_TRUE(back.Init(nullptr));
    auto s = OpenStream(u"Note");
    ASSERT_EQ(old ? back.LoadOld(*s) : back.Load(*s), 1) << old;
    std::u16string t;
    ASSERT_EQ(back.GetText(0, t), 1) << old;
    EXPECT_EQ(t, u"zero");
    ASSERT_EQ(back.GetText(2, t), 1) << old;
    EXPECT_EQ(t, u"two");
    EXPECT_FALSE(back.HasNote(1)) << old;
    // The stream is let go before it is destroyed. The second pass then starts without one, and
    // the HasStream check at the end is not answered by a leftover.
    s.reset();
    ASSERT_EQ(root_->DestroyElement(u"Note"), platform::S_OK);
  }
  ASSERT_EQ(notes.SaveListed(*root_, {7}, false), 1);
  EXPECT_FALSE(HasStream(u"Note"));
}

TEST_F(NoteTableTest, ImportTakesNewNumbersAndMapsThem) {
  ASSERT_EQ(notes.AddNote(u"mine"), 0);
  const Bytes note = LE{}.Text(u"C").Zeros(128).W(2020).Zeros(14).W(1).Text(u"z").bytes;
  const Bytes image = ImageBuilder{}.W(2).W(2).D(10 + 6 + 150 + 6).W(1).W(0).D(150).Raw(note).W(0xFFFF).D(0).bytes;
  auto s = NewStream(u"Other", image);
  ASSERT_EQ(notes.ImportNotes(*s), 1);
  // Number 0 is taken by the note already there, so the imported 0 becomes 1; a number the stream
  // did not hold maps to -1.
  EXPECT_EQ(notes.MapNoteNumber(0), 1);
  EXPECT_EQ(Text(1), u"z");
  std::u16string name;
  ASSERT_EQ(notes.GetName(0, name), 1);
  EXPECT_EQ(name, u"mine");
  EXPECT_EQ(notes.MapNoteNumber(5), -1);
}

TEST_F(NoteTableTest, TextBlockIsWrittenLittleEndianAndReadBack) {
  ASSERT_EQ(notes.AddNote(u"n1"), 0);
  ASSERT_EQ(notes.AddNote(u"n2"), 1);
  ASSERT_EQ(notes.SetText(0, u"ab\r\nc"), 1);
  auto s = NewStream(u"block");
  std::uint32_t length = 0;
  ASSERT_EQ(notes.ExportTextBlock(*s, length), 1);
  const Bytes header = {0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x3A, 0x00};
  const Bytes empty = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x00, 0x3A, 0x00};
  // The directory comes first: note numbers counted from 1, each with its record length, 22 + 8 +
  // 5 = 35 (0x23) and 22 + 8 + 0 = 30 (0x1E). With the 4 bytes in front the block comes to 81.
  const Bytes expected = ImageBuilder{}
                             .Raw({0x00, 0x00, 0x02, 0x00})
                             .Raw({0x01, 0x00, 0x23, 0x00, 0x00, 0x00})
                             .Raw({0x02, 0x00, 0x1E, 0x00, 0x00, 0x00})
                             .Raw(header).Fill(8, 0).Raw({'a', 'b', 0xFE, 0x41, 'c'})
                             .Raw(empty).Fill(8, 0)
                             .bytes;
  EXPECT_EQ(length, expected.size());
  EXPECT_EQ(ReadAll(u"block"), expected);

  CNoteTable back;
  ASSERT_TRUE(back.Init(nullptr));
  ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  ASSERT_EQ(back.LoadTextBlock(*s, length), 1);
  std::u16string text, name = u"x";
  ASSERT_EQ(back.GetText(0, text), 1);
  EXPECT_EQ(text, u"ab\r\nc");
  ASSERT_EQ(back.GetName(0, name), 1);
  EXPECT_EQ(name, u"") << "the block carries no header";
  ASSERT_EQ(back.GetText(1, text), 1);
  EXPECT_EQ(text, u"");
}

TEST_F(NoteTableTest, TextBlockLoadRefusesDamagedBlocks) {
  // The record is 6 + 12 + 4 + 8 + 1 = 31 bytes and the whole block 4 + 6 + 31 = 41. A directory
  // length of 32 runs off the end, and 30 leaves no room for the one byte of text.
  const Bytes record = ImageBuilder{}.Raw({1, 0, 1, 0, 0, 0}).Fill(12, 0).Raw({5, 0, 58, 0}).Fill(8, 0).B('z').bytes;
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint32_t length;
  } cases[] = {
      {"more bytes than the stream holds", ImageBuilder{}.Raw({0, 0, 0, 0}).bytes, 9},
      {"directory past the end", ImageBuilder{}.Raw({0, 0, 3, 0, 1, 0, 31, 0, 0, 0}).bytes, 10},
      {"note number 0", ImageBuilder{}.Raw({0, 0, 1, 0, 0, 0, 31, 0, 0, 0}).Raw(record).bytes, 41},
      {"record past the end", ImageBuilder{}.Raw({0, 0, 1, 0, 1, 0, 32, 0, 0, 0}).Raw(record).bytes, 41},
      {"text past its record", ImageBuilder{}.Raw({0, 0, 1, 0, 1, 0, 30, 0, 0, 0}).Raw(record).bytes, 41},
  };
  for (const Case& c : cases) {
    CNoteTable t;
    ASSERT_TRUE(t.Init(nullptr));
    EXPECT_EQ(t.LoadTextBlock(*NewStream(u"b", c.bytes), c.length), -2) << c.name;
  }
  CNoteTable t;
  ASSERT_TRUE(t.Init(nullptr));
  ASSERT_EQ(t.LoadTextBlock(*NewStream(u"b", ImageBuilder{}.Raw({0, 0, 1, 0, 3, 0, 31, 0, 0, 0}).Raw(record).bytes), 41), 1);
  std::u16string text;
  ASSERT_EQ(t.GetText(2, text), 1) << "number 3 is note 2";
  EXPECT_EQ(text, u"z");
}

TEST(NoteText, ShiftJisLineEndsAndSingleBytes) {
  // \r\n, \r and \n each become one FE 41. The literals are split because \x41b would be read as
  // one longer hex escape.
  EXPECT_EQ(CNoteTable::TextToShiftJis(u"a\r\nb\rc\nd"), "a\xFE\x41" "b\xFE\x41" "c\xFE\x41" "d");
  EXPECT_EQ(CNoteTable::TextFromShiftJis("x\x1Cy"), u"x\x1Cy");
  EXPECT_EQ(CNoteTable::TextFromShiftJis("\xFE\x41"), u"\r\n");
}

}  // namespace
}  // namespace mavo::ovmavo
