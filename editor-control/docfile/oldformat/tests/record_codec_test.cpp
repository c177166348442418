/*
 * Exercises the record codec's bookkeeping piece by piece, without saving or loading a whole
 * document: stream names and handles, printer font styles, grouping file names, the map from frame
 * slots to record numbers, and two small list types. Several tests give the codec a null document,
 * since streams and frame maps do not depend on one. Where a model is used, the tests compare what
 * the codec remembers with what the document's tables hold. Frames come from a test source whose
 * slots and layout objects are filled in by hand.
 */
#include "editor-control/docfile/oldformat/record_codec.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/codec_lists.h"
#include "editor-control/docfile/oldformat/old_frame_source.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

// After the prefix come four hexadecimal digits each for the group, the index and the third
// number, and one for the fourth, 18 characters in all. The last case shows the cut: 0x12345
// becomes 2345, 0xABCDE becomes BCDE, 0xFFFF1 becomes FFF1 and 0x1F becomes F.
TEST(OldRecordCodec, StreamNamesByGroupIndexAndNumbers) {
  const struct {
    std::uint32_t group, index, third, fourth;
    const char* name;
  } cases[] = {
      {1, 16, 1, 1, "OVSG_0001001000011"},
      {0, 13, 1, 1, "OVSG_0000000D00011"},
      {1, 0, 1, 1, "OVSG_0001000000011"},
      {1, 15, 1, 1, "OVSG_0001000F00011"},
      {0x12345, 0xABCDE, 0xFFFF1, 0x1F, "OVSG_2345BCDEFFF1F"},  // each number cut to its low bits
  };
  for (const auto& c : cases) {
    const std::string name = MakeRecordStreamName(c.group, c.index, c.third, c.fourth);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(name.size(), kRecordStreamNameLength);
  }
}

TEST(OldRecordCodec, StreamsAreMadeFoundAndRemovedByNumber) {
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_CREATE | platform::STGM_READWRITE |
                                                   platform::STGM_SHARE_EXCLUSIVE,
                                               &root),
            platform::S_OK);
  CRecordCodec codec(nullptr);
  codec.SetOperation(CRecordCodec::kMainDocument, root.get(), 4, 0, CRecordCodec::kSave);
  EXPECT_FALSE(codec.UsesVersion3Layouts());
  // Opening does not create: a stream that is not there gives null.
  EXPECT_EQ(codec.OpenStream(*root, 16), nullptr);
  {
    // The inner scope closes the stream before it is opened again by name. That open asks for
    // exclusive sharing, so a handle still held would stand in its way.
    auto made = codec.CreateStream(*root, 16);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Write("x", 1), platform::S_OK);
  }
  std::shared_ptr<platform::Stream> byName;
  // Opening by the literal name shows what the index alone stands for: group 1, with 1 for the
  // third and fourth numbers.
  EXPECT_EQ(root->OpenStream(u"OVSG_0001001000011", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &byName),
            platform::S_OK);
  byName.reset();
  EXPECT_NE(codec.OpenStream(*root, 16), nullptr);
  auto sideRecords = codec.CreateStream(*root, 13, 0);
  ASSERT_NE(sideRecords, nullptr);
  sideRecords.reset();
  EXPECT_NE(codec.OpenStream(*root, 13, 0), nullptr);
  EXPECT_EQ(codec.OpenStream(*root, 13), nullptr) << "group 1 is another stream";
  codec.DestroyStream(*root, 16);
  EXPECT_EQ(codec.OpenStream(*root, 16), nullptr);
  codec.DestroyStream(*root, 16);  // already gone: nothing happens
}

