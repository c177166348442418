#pragma once
// Changes the bytes of one stream of a saved compound file in place, for
// tests of what a load makes of a damaged file.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host::testing {

// change sees the stream's bytes (at most 4096) and edits them in place.
inline void RewriteStoredStream(const std::string& file, const char16_t* name,
                                const std::function<void(std::vector<std::uint8_t>&)>& change) {
  constexpr std::uint32_t kMost = 4096;
  std::shared_ptr<platform::Storage> root;
  ASSERT_EQ(platform::OpenCompoundFile(file, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &root),
            platform::S_OK);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(root->OpenStream(name, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  std::vector<std::uint8_t> bytes(kMost);
  std::uint32_t n = 0;
  ASSERT_EQ(stream->Read(bytes.data(), kMost, &n), platform::S_OK);
  bytes.resize(n);
  change(bytes);
  ASSERT_EQ(bytes.size(), n) << "the stream keeps its length";
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), n), platform::S_OK);
  stream.reset();
  ASSERT_EQ(root->Commit(), platform::S_OK);
}

}  // namespace mavo::host::testing
