// The document's field-sample, field-renewal, ruby and index-table members.

#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/date_field_formatter.h"
#include "editor-control/elements/fields/numeral_field_formatter.h"
#include "editor-control/elements/fields/time_field_formatter.h"
#include "editor-control/elements/text_scan.h"
#include "editor-control/shell/document/search/document_scan_host.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/document/members/vantor_document.h"

#include <array>
#include <cstddef>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

// The formatters' sample buffer holds this many units and a terminator.
constexpr std::size_t kMaxSample = 257;

// An index past the last argument reads as the shared empty value, so optional arguments need no
// count check in the members below. The reference may point into the argument list, so use it only
// while the list lives.
const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

// Copies by length rather than up to a terminator, so a null character inside the text doesn't cut
// it short.
std::u16string TextOf(const MacroValue& v) {
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

std::u16string SampleArg(MacroArgList& args) {
  std::u16string sample = TextOf(Arg(args, 0));
  // A longer sample is cut, not refused: of 300 units the first 257 go to the formatter, whose
  // buffer has no room for more.
  if (sample.size() > kMaxSample) sample.resize(kMaxSample);
  return sample;
}

// Arguments 1.. as 16-bit numbers; the 1-based choices (shift 1) become 0-based.
template <std::size_t N>
std::array<std::int16_t, N> Settings(MacroArgList& args, const std::array<bool, N>& shifted) {
  // Argument 0 is the sample text, so setting i comes from argument i + 1. With the numeral flags,
  // a ZeroSuppress of 2 in argument 8 (i = 7) becomes 1, while CommaInsertion in argument 3 (i =
  // 2) passes unchanged. An omitted choice is shifted as well, after its empty value is converted.
  std::array<std::int16_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::int16_t v = Arg(args, static_cast<std::uint32_t>(i + 1)).ToShort();
    out[i] = shifted[i] ? static_cast<std::int16_t>(v - 1) : v;
  }
  return out;
}

}  // namespace

// Format, NumeralType, CommaInsertion, CommaPeriodSize, SymbolSize,
// PositiveSign, NativeSign, ZeroSuppress, IntegerDigit, DecimalDigit.
void CVantorDocument::MemberGetNumeralFieldSample(Args& args, Value& result) {
  // The flags stand in the order of the options named above, and N sets how many arguments are
  // read. They mark the same places as kNumeralChoices in field_arguments.h (0, 1, 3, 4 and 7), so
  // a change to the numeral options concerns both.
  constexpr std::array<bool, 10> kShifted{true, true, false, true, true, false, false, true, false, false};
  const auto v = Settings(args, kShifted);
  const NumeralFormatOptions options{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
  // The text goes into a member rather than a local, so the characters the string reference points
  // at outlive this call. The date and time samples share that member, and each new sample
  // replaces the last.
  sampleText_ = CNumeralFieldFormatter().Format(options, SampleArg(args));
  MacroStringRef s(sampleText_.c_str());
  result.SetString(s);
}

// Format, YearType, WaRekiType, MonthType, PunctualMarkType,
// PunctualMarkSize, NumeralType, NumeralSize.
void CVantorDocument::MemberGetDateFieldSample(Args& args, Value& result) {
  constexpr std::array<bool, 8> kShifted{true, true, true, true, true, true, true, true};
  const auto v = Settings(args, kShifted);
  const DateFormatOptions options{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
  sampleText_ = CDateFieldFormatter().Format(options, SampleArg(args));
  MacroStringRef s(sampleText_.c_str());
  result.SetString(s);
}

// Format, PunctualMarkType, PunctualMarkSize, NumeralType, NumeralSize, MaxDigit.
void CVantorDocument::MemberGetTimeFieldSample(Args& args, Value& result) {
  // MaxDigit is a plain number and keeps its value; the five choices before it drop by 1.
  constexpr std::array<bool, 6> kShifted{true, true, true, true, true, false};
  const auto v = Settings(args, kShifted);
  const TimeFormatOptions options{v[0], v[1], v[2], v[3], v[4], v[5]};
  sampleText_ = CTimeFieldFormatter().Format(options, SampleArg(args));
  MacroStringRef s(sampleText_.c_str());
  result.SetString(s);
}

void CVantorDocument::MemberRenewField(Args&, Value&) {
  // The flag is 1 just while the renewal runs, so code reached from it can tell a renewal from
  // other work; it must be back at 0 before the member returns.
  fieldRenewal_ = 1;
  // the member answers nothing; a field that cannot renew keeps its text
  static_cast<void>(RenewDocumentFields(control_, CDocInfoFieldAccessor::kDocumentInformation, true));
  fieldRenewal_ = 0;
}

// String, Reading, EvenlySpacing, Position, Command.
void CVantorDocument::MemberSetRuby(Args& args, Value& result) {
  DocumentScanHost host(control_, *this);
  CTextScan scan(control_.GetEditPublic(), host);
  // A scan that can't be prepared at the caret answers 0 and changes no ruby.
  if (!scan.Prepare(CTextScan::kModeRuby, host.Caret(), -1, -1)) return result.SetLong(0);
  // The pass takes the command first, although macros pass it last, as argument 4. Its answer is
  // held so that Finish can close the scan before the result is set.
  const std::int32_t answer = scan.SetRubyPass(Arg(args, 4).ToLong(), TextOf(Arg(args, 0)), TextOf(Arg(args, 1)),
                                               Arg(args, 2).ToBool(), Arg(args, 3).ToLong());
  scan.Finish();
  result.SetLong(answer);
}

void CVantorDocument::MemberCreateIndexEntryTable(Args& args, Value& result) {
  DocumentScanHost host(control_, *this);
  CTextScan scan(control_.GetEditPublic(), host);
  TextScanCaret main = host.Caret();
  // Only this copy of the caret is moved to part 0, so the scan is prepared there whichever part
  // the user's caret is in.
  main.part = 0;
  // A failed preparation answers -1 here, not 0 as for ruby.
  if (!scan.Prepare(CTextScan::kModeIndex, main, -1, -1)) return result.SetLong(-1);
  result.SetLong(scan.IndexEntryPass(Arg(args, 0).ToLong(), Arg(args, 1).ToLong()));
}

void CVantorDocument::MemberCreateIndexStringTable(Args& args, Value& result) {
  DocumentScanHost host(control_, *this);
  CTextScan scan(control_.GetEditPublic(), host);
  TextScanCaret main = host.Caret();
  main.part = 0;
  if (!scan.Prepare(CTextScan::kModeIndex, main, -1, -1)) return result.SetLong(-1);
  // Differs from the index-entry member just in the pass it runs; the preparation, the two numeric
  // arguments and the -1 on failure are the same.
  result.SetLong(scan.IndexWordPass(Arg(args, 0).ToLong(), Arg(args, 1).ToLong()));
}

}  // namespace mavo::ovmavo
