// Fixed-form DSF files read into their record and written back, checked
// against an independent reader of compound files.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/storage_test_support.h"
#include "platform/text/codepage.h"
#include "sgml-library/fixedform/fixed_form_file.h"
#include "tests/support/test_source_dir.h"

namespace mavo::sgml {
namespace {

using platform::Storage;
using platform::Stream;
// The create flag replaces an existing file, which lets a test write the same name again in a
// loop. Exclusive sharing is what compound files ask of the streams and storages inside them.
constexpr std::uint32_t kCreate = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

// The low byte of each unit goes first: "1" becomes 31 00. The number of closing NUL units is a
// parameter because the expected bytes of a saved stream depend on it.
std::vector<std::uint8_t> Utf16Bytes(const std::u16string& text, int nulUnits) {
  std::vector<std::uint8_t> bytes;
  for (char16_t u : text) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  for (int i = 0; i < nulUnits; ++i) {
    bytes.push_back(0);
    bytes.push_back(0);
  }
  return bytes;
}

// A failed assertion leaves only this helper; the test is marked as failed but its caller goes on.
void PutStream(Storage& s, const std::u16string& name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> stream;
  ASSERT_TRUE(platform::Succeeded(s.CreateStream(name, kCreate, &stream)));
  ASSERT_TRUE(platform::Succeeded(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))));
}

// A form file as the fixed-form tool writes it: each stream its text, a NUL
// and one more unit; the streams named in `leave` are left out.
struct FormFile {
  // A map, so that a test can erase or replace one stream by name before writing. The two
  // structure streams differ on purpose: only STRUCTUREINFO_1 holds the frame "/6 b 0/", which
  // shows which of them a load has used.
  std::map<std::u16string, std::u16string> streams = {
      {u"VERSION", u"1.0"},
      {u"DOCTYPE", u"report PUBLIC \"-//x//DTD report//EN\""},
      {u"DTD", u"D:\\dtd\\report.dtd"},
      {u"STRUCTUREINFO_1", u" 0:[report]:+:101:0:/6 b 0/:: 1:[title]:-:0:0:::"},
      {u"STRUCTUREINFO", u"0:[report]:+:101:0 1:[title]:-:0:0"},
      {u"DSFNAME", u"report.dsf"},
      {u"FRAMEINFO", u"frame 1 2 3"},
      {u"COMMENT", u"作成 <<日付１>>"},
  };
  bool document = true;

  void Write(const std::filesystem::path& path) const {
    std::shared_ptr<Storage> root;
    ASSERT_TRUE(platform::Succeeded(platform::CreateCompoundFile(path, kCreate, &root)));
    for (const auto& [name, text] : streams) {
      // "1.0" is stored as 31 00 2E 00 30 00 00 00 41 00. A reader that took the whole stream, not
      // the text up to the NUL, would carry the extra "A" into the value.
      std::vector<std::uint8_t> bytes = Utf16Bytes(text, 1);
      bytes.push_back(0x41);
      bytes.push_back(0x00);  // the unit after the NUL older files carry
      PutStream(*root, name, bytes);
    }
    if (document) {
      std::shared_ptr<Storage> doc;
      ASSERT_TRUE(platform::Succeeded(root->CreateStorage(u"MAVODOC", kCreate, &doc)));
      PutStream(*doc, u"Body", {1, 2, 3, 4});
      // The inner storage is committed first and the root last, so that the root's commit covers
      // the finished document.
      ASSERT_TRUE(platform::Succeeded(doc->Commit()));
    }
    ASSERT_TRUE(platform::Succeeded(root->Commit()));
  }
};

