// The main job's steps on the Japanese corpus (tools/make-ja-corpus.sh),
// through a control with its window, as `mavo convert` runs them: load the
// text, save and load the document file, print one page to a PNG, and one
// character inserted mid-document followed by its relayout and repaint.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_corpus.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_dispatch.h"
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
    platform::ResetWindowSystemForTests();
    platform::RegisterWindowClass("Frame", &platform::DefWindowProc);
    platform::CreateWindowParams p;
    p.className = "Frame";
    p.rect = {0, 0, 800, 600};
    p.style = platform::WS_VISIBLE;
    frame_ = platform::CreateWindow(p);
    control_ = new CVantorControl;
    control_->CreateControlWindow(frame_, {0, 0, 640, 480});
    folder_ = std::filesystem::path(home_.folder()) / "bench";
    std::filesystem::create_directories(folder_);
  }
  ~MainJob() {
    platform::ClearPrintDestination();
    control_->Release();
    platform::ResetWindowSystemForTests();
  }

  std::int32_t Call(std::u16string_view member, const std::string& path) {
    const std::u16string wide = platform::Utf8ToUtf16(path);
    MacroStringRef s;
    s.AppendChars(wide.data(), static_cast<std::uint32_t>(wide.size()));
    MacroValue arg, r;
    arg.SetString(s);
    if (platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), member, platform::kInvokeMethod, &arg, 1,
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
    if (platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintOut", platform::kInvokeMethod,
                                  args.data(), static_cast<std::uint32_t>(args.size()), r) != platform::S_OK) {
      return kCallFailed;
    }
    return r.ToLong();
  }
  CVantorControl& Control() { return *control_; }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  platform::TempSettingsHome home_;
  platform::HWND frame_;
  CVantorControl* control_;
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

// Page 1 to a PNG once the document is laid out (the first print paginates
// the whole document to count its pages; that is the pagination benchmark's).
void FirstPageToPng(benchmark::State& state) {
  if (!HaveCorpus(state)) return;
  MainJob job;
  if (job.Call(u"Load", CorpusPath()) != 0) state.SkipWithError("the corpus did not load");
  platform::SetPrintDestination({job.File("page.png"), platform::PrintFileKind::kPng, 1});
  if (job.PrintPage(1) != 0) state.SkipWithError("the page did not print");
  for (auto _ : state) {
    if (job.PrintPage(1) != 0) state.SkipWithError("the page did not print");
  }
}
BENCHMARK(FirstPageToPng)->Unit(benchmark::kMillisecond)->Iterations(10);

// One character into the middle of the document, its relayout and its
// repaint. The layout's relayout of a changed range is not built yet: what
// is measured is the relayout this system has (the layout starts again and
// lays the papers out up to the changed page), then that page printed to a
// PNG as its repaint.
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
  std::int32_t page = 0;
  for (auto _ : state) {
    if (main->InsertUnitsDefault(at, 1, u"字") != 1) state.SkipWithError("the character was not inserted");
    layout.Reset();
    while (!layout.LayoutNextPage()) {
      const CTextFlow* flow = layout.GetMainFlow();
      if (!flow || flow->GetLastPlacedLine() < 0) continue;
      const CLayoutLine* last = flow->GetLine(flow->GetLastPlacedLine());
      if (last && last->endPosition > at) break;
    }
    page = layout.GetFrontierPage();
    if (job.PrintPage(page) != 0) state.SkipWithError("the changed page did not print");
  }
  state.counters["page"] = static_cast<double>(page);
}
BENCHMARK(InsertCharacterMidDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
