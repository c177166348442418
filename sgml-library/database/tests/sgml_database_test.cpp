// The SGML database through "OV.SGMLDB" as the dialogs make it (by ProgID,
// the current database of the settings): the catalogue's bytes as written
// and read back, its reading rules, the folder scans over DSF files of both
// kinds, and the object's answers with and without a database.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/system/wall_clock.h"
#include "platform/text/codepage.h"
#include "sgml-library/database/sgml_database.h"
#include "sgml-library/database/tests/catalogue_test_support.h"
#include "sgml-ui/common/sgml_database_interface.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::sgml {
namespace {

using platform::E_UNEXPECTED;
using platform::S_OK;

constexpr std::int64_t kNoon = 1798545600;  // 29 December 2026, 12:00 UTC

std::vector<std::uint8_t> Catalogue(const std::vector<std::u16string>& strings) { return testing::CatalogueBytes(strings); }

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteAnsi(const std::filesystem::path& p, const std::u16string& text) {
  std::ofstream(p, std::ios::binary) << platform::UnicodeToAnsi(text);
}

// A fixed-form DSF as the fixed-form tool writes it, with its document type.
void WriteFixedForm(const std::filesystem::path& p, const std::u16string& doctype, const std::u16string& dtd,
                    const std::u16string& name) {
  constexpr std::uint32_t kCreate = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> root;
  ASSERT_TRUE(platform::Succeeded(platform::CreateCompoundFile(p, kCreate, &root)));
  const std::pair<std::u16string, std::u16string> streams[] = {
      {u"VERSION", u"1.0"},        {u"DOCTYPE", doctype},     {u"DTD", dtd},
      {u"STRUCTUREINFO_1", u" 0:[doc]:+:101:0:/6 b 0/::"}, {u"STRUCTUREINFO", u"0:[doc]:+:101:0"},
      {u"DSFNAME", name},          {u"FRAMEINFO", u"frame"},  {u"COMMENT", u""},
  };
  for (const auto& [stream, text] : streams) {
    std::shared_ptr<platform::Stream> s;
    ASSERT_TRUE(platform::Succeeded(root->CreateStream(stream, kCreate, &s)));
    std::vector<std::uint8_t> bytes = Catalogue({text});
    ASSERT_TRUE(platform::Succeeded(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))));
  }
  std::shared_ptr<platform::Storage> doc;
  ASSERT_TRUE(platform::Succeeded(root->CreateStorage(u"MAVODOC", kCreate, &doc)));
  ASSERT_TRUE(platform::Succeeded(doc->Commit()));
  ASSERT_TRUE(platform::Succeeded(root->Commit()));
}

std::u16string Text(const char16_t* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

class SgmlDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PinWallClockForTests(kNoon);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), S_OK);
    dir_ = std::filesystem::path(home_.folder()) / "db";
    std::filesystem::create_directories(dir_);
    // The settings name the folder as the system writes it, '\' last.
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, kDatabaseKey, key),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(kCurrentDatabaseValue, "Local"), platform::ERROR_SUCCESS);
    platform::RegistryKey local;
    ASSERT_EQ(key.CreateSubKey("Local", local), platform::ERROR_SUCCESS);
    ASSERT_EQ(local.SetString(kFolderValue, dir_.string()), platform::ERROR_SUCCESS);
  }
  void TearDown() override {
    platform::UseSystemWallClock();
    platform::FreeUnusedLibraries();
  }
  // A database object as the dialogs make it; not opened.
  ISGMLDatabase* Make() {
    ISGMLDatabase* db = nullptr;
    EXPECT_EQ(platform::CreateObject(kSGMLDatabaseProgId, ISGMLDatabase::kIid, reinterpret_cast<void**>(&db)), S_OK);
    return db;
  }
  ISGMLDatabase* Opened() {
    ISGMLDatabase* db = Make();
    if (db) {
      EXPECT_EQ(db->Open(nullptr, nullptr, nullptr), S_OK);
    }
    return db;
  }
  std::filesystem::path File() const { return dir_ / "OvSGMLDB"; }
  // Each DTD record as kind|identifier|doctype|file, its DSF records after
  // it as kind|name|file|dtd.
  static std::vector<std::u16string> Records(ISGMLDatabase* db) {
    std::vector<std::u16string> out;
    for (std::int32_t i = 0; i < db->GetDTDCount(); ++i) {
      const char16_t *k = nullptr, *id = nullptr, *name = nullptr, *file = nullptr;
      EXPECT_EQ(db->GetDTDInfo(i, &k, &id, &name, &file), S_OK);
      out.push_back(Text(k) + u"|" + Text(id) + u"|" + Text(name) + u"|" + Text(file));
      for (std::int32_t j = 0; j < db->GetDSFCount(i); ++j) {
        const char16_t *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
        EXPECT_EQ(db->GetDSFInfo(i, j, &a, &b, &c, &d), S_OK);
        out.push_back(u"  " + Text(a) + u"|" + Text(b) + u"|" + Text(c) + u"|" + Text(d));
      }
    }
    return out;
  }
  platform::TempSettingsHome home_;
  std::filesystem::path dir_;
};

