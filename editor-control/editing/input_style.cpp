#include "editor-control/editing/edit_children.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

std::uint32_t Switch(const CharAttr& r, int bit) { return (r.flags >> bit) & 0x3u; }

constexpr int kReverseSwitch = 2;
constexpr int kAsideDotSwitch = 24;
constexpr int kBoldSwitch = 26;
constexpr int kItalicSwitch = 28;

}  // namespace

std::uint16_t CInputStyle::EventItems(const CharAttr& a, const CharAttr& b, bool hold) {
  std::uint16_t items = 0;
  const auto mark = [&](EventItem item, bool differs) {
    if (differs) items |= static_cast<std::uint16_t>(1u << item);
  };
  if (!hold) {
    mark(kEvPoint, a.charSize != b.charSize);
    mark(kEvBold, Switch(a, kBoldSwitch) != Switch(b, kBoldSwitch));
    mark(kEvItalic, Switch(a, kItalicSwitch) != Switch(b, kItalicSwitch));
    if (a.fontId != b.fontId) {
      mark(kEvFont, true);
      mark(kEvBold, true);
      mark(kEvItalic, true);
    }
  }
  const EventItem decorations[] = {kEvUnderLine, kEvUpperLine, kEvStrikeThrough, kEvCharBorder};
  for (int which = 0; which < 4; ++which) {
    mark(decorations[which], CharAttrRef::GivenDecoration(a, which) != CharAttrRef::GivenDecoration(b, which));
  }
  mark(kEvPattern, a.pattern != b.pattern);
  mark(kEvOpenFace, a.openFaceEdge != b.openFaceEdge);
  mark(kEvReverse, Switch(a, kReverseSwitch) != Switch(b, kReverseSwitch));
  mark(kEvRotateAngle, a.rotateAngle != b.rotateAngle);
  mark(kEvCharColor, a.charColor != b.charColor);
  mark(kEvShadow, a.shadow != b.shadow);
  mark(kEvAsideDot, Switch(a, kAsideDotSwitch) != Switch(b, kAsideDotSwitch));
  return items;
}

}  // namespace mavo::ovmavo
