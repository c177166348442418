// The main job's steps on the Japanese corpus (tools/make-ja-corpus.sh),
// through a control with its window, as `mavo convert` runs them: load the
// text, save and load the document file, print one page to a PNG, and one
// character inserted mid-document followed by its relayout and repaint; and
// the whole conversion to a PDF, horizontal and vertical.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_control.h"
#include "bench/bench_corpus.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

// What a member answers when the call itself failed.
constexpr std::int32_t kCallFailed = -1;

// One control with its window in a frame, the corpus loaded into it.
class MainJob {
 public:
  MainJob() {
    folder_ = std::filesystem::path(home_.folder()) / "bench";
    std::filesystem::create_directories(folder_);
  }
  ~MainJob() { platform::ClearPrintDestination(); }
  std::int32_t Call(std::u16string_view member, const std::string& path) {
    const std::u16string wide = platform::Utf8ToUtf16(path);
    MacroStringRef s;
    s.AppendChars(wide.data(), static_cast<std::uint32_t>(wide.size()));
    MacroValue arg, r;
    arg.SetString(s);
    if (platform::MacroCallByName(Document(), member, platform::kInvokeMethod, &arg, 1,
                                  r) != platform::S_OK) {
      return kCallFailed;
    }
    return r.ToLong();
  }
  std::int32_t PrintPage(std::int32_t page) {
    std::vector<MacroValue> args(16);
    args[0].SetLong(page);
    args[1].SetLong(page);
    args[2].SetLong(1);
    args[15].SetBool(true);
    MacroValue r;
    if (platform::MacroCallByName(Document(), u"PrintOut", platform::kInvokeMethod,
                                  args.data(), static_cast<std::uint32_t>(args.size()), r) != platform::S_OK) {
      return kCallFailed;
    }
    return r.ToLong();
  }
  // Load with the fast flag: the layout cache the file keeps is read back.
  std::int32_t LoadFast(const std::string& path, bool fast) {
    const std::u16string wide = platform::Utf8ToUtf16(path);
    MacroStringRef s;
    s.AppendChars(wide.data(), static_cast<std::uint32_t>(wide.size()));
    std::vector<MacroValue> args(5);
    args[0].SetString(s);
    args[3].SetBool(false);
    args[4].SetBool(fast);
    MacroValue r;
    if (platform::MacroCallByName(Document(), u"Load", platform::kInvokeMethod, args.data(),
                                  static_cast<std::uint32_t>(args.size()), r) != platform::S_OK) {
      return kCallFailed;
    }
    return r.ToLong();
  }
  // As the host sets vertical writing: the page setup's stored record with
  // its text flow byte changed, then Reflect, which lays out again.
  bool SetTextFlow(std::uint8_t flow) {
    constexpr std::size_t kTextFlowAt = 3900;
    MacroValue setupValue;
    if (platform::MacroGetProperty(Document(), u"PageSetup", setupValue) != platform::S_OK ||
        setupValue.Type() != platform::kMacroObject) {
      return false;
    }
    platform::IUvraObject& setup = *setupValue.payload.object;
    MacroValue image;
    if (platform::MacroGetProperty(setup, u"RegRecordStyle", image) != platform::S_OK ||
        image.Type() != platform::kMacroDataBlock) {
      return false;
    }
    const auto bytes = platform::MacroDataBlockBytes(image.payload.data.block);
    std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
    if (changed.size() <= kTextFlowAt) return false;
    changed[kTextFlowAt] = flow;
    MacroValue put, r;
    put.tag = platform::kTagDataBlockOwned;
    put.payload.data.block = platform::MacroNewDataBlock(changed);
    return platform::MacroPutProperty(setup, u"RegRecordStyle", put) == platform::S_OK &&
           platform::MacroCallByName(setup, u"Reflect", platform::kInvokeMethod, nullptr, 0, r) == platform::S_OK &&
           r.ToLong() == 0;
  }
  CVantorControl& Control() { return control_.Control(); }
  platform::IUvraObject& Document() { return *control_.Control().GetDocument()->GetDispatch(); }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  platform::TempSettingsHome home_;
  BenchControl control_;
  std::filesystem::path folder_;
};

bool HaveCorpus(benchmark::State& state) {
  if (std::filesystem::exists(CorpusPath())) return true;
  state.SkipWithError("no corpus: run tools/make-ja-corpus.sh");
  return false;
}

void Report(benchmark::State& state, std::int64_t units) {
  state.counters["chars"] = static_cast<double>(units);
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(units) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

std::int32_t MainTextUnits(CVantorControl& control) {
  CTextStore* main = nullptr;
  return control.GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main) ? main->Count() - 1 : 0;
}

// The corpus text file read through the text converter into the main text.
void LoadCorpusText(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  for (auto _ : state) {
    if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  }
  Report(state, MainTextUnits(job.Control()));
}
BENCHMARK(LoadCorpusText)->Unit(benchmark::kMillisecond)->Iterations(5);

