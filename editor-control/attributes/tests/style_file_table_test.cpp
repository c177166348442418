/*
 * Exercises the table behind style files, which saves and loads style formats, page styles and
 * document view styles, using compound files held in memory. The table gets a file object from a
 * factory, tells it the kind of data and calls Read or Write; the fake object finds the storage by
 * path and calls back into the table's stream functions. Tables made for a file number their fonts
 * separately from the document, so font ids are translated on the way in and out. The last tests
 * let the document's table create rank formats, with or without a style file to start from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_records.h"
#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kWriteMode = kMode;

// Style files kept in memory by path; each call is noted.
struct FakeFiles {
  // The storages live here and not in the file object, so a file saved through one table can be
  // loaded through another within the same test.
  std::map<std::u16string, std::shared_ptr<platform::Storage>> files;
  struct Call {
    bool write;
    std::u16string path, second;
    std::uint32_t access;
    int type;
    std::int32_t index;
    int kind;
  };
  std::vector<Call> calls;
  int made = 0;
  std::uint16_t forcedCode = 0xFFFF;  // answered instead of opening when set
};

// Keeps a reference to the shared FakeFiles, which has to outlive it. InitFormatRequest must come
// before Read or Write, because the index and kind set there are noted with the call, and the kind
// chooses which streams are handled.
class FakeStyleFile : public StyleFileObject {
 public:
  explicit FakeStyleFile(FakeFiles& files) : files_(files) {}
  void InitFormatRequest(std::int32_t index, int kind) override {
    index_ = index;
    kind_ = kind;
  }
  void Reset() override {}
  std::uint16_t Read(std::u16string_view path, std::u16string_view second, std::uint32_t access, int type,
                     StyleFileStreams& streams) override {
    files_.calls.push_back({false, std::u16string(path), std::u16string(second), access, type, index_, kind_});
    if (files_.forcedCode != 0xFFFF) return files_.forcedCode;
    auto it = files_.files.find(std::u16string(path));
    // A path that was never written ends here, and the table reports it to its caller as -25.
    if (it == files_.files.end()) return style_file::kCannotOpen;
    // Control returns to the table here: its stream function does the reading, and its int result
    // is turned into a file code, which the table converts into a result once more.
    return StyleFileCode(streams.ReadStreams(*it->second, kind_));
  }
  std::uint16_t Write(std::u16string_view path, std::u16string_view second, std::uint32_t access, int type,
                      StyleFileStreams& streams) override {
    files_.calls.push_back({true, std::u16string(path), std::u16string(second), access, type, index_, kind_});
    if (files_.forcedCode != 0xFFFF) return files_.forcedCode;
    // The index operator adds an empty entry for a new path, so the compound file is created on
    // the first write and used again on later ones. A second save therefore meets the streams of
    // the first.
    auto& storage = files_.files[std::u16string(path)];
    if (!storage && platform::CreateMemoryCompoundFile(kMode, &storage) != platform::S_OK) {
      return style_file::kCannotCreate;
    }
    return StyleFileCode(streams.WriteStreams(*storage, kind_));
  }

 private:
  FakeFiles& files_;
  std::int32_t index_ = 0;
  int kind_ = 0;
};

// Holds the document side of a test: a style table with its defaults, using the fonts and text
// stores of the base fixture. Whatever is saved stays in files, so a test can write with one
// table, look into the raw storage and load with another.
class StyleFileTableTest : public testing::StyleTableFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
    owner.styles = &table;
  }
  std::unique_ptr<CStyleFileTable> NewFile() {
    // Each table made here is independent but works on the same files, document fonts and text
    // stores. The factory captures the fixture, so the table must not outlive it, and counts how
    // often a file object is asked for.
    auto file = std::make_unique<CStyleFileTable>([this] {
      ++files.made;
      return std::make_unique<FakeStyleFile>(files);
    });
    EXPECT_EQ(file->Attach(&owner, &fonts, &owner.table), 1);
    return file;
  }
  // A font of the document under a given id.
  void FontAt(std::int16_t id, std::u16string_view face) {
    std::int16_t base = -1;
    // A known font is registered first and its block serves as the pattern, so that everything
    // apart from the face name is filled in sensibly.
    ASSERT_TRUE(fonts.FindOrRegisterBySpec(base, u"ＭＳ 明朝,標準"));
    platform::TexFontBlock block;
    ASSERT_TRUE(fonts.GetLogFont(base, block));
    // The whole name is zeroed before the copy, which removes the old name and leaves a terminator
    // after the new one. The copy does not check the length, so the face has to be shorter than
    // the array.
    std::fill(std::begin(block.faceName), std::end(block.faceName), u'\0');
    std::copy(face.begin(), face.end(), block.faceName);
    ASSERT_TRUE(fonts.RegisterAt(id, block, CFontTable::MakeSpec(block)));
  }
  static std::u16string SpecOf(const CFontTable* t, std::uint16_t id) {
    // Ids are compared through their face names, since the same face can have different numbers in
    // two font tables. A null table or an unknown id gives a marker text, so the comparison fails
    // readably.
    std::u16string face;
    if (!t || !t->GetFaceName(static_cast<std::int16_t>(id), face)) return u"<none>";
    return face;
  }
  std::vector<std::u16string> Elements(const std::u16string& path) {
    std::vector<platform::ElementStat> stats;
    EXPECT_EQ(files.files.at(path)->EnumElements(&stats), platform::S_OK);
    std::vector<std::u16string> names;
    for (const auto& s : stats) names.push_back(s.name);
    return names;
  }
  DocumentPageStyleRecord DocumentStyleWithStores() {
    DocumentPageStyleRecord record = table.DocumentPageStyle();
    // The record keeps its tenth store as a bare number outside the decoration array, so a
    // temporary entry is used to have that store created.
    PageDecorationEntry tenth{};
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(&tenth, &owner.table, 1));
    record.TenthStore = tenth.StoreNumber;
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, &owner.table, kDecorationCount));
    return record;
  }
  // The chunked stream of a file for inspection.
  struct Opened {
    // Declared before chunked so that it is destroyed after it, as chunked works on the raw
    // pointer taken from this member.
    StreamPtr stream;
    CChunkedStream chunked;
  };
  bool OpenChunked(const std::u16string& path, std::string_view name, Opened& out) {
    return !platform::Failed(StorageOpenStream(*files.files.at(path), name, kStreamOpenMode, &out.stream)) &&
           out.stream && out.chunked.Open(out.stream.get(), true, CChunkedStream::kReadOnly);
  }
  static std::vector<std::uint8_t> Chunk(CChunkedStream& c, std::uint32_t id) {
    // A chunk that cannot be opened gives an empty vector, which is why callers check the size
    // before they look at the first bytes. An opened chunk is closed again below, so chunks can be
    // read one after another.
    if (!c.OpenChunkForRead(id)) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.OpenChunkLength()));
    // set-up; the checks below read the outcome
    static_cast<void>(c.ReadChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    EXPECT_TRUE(c.CloseChunk());
    return bytes;
  }

  FakeFiles files;
  const std::u16string path = u"/styles/a.sty";
};

// The two mappings are not inverses of each other. Results 0, 1, -7 and -11 survive the way
// through a file code and back, but -1 from a call back becomes code 15, which comes out as -43,
// while -43 becomes 14 and comes out as -1.
TEST_F(StyleFileTableTest, ResultsOfTheFileObjectAndOfTheCallBacksMapAsTheTablesSay) {
  const std::pair<std::uint16_t, int> fileCodes[] = {{0, 1},    {3, -7},   {9, 0},   {10, -11}, {15, -43},
                                                     {18, -25}, {19, -25}, {14, -1}, {8, -1},   {2, -1}};
  for (auto [code, result] : fileCodes) EXPECT_EQ(StyleFileResult(code), result) << code;
  const std::pair<int, std::uint16_t> callBacks[] = {{0, 9},  {1, 0},  {-43, 14}, {-11, 10},
                                                     {-7, 3}, {-1, 15}, {-2, 8},  {-21, 8}};
  for (auto [result, code] : callBacks) EXPECT_EQ(StyleFileCode(result), code) << result;

  auto file = NewFile();
  // The forced code is answered before the path is looked up, so it does not matter that no file
  // exists: code 10 has to come out as -11.
  files.forcedCode = 10;
  EXPECT_EQ(file->LoadPageStyles(&path, nullptr), -11);
}

TEST_F(StyleFileTableTest, NoPathIsRefusedBeforeAnyFileObjectIsMade) {
  auto file = NewFile();
  EXPECT_EQ(file->LoadStyleFormats(nullptr, nullptr), CStyleFileTable::kNoPath);
  EXPECT_EQ(file->SavePageStyles(nullptr, nullptr), CStyleFileTable::kNoPath);
  EXPECT_EQ(file->SaveRankFormats(table, nullptr, nullptr), CStyleFileTable::kNoPath);
  EXPECT_EQ(files.made, 0);
  EXPECT_TRUE(files.calls.empty());
  // A path that would not fit the storage library's buffer is not cut.
  const std::u16string longPath(600, u'a');
  // The result is -1 here, not kNoPath, and the file object receives no call.
  EXPECT_EQ(file->LoadStyleFormats(&longPath, nullptr), -1);
  EXPECT_TRUE(files.calls.empty());
}

TEST_F(StyleFileTableTest, ReadAndWriteAskForTheirAccessFlagsAndFileType) {
  auto file = NewFile();
  const std::u16string second = u"/other";
  EXPECT_EQ(file->SaveStyleFormats(&path, &second), 1);
  EXPECT_EQ(file->LoadStyleFormats(&path, &second), 1);
  ASSERT_EQ(files.calls.size(), 2u);
  EXPECT_TRUE(files.calls[0].write);
  EXPECT_EQ(files.calls[0].access, 0x1000000u);
  EXPECT_EQ(files.calls[0].second, u"") << "a write leaves the second path empty";
  EXPECT_FALSE(files.calls[1].write);
  EXPECT_EQ(files.calls[1].access, 0x20040u);
  EXPECT_EQ(files.calls[1].second, second);
  for (const auto& c : files.calls) {
    EXPECT_EQ(c.type, 24);
    // The fake's index starts at 0, so finding -1 shows that InitFormatRequest ran before the file
    // was used.
    EXPECT_EQ(c.index, -1);
    EXPECT_EQ(c.kind, style_file::kStyleFormats);
    EXPECT_EQ(c.path, path);
  }
  EXPECT_EQ(files.made, 1) << "one file object serves the table";
  EXPECT_EQ(file->Selection(), CStyleFileTable::kNoSelection);
}

TEST_F(StyleFileTableTest, PageStyleFontsAreTranslatedAndTheCallerKeepsItsOwn) {
  FontAt(3, u"Face Three");
  FontAt(4, u"Face Four");
  FontAt(5, u"Face Five");
  auto file = NewFile();
  PageStyleRecord record{};
  InitListPageStyleRecord(record, true, false, false);
  record.Attrs.JapaneseFont = 3;
  record.Attrs.RomanFont = 4;
  // 0xFFFE has no font registered here; it must pass through unchanged instead of being translated
  // like the ids 3 and 4.
  record.Attrs.KanaFont = 0xFFFE;
  record.FormatPart.JapaneseFont = 5;
  record.Decorations[2].RomanFont = 4;
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, &owner.table, kDecorationCount));
  std::uint16_t key = 0;
  ASSERT_EQ(file->AddPageStyle(record, u"P", &key), CStyleTable::kAdded);

  // The kept record holds ids of the file's own font table, so the faces are looked up in
  // FileFonts and not in the document's fonts.
  const PageStyleRecord* kept = file->GetPageStyleRecord(key);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(SpecOf(file->FileFonts(), kept->Attrs.JapaneseFont), u"Face Three");
  EXPECT_EQ(SpecOf(file->FileFonts(), kept->Attrs.RomanFont), u"Face Four");
  EXPECT_NE(kept->Attrs.JapaneseFont, 3) << "the file's own table numbers from its start";
  EXPECT_EQ(kept->Attrs.KanaFont, 0xFFFE);
  EXPECT_EQ(SpecOf(file->FileFonts(), kept->FormatPart.JapaneseFont), u"Face Five");
  EXPECT_EQ(SpecOf(file->FileFonts(), kept->Decorations[2].RomanFont), u"Face Four");

  // Translation happens in the caller's record. Afterwards the Attrs ids are the document's again,
  // but those in the format part and the decorations remain the file's, so a caller must not go on
  // using them as document ids.
  EXPECT_EQ(record.Attrs.JapaneseFont, 3);
  EXPECT_EQ(record.Attrs.RomanFont, 4);
  EXPECT_EQ(record.FormatPart.JapaneseFont, kept->FormatPart.JapaneseFont) << "stays translated";
  EXPECT_EQ(record.Decorations[2].RomanFont, kept->Decorations[2].RomanFont) << "stays translated";
}

TEST_F(StyleFileTableTest, SavingPageStylesTwiceKeepsOneStreamAndTheirFontsComeBack) {
  FontAt(3, u"Face Three");
  auto file = NewFile();
  PageStyleRecord record{};
  InitListPageStyleRecord(record, true, false, false);
  record.Attrs.JapaneseFont = 3;
  record.PageWidth = 12345;
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, &owner.table, kDecorationCount));
  ASSERT_EQ(file->AddPageStyle(record, u"P", nullptr), CStyleTable::kAdded);
  ASSERT_EQ(file->SavePageStyles(&path, nullptr), 1);
  // The second save runs on the compound file made by the first, so it has to replace the existing
  // stream rather than add to it.
  ASSERT_EQ(file->SavePageStyles(&path, nullptr), 1);
  int pageStreams = 0;
  for (const auto& name : Elements(path)) pageStreams += name == u"PageLayoutStyle";
  EXPECT_EQ(pageStreams, 1);

  auto reader = NewFile();
  ASSERT_EQ(reader->LoadPageStyles(&path, nullptr), 1);
  ASSERT_EQ(reader->PageStyleCount(), 1u);
  const CPageStyleBuffer* loaded = reader->PageStyleAt(0);
  EXPECT_EQ(loaded->name, u"P");
  EXPECT_EQ(loaded->record.PageWidth, 12345);
  EXPECT_EQ(SpecOf(reader->FileFonts(), loaded->record.Attrs.JapaneseFont), u"Face Three")
      << "read back with the file's ids, untranslated";
  // Loading leaves the ids as the file numbers them; mapping them is a separate step for the
  // caller. It is done on a copy because PageStyleAt gives read-only access, and it yields 3 again
  // because the document already has that face under 3.
  PageStyleRecord back = loaded->record;
  EXPECT_TRUE(reader->MapFontsToDocument(back));
  EXPECT_EQ(back.Attrs.JapaneseFont, 3);
}

TEST_F(StyleFileTableTest, LoadingStyleFormatsClearsTheOnesLoadedBefore) {
  const std::u16string other = u"/styles/b.sty";
  // Each file gets a writer of its own, so "/styles/a.sty" holds just X and "/styles/b.sty" just
  // Y.
  for (const auto& [p, name] : {std::pair{path, u"X"}, std::pair{other, u"Y"}}) {
    auto writer = NewFile();
    StyleFormatRecord format{};
    InitStyleFormatRecord(format);
    ASSERT_EQ(writer->AddStyleFormat(format, name, nullptr), CStyleTable::kAdded);
    ASSERT_EQ(writer->SaveStyleFormats(&p, nullptr), 1);
  }
  auto file = NewFile();
  ASSERT_EQ(file->LoadStyleFormats(&path, nullptr), 1);
  ASSERT_EQ(file->StyleFormatCount(), 1u);
  ASSERT_EQ(file->LoadStyleFormats(&other, nullptr), 1);
  ASSERT_EQ(file->StyleFormatCount(), 1u);
  EXPECT_EQ(file->StyleFormatAt(0)->name, u"Y");
  // Loading the same file again must leave one entry, not two.
  EXPECT_EQ(file->LoadStyleFormats(&other, nullptr), 1);
  EXPECT_EQ(file->StyleFormatCount(), 1u);
  const std::u16string missing = u"/styles/none.sty";
  // The old formats are cleared even when the file cannot be opened, so after a failed load the
  // table is empty and does not keep what it had before.
  EXPECT_EQ(file->LoadStyleFormats(&missing, nullptr), -25);
  EXPECT_EQ(file->StyleFormatCount(), 0u);
}

TEST_F(StyleFileTableTest, DocumentStyleListComesAndGoesWithItsEntries) {
  auto file = NewFile();
  DocumentPageStyleRecord record = DocumentStyleWithStores();
  // The store numbers are noted because the entry takes over the stores named in the record.
  // Removing the entry later deletes them, so the caller must not use them after that.
  const std::uint16_t third = record.Decorations[3].StoreNumber;
  const std::uint16_t tenth = record.TenthStore;
  ASSERT_EQ(file->AddDocumentStyle(record, u"D"), CStyleTable::kAdded);
  EXPECT_EQ(file->AddDocumentStyle(record, u"D"), CStyleTable::kNameExists);
  EXPECT_EQ(file->DocumentStyleCount(), 1u);
  DocumentPageStyleRecord out{};
  EXPECT_EQ(file->GetDocumentStyle(u"D", out), 1);
  EXPECT_EQ(file->GetDocumentStyle(u"E", out), 0);
  const std::u16string renamed = u"E";
  // Here 0 means the change was made: "D" is unknown to the next call, and "E" can be removed.
  // RemoveDocumentStyle answers the other way round, with 1 for removed and 0 for an unknown name.
  EXPECT_EQ(file->ChangeDocumentStyle(u"D", nullptr, &renamed), 0);
  EXPECT_EQ(file->RemoveDocumentStyle(u"D"), 0);
  EXPECT_EQ(file->RemoveDocumentStyle(u"E"), 1);
  // The list disappears together with its last entry, and the next add creates it again.
  EXPECT_FALSE(file->HasDocumentStyleList());
  CTextStore* store = nullptr;
  EXPECT_FALSE(owner.table.FindStore(third, store)) << "the entry's decoration stores are deleted";
  EXPECT_FALSE(owner.table.FindStore(tenth, store));
  DocumentPageStyleRecord again = DocumentStyleWithStores();
  EXPECT_EQ(file->AddDocumentStyle(again, u"D"), CStyleTable::kAdded);
  EXPECT_TRUE(file->HasDocumentStyleList());
}

TEST_F(StyleFileTableTest, DocumentViewStylesHoldTheVersionChunkListRecordsAndTexts) {
  auto file = NewFile();
  DocumentPageStyleRecord a = DocumentStyleWithStores();
  DocumentPageStyleRecord b = DocumentStyleWithStores();
  // The second style differs from the first in its width and in one decoration text, so a mix-up
  // of records or of texts would be noticed after loading.
  b.PageWidth = 15000;
  SetText(b.Decorations[2].StoreNumber, u"head");
  ASSERT_EQ(file->AddDocumentStyle(a, u"A"), 0);
  ASSERT_EQ(file->AddDocumentStyle(b, u"B"), 0);
  ASSERT_EQ(file->SaveViewStyles(&path, nullptr), 1);

  Opened styles;
  ASSERT_TRUE(OpenChunked(path, "DocumentViewStyles", styles));
  // The version chunk has the id -2 as an unsigned number. Its four bytes are two 16-bit values,
  // high byte first: 1 and 2.
  EXPECT_EQ(Chunk(styles.chunked, static_cast<std::uint32_t>(-2)), (std::vector<std::uint8_t>{0, 1, 0, 2}));
  EXPECT_FALSE(styles.chunked.HasChunk(2)) << "no key list";
  // count 2, then each name (length, units, NUL) with its chunk number.
  const std::vector<std::uint8_t> list = Chunk(styles.chunked, 1);
  ASSERT_GE(list.size(), 2u);
  // Numbers are stored high byte first, so the bytes 0 and 2 give a count of two.
  EXPECT_EQ(list[0] << 8 | list[1], 2);
  // Records begin at chunk 3, one chunk for each style in the order they were added.
  for (std::uint32_t chunk : {3u, 4u}) {
    const std::vector<std::uint8_t> record = Chunk(styles.chunked, chunk);
    ASSERT_GE(record.size(), 2u);
    EXPECT_EQ(record[0] << 8 | record[1], 0x1111);
  }
  Opened header;
  ASSERT_TRUE(OpenChunked(path, "Header", header));
  // A text's chunk number is 9 times the style's chunk plus the decoration index. "B" is chunk 4
  // and its text is in entry 2, giving 38; the same entry of "A" would be 29 and is absent because
  // it has no text.
  EXPECT_TRUE(header.chunked.HasChunk(9 * 4 + 2));
  EXPECT_FALSE(header.chunked.HasChunk(9 * 3 + 2));

  auto reader = NewFile();
  ASSERT_EQ(reader->LoadViewStyles(&path, nullptr), 1);
  ASSERT_EQ(reader->DocumentStyleCount(), 2u);
  DocumentPageStyleRecord back{};
  std::u16string name;
  // Index 1 is the second style, so the order of the list survives the file as well.
  ASSERT_EQ(reader->GetDocumentStyleAt(1, back, name), 1);
  EXPECT_EQ(name, u"B");
  EXPECT_EQ(back.PageWidth, 15000);
  EXPECT_EQ(TextOf(back.Decorations[2].StoreNumber), u"head");
  EXPECT_NE(back.Decorations[2].StoreNumber, b.Decorations[2].StoreNumber) << "stores of its own";
  EXPECT_NE(back.TenthStore, kNoTextStore);

  // Without any text "Header" goes.
  ASSERT_EQ(file->RemoveDocumentStyle(u"B"), 1);
  // The file still contains the "Header" stream from the earlier save. Leaving out the writing
  // would not be enough; the old stream has to be removed, or the texts of "B" would stay in the
  // file.
  ASSERT_EQ(file->SaveViewStyles(&path, nullptr), 1);
  for (const auto& element : Elements(path)) EXPECT_NE(element, u"Header");
}

TEST_F(StyleFileTableTest, DocumentViewStylesReaderRefusesWhatItCannotTake) {
  auto file = NewFile();
  DocumentPageStyleRecord a = DocumentStyleWithStores();
  ASSERT_EQ(file->AddDocumentStyle(a, u"A"), 0);
  ASSERT_EQ(file->SaveViewStyles(&path, nullptr), 1);
  auto& storage = *files.files.at(path);

  auto reader = NewFile();
  {
    // Two records of one name: the second stops the read.
    StreamPtr stream;
    ASSERT_FALSE(platform::Failed(StorageOpenStream(storage, "DocumentViewStyles", kWriteMode, &stream)));
    CChunkedStream chunked;
    ASSERT_TRUE(chunked.Open(stream.get(), true, CChunkedStream::kWritable));
    // The valid record of "A" is copied from chunk 3 to chunk 4, so the second record is good in
    // itself and the repeated name is what stops the read.
    const std::vector<std::uint8_t> record = Chunk(chunked, 3);
    ASSERT_TRUE(chunked.OpenChunkForWrite(4));
    ASSERT_EQ(chunked.WriteChunk(record.data(), static_cast<std::uint32_t>(record.size())), record.size());
    ASSERT_TRUE(chunked.CloseChunk());
    // The chunk list: two entries, both named "A", chunks 3 and 4.
    StyleNameDirectory list;
    // The directory accepts the same name twice, so it is left to the reader of the stream to
    // notice the repetition.
    ASSERT_TRUE(list.Add(u"A", 3, 0xFFFF));
    ASSERT_TRUE(list.Add(u"A", 4, 0xFFFF));
    ASSERT_EQ(list.WriteChunkList(chunked), StyleNameDirectory::kOk);
    // Closing writes the changes out, and the end of the block releases the stream before the
    // reader opens the same element.
    ASSERT_TRUE(chunked.Close(true));
  }
  EXPECT_EQ(reader->ReadDocumentStyleStream(storage), CStyleFileTable::kDuplicateOrDamaged);
  EXPECT_EQ(reader->DocumentStyleCount(), 1u) << "the first one stays";
  {
    StreamPtr stream;
    ASSERT_FALSE(platform::Failed(StorageOpenStream(storage, "DocumentViewStyles", kWriteMode, &stream)));
    CChunkedStream chunked;
    ASSERT_TRUE(chunked.Open(stream.get(), true, CChunkedStream::kWritable));
    // This replaces the version and leaves the repeated name in place. Getting kUnsupportedVersion
    // with no styles read therefore shows that the version is checked before the first record is
    // taken.
    ASSERT_EQ(WriteStyleStreamVersion(chunked, 2, 0), 1);
    ASSERT_TRUE(chunked.Close(true));
  }
  // A new table is needed here, because the first reader still holds the "A" it accepted.
  auto other = NewFile();
  EXPECT_EQ(other->ReadDocumentStyleStream(storage), CStyleFileTable::kUnsupportedVersion);
  EXPECT_EQ(other->DocumentStyleCount(), 0u);

  ASSERT_EQ(StorageDestroyElement(storage, "DocumentViewStyles"), 0);
  EXPECT_EQ(other->ReadDocumentStyleStream(storage), 1) << "a missing stream reads as nothing";
  EXPECT_EQ(other->DocumentStyleCount(), 0u);
}

TEST_F(StyleFileTableTest, RankFormatsRoundTripThroughTheParagraphStyleFile) {
  FontAt(3, u"Face Three");
  StyleFormatRecord rank{};
  InitStyleFormatRecord(rank);
  rank.Type = 2;
  rank.JapaneseFont = 3;
  rank.CharSize = 1234;
  // The rank is carried by the key, 65534 minus the rank, so rank 2 has key 65532. The name "r2"
  // plays no part: in the file the format is called by the unit 0xFFFF followed by the rank.
  ASSERT_EQ(table.AddStyleFormat(rank, u"r2", nullptr, 65534 - 2), CStyleTable::kAdded);

  auto file = NewFile();
  // The rank formats are taken from the document's table, pass through the file table on their way
  // out and are removed from it again, so the file table ends as empty as it began.
  ASSERT_EQ(file->SaveRankFormats(table, &path, nullptr), 1);
  EXPECT_EQ(file->StyleFormatCount(), 0u) << "the formats are cleared afterwards";

  auto check = NewFile();
  ASSERT_EQ(check->LoadStyleFormats(&path, nullptr), 1);
  ASSERT_EQ(check->StyleFormatCount(), 1u);
  const CStyleEntry* saved = check->StyleFormatAt(0);
  EXPECT_EQ(saved->name, (std::u16string{char16_t{0xFFFF}, char16_t{2}}));
  EXPECT_EQ(saved->key, 65532);
  EXPECT_EQ(SpecOf(check->FileFonts(), saved->record.JapaneseFont), u"Face Three");

  // Read back into a document whose font table numbers the face elsewhere.
  CFontTable otherFonts;
  // Registering another face first occupies an id, so "Face Three" gets its number here
  // independently of the document that wrote the file.
  std::int16_t base = -1;
  ASSERT_TRUE(otherFonts.FindOrRegisterBySpec(base, u"Times New Roman,標準"));
  CStyleFileTable reader([this] { return std::make_unique<FakeStyleFile>(files); });
  ASSERT_EQ(reader.Attach(&owner, &otherFonts, &owner.table), 1);
  StyleFormatRecord out{};
  // The record arrives with ids of the font table given to Attach. No separate mapping call is
  // needed, unlike after loading page styles.
  ASSERT_TRUE(reader.ReadRankFormat(&path, nullptr, 2, out));
  EXPECT_EQ(out.CharSize, 1234);
  EXPECT_EQ(SpecOf(&otherFonts, out.JapaneseFont), u"Face Three");
  EXPECT_FALSE(reader.ReadRankFormat(&path, nullptr, 3, out)) << "no rank-3 format in the file";
}


// Rank formats the document does not have yet are made from the user's
// paragraph style file, or flush with the text when it has none.
class RankFormatTest : public StyleFileTableTest {
 protected:
  StyleFormatRecord Unset() {
    StyleFormatRecord r{};
    InitStyleFormatRecord(r);
    return r;
  }
  // The three outputs are optional, so a call with the rank alone also checks that null pointers
  // are accepted.
  int Ensure(int rank, StyleFormatRecord* record = nullptr, std::uint16_t* key = nullptr,
             std::u16string* name = nullptr) {
    return table.EnsureRankFormat(rank, record, key, name);
  }
};

TEST_F(RankFormatTest, MadeOnFirstUseUnderItsKeyWithoutUndoOrModifiedState) {
  owner.state = 0x5;  // bits the making must not touch either way
  // Creating a format on first use must not become a step the user could undo, so the count is
  // compared afterwards.
  const std::size_t steps = owner.log.UndoCount();
  StyleFormatRecord record{};
  std::uint16_t key = 0;
  std::u16string shown;
  ASSERT_EQ(Ensure(3, &record, &key, &shown), 1);
  // Rank 3 gives 65534 - 3 = 65531.
  EXPECT_EQ(key, 65531);
  EXPECT_EQ(shown, u"<ランク３>");
  StyleFormatRecord expected = Unset();
  expected.IndentKind = 0;
  expected.IndentHead = expected.IndentEnd = expected.IndentHeadShiftPos = expected.IndentEndShiftPos = 0;
  EXPECT_EQ(record, expected) << "without a paragraph style file: unset but for zero indents";
  EXPECT_EQ(owner.log.UndoCount(), steps);
  EXPECT_EQ(owner.state, 0x5u);

  // Stored under (0xFFFF, 3), shown under its display name.
  const CStyleEntry* stored = table.FindStyleFormatByName(std::u16string{char16_t{0xFFFF}, char16_t{3}});
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->key, 65531);
  std::u16string name;
  ASSERT_EQ(table.GetStyleFormatInfo(stored, nullptr, nullptr, &name), 1);
  EXPECT_EQ(name, u"<ランク３>");

  // A made format is a style of the document: it goes out with its streams.
  std::shared_ptr<platform::Storage> storage;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(kMode, &storage), platform::S_OK);
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kAll));
  // The streams are read into a second table with an owner of its own, so the format found there
  // can only have come from the storage.
  testing::StateOwner otherOwner;
  CStyleTable loaded;
  ASSERT_TRUE(loaded.ReadStyleDefaults(&otherOwner, &fonts));
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kAll));
  const CStyleEntry* back = loaded.FindStyleFormatByKey(65531);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, (std::u16string{char16_t{0xFFFF}, char16_t{3}}));
  // The zero indent kind was put in when the format was made, so finding it shows that the record
  // was written along with its name and key.
  EXPECT_EQ(back->record.IndentKind, 0);
}

TEST_F(RankFormatTest, AnExistingFormatIsReusedAndRanksOutsideTheKeysAreRefused) {
  StyleFormatRecord own = Unset();
  own.Type = 2;
  own.CharSize = 1234;
  ASSERT_EQ(table.AddStyleFormat(own, std::u16string{char16_t{0xFFFF}, char16_t{2}}, nullptr, 65532),
            CStyleTable::kAdded);
  // Counted after the document's own rank 2 format is in place, so reuse leaves this number
  // unchanged.
  const std::size_t count = table.StyleFormatCount();
  StyleFormatRecord record{};
  std::uint16_t key = 0;
  ASSERT_EQ(Ensure(2, &record, &key), 1);
  EXPECT_EQ(key, 65532);
  EXPECT_EQ(record.CharSize, 1234);
  ASSERT_EQ(Ensure(2), 1);
  EXPECT_EQ(table.StyleFormatCount(), count) << "nothing added for a rank the document has";

  // Valid ranks run from 1 to 31. The refused ranks add nothing to the table, and 31 is still
  // accepted with key 65534 - 31 = 65503.
  for (int rank : {0, -1, 32}) EXPECT_EQ(Ensure(rank, &record, &key), 0) << rank;
  EXPECT_EQ(table.StyleFormatCount(), count);
  ASSERT_EQ(Ensure(31, nullptr, &key), 1);
  EXPECT_EQ(key, 65503);
}

TEST_F(RankFormatTest, TheParagraphStyleFileGivesTheDefaultWithTheDocumentsFonts) {
  FontAt(3, u"Face Three");
  {
    auto file = NewFile();
    StyleFormatRecord inFile = Unset();
    inFile.Type = 2;
    inFile.CharSize = 777;
    inFile.JapaneseFont = 3;
    inFile.IndentKind = 1;
    inFile.IndentHead = 500;
    // Key 65530 is 65534 - 4, and the name comes from RankFormatName, so the entry has the form in
    // which rank 4 is looked up.
    ASSERT_EQ(file->AddStyleFormat(inFile, CStyleTable::RankFormatName(4), nullptr, 65530), CStyleTable::kAdded);
    ASSERT_EQ(file->SaveStyleFormats(&path, nullptr), 1);
    file->Close();
  }
  // This setting names the file from which rank formats are started, so it has to be in place
  // before EnsureRankFormat is called.
  SetString("System\\General\\File", "ParagraphStyle", path);
  table.SetStyleFileFactory([this] { return std::make_unique<FakeStyleFile>(files); });
  // The document numbers the face elsewhere than when the file was written.
  CFontTable otherFonts;
  std::int16_t base = -1;
  ASSERT_TRUE(otherFonts.FindOrRegisterBySpec(base, u"Times New Roman,標準"));
  CStyleTable document;
  ASSERT_TRUE(document.ReadStyleDefaults(&owner, &otherFonts));
  // The document reaches the style file through its own factory, which therefore has to be set
  // before the first rank format is made.
  document.SetStyleFileFactory([this] { return std::make_unique<FakeStyleFile>(files); });

  StyleFormatRecord record{};
  // The document has no rank 4 yet, so the format comes from the file, indents included. Its font
  // id is translated to otherFonts, which is why the face is compared and not the number.
  ASSERT_EQ(document.EnsureRankFormat(4, &record, nullptr, nullptr), 1);
  EXPECT_EQ(record.CharSize, 777);
  EXPECT_EQ(record.IndentKind, 1);
  EXPECT_EQ(record.IndentHead, 500);
  EXPECT_EQ(SpecOf(&otherFonts, record.JapaneseFont), u"Face Three");

  // A rank the file lacks starts flush with the text.
  ASSERT_EQ(document.EnsureRankFormat(5, &record, nullptr, nullptr), 1);
  // The file holds rank 4 alone, so rank 5 is made as if there were no file. The same record
  // variable still held 777 and 500 from the call before, so these checks also show that it is
  // overwritten.
  EXPECT_EQ(record.CharSize, Unset().CharSize);
  EXPECT_EQ(record.IndentKind, 0);
  EXPECT_EQ(record.IndentHead, 0);
}

}  // namespace
}  // namespace mavo::ovmavo
