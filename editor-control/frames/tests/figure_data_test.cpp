// Figure data in "FigureData": which blocks a save writes, the compaction of
// the main block, the drawing sets of layout boxes behind "layout_info", and
// the older format's placement tables.

#include <gtest/gtest.h>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/legacy_figure_placements.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;

// A stream that was not written reads back here as empty bytes, which is how the tests below check
// that a stream is absent.
Bytes ReadStream(platform::Storage& storage, const char16_t* name) { return testing::ReadStreamBytes(storage, name); }

// Any failure to open gives null, not just a missing storage, so the pointer answers whether a
// save made the sub-storage.
std::shared_ptr<platform::Storage> Sub(platform::Storage& storage, const char16_t* name) {
  std::shared_ptr<platform::Storage> sub;
  return storage.OpenStorage(name, testing::kStreamReadWrite, &sub) == platform::S_OK ? sub : nullptr;
}

// Wraps another table host and passes undo, layout and text store calls on to it, but answers
// Figures() with a manager the test picks. One inner host can thus serve several tables, each with
// its own figures, which lets a test save from one manager and load into another.
class FigureDataHost final : public CFrameTableHost {
 public:
  explicit FigureDataHost(CFrameTableHost& inner) : inner_(inner) {}
  CUndoManager* UndoLog() override { return inner_.UndoLog(); }
  FrameLayoutSink* Layout() override { return inner_.Layout(); }
  void MarkModified() override {}
  bool CreateFrameTextStore(std::int16_t& number) override { return inner_.CreateFrameTextStore(number); }
  bool RemoveTextStore(std::int16_t number) override { return inner_.RemoveTextStore(number); }
  std::int16_t MergeFieldStore(std::int32_t field) override { return inner_.MergeFieldStore(field); }
  FrameOutlineLibrary* Outlines() override { return nullptr; }
  CFigureManager* Figures() override { return figures; }
  // Set after construction and not owned. It is null until a test assigns it, so the assignment
  // has to come before the table saves or loads figures.
  CFigureManager* figures = nullptr;

 private:
  // Held by reference, so the wrapped host must outlive this one.
  CFrameTableHost& inner_;
};

// Fixture with one frame table whose host hands out `figures`, a small drawing library, and an
// empty in-memory compound file as the target. Tests that save more than once replace root with a
// new file, so that streams of an earlier save cannot be mistaken for those of the next.
class FigureDataTest : public testing::FrameTableFixture {
 protected:
  void SetUp() override {
    FrameTableFixture::SetUp();
    figures.SetDrawingLibrary(&store);
    // The manager goes into the host before the table gets the host, so the table meets no host
    // without figures.
    dataHost.figures = &figures;
    table.SetHost(&dataHost);
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  }
  // dataHost belongs to this class and is destroyed before the members of the base fixture, so the
  // table gets the base host back while both still exist.
  void TearDown() override { table.SetHost(&host); }
  // Makes a figure in two linked halves, a record in the manager and a frame in the table. The
  // record goes first because its id is what the frame stores. For layer 1 the tests pass a layout
  // box's index as the key. The result is the frame's index, not the record's id.
  std::int32_t AddFigure(std::int32_t layer, std::int32_t key) {
    FigureRecord record;
    record.layer = layer;
    record.key = key;
    const std::int32_t id = figures.AppendRecord(record);
    const std::int32_t f = Add(CFrameBase::kFigure);
    static_cast<CFigureFrame*>(table.GetFrame(f))->SetFigureId(id);
    return f;
  }
  // Adds a drawing set for a box directly instead of letting ResolveDrawingMemory make it. Block 3
  // holds just the mark byte, by which a test can tell after a save and a load whose set it is
  // looking at.
  void AddSet(std::int32_t box, std::uint8_t mark) {
    figures.DrawingSets().emplace_back();
    FrameDrawingSet& set = figures.DrawingSets().back();
    set.boxIndex = box;
    set.inUse = 1;
    ASSERT_TRUE(figures.PrepareMemory(set.memory, 2));
    set.memory.blocks[3] = {mark};
  }

