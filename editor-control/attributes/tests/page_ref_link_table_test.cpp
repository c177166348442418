/*
 * Tests the links between page references and their targets, and the one format that all
 * references are shown with. A link is a small byte record found by id, holding the page,
 * positions and state flags; the target side records the page and the reference side turns it into
 * text through the format. Most tests call Init first, since it takes the format and style name
 * from the settings or falls back to built-in ones. Links are saved to a storage stream and the
 * format to a byte block, both compared with bytes written by hand. The search for a target runs
 * against a fake line layout that logs what it is asked.
 */
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <map>
#include <vector>

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

class PageRefLinkTableTest : public testing::StyleTableFixture {
 protected:
  void SetUp() override {
    // The style table is filled before any test calls Init on a link table, because Init gets that
    // table and looks style names up in it. Init itself is left to the tests, as some have to
    // write settings beforehand.
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
    owner.styles = &table;
    owner.pageRefs = &refs;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  }
  std::vector<std::uint8_t> StreamBytes() {
    StreamPtr stream;
    // No stream and an empty vector are the same to the callers, which use it to check that
    // nothing was saved.
    if (platform::Failed(StorageOpenStream(*storage, kPageReferenceLinkStream, kStreamOpenMode, &stream))) return {};
    platform::ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
    std::vector<std::uint8_t> bytes(stat.size);
    std::uint32_t read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
    return bytes;
  }
  void PutStream(const std::vector<std::uint8_t>& bytes) {
    StreamPtr stream;
    ASSERT_FALSE(platform::Failed(CreateStorageStream(*storage, kPageReferenceLinkStream, kStreamCreateMode, 1, &stream)));
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }

  CPageRefLinkTable refs;
  std::shared_ptr<platform::Storage> storage;
};

TEST_F(PageRefLinkTableTest, WithoutSettingsTheBuiltInFormatShowsThePageInStandard) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  EXPECT_EQ(refs.GetFormat(), u"P.%1参照");
  EXPECT_EQ(refs.GetStyleSheetName(), u"標準");
  EXPECT_EQ(refs.RenderReference(12, true), u"P.12参照");
  // One "=" per byte of "P.1参照" in the Japanese code page.
  EXPECT_EQ(refs.RenderReference(12, false), u"=======");
}

TEST_F(PageRefLinkTableTest, SettingsGiveTheFormatAndAKnownStyle) {
  SetString("System\\Document\\PageRefer", "Format", u"第%一頁");
  SetString("System\\Document\\PageRefer", "StyleSheetName", u"Ref");
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  EXPECT_EQ(refs.GetFormat(), u"第%一頁");
  // The format is taken as it stands, but a style name counts only if the style table holds it;
  // otherwise the built-in name is used.
  EXPECT_EQ(refs.GetStyleSheetName(), u"標準") << "no style format named Ref";

  StyleFormatRecord format{};
  InitStyleFormatRecord(format);
  ASSERT_EQ(table.AddStyleFormat(format, u"Ref", nullptr), CStyleTable::kAdded);
  // A fresh table is needed because the name is looked up during Init; adding a style later does
  // not change the table already set up.
  CPageRefLinkTable again;
  ASSERT_EQ(again.Init(&owner, owner.styles), 1);
  EXPECT_EQ(again.GetStyleSheetName(), u"Ref");
  // A name longer than the field (which the style table no longer takes,
  // but an older file may hold) is no style this table can keep.
  const std::u16string longName(40, u'R');
  auto entry = std::make_unique<CStyleEntry>();
  entry->record = format;
  entry->name = longName;
  entry->key = 70;
  // Goes past AddStyleFormat, so the table really holds a style of that name and the fallback
  // below can only be due to the name's length.
  table.AppendLoadedStyleFormat(std::move(entry));
  SetString("System\\Document\\PageRefer", "StyleSheetName", longName);
  CPageRefLinkTable third;
  ASSERT_EQ(third.Init(&owner, owner.styles), 1);
  EXPECT_EQ(third.GetStyleSheetName(), u"標準");
}

