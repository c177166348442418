// The frame streams of a document or fragment: what a save writes, byte for
// byte where the layout matters, and what a load or paste makes of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/tests/drawing_store_fixture.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/storage/compound_file.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

// Stands between the tables under test and the fixture's host. The undo log, the layout sink and
// merge field stores still come from the inner host, while frame texts live in real stores of the
// given table and figures in a manager of its own. A save can therefore write real text and figure
// data, and a load can create new stores and records that the tests look up here. `earlier` and
// `handedBack` let a test choose and observe the text store a save writes.
class FiguresHost final : public CFrameTableHost {
 public:
  FiguresHost(CFrameTableHost& inner, CTextStoreTable& stores) : inner_(inner), stores_(stores) {}
  CUndoManager* UndoLog() override { return inner_.UndoLog(); }
  FrameLayoutSink* Layout() override { return inner_.Layout(); }
  void MarkModified() override {}
  // Frame texts in real stores of the owner's table.
  bool CreateFrameTextStore(std::int16_t& number) override {
    // `number` is set only once a store exists, so on either failure path the caller's value stays
    // as it was.
    std::uint16_t made = 0;
    CTextStore* store = nullptr;
    if (!stores_.CreateStore(3, made, store)) return false;
    // Number 0 is the main text's, which the owner's table lacks: it stays taken.
    if (made == CTextStoreTable::kMainText && !stores_.CreateStore(3, made, store)) return false;
    number = static_cast<std::int16_t>(made);
    return true;
  }
  bool RemoveTextStore(std::int16_t number) override { return stores_.RemoveStore(static_cast<std::uint16_t>(number)); }
  CTextStore* TextStore(std::int16_t number) override {
    CTextStore* store = nullptr;
    // A negative number answers null before the cast, which would otherwise turn -1 into store
    // number 65535.
    return number >= 0 && stores_.FindStore(static_cast<std::uint16_t>(number), store) ? store : nullptr;
  }
  std::int16_t MergeFieldStore(std::int32_t field) override { return inner_.MergeFieldStore(field); }
  FrameOutlineLibrary* Outlines() override { return nullptr; }
  // Each table given this host shares this one manager, so a figure record made by a paste can be
  // looked up beside the record it was copied from.
  CFigureManager* Figures() override { return &figures; }
  // A save in the earlier layout writes what the host hands out instead.
  CTextStore* TextStoreToWrite(std::int16_t number, bool extended) override {
    // Both conditions must hold: an extended save gets the frame's own store even while `earlier`
    // is set, and an earlier-layout save gets it too as long as `earlier` is null.
    return !extended && earlier ? earlier : TextStore(number);
  }
  // Keeps each call in order as a pair of store and number, so a test can tell which store was
  // written on behalf of which number. The list grows over several saves until a test clears it.
  void TextStoreWritten(CTextStore* written, std::int16_t number) override { handedBack.push_back({written, number}); }
  CFigureManager figures;
  CTextStore* earlier = nullptr;
  std::vector<std::pair<CTextStore*, std::int16_t>> handedBack;

 private:
  // Both members are references, so the wrapped host and the store table must outlive this object.
  CFrameTableHost& inner_;
  CTextStoreTable& stores_;
};

class FrameStreamRecordsTest : public testing::FrameTableFixture {
 protected:
  // The base sets up first, then both tables are put on the same host. Store numbers read from
  // `table` and `target` thus come from one store table and can be compared directly. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    FrameTableFixture::SetUp();
    table.SetHost(&figuresHost);
    target.SetHost(&figuresHost);
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  }
  // The table outlives this host: its frames go back to the fixture's.
  void TearDown() override { table.SetHost(&host); }
  Bytes ReadAll(const char16_t* name) { return testing::ReadStreamBytes(*root, name); }

  // STGM_CREATE replaces a stream of the same name, so a shorter image leaves no tail of the old
  // one. The ASSERTs return from this helper only: on a failure the calling test is marked failed
  // but runs on.
  void Write(const char16_t* name, const Bytes& bytes) {
    std::shared_ptr<platform::Stream> s;
    ASSERT_EQ(root->CreateStream(name, platform::STGM_CREATE | testing::kStreamReadWrite, &s), platform::S_OK);
    ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  // Whatever keeps the stream from opening counts as absent, not only a missing name.
  bool Has(const char16_t* name) {
    std::shared_ptr<platform::Stream> s;
    return root->OpenStream(name, testing::kStreamReadWrite, &s) == platform::S_OK;
  }
  // Reads four bytes, most significant first, as a signed value: FF FF FF FF gives -1, the mark
  // for no link. The offset is not checked, so a caller has to know that the stream is long
  // enough.
  static std::int32_t Int32At(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  }
  // The same for two bytes. The result is signed, so FF FF reads as -1 and not as 65535; the
  // record numbers compared through it all lie below 0x8000.
  static std::int32_t Int16At(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(b[at] << 8 | b[at + 1]); }

  // Units into the text store the box shows.
  void WriteBoxText(std::int32_t box, const std::u16string& units) {
    // Goes through the box's store number, so the box must have a text store already; tests call
    // CreateText on a box, or on the head of its chain, before writing.
    CTextStore* text = figuresHost.TextStore(static_cast<std::int16_t>(table.GetTextLinkId(box)));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->InsertUnitsDefault(0, static_cast<std::int32_t>(units.size()), units.data()),
              static_cast<std::int32_t>(units.size()));
  }
  // The units of a store, its end unit included; empty without the store.
  std::u16string StoreText(std::int16_t store) {
    CTextStore* text = figuresHost.TextStore(store);
    if (!text) return {};
    // The buffer takes the store's full count. A read that returns fewer units gives an empty
    // string, so a partial text is never compared as if it were whole.
    std::u16string read(static_cast<std::size_t>(text->Count()), u'\0');
    return text->ReadUnits(0, text->Count(), read.data()) == text->Count() ? read : std::u16string();
  }

  // Built from the base fixture's `host` and store table, which exist before this member. `target`
  // is declared after it and so is destroyed first, while its host is still alive; `table` belongs
  // to the base and is moved back in TearDown for the same reason.
  FiguresHost figuresHost{host, owner.table};
  CFrameTable target;
  std::shared_ptr<platform::Storage> root;
};

