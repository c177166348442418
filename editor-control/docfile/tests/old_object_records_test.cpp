// Named-range marks and document buttons in older bodies: the records an
// older reader expects, written from the document's elements, and records
// written out by hand loaded to the elements they stand for.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/makers/maker_library.h"

namespace mavo::ovmavo {
namespace {


// The 30-byte record of a named-range mark.
Bytes RangeRecord(std::uint32_t flags2, std::int16_t number) {
  // The fields add up to 30 bytes: the length stands at offset 2, the flags in flags2 at 12, the
  // range number at 26 and a fixed-data length of 0 at 28. Tests that patch single bytes of a
  // record rely on these offsets.
  return Cat({{0x1E, 1}, U16(30), U16(0), U16(23), U32(0x20), U32(flags2), {0, 0}, U16(0), U16(0), U16(0), U16(0),
              U16(number), U16(0)});
}

// Builds a button record of a 30-byte head, 104 bytes of fixed data, a 12-byte part head and the
// caption; with the caption "Go" the length field is 30 + 104 + 12 + 2 = 148. The fixed data holds
// the tag type in two bytes, low byte first, then the tag padded with zeros, so a tag passed in
// may be at most 102 bytes long.
Bytes ButtonRecord(std::uint16_t tagType, const Bytes& tag, const Bytes& caption, std::uint16_t width) {
  Bytes data(104, 0);
  data[0] = static_cast<std::uint8_t>(tagType);
  data[1] = static_cast<std::uint8_t>(tagType >> 8);
  std::copy(tag.begin(), tag.end(), data.begin() + 2);
  const auto length = static_cast<std::int32_t>(30 + 104 + 12 + caption.size());
  return Cat({{0x1E, 7}, U16(length), U16(width), U16(34), U32(0x422D), U32(0), {0, 0}, U16(0), U16(0), U16(0),
              U16(0), U16(-1), U16(104), data,
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + caption.size())), U16(width), U16(0), U16(69), U16(69),
              caption});
}

// A copy of what the tests compare about one element, taken while walking the store. It holds no
// reference to the editor, so it stays valid after later edits, though pos then no longer has to
// match.
struct Element {
  std::uint16_t kind = 0;
  std::uint32_t flags = 0;
  std::u16string payload;
  std::u16string text;
  std::int32_t pos = 0;
};

// Where want stands in got; -1 when it does not.
std::ptrdiff_t Find(const Bytes& got, const Bytes& want) {
  // This gives the first place only; a pattern that can occur twice in a body needs more bytes
  // around it to be pinned down.
  const auto at = std::search(got.begin(), got.end(), want.begin(), want.end());
  return at == got.end() ? -1 : at - got.begin();
}

class OldObjectRecordsTest : public OldBodyTest {
 protected:
  // Walks the main store and copies out the elements at its top level, in text order. After each
  // one the search goes on from its end, so an element nested inside another is not listed; a test
  // that expects one entry for a ruby says nothing about what the ruby's base contains.
  static std::vector<Element> Elements(Editor& e) {
    std::vector<Element> out;
    CTextElements elements(&e.Main());
    CElementEditor editor(&e.Main(), &Model(e));
    std::int32_t pos = 0;
    while (elements.FindNextElement(pos, e.Main().Count())) {
      Element el;
      el.pos = pos;
      el.kind = elements.GetElementType(pos);
      EXPECT_TRUE(elements.GetElementFlags(pos, el.flags));
      const std::int32_t n = elements.GetElementPayloadLength(pos);
      el.payload.resize(static_cast<std::size_t>(std::max(n, 0)));
      if (n > 0) {
        EXPECT_EQ(elements.ReadElementPayload(pos, el.payload.data(), n), n);
      }
      // Only part 0 is read. For a ruby that is the base, not the ruby text.
      static_cast<void>(editor.GetPartText(pos, 0, el.text));
      out.push_back(el);
      pos = elements.GetElementEnd(pos);
    }
    return out;
  }

  // Puts in an element with a single text part and the default character attributes. The ASSERT
  // leaves only this helper when it fails, not the test that called it.
  static void InsertElement(Editor& e, std::int32_t pos, std::uint16_t kind, std::uint32_t flags,
                            std::u16string_view payload, std::u16string_view text, std::uint16_t partFlags) {
    CElementEditor editor(&e.Main(), &Model(e));
    ASSERT_GT(editor.InsertElement(pos, kind, flags, 0, payload.data(), static_cast<std::int32_t>(payload.size()), 0,
                                   partFlags, static_cast<std::int32_t>(text.size()), text.data(), &kDefaultCharAttr,
                                   nullptr),
              0);
  }