TEST_F(PageRefLinkTableTest, FormatStringsParseIntoPlaceholdersAndLiterals) {
  struct Case {
    std::u16string text;
    bool ok;
    std::u16string built;  // what the parsed units give back
    std::u16string shown;  // page 7, complete
  };
  const Case cases[] = {
      {u"P.%1参照", true, u"P.%1参照", u"P.7参照"},
      {u"%xページ", true, u"%1ページ", u"7ページ"},
      {u"\\%%1", true, u"\\%%1", u"%7"},
      {u"a\\\\b", true, u"a\\\\b", u"a\\b"},
      {u"ab\\c%1", false, u"ab", u"ab"},
      {u"end%", true, u"end\\%", u"end%"},
  };
  for (const Case& c : cases) {
    // Narrows each unit to a char, which garbles Japanese text but is enough for a label in
    // failure messages.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    CPageRefLinkTable::FormatState state;
    EXPECT_EQ(CPageRefLinkTable::ParseFormatString(c.text, state), c.ok);
    EXPECT_EQ(CPageRefLinkTable::BuildFormatString(state), c.built);
    CPageRefLinkTable t;
    ASSERT_EQ(t.Init(&owner, owner.styles), 1);
    // A refused string still changes the format: the units parsed before the fault take over, so
    // page 7 is shown as "ab".
    EXPECT_EQ(t.SetFormat(c.text), c.ok);
    EXPECT_EQ(t.RenderReference(7, true), c.shown);
  }
  CPageRefLinkTable::FormatState state;
  ASSERT_TRUE(CPageRefLinkTable::ParseFormatString(std::u16string(60, u'x'), state));
  // Text that is too long is cut and not refused: of 60 units kFormatUnits - 1 remain, and the
  // parse succeeds.
  EXPECT_EQ(state.Length(), CPageRefLinkTable::kFormatUnits - 1);
}

TEST_F(PageRefLinkTableTest, FormatAndStyleChangesUndoAndRedo) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  // Each change gets a step of its own, so that one undo takes back the style name alone and the
  // next one the format.
  EXPECT_EQ(owner.log.EndStep(), 1);
  // The full-width digit selects another placeholder kind than the %1 of the built-in format, and
  // the format string has to give it back in the same width.
  ASSERT_TRUE(refs.SetFormat(u"%１ページ"));
  EXPECT_EQ(owner.log.EndStep(), 1);
  refs.SetStyleSheetName(u"Ref");
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_NE(owner.state & testing::StateOwner::kModified, 0u);

  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(refs.GetStyleSheetName(), u"標準");
  EXPECT_EQ(refs.GetFormat(), u"%１ページ");
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(refs.GetFormat(), u"P.%1参照");
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(refs.GetFormat(), u"%１ページ");
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(refs.GetStyleSheetName(), u"Ref");
}

TEST_F(PageRefLinkTableTest, RemovingACompletePairMarksItFirstAndDeletesItThen) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(refs.AddLink(5, 2), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(refs.AddLink(6, 0), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(refs.LinkCount(), 2);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(refs.ReadLink(5, r));
  // AddLink takes the page counted from 0, and the record holds it with the document's start page
  // number added. The checks read a single byte at the field's offset, so they work only for small
  // values.
  EXPECT_EQ(r[CPageRefLinkTable::kPageAt], 2 + table.DocumentPageStyle().StartPageNumber);
  EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 1);

  // Removal takes two calls, one for each side of the link: the first clears the kept flag, the
  // second deletes the record, and a third finds nothing and returns false.
  ASSERT_TRUE(refs.RemoveLink(5));
  ASSERT_TRUE(refs.ReadLink(5, r)) << "marked incomplete only";
  EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 0);
  EXPECT_EQ(refs.LinkCount(), 2);
  ASSERT_TRUE(refs.RemoveLink(5));
  EXPECT_FALSE(refs.ReadLink(5, r));
  EXPECT_EQ(refs.LinkCount(), 1);
  EXPECT_FALSE(refs.RemoveLink(5));
  // Both removals of link 5 fall into this one step, so the first undo brings the link back whole
  // and the count to 2. The second undo takes back the addition of link 6, which leaves 1.
  EXPECT_EQ(owner.log.EndStep(), 1);

  // Undo brings the count of each step back; redo takes it again.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(refs.LinkCount(), 2);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(refs.LinkCount(), 1);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(refs.LinkCount(), 2);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(refs.LinkCount(), 1);
}

