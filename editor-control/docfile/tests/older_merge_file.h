/*
 * Builds record streams as byte vectors and writes them into a new compound file marked with a
 * creator and release. Le16 and Chars make small pieces, Cat joins them, and Stream puts the
 * 4-byte head before a body, while Header returns a merge header that already has its head.
 * WriteRecordFile writes the bytes it gets unchanged, so callers pass finished streams keyed by
 * number.
 */
#pragma once
// Small record-format files for the merge tests: numbered streams written
// through the record codec into a compound file of a given release.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/com/result.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::merge_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Le16(std::uint16_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Record streams begin with a 4-byte head.
inline Bytes Stream(const Bytes& body) { return Cat({Bytes{0, 0, 0, 0}, body}); }
// The older format's field separator.
inline const Bytes kSep = {0xFE, 0x41};

// The merge header: an unrelated block first, then block 1 and its descriptors.
inline Bytes Header(std::uint16_t count, const Bytes& marker, const std::vector<std::string>& names) {
  // A 16-byte block head (size 6, id 2, ten zeros) and six filler bytes, so a reader has to step
  // over 22 bytes to reach block 1.
  Bytes other = Cat({Bytes{6, 0, 0, 0}, Le16(2), Bytes(10, 0), Bytes(6, 0x77)});
  Bytes content(80, 0);
  PutLE16(content.data() + 48, count);
  // The marker must fit the 22 bytes from 58 to the end of the content.
  std::copy(marker.begin(), marker.end(), content.begin() + 58);
  Bytes descriptors;
  for (const std::string& name : names) {
    // A name may fill at most 32 bytes; a shorter one is padded with zeros.
    Bytes d(32, 0);
    std::copy(name.begin(), name.end(), d.begin());
    descriptors.insert(descriptors.end(), d.begin(), d.end());
  }
  Bytes head(16, 0);
  // The size leaves out the 16-byte head: two names give 80 + 64 = 144.
  PutLE32(head.data(), static_cast<std::uint32_t>(content.size() + descriptors.size()));
  PutLE16(head.data() + 4, 1);
  return Cat({Bytes{0, 0, 0, 0}, other, head, content, descriptors});
}

inline void WriteRecordFile(const std::filesystem::path& file, std::int32_t release,
                            const std::map<std::uint32_t, Bytes>& streams) {
  std::shared_ptr<platform::Storage> root;
  // A failed ASSERT returns from this function alone; the calling test runs on unless it checks
  // for the failure.
  ASSERT_EQ(platform::CreateCompoundFile(
                file, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE, &root),
            platform::S_OK);
  platform::FileProperties props;
  props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
  props.SetInt(CFileTransfer::kPropCreatorVersion, release);
  ASSERT_FALSE(platform::Failed(props.Write(*root)));
  const oldformat::CRecordCodec codec(nullptr);
  for (const auto& [number, bytes] : streams) {
    auto stream = codec.CreateStream(*root, number);
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    ASSERT_FALSE(platform::Failed(stream->Commit()));
  }
  ASSERT_FALSE(platform::Failed(root->Commit(platform::STGC_DEFAULT)));
}

}  // namespace mavo::ovmavo::merge_test