// The streams of a compound file as the independent reader lists them:
// path -> hex of the bytes.
std::map<std::string, std::string> StreamsByReader(const std::filesystem::path& file) {
  const std::filesystem::path script =
      std::filesystem::path(mavo::TestSourceDir()) / "platform/storage/tests/olefile_dump.py";
  // The quotes keep a path with blanks in one piece, and the error output is joined in so that a
  // failing script explains itself in the test's message.
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
  std::map<std::string, std::string> out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  EXPECT_EQ(::pclose(pipe), 0) << text;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("F\t", 0) != 0) continue;
    // A line is "F", the path, a field not used here and the hex text, parted by tabs. The path
    // starts at 2 and ends at tab a; the hex text starts after tab b.
    const std::size_t a = line.find('\t', 2), b = line.find('\t', a + 1);
    out[line.substr(2, a - 2)] = line.substr(b + 1);
  }
  return out;
}

// Lower-case digits, to compare equal with the text the reader prints.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// A file that cannot be opened gives no bytes.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record without a document gives an empty path.
std::filesystem::path DocumentPath(const CFixedFormFile& f) {
  return std::filesystem::path(platform::Utf16ToUtf8(f.documentFile().value_or(u"")));
}

TEST(FixedFormFile, LoadsEveryValueUpToTheFirstNul) {
  platform::testing::TempFolder temp;
  FormFile form;
  form.Write(temp / "report.dsf");
  auto record = CFixedFormFile::Create();
  ASSERT_TRUE(record->LoadFile(temp / "report.dsf"));
  EXPECT_EQ(record->version(), u"1.0");
  EXPECT_EQ(record->doctype(), u"report PUBLIC \"-//x//DTD report//EN\"");
  EXPECT_EQ(record->dtd(), u"D:\\dtd\\report.dtd");
  EXPECT_EQ(record->structureInfo(), u" 0:[report]:+:101:0:/6 b 0/:: 1:[title]:-:0:0:::");
  EXPECT_EQ(record->dsfName(), u"report.dsf");
  EXPECT_EQ(record->frameInfo(), u"frame 1 2 3");
  EXPECT_EQ(record->comment(), u"作成 <<日付１>>");
  // The form document is a compound file of its own holding MAVODOC's tree.
  const std::filesystem::path doc = DocumentPath(*record);
  // The document is extracted beside the form file, so that folder has to be writable for a load
  // to succeed.
  EXPECT_EQ(doc.parent_path(), temp.path());
  EXPECT_EQ(StreamsByReader(doc)["Body"], "01020304");
  // The extracted file lives exactly as long as its record, so the path must be taken before the
  // reset.
  record.reset();
  EXPECT_FALSE(std::filesystem::exists(doc));
}

TEST(FixedFormFile, OnlyTheCommentMayBeMissing) {
  platform::testing::TempFolder temp;
  FormFile without;
  without.streams.erase(u"COMMENT");
  without.Write(temp / "a.dsf");
  auto a = CFixedFormFile::Create();
  EXPECT_TRUE(a->LoadFile(temp / "a.dsf"));
  // A missing stream leaves the value unset, which is not the same as an empty comment.
  EXPECT_FALSE(a->comment());
  for (const char16_t* name : {u"VERSION", u"DOCTYPE", u"DTD", u"DSFNAME", u"FRAMEINFO", u"MAVODOC"}) {
    FormFile broken;
    // MAVODOC is a storage and not one of the mapped streams, so it is left out by the flag.
    if (std::u16string(name) == u"MAVODOC") {
      broken.document = false;
    } else {
      broken.streams.erase(name);
    }
    broken.Write(temp / "b.dsf");
    auto b = CFixedFormFile::Create();
    EXPECT_FALSE(b->LoadFile(temp / "b.dsf")) << platform::Utf16ToUtf8(name);
  }
  // Either structure stream alone is enough for a load, so both have to go before it fails.
  FormFile neither;
  neither.streams.erase(u"STRUCTUREINFO");
  neither.streams.erase(u"STRUCTUREINFO_1");
  neither.Write(temp / "c.dsf");
  EXPECT_FALSE(CFixedFormFile::Create()->LoadFile(temp / "c.dsf"));
  EXPECT_FALSE(CFixedFormFile::Create()->LoadFile(temp / "missing.dsf"));
  // Records gone, their extracted documents are gone, failed loads too.
  a.reset();
  // The record a still held its document until the reset above; the records of the failed loads
  // ended with their scopes. No extracted file may therefore remain beside the forms.
  std::size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(temp.path()))
    left += e.path().extension() == ".tmp" ? 1 : 0;
  EXPECT_EQ(left, 0u);
}