TEST_F(PageRefLinkTableTest, StreamMatchesItsLayoutAndLoadsBack) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  EXPECT_EQ(refs.SaveLinks(*storage), 1);
  EXPECT_TRUE(StreamBytes().empty()) << "no links, no stream";

  ASSERT_EQ(refs.AddLink(3, 9), 1);  // page 9 + start page 1
  ASSERT_EQ(refs.AddLink(7, 1), 1);
  // The link is new and complete, so this one call only marks it; it is still saved, with
  // 0xFFFFFFFF where a complete link has 1.
  ASSERT_TRUE(refs.RemoveLink(7));  // incomplete now
  ASSERT_EQ(refs.SaveLinks(*storage), 1);
  // Each record takes 20 bytes: its number, the length 16 and 16 bytes of data. With 10 bytes of
  // header and 4 of end tag that makes 10 + 2 * 20 + 4 = 54.
  const std::vector<std::uint8_t> expected = {
      0, 1, 0, 1, 0, 0, 0, 54, 0, 2,                      // version 1.1, 54 bytes, 2 links
      0, 0, 0, 16, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1,    // record 0: no reference yet, complete
      0, 10, 0, 3, 0, 0, 0, 0,                            // page 10, id 3, values 0 and 0
      0, 1, 0, 16, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // record 1: incomplete
      0, 2, 0, 7, 0, 0, 0, 0,                             // page 2, id 7
      0xFF, 0xFF, 0, 0};
  ASSERT_EQ(table.DocumentPageStyle().StartPageNumber, 1);
  EXPECT_EQ(StreamBytes(), expected);

  CPageRefLinkTable loaded;
  ASSERT_EQ(loaded.Init(&owner, owner.styles), 1);
  ASSERT_EQ(loaded.LoadLinks(*storage), 1);
  EXPECT_EQ(loaded.LinkCount(), 2);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(loaded.ReadLink(3, r));
  EXPECT_EQ(r[CPageRefLinkTable::kPageAt], 10);
  // Loading sets flags the stream does not spell out: the reference is due to be rendered, and the
  // link counts as loaded but not yet met in the text.
  EXPECT_EQ(r[CPageRefLinkTable::kRenderByte], 1);
  EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 1);
  EXPECT_EQ(r[CPageRefLinkTable::kLoadedByte], 1);
  ASSERT_TRUE(loaded.ReadLink(7, r));
  EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 0);

  // Other versions are not read at all; a short stream is damaged.
  std::vector<std::uint8_t> other = expected;
  // Byte 3 is the low byte of the second version word, so this is version 1.2. It is refused with
  // its own code, apart from the -2 for damage.
  other[3] = 2;
  PutStream(other);
  CPageRefLinkTable refused;
  ASSERT_EQ(refused.Init(&owner, owner.styles), 1);
  EXPECT_EQ(refused.LoadLinks(*storage), -21);
  EXPECT_EQ(refused.LinkCount(), 0);
  // The 30 bytes end exactly after record 0, but the header still announces 54 bytes and two
  // links.
  std::vector<std::uint8_t> cut(expected.begin(), expected.begin() + 30);
  PutStream(cut);
  EXPECT_EQ(refused.LoadLinks(*storage), -2);
}