  // The payload names the table array and the entry in it, then 0 for a start or 1 for an end. The
  // two ends of one range therefore differ in the last payload unit and in the flags, and share
  // the first two units.
  static void InsertRangeMark(Editor& e, std::int32_t pos, std::uint16_t array, std::uint16_t index, bool start) {
    const char16_t payload[3] = {array, index, static_cast<char16_t>(start ? 0 : 1)};
    InsertElement(e, pos, 69, start ? 0x20586 : 0x40586, std::u16string_view(payload, 3), u" ", 0);
  }

  // The main text saved alone: its bytes and their decoration words.
  static Bytes SaveWithWords(Editor& e, std::vector<std::uint32_t>& words, int& result) {
    // Drives the codec and the saver directly, because the test needs the decoration words beside
    // the bytes. Area 0 is saved first, and holder 0 is then read twice, once for the bytes and
    // once for the words. There is one 32-bit word for each byte, so an index found in the bytes
    // is also valid in the words.
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    oldformat::COldBodySaver saver(codec, Model(e));
    result = saver.SaveArea(0);
    const auto n = static_cast<std::size_t>(codec.BodyHolder(0).length);
    Bytes out(n);
    words.assign(n, 0);
    // Both buffers are cut to the number of items really read, so a short read shows up as a wrong
    // size and not as trailing zeros.
    out.resize(codec.ReadHolderBytes(0, 0, n, out.data()));
    words.resize(codec.ReadHolderDecorations(0, 0, n, words.data()));
    return out;
  }

  // The text of the main store without element tags: each element as [kind].
  static std::u16string Shape(Editor& e) {
    std::u16string out;
    CTextElements elements(&e.Main());
    // The last unit of the store, the closing line break, is left out, so the expected strings do
    // not end in "\n".
    const std::int32_t count = e.Main().Count() - 1;
    for (std::int32_t pos = 0; pos < count;) {
      if (elements.IsElementAt(pos)) {
        // Only the last digit of the kind is shown: 69 gives [9], 66 gives [6], and both 65 and 5
        // give [5]. Where kinds could be confused, the kind itself has to be checked through
        // Elements.
        out += u"[" + std::u16string(1, static_cast<char16_t>(u'0' + elements.GetElementType(pos) % 10)) + u"]";
        pos = elements.GetElementEnd(pos);
        continue;
      }
      char16_t unit = 0;
      // Returning here ends the loop, since pos would not advance, and the added text makes the
      // comparison in the test fail visibly.
      if (e.Main().ReadUnits(pos, 1, &unit) != 1) return out + u"(unreadable)";
      out += unit;
      ++pos;
    }
    return out;
  }
};

TEST_F(OldObjectRecordsTest, NamedRangeMarksSaveAsTheNumbersOfTheirEntriesAndComeBackFromTheFile) {
  Editor e(frame_);
  e.Type(u"abcd\nef");
  CNamedRangeTable* ranges = Model(e).GetNamedRanges(1);
  ASSERT_NE(ranges, nullptr);
  const std::uint16_t first = ranges->AddName(u"First", true);
  const std::uint16_t second = ranges->AddName(u"Second", true);
  const NamedRangeValue value{3, 0};
  const std::uint16_t a = ranges->AddEntry(first, &value);
  const std::uint16_t b = ranges->AddEntry(second, &value);
  ASSERT_NE(a, CNamedRangeTable::kFailed);
  ASSERT_NE(b, CNamedRangeTable::kFailed);
  // "b[c]" is the first range; the second runs from d to the start of the next line.
  InsertRangeMark(e, 5, second, b, false);  // before 'e'
  // The marks go in from the back to the front, at 5, 3, 2 and 1, since an insertion shifts
  // everything behind it. That way each position can be counted in the plain text "abcd\nef",
  // where 'b' is 1 and 'e' is 5.
  InsertRangeMark(e, 3, second, b, true);   // before 'd'
  InsertRangeMark(e, 2, first, a, false);   // before 'c'
  InsertRangeMark(e, 1, first, a, true);    // before 'b'
  ASSERT_EQ(ranges->BuildLinks(), 0);
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  // The bit 0x40000 changes sides between the two forms: in the record it is on the start
  // (0x40102), in the element on the end (0x40586). The end of the second range stood before 'e',
  // but is written ahead of the line break and carries 0x100000 in addition. The numbers 1 and 2
  // stand for the two entries, and {0x1F, 0, 4, 0} opens the second line.
  const Bytes expected = Cat({{'a'}, RangeRecord(0x40102, 1), {'b'}, RangeRecord(0x102, 1), {'c'},
                              RangeRecord(0x40102, 2), {'d'}, RangeRecord(0x100102, 2), {0xFE, 'A'},
                              {0x1F, 0, 4, 0}, {'e', 'f'}});
  EXPECT_GE(Find(body, expected), 0);

  // The whole file through the control: the names and the marks come back,
  // the end that followed the break now before it.
  std::shared_ptr<Storage> root;
  // The body alone holds only range numbers, so this half of the test needs a complete file, in
  // which the names are stored too.
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  ASSERT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), 1);
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  EXPECT_EQ(Shape(back), u"a[9]b[9]c[9]d[9]\nef");
  CNamedRangeTable* read = Model(back).GetNamedRanges(0);
  ASSERT_NE(read, nullptr);
  const std::vector<Element> marks = Elements(back);
  ASSERT_EQ(marks.size(), 4u);
  const struct {
    const char16_t* name;
    std::uint32_t flags;
    char16_t end;
  } want[] = {{u"First", 0x20586, 0}, {u"First", 0x40586, 1}, {u"Second", 0x20586, 0}, {u"Second", 0x40586, 1}};
  // The marks are checked through the names and entries their payloads lead to in the table that
  // was read, not against the indexes a and b of the first document.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(marks[i].kind, 69) << i;
    EXPECT_EQ(marks[i].flags, want[i].flags) << i;
    ASSERT_EQ(marks[i].payload.size(), 3u) << i;
    EXPECT_EQ(marks[i].payload[2], want[i].end) << i;
    EXPECT_EQ(marks[i].text, u" ") << i;
    std::u16string name;
    ASSERT_TRUE(read->GetName(marks[i].payload[0], name)) << i;
    EXPECT_EQ(name, want[i].name) << i;
    NamedRangeValue entry;
    EXPECT_TRUE(read->GetEntry(marks[i].payload[0], marks[i].payload[1], entry)) << i;
  }
  EXPECT_EQ(marks[0].payload[1], marks[1].payload[1]) << "both ends hold one entry";
}