// The version record (8 bytes), record 257 (8), then records 258 of this length each.
constexpr std::size_t kFrameRecordsStart = 16;
// Comes to 56 bytes, not counting the 4-byte record header of number and length. The stored index
// is at 0, the kind at 4, the stacking position at 6 and the horizontal offset at 22; the tests
// add 4 for the header, so they read the position at 10 and the offset at 26.
constexpr std::size_t kExtendedRecord = 4 + 2 + 4 + 2 + 10 + 4 + 16 + 2 + 2 + 2 + 4 + 4;
// The two last 4-byte fields give way to 66 bytes of name, 33 units, so the record is 56 - 8 + 66
// = 114 bytes long.
constexpr std::size_t kEarlierRecord = 4 + 2 + 4 + 2 + 10 + 4 + 16 + 2 + 2 + 2 + 66;

// Two numberings are told apart here: the stored index keeps the source slot (1, 4, 8), while the
// saved stacking position is only the rank among the selected frames (1, 2, 3). The paste then
// lifts those ranks above what the target already holds.
TEST_F(FrameStreamRecordsTest, SelectedFramesSaveAsOneToNAndPasteAboveTheTargetsFrames) {
  for (int i = 0; i < 9; ++i) Add(CFrameBase::kLayoutBox);
  // Stacking positions 2, 5 and 9 are the frames at slots 1, 4 and 8.
  for (std::int32_t i : {1, 4, 8}) table.SelectFrame(i);
  ASSERT_EQ(table.GetStackPosition(8), 9);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);

  const Bytes frame = ReadAll(u"Frame");
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 8), (ImageBuilder{}.W(1).W(4).W(2).W(1).bytes)) << "version 2.1";
  EXPECT_EQ(Bytes(frame.begin() + 8, frame.begin() + 16), (ImageBuilder{}.W(257).W(4).D(3).bytes));
  // 16 + 3 * 60 = 196 bytes. The exact size also shows that nothing follows the last frame record
  // and that the six unselected boxes are not written.
  ASSERT_EQ(frame.size(), kFrameRecordsStart + 3 * (4 + kExtendedRecord));
  const std::int32_t stored[] = {1, 4, 8};
  for (int n = 0; n < 3; ++n) {
    const std::size_t at = kFrameRecordsStart + n * (4 + kExtendedRecord);
    EXPECT_EQ(Int16At(frame, at), 258);
    EXPECT_EQ(Int32At(frame, at + 4), stored[n]) << "stored index";
    EXPECT_EQ(Int32At(frame, at + 10), n + 1) << "saved stacking position";
  }
  const Bytes hints = ReadAll(u"hint_paste_frame");
  ASSERT_EQ(hints.size(), 4u + 3 * 32) << "a count, then 32 bytes a hint";
  EXPECT_EQ(Int32At(hints, 0), 3);
  // The second hint starts at 4 + 32 = 36 with the slot of its frame, 4, followed by the kind at
  // 40.
  EXPECT_EQ(Int32At(hints, 4 + 32), 4);
  EXPECT_EQ(Int16At(hints, 4 + 32 + 4), CFrameBase::kLayoutBox);

  // Four frames already in the target take slots 0 to 3 and stacking positions 1 to 4, so the
  // pasted ones must come after both.
  for (int i = 0; i < 4; ++i) ASSERT_GE(target.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject)), 0);
  Step();
  ASSERT_EQ(target.LoadFragment(*root, true), 1);
  Step();
  EXPECT_EQ(target.TotalFrameCount(), 7);
  std::vector<std::int32_t> pasted;
  for (std::int32_t i = 4; i < 7; ++i) pasted.push_back(target.GetStackPosition(i));
  // Each saved rank is added to the four positions in use: 4 + 1, 4 + 2, 4 + 3.
  EXPECT_EQ(pasted, (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_EQ(target.ReadStackBase(), 4);
  EXPECT_TRUE(target.HasLayoutBoxRead());
  EXPECT_FALSE(target.HasEmbeddedRead()) << "the target's own objects were not read";
}

// A copy numbers its frames by their stacking, whatever their slots and the
// order they were selected in: the records follow the slots, each with its
// rank among the copied frames' stacking positions.
TEST_F(FrameStreamRecordsTest, CopiedFramesStoreTheirRanksInStackingOrder) {
  struct Case {
    const char* name;
    std::int32_t front;  // brought to the top before the copy, -1 none
    std::int32_t stored5, stored2;
  } cases[] = {
      {"slot 5 above slot 2", -1, 2, 1},
      {"slot 2 brought above slot 5", 2, 1, 2},
  };
  for (const Case& c : cases) {
    // The table is emptied so that the seven boxes of the second case get slots 0 to 6 again; the
    // checks below depend on slots 2 and 5 by number.
    table.DeleteAllFrames();
    for (int i = 0; i < 7; ++i) Add(CFrameBase::kLayoutBox);
    // With seven frames, position 7 is the top. Slot 2 moves there from position 3 and slot 5 is
    // then below it, so their ranks swap to 2 and 1 although their slots have not changed.
    if (c.front >= 0) table.MoveToStackPosition(c.front, 7);
    // Slot 5 is selected before slot 2 on purpose: a save that followed the order of selection
    // would put record 5 first and fail the slot order check.
    table.SelectFrame(5);
    table.SelectFrame(2);
    ASSERT_EQ(table.SaveFragment(*root, true), 1) << c.name;
    const Bytes frame = ReadAll(u"Frame");
    ASSERT_EQ(frame.size(), kFrameRecordsStart + 2 * (4 + kExtendedRecord)) << c.name;
    const std::size_t second = kFrameRecordsStart + 4 + kExtendedRecord;
    EXPECT_EQ(Int32At(frame, kFrameRecordsStart + 4), 2) << c.name << ": slot order";
    EXPECT_EQ(Int32At(frame, kFrameRecordsStart + 10), c.stored2) << c.name;
    EXPECT_EQ(Int32At(frame, second + 4), 5) << c.name;
    EXPECT_EQ(Int32At(frame, second + 10), c.stored5) << c.name;
  }
}

// The chain is a, b, c, but only a, b and the object are copied, so one link inside the copy must
// survive and the one leading out of it must be cut. Names and hyperlink data get a stream of
// their own only when a copied frame has some.
TEST_F(FrameStreamRecordsTest, NamesLinksAndHyperlinksTravelOnlyWhereThereIsData) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kLayoutBox);
  const std::int32_t c = Add(CFrameBase::kLayoutBox);
  const std::int32_t e = Add(CFrameBase::kEmbeddedObject);
  ASSERT_TRUE(table.LinkFrames(a, b));
  ASSERT_TRUE(table.LinkFrames(b, c));
  ASSERT_TRUE(table.SetFrameName(a, u"head"));
  for (std::int32_t i : {a, b, e}) table.SelectFrame(i);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);

  const Bytes names = ReadAll(u"FrameName");
  // Version, one record 1793 (index + 33 units) for the one named frame, the end record.
  ASSERT_EQ(names.size(), 8u + 4 + 4 + 66 + 4);
  EXPECT_EQ(Int16At(names, 8), 1793);
  EXPECT_EQ(Int32At(names, 12), a);
  EXPECT_EQ(Bytes(names.end() - 4, names.end()), (ImageBuilder{}.W(0xFFFF).W(0).bytes));
  EXPECT_FALSE(Has(u"HyperLinkFrame")) << "no hyperlink data, no stream";

  const Bytes boxes = ReadAll(u"LayoutBox");
  EXPECT_EQ(Bytes(boxes.begin(), boxes.begin() + 8), (ImageBuilder{}.W(1).W(4).W(1).W(1).bytes)) << "version 1.1";
  // The first record after the version is the head's link record: 513, length 8, then the previous
  // box (-1, none) and the next one.
  EXPECT_EQ(Int16At(boxes, 8), 513);
  EXPECT_EQ(Int32At(boxes, 12), -1);
  EXPECT_EQ(Int32At(boxes, 16), b);
  // Every box's link record: the second box links back to the head and on to
  // the box not copied, which it writes as -1.
  const Bytes linkHead{0x02, 0x01, 0x00, 0x08};
  std::string boxLinks;
  for (auto at = std::search(boxes.begin(), boxes.end(), linkHead.begin(), linkHead.end()); at != boxes.end();
       at = std::search(at + 1, boxes.end(), linkHead.begin(), linkHead.end())) {
    const auto offset = static_cast<std::size_t>(at - boxes.begin());
    boxLinks += std::to_string(Int32At(boxes, offset + 4)) + "/" + std::to_string(Int32At(boxes, offset + 8)) + " ";
  }
  // With a in slot 0 and b in slot 1 this is "-1/1 0/-1 ". Since the whole string is compared, an
  // additional or missing link record fails as well.
  EXPECT_EQ(boxLinks, "-1/" + std::to_string(b) + " " + std::to_string(a) + "/-1 ");

  ASSERT_EQ(target.LoadFragment(*root, true), 1);
  std::int32_t head = -1;
  ASSERT_TRUE(target.FindFrameByName(CFrameBase::kLayoutBox, u"head", head));
  const std::int32_t second = target.GetNextLink(head);
  ASSERT_GE(second, 0);
  EXPECT_EQ(target.GetNextLink(second), -1) << "the link to the box left behind is cut";
  // The follower keeps no text of its own: being linked, it has to answer with the same store
  // number as its head.
  EXPECT_EQ(target.GetTextLinkId(second), target.GetTextLinkId(head)) << "one store for the chain";
  // Pasted again where its name is taken, the head comes without one: a name finds one frame.
  std::vector<std::int32_t> pasted;
  ASSERT_EQ(target.LoadFragment(*root, true, &pasted), 1);
  ASSERT_FALSE(pasted.empty());
  int named = 0;
  // FrameCount is the number of slots and some may be empty, so each frame is tested for null
  // before its name is read.
  for (std::int32_t i = 0; i < target.FrameCount(); ++i) {
    if (const CFrameBase* f = target.GetFrame(i); f && f->Name() == std::u16string_view(u"head")) ++named;
  }
  EXPECT_EQ(named, 1);
  std::int32_t found = -1;
  ASSERT_TRUE(target.FindFrameByName(CFrameBase::kLayoutBox, u"head", found));
  EXPECT_EQ(found, head);

  // With a link on the object the stream is written, and comes back.
  auto* object = static_cast<CEmbedFrame*>(table.GetFrame(e));
  ASSERT_TRUE(object->SetHyperlinkString(HyperlinkStrings::kAddress, u"http://x"));
  ASSERT_TRUE(object->SetSourceLink(u"src", 3));
  // The save below uses the selection made before the first save; a, b and the object are still
  // selected. The fresh storage ensures that the hyperlink stream read next was written by this
  // save.
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  const Bytes links = ReadAll(u"HyperLinkFrame");
  ASSERT_FALSE(links.empty());
  EXPECT_EQ(Bytes(links.end() - 4, links.end()), (ImageBuilder{}.W(0xFFFF).W(0).bytes));
  CFrameTable again;
  again.SetHost(&figuresHost);
  ASSERT_EQ(again.LoadFragment(*root, true), 1);
  // The object has the highest slot of the three copied frames, so in an empty table it is pasted
  // last.
  const std::int32_t last = again.FrameCount() - 1;
  ASSERT_NE(again.GetHyperlink(last), nullptr);
  EXPECT_EQ(*again.GetHyperlink(last)->Get(HyperlinkStrings::kAddress), u"http://x");
  EXPECT_EQ(again.GetSourceLink(last)->status, 3);
  // The flags are compared as a whole: both bits must be set again after the paste, and no others.
  EXPECT_EQ(again.GetFrame(last)->Attributes().linkFlags, kHyperlinkFlag | kSourceLinkFlag);
}