TEST_F(PageRefLinkTableTest, AFragmentPastedTwiceGetsNewIdsSharedByTargetAndReference) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  ASSERT_EQ(refs.AddLink(0, 4), 1);  // both sides copied
  ASSERT_EQ(refs.AddLink(1, 6), 1);  // only the reference copied
  ASSERT_EQ(refs.AddLink(2, 8), 1);  // not copied
  ASSERT_TRUE(refs.MarkForCopy(0, CPageRefLinkTable::kTargetKind));
  // Each side is marked for itself, since a selection may hold the target, the reference or both.
  // Link 0 is a valid id; an id without a link is refused.
  ASSERT_TRUE(refs.MarkForCopy(0, CPageRefLinkTable::kReferenceKind));
  ASSERT_TRUE(refs.MarkForCopy(1, CPageRefLinkTable::kReferenceKind));
  EXPECT_FALSE(refs.MarkForCopy(9, CPageRefLinkTable::kTargetKind));
  refs.SetLinkPositions(0, 30, 10, -1);
  refs.SetLinkPositions(1, 40, -1, -1);
  ASSERT_EQ(refs.SaveMarkedLinks(*storage), 1);
  // The pages 5 and 7 are 4 and 6 plus the start page 1. The reference position 30 is written,
  // while of the target only the fact that it was copied is kept, not its position 10.
  const std::vector<std::uint8_t> expected = {
      0, 1, 0, 1, 0, 0, 0, 54, 0, 2,                       // only the two marked links
      0, 0, 0, 16, 0, 0, 0, 30, 0, 0, 0, 1,                // id 0: reference at 30, target copied
      0, 5, 0, 0, 0, 0, 0, 0,
      0, 1, 0, 16, 0, 0, 0, 40, 0xFF, 0xFF, 0xFF, 0xFF,    // id 1: its target stays behind
      0, 7, 0, 1, 0, 0, 0, 0,
      0xFF, 0xFF, 0, 0};
  EXPECT_EQ(StreamBytes(), expected);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(refs.ReadLink(0, r));
  EXPECT_EQ(r[CPageRefLinkTable::kCopyMarkByte], 0) << "marks go once written";

  std::vector<std::uint16_t> ids;
  for (int paste = 0; paste < 2; ++paste) {
    // Has to be loaded again for each paste. Within one load, the first side of a link to be
    // pasted gets a new id and the other side receives the same one; a new load starts over with
    // other ids.
    ASSERT_EQ(refs.LoadFragmentLinks(*storage), 1);
    const std::uint16_t target = refs.PasteLink(0, CPageRefLinkTable::kTargetKind, 0x40);
    const std::uint16_t reference = refs.PasteLink(0, CPageRefLinkTable::kReferenceKind, 0x40);
    EXPECT_EQ(target, reference) << "one link for both sides";
    const std::uint16_t lone = refs.PasteLink(1, CPageRefLinkTable::kReferenceKind, 0);
    // Link 2 was not marked, so the fragment does not know it.
    EXPECT_EQ(refs.PasteLink(2, CPageRefLinkTable::kReferenceKind, 0), CPageRefLinkTable::kNoLink);
    ASSERT_TRUE(refs.ReadLink(target, r));
    EXPECT_EQ(r[CPageRefLinkTable::kPageAt], 5);
    EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 1) << "both sides came";
    EXPECT_EQ(r[CPageRefLinkTable::kValueAt], 3) << "flag 0x40";
    ASSERT_TRUE(refs.ReadLink(lone, r));
    EXPECT_EQ(r[CPageRefLinkTable::kKeptFlagByte], 0) << "a reference without its target";
    ids.push_back(target);
    ids.push_back(lone);
  }
  // Sorting puts equal ids next to each other, so adjacent_find would find any id handed out
  // twice.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "new ids every time";
  for (std::uint16_t id : ids) EXPECT_GT(id, 2) << "no id of the document's own links";
  // Three links of the document's own plus two for each of the two pastes.
  EXPECT_EQ(refs.LinkCount(), 7);
}