TEST_F(OldObjectRecordsTest, ARangeNumberTheFileDoesNotKnowLeavesNoMark) {
  Editor e(frame_);
  ASSERT_NE(Model(e).GetNamedRanges(1), nullptr);
  // The document has a range table but no entry in it, so neither 5 nor 0 leads to a range. The
  // load still succeeds and the characters around the records stay in place.
  ASSERT_EQ(Load(e, Cat({{'x'}, RangeRecord(0x40102, 5), {'y'}, RangeRecord(0x102, 0), {'z'}})), 1);
  EXPECT_EQ(e.MainText().substr(0, 3), u"xyz");
  EXPECT_TRUE(Elements(e).empty());
  // A record too short for its tail is a damaged body.
  Editor bad(frame_);
  Bytes cut = RangeRecord(0x102, 1);
  // The length field and the real size are both set to 20, so the record agrees with itself and is
  // wrong only in ending before the range number at offset 26.
  cut[2] = 20;
  cut.resize(20);
  EXPECT_EQ(Load(bad, Cat({{'x'}, cut})), kLoadFailed);
}

// ---- Document buttons ----------------------------------------------------------------------

TEST_F(OldObjectRecordsTest, AButtonSavesItsTagAndACaptionCutTo31BytesAndReadsBack) {
  Editor e(frame_);
  e.Type(u"ab");
  const std::u16string caption = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 40 letters
  // The first two units are the tag type as a 32-bit value, low half first; the tag's characters
  // follow.
  const char16_t payload[] = {3, 0, u't', u'a', u'g'};
  InsertElement(e, 1, 34, 0x110417, std::u16string_view(payload, 5), caption, 1);
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  // The 26 small letters and the first five capitals make up the 31 bytes that are kept. The width
  // field counts the cut caption too, not the 40 letters in the document.
  const Bytes record = ButtonRecord(3, Text("tag"), Text("abcdefghijklmnopqrstuvwxyzABCDE"), 31);
  EXPECT_GE(Find(body, Cat({{'a'}, record, {'b'}})), 0);

  Editor back(frame_);
  ASSERT_EQ(Load(back, body), 1);
  const std::vector<Element> buttons = Elements(back);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].kind, 34);
  EXPECT_EQ(buttons[0].flags, 0x110417u);
  EXPECT_EQ(buttons[0].payload, (std::u16string{3, 0, u't', u'a', u'g'}));
  EXPECT_EQ(buttons[0].text, caption.substr(0, 31));
  // Saved again: the same bytes.
  EXPECT_EQ(Save(back, 0, result), body);
}

