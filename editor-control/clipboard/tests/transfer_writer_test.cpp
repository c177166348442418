#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "editor-control/clipboard/copy_line_text.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/text_export.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

// The control's side: the kept fragment, the correction switch; keeping
// the fragment may run out of memory.
class ModelHost final : public FragmentHost {
 public:
  explicit ModelHost(CDocumentModel& model) : model_(model) {}
  CDocumentModel* FragmentModel() override { return &model_; }
  std::int32_t WriteFragmentStreams(CTextStore& text, CTextStore*, platform::Storage&) override {
    written.assign(static_cast<std::size_t>(text.Count() - 1), u'\0');
    if (text.Count() > 1) static_cast<void>(text.ReadUnits(0, text.Count() - 1, written.data()));  // read back below
    return 1;
  }
  bool FillSummaryArray(std::vector<std::pair<std::int32_t, std::int32_t>>& out) override {
    out = summary;
    return summaryGiven;
  }
  SourceStamp GetSourceStamp() override { return {}; }
  bool RenderFragmentPicture(platform::Storage&, std::vector<std::uint8_t>&, int) override { return false; }
  void KeepFragment(std::u16string text, int unit) override {
    if (keepThrows) throw std::bad_alloc();
    fragment = std::move(text);
    fragmentUnit = unit;
  }
  std::uint32_t DocumentStateFlags() override { return correction ? 0x2 : 0; }

  std::u16string fragment;
  // The units of the last fragment written.
  std::u16string written;
  std::vector<std::pair<std::int32_t, std::int32_t>> summary;
  bool summaryGiven = false;
  int fragmentUnit = -1;
  bool correction = false;
  bool keepThrows = false;

 private:
  CDocumentModel& model_;
};

TransferRangeSpans Range(int unit, std::int32_t start, std::int32_t end) { return {unit, {{0, start, end}}}; }

class TransferWriterTest : public testing::EditEngineFixture {
 protected:
  // An element of type with one part holding content (visible or not) at pos; its length.
  std::int32_t InsertElement(std::int32_t pos, std::uint16_t type, const std::u16string& content, bool visible,
                             char16_t payload = 0) {
    ElementHeader element(mainText());
    std::int32_t header = 0;
    std::int32_t delta = 0;
    EXPECT_TRUE(element.Insert(pos, type, 0, 0, &payload, 1, nullptr, header));
    EXPECT_TRUE(element.SetPart(1, visible ? 1 : 0, content.data(), static_cast<std::int32_t>(content.size()),
                                nullptr, delta));
    return CTextElements(mainText()).GetElementLength(pos);
  }

  ModelHost host{model()};
};

TEST_F(TransferWriterTest, CopyCutAndClearOfOneRange) {
  Build(u"abcdef");
  CTransferWriter writer(engine, host);
  EXPECT_EQ(writer.TransferRange(Range(0, 1, 3), transfer::kCopy), 1);
  EXPECT_EQ(host.fragment, u"bc");
  EXPECT_EQ(Text(), u"abcdef");
  EXPECT_EQ(writer.TransferRange(Range(0, 1, 3), transfer::kCut), 1);
  EXPECT_EQ(Text(), u"adef");
  host.fragment.clear();
  EXPECT_EQ(writer.TransferRange(Range(0, 0, 1), transfer::kClear), 1);
  EXPECT_EQ(Text(), u"def");
  EXPECT_TRUE(host.fragment.empty()) << "a clear leaves the clipboard alone";
  // Nothing to transfer, and correction mode takes character units only.
  EXPECT_EQ(writer.TransferRange(Range(0, 2, 2), transfer::kCopy), transfer::kNothing);
  EXPECT_EQ(MapTransferError(transfer::kNothing, transfer::kCopyKind), 0) << "an empty copy is no failure";
  EXPECT_EQ(writer.TransferRange(Range(0, -1, 2), transfer::kCut), transfer::kNothing);
  host.correction = true;
  EXPECT_EQ(writer.TransferRange(Range(2, 0, 2), transfer::kCut), transfer::kCorrectionUnits);
  EXPECT_EQ(Text(), u"def");
  EXPECT_EQ(writer.TransferRange(Range(1, 0, 2), transfer::kCopy), 1);
  // Without an engine nothing can be removed.
  CTransferWriter alone(nullptr, host);
  host.correction = false;
  EXPECT_EQ(alone.TransferRange(Range(0, 0, 1), transfer::kCut), transfer::kInconsistent);
  EXPECT_EQ(Text(), u"def");
}

