// The numbering levels and the page-reference format of an older-format
// document: set through the document's members, saved by the live
// control into a version-4 file, the stored bytes checked, and read back
// into another document.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/format_records.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/model/document_model.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

using oldformat::testing::Bytes;
using oldformat::testing::Record;

// Saves a live document into an in-memory compound file, splits its record stream into records and
// compares payload bytes at fixed offsets, then loads the same storage into a second editor to see
// which values survive. The second document is often given different values before the load, so
// that a value from the file can be told from one that was already there. Unchanged numbering and
// page-reference formats get no record, so a test has to change a setting before it can look for
// the record. The damage test also rewrites the record stream between the save and the load.
constexpr std::uint32_t kStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// A level's text field is 51 bytes: up to 50 bytes of text and the 0 that ends it.
constexpr std::size_t kText = 51;
// The seven text fields come first, then seven kind fields of the same width, one kind byte for
// each text byte. Level 1 therefore has its text at 51 and its kinds at 357 + 51 = 408.
constexpr std::size_t kKindsAt = 7 * kText;
// Both groups of seven fields take 14 * 51 = 714 bytes; the parents follow as seven 16-bit values.
constexpr std::size_t kParentsAt = 14 * kText;
// The seven parents take 14 bytes, so the reference flags start at 728, two bytes for each level.
constexpr std::size_t kFlagsAt = kParentsAt + 14;

// The helpers take the editor they work on as an argument, because most tests hold two at once:
// the document that is saved and the one that reads it back.
class OldFormatRecordsTest : public DocumentFileTest {
 protected:
  // A member of one of the document's objects, set by name.
  static void PutText(Editor& e, std::u16string_view object, std::u16string_view name, std::u16string_view text) {
    MacroValue holder = e.Get(object);
    IUvraObject* target = platform::MacroToObject(holder, false);
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // the member unset.
    ASSERT_NE(target, nullptr);
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue v;
    v.SetString(s);
    ASSERT_EQ(MacroPutProperty(*target, name, v), S_OK);
  }
  static std::u16string GetText(Editor& e, std::u16string_view object, std::u16string_view name) {
    MacroValue holder = e.Get(object);
    IUvraObject* target = platform::MacroToObject(holder, false);
    if (!target) return u"(no object)";
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(*target, name, v), S_OK);
    return e.Text(v);
  }
  // Hands out the live table by reference, so what a test sets through it is what the next Save of
  // that editor writes.
  static CNumberingFormatTable& Numbering(Editor& e) {
    return *NumberingFormatsOf(*e.Control().GetDocumentModel(), 0);
  }
  static std::u16string LevelFormat(Editor& e, int index) {
    std::u16string text;
    EXPECT_EQ(Numbering(e).GetLevelFormat(index, text), 1);
    return text;
  }
  static std::shared_ptr<Storage> Save(Editor& e) {
    std::shared_ptr<Storage> root;
    // EXPECT is used because ASSERT needs a function returning void. When no storage can be made
    // the result is null, which callers check before they use it.
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    if (root) {
      EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), 1);
    }
    return root;
  }
  static std::vector<Record> RecordsOf(Storage& root) {
    return oldformat::testing::SplitRecords(oldformat::testing::StreamBytes(root, oldformat::kDocumentRecordStream));
  }
  static const Record* Find(const std::vector<Record>& records, std::uint16_t id) {
    return oldformat::testing::Find(records, id);
  }
  // The text bytes of a level up to its first 0, and their kinds.
  static std::pair<Bytes, Bytes> Level(const Bytes& payload, int i) {
    Bytes text, kinds;
    // The bound on k keeps a field without an ending 0 from running on into the next level's text.
    // The kinds are read for the same count of bytes, as they have no end mark of their own.
    for (std::size_t k = 0; k < kText && payload[i * kText + k] != 0; ++k) {
      text.push_back(payload[i * kText + k]);
      kinds.push_back(payload[kKindsAt + i * kText + k]);
    }
    return {text, kinds};
  }
  static std::int16_t Parent(const Bytes& payload, int i) {
    // The low byte comes first, and the cast to a signed 16-bit value turns the stored 0xFFFF into
    // -1, which means no parent.
    return static_cast<std::int16_t>(payload[kParentsAt + 2 * i] | (payload[kParentsAt + 2 * i + 1] << 8));
  }
};

