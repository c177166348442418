// Index entries and style data moved alone between a document and another
// file: the other file's creator decides the format, the format the route.

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/style_file_object.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/partial_transfer.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace mavo::ovmavo {
namespace {

using namespace platform;

// STGM_CREATE replaces a file already at the path, which lets one test write the same name again
// for case after case.
constexpr std::uint32_t kCreate = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

// Binary mode keeps line ends as they are on disk, so two results can be compared byte for byte. A
// file that cannot be opened gives an empty string, not a failure.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A compound file described by a creator and its version or kind word; no
// creator leaves it without a description.
void WriteDescribed(const std::filesystem::path& path, const char16_t* creator, std::optional<std::int32_t> word) {
  // Opened for exclusive use, so the storage has to be let go before a test can open the file;
  // that happens when root leaves scope on return.
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateCompoundFile(path, kCreate, &root), S_OK);
  // Without a creator the word is ignored too, and no property set is written at all.
  if (creator) {
    FileProperties props;
    props.SetString(CFileTransfer::kPropCreator, creator);
    if (word) props.SetInt(CFileTransfer::kPropCreatorVersion, *word);
    ASSERT_EQ(props.Write(*root), S_OK);
  }
  ASSERT_EQ(root->Commit(), S_OK);
}

// The style table's side as the transfer reaches it: each call counted.
struct CountingStreams : StyleFileStreams {
  int ReadStreams(Storage&, int kind) override {
    // Noted before the answer is given, so a call that reports failure is counted like one that
    // succeeds.
    reads.push_back(kind);
    return answer;
  }
  int WriteStreams(Storage&, int kind) override {
    writes.push_back(kind);
    return answer;
  }
  std::vector<int> reads;
  std::vector<int> writes;
  // With 1 the transfer succeeds; the last test sets a negative number here to make the streams
  // fail.
  int answer = 1;
};

// For the creator "OV Mavo" the listed words 3, 4, 5, 7 and 8 give the word less 2, so 7 gives 5,
// while 9 or no word gives 24. A file with no creator is also taken as 24. "Unknown CDF" is
// accepted with 18 and refused with 17 when style data is asked for.
TEST(PartialTransfer, TheCreatorGivesTheFormatCode) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "mavo_partial_creator.pfs";
  struct Case {
    const char16_t* creator;
    std::optional<std::int32_t> word;
    int status;
    int code;
  } cases[] = {
      {u"OV Mavo", 3, 0, 1},    {u"OV Mavo", 4, 0, 2},      {u"OV Mavo", 5, 0, 3},
      {u"OV Mavo", 7, 0, 5},    {u"OV Mavo", 8, 0, 6},      {u"OV Mavo", 9, 0, 24},
      {u"OV Mavo", std::nullopt, 0, 24}, {u"Text", std::nullopt, 0, 18}, {u"Unknown CDF", 18, 0, 24},
      {u"Unknown CDF", 17, 4, -1}, {u"OV Corvel", 1, 4, -1}, {nullptr, std::nullopt, 0, 24},
  };
  for (const Case& c : cases) {
    WriteDescribed(file, c.creator, c.word);
    // Declared inside the loop so that the file is closed before the next case overwrites it and
    // before the final remove.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(file, STGM_READ | STGM_SHARE_DENY_WRITE, &root), S_OK);
    int code = -1;
    EXPECT_EQ(CPartialTransfer::ReadFormatCode(*root, partial_kind::kStyleData, code), c.status)
        << (c.creator ? std::string(c.creator, c.creator + std::char_traits<char16_t>::length(c.creator)) : "none");
    // A refused case has no code to compare; the -1 in its row is a filler.
    if (c.status == 0) {
      EXPECT_EQ(code, c.code);
    }
  }
  std::filesystem::remove(file);
}

