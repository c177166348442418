// The peak memory of the whole `mavo convert` process turning the Japanese
// corpus (tools/make-ja-corpus.sh), and the corpus repeated 4 and 16 times,
// into a PDF: the process's largest resident size, as the kernel counts it
// for a child, and for the longer texts its multiple of the corpus's own.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_corpus.h"
#include "platform/settings/tests/temp_settings_home.h"

extern char** environ;

namespace mavo::ovmavo {
namespace {

std::string MavoPath() { return std::string(MAVO_BINARY_DIR) + "/mavo"; }

// The child's largest resident size in KiB, or -1 when it did not run to a
// successful end.
long RunForPeak(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The tool names what it wrote; the figures are what the bench reports.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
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
