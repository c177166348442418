// A message module's bytes as the library's message file reads them: its
// resources by type and id and its strings in the ANSI code page. Whatever
// the bytes say, nothing is read outside them.

#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "platform/com/resource_module.h"

using namespace mavo;
using namespace mavo::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto module = ResourceModule::FromBytes(std::span<const std::uint8_t>(data, size));
  if (!module) return 0;
  for (std::uint16_t type : {kResourceTypeRawData, kResourceTypeString, std::uint16_t{0x0103 + 256}}) {
    for (std::uint16_t id = 0; id < 16; ++id) {
      if (const auto found = module->Find(type, id)) {
        fuzzing::Require(found->size() <= size, "a resource larger than the module");
        std::uint32_t sum = 0;
        for (std::uint8_t b : *found) sum += b;
        (void)sum;
      }
      (void)module->LoadAnsiString(id, 32);
    }
  }
  return 0;
}