// Line ranges go first, then the others from the last upwards; each removal
// moves what lies behind it.
TEST_F(TransferWriterTest, SeveralRangesMakeOneFragmentAndGoLineRangesFirst) {
  Build(u"ab\ncd\nef");
  CTransferWriter writer(engine, host);
  const std::vector<TransferRangeSpans> lines = {Range(2, 0, 2), Range(2, 6, 8)};
  EXPECT_EQ(writer.TransferRanges(lines, transfer::kCopy), 1);
  EXPECT_EQ(host.fragment, u"ab\nef\n") << "line ranges keep their lines apart";
  EXPECT_EQ(host.fragmentUnit, transfer::kLineUnit);
  const std::vector<TransferRangeSpans> mixed = {Range(0, 0, 1), Range(2, 3, 6), Range(0, 7, 8)};
  EXPECT_EQ(writer.TransferRanges(mixed, transfer::kCut), 1);
  EXPECT_EQ(host.fragment, u"acd\nf") << "character ranges join without a separator";
  EXPECT_EQ(Text(), u"b\ne");
}

// The undo mark is put before the first removal; a failure after it takes
// back every removal of the call and keeps the clipboard as it was.
TEST_F(TransferWriterTest, ACutFailingMidwayLeavesTheDocumentAsItWas) {
  Build(u"one two three");
  ASSERT_EQ(owner.log.EndStep(), 1);
  host.fragment = u"kept";
  CTransferWriter writer(engine, host);
  // The second range names a part the walker cannot make current: it fails
  // after the first one went.
  const std::vector<TransferRangeSpans> ranges = {Range(0, 0, 4), {0, {{77, 0, 3}}}};
  EXPECT_EQ(writer.TransferRanges(ranges, transfer::kClear), transfer::kInconsistent);
  EXPECT_EQ(Text(), u"one two three");
  EXPECT_EQ(host.fragment, u"kept");
  EXPECT_EQ(writer.TransferRanges(ranges, transfer::kCut), transfer::kInconsistent);
  EXPECT_EQ(Text(), u"one two three");
  EXPECT_EQ(host.fragment, u"kept");
  // A cut that stands stays in the user's step: one undo takes it back.
  ASSERT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(writer.TransferRange(Range(0, 3, 7), transfer::kCut), 1);
  EXPECT_EQ(Text(), u"one three");
  ASSERT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Text(), u"one two three");
}

// Memory that runs out at the end of a cut passes on as it came, after the
// same clean-up: the removals are taken back and the clipboard stays.
TEST_F(TransferWriterTest, OutOfMemoryPassesOnAndLeavesNothingBehind) {
  Build(u"one two three");
  ASSERT_EQ(owner.log.EndStep(), 1);
  host.fragment = u"kept";
  host.keepThrows = true;
  CTransferWriter writer(engine, host);
  const std::vector<TransferRangeSpans> ranges = {Range(0, 0, 4), Range(0, 8, 13)};
  EXPECT_THROW(static_cast<void>(writer.TransferRanges(ranges, transfer::kCut)), std::bad_alloc);
  EXPECT_EQ(Text(), u"one two three");
  EXPECT_EQ(host.fragment, u"kept");
}

std::vector<std::uint16_t> ClipboardFormatList() {
  std::vector<std::uint16_t> out;
  for (const platform::FormatEtc& f : platform::ClipboardFormats()) out.push_back(f.format);
  return out;
}

