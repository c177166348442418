// Frames in older bodies through a live control's document: the anchors a
// body holds become frames of the frame table in the slots their kinds
// number them by, with the sizes and offsets their lines and records give,
// tied to the text by their anchor elements; a box chain's text comes into
// the store its boxes show.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/presentation_converter.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "platform/graphics/picture_records.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/files/control_old_document_side.h"

namespace mavo::ovmavo {
namespace {

using oldformat::COldBodyLoader;
using oldformat::FixedLayoutId;
using oldformat::FixedRecord;
using oldformat::OldFrameAnchor;

constexpr std::uint16_t kBoxRow = 35;
constexpr std::uint16_t kMergeRow = 36;
constexpr std::uint16_t kObject = 32;
constexpr int kObjectItemFailed = -208;

// The 27 units of the anchor element of frame f: the long form (tied to the
// paragraph) or the short one (in the line).
std::u16string AnchorUnits(std::uint32_t f, bool shortForm) {
  return std::u16string{28, 0, 14, 0, 48, 0xFFFF, static_cast<char16_t>(shortForm ? 263 : 1287),
                        static_cast<char16_t>(shortForm ? 16 : 18), static_cast<char16_t>(f & 0xFFFF),
                        static_cast<char16_t>(f >> 16), 14, 0, 0, 31, 28, 1, 7, 0, 0, 1, 29, 2, 30, 5, 0, 1, 31};
}

// A frame's head on a box row: row `row` of `rows`, of frame record `number`,
// `size` across in old units (its extra data's first value).
Bytes RowAnchor(std::uint16_t kind, std::int16_t rows, std::int16_t row, std::int16_t number, std::int16_t size,
                std::uint16_t width = 10, std::uint32_t flags = 0x12020D) {
  return Cat({{0x1E, 7}, U16(58), U16(width), U16(kind), U32(flags), U32(0x23), {0, 0}, U16(0), U16(0), U16(rows),
              U16(row), U16(number), U16(8), U16(size), U16(0), U16(0), U16(0), {0x1E, 0x80}, U16(20), U16(width),
              U16(0), U16(0), U16(0), {47, 32}, U16(2), U16(64), {0, 0}});
}

// An embedded object carried in the text: old object number k.
Bytes ObjectRecord(std::int16_t k, std::uint32_t flags = 0x10022D, std::uint16_t kind = kObject) {
  return Cat({{0x1E, 5}, U16(50), U16(6), U16(kind), U32(flags), U32(0x303), {0, 0}, U16(0), U16(0), U16(0), U16(0),
              U16(k), U16(0), {0x1E, 0x80}, U16(20), U16(6), U16(0), U16(0), U16(0), {42, 32}, U16(2), U16(64),
              {0, 0}});
}

// A value expected at an offset of a record or block, and what it stands for.
struct ExpectedValue {
  std::size_t at;
  std::int32_t value;
  const char* what;
};

struct BoxSpec {
  std::int32_t content;  // the third value: the box's length along the lines, old units
  std::int32_t previous = -1;
  std::int32_t next = -1;
  std::int32_t chain = -1;  // its chain document's record
  std::uint8_t fitMode = 0;  // how the box takes its lines of the chain
};

// A box record of `content` old units along the lines, linked to no other box.
FixedRecord UnlinkedBoxRecord(std::int32_t content) {
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  box.Put(4, content);
  box.Put(8, -1);
  box.Put(10, -1);
  return box;
}

void AddBoxRecord(CRecordCodec& codec, const BoxSpec& b) {
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(box.SetValue(0, b.chain));
  ASSERT_TRUE(box.SetValue(4, b.content));
  ASSERT_TRUE(box.SetValue(8, b.previous));
  ASSERT_TRUE(box.SetValue(10, b.next));
  oldformat::WriteBoxFitMode(b.fitMode, box);
  ASSERT_NE(codec.AddBoxRecord(box), 0xFFFF);
}

class OldFrameTest : public OldBodyTest {
 protected:
  // A document holding the text, saved in the older layout (version 4).
  void SaveOlderDocument(std::u16string_view text, Bytes& bytes) {
    Editor source(frame_);
    source.Type(text);
    std::shared_ptr<Storage> file;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &file), S_OK);
    ASSERT_EQ(source.Control().SaveRecordFormat(*file, 4, 0), 1);
    ASSERT_EQ(SaveToBytes(*file, &bytes), S_OK);
  }
  // A codec of the editor's document that makes frames through the control.
  struct Reading {
    explicit Reading(Editor& e) : side(e.Control()), codec(&Model(e)) {
      codec.SetDocumentSide(&side);
      codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
      EXPECT_TRUE(codec.Held().Set(0x3081, FixedRecord(FixedLayoutId::kLineBreakSets3081)));
    }
    void AddBox(const BoxSpec& b) { AddBoxRecord(codec, b); }
    // An object whose placement record stores its size, old units (0: none).
    void AddObject(std::int16_t width = 0, std::int16_t height = 0) {
      FixedRecord placement(FixedLayoutId::kSideRecord22);
      ASSERT_TRUE(placement.SetValue(4, width));
      ASSERT_TRUE(placement.SetValue(6, height));
      ASSERT_NE(codec.AddObjectPlacement(placement), 0xFFFF);
      ASSERT_NE(codec.AddObjectDescription(FixedRecord(FixedLayoutId::kSideRecord13)), 0xFFFF);
      codec.SetObjectCount(static_cast<std::uint16_t>(codec.ObjectCount() + 1));
    }
    int Load(Editor& e, const Bytes& main) {
      PutBody(codec, 0, main, {});
      oldformat::COldLineComposer lines;
      return oldformat::LoadOldFormatBody(codec, Model(e), lines);
    }
    // The boxes and one chain document, under a body of 'a', the row anchors
    // (rows by across old units) of the boxes named in that order, and 'b'.
    int LoadChain(Editor& e, const std::vector<BoxSpec>& boxes, const Bytes& chain,
                  const std::vector<std::int16_t>& anchors, std::int16_t rows, std::int16_t across) {
      for (const BoxSpec& b : boxes) AddBox(b);
      if (codec.AddChainDocument(chain) != 0) return 0;
      Bytes body = {'a'};
      for (const std::int16_t box : anchors) body = Cat({body, RowAnchor(kBoxRow, rows, 0, box, across)});
      body.push_back('b');
      return Load(e, body);
    }
    CControlOldDocumentSide side;
    CRecordCodec codec;
  };

  static CFrameTable& Frames(Editor& e) {
    CFrameTable* table = FrameTableOf(Model(e));
    EXPECT_NE(table, nullptr);
    return *table;
  }

  static std::u16string StoreText(Editor& e, std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!Model(e).GetTextStoreTable()->GetStore(number, store) || !store) return u"(no store)";
    std::u16string out(static_cast<std::size_t>(store->Count() - 1), u'\0');
    EXPECT_EQ(store->ReadUnits(0, store->Count() - 1, out.data()), store->Count() - 1);
    return out;
  }

  // A version-4 file whose body holds the row anchors of two boxes linked
  // into a chain (of those named), the chain's document holding "chained".
  void LinkedBoxPairFile(std::shared_ptr<Storage>& copy, std::int16_t across = 40, std::int32_t along = 80,
                         std::u16string_view chainText = u"chained",
                         const std::vector<std::int16_t>& anchored = {0, 1},
                         std::array<std::uint8_t, 2> fitModes = {0, 0}) {
    namespace t = oldformat::testing;
    Bytes chainBytes;
    ASSERT_NO_FATAL_FAILURE(SaveOlderDocument(chainText, chainBytes));
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    {
      Editor source(frame_);
      source.Type(u"outer");
      ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
    }
    copy = t::Reopen(*root);
    // The body, its streams and its length record.
    Bytes body = {'a'};
    for (const std::int16_t box : anchored) body = Cat({body, RowAnchor(kBoxRow, 2, 0, box, across)});
    body = Cat({body, {'b', 0xFE, 0x41}});
    CRecordCodec bodies(nullptr);
    PutBody(bodies, 0, body, {});
    ASSERT_EQ(bodies.WriteMainBodyBytes(*copy), 1);
    ASSERT_EQ(bodies.WriteMainBodyDecorations(*copy), 1);
    std::vector<t::Record> documentRecords = t::SplitRecords(t::StreamBytes(*copy, oldformat::kDocumentRecordStream));
    for (t::Record& r : documentRecords) {
      if (r.id == oldformat::record_id::kMainBodyLength) r.payload = U32(static_cast<std::uint32_t>(body.size()));
    }
    t::PutStream(*copy, oldformat::kDocumentRecordStream, t::RecordStreamBytes(documentRecords));
    // Two box records linked into a chain whose document is record 0.
    CRecordCodec frames(nullptr);
    for (const BoxSpec& b : {BoxSpec{along, -1, 1, 0, fitModes[0]}, BoxSpec{along, 0, -1, 0, fitModes[1]}}) {
      ASSERT_NO_FATAL_FAILURE(AddBoxRecord(frames, b));
    }
    ASSERT_EQ(frames.AddChainDocument(chainBytes), 0);
    std::shared_ptr<Storage> scratch = t::NewStorage();
    std::shared_ptr<Stream> out;
    ASSERT_EQ(scratch->CreateStream(u"settings", kStorageMode, &out), S_OK);
    ASSERT_EQ(frames.WriteSettingsStream(*out), 1);
    out.reset();
    std::vector<t::Record> settings = t::SplitRecords(t::StreamBytes(*copy, oldformat::kSettingsStream));
    std::shared_ptr<Stream> in;
    ASSERT_EQ(scratch->OpenStream(u"settings", STGM_READ | STGM_SHARE_EXCLUSIVE, &in), S_OK);
    Bytes frameSettings;
    std::uint8_t piece[512];
    for (std::uint32_t read = 0; Succeeded(in->Read(piece, sizeof piece, &read)) && read > 0;) {
      frameSettings.insert(frameSettings.end(), piece, piece + read);
    }
    for (t::Record& r : t::SplitRecords(frameSettings)) settings.push_back(std::move(r));
    t::PutStream(*copy, oldformat::kSettingsStream, t::RecordStreamBytes(settings));
  }
};

TEST_F(OldFrameTest, ABoxRowsAnchorBecomesALineFrameOfItsRecordsSlotAndSizes) {
  Editor e(frame_);
  Reading r(e);
  // Box 0 spans three rows of the default pitch (135 old, 337 here) but holds
  // 100 old units (250) along them: the rest is split around it.
  r.AddBox({100});
  r.AddBox({500});
  ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 3, 0, 1, 80), RowAnchor(kBoxRow, 3, 0, 0, 80), {'y'}})), 1);
  EXPECT_EQ(e.MainText(), u"x" + AnchorUnits(1, false) + AnchorUnits(0, false) + u"y");
  CFrameTable& frames = Frames(e);
  ASSERT_EQ(frames.GetFrameKind(0), CFrameBase::kLayoutBox);
  EXPECT_EQ(frames.GetPlacementType(0), 1) << "a line frame";
  EXPECT_EQ(frames.GetWidth(0), 200);
  EXPECT_EQ(frames.GetHeight(0), 250);
  EXPECT_EQ(frames.GetVOffset(0), (3 * 337 - 250) / 2);
  EXPECT_EQ(frames.GetTextMargin(0), (3 * 337 - 250) / 2);
  // Box 1 holds more than its rows: the rows give its length.
  ASSERT_EQ(frames.GetFrameKind(1), CFrameBase::kLayoutBox);
  EXPECT_EQ(frames.GetHeight(1), 3 * 337);
  EXPECT_EQ(frames.GetVOffset(1), 0);
  EXPECT_NE(frames.GetTextLinkId(0), CFrameTable::kNoTextStore);
  EXPECT_NE(frames.GetTextLinkId(0), frames.GetTextLinkId(1)) << "unlinked boxes show stores of their own";
}

