// What a document file carries beside its text: the tool box, the merge data
// source's name, the HTML settings, the page picture and the sidenote blocks.
// Each goes the way a user goes: saved by SaveAs, loaded by Load, compared
// byte for byte in the file.

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/side_streams.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/docfile/tests/side_storage_files.h"
#include "editor-control/docfile/toolbox_storage.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "platform/graphics/picture_descriptor.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/write_faults.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mavo::ovmavo {
namespace {

using oldformat::CRecordCodec;


void PutProperty(Editor& e, std::u16string_view name, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  ASSERT_EQ(MacroPutProperty(e.Doc(), name, v), S_OK);
}

void PutProperty(Editor& e, std::u16string_view name, std::u16string_view value) {
  MacroStringRef s;
  s.AppendChars(value.data(), static_cast<std::uint32_t>(value.size()));
  MacroValue v;
  v.SetString(s);
  ASSERT_EQ(MacroPutProperty(e.Doc(), name, v), S_OK);
}

class SideStoragesTest : public DocumentFileTest {
 protected:
  std::filesystem::path SavedDocument(const std::string& name) {
    const std::filesystem::path file = folder_ / name;
    Editor e(frame_);
    e.Type(u"side");
    EXPECT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
    return file;
  }
};

// ---- Tool box ---------------------------------------------------------------------

TEST_F(SideStoragesTest, AToolBoxSurvivesALoadAndASaveAsElsewhereAndGoesWithTheNextDocument) {
  const std::filesystem::path withBox = SavedDocument("box.omd");
  PutToolbox(withBox);
  const std::filesystem::path plain = SavedDocument("plain.omd");
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(withBox)}).ToLong(), 0);
  const std::filesystem::path copy = folder_ / "box-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  ExpectPutToolbox(*Open(copy));
  // The next document has none: the first one's goes, and no save brings it back.
  ASSERT_EQ(e.Call(u"Load", {U16(plain)}).ToLong(), 0);
  const std::filesystem::path second = folder_ / "plain-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(second)}).ToLong(), 0);
  EXPECT_FALSE(HasElement(*Open(second), u"Toolbox"));
}

// Record 42: value 7, 26 items; item 1 without data, item 26 with data and object data.
Bytes OldToolboxRecord() {
  Bytes record = {7, 0, 26, 0};
  for (int i = 1; i <= 26; ++i) {
    record.insert(record.end(), {static_cast<std::uint8_t>(i), 0});
    const Bytes a = Field(static_cast<std::uint8_t>(i));
    const Bytes b = Field(static_cast<std::uint8_t>(0x80 + i));
    record.insert(record.end(), a.begin(), a.end());
    record.insert(record.end(), b.begin(), b.end());
    if (i == 26) {
      record.insert(record.end(), {2, 0, 0, 0, 'x', 'y', 1, 0, 0, 0, 'z'});
    } else {
      record.insert(record.end(), {0, 0, 0, 0, 0, 0, 0, 0});
    }
  }
  return record;
}


TEST_F(SideStoragesTest, TheOlderToolBoxRecordConvertsBothWaysWithItemTwentySixInToolBox0001A) {
  std::shared_ptr<Storage> records;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &records), S_OK);
  const Bytes record = OldToolboxRecord();
  PutStream(*records, RecordName(42), record);
  CRecordCodec codec(nullptr);
  CKeptToolbox kept;
  ASSERT_EQ(kept.ConvertOldToolbox(codec, *records), 1);

  std::shared_ptr<Storage> document;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &document), S_OK);
  ASSERT_EQ(kept.SaveToolbox(*document), 1);
  std::shared_ptr<Storage> toolbox;
  ASSERT_EQ(document->OpenStorage(u"Toolbox", kRead, &toolbox), S_OK);
  const Bytes info = StreamBytes(*toolbox, u"ToolboxInfo");
  ASSERT_EQ(info.size(), 6u + 26u * 98u);
  EXPECT_EQ(Bytes(info.begin(), info.begin() + 6), (Bytes{0, 1, 0, 7, 0, 26}));
  std::shared_ptr<Storage> first;
  ASSERT_EQ(toolbox->OpenStorage(u"ToolBox00001", kRead, &first), S_OK);
  EXPECT_FALSE(HasElement(*first, u"ToolboxData"));
  std::shared_ptr<Storage> last;
  ASSERT_EQ(toolbox->OpenStorage(u"ToolBox0001A", kRead, &last), S_OK);
  EXPECT_EQ(StreamBytes(*last, u"ToolboxData"), (Bytes{0, 0, 0, 2, 'x', 'y'}));
  EXPECT_EQ(StreamBytes(*last, u"ToolboxObjectData"), (Bytes{0, 0, 0, 1, 'z'}));

  // Written back: the record as it was, the empty item with length 0.
  std::shared_ptr<Storage> out;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &out), S_OK);
  ASSERT_EQ(kept.WriteOldToolbox(codec, *out), 1);
  EXPECT_EQ(StreamBytes(*out, RecordName(42)), record);
}