// A copy puts its fragment on the clipboard with the text at once and the
// RTF and pictures on request; whole lines go as an embeddable object too.
TEST_F(TransferWriterTest, ACopyOffersItsFormatsInOrder) {
  struct Emptied {
    ~Emptied() { static_cast<void>(platform::OleSetClipboard(nullptr)); }
  } emptied;
  Build(u"ab\ncd");
  CTransferWriter writer(engine, host);
  const std::uint16_t rtf = platform::RegisterClipboardFormat(u"Rich Text Format");
  const std::uint16_t document = platform::RegisterClipboardFormat(u"Mavo文書オブジェクト");
  const std::uint16_t embed = platform::RegisterClipboardFormat(u"Embed Source");
  const std::uint16_t snapshot = platform::RegisterClipboardFormat(u"OVSnapShot32");
  const struct {
    int unit;
    std::vector<std::uint16_t> formats;
  } cases[] = {
      {0, {platform::CF_TEXT, platform::CF_UNICODETEXT, rtf, document}},
      {2, {embed, platform::CF_TEXT, platform::CF_UNICODETEXT, snapshot, platform::CF_DIB, rtf, document}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(writer.TransferRange(Range(c.unit, 0, 3), transfer::kCopy), 1);
    EXPECT_EQ(ClipboardFormatList(), c.formats) << c.unit;
    EXPECT_TRUE(engine->IsOwnClipboardSource([] {
      platform::IDataObject* data = nullptr;
      EXPECT_EQ(platform::OleGetClipboard(&data), platform::S_OK);
      data->Release();  // the clipboard keeps its own reference
      return data;
    }()));
  }
  platform::IDataObject* raw = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&raw), platform::S_OK);
  platform::ComPtr<platform::IDataObject> data;
  data.Attach(raw);
  platform::FormatEtc asked;
  asked.format = platform::CF_TEXT;
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium text;
  ASSERT_EQ(data->GetData(asked, &text), platform::S_OK);
  EXPECT_EQ(text.global, (std::vector<std::uint8_t>{'a', 'b', 0x0D, 0x0A, 0, 0, 0x1A}));
  asked.format = document;
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium fragment;
  ASSERT_EQ(data->GetData(asked, &fragment), platform::S_OK);
  ASSERT_NE(fragment.storage, nullptr);
  EXPECT_EQ(ReadPasteUnit(*fragment.storage), 2);
  // This host writes the fragment's text streams only: without a font table
  // there is no RTF to give, and the request is answered with no data.
  asked.format = rtf;
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium none;
  EXPECT_TRUE(platform::Failed(data->GetData(asked, &none)));
  // A flush keeps what can be rendered, and the content no longer names the engine.
  ASSERT_EQ(platform::OleFlushClipboard(), platform::S_OK);
  EXPECT_EQ(ClipboardFormatList(), (std::vector<std::uint16_t>{embed, platform::CF_TEXT, platform::CF_UNICODETEXT, document}));
  EXPECT_FALSE(engine->IsOwnClipboardSource(data.Get()));
  // A clear leaves the clipboard alone.
  ASSERT_EQ(writer.TransferRange(Range(0, 0, 1), transfer::kClear), 1);
  EXPECT_EQ(ClipboardFormatList().size(), 4u);
}

// Plain runs go as they are with CR as LF; an element goes whole from its
// tag, giving what its visible parts show; a span that starts inside an
// element's part, or holds half a page-control pair, is refused.
TEST_F(TransferWriterTest, CopyTakesTagsWholeAndRefusesHalfOfThem) {
  Insert(u"a\rb[]z");
  const std::int32_t shown = InsertElement(4, 5, u"ruby", true);
  const std::int32_t hidden = InsertElement(4 + shown, 5, u"hide", false);
  Build(u"");
  CTransferWriter writer(engine, host);
  EXPECT_EQ(writer.TransferRange(Range(0, 0, 5 + shown + hidden), transfer::kCopy), 1);
  EXPECT_EQ(host.fragment, u"a\nb[ruby]");
  // Inside the first element's part (after its header and part open tag).
  const std::int32_t inside = 4 + (shown - 4 - 5) + 1;
  host.fragment = u"kept";
  EXPECT_EQ(writer.TransferRange(Range(0, inside, 5 + shown + hidden), transfer::kCopy), transfer::kSplitsElement);
  EXPECT_EQ(writer.TransferRange(Range(0, inside, 5 + shown + hidden), transfer::kCut), transfer::kSplitsElement);
  EXPECT_EQ(host.fragment, u"kept");
  EXPECT_EQ(Text().size(), static_cast<std::size_t>(6 + shown + hidden)) << "the refused cut removed nothing";

  // A pair's end without its start (49 without 48) cannot go alone.
  CPageControlTags tags(mainText());
  std::int32_t length = 0;
  ASSERT_TRUE(tags.InsertTag(0, 49, 0, 0, nullptr, 0, length));
  EXPECT_EQ(writer.TransferRange(Range(0, 0, length + 1), transfer::kCopy), transfer::kBadPageControl);
  ASSERT_TRUE(tags.InsertTag(0, 48, 0, 0, nullptr, 0, length));
  EXPECT_EQ(writer.TransferRange(Range(0, 0, 2 * length + 1), transfer::kCopy), 1);
  EXPECT_EQ(host.fragment, u"a");
}

