/*
 * Runs CTransferWriter::CreateRangeDataObject over a three-line document and checks the data
 * object that comes out. RecordingHost plays the control: it keeps the text handed to it, supplies
 * a one-pixel picture, and can be told to fail at either step. The fixture's Create makes the
 * object, Fragment fetches its storage, and Words decodes the property stream for comparison with
 * literal word lists. Ranges are given as a unit and spans of store, start and exclusive end, and
 * block spans add a first and last column. The last test stands apart and checks a table of error
 * codes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/element_header.h"
#include "platform/graphics/picture_records.h"
#include "platform/com/com_ptr.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

// The control's part of a leaf: the fragment's text is kept as it was
// handed over, the picture is a fixed block unless refused.
class RecordingHost final : public FragmentHost {
 public:
  explicit RecordingHost(CDocumentModel& model) : model_(model) {}
  CDocumentModel* FragmentModel() override { return noModel ? nullptr : &model_; }
  // Returns 1 when done and -3 when the text cannot be read or the stream cannot be made. The
  // DocumentText stream is created but left empty: the text is checked through written, and the
  // stream's existence alone tells RenderFragmentPicture that this step came first.
  std::int32_t WriteFragmentStreams(CTextStore& text, CTextStore* footnotes, platform::Storage& storage) override {
    carriedFootnotes = footnotes != nullptr;
    // Every store ends with its end mark.
    const std::int32_t units = text.Count() - 1;
    written.resize(static_cast<std::size_t>(std::max(units, 0)));
    if (units > 0 && text.ReadUnits(0, units, written.data()) != units) return -3;
    std::shared_ptr<platform::Stream> stream;
    if (!streamsFail && platform::Succeeded(storage.CreateStream(u"DocumentText", 0x1011, &stream))) return 1;
    return -3;
  }
  // Read low word first, the two values give 1, 2, 3, 4, which are words 1 to 4 of the expected
  // property streams.
  SourceStamp GetSourceStamp() override { return {0x00020001, 0x00040003}; }
  void KeepFragment(std::u16string, int) override { ++fragments; }
  std::uint32_t DocumentStateFlags() override { return 0; }
  bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture, int mode) override {
    // Counted before the refusal below, so a failed picture still shows as one attempt.
    ++pictures;
    pictureMode = mode;
    std::shared_ptr<platform::Stream> stream;
    fragmentHadText = platform::Succeeded(fragment.OpenStream(u"DocumentText", 0x10, &stream));
    if (pictureFails) return false;
    // One pixel, 0x00123456: width, height, then the pixel.
    picture = {1, 0, 0, 0, 1, 0, 0, 0, 0x56, 0x34, 0x12, 0};
    return true;
  }

  std::u16string written;
  bool carriedFootnotes = false;
  bool noModel = false;
  bool streamsFail = false;
  bool pictureFails = false;
  bool fragmentHadText = false;
  int pictures = 0;
  int pictureMode = 0;
  int fragments = 0;

 private:
  CDocumentModel& model_;
};

// The property stream as words, high byte first, or an empty list if it cannot be opened or read.
// At most 512 bytes are fetched, which is 256 words; the largest stream expected here has 40. A
// longer one would be cut without notice.
std::vector<std::uint16_t> Words(platform::Storage& storage) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(u"PasteProperty", 0x10, &stream))) return {};
  std::vector<std::uint8_t> bytes(512);
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read))) return {};
  std::vector<std::uint16_t> words;
  for (std::uint32_t i = 0; i + 1 < read; i += 2) {
    words.push_back(static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]));
  }
  return words;
}

class RangeDataObjectTest : public testing::TextPartFixture {
 protected:
  void SetUp() override {
    TextPartFixture::SetUp();
    // The spans below count from here: "abc" is 0 to 2 with its break at 3, "defg" 4 to 7 with its
    // break at 8, and "hij" 9 to 11 with its break at 12.
    Insert(u"abc\ndefg\nhij\n");
    count = mainText()->Count();
  }
  // 1 or the code; the object's data source in source.
  std::int32_t Create(const TransferRangeSpans& range) {
    CTransferWriter writer(nullptr, host);
    // A refused call has to set this to null itself. If it left the pointer alone, the test below
    // would take the host for a data object and call through it.
    platform::IUnknown* out = reinterpret_cast<platform::IUnknown*>(&host);  // must be cleared
    const std::int32_t code = writer.CreateRangeDataObject(range, &out);
    // Drops the object of an earlier call, so that after a refusal data is null and not a
    // leftover.
    data.Reset();
    if (out) {
      EXPECT_EQ(out->QueryInterface(platform::IDataObject::kIid, data.PutVoid()), platform::S_OK);
      // QueryInterface took a reference of its own for data, so the one returned in out is given
      // back here.
      out->Release();
    }
    return code;
  }
  std::shared_ptr<platform::Storage> Fragment() {
    platform::FormatEtc ask;
    ask.format = platform::RegisterClipboardFormat(u"Mavo文書オブジェクト");
    ask.tymed = platform::TYMED_ISTORAGE;
    platform::StgMedium medium;
    EXPECT_EQ(data->GetData(ask, &medium), platform::S_OK);
    return medium.storage;
  }

  std::int32_t count = 0;
  // Initialised while the fixture is constructed, before SetUp runs, so model() must already be
  // usable then. It is declared before data, so the data object is released while the host still
  // exists.
  RecordingHost host{model()};
  platform::ComPtr<platform::IDataObject> data;
};

TEST_F(RangeDataObjectTest, ACharacterRangeLeavesAsItsFragmentWithAPictureAndNoText) {
  ASSERT_EQ(Create({0, {{0, 5, 8}}}), kDone);
  ASSERT_TRUE(data);
  EXPECT_EQ(host.written, u"efg");
  EXPECT_EQ(host.pictures, 1);
  EXPECT_EQ(host.pictureMode, 1);
  EXPECT_TRUE(host.fragmentHadText) << "the picture is drawn from the finished fragment";
  EXPECT_EQ(host.fragments, 0) << "the clipboard's fragment stays";

  auto* source = static_cast<CEditDataSource*>(data.Get());
  EXPECT_EQ(source->Owner(), nullptr);
  const std::vector<platform::FormatEtc> offered = source->Offered();
  ASSERT_EQ(offered.size(), 2u) << "no text formats, no delayed renderings";
  EXPECT_EQ(offered[0].format, CEditDataSource::SnapShot32Format());
  EXPECT_EQ(offered[0].tymed, platform::TYMED_HGLOBAL);
  EXPECT_EQ(offered[1].format, source->DocumentFormat());
  EXPECT_EQ(offered[1].tymed, platform::TYMED_ISTORAGE);
  platform::FormatEtc picture = offered[0];
  platform::StgMedium medium;
  ASSERT_EQ(data->GetData(picture, &medium), platform::S_OK);
  // The picture as a graphics stream: one pixel drawn over one pixel.
  platform::GraphicsStream stream;
  ASSERT_TRUE(platform::DecodeGraphicsStream(medium.global, stream));
  EXPECT_EQ(stream.bounds.right, 1);
  EXPECT_EQ(stream.bounds.bottom, 1);
  ASSERT_EQ(stream.records.size(), 1u);
  platform::Bitmap pixels;
  ASSERT_TRUE(platform::DibPixels(stream.records[0].dib, pixels));
  EXPECT_EQ(pixels.pixels, std::vector<std::uint32_t>{0x00123456});
  // The same request with only the format changed, so the refusal is due to the format and not to
  // the medium.
  picture.format = source->RtfFormat();
  EXPECT_EQ(data->QueryGetData(picture), platform::DV_E_FORMATETC);

  std::shared_ptr<platform::Storage> fragment = Fragment();
  ASSERT_TRUE(fragment);
  // Unit, stamp low word first, copied whole, no line break, no ruled lines or frames.
  EXPECT_EQ(Words(*fragment), (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(mainText()->Count(), count) << "the document is not changed";
}

TEST_F(RangeDataObjectTest, LineRangesPiecesAndBlocksKeepTheirShapeInTheFragment) {
  // For units other than 5, word 6 tells of line breaks: 0 for none, 1 when the text ends with
  // one, 2 when one lies only inside, as in "abc\nde". For a block it is the line count and word 7
  // the width. Columns are inclusive, so 1 to 2 is two wide. Unit 4 is recorded as 2 in word 0.
  const struct {
    TransferRangeSpans range;
    std::u16string text;
    std::vector<std::uint16_t> words;
  } cases[] = {
      // A whole-line range always ends with a line break.
      {{3, {{0, 4, 7}}}, u"def\n", {3, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0}},
      {{6, {{0, 4, 7}}}, u"def\n", {6, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0}},
      {{7, {{0, 9, 11}}}, u"hi\n", {7, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0}},
      {{2, {{0, 4, 9}}}, u"defg\n", {2, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0}},
      {{2, {{0, 0, 6}}}, u"abc\nde", {2, 1, 2, 3, 4, 1, 2, 0, 0, 0, 0, 0, 0}},
      // Pieces of a line range go as line ranges, each ending its line.
      {{4, {{0, 0, 3}, {0, 9, 12}}}, u"abc\nhij\n", {2, 1, 2, 3, 4, 1, 1, 0, 0, 0, 0, 0, 0}},
      // A block's line parts one after the other; a header and a record per line.
      {{5, {{0, 1, 3, 1, 2}, {0, 5, 7, 1, 2}, {0, 10, 11, 1, 1}}},
       u"bcefi",
       {5, 1, 2, 3, 4, 1, 3, 2, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Create(c.range), kDone) << c.range.unit;
    EXPECT_EQ(host.written, c.text) << c.range.unit;
    std::shared_ptr<platform::Storage> fragment = Fragment();
    ASSERT_TRUE(fragment);
    EXPECT_EQ(Words(*fragment), c.words) << c.range.unit;
  }
}

// A block line beyond the text is a blank part; a line holding a footnote
// records the units its footnote's text adds to the fragment's footnotes.
TEST_F(RangeDataObjectTest, BlockLinesBeyondTheTextAreBlankAndFootnotesCountOnTheirLine) {
  CTextStore* footnotes = nullptr;
  ASSERT_TRUE(model().GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, footnotes));
  const std::int32_t empty = footnotes->Count();
  const std::u16string body = u"note\r";
  ASSERT_EQ(footnotes->InsertUnitsDefault(0, 5, body.data()), 5);
  const char16_t id = 1;
  std::int32_t length = 0;
  std::int32_t delta = 0;
  ElementHeader head(footnotes);
  ASSERT_TRUE(head.Insert(0, 15, 0, 0, &id, 1, nullptr, length));
  ASSERT_TRUE(head.SetPart(1, 1, u"1", 1, nullptr, delta));
  // Measured as growth over the empty store, so it takes in the inserted head as well as the five
  // units of the body.
  const std::int32_t noteText = footnotes->Count() - empty;
  ElementHeader mark(mainText());
  ASSERT_TRUE(mark.Insert(5, 14, 0, 0, &id, 1, nullptr, length));
  ASSERT_TRUE(mark.SetPart(1, 1, u"1", 1, nullptr, delta));
  const std::int32_t markLength = length + 7 + 1 + 5;

  // Line 2 holds "e" and the mark; line 3 lies beyond the text.
  ASSERT_EQ(Create({5, {{0, 1, 3, 1, 4}, {0, 4, 6 + markLength, 1, 4}, {0, -1, -1, 1, 4}}}), kDone);
  EXPECT_EQ(host.written.substr(0, 3), u"bcd");
  EXPECT_EQ(host.written.substr(host.written.size() - 2), u"  ") << "a blank part half the block's columns";
  EXPECT_TRUE(host.carriedFootnotes);
  std::shared_ptr<platform::Storage> fragment = Fragment();
  ASSERT_TRUE(fragment);
  const std::vector<std::uint16_t> words = Words(*fragment);
  // Ten header words and three lines of ten, so the line records start at 10, 20 and 30. Within a
  // record, index 1 is the units and index 8 the footnote units.
  ASSERT_EQ(words.size(), 40u);
  EXPECT_EQ(words[6], 3) << "three lines";
  EXPECT_EQ(words[10 + 8], 0);
  EXPECT_EQ(words[20 + 8], noteText) << "the footnote's text counts on its line";
  EXPECT_EQ(words[30 + 1], 2);
  EXPECT_EQ(words[30 + 8], 0);
}

TEST_F(RangeDataObjectTest, ARefusedRangeGivesNoObjectAndItsCode) {
  // The picture count shows how far each call got. Ranges turned down at the start and a failed
  // stream write never reach the picture, while a refused picture was asked for once. An empty
  // span and one with a negative start count as nothing to copy, even together.
  const struct {
    TransferRangeSpans range;
    bool streamsFail;
    bool pictureFails;
    std::int32_t code;
    int pictures;
  } cases[] = {
      // A character range in pieces cannot be rebuilt by a paste.
      {{0, {{0, 0, 2}, {0, 9, 10}}}, false, false, kNotTransferable, 0},
      {{1, {{0, 0, 2}, {0, 9, 10}}}, false, false, kNotTransferable, 0},
      {{0, {{0, 4, 4}}}, false, false, kNothing, 0},
      {{5, {{0, 3, 3}, {0, -1, 7}}}, false, false, kNothing, 0},
      {{0, {{0, 0, 2}}}, true, false, kWriteFailure, 0},
      {{0, {{0, 0, 2}}}, false, true, kMemory, 1},
  };
  for (const auto& c : cases) {
    host.streamsFail = c.streamsFail;
    host.pictureFails = c.pictureFails;
    host.pictures = 0;
    EXPECT_EQ(Create(c.range), c.code);
    EXPECT_FALSE(data) << c.code;
    EXPECT_EQ(host.pictures, c.pictures) << c.code;
  }
  EXPECT_EQ(mainText()->Count(), count);
  // Left set on purpose of no later step: each test gets a freshly built fixture and host.
  host.noModel = true;
  CTransferWriter noModel(nullptr, host);
  platform::IUnknown* out = nullptr;
  EXPECT_EQ(noModel.CreateRangeDataObject({0, {{0, 0, 2}}}, &out), kMemory);
  EXPECT_EQ(out, nullptr);
}

// Every code as leaf content reports it (kind 4).
TEST(LeafContentCodes, MapToTheLeafColumn) {
  // A result of 0 does not prove success: code 1 gives it, but so do negative codes such as -98
  // and -109. Code 0 in turn does not give 0; it shares the general 0x01010001 with -3, -90, -100
  // and -119.
  const struct {
    std::int32_t code;
    std::int32_t result;
  } rows[] = {
      {1, 0},           {-98, 0},         {-7, 0x0101000A},  {-27, 0x010101A6}, {-28, 0x01010959},
      {-130, 0x01011464}, {-146, 0x01012726}, {-147, 0x010101A5}, {-148, 0x01011451}, {-91, 0x01012262},
      {-92, 0x0101015E}, {-93, 0},          {-94, 0x01012263}, {-95, 0x01012264}, {-96, 0x01012265},
      {-97, 0x01012266}, {-99, 0},          {-109, 0},         {-110, 0},         {-111, 0},
      {-112, 0},        {-118, 0},        {-121, 0},         {-125, 0},         {-129, 0},
      {-90, 0x01010001}, {-119, 0x01010001}, {-100, 0x01010001}, {-3, 0x01010001}, {0, 0x01010001},
  };
  for (const auto& r : rows) EXPECT_EQ(MapTransferError(r.code, kLeafKind), r.result) << r.code;
}

}  // namespace
}  // namespace mavo::ovmavo