TEST(SgmlDatabaseStamp, EightLettersOfBase19OnTheirOwnLetters) {
  EXPECT_EQ(CSGMLDatabase::StampOf(0), u"HGFEDCBA");
  EXPECT_EQ(CSGMLDatabase::StampOf(1), u"HGFEDCBB");
  EXPECT_EQ(CSGMLDatabase::StampOf(19), u"HGFEDCCA");
  EXPECT_EQ(CSGMLDatabase::StampOf(18), u"HGFEDCBS");
  // later moments give stamps that sort later
  EXPECT_LT(CSGMLDatabase::StampOf(kNoon), CSGMLDatabase::StampOf(kNoon + 1));
  EXPECT_LT(CSGMLDatabase::StampOf(kNoon + 18), CSGMLDatabase::StampOf(kNoon + 19));
}

// A missing catalogue opens empty; its save writes the eight header strings
// with the clock's stamp and nothing else, under the name "OvSGMLDB".
TEST_F(SgmlDatabase, ANewDatabaseWritesItsHeaderAndStampAndNothingElse) {
  ISGMLDatabase* db = Opened();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->GetDTDCount(), 0);
  EXPECT_EQ(Text(db->GetDatabasePath()), platform::AnsiToUnicode(dir_.string()) + u"\\OvSGMLDB");
  EXPECT_EQ(Text(db->GetDatabaseFolder()), platform::AnsiToUnicode(dir_.string()) + u"\\");
  EXPECT_EQ(db->Save(0), S_OK);
  const std::u16string stamp = CSGMLDatabase::StampOf(kNoon);
  EXPECT_EQ(FileBytes(File()), Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", stamp}));
  db->Release();
}

// Header strings 2-7 of a catalogue go back as read; the stamp is new.
TEST_F(SgmlDatabase, TheCataloguesHeaderIsWrittenBackWithANewStamp) {
  WriteBytes(File(), Catalogue({u"OVSGMLDB", u"7", u"x", u"a", u"", u"b", u"c", u"AAAAAAAA", u"1", u"pub", u"book.dtd", u"book"}));
  ISGMLDatabase* db = Opened();
  platform::PinWallClockForTests(kNoon + 100);
  EXPECT_EQ(db->Save(0), S_OK);
  EXPECT_EQ(FileBytes(File()), Catalogue({u"OVSGMLDB", u"7", u"x", u"a", u"", u"b", u"c",
                                          CSGMLDatabase::StampOf(kNoon + 100), u"1", u"pub", u"book.dtd", u"book"}));
  db->Release();
}