// In correction mode a span may be marked deleted only when it holds
// nothing but text and frame anchors: a ruby in it refuses the mark.
TEST_F(TransferWriterTest, ACorrectionDeletionTakesPlainTextButNoRuby) {
  Insert(u"abcd");
  const std::int32_t ruby = InsertElement(2, 5, u"ruby", true);
  Build(u"");
  CCopyLineText text(engine);
  ASSERT_EQ(text.SelectPart(0), 1);
  EXPECT_EQ(text.CheckCorrectionDeletable(0, 2), 1);
  EXPECT_EQ(text.CheckCorrectionDeletable(0, 2 + ruby), 0);
  EXPECT_EQ(text.CheckCorrectionDeletable(2 + ruby, 4 + ruby), 1);
}

// The summary copy: the runs one after the other as text alone (elements
// give their visible text, paragraph tags stay behind), a blank for a
// one-unit 3 or 5, nothing for a 6, a line feed before a run of another
// paragraph; -7 without a summarizer.
TEST_F(TransferWriterTest, TheSummaryCopyTakesTheRunsAsTextAlone) {
  Insert(u"ab\rcd\3\6e");
  const std::int32_t element = InsertElement(1, 5, u"ruby", true);
  const std::int32_t hidden = InsertElement(1 + element, 5, u"hide", false);
  const std::int32_t b = 1 + element + hidden;
  Build(u"");
  CTransferWriter writer(engine, host);
  std::shared_ptr<platform::Storage> out;
  EXPECT_EQ(writer.CopySummary(out), transfer::kMemory);
  EXPECT_EQ(out, nullptr);
  host.summaryGiven = true;
  // a ruby hide b | c | 3 | 6 | e
  host.summary = {{0, b + 1}, {b + 2, b + 3}, {b + 4, b + 5}, {b + 5, b + 6}, {b + 6, b + 7}};
  ASSERT_EQ(writer.CopySummary(out), 1);
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(host.written, u"arubyb\nc e");
  EXPECT_EQ(writer.PlainText(), u"arubyb\nc e");
}

// The fragment's records keep everything but the summary level, which is
// the source document's display.
TEST_F(TransferWriterTest, CopiedRecordsLeaveTheirSummaryLevelBehind) {
  Insert(u"abc");
  std::vector<CharAttr> records(3);
  ASSERT_EQ(mainText()->ReadCharAttrs(0, 3, records.data()), 3);
  for (CharAttr& r : records) r.flags |= 0x00030000 | 0x4;
  ASSERT_EQ(mainText()->WriteCharAttrs(0, 3, records.data()), 3);
  CFragmentText text(*model().GetTextStoreTable());
  ASSERT_EQ(text.Copy(*mainText(), 0, 3, false), 1);
  std::vector<CharAttr> copied(3);
  ASSERT_EQ(text.Store()->ReadCharAttrs(0, 3, copied.data()), 3);
  for (const CharAttr& r : copied) {
    EXPECT_EQ(r.flags & 0x00030000u, 0u);
    EXPECT_EQ(r.flags & 0x4u, 0x4u) << "other switches stay";
  }
}

