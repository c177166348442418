// The compound-file reader: a file image opened in memory, every storage and
// stream walked and read, and what opened saved and read back the same.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

using namespace mavo;
using namespace mavo::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<Storage> root;
  if (Failed(OpenMemoryCompoundFile(std::span(data, size), kMode, &root))) return 0;
  const std::vector<std::uint8_t> tree = fuzzing::ImageOfStorage(*root);
  std::vector<std::uint8_t> saved;
  fuzzing::Require(Succeeded(SaveToBytes(*root, &saved)), "a file that opened does not save");
  std::shared_ptr<Storage> back;
  fuzzing::Require(Succeeded(OpenMemoryCompoundFile(saved, kMode, &back)), "a saved file does not open");
  fuzzing::Require(fuzzing::ImageOfStorage(*back) == tree, "a saved file reads back different");
  return 0;
}