// Two objects on one catalogue: the second save finds the first's later
// stamp, takes its catalogue as its own and writes nothing.
TEST_F(SgmlDatabase, TheSecondSaveTakesTheFirstsCatalogueAndLeavesTheFile) {
  ISGMLDatabase* a = Opened();
  ISGMLDatabase* b = Opened();
  EXPECT_EQ(a->AddDTD(u"0", u"-//A//DTD a//EN", u"a", u"a.dtd"), S_OK);
  EXPECT_EQ(b->AddDTD(u"1", u"b.dtd", u"b", u"b.dtd"), S_OK);
  platform::PinWallClockForTests(kNoon + 5);
  EXPECT_EQ(a->Save(0), S_OK);
  const std::vector<std::uint8_t> written = FileBytes(File());
  platform::PinWallClockForTests(kNoon + 9);
  EXPECT_EQ(b->Save(0), S_OK);
  EXPECT_EQ(FileBytes(File()), written);
  EXPECT_EQ(Records(b), (std::vector<std::u16string>{u"0|-//A//DTD a//EN|a|a.dtd"}));
  // b now holds a's stamp: its next save writes
  EXPECT_EQ(b->AddDTD(u"1", u"b.dtd", u"b", u"b.dtd"), S_OK);
  EXPECT_EQ(b->Save(0), S_OK);
  ISGMLDatabase* c = Opened();
  EXPECT_EQ(c->GetDTDCount(), 2);
  for (ISGMLDatabase* db : {a, b, c}) db->Release();
}

// The reading rules, one catalogue holding each case.
TEST_F(SgmlDatabase, TheCataloguesRecordsAreReadByTheirRules) {
  WriteBytes(File(), Catalogue({
                         u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA",
                         u"B", u"orphan", u"orphan.dsf", u"",  // before any DTD record
                         u"0", u"-//X//DTD none//EN", u"none.dtd", u"",  // kind 0 without a name
                         u"B", u"lost", u"lost.dsf", u"none.dtd",
                         u"9", u"loose.dtd", u"loose.dtd", u"",  // kind 9 may go without one
                         u"B", u"", u"empty.dsf", u"",  // no DSF name
                         u"b", u"lower", u"lower.dsf", u"",  // lower case: skipped
                         u"1", u"book.dtd", u"book.dtd", u"book",
                         u"B", u"first", u"first.dsf", u"book.dtd",
                         u"1", u"book.dtd", u"other.dtd", u"book",  // equal key: merged
                         u"B", u"second", u"second.dsf", u"book.dtd",
                         u"B", u"first", u"again.dsf", u"book.dtd",  // equal DSF key: dropped
                         u"C", u"cut", u"cut",  // the text ends inside it
                     }));
  ISGMLDatabase* db = Opened();
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{
                             u"1|book.dtd|book|book.dtd",
                             u"  B|first|first.dsf|book.dtd",
                             u"  B|second|second.dsf|book.dtd",
                             u"9|loose.dtd||loose.dtd",
                         }));
  EXPECT_EQ(db->FindDTD(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(db->FindDTD(u"9", nullptr, nullptr), 1);
  EXPECT_EQ(db->FindDSF(-1, nullptr, u"second"), 1);
  EXPECT_EQ(db->FindDSF(0, u"C", nullptr), -1);
  db->Release();
}

// A catalogue shorter than its header fails the open; so does one past the
// header that ends inside a header string.
TEST_F(SgmlDatabase, ACatalogueWithoutItsEightHeaderStringsDoesNotOpen) {
  const std::vector<std::vector<std::uint8_t>> cases = {
      Catalogue({u"OVSGMLDB", u"1", u"0"}),
      {'O', 0, 'V', 0},  // cut inside the first string
  };
  for (const auto& bytes : cases) {
    WriteBytes(File(), bytes);
    ISGMLDatabase* db = Make();
    EXPECT_EQ(db->Open(nullptr, nullptr, nullptr), E_UNEXPECTED);
    EXPECT_EQ(db->GetDTDCount(), 0);
    db->Release();
  }
  // an odd last byte is left out
  std::vector<std::uint8_t> odd = Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA"});
  odd.push_back('x');
  WriteBytes(File(), odd);
  ISGMLDatabase* db = Make();
  EXPECT_EQ(db->Open(nullptr, nullptr, nullptr), S_OK);
  db->Release();
}

// The catalogue is found whatever the case of its name, and rewritten there.
TEST_F(SgmlDatabase, TheCatalogueIsFoundWhateverTheCaseOfItsName) {
  WriteBytes(dir_ / "OVSGMLDB", Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"x.dtd", u"x.dtd", u"x"}));
  ISGMLDatabase* db = Opened();
  EXPECT_EQ(db->GetDTDCount(), 1);
  EXPECT_EQ(db->Save(0), S_OK);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "OvSGMLDB") && std::filesystem::exists(dir_ / "OVSGMLDB") &&
               !std::filesystem::equivalent(dir_ / "OvSGMLDB", dir_ / "OVSGMLDB"));
  EXPECT_EQ(FileBytes(dir_ / "OVSGMLDB").size(), Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA", u"1", u"x.dtd", u"x.dtd", u"x"}).size());
  db->Release();
}