TEST_F(OldObjectRecordsTest, ButtonTagsAreKeptToWhatTheRecordHolds) {
  // A full-width tag of 60 characters keeps the whole characters of 102 bytes.
  Editor e(frame_);
  e.Type(u"x");
  // Each of these characters takes two bytes in the older body, so 60 of them need 120 bytes. The
  // record has 104 - 2 = 102 bytes for the tag, which is 51 whole characters.
  std::u16string tag(60, u'\u3042');
  std::u16string payload = {2, 0};
  payload += tag;
  InsertElement(e, 0, 34, 0x110417, payload, u"go", 1);
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  Editor back(frame_);
  ASSERT_EQ(Load(back, body), 1);
  const std::vector<Element> buttons = Elements(back);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0].payload, (std::u16string{2, 0} + std::u16string(51, u'\u3042')));
  // A tag type the record's 16 bits cannot hold stops the save.
  Editor wide(frame_);
  wide.Type(u"x");
  // The units {0, 1} give the tag type 0x10000, the smallest value that does not fit in 16 bits.
  InsertElement(wide, 0, 34, 0x110417, std::u16string{0, 1, u'a'}, u"go", 1);
  static_cast<void>(Save(wide, 0, result));
  EXPECT_EQ(result, -3);
  // More fixed data than a button holds is a damaged body.
  Editor big(frame_);
  Bytes record = ButtonRecord(1, Text("t"), Text("c"), 1);
  // Offsets 28 and 29 hold the fixed-data length, low byte first, where ButtonRecord wrote 104.
  // The new value is 0x0201 = 513.
  record[28] = 0x01;  // extraLength 513
  record[29] = 0x02;
  EXPECT_EQ(Load(big, record), kLoadFailed);
}

// The converter of coded tags, as the program folder would hold it.
std::string g_seen;
// Returns a zero-terminated copy made with malloc. The converter functions hand it out without
// keeping or freeing it, so it belongs to the caller.
char* Dup(const std::string& s) {
  auto* out = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}
// Used when a body is loaded: the second argument points to the stored tag, and the result is a
// pointer passed as an integer. The prefix "coded:" shows in the loaded element that the text came
// through here, and g_seen keeps the input for the test to check.
std::intptr_t StoredToTag(const std::intptr_t* args, std::size_t count) {
  if (count != 2 || args[0] != 0) return 0;
  g_seen = reinterpret_cast<const char*>(args[1]);
  return reinterpret_cast<std::intptr_t>(Dup("coded:" + g_seen));
}
// The counterpart used when a body is saved, with the tag as its only argument. A call with
// another number of arguments returns 0 and leaves g_seen as it was.
std::intptr_t TagToStored(const std::intptr_t* args, std::size_t count) {
  if (count != 1) return 0;
  g_seen = reinterpret_cast<const char*>(args[0]);
  return reinterpret_cast<std::intptr_t>(Dup("S-" + g_seen));
}
// The functions are exported under ordinals, not names: "#20" serves loading and "#21" saving.
// Swapping them would make the prefixes in the test below come out the wrong way round.
constexpr platform::MakerExport kConverterExports[] = {{"#20", StoredToTag}, {"#21", TagToStored}};
constexpr platform::MakerLibraryImage kConverter{"MAVOSMFC.DLL", kConverterExports};

TEST_F(OldObjectRecordsTest, ACodedButtonTagGoesThroughTheConverterOrTheButtonIsItsCaptionAlone) {
  // Tag type 10 is the one that takes the converter's path here; the buttons of type 3 and 2 in
  // the tests above are saved without it. The tag has four units so that the cut to three can be
  // seen.
  const char16_t payload[] = {10, 0, u'a', u'b', u'c', u'd'};
  {
    // Without the converter: the caption alone, and read back as text.
    Editor e(frame_);
    e.Type(u"x");
    InsertElement(e, 0, 34, 0x110417, std::u16string_view(payload, 6), u"Go", 1);
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1);
    EXPECT_GE(Find(body, Text("Gox")), 0);
    // The byte 0x1E opens records and their parts, so a count of zero shows that no trace of the
    // button is left beside its caption.
    EXPECT_EQ(std::count(body.begin(), body.end(), std::uint8_t{0x1E}), 0);
    Editor back(frame_);
    ASSERT_EQ(Load(back, ButtonRecord(10, Text("stored"), Text("Go"), 2)), 1);
    EXPECT_TRUE(Elements(back).empty());
    EXPECT_EQ(back.MainText().substr(0, 2), u"Go");
  }
  // The library is registered only now, because the block above depends on its absence.
  ASSERT_TRUE(platform::RegisterMakerLibrary(kConverter));
  {
    Editor e(frame_);
    e.Type(u"x");
    InsertElement(e, 0, 34, 0x110417, std::u16string_view(payload, 6), u"Go", 1);
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(g_seen, "abc") << "the first three units of the tag";
    const std::ptrdiff_t at = Find(body, {0x1E, 7});
    ASSERT_GE(at, 0);
    // The fixed data begins after the 30-byte head: two bytes of tag type and the five bytes of
    // "S-abc", offsets 30 to 36.
    EXPECT_EQ(Bytes(body.begin() + at + 30, body.begin() + at + 37), Cat({{10, 0}, Text("S-abc")}));
    Editor back(frame_);
    ASSERT_EQ(Load(back, body), 1);
    EXPECT_EQ(g_seen, "S-abc");
    const std::vector<Element> buttons = Elements(back);
    ASSERT_EQ(buttons.size(), 1u);
    // The tag has now passed through both functions, "abc" to "S-abc" to "coded:S-abc". The 'd'
    // was lost at the save and does not come back.
    EXPECT_EQ(buttons[0].payload, (std::u16string{10, 0} + u"coded:S-abc"));
    EXPECT_EQ(buttons[0].text, u"Go");
  }
  // Taken out again so that the registration does not outlast this test.
  ASSERT_TRUE(platform::UnregisterMakerLibrary("MAVOSMFC.DLL"));
}

