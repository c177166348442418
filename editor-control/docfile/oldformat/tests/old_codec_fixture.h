/*
 * Supplies a recording document side plus helpers that take a record stream through a compound
 * file in memory and apart again. A test typically fills storage with PutStream or a codec save,
 * passes it through Reopen so that the result has been turned into file bytes and back, then reads
 * it with StreamBytes and SplitRecords. RecordStreamBytes and SplitRecords are two sides of one
 * layout: a 32-bit total, then records with a 6-byte head, integers low byte first. HoldAll
 * prepares a codec for saving by giving it filled settings records.
 */
#pragma once
// What the older-format codec tests share: the control around the document
// as a test sets it, storages written and read back as file bytes, and
// record streams built byte by byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat::testing {

using Bytes = std::vector<std::uint8_t>;

// Answers the codec from public fields and stores what the codec passes in, so a test sets fields
// before an operation and inspects them after it. Lookups that find no entry return false and
// leave the output argument untouched.
class TestSide : public OldDocumentSide {
 public:
  // Takes column before line, whereas SetPendingCaret takes line before column. Both are plain
  // 32-bit integers, so the compiler will not catch a swap.
  bool GetCaretPosition(std::int32_t& column, std::int32_t& line) override {
    if (!hasCaret) return false;
    column = caretColumn;
    line = caretLine;
    return true;
  }
  bool SetPendingCaret(std::int32_t line, std::int32_t column) override {
    // The values are recorded even when hasCaret is false and the call reports failure.
    pendingLine = line;
    pendingColumn = column;
    return hasCaret;
  }
  bool MakeViewRecord(std::uint16_t id, bool, std::vector<std::uint8_t>& payload) override {
    const auto it = views.find(id);
    if (it == views.end()) return false;
    payload = it->second;
    return true;
  }
  void TakeViewRecord(std::uint16_t id, bool, std::span<const std::uint8_t> payload) override {
    // Copied, because the span only views the caller's bytes. Records received go to a map apart
    // from views, so loading does not change what a later save is offered.
    taken[id] = Bytes(payload.begin(), payload.end());
  }
  bool GetDataBlock(std::uint32_t key, std::vector<std::uint8_t>& bytes) override {
    const auto it = blocks.find(key);
    if (it == blocks.end()) return false;
    bytes = it->second;
    return true;
  }
  bool SetDataBlock(std::uint32_t key, std::span<const std::uint8_t> bytes) override {
    // GetDataBlock reads the same map, so a block set during a load can be fetched by a later save
    // through the same side.
    blocks[key] = Bytes(bytes.begin(), bytes.end());
    return true;
  }
  std::u16string IndexSourceFileName() override { return indexSource; }
  bool SetIndexSourceFileName(const std::u16string& name) override {
    indexSource = name;
    return true;
  }
  std::u16string DocumentPath() override { return documentPath; }
  bool LoadFigureLayer(platform::Storage&) override { return figures; }
  bool SaveFigureLayer(platform::Storage&) override { return figures; }
  bool BeginFigureNumbering() override {
    // One string keeps the order of calls as well as their number: "+-+-" is two separate tables,
    // "++--" would be nested ones.
    numberings.push_back('+');
    return true;
  }
  void EndFigureNumbering() override { numberings.push_back('-'); }
  bool SetUserFontName(int which, const std::u16string& name) override {
    userFonts[which] = name;
    return true;
  }
  bool GetKeptRecord(std::uint16_t id, std::vector<std::uint8_t>& bytes) override {
    const auto it = kept.find(id);
    if (it == kept.end()) return false;
    bytes = it->second;
    return true;
  }
  void KeepRecord(std::uint16_t id, std::span<const std::uint8_t> bytes) override {
    // Empty bytes mean removal, so GetKeptRecord then returns false instead of an empty record.
    if (bytes.empty()) {
      kept.erase(id);
    } else {
      kept[id] = Bytes(bytes.begin(), bytes.end());
    }
  }
  std::int32_t RankDisplayLevel() override { return rankDisplayLevel; }
  void SetRankDisplayLevel(std::int32_t level) override { rankDisplayLevel = level; }
  void ApplyAutoLayoutStatus(std::int32_t status) override { autoLayoutStatuses.push_back(status); }