// In this layout the frame record itself ends with the name, so no name stream is written. The
// field is set not to print, but the record has no place for that, and the paste brings it back as
// printed.
TEST_F(FrameStreamRecordsTest, TheEarlierFormatCarriesTheNameInlineAndNoPrintWord) {
  const std::int32_t a = Add(CFrameBase::kMergeField);
  ASSERT_TRUE(table.SetFrameName(a, u"field"));
  table.SetPrinted(a, false);
  table.SetHOffset(a, 1234);
  table.SelectFrame(a);
  ASSERT_EQ(table.SaveFragment(*root, false), 1);
  const Bytes frame = ReadAll(u"Frame");
  EXPECT_EQ(Int16At(frame, 4), 1) << "major 1 without the extended layout";
  ASSERT_EQ(frame.size(), kFrameRecordsStart + 4 + kEarlierRecord);
  // The name fills the last 66 bytes of the record, so its first unit is at 16 + 4 + 114 - 66 =
  // 68.
  EXPECT_EQ(Int16At(frame, kFrameRecordsStart + 4 + kEarlierRecord - 66), u'f');
  EXPECT_FALSE(Has(u"FrameName"));

  ASSERT_EQ(target.LoadFragment(*root, false), 1);
  EXPECT_EQ(target.GetFrameName(0), u"field");
  EXPECT_FALSE(target.IsNotPrinted(0)) << "the print flag stays at its default";
  EXPECT_EQ(target.GetHOffset(0), 1234);
}

