#include "editor-control/caret/edit_caret.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/member_call.h"
#include "editor-control/docfile/tests/version_five_texts.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/objects/document_report.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "platform/window/registered_messages.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/window/tests/test_frame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using version_five::EndARunAndAddAHorizontalRun;
using version_five::kHorizontalRun;
using version_five::PositionOf;
using version_five::Switch22;

constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;

void PutStreams(const std::filesystem::path& file, const std::vector<std::pair<std::u16string, Bytes>>& streams,
                const CLSID* clsid = nullptr) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, kWrite, &root), S_OK);
  for (const auto& [name, bytes] : streams) {
    std::shared_ptr<Stream> s;
    ASSERT_EQ(root->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s), S_OK);
    ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  }
  if (clsid) {
    ASSERT_EQ(root->SetClass(*clsid), S_OK);
  }
  ASSERT_EQ(root->Commit(), S_OK);
}

// The stream's bytes; empty when it is not there.
Bytes GetStream(const std::filesystem::path& file, std::u16string_view name) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(OpenCompoundFile(file, kRead, &root), S_OK);
  std::shared_ptr<Stream> s;
  if (!root || Failed(root->OpenStream(name, kRead, &s))) return {};
  ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), S_OK);
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
  return bytes;
}

FileProperties PropertiesOf(const std::filesystem::path& file) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(OpenCompoundFile(file, kRead, &root), S_OK);
  FileProperties props;
  if (root) {
    EXPECT_EQ(props.Read(*root), S_OK);
  }
  return props;
}

// The ids of a style stream's blocks, in order, with each block's bytes.
std::vector<std::pair<std::uint16_t, Bytes>> BlocksOf(const Bytes& stream) {
  std::vector<std::pair<std::uint16_t, Bytes>> blocks;
  std::size_t pos = 4;
  while (pos + 6 <= stream.size()) {
    const std::uint16_t id = static_cast<std::uint16_t>((stream[pos] << 8) | stream[pos + 1]);
    const std::uint32_t length = (static_cast<std::uint32_t>(stream[pos + 2]) << 24) | (stream[pos + 3] << 16) |
                                 (stream[pos + 4] << 8) | stream[pos + 5];
    blocks.emplace_back(id, Bytes(stream.begin() + static_cast<std::ptrdiff_t>(pos),
                                  stream.begin() + static_cast<std::ptrdiff_t>(pos + 6 + length)));
    pos += 6 + length;
  }
  return blocks;
}

