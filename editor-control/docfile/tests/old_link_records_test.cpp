// Numberings, references and page references in older bodies and their link
// records in the settings stream: the bytes an older reader expects, and the
// links an older file's records give the document.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

using Link = ModelNumberingLinks::OldLink;
using Items = std::map<std::uint16_t, Bytes>;

constexpr std::uint16_t kLinksRecord = 0x4031;
constexpr std::uint16_t kReferencesRecord = 0x4041;

// The little-endian word at an item's offset, signed.
std::int16_t Word(const Bytes& item, std::size_t at) {
  return static_cast<std::int16_t>(item[at] | (item[at + 1] << 8));
}

class OldNumberingTest : public OldBodyTest {
 protected:
  static ModelNumberingLinks& Table(Editor& e) {
    ModelNumberingLinks* table = Model(e).NumberingLinks(0);
    EXPECT_NE(table, nullptr);
    return *table;
  }

  // A link of the main text and its element (kind 10, or 11 for a
  // reference) showing text, inserted at pos.
  static void AddElement(Editor& e, std::int32_t pos, std::uint16_t kind, std::uint16_t id, std::u16string_view text,
                         const CharAttr& attr = kDefaultCharAttr) {
    const auto payload = static_cast<char16_t>(id);
    CElementEditor editor(&e.Main(), &Model(e));
    const std::uint32_t flags = kind == 10 ? 0x20100187 : 0x100187;
    ASSERT_GT(editor.InsertElement(pos, kind, flags, 0, &payload, 1, 0, 1, static_cast<std::int32_t>(text.size()),
                                   text.data(), &attr, nullptr),
              0);
  }
  static void AddLink(Editor& e, std::uint16_t id, std::int16_t level, bool hasInitial = false,
                      std::uint16_t initial = 0) {
    Link link;
    link.id = id;
    link.level = level;
    link.hasInitial = hasInitial;
    link.initial = initial;
    ASSERT_TRUE(Table(e).PutOldLink(link));
  }