TEST_F(PageRefLinkTableTest, OlderRecordsSetPositionsAndTheFormat) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  // An id with the top bit set is ignored even if positions come with it. The second call has a
  // plain id but -1 for both positions, so it does not create a link either.
  refs.SetLinkPositions(0x8003, 5, 6, 1);
  refs.SetLinkPositions(3, -1, -1, 1);
  EXPECT_EQ(refs.LinkCount(), 0) << "a copied id and a call without positions change nothing";
  // Creates link 3, as none exists yet. In both calls -1 means leave alone: the second one adds
  // the target position and keeps the reference position 50 and the value 7.
  refs.SetLinkPositions(3, 50, -1, 7);
  refs.SetLinkPositions(3, -1, 20, -1);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(refs.ReadLink(3, r));
  EXPECT_EQ(r[CPageRefLinkTable::kRefPosAt], 50);
  EXPECT_EQ(r[CPageRefLinkTable::kTargetPosAt], 20);
  EXPECT_EQ(r[CPageRefLinkTable::kValueAt], 7);
  EXPECT_EQ(r[CPageRefLinkTable::kValueFlagAt], 1);
  EXPECT_EQ(refs.LinkCount(), 1);

  std::array<char16_t, CPageRefLinkTable::kFormatUnits> units{u'第', u'1', u'頁'};
  // Kind 0 is a literal and kind 3 the placeholder written %一; the unit at a placeholder's place
  // is not shown as text.
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> kinds{0, 3, 0};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> attrs;
  attrs.fill(CPageRefLinkTable::kNoAttribute);
  refs.CopyFormatIn(units, kinds, attrs);
  EXPECT_EQ(refs.GetFormat(), u"第%一頁");
  // The flag follows from the attributes: 0 while all of them are kNoAttribute, 1 as soon as one
  // unit has its own.
  EXPECT_EQ(refs.Format().attrFlag, 0);
  attrs[0] = 4;
  refs.CopyFormatIn(units, kinds, attrs);
  std::array<char16_t, CPageRefLinkTable::kFormatUnits> outUnits{};
  std::array<std::uint16_t, CPageRefLinkTable::kFormatUnits> outKinds{}, outAttrs{};
  std::uint16_t flag = 0;
  refs.CopyFormatOut(outUnits, outKinds, outAttrs, flag);
  EXPECT_EQ(outUnits, units);
  EXPECT_EQ(outKinds, kinds);
  EXPECT_EQ(outAttrs, attrs);
  EXPECT_EQ(flag, 1) << "a unit with its own attribute";
}

TEST_F(PageRefLinkTableTest, ALoadedLinkMetInTheTextIsMarkedIncompleteBeforeItGoes) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  ASSERT_EQ(refs.AddLink(3, 1), 1);
  ASSERT_EQ(refs.AddLink(4, 1), 1);
  ASSERT_EQ(refs.SaveLinks(*storage), 1);
  CPageRefLinkTable loaded;
  ASSERT_EQ(loaded.Init(&owner, owner.styles), 1);
  ASSERT_EQ(loaded.LoadLinks(*storage), 1);
  // Stands for meeting the target in the text. From then on removal needs two calls as for a link
  // made here, whereas link 4, still flagged as loaded, goes with the first.
  loaded.ClearLoadedFlag(3);
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(loaded.RemoveLink(3));
  EXPECT_TRUE(loaded.ReadLink(3, r)) << "its target was met: only marked incomplete";
  ASSERT_TRUE(loaded.RemoveLink(4));
  EXPECT_FALSE(loaded.ReadLink(4, r)) << "never met in the text: removed at once";
}

TEST_F(PageRefLinkTableTest, TargetsRecordTheirPageAndReferencesRenderIt) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  ASSERT_EQ(refs.AddLink(2, 3), 1);  // page 4
  std::u16string text;
  // The return value is the number of units written, 5 for "P.4参照"; 0 means the text can stay as
  // it is. A reference passes -1 for the page, because it reads the page from the link.
  EXPECT_EQ(refs.UpdateLinkText(2, 50, CPageRefLinkTable::kReferenceKind, -1, text), 5);
  EXPECT_EQ(text, u"P.4参照");
  text.clear();
  EXPECT_EQ(refs.UpdateLinkText(2, 50, CPageRefLinkTable::kReferenceKind, -1, text), 0) << "nothing due";
  // Page 3 plus the start page gives 4, which the link already holds, so the reference does not
  // become due. Page 11 below gives 12, and the next reference update has to render again.
  EXPECT_EQ(refs.UpdateLinkText(2, 10, CPageRefLinkTable::kTargetKind, 3, text), 0);
  EXPECT_EQ(refs.UpdateLinkText(2, 50, CPageRefLinkTable::kReferenceKind, -1, text), 0) << "the same page";
  EXPECT_EQ(refs.UpdateLinkText(2, 10, CPageRefLinkTable::kTargetKind, 11, text), 0);
  EXPECT_EQ(refs.UpdateLinkText(2, 52, CPageRefLinkTable::kReferenceKind, -1, text), 6);
  EXPECT_EQ(text, u"P.12参照");
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  ASSERT_TRUE(refs.ReadLink(2, r));
  EXPECT_EQ(r[CPageRefLinkTable::kRefPosAt], 52);
  EXPECT_EQ(r[CPageRefLinkTable::kTargetPosAt], 10);
  EXPECT_EQ(r[CPageRefLinkTable::kNewLinkAt], 0);

  // The target went: the reference shows one "=" per byte of the format.
  ASSERT_TRUE(refs.RemoveTargetLink(2));
  refs.MarkLinksFrom(0, {});
  // The text still holds "P.12参照" from before and must be replaced, not added to. The 7 signs are
  // counted from the format with a one-digit number, as in the first test.
  EXPECT_EQ(refs.UpdateLinkText(2, 52, CPageRefLinkTable::kReferenceKind, -1, text), 7);
  EXPECT_EQ(text, u"=======");
  EXPECT_EQ(refs.UpdateLinkText(9, 52, CPageRefLinkTable::kReferenceKind, -1, text), 0) << "no link";
}