TEST_F(OldFrameTest, AMergeFieldRowAnchorBecomesAMergeFieldFrameAfterTheDocumentsFrames) {
  Editor e(frame_);
  CFrameTable& frames = Frames(e);
  ASSERT_EQ(frames.AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox)), 0);
  Reading r(e);
  for (int i = 0; i < 2; ++i) {
    FixedRecord merge(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(merge.SetValue(4, 1000));
    ASSERT_NE(r.codec.AddMergeFrameRecord(merge), 0xFFFF);
  }
  r.AddBox({40});
  // Merge frame 1 goes after the document's one frame; box 0 after both merge frames.
  ASSERT_EQ(r.Load(e, Cat({RowAnchor(kMergeRow, 2, 0, 1, 60), RowAnchor(kBoxRow, 1, 0, 0, 40)})), 1);
  EXPECT_EQ(e.MainText(), AnchorUnits(2, false) + AnchorUnits(3, false));
  ASSERT_EQ(frames.GetFrameKind(2), CFrameBase::kMergeField);
  EXPECT_EQ(frames.GetWidth(2), 150);
  EXPECT_EQ(frames.GetHeight(2), 2 * 337);
  EXPECT_EQ(frames.GetFrameKind(3), CFrameBase::kLayoutBox);
  EXPECT_FALSE(frames.HasFrame(1)) << "merge frame 0 had no anchor";
}

TEST_F(OldFrameTest, AnAnchorMetAgainAndLaterRowsMakeNoSecondFrame) {
  const struct {
    const char* what;
    Bytes second;
    std::u16string text;
  } cases[] = {
      {"the same box's first row again", RowAnchor(kBoxRow, 2, 0, 0, 40), AnchorUnits(0, false) + u"y"},
      {"its second row", RowAnchor(kBoxRow, 2, 1, 0, 40), u"y"},
      {"a row anchor without the line flag", RowAnchor(kBoxRow, 2, 0, 0, 40, 10, 0x10020D), u"y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    r.AddBox({40});
    ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 2, 0, 0, 40), {0xFE, 0x41}, c.second, {'y'}})), 1);
    EXPECT_EQ(e.MainText(), u"x" + AnchorUnits(0, false) + u"\n" + c.text);
    EXPECT_EQ(Frames(e).TotalFrameCount(), 1);
  }
}

TEST_F(OldFrameTest, AnchorsWithoutTheirRecordsMakeNoFrameAndLeaveTheTextWhole) {
  const struct {
    const char* what;
    Bytes record;
  } cases[] = {
      {"a box number past the records", RowAnchor(kBoxRow, 2, 0, 3, 40)},
      {"a merge-field frame without records", RowAnchor(kMergeRow, 2, 0, 0, 40)},
      {"an object without its placement", ObjectRecord(0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    r.AddBox({40});
    ASSERT_EQ(r.Load(e, Cat({{'x'}, c.record, {'y'}})), 1);
    EXPECT_EQ(e.MainText(), u"xy");
    EXPECT_EQ(Frames(e).TotalFrameCount(), 0);
  }
}

TEST_F(OldFrameTest, AnObjectInTheTextWhoseItemCannotBeMadeFailsTheLoad) {
  Editor e(frame_);
  Reading r(e);
  r.AddObject();
  // The object's frame stands in the line; its item is what the load lacks.
  EXPECT_EQ(r.Load(e, Cat({{'x'}, ObjectRecord(0), {'y'}})), kObjectItemFailed);
  EXPECT_EQ(e.MainText(), u"x" + AnchorUnits(0, true) + u"y");
  EXPECT_EQ(Frames(e).GetFrameKind(0), CFrameBase::kEmbeddedObject);
  // One carried on a box row is made where the line composer meets it.
  Editor row(frame_);
  Reading rowRead(row);
  rowRead.AddObject();
  EXPECT_EQ(rowRead.Load(row, Cat({{'x'}, ObjectRecord(0, 0x12020D), {'y'}})), kObjectItemFailed);
  EXPECT_EQ(row.MainText(), u"x" + AnchorUnits(0, false) + u"y");
}

TEST_F(OldFrameTest, FrameIndexesCountFromTheDocumentsFramesByKind) {
  Editor e(frame_);
  CFrameTable& frames = Frames(e);
  for (int i = 0; i < 2; ++i) ASSERT_GE(frames.AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox)), 0);
  Reading r(e);
  FixedRecord merge(FixedLayoutId::kBoxRecordB);
  ASSERT_NE(r.codec.AddMergeFrameRecord(merge), 0xFFFF);
  r.AddBox({40});
  r.AddBox({40});
  r.AddObject();
  COldBodyLoader loader(r.codec, Model(e));
  loader.SetFrameBases();
  // n = 2 frames, m = 1 merge frame, b = 2 boxes, e = 1 object.
  EXPECT_EQ(loader.Bases().mergeFrames, 2);
  EXPECT_EQ(loader.Bases().boxes, 3);
  EXPECT_EQ(loader.Bases().objects, 5);
  EXPECT_EQ(loader.Bases().nextFree, 6);
  // A body read after them puts box 1 in slot 3 + 1.
  ASSERT_EQ(r.Load(e, Cat({RowAnchor(kBoxRow, 1, 0, 1, 40)})), 1);
  EXPECT_EQ(frames.GetFrameKind(4), CFrameBase::kLayoutBox);
  EXPECT_EQ(e.MainText(), AnchorUnits(4, false));
}

TEST_F(OldFrameTest, APlainOldFrameIsCutToItsExtentLessTwoAndAPitchOfZeroIsADamagedBody) {
  const struct {
    std::int16_t lines;
    std::int32_t extent;
    std::int32_t height;
  } cases[] = {
      {4, 500, 400},   // 401 < 500: stays
      {5, 500, 498},   // reaches the extent: cut to it less 2
      {10, 500, 498},  // past it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Editor e(frame_);
    Reading r(e);
    COldBodyLoader loader(r.codec, Model(e));
    loader.SetFrameBases();
    OldFrameAnchor a;
    a.oldKind = 0;
    a.vertical = true;
    a.lines = c.lines;
    a.size = 40;
    const std::int32_t index = loader.CreateFrame(a, 100, c.extent, 0, 1);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Frames(e).GetHeight(index), c.height);
    EXPECT_EQ(Frames(e).GetWidth(index), 100);
    // Plain frames take the next free slot each.
    EXPECT_EQ(loader.CreateFrame(a, 100, c.extent, 0, 1), 1);
  }
  Editor e(frame_);
  Reading r(e);
  COldBodyLoader loader(r.codec, Model(e));
  OldFrameAnchor a;
  a.lines = 2;
  a.size = 40;
  EXPECT_THROW(static_cast<void>(loader.CreateFrame(a, 0, 500, 0, 1)), oldformat::CodecError);
  EXPECT_EQ(Frames(e).TotalFrameCount(), 0);
}

TEST_F(OldFrameTest, PlacementCodesGiveTheFramesWrapAndSideAndLineSpacingAddsToItsLines) {
  const struct {
    std::uint8_t placement;
    std::int32_t wrap;
    std::int32_t side;
  } cases[] = {{0, 1, 0}, {1, 1, 2}, {2, 1, 1}, {3, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement));
    Editor e(frame_);
    Reading r(e);
    r.AddBox({1000});
    COldBodyLoader loader(r.codec, Model(e));
    loader.SetFrameBases();
    OldFrameAnchor a;
    a.oldKind = 3;
    a.placement = c.placement;
    a.vertical = true;
    a.lines = 2;
    a.size = 40;
    // Two lines of 100 with half a line's spacing each: 2 * 100 + 200 / 2.
    const std::int32_t index = loader.CreateFrame(a, 100, 10000, 1, 2);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Frames(e).GetWrapKind(index), c.wrap);
    EXPECT_EQ(Frames(e).GetHAlign(index), c.side);
    EXPECT_EQ(Frames(e).GetHeight(index), 300);
  }
}

TEST_F(OldFrameTest, AChainsBoxesAreLinkedAndItsTextComesIntoTheirStore) {
  // The chain's text as its own document in the older layout.
  Bytes chainBytes;
  ASSERT_NO_FATAL_FAILURE(SaveOlderDocument(u"in the boxes", chainBytes));
  const struct {
    const char* what;
    std::vector<BoxSpec> boxes;
    std::vector<std::int16_t> anchorOrder;
  } cases[] = {
      {"two boxes", {{80, -1, 1, 0}, {80, 0, -1, 0}}, {0, 1}},
      {"three boxes met from the tail", {{80, -1, 1, 0}, {80, 0, 2, 0}, {80, 1, -1, 0}}, {2, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    ASSERT_EQ(r.LoadChain(e, c.boxes, chainBytes, c.anchorOrder, 2, 40), 1);
    std::u16string anchors;
    for (const std::int16_t box : c.anchorOrder) anchors += AnchorUnits(static_cast<std::uint32_t>(box), false);
    CFrameTable& frames = Frames(e);
    const std::uint16_t store = frames.GetTextLinkId(0);
    ASSERT_NE(store, CFrameTable::kNoTextStore);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(c.boxes.size()); ++i) {
      EXPECT_EQ(frames.GetPrevLink(i), c.boxes[static_cast<std::size_t>(i)].previous) << i;
      EXPECT_EQ(frames.GetNextLink(i), c.boxes[static_cast<std::size_t>(i)].next) << i;
      EXPECT_EQ(frames.GetTextLinkId(i), store) << "a chain shows one store";
    }
    EXPECT_EQ(StoreText(e, store), u"in the boxes");
    EXPECT_EQ(e.MainText(), u"a" + anchors + u"b");
  }
}

// A box chain whose body holds the anchors of some of its boxes only keeps
// the boxes it made in the chain's order, the first of them heading the
// chain and showing its text; no box links to a frame that was not made,
// so the document saves in the older layout again and comes back the same.
TEST_F(OldFrameTest, AChainMissingSomeOfItsBoxesKeepsTheOthersInOrderWithItsText) {
  Bytes chainBytes;
  ASSERT_NO_FATAL_FAILURE(SaveOlderDocument(u"in the boxes", chainBytes));
  struct Link {
    std::int32_t box, previous, next;
  };
  const struct {
    const char* what;
    std::vector<BoxSpec> boxes;
    std::vector<std::int16_t> anchors;
    std::vector<Link> links;
  } cases[] = {
      {"the head missing", {{500, -1, 1, 0}, {500, 0, -1, 0}}, {1}, {{1, -1, -1}}},
      {"the middle missing", {{500, -1, 1, 0}, {500, 0, 2, 0}, {500, 1, -1, 0}}, {2, 0}, {{0, -1, 2}, {2, 0, -1}}},
      {"the tail missing", {{500, -1, 1, 0}, {500, 0, -1, 0}}, {0}, {{0, -1, -1}}},
      {"two heads missing", {{500, -1, 1, 0}, {500, 0, 2, 0}, {500, 1, -1, 0}}, {2}, {{2, -1, -1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    ASSERT_EQ(r.LoadChain(e, c.boxes, chainBytes, c.anchors, 4, 800), 1);
    CFrameTable& frames = Frames(e);
    // The hand-made records carry no text layout a save could write back.
    for (const Link& l : c.links) {
      CFrameBase* box = frames.GetFrame(l.box);
      ASSERT_NE(box, nullptr);
      ResetFrameTextLayout(*box->GetTextLayout());
    }
    ASSERT_EQ(frames.CountOfKind(CFrameBase::kLayoutBox), static_cast<std::int32_t>(c.links.size()));
    const std::uint16_t store = frames.GetTextLinkId(c.links.front().box);
    ASSERT_NE(store, CFrameTable::kNoTextStore) << "the first box made heads the chain";
    for (const Link& l : c.links) {
      EXPECT_EQ(frames.GetPrevLink(l.box), l.previous) << l.box;
      EXPECT_EQ(frames.GetNextLink(l.box), l.next) << l.box;
      EXPECT_EQ(frames.GetTextLinkId(l.box), store) << l.box;
    }
    EXPECT_EQ(StoreText(e, store), u"in the boxes");

    ASSERT_EQ(e.Control().GetLayoutManager()->ResetLayout(0), 1);
    std::shared_ptr<Storage> saved;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
    ASSERT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), 1);
    Editor again(frame_);
    ASSERT_EQ(again.Control().LoadRecordFormat(*oldformat::testing::Reopen(*saved), 4, 0), 1);
    CFrameTable& back = Frames(again);
    ASSERT_EQ(back.CountOfKind(CFrameBase::kLayoutBox), static_cast<std::int32_t>(c.links.size()));
    const std::uint16_t backStore = back.GetTextLinkId(0);
    ASSERT_NE(backStore, CFrameTable::kNoTextStore);
    EXPECT_EQ(StoreText(again, backStore), u"in the boxes");
  }
  // Opened by the control: a file holding the second box's anchor alone.
  std::shared_ptr<Storage> file;
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 40, 80, u"chained", {1}));
  Editor opened(frame_);
  ASSERT_EQ(opened.Control().LoadRecordFormat(*file, 4, 0), 1);
  CFrameTable& frames = Frames(opened);
  ASSERT_EQ(frames.CountOfKind(CFrameBase::kLayoutBox), 1);
  EXPECT_EQ(frames.GetPrevLink(1), -1);
  ASSERT_NE(frames.GetTextLinkId(1), CFrameTable::kNoTextStore);
  EXPECT_EQ(StoreText(opened, frames.GetTextLinkId(1)), u"chained");
}