  // The document's bodies and settings stream saved through the driver's
  // steps; the settings stream's bytes.
  // A numbering after the text's first unit whose level names the style,
  // saved by the control in the older layout and opened by back.
  static void SaveNumberingOfStyleAndOpen(Editor& e, const std::u16string& style, Editor& back) {
    auto* table = dynamic_cast<CNumberingFormatTable*>(Model(e).NumberingLinks(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->SetStyleName(0, style), 1);
    AddLink(e, 4, 0);
    AddElement(e, 1, 10, 4, u"1");
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    ASSERT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), 1);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  }
  static std::shared_ptr<Storage> SaveAll(Editor& e) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    oldformat::testing::TestSide side;
    CRecordCodec codec(&Model(e));
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kSave);
    EXPECT_EQ(codec.PrepareSave(), 1);
    EXPECT_EQ(oldformat::SaveOldFormatBody(codec, Model(e)), 1);
    return root;
  }

  // The items of a settings record (after its lead word), by array; empty
  // without the record.
  static Items RecordItems(Storage& root, std::uint16_t id, std::uint32_t itemSize, bool lead = true) {
    CRecordCodec reader(nullptr);
    const auto stream = reader.OpenStream(root, oldformat::kSettingsStream);
    Items items;
    if (!stream) return items;
    std::uint8_t word[6] = {};
    EXPECT_FALSE(Failed(stream->Read(word, 4)));
    const std::uint32_t total = word[0] | (word[1] << 8) | (word[2] << 16) | (static_cast<std::uint32_t>(word[3]) << 24);
    for (std::uint64_t at = 4; at < total;) {
      EXPECT_FALSE(Failed(stream->Seek(static_cast<std::int64_t>(at), platform::SeekOrigin::Set)));
      EXPECT_FALSE(Failed(stream->Read(word, 6)));
      const std::uint16_t record = static_cast<std::uint16_t>(word[0] | (word[1] << 8));
      const std::uint32_t length = word[2] | (word[3] << 8) | (word[4] << 16) | (static_cast<std::uint32_t>(word[5]) << 24);
      if (length < 6) break;
      if (record == id) {
        if (lead) {
          EXPECT_FALSE(Failed(stream->Read(word, 2)));
          EXPECT_EQ(word[0] | (word[1] << 8), 0) << "the lead";
        }
        auto block = platform::MovableBlock::Create(1);
        BlockArrayRef image;
        EXPECT_EQ(image.Attach(block.get(), 0), 1);
        int code = 0;
        const std::uint32_t imageLength = length - (lead ? 8 : 6);
        EXPECT_EQ(image.LoadImage(*stream, imageLength, code), imageLength);
        for (std::uint16_t i = 0; i < image.GetCount(); ++i) {
          if (!image.Exists(i)) continue;
          Bytes item(itemSize);
          EXPECT_EQ(image.ReadBytes(i, 0, itemSize, item.data()), itemSize);
          items[i] = item;
        }
      }
      at += length;
    }
    return items;
  }

  // A settings stream of hand-made records, each an image of the items
  // after a lead word, read into the codec's document by the codec, which
  // is kept for the body: the read's result.
  static int ReadRecords(CRecordCodec& codec, std::shared_ptr<Storage>& root,
                         const std::vector<std::pair<std::uint16_t, Items>>& records) {
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    const auto stream = codec.CreateStream(*root, oldformat::kSettingsStream);
    EXPECT_NE(stream, nullptr);
    Bytes bytes(4, 0);
    for (const auto& [id, items] : records) {
      auto block = platform::MovableBlock::Create(1);
      BlockArrayRef image;
      EXPECT_EQ(image.Attach(block.get(), 0), 1);
      for (const auto& [i, item] : items) {
        EXPECT_EQ(image.EnsureArray(i, 1), 1);
        EXPECT_EQ(image.Insert(i, 0, static_cast<std::uint32_t>(item.size()), item.data()), item.size());
      }
      // An image without arrays is its count alone.
      Bytes saved = U16(0);
      if (!items.empty()) {
        const auto scratch = codec.CreateStream(*root, 30);
        int code = 0;
        saved.resize(image.SaveImage(*scratch, code));
        EXPECT_FALSE(Failed(scratch->Seek(0, platform::SeekOrigin::Set)));
        EXPECT_FALSE(Failed(scratch->Read(saved.data(), static_cast<std::uint32_t>(saved.size()))));
      }
      // The footnote links' record has no lead word.
      const bool lead = id != 0x4021;
      bytes = Cat({bytes, U16(id), U32(static_cast<std::uint32_t>(saved.size()) + (lead ? 8 : 6)),
                   lead ? U16(0) : Bytes{}, saved});
    }
    const Bytes total = U32(static_cast<std::uint32_t>(bytes.size()));
    std::copy(total.begin(), total.end(), bytes.begin());
    EXPECT_FALSE(Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))));
    EXPECT_FALSE(Failed(stream->Seek(0, platform::SeekOrigin::Set)));
    codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kLoad);
    return codec.ReadSettingsStream(*stream);
  }

  static constexpr std::uint16_t kGothic = 2;  // the old number of ＭＳ ゴシック
  static constexpr std::uint16_t kNoFont = 0xFFFF;
  // The fonts an older file's link item gives its element's part.
  struct ItemFontCase {
    const char* what;
    bool carriesFonts;  // flag bit 12
    std::uint16_t numbers[4];
    bool gothic[4];  // the part's class slots that get the font
  };
  static constexpr ItemFontCase kItemFontCases[] = {
      {"a font and the two that follow the first", true, {kGothic, 0, 0xFFFF, 0xFFFF}, {false, false, true, true}},
      {"numbers that name no font", true, {0xFFFE, 0xFFFF, 0, 0xFFFE}, {false, false, false, false}},
      {"the third's own, the fourth follows it", true, {0, 0xFFFE, kGothic, 0xFFFF}, {false, false, true, true}},
      {"the second's own", true, {0, kGothic, 0, 0}, {false, true, false, false}},
      {"fonts without bit 12 are not read", false, {kGothic, kGothic, kGothic, kGothic}, {false, false, false, false}},
  };
  // The case's old font numbers into an item's head.
  static void PutItemFonts(Bytes& item, const ItemFontCase& c) {
    for (std::size_t f = 0; f < 4; ++f) {
      item[8 + 2 * f] = static_cast<std::uint8_t>(c.numbers[f]);
      item[9 + 2 * f] = static_cast<std::uint8_t>(c.numbers[f] >> 8);
    }
  }
  // A body of 'a', the record and 'b' loaded through the codec whose
  // settings were read; then the case's faces on the element's part.
  static void LoadRecordAndCheckFaces(CRecordCodec& codec, Editor& e, const Bytes& record, std::uint16_t kind,
                                      const ItemFontCase& c) {
    EXPECT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
    PutBody(codec, 0, Cat({{'a'}, record, {'b'}}), {});
    oldformat::COldLineComposer lines;
    ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(e), lines), 1);
    const auto faces = SlotFaces(e, kind);
    for (std::size_t f = 0; f < 4; ++f) {
      EXPECT_EQ(faces[f], c.gothic[f] ? u"ＭＳ ゴシック" : u"(none)") << "slot " << f;
    }
  }
  // The document's font for an old font number, as a load makes it.
  static std::uint16_t OldFont(Editor& e, std::uint16_t number) {
    CRecordCodec loading(&Model(e));
    loading.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    return loading.Fonts().ResolveOldFont(number);
  }
  // The faces of the four class slots of part 0 of the first element of a
  // kind; "(none)" for a slot without a font.
  static std::array<std::u16string, 4> SlotFaces(Editor& e, std::uint16_t kind) {
    std::array<std::u16string, 4> faces;
    CTextElements elements(&e.Main());
    std::int32_t pos = 0;
    PartFontSet slots;
    EXPECT_TRUE(elements.FindElementOfType(pos, -1, kind));
    EXPECT_TRUE(elements.ReadPartFontSet(elements.FindPart(pos, 0), slots));
    for (std::size_t f = 0; f < faces.size(); ++f) {
      faces[f] = u"(none)";
      if (slots.fontIds[f] == kNoFont) continue;
      EXPECT_TRUE(Model(e).GetFontTable()->GetFaceName(static_cast<std::int16_t>(slots.fontIds[f]), faces[f]));
    }
    return faces;
  }

  // A 48-byte numbering link item: next, flags, level, counter of its level, own id.
  static Bytes LinkItem(std::int16_t next, std::uint16_t flags, std::int16_t level, std::int16_t number,
                        std::int16_t own, std::int16_t firstReference = -1) {
    Bytes b(48, 0);
    const auto put = [&](std::size_t at, std::int32_t v) {
      b[at] = static_cast<std::uint8_t>(v);
      b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put(0, next);
    put(4, flags);
    put(20, level);
    for (std::size_t l = 0; l < 7; ++l) put(22 + 2 * l, -1);
    if (level >= 0 && level < 7) put(22 + 2 * static_cast<std::size_t>(level), number);
    put(38, firstReference);
    put(40, own);
    return b;
  }
  static Bytes ReferenceItem(std::uint16_t flags, std::int16_t target, std::int16_t own) {
    Bytes b(32, 0);
    b[4] = static_cast<std::uint8_t>(flags);
    b[16] = static_cast<std::uint8_t>(target);
    b[17] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(target) >> 8);
    b[18] = static_cast<std::uint8_t>(own);
    return b;
  }
};

