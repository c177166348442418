// Vertical writing costs no more than horizontal: the whole `mavo convert`
// process turning a text into a PDF, written across (argument 0) and down
// (1, `--vertical`), in CPU seconds as the kernel counts them for the child.
// Two texts: the Japanese corpus (tools/make-ja-corpus.sh), and a text of
// Latin lines like a manual page's, whose half-width letters a vertical
// column sets turned. The vertical run reports its multiple of the
// horizontal one; 1.5 at most is asked for.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_corpus.h"
#include "bench/bench_process.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

constexpr int kLatinLines = 20000;

// Lines of a manual page: words of a few letters, options and spaces, in
// lines of about 70 characters, with an empty line between paragraphs.
std::string LatinText() {
  const char* words[] = {"the", "shell", "reads", "commands", "from", "its", "input,", "expands", "words",
                         "and", "runs", "each", "command", "-c", "string", "when", "given;", "otherwise",
                         "file", "names", "a", "script.", "Options", "are", "single", "letters:"};
  std::string text;
  std::size_t next = 0;
  for (int line = 0; line < kLatinLines; ++line) {
    if (line % 12 == 11) {
      text += '\n';
      continue;
    }
    std::string l = "       ";
    while (l.size() < 70) {
      l += words[next++ % std::size(words)];
      l += ' ';
    }
    l.pop_back();
    text += l + '\n';
  }
  return text;
}

void ConvertToPdf(benchmark::State& state, const std::string& name, const std::string& text) {
  static std::map<std::pair<std::string, bool>, double> seconds;
  const bool vertical = state.range(0) != 0;
  if (text.empty()) {
    state.SkipWithError("no corpus: run tools/make-ja-corpus.sh");
    return;
  }
  platform::TempSettingsHome home;
  const std::filesystem::path folder(home.folder());
  const std::string in = (folder / (name + ".txt")).string();
  std::ofstream(in, std::ios::binary) << text;
  std::vector<std::string> args = {MavoPath(), "convert", in, (folder / (name + ".pdf")).string()};
  if (vertical) args.push_back("--vertical");
  const std::optional<double> timed = TimeConversions(state, args);
  if (!timed) return;
  const double cpu = *timed;
  seconds[{name, vertical}] = cpu;
  state.counters["CPU s"] = cpu;
  if (vertical && seconds.count({name, false}) && seconds[{name, false}] > 0) {
    state.counters["x horizontal"] = cpu / seconds[{name, false}];
  }
}

void ConvertJapaneseCorpusToPdf(benchmark::State& state) {
  std::ifstream in(CorpusPath(), std::ios::binary);
  ConvertToPdf(state, "corpus", std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}
BENCHMARK(ConvertJapaneseCorpusToPdf)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

void ConvertLatinTextToPdf(benchmark::State& state) { ConvertToPdf(state, "latin", LatinText()); }
BENCHMARK(ConvertLatinTextToPdf)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