std::vector<std::uint16_t> IdsOf(const Bytes& stream) {
  std::vector<std::uint16_t> ids;
  for (const auto& [id, bytes] : BlocksOf(stream)) ids.push_back(id);
  return ids;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Bytes kEditHead = {0, 1, 0, 1};
// Passed over by its length: nothing reads it.
const Bytes kBlock2004 = {0x20, 0x04, 0, 0, 0, 3, 0xAA, 0xBB, 0xCC};
// Tag 7 is skipped, tag 0 sets the state word's low half to 2.
const Bytes kBlock2005 = {0x20, 0x05, 0, 0, 0, 20, 0, 7, 0, 4, 0x11, 0x11, 0x11, 0x11,
                          0,    0,    0, 4, 0, 0, 0, 2, 0xFF, 0xFF, 0, 0};
const Bytes kBlock2100 = {0x21, 0x00, 0, 0, 0, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const Bytes kBlock2200 = {0x22, 0x00, 0, 0, 0, 2, 0xEE, 0xFF};
const Bytes kCaretBlock = {0x20, 0x00, 0, 0, 0, 28, 0, 0,    0, 20, 0, 0, 0, 3, 0, 0, 0, 7,
                           0,    0,    0, 1, 0, 0,  0, 2, 0xAB, 0xCD, 0, 5, 0xFF, 0xFF, 0, 0};

class DocumentStreamsTest : public DocumentFileTest {
 protected:
  // A saved document whose edit styles are then replaced by the bytes given.
  std::filesystem::path FileWithEditStyles(const std::string& name, const Bytes& editStyles) {
    const std::filesystem::path file = folder_ / name;
    {
      Editor e(frame_);
      e.Type(u"text");
      EXPECT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    }
    PutStreams(file, {{u"DocumentEditStyles", editStyles}});
    return file;
  }
};

TEST_F(DocumentStreamsTest, UnknownEditStyleBlocksComeBackAfterTheKnownOnesInTheOrderRead) {
  const auto file = FileWithEditStyles("unknown.omd", Concat({kEditHead, kBlock2004, kCaretBlock, kBlock2100,
                                                              kBlock2005, kBlock2200}));
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"text");
  EXPECT_EQ(e.Control().GetDocument()->GetStateFlags() & 0xFFFF, 2u);
  CaretLocationRecord at;
  ASSERT_TRUE(e.Control().GetEditCaret()->ReturnPosition(at));
  EXPECT_EQ(at.page, 3);
  EXPECT_EQ(at.unit, 7);
  EXPECT_EQ(at.column, 1);
  EXPECT_EQ(at.line, 2);
  // The high half of the part number is not the part's.
  EXPECT_EQ(at.textPart, 5);

  const std::filesystem::path copy = folder_ / "copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  const Bytes edit = GetStream(copy, u"DocumentEditStyles");
  ASSERT_GE(edit.size(), 4u);
  EXPECT_EQ(Bytes(edit.begin(), edit.begin() + 4), kEditHead);
  // The caret stands at the start of the one-line text, so no caret record
  // is written (the file's page 3, line 2 no longer exist).
  EXPECT_EQ(IdsOf(edit), (std::vector<std::uint16_t>{0x2005, 0x2006, 0x2007, 0x2100, 0x2200}));
  const auto blocks = BlocksOf(edit);
  EXPECT_EQ(blocks[3].second, kBlock2100);
  EXPECT_EQ(blocks[4].second, kBlock2200);
  // The state and the format word as this release writes them.
  EXPECT_EQ(blocks[0].second, (Bytes{0x20, 0x05, 0, 0, 0, 12, 0, 0, 0, 4, 0, 0, 0, 2, 0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(blocks[1].second, (Bytes{0x20, 0x06, 0, 0, 0, 10, 0, 0, 0, 2, 0x08, 0x01, 0xFF, 0xFF, 0, 0}));
  // The view styles carry the document page style.
  EXPECT_EQ(IdsOf(GetStream(copy, u"DocumentViewStyles")).front(), 0x1000);
}

TEST_F(DocumentStreamsTest, ACaretRecordFarPastTheTextLoadsAndSavesAsItCame) {
  // Found by fuzzing: the caret record puts the caret at column 0x796C6500 of
  // line 0, and the load ran for minutes counting the columns before it.
  const Bytes damaged = {
      0x00, 0x01, 0x00, 0x01, 0x20, 0x00, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x79, 0x6C, 0x65, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
      0x00, 0x00, 0x20, 0x03, 0x00, 0x00, 0x00, 0x18, 0xFF, 0xFF, 0xFF, 0xFF, 0x98, 0x01, 0x00, 0x01, 0x00, 0x02,
      0x00, 0x01, 0x00, 0x02, 0x00, 0x04, 0x6A, 0x19, 0x6E, 0x96, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0x05, 0x00, 0x00,
      0x00, 0x0C, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0x06, 0x00, 0x00,
      0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x08, 0x01, 0xFF, 0xFF, 0x00, 0x00, 0x20, 0x07, 0x00, 0x00, 0x00, 0x0C,
      0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x6B, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  const auto file = FileWithEditStyles("far.omd", damaged);
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"text");
  EXPECT_EQ(e.Control().GetEditCaret()->GetLine(), 0);
  EXPECT_EQ(e.Control().GetEditCaret()->GetColumn(), 0x796C6500);

  const std::filesystem::path copy = folder_ / "far-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  const auto blocks = BlocksOf(GetStream(copy, u"DocumentEditStyles"));
  ASSERT_FALSE(blocks.empty());
  ASSERT_EQ(blocks[0].first, 0x2000);
  ASSERT_EQ(blocks[0].second.size(), 34u);
  // The column and the line go back as they came.
  EXPECT_EQ(Bytes(blocks[0].second.begin() + 18, blocks[0].second.begin() + 26),
            Bytes(damaged.begin() + 22, damaged.begin() + 30));
}

// A caret below the text stands on no text unit: its record says so with
// unit -1 and brings the caret back to the same line and column.
TEST_F(DocumentStreamsTest, ACaretBelowTheTextIsSavedWithoutAUnitAndComesBackThere) {
  // Page 0, unit 2 (stale: no unit stands there), column 1, line 5, part 0.
  const Bytes below = {0x20, 0x00, 0, 0, 0, 28, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 2,
                       0,    0,    0, 1, 0, 0, 0, 5, 0, 0,    0, 0, 0xFF, 0xFF, 0, 0};
  const auto file = FileWithEditStyles("below.omd", Concat({kEditHead, below, kBlock2005}));
  const std::filesystem::path copy = folder_ / "below-copy.omd";
  {
    Editor e(frame_);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    ASSERT_EQ(e.Control().GetEditCaret()->GetLine(), 5);
    ASSERT_EQ(e.Control().GetEditCaret()->GetColumn(), 1);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  }
  const auto blocks = BlocksOf(GetStream(copy, u"DocumentEditStyles"));
  ASSERT_FALSE(blocks.empty());
  ASSERT_EQ(blocks[0].first, 0x2000);
  EXPECT_EQ(Bytes(blocks[0].second.begin() + 10, blocks[0].second.begin() + 30),
            (Bytes{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0}));
  Editor again(frame_);
  ASSERT_EQ(again.Call(u"Load", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(again.Control().GetEditCaret()->GetLine(), 5);
  EXPECT_EQ(again.Control().GetEditCaret()->GetColumn(), 1);
  EXPECT_EQ(again.MainText(), u"text");
}

TEST_F(DocumentStreamsTest, TheDocumentPageStyleTravelsInTheViewStyles) {
  const std::filesystem::path file = folder_ / "page.omd";
  std::int32_t width = 0;
  std::int32_t height = 0;
  {
    Editor e(frame_);
    e.Type(u"text");
    DocumentPageStyleRecord& page = e.Control().GetStyleTable()->DocumentPageStyle();
    width = page.PageWidth = page.PageWidth + 1234;
    height = page.PageHeight = page.PageHeight + 567;
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  const DocumentPageStyleRecord& page = back.Control().GetStyleTable()->DocumentPageStyle();
  EXPECT_EQ(page.PageWidth, width);
  EXPECT_EQ(page.PageHeight, height);
}

TEST_F(DocumentStreamsTest, LoadFormatTakesThePageLayoutAndLeavesTheText) {
  const std::filesystem::path file = folder_ / "layout.omd";
  std::int32_t width = 0;
  {
    Editor e(frame_);
    e.Type(u"their text");
    DocumentPageStyleRecord& page = e.Control().GetStyleTable()->DocumentPageStyle();
    width = page.PageWidth = page.PageWidth + 2000;
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file), u"Theirs"}).ToLong(), 0);
  }
  Editor e(frame_);
  e.Type(u"my text");
  const std::filesystem::path mine = folder_ / "mine.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(mine), u"Mine"}).ToLong(), 0);
  ASSERT_EQ(e.Call(u"LoadFormat", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"my text");
  EXPECT_EQ(e.Control().GetStyleTable()->DocumentPageStyle().PageWidth, width);
  // The document keeps its own file and title.
  EXPECT_EQ(e.Text(e.Get(u"FullName")), U16(mine));
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  std::u16string title;
  ASSERT_TRUE(PropertiesOf(mine).GetString(CDocFile::kPropTitle, title));
  EXPECT_EQ(title, u"Mine");
}

// The formats of the other document come with the fonts they name, which
// the document's font table did not have.
TEST_F(DocumentStreamsTest, LoadFormatBringsTheOtherDocumentsStyleFormatsAndTheirFonts) {
  const std::filesystem::path file = folder_ / "formats.omd";
  const std::u16string spec = u"ＭＳ ゴシック,標準";
  {
    Editor e(frame_);
    e.Type(u"their text");
    CFontTable& fonts = *e.Control().GetDocumentModel()->GetFontTable();
    std::int16_t font = -1;
    ASSERT_TRUE(fonts.FindOrRegisterBySpec(font, spec));
    StyleFormatRecord record{};
    InitStyleFormatRecord(record);
    record.Type = 1;
    record.CharSize = 1234;
    record.JapaneseFont = static_cast<std::uint16_t>(font);
    ASSERT_EQ(e.Control().GetStyleTable()->AddStyleFormat(record, u"Theirs", nullptr), CStyleTable::kAdded);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  Editor e(frame_);
  e.Type(u"my text");
  CFontTable& fonts = *e.Control().GetDocumentModel()->GetFontTable();
  std::int16_t none = -1;
  ASSERT_FALSE(fonts.FindFontBySpec(spec, none)) << "the target lacks the font";
  ASSERT_EQ(e.Control().GetStyleTable()->FindStyleFormatByName(u"Theirs"), nullptr);

  ASSERT_EQ(e.Call(u"LoadFormat", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), u"my text");
  const CStyleEntry* theirs = e.Control().GetStyleTable()->FindStyleFormatByName(u"Theirs");
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(theirs->record.CharSize, 1234);
  std::u16string named;
  ASSERT_TRUE(fonts.GetFontSpec(static_cast<std::int16_t>(theirs->record.JapaneseFont), named));
  EXPECT_EQ(named, spec);
  EXPECT_EQ(e.Get(u"Saved").ToBool(), false) << "the import marks the document modified";
}

TEST_F(DocumentStreamsTest, LoadsAndSavesTellTheHost) {
  Editor e(frame_);
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(e.Control().QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  RecordingSink sink;
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink, &cookie), platform::S_OK);
  const std::u16string path = U16(folder_ / "told.omd");
  const std::vector<std::int32_t> results = {e.Call(u"SaveAs", {path}).ToLong(), e.Call(u"Save").ToLong(),
                                             e.Call(u"Load", {path}).ToLong(),
                                             e.Call(u"Load", {U16(folder_ / "missing.omd")}).ToLong()};
  EXPECT_EQ(results, (std::vector<std::int32_t>{0, 0, 0, 0x1010838}));
  std::vector<std::string> guidance;
  for (const RecordingSink::Event& ev : sink.events) {
    if (ev.dispid == kEventGuidance) guidance.insert(guidance.end(), ev.args.begin(), ev.args.end());
  }
  EXPECT_EQ(guidance, (std::vector<std::string>{"i4:0", "i4:0", "i4:0", "i4:0"}));
  EXPECT_EQ(source->Unadvise(cookie), platform::S_OK);
  source->Release();
}

TEST_F(DocumentStreamsTest, SavesAndClosesAreReportedToTheNamedWindow) {
  const HWND watcher = CreateTestWindow("Watcher", {0, 0, 10, 10}, 0);
  SetWindowText(watcher, u"Watcher");
  const std::uint32_t message = RegisterWindowMessage(kReportMessageName);
  auto reports = [&] {
    std::vector<std::pair<WPARAM, LPARAM>> got;
    MSG m;
    while (PeekMessage(m, watcher, message, message, PM_REMOVE)) got.push_back({m.wParam, m.lParam});
    return got;
  };
  Editor e(frame_);
  ASSERT_EQ(DocumentOf(e.Control())->Report().SetReportTarget(u"Watcher", 9, kReportEnabledFlag), S_OK);
  e.Type(u"text");
  EXPECT_EQ(e.Call(u"SaveAs", {U16(folder_ / "reported.txt")}).ToLong(), kResultSaveFailed);
  EXPECT_TRUE(reports().empty());
  ASSERT_EQ(e.Call(u"SaveAs", {U16(folder_ / "reported.omd")}).ToLong(), 0);
  EXPECT_EQ(reports(), (std::vector<std::pair<WPARAM, LPARAM>>{{3, 9}}));
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);
  EXPECT_EQ(reports(), (std::vector<std::pair<WPARAM, LPARAM>>{{4, 9}}));
}

TEST_F(DocumentStreamsTest, EditStylesThatCannotBeReadFailTheLoad) {
  struct Case {
    const char* what;
    Bytes stream;
    std::int32_t result;
  } cases[] = {
      {"format word 2", {0, 2, 0, 1}, kResultLoadFailed},
      {"header cut short", {0, 1, 0}, kResultLoadFailed},
      {"state sub-record cut short", Concat({kEditHead, {0x20, 0x05, 0, 0, 0, 2, 0, 0}}), kResultLoadFailed},
      {"caret record cut short", Concat({kEditHead, {0x20, 0x00, 0, 0, 0, 4, 0, 0, 0, 20}}), kResultLoadFailed},
      {"unknown block longer than the stream", Concat({kEditHead, {0x30, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 1}}), 0},
      {"no blocks", kEditHead, 0},
  };
  for (const Case& c : cases) {
    const auto file = FileWithEditStyles("bad.omd", c.stream);
    Editor e(frame_);
    EXPECT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), c.result) << c.what;
  }
}

TEST_F(DocumentStreamsTest, EachDocumentKeepsItsOwnUnknownBlocks) {
  const auto first = FileWithEditStyles("first.omd", Concat({kEditHead, kBlock2100}));
  const auto second = FileWithEditStyles("second.omd", Concat({kEditHead, kBlock2200}));
  Editor a(frame_);
  Editor b(frame_);
  ASSERT_EQ(a.Call(u"Load", {U16(first)}).ToLong(), 0);
  ASSERT_EQ(b.Call(u"Load", {U16(second)}).ToLong(), 0);
  const std::filesystem::path out = folder_ / "out.omd";
  ASSERT_EQ(a.Call(u"SaveAs", {U16(out)}).ToLong(), 0);
  EXPECT_EQ(IdsOf(GetStream(out, u"DocumentEditStyles")),
            (std::vector<std::uint16_t>{0x2005, 0x2006, 0x2007, 0x2100}));
  // A second load into the same document replaces what the first kept.
  ASSERT_EQ(b.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  ASSERT_EQ(a.Call(u"Load", {U16(second)}).ToLong(), 0);
  ASSERT_EQ(a.Call(u"SaveAs", {U16(out)}).ToLong(), 0);
  EXPECT_EQ(IdsOf(GetStream(out, u"DocumentEditStyles")),
            (std::vector<std::uint16_t>{0x2005, 0x2006, 0x2007, 0x2200}));
}

TEST_F(DocumentStreamsTest, ForeignElementsSurviveASaveExceptTheLibrarysOwn) {
  const std::filesystem::path file = folder_ / "foreign.omd";
  {
    Editor e(frame_);
    e.Type(u"text");
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  const CLSID otherClass = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  PutStreams(file,
             {{u"\x0005" u"SummaryInformation", {5, 5}}, {u"Extra", {1, 2, 3}}, {u"\x0003" u"Library", {3}}},
             &otherClass);
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::filesystem::path copy = folder_ / "foreign-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(GetStream(copy, u"\x0005" u"SummaryInformation"), (Bytes{5, 5}));
  EXPECT_EQ(GetStream(copy, u"Extra"), (Bytes{1, 2, 3}));
  EXPECT_TRUE(GetStream(copy, u"\x0003" u"Library").empty());
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(copy, kRead, &root), S_OK);
  ElementStat stat;
  ASSERT_EQ(root->Stat(&stat), S_OK);
  EXPECT_FALSE(stat.clsid == otherClass);
  root.reset();

  // A Fast save into the file they came from writes them no more: a later
  // change to the file stays.
  ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  PutStreams(file, {{u"Extra", {9}}});
  e.Type(u" more");
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  EXPECT_EQ(GetStream(file, u"Extra"), (Bytes{9}));
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), u"text more");
}

