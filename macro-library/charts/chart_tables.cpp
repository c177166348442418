/*
 * Keeps the fixed tables of chart element types, chart kinds and drawing commands, and answers
 * macro lookups in them. A single kind entry and the full kind table are both produced by
 * KindEntry, so a column means the same in either. Rows and columns count from 1 on the macro
 * side. The two lookups that fill an output leave it untouched when nothing fits, so the caller's
 * initial value is the answer for a miss.
 */
#include "macro-library/charts/chart_tables.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"

namespace mavo::mavolib {

using automation::MacroValue;
using platform::MacroTypeOf;

namespace {

// Only the code identifies a row: 546 and 548 share one name and differ in their key. The row
// count is part of the type, so a new row needs the count raised here and in the accessor, and a
// count set too high would silently add rows with code 0.
constexpr std::array<ChartObjectTypeRow, 26> kObjectTypes{{
    {516, u"ﾌﾟﾛｯﾄｴﾘｱ", u""},      {518, u"系列", u"系列"},      {520, u"ﾃﾞｰﾀ要素", u""},
    {523, u"凡例", u"凡例"},        {525, u"凡例文字列", u"凡例"}, {529, u"ﾃﾞｰﾀﾗﾍﾞﾙ集合", u"dlabel"},
    {530, u"ﾃﾞｰﾀﾗﾍﾞﾙ", u"dlabel"},  {531, u"床", u""},            {532, u"壁", u""},
    {534, u"ﾀｲﾄﾙ", u"title"},       {535, u"ｻﾌﾞﾀｲﾄﾙ", u"title"},  {536, u"ｺﾒﾝﾄ", u"title"},
    {546, u"軸", u"数値軸"},        {548, u"軸", u"分類軸"},      {549, u"目盛ﾗﾍﾞﾙ", u"目盛"},
    {551, u"補助線", u""},          {552, u"軸ﾀｲﾄﾙ", u"label"},    {553, u"単位ﾗﾍﾞﾙ", u"label"},
    {554, u"軸省略線", u"省略線"},  {576, u"誤差範囲", u"誤差範囲"}, {579, u"対比線", u""},
    {580, u"高低線", u""},          {585, u"降下線", u""},        {586, u"投影図", u""},
    {587, u"移動平均線", u""},      {589, u"追加文字", u"label"},
}};

// The rows are in the dialogs' order, not by TYPE: "円" 7 comes before
// "多重円" 6, and 12 and 14 are no kinds.
constexpr std::array<ChartKindRow, 17> kKinds{{
    {u"棒", 1, 1, 2, 1, 1, u"k_棒", 2, 2},
    {u"積み立て棒", 2, 1, 2, 1, 1, u"k_棒", 2, 2},
    {u"折線", 3, 1, 2, 1, 1, u"k_折", 0, 2},
    {u"階段", 4, 1, 2, 1, 1, u"k_折", 0, 2},
    {u"面", 5, 1, 2, 1, 1, u"k_面", 0, 2},
    {u"円", 7, 0, 2, 0, 1, u"k_複", 0, 2},
    {u"多重円", 6, 0, 2, 0, 1, u"k_多", 0, 2},
    {u"ﾚｰﾀﾞｰﾁｬｰﾄ", 8, 0, 0, 0, 1, u"k_レ", 0, 0},
    {u"散布図", 10, 0, 0, 0, 2, u"k_散", 0, 0},
    {u"対散布図", 9, 0, 0, 0, 2, u"k_散", 0, 0},
    {u"箱ひげ図", 11, 1, 0, 0, 1, u"k_箱", 1, 0},
    {u"度数分布図", 13, 1, 2, 0, 1, u"k_度", 2, 2},
    {u"株価", 15, 1, 2, 1, 4, u"k_株", 1, 0},
    {u"3D棒", 16, 0, 1, 0, 1, u"k_3D棒", 0, 1},
    {u"3D折線", 17, 0, 1, 0, 1, u"k_3D折", 0, 1},
    {u"3D面", 18, 0, 1, 0, 1, u"k_3D面", 0, 1},
    {u"3D散布図", 19, 0, 1, 0, 3, u"k_散", 0, 0},
}};

// The position is the mode, so the empty texts at 0, 6, 8 and 9 hold places; taking one out would
// shift every command after it.
constexpr std::array<std::u16string_view, 11> kDrawCommands{
    u"",  u"ｸﾞﾗﾌ簡易作図直線",     u"ｸﾞﾗﾌ簡易作図長方形", u"ｸﾞﾗﾌ簡易作図円", u"ｸﾞﾗﾌ簡易作図楕円",
    u"ｸﾞﾗﾌ簡易作図連続直線", u"", u"ｸﾞﾗﾌ簡易作図図形上下", u"", u"", u"ｸﾞﾗﾌ簡易作図図形指定"};

// A row's entry as the macros read it: texts for columns 1 and 7.
MacroCallArg KindEntry(const ChartKindRow& row, std::int32_t column) {
  // Indexed by column - 1, so column 2 reads entry 1, the type. The zeros stand in for the text
  // columns 1 and 7, which return before the array is read. Callers must keep the column in range,
  // as nothing checks it here.
  const std::int32_t numbers[] = {0,          row.type, row.column3, row.depthClass, row.subGroup,
                                  row.values, 0,        row.column8, row.column9};
  // Passing data() alone works because the names and groups are views of whole literals, which end
  // in a null character; a view cut from a longer text would not do.
  if (column == 1) return MacroCallArg::Text(row.name.data());
  if (column == 7) return MacroCallArg::Text(row.group.data());
  return MacroCallArg::Long(numbers[column - 1]);
}

}  // namespace

const std::array<ChartObjectTypeRow, 26>& ChartObjectTypeTable() { return kObjectTypes; }
const std::array<ChartKindRow, 17>& ChartKindTable() { return kKinds; }

void GetChartKindTable(MacroValue& out) {
  out.Reset();
  out.MakeArray();
  for (std::size_t r = 0; r < kKinds.size(); ++r) {
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(kChartKindColumns); ++c) {
      // The first index is the row's place, not its TYPE: row 6 holds the kind with code 7.
      SetArrayElement(out, KindEntry(kKinds[r], c), {MacroCallArg::Long(static_cast<std::int32_t>(r + 1)), MacroCallArg::Long(c)});
    }
  }
}