void SaveDocumentFile(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  for (auto _ : state) {
    if (job.Call(u"SaveAs", job.File("corpus.omd")) != 0) state.SkipWithError("the document was not saved");
  }
  Report(state, MainTextUnits(job.Control()));
}
BENCHMARK(SaveDocumentFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void LoadDocumentFile(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  if (job.Call(u"Load", CorpusPath()) != 0 || job.Call(u"SaveAs", job.File("corpus.omd")) != 0) {
    state.SkipWithError("the document file was not made");
  }
  for (auto _ : state) {
    if (job.Call(u"Load", job.File("corpus.omd")) != 0) state.SkipWithError("the document did not load");
  }
  Report(state, MainTextUnits(job.Control()));
}
BENCHMARK(LoadDocumentFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Page 1 to a PNG at the argument's pixels an inch once the document is laid
// out (the first print paginates the whole document to count its pages; that
// is the pagination benchmark's).
void FirstPageToPng(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  platform::SetPrintDestination({job.File("page.png"), platform::PrintFileKind::kPng, 1,
                                 static_cast<std::int32_t>(state.range(0))});
  if (job.PrintPage(1) != 0) state.SkipWithError("the page did not print");
  for (auto _ : state) {
    if (job.PrintPage(1) != 0) state.SkipWithError("the page did not print");
  }
}
// The page is deflated on helper threads: their time counts in the CPU column.
BENCHMARK(FirstPageToPng)->Arg(96)->Arg(150)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// `mavo convert IN OUT.pdf` on the corpus, written horizontally (argument 0)
// or vertically (1, set as `--vertical` sets it): the text loaded, laid out
// and every page printed into one PDF.
void ConvertCorpusToPdf(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  const bool vertical = state.range(0) != 0;
  platform::SetPrintDestination({job.File("corpus.pdf"), platform::PrintFileKind::kPdf, 1});
  for (auto _ : state) {
    if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
    if (vertical && !job.SetTextFlow(1)) state.SkipWithError("the page setup did not take vertical writing");
    if (job.PrintPage(0) != 0) state.SkipWithError("the document did not print");
  }
  Report(state, MainTextUnits(job.Control()));
  CALayoutManager& layout = *job.Control().GetLayoutManager();
  std::int32_t lastLine = 0;
  if (layout.IsMainFlowComplete(lastLine) == 1) {
    state.counters["pages"] = static_cast<double>(layout.FindPageOfLine(layout.GetMainFlow(), lastLine) + 1);
  }
}
BENCHMARK(ConvertCorpusToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// One character into the middle of the document, its relayout and its
// repaint: the character goes in as the editing engine puts it (the line
// records follow the text), the layout composes the changed lines again
// where they stand, and the changed page is printed to a PNG as its repaint.
void InsertCharacterMidDocument(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  platform::SetPrintDestination({job.File("changed.png"), platform::PrintFileKind::kPng, 1});
  CTextStore* main = nullptr;
  if (!job.Control().GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main) || !main) {
    state.SkipWithError("no main text");
    return;
  }
  CALayoutManager& layout = *job.Control().GetLayoutManager();
  const std::int32_t at = main->Count() / 2;
  // The document is laid out up to the change before the clock runs, as a view showing it would have.
  while (!layout.LayoutNextPage()) {
    const CTextFlow* flow = layout.GetMainFlow();
    if (!flow || flow->GetLastPlacedLine() < 0) continue;
    const CLayoutLine* last = flow->GetLine(flow->GetLastPlacedLine());
    if (last && last->endPosition > at) break;
  }
  std::int32_t page = 0;
  for (auto _ : state) {
    if (main->InsertUnitsDefault(at, 1, u"字") != 1) state.SkipWithError("the character was not inserted");
    CTextFlow* flow = layout.GetMainFlow();
    const std::int32_t line = flow->FindLineOfPosition(0, at, false);
    flow->ShiftPositions(line, at, 1);
    static_cast<void>(layout.FormatEditedLines(flow, line, line));  // the page shows the result
    page = layout.FindPageOfLine(flow, line);
    if (job.PrintPage(page + 1) != 0) state.SkipWithError("the changed page did not print");
  }
  state.counters["page"] = static_cast<double>(page);
}
BENCHMARK(InsertCharacterMidDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// The saved corpus document opened and laid out at its last page, with the
// layout cache the file keeps (argument 1) or from its first page (0).
void OpenAtLastPage(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  CALayoutManager* layout = job.Control().GetLayoutManager();
  if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  static_cast<void>(layout->IsLayoutEmpty());  // the whole document goes into the cache
  const std::int32_t last = layout->GetFrontierPaper() - 1;
  if (job.Call(u"SaveAs", job.File("cached.omd")) != 0) state.SkipWithError("the document was not saved");
  const bool cached = state.range(0) != 0;
  for (auto _ : state) {
    if (job.LoadFast(job.File("cached.omd"), cached) != 0) state.SkipWithError("the document did not load");
    if (layout->FormatToPage(last, 0) != 1) state.SkipWithError("the last page was not laid out");
  }
  state.counters["paper"] = static_cast<double>(last);
  state.counters["restored"] = static_cast<double>(layout->CacheRestored());
}
BENCHMARK(OpenAtLastPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
