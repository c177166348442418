#pragma once
// The list of embedded items a saved document keeps ("EmbedItems" /
// "EmbeddingInfo"), read back as its bytes for the tests that check it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::host::testing {

// The list's bytes: its head, then one record per item; empty when the file
// has none.
inline std::vector<std::uint8_t> ItemList(const std::string& path) {
  constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> root;
  std::shared_ptr<platform::Storage> items;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::OpenCompoundFile(path, kRead, &root)) ||
      platform::Failed(root->OpenStorage(u"EmbedItems", kRead, &items)) ||
      platform::Failed(items->OpenStream(u"EmbeddingInfo", kRead, &stream))) {
    return {};
  }
  platform::ElementStat stat;
  EXPECT_EQ(stream->Stat(&stat), platform::S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  return bytes;
}

}  // namespace mavo::host::testing