// The footnote texts a fragment carries end with the closing element of
// type 15: flag word 0x00300D87, payload 0xFFFF, part 1 "Note".
TEST_F(TransferWriterTest, AFragmentCarriesItsFootnoteTextsAndClosesThem) {
  CTextStore* footnotes = nullptr;
  ASSERT_TRUE(model().GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, footnotes));
  // Two footnote texts, each a paragraph headed by its type 15 element.
  for (const char16_t id : {char16_t{2}, char16_t{1}}) {
    const std::u16string body = id == 1 ? u"first\r" : u"second\r";
    ASSERT_EQ(footnotes->InsertUnitsDefault(0, static_cast<std::int32_t>(body.size()), body.data()),
              static_cast<std::int32_t>(body.size()));
    ElementHeader head(footnotes);
    std::int32_t length = 0;
    std::int32_t delta = 0;
    ASSERT_TRUE(head.Insert(0, 15, 0, 0, &id, 1, nullptr, length));
    ASSERT_TRUE(head.SetPart(1, 1, &id, 1, nullptr, delta));
  }
  Insert(u"xy");
  InsertElement(1, 14, u"1", true, 1);
  CFragmentText text(*model().GetTextStoreTable());
  ASSERT_EQ(text.Copy(*mainText(), 0, mainText()->Count() - 1, false), 1);
  EXPECT_EQ(text.Footnotes(), (std::vector<std::uint16_t>{1}));
  ASSERT_EQ(text.CopyFootnotes(*footnotes), 1);
  CTextStore& carried = *text.FootnoteStore();
  CTextElements elements(&carried);
  std::int32_t first = 0;
  ASSERT_TRUE(elements.FindElementOfType(first, -1, 15));
  char16_t number = 0;
  ASSERT_TRUE(elements.ReadLinkPayload(first, 15, &number));
  EXPECT_EQ(number, 1) << "only the copied mark's text";
  std::int32_t closer = first + elements.GetElementHeaderLength(first);
  ASSERT_TRUE(elements.FindElementOfType(closer, -1, 15));
  EXPECT_EQ(elements.GetElementEnd(closer), carried.Count() - 1) << "the closer ends the stream";
  ElementInfo info;
  ASSERT_TRUE(elements.ReadElementInfo(closer, info));
  EXPECT_EQ(info.flags, 0x00300D87u);
  ASSERT_TRUE(elements.ReadLinkPayload(closer, 15, &number));
  EXPECT_EQ(number, 0xFFFF);
  const std::int32_t part = elements.FindPart(closer, 1);
  ASSERT_GT(part, 0);
  std::u16string note(4, u'\0');
  ASSERT_EQ(elements.ReadUnits(elements.GetPartContentStart(part), note.data(), 4), 4);
  EXPECT_EQ(note, u"Note");
  // Without footnotes nothing is carried.
  CFragmentText plain(*model().GetTextStoreTable());
  ASSERT_EQ(plain.Copy(*mainText(), 0, 1, false), 1);
  EXPECT_EQ(plain.CopyFootnotes(*footnotes), 0);
  EXPECT_EQ(plain.FootnoteStore(), nullptr);
}