void LookupChartKind(const platform::MacroValueRecord& key, std::int32_t column, MacroValue& output) {
  if (column < 1 || column > static_cast<std::int32_t>(kChartKindColumns)) return;
  const platform::MacroValueRecord& k = Dereferenced(key);
  const std::uint32_t type = MacroTypeOf(k.tag);
  const bool byCode = type == platform::kMacroLong || type == platform::kMacroShort;
  // Only Long and Short keys count as codes. A text is compared as a name, so "7" does not find
  // code 7, and a key of another type, such as a Double, finds nothing.
  if (!byCode && type != platform::kMacroString) return;
  const std::int32_t code = byCode ? static_cast<const MacroValue&>(k).ToLong() : 0;
  const std::u16string name = byCode ? std::u16string() : Utf16TextOf(k);
  for (const ChartKindRow& row : kKinds) {
    if (byCode ? row.type != code : row.name != name) continue;
    // The output is cleared only once a row has matched, which is what keeps it intact on a miss.
    output.Reset();
    CallArgToValue(output, KindEntry(row, column));
    return;
  }
}

void GetChartObjectTypeText(platform::IUvraObject* element, std::int32_t column, std::u16string& output) {
  // Column 2 asks for the name and 3 for the key: for code 548 that is "軸" or "分類軸". Other columns
  // return before the element's ObjectType is read.
  if (column != 2 && column != 3) return;
  const std::int32_t code = GetLongProperty(element, u"ObjectType");
  for (const ChartObjectTypeRow& row : kObjectTypes) {
    if (row.code != code) continue;
    output = std::u16string(column == 2 ? row.name : row.key);
    return;
  }
}

std::u16string_view GetChartDrawCommandName(std::int32_t mode) {
  // The range is tested before the cast, since -1 would turn into a huge index. Mode 11 gives an
  // empty name, just as the unused mode 6 does.
  return mode >= 0 && mode < static_cast<std::int32_t>(kDrawCommands.size()) ? kDrawCommands[static_cast<std::size_t>(mode)]
                                                                              : std::u16string_view();
}

}  // namespace mavo::mavolib