// The figures of an older file's texts are numbered per text: the
// document's numbering ends once its own texts are read, and each box chain
// with a text numbers its figures apart while that text is read.
TEST_F(OldFrameTest, EachBoxChainsTextNumbersItsFiguresApart) {
  Bytes chainBytes;
  ASSERT_NO_FATAL_FAILURE(SaveOlderDocument(u"in the boxes", chainBytes));
  const struct {
    const char* what;
    std::vector<BoxSpec> boxes;
    int chainDocuments;
    const char* numberings;
  } cases[] = {
      {"no box", {}, 0, "-"},
      {"a box without a text", {{80, -1, -1, -1}}, 1, "-"},
      {"a chain of two boxes and a box alone", {{80, -1, 1, 0}, {80, 0, -1, 0}, {80, -1, -1, 1}}, 2, "-+-+-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    oldformat::testing::TestSide side;
    CRecordCodec codec(&Model(e));
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    ASSERT_TRUE(codec.Held().Set(0x3081, FixedRecord(FixedLayoutId::kLineBreakSets3081)));
    for (const BoxSpec& b : c.boxes) ASSERT_NO_FATAL_FAILURE(AddBoxRecord(codec, b));
    for (int i = 0; i < c.chainDocuments; ++i) ASSERT_EQ(codec.AddChainDocument(chainBytes), i);
    PutBody(codec, 0, {'a'}, {});
    oldformat::COldLineComposer lines;
    ASSERT_EQ(oldformat::LoadOldFormatBody(codec, Model(e), lines), 1);
    EXPECT_EQ(side.numberings, c.numberings);
  }
}

// A version-4 file opened by the control: its body's row anchors make the
// boxes, linked as their records say, and the chain document's text fills
// the store they show; the rest of the body stays the document's text.
TEST_F(OldFrameTest, AFileWithALinkedBoxPairOpensWithItsBoxesAndTheirText) {
  std::shared_ptr<Storage> copy;
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(copy));
  Editor e(frame_);
  ASSERT_EQ(e.Control().LoadRecordFormat(*copy, 4, 0), 1);
  CFrameTable& table = Frames(e);
  ASSERT_EQ(table.GetFrameKind(0), CFrameBase::kLayoutBox);
  ASSERT_EQ(table.GetFrameKind(1), CFrameBase::kLayoutBox);
  EXPECT_EQ(table.GetNextLink(0), 1);
  const std::uint16_t store = table.GetTextLinkId(0);
  ASSERT_NE(store, CFrameTable::kNoTextStore);
  EXPECT_EQ(table.GetTextLinkId(1), store);
  EXPECT_EQ(StoreText(e, store), u"chained");
  EXPECT_EQ(e.MainText(), u"a" + AnchorUnits(0, false) + AnchorUnits(1, false) + u"b\n");
}

// The anchor an older save writes for a box or merge field carried in the
// text: its first row of `rows`, record `number`, `cells` wide, its size
// across and along the lines in old units.
Bytes SavedRowAnchor(std::uint16_t kind, std::int16_t rows, std::int16_t number, std::int16_t across,
                     std::int16_t along, std::uint16_t cells, std::int16_t row = 0) {
  const std::uint8_t code = kind == kBoxRow ? 47 : 58;
  return Cat({{0x1E, 7}, U16(58), U16(cells), U16(kind), U32(0x12020D), U32(0x23), {0, 0}, U16(0), U16(0), U16(rows),
              U16(row), U16(number), U16(8), U16(across), U16(along), U16(0), U16(0), {0x1E, 0x80}, U16(20), U16(cells),
              U16(0), U16(0), U16(0), {code, 32}, U16(2), U16(64), {0, 0}});
}

// The head a version-3 save writes for a box or merge field: a box's head
// naming no record, code 165 with the layout fields 2, 32 and 0.
Bytes SavedPlainAnchor(std::int16_t rows, std::int16_t across, std::int16_t along, std::uint16_t cells) {
  return Cat({{0x1E, 7}, U16(58), U16(cells), U16(kBoxRow), U32(0x12020D), U32(0x23), {0, 0}, U16(0), U16(0),
              U16(rows), U16(0), U16(0xFFFF), U16(8), U16(across), U16(along), U16(0), U16(0), {0x1E, 0x80}, U16(20),
              U16(cells), U16(0), U16(0), U16(0), {165, 32}, U16(2), U16(0), {0, 0}});
}

// The older save of a document holding boxes, from the live control.
class OldFrameSaveTest : public OldFrameTest {
 protected:
  // The main text saved alone through the control's side: its body bytes.
  static Bytes SaveMain(Editor& e, CRecordCodec& codec, CControlOldDocumentSide& side, int& result, int format = 4) {
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, format, 0, CRecordCodec::kSave);
    EXPECT_EQ(codec.ResetFrameMap(static_cast<std::size_t>(Frames(e).FrameCount())), 1);
    oldformat::COldBodySaver saver(codec, Model(e));
    result = saver.SaveArea(0);
    const oldformat::OldBodyHolder& holder = codec.BodyHolder(0);
    Bytes out(static_cast<std::size_t>(holder.length));
    out.resize(codec.ReadHolderBytes(0, 0, out.size(), out.data()));
    return out;
  }
  static Bytes WithoutLineRecords(const Bytes& body) { return oldformat::testing::WithoutLineRecords(body); }
  // The document laid out again after a body went in behind the layout's back.
  static void Relayout(Editor& e) { ASSERT_EQ(e.Control().GetLayoutManager()->ResetLayout(0), 1); }
  // The main text laid out again and saved alone into the codec: the save's result.
  static int SaveLaidOutMain(Editor& e, CRecordCodec& codec) {
    if (e.Control().GetLayoutManager()->ResetLayout(0) != 1) return 0;
    CControlOldDocumentSide side(e.Control());
    int result = 0;
    static_cast<void>(SaveMain(e, codec, side, result));  // the records in the codec are what is looked at
    codec.SetDocumentSide(nullptr);
    return result;
  }
  // Two boxes (records 0 and 1: `along` and `across` old units) tied to an
  // empty first paragraph, the second moved `shift` to the right of the
  // first's place; "z" follows. The document is laid out again.
  void LoadBoxesOnAnEmptyLine(Editor& e, std::int16_t across, std::int32_t along, std::int32_t shift,
                              std::int16_t secondAlign = 0, std::int32_t secondWidth = 0) {
    Reading r(e);
    r.AddBox({along});
    r.AddBox({along});
    ASSERT_EQ(r.Load(e, Cat({RowAnchor(kBoxRow, 2, 0, 0, across), RowAnchor(kBoxRow, 2, 0, 1, across),
                             {0xFE, 0x41, 'z'}})),
              1);
    CFrameBase* second = Frames(e).GetFrame(1);
    ASSERT_NE(second, nullptr);
    second->SetHOffset(second->GetHOffset() + shift);
    second->SetHAlign(secondAlign);
    if (secondWidth > 0) second->SetSize(secondWidth, second->GetHeight());
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
  }
  // The document saved by its control in the older layout (version 4) and
  // opened by another control.
  static void SaveAndOpenAgain(Editor& source, Editor& again, int format = 4) {
    std::shared_ptr<Storage> saved;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
    ASSERT_EQ(source.Control().SaveRecordFormat(*saved, format, 0), 1);
    std::shared_ptr<Storage> reopened = oldformat::testing::Reopen(*saved);
    ASSERT_EQ(again.Control().LoadRecordFormat(*reopened, format == 4 || format == 9 ? 4 : 3, 0), 1);
  }
  static std::int32_t HalfCells(Editor& e, std::int32_t pos, std::int32_t length) {
    CControlOldDocumentSide side(e.Control());
    return side.HalfCellsOfLength(0, pos, length);
  }
};

TEST_F(OldFrameSaveTest, ABoxInTheTextSavesAsTheAnchorOfItsRowsAndARecordOfItsSizes) {
  Editor e(frame_);
  Reading r(e);
  // Box 0 holds 400 old units (1000) along four rows of 337, 800 (2000) across.
  r.AddBox({400});
  ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 4, 0, 0, 800), {'y'}})), 1);
  ASSERT_NO_FATAL_FAILURE(Relayout(e));
  CFrameTable& frames = Frames(e);
  ASSERT_EQ(frames.GetHeight(0), 1000);
  ASSERT_EQ(frames.GetWidth(0), 2000);
  const std::int32_t cells = HalfCells(e, 1, 2000);
  ASSERT_GT(cells, 0) << "the line is laid out";

  CControlOldDocumentSide side(e.Control());
  CRecordCodec codec(&Model(e));
  int result = 0;
  const Bytes body = SaveMain(e, codec, side, result);
  ASSERT_EQ(result, 1);
  // 1000 along lines of 337: three rows; 2000 across is 800 old units, 1000 along 400.
  EXPECT_EQ(WithoutLineRecords(body), Cat({{'x'}, SavedRowAnchor(kBoxRow, 3, 0, 800, 400, static_cast<std::uint16_t>(cells)),
                                           {'y'}}));
  ASSERT_EQ(codec.BoxRecordCount(), 1);
  FixedRecord box(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(codec.LoadBoxRecord(box, 0));
  const ExpectedValue fields[] = {{0, -1, "no chain document yet"}, {2, -1, "no picture"}, {4, 400, "along the lines"},
                {6, 800, "across"},               {8, -1, "no previous box"}, {10, -1, "no next box"},
                {12, 0, "state"},                {14, 1, "the one"}};
  for (const auto& f : fields) EXPECT_EQ(static_cast<std::int16_t>(box.Value(f.at)), f.value) << f.what;
  std::int16_t record = -1;
  EXPECT_TRUE(codec.GetFrameRecord(0, record));
  EXPECT_EQ(record, 0) << "the frame is mapped to its record";
}