TEST_F(OldFormatRecordsTest, AnUnchangedDocumentWritesNeitherFormatRecord) {
  Editor e(frame_);
  const auto root = Save(e);
  ASSERT_NE(root, nullptr);
  const auto records = RecordsOf(*root);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(Find(records, 0x30E1), nullptr) << "default numbering";
  EXPECT_EQ(Find(records, 0x30F1), nullptr) << "default page-reference format";
}

TEST_F(OldFormatRecordsTest, NumberingLevelsAreStoredAsOldTextsWithKindsParentsAndReferenceFlags) {
  Editor e(frame_);
  ASSERT_EQ(Numbering(e).SetLevelFormat(1, u"%{3}-%1"), 1);
  ASSERT_EQ(Numbering(e).SetLevelFormat(2, u"x%{9}%一"), 1);
  // The live table accepts 8 as a parent although the stored record has only levels 0 to 6, so the
  // limit shows up in the saved bytes and not here.
  ASSERT_EQ(Numbering(e).SetParent(3, 8), 1);
  ASSERT_EQ(Numbering(e).SetParent(4, 2), 1);
  const auto root = Save(e);
  ASSERT_NE(root, nullptr);
  const auto records = RecordsOf(*root);
  const Record* r = Find(records, 0x30E1);
  ASSERT_NE(r, nullptr);
  // 357 bytes of texts, 357 of kinds, 14 of parents and 14 of flags make 742; a head of 6 bytes
  // gives the 748.
  ASSERT_EQ(r->payload.size(), 742u) << "the record's answer is 748 with its head";
  const Bytes& p = r->payload;

  // The first default level: 第 literal, the full-width number's sample １, 章 literal.
  EXPECT_EQ(Level(p, 0).first, (Bytes{0x91, 0xE6, 0x82, 0x50, 0x8F, 0xCD}));
  // The text is Shift-JIS with two bytes to each of these characters, and both bytes of a
  // character carry the same kind: 0 for literal text, 16 for an item.
  EXPECT_EQ(Level(p, 0).second, (Bytes{0, 0, 16, 16, 0, 0}));
  EXPECT_EQ(Parent(p, 0), -1);
  // A reference to level 3 is "%" and its digit, both items; the level's flag is 1.
  EXPECT_EQ(Level(p, 1).first, (Bytes{'%', '3', '-', '1'}));
  EXPECT_EQ(Level(p, 1).second, (Bytes{16, 16, 0, 16}));
  EXPECT_EQ(p[kFlagsAt + 2], 1);
  // A reference to level 9, which the format does not have, is left out.
  EXPECT_EQ(Level(p, 2).first, (Bytes{'x', 0x88, 0xEA}));
  EXPECT_EQ(Level(p, 2).second, (Bytes{0, 16, 16}));
  EXPECT_EQ(p[kFlagsAt + 4], 0);
  EXPECT_EQ(Parent(p, 3), -1) << "parent 8 is past the seven levels";
  EXPECT_EQ(Parent(p, 4), 2);

  // Read back: the formats, the parents, and every level in the standard style.
  Editor back(frame_);
  // Gives level 5 a parent that the file does not have, so the later check for -1 can pass only if
  // the load overwrites it.
  ASSERT_EQ(Numbering(back).SetParent(5, 4), 1);
  StyleFormatRecord mine{};
  static_cast<void>(InitStyleFormatRecord(mine));
  // Level 0 gets a style of its own before the load; without it, finding the standard style
  // afterwards would not show that the load had set it.
  std::uint16_t key = 0;
  ASSERT_EQ(back.Control().GetDocumentModel()->GetStyleTable()->AddStyleFormat(mine, u"Mine", &key), CStyleTable::kAdded);
  ASSERT_EQ(Numbering(back).SetStyleName(0, u"Mine"), 1);
  std::u16string before;
  ASSERT_EQ(Numbering(back).GetStyleName(0, before), 1);
  // Makes sure the style name really took hold, since the check after the load proves nothing
  // otherwise.
  ASSERT_EQ(before, u"Mine");
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  EXPECT_EQ(LevelFormat(back, 0), u"第%１章");
  EXPECT_EQ(LevelFormat(back, 1), u"%{3}-%1");
  // The reference to level 9 was dropped by the save, so it cannot come back; only the literal and
  // the level's own number do.
  EXPECT_EQ(LevelFormat(back, 2), u"x%一");
  EXPECT_EQ(Numbering(back).GetParent(3), -1);
  EXPECT_EQ(Numbering(back).GetParent(4), 2);
  EXPECT_EQ(Numbering(back).GetParent(5), -1) << "the file's parent replaces the document's";
  for (int i = 0; i < 7; ++i) {
    std::u16string style;
    ASSERT_EQ(Numbering(back).GetStyleName(i, style), 1);
    EXPECT_EQ(style, u"標準") << i;
  }
}