// The record of a numbering names its stored link (one more when the table
// has a link 0, whose array the head takes); a reference its own number. A
// numbering deeper than the seven old levels, and a reference to one, leave
// their texts alone.
TEST_F(OldNumberingTest, NumberingAndReferenceElementsSaveAsNoteRecordsNamingTheirStoredLinks) {
  struct Case {
    std::uint16_t kind;
    std::uint16_t id;
    std::int16_t level;
    std::uint8_t stored;  // 0: no record
    std::uint8_t flags2;
    std::uint8_t partValue;
  };
  const Case cases[] = {
      {10, 3, 0, 3, 0x05, 18},
      {10, 0, 2, 1, 0x05, 18},
      {10, 4, 7, 0, 0, 0},
      {11, 6, 0, 6, 0x09, 19},
      {11, 6, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Editor e(frame_);
    e.Type(u"ab");
    const std::uint16_t link = c.kind == 10 ? c.id : 2;
    AddLink(e, link, c.level);
    AddElement(e, 1, c.kind, c.id, u"*7");
    if (c.kind == 11) {
      ASSERT_TRUE(Table(e).PutOldReference({c.id, static_cast<std::int16_t>(link)}));
      AddElement(e, 0, 10, link, u"#1");
    }
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1) << c.kind << " " << c.id;
    // The record of the element's kind, which holds its text.
    auto at = body.begin();
    while (at != body.end() && !(at[0] == 0x1E && body.end() - at >= 45 && at[1] == 5 && at[6] == c.kind)) ++at;
    if (c.stored == 0) {
      static constexpr std::uint8_t kText[] = {'a', '*', '7', 'b'};
      EXPECT_NE(std::search(body.begin(), body.end(), std::begin(kText), std::end(kText)), body.end())
          << c.kind << " level " << c.level;
      EXPECT_EQ(at, body.end()) << "no record for level index " << c.level;
      continue;
    }
    ASSERT_NE(at, body.end()) << c.kind;
    EXPECT_EQ(at[-1], 'a');
    const Bytes record(at, at + 45);
    const Bytes expected = {
        0x1E, 5, 44, 0, 2, 0, static_cast<std::uint8_t>(c.kind), 0, 0x20, 0x40, 0, 0,
        0x02, c.flags2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.stored, 0, 0, 0,
        0x1E, 0x80, 14, 0, 2, 0, 0, 0, c.partValue, 0, c.partValue, 0,
        '*', '7', 'b'};
    EXPECT_EQ(record, expected) << c.kind << " " << c.id;
  }
}

// The links record holds the head and the main text's links in the order
// of their elements, chained by stored numbers, each with the seven level
// counters as they stand after it; the eighth level is left out and its
// neighbours chained to each other. The references record keeps their
// numbers and names the stored target.
TEST_F(OldNumberingTest, TheLinksRecordChainsTheLinksInTextOrderWithTheirLevelCounters) {
  Editor e(frame_);
  e.Type(u"abcde");
  AddLink(e, 0, 0);
  AddLink(e, 5, 1);
  AddLink(e, 2, 7);
  AddLink(e, 3, 0, true, 5);
  AddLink(e, 9, 1);
  ASSERT_TRUE(Table(e).PutOldReference({4, 5}));
  ASSERT_TRUE(Table(e).PutOldReference({7, 2}));
  Link referred;
  referred.id = 5;
  referred.level = 1;
  referred.referenced = true;
  referred.firstReference = 4;
  ASSERT_TRUE(Table(e).PutOldLink(referred));
  // Elements from the back, so that each goes in before the one inserted after it.
  AddElement(e, 4, 11, 7, u"R");
  AddElement(e, 4, 10, 9, u"E");
  AddElement(e, 3, 10, 3, u"D");
  AddElement(e, 3, 11, 4, u"Q");
  AddElement(e, 2, 10, 2, u"C");
  AddElement(e, 1, 10, 5, u"B");
  AddElement(e, 0, 10, 0, u"A");
  const auto root = SaveAll(e);
  const Items links = RecordItems(*root, kLinksRecord, 48);
  // Stored numbers: the ids + 1 (the table has a link 0); 3 (level index 7) is not written.
  ASSERT_EQ(links.size(), 5u);
  ASSERT_TRUE(links.contains(0) && links.contains(1) && links.contains(6) && links.contains(4) && links.contains(10));
  EXPECT_FALSE(links.contains(3));
  const Bytes& head = links.at(0);
  EXPECT_EQ(Word(head, 0), 1);
  EXPECT_EQ(Word(head, 2), -1);
  EXPECT_EQ(head[4], 0x11);
  EXPECT_EQ(Word(head, 38), -1);
  EXPECT_EQ(Word(head, 40), 0);
  struct Expect {
    std::uint16_t stored;
    std::int16_t next, previous;
    std::uint8_t flags;
    std::int16_t level;
    std::int16_t counters[7];
    std::int16_t initial;
  };
  const Expect expect[] = {
      {1, 6, 0, 0x11, 0, {1, -1, -1, -1, -1, -1, -1}, 0},
      {6, 4, 1, 0x11, 1, {1, 1, -1, -1, -1, -1, -1}, 0},
      {4, 10, 6, 0x13, 0, {5, -1, -1, -1, -1, -1, -1}, 5},
      {10, -1, 4, 0x11, 1, {5, 1, -1, -1, -1, -1, -1}, 0},
  };
  for (const Expect& x : expect) {
    const Bytes& item = links.at(x.stored);
    EXPECT_EQ(Word(item, 0), x.next) << x.stored;
    EXPECT_EQ(Word(item, 2), x.previous) << x.stored;
    EXPECT_EQ(item[4] & ~0x48, x.flags) << x.stored;
    EXPECT_EQ(Word(item, 6), 0) << "no size of its own";
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(Word(item, 8 + 2 * f), -2) << "no font";
    EXPECT_EQ(Word(item, 20), x.level) << x.stored;
    for (std::size_t l = 0; l < 7; ++l) EXPECT_EQ(Word(item, 22 + 2 * l), x.counters[l]) << x.stored << " level " << l;
    EXPECT_EQ(Word(item, 36), x.initial) << x.stored;
    EXPECT_EQ(Word(item, 40), x.stored);
  }
  // The link 5 is referred to by 4 (its first reference).
  EXPECT_EQ(links.at(6)[4] & 0x48, 0x48);
  EXPECT_EQ(Word(links.at(6), 38), 4);

  const Items refs = RecordItems(*root, kReferencesRecord, 32);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(Word(refs.at(4), 0), 7);
  EXPECT_EQ(Word(refs.at(4), 2), 0);
  EXPECT_EQ(refs.at(4)[4], 0x71) << "target valid and found";
  EXPECT_EQ(Word(refs.at(4), 16), 6);
  EXPECT_EQ(Word(refs.at(4), 18), 4);
  EXPECT_EQ(refs.at(7)[4], 0x41) << "its target is not written";
  EXPECT_EQ(Word(refs.at(7), 16), -1);
  EXPECT_EQ(Word(refs.at(7), 18), 7);
}