TEST_F(DocumentStreamsTest, AFastSaveRewritesTheTextInPlaceAndKeepsStreamsItDoesNotWrite) {
  const std::filesystem::path file = folder_ / "fast.omd";
  Editor e(frame_);
  e.Type(u"first");
  ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  // A stream this save does not write stays in the file.
  PutStreams(file, {{u"Zzz", {7, 7}}});
  e.Type(u" second");
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  EXPECT_EQ(GetStream(file, u"Zzz"), (Bytes{7, 7}));
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), u"first second");
}

// IDocument.Load with its sixth argument, which takes the layout cache; the call's result word.
std::int32_t LoadWithCache(Editor& e, const std::u16string& path, bool cache) {
  std::vector<MacroValue> args(6);
  MacroStringRef name;
  name.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
  args[0].SetString(name);
  args[4].SetBool(false);
  args[5].SetBool(cache);
  MacroValue result;
  EXPECT_EQ(MacroCallByName(e.Doc(), u"Load", kInvokeMethod, args.data(), 6, result), S_OK);
  return result.ToLong();
}

TEST_F(DocumentStreamsTest, ADocumentLoadedFastIsSavedInPlaceWhole) {
  const std::filesystem::path file = folder_ / "long.omd";
  std::u16string text;
  for (int i = 0; i < 4000; ++i) text += u"0123456789";
  {
    Editor e(frame_);
    e.Type(text);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  Editor e(frame_);
  const std::u16string path = U16(file);
  ASSERT_EQ(LoadWithCache(e, path, true), 0);
  e.Type(u"!");
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {path}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), text + u"!");
}