TEST_F(OldFormatRecordsTest, TextsLongerThanTheirFieldsAreCutKeepingTheNumber) {
  struct Case {
    const char* what;
    std::u16string format;
    std::u16string back;
  };
  // In the first case 26 two-byte characters and the one-byte number need 53 bytes. Dropping one
  // character leaves 51, still over 50, and dropping two leaves 49, hence 24.
  const std::u16string a24(24, u'あ');
  const std::u16string a26(26, u'あ');
  // With the number first, 1 + 48 bytes are kept because the next character would take bytes 50
  // and 51. In the last case 52 + 1 + 2 + 1 = 56 bytes lose three characters and fill the 50
  // exactly.
  const Case cases[] = {
      {"number last: characters leave from the front", a26 + u"%1", a24 + u"%1"},
      {"a reference leaves the front with its digit", u"%{2}" + a26 + u"%1", a24 + u"%1"},
      {"number first: cut before the character that crosses the end", u"%1" + a26, u"%1" + a24},
      {"the number after a reference is not the one kept", a26 + u"%1%{2}%1", std::u16string(23, u'あ') + u"%1%{2}%1"},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    ASSERT_EQ(Numbering(e).SetLevelFormat(0, c.format), 1) << c.what;
    const auto root = Save(e);
    ASSERT_NE(root, nullptr);
    const auto records = RecordsOf(*root);
    const Record* r = Find(records, 0x30E1);
    ASSERT_NE(r, nullptr) << c.what;
    // At most 50 bytes, so that the ending 0 still fits into the field of 51.
    EXPECT_LE(Level(r->payload, 0).first.size(), 50u) << c.what;
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1) << c.what;
    EXPECT_EQ(LevelFormat(back, 0), c.back) << c.what;
  }
}

TEST_F(OldFormatRecordsTest, ThePageReferenceFormatIsStoredByTheDocumentsMemberAndReadBack) {
  struct Case {
    std::u16string format;
    Bytes text;
    Bytes kinds;
    std::u16string back;
  };
  const Case cases[] = {
      {u"P.%１頁", {'P', '.', 0x82, 0x50, 0x95, 0xC5}, {0, 0, 16, 16, 0, 0}, u"P.%１頁"},
      {u"%一", {0x88, 0xEA}, {16, 16}, u"%一"},
      // Seventeen bytes do not fit: the number at the end stays, the front goes.
      {u"ABCDEFGHIJKLMNOP%1", {'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', '1'},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}, u"BCDEFGHIJKLMNOP%1"},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    PutText(e, u"PageReferFormat", u"Format", c.format);
    const auto root = Save(e);
    ASSERT_NE(root, nullptr);
    const auto records = RecordsOf(*root);
    const Record* r = Find(records, 0x30F1);
    ASSERT_NE(r, nullptr);
    // 17 bytes of text, 17 of kinds and two more that are not looked at here.
    ASSERT_EQ(r->payload.size(), 36u) << "the record's answer is 42 with its head";
    EXPECT_EQ(Bytes(r->payload.begin(), r->payload.begin() + static_cast<std::ptrdiff_t>(c.text.size())), c.text);
    // The longest case has 16 bytes of text, which puts its 0 at index 16, the last byte of the
    // text field; the kinds start right behind it at 17.
    EXPECT_EQ(r->payload[c.text.size()], 0) << "a 0 ends the text";
    EXPECT_EQ(Bytes(r->payload.begin() + 17, r->payload.begin() + 17 + static_cast<std::ptrdiff_t>(c.kinds.size())),
              c.kinds);
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
    EXPECT_EQ(GetText(back, u"PageReferFormat", u"Format"), c.back);
  }
}