TEST_F(SideStoragesTest, DamagedToolBoxesKeepNothingAndLeaveNoHalfRecord) {
  CRecordCodec codec(nullptr);
  std::shared_ptr<Storage> records;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &records), S_OK);
  // A record that ends inside its second item.
  const Bytes record = OldToolboxRecord();
  PutStream(*records, RecordName(42), Bytes(record.begin(), record.begin() + 4 + 108 + 50));
  CKeptToolbox kept;
  EXPECT_EQ(kept.ConvertOldToolbox(codec, *records), -32);
  EXPECT_FALSE(kept.HasKept());
  // Neither does a record that claims more data than it holds.
  Bytes lying = {0, 0, 1, 0, 1, 0};
  lying.insert(lying.end(), 96, 0);
  lying.insert(lying.end(), {0xFF, 0xFF, 0xFF, 0x7F, 'a'});
  PutStream(*records, RecordName(42), lying);
  EXPECT_EQ(kept.ConvertOldToolbox(codec, *records), -32);
  EXPECT_FALSE(kept.HasKept());

  // A kept tool box whose info stream is short: -2, and no record 42 stays.
  const std::filesystem::path file = SavedDocument("short-info.omd");
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    std::shared_ptr<Storage> toolbox;
    ASSERT_EQ(root->CreateStorage(u"Toolbox", kCreate, &toolbox), S_OK);
    PutStream(*toolbox, u"ToolboxInfo", {0, 1, 0, 7, 0, 2, 0, 1});
    ASSERT_EQ(toolbox->Commit(), S_OK);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  ASSERT_EQ(kept.LoadToolbox(*Open(file)), 1);
  std::shared_ptr<Storage> out;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &out), S_OK);
  EXPECT_EQ(kept.WriteOldToolbox(codec, *out), -2);
  EXPECT_FALSE(HasElement(*out, RecordName(42)));
  // The failed write keeps the tool box for the next save.
  EXPECT_TRUE(kept.HasKept());
}

// A failed write of record 42, at its head or inside an item, fails the older
// format's save with -3, leaves no half record and keeps the tool box for the
// next save, which writes it whole.
TEST_F(SideStoragesTest, AFailedToolBoxRecordWriteFailsTheSaveAndLeavesNoRecord) {
  const std::filesystem::path file = SavedDocument("box-write.omd");
  PutToolbox(file);
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  for (const std::uint32_t passing : {0u, 1u}) {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateFailingMemoryCompoundFile(RecordName(42), passing, &root), S_OK);
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), -3) << passing;
    EXPECT_FALSE(HasElement(*root, RecordName(42))) << passing;
  }
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &root), S_OK);
  ASSERT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), 1);
  const Bytes box = StreamBytes(*root, RecordName(42));
  ASSERT_GE(box.size(), 4u);
  EXPECT_EQ(Bytes(box.begin(), box.begin() + 4), (Bytes{7, 0, 1, 0}));
}

// ---- Merge data name -------------------------------------------------------------------