  // Declared before figures, so it is destroyed after the manager that was given its address.
  testing::LeastDrawingStore store;
  CFigureManager figures;
  FigureDataHost dataHost{host};
  std::shared_ptr<platform::Storage> root;
};

TEST_F(FigureDataTest, NoFiguresWriteNoFigureData) {
  Add(CFrameBase::kLayoutBox);
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  EXPECT_EQ(Sub(*root, u"FigureData"), nullptr);
}

TEST_F(FigureDataTest, TheMainBlockIsCompactedToItsLastUsedPageAndKeepsItsData) {
  AddFigure(0, 0);
  const Bytes data = {0xD1, 0xD2, 0xD3, 0xD4, 0xD5};
  ASSERT_TRUE(figures.PrepareMemory(figures.MainMemory(), 10));
  // Ten pages, of which the last five are marked 0. Compaction cuts behind the last non-zero page,
  // so five entries stay.
  figures.MainMemory().blocks[0] = testing::LeastDrawingStore::Directory({1, 2, 1, 1, 3, 0, 0, 0, 0, 0}, data);
  const Bytes before = figures.MainMemory().blocks[0];
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  auto figureData = Sub(*root, u"FigureData");
  ASSERT_NE(figureData, nullptr);
  const Bytes saved = ReadStream(*figureData, u"main_data");
  ASSERT_GE(saved.size(), 4u);
  // The stream starts with the block's length as a 32-bit little-endian number, followed by the
  // block itself.
  const std::uint32_t size = platform::GetLe32(saved.data());
  const Bytes block(saved.begin() + 4, saved.begin() + 4 + size);
  // A 4-byte head, one 6-byte entry for each kept page and the five data bytes: 4 + 30 + 5 = 39.
  ASSERT_EQ(block.size(), 4 + 5 * 6 + data.size());
  EXPECT_EQ(platform::GetLe32(block.data()), 5u) << "count 5, the second word 0";
  // Bytes 4 to 33 are the kept entries. They must equal the first five of the uncompacted
  // directory, so dropping the trailing ones changes nothing before them.
  EXPECT_EQ(Bytes(block.begin() + 4, block.begin() + 34), Bytes(before.begin() + 4, before.begin() + 34));
  EXPECT_EQ(Bytes(block.begin() + 34, block.end()), data) << "the drawing data unchanged";
  EXPECT_EQ(figures.MainMemory().blocks[0], before) << "the memory itself is not touched";
  EXPECT_TRUE(ReadStream(*figureData, u"foot_data").empty()) << "no footnote figures";

  // The earlier format saves the block as it is.
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(table.SaveDocumentFrames(*root, false), 1);
  const Bytes whole = ReadStream(*Sub(*root, u"FigureData"), u"main_data");
  EXPECT_EQ(platform::GetLe32(whole.data()), before.size());

  // A block whose directory cannot be compacted fails the whole save. The one-byte block is too
  // short for the count. In the last row the count 0x20 is 32, which would need 4 + 32 x 6 = 196
  // bytes, while the block has six.
  struct Case {
    const char* name;
    Bytes first;
  } refused[] = {
      {"2049 pages", testing::LeastDrawingStore::Directory(std::vector<std::uint16_t>(2049, 1), {})},
      {"no page count", Bytes{7}},
      {"a directory past the block", Bytes{0x20, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : refused) {
    figures.MainMemory().blocks[0] = c.first;
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
    EXPECT_EQ(table.SaveDocumentFrames(*root, true), 0) << c.name;
  }
}

TEST_F(FigureDataTest, ABoxChainsFragmentCarriesItsHeadsSetAndALoadSkipsSetsOfNoBox) {
  const std::int32_t head = Add(CFrameBase::kLayoutBox);
  const std::int32_t next = Add(CFrameBase::kLayoutBox);
  const std::int32_t other = Add(CFrameBase::kLayoutBox);
  // Linking makes next the continuation of head. A fragment carries one set for the chain, that of
  // its head, so the set marked 0xA1 must stay out of it.
  ASSERT_TRUE(table.LinkFrames(head, next));
  AddFigure(1, head);
  AddSet(head, 0xA0);
  AddSet(next, 0xA1);
  AddSet(other, 0xA2);
  table.SelectFrame(head);
  table.SelectFrame(next);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  auto data = Sub(*root, u"FigureData");
  ASSERT_NE(data, nullptr);
  // A 32-bit count followed by one box index for each set. Box `other` is not selected and so is
  // not counted.
  EXPECT_EQ(ReadStream(*data, u"layout_info"), (testing::ImageBuilder{}.D(1).D(static_cast<std::uint32_t>(head)).bytes));
  EXPECT_FALSE(ReadStream(*data, u"layout_data 0").empty());
  EXPECT_TRUE(ReadStream(*data, u"layout_data 1").empty()) << "the second box of the chain writes no set";

  // A document whose "layout_info" still names a slot that holds no box now.
  ASSERT_TRUE(table.DeleteFrame(other));
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  // Count 3, then slots 0, 1 and 2. Unlike the fragment, a document save writes the set of the
  // chain's second box too, and it lists a slot without asking whether a box is there. That
  // question is settled on load.
  EXPECT_EQ(ReadStream(*Sub(*root, u"FigureData"), u"layout_info"),
            (testing::ImageBuilder{}.D(3).D(0).D(1).D(2).bytes));
  CFigureManager loaded;
  loaded.SetDrawingLibrary(&store);
  FigureDataHost loadHost{host};
  loadHost.figures = &loaded;
  CFrameTable target;
  target.SetHost(&loadHost);
  ASSERT_EQ(target.LoadDocumentFrames(*root, true), 1);
  std::vector<std::int32_t> boxes;
  for (const FrameDrawingSet& set : loaded.DrawingSets()) boxes.push_back(set.boxIndex);
  EXPECT_EQ(boxes, (std::vector<std::int32_t>{head, next})) << "the set of the slot without a box is skipped";
  EXPECT_EQ(loaded.DrawingSets()[0].memory.blocks[3], Bytes{0xA0});
  // The figure was added after the three boxes, so it sits in the last slot.
  const std::int32_t figure = target.GetFigureId(target.FrameCount() - 1);
  ASSERT_NE(loaded.GetRecord(figure), nullptr);
  EXPECT_EQ(loaded.GetRecord(figure)->drawingSet, 0) << "the box's figure finds its set";
  target.SetHost(&host);
}

// The key of a layer 1 record is a frame index of the source table and means nothing in the
// target. The paste has to replace it with the index its own box received, or the figure would
// attach to whichever box has that number there.
TEST_F(FigureDataTest, APastedBoxsFigureBelongsToTheBoxThePasteMadeAndNeverToAnother) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  const std::int32_t figure = AddFigure(1, box);
  AddSet(box, 0xB0);
  table.SelectFrame(box);
  table.SelectFrame(figure);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);

  CFigureManager pastedFigures;
  pastedFigures.SetDrawingLibrary(&store);
  FigureDataHost pasteHost{host};
  pasteHost.figures = &pastedFigures;
  CFrameTable target;
  target.SetHost(&pasteHost);
  // The target's own boxes take the slots the fragment's numbers name.
  for (int i = 0; i < 2; ++i) ASSERT_GE(target.AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox)), 0);
  std::vector<std::int32_t> pasted;
  ASSERT_EQ(target.LoadFragment(*root, true, &pasted), 1);
  ASSERT_EQ(pasted.size(), 2u);
  // The order in which the paste reports its frames is not assumed, so the kind decides which one
  // is the box.
  const std::int32_t newBox = target.GetFrameKind(pasted[0]) == CFrameBase::kLayoutBox ? pasted[0] : pasted[1];
  const std::int32_t newFigure = newBox == pasted[0] ? pasted[1] : pasted[0];
  // The box was slot 0 in the source, and slot 0 of the target holds one of its own boxes. With
  // equal numbers the checks below would pass without any renumbering.
  ASSERT_NE(newBox, box);
  const FigureRecord* record = pastedFigures.GetRecord(target.GetFigureId(newFigure));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->key, newBox) << "the figure follows its box";
  ASSERT_GE(record->drawingSet, 0);
  // drawingSet is a position in DrawingSets(), not a box index. Going through the record checks
  // that record, set and box agree.
  const FrameDrawingSet& set = pastedFigures.DrawingSets()[static_cast<std::size_t>(record->drawingSet)];
  EXPECT_EQ(set.boxIndex, newBox);
  EXPECT_EQ(set.memory.blocks[3], Bytes{0xB0}) << "and draws into the drawing set that came with it";

  // Copied without its box, the figure names a box the paste does not make.
  table.DeselectFrame(box);
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  EXPECT_EQ(target.LoadFragment(*root, true), 0);
  std::int32_t figuresNow = 0;
  for (std::int32_t i = 0; i < target.FrameCount(); ++i) figuresNow += target.GetFrameKind(i) == CFrameBase::kFigure;
  // The one that remains came from the first paste.
  EXPECT_EQ(figuresNow, 1) << "nothing of the refused paste stays";
  target.SetHost(&host);
}