// A figure frame only refers to a record in the host's manager, and that record names a drawing by
// page and index. The copy must carry all three: the frame, the record in the Figure stream and
// the drawing's data. The paste then makes a new record that points at the copied data.
TEST_F(FrameStreamRecordsTest, FigureOffsetsTravelRelativeToTheOriginAndFigureRecordsTakeTheirFormat) {
  FigureRecord record;
  record.layer = 2;
  record.key = 7;
  record.page = 8;
  record.index = 3;
  record.marked = 1;
  const std::int32_t id = figuresHost.figures.AppendRecord(record);
  // The figure's data travels in the fragment's footnote block.
  testing::LeastDrawingStore drawing;
  figuresHost.figures.SetDrawingLibrary(&drawing);
  ASSERT_TRUE(figuresHost.figures.PrepareMemory(figuresHost.figures.FootnoteMemory(), 2002));
  for (std::int32_t i = 0; i <= 3; ++i) {
    // Drawing i starts with the value i * 100, so the first value read back identifies the
    // drawing: index 3 gives 300, while a wrong index would give 0, 100 or 200.
    drawing.PutFigure(figuresHost.figures.FootnoteMemory(), 8, i, {i * 100, i * 100 + 9, 0, 9});
  }
  const std::int32_t f = Add(CFrameBase::kFigure);
  static_cast<CFigureFrame*>(table.GetFrame(f))->SetFigureId(id);
  table.SetHOffset(f, 3000);
  table.SelectFrame(f);
  // The origin is subtracted on saving and added on loading, 3000 - 1000 = 2000 in the stream and
  // 2000 + 1000 = 3000 again. The pasting table below needs its own origin; with another value
  // there, the figure would move by the difference.
  table.SetFigureOrigin(1000);
  struct Case {
    bool extended;
    std::size_t figureRecord;
  } cases[] = {{true, 12}, {false, 38}};
  for (const Case& c : cases) {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
    ASSERT_EQ(table.SaveFragment(*root, c.extended), 1);
    const Bytes frame = ReadAll(u"Frame");
    EXPECT_EQ(Int32At(frame, kFrameRecordsStart + 26), 2000) << "offset less the origin";
    const Bytes figure = ReadAll(u"Figure");
    EXPECT_EQ(Int16At(figure, 4), c.extended ? 2 : 1);
    // The version record takes 8 bytes and the record header 4, so the one figure makes a stream
    // of 24 bytes in the extended layout and 50 in the earlier one.
    ASSERT_EQ(figure.size(), 8 + 4 + c.figureRecord);
    EXPECT_EQ(Int16At(figure, 8), 1537);
    CFrameTable pasted;
    pasted.SetHost(&figuresHost);
    pasted.SetFigureOrigin(1000);
    ASSERT_EQ(pasted.LoadFragment(*root, c.extended), 1);
    EXPECT_EQ(pasted.GetHOffset(0), 3000) << "the origin added back";
    const FigureRecord* copy = figuresHost.figures.GetRecord(pasted.GetFigureId(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->layer, 4) << "a footnote-area figure pastes as layer 4";
    EXPECT_EQ(copy->page, 1) << "the fragment's footnote data has one page";
    const auto drawn = drawing.FigureAt(figuresHost.figures.FragmentMemory(1), 1, copy->index);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ((*drawn)[0], 300) << "the record names the fourth drawing of page 8, now in the fragment";
    EXPECT_TRUE(copy->IsMarked());
    EXPECT_TRUE(figuresHost.figures.WasLayerWritten(2));
  }
  // The figure frame is still selected, so the copy now needs data that nothing can supply, and
  // the whole save reports 0 instead of leaving the figure out. Detaching also keeps the fixture's
  // manager from holding a pointer to the store local to this test.
  figuresHost.figures.SetDrawingLibrary(nullptr);
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
  EXPECT_EQ(table.SaveFragment(*root, true), 0) << "figure data that cannot be written fails the copy";
}

// The probe learns from the streams alone which frames a fragment holds, without loading them into
// a table. It finds a frame by its stored index, here the slot it had in the source table.
TEST_F(FrameStreamRecordsTest, TheProbeReadsTypesAndRefusesANewerMajor) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kEmbeddedObject);
  table.SetPlacementType(a, 2);
  table.SetPlacementType(b, 0);
  table.SelectFrame(a);
  table.SelectFrame(b);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  CFrameStreamProbe probe;
  ASSERT_TRUE(probe.ScanTypes(*root));
  EXPECT_EQ(probe.AcceptsTarget(), 2);
  EXPECT_TRUE(probe.FindFrame(b));
  EXPECT_FALSE(probe.FindFrame(5));

  Bytes frame = ReadAll(u"Frame");
  // Byte 5 is the low byte of the major version, which follows the 4-byte record header and is 2
  // in an extended save.
  frame[5] = 3;
  Write(u"Frame", frame);
  EXPECT_FALSE(probe.ScanTypes(*root)) << "major 3";
  frame[5] = 2;
  frame[17] = 4;  // the count
  Write(u"Frame", frame);
  EXPECT_FALSE(probe.ScanTypes(*root)) << "fewer records than counted";
}

