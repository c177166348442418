// A document of many footnotes costs about the same for each note: the whole
// `mavo convert` process turning an RTF file of paragraphs, each with a note,
// into a PDF, in CPU seconds as the kernel counts them for the child, for
// 100, 1000 and 3000 notes. The counter "ms a note" should stay about flat
// as the notes grow; a cost that grows with the square of the notes shows
// in it at once.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_process.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

std::string RtfWithNotes(int notes) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 IPAMincho;}}\n";
  for (int i = 0; i < notes; ++i) {
    const std::string n = std::to_string(i + 1);
    rtf += "\\pard Paragraph " + n + " of the text, long enough to fill most of a line" +
           "{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} The note of paragraph " + n + ".}}.\\par\n";
  }
  return rtf + "}";
}

void ConvertRtfWithNotesToPdf(benchmark::State& state) {
  const auto notes = static_cast<int>(state.range(0));
  platform::TempSettingsHome home;
  const std::filesystem::path folder(home.folder());
  const std::string in = (folder / "notes.rtf").string();
  std::ofstream(in, std::ios::binary) << RtfWithNotes(notes);
  const std::optional<double> timed =
      TimeConversions(state, {MavoPath(), "convert", in, (folder / "notes.pdf").string()});
  if (!timed) return;
  const double cpu = *timed;
  state.counters["CPU s"] = cpu;
  state.counters["ms a note"] = cpu * 1000 / notes;
}
BENCHMARK(ConvertRtfWithNotesToPdf)->Arg(100)->Arg(1000)->Arg(3000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
}  // namespace mavo::ovmavo