// The edit styles keep where the caret stood; a load puts it back there, and
// with the layout cache the pages past it stay as the cache left them.
TEST_F(DocumentStreamsTest, TheCaretReturnsWhereItStoodAfterALoad) {
  const std::filesystem::path file = folder_ / "caret.omd";
  std::u16string text;
  for (int i = 0; i < 4000; ++i) text += u"0123456789";
  {
    Editor e(frame_);
    e.Type(text);
    CEditCaret& caret = *e.Control().GetEditCaret();
    ASSERT_EQ(caret.SetLocation(7, 3, CEditCaret::kPlaceByMove), 1);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  for (const bool fast : {false, true}) {
    Editor e(frame_);
    ASSERT_EQ(LoadWithCache(e, U16(file), fast), 0);
    const CEditCaret& caret = *e.Control().GetEditCaret();
    EXPECT_EQ(caret.GetLine(), 3) << fast;
    EXPECT_EQ(caret.GetColumn(), 7) << fast;
    const CALayoutManager& layout = *e.Control().GetLayoutManager();
    if (fast) {
      EXPECT_EQ(layout.CacheRestored(), 1);
      EXPECT_LE(layout.GetFrontierPage(), 1) << "the caret's line lies on a page the cache restored";
    }
  }
}

TEST_F(DocumentStreamsTest, NotesAndSummaryRangesTravelWithTheDocument) {
  const std::filesystem::path file = folder_ / "notes.omd";
  std::int16_t note = -1;
  {
    Editor e(frame_);
    e.Type(u"abcdefghij");
    CDocumentModel* model = e.Control().GetDocumentModel();
    CNoteTable* notes = model->GetNotes(1);
    ASSERT_NE(notes, nullptr);
    note = static_cast<std::int16_t>(notes->AddNote(u"memo"));
    ASSERT_GE(note, 0);
    ASSERT_EQ(notes->SetText(note, u"remember"), CNoteTable::kOk);
    CSummaryRangeTable* ranges = model->GetSummaryRanges(1);
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(ranges->AddRange(2, 5, CSummaryRangeTable::kSummaryList), CSummaryRangeTable::kOk);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  CDocumentModel* model = back.Control().GetDocumentModel();
  CNoteTable* notes = model->GetNotes(0);
  ASSERT_NE(notes, nullptr);
  std::u16string text;
  std::u16string name;
  ASSERT_EQ(notes->GetText(note, text), CNoteTable::kOk);
  ASSERT_EQ(notes->GetName(note, name), CNoteTable::kOk);
  EXPECT_EQ(text, u"remember");
  EXPECT_EQ(name, u"memo");
  CSummaryRangeTable* ranges = model->GetSummaryRanges(0);
  ASSERT_NE(ranges, nullptr);
  ASSERT_EQ(ranges->GetCount(CSummaryRangeTable::kSummaryList), 1);
  EXPECT_EQ(ranges->GetRange(0, CSummaryRangeTable::kSummaryList)->start, 2);

  // Emptied, they leave no stream behind, even in place.
  ASSERT_EQ(notes->DeleteNote(note), 0);
  model->DeleteSummaryRanges();
  back.Type(u"!");
  ASSERT_EQ(back.Call(u"Save").ToLong(), 0);
  EXPECT_TRUE(GetStream(file, u"Note").empty());
  EXPECT_TRUE(GetStream(file, u"AbstractRange").empty());
}

TEST_F(DocumentStreamsTest, DriversTakeOnlyTheVersionsAndModesTheyRead) {
  Editor e(frame_);
  e.Type(u"text");
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  ASSERT_EQ(e.Control().SaveDocumentStorage(*root, 6, 0, nullptr, true), kDocOk);
  struct Case {
    int version;
    std::uint32_t flags;
    int raw;
  } loads[] = {{2, 0, kDocUnsupported}, {7, 0, kDocUnsupported}, {3, 1, kDocUnsupported}, {5, 2, kDocOk},
               {6, 1, kDocUnsupported}, {6, 4, kDocUnsupported}, {6, 15, kDocUnsupported}, {6, 0, kDocOk},
               {5, 0, kDocOk}};
  for (const Case& c : loads) {
    EXPECT_EQ(e.Control().LoadDocumentStorage(*root, c.version, c.flags, nullptr, true), c.raw)
        << c.version << "/" << c.flags;
    EXPECT_EQ(e.Control().LoadDocumentStorage(*root, c.version, c.flags, nullptr, false),
              c.raw == kDocOk ? 0 : kResultLoadFailed);
  }
  // The older record formats are written, and version 5; a fragment of
  // version 5 needs its one range as one of version 6 does.
  EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 5, 8, nullptr, true), kDocFragmentRanges);
  EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 5, 0, nullptr, false), 0);
  for (int type : {3, 4, 8, 9}) EXPECT_EQ(e.Control().SaveDocumentStorage(*root, type, 0, nullptr, false), 0) << type;
}