// Lines of ten positions each; `laidOut` of `total` lines are laid out.
class FakeTargetLines : public PageRefTargetLines {
 public:
  std::int32_t total = 0;
  std::int32_t laidOut = 0;
  std::vector<bool> flagged;
  std::map<std::int32_t, std::int32_t> targets;  // line -> position of link 2's target
  std::vector<std::int32_t> read;
  std::vector<std::int32_t> layoutAsks;

  // Gives an index, not a count, so it is -1 as long as nothing is laid out.
  std::int32_t LastLaidOutLine() override { return laidOut - 1; }
  // Returns whether any line was added. Asking beyond the last line is allowed and clipped to
  // total; false is what tells the search that there is nothing further to lay out.
  bool LayOutThrough(std::int32_t line) override {
    layoutAsks.push_back(line);
    const std::int32_t before = laidOut;
    laidOut = std::min(total, line + 1);
    return laidOut > before;
  }
  std::int32_t LineOfPosition(std::int32_t position) override {
    return position >= 0 && position / 10 < laidOut ? position / 10 : -1;
  }
  bool HoldsLinkElements(std::int32_t line) override { return flagged[static_cast<std::size_t>(line)]; }
  std::int32_t FindTargetOnLine(std::int32_t line, std::uint16_t id) override {
    // Logs the line before looking, so the list also shows lines searched in vain, in the order
    // they were visited.
    read.push_back(line);
    const auto it = targets.find(line);
    return id == 2 && it != targets.end() ? it->second : -1;
  }
};

TEST_F(PageRefLinkTableTest, TheTargetIsSoughtFromItsLineForwardThenBackThenInNewlyLaidOutLines) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  ASSERT_EQ(refs.AddLink(2, 0), 1);
  std::u16string text;
  ASSERT_EQ(refs.UpdateLinkText(2, 55, CPageRefLinkTable::kTargetKind, -1, text), 0);  // line 5
  struct Case {
    const char* name;
    std::int32_t targetLine;
    std::vector<std::int32_t> flaggedLines;
    std::int32_t expected;
    std::vector<std::int32_t> read;
    std::vector<std::int32_t> layoutAsks;
  };
  const std::vector<Case> cases = {
      {"ahead", 7, {3, 5, 7, 8}, 73, {5, 7}, {}},
      {"behind", 2, {2, 3, 6}, 23, {6, 3, 2}, {}},
      {"not laid out yet", 230, {1, 120, 230}, 2303, {1, 120, 230}, {109, 209, 309}},
      {"on an unflagged line", 7, {6}, -1, {6}, {109, 209, 309, 349}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTargetLines lines;
    lines.total = 250;
    lines.laidOut = 10;
    lines.flagged.assign(250, false);
    for (const std::int32_t l : c.flaggedLines) lines.flagged[static_cast<std::size_t>(l)] = true;
    lines.targets[c.targetLine] = c.targetLine * 10 + 3;
    EXPECT_EQ(refs.FindTargetPosition(2, lines), c.expected);
    EXPECT_EQ(lines.read, c.read);
    EXPECT_EQ(lines.layoutAsks, c.layoutAsks);
  }
  FakeTargetLines none;
  none.total = 3;
  none.laidOut = 3;
  none.flagged.assign(3, true);
  EXPECT_EQ(refs.FindTargetPosition(9, none), -1) << "no such link";
  // All lines are flagged here, so an empty log shows that the link is checked before any line is
  // read.
  EXPECT_TRUE(none.read.empty());
}