TEST(PartialTransfer, EachKindTakesItsRoutePerCode) {
  // An empty table and an empty PartialData are enough, because the converters are only asked for
  // routes and move no data.
  CPageIndexLinkTable table;
  CIndexEntryConverter index(table);
  PartialData data;
  CStyleDataConverter style(data);
  // Zero means the converter has no route for that code. Index entries can be loaded from all the
  // listed codes but saved to 18 alone, whereas style data loads from 5, 6 and 24 and saves to 24
  // alone.
  struct Route {
    int code;
    int indexLoad;
    int indexSave;
    int styleLoad;
    int styleSave;
  } routes[] = {
      {1, 0x200, 0, 0, 0},          {2, 0x200, 0, 0, 0},      {3, 0x400, 0, 0, 0},
      {4, 0x400, 0, 0, 0},          {5, 0x400, 0, 0x400, 0},  {6, 0x400, 0, 0x400, 0},
      {18, 0x600, 0x600, 0, 0},     {24, 0x400, 0, 0x400, 0x400},
  };
  for (const Route& r : routes) {
    EXPECT_EQ(index.GetLoadRoute(r.code, 0, nullptr), r.indexLoad) << r.code;
    EXPECT_EQ(index.GetSaveRoute(r.code, 0, nullptr), r.indexSave) << r.code;
    EXPECT_EQ(style.GetLoadRoute(r.code, 0, nullptr), r.styleLoad) << r.code;
    EXPECT_EQ(style.GetSaveRoute(r.code, 0, nullptr), r.styleSave) << r.code;
  }
}

class PartialTransferTest : public DocumentFileTest {
 protected:
  // The table belongs to the editor's document model, so the reference must not be used after the
  // editor is gone.
  CPageIndexLinkTable& Index(Editor& e) { return *e.Control().GetDocumentModel()->GetPageIndexLinks(0); }
  // Takes the next free number from the table itself, so entries added one after another do not
  // clash. A failed add is reported by the EXPECT, yet the number is still returned.
  static std::int32_t AddEntry(CPageIndexLinkTable& table, std::u16string word, std::u16string reading) {
    IndexEntry entry;
    entry.number = table.NextEntryNumber();
    entry.word = std::move(word);
    entry.reading = std::move(reading);
    EXPECT_NE(table.AddEntry(entry), kNoIndexEntry);
    return entry.number;
  }
  // Reads the words a load has put in the file's list, which is separate from the document's own
  // entries. An empty result therefore means that nothing was loaded, even when the document has
  // entries.
  static std::vector<std::u16string> FileWords(CPageIndexLinkTable& table) {
    std::vector<std::u16string> words;
    const IndexListHead& head = table.Lists().Head(CPageIndexLinkTable::kFileSource);
    IndexEntry e;
    // Follows the links from the head to kNoIndexEntry. The limit of 20 words ends the walk if the
    // links should ever form a ring, so a test with more entries has to raise it.
    for (std::int16_t id = head.first; id != kNoIndexEntry && words.size() < 20; id = e.next) {
      if (!table.Lists().Read(CPageIndexLinkTable::kFileSource, id, e)) break;
      words.push_back(e.word);
    }
    return words;
  }
};

TEST_F(PartialTransferTest, IndexEntriesGoOutAsTextAndComeBackFromTextOrADocument) {
  Editor e(frame_);
  CPageIndexLinkTable& table = Index(e);
  AddEntry(table, u"momo", u"もも");
  AddEntry(table, u"nashi", u"なし");
  PartialData data;
  // PartialData holds a pointer to the table, so the table has to outlive the transfers that use
  // this data.
  data.indexEntries = &table;
  const std::filesystem::path text = folder_ / "entries.txt";
  {
    CPartialTransfer transfer(data);
    // No format is passed and the file does not exist yet; the transfer settles on text, as
    // FormatCode confirms below.
    EXPECT_EQ(transfer.Save(U16(text), std::nullopt, partial_kind::kIndexEntries, 0), 0);
    EXPECT_EQ(transfer.FormatCode(), format_code::kText);
    EXPECT_EQ(transfer.Route(), transfer_route::kByStream);
  }
  const std::string written = ReadAll(text);
  EXPECT_EQ(written.substr(0, 4), "momo");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "entries.BAK")) << "nothing was there to keep";
  {
    // The format is again left open, so this load has to recognise the text file that the save
    // above produced.
    CPartialTransfer transfer(data);
    EXPECT_EQ(transfer.Load(U16(text), std::nullopt, partial_kind::kIndexEntries, 0), 0);
    EXPECT_EQ(transfer.Route(), transfer_route::kByStream);
  }
  EXPECT_EQ(FileWords(table), (std::vector<std::u16string>{u"momo", u"nashi"}));

  // Saved again: the first file is kept beside it as "BAK".
  table.Lists().SetCurrentList(CPageIndexLinkTable::kDocumentSource);
  // The document's list was made current first, so this word joins "momo" and "nashi" there, and
  // the document saved further down yields all three.
  AddEntry(table, u"kaki", u"かき");
  {
    CPartialTransfer transfer(data);
    EXPECT_EQ(transfer.Save(U16(text), std::nullopt, partial_kind::kIndexEntries, 0), 0);
  }
  // The backup takes the file's name with the extension replaced, entries.txt becoming
  // entries.BAK, and holds the bytes of the first save.
  EXPECT_EQ(ReadAll(folder_ / "entries.BAK"), written);
  EXPECT_NE(ReadAll(text), written);

  // A document file gives the entries it keeps, by the storage route.
  const std::filesystem::path document = folder_ / "indexed.omd";
  ASSERT_EQ(e.SaveAsType(document, 0), 0);
  // A second editor starts with no entries of its own from the first, so the words found at the
  // end must have come out of the document file.
  Editor other(frame_);
  PartialData into;
  into.indexEntries = &Index(other);
  CPartialTransfer transfer(into);
  EXPECT_EQ(transfer.Load(U16(document), std::nullopt, partial_kind::kIndexEntries, 0), 0);
  EXPECT_EQ(transfer.FormatCode(), format_code::kCurrent);
  EXPECT_EQ(transfer.Route(), transfer_route::kByStorage);
  EXPECT_EQ(FileWords(Index(other)), (std::vector<std::u16string>{u"momo", u"nashi", u"kaki"}));
}