// Read, the links get new ids of the document's table in chain order, the
// references keep their array numbers and find their targets through the
// new ids; a target the links' record did not give is none.
TEST_F(OldNumberingTest, ReadLinksAreRenumberedAndReferencesKeepTheirNumbers) {
  Editor e(frame_);
  CRecordCodec codec(&Model(e));
  std::shared_ptr<Storage> root;
  const Items links = {
      {0, LinkItem(7, 0x11, 0, 0, 0)},
      {7, LinkItem(3, 0x11, 0, 1, 7)},
      {3, LinkItem(5, 0x13 | 0x08, 1, 4, 3, 9)},
      {5, LinkItem(-1, 0x01, 0, 2, 5)},  // not in use: no link
  };
  const Items refs = {
      {9, ReferenceItem(0x31, 3, 9)},
      {2, ReferenceItem(0x31, 5, 2)},
  };
  ASSERT_EQ(ReadRecords(codec, root, {{kLinksRecord, links}, {kReferencesRecord, refs}}), 1);
  EXPECT_EQ(codec.NumberingLinkOf(7), 0);
  EXPECT_EQ(codec.NumberingLinkOf(3), 1);
  EXPECT_EQ(codec.NumberingLinkOf(5), -1);
  const auto read = Table(e).OldLinksInOrder();
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].id, 0);
  EXPECT_EQ(read[0].level, 0);
  EXPECT_FALSE(read[0].hasInitial);
  EXPECT_EQ(read[1].id, 1);
  EXPECT_EQ(read[1].level, 1);
  EXPECT_TRUE(read[1].hasInitial);
  EXPECT_TRUE(read[1].referenced);
  EXPECT_EQ(read[1].firstReference, 9) << "its first reference, through the references' numbers";
  const auto references = Table(e).OldReferences();
  ASSERT_EQ(references.size(), 2u);
  EXPECT_EQ(references[0].id, 2);
  EXPECT_EQ(references[0].target, -1) << "its target was not loaded";
  EXPECT_EQ(references[1].id, 9);
  EXPECT_EQ(references[1].target, 1);
}

// A chain that comes back to a link met before, or a link whose next is
// itself, or a level the old format does not have, ends the read as damaged
// instead of making links without end or indexing past the counters; a
// record without arrays changes nothing.
TEST_F(OldNumberingTest, AChainThatComesRoundAgainOrALevelPastSevenIsRefused) {
  const std::vector<Items> damaged = {
      {{0, LinkItem(1, 0x11, 0, 0, 0)}, {1, LinkItem(2, 0x11, 0, 1, 1)}, {2, LinkItem(1, 0x11, 0, 2, 2)}},
      {{0, LinkItem(1, 0x11, 0, 0, 0)}, {1, LinkItem(1, 0x11, 0, 1, 1)}},
      {{0, LinkItem(1, 0x11, 0, 0, 0)}, {1, LinkItem(-1, 0x11, 9, 1, 1)}},
      {{0, LinkItem(1, 0x11, 0, 0, 3)}, {1, LinkItem(-1, 0x11, 0, 1, 1)}},
  };
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    Editor e(frame_);
    CRecordCodec codec(&Model(e));
    std::shared_ptr<Storage> root;
    EXPECT_EQ(ReadRecords(codec, root, {{kLinksRecord, damaged[i]}}), -2) << i;
  }
  Editor e(frame_);
  CRecordCodec codec(&Model(e));
  std::shared_ptr<Storage> root;
  EXPECT_EQ(ReadRecords(codec, root, {{kLinksRecord, {}}, {kReferencesRecord, {}}}), 1);
  EXPECT_TRUE(Table(e).OldLinksInOrder().empty());
}