TEST(FixedFormFile, AFileWithTheReducedFormOnlyReadsIt) {
  platform::testing::TempFolder temp;
  FormFile old;
  old.streams.erase(u"STRUCTUREINFO_1");
  old.Write(temp / "old.dsf");
  auto record = CFixedFormFile::Create();
  ASSERT_TRUE(record->LoadFile(temp / "old.dsf"));
  // The reduced text is handed over as stored; no empty frame or option fields are added to it.
  EXPECT_EQ(record->structureInfo(), u"0:[report]:+:101:0 1:[title]:-:0:0");
}

TEST(FixedFormFile, TheOldestVersionKeepsOnlyTheDtdFileName) {
  platform::testing::TempFolder temp;
  struct Case {
    const char16_t* version;
    const char16_t* stored;
    const char16_t* read;
  };
  // The file name starts after the last backslash, slash or drive colon. The version must equal
  // "0.1" exactly: "0.10" only begins with it, and its path is kept whole.
  const Case cases[] = {
      {u"0.1", u"D:\\dtd\\report.dtd", u"report.dtd"},
      {u"0.1", u"/usr/share/dtd/memo.dtd", u"memo.dtd"},
      {u"0.1", u"C:memo.dtd", u"memo.dtd"},
      {u"1.0", u"D:\\dtd\\report.dtd", u"D:\\dtd\\report.dtd"},
      {u"0.10", u"D:\\dtd\\report.dtd", u"D:\\dtd\\report.dtd"},
  };
  for (const Case& c : cases) {
    FormFile form;
    form.streams[u"VERSION"] = c.version;
    form.streams[u"DTD"] = c.stored;
    form.Write(temp / "v.dsf");
    auto record = CFixedFormFile::Create();
    ASSERT_TRUE(record->LoadFile(temp / "v.dsf"));
    EXPECT_EQ(record->dtd(), c.read);
  }
}

// Each load needs a file name of its own. With a shared one, the first record to end would delete
// the document the other still uses.
TEST(FixedFormFile, TwoLoadsAtOnceExtractTwoDocuments) {
  platform::testing::TempFolder temp;
  FormFile form;
  form.Write(temp / "f.dsf");
  auto a = CFixedFormFile::Create();
  auto b = CFixedFormFile::Create();
  ASSERT_TRUE(a->LoadFile(temp / "f.dsf"));
  ASSERT_TRUE(b->LoadFile(temp / "f.dsf"));
  EXPECT_NE(DocumentPath(*a), DocumentPath(*b));
  const std::filesystem::path kept = DocumentPath(*b);
  a.reset();
  EXPECT_EQ(StreamsByReader(kept)["Body"], "01020304");
}