// ---- Corrections --------------------------------------------------------------------------

Bytes CorrectionRecord(std::uint16_t kind, const Bytes& name, const Bytes& carried) {
  // The 73 bytes are 64 for the name and 9 carried bytes, and with the head they make the length
  // of 103. The record has no text part: the corrected characters follow it in the body as
  // ordinary text, and colour and mark are not in it either but in the decoration words of those
  // characters.
  Bytes data(73, 0);
  std::copy(name.begin(), name.end(), data.begin());
  std::copy(carried.begin(), carried.end(), data.begin() + 64);
  return Cat({{0x1E, 3}, U16(103), U16(0), U16(kind), U32(0x40021), U32(0x40000), {0, 0}, U16(0), U16(0), U16(0),
              U16(0), U16(-1), U16(73), data});
}

// Builds the 74 payload units: the colour in units 0 and 1, low half first, the mark in 2, the
// name from 5 and the carried bytes from 69. The name may thus be at most 64 units long. The
// carried bytes are packed two to a unit, low byte first, so 1 and 2 become 0x0201 and the ninth
// fills only half of the last unit.
std::u16string CorrectionPayload(std::uint32_t colour, char16_t mark, std::u16string_view name) {
  std::u16string p(74, u'\0');
  p[0] = static_cast<char16_t>(colour);
  p[1] = static_cast<char16_t>(colour >> 16);
  p[2] = mark;
  std::copy(name.begin(), name.end(), p.begin() + 5);
  // The nine carried bytes 1..9.
  p[69] = 0x0201;
  p[70] = 0x0403;
  p[71] = 0x0605;
  p[72] = 0x0807;
  p[73] = 0x0009;
  return p;
}

TEST_F(OldObjectRecordsTest, ACorrectionSavesOneRecordAndMarksItsCharactersOnEveryLine) {
  Editor e(frame_);
  e.Type(u"ad");
  // An insertion of "b\nc", red, mark kind 2.
  CElementEditor editor(&e.Main(), &Model(e));
  const std::u16string payload = CorrectionPayload(0xFF, 2, u"Kato");
  ASSERT_GT(editor.InsertElement(1, 65, 0x10C27, 0, payload.data(), 74, 0, 1, 3, u"b\nc", &kDefaultCharAttr, nullptr),
            0);
  int result = 0;
  Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  const Bytes record = CorrectionRecord(25, Text("Kato"), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  const std::ptrdiff_t at = Find(body, Cat({{'a'}, record, {'b', 0xFE, 'A'}}));
  ASSERT_GE(at, 0);
  EXPECT_EQ(std::count(body.begin(), body.end(), std::uint8_t{0x1E}), 1) << "one record for both lines";

  // The decoration words: the run's marks on b and c, not on the break or a, d.
  std::vector<std::uint32_t> words;
  ASSERT_EQ(SaveWithWords(e, words, result), body);
  // One byte for 'a' and 103 for the record put 'b' at at + 104. Behind it come two bytes of break
  // and four of line head, so 'c' stands at b + 7.
  const auto b = static_cast<std::size_t>(at) + 1 + record.size();
  const std::ptrdiff_t c = Find(body, Text("cd"));
  EXPECT_EQ(Find(body, Cat({{'b', 0xFE, 'A', 0x1F, 0, 4, 0}, Text("cd")})), static_cast<std::ptrdiff_t>(b));
  ASSERT_GT(c, static_cast<std::ptrdiff_t>(b));
  ASSERT_GE(words.size(), static_cast<std::size_t>(c) + 2);
  // In a decoration word, 0x6000 marks a character of the correction's run, the colour's code
  // starts at bit 16 and the mark at bit 24; mark 2 adds 0x02000000.
  const std::uint32_t red = static_cast<std::uint32_t>(oldformat::CodeOfColour(0xFF)) << 16;
  EXPECT_EQ(words[static_cast<std::size_t>(at)] & 0x6000u, 0u) << "a";
  EXPECT_EQ(words[b], 0x6000u | red | (2u << 24)) << "b";
  EXPECT_EQ(words[b + 1] & 0x6000u, 0u) << "the break";
  EXPECT_EQ(words[static_cast<std::size_t>(c)], 0x6000u | red | (2u << 24)) << "c, on the next line";
  EXPECT_EQ(words[static_cast<std::size_t>(c) + 1] & 0x6000u, 0u) << "d";

  // Read back: the correction holds its first line's characters, with its
  // name, carried bytes, colour and mark.
  Editor back(frame_);
  // The words have to be passed along with the body: the record does not tell how far the
  // correction reaches, only the marks on the characters do.
  ASSERT_EQ(Load(back, body, words), 1);
  const std::vector<Element> read = Elements(back);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].kind, 65);
  EXPECT_EQ(read[0].flags, 0x10C27u);
  EXPECT_EQ(read[0].payload.substr(0, 3), (std::u16string{0xFF, 0, 2}));
  EXPECT_EQ(read[0].payload.substr(5, 5), (std::u16string{u'K', u'a', u't', u'o', 0}));
  EXPECT_EQ(read[0].payload.substr(69), payload.substr(69));
  EXPECT_EQ(read[0].text, u"b") << "a correction's run ends with its line";
  // 'c' carried the run's marks as well, but comes back as plain text after the break, since no
  // second record stands on its line.
  EXPECT_EQ(Shape(back), u"a[5]\ncd");
}