TEST_F(DocumentStreamsTest, AVersionFiveDocumentIsWrittenFromAConvertedCopyAndConvertedBackOnLoad) {
  Editor e(frame_);
  e.Type(u"abcdef");
  CTextStore& main = e.Main();
  EndARunAndAddAHorizontalRun(main);
  CMarkTagTable* tags = e.Control().GetDocumentModel()->GetMarkTags(1);
  ASSERT_NE(tags, nullptr);
  static_cast<void>(tags->AddOrMove(0, PositionOf(main, u'e'), u"at-e"));  // found by name below
  const std::u16string before = e.MainText();
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  ASSERT_EQ(e.Control().SaveDocumentStorage(*root, 5, 0, nullptr, true), kDocOk);
  // The document itself keeps its version-6 text.
  EXPECT_EQ(e.MainText(), before);
  EXPECT_EQ(Switch22(main, u'b'), 3u);
  EXPECT_GE(PositionOf(main, 71), 0);
  {
    // The stored text itself is version 5: read as version 6 the run is not ended.
    Editor raw(frame_);
    ASSERT_EQ(raw.Control().LoadDocumentStorage(*root, 6, 0, nullptr, true), kDocOk);
    EXPECT_EQ(Switch22(raw.Main(), u'b'), 2u);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadDocumentStorage(*root, 5, 0, nullptr, true), kDocOk);
  CTextStore& loaded = back.Main();
  EXPECT_EQ(PositionOf(loaded, 71), -1) << "version 5 has no horizontal run";
  EXPECT_LT(PositionOf(loaded, u'b'), PositionOf(loaded, u'1'));
  EXPECT_EQ(PositionOf(loaded, u'2') + 1, PositionOf(loaded, u'c'));
  EXPECT_EQ(Switch22(loaded, u'b'), 3u) << "the run's end is found again on loading";
  CMarkTagTable* marks = back.Control().GetDocumentModel()->GetMarkTags(0);
  ASSERT_NE(marks, nullptr);
  std::uint16_t key = 0;
  ASSERT_TRUE(marks->FindByName(u"at-e", key));
  std::int16_t store = -1;
  std::int32_t at = -1;
  ASSERT_TRUE(marks->GetPosition(key, store, at));
  EXPECT_EQ(store, 0);
  EXPECT_EQ(at, PositionOf(loaded, u'e')) << "the tag followed the shorter copy";
}