// Adding and changing records by the field rules; a changed file name is
// not an equal record.
TEST_F(SgmlDatabase, RecordsAreAddedAndChangedByTheFieldRules) {
  ISGMLDatabase* db = Opened();
  struct Add {
    const char16_t *kind, *identifier, *name, *file;
    platform::HRESULT answer;
  } adds[] = {
      {u"1", u"b.dtd", u"b", u"b.dtd", S_OK},
      {u"0", u"-//A//EN", u"a", u"a.dtd", S_OK},
      {u"1", u"b.dtd", u"b", u"other.dtd", E_UNEXPECTED},  // equal key
      {u"X", u"x", u"x", u"x.dtd", E_UNEXPECTED},          // not a digit
      {u"1", u"x", u"", u"x.dtd", E_UNEXPECTED},           // no name outside kind 9
      {u"9", u"x.dtd", u"", u"x.dtd", S_OK},
      {u"1", u"x", nullptr, u"x.dtd", E_UNEXPECTED},       // a required argument missing
  };
  for (const Add& a : adds) EXPECT_EQ(db->AddDTD(a.kind, a.identifier, a.name, a.file), a.answer) << (&a - adds);
  EXPECT_EQ(db->SetDTDInfo(1, nullptr, nullptr, nullptr, u"renamed.dtd"), S_OK);
  EXPECT_EQ(db->SetDTDInfo(1, u"0", u"-//A//EN", u"a", nullptr), E_UNEXPECTED);  // would equal record 0
  EXPECT_EQ(db->SetDTDInfo(7, u"1", nullptr, nullptr, nullptr), E_UNEXPECTED);
  EXPECT_EQ(db->AddDSF(1, u"B", u"std", u"std.dsf", u"b.dtd"), S_OK);
  EXPECT_EQ(db->AddDSF(1, u"B", u"std", u"x.dsf", u"b.dtd"), E_UNEXPECTED);
  EXPECT_EQ(db->AddDSF(1, u"b", u"low", u"low.dsf", u"b.dtd"), E_UNEXPECTED);
  EXPECT_EQ(db->AddDSF(1, u"C", u"form", u"form.dsf", u"b.dtd"), S_OK);
  EXPECT_EQ(db->SetDSFInfo(1, 1, nullptr, nullptr, u"form2.dsf", nullptr), S_OK);
  EXPECT_EQ(db->SetDSFInfo(1, 1, u"B", u"std", nullptr, nullptr), E_UNEXPECTED);
  EXPECT_EQ(db->GetDSFCount(-1), 2);
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{u"0|-//A//EN|a|a.dtd", u"1|b.dtd|b|renamed.dtd",
                                                      u"  B|std|std.dsf|b.dtd", u"  C|form|form2.dsf|b.dtd",
                                                      u"9|x.dtd||x.dtd"}));
  EXPECT_EQ(db->RemoveDSF(1, 0), S_OK);
  EXPECT_EQ(db->RemoveDTD(0), S_OK);
  EXPECT_EQ(db->RemoveDTD(5), E_UNEXPECTED);
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{u"1|b.dtd|b|renamed.dtd", u"  C|form|form2.dsf|b.dtd", u"9|x.dtd||x.dtd"}));
  // AddDTDFile of a path already there adds nothing
  EXPECT_EQ(db->AddDTDFile(u"x.dtd"), S_OK);
  EXPECT_EQ(db->GetDTDCount(), 2);
  db->Release();
}

