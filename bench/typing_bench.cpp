// Typing through the editing engine of a control, as a script's count or a
// held key does: every input is a real edit that lays its lines out again and
// places the caret. The inputs go into one paragraph, so a change that made
// the layout compose the whole paragraph again shows as time growing with the
// square of the count.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/bench_control.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

class TypingControl {
 public:
  TypingControl() {
    CVantorControl& control = window_.Control();
    static_cast<void>(control.SetEditMode(1));  // the window made the engine: normal mode is not refused
    hasEdit_ = platform::MacroGetProperty(*control.GetDocument()->GetDispatch(), u"Edit", edit_) == platform::S_OK &&
               edit_.Type() == platform::kMacroObject;
  }
  [[nodiscard]] bool HasEdit() const { return hasEdit_; }
  // The member's answer, or -1 when the call itself failed.
  std::int32_t Run(std::u16string_view member, std::int32_t count) {
    MacroValue arg, r;
    arg.SetLong(count);
    if (platform::MacroCallByName(*edit_.payload.object, member, platform::kInvokeMethod, &arg, 1, r) !=
        platform::S_OK) {
      return -1;
    }
    return r.ToLong();
  }

 private:
  platform::TempSettingsHome home_;
  MacroValue edit_;  // released after the control, as a script's reference is
  bool hasEdit_ = false;
  BenchControl window_;
};

// Edit.InsertTab (n): n tabs typed at the caret, one edit each.
void TypeTabsIntoOneParagraph(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  std::unique_ptr<TypingControl> control;
  for (auto _ : state) {
    state.PauseTiming();
    control.reset();  // the last one is torn down off the clock
    control = std::make_unique<TypingControl>();
    if (!control->HasEdit()) {
      state.SkipWithError("no edit object");
      return;
    }
    state.ResumeTiming();
    if (control->Run(u"InsertTab", count) != 0) state.SkipWithError("the tabs were not typed");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(TypeTabsIntoOneParagraph)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace mavo::ovmavo