// "layout_info" counts the sets that follow it: a count the stream does
// not hold fails the paste, and the frames it had made go again.
TEST_F(FigureDataTest, ALayoutInfoCountingMoreThanItHoldsFailsThePaste) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  AddFigure(1, box);
  AddSet(box, 0xC0);
  table.SelectFrame(box);
  // Each row replaces the saved "layout_info". The first has the bytes the save itself gives,
  // which shows that replacing the stream does no harm by itself. 0xFFFFFFFE is -2 as a signed
  // 32-bit count, and two bytes are too short to hold a count.
  struct Case {
    const char* name;
    Bytes info;
    int result;
  } cases[] = {
      {"as written", testing::ImageBuilder{}.D(1).D(0).bytes, 1},
      {"two counted, one there", testing::ImageBuilder{}.D(2).D(0).bytes, 0},
      {"a count far past any document", testing::ImageBuilder{}.D(0x7FFFFFFF).D(0).bytes, 0},
      {"a negative count", testing::ImageBuilder{}.D(0xFFFFFFFE).D(0).bytes, 0},
      {"no count", Bytes{0, 0}, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
    ASSERT_EQ(table.SaveFragment(*root, true), 1) << c.name;
    auto data = Sub(*root, u"FigureData");
    ASSERT_NE(data, nullptr);
    std::shared_ptr<platform::Stream> s;
    // STGM_CREATE replaces the existing stream, so a shorter input leaves no old bytes behind it.
    ASSERT_EQ(data->CreateStream(u"layout_info", platform::STGM_CREATE | testing::kStreamReadWrite, &s),
              platform::S_OK);
    ASSERT_EQ(s->Write(c.info.data(), static_cast<std::uint32_t>(c.info.size())), platform::S_OK);
    s.reset();
    data.reset();
    CFigureManager pastedFigures;
    pastedFigures.SetDrawingLibrary(&store);
    FigureDataHost pasteHost{host};
    pasteHost.figures = &pastedFigures;
    CFrameTable target;
    target.SetHost(&pasteHost);
    // A frame the target had before the paste. A refused paste must leave a total of 1, this frame
    // alone; a good one gives 2, because the fragment selects the box and not its figure.
    ASSERT_GE(target.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject)), 0);
    EXPECT_EQ(target.LoadFragment(*root, true), c.result) << c.name;
    EXPECT_EQ(target.TotalFrameCount(), c.result == 1 ? 2 : 1) << c.name;
    target.SetHost(&host);
  }
}