TEST_F(OldFormatRecordsTest, TheFootnoteFormatCarriesTheMarkSizeOfItsStyleBothWays) {
  struct Case {
    int w, h, shift;
    std::uint16_t code;
    int backW, backH, backShift;
  };
  // The code can name only certain sizes, so the way back is not exact: 60 is stored as 0x200 and
  // returns as 66, while 80 gets 0xFFFF and returns as 100.
  const Case cases[] = {
      {50, 50, -50, 0x111, 50, 50, -50},
      {50, 50, 0, 0x11, 50, 50, 0},
      {60, 60, 0, 0x200, 66, 66, 0},
      {80, 80, 0, 0xFFFF, 100, 100, 0},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    PutText(e, u"FootnoteFormat", u"Format", u"(%a)");
    CStyleTable& styles = *e.Control().GetDocumentModel()->GetStyleTable();
    // The mark's size and shift are set on the style, not on the footnote format; the save has to
    // look them up there to choose the code.
    ASSERT_TRUE(styles.EnsureFootnoteStyles(static_cast<std::uint16_t>(c.w), static_cast<std::uint16_t>(c.h),
                                            static_cast<std::int16_t>(c.shift), false));
    const auto root = Save(e);
    ASSERT_NE(root, nullptr);
    const auto records = RecordsOf(*root);
    const Record* r = Find(records, 0x3101);
    ASSERT_NE(r, nullptr) << c.code;
    ASSERT_EQ(r->payload.size(), 40u) << "the record's answer is 46 with its head";
    const Bytes& p = r->payload;
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 4), (Bytes{'(', 'a', ')', 0}));
    // The kinds start at 11, after a text field of 11 bytes. Only the letter is an item; the
    // brackets are literal.
    EXPECT_EQ(Bytes(p.begin() + 11, p.begin() + 14), (Bytes{0, 16, 0}));
    EXPECT_EQ(p[34] | (p[35] << 8), c.code) << c.w << "/" << c.h << " shift " << c.shift;
    EXPECT_EQ(p[36] | (p[37] << 8), c.code) << "written twice";

    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
    EXPECT_EQ(GetText(back, u"FootnoteFormat", u"Format"), u"(%a)");
    EXPECT_EQ(GetText(back, u"FootnoteFormat", u"StyleSheetName"), u"脚注(標準)");
    CStyleTable& backStyles = *back.Control().GetDocumentModel()->GetStyleTable();
    const CStyleEntry* mark = backStyles.FindStyleFormatByName(u"脚注(標準)");
    ASSERT_NE(mark, nullptr) << c.code;
    EXPECT_EQ(mark->record.CharHRatio, c.backW) << c.code;
    EXPECT_EQ(mark->record.CharVRatio, c.backH) << c.code;
    EXPECT_EQ(mark->record.BaseShift, c.backShift) << c.code;
    ASSERT_NE(backStyles.FindStyleFormatByName(u"脚注ｴﾘｱ(標準)"), nullptr);
  }
  // A mark style the document does not have gives the code of any size.
  Editor e(frame_);
  PutText(e, u"FootnoteFormat", u"StyleSheetName", u"NoSuchStyle");
  const auto root = Save(e);
  ASSERT_NE(root, nullptr);
  const auto records = RecordsOf(*root);
  const Record* r = Find(records, 0x3101);
  ASSERT_NE(r, nullptr) << "another style name is a changed setting";
  EXPECT_EQ(r->payload[34] | (r->payload[35] << 8), 0xFFFF);
}