// A box's text block and fill table come in with its frame as the frame's
// second and third attribute blocks (a single stop becoming a run from
// black to white) and go back into the box's record in the older save.
TEST_F(OldFrameSaveTest, ABoxsTextBlockAndFillTableComeInWithItsFrameAndGoBackIntoItsRecord) {
  Editor e(frame_);
  Reading r(e);
  FixedRecord tailed = UnlinkedBoxRecord(400);
  ASSERT_TRUE(tailed.SetValue(102, 3));                        // the kind word
  const std::uint8_t rgb[] = {0x11, 0x22, 0x33};
  std::copy(std::begin(rgb), std::end(rgb), tailed.Raw(108).begin());
  ASSERT_TRUE(tailed.SetValue(412, 2));                        // style
  ASSERT_TRUE(tailed.SetValue(414, 5));
  ASSERT_TRUE(tailed.SetValue(420, 1));                        // one stop
  ASSERT_TRUE(tailed.SetValue(428, 30));
  ASSERT_TRUE(tailed.SetValue(164, 7));                        // the text block's word
  tailed.Raw(174)[0] = 'T';                                    // its second run
  ASSERT_NE(r.codec.AddBoxRecord(tailed), 0xFFFF);
  ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 4, 0, 0, 800), {'y'}})), 1);
  const CFrameBase* box = Frames(e).GetFrame(0);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetDecoration(), nullptr);
  const auto& third = box->GetDecoration()->third;
  const auto word = [&](std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, third.data() + at, sizeof v);
    return v;
  };
  const ExpectedValue block[] = {{0, 3, "kind"},  {4, 0x332211, "colour"}, {8, 3, "style from 1"}, {12, 5, "value"},
               {24, 2, "stops"}, {40, 0, "first at 0"}, {44, 0, "black"},       {48, 100, "second at 100"},
               {52, 0xFFFFFF, "white"}, {56, 0, "no third"}};
  for (const auto& b : block) EXPECT_EQ(word(b.at), b.value) << b.what;
  const auto& second = box->GetDecoration()->second;
  std::int16_t textWord = 0;
  std::memcpy(&textWord, second.data(), sizeof textWord);
  EXPECT_EQ(textWord, 7);
  EXPECT_EQ(second[2 + 8], 'T') << "the second run follows the first's eight bytes";

  CRecordCodec codec(&Model(e));
  ASSERT_EQ(SaveLaidOutMain(e, codec), 1);
  FixedRecord saved(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(codec.LoadBoxRecord(saved, 0));
  const ExpectedValue fields[] = {{102, 3, "kind"}, {412, 2, "style"}, {414, 5, "value"}, {420, 2, "stops"},
                {428, 0, "first at 0"}, {430, 0xFFFFFF, "black as the record keeps it"},
                {434, 100, "second at 100"}, {436, 0, "white as the record keeps it"}};
  for (const auto& f : fields) EXPECT_EQ(saved.Value(f.at), f.value) << f.what;
  EXPECT_EQ(saved.Value(164), 7);
  EXPECT_EQ(saved.Raw(174)[0], 'T');
  EXPECT_EQ(saved.Raw(108)[0], 0x11);
  EXPECT_EQ(saved.Raw(108)[2], 0x33);
}

// The line settings kept from the load share the record's kind word with
// the fill: a fill kind changed after the load is what the older save writes.
TEST_F(OldFrameSaveTest, AFillKindChangedAfterTheLoadIsWhatTheOlderSaveWrites) {
  Editor e(frame_);
  Reading r(e);
  FixedRecord tailed = UnlinkedBoxRecord(400);
  ASSERT_TRUE(tailed.SetValue(102, 3));  // the kind word
  ASSERT_NE(r.codec.AddBoxRecord(tailed), 0xFFFF);
  ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 4, 0, 0, 800), {'y'}})), 1);
  const CFrameBase* box = Frames(e).GetFrame(0);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetDecoration(), nullptr);
  auto& third = box->GetDecoration()->third;
  ASSERT_GE(third.size(), sizeof(std::int32_t));
  const std::int32_t kind = 5;
  std::memcpy(third.data(), &kind, sizeof kind);

  CRecordCodec codec(&Model(e));
  ASSERT_EQ(SaveLaidOutMain(e, codec), 1);
  FixedRecord saved(FixedLayoutId::kBoxRecordA);
  ASSERT_TRUE(codec.LoadBoxRecord(saved, 0));
  EXPECT_EQ(saved.Value(102), 5);
}

// A box's line settings come in with its frame in the frame's units, the
// folded line kinds taken apart, and go back into its record in the older
// save: the bytes the file had, but for the marks the older layout drops
// (E, and F of kinds 12 and 22 paired by side), through the record and
// through a saved file opened again.
TEST_F(OldFrameSaveTest, ABoxsLineSettingsComeInWithItsFrameAndGoBackIntoItsRecord) {
  // The record's line layout: word 0 (A bits 0-9, B 10-11, C 12-15), byte 2
  // (D 0-6, E 7), byte 3 (F 0-1, G 2-7), word 4 (H 0-9, I 10-13), K, L, P1.
  struct Line {
    std::int32_t a, b, d, e, f, g, h, i, k, l, p1;
  };
  const struct {
    const char* what;
    Line file;
    std::int16_t link;   // the tail's word at 6
    std::int16_t first;  // the word before the table
    // The frame's terms.
    std::int32_t a, b, g, h, i, extra;
    bool secondStyle;
    Line back;
  } cases[] = {
      {"lengths scaled, E marked, B as the layout keeps it",
       {7, 1, 3, 1, 1, 2, 5, 0, -2, 4, 6}, 3, 1, 350, 4, 2, 250, 0, 0, false,
       {7, 1, 3, 0, 1, 2, 5, 0, -2, 4, 6}},
      {"kind 4: A is the extra length", {12, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 4, 0, 0, 600, false,
       {12, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}},
      {"kind 5: the second style of kind 1", {3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}, 0, 0, 150, 0, 1, 0, 0, 0, true,
       {3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}},
      {"kind 9: kind 1 with A moved to H", {8, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0}, 0, 0, 0, 2, 1, 400, 15, 0, false,
       {8, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0}},
      {"kind 11: kind 3, A kept and H taking it", {8, 0, 0, 0, 0, 11, 3, 0, 0, 0, 0}, 0, 0, 400, 2, 3, 400, 15, 0,
       false, {8, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0}},
      {"I marks B", {0, 0, 0, 0, 0, 1, 0, 6, 0, 0, 0}, 0, 0, 0, 1, 1, 0, 6, 0, false, {0, 0, 0, 0, 0, 1, 0, 6, 0, 0, 0}},
      {"kind 12 pairs F 3 as 2", {0, 0, 0, 0, 3, 12, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 12, 0, 0, 0, false,
       {0, 0, 0, 0, 2, 12, 0, 0, 0, 0, 0}},
  };
  const auto put = [](FixedRecord& r, const Line& l) {
    return r.SetValue(128, l.a, 0) && r.SetValue(128, l.b << 2, 10) && r.SetValue(130, l.d, 0) &&
           r.SetValue(130, l.e, 7) && r.SetValue(131, l.f, 0) && r.SetValue(131, l.g, 2) && r.SetValue(132, l.h, 0) &&
           r.SetValue(132, l.i, 10) && r.SetValue(134, l.k) && r.SetValue(136, l.l) && r.SetValue(146, l.p1);
  };
  const auto get = [](const FixedRecord& r) {
    return Line{r.Value(128, 0), r.Value(128, 10) >> 2, r.Value(130, 0), r.Value(130, 7),
                r.Value(131, 0), r.Value(131, 2),       r.Value(132, 0), r.Value(132, 10),
                r.Value(134),    r.Value(136),          r.Value(146)};
  };
  const auto expectLine = [](const Line& got, const Line& want) {
    const std::int32_t g[] = {got.a, got.b, got.d, got.e, got.f, got.g, got.h, got.i, got.k, got.l, got.p1};
    const std::int32_t w[] = {want.a, want.b, want.d, want.e, want.f, want.g, want.h, want.i, want.k, want.l, want.p1};
    const char* names[] = {"A", "B", "D", "E", "F", "G", "H", "I", "K", "L", "P1"};
    for (std::size_t n = 0; n < std::size(g); ++n) EXPECT_EQ(g[n], w[n]) << names[n];
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    FixedRecord tailed = UnlinkedBoxRecord(400);
    ASSERT_TRUE(put(tailed, c.file));
    ASSERT_TRUE(tailed.SetValue(102, c.link));
    ASSERT_TRUE(tailed.SetValue(410, c.first));
    ASSERT_NE(r.codec.AddBoxRecord(tailed), 0xFFFF);
    ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 4, 0, 0, 800), {'y'}})), 1);
    const CFrameBase* box = Frames(e).GetFrame(0);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->GetOlderLineSettings().has_value());
    const FrameLineSettings& in = *box->GetOlderLineSettings();
    EXPECT_EQ(in.a, c.a);
    EXPECT_EQ(in.b, c.b);
    EXPECT_EQ(in.g, c.g);
    EXPECT_EQ(in.h, c.h);
    EXPECT_EQ(in.i, c.i);
    EXPECT_EQ(in.extraLength, c.extra);
    EXPECT_EQ(in.secondStyle, c.secondStyle);
    EXPECT_EQ(in.d, c.file.d * 10);
    EXPECT_EQ(in.k, c.file.k * 10);
    EXPECT_EQ(in.p[0], c.file.p1 * 50);
    EXPECT_EQ(in.e, 1);
    EXPECT_EQ(in.link, c.link);
    EXPECT_EQ(in.firstFlag, c.first == 1);
    EXPECT_EQ(in.secondFlag, c.link != 0);

    CRecordCodec codec(&Model(e));
    ASSERT_EQ(SaveLaidOutMain(e, codec), 1);
    FixedRecord saved(FixedLayoutId::kBoxRecordA);
    ASSERT_TRUE(codec.LoadBoxRecord(saved, 0));
    expectLine(get(saved), c.back);
    EXPECT_EQ(saved.Value(102), c.link);
    EXPECT_EQ(saved.Value(410), c.first);

    // A saved file opened again keeps them, F as the save paired it.
    Editor again(frame_);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(e, again));
    const CFrameBase* reopened = Frames(again).GetFrame(0);
    ASSERT_NE(reopened, nullptr);
    FrameLineSettings kept = in;
    kept.f = c.back.f;
    EXPECT_EQ(reopened->GetOlderLineSettings(), kept);
  }
}