// A commit that cannot keep the old file as its backup fails with 74 and
// leaves the file as it was.
TEST_F(PartialTransferTest, ACommitThatCannotKeepItsBackupFailsAndLeavesTheFile) {
  Editor e(frame_);
  CPageIndexLinkTable& table = Index(e);
  AddEntry(table, u"momo", u"もも");
  PartialData data;
  data.indexEntries = &table;
  const std::filesystem::path text = folder_ / "entries.txt";
  {
    CPartialTransfer transfer(data);
    // This first save works because there is no earlier file to keep; the backup matters from the
    // second save on.
    ASSERT_EQ(transfer.Save(U16(text), std::nullopt, partial_kind::kIndexEntries, 0), 0);
  }
  const std::string written = ReadAll(text);
  // A folder where the backup would go.
  std::filesystem::create_directories(folder_ / "entries.BAK" / "inside");
  // The added entry makes the new content differ from the old. Without it, equal bytes at the end
  // would not show that the file was left alone.
  AddEntry(table, u"kaki", u"かき");
  CPartialTransfer transfer(data);
  EXPECT_EQ(transfer.Save(U16(text), std::nullopt, partial_kind::kIndexEntries, 0), 74);
  // The new text must not reach the target unless the old one has been put aside first.
  EXPECT_EQ(ReadAll(text), written);
}

// Missing files and folders, creators of no data file and kinds of none
// are refused before anything is read or written.
TEST_F(PartialTransferTest, RefusalsLeaveTheListAndTheFilesAsTheyWere) {
  Editor e(frame_);
  CPageIndexLinkTable& table = Index(e);
  // Goes into the document's list, so it does not show up in FileWords and the final check for an
  // empty list still holds.
  AddEntry(table, u"momo", u"もも");
  PartialData data;
  data.indexEntries = &table;
  const std::filesystem::path foreign = folder_ / "sheet.oxs";
  WriteDescribed(foreign, u"OV Corvel", 1);
  const std::string foreignBytes = ReadAll(foreign);
  // One transfer serves all five calls, so a refusal must not leave behind state that changes the
  // next answer.
  CPartialTransfer transfer(data);
  // Status 9 stands for a path that is no usable file, here a missing one and below a folder.
  // Status 4 is given for a creator or kind that is not accepted.
  EXPECT_EQ(transfer.Load(U16(folder_ / "none.txt"), std::nullopt, partial_kind::kIndexEntries, 0), 9);
  EXPECT_EQ(transfer.Load(U16(foreign), std::nullopt, partial_kind::kIndexEntries, 0), 4);
  EXPECT_EQ(transfer.Load(U16(foreign), std::nullopt, 25, 0), 4);
  EXPECT_EQ(transfer.Save(U16(folder_), std::nullopt, partial_kind::kIndexEntries, 0), 9);
  EXPECT_EQ(transfer.Save(U16(foreign), std::nullopt, 25, 0), 4);
  EXPECT_TRUE(FileWords(table).empty());
  EXPECT_EQ(ReadAll(foreign), foreignBytes);
}

