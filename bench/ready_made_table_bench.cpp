// A ready-made table of 1,000 and 16,000 rows by three cells drawn below a
// line, as IKeisenMake.DrawRegularForm draws it for a script, through a
// control with its window: the time of the drawing alone, and per row, so
// that a cost growing faster than the table shows as a rising figure.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_control.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

class TableJob {
 public:
  platform::IUvraObject* Object(platform::IUvraObject& of, std::u16string_view name) {
    MacroValue v;
    if (platform::MacroGetProperty(of, name, v) != platform::S_OK || v.Type() != platform::kMacroObject) return nullptr;
    platform::IUvraObject* object = v.payload.object;
    held_.push_back(std::move(v));
    return object;
  }
  platform::IUvraObject& Document() { return *window_.Control().GetDocument()->GetDispatch(); }
  // The text "大きな表" and "表の下", the caret on the second line.
  bool Prepare() {
    platform::IUvraObject* edit = Object(Document(), u"Edit");
    platform::IUvraObject* cursor = Object(Document(), u"Cursor");
    if (!edit || !cursor) return false;
    MacroStringRef s;
    const std::u16string_view text = u"大きな表\n表の下";
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    MacroValue arg, r;
    arg.SetString(s);
    if (platform::MacroCallByName(*edit, u"Insert", platform::kInvokeMethod, &arg, 1, r) != platform::S_OK) {
      return false;
    }
    MacroValue row;
    row.SetLong(2);
    MacroValue column;
    column.SetLong(1);
    if (platform::MacroPutProperty(*cursor, u"Row", row) != platform::S_OK ||
        platform::MacroPutProperty(*cursor, u"Column", column) != platform::S_OK) {
      return false;
    }
    MacroValue kind, maker;
    kind.SetLong(1);
    if (platform::MacroCallByName(*edit, u"CreateKeisenMake", platform::kInvokeMethod, &kind, 1, maker) !=
            platform::S_OK ||
        maker.Type() != platform::kMacroObject) {
      return false;
    }
    maker_ = maker.payload.object;
    held_.push_back(std::move(maker));
    return true;
  }
  bool Draw(std::int32_t rows) {
    std::vector<MacroValue> args(4);
    args[0].SetLong(1);
    args[1].SetLong(rows);
    args[2].SetLong(3);
    args[3].SetLong(0);
    MacroValue r;
    return platform::MacroCallByName(*maker_, u"DrawRegularForm", platform::kInvokeMethod, args.data(), 4, r) ==
               platform::S_OK &&
           r.ToBool();
  }

 private:
  platform::TempSettingsHome home_;
  std::vector<MacroValue> held_;  // released after the control, as a script's references are
  BenchControl window_;
  platform::IUvraObject* maker_ = nullptr;
};

void DrawReadyMadeTable(benchmark::State& state) {
  const auto rows = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      TableJob job;
      if (!job.Prepare()) {
        state.SkipWithError("the document or its ruled-line maker could not be made");
        break;
      }
      state.ResumeTiming();
      if (!job.Draw(rows)) {
        state.SkipWithError("the table was not drawn");
        break;
      }
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["per row"] =
      benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(DrawReadyMadeTable)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mavo::ovmavo