TEST(OldRecordCodec, PrinterFontStylesAreMadeOnceThenCached) {
  testing::ModelOwner owner;
  CStyleTable& styles = *owner.model.GetStyleTable();
  const std::size_t before = styles.StyleFormatCount();
  CRecordCodec codec(&owner.model);
  std::uint16_t number = 0;
  // The numbers 5 and 0 are refused without adding a style, as the count of one new style after
  // the third call confirms.
  EXPECT_EQ(codec.GetPrinterFontId(5, number), 0);
  EXPECT_EQ(codec.GetPrinterFontId(0, number), 0);
  ASSERT_EQ(codec.GetPrinterFontId(3, number), 1);
  EXPECT_EQ(styles.StyleFormatCount(), before + 1);
  const CStyleEntry* made = styles.FindStyleFormatByName(u"ﾌﾟﾘﾝﾀﾌｫﾝﾄ3");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->key, number);
  EXPECT_EQ(made->record.Type, 1);
  // The reverse lookup knows the style numbers this codec has handed out. Another number gives 0,
  // which is not a font number.
  EXPECT_EQ(codec.GetPrinterFontIndex(number), 3);
  EXPECT_EQ(codec.GetPrinterFontIndex(static_cast<std::uint16_t>(number + 1)), 0);

  // Later lookups take the cached number without asking the table again.
  ASSERT_EQ(styles.RemoveStyleFormatByName(u"ﾌﾟﾘﾝﾀﾌｫﾝﾄ3"), 1);
  std::uint16_t again = 0;
  // The style is gone from the table, yet its old number comes back, and the unchanged count shows
  // that no style was made in its place.
  ASSERT_EQ(codec.GetPrinterFontId(3, again), 1);
  EXPECT_EQ(again, number);
  EXPECT_EQ(styles.StyleFormatCount(), before);

  // A style of that name already there is taken as it is.
  codec.ReleaseBuffers();
  std::uint16_t first = 0;
  ASSERT_EQ(codec.GetPrinterFontId(1, first), 1);
  // This codec has not met the font yet, so it has to find the style by its name in the table.
  CRecordCodec other(&owner.model);
  std::uint16_t same = 0;
  ASSERT_EQ(other.GetPrinterFontId(1, same), 1);
  EXPECT_EQ(same, first);
  // Font 3's style was removed and font 1's was added once, so the count is one above the start
  // although two codecs asked for font 1.
  EXPECT_EQ(styles.StyleFormatCount(), before + 1);
}

TEST(OldRecordCodec, GroupingFileNamesTravelThroughTheSlots) {
  testing::ModelOwner owner;
  CGroupingFileNameTable& names = *owner.model.GetGroupingFileNames(1);
  std::uint16_t first = 0;
  ASSERT_TRUE(names.AddName(u"/docs/a.omd", CGroupingFileNameTable::kRootId, first));
  CRecordCodec codec(&owner.model);
  std::uint16_t slot = 0;
  EXPECT_EQ(codec.CollectGroupingFileName(static_cast<std::uint16_t>(first + 50), slot), 0) << "no such entry";
  // The same entry is collected a hundred times. Equal names are not merged, so each call takes
  // the next slot, from 1 upwards.
  for (int i = 1; i <= 100; ++i) {
    ASSERT_EQ(codec.CollectGroupingFileName(first, slot), 1) << i;
    EXPECT_EQ(slot, i);
  }
  EXPECT_EQ(codec.CollectGroupingFileName(first, slot), 0) << "the 101st name";
  // The refused name leaves the filled slots as they were.
  EXPECT_EQ(codec.GroupingFileNameCount(), 100u);
  ASSERT_NE(codec.GroupingFileName(1), nullptr);
  EXPECT_EQ(*codec.GroupingFileName(1), u"/docs/a.omd");
  codec.ReleaseBuffers();
  EXPECT_EQ(codec.GroupingFileNameCount(), 0u);

  // Loading: a slot's name moves into the document's table once.
  ASSERT_EQ(codec.PutGroupingFileName(3, u"/docs/b.omd"), 1);
  EXPECT_EQ(codec.PutGroupingFileName(0, u"/x"), 0) << "slot 0 is the document";
  EXPECT_EQ(codec.PutGroupingFileName(101, u"/x"), 0);
  std::uint16_t id = 0;
  // Registering gives the document table's id and empties the slot. The second call therefore gets
  // 0, the same answer as slot 2, which held no name.
  ASSERT_EQ(codec.RegisterGroupingFileName(3, id), 1);
  std::u16string name;
  ASSERT_TRUE(names.GetName(id, name));
  EXPECT_EQ(name, u"/docs/b.omd");
  EXPECT_EQ(codec.RegisterGroupingFileName(3, id), 0) << "taken already";
  EXPECT_EQ(codec.RegisterGroupingFileName(2, id), 0);
}

// Frames as a test sets them: slots, and layout objects by (kind code, slot).
class TestFrames : public OldFrameSource {
 public:
  // An empty optional is a slot without a frame. It still counts, so the frames after it keep
  // their slot numbers.
  std::vector<std::optional<OldFrameFacts>> slots;
  std::map<std::pair<std::int32_t, std::size_t>, OldLayoutContent> layouts;

  std::size_t SlotCount() const override { return slots.size(); }
  // The slot is not checked against the count, so the caller has to stay below SlotCount. For an
  // empty slot out is left alone.
  bool GetFrame(std::size_t slot, OldFrameFacts& out) const override {
    if (!slots[slot]) return false;
    out = *slots[slot];
    return true;
  }
  // The kind code is part of the key, so an object stored under another code counts as not there.
  // The case with a mismatched kind code relies on this.
  bool GetLayoutObject(std::int32_t code, std::size_t slot, OldLayoutContent& out) const override {
    const auto it = layouts.find({code, slot});
    if (it == layouts.end()) return false;
    out = it->second;
    return true;
  }
};