TEST(FixedFormFile, SavedStreamsAreTextAndOneNulWithBothStructureForms) {
  platform::testing::TempFolder temp;
  FormFile form;
  form.Write(temp / "in.dsf");
  auto record = CFixedFormFile::Create();
  ASSERT_TRUE(record->LoadFile(temp / "in.dsf"));
  // The reduced form of this text loses its leading blank, the frame "/1 a/" and the option "x",
  // and the entries are left one blank apart.
  const std::u16string structure = u" 1:[doc]:+:101:0:/1 a/:x: 2:[title]:-:0:0:::";
  ASSERT_TRUE(record->SetStructureInfo(structure.c_str()));
  // The length limits what is taken: 3 units of "1.0xyz" store "1.0".
  ASSERT_TRUE(record->SetVersion(u"1.0xyz", 3));
  ASSERT_TRUE(record->SetComment(nullptr));
  ASSERT_TRUE(record->SaveFile(temp / "out.dsf"));
  std::map<std::string, std::string> streams = StreamsByReader(temp / "out.dsf");
  // The input file had one more unit after each NUL. The saved streams must end at the NUL, so the
  // bytes are compared whole.
  EXPECT_EQ(streams["STRUCTUREINFO_1"], Hex(Utf16Bytes(structure, 1)));
  EXPECT_EQ(streams["STRUCTUREINFO"], Hex(Utf16Bytes(u"1:[doc]:+:101:0 2:[title]:-:0:0", 1)));
  EXPECT_EQ(streams["VERSION"], Hex(Utf16Bytes(u"1.0", 1)));
  EXPECT_EQ(streams["DTD"], Hex(Utf16Bytes(u"D:\\dtd\\report.dtd", 1)));
  EXPECT_EQ(streams["DOCTYPE"], Hex(Utf16Bytes(u"report PUBLIC \"-//x//DTD report//EN\"", 1)));
  EXPECT_EQ(streams["DSFNAME"], Hex(Utf16Bytes(u"report.dsf", 1)));
  EXPECT_EQ(streams["FRAMEINFO"], Hex(Utf16Bytes(u"frame 1 2 3", 1)));
  EXPECT_EQ(streams["MAVODOC/Body"], "01020304");
  // Counted rather than looked up, because the map's index operator would give an empty text for a
  // missing stream as well as for an empty one.
  EXPECT_EQ(streams.count("COMMENT"), 0u);
  // And the record reads what it wrote.
  auto again = CFixedFormFile::Create();
  ASSERT_TRUE(again->LoadFile(temp / "out.dsf"));
  EXPECT_EQ(again->structureInfo(), structure);
  EXPECT_FALSE(again->comment());
}

// The form is saved over the very file it was loaded from, so a save that wrote in place would
// already have damaged it by the time the copy fails.
TEST(FixedFormFile, AFailedSaveKeepsTheFileItWouldReplace) {
  platform::testing::TempFolder temp;
  FormFile form;
  form.Write(temp / "keep.dsf");
  const std::vector<std::uint8_t> before = FileBytes(temp / "keep.dsf");
  auto record = CFixedFormFile::Create();
  ASSERT_TRUE(record->LoadFile(temp / "keep.dsf"));
  // The form document went away under the record: the copy cannot be made.
  const std::filesystem::path doc = DocumentPath(*record);
  std::filesystem::remove(doc);
  EXPECT_FALSE(record->SaveFile(temp / "keep.dsf"));
  // Comparing all bytes also catches a file that still opens but was partly rewritten.
  EXPECT_EQ(FileBytes(temp / "keep.dsf"), before);
  // A value the file requires unset: no file is written at all.
  FormFile other;
  other.Write(temp / "o.dsf");
  auto partial = CFixedFormFile::Create();
  ASSERT_TRUE(partial->LoadFile(temp / "o.dsf"));
  ASSERT_TRUE(partial->SetFrameInfo(nullptr));
  EXPECT_FALSE(partial->SaveFile(temp / "new.dsf"));
  EXPECT_FALSE(std::filesystem::exists(temp / "new.dsf"));
}

// Handing over a path makes the record responsible for that file, but only for the last one set.
// The replaced path is forgotten and its file stays on disk, so the caller has to remove it.
TEST(FixedFormFile, TheRecordRemovesADocumentFileItWasHanded) {
  platform::testing::TempFolder temp;
  const std::filesystem::path handed = temp / "handed.stg";
  const std::filesystem::path earlier = temp / "earlier.stg";
  for (const auto& p : {handed, earlier}) std::ofstream(p) << "x";
  {
    auto record = CFixedFormFile::Create();
    const std::u16string first = platform::Utf8ToUtf16(earlier.string());
    const std::u16string second = platform::Utf8ToUtf16(handed.string());
    ASSERT_TRUE(record->SetDocumentFile(first.c_str()));
    ASSERT_TRUE(record->SetDocumentFile(second.c_str()));
  }
  EXPECT_FALSE(std::filesystem::exists(handed));
  EXPECT_TRUE(std::filesystem::exists(earlier));
}

}  // namespace
}  // namespace mavo::sgml