// Each case damages one stream of a fragment that is otherwise whole. Whether the damage is met
// early, in the first frame record, or late, in the names, the paste must return 0 and take back
// the frames it had already added.
TEST_F(FrameStreamRecordsTest, DamagedFragmentsFailAndLeaveNothingBehind) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kMergeField);
  table.SelectFrame(a);
  table.SelectFrame(b);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  const Bytes frame = ReadAll(u"Frame");
  const Bytes boxes = ReadAll(u"LayoutBox");
  const Bytes names = ReadAll(u"FrameName");
  // Takes the image by value, so the patched copy leaves the saved bytes unchanged for the next
  // case.
  auto with = [](Bytes bytes, std::size_t at, std::uint8_t v) {
    bytes[at] = v;
    return bytes;
  };
  // The offsets follow the record layout: 15 is the low byte of the frame count, start + 3 that of
  // the first record's length (56 made 20), start + 4 the high byte of its stored index, start + 9
  // the low byte of its kind. The low byte of the second record's index is at 16 + 4 + 56 + 7 =
  // 83; setting it to 0 repeats the first frame's index.
  struct Case {
    const char* name;
    const char16_t* stream;
    Bytes bytes;
  } cases[] = {
      {"count past the records", u"Frame", with(frame, 15, 9)},
      {"frame record shorter than its fields", u"Frame", with(frame, kFrameRecordsStart + 3, 20)},
      {"stored index far out of reach", u"Frame", with(frame, kFrameRecordsStart + 4, 0x40)},
      {"negative stored index", u"Frame", with(frame, kFrameRecordsStart + 4, 0x80)},
      {"stored index met twice", u"Frame", with(frame, kFrameRecordsStart + 4 + kExtendedRecord + 7, 0)},
      {"unknown kind", u"Frame", with(frame, kFrameRecordsStart + 9, 9)},
      {"box stream cut short", u"LayoutBox", Bytes(boxes.begin(), boxes.begin() + 20)},
      {"name stream without its end", u"FrameName", Bytes(names.begin(), names.end() - 4)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root), platform::S_OK);
    // Saves the same two frames afresh, so damage from the case before cannot make this one fail.
    // Only the stream written next differs from a good fragment.
    ASSERT_EQ(table.SaveFragment(*root, true), 1);
    Write(c.stream, c.bytes);
    CFrameTable pasted;
    pasted.SetHost(&figuresHost);
    // One frame is there before the paste, so the count afterwards tells taking back the pasted
    // frames from clearing the table.
    ASSERT_GE(pasted.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject)), 0);
    EXPECT_EQ(pasted.LoadFragment(*root, true), 0) << c.name;
    EXPECT_EQ(pasted.TotalFrameCount(), 1) << c.name << ": what was loaded is gone, the frame before stays";
  }
}

// A document puts each frame at its stored index: an index below 0, at or
// past the slot limit (0x10000) or met twice fails the load, and the frames
// read before it go again.
TEST_F(FrameStreamRecordsTest, ADocumentsStoredIndicesOutOfReachOrMetTwiceFailTheLoad) {
  Add(CFrameBase::kLayoutBox);
  Add(CFrameBase::kMergeField);
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  const Bytes frame = ReadAll(u"Frame");
  // 16 + 60 + 4 = 80: past the first frame record and the second one's header, where the second
  // stored index starts.
  const std::size_t second = kFrameRecordsStart + 4 + kExtendedRecord + 4;
  auto index = [&](std::uint32_t v) {
    Bytes b = frame;
    // Writes the index most significant byte first, as the stream stores it: 0xFFFF becomes 00 00
    // FF FF.
    for (int i = 0; i < 4; ++i) b[second + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    int result;
  } cases[] = {
      {"the last slot below the limit", index(0xFFFF), 1},
      {"the limit", index(0x10000), 0},
      {"negative", index(0xFFFFFFFF), 0},
      {"the first frame's index again", index(0), 0},
  };
  for (const Case& c : cases) {
    Write(u"Frame", c.bytes);
    CFrameTable loaded;
    loaded.SetHost(&figuresHost);
    EXPECT_EQ(loaded.LoadDocumentFrames(*root, true), c.result) << c.name;
    // TotalFrameCount counts frames and not slots: with the second frame in slot 65535 it is still
    // 2. In the failing cases the first frame was valid, yet it must not stay either.
    EXPECT_EQ(loaded.TotalFrameCount(), c.result == 1 ? 2 : 0) << c.name;
  }
}

// The length of a clickable map is known in two ways: from the record that holds it and from the
// first bytes of the map itself. The paste has to refuse the fragment when the two differ in
// either direction.
TEST_F(FrameStreamRecordsTest, AClickableMapWhoseLengthDisagreesWithItsRecordFailsThePaste) {
  const std::int32_t e = Add(CFrameBase::kEmbeddedObject);
  Bytes map(16, 0);
  map[0] = 16;  // its own length, least significant byte first
  ASSERT_TRUE(static_cast<CEmbedFrame*>(table.GetFrame(e))->SetClickableMap(map));
  table.SelectFrame(e);
  ASSERT_EQ(table.SaveFragment(*root, true), 1);
  const Bytes links = ReadAll(u"HyperLinkFrame");
  // Version (8), then record 2050: header (4), index (4), the block.
  ASSERT_EQ(Int16At(links, 8), 2050);
  // The map starts at 8 + 4 + 4 = 16, so this byte is the low byte of its own length.
  ASSERT_EQ(links[16], 16);
  CFrameTable good;
  good.SetHost(&figuresHost);
  ASSERT_EQ(good.LoadFragment(*root, true), 1);
  EXPECT_EQ(good.GetClickableMap(0)->Block(), map);
  // 12 claims less than the 16 bytes in the record and 40 claims more than there are. The record's
  // header is left alone, so only the map's own length is wrong.
  for (std::uint8_t length : {std::uint8_t{12}, std::uint8_t{40}}) {
    Bytes bad = links;
    bad[16] = length;
    Write(u"HyperLinkFrame", bad);
    CFrameTable pasted;
    pasted.SetHost(&figuresHost);
    EXPECT_EQ(pasted.LoadFragment(*root, true), 0) << int(length);
    EXPECT_EQ(pasted.TotalFrameCount(), 0) << int(length);
  }
}

// Unlike a fragment, a document keeps slot numbers: the frames return to slots 0 and 2, with the
// hole at 1 between them, so indices held elsewhere stay valid.
TEST_F(FrameStreamRecordsTest, ADocumentSavesEveryFrameAtItsIndexAndLoadsThemBack) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t gone = Add(CFrameBase::kLayoutBox);
  const std::int32_t m = Add(CFrameBase::kMergeField);
  ASSERT_TRUE(table.DeleteFrame(gone));
  static_cast<CMergeFieldFrame*>(table.GetFrame(m))->SetMergeIndex(4);
  table.SetSize(a, 5000, 2500);
  // The subscripts are written as an offset less the offset at which the block begins, 52 for
  // `first` and 380 for `third`. 56 - 52 is therefore element 4 and 420 - 380 element 40, which is
  // how they are read back below.
  table.GetDecoration(a)->first[56 - 52] = 9;  // a field of the first decoration record
  // This mark makes the load leave the lengths alone. Without it they would count as tenths of a
  // millimetre, and the 9 above would come back as 90.
  table.GetDecoration(a)->first[118 - 52] = 1;  // its lengths in hundredths of a millimetre
  table.GetDecoration(a)->third[0] = 2;         // the fourth record follows
  table.GetDecoration(a)->third[420 - 380] = 77;
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  ASSERT_EQ(target.LoadDocumentFrames(*root, true), 1);
  // FrameCount includes the empty slot, so it is 3 although only two frames were loaded.
  EXPECT_EQ(target.FrameCount(), 3);
  EXPECT_EQ(target.GetFrame(gone), nullptr) << "an emptied slot stays empty";
  EXPECT_EQ(target.GetWidth(a), 5000);
  EXPECT_EQ(target.GetDecoration(a)->first[4], 9);
  EXPECT_EQ(target.GetDecoration(a)->third[40], 77);
  EXPECT_EQ(static_cast<CMergeFieldFrame*>(target.GetFrame(m))->GetMergeIndex(), 4);
  EXPECT_EQ(target.GetStackPosition(m), table.GetStackPosition(m));
  EXPECT_NE(target.GetTextLinkId(a), CFrameTable::kNoTextStore);
  EXPECT_TRUE(target.HasLayoutBoxRead());
  EXPECT_FALSE(target.HasFigureRead());
  EXPECT_EQ(target.ReadStackBase(), 0) << "a load starts from an empty table";
}

