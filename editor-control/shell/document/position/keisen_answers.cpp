/*
 * Turns ruled-line masks, piece descriptions and drawn lines into macro values. Answers are arrays
 * with numeric indexes or named keys, and nested records are completed as local values before they
 * are put into their parent. Drawn lines gather in one result over repeated calls, while the mask
 * and piece setters start a new array.
 */
#include "editor-control/shell/document/position/keisen_answers.h"

#include <string_view>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

using automation::MacroArray;
using automation::MacroValue;

namespace {

constexpr const char16_t* kChamferNames[4] = {u"全角上面取り", u"全角下面取り", u"半角上面取り", u"半角下面取り"};
constexpr const char16_t* kSideNames[8] = {u"全角上", u"全角下", u"半角上", u"半角下",
                                           u"通常左", u"通常右", u"行間左", u"行間右"};

void SetLongKey(MacroValue& array, const char16_t* key, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  MacroArray::SetByKey(array, key, v);
}

void SetBoolKey(MacroValue& array, const char16_t* key, bool value) {
  MacroValue v;
  v.SetBool(value ? 1 : 0);
  MacroArray::SetByKey(array, key, v);
}

void SetEnd(MacroValue& record, const DrawnLineEnd& end, bool start) {
  SetLongKey(record, start ? u"始点ページ" : u"終点ページ", end.page);
  // Splits half cells into a cell number and, two lines below, a 1 or 2: halfCells 5 gives 3 and
  // 2, halfCells 6 gives 3 and 1.
  SetLongKey(record, start ? u"始点位置Ｘ" : u"終点位置Ｘ", (end.halfCells + 1) / 2);
  SetLongKey(record, start ? u"始点位置Ｙ" : u"終点位置Ｙ", end.lineOnPage);
  SetLongKey(record, start ? u"始点カーソル列位置" : u"終点カーソル列位置", end.halfCells % 2 + 1);
  SetLongKey(record, start ? u"始点カーソル行位置" : u"終点カーソル行位置", end.row);
}

}  // namespace

std::int32_t PieceMaskField(std::uint8_t mask, std::int32_t position) {
  if (position < 1 || position > 4) return 0;
  // For mask 0xB4, position 3 shifts by 4 to 0x0B and keeps its low two bits, giving 3.
  return (mask >> (2 * (position - 1))) & 3;
}

void SetMaskArray(MacroValue& result, std::uint32_t mask, int count) {
  result.MakeArray();
  // The lower bound is read from the array itself, so MakeArray must come first; mask 5 with count
  // 4 then fills true, false, true, false from there.
  const std::int32_t base = platform::MacroArrayLowerBound(result);
  for (int j = 0; j < count; ++j) {
    MacroValue v;
    v.SetBool((mask >> j) & 1);
    MacroArray::SetByIndex(result, base + j, v);
  }
}

void SetPieceDescription(MacroValue& result, const KeisenPieceAnswer& piece) {
  result.MakeArray();
  for (int i = 0; i < 4; ++i) SetBoolKey(result, kChamferNames[i], piece.chamfers[i] != 0);
  for (int i = 0; i < 8; ++i) {
    MacroValue side;
    side.MakeArray();
    SetLongKey(side, u"線種", piece.sides[i].lineType);
    SetLongKey(side, u"線色", piece.sides[i].lineColor);
    SetBoolKey(side, u"背景色", piece.sides[i].background != 0);
    MacroArray::SetByKey(result, kSideNames[i], side);
  }
}

void AppendDrawnLine(MacroValue& result, const DrawnLine& line) {
  if (result.Type() != platform::kMacroArray) result.MakeArray();
  MacroValue record;
  record.MakeArray();
  SetEnd(record, line.start, true);
  SetEnd(record, line.end, false);
  SetLongKey(record, u"線種", line.lineKind);
  SetLongKey(record, u"線色", line.lineColor);
  if (line.type == 1) {
    SetLongKey(record, u"始点矢印", line.startArrow);
    SetLongKey(record, u"終点矢印", line.endArrow);
  } else {
    SetLongKey(record, u"ブレス種類", line.braceKind);
  }
  // Appends behind the last element, which relies on indexes without gaps: lower bound 0 and two
  // records give 2.
  const std::int32_t next =
      platform::MacroArrayLowerBound(result) + static_cast<std::int32_t>(platform::MacroArrayCount(result));
  MacroArray::SetByIndex(result, next, record);
}

}  // namespace mavo::ovmavo