TEST_F(OldObjectRecordsTest, ADeletionsMarkComesBackAsItsStrikeKind) {
  const struct {
    char16_t saved;
    // For a deletion, a saved mark of 1 is read back as 7, while 0 stays 0. The save is made with
    // the decoration words because the mark travels only there.
    char16_t read;
  } cases[] = {{1, 7}, {0, 0}};
  for (const auto& c : cases) {
    Editor e(frame_);
    e.Type(u"xz");
    CElementEditor editor(&e.Main(), &Model(e));
    const std::u16string payload = CorrectionPayload(0, c.saved, u"");
    ASSERT_GT(editor.InsertElement(1, 66, 0x10C27, 0, payload.data(), 74, 0, 1, 1, u"y", &kDefaultCharAttr, nullptr),
              0);
    int result = 0;
    std::vector<std::uint32_t> words;
    const Bytes body = SaveWithWords(e, words, result);
    ASSERT_EQ(result, 1);
    Editor back(frame_);
    ASSERT_EQ(Load(back, body, words), 1);
    const std::vector<Element> read = Elements(back);
    ASSERT_EQ(read.size(), 1u) << int{c.saved};
    EXPECT_EQ(read[0].kind, 66);
    EXPECT_EQ(read[0].payload[2], c.read) << int{c.saved};
    EXPECT_EQ(read[0].text, u"y");
    EXPECT_EQ(Shape(back), u"x[6]z");
  }
}

TEST_F(OldObjectRecordsTest, CorrectionsOutOfPlaceStopTheSaveOrAreSteppedOver) {
  // A correction inside a ruby's part is stepped over; the ruby reads normally.
  const Bytes correction = CorrectionRecord(25, Text("n"), {});
  // The base part is the 103-byte correction record and the letter 'b', 104 bytes, while its width
  // field is 1, for the one character that shows. The whole ruby is 30 + 24 + 104 + 1 = 159 bytes,
  // where 24 stands for the two part heads.
  const Bytes base = Cat({correction, {'b'}});
  const Bytes rubyText = Text("r");
  const Bytes ruby = Cat({{0x1E, 5}, U16(static_cast<std::int32_t>(30 + 24 + base.size() + rubyText.size())), U16(1),
                          U16(5), U32(0x128), U32(4), {1, 0}, U16(0), U16(0), U16(0), U16(0), U16(-1), U16(0),
                          {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + rubyText.size())), U16(1), U16(1),
                          U16(1024), U16(1024), rubyText,
                          {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + base.size())), U16(1), U16(0), U16(1024),
                          U16(1024), base});
  Editor e(frame_);
  std::vector<std::uint32_t> words(ruby.size() + 1, 0);
  // 'b' is the last byte of the ruby, so its word has the index ruby.size() - 1; the extra word at
  // the end belongs to 'z'.
  words[ruby.size() - 1] = 0x6000;  // b carries a run's marks
  ASSERT_EQ(Load(e, Cat({ruby, {'z'}}), words), 1);
  const std::vector<Element> read = Elements(e);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].kind, 5);
  EXPECT_EQ(read[0].text, u"b");
  // More fixed data than a correction holds is a damaged body.
  Bytes big = CorrectionRecord(26, Text("n"), {});
  big[28] = 129;
  // The record's length is raised together with its fixed-data length, to 159, and the bytes are
  // padded to match. Only the 129 bytes of fixed data against the 73 of a correction are then
  // wrong.
  big[2] = 30 + 129;
  big.resize(30 + 129, 0);
  Editor bad(frame_);
  EXPECT_EQ(Load(bad, Cat({big, {'q'}})), kLoadFailed);
  // A correction inside a footnote's text, or any element, stops the save.
  Editor nested(frame_);
  nested.Type(u"ab");
  CElementEditor editor(&nested.Main(), &Model(nested));
  const std::u16string payload = CorrectionPayload(0, 0, u"");
  ASSERT_GT(editor.InsertElement(1, 66, 0x10C27, 0, payload.data(), 74, 0, 1, 1, u"y", &kDefaultCharAttr, nullptr), 0);
  // Inserted at the same position 1, this element lands in front of the correction, so the
  // correction begins where this one ends.
  ASSERT_GT(editor.InsertElement(1, 7, 0x20D, 60, nullptr, 0, 0, 3, 0, u"", &kDefaultCharAttr, nullptr), 0);
  CTextElements elements(&nested.Main());
  const std::int32_t spacing = 1;
  const std::int32_t content = elements.GetPartContentStart(elements.FindPart(spacing, 0));
  ASSERT_GT(content, 0);
  // Move the correction into the spacing's text.
  const std::int32_t correction_at = elements.GetElementEnd(spacing);
  const std::int32_t length = elements.GetElementLength(correction_at);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  std::vector<CharAttr> attrs(static_cast<std::size_t>(length));
  ASSERT_EQ(nested.Main().ReadUnitsAndCharAttrs(correction_at, length, units.data(), attrs.data()), length);
  // The content position lies before the correction, so deleting first does not move it. The units
  // go back in with the attributes they were read with, tags included, which keeps the correction
  // a whole element.
  ASSERT_EQ(nested.Main().DeleteUnits(correction_at, length), length);
  ASSERT_EQ(nested.Main().InsertUnits(content, length, units.data(), attrs.data()), length);
  int result = 0;
  static_cast<void>(Save(nested, 0, result));
  EXPECT_EQ(result, -171);
}

