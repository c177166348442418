/*
 * Classifies the Shift-JIS character at a byte offset, giving its class, its length in bytes and
 * an ASCII form, or 0 where it has none. Single bytes go through a switch and two-byte codes
 * through a range test and a table, so full-width digits and operators read like their ASCII
 * counterparts.
 */
#include "editor-control/rulelines/keisen_calc_chars.h"

#include <cstdint>

#include "platform/settings/ansi_name.h"

namespace mavo::ovmavo {
namespace {

struct Wide {
  std::uint16_t code;
  CalcChar cls;
  char ascii;
};

// 0x815B carries '-' yet stays a name character; only 0x817C subtracts.
constexpr Wide kWide[] = {
    {0x8194, CalcChar::kSum, '#'},      {0x8193, CalcChar::kAverage, '%'}, {0x8169, CalcChar::kOpen, '('},
    {0x816A, CalcChar::kClose, ')'},    {0x8196, CalcChar::kMultiply, '*'}, {0x815E, CalcChar::kDivide, '/'},
    {0x817B, CalcChar::kAdd, '+'},      {0x817C, CalcChar::kSubtract, '-'}, {0x8181, CalcChar::kEquals, '='},
    {0x8144, CalcChar::kNumber, '.'},   {0x8140, CalcChar::kBlank, ' '},   {0x8143, CalcChar::kName, ','},
    {0x815B, CalcChar::kName, '-'},
};

CalcCharRead Ascii(char c) {
  switch (c) {
    // A NUL ends the text with length 1, while running past the view gives length 0.
    case '\0': return {CalcChar::kEnd, 1, 0};
    case '#': return {CalcChar::kSum, 1, c};
    case '%': return {CalcChar::kAverage, 1, c};
    case '(': return {CalcChar::kOpen, 1, c};
    case ')': return {CalcChar::kClose, 1, c};
    case '*': return {CalcChar::kMultiply, 1, c};
    case '/': return {CalcChar::kDivide, 1, c};
    case '+': return {CalcChar::kAdd, 1, c};
    case '-': return {CalcChar::kSubtract, 1, c};
    case '=': return {CalcChar::kEquals, 1, c};
    case '.': return {CalcChar::kNumber, 1, c};
    case ' ': return {CalcChar::kBlank, 1, c};
    case ',': return {CalcChar::kName, 1, c};
    default: break;
  }
  if (c >= '0' && c <= '9') return {CalcChar::kNumber, 1, c};
  return {CalcChar::kName, 1, 0};
}

}  // namespace

CalcCharRead ReadCalcChar(std::string_view sjis, std::size_t at) {
  if (at >= sjis.size()) return {CalcChar::kEnd, 0, 0};
  const auto lead = static_cast<unsigned char>(sjis[at]);
  if (!platform::IsShiftJisLeadByte(lead)) return Ascii(sjis[at]);
  // A lead byte without its trail byte counts as the end, which keeps the next read inside the
  // view.
  if (at + 1 >= sjis.size()) return {CalcChar::kEnd, 0, 0};
  const auto code = static_cast<std::uint16_t>((lead << 8) | static_cast<unsigned char>(sjis[at + 1]));
  // Full-width digits are contiguous: 0x8252 - 0x824F = 3 gives '3'.
  if (code >= 0x824F && code <= 0x8258) return {CalcChar::kNumber, 2, static_cast<char>('0' + (code - 0x824F))};
  for (const Wide& w : kWide) {
    if (w.code == code) return {w.cls, 2, w.ascii};
  }
  return {CalcChar::kName, 2, 0};
}

}  // namespace mavo::ovmavo