// Each case puts one frame into slot 1, given by its kind, mode, placement code and mark. The
// limits depend on the kind: content 3 is refused in a box in mode 1 but held by a figure, and a
// figure may be both marked and placed by code 4, while either of these alone refuses a box.
TEST(OldRecordCodec, FramesTheOldLayoutsCannotHoldRefuseTheSave) {
  using F = OldFrameFacts;
  // Content of kind 1 with nothing inside passes the content checks, so a case refused with it is
  // refused for the frame itself or for a missing layout object.
  const OldLayoutContent plain{true, 1, false, 0};
  const struct {
    const char* what;
    F frame;
    std::int32_t code;  // the layout object's kind code; 0: none
    // The last two values tell whether something is held inside and of what kind. They matter for
    // content 4 in a figure: kind 2 inside passes, kind 5 gives the content 4 code, and nothing
    // inside gives kCodecCannotCreate.
    OldLayoutContent content;
    int result;
  } cases[] = {
      {"an embedded object in mode 1", {F::kEmbeddedObject, 1, 0, false}, 6, plain, kCodecOk},
      {"mode 2", {F::kEmbeddedObject, 2, 0, false}, 6, plain, kCodecFrameMode2},
      {"a layout box in mode 0", {F::kLayoutBox, 0, 0, false}, 4, plain, kCodecBoxMode0},
      {"a merge field in mode 0", {F::kMergeField, 0, 0, false}, 8, plain, kCodecMergeFieldMode0},
      {"no layout object", {F::kLayoutBox, 1, 0, false}, 0, plain, kCodecNoLayoutObject},
      {"a layout object of another kind code", {F::kLayoutBox, 1, 0, false}, 6, plain, kCodecNoLayoutObject},
      {"a layout object without content", {F::kLayoutBox, 1, 0, false}, 4, {false, 0, false, 0}, kCodecCannotCreate},
      {"content 3 in a box", {F::kLayoutBox, 1, 0, false}, 4, {true, 3, false, 0}, kCodecContentKind3},
      {"content 3 in an embedded object in mode 0", {F::kEmbeddedObject, 0, 0, false}, 6, {true, 3, false, 0}, kCodecOk},
      {"content 3 in a figure", {F::kFigure, 1, 0, false}, 13, {true, 3, false, 0}, kCodecOk},
      {"content 4 in a box", {F::kLayoutBox, 1, 0, false}, 4, {true, 4, true, 2}, kCodecContentKind4},
      {"content 4 in a figure holding kind 2", {F::kFigure, 1, 0, false}, 13, {true, 4, true, 2}, kCodecOk},
      {"content 4 in a figure holding kind 5", {F::kFigure, 1, 0, false}, 13, {true, 4, true, 5}, kCodecContentKind4},
      {"content 4 in a figure holding nothing", {F::kFigure, 1, 0, false}, 13, {true, 4, false, 0}, kCodecCannotCreate},
      {"content 9", {F::kFigure, 1, 0, false}, 13, {true, 9, false, 0}, kCodecContentKind9},
      {"a marked box in mode 1", {F::kLayoutBox, 1, 0, true}, 4, plain, kCodecFloatingFrame},
      {"a box placed by code 4", {F::kLayoutBox, 1, 4, false}, 4, plain, kCodecFloatingFrame},
      {"a marked figure", {F::kFigure, 1, 4, true}, 13, plain, kCodecOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrames frames;
    frames.slots = {std::nullopt, c.frame};
    if (c.code != 0) frames.layouts[{c.code, 1}] = c.content;
    CRecordCodec codec(nullptr);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    EXPECT_EQ(codec.CheckFramesForSave(&frames), c.result);
    // Starting from 5 shows that the call writes its result. The map can be read after a refused
    // check too, and the empty slot has its -1 by then.
    std::int16_t record = 5;
    ASSERT_TRUE(codec.GetFrameRecord(0, record));
    EXPECT_EQ(record, -1) << "an empty slot is not saved";
    if (c.result == kCodecOk) {
      ASSERT_TRUE(codec.GetFrameRecord(1, record));
      // A frame that passes holds 0, not -1, until SetFrameRecord gives it a record number.
      EXPECT_EQ(record, 0);
    }
  }
}

TEST(OldRecordCodec, Version3LayoutsLeaveFiguresOut) {
  TestFrames frames;
  // The figure has mode 2 and no layout object, so it gets through by being skipped, not by
  // passing the checks.
  frames.slots = {OldFrameFacts{OldFrameFacts::kFigure, 2, 0, false},  // would be refused if checked
                  OldFrameFacts{OldFrameFacts::kLayoutBox, 1, 0, false}};
  frames.layouts[{OldFrameSource::kLayoutBoxCode, 1}] = {true, 1, false, 0};
  for (const std::int32_t format : {3, 8}) {
    CRecordCodec codec(nullptr);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, format, 0, CRecordCodec::kSave);
    ASSERT_EQ(codec.CheckFramesForSave(&frames), kCodecOk);
    std::int16_t record = 0;
    ASSERT_TRUE(codec.GetFrameRecord(0, record));
    EXPECT_EQ(record, -1);
    // The record number comes first and the slot second, so this tries to give record 0 to the
    // figure in slot 0.
    EXPECT_FALSE(codec.SetFrameRecord(0, 0)) << "no record for a figure left out";
    EXPECT_TRUE(codec.SetFrameRecord(0, 1));
  }
  CRecordCodec version4(nullptr);
  version4.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  // The same frames fail in format 4. The code is the one for mode 2 although the layout object is
  // missing too, so the mode is looked at first.
  EXPECT_EQ(version4.CheckFramesForSave(&frames), kCodecFrameMode2);
  // A null source is an error of its own and is not treated as a document without frames.
  EXPECT_EQ(version4.CheckFramesForSave(nullptr), kCodecLoadFailed);
}