// The text store of the document page style's second decoration (the first
// holds the page-number format, which a save takes anew).
CTextStore* DecorationText(Editor& e) {
  CDocumentModel& model = *e.Control().GetDocumentModel();
  const std::uint16_t number = model.GetStyleTable()->DocumentPageStyle().Decorations[1].StoreNumber;
  CTextStore* store = nullptr;
  return model.GetTextStoreTable()->GetStore(number, store) ? store : nullptr;
}

// A page decoration's text saved in version 5 is written from a converted
// copy, as the main text is: stored, it has no horizontal run and no run
// end; the decoration keeps its own text; a version-5 load converts it back.
TEST_F(DocumentStreamsTest, APageDecorationsTextIsWrittenInVersionFiveAndConvertedBackOnLoad) {
  Editor e(frame_);
  e.Type(u"body");
  CTextStore* deco = DecorationText(e);
  ASSERT_NE(deco, nullptr);
  const std::u16string text = u"abcdef";
  ASSERT_EQ(deco->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
            static_cast<std::int32_t>(text.size()));
  EndARunAndAddAHorizontalRun(*deco);
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  ASSERT_EQ(e.Control().SaveDocumentStorage(*root, 5, 0, nullptr, true), kDocOk);
  // The document's own decoration keeps its version-6 text.
  ASSERT_EQ(DecorationText(e), deco);
  EXPECT_EQ(Switch22(*deco, u'b'), 3u);
  EXPECT_GE(PositionOf(*deco, 71), 0);
  {
    // Read as version 6, the stored text shows what version 5 holds.
    Editor raw(frame_);
    ASSERT_EQ(raw.Control().LoadDocumentStorage(*root, 6, 0, nullptr, true), kDocOk);
    CTextStore* stored = DecorationText(raw);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(PositionOf(*stored, 71), -1);
    EXPECT_EQ(Switch22(*stored, u'b'), 2u);
  }
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadDocumentStorage(*root, 5, 0, nullptr, true), kDocOk);
  CTextStore* loaded = DecorationText(back);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PositionOf(*loaded, u'2') + 1, PositionOf(*loaded, u'c'));
  EXPECT_EQ(Switch22(*loaded, u'b'), 3u) << "the run's end is found again on loading";
}

