/*
 * Runs the merge-source functions on record-format files built from numbered streams: 31 carries
 * the header with field count, line-break marker and field names, 2 the record text, and 14, 17,
 * 18 and 20 describe an incrementally saved text. A test writes such a file, then probes its kind,
 * reads its names, loads its records into a CMergeRecordBuilder or converts it to comma-separated
 * text. Damage has to come back as a result code, with no records in the builder and the
 * conversion target untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_loading.h"
#include "editor-control/docfile/tests/older_merge_file.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using namespace merge_test;

class MergeRecordSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = platform::testing::TestScratchFile("merge-record-");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A record-format document of the given release written through the codec.
  std::u16string Write(const std::string& name, std::int32_t release, const std::map<std::uint32_t, Bytes>& streams) {
    WriteRecordFile(folder_ / name, release, streams);
    return platform::Utf8ToUtf16((folder_ / name).string());
  }

  // Records are numbered from 0 but fields from 1, hence the different loops.
  static std::vector<std::vector<std::u16string>> Records(const CMergeRecordBuilder& b, int fields) {
    std::vector<std::vector<std::u16string>> out;
    for (std::int32_t r = 0; r < b.RecordCount(); ++r) {
      std::vector<std::u16string> rec;
      for (int f = 1; f <= fields; ++f) {
        std::u16string v;
        EXPECT_TRUE(b.GetField(r, f, v));
        rec.push_back(v);
      }
      out.push_back(rec);
    }
    return out;
  }

  std::filesystem::path folder_;
};

// Kept as ANSI bytes because the header is given its names in that form and the converted file
// must repeat them byte for byte.
const std::string kName2 = platform::UnicodeToAnsi(u"\u4F4F\u6240");  // two-byte name

TEST_F(MergeRecordSourceTest, AnOlderMergeFileGivesItsHeaderFieldsAndRecords) {
  const std::u16string path =
      Write("old.mrg", 6,
            {{31, Header(2, {}, {"name", kName2})},
             {2, Stream(Cat({Chars("a"), kSep, Chars("b"), kSep, Chars("c"), kSep, Chars("dd"), kSep}))}});
  std::int32_t count = 0;
  EXPECT_EQ(ProbeMergeSourceKind(path, count), 3);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(ClassifyMergeSourceByName(path, u""), 3);
  std::u16string names;
  count = 0;
  ASSERT_EQ(ReadMergeSourceFieldNames(path, names, count), kMergeSourceOk);
  // Every name is closed by U+FFFE, the last one too, so there are as many separators as fields.
  EXPECT_EQ(names, u"name\uFFFE\u4F4F\u6240\uFFFE");
  EXPECT_EQ(count, 2);

  // The header's count replaces the caller's.
  CMergeRecordBuilder records;
  count = 5;
  ASSERT_EQ(LoadMergeSourceRecords(path, false, count, records), kMergeSourceOk);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Records(records, 2), (std::vector<std::vector<std::u16string>>{{u"a", u"b"}, {u"c", u"dd"}}));
}

TEST_F(MergeRecordSourceTest, HeaderCountsAndMarkers) {
  // A header count of 1200 is cut to 999. A three-byte marker is accepted, while a four-byte one
  // makes the load fail, although the probe still answers with the header's count of 2.
  const struct {
    std::uint16_t count;
    Bytes marker;
    int load;
    std::int32_t fields;
  } cases[] = {
      {1200, {}, kMergeSourceOk, 999},
      {2, {0x81, 0x40, 0x7C}, kMergeSourceOk, 2},
      {2, {0x81, 0x40, 0x7C, 0x7C}, kMergeSourceUnreadable, 2},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::vector<std::string> names(c.count, "f");
    const std::u16string path =
        Write("h" + std::to_string(n++) + ".mrg", 6,
              {{31, Header(c.count, c.marker, names)},
               {2, Stream(Cat({Chars("x"), Bytes{0x81, 0x40, 0x7C}, Chars("y"), kSep, Chars("z"), kSep}))}});
    std::int32_t probed = 0;
    EXPECT_EQ(ProbeMergeSourceKind(path, probed), 3);
    EXPECT_EQ(probed, c.fields);
    CMergeRecordBuilder records;
    std::int32_t count = 0;
    EXPECT_EQ(LoadMergeSourceRecords(path, false, count, records), c.load) << c.count;
    if (c.load != kMergeSourceOk) {
      EXPECT_EQ(records.RecordCount(), 0);
      continue;
    }
    EXPECT_EQ(count, c.fields);
    // The text holds two fields. With a count of 2 they fill one record; with 999 the record stays
    // short and is kept all the same.
    ASSERT_EQ(records.RecordCount(), 1);
    std::u16string first;
    ASSERT_TRUE(records.GetField(0, 1, first));
    // The marker is a line break inside the field.
    EXPECT_EQ(first, c.marker.empty() ? u"x\u3000|y" : u"x\ny");
  }
}

TEST_F(MergeRecordSourceTest, DamagedMergeHeadersAreNotRead) {
  Bytes pastEnd = Header(2, {}, {"a", "b"});
  // Read as a signed number this length is -16, so a bounds check that looks only for too large a
  // value would miss it.
  PutLE32(pastEnd.data() + 4, 0xFFFFFFF0);  // the first block's length
  Bytes shortNames = Header(2, {}, {"a", "b"});
  shortNames.resize(shortNames.size() - 20);
  Bytes noBlock1 = Header(2, {}, {"a", "b"});
  // Offset 4 + 22 + 4 = 30 holds the block's number. The block lengths are left as they were, so
  // it is the search for block 1 that has to fail here, not a bounds check.
  PutLE16(noBlock1.data() + 4 + 22 + 4, 7);  // block 1 renumbered
  int n = 0;
  for (const Bytes& header : {pastEnd, shortNames, noBlock1}) {
    const std::u16string path =
        Write("damaged" + std::to_string(n++) + ".mrg", 6,
              {{31, header}, {2, Stream(Cat({Chars("x"), kSep, Chars("y"), kSep}))}});
    std::int32_t count = 0;
    // Still an older merge file, of two fields by default.
    EXPECT_EQ(ProbeMergeSourceKind(path, count), 3) << n;
    EXPECT_EQ(count, 2) << n;
    std::u16string names;
    // A damaged header is told apart from a missing one: this is a read error, while a document
    // without stream 31 gives kMergeSourceUnreadable.
    EXPECT_EQ(ReadMergeSourceFieldNames(path, names, count), kMergeSourceReadError) << n;
    CMergeRecordBuilder records;
    EXPECT_EQ(LoadMergeSourceRecords(path, false, count, records), kMergeSourceReadError) << n;
    EXPECT_EQ(records.RecordCount(), 0) << n;
  }
}

TEST_F(MergeRecordSourceTest, DocumentsOfTheRecordFormatWithoutAHeader) {
  const Bytes text = Stream(Cat({Chars("p"), kSep, Chars("q"), kSep, Chars("r"), kSep}));
  const std::u16string fifth = Write("fifth.doc", 5, {{2, text}});
  const std::u16string sixth = Write("sixth.doc", 6, {{2, text}});
  const std::u16string noText = Write("notext.mrg", 6, {{31, Header(2, {}, {"a", "b"})}});
  std::int32_t count = 0;
  // Stream 31 decides the kind: without it both releases give 2, and with it the answer is 3 even
  // when there is no text.
  EXPECT_EQ(ProbeMergeSourceKind(fifth, count), 2);
  EXPECT_EQ(ProbeMergeSourceKind(sixth, count), 2);
  EXPECT_EQ(ProbeMergeSourceKind(noText, count), 3);
  std::u16string names;
  EXPECT_EQ(ReadMergeSourceFieldNames(sixth, names, count), kMergeSourceUnreadable);
  EXPECT_EQ(names, u"");

  CMergeRecordBuilder records;
  // With no header to replace it, the caller's count divides the fields: 3 puts p, q and r in a
  // single record.
  count = 3;
  ASSERT_EQ(LoadMergeSourceRecords(fifth, false, count, records), kMergeSourceOk);
  EXPECT_EQ(Records(records, 3), (std::vector<std::vector<std::u16string>>{{u"p", u"q", u"r"}}));
  // Without counting no record ends: one record holds every field.
  records.Reset();
  count = 0;
  ASSERT_EQ(LoadMergeSourceRecords(sixth, false, count, records), kMergeSourceOk);
  EXPECT_EQ(records.RecordCount(), 1);
  // A merge file without its text loads nothing.
  records.Reset();
  EXPECT_EQ(LoadMergeSourceRecords(noText, false, count, records), kMergeSourceUnreadable);
  EXPECT_EQ(records.RecordCount(), 0);
}

// The text saved first as blocks "a|", "b|", "c|"; block 1 replaced by two
// blocks of the added text.
std::map<std::uint32_t, Bytes> MappedText() {
  // In the lengths a separator counts 2, so "a|" is 3 and "Yy|" is 4. Stream 14 gives the number
  // of blocks, then their lengths. An entry of stream 17 is first block, blocks replaced, first
  // replacement, replacements: 1, 1, 0, 2 puts added blocks 0 and 1 in the place of block 1.
  // Stream 18 holds the added text and stream 20 its block lengths.
  return {
      {2, Stream(Cat({Chars("a"), kSep, Chars("b"), kSep, Chars("c"), kSep}))},
      {14, Stream(Cat({Le16(3), Le16(3), Le16(3), Le16(3)}))},
      {17, Stream(Cat({Le16(1), Le16(1), Le16(0), Le16(2)}))},
      {18, Stream(Cat({Chars("X"), kSep, Chars("Yy"), kSep}))},
      {20, Stream(Cat({Le16(3), Le16(4 | 0x8000)}))},
  };
}

TEST_F(MergeRecordSourceTest, AnIncrementallySavedTextIsReadThroughItsPositionMap) {
  const std::u16string path = Write("mapped.mrg", 6, [] {
    auto s = MappedText();
    s[31] = Header(2, {}, {"one", "two"});
    return s;
  }());
  CMergeRecordBuilder records;
  std::int32_t count = 0;
  ASSERT_EQ(LoadMergeSourceRecords(path, false, count, records), kMergeSourceOk);
  // "b|" gives way to "X|" and "Yy|", so the fields run a, X, Yy, c and make two records of two.
  EXPECT_EQ(Records(records, 2), (std::vector<std::vector<std::u16string>>{{u"a", u"X"}, {u"Yy", u"c"}}));
}

TEST_F(MergeRecordSourceTest, PositionMapsTheirStreamsDoNotHoldAreRefused) {
  // Each case spoils one stream and keeps the rest of MappedText. Replacing two blocks from block
  // 2 on reaches 2 + 2 = 4 of 3 blocks; two replacements from 1 on reach 3 of 2. The overlapping
  // entries both cover block 1. Lengths of 300 and 400 run past texts of 9 and 7.
  const struct {
    const char* what;
    std::uint32_t stream;
    Bytes bytes;
  } cases[] = {
      {"block count past stream 14", 14, Stream(Cat({Le16(60000), Le16(3), Le16(3), Le16(3)}))},
      {"replaced blocks past the count", 17, Stream(Cat({Le16(2), Le16(2), Le16(0), Le16(2)}))},
      {"replacements past stream 20", 17, Stream(Cat({Le16(1), Le16(1), Le16(1), Le16(2)}))},
      {"overlapping entries", 17,
       Stream(Cat({Le16(0), Le16(2), Le16(0), Le16(1), Le16(1), Le16(1), Le16(1), Le16(1)}))},
      {"a block past the text stream", 14, Stream(Cat({Le16(3), Le16(3), Le16(3), Le16(300)}))},
      {"a block past the added text", 20, Stream(Cat({Le16(3), Le16(400)}))},
      {"stream 14 without a count", 14, Bytes{0, 0, 0, 0, 3}},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto streams = MappedText();
    streams[c.stream] = c.bytes;
    const std::u16string path = Write("bad" + std::to_string(n++) + ".doc", 5, streams);
    CMergeRecordBuilder records;
    // These files have no header, so the caller's count applies. It suits the unspoiled text,
    // which leaves the map as the only cause of a refusal.
    std::int32_t count = 2;
    EXPECT_EQ(LoadMergeSourceRecords(path, false, count, records), kMergeSourceBadMap) << c.what;
    EXPECT_EQ(records.RecordCount(), 0) << c.what;
  }
  // A missing map stream is a map that cannot be read.
  auto streams = MappedText();
  streams.erase(20);
  CMergeRecordBuilder records;
  std::int32_t count = 2;
  EXPECT_EQ(LoadMergeSourceRecords(Write("no20.doc", 5, streams), false, count, records), kMergeSourceBadMap);
}

TEST_F(MergeRecordSourceTest, ConversionWritesTheNamesLineAndTheRecords) {
  const std::u16string source =
      Write("conv.mrg", 6,
            {{31, Header(2, {}, {"name", kName2})},
             {2, Stream(Cat({Chars("a"), kSep, Chars("b"), kSep, Chars("c"), kSep, Chars("d"), kSep}))}});
  const std::filesystem::path target = folder_ / "out.csv";
  // The temporary stream closes at the end of the statement, so the old content is on disk before
  // the conversion replaces it.
  std::ofstream(target, std::ios::binary) << "old";
  ASSERT_EQ(ConvertV6MergeFile(source, platform::Utf8ToUtf16(target.string())), kMergeSourceOk);
  std::ifstream in(target, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, "name," + kName2 + "\r\na,b\r\nc,d\r\n");
  // Only the target is left beside the sources.
  std::ofstream(folder_ / "out.csv.~0", std::ios::binary) << "someone's";
  // The name ending in .~0 is now taken by a file that is not the converter's. It must keep its
  // content, and no .~1 may stay behind either.
  ASSERT_EQ(ConvertV6MergeFile(source, platform::Utf8ToUtf16(target.string())), kMergeSourceOk);
  std::ifstream kept(folder_ / "out.csv.~0", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "someone's");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.csv.~1"));

  // Without record text only the names line; without a header nothing.
  const std::u16string namesOnly = Write("names.mrg", 6, {{31, Header(2, {}, {"p", "q"})}});
  ASSERT_EQ(ConvertV6MergeFile(namesOnly, platform::Utf8ToUtf16(target.string())), kMergeSourceOk);
  std::ifstream in2(target, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>()), "p,q\r\n");
  const std::u16string plain = Write("plain.doc", 6, {{2, Stream(Chars("x"))}});
  EXPECT_EQ(ConvertV6MergeFile(plain, platform::Utf8ToUtf16(target.string())), kMergeSourceRefused);
  EXPECT_EQ(IsV6MergeFile(plain), kMergeSourceRefused);
  // The answer is a code, not a truth value: 1 for a merge file, kMergeSourceRefused for a plain
  // document.
  EXPECT_EQ(IsV6MergeFile(namesOnly), 1);
}

TEST_F(MergeRecordSourceTest, AFailedConversionLeavesTheTargetAsItWas) {
  // A tag shorter than its head: the text is damaged after the first record.
  const std::u16string source =
      Write("damaged.mrg", 6,
            {{31, Header(1, {}, {"n"})}, {2, Stream(Cat({Chars("a"), kSep, Bytes{0x1F, 0, 2, 0, 0, 0}}))}});
  const std::filesystem::path target = folder_ / "keep.csv";
  std::ofstream(target, std::ios::binary) << "before";
  // With one field to a record, "a" is already complete when the damage is met, so the failure
  // comes in the middle of the text. The target must still hold its old content then, and no .~0
  // may be left.
  EXPECT_EQ(ConvertV6MergeFile(source, platform::Utf8ToUtf16(target.string())), kMergeSourceReadError);
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "before");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "keep.csv.~0"));
}

}  // namespace
}  // namespace mavo::ovmavo