TEST_F(OldFrameSaveTest, AMergeFieldSavesAsItsRowAnchorAndARecordNamingItsDataField) {
  Editor e(frame_);
  Reading r(e);
  for (int i = 0; i < 2; ++i) {
    FixedRecord merge(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(merge.SetValue(0, 7 + 2 * i));  // the data field each shows
    ASSERT_TRUE(merge.SetValue(4, 300));
    ASSERT_NE(r.codec.AddMergeFrameRecord(merge), 0xFFFF);
  }
  // Read back in the file's order: merge field 1 first, then 0.
  ASSERT_EQ(r.Load(e, Cat({RowAnchor(kMergeRow, 3, 0, 1, 600), {'z'}, RowAnchor(kMergeRow, 3, 0, 0, 400)})), 1);
  ASSERT_NO_FATAL_FAILURE(Relayout(e));
  for (const auto& [slot, field] : {std::pair{0, 7}, std::pair{1, 9}}) {
    const auto* frame = dynamic_cast<const CMergeFieldFrame*>(Frames(e).GetFrame(slot));
    ASSERT_NE(frame, nullptr) << slot;
    EXPECT_EQ(frame->GetMergeIndex(), field) << "the record's first value is the field it shows";
  }
  const std::int32_t cells = HalfCells(e, 0, 1500);
  ASSERT_GT(cells, 0);
  CControlOldDocumentSide side(e.Control());
  CRecordCodec codec(&Model(e));
  int result = 0;
  const Bytes body = WithoutLineRecords(SaveMain(e, codec, side, result));
  ASSERT_EQ(result, 1);
  ASSERT_EQ(codec.MergeFrameCount(), 2);
  // Records are numbered in the order the text meets the frames.
  ASSERT_GE(body.size(), 58u);
  // 300 old units (750) along lines of 337: three rows.
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 58), SavedRowAnchor(kMergeRow, 3, 0, 600, 300, static_cast<std::uint16_t>(cells)));
  // Each record names the data field its frame shows: the file's merge field 1 (9) comes first now.
  const std::int16_t fields[] = {9, 7};
  for (std::int16_t k = 0; k < 2; ++k) {
    FixedRecord merge(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(codec.LoadMergeFrameRecord(merge, k));
    EXPECT_EQ(static_cast<std::int16_t>(merge.Value(0)), fields[k]) << k;
  }
}

// A merge field's character attributes and text colour come in from its
// record with the frame and go back into the record it is saved as: a basic
// colour as its code with the colour flag clear, another as RGB with it set.
TEST_F(OldFrameSaveTest, AMergeFieldsAttributesAndTextColourGoThroughItsRecordBothWays) {
  Editor e(frame_);
  Reading r(e);
  const struct {
    std::uint8_t code;
    std::int32_t flag;
    std::uint8_t rgb[3];
    std::int32_t colour;
  } fields[] = {{2, 0, {0, 0, 0}, 0x0000FF}, {0, 1, {0x99, 0x66, 0x33}, 0x336699}};
  for (const auto& f : fields) {
    FixedRecord merge(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(merge.SetValue(4, 300));
    // A text layout the frame can take: size 140 old units, 8 lines.
    ASSERT_TRUE(merge.SetValue(16 + 18, 175));
    ASSERT_TRUE(merge.SetValue(16 + 28, 8));
    ASSERT_TRUE(merge.SetValue(16 + 30, 200));
    ASSERT_TRUE(merge.SetValue(16 + 32, 3, 1));
    ASSERT_TRUE(merge.SetValue(16 + 34, 140));
    ASSERT_TRUE(merge.SetValue(80, 2));  // underline
    ASSERT_TRUE(merge.SetValue(86, 4));  // pattern
    merge.Raw(94)[0] = f.code;
    merge.Raw(94)[1] = 1;
    ASSERT_TRUE(merge.SetValue(102, f.flag));
    std::copy(std::begin(f.rgb), std::end(f.rgb), merge.Raw(108).begin());
    ASSERT_NE(r.codec.AddMergeFrameRecord(merge), 0xFFFF);
  }
  ASSERT_EQ(r.Load(e, Cat({RowAnchor(kMergeRow, 3, 0, 0, 400), {'z'}, RowAnchor(kMergeRow, 3, 0, 1, 400)})), 1);
  for (std::int32_t slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE(slot);
    const FrameTextLayout* layout = Frames(e).GetTextLayout(static_cast<std::size_t>(slot));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->UnderLine, 2);
    EXPECT_EQ(layout->Pattern, 104);
    EXPECT_EQ(layout->CharColor, fields[slot].colour);
    EXPECT_EQ(layout->DecoColor, 0xFF0000);
  }
  CRecordCodec codec(&Model(e));
  ASSERT_EQ(SaveLaidOutMain(e, codec), 1);
  ASSERT_EQ(codec.MergeFrameCount(), 2);
  for (std::int16_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    FixedRecord merge(FixedLayoutId::kBoxRecordB);
    ASSERT_TRUE(codec.LoadMergeFrameRecord(merge, k));
    EXPECT_EQ(merge.Value(80), 2);
    EXPECT_EQ(merge.Value(86), 4);
    EXPECT_EQ(merge.Raw(94)[0], fields[k].code);
    EXPECT_EQ(merge.Raw(94)[1], 1);
    EXPECT_EQ(merge.Value(102), fields[k].flag);
    if (fields[k].flag == 1) {
      EXPECT_TRUE(std::equal(std::begin(fields[k].rgb), std::end(fields[k].rgb), merge.Raw(108).begin()));
    }
  }
}

TEST_F(OldFrameSaveTest, FramesTheOlderBodiesCannotCarryStopTheSave) {
  const struct {
    const char* what;
    std::int32_t kind;
    std::int16_t placement;
    int result;
  } cases[] = {
      {"a box in the text line", CFrameBase::kLayoutBox, 0, -164},
      {"a merge field in the text line", CFrameBase::kMergeField, 0, -165},
      {"a box on the page", CFrameBase::kLayoutBox, 2, -163},
      // With no storage to write its object into, no anchor record may name
      // it: the save ends with the object's code.
      {"an embedded object tied to its line", CFrameBase::kEmbeddedObject, 1, -207},
      {"an embedded object in the text", CFrameBase::kEmbeddedObject, 0, -207},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    r.AddBox({400});
    ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(kBoxRow, 4, 0, 0, 800), {'y'}})), 1);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    CFrameTable& frames = Frames(e);
    // The anchor now stands for a frame of the case's kind and placement.
    ASSERT_TRUE(frames.DropFrame(0));
    std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(c.kind);
    ASSERT_NE(frame, nullptr);
    frame->SetPlacementType(c.placement);
    frame->SetSize(2000, 1000);
    ASSERT_TRUE(frames.PutFrameAt(0, std::move(frame)));
    CControlOldDocumentSide side(e.Control());
    CRecordCodec codec(&Model(e));
    int result = 0;
    const Bytes body = SaveMain(e, codec, side, result);
    EXPECT_EQ(result == 1 ? codec.DeferredResult() : result, c.result);
    EXPECT_EQ(codec.BoxRecordCount(), 0);
    EXPECT_EQ(codec.ObjectCount(), 0);
    const Bytes objectHead = {0x1E, 5, 50, 0};
    EXPECT_EQ(std::search(body.begin(), body.end(), objectHead.begin(), objectHead.end()), body.end());
  }
}

// The version-3 layouts have no box or merge-field records: a box or merge
// field goes as a plain frame, the head of a box whose anchor names no
// record and holds its sizes, its code (165) saying so; a saved file opened
// again has a box of the frame's width over its rows.
TEST_F(OldFrameSaveTest, AVersion3SaveTurnsABoxOrMergeFieldIntoAPlainFrameWithoutARecord) {
  const struct {
    const char* what;
    std::uint16_t rowKind;
    int format;
  } cases[] = {
      {"a box, format 3", kBoxRow, 3},
      {"a merge field, format 3", kMergeRow, 3},
      {"a box, format 8", kBoxRow, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    // 400 old units (1000) along the lines, 800 (2000) across.
    if (c.rowKind == kBoxRow) {
      r.AddBox({400});
    } else {
      FixedRecord merge(FixedLayoutId::kBoxRecordB);
      ASSERT_TRUE(merge.SetValue(4, 400));
      ASSERT_NE(r.codec.AddMergeFrameRecord(merge), 0xFFFF);
    }
    ASSERT_EQ(r.Load(e, Cat({{'x'}, RowAnchor(c.rowKind, 4, 0, 0, 800), {'y'}})), 1);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    ASSERT_EQ(Frames(e).GetWidth(0), 2000);
    ASSERT_EQ(Frames(e).GetHeight(0), 1000);
    const std::int32_t cells = HalfCells(e, 1, 2000);
    ASSERT_GT(cells, 0);

    CControlOldDocumentSide side(e.Control());
    CRecordCodec codec(&Model(e));
    int result = 0;
    const Bytes body = SaveMain(e, codec, side, result, c.format);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(codec.BoxRecordCount(), 0);
    EXPECT_EQ(codec.MergeFrameCount(), 0);
    // Three rows of 337, 800 across and 400 along.
    EXPECT_EQ(WithoutLineRecords(body), Cat({{'x'}, SavedPlainAnchor(3, 800, 400, static_cast<std::uint16_t>(cells)),
                                             {'y'}}));

    Editor again(frame_);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(e, again, c.format));
    CFrameTable& back = Frames(again);
    ASSERT_EQ(back.TotalFrameCount(), 1);
    ASSERT_EQ(back.GetFrameKind(0), CFrameBase::kLayoutBox) << "a plain frame is a box";
    EXPECT_EQ(back.GetWidth(0), 2000);
    // Its rows, whole.
    EXPECT_GE(back.GetHeight(0), 1000);
    EXPECT_LT(back.GetHeight(0), 1000 + 337 * 5 / 2);
    EXPECT_EQ(again.MainText(), u"x" + AnchorUnits(0, false) + u"y");
    EXPECT_EQ(again.MainText(), e.MainText()) << "the text comes back as it was";
  }
}

// A frame with no anchor in the text is never met by the bodies: the save is
// refused for it rather than leaving it out.
TEST_F(OldFrameSaveTest, AFrameOnThePageIsRefusedEvenWithoutAnAnchorInTheText) {
  Editor e(frame_);
  e.Type(u"text");
  std::shared_ptr<Storage> saved;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  ASSERT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), 1);
  std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(CFrameBase::kLayoutBox);
  ASSERT_NE(frame, nullptr);
  frame->SetPlacementType(2);
  frame->SetSize(2000, 1000);
  ASSERT_GE(Frames(e).AddFrame(std::move(frame)), 0);
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  EXPECT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), -163);
}

// A version-4 file with a linked box pair, opened by the control, saved in
// the older layout by the control and opened again in another: the boxes,
// their link, sizes and places in the text and the chain's text come back.
TEST_F(OldFrameSaveTest, ALinkedBoxPairSavedInTheOlderLayoutComesBackWithItsBoxesAndText) {
  std::shared_ptr<Storage> file;
  // 20 mm across, 5 mm along the lines.
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 800, 200));
  Editor first(frame_);
  ASSERT_EQ(first.Control().LoadRecordFormat(*file, 4, 0), 1);
  // The opened document is shown: laid out.
  ASSERT_NO_FATAL_FAILURE(Relayout(first));
  Editor second(frame_);
  ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(first, second));
  CFrameTable& before = Frames(first);
  CFrameTable& after = Frames(second);
  EXPECT_EQ(after.TotalFrameCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(after.GetFrameKind(i), CFrameBase::kLayoutBox);
    EXPECT_EQ(after.GetPlacementType(i), 1);
    EXPECT_EQ(after.GetWidth(i), before.GetWidth(i));
    EXPECT_EQ(after.GetHeight(i), before.GetHeight(i));
    EXPECT_EQ(after.GetVOffset(i), before.GetVOffset(i));
    EXPECT_EQ(after.GetHOffset(i), before.GetHOffset(i));
    EXPECT_EQ(after.GetPrevLink(i), before.GetPrevLink(i));
    EXPECT_EQ(after.GetNextLink(i), before.GetNextLink(i));
  }
  const std::uint16_t store = after.GetTextLinkId(0);
  ASSERT_NE(store, CFrameTable::kNoTextStore);
  EXPECT_EQ(after.GetTextLinkId(1), store);
  EXPECT_EQ(StoreText(second, store), u"chained");
  EXPECT_EQ(second.MainText(), first.MainText());
}