TEST_F(PartialTransferTest, StyleDataIsReadFromDocumentsAndDataFilesOnlyAndWrittenIntoDataFilesOnly) {
  CountingStreams streams;
  PartialData data;
  data.styleStreams = &streams;
  // The selector is what the streams receive as their kind, which is why the counted calls below
  // are compared with kPageStyles.
  data.styleSelector = style_file::kPageStyles;

  // A new target becomes a compound file described as a data file.
  const std::filesystem::path styles = folder_ / "styles.pfs";
  {
    CPartialTransfer transfer(data);
    EXPECT_EQ(transfer.Save(U16(styles), std::nullopt, partial_kind::kStyleData, 0), 0);
    EXPECT_EQ(transfer.FormatCode(), partial_kind::kStyleData);
  }
  EXPECT_EQ(streams.writes, std::vector<int>{style_file::kPageStyles});
  {
    // The block closes the file again before the loads that follow open it.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(OpenCompoundFile(styles, STGM_READ | STGM_SHARE_DENY_WRITE, &root), S_OK);
    FileProperties props;
    ASSERT_EQ(props.Read(*root), S_OK);
    std::u16string creator;
    std::int32_t kind = 0;
    ASSERT_TRUE(props.GetString(CFileTransfer::kPropCreator, creator));
    ASSERT_TRUE(props.GetInt(CFileTransfer::kPropCreatorVersion, kind));
    // This pair of creator and word is one that ReadFormatCode accepts for style data, so the new
    // file can be read back.
    EXPECT_EQ(creator, u"Unknown CDF");
    EXPECT_EQ(kind, 18);
  }
  // Read back, and from a current document, by the storage route.
  Editor e(frame_);
  const std::filesystem::path document = folder_ / "doc.omd";
  ASSERT_EQ(e.SaveAsType(document, 0), 0);
  for (const std::filesystem::path& file : {styles, document}) {
    CPartialTransfer transfer(data);
    EXPECT_EQ(transfer.Load(U16(file), std::nullopt, partial_kind::kStyleData, 0), 0) << file;
    EXPECT_EQ(transfer.Route(), transfer_route::kByStorage);
  }
  // One read for the data file and one for the document, both with the selector set above.
  EXPECT_EQ(streams.reads, (std::vector<int>{style_file::kPageStyles, style_file::kPageStyles}));

  // A text file and an older generation's document are refused; nothing is read.
  const std::filesystem::path text = folder_ / "notes.txt";
  // The temporary stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the load opens it.
  std::ofstream(text, std::ios::binary) << "plain words";
  const std::filesystem::path older = folder_ / "older.oaw";
  // Word 5 gives format code 3, for which style data has no load route: the load ends with 4 and
  // the route stays kNone.
  WriteDescribed(older, u"OV Mavo", 5);
  for (const std::filesystem::path& file : {text, older}) {
    CPartialTransfer transfer(data);
    EXPECT_EQ(transfer.Load(U16(file), std::nullopt, partial_kind::kStyleData, 0), 4) << file;
    EXPECT_EQ(transfer.Route(), transfer_route::kNone);
  }
  EXPECT_EQ(streams.reads.size(), 2u);

  // Style data never goes into a document: the document stays whole.
  const std::string documentBytes = ReadAll(document);
  {
    CPartialTransfer transfer(data);
    // The same document was accepted as a source above, so being readable as style data does not
    // make a file a target for it.
    EXPECT_EQ(transfer.Save(U16(document), std::nullopt, partial_kind::kStyleData, 0), 4);
  }
  // The count still stands at the one write into the new data file, so the refusal came before the
  // streams were called.
  EXPECT_EQ(streams.writes.size(), 1u);
  EXPECT_EQ(ReadAll(document), documentBytes);

  // The streams' own failure is the transfer's, and nothing is committed.
  streams.answer = -43;
  // Taken after the first successful save, so the comparison at the end shows whether the failed
  // save changed anything on disk.
  const std::string stylesBytes = ReadAll(styles);
  CPartialTransfer transfer(data);
  // The caller gets the general status 5, and the streams' own number, -43, is kept in
  // data.streamResult for whoever needs the cause.
  EXPECT_EQ(transfer.Save(U16(styles), std::nullopt, partial_kind::kStyleData, 0), 5);
  EXPECT_EQ(data.streamResult, -43);
  EXPECT_EQ(ReadAll(styles), stylesBytes);
}

}  // namespace
}  // namespace mavo::ovmavo