// A chain shares one text, so it is stored once under the head's slot and the followers have no
// chunk. Loading has to restore that sharing from the links: one new store for the head, shown by
// all three boxes, and another for the box that stands alone.
TEST_F(FrameStreamRecordsTest, AChainsTextTravelsWithItsHeadInADocument) {
  const std::int32_t head = Add(CFrameBase::kLayoutBox);
  const std::int32_t next = Add(CFrameBase::kLayoutBox);
  const std::int32_t alone = Add(CFrameBase::kLayoutBox);
  const std::int32_t last = Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(table.LinkFrames(head, next));
  ASSERT_TRUE(table.LinkFrames(next, last));
  for (std::int32_t box : {head, alone}) ASSERT_TRUE(static_cast<CLayoutBoxFrame*>(table.GetFrame(box))->CreateText());
  const std::u16string units = u"box text";
  WriteBoxText(head, units);
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  ASSERT_TRUE(Has(u"LayoutBoxText"));
  ASSERT_TRUE(Has(u"LayoutBoxTextPositionTables"));
  {
    // The three-box chain stores one chunk, under its head's index.
    CChunkedStream chunks;
    // The chunk reader and the stream live in a block of their own, so both are released before
    // the load reads the same storage.
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(root->OpenStream(u"LayoutBoxText", testing::kStreamReadWrite, &stream), platform::S_OK);
    ASSERT_TRUE(chunks.Open(stream.get(), true, CChunkedStream::kReadOnly));
    EXPECT_TRUE(chunks.HasChunk(static_cast<std::uint32_t>(head)));
    EXPECT_FALSE(chunks.HasChunk(static_cast<std::uint32_t>(next)));
    EXPECT_FALSE(chunks.HasChunk(static_cast<std::uint32_t>(last)));
    EXPECT_TRUE(chunks.HasChunk(static_cast<std::uint32_t>(alone)));
    static_cast<void>(chunks.Close(false));  // read only
  }
  ASSERT_EQ(target.LoadDocumentFrames(*root, true), 1);
  // Store numbers are narrowed to 16 bits on both sides before they are compared, the width in
  // which the host takes them.
  const auto store = static_cast<std::int16_t>(target.GetTextLinkId(head));
  EXPECT_NE(store, static_cast<std::int16_t>(table.GetTextLinkId(head))) << "a store of its own";
  EXPECT_EQ(static_cast<std::int16_t>(target.GetTextLinkId(next)), store) << "the chain shows the head's store";
  EXPECT_EQ(static_cast<std::int16_t>(target.GetTextLinkId(last)), store);
  // Only the start is compared, because the units read from a store include its end unit after the
  // text.
  EXPECT_EQ(StoreText(store).substr(0, units.size()), units);
  EXPECT_NE(target.GetTextLinkId(alone), store);
  EXPECT_NE(target.GetTextLinkId(alone), CFrameTable::kNoTextStore);
}

// In an earlier-layout save the host may hand out a converted store in place of the box's own. The
// save must write that one and then give it back along with the box's own store number, so that
// the host can tell what it was made for.
TEST_F(FrameStreamRecordsTest, TheEarlierLayoutWritesTheTextTheHostHandsOutAndHandsItBack) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(static_cast<CLayoutBoxFrame*>(table.GetFrame(box))->CreateText());
  WriteBoxText(box, u"own");
  std::int16_t other = -1;
  ASSERT_TRUE(figuresHost.CreateFrameTextStore(other));
  CTextStore* converted = figuresHost.TextStore(other);
  ASSERT_EQ(converted->InsertUnitsDefault(0, 9, u"converted"), 9);
  // Left set for both passes: the extended pass shows that it is then ignored and "own" is
  // written, the other that "converted" is.
  figuresHost.earlier = converted;
  const auto own = static_cast<std::int16_t>(table.GetTextLinkId(box));
  for (const bool extended : {true, false}) {
    SCOPED_TRACE(extended);
    // Saves append to the list, so it is emptied to make the count below that of this save alone:
    // one box, one store handed back.
    figuresHost.handedBack.clear();
    ASSERT_EQ(table.SaveDocumentFrames(*root, extended), 1);
    ASSERT_EQ(figuresHost.handedBack.size(), 1u);
    EXPECT_EQ(figuresHost.handedBack[0].first, extended ? figuresHost.TextStore(own) : converted);
    EXPECT_EQ(figuresHost.handedBack[0].second, own);
    ASSERT_EQ(target.LoadDocumentFrames(*root, extended), 1);
    const std::u16string loaded = StoreText(static_cast<std::int16_t>(target.GetTextLinkId(box)));
    const std::u16string expected = extended ? u"own" : u"converted";
    EXPECT_EQ(loaded.substr(0, expected.size()), expected);
  }
}