// A seventh-generation file (stream version 5) inserted at the caret by name
// goes in converted as its load converts it: the run's end is found again and
// the horizontal run the save flattened stays its text.
TEST_F(DocumentStreamsTest, AnInsertedSeventhGenerationFileIsConvertedAsItsLoadConvertsIt) {
  const std::filesystem::path file = folder_ / "older.ofw";
  {
    Editor e(frame_);
    e.Type(u"abcdef");
    EndARunAndAddAHorizontalRun(e.Main());
    e.Control().GetLayoutManager()->Reset();  // written behind the engine's back
    ASSERT_EQ(e.SaveAsType(file, 70), 0);
  }
  struct Case {
    const char* what;
    std::u16string own;  // the target's text; the file goes in before the caret's line, the first
    std::u16string expected;
  } cases[] = {{"an empty document", u"", u"ab12cdef"}, {"a document of its own", u"zz", u"ab12cdef\nzz"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor target(frame_);
    target.Type(c.own);
    ASSERT_EQ(target.Control().SetEditMode(1), 1);
    MacroValue edit = target.Get(u"Edit");
    ASSERT_EQ(edit.Type(), kMacroObject);
    ASSERT_EQ(CallMember(*edit.payload.object, u"InsertFile", {U16(file)}).ToLong(), 0);
    CTextStore& main = target.Main();
    const std::u16string text = target.MainText();
    EXPECT_EQ(text.find(c.expected), 0u) << std::string(text.begin(), text.end());
    EXPECT_EQ(PositionOf(main, 71), -1) << "version 5 has no horizontal run";
    EXPECT_EQ(Switch22(main, u'b'), 3u) << "the run's end is found again on the way in";
  }
}

// A range saved by name as a seventh-generation file is written from its
// converted copy, as a whole document is: stored, it has no horizontal run
// and no run end; the document keeps its own text; the file loads back
// converted.
TEST_F(DocumentStreamsTest, ARangeSavedAsASeventhGenerationFileIsWrittenConverted) {
  const std::filesystem::path file = folder_ / "range.ofw";
  Editor e(frame_);
  e.Type(u"abcdef");
  CTextStore& main = e.Main();
  EndARunAndAddAHorizontalRun(main);
  e.Control().GetLayoutManager()->Reset();  // written behind the engine's back
  const std::u16string before = e.MainText();
  MacroValue edit = e.Get(u"Edit");
  ASSERT_EQ(edit.Type(), kMacroObject);
  static_cast<void>(CallMember(*edit.payload.object, u"SelectAll", {1, 0}));  // its answer is the range made
  MacroValue ranges = e.Get(u"Ranges");
  ASSERT_EQ(ranges.Type(), kMacroObject);
  MacroValue range = CallMember(*ranges.payload.object, u"Add", {});
  ASSERT_EQ(range.Type(), kMacroObject);
  ASSERT_EQ(CallMember(*range.payload.object, u"SaveAs", {U16(file), Arg(), Arg(), Arg(), 70}).ToLong(), 0);
  EXPECT_EQ(e.MainText(), before) << "the document keeps its version-6 text";
  EXPECT_EQ(Switch22(main, u'b'), 3u);
  std::shared_ptr<Storage> root;
  ASSERT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  {
    Editor raw(frame_);
    ASSERT_EQ(raw.Control().LoadDocumentStorage(*root, 6, 0, nullptr, true), kDocOk);
    EXPECT_EQ(PositionOf(raw.Main(), 71), -1) << "version 5 has no horizontal run";
    EXPECT_EQ(Switch22(raw.Main(), u'b'), 2u) << "nor a run's end";
  }
  root.reset();
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::u16string text = back.MainText();
  EXPECT_EQ(text.find(u"ab12cdef"), 0u) << std::string(text.begin(), text.end());
  EXPECT_EQ(Switch22(back.Main(), u'b'), 3u) << "found again on loading";
}

TEST_F(DocumentStreamsTest, AFragmentSaveNeedsExactlyOneRange) {
  Editor e(frame_);
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  e.Type(u"abcdef");
  e.Control().GetLayoutManager()->Reset();  // typed behind the engine's back
  ASSERT_EQ(e.Control().SetEditMode(1), 1);
  CEditCaret& caret = *e.Control().GetEditCaret();
  for (std::int32_t ranges : {0, 2}) {
    for (std::int32_t from = 0; from < 3 * ranges; from += 3) {
      ASSERT_EQ(caret.SetLocation(from, 0, CEditCaret::kPlaceAgain), 1);
      ASSERT_EQ(caret.StartRange(kUnitCharacter), 1);
      ASSERT_EQ(caret.SetLocation(from + 2, 0, CEditCaret::kPlaceAgain), 1);
      caret.FollowOpenRange();
      ASSERT_TRUE(caret.HasOpenRange()) << from;
      ASSERT_EQ(caret.EndRange(0), 1) << from;
    }
    ASSERT_EQ(caret.RangeListCount(), ranges);
    EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 6, 8, nullptr, true), kDocFragmentRanges) << ranges;
    EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 6, 8, nullptr, false), kResultLoadFailed) << ranges;
  }
  // Nothing of the document was written.
  std::vector<ElementStat> elements;
  ASSERT_EQ(root->EnumElements(&elements), S_OK);
  EXPECT_TRUE(elements.empty());
}