// Without the control's layout a leader has no width to keep: the save stops
// as not done rather than guess one.
TEST_F(OldObjectRecordsTest, ALeaderWithoutALayoutStopsTheSaveAsNotDone) {
  Editor e(frame_);
  e.Type(u"ab");
  const char16_t leader = 3;
  const char16_t payload[] = {1, 0, 0};
  InsertElement(e, 1, 21, 0x00900017, std::u16string_view(payload, 3), std::u16string_view(&leader, 1), 1);
  int result = 0;
  static_cast<void>(Save(e, 0, result));
  EXPECT_EQ(result, -32);
}

// ---- Ruby ---------------------------------------------------------------------------------

// rubyWidth -1: as many cells as the ruby text has bytes.
Bytes RubyRecord(std::uint32_t flags, const Bytes& ruby, const Bytes& base, std::int32_t rubyWidth = -1) {
  if (rubyWidth < 0) rubyWidth = static_cast<std::int32_t>(ruby.size());
  // The length counts the 30-byte head, two part heads of 12 bytes and both texts: "r" over "bc"
  // gives 57. The ruby text is written first although it is part 1, and the base, part 0, comes
  // last. The record's own width is that of the base alone.
  return Cat({{0x1E, 5}, U16(static_cast<std::int32_t>(30 + 24 + ruby.size() + base.size())),
              U16(static_cast<std::int32_t>(base.size())), U16(5), U32(flags), U32(4), {1, 0}, U16(0), U16(0), U16(0),
              U16(0), U16(-1), U16(0),
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + ruby.size())), U16(rubyWidth),
              U16(1), U16(1024), U16(1024), ruby,
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + base.size())), U16(static_cast<std::int32_t>(base.size())),
              U16(0), U16(1024), U16(1024), base});
}

// A ruby text as the older body writes it: each character behind the size
// escape of half width and half height.
Bytes HalfSized(const char* text) {
  // Each character becomes four bytes, so "rs" turns into 12 11 00 72 12 11 00 73 in hexadecimal.
  // The escape is repeated even where the size does not change, and only single-byte characters
  // can be given.
  Bytes out;
  for (const char* c = text; *c; ++c) out.insert(out.end(), {0x12, 0x11, 0x00, static_cast<std::uint8_t>(*c)});
  return out;
}

// ---- Regions ------------------------------------------------------------------------------

Bytes RegionRecord(const Bytes& text, std::uint16_t width) {
  // A region's head is 12 bytes, not 30: it ends after the first flags and has no fixed-data
  // length. With one part head the length is 24 plus the text, 27 for "xyz".
  return Cat({{0x1E, 4}, U16(static_cast<std::int32_t>(24 + text.size())), U16(width), U16(8), U32(0x900),
              {0x1E, 0x80}, U16(static_cast<std::int32_t>(12 + text.size())), U16(width), U16(0), U16(1024),
              U16(1024), text});
}