  bool hasCaret = true;
  std::int32_t caretColumn = 0;
  std::int32_t caretLine = 0;
  // -1 shows that SetPendingCaret has not been called, since 0 is a real line and column.
  std::int32_t pendingLine = -1;
  std::int32_t pendingColumn = -1;
  // The three view records a version-4 save writes, of their sizes.
  std::map<std::uint16_t, Bytes> views = {{0x3051, Bytes(8, 0x51)}, {0x3056, Bytes(26, 0x56)}, {0x305D, Bytes(16, 0x5D)}};
  std::map<std::uint16_t, Bytes> taken;
  std::map<std::uint32_t, Bytes> blocks;
  std::u16string indexSource;
  std::u16string documentPath = u"/home/user/docs/report.omd";
  bool figures = true;
  // '+' for each table of figure numbers begun, '-' for each ended.
  std::string numberings;
  std::map<int, std::u16string> userFonts;
  std::map<std::uint16_t, Bytes> kept;
  std::int32_t rankDisplayLevel = -1;
  std::vector<std::int32_t> autoLayoutStatuses;
};

inline constexpr std::uint32_t kStorageMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

inline std::shared_ptr<platform::Storage> NewStorage() {
  std::shared_ptr<platform::Storage> root;
  // EXPECT, because gtest's ASSERT macros can be used only in functions returning void. After a
  // failure here root may be null.
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kStorageMode, &root), platform::S_OK);
  return root;
}

// The storage saved as a file's bytes and opened again from them.
inline std::shared_ptr<platform::Storage> Reopen(const platform::Storage& storage) {
  std::vector<std::uint8_t> file;
  EXPECT_EQ(platform::SaveToBytes(storage, &file), platform::S_OK);
  std::shared_ptr<platform::Storage> root;
  EXPECT_EQ(platform::OpenMemoryCompoundFile(file, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &root),
            platform::S_OK);
  return root;
}

// Gives an empty result both for a stream that cannot be opened and for one with no bytes;
// HasStream tells the two apart.
inline Bytes StreamBytes(platform::Storage& storage, std::uint32_t index, std::uint32_t group = 1) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(platform::Utf8ToUtf16(MakeRecordStreamName(group, index)),
                                          platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream))) {
    return {};
  }
  Bytes out;
  std::uint8_t buffer[4096];
  // Reading goes on in pieces of up to 4096 bytes until a read fails or yields none, so the
  // stream's length need not be known.
  std::uint32_t got = 0;
  while (platform::Succeeded(stream->Read(buffer, sizeof buffer, &got)) && got > 0) out.insert(out.end(), buffer, buffer + got);
  return out;
}

// An old body without its line-format records.
inline Bytes WithoutLineRecords(const Bytes& body) {
  Bytes out;
  for (std::size_t i = 0; i < body.size();) {
    // The record's own length, low byte first at offset 2, includes its head, so the jump lands on
    // the byte after the record: 'A', 1F 00 06 00 00 00, 'B' becomes 'A', 'B'. A 0x1F with fewer
    // than four bytes left has no complete head and is copied as it is.
    if (body[i] == 0x1F && i + 4 <= body.size()) {
      i += static_cast<std::size_t>(body[i + 2] | body[i + 3] << 8);
      continue;
    }
    out.push_back(body[i++]);
  }
  return out;
}

inline bool HasStream(platform::Storage& storage, std::uint32_t index, std::uint32_t group = 1) {
  std::shared_ptr<platform::Stream> stream;
  return platform::Succeeded(storage.OpenStream(platform::Utf8ToUtf16(MakeRecordStreamName(group, index)),
                                                platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream));
}