// The lists: a size query counts each record, the fill each value once.
TEST_F(SgmlDatabase, ListsCountEveryRecordAndCopyEachValueOnce) {
  ISGMLDatabase* db = Opened();
  ASSERT_EQ(db->AddDTD(u"1", u"same", u"a", u"a.dtd"), S_OK);
  ASSERT_EQ(db->AddDTD(u"1", u"same", u"b", u"b.dtd"), S_OK);
  ASSERT_EQ(db->AddDTD(u"0", u"pub", u"c", u"c.dtd"), S_OK);
  EXPECT_EQ(db->ListDTDFieldTwo(nullptr, 0, nullptr), 5 + 5 + 4);
  EXPECT_EQ(db->ListDTDFieldTwo(u"1", 0, nullptr), 10);
  char16_t buffer[32] = {};
  EXPECT_EQ(db->ListDTDFieldTwo(nullptr, 32, buffer), 2);
  EXPECT_EQ(std::u16string(buffer, 9), std::u16string(u"pub\0same\0", 9));
  EXPECT_EQ(db->ListDTDFieldThree(u"1", 6, buffer), 1);  // room for a.dtd only
  EXPECT_EQ(std::u16string(buffer), u"a.dtd");
  ASSERT_EQ(db->AddDSF(0, u"B", u"x", u"x.dsf", u""), S_OK);
  ASSERT_EQ(db->AddDSF(1, u"B", u"y", u"y.dsf", u""), S_OK);
  EXPECT_EQ(db->ListDSFFieldThree(-1, nullptr, 0, nullptr), 12);
  EXPECT_EQ(db->ListDSFFieldTwo(-1, u"B", 32, buffer), 2);
  EXPECT_EQ(std::u16string(buffer, 4), std::u16string(u"x\0y\0", 4));
  db->Release();
}