TEST(LegacyFigurePlacementsTest, TablesAreNamedByTheirCodeAndCarryTheirLength) {
  EXPECT_EQ(CLegacyFigurePlacements::StreamName(CLegacyFigurePlacements::kFirstTable), "OVSG_0001002500011");
  EXPECT_EQ(CLegacyFigurePlacements::StreamName(CLegacyFigurePlacements::kSecondTable), "OVSG_0001002900011");
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  CLegacyFigurePlacements tables;
  // Row 0 is the one found below: its first value is page 2, the third the vertical position 40,
  // the fourth the 8 of the X sum, and 80 the width before scaling. The other two rows of this
  // table are on page 3.
  tables.MutableTable(0) = {{2, 1, 40, 8, 0, 80, 40, 1, 0}, {3, 0, 4, 0, 1, 8, 4, 0, 0}, {3, 0, 8, 0, 2, 8, 4, 0, 0}};
  tables.MutableTable(1) = {{1, 0, 0, 0, 3, 4, 4, 0, 0}};
  // Write returns the number of rows written: 3 with the first table alone, 3 + 1 = 4 with both.
  EXPECT_EQ(tables.Write(*root, true), 3);
  EXPECT_TRUE(ReadStream(*root, u"OVSG_0001002900011").empty()) << "the first table only";
  EXPECT_EQ(tables.Write(*root, false), 4);
  const Bytes first = ReadStream(*root, u"OVSG_0001002500011");
  ASSERT_EQ(first.size(), 16u * 3 + 6);
  // The length counts the whole stream, itself included: 4 bytes of length, 48 of rows and a
  // 2-byte row count at the end make 54.
  EXPECT_EQ(platform::GetLe32(first.data()), 16u * 3 + 6) << "L = 16 n + 6";
  EXPECT_EQ(platform::GetLe16(first.data() + 4 + 16 * 3), 3);
  EXPECT_EQ(platform::GetLe16(first.data() + 4 + 4), 40) << "the vertical position, low byte first";

  CLegacyFigurePlacements read;
  ASSERT_TRUE(read.Read(*root));
  ASSERT_EQ(read.Count(), 4u);
  read.SetScanRange(false);
  CLegacyFigurePlacements::PageGeometry page{2, 1000, 500, 1, 10, 0};
  CLegacyFigurePlacements::Found found;
  std::int32_t position = 0;
  ASSERT_TRUE(read.FindOnPage(page, found, position));
  // X = 1 x 1000 + 8 x 5/2 = 1020, stretched by 1/10.
  EXPECT_EQ(found.x, 1122);
  // This is 600; the stretch by 1/10 that x gets is not applied to y.
  EXPECT_EQ(found.y, 40 * 5 / 2 + 500);
  EXPECT_EQ(found.width, 200);
  EXPECT_TRUE(found.flag);
  // The position is both input and output: a search starts there and leaves it behind the row it
  // found, so a repeated call goes on to the next match.
  EXPECT_EQ(position, 1);
  EXPECT_FALSE(read.FindOnPage(page, found, position)) << "no more figures on page 2";
  page.page = 1;
  page.pageAdvance = 30000;
  position = 0;
  // This search also accepts figures of later pages. Asked from page 1 it finds row 0 on page 2
  // and adds the page advance once: 100 + 500 + 30000 = 30600.
  ASSERT_TRUE(read.FindFromPage(page, found, position));
  EXPECT_EQ(found.figure, 0);
  EXPECT_EQ(found.y, 40 * 5 / 2 + 500 + 30000) << "one page further on";
  EXPECT_EQ(read.FindSerial(0), 1) << "the second serial handed out";
  EXPECT_EQ(read.FindSerial(2), -1);

  // Damaged tables.
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"length not 16 n + 6", testing::LittleEndianBuilder{}.D(23).Zeros(19).bytes},
      {"count unlike the length", testing::LittleEndianBuilder{}.D(22).Zeros(16).W(2).bytes},
      {"length past the stream", testing::LittleEndianBuilder{}.D(38).Zeros(16).W(1).bytes},
  };
  for (const Case& c : cases) {
    std::shared_ptr<platform::Stream> s;
    // Replaces the first table and leaves the second as written above, so one damaged table is
    // enough to fail the whole read.
    ASSERT_EQ(root->CreateStream(u"OVSG_0001002500011", platform::STGM_CREATE | testing::kStreamReadWrite, &s),
              platform::S_OK);
    ASSERT_EQ(s->Write(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), platform::S_OK);
    s.reset();
    CLegacyFigurePlacements damaged;
    EXPECT_FALSE(damaged.Read(*root)) << c.name;
  }
}