TEST_F(SideStoragesTest, TheMergeDataNameIsKeptAsReadAndTheOlderRecordOnlyWhenItsFirstWordIsOne) {
  const std::filesystem::path file = SavedDocument("merge.omd");
  Bytes name = {0, 2, 0, 5};
  for (int i = 0; i < 3000; ++i) name.push_back(static_cast<std::uint8_t>(i * 7));
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    PutStream(*root, u"MergeDataName", name);
    ASSERT_EQ(root->Commit(), S_OK);
  }
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
  // The name is the merge feature's: a block that cannot be written leaves
  // the head and the save goes on; a head that cannot be written fails the
  // save and leaves no stream.
  CDocFile& docFile = *e.Control().GetDocument()->GetDocFile();
  std::shared_ptr<Storage> blockFails;
  ASSERT_EQ(CreateFailingMemoryCompoundFile(u"MergeDataName", 1, &blockFails), S_OK);
  EXPECT_TRUE(docFile.SaveToStorage(*blockFails));
  EXPECT_EQ(StreamBytes(*blockFails, u"MergeDataName"), (Bytes{0, 2, 0, 5}));
  std::shared_ptr<Storage> headFails;
  ASSERT_EQ(CreateFailingMemoryCompoundFile(u"MergeDataName", 0, &headFails), S_OK);
  EXPECT_FALSE(docFile.SaveToStorage(*headFails));
  EXPECT_FALSE(HasElement(*headFails, u"MergeDataName"));
  // The name is still held: the next save writes it whole.
  const std::filesystem::path copy = folder_ / "merge-copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  EXPECT_EQ(StreamBytes(*Open(copy), u"MergeDataName"), name);

  // The older record: read whole with both words 1, written back without them.
  CRecordCodec codec(nullptr);
  std::shared_ptr<Storage> records;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &records), S_OK);
  PutStream(*records, RecordName(31), {'d', 'a', 't', 'a'});
  CMergeDataName kept;
  ASSERT_EQ(kept.LoadOldMergeDataName(codec, *records), 1);
  EXPECT_EQ(kept.Word(0), 1);
  EXPECT_EQ(kept.Word(1), 1);
  std::shared_ptr<Storage> out;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &out), S_OK);
  ASSERT_EQ(kept.SaveOldMergeDataName(codec, *out), 1);
  EXPECT_EQ(StreamBytes(*out, RecordName(31)), (Bytes{'d', 'a', 't', 'a'}));
  // A name whose first word is not 1 has no older record.
  ASSERT_EQ(kept.LoadMergeDataName(*Open(copy)), 1);
  std::shared_ptr<Storage> none;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &none), S_OK);
  ASSERT_EQ(kept.SaveOldMergeDataName(codec, *none), 1);
  EXPECT_FALSE(HasElement(*none, RecordName(31)));
  // A stream too short for its two words fails the load and keeps nothing.
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    PutStream(*root, u"MergeDataName", {0, 1, 0});
    ASSERT_EQ(root->Commit(), S_OK);
  }
  EXPECT_EQ(kept.LoadMergeDataName(*Open(file)), -32);
  EXPECT_FALSE(kept.HasBlock());
}

// ---- The older format ------------------------------------------------------------------

TEST_F(SideStoragesTest, AnOlderFileCarriesTheToolBoxMergeNameAndPageIntoItsRecordsAndBack) {
  const std::filesystem::path file = SavedDocument("all.omd");
  PutToolbox(file);
  {
    const std::shared_ptr<Storage> root = Open(file, kWrite);
    PutStream(*root, u"MergeDataName", {0, 1, 0, 5, 'n', 'a', 'm', 'e'});
    ASSERT_EQ(root->Commit(), S_OK);
  }
  const std::filesystem::path old = folder_ / "all.obw";
  {
    Editor e(frame_);
    ASSERT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), 0);
    ASSERT_EQ(SaveAsWithPicture(e, old, true, 1, 60), 0);
    EXPECT_EQ(e.Get(u"VisualListPage").ToLong(), 1);
  }
  {
    const std::shared_ptr<Storage> records = Open(old);
    const Bytes box = StreamBytes(*records, RecordName(42));
    ASSERT_GE(box.size(), 4u);
    EXPECT_EQ(Bytes(box.begin(), box.begin() + 4), (Bytes{7, 0, 1, 0}));
    EXPECT_EQ(StreamBytes(*records, RecordName(31)), (Bytes{'n', 'a', 'm', 'e'}));
    const Bytes picture = StreamBytes(*records, RecordName(36));
    ASSERT_GT(picture.size(), 76u);
    const std::uint32_t total = picture[0] | (picture[1] << 8) | (picture[2] << 16) | (picture[3] << 24);
    EXPECT_EQ(total, picture.size()) << "pixels + 72, the whole record";
    EXPECT_EQ(Bytes(picture.begin() + 4, picture.begin() + 8), (Bytes{'B', 'M', 'D', 'V'}));
  }
  // Read back in a control that never held them, and carried on into the current format.
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(old)}).ToLong(), 0);
  const std::filesystem::path back = folder_ / "all-back.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(back)}).ToLong(), 0);
  const std::shared_ptr<Storage> root = Open(back);
  ExpectPutToolbox(*root);
  EXPECT_EQ(StreamBytes(*root, u"MergeDataName"), (Bytes{0, 1, 0, 1, 'n', 'a', 'm', 'e'}));
}

