/*
 * Fills, tidies and checks the three size boxes that this dialog adds to its base element dialog.
 * BeforeFill puts in the row's defaults, and BeforeAttributes lays a record's own sizes over them.
 * A box that loses focus is normalised and copied into the current record. At OK the three numbers
 * must be in order before the base class gets to accept the record.
 */
#include "sgml-ui/fixedform/char_size_dialog.h"

#include "platform/window/dialogs/dialog_controls.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kSizeBoxes[] = {1199, 1200, 1201};  // minimum, maximum, standard
constexpr const char16_t* kDefaults[6][3] = {
    {u"50.0", u"60.0", u"55.0"}, {u"40.0", u"50.0", u"45.0"}, {u"30.0", u"40.0", u"35.0"},
    {u"20.0", u"30.0", u"25.0"}, {u"11.0", u"20.0", u"15.0"}, {u"3.0", u"10.0", u"5.0"},
};
constexpr double kSmallest = 3.0;
constexpr double kLargest = 500.0;
constexpr char16_t kFallback[] = u"3.0";

// The number the leading digits, the first point and the digits after it make.
double SizeValue(std::u16string_view text) {
  // "12.5" gives 12 from the leading digits, then adds 5 * 0.1. Reading stops at a second point,
  // and empty text gives 0.
  double value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) value = value * 10 + (text[i] - u'0');
  if (i < text.size() && text[i] == u'.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10) value += (text[i] - u'0') * scale;
  }
  return value;
}

}  // namespace

std::optional<std::u16string> NormalizedSize(std::u16string_view text) {
  if (text.empty() || text.find_first_not_of(u"0123456789.") != std::u16string_view::npos) return std::nullopt;
  // The range is tested on the whole number before digits are dropped, so "2.99" is refused, while
  // "12.34" is cut, not rounded, to "12.3" and "12" becomes "12.0".
  const double value = SizeValue(text);
  // a tenth of a point below the smallest is no size; compare on tenths
  if (value < kSmallest - 1e-9 || value > kLargest + 1e-9) return std::nullopt;
  const std::size_t point = text.find(u'.');
  if (point == std::u16string_view::npos) return std::u16string(text) + u".0";
  if (text.size() - point - 1 >= 2) return std::u16string(text.substr(0, point + 2));
  return std::u16string(text);
}

void CCharSizeDlg::BeforeFill() {
  // A row outside 0 to 5 takes the first row's defaults, which keeps the table index in range.
  const std::int32_t row = Row() >= 0 && Row() < 6 ? Row() : 0;
  for (std::int32_t i = 0; i < 3; ++i) SetItemText(kSizeBoxes[i], kDefaults[row][i]);
}

void CCharSizeDlg::EnableSizes(bool enable) {
  for (const std::int32_t id : kSizeBoxes) EnableItem(id, enable);
}

void CCharSizeDlg::SaveExtra(CharAttrValue& record) {
  for (std::int32_t i = 0; i < 3; ++i) record.SetSize(i, ItemText(kSizeBoxes[i]));
}

void CCharSizeDlg::BeforeAttributes(CharAttrValue& record) {
  EnableSizes(true);
  // a record without sizes keeps the ones on screen
  for (std::int32_t i = 0; i < 3; ++i) {
    if (!record.Size(i).empty()) SetItemText(kSizeBoxes[i], record.Size(i));
  }
}

void CCharSizeDlg::SizeLeft(std::int32_t id) {
  const std::u16string text = NormalizedSize(ItemText(id)).value_or(kFallback);
  SetItemText(id, text);
  // The box is tidied even when there is no current record to store the size in.
  if (!Current()) return;
  for (std::int32_t i = 0; i < 3; ++i) {
    if (kSizeBoxes[i] == id) Current()->SetSize(i, text);
  }
}

void CCharSizeDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  for (const std::int32_t box : kSizeBoxes) {
    if (id == box && code == platform::EN_KILLFOCUS) return SizeLeft(id);
  }
  CCharElementDlg::OnCommand(id, code);
}

bool CCharSizeDlg::AcceptRecord(CharAttrValue& record) {
  double sizes[3];
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::u16string text = ItemText(kSizeBoxes[i]);
    sizes[i] = text.empty() ? 0.0 : SizeValue(text);
    record.SetSize(i, text);
  }
  const double minimum = sizes[0], maximum = sizes[1], standard = sizes[2];
  // Equal sizes pass and an empty box counts as 0. With minimum 11.0 and maximum 20.0, a standard
  // of 15.0 passes and 25.0 is refused.
  if (!(minimum <= standard && standard <= maximum && minimum <= maximum)) {
    ShowFieldMessage(Window(), kMsgSizesOutOfOrder);
    return false;
  }
  return CCharElementDlg::AcceptRecord(record);
}

}  // namespace mavo::sgml
