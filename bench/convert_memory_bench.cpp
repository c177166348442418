// The peak memory of the whole `mavo convert` process turning the Japanese
// corpus (tools/make-ja-corpus.sh), and the corpus repeated 4 and 16 times,
// into a PDF: the process's largest resident size, as the kernel counts it
// for a child, and for the longer texts its multiple of the corpus's own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_corpus.h"
#include "bench/bench_process.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

// The child's largest resident size in KiB, or -1 when it did not run to a
// successful end.
long RunForPeak(const std::vector<std::string>& args) {
  const auto usage = RunMavoProcess(args);
  return usage ? usage->ru_maxrss : -1;
}

void ConvertPeakOfJapaneseCorpus(benchmark::State& state) {
  static std::map<long, double> peaks;
  const long times = state.range(0);
  platform::TempSettingsHome home;
  std::ifstream in(CorpusPath(), std::ios::binary);
  const std::string corpus((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (corpus.empty()) {
    state.SkipWithError("no corpus: run tools/make-ja-corpus.sh");
    return;
  }
  const std::filesystem::path folder(home.folder());
  const std::string text = (folder / "corpus.txt").string();
  {
    std::ofstream out(text, std::ios::binary);
    for (long i = 0; i < times; ++i) out << corpus;
  }
  if (RunForPeak({MavoPath(), "register"}) < 0) {
    state.SkipWithError("mavo register failed");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const long kib = RunForPeak({MavoPath(), "convert", text, (folder / "corpus.pdf").string()});
    if (kib < 0) {
      state.SkipWithError("mavo convert failed");
      return;
    }
    peak = static_cast<double>(kib) / 1024.0;
  }
  peaks[times] = peak;
  state.counters["peak MiB"] = peak;
  if (times != 1 && peaks.count(1) && peaks[1] > 0) state.counters["x the corpus's peak"] = peak / peaks[1];
}
BENCHMARK(ConvertPeakOfJapaneseCorpus)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace mavo::ovmavo