TEST_F(OldFrameSaveTest, ABoxLinkedToABoxTheTextDoesNotCarryFailsTheSave) {
  std::shared_ptr<Storage> file;
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 800, 200));
  Editor e(frame_);
  ASSERT_EQ(e.Control().LoadRecordFormat(*file, 4, 0), 1);
  ASSERT_NO_FATAL_FAILURE(Relayout(e));
  // The second box's anchor goes; the first still names it as its next.
  const std::u16string anchor = AnchorUnits(1, false);
  const std::u16string text = e.MainText();
  const std::size_t at = text.find(anchor);
  ASSERT_NE(at, std::u16string::npos);
  ASSERT_EQ(e.Main().DeleteUnits(static_cast<std::int32_t>(at), static_cast<std::int32_t>(anchor.size())),
            static_cast<std::int32_t>(anchor.size()));
  std::shared_ptr<Storage> saved;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  EXPECT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), -1);
}

// A value the older format cannot hold in a box's text reports the chain's code.
TEST_F(OldFrameSaveTest, APitchTheOlderFormatCannotHoldInABoxsTextGivesTheChainsCode) {
  std::shared_ptr<Storage> file;
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 800, 200));
  Editor e(frame_);
  ASSERT_EQ(e.Control().LoadRecordFormat(*file, 4, 0), 1);
  ASSERT_NO_FATAL_FAILURE(Relayout(e));
  CTextStore* chain = nullptr;
  ASSERT_TRUE(Model(e).GetTextStoreTable()->GetStore(Frames(e).GetTextLinkId(0), chain));
  ASSERT_NE(chain, nullptr);
  CParaRecordBlock block(chain);
  std::int32_t length = 0, delta = 0;
  ASSERT_EQ(block.InsertEmptyBlock(0, length), 1);
  // A pitch of 100 is below 71 old units: the main text would give -182.
  const char16_t pitch = 100;
  ASSERT_EQ(block.SetRecord(1, &pitch, 1, delta), 1);
  std::shared_ptr<Storage> saved;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  EXPECT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), -200);
}

// The older layouts keep a chain's text only in its boxes: a text longer
// than both boxes hold stops the save, by the control and by SaveAs; the
// same boxes holding a short text save.
TEST_F(OldFrameSaveTest, AChainWhoseTextRunsPastItsLastBoxStopsTheSave) {
  const struct {
    const char* what;
    std::u16string text;
    int result;
  } cases[] = {
      {"a word fits", u"chained", 1},
      {"forty lines do not", std::u16string(40 * 12, u'x'), -201},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<Storage> file;
    // Two boxes of 20 mm across, 5 mm along the lines.
    ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 800, 200, c.text));
    Editor e(frame_);
    ASSERT_EQ(e.Control().LoadRecordFormat(*file, 4, 0), 1);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    ASSERT_EQ(StoreText(e, Frames(e).GetTextLinkId(0)), c.text);
    std::shared_ptr<Storage> saved;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
    EXPECT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), c.result);
    // IDocument.SaveAs answers the refusal's own result code.
    EXPECT_EQ(e.SaveAsType(folder_ / "chain.obw", 60), c.result == 1 ? 0 : 0x10108BD);
  }
}

// Two boxes on one side of an empty line cannot each keep to a side: the line
// becomes rows of cells as wide as the line's grid, each box's row anchor in
// place of the cells it covers on every row it spans (its row's number and
// the count of rows in the anchor), its record made once it ends; opened
// again, the boxes and the text after them come back.
TEST_F(OldFrameSaveTest, TwoBoxesOnOneSideOfALineSaveAsBoxRowsWithTheirAnchorOnEveryRow) {
  Editor e(frame_);
  // 1000 old units across (2500), 400 along; the second 4000 further right.
  ASSERT_NO_FATAL_FAILURE(LoadBoxesOnAnEmptyLine(e, 1000, 400, 4000));
  CControlOldDocumentSide side(e.Control());
  oldformat::OldLaidOutLine line;
  ASSERT_TRUE(side.LaidOutLineAt(0, 0, line));
  oldformat::OldFrameRect rects[2];
  for (std::int32_t i = 0; i < 2; ++i) ASSERT_TRUE(side.FrameRectAt(i, 0, 0, rects[i]));
  ASSERT_LT(rects[0].rightCells, rects[1].leftCells) << "side by side";
  ASSERT_LE(rects[1].rightCells, line.rowCells);
  const std::int32_t p = line.pitch;
  const std::int32_t rows = (std::max(rects[0].bottom, rects[1].bottom) - line.top + p - 1) / p;
  ASSERT_GE(rows, 2);
  // A box has a head on each row it reaches into; its record is made in the
  // row it ends in, the first of two ending together first.
  std::int32_t first[2] = {}, count[2] = {};
  for (std::int32_t i = 0; i < 2; ++i) {
    first[i] = std::max<std::int32_t>((rects[i].top - line.top) / p, 0);
    count[i] = (rects[i].bottom - line.top + p - 1) / p - first[i];
  }
  const std::int32_t ends[2] = {first[0] + count[0], first[1] + count[1]};
  const std::int16_t number[2] = {static_cast<std::int16_t>(ends[1] < ends[0] ? 1 : 0),
                                  static_cast<std::int16_t>(ends[1] < ends[0] ? 0 : 1)};

  CRecordCodec codec(&Model(e));
  int result = 0;
  const Bytes body = SaveMain(e, codec, side, result);
  ASSERT_EQ(result, 1);
  Bytes expected;
  for (std::int32_t row = 0; row < rows; ++row) {
    std::int32_t cell = 0;
    for (std::int32_t i = 0; i < 2; ++i) {
      if (row < first[i] || row >= ends[i]) continue;
      expected.insert(expected.end(), static_cast<std::size_t>(rects[i].leftCells - cell), ' ');
      const auto cells = static_cast<std::uint16_t>(HalfCells(e, 0, Frames(e).GetWidth(i)));
      // Its sizes in old units: across, and along as the rows it was loaded on cut it.
      const auto along = static_cast<std::int16_t>(Frames(e).GetHeight(i) * 2 / 5);
      const Bytes anchor = SavedRowAnchor(kBoxRow, static_cast<std::int16_t>(count[i]), number[i], 1000, along, cells,
                                          static_cast<std::int16_t>(row - first[i]));
      expected.insert(expected.end(), anchor.begin(), anchor.end());
      cell = rects[i].rightCells;
    }
    expected.insert(expected.end(), static_cast<std::size_t>(line.rowCells - cell), ' ');
    expected.insert(expected.end(), {0xFE, 0x46});
  }
  expected.push_back('z');
  EXPECT_EQ(WithoutLineRecords(body), expected);
  // Every row says it is a box row: item 1 with the value 2.
  std::size_t rowRecords = 0;
  for (std::size_t i = 0; i + 6 < body.size(); ++i) {
    if (body[i] == 0x1F && body[i + 1] == 0 && body[i + 4] == 1 && body[i + 5] == 1 && body[i + 6] == 2) ++rowRecords;
  }
  EXPECT_EQ(rowRecords, static_cast<std::size_t>(rows));
  EXPECT_EQ(codec.BoxRecordCount(), 2);

  // The whole document through the control and back.
  Editor again(frame_);
  ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(e, again));
  CFrameTable& after = Frames(again);
  ASSERT_EQ(after.TotalFrameCount(), 2);
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after.GetFrameKind(i), CFrameBase::kLayoutBox);
    EXPECT_EQ(after.GetWidth(i), Frames(e).GetWidth(i));
    // Old units are two fifths of the document's: 674 comes back as 672.
    EXPECT_EQ(after.GetHeight(i), Frames(e).GetHeight(i) * 2 / 5 * 5 / 2);
  }
  // One paragraph per row; each box anchored on the first row it stands
  // in, the blank cells before a box kept as spaces; then "z".
  const std::u16string text = again.MainText();
  std::vector<std::size_t> breaks;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == u'\n') breaks.push_back(k);
  }
  ASSERT_EQ(breaks.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(text.substr(breaks.back() + 1), u"z");
  for (std::int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const std::size_t at = text.find(AnchorUnits(static_cast<std::uint32_t>(i), false));
    ASSERT_NE(at, std::u16string::npos);
    const auto row = static_cast<std::int32_t>(std::lower_bound(breaks.begin(), breaks.end(), at) - breaks.begin());
    EXPECT_EQ(row, first[i]);
  }
}

// Box rows that cannot be written stop the save: two boxes that overlap in
// a row (-162), a box whose edge lies past the row's last cell (-198).
TEST_F(OldFrameSaveTest, BoxesThatOverlapInARowOrReachPastItStopTheSave) {
  const struct {
    const char* what;
    std::int16_t across;
    std::int32_t shift;
    std::int32_t secondWidth;
    int result;
  } cases[] = {
      {"the second over the first's right half", 1000, 1200, 0, -162},
      {"the second wider than the row", 1000, 0, 30000, -198},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    ASSERT_NO_FATAL_FAILURE(LoadBoxesOnAnEmptyLine(e, c.across, 400, c.shift, 0, c.secondWidth));
    CControlOldDocumentSide side(e.Control());
    oldformat::OldFrameRect rects[2];
    for (std::int32_t i = 0; i < 2; ++i) ASSERT_TRUE(side.FrameRectAt(i, 0, 0, rects[i]));
    CRecordCodec codec(&Model(e));
    int result = 0;
    static_cast<void>(SaveMain(e, codec, side, result));  // only the result is looked at
    EXPECT_EQ(result, c.result);
    std::shared_ptr<Storage> saved;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
    EXPECT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), c.result);
  }
}

// An object among the boxes of box rows: overlapping the box in a row it
// stops the save with -162 as two boxes do; beside it, an object that
// cannot be written (no storage to write it into) stops the save with -207
// rather than leave its heads' placeholders in the rows.
TEST_F(OldFrameSaveTest, AnObjectAmongBoxRowsThatOverlapsOrCannotBeWrittenStopsTheSave) {
  // The object's row anchor: old object 0, 8 cells, over 2 rows.
  const Bytes objectRows = Cat({{0x1E, 5}, U16(50), U16(8), U16(kObject), U32(0x12020D), U32(0x23), {0, 0}, U16(0),
                                U16(0), U16(2), U16(0), U16(0), U16(0), {0x1E, 0x80}, U16(20), U16(8), U16(0), U16(0),
                                U16(0), {42, 32}, U16(2), U16(64), {0, 0}});
  const struct {
    const char* what;
    std::int32_t shift;  // the box moved right of its place at the line's start
    int result;
  } cases[] = {
      {"the box over the object", 0, -162},
      {"the box beside the object", 6000, -207},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    r.AddBox({400});
    r.AddObject(1000, 400);
    // The object's item cannot be made without its storage; its frame is.
    ASSERT_EQ(r.Load(e, Cat({RowAnchor(kBoxRow, 2, 0, 0, 1000), objectRows, {0xFE, 0x41, 'z'}})), kObjectItemFailed);
    ASSERT_EQ(Frames(e).TotalFrameCount(), 2);
    // Its row anchor counts cells: the width is the one its record stores.
    EXPECT_EQ(Frames(e).GetWidth(1), 1000 * 5 / 2);
    CFrameBase* box = Frames(e).GetFrame(0);
    ASSERT_NE(box, nullptr);
    box->SetHOffset(box->GetHOffset() + c.shift);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    CControlOldDocumentSide side(e.Control());
    oldformat::OldFrameRect rects[2];
    for (std::int32_t i = 0; i < 2; ++i) {
      ASSERT_TRUE(side.FrameRectAt(i, 0, 0, rects[i]));
      ASSERT_EQ(rects[i].side, oldformat::OldFrameRect::kFirstSide);
    }
    ASSERT_EQ(rects[0].leftCells < rects[1].rightCells && rects[1].leftCells < rects[0].rightCells, c.result == -162);
    CRecordCodec codec(&Model(e));
    int result = 0;
    static_cast<void>(SaveMain(e, codec, side, result));  // only the result is looked at
    EXPECT_EQ(result, c.result);
  }
}