// A link item carries the fonts of its element's part as old font numbers
// (bit 12 of its flags saying so), and an older file's item gives them back
// to the part: numbers 0, 0xFFFE and 0xFFFF name no font, except that the
// third and fourth fonts take the one before them for 0xFFFF.
TEST_F(OldNumberingTest, LinkItemsCarryTheFontsOfTheirElementsPartBothWays) {
  {
    Editor e(frame_);
    e.Type(u"ab");
    const std::uint16_t gothic = OldFont(e, kGothic);
    ASSERT_NE(gothic, kNoFont);
    AddLink(e, 3, 0);
    AddLink(e, 4, 0);
    FontSet fonts;
    fonts.ids[1] = gothic;
    const char16_t three = 3;
    const char16_t four = 4;
    CElementEditor editor(&e.Main(), &Model(e));
    ASSERT_GT(editor.InsertElement(1, 10, 0x20100187, 0, &four, 1, 0, 1, 1, u"2", &kDefaultCharAttr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(0, 10, 0x20100187, 0, &three, 1, 0, 1, 1, u"1", &kDefaultCharAttr, &fonts), 0);
    const auto root = SaveAll(e);
    const Items links = RecordItems(*root, kLinksRecord, 48);
    ASSERT_TRUE(links.contains(3) && links.contains(4));
    const Bytes& styled = links.at(3);
    EXPECT_EQ(styled[5] & 0x10, 0x10) << "bit 12: the item carries fonts";
    EXPECT_EQ(Word(styled, 8), -2);
    EXPECT_EQ(Word(styled, 10), kGothic);
    EXPECT_EQ(Word(styled, 12), -2);
    EXPECT_EQ(Word(styled, 14), -2);
    const Bytes& plain = links.at(4);
    EXPECT_EQ(plain[5] & 0x10, 0) << "no size and no font";
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(Word(plain, 8 + 2 * f), -2);
  }

  for (const ItemFontCase& c : kItemFontCases) {
    SCOPED_TRACE(c.what);
    const std::uint16_t flags = 0x0011 | (c.carriesFonts ? 0x1000 : 0);  // made and in use
    Editor e(frame_);
    CRecordCodec codec(&Model(e));
    std::shared_ptr<Storage> root;
    Bytes item = LinkItem(-1, flags, 0, 1, 5);
    PutItemFonts(item, c);
    ASSERT_EQ(ReadRecords(codec, root, {{kLinksRecord, {{0, LinkItem(5, 0x11, 0, 0, 0)}, {5, item}}}}), 1);
    const Bytes note = Cat({{0x1E, 5, 43, 0, 1, 0, 10, 0, 0x20, 0x40, 0, 0},
                            {0x02, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
                            {0x1E, 0x80, 13, 0, 1, 0, 0, 0, 18, 0, 18, 0, '9'}});
    LoadRecordAndCheckFaces(codec, e, note, 10, c);
  }
}

// Where an element's part names no font for a slot, its link item carries
// the font of the character style its format names: a numbering's level
// style, the references' style, the page-reference format's style. A style
// the table does not hold gives none.
TEST_F(OldNumberingTest, LinkItemsTakeTheFontsOfTheirFormatsCharacterStyleWhereThePartHasNone) {
  struct Case {
    const char* what;
    std::uint16_t kind;  // 10 numbering, 11 reference, 13 page reference
    std::size_t styleSlot;
    bool styleExists;
    std::int16_t words[4];
  };
  const Case cases[] = {
      {"a numbering's level style", 10, 1, true, {-2, kGothic, -2, -2}},
      {"a level naming a style the table lacks", 10, 1, false, {-2, -2, -2, -2}},
      {"the references' style", 11, 3, true, {-2, -2, -2, kGothic}},
      {"the page-reference format's style", 13, 0, true, {kGothic, -2, -2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    e.Type(u"ab");
    const std::uint16_t gothic = OldFont(e, kGothic);
    ASSERT_NE(gothic, kNoFont);
    StyleFormatRecord style{};
    static_cast<void>(InitStyleFormatRecord(style));  // an unset record answers -1; the fonts are set below
    style.JapaneseFont = style.KanaFont = style.RomanFont = style.NumericFont = kNoFont;
    std::uint16_t* slots[] = {&style.JapaneseFont, &style.KanaFont, &style.RomanFont, &style.NumericFont};
    *slots[c.styleSlot] = gothic;
    std::uint16_t key = 0;
    if (c.styleExists) {
      ASSERT_EQ(Model(e).GetStyleTable()->AddStyleFormat(style, u"番号ゴシック", &key), CStyleTable::kAdded);
    }
    const char16_t id = 4;
    CElementEditor editor(&e.Main(), &Model(e));
    std::uint16_t record = kLinksRecord;
    std::uint32_t itemSize = 48;
    std::uint16_t stored = 4;
    if (c.kind == 13) {
      CPageRefLinkTable* table = Model(e).GetPageRefLinks(0);
      ASSERT_NE(table, nullptr);
      table->SetLinkPositions(id, 0, 0, -1);
      table->SetFormatStyleName(u"番号ゴシック");
      ASSERT_GT(editor.InsertElement(1, 13, 0x100187, 0, &id, 1, 0, 1, 2, u"*7", &kDefaultCharAttr, nullptr), 0);
      ASSERT_GT(editor.InsertElement(0, 12, 0x586, 0, &id, 1, 0, 1, 1, u" ", &kDefaultCharAttr, nullptr), 0);
      record = 0x4051;
      itemSize = 16;
    } else {
      auto* table = dynamic_cast<CNumberingFormatTable*>(Model(e).NumberingLinks(0));
      ASSERT_NE(table, nullptr);
      ASSERT_EQ(table->SetStyleName(0, u"番号ゴシック"), 1);
      table->SetReferStyleName(u"番号ゴシック");
      AddLink(e, id, 0);
      if (c.kind == 11) {
        ASSERT_TRUE(Table(e).PutOldReference({6, static_cast<std::int16_t>(id)}));
        AddElement(e, 1, 11, 6, u"#1");
        record = kReferencesRecord;
        itemSize = 32;
        stored = 6;
      }
      AddElement(e, 0, 10, id, u"1");
    }
    const auto root = SaveAll(e);
    const Items items = RecordItems(*root, record, itemSize);
    ASSERT_TRUE(items.contains(stored));
    const Bytes& item = items.at(stored);
    const bool anyFont = std::any_of(std::begin(c.words), std::end(c.words), [](std::int16_t w) { return w != -2; });
    EXPECT_EQ((item[5] & 0x10) != 0, anyFont) << "bit 12";
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(Word(item, 8 + 2 * f), c.words[f]) << "font " << f;
  }

  // The saved file opened by a fresh control: the numbering shows in its
  // level style's font, now its part's own.
  Editor e(frame_);
  e.Type(u"ab");
  StyleFormatRecord style{};
  static_cast<void>(InitStyleFormatRecord(style));  // an unset record answers -1; the fonts are set below
  const std::uint16_t gothic = OldFont(e, kGothic);
  ASSERT_NE(gothic, kNoFont);
  style.JapaneseFont = style.RomanFont = style.NumericFont = kNoFont;
  style.KanaFont = gothic;
  std::uint16_t key = 0;
  ASSERT_EQ(Model(e).GetStyleTable()->AddStyleFormat(style, u"番号ゴシック", &key), CStyleTable::kAdded);
  Editor back(frame_);
  ASSERT_NO_FATAL_FAILURE(SaveNumberingOfStyleAndOpen(e, u"番号ゴシック", back));
  EXPECT_EQ(SlotFaces(back, 10)[1], u"ＭＳ ゴシック");
}

// A numbering's or reference's link item carries the element's size in
// its value field (bit 12 set), the size of the character style its format
// names filling in where the element sets none; opened again, the number
// shows at that size.
TEST_F(OldNumberingTest, LinkItemsTakeTheSizeOfTheirFormatsCharacterStyleWhereTheElementHasNone) {
  // A style of size 1000: ((1000 x 72 + 127) / 254 x 127 + 45) / 90 = 399
  // points, absolute (0x8000); an element's own 500: 200 points.
  constexpr std::uint16_t kStyleSizeWord = 0x8000 | 399;
  constexpr std::uint16_t kOwnSizeWord = 0x8000 | 200;
  const struct {
    const char* what;
    std::uint16_t kind;
    std::uint16_t ownSize;
    bool styleExists;
    std::uint16_t word;
  } cases[] = {
      {"a numbering's level style", 10, 0, true, kStyleSizeWord},
      {"a numbering with a size of its own", 10, 500, true, kOwnSizeWord},
      {"a level naming a style the table lacks", 10, 0, false, 0},
      {"the references' style", 11, 0, true, kStyleSizeWord},
  };
  const auto sizedStyle = [](Editor& e) {
    StyleFormatRecord style{};
    static_cast<void>(InitStyleFormatRecord(style));  // an unset record answers -1; the fields used are set below
    style.CharSize = 1000;
    style.CharHRatio = style.CharVRatio = 0xFFFF;
    style.RotateAngle = static_cast<std::int16_t>(0x8000);
    style.JapaneseFont = style.KanaFont = style.RomanFont = style.NumericFont = kNoFont;
    style.CharColor = style.DecoColor = -1;
    std::uint16_t key = 0;
    ASSERT_EQ(Model(e).GetStyleTable()->AddStyleFormat(style, u"番号大", &key), CStyleTable::kAdded);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    e.Type(u"ab");
    if (c.styleExists) {
      ASSERT_NO_FATAL_FAILURE(sizedStyle(e));
    }
    auto* table = dynamic_cast<CNumberingFormatTable*>(Model(e).NumberingLinks(0));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->SetStyleName(0, u"番号大"), 1);
    table->SetReferStyleName(u"番号大");
    const char16_t id = 4;
    AddLink(e, id, 0);
    std::uint16_t record = kLinksRecord;
    std::uint32_t itemSize = 48;
    std::uint16_t stored = id;
    if (c.kind == 11) {
      ASSERT_TRUE(Table(e).PutOldReference({6, static_cast<std::int16_t>(id)}));
      AddElement(e, 1, 11, 6, u"#1");
      record = kReferencesRecord;
      itemSize = 32;
      stored = 6;
    }
    CharAttr own = kDefaultCharAttr;
    own.charSize = c.ownSize;
    AddElement(e, 0, 10, id, u"1", own);
    const auto root = SaveAll(e);
    const Items items = RecordItems(*root, record, itemSize);
    ASSERT_TRUE(items.contains(stored));
    const Bytes& item = items.at(stored);
    EXPECT_EQ(static_cast<std::uint16_t>(Word(item, 6)), c.word);
    EXPECT_EQ((item[5] & 0x10) != 0, c.word != 0) << "bit 12";
  }

  // Saved by the control and opened by a fresh one: the number's part has
  // the style's size as its own, 399 points back in the document's units
  // (x 2.5, rounded).
  Editor e(frame_);
  e.Type(u"ab");
  ASSERT_NO_FATAL_FAILURE(sizedStyle(e));
  Editor back(frame_);
  ASSERT_NO_FATAL_FAILURE(SaveNumberingOfStyleAndOpen(e, u"番号大", back));
  CTextElements elements(&back.Main());
  std::int32_t pos = 0;
  ASSERT_TRUE(elements.FindElementOfType(pos, -1, 10));
  CharAttr shown = kDefaultCharAttr;
  ASSERT_TRUE(back.Main().GetCharAttr(pos, shown));
  EXPECT_EQ(shown.charSize, (399 * 5 + 1) / 2);
}

// A footnote link's item never carries its mark's fonts (nor a size), but
// an older file's item that does gives them to the mark's part as a
// numbering's item does: 0, 0xFFFE and 0xFFFF name none, the third and
// fourth take the one before them for 0xFFFF.
TEST_F(OldNumberingTest, FootnoteItemsAreWrittenWithoutFontsAndAFilesItemGivesItsFontsToTheMark) {
  constexpr std::uint16_t kFootnoteLinks = 0x4021;
  {
    Editor e(frame_);
    e.Type(u"ab");
    const std::uint16_t gothic = OldFont(e, kGothic);
    ASSERT_NE(gothic, kNoFont);
    ModelFootnoteLinks* notes = Model(e).FootnoteLinks(0);
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(notes->AddLink(3, false, 0, 0));
    FontSet fonts;
    fonts.ids[1] = fonts.ids[2] = gothic;
    CharAttr large = kDefaultCharAttr;
    large.horzRatio = large.vertRatio = 200;
    large.flags |= kCharAttrMayDiffer;
    const char16_t three = 3;
    CElementEditor editor(&e.Main(), &Model(e));
    ASSERT_GT(editor.InsertElement(1, 14, 0x100187, 0, &three, 1, 0, 1, 1, u"1", &large, &fonts), 0);
    const auto root = SaveAll(e);
    const Items items = RecordItems(*root, kFootnoteLinks, 32, false);
    ASSERT_TRUE(items.contains(0) && items.contains(3));
    const Bytes& item = items.at(3);
    EXPECT_EQ(item[5] & 0x10, 0) << "bit 12 clear";
    EXPECT_EQ(Word(item, 6), 0) << "no size word";
    for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(Word(item, 8 + 2 * f), 0) << "font " << f;
  }

  for (const ItemFontCase& c : kItemFontCases) {
    SCOPED_TRACE(c.what);
    const std::uint16_t flags = 0x0310 | (c.carriesFonts ? 0x1000 : 0);  // in use, numbered
    Editor e(frame_);
    CRecordCodec codec(&Model(e));
    std::shared_ptr<Storage> root;
    Bytes head(32, 0);
    head[0] = 3;
    Bytes item(32, 0);
    item[0] = item[1] = 0xFF;
    item[4] = static_cast<std::uint8_t>(flags);
    item[5] = static_cast<std::uint8_t>(flags >> 8);
    item[20] = 1;
    PutItemFonts(item, c);
    ASSERT_EQ(ReadRecords(codec, root, {{kFootnoteLinks, {{0, head}, {3, item}}}}), 1);
    const Bytes mark = Cat({{0x1E, 5, 43, 0, 1, 0, 14, 0, 0x24, 0x40, 0, 0},
                            {0x02, 0x1D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0},
                            {0x1E, 0x80, 13, 0, 1, 0, 0, 0, 66, 0, 66, 0, '9'}});
    LoadRecordAndCheckFaces(codec, e, mark, 14, c);
  }
}

// A footnote, numbering or reference record whose image holds no arrays
// leaves the document's links as they were.
TEST_F(OldNumberingTest, LinkRecordsWithoutArraysLeaveTheLinksAsTheyWere) {
  Editor e(frame_);
  AddLink(e, 4, 1);
  ASSERT_TRUE(Table(e).PutOldReference({6, 4}));
  ModelFootnoteLinks* notes = Model(e).FootnoteLinks(0);
  ASSERT_NE(notes, nullptr);
  ASSERT_TRUE(notes->AddLink(2, false, 0, 0));
  CRecordCodec codec(&Model(e));
  std::shared_ptr<Storage> root;
  ASSERT_EQ(ReadRecords(codec, root, {{0x4021, {}}, {kLinksRecord, {}}, {kReferencesRecord, {}}}), 1);
  const auto links = Table(e).OldLinksInOrder();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].id, 4);
  EXPECT_EQ(links[0].level, 1);
  const auto references = Table(e).OldReferences();
  ASSERT_EQ(references.size(), 1u);
  EXPECT_EQ(references[0].id, 6);
  EXPECT_EQ(references[0].target, 4);
  EXPECT_TRUE(notes->HoldsLink(2));
}

// A page reference's target saves as a 30-byte record naming its link and
// nothing of its blank; the reference as a note record of kind 13 naming the
// same link; the links record keeps each link's page and whether its pair is
// complete.
TEST_F(OldNumberingTest, PageReferencesSaveTheirTargetAndReferenceRecordsAndTheirLink) {
  Editor e(frame_);
  e.Type(u"ab");
  CPageRefLinkTable* table = Model(e).GetPageRefLinks(0);
  ASSERT_NE(table, nullptr);
  table->SetLinkPositions(4, 0, 0, -1);
  CPageRefLinkTable::Link link = *table->FindLink(4);
  PutLE16(&link.record[CPageRefLinkTable::kPageAt], 3);
  table->SetLink(4, link);
  const char16_t id = 4;
  {
    CElementEditor editor(&e.Main(), &Model(e));
    ASSERT_GT(editor.InsertElement(1, 13, 0x100187, 0, &id, 1, 0, 1, 2, u"*7", &kDefaultCharAttr, nullptr), 0);
    ASSERT_GT(editor.InsertElement(0, 12, 0x586, 0, &id, 1, 0, 1, 1, u" ", &kDefaultCharAttr, nullptr), 0);
  }
  int result = 0;
  const Bytes body = Save(e, 0, result);
  ASSERT_EQ(result, 1);
  const Bytes target = {0x1E, 1, 30, 0, 0, 0, 12, 0, 0x20, 0x40, 0, 0, 0x02, 0x19, 0, 0,
                        0,    0, 0,  0, 0, 0, 0,  0, 0,    0,    4, 0, 0,    0,    'a'};
  const Bytes reference = {0x1E, 5, 44, 0, 2, 0, 13, 0, 0x20, 0x40, 0, 0,    0x02, 0x19, 0,   0,   0, 0, 0, 0, 0, 0, 0,
                           0,    0, 0,  4, 0, 0, 0,  0x1E, 0x80, 14, 0, 2,    0,    0,    0,   19, 0,   19, 0, '*', '7', 'b'};
  EXPECT_NE(std::search(body.begin(), body.end(), target.begin(), target.end()), body.end());
  EXPECT_NE(std::search(body.begin(), body.end(), reference.begin(), reference.end()), body.end());
  const auto root = SaveAll(e);
  const Items links = RecordItems(*root, 0x4051, 16);
  ASSERT_EQ(links.size(), 1u);
  const Bytes& item = links.at(4);
  EXPECT_EQ(Word(item, 0), 3) << "the page";
  EXPECT_EQ(item[4], 0x71) << "in use, made, its pair complete";
  EXPECT_EQ(item[5], 0);
  for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(Word(item, 8 + 2 * f), -2);
}

// The links record makes a link of every item in use and not set aside;
// read, a reference shows the page its link kept (none when the item did
// not know it) and a reference to an item set aside is its stored text. A
// record without items is damaged.
TEST_F(OldNumberingTest, PageReferenceLinksAndRecordsOfAnOlderFileBecomeLinkedElements) {
  const auto item = [](std::int16_t page, std::uint16_t flags) {
    Bytes b(16, 0);
    b[0] = static_cast<std::uint8_t>(page);
    b[1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(page) >> 8);
    b[4] = static_cast<std::uint8_t>(flags);
    b[5] = static_cast<std::uint8_t>(flags >> 8);
    return b;
  };
  const Items links = {{2, item(5, 0x71)}, {3, item(6, 0x831)}, {6, item(7, 0x31)}};
  const auto note = [](std::uint8_t link, const char* text) {
    const Bytes t = Text(text);
    const auto n = static_cast<std::uint8_t>(t.size());
    return Cat({{0x1E, 5, static_cast<std::uint8_t>(42 + n), 0, n, 0, 13, 0, 0x20, 0x40, 0, 0},
                {0x02, 0x19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, link, 0, 0, 0},
                {0x1E, 0x80, static_cast<std::uint8_t>(12 + n), 0, n, 0, 0, 0, 19, 0, 19, 0},
                t});
  };
  const Bytes target = {0x1E, 1, 30, 0, 0, 0, 12, 0, 0x20, 0x40, 0, 0, 0x02, 0x19, 0, 0,
                        0,    0, 0,  0, 0, 0, 0,  0, 0,    0,    2, 0, 0,    0};
  Editor e(frame_);
  CRecordCodec codec(&Model(e));
  std::shared_ptr<Storage> root;
  ASSERT_EQ(ReadRecords(codec, root, {{0x4051, links}}), 1);
  CPageRefLinkTable* table = Model(e).GetPageRefLinks(1);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->LinkIds(), (std::vector<std::uint16_t>{2, 6}));
  EXPECT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
  PutBody(codec, 0, Cat({target, {'a'}, note(2, "P.9"), {'b'}, note(3, "old"), {'c'}, note(6, "x")}), {});
  oldformat::COldLineComposer lines;
  ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(e), lines), 1);
  // The texts the elements' parts hold, in text order.
  CTextElements elements(&e.Main());
  std::vector<std::pair<std::uint16_t, std::u16string>> shown;
  for (std::int32_t pos = 0; pos < e.Main().Count();) {
    if (!elements.IsElementAt(pos)) {
      ++pos;
      continue;
    }
    const std::int32_t content = elements.GetPartContentStart(elements.FindPart(pos, 0));
    const std::int32_t close = elements.FindPartClose(content);
    std::u16string text(static_cast<std::size_t>(close - content), u'\0');
    EXPECT_EQ(e.Main().ReadUnits(content, close - content, text.data()), close - content);
    shown.emplace_back(elements.GetElementType(pos), text);
    pos += elements.GetElementLength(pos);
  }
  // A page the item did not know: the pair shown as incomplete, in "=".
  const std::u16string unknown = table->RenderReference(0, false);
  ASSERT_FALSE(unknown.empty());
  EXPECT_EQ(unknown.find_first_not_of(u'='), std::u16string::npos);
  const std::vector<std::pair<std::uint16_t, std::u16string>> expected = {
      {12, u" "}, {13, u"P.5参照"}, {13, unknown}};
  EXPECT_EQ(shown, expected);
  std::u16string plain;
  for (const char16_t unit : e.MainText()) {
    if (unit >= u'a' && unit <= u'z') plain += unit;
  }
  EXPECT_EQ(plain, u"aboldc") << "a reference to a link set aside is its text";
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
  ASSERT_TRUE(table->ReadLink(6, record));
  EXPECT_EQ(static_cast<std::int16_t>(GetLE16(&record[CPageRefLinkTable::kPageAt])), -1);

  Editor empty(frame_);
  CRecordCodec other(&Model(empty));
  EXPECT_EQ(ReadRecords(other, root, {{0x4051, {}}}), -2);
}