inline void PutStream(platform::Storage& storage, std::uint32_t index, const Bytes& bytes, std::uint32_t group = 1) {
  std::shared_ptr<platform::Stream> stream;
  // An ASSERT that fails leaves this helper and not the calling test, which runs on.
  ASSERT_EQ(storage.CreateStream(platform::Utf8ToUtf16(MakeRecordStreamName(group, index)), kStorageMode, &stream),
            platform::S_OK);
  // With no bytes the stream is still created, so HasStream finds it.
  if (!bytes.empty()) {
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
}

inline void Put16(Bytes& b, std::uint32_t v) {
  // The casts keep the low 16 bits, so a larger value is cut: 0x3051 is stored as 51 30.
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline std::uint16_t Get16(const Bytes& b, std::size_t at) {
  // at() throws std::out_of_range on a short buffer instead of reading past its end.
  return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}
// The high half is widened to unsigned before the shift; as a promoted int, a half of 0x8000 or
// more would shift into the sign bit.
inline std::uint32_t Get32(const Bytes& b, std::size_t at) { return Get16(b, at) | (std::uint32_t{Get16(b, at + 2)} << 16); }

// payload excludes the 6-byte head, which the functions below add and strip.
struct Record {
  std::uint16_t id;
  Bytes payload;
};

// A record stream: the total, then every record with its head.
inline Bytes RecordStreamBytes(const std::vector<Record>& records) {
  Bytes out;
  // Holds the place of the total, known only once the records are written. It counts its own four
  // bytes: one record with a 2-byte payload has length 8 and makes a total of 12.
  Put32(out, 0);
  for (const Record& r : records) {
    Put16(out, r.id);
    Put32(out, static_cast<std::uint32_t>(r.payload.size() + 6));
    out.insert(out.end(), r.payload.begin(), r.payload.end());
  }
  const auto total = static_cast<std::uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(total >> (8 * i));
  return out;
}

// The records of a stream in order; a test fails on a stream that does not
// add up.
inline std::vector<Record> SplitRecords(const Bytes& stream) {
  std::vector<Record> out;
  if (stream.size() < 4) return out;
  std::size_t at = 4;
  while (at + 6 <= stream.size()) {
    const std::uint16_t id = Get16(stream, at);
    const std::uint32_t length = Get32(stream, at + 2);
    EXPECT_GE(length, 6u);
    EXPECT_LE(at + length, stream.size());
    // The checks above only note the failure, so the loop has to stop by itself: a length under 6
    // would not get past the head, and one that runs over would build a range beyond the stream.
    if (length < 6 || at + length > stream.size()) break;
    out.push_back({id, Bytes(stream.begin() + static_cast<std::ptrdiff_t>(at + 6),
                             stream.begin() + static_cast<std::ptrdiff_t>(at + length))});
    at += length;
  }
  // Also fails when one to five bytes are left over, too few for another head.
  EXPECT_EQ(at, stream.size());
  return out;
}

inline std::vector<std::uint16_t> IdsOf(const std::vector<Record>& records) {
  std::vector<std::uint16_t> ids;
  for (const Record& r : records) ids.push_back(r.id);
  return ids;
}

// The result points into records, so that vector must outlive it and stay unchanged; do not pass a
// temporary. Of records sharing an id the first is returned, and null means none.
inline const Record* Find(const std::vector<Record>& records, std::uint16_t id) {
  for (const Record& r : records) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// A held record whose every integer field has its own value.
inline FixedRecord Filled(FixedLayoutId layout, int seed) {
  FixedRecord record(layout);
  const FixedLayout& fields = GetFixedLayout(layout);
  int n = seed;
  for (const FixedField& f : fields.fields) {
    if (f.kind == FixedField::Kind::kRaw) {
      auto raw = record.Raw(f.offset);
      // Successive bytes count up from n + 1, so a shifted or shortened copy shows.
      for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(n + i + 1);
    } else {
      // The largest value the field takes. A 3-bit field has most 7, so n = 10 is stored as 10 % 8
      // = 2; the narrower the field, the sooner neighbouring records repeat a value.
      const std::int32_t most = f.kind == FixedField::Kind::kBits ? (1 << f.width) - 1
                                : f.kind == FixedField::Kind::kByte ? 255
                                                                   : 30000;
      static_cast<void>(record.SetValue(f.offset, n % (most + 1), f.firstBit));
    }
    ++n;
  }
  return record;
}

// Every required held record set, as a settings converter would.
inline void HoldAll(CRecordCodec& codec, bool withStrings) {
  for (int bit = 0; bit < HeldSettings::kCount; ++bit) {
    const std::uint16_t id = HeldSettings::IdOfBit(bit);
    if ((id == 0x3072 || id == 0x3074) && !withStrings) continue;
    // Seeds 7 apart make the same field start from a different value in each record, so a mix-up
    // between records can be seen. Set must accept the record, or the loop stops here.
    ASSERT_TRUE(codec.Held().Set(id, Filled(HeldSettings::LayoutOf(id), bit * 7)));
  }
}

}  // namespace mavo::ovmavo::oldformat::testing