TEST_F(OldObjectRecordsTest, ARegionSavesAsTheRecordItWasReadFrom) {
  // The saved bytes differ from the loaded ones in two cases. At the line's end the expectation
  // stops before 'c', because a line head is written ahead of it, and the ruby comes back with its
  // text in half-size escapes and a ruby width of 0.
  const struct {
    const char* what;
    Bytes body;
    Bytes saved;
  } cases[] = {
      {"between characters", Cat({{'a'}, RegionRecord(Text("xyz"), 3), {'b'}}),
       Cat({{'a'}, RegionRecord(Text("xyz"), 3), {'b'}})},
      {"two in a row", Cat({RegionRecord(Text("x"), 1), RegionRecord(Text("yz"), 2), {'b'}}),
       Cat({RegionRecord(Text("x"), 1), RegionRecord(Text("yz"), 2), {'b'}})},
      {"at the line's end", Cat({{'a'}, RegionRecord(Text("xy"), 2), {0xFE, 'A'}, {'c'}}),
       Cat({{'a'}, RegionRecord(Text("xy"), 2), {0xFE, 'A'}})},
      {"over a ruby's whole base", Cat({{'a'}, RegionRecord(RubyRecord(0x128, Text("r"), Text("bc")), 2), {'d'}}),
       Cat({{'a'}, RegionRecord(RubyRecord(0x128, HalfSized("r"), Text("bc"), 0), 2), {'d'}})},
  };
  for (const auto& c : cases) {
    Editor e(frame_);
    ASSERT_EQ(Load(e, c.body), 1) << c.what;
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1) << c.what;
    EXPECT_GE(Find(body, c.saved), 0) << c.what;
    // Finding the expected bytes does not rule out more records elsewhere in the body; equal
    // counts of 0x1E do.
    EXPECT_EQ(std::count(body.begin(), body.end(), std::uint8_t{0x1E}),
              std::count(c.saved.begin(), c.saved.end(), std::uint8_t{0x1E}))
        << c.what;
  }
}

TEST_F(OldObjectRecordsTest, ARubysBit12PartFlagsAreReadButNotWrittenBack) {
  // Returns the flags of the first element's base (part 0) and ruby text (part 1), or -1 for both
  // when there is no element.
  const auto partFlags = [](Editor& e) {
    CTextElements elements(&e.Main());
    std::int32_t pos = 0;
    std::uint16_t base = 0, ruby = 0;
    if (!elements.FindNextElement(pos, e.Main().Count())) return std::pair<int, int>{-1, -1};
    static_cast<void>(elements.GetPartFlags(pos, 0, base));
    static_cast<void>(elements.GetPartFlags(pos, 1, ruby));
    return std::pair<int, int>{base, ruby};
  };
  Editor e(frame_);
  ASSERT_EQ(Load(e, Cat({RubyRecord(0x1128, Text("r"), Text("b")), {'z'}})), 1);
  // Bit 12 of the record's flags, 0x1000 in 0x1128, adds 0x08 to both parts: 0x01 becomes 0x09 and
  // 0x80 becomes 0x88. The save writes 0x128, so after the second load the 0x08 is gone from both.
  EXPECT_EQ(partFlags(e), (std::pair<int, int>{0x09, 0x88}));
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  EXPECT_GE(Find(body, RubyRecord(0x128, HalfSized("r"), Text("b"), 0)), 0);
  Editor back(frame_);
  ASSERT_EQ(Load(back, body), 1);
  EXPECT_EQ(partFlags(back), (std::pair<int, int>{0x01, 0x80}));
}

// Every character of a ruby's text is saved at half width and half height,
// whatever its own size; the sizes are not read back into the ruby text, so
// the saved body saves again to the same bytes.
TEST_F(OldObjectRecordsTest, ARubysTextIsSavedAtHalfSizeCharacterByCharacter) {
  // The ruby text changes size between 'r' and 's'. That escape must not survive, since each
  // character is saved behind the half-size one.
  const Bytes sized = RubyRecord(0x128, Cat({Text("r"), {0x12, 0x02, 0x00}, Text("s")}), Text("bc"));
  const Bytes half = RubyRecord(0x128, HalfSized("rs"), Text("bc"), 0);
  const Bytes lineHead = {0x1F, 0, 4, 0};
  // Both inputs must give the same output, and the second input is that output itself. The whole
  // body is compared, including the line head, which the loaded bytes did not have.
  for (const Bytes* ruby : {&sized, &half}) {
    Editor e(frame_);
    ASSERT_EQ(Load(e, Cat({*ruby, {'z'}})), 1);
    int result = 0;
    EXPECT_EQ(Save(e, 0, result), Cat({lineHead, half, {'z'}}));
    EXPECT_EQ(result, 1);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
