#include "editor-control/rulelines/ruled_line_accessor.h"

#include <algorithm>

#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"

namespace mavo::ovmavo {
namespace {

// Half-column positions a row holds at most (two per column of 256).
constexpr std::int32_t kMaxPositions = 512;
// A side record never written holds the record defaults.
constexpr std::uint16_t kUnsetStyle = 0xFFFF;
constexpr std::uint32_t kUnsetColour = 0xFFFFFFFF;

CTextStore* MainTextOf(KeisenStore* store) {
  TextStoreOwner* owner = store ? store->Control() : nullptr;
  CTextStoreTable* table = owner ? owner->GetTextStoreTable() : nullptr;
  CTextStore* text = nullptr;
  return table && table->FindStore(CTextStoreTable::kMainText, text) ? text : nullptr;
}

}  // namespace

bool CStoreRuledLineAccessor::Attach(std::int32_t rowPosition) {
  Detach();
  CTextStore* text = MainTextOf(store_);
  if (!text || rowPosition < 0) return false;
  const std::int32_t n = std::min(GetParagraphText(*text, rowPosition, nullptr, nullptr, 0), kMaxPositions);
  if (n <= 0) return false;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  records_.assign(static_cast<std::size_t>(n), CharAttr{});
  const std::int32_t read = std::clamp(GetParagraphText(*text, rowPosition, units.data(), records_.data(), n), 0, n);
  flags_.assign(units.begin(), units.begin() + read);
  records_.resize(static_cast<std::size_t>(read));
  return read > 0;
}

void CStoreRuledLineAccessor::Detach() {
  flags_.clear();
  records_.clear();
}

// The position record's four sides: styles at bytes 0-7, colours at 24-39.
CStoreRuledLineAccessor::Side CStoreRuledLineAccessor::SideAt(std::size_t x, int side) const {
  const CharAttr& r = records_[x];
  const std::uint16_t styles[4] = {r.charStyleKey, r.charSize, r.fontId, r.rotateAngle};
  const std::uint32_t colours[4] = {r.charColor, r.decoColor, r.shadowColor, r.flags};
  Side out;
  const std::uint16_t style = styles[side & 3];
  const std::uint32_t colour = colours[side & 3];
  // A row stored without its records draws plain lines in the view's colour.
  out.style = style == kUnsetStyle ? 1 : style;
  out.colour = colour == kUnsetColour ? 0 : colour;
  return out;
}

void CStoreRuledLineAccessor::ReadColumnBorders(std::vector<KeisenSegment>& out) const {
  out.clear();
  for (std::size_t x = 0; x < flags_.size(); ++x) {
    for (const int side : {0, 1}) {
      if ((flags_[x] & (side == 0 ? kUpperHalf : kLowerHalf)) == 0) continue;
      const Side look = SideAt(x, side);
      KeisenSegment s;
      s.kind = side + 1;
      s.style = look.style;
      s.colour = look.colour;
      s.position = static_cast<std::int32_t>(x);
      out.push_back(s);
    }
  }
}

// Runs of one horizontal side: a run goes on while the next position carries
// the side in the same style and colour and no rounded corner parts them.
void CStoreRuledLineAccessor::ReadRuns(std::uint16_t bit, int side, std::uint16_t corners, std::int32_t kind,
                                       std::vector<KeisenSegment>& out) const {
  const std::uint16_t leftCorner = corners & (corners >> 1);   // 0x0100 or 0x0400
  const std::uint16_t rightCorner = corners & ~leftCorner;      // 0x0200 or 0x0800
  std::size_t x = 0;
  while (x < flags_.size()) {
    if ((flags_[x] & bit) == 0) {
      ++x;
      continue;
    }
    const Side look = SideAt(x, side);
    std::size_t e = x;
    while (e + 1 < flags_.size() && (flags_[e + 1] & bit) && !(flags_[e] & rightCorner) &&
           !(flags_[e + 1] & leftCorner)) {
      const Side next = SideAt(e + 1, side);
      if (next.style != look.style || next.colour != look.colour) break;
      ++e;
    }
    KeisenSegment s;
    s.kind = kind;
    s.style = look.style;
    s.colour = look.colour;
    s.start = static_cast<std::int32_t>(x);
    s.end = static_cast<std::int32_t>(e + 1);
    out.push_back(s);
    x = e + 1;
  }
}

void CStoreRuledLineAccessor::ReadRowBorders(std::vector<KeisenSegment>& out) const {
  out.clear();
  ReadRuns(kCentreLine, 2, kCentreCorners, 1, out);
  ReadRuns(kBoundaryLine, 3, kBoundaryCorners, 2, out);
}

}  // namespace mavo::ovmavo