TEST(FigureManagerTest, MemoriesResolveByLayerAndKeyAndWorldCoordinatesRoundTrip) {
  testing::LeastDrawingStore store;
  CFigureManager figures;
  figures.SetDrawingLibrary(&store);
  // Layers 0 and 2 refuse key 2003, and layers 3 and 4 pick the two fragment memories. Layer 6
  // succeeds without a memory, so a true result does not promise a pointer.
  struct Case {
    std::int32_t layer, key;
    bool ok;
    DrawingMemory* memory;
  } cases[] = {
      {0, 2002, true, &figures.MainMemory()},     {0, 2003, false, nullptr},
      {2, 0, true, &figures.FootnoteMemory()},    {2, 2003, false, nullptr},
      {3, 1, true, &figures.FragmentMemory(0)},   {4, 1, true, &figures.FragmentMemory(1)},
      {6, 0, true, nullptr},                      {0, -1, false, nullptr},
  };
  for (const Case& c : cases) {
    // Starts as a non-null address that is not dereferenced. Where null is expected, the check
    // passes only if the call itself cleared the pointer, on failure as well as for layer 6.
    DrawingMemory* out = reinterpret_cast<DrawingMemory*>(&figures);
    EXPECT_EQ(figures.ResolveDrawingMemory(c.layer, c.key, out), c.ok) << c.layer << "/" << c.key;
    EXPECT_EQ(out, c.memory) << c.layer << "/" << c.key;
    if (!c.ok) {
      EXPECT_EQ(figures.LastError(), kFigureBadIndex);
    }
  }
  DrawingMemory* box = nullptr;
  // Layer 1 takes the key as a box index and makes a drawing set on first use, so a lookup can add
  // to the list of sets.
  ASSERT_TRUE(figures.ResolveDrawingMemory(1, 7, box));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsUsable()) << "a new set is made ready for the box";
  EXPECT_EQ(figures.LastResolvedSet(), 0);
  DrawingMemory* again = nullptr;
  ASSERT_TRUE(figures.ResolveDrawingMemory(1, 7, again));
  EXPECT_EQ(again, box) << "the box keeps its set";
  ASSERT_TRUE(figures.ResolveDrawingMemory(1, 9, again));
  EXPECT_EQ(figures.LastResolvedSet(), 1);
  store.failInit = true;
  EXPECT_FALSE(figures.ResolveDrawingMemory(1, 11, again)) << "a set the library cannot prepare";

  // world = x * 2 / 5 - 16384 and back.
  const std::int32_t editor[] = {0, 1000, 40959, 12345};
  const std::int32_t world[] = {-16384, -15984, -1, -11446};
  // Back: (world + 16384) * 5 / 2, so a quarter millimetre step is lost.
  const std::int32_t back[] = {0, 1000, 40957, 12345};
  for (std::size_t i = 0; i < std::size(editor); ++i) {
    EXPECT_EQ(ToWorld(editor[i]), world[i]) << editor[i];
    EXPECT_EQ(FromWorld(world[i]), back[i]) << editor[i];
  }

  // The last errors fold into three replay codes. The neighbours -251 and -250 fall on different
  // sides of a boundary between two of them.
  struct Error {
    std::int32_t last, code;
  } errors[] = {{1, 0x0101000A},  {4, 0x0101000A},  {kFigureNoMemory, 0x0101000A}, {-254, 0x0101000B},
                {-251, 0x0101000B}, {-250, 0x01010001}, {kFigureBadIndex, 0x01010001}, {kFigureFailure, 0x01010001}};
  for (const Error& e : errors) EXPECT_EQ(FigureReplayError(e.last), e.code) << e.last;
}

}  // namespace
}  // namespace mavo::ovmavo