std::vector<std::uint8_t> BytesOf(platform::Stream& stream) {
  std::vector<std::uint8_t> bytes(4096);
  std::uint32_t read = 0;
  EXPECT_EQ(stream.Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  EXPECT_EQ(stream.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  bytes.resize(read);
  return bytes;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(TransferWriterTest, ExportsTheMainTextByKind) {
  Insert(u"12\nab\n-5\n1.5");
  const struct {
    int kind;
    bool unicode;
    int columns;
    std::int32_t code;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {transfer::kExportText, false, 0, 1, Bytes("12\r\nab\r\n-5\r\n1.5")},
      // Only digits may follow the first byte of an unquoted field.
      {transfer::kExportCsv, false, 3, 1, Bytes("12,\"ab\",-5\r\n\"1.5\"")},
      {transfer::kExportCsv, false, 2, 1, Bytes("12,\"ab\"\r\n-5,\"1.5\"\r\n")},
      {transfer::kExportText, true, 0, 1,
       {0xFF, 0xFE, '1', 0, '2', 0, 13, 0, 10, 0, 'a', 0, 'b', 0, 13, 0, 10, 0, '-', 0, '5', 0, 13, 0, 10, 0,
        '1', 0, '.', 0, '5', 0}},
      {19, false, 0, transfer::kNotConvertible, {}},
      {transfer::kExportFootnotes, false, 0, transfer::kNothingToExport, {}},
  };
  for (const auto& c : cases) {
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
    CTransferWriter writer(nullptr, host);
    EXPECT_EQ(writer.ExportText(*stream, c.kind, c.unicode, c.columns, static_cast<CRangeUnit*>(nullptr)), c.code) << c.kind;
    EXPECT_EQ(BytesOf(*stream), c.bytes) << c.kind << (c.unicode ? " unicode" : "");
  }
}

// A ruled paragraph copied with its paragraph tag: rules where no cell lies
// become box-drawing characters (verticals at grid units 3, 9 and 17 here),
// and for whole lines each cell's text is filled out with blanks to its
// width. The line feed that ends a cell's text goes: the row's end (14)
// ends the line, and the text after it keeps its own line ends.
TEST_F(TransferWriterTest, RuledLinesGoIntoThePlainTextAsBoxCharacters) {
  Insert(u"next\nlast");
  CTextStore& main = *mainText();
  CKeisenTags tags(&main);
  std::int32_t at = 0;
  const auto put = [&](std::uint16_t first, std::uint16_t end, const std::u16string& text) {
    const std::int32_t n = tags.InsertTag(at, first, end, 255, 0, nullptr, 0);
    ASSERT_GT(n, 0);
    at += n;
    const auto count = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(main.InsertUnitsDefault(at, count, text.data()), count);
    at += count;
  };
  ASSERT_NO_FATAL_FAILURE(put(4, 8, u"a"));
  ASSERT_NO_FATAL_FAILURE(put(10, 16, u"bc\n"));
  ASSERT_NO_FATAL_FAILURE(put(18, 23, u""));
  ASSERT_EQ(main.InsertUnitsDefault(at, 1, u"\x0e"), 1);
  std::u16string row(24, u'\0');
  for (const std::size_t vertical : {3u, 9u, 17u}) row[vertical] = 0x3;
  ASSERT_EQ(SetParagraphText(main, 0, row.data(), nullptr, static_cast<std::int32_t>(row.size())), 1);
  Build(u"");
  const std::int32_t end = main.Count() - 1;
  const struct {
    int unit;
    std::u16string plain;
  } cases[] = {
      // Cells 4-8 and 10-16 owe (8 - 4 - 1) / 2 and (16 - 10 - 1) / 2 blanks
      // less their text; the last one its two.
      {2, u"\u2502a\u2502bc\u2502  \x0enext\nlast"},
      {0, u"\u2502a\u2502bc\u2502\x0enext\nlast"},
  };
  for (const auto& c : cases) {
    CTransferWriter writer(engine, host);
    EXPECT_EQ(writer.TransferRange(Range(c.unit, 0, end), transfer::kCopy), 1) << c.unit;
    EXPECT_EQ(host.fragment, c.plain) << c.unit;
  }
  // The text export writes the row's end as a line end, the rules in the code page.
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  CTransferWriter writer(nullptr, host);
  ASSERT_EQ(writer.ExportText(*stream, transfer::kExportText, true, 0, static_cast<CRangeUnit*>(nullptr)), 1);
  std::u16string exported;
  const std::vector<std::uint8_t> bytes = BytesOf(*stream);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) exported.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
  EXPECT_EQ(exported, u"\u2502a\u2502bc\u2502  \r\nnext\r\nlast");
  // With the space flag a rule reads as a blank per two grid units it spans
  // before a cell, and nothing is owed at the row's end.
  std::u16string spaced;
  CSpanCopier copier(nullptr, &spaced);
  copier.SetPlainRuledLines(2, true);
  copier.CopySpan(main, 0, end);
  EXPECT_EQ(spaced, u"  a bc \x0enext\nlast");
}

TEST(TextExport, WritesCsvAndBlankSeparatedFieldsWithinItsBuffers) {
  const struct {
    const char* name;
    int kind;
    int columns;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"empty field", transfer::kExportCsv, 3, u"1\n\n2\n", "1,\"\",2\r\n"},
      {"signs", transfer::kExportCsv, 2, u"+7\n.5\n", "+7,.5\r\n"},
      {"blanks", transfer::kExportBlankSeparated, 0, u"a  b\tc\u3000d\n e", "a,b,c,d\r\ne"},
  };
  for (const auto& c : cases) {
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
    WriteExportText(*stream, c.text, c.kind, false, c.columns);
    EXPECT_EQ(BytesOf(*stream), Bytes(c.bytes)) << c.name;
  }
  // A number longer than the carry is quoted and written on in pieces.
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  const std::u16string digits(3000, u'7');
  WriteExportText(*stream, digits + u"\n", transfer::kExportCsv, false, 1);
  std::vector<std::uint8_t> bytes(4096);
  std::uint32_t read = 0;
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  ASSERT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read), platform::S_OK);
  bytes.resize(read);
  EXPECT_EQ(bytes, Bytes("\"" + std::string(3000, '7') + "\"\r\n"));
}