TEST_F(PageRefLinkTableTest, FormatBlockIsWrittenOnlyWhenNotDefaultAndReadInAnyOrder) {
  ASSERT_EQ(refs.Init(&owner, owner.styles), 1);
  std::vector<std::uint8_t> out;
  // Starts at 99 so that a length left unset would be noticed.
  std::size_t length = 99;
  ASSERT_EQ(refs.SaveFormat(out, length), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(length, 0u);

  ASSERT_TRUE(refs.SetFormat(u"%1頁"));
  refs.SetStyleSheetName(u"Ab");
  ASSERT_EQ(refs.SaveFormat(out, length), 1);
  // The 28 bytes are three parts of 8 and the end tag of 4; the block's own 6 bytes come on top. A
  // placeholder has '1' in its unit, and its kind alone tells it from a literal digit.
  const std::vector<std::uint8_t> expected = {
      0x20, 0x03, 0, 0, 0, 28,                 // block 0x2003, 28 bytes of parts
      0, 0, 0, 4, 0, '1', 0x98, 0x01,          // units "1頁"
      0, 1, 0, 4, 0, 1, 0, 0,                  // kinds: arabic placeholder, literal
      0, 2, 0, 4, 0, 'A', 0, 'b',              // the style name
      0xFF, 0xFF, 0, 0};
  EXPECT_EQ(out, expected);
  EXPECT_EQ(length, expected.size());

  // Name first, then kinds, an unknown part, units and attributes.
  const std::vector<std::uint8_t> shuffled = {
      0, 2, 0, 4, 0, 'A', 0, 'b',  0, 1, 0, 4, 0, 2, 0, 0,  0, 9, 0, 2, 0x12, 0x34,
      0, 0, 0, 4, 0, 'x', 0, 'y',  0, 3, 0, 4, 0xFF, 0xFF, 0, 5,  0xFF, 0xFF, 0, 0};
  CPageRefLinkTable loaded;
  ASSERT_EQ(loaded.Init(&owner, owner.styles), 1);
  // LoadFormat gets the parts without the block's 6-byte head. Kind 2 turns the unit x into the
  // placeholder %１, while y has kind 0 and stays a literal.
  ASSERT_EQ(loaded.LoadFormat(shuffled, 0), 1);
  EXPECT_EQ(loaded.GetFormat(), u"%１y");
  EXPECT_EQ(loaded.GetStyleSheetName(), u"Ab");
  EXPECT_EQ(loaded.Format().attrFlag, 1) << "an attribute other than 0xFFFF";
  EXPECT_EQ(loaded.Format().attrs[1], 5);
  // The same bytes with 3 as second argument have the style name looked up in the document,
  // whereas 0 above kept it unchecked.
  ASSERT_EQ(loaded.LoadFormat(shuffled, 3), 1);
  EXPECT_EQ(loaded.GetStyleSheetName(), u"標準") << "no style format Ab in the document";

  // A part longer than its field: the defaults come back.
  std::vector<std::uint8_t> tooLong = {0, 0, 0, 102};
  tooLong.resize(tooLong.size() + 102, 0x41);
  tooLong.insert(tooLong.end(), {0xFF, 0xFF, 0, 0});
  ASSERT_EQ(loaded.LoadFormat(tooLong, 0), 1);
  EXPECT_EQ(loaded.GetFormat(), u"P.%1参照");
  EXPECT_EQ(loaded.Format().attrFlag, 0);
  // The part announces 4 bytes and has one. Unlike a short link stream, which gives -2, this too
  // counts as success with the default format.
  const std::vector<std::uint8_t> cut = {0, 0, 0, 4, 0};
  EXPECT_EQ(loaded.LoadFormat(cut, 0), 1);
  EXPECT_EQ(loaded.GetFormat(), u"P.%1参照");
}

}  // namespace
}  // namespace mavo::ovmavo