// The object before Open, and a second Open.
TEST_F(SgmlDatabase, WithoutADatabaseEverySlotAnswersNothing) {
  ISGMLDatabase* db = Make();
  EXPECT_EQ(db->GetDTDCount(), 0);
  EXPECT_EQ(db->FindDTD(nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(db->GetDatabasePath(), nullptr);
  EXPECT_EQ(db->GetDatabaseFolder(), nullptr);
  EXPECT_EQ(db->Save(0), E_UNEXPECTED);
  EXPECT_EQ(db->AddDTD(u"1", u"a", u"a", u"a"), E_UNEXPECTED);
  EXPECT_EQ(db->ListDTDFieldTwo(nullptr, 0, nullptr), -1);
  EXPECT_EQ(db->Rescan(0), E_UNEXPECTED);
  EXPECT_EQ(db->Open(nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(db->AddDTD(u"1", u"a", u"a", u"a.dtd"), S_OK);
  EXPECT_EQ(db->Open(nullptr, nullptr, nullptr), E_UNEXPECTED);
  EXPECT_EQ(db->Create(nullptr, nullptr, nullptr, 0), E_UNEXPECTED);
  EXPECT_EQ(db->GetDTDCount(), 1);  // the first stays open
  db->Release();
}

// A catalogue marked read-only is not written, and the save says so.
TEST_F(SgmlDatabase, ACatalogueThatCannotBeWrittenFailsTheSaveAndStaysAsItWas) {
  const std::vector<std::uint8_t> before = Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA"});
  WriteBytes(File(), before);
  ::chmod(File().c_str(), 0444);
  ISGMLDatabase* db = Opened();
  ASSERT_EQ(db->AddDTD(u"1", u"a", u"a", u"a.dtd"), S_OK);
  EXPECT_EQ(db->Save(0), platform::E_FAIL);
  EXPECT_EQ(FileBytes(File()), before);
  db->Release();
  ::chmod(File().c_str(), 0644);
}

// ---- Scans and registrations -------------------------------------------------

constexpr char16_t kBookDsf[] = u"Name = \"本の書式\"\r\nDTD = book PUBLIC \"-//M//DTD book//JA\"\r\nDTDFile = book.dtd\r\n";

// Create from the folder: DSF files filed by the type they declare (a
// lower-case keyword is still PUBLIC), a fixed form of one word under "DOC",
// DTD files nobody names by their names; "Sample.dtd" is not added beside a
// record's "SAMPLE.DTD".
TEST_F(SgmlDatabase, CreateFilesEachDsfUnderItsDocumentType) {
  WriteAnsi(dir_ / "book.dsf", kBookDsf);
  WriteAnsi(dir_ / "lower.dsf", u"Name = \"小文字\"\r\nDTD = memo public \"-//M//DTD memo//JA\"\r\nDTDFile = memo.dtd\r\n");
  WriteAnsi(dir_ / "sample.dsf", u"DTD = sample SYSTEM \"sample.dtd\"\r\nDTDFile = SAMPLE.DTD\r\n");
  WriteAnsi(dir_ / "plain.dsf", u"# nothing declared\r\n");
  WriteFixedForm(dir_ / "form.DSF", u"letter", u"letter.dtd", u"手紙");
  WriteAnsi(dir_ / "book.dtd", u"<!ELEMENT book - - (#PCDATA)>\n");
  WriteAnsi(dir_ / "Sample.dtd", u"<!ELEMENT sample - - (#PCDATA)>\n");
  WriteAnsi(dir_ / "extra.dtd", u"<!ELEMENT extra - - (#PCDATA)>\n");
  WriteAnsi(dir_ / "bad.dsf", u"");  // an empty file is no DSF: skipped
  WriteAnsi(dir_ / "zz.dsf", kBookDsf);  // the last file: a second DSF of the same name
  ISGMLDatabase* db = Make();
  // the last file's registration finds its DSF there already: the scan fails
  EXPECT_EQ(db->Create(nullptr, nullptr, nullptr, 0), E_UNEXPECTED);
  std::filesystem::remove(dir_ / "zz.dsf");
  EXPECT_EQ(db->Create(nullptr, nullptr, nullptr, 0), S_OK);
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{
                             u"0|-//M//DTD book//JA|book|book.dtd",
                             u"  B|本の書式|book.dsf|book.dtd",
                             u"0|-//M//DTD memo//JA|memo|memo.dtd",
                             u"  B|小文字|lower.dsf|memo.dtd",
                             u"1|letter|DOC|letter.dtd",
                             u"  C|手紙|form.DSF|letter.dtd",
                             u"1|sample.dtd|sample|SAMPLE.DTD",
                             u"  B|sample.dsf|sample.dsf|SAMPLE.DTD",
                             u"9|||",
                             u"  B|plain.dsf|plain.dsf|",
                             u"9|extra.dtd||extra.dtd",
                         }))
      << platform::Utf16ToUtf8(Records(db).empty() ? u"" : Records(db).back());
  EXPECT_FALSE(FileBytes(File()).empty());  // Create writes the catalogue
  // A DSF already filed under its DTD record is refused.
  EXPECT_EQ(db->RegisterFile(u"book.dsf"), E_UNEXPECTED);
  WriteAnsi(dir_ / "more.dsf", u"Name = \"もう一つ\"\r\nDTD = book PUBLIC \"-//M//DTD book//JA\"\r\n");
  EXPECT_EQ(db->RegisterFile(u"more.dsf"), S_OK);
  EXPECT_EQ(db->GetDSFCount(0), 2);
  db->Release();
}

// A DSF that names only a DTD file goes under the record of that file,
// whatever its case; a second DSF naming nothing lands beside the first.
TEST_F(SgmlDatabase, ADsfNamingOnlyItsDtdFileJoinsThatFilesRecord) {
  ISGMLDatabase* db = Opened();
  ASSERT_EQ(db->AddDTD(u"0", u"-//M//DTD report//JA", u"report", u"Report.dtd"), S_OK);
  WriteAnsi(dir_ / "r.dsf", u"Name = \"報告\"\r\nDTDFile = REPORT.DTD\r\n");
  WriteAnsi(dir_ / "n1.dsf", u"Name = \"一\"\r\n");
  WriteAnsi(dir_ / "n2.dsf", u"Name = \"二\"\r\n");
  for (const char16_t* f : {u"r.dsf", u"n1.dsf", u"n2.dsf"}) EXPECT_EQ(db->RegisterFile(f), S_OK);
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{u"0|-//M//DTD report//JA|report|Report.dtd",
                                                      u"  B|報告|r.dsf|REPORT.DTD", u"9|||", u"  B|一|n1.dsf|",
                                                      u"  B|二|n2.dsf|"}));
  // a missing file fails alone; so does a DSF in UTF-8, marked or not,
  // which would be filed under a garbled type
  EXPECT_EQ(db->RegisterFile(u"missing.dsf"), E_UNEXPECTED);
  std::ofstream(dir_ / "utf8.dsf", std::ios::binary) << platform::Utf16ToUtf8(u"Name = \"報告書\"\r\nDTD = 報告 SYSTEM \"r.dtd\"\r\n");
  std::ofstream(dir_ / "bom.dsf", std::ios::binary) << "\xEF\xBB\xBFName = \"x\"\r\n";
  EXPECT_EQ(db->RegisterFile(u"utf8.dsf"), E_UNEXPECTED);
  EXPECT_EQ(db->RegisterFile(u"bom.dsf"), E_UNEXPECTED);
  EXPECT_EQ(db->GetDSFCount(-1), 3);
  db->Release();
}