// ---- HTML settings -------------------------------------------------------------------

TEST_F(SideStoragesTest, HtmlSettingsWriteOnlyWhatDiffersComeBackOnLoadAndLeaveNoStaleStream) {
  const std::filesystem::path file = folder_ / "html.omd";
  {
    Editor e(frame_);
    e.Type(u"web");
    PutProperty(e, u"xovHtmlBackImageFileName", u"背景");
    PutProperty(e, u"xovHtmlSaveKind", 0);
    PutProperty(e, u"xovHtmlUploadKind", 1);
    PutProperty(e, u"xovHtmlExpressKind", 3);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  const Bytes expected = {0, 0, 0, 1, 0, 0, 0, 1,
                          0, 1, 0, 0, 0, 2, 0x80, 0xCC, 0x66, 0x6F,  // id 1: two units, big-endian
                          0, 3, 0, 0, 0, 4, 0, 0, 0, 0,              // id 3: SaveKind 0
                          0, 7, 0, 0, 0, 4, 0, 0, 0, 3,              // id 7: ExpressKind 3
                          0xFF, 0xFF, 0, 0, 0, 0};
  EXPECT_EQ(StreamBytes(*Open(file), u"HtmlAdditionalData"), expected);

  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(back.Text(back.Get(u"xovHtmlBackImageFileName")), u"背景");
  EXPECT_EQ(back.Get(u"xovHtmlSaveKind").ToLong(), 0);
  EXPECT_EQ(back.Get(u"xovHtmlUploadKind").ToLong(), 1);
  EXPECT_EQ(back.Get(u"xovHtmlExpressKind").ToLong(), 3);

  // All back at their defaults: the stream goes, and the next load does not bring them back.
  PutProperty(back, u"xovHtmlBackImageFileName", u"");
  PutProperty(back, u"xovHtmlSaveKind", 1);
  PutProperty(back, u"xovHtmlExpressKind", 1);
  ASSERT_EQ(back.Call(u"Save").ToLong(), 0);
  EXPECT_FALSE(HasElement(*Open(file), u"HtmlAdditionalData"));
  ASSERT_EQ(back.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor third(frame_);
  ASSERT_EQ(third.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(third.Get(u"xovHtmlExpressKind").ToLong(), 1);
}

TEST_F(SideStoragesTest, AFileWithoutHtmlSettingsLoadsWithTheDefaultsNotTheLastFilesOnes) {
  const std::filesystem::path web = folder_ / "web.omd";
  const std::filesystem::path plain = SavedDocument("plain.omd");
  {
    Editor e(frame_);
    e.Type(u"web");
    PutProperty(e, u"xovHtmlBackImageFileName", u"背景");
    PutProperty(e, u"xovHtmlExpressKind", 3);
    ASSERT_EQ(e.Call(u"SaveAs", {U16(web)}).ToLong(), 0);
  }
  Editor e(frame_);
  ASSERT_EQ(e.Call(u"Load", {U16(web)}).ToLong(), 0);
  ASSERT_EQ(e.Get(u"xovHtmlExpressKind").ToLong(), 3);
  ASSERT_EQ(e.Call(u"Load", {U16(plain)}).ToLong(), 0);
  EXPECT_EQ(e.Text(e.Get(u"xovHtmlBackImageFileName")), u"");
  EXPECT_EQ(e.Get(u"xovHtmlExpressKind").ToLong(), 1);
  // Saved again, the plain document does not take on the other file's settings.
  const std::filesystem::path copy = folder_ / "copy.omd";
  ASSERT_EQ(e.Call(u"SaveAs", {U16(copy)}).ToLong(), 0);
  EXPECT_FALSE(HasElement(*Open(copy), u"HtmlAdditionalData"));
}

TEST_F(SideStoragesTest, DamagedHtmlSettingsFailTheLoadWithoutReadingPastTheStream) {
  struct Case {
    const char* what;
    Bytes stream;
  };
  const Case cases[] = {
      {"a string longer than the stream", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 0, 'a'}},
      {"an unknown item", {0, 0, 0, 1, 0, 0, 0, 1, 0, 9, 0, 0, 0, 4, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"no end item", {0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0}},
      {"a number of the wrong length", {0, 0, 0, 1, 0, 0, 0, 1, 0, 3, 0, 0, 0, 2, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = SavedDocument("bad-html.omd");
    {
      const std::shared_ptr<Storage> root = Open(file, kWrite);
      PutStream(*root, u"HtmlAdditionalData", c.stream);
      ASSERT_EQ(root->Commit(), S_OK);
    }
    Editor e(frame_);
    EXPECT_EQ(e.Call(u"Load", {U16(file)}).ToLong(), kLoadFailed);
  }
}

// ---- Page picture --------------------------------------------------------------------

TEST_F(SideStoragesTest, APagePictureIsWrittenWithVisualReadBackAndDroppedBySaveAsWithoutIt) {
  const std::filesystem::path file = folder_ / "visual.omd";
  Editor e(frame_);
  e.Type(u"picture");
  ASSERT_EQ(SaveAsWithPicture(e, file, true, 1), 0);
  EXPECT_EQ(e.Get(u"VisualListPage").ToLong(), 1);
  const Bytes stream = StreamBytes(*Open(file), u"VisualList");
  ASSERT_GT(stream.size(), 80u);
  const std::uint32_t pixels = ReadBE32(&stream[76]);
  EXPECT_EQ(ReadBE32(&stream[0]), pixels + 80);  // 24-bit: no palette
  EXPECT_EQ(stream.size(), pixels + 80u);
  EXPECT_EQ(Bytes(stream.begin() + 4, stream.begin() + 8), (Bytes{'B', 'M', 'D', 'V'}));
  EXPECT_EQ(ReadBE32(&stream[8]), 1u);
  EXPECT_EQ(stream[14], 24);                       // colour format
  EXPECT_EQ(ReadBE32(&stream[12 + 44]), 0u);       // palette flag
  // A blank paper is white; the text leaves some darker pixels on it.
  bool dark = false;
  for (std::size_t i = 80; i < stream.size(); ++i) dark = dark || stream[i] < 0x80;
  EXPECT_TRUE(dark);

  ASSERT_EQ(e.Call(u"Close").ToLong(), 0);  // lets go of the file for the next document to edit
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  EXPECT_EQ(back.Get(u"VisualListPage").ToLong(), 1);
  // Save writes the document's own page again; SaveAs without Visual drops the target's.
  back.Type(u" more");
  ASSERT_EQ(back.Call(u"Save").ToLong(), 0);
  EXPECT_EQ(ReadBE32(&StreamBytes(*Open(file), u"VisualList")[8]), 1u);
  ASSERT_EQ(SaveAsWithPicture(back, file, false, 0), 0);
  EXPECT_FALSE(HasElement(*Open(file), u"VisualList"));
  // A page the document does not have fails the save and leaves no half stream.
  const std::filesystem::path beyond = folder_ / "beyond.omd";
  EXPECT_NE(SaveAsWithPicture(back, beyond, true, 40), 0);
}

class EightBitPage final : public PagePictureSource {
 public:
  bool GetPagePicture(std::int32_t page, PagePicture& out) override {
    pages.push_back(page);
    out.descriptor = PictureDescriptor{};
    out.descriptor.colourFormat = 8;
    out.descriptor.width = 4;
    out.descriptor.height = 2;
    out.pixels.assign(8, 0x11);
    out.palette.assign(1024, 0x22);
    return true;
  }
  std::vector<std::int32_t> pages;
};

TEST_F(SideStoragesTest, APaletteFollowsThePixelsAndTheOlderRecordHasNeitherPageNorPalette) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateTemporaryCompoundFile(kCreate, &root), S_OK);
  EightBitPage source;
  VisualListSave save;
  save.flags = CDocFile::kFlagVisual;
  save.requestedPage = 3;
  std::int32_t page = 0;
  ASSERT_EQ(SaveVisualList(*root, save, source, page), 1);
  EXPECT_EQ(page, 3);
  const Bytes stream = StreamBytes(*root, u"VisualList");
  ASSERT_EQ(stream.size(), 80u + 8u + 1024u);
  EXPECT_EQ(ReadBE32(&stream[0]), 8u + 1024u + 80u);
  EXPECT_EQ(ReadBE32(&stream[12 + 44]), 1u);
  EXPECT_EQ(stream[80], 0x11);
  EXPECT_EQ(stream[88], 0x22);

  CRecordCodec codec(nullptr);
  ASSERT_EQ(SaveOldVisualList(codec, *root, save, source, page), 1);
  const Bytes record = StreamBytes(*root, RecordName(36));
  ASSERT_EQ(record.size(), 72u + 8u);
  EXPECT_EQ(record[0], 8 + 72);  // little-endian
  EXPECT_EQ(Bytes(record.begin() + 4, record.begin() + 8), (Bytes{'B', 'M', 'D', 'V'}));
  EXPECT_EQ(record[10], 8);  // colour format
  EXPECT_EQ(record[68], 8);  // pixel bytes
  // No Visual: no page, and the older record goes as well.
  save.flags = 0;
  ASSERT_EQ(SaveOldVisualList(codec, *root, save, source, page), 1);
  EXPECT_FALSE(HasElement(*root, RecordName(36)));
  EXPECT_EQ(source.pages, (std::vector<std::int32_t>{3, 3}));
}

// ---- Sidenotes -------------------------------------------------------------------

TEST_F(SideStoragesTest, SidenoteBlocksTravelInTheirChunkedStreamAndGoWhenEmpty) {
  const std::filesystem::path file = folder_ / "sidenotes.omd";
  const Bytes zado = {1, 2, 3, 4, 5};
  Bytes cell(300);
  for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = static_cast<std::uint8_t>(i);
  {
    Editor e(frame_);
    e.Type(u"notes");
    CControlDataBlocks& blocks = e.Control().DataBlocks();
    ASSERT_TRUE(blocks.Create(kDataBlockZado));
    ASSERT_EQ(blocks.Append(zado.size(), zado.data()), zado.size());
    ASSERT_TRUE(blocks.Create(kDataBlockCell));
    ASSERT_EQ(blocks.Append(cell.size(), cell.data()), cell.size());
    blocks.Close();
    ASSERT_EQ(e.Call(u"SaveAs", {U16(file)}).ToLong(), 0);
  }
  {
    // Each block is a chunk headed by its id, a zero word and its length, all big-endian.
    const Bytes stored = StreamBytes(*Open(file), u"Prism-Sidenote");
    const Bytes first = {'P', 'r', 's', 'm', 0, 0, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
    const Bytes second = {'C', 'e', 'l', 'l', 0, 0, 0, 0, 0, 0, 0x01, 0x2C, 0, 1, 2};
    EXPECT_NE(std::search(stored.begin(), stored.end(), first.begin(), first.end()), stored.end());
    EXPECT_NE(std::search(stored.begin(), stored.end(), second.begin(), second.end()), stored.end());
  }
  Editor back(frame_);
  ASSERT_EQ(back.Call(u"Load", {U16(file)}).ToLong(), 0);
  CControlDataBlocks& blocks = back.Control().DataBlocks();
  ASSERT_EQ(blocks.LengthOf(kDataBlockZado), 5);
  ASSERT_EQ(blocks.LengthOf(kDataBlockCell), 300);
  Bytes read(300);
  ASSERT_TRUE(blocks.Select(kDataBlockCell));
  EXPECT_EQ(blocks.Read(0, read.size(), read.data()), 300u);
  EXPECT_EQ(read, cell);
  // A document without blocks brings none, and keeps none of the last one's.
  const std::filesystem::path plain = SavedDocument("no-sidenotes.omd");
  {
    Editor other(frame_);
    CControlDataBlocks& held = other.Control().DataBlocks();
    ASSERT_TRUE(held.Create(kDataBlockZado));
    ASSERT_EQ(held.Append(zado.size(), zado.data()), zado.size());
    held.Close();
    ASSERT_EQ(other.Call(u"Load", {U16(plain)}).ToLong(), 0);
    EXPECT_EQ(held.LengthOf(kDataBlockZado), -1);
  }
  // Without blocks the stream an earlier save left goes.
  blocks.Clear();
  ASSERT_EQ(back.Call(u"Save").ToLong(), 0);
  EXPECT_FALSE(HasElement(*Open(file), u"Prism-Sidenote"));
}

}  // namespace
}  // namespace mavo::ovmavo