// A copied chain carries its head's text once, keyed by the head's index;
// the paste gives the pasted head a store of its own holding that text,
// and the pasted follower shows it. A box not in the list travels not at all.
TEST_F(FrameStreamRecordsTest, ACopiedChainCarriesItsHeadsTextIntoThePaste) {
  const std::int32_t other = Add(CFrameBase::kLayoutBox);
  const std::int32_t head = Add(CFrameBase::kLayoutBox);
  const std::int32_t next = Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(table.LinkFrames(head, next));
  // Only the head is given a text; the follower is linked to it already and shows the same store.
  for (std::int32_t box : {other, head}) ASSERT_TRUE(static_cast<CLayoutBoxFrame*>(table.GetFrame(box))->CreateText());
  const std::u16string units = u"chain text";
  WriteBoxText(head, units);
  // The one selected box is not in the list below, so a save that went by the selection would copy
  // the wrong frame.
  table.SelectFrame(other);
  std::uint32_t modes = 0;
  ASSERT_EQ(table.SaveFrameList({head, next}, *root, true, modes), 1);
  EXPECT_TRUE(table.GetFrame(other)->IsSelected()) << "the selection is left as it was";
  EXPECT_FALSE(table.GetFrame(head)->IsSelected());
  // The save reports the placement types it met as bits, one shifted left by the type. Both boxes
  // have the same type, so a single bit is set.
  EXPECT_EQ(modes, 1u << table.GetFrame(head)->GetPlacementType());
  CChunkedStream chunks;
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(root->OpenStream(u"LayoutBoxText", testing::kStreamReadWrite, &stream), platform::S_OK);
  ASSERT_TRUE(chunks.Open(stream.get(), true, CChunkedStream::kReadOnly));
  EXPECT_TRUE(chunks.HasChunk(static_cast<std::uint32_t>(head)));
  EXPECT_FALSE(chunks.HasChunk(static_cast<std::uint32_t>(next))) << "a follower stores no text";
  EXPECT_FALSE(chunks.HasChunk(static_cast<std::uint32_t>(other))) << "a box not copied stores nothing";
  static_cast<void>(chunks.Close(false));  // read only
  // The reader was closed above; now the stream itself is let go before the paste reads the
  // storage.
  stream.reset();
  ASSERT_GE(target.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject)), 0);
  std::vector<std::int32_t> pasted;
  ASSERT_EQ(target.LoadFragment(*root, true, &pasted), 1);
  ASSERT_EQ(pasted.size(), 2u);
  // `pasted` lists the new slots in the order of the stored records, so the head, with the lower
  // source slot, comes first.
  EXPECT_EQ(target.GetNextLink(pasted[0]), pasted[1]);
  const auto store = static_cast<std::int16_t>(target.GetTextLinkId(pasted[0]));
  EXPECT_NE(store, static_cast<std::int16_t>(table.GetTextLinkId(head))) << "a store of its own";
  EXPECT_EQ(static_cast<std::int16_t>(target.GetTextLinkId(pasted[1])), store);
  EXPECT_EQ(StoreText(store).substr(0, units.size()), units);
}

// Ten copied boxes land in other slots of a target with holes: every link,
// name and text chunk the fragment names by its own indices must reach the
// box that stored index became, over a map long enough to be halved.
TEST_F(FrameStreamRecordsTest, PastedFramesFindEachOtherThroughTheirNewIndices) {
  for (int i = 0; i < 20; ++i) Add(CFrameBase::kLayoutBox);
  // The chain from 19 to 1 has its head in a higher slot than its follower, so the follower's
  // records are read before those of the box it links back to.
  const std::vector<std::vector<std::int32_t>> chains = {{3, 11, 17}, {5, 8}, {19, 1}};
  for (const auto& chain : chains) {
    ASSERT_TRUE(static_cast<CLayoutBoxFrame*>(table.GetFrame(chain[0]))->CreateText());
    for (std::size_t n = 1; n < chain.size(); ++n) ASSERT_TRUE(table.LinkFrames(chain[n - 1], chain[n]));
    // Each text names its head by a letter, 'A' plus the slot: "text of D" for 3, "text of F" for
    // 5 and "text of T" for 19. A chunk that reached the wrong chain would show at once.
    WriteBoxText(chain[0], u"text of " + std::u16string(1, static_cast<char16_t>(u'A' + chain[0])));
  }
  const std::vector<std::int32_t> copied = {1, 3, 5, 8, 9, 11, 13, 15, 17, 19};
  for (std::int32_t i : copied) {
    // Names use the same letters, from "bB" for slot 1 to "bT" for slot 19. They travel with the
    // boxes and let the checks find each one without knowing its new slot.
    ASSERT_TRUE(table.SetFrameName(i, u"b" + std::u16string(1, static_cast<char16_t>(u'A' + i))));
  }
  std::uint32_t modes = 0;
  ASSERT_EQ(table.SaveFrameList(copied, *root, true, modes), 1);

  for (int i = 0; i < 6; ++i) ASSERT_GE(target.AddFrame(CFrameTable::CreateFrame(CFrameBase::kEmbeddedObject)), 0);
  // The holes at 1 and 4 take the first two pasted boxes, source slots 1 and 3; the other eight
  // land past slot 5. New slots thus differ from the stored indices by no fixed amount, and only a
  // real mapping gets the links right.
  ASSERT_TRUE(target.DeleteFrame(1));
  ASSERT_TRUE(target.DeleteFrame(4));
  std::vector<std::int32_t> pasted;
  ASSERT_EQ(target.LoadFragment(*root, true, &pasted), 1);
  ASSERT_EQ(pasted.size(), copied.size());
  EXPECT_EQ(pasted[0], 1) << "the first hole";
  EXPECT_EQ(pasted[1], 4) << "the second hole";
  const auto at = [&](std::int32_t source) {
    std::int32_t found = -1;
    EXPECT_TRUE(target.FindFrameByName(CFrameBase::kLayoutBox, u"b" + std::u16string(1, static_cast<char16_t>(u'A' + source)), found))
        << source;
    return found;
  };
  for (const auto& chain : chains) {
    for (std::size_t n = 0; n < chain.size(); ++n) {
      const std::int32_t box = at(chain[n]);
      EXPECT_EQ(target.GetPrevLink(box), n == 0 ? -1 : at(chain[n - 1])) << "box " << chain[n];
      EXPECT_EQ(target.GetNextLink(box), n + 1 == chain.size() ? -1 : at(chain[n + 1])) << "box " << chain[n];
    }
    // Asks the last box of the chain and not the head, so the text is found only if the sharing of
    // the store reached the end of the chain.
    const auto store = static_cast<std::int16_t>(target.GetTextLinkId(at(chain.back())));
    const std::u16string units = u"text of " + std::u16string(1, static_cast<char16_t>(u'A' + chain[0]));
    EXPECT_EQ(StoreText(store).substr(0, units.size()), units) << "chain of " << chain[0];
  }
  // These three were copied without links and must not pick up one from a neighbour through a
  // wrongly mapped index.
  for (std::int32_t alone : {9, 13, 15}) {
    EXPECT_EQ(target.GetNextLink(at(alone)), -1) << alone;
    EXPECT_EQ(target.GetPrevLink(at(alone)), -1) << alone;
  }
}

