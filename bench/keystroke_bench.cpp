// One keystroke in a document of 10, 100 or 1,000 pages of the Japanese
// corpus (tools/make-ja-corpus.sh), at its start, middle or end: the
// character goes through the control's message queue, and the loop runs what
// the control runs after it (the edit, the relayout of the changed lines, the
// visible page's repaint into the window's raster and the caret). A keystroke
// must cost the same on page 1 and on page 1,000: the median is the figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_corpus.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

// The corpus's 40 × 40 pages hold about this many characters each.
constexpr std::size_t kCharsPerPage = 1360;

class KeystrokeControl {
 public:
  explicit KeystrokeControl(const std::string& textFile) {
    platform::ResetWindowSystemForTests();
    frame_ = platform::CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    hwnd_ = control_->CreateControlWindow(frame_, {0, 0, 640, 480});
    static_cast<void>(control_->SetEditMode(1));  // the window made the engine: normal mode is not refused
    platform::SetFocus(hwnd_);
    Pump();
    const std::u16string wide = platform::Utf8ToUtf16(textFile);
    MacroStringRef s;
    s.AppendChars(wide.data(), static_cast<std::uint32_t>(wide.size()));
    MacroValue arg, r;
    arg.SetString(s);
    loaded_ = platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"Load", platform::kInvokeMethod,
                                        &arg, 1, r) == platform::S_OK &&
              r.ToLong() == 0;
    Pump();
  }
  ~KeystrokeControl() {
    control_->Release();
    platform::ResetWindowSystemForTests();
  }
  [[nodiscard]] bool Loaded() const { return loaded_; }
  std::int32_t TextLength() {
    CTextStore* main = nullptr;
    return control_->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main) && main ? main->Count() - 1 : 0;
  }
  [[nodiscard]] bool PlaceCaret(std::int32_t position) {
    const bool placed = control_->GetEditPublic()->GetCaret()->JumpToPosition(position, CEditCaret::kPlaceByMove) == 1;
    Pump();
    return placed;
  }
  // Kept out of line so an instruction profile can take a keystroke alone
  // (valgrind --tool=callgrind --toggle-collect='*KeystrokeControl::Type*').
  [[gnu::noinline]] void Type(char16_t c) {
    platform::PostMessage(hwnd_, platform::WM_CHAR, c, 1);
    Pump();
  }

 private:
  void Pump() {
    platform::PumpUntilIdle([this](const platform::MSG& m) { return control_->PreTranslateMessage(m); });
  }
  platform::TempSettingsHome home_;
  platform::HWND frame_{};
  platform::HWND hwnd_{};
  CVantorControl* control_ = nullptr;
  bool loaded_ = false;
};

// The first pages' worth of the corpus as a text file of its own, cut at a line end.
std::string CorpusOfPages(std::int64_t pages, const std::filesystem::path& folder) {
  std::ifstream in(CorpusPath(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::u16string wide = platform::Utf8ToUtf16(text);
  std::size_t units = std::min(wide.size(), static_cast<std::size_t>(pages) * kCharsPerPage);
  const std::size_t lineEnd = wide.find(u'\n', units);
  units = lineEnd == std::u16string::npos ? wide.size() : lineEnd + 1;
  const std::string path = (folder / ("corpus-" + std::to_string(pages) + ".txt")).string();
  std::ofstream(path, std::ios::binary) << platform::Utf16ToUtf8(wide.substr(0, units));
  return path;
}

// Argument 0: the pages; argument 1: where the caret types (0 start, 1 middle, 2 end).
void TypeOneCharacter(benchmark::State& state) {
  if (!std::filesystem::exists(CorpusPath())) {
    state.SkipWithError("no corpus: run tools/make-ja-corpus.sh");
    return;
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mavo-keystroke-bench";
  std::filesystem::create_directories(folder);
  KeystrokeControl control(CorpusOfPages(state.range(0), folder));
  if (!control.Loaded()) {
    state.SkipWithError("the text did not load");
    return;
  }
  const std::int32_t length = control.TextLength();
  const std::int32_t at = state.range(1) == 0 ? 0 : state.range(1) == 1 ? length / 2 : length;
  if (!control.PlaceCaret(at)) {
    state.SkipWithError("the caret was not placed");
    return;
  }
  control.Type(u'字');  // the first keystroke sets up what every later one reuses
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    control.Type(u'字');
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["chars"] = length;
}
BENCHMARK(TypeOneCharacter)
    ->ArgsProduct({{10, 100, 1000}, {0, 1, 2}})
    ->ArgNames({"pages", "at"})
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mavo::ovmavo