// Boxes on the two sides of a line keep to their sides when the first
// side's box stands left of the second side's: each stays the anchor of its
// rows in the line. Out of that order they are written as box rows.
TEST_F(OldFrameSaveTest, BoxesOnTheTwoSidesStayAnchorsInTheLineOnlyInTheSidesOrder) {
  const struct {
    const char* what;
    std::int16_t align[2];
    std::int32_t offset[2];
    bool rows;
  } cases[] = {
      {"first side left of second side", {0, 2}, {0, 0}, false},
      {"first side right of second side", {2, 0}, {9000, 8000}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    ASSERT_NO_FATAL_FAILURE(LoadBoxesOnAnEmptyLine(e, 1000, 400, 0));
    for (std::int32_t i = 0; i < 2; ++i) {
      CFrameBase* box = Frames(e).GetFrame(i);
      ASSERT_NE(box, nullptr);
      box->SetHAlign(c.align[i]);
      box->SetHOffset(c.offset[i]);
    }
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    CControlOldDocumentSide side(e.Control());
    oldformat::OldFrameRect rects[2];
    for (std::int32_t i = 0; i < 2; ++i) ASSERT_TRUE(side.FrameRectAt(i, 0, 0, rects[i]));
    EXPECT_EQ(rects[0].top, rects[1].top) << "both stand off their one line";
    const oldformat::OldFrameRect& first = rects[c.align[0] == 0 ? 0 : 1];
    const oldformat::OldFrameRect& second = rects[c.align[0] == 0 ? 1 : 0];
    ASSERT_EQ(first.side, oldformat::OldFrameRect::kFirstSide);
    ASSERT_EQ(second.side, oldformat::OldFrameRect::kSecondSide);
    ASSERT_EQ(first.leftCells < second.leftCells, !c.rows);
    CRecordCodec codec(&Model(e));
    int result = 0;
    const Bytes body = WithoutLineRecords(SaveMain(e, codec, side, result));
    ASSERT_EQ(result, 1);
    ASSERT_GE(body.size(), 2u * 58u);
    if (!c.rows) {
      EXPECT_EQ(body[0], 0x1E);
      EXPECT_EQ(body[58], 0x1E);
      EXPECT_EQ(Bytes(body.begin() + 116, body.end()), Bytes({0xFE, 0x41, 'z'}));
    } else {
      // Rows of spaces and heads, each ending in 0xFE 0x46: the two rows
      // both boxes span from their one line.
      EXPECT_EQ(body[0], ' ');
      EXPECT_EQ(Bytes(body.end() - 3, body.end()), Bytes({0xFE, 0x46, 'z'}));
      EXPECT_EQ(std::count(body.begin(), body.end(), 0x46), 2);
    }
    EXPECT_EQ(codec.BoxRecordCount(), 2);
  }
}

// A box tied to the third paragraph but standing two and a half pitches
// above its line: three blank lines go in front of the line, the first
// carrying the box's anchor, which spans the box's own length in lines
// rounded up. A box across the lines' whole width stands in blank rows.
TEST_F(OldFrameSaveTest, ABoxStandingAboveItsLineGoesIntoBlankLinesInFrontOfIt) {
  const struct {
    const char* what;
    std::int16_t align;
    std::int16_t wrap;
    Bytes blankLines;
    int format = 4;
  } cases[] = {
      {"on the first side", 0, 1, Cat({{0xFE, 0x41}, {0xFE, 0x41}, {0xFE, 0x41}})},
      {"across the whole width", 1, 0,
       Cat({{0xFE, 0x47}, {0x1F, 0, 7, 0, 1, 1, 3, 0xFE, 0x47}, {0x1F, 0, 7, 0, 1, 1, 3, 0xFE, 0x47}})},
      // A plain frame of the version-3 layouts goes into blank lines beside
      // the text; with no blank rows, one across the width stays at its anchor.
      {"on the first side, version 3", 0, 1, Cat({{0xFE, 0x41}, {0xFE, 0x41}, {0xFE, 0x41}}), 3},
      {"across the whole width, version 3", 1, 0, {}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    r.AddBox({400});
    ASSERT_EQ(r.Load(e, Cat({{'a', 0xFE, 0x41, 'b', 0xFE, 0x41}, RowAnchor(kBoxRow, 2, 0, 0, 1000), {'c'}})), 1);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    const auto at = static_cast<std::int32_t>(e.MainText().find(u'c'));
    CControlOldDocumentSide side(e.Control());
    oldformat::OldLaidOutLine line;
    ASSERT_TRUE(side.LaidOutLineAt(0, at, line));
    oldformat::OldFrameRect rect;
    ASSERT_TRUE(side.FrameRectAt(0, 0, at, rect));
    CFrameBase* box = Frames(e).GetFrame(0);
    ASSERT_NE(box, nullptr);
    const std::int32_t y = line.top - line.spacingBefore;
    box->SetVOffset(box->GetVOffset() + (y - line.pitch * 5 / 2) - rect.top);
    box->SetHAlign(c.align);
    box->SetWrapKind(c.wrap);
    ASSERT_NO_FATAL_FAILURE(Relayout(e));
    ASSERT_TRUE(side.LaidOutLineAt(0, at, line));
    ASSERT_TRUE(side.FrameRectAt(0, 0, at, rect));
    ASSERT_EQ(rect.top, line.top - line.spacingBefore - line.pitch * 5 / 2) << "two and a half pitches above";
    const auto rows = static_cast<std::int16_t>((rect.bottom - rect.top + line.pitch - 1) / line.pitch);
    const auto cells = static_cast<std::uint16_t>(HalfCells(e, at, Frames(e).GetWidth(0)));

    CRecordCodec codec(&Model(e));
    int result = 0;
    const Bytes body = SaveMain(e, codec, side, result, c.format);
    ASSERT_EQ(result, 1);
    const auto along = static_cast<std::int16_t>(Frames(e).GetHeight(0) * 2 / 5);
    const Bytes anchor =
        c.format == 3 ? SavedPlainAnchor(rows, 1000, along, cells) : SavedRowAnchor(kBoxRow, rows, 0, 1000, along, cells);
    const Bytes expected = Cat({{'a', 0xFE, 0x41, 'b', 0xFE, 0x41}, anchor, c.blankLines});
    ASSERT_GE(body.size(), expected.size() + 1);
    const Bytes stripped = WithoutLineRecords(body);
    if (c.align == 0 || c.format == 3) {
      EXPECT_EQ(stripped, Cat({expected, {'c'}}));
    } else {
      // The first blank row's record stands before the anchor.
      const Bytes row = {0x1F, 0, 7, 0, 1, 1, 3};
      const auto found = std::search(body.begin(), body.end(), row.begin(), row.end());
      ASSERT_NE(found, body.end());
      const Bytes heldRows = Cat({SavedRowAnchor(kBoxRow, rows, 0, 1000, along, cells), c.blankLines});
      ASSERT_GE(static_cast<std::size_t>(body.end() - found), 7 + heldRows.size());
      EXPECT_EQ(Bytes(found + 7, found + 7 + static_cast<std::ptrdiff_t>(heldRows.size())), heldRows);
      // Then the line's own record and its text.
      EXPECT_EQ(WithoutLineRecords(Bytes(found + 7 + static_cast<std::ptrdiff_t>(heldRows.size()), body.end())), Bytes{'c'});
      EXPECT_EQ(WithoutLineRecords(Bytes(body.begin(), found)), Bytes({'a', 0xFE, 0x41, 'b', 0xFE, 0x41}));
    }
    EXPECT_EQ(codec.BoxRecordCount(), c.format == 3 ? 0 : 1);
    // Opened again: the box stands on the first blank line, the text after them.
    Editor again(frame_);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(e, again, c.format));
    ASSERT_EQ(Frames(again).TotalFrameCount(), 1);
    EXPECT_EQ(Frames(again).GetFrameKind(0), CFrameBase::kLayoutBox);
    EXPECT_EQ(again.MainText(), u"a\nb\n" + AnchorUnits(0, false) + (c.blankLines.empty() ? u"" : u"\n\n\n") + u"c");
  }
}

// The object storage of an older file: its streams by their (first, second)
// numbers, each holding the given bytes.
std::shared_ptr<Storage> OldObjectFile(const std::vector<std::pair<std::pair<int, int>, Bytes>>& streams) {
  std::shared_ptr<Storage> file;
  std::shared_ptr<Storage> object;
  EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &file), S_OK);
  EXPECT_EQ(file->CreateStorage(u"OVFM_0000", kStorageMode, &object), S_OK);
  for (const auto& [name, bytes] : streams) {
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(object->CreateStream(OvsgStreamName(name.first, name.second, 1, 0), kStorageMode, &stream), S_OK);
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  }
  EXPECT_EQ(object->Commit(), S_OK);
  return file;
}

// An older picture filled with one colour, as the snapshot stream keeps it.
Bytes OldPicture() {
  platform::LegacyStream legacy;
  legacy.width = 1600;
  legacy.height = 800;
  platform::PictureRecord fill;
  fill.type = platform::kRecordFillRect;
  fill.rect = platform::GciRect{0, 0, legacy.width, legacy.height};
  fill.colour = 0x0000FF;
  legacy.records.push_back(fill);
  return platform::EncodeLegacyStream(legacy);
}

// The 208-byte header of an object stream: form, link flags and the
// presentation format, an embedding of 1000 x 500.
Bytes OldObjectHeader(std::uint32_t form, std::uint16_t linkFlags, std::uint16_t format) {
  Bytes h = Cat({U32(form), U16(208), U16(0), U32(form == 2 ? 0x11 : 1), U16(linkFlags), U16(format), U32(0), U32(0),
                 U32(1000), U32(500), U32(0), U32(0), U32(400), U32(200)});
  h.resize(208, 0);
  return h;
}

