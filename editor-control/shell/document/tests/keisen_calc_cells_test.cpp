// Table calculation over ruled cells as a macro runs it by name on the Edit
// object: formulas placed by rule from the caret's cell, pointed to cell by
// cell, and kept in result cells to be recomputed, counted or removed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/shell/document/tests/keisen_cells_fixture.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::Cell;

class KeisenCalcCellsTest : public testing::KeisenCellsTest {
 protected:
  // n cells of eight columns each.
  static std::vector<Cell> Row(std::vector<std::u16string> texts) {
    std::vector<Cell> cells;
    std::uint16_t at = 0;
    for (std::u16string& t : texts) {
      cells.push_back({at, static_cast<std::uint16_t>(at + 8), std::move(t)});
      at = static_cast<std::uint16_t>(at + 8);
    }
    return cells;
  }
  IUvraObject& Edit() { return Object(Document(), u"Edit"); }
  // Every cell's text, rows by '|', cells by ','.
  std::string Grid() {
    IUvraObject& cells = Cells();
    std::string out;
    std::int32_t line = -1;
    const std::int32_t n = Get(cells, u"Count").ToLong();
    for (std::int32_t i = 1; i <= n; ++i) {
      held_.push_back(Item(cells, i));
      IUvraObject& item = *held_.back().payload.object;
      const std::int32_t l = Get(item, u"Ldp").ToLong();
      if (line >= 0) out += l != line ? "|" : ",";
      line = l;
      out += Utf16ToUtf8(panes::ArgText(Get(item, u"Text")));
    }
    return out;
  }
  void SetCalculate(std::u16string expression, bool vertical, std::int32_t loop, std::int32_t addLoop,
                    bool keep = false) {
    std::vector<MacroValue> args(11);
    MacroStringRef text(expression.c_str());
    args[0].SetString(text);
    args[1].SetLong(vertical ? 1 : 0);
    args[2].SetLong(loop);
    args[3].SetLong(keep ? 1 : 0);
    args[10].SetLong(addLoop);
    MacroValue r;
    EXPECT_EQ(MacroCallByName(Edit(), u"SetCalculate", kInvokeMethod, args.data(), 11, r), S_OK);
  }
};

TEST_F(KeisenCalcCellsTest, Probe) {
  ASSERT_NO_FATAL_FAILURE(BuildGrid({Row({u"1", u"2", u""}), Row({u"3", u"4", u""}), Row({u"5", u"6", u""})}));
  std::cerr << Grid() << "\n";
  CaretTo(1, 1);
  SetCalculate(u"Ａ＋Ｂ＝Ｚ", false, 3, 0);
  std::cerr << Grid() << "\n";
}

}  // namespace
}  // namespace mavo::ovmavo
