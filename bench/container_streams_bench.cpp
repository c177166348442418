// A compound file of many small streams written to bytes and opened again,
// as a document with thousands of embedded items is: the cost per stream must
// not grow with the count. 20,000 streams once took 47 s, most of it in the
// container library keeping its directory lists sorted one insertion at a time
// and walking them for every child it handed out; the writer now hands it the
// children last name first and the reader is our own.

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mavo::platform;

constexpr std::uint32_t kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::u16string StreamName(std::int64_t i) {
  const std::string digits = std::to_string(i);
  return u"S" + std::u16string(digits.begin(), digits.end());
}

std::vector<std::uint8_t> ContainerOf(std::int64_t streams) {
  std::shared_ptr<Storage> root;
  if (Failed(CreateMemoryCompoundFile(kMode, &root))) return {};
  const std::uint8_t payload[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (std::int64_t i = 0; i < streams; ++i) {
    std::shared_ptr<Stream> s;
    std::uint32_t written = 0;
    if (Failed(root->CreateStream(StreamName(i), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, &s)) ||
        Failed(s->Write(payload, sizeof payload, &written))) {
      return {};
    }
  }
  std::vector<std::uint8_t> bytes;
  if (Failed(SaveToBytes(*root, &bytes))) return {};
  return bytes;
}

void BM_SaveContainerOfStreams(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = ContainerOf(state.range(0));
    if (bytes.empty()) state.SkipWithError("the container does not save");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveContainerOfStreams)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_OpenContainerOfStreams(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = ContainerOf(state.range(0));
  if (bytes.empty()) state.SkipWithError("the container does not save");
  for (auto _ : state) {
    std::shared_ptr<Storage> root;
    if (Failed(OpenMemoryCompoundFile(bytes, STGM_READ | STGM_SHARE_EXCLUSIVE, &root))) {
      state.SkipWithError("the container does not open");
    }
    benchmark::DoNotOptimize(root.get());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenContainerOfStreams)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_ReadEveryStreamOfContainer(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = ContainerOf(state.range(0));
  if (bytes.empty()) state.SkipWithError("the container does not save");
  for (auto _ : state) {
    std::shared_ptr<Storage> root;
    if (Failed(OpenMemoryCompoundFile(bytes, STGM_READ | STGM_SHARE_EXCLUSIVE, &root))) {
      state.SkipWithError("the container does not open");
      break;
    }
    std::uint8_t payload[16];
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      std::shared_ptr<Stream> s;
      std::uint32_t read = 0;
      if (Failed(root->OpenStream(StreamName(i), STGM_READ | STGM_SHARE_EXCLUSIVE, &s)) ||
          Failed(s->Read(payload, sizeof payload, &read)) || read != sizeof payload) {
        state.SkipWithError("a stream does not read back");
        break;
      }
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadEveryStreamOfContainer)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