TEST_F(DocumentStreamsTest, TheSavedFileCarriesItsCreatorTitleAndTagNames) {
  const std::filesystem::path file = folder_ / "props.omd";
  Editor e(frame_);
  e.Type(u"text");
  ASSERT_EQ(e.Call(u"SaveAs", {U16(file), std::u16string(70, u'T'), u"", u"key"}).ToLong(), 0);
  FileProperties props = PropertiesOf(file);
  std::u16string creator;
  std::u16string title;
  std::u16string keyword;
  std::int32_t kind = 0;
  std::vector<std::u16string> names;
  ASSERT_TRUE(props.GetString(CFileTransfer::kPropCreator, creator));
  ASSERT_TRUE(props.GetString(CDocFile::kPropTitle, title));
  ASSERT_TRUE(props.GetString(CDocFile::kPropKeyword, keyword));
  ASSERT_TRUE(props.GetInt(CDocFile::kPropSummaryKind, kind));
  EXPECT_EQ(creator, u"OV Mavo");
  EXPECT_EQ(title, std::u16string(60, u'T'));
  EXPECT_EQ(keyword, u"key");
  EXPECT_EQ(kind, 2);
  EXPECT_FALSE(props.GetStrings(CDocFile::kPropMarkTagNames, names));
  Bytes version;
  ASSERT_TRUE(props.GetBytes(CDocFile::kPropVersionRecord, version));
  ASSERT_EQ(version.size(), 16u);
  EXPECT_EQ(version[2] | (version[3] << 8), 0x1801);

  CMarkTagTable* tags = e.Control().GetDocumentModel()->GetMarkTags(1);
  ASSERT_NE(tags, nullptr);
  // set-up; the checks below read the outcome
  static_cast<void>(tags->AddOrMove(0, 1, u"beta"));
  // set-up; the checks below read the outcome
  static_cast<void>(tags->AddOrMove(0, 2, u"alpha"));
  ASSERT_EQ(e.Call(u"Save").ToLong(), 0);
  props = PropertiesOf(file);
  ASSERT_TRUE(props.GetStrings(CDocFile::kPropMarkTagNames, names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"beta"}));
  // The title stays the file's own.
  ASSERT_TRUE(props.GetString(CDocFile::kPropTitle, title));
  EXPECT_EQ(title, std::u16string(60, u'T'));
}

TEST_F(DocumentStreamsTest, ADocumentIsWrittenOnlyUnderItsOwnExtensions) {
  const std::filesystem::path text = folder_ / "report.txt";
  std::ofstream(text) << "plain";
  Editor e(frame_);
  e.Type(u"text");
  struct Case {
    std::string name;
    std::int32_t result;
  } cases[] = {
      {"report.txt", kResultSaveFailed}, {"report", kResultSaveFailed}, {"report.omd", 0},
      {"REPORT.OFW", 0},                 {"report.omt", kResultSaveFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(e.Call(u"SaveAs", {U16(folder_ / c.name)}).ToLong(), c.result) << c.name;
    EXPECT_EQ(std::filesystem::exists(folder_ / c.name), c.result == 0 || c.name == "report.txt") << c.name;
  }
  std::ifstream in(text);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "plain");
  // A template goes under a template's extension and opens as a new document.
  EXPECT_EQ(e.Call(u"SaveAs", {U16(folder_ / "form.omd"), u"", u"", u"", u"MavoV8.0Template"}).ToLong(),
            kResultSaveFailed);
  ASSERT_EQ(e.Call(u"SaveAs", {U16(folder_ / "form.omt"), u"", u"", u"", u"MavoV8.0Template"}).ToLong(), 0);
  FileProperties props = PropertiesOf(folder_ / "form.omt");
  Bytes version;
  EXPECT_FALSE(props.GetBytes(CDocFile::kPropVersionRecord, version));
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(folder_ / "form.omt")}).ToLong(), 0);
  EXPECT_EQ(back.MainText(), u"text");
  EXPECT_EQ(back.Text(back.Get(u"FullName")), u"");
}

TEST(DocFileTitle, TitlesAreCutAtSixtyBytesBetweenCharacters) {
  struct Case {
    std::u16string title;
    std::u16string stored;
  } cases[] = {
      {std::u16string(70, u'a'), std::u16string(60, u'a')},
      {std::u16string(60, u'a'), std::u16string(60, u'a')},
      // The 60th byte would be the first of a double-byte character.
      {std::u16string(59, u'a') + u"あい", std::u16string(59, u'a')},
      {std::u16string(58, u'a') + u"あい", std::u16string(58, u'a') + u"あ"},
      {u"短い題", u"短い題"},
  };
  for (const Case& c : cases) EXPECT_EQ(CDocFile::CutTitle(c.title), c.stored);
}

TEST_F(DocumentStreamsTest, TheCreatorOfAFileDecidesWhetherItIsRead) {
  struct Case {
    const char* what;
    std::u16string creator;
    std::int32_t version;
    Bytes record;
    std::int32_t result;
  } cases[] = {
      {"current release", u"OV Mavo", 8, {0, 0, 1, 0, 0x00, 0x08}, 0},
      {"current release with other words", u"OV Mavo", 8, {0, 0, 1, 0, 0x01, 0x08}, 0x101085C},
      {"unknown release", u"OV Mavo", 9, {0, 0, 1, 0, 0x00, 0x08}, 0x101085C},
      // The fifth generation's converter hands it to the record-format driver, not written yet.
      {"older release", u"OV Mavo", 5, {}, kResultLoadFailed},
      // Its texts are converted on loading.
      {"previous release", u"OV Mavo", 7, {}, 0},
      {"another program", u"Elsewhere", 1, {}, kResultLoadFailed},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder_ / "creator.omd";
    {
      Editor e(frame_);
      e.Type(u"text");
      ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    }
    {
      std::shared_ptr<Storage> root;
      ASSERT_EQ(OpenCompoundFile(file, kWrite, &root), S_OK);
      FileProperties props;
      ASSERT_EQ(props.Read(*root), S_OK);
      props.SetString(CFileTransfer::kPropCreator, c.creator);
      props.SetInt(CFileTransfer::kPropCreatorVersion, c.version);
      props.SetBytes(CFileTransfer::kPropConversionRecord, c.record);
      ASSERT_EQ(props.Write(*root), S_OK);
      ASSERT_EQ(root->Commit(), S_OK);
    }
    Editor back(frame_);
    EXPECT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), c.result) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