// A save over a storage an earlier save wrote destroys the frame streams it
// finds, also when no frame is left to write; the load then finds none.
TEST_F(FrameStreamRecordsTest, ASaveDestroysTheFrameStreamsAnEarlierSaveLeft) {
  // These bytes are no valid frame stream: had they survived the save, the load below would not
  // find the stream absent.
  Write(u"Frame", Bytes{1, 2, 3});
  Write(u"LayoutBoxText", Bytes{4});
  std::shared_ptr<platform::Storage> figures;
  ASSERT_EQ(root->CreateStorage(u"FigureData", platform::STGM_CREATE | testing::kStreamReadWrite, &figures),
            platform::S_OK);
  // Releases the storage just created, so that the test holds it open no longer when the save
  // comes to destroy it.
  figures.reset();
  ASSERT_EQ(target.SaveDocumentFrames(*root, true), 1);
  EXPECT_FALSE(Has(u"Frame"));
  EXPECT_FALSE(Has(u"LayoutBoxText"));
  EXPECT_NE(root->OpenStorage(u"FigureData", testing::kStreamReadWrite, &figures), platform::S_OK);
  ASSERT_EQ(target.LoadDocumentFrames(*root, true), 1) << "an absent Frame stream loads as no frames";
  EXPECT_EQ(target.TotalFrameCount(), 0);
  Add(CFrameBase::kLayoutBox);
  Write(u"HyperLinkFrame", Bytes{9, 9});
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  EXPECT_TRUE(Has(u"Frame"));
  EXPECT_FALSE(Has(u"HyperLinkFrame")) << "no link data: the old stream goes and none is written";
}

// The versions a load takes, a stream without its version record, and the
// decoration's main block: one of another size passed over, one in tenths
// of a millimetre brought to hundredths.
TEST_F(FrameStreamRecordsTest, LoadsTakeTheVersionsAndDecorationBlocksTheirLayoutAllows) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  // A reference into the box's own decoration, so the values set here are what each save below
  // writes. The unit mark at 118 is not set, which makes the lengths count as tenths.
  FrameDecoration& d = *table.GetDecoration(box);
  d.first[56 - 52] = 25;  // a length
  d.first[72 - 52] = 7;   // a value, no length
  d.third[384 - 380] = 5;
  // Loads into a new table each time and sums it up as result, frame count, the length, the plain
  // value, the unit mark and the byte of the third block. "1 1 250 7 1 5" therefore shows 25
  // tenths turned into 250 hundredths, the 7 left alone and the mark now set.
  const auto load = [&](bool extended) {
    CFrameTable loaded;
    loaded.SetHost(&figuresHost);
    const int ok = loaded.LoadDocumentFrames(*root, extended);
    // After a refused load the slot is empty, so the decoration is not asked for and the summary
    // ends after the two counts, as in "0 0".
    const FrameDecoration* got = loaded.GetFrame(box) ? loaded.GetDecoration(box) : nullptr;
    std::string out = std::to_string(ok) + " " + std::to_string(loaded.TotalFrameCount());
    if (got) {
      // Puts the length together from two bytes, the low one first, since a value brought to
      // hundredths may outgrow one byte.
      out += " " + std::to_string(got->first[56 - 52] | got->first[57 - 52] << 8) + " " +
             std::to_string(got->first[72 - 52]) + " " + std::to_string(got->first[118 - 52]) + " " +
             std::to_string(got->third[384 - 380]);
    }
    return out;
  };
  for (const bool extended : {true, false}) {
    ASSERT_EQ(table.SaveDocumentFrames(*root, extended), 1);
    EXPECT_EQ(load(extended), "1 1 250 7 1 5") << extended << ": the lengths in tenths come as hundredths";
    Bytes frame = ReadAll(u"Frame");
    ASSERT_EQ(Int16At(frame, 0), 1) << "the version record leads";
    frame[5] = 3;
    Write(u"Frame", frame);
    // The same major 3 is refused by an extended load but taken by one in the earlier layout,
    // which still reads all the values.
    EXPECT_EQ(load(extended), extended ? "0 0" : "1 1 250 7 1 5") << extended << ": a third major version";
    // Drops the 8 bytes of the version record, so the stream begins with the frame count record
    // 257; both layouts accept that. The image still carries major 3 up to this point, but it goes
    // with the record.
    Write(u"Frame", Bytes(frame.begin() + 8, frame.end()));
    EXPECT_EQ(load(extended), "1 1 250 7 1 5") << extended << ": no version record";
  }
  ASSERT_EQ(table.SaveDocumentFrames(*root, true), 1);
  Bytes boxes = ReadAll(u"LayoutBox");
  // The header of the main block record: 0x0104 is 260, and its length is 84.
  const Bytes mainHead{0x04, 0x01, 0x00, 84};
  const auto at = std::search(boxes.begin(), boxes.end(), mainHead.begin(), mainHead.end());
  ASSERT_NE(at, boxes.end());
  // Kept as a number because the insertion below may move the vector's storage and would leave the
  // iterator invalid.
  const auto offset = at - boxes.begin();
  boxes[static_cast<std::size_t>(offset) + 3] = 90;
  // The six added bytes go behind the 84 of the block, matching the length of 90 now in its
  // header. Without them the reader would take the start of the next record for the end of this
  // one, and the byte of the third block would not be found.
  boxes.insert(boxes.begin() + offset + 4 + 84, 6, 0);
  Write(u"LayoutBox", boxes);
  EXPECT_EQ(load(true), "1 1 0 0 0 5") << "a main block of 90 bytes is passed over; the next record is read";
}

}  // namespace
}  // namespace mavo::ovmavo