// An index entry saves as its record holding the keyword (the element's
// second part) in the old code page, then the indexed characters, each with
// decoration bit 14; what follows the entry carries no mark.
TEST_F(OldNumberingTest, AnIndexEntrySavesItsKeywordInTheRecordAndMarksItsCharacters) {
  Editor e(frame_);
  e.Type(u"axyzq");
  const char16_t payload[] = {1, 0, 1, 0, 0};
  CElementEditor editor(&e.Main(), &Model(e));
  ASSERT_GT(editor.WrapRangeWithParts(1, 3, 17, 0x3A7, 0, payload, 5, 0, 1, 1, 0, u"kw"), 0);
  CRecordCodec codec(&Model(e));
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  oldformat::COldBodySaver saver(codec, Model(e));
  ASSERT_EQ(saver.SaveArea(0), 1);
  const oldformat::OldBodyHolder& holder = codec.BodyHolder(0);
  Bytes bytes(static_cast<std::size_t>(holder.length));
  std::vector<std::uint32_t> words(bytes.size());
  ASSERT_EQ(codec.ReadHolderBytes(0, 0, bytes.size(), bytes.data()), bytes.size());
  ASSERT_EQ(codec.ReadHolderDecorations(0, 0, words.size(), words.data()), words.size());
  const Bytes record = {0x1E, 3, 32, 0, 0, 0, 17, 0, 0x20, 0, 4, 0, 0, 0, 4, 0,
                        0,    0, 0,  0, 0, 0, 0,  0, 0,    0, 0xFF, 0xFF, 2, 0, 'k', 'w',
                        'x',  'y', 'z', 'q'};
  const auto at = std::search(bytes.begin(), bytes.end(), record.begin(), record.end());
  ASSERT_NE(at, bytes.end());
  const auto i = static_cast<std::size_t>(at - bytes.begin());
  EXPECT_EQ(words[i] & 0x4000, 0u) << "the record's head is not marked";
  for (std::size_t c = 32; c < 35; ++c) EXPECT_EQ(words[i + c] & 0x4000, 0x4000u) << c;
  EXPECT_EQ(words[i + 35] & 0x4000, 0u) << "after the entry";
}