// The saved record stream with one record's payload changed, written back.
void RewriteRecord(Storage& root, std::uint16_t id, const std::function<void(Bytes&)>& change) {
  std::vector<Record> records =
      oldformat::testing::SplitRecords(oldformat::testing::StreamBytes(root, oldformat::kDocumentRecordStream));
  for (Record& r : records) {
    // An id that is not in the stream changes nothing, so a caller must first make sure the save
    // wrote that record.
    if (r.id == id) change(r.payload);
  }
  // The whole stream is put together again from the records, because a change may alter a
  // payload's length and so move everything after it.
  const Bytes bytes = oldformat::testing::RecordStreamBytes(records);
  std::shared_ptr<platform::Stream> stream;
  // STGM_CREATE in the mode replaces the stream of that name, so no tail of the longer old one is
  // left behind a shortened record.
  ASSERT_EQ(root.CreateStream(platform::Utf8ToUtf16(oldformat::MakeRecordStreamName(1, oldformat::kDocumentRecordStream)),
                              kStorageMode, &stream),
            S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
}

TEST_F(OldFormatRecordsTest, DamagedFormatRecordsAreCutShortOrRefusedNeverFollowed) {
  struct Case {
    const char* what;
    std::uint16_t id;
    std::function<void(Bytes&)> change;
    int load;
    std::u16string level0;
    int parent0;
    int parent1;
  };
  // Cutting the record to 400 bytes keeps all 357 bytes of text but only 43 of the kinds, so no
  // level is taken and the reading document keeps its default format and its parents 5 and 6. The
  // unchanged record is the control case: there the file's values win.
  const Case cases[] = {
      {"parents outside the set are passed over", 0x30E1,
       [](Bytes& p) {
         // Level 0 gets parent 200 and level 1 gets 0xFFFE, which is -2 as a signed value. Neither
         // is a level or the -1 for none, so the reading document's own parents stay.
         p[kParentsAt] = 200;
         p[kParentsAt + 1] = 0;
         p[kParentsAt + 2] = 0xFE;
         p[kParentsAt + 3] = 0xFF;
       },
       1, u"%1-", 5, 6},
      {"a record cut inside the kinds stores no level", 0x30E1, [](Bytes& p) { p.resize(400); }, 1, u"第%１章", 5, 6},
      {"the whole record", 0x30E1, [](Bytes&) {}, 1, u"%1-", 3, 0},
      {"an empty numbering record fails the stream", 0x30E1, [](Bytes& p) { p.clear(); }, 0, u"", 0, 0},
      {"an empty page-reference record fails the stream", 0x30F1, [](Bytes& p) { p.clear(); }, 0, u"", 0, 0},
      {"a short page-reference record fails the stream", 0x30F1, [](Bytes& p) { p.resize(20); }, 0, u"", 0, 0},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    ASSERT_EQ(Numbering(e).SetLevelFormat(0, u"%1-"), 1);
    ASSERT_EQ(Numbering(e).SetParent(0, 3), 1);
    // Without this change the save would write no page-reference record, and the cases for 0x30F1
    // would have nothing to damage.
    PutText(e, u"PageReferFormat", u"Format", u"p%1");
    const auto root = Save(e);
    ASSERT_NE(root, nullptr);
    RewriteRecord(*root, c.id, c.change);
    Editor back(frame_);
    // Parents 5 and 6 differ from what the file holds for these levels, 3 and 0, so the result
    // shows whether the record or the document supplied each one.
    ASSERT_EQ(Numbering(back).SetParent(0, 5), 1);
    ASSERT_EQ(Numbering(back).SetParent(1, 6), 1);
    const int loaded = back.Control().LoadRecordFormat(*root, 4, 0);
    // A refused stream is only required to give something other than 1; the document's state after
    // a failed load is not compared.
    if (c.load == 0) {
      EXPECT_NE(loaded, 1) << c.what;
      continue;
    }
    ASSERT_EQ(loaded, 1) << c.what;
    EXPECT_EQ(LevelFormat(back, 0), c.level0) << c.what;
    EXPECT_EQ(Numbering(back).GetParent(0), c.parent0) << c.what;
    EXPECT_EQ(Numbering(back).GetParent(1), c.parent1) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