// After Rescan the DTD records stay (those added by hand too) and the DSF
// records are those of the folder's files; the next save writes the
// default header.
TEST_F(SgmlDatabase, RescanKeepsTheDtdRecordsAndRefillsTheDsfRecords) {
  WriteBytes(File(), Catalogue({u"OVSGMLDB", u"5", u"5", u"x", u"", u"", u"", u"AAAAAAAA",
                                u"0", u"-//M//DTD book//JA", u"book.dtd", u"book",
                                u"B", u"gone", u"gone.dsf", u"book.dtd"}));
  WriteAnsi(dir_ / "book.dsf", kBookDsf);
  ISGMLDatabase* db = Opened();
  ASSERT_EQ(db->AddDTD(u"1", u"hand.dtd", u"hand", u"hand.dtd"), S_OK);
  EXPECT_EQ(db->Rescan(0), S_OK);
  EXPECT_EQ(Records(db), (std::vector<std::u16string>{u"0|-//M//DTD book//JA|book|book.dtd",
                                                      u"  B|本の書式|book.dsf|book.dtd", u"1|hand.dtd|hand|hand.dtd"}));
  EXPECT_EQ(db->Save(0), S_OK);
  const std::vector<std::uint8_t> bytes = FileBytes(File());
  const std::vector<std::uint8_t> head = Catalogue({u"OVSGMLDB", u"1", u"0", u"", u"", u"", u""});
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  db->Release();
}

// Without a database folder the scans look in the current folder with an
// empty folder, and every DSF fails: a registration by absolute path too.
TEST_F(SgmlDatabase, WithoutADatabaseFolderNoDsfCanBeRegistered) {
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, kDatabaseKey, key), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.DeleteSubKey("Local"), platform::ERROR_SUCCESS);
  WriteAnsi(dir_ / "book.dsf", kBookDsf);
  ISGMLDatabase* db = Opened();
  EXPECT_EQ(db->GetDatabaseFolder(), nullptr);
  EXPECT_EQ(Text(db->GetDatabasePath()), u"OvSGMLDB");
  EXPECT_EQ(db->RegisterFile(platform::AnsiToUnicode((dir_ / "book.dsf").string()).c_str()), E_UNEXPECTED);
  db->Release();
}

}  // namespace
}  // namespace mavo::sgml