// Read, the marked characters after an index record become the entry's
// first part and the table's word, the keyword its second part and reading;
// a range ends after 64 characters, the rest staying text; a record without
// marked characters after it gives nothing.
TEST_F(OldNumberingTest, AnIndexRecordBecomesAnEntryOverItsMarkedCharacters) {
  const auto record = [](const char* keyword) {
    const Bytes k = Text(keyword);
    const auto r = static_cast<std::uint8_t>(k.size());
    return Cat({{0x1E, static_cast<std::uint8_t>(r ? 3 : 1), static_cast<std::uint8_t>(30 + r), 0, 0, 0, 17, 0, 0x20,
                 0, 4, 0},
                {0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, r, 0},
                k});
  };
  struct Case {
    const char* what;
    const char* keyword;
    std::size_t marked;
    std::u16string word;
    std::u16string reading;
    std::u16string after;
  };
  const std::u16string seventy(70, u'm');
  const Case cases[] = {
      {"three marked", "kaki", 3, u"mmm", u"kaki", u"q"},
      {"seventy marked", "abcdefghij", 70, seventy.substr(0, 64), u"abcdefghij", u"mmmmmmq"},
      {"none marked", "kw", 0, u"", u"", u"mmmq"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    const Bytes head = record(c.keyword);
    Bytes body = Cat({{'a'}, head, Bytes(c.marked == 0 ? 3 : c.marked, 'm'), {'q'}});
    std::vector<std::uint32_t> words(body.size(), 0);
    for (std::size_t m = 0; m < c.marked; ++m) words[1 + head.size() + m] = 0x4000;
    ASSERT_EQ(Load(e, body, words), 1);
    CPageIndexLinkTable* table = Model(e).GetPageIndexLinks(1);
    CTextElements elements(&e.Main());
    std::int32_t pos = 0;
    const bool found = elements.FindElementOfType(pos, -1, 17);
    if (c.marked == 0) {
      EXPECT_FALSE(found);
      EXPECT_EQ(e.MainText(), u"ammmq");
      continue;
    }
    ASSERT_TRUE(found);
    ASSERT_NE(table, nullptr);
    IndexEntry entry;
    ASSERT_TRUE(table->ReadEntryByNumber(1, entry));
    EXPECT_EQ(entry.word, c.word);
    EXPECT_EQ(entry.reading, c.reading);
    const auto partText = [&](std::uint16_t part) {
      const std::int32_t content = elements.GetPartContentStart(elements.FindPart(pos, part));
      const std::int32_t close = elements.FindPartClose(content);
      std::u16string text(static_cast<std::size_t>(close - content), u'\0');
      EXPECT_EQ(e.Main().ReadUnits(content, close - content, text.data()), close - content);
      return text;
    };
    EXPECT_EQ(partText(0), c.word);
    EXPECT_EQ(partText(1), c.reading);
    const std::u16string all = e.MainText();
    EXPECT_EQ(all.substr(all.size() - c.after.size()), c.after);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