TEST(TextExport, OffersClipboardTextAndDrawsRuledLinesByBits) {
  EXPECT_EQ(AnsiClipboardText(u"a\nb"), (std::vector<std::uint8_t>{0x61, 0x0D, 0x0A, 0x62, 0x00, 0x00, 0x1A}));
  EXPECT_EQ(UnicodeClipboardText(u"a\nb"),
            (std::vector<std::uint8_t>{0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0, 0}));
  const char16_t byBits[16] = {0x3000, 0x2502, 0x2502, 0x2502, 0x2500, 0x250C, 0x2514, 0x251C,
                               0x2500, 0x2510, 0x2518, 0x2524, 0x2500, 0x252C, 0x2534, 0x253C};
  for (unsigned bits = 0; bits < 16; ++bits) EXPECT_EQ(BoxCharacter(bits), byBits[bits]) << bits;

  // Three cells of a ruled line's top edge: a corner, a horizontal run, a corner.
  struct Top final : RuledLineCells {
    bool RunsUp(std::int32_t) const override { return false; }
    bool RunsDown(std::int32_t u) const override { return u == 1 || u == 9; }
    bool Horizontal(std::int32_t u) const override { return u >= 1 && u <= 8; }
  } top;
  EXPECT_EQ(BoxCharacters(top, 0, 11), u"\u250C\u2500\u2510");
}

TEST(FragmentStorage, ReadsThePasteUnitUnderEitherName) {
  const struct {
    const char16_t* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t unit;
  } cases[] = {
      {u"PasteProperty", {0x00, 0x05, 0x00, 0x01}, 5},
      {u"PastePropaties", {0x00, 0x20}, 32},
      {u"Other", {0x00, 0x02}, 0},
      {u"PasteProperty", {0x00}, -1},
  };
  for (const auto& c : cases) {
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(CreateFragmentStorage(root), 1);
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(root->CreateStream(c.name, 0x1011, &stream), platform::S_OK);
    ASSERT_EQ(stream->Write(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size())), platform::S_OK);
    stream.reset();
    EXPECT_EQ(ReadPasteUnit(*root), c.unit);
  }
  EXPECT_EQ(MakeFramePasteProperty(0x00020001, 0x00040003, true, false, true),
            (std::vector<std::uint16_t>{32, 1, 2, 3, 4, 1, 1, 0, 1}));
  EXPECT_EQ(MakeBlockPasteProperty(0, 0, 0, {})[8], 1) << "a block from the first column";
  EXPECT_EQ(MakeBlockPasteProperty(0, 0, 1, {})[8], 0);
}

TEST(TransferCodes, MapToTheControlsNumbersByKind) {
  const struct {
    std::int32_t code;
    int kind;
    std::int32_t result;
  } cases[] = {
      {1, 1, 0},
      {-98, 2, 0},
      {-7, 3, 0x0101000A},
      {-92, 3, 0},
      {-92, 5, 0},
      {-92, 1, 0x0101015E},
      {-92, 2, 0x0101015E},
      {-92, 4, 0x0101015E},
      {-90, 1, 0x01010001},
      {-90, 9, 0x01010001},
      {-97, 1, 0x01010130},
      {-97, 2, 0x01010163},
      {-97, 4, 0x01012266},
      {-97, 0, 0x01010001},
      {-121, 3, 0x01010193},
      {-114, 3, 0x01010193},
      {-121, 5, 0x0101226C},
      {-114, 5, 0x0101226C},
      {-99, 1, 0x01010132},
      {-19, 1, 0x01010001},
      {-146, 7, 0x01012726},
  };
  for (const auto& c : cases) EXPECT_EQ(MapTransferError(c.code, c.kind), c.result) << c.code << " " << c.kind;
}

}  // namespace
}  // namespace mavo::ovmavo