TEST_F(OldFrameTest, AnOlderObjectIsReadByItsKindAndOneKeptAsItsPictureGoesBackOutUnchanged) {
  // The object record: object id 0x20, 2000 x 1000 old units, storage 0;
  // the position record: 400 x 200 old units, turned.
  FixedRecord description(FixedLayoutId::kSideRecord13);
  ASSERT_TRUE(description.SetValue(0, 1));
  ASSERT_TRUE(description.SetValue(4, 0x20));
  ASSERT_TRUE(description.SetValue(72, 2000));
  ASSERT_TRUE(description.SetValue(76, 1000));
  ASSERT_TRUE(description.SetValue(468, 0));
  FixedRecord placement(FixedLayoutId::kSideRecord22);
  ASSERT_TRUE(placement.SetValue(0, 1));
  ASSERT_TRUE(placement.SetValue(4, 400));
  ASSERT_TRUE(placement.SetValue(6, 200));
  ASSERT_TRUE(placement.SetValue(10, 1));
  const Bytes picture = OldPicture();
  const struct {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, Bytes>> streams;
    int result;
    bool item;
    int kind;
  } cases[] = {
      {"only a snapshot: kept as its picture", {{{0x20, 0x0C}, picture}}, 1, true, 3},
      {"an older-form link of kind 5: skipped", {{{0x20, 0x20}, Cat({OldObjectHeader(1, 5, 32), Bytes(8, 0)})}}, 1,
       false, 0},
      {"an OLE 2 link of kind 1: skipped", {{{0x20, 0x23}, OldObjectHeader(2, 1, 3)}}, 1, false, 0},
      {"an OLE 2 header of an unknown format", {{{0x20, 0x23}, OldObjectHeader(2, 0, 99)}}, kObjectItemFailed, false,
       0},
      {"no object storage", {}, kObjectItemFailed, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    Reading r(e);
    std::shared_ptr<Storage> file = OldObjectFile(c.streams);
    if (c.streams.empty()) {
      ASSERT_EQ(file->DestroyElement(u"OVFM_0000"), S_OK);
    }
    r.codec.SetOperation(CRecordCodec::kMainDocument, file.get(), 4, 0, CRecordCodec::kLoad);
    ASSERT_NE(r.codec.AddObjectPlacement(placement), 0xFFFF);
    ASSERT_NE(r.codec.AddObjectDescription(description), 0xFFFF);
    r.codec.SetObjectCount(1);
    EXPECT_EQ(r.Load(e, Cat({{'x'}, ObjectRecord(0), {'y'}})), c.result);
    ASSERT_EQ(Frames(e).GetFrameKind(0), CFrameBase::kEmbeddedObject);
    const auto* frame = dynamic_cast<const CEmbedFrame*>(Frames(e).GetFrame(0));
    ASSERT_NE(frame, nullptr);
    auto* item = dynamic_cast<COelFrameInfo*>(
        e.Control().GetClientDoc()->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())));
    EXPECT_EQ(item != nullptr, c.item);
    EXPECT_EQ(e.Control().GetClientDoc()->Items().size(), c.item ? 1u : 0u);
    if (!item) continue;
    EXPECT_EQ(item->OldKind(), c.kind);
    EXPECT_EQ(item->FrameIndex(), 0);
    // 2000 old units are 5000 hundredths: the data size of a picture with no extent.
    EXPECT_EQ(item->DataWidth(), 5000);
    EXPECT_EQ(item->DataHeight(), 2500);
    // Shown at the position record's 400 x 200 against the record's 2000 x 1000.
    EXPECT_EQ(item->PresentationWidth(), 1000);
    EXPECT_EQ(item->PresentationHeight(), 500);
    EXPECT_TRUE(item->IsTurned());
    EXPECT_EQ(item->type_, ItemType::kStatic);

    // Saved in the older layout, the kept storage and both records go out as they came.
    if (CALayoutManager* layout = e.Control().GetLayoutManager()) static_cast<void>(layout->ResetLayout(0));
    std::shared_ptr<Storage> out;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &out), S_OK);
    ASSERT_EQ(e.Control().SaveRecordFormat(*out, 4, 0), 1);
    std::shared_ptr<Storage> kept;
    ASSERT_EQ(out->OpenStorage(u"OVFM_0000", STGM_READ | STGM_SHARE_EXCLUSIVE, &kept), S_OK);
    std::shared_ptr<platform::Stream> snapshot;
    ASSERT_EQ(kept->OpenStream(OvsgStreamName(0x20, 0x0C, 1, 0), STGM_READ | STGM_SHARE_EXCLUSIVE, &snapshot), S_OK);
    Bytes back(picture.size() + 1);
    std::uint32_t read = 0;
    ASSERT_EQ(snapshot->Read(back.data(), static_cast<std::uint32_t>(back.size()), &read), S_OK);
    back.resize(read);
    EXPECT_EQ(back, picture);
    CRecordCodec reread(&Model(e));
    reread.SetOperation(CRecordCodec::kMainDocument, out.get(), 4, 0, CRecordCodec::kLoad);
    ASSERT_EQ(reread.ReadObjectPlacements(reread.OpenStream(*out, oldformat::kPlacementStream).get()), 1);
    // The descriptions are kept in group 0.
    ASSERT_EQ(reread.ReadObjectDescriptions(reread.OpenStream(*out, oldformat::kDescriptionStream, 0).get()), 1);
    FixedRecord placedBack(FixedLayoutId::kSideRecord22);
    FixedRecord describedBack(FixedLayoutId::kSideRecord13);
    ASSERT_EQ(reread.GetObjectPlacement(placedBack, 0), 1);
    ASSERT_EQ(reread.GetObjectDescription(describedBack, 0), 1);
    EXPECT_EQ(placedBack.Values(), placement.Values());
    EXPECT_EQ(describedBack.Values(), description.Values());
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A chain's text is one run the boxes show in turn (the layout fills them
// box by box): loaded, every line of the chain document stands in the one
// store, however many the boxes show, and the lines past the last box stay
// in the text rather than being dropped.
TEST_F(OldFrameTest, AChainsBoxesShowOneRunOfItsTextAndNoLineIsDropped) {
  std::u16string chained;
  for (int i = 0; i < 12; ++i) chained += u"chain line " + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\n";
  chained.pop_back();
  std::shared_ptr<Storage> file;
  ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 40, 80, chained));
  Editor opened(frame_);
  ASSERT_EQ(opened.Control().LoadRecordFormat(*file, 4, 0), 1);
  CFrameTable& frames = Frames(opened);
  ASSERT_EQ(frames.CountOfKind(CFrameBase::kLayoutBox), 2);
  const std::uint16_t store = frames.GetTextLinkId(0);
  ASSERT_NE(store, CFrameTable::kNoTextStore);
  EXPECT_EQ(frames.GetTextLinkId(1), store);
  EXPECT_EQ(StoreText(opened, store), chained) << "no line of the chain is dropped";
  EXPECT_EQ(frames.GetPrevLink(1), 0) << "the second box goes on from the first";
}

}  // namespace
}  // namespace mavo::ovmavo
namespace mavo::ovmavo {
namespace {

// Each box of a chain holds the lines its own layout counts, however many
// lines per page the document has: a chain of two boxes of three lines saved
// in the older layout opens with the first box showing lines 0 to 2 and the
// second going on at line 3 (and boxes of five lines split at line 5).
TEST_F(OldFrameSaveTest, AChainOfTwoThreeLineBoxesSavedInTheOlderLayoutOpensSplitAtLineThree) {
  std::u16string six;
  for (int i = 1; i <= 6; ++i) six += u"box line " + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u"\n";
  six.pop_back();
  // Boxes 50 mm across and as high as their lines of 5.3 mm (3.53 mm
  // characters, half a character between lines).
  for (const std::int16_t count : {3, 5}) {
    SCOPED_TRACE(count);
    std::shared_ptr<Storage> file;
    ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 2000, 800, six));
    Editor first(frame_);
    ASSERT_EQ(first.Control().LoadRecordFormat(*file, 4, 0), 1);
    for (std::int32_t f = 0; f < 2; ++f) {
      FrameTextLayout* l = Frames(first).GetFrame(f)->GetTextLayout();
      ASSERT_NE(l, nullptr);
      l->LineCount = count;
      l->ParaPairKind = 1;
      l->ParaPairValue = 177;
      Frames(first).SetSize(f, Frames(first).GetWidth(f), count * 530);
    }
    ASSERT_NO_FATAL_FAILURE(Relayout(first));
    Editor second(frame_);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(first, second));
    ASSERT_NO_FATAL_FAILURE(Relayout(second));
    for (Editor* e : {&first, &second}) {
      SCOPED_TRACE(e == &first ? "before the save" : "opened again");
      CALayoutManager* layout = e->Control().GetLayoutManager();
      const CLayoutArea* head = layout->FindFrameArea(0);
      const CLayoutArea* tail = layout->FindFrameArea(1);
      ASSERT_NE(head, nullptr);
      ASSERT_NE(tail, nullptr);
      EXPECT_EQ(Frames(*e).GetFrame(1)->GetTextLayout()->LineCount, count);
      EXPECT_EQ(head->GetFirstLine(), 0);
      EXPECT_EQ(head->GetLastLine(), count - 1);
      EXPECT_EQ(tail->GetFirstLine(), count);
      EXPECT_EQ(StoreText(*e, Frames(*e).GetTextLinkId(1)), six);
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
namespace mavo::ovmavo {
namespace {

// A box whose record gives the fit mode 2 takes one line of its chain's
// text, and the box after it goes on at the next line, however many lines
// its height holds; the other modes fill a box as far as its height goes.
// An older save writes each box's mode back, and the boxes open split alike.
TEST_F(OldFrameSaveTest, ABoxWhoseFitModeIsTwoTakesOneLineOfItsChain) {
  struct Case {
    std::uint8_t first, second;
  } cases[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {3, 1}, {15, 2}};
  // Boxes three lines high.
  const auto linesOf = [](std::uint8_t mode) { return mode == 2 ? 1 : 3; };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    const std::int32_t head = linesOf(c.first);
    const std::int32_t lines = head + linesOf(c.second);
    // As many lines as the boxes show: the older layout holds no more.
    std::u16string text;
    for (int i = 1; i <= lines; ++i) text += u"box line " + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u"\n";
    text.pop_back();
    std::shared_ptr<Storage> file;
    ASSERT_NO_FATAL_FAILURE(LinkedBoxPairFile(file, 2000, 800, text, {0, 1}, {c.first, c.second}));
    Editor first(frame_);
    ASSERT_EQ(first.Control().LoadRecordFormat(*file, 4, 0), 1);
    // Boxes of three lines of 5.3 mm, as the older layout keeps them.
    for (std::int32_t f = 0; f < 2; ++f) {
      FrameTextLayout* l = Frames(first).GetFrame(f)->GetTextLayout();
      ASSERT_NE(l, nullptr);
      l->LineCount = 3;
      l->ParaPairKind = 1;
      l->ParaPairValue = 177;
      Frames(first).SetSize(f, Frames(first).GetWidth(f), 3 * 530);
    }
    ASSERT_NO_FATAL_FAILURE(Relayout(first));
    Editor second(frame_);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain(first, second));
    ASSERT_NO_FATAL_FAILURE(Relayout(second));
    for (Editor* e : {&first, &second}) {
      SCOPED_TRACE(e == &first ? "as loaded" : "opened again");
      EXPECT_EQ(Frames(*e).GetFrame(0)->GetChainFitMode(), c.first);
      EXPECT_EQ(Frames(*e).GetFrame(1)->GetChainFitMode(), c.second);
      CALayoutManager* layout = e->Control().GetLayoutManager();
      const CLayoutArea* headArea = layout->FindFrameArea(0);
      const CLayoutArea* tailArea = layout->FindFrameArea(1);
      ASSERT_NE(headArea, nullptr);
      ASSERT_NE(tailArea, nullptr);
      EXPECT_EQ(headArea->GetFirstLine(), 0);
      EXPECT_EQ(headArea->GetLastLine(), head - 1);
      EXPECT_EQ(tailArea->GetFirstLine(), head);
      EXPECT_EQ(tailArea->GetLastLine(), lines - 1);
      EXPECT_EQ(StoreText(*e, Frames(*e).GetTextLinkId(1)), text) << "no line of the chain is lost";
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