TEST(OldRecordCodec, FrameRecordsGoOnlyToFramesThatAreSaved) {
  CRecordCodec codec(nullptr);
  // The map covers slots 0 to 2, so 3 is the first slot past it, for setting and for reading.
  ASSERT_EQ(codec.ResetFrameMap(3), kCodecOk);
  codec.MarkFrameNotSaved(1);
  EXPECT_TRUE(codec.SetFrameRecord(7, 0));
  EXPECT_FALSE(codec.SetFrameRecord(8, 1)) << "a frame that is not saved";
  EXPECT_FALSE(codec.SetFrameRecord(9, 3)) << "past the map";
  std::int16_t record = 0;
  ASSERT_TRUE(codec.GetFrameRecord(0, record));
  EXPECT_EQ(record, 7);
  ASSERT_TRUE(codec.GetFrameRecord(1, record));
  EXPECT_EQ(record, -1);
  EXPECT_FALSE(codec.GetFrameRecord(3, record));
  // The failure is switched on just before the one call under test and cleared right after it, so
  // that it does not reach other allocations.
  platform::FailAllocationAfter(0);
  EXPECT_EQ(codec.ResetFrameMap(3), kCodecNoMemory);
  platform::ClearAllocationFailure();

  codec.LowerDeferredResult(-5);
  codec.LowerDeferredResult(-2);
  EXPECT_EQ(codec.DeferredResult(), -5) << "only ever lowered";
}

TEST(OldCodecLists, KeyedEntriesAndIdMaps) {
  KeyedEntryList list;
  std::uint8_t data[KeyedEntryList::kDataSize] = {};
  std::uint16_t values[KeyedEntryList::kValueCount] = {1, 2, 3, 4};
  EXPECT_EQ(list.FindEntry(5, data, values), 0);
  // Forty entries over twenty keys store each key twice. Key 7 is added with data 7 and later with
  // data 27, so finding 7 shows that the earlier entry wins.
  for (std::uint16_t key = 0; key < 40; ++key) {
    data[0] = static_cast<std::uint8_t>(key);
    values[3] = key;
    ASSERT_EQ(list.AddEntry(key % 20, data, values), 1);
  }
  EXPECT_EQ(list.Count(), 40u);
  std::uint8_t found[KeyedEntryList::kDataSize] = {};
  std::uint16_t foundValues[KeyedEntryList::kValueCount] = {};
  ASSERT_EQ(list.FindEntry(7, found, foundValues), 1);
  EXPECT_EQ(found[0], 7) << "the first entry with the key";
  EXPECT_EQ(foundValues[3], 7);
  EXPECT_EQ(foundValues[0], 1);

  // A full list that cannot grow refuses the entry and keeps what it had.
  KeyedEntryList full;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(full.AddEntry(1, data, values), 1);
  // Count equals Capacity after four entries, so the next one needs more memory. The forty entries
  // above went through this growth.
  ASSERT_EQ(full.Count(), full.Capacity());
  platform::FailAllocationAfter(0);
  EXPECT_EQ(full.AddEntry(2, data, values), 0);
  platform::ClearAllocationFailure();
  EXPECT_EQ(full.Count(), 4u);

  // Places that have not been set read as -1. Indexes run from 0 to 2, and Set answers 3 with
  // false instead of growing the map.
  auto ids = IdMap::Create(3);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(ids->Get(0), -1);
  EXPECT_EQ(ids->Get(2), -1);
  EXPECT_TRUE(ids->Set(2, 9));
  EXPECT_EQ(ids->Get(2), 9);
  EXPECT_FALSE(ids->Set(3, 9));
  platform::FailAllocationAfter(0);
  EXPECT_EQ(IdMap::Create(3), nullptr);
  platform::ClearAllocationFailure();
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
