// The footnote table's mark format as the older format's footnote format
// record exchanges it.

#include <algorithm>

#include "editor-control/elements/notes/footnote_link_table.h"

namespace mavo::ovmavo {
namespace {

// A sample the table does not know becomes this style.
constexpr std::uint16_t kUnknownSampleStyle = 2;
// Names that SetOldFormat puts in place of whatever the settings held.
constexpr std::u16string_view kReferenceStyle = u"脚注(標準)";
constexpr std::u16string_view kAreaStyle = u"脚注ｴﾘｱ(標準)";

}  // namespace

// On false, out keeps what the caller had in it; it is reset only once the settings are known to
// differ.
bool CFootnoteLinkTable::GetOldFormat(OldNumberingLevel& out) const {
  if (!SettingsDiffer(true)) return false;
  out = OldNumberingLevel{};
  std::fill(std::begin(out.fonts), std::end(out.fonts), OldNumberingLevel::kNoFont);
  for (std::size_t i = 0; i < FootnoteFormat::kItems && numberedFormat_.units[i] != 0; ++i) {
    const bool item = numberedFormat_.kinds[i] == FootnoteFormat::kNumberItem;
    // Number items leave as a sample character, not a style number: style 3 goes out as 一, and
    // SetOldFormat turns 一 back into 3.
    out.units[i] = item ? SampleFromStyle(numberedFormat_.units[i]) : numberedFormat_.units[i];
    out.kinds[i] = numberedFormat_.kinds[i];
    out.fonts[i] = numberedFormat_.fonts[i];
  }
  out.fontFlag = numberedFormat_.fontFlag;
  return true;
}

bool CFootnoteLinkTable::SetOldFormat(const OldNumberingLevel& format, std::uint16_t markSizeCode) {
  FootnoteFormat next;
  for (std::size_t i = 0; i < FootnoteFormat::kItems && format.units[i] != 0; ++i) {
    const bool item = format.kinds[i] == FootnoteFormat::kNumberItem;
    // An item's sample missing from the table gives style 2 here, whereas ParseFormatString falls
    // back to 1.
    next.units[i] = item ? StyleFromSample(static_cast<char16_t>(format.units[i]), kUnknownSampleStyle) : format.units[i];
    next.kinds[i] = format.kinds[i];
    next.fonts[i] = format.fonts[i];
  }
  next.fontFlag = format.fontFlag;
  // Both formats change together, so existing numbered marks and the next footnote's mark follow
  // the same items. Links are not marked stale here.
  numberedFormat_ = nextFormat_ = next;
  markSizeCode_ = markSizeCode;
  referenceStyleName_ = kReferenceStyle;
  areaStyleName_ = kAreaStyle;
  return true;
}

}  // namespace mavo::ovmavo
