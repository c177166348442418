/*
 * Reads a line's stored row into two buffers, fits the line's last cell to the new width and
 * writes the row back. SetTextAccess, SetFlow and SetWidth come before PrepareLine, which sizes
 * the buffers from the old and the new width; ApplyWidth then works on what PrepareLine left. Cell
 * tags are changed first and the row is stored last, and text that moves on the way is reported to
 * the flow at once, so that its positions keep matching the store.
 */
#include "editor-control/rulelines/keisen_row_resizer.h"

#include <algorithm>
#include <new>

#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
// The room a position leaves after it, by its flag word.
constexpr char16_t kHalfRoom = 0x0010;
constexpr char16_t kFullRoom = 0x0020;
constexpr std::uint16_t kOpenAlignment = 255;
// Row positions are 16-bit in the cell tags.
constexpr std::int32_t kMaxPositions = 0xFFFF;
}  // namespace

int CKeisenRowResizer::PrepareLine(std::int32_t line) {
  prepared_ = false;
  // The cap of 32767 columns keeps the row end, 2 * 32767 = 65534, within a 16-bit cell tag.
  if (!flow_ || !store_ || newWidth_ < 0 || newWidth_ > kMaxPositions / 2) return 0;
  std::int32_t start = -1;
  bool hasCells = false;
  if (!flow_->GetLine(line, start, hasCells) || start < 0) return 0;
  lineStart_ = start;
  line_ = line;
  hasCells_ = hasCells;
  const std::int32_t stored = hasCells ? GetParagraphText(*store_, start, nullptr, nullptr, 0) : 0;
  // An odd stored count loses its last position: 81 gives 40 columns and 80 positions.
  oldWidth_ = std::clamp(stored, 0, kMaxPositions) / 2;
  oldPositions_ = 2 * oldWidth_;
  // Sized for the wider of the two rows, so that Widen can fill the new positions without growing
  // the buffers.
  const auto room = static_cast<std::size_t>(2 * std::max(oldWidth_, newWidth_));
  flags_.clear();
  records_.clear();
  try {
    flags_.assign(room, char16_t{0});
    records_.assign(room, CharAttr{});
  } catch (const std::bad_alloc&) {
    flags_.clear();
    records_.clear();
    return 0;
  }
  if (oldPositions_ > 0 &&
      GetParagraphText(*store_, start, flags_.data(), records_.data(), oldPositions_) < oldPositions_) {
    return 0;
  }
  prepared_ = true;
  return 1;
}

int CKeisenRowResizer::ApplyWidth() {
  if (!prepared_ || !hasCells_ || oldWidth_ == newWidth_) return 1;
  // A line with a cell list but no cell tag is left as it is.
  if (flow_->GetCellCount(line_) <= 0) return 1;
  return (oldWidth_ < newWidth_ ? Widen() : Narrow()) ? 1 : 0;
}

bool CKeisenRowResizer::StoreRow(std::int32_t positions) {
  std::int32_t delta = 0;
  if (SetParagraphRecord(*store_, lineStart_, para::kRunTextAlias, positions, flags_.data(), records_.data(), delta) !=
      1) {
    return false;
  }
  if (delta != 0) flow_->AdjustPositions(line_, lineStart_, delta);
  return true;
}

bool CKeisenRowResizer::Widen() {
  const std::int32_t p = 2 * newWidth_;
  const std::int32_t q = oldPositions_;
  // The new positions carry no lines.
  std::fill(flags_.begin() + q, flags_.begin() + p, char16_t{0});
  std::fill(records_.begin() + q, records_.begin() + p, CharAttr{});
  CKeisenTags tags(store_);
  const std::int32_t last = flow_->GetCellTag(line_, flow_->GetCellCount(line_) - 1);
  if (last >= 0 && tags.IsTagAt(last)) {
    // A last cell that reached the old row end just has its end moved: from 80 to 100 when 40
    // columns become 50.
    if (tags.GetValue2(last) >= q) {
      if (!tags.SetValue2(last, static_cast<std::uint16_t>(p))) return false;
    } else {
      // The last cell ends short of the row: a new open cell fills the rest.
      const char16_t end = q > 0 ? flags_[static_cast<std::size_t>(q - 1)] : char16_t{0};
      const std::int32_t room = (end & kHalfRoom) ? 1 : (end & kFullRoom) ? 2 : 0;
      // The new cell starts behind the room of the old row's last position: with q = 80 that is 80
      // for half room, 81 for full room and 79 for none.
      const std::int32_t f = q - 1 + room;
      const std::int32_t next = flow_->GetNextLineStart(line_);
      // The tag goes in before the line's last unit. On the text's last line the store's final
      // unit is not counted, so a Count() of 50 gives 48.
      const std::int32_t at = (next >= 0 ? next : store_->Count() - 1) - 1;
      if (f < p && at >= 0) {
        const std::int32_t added = tags.InsertTag(at, static_cast<std::uint16_t>(std::max(f, 0)),
                                                  static_cast<std::uint16_t>(p), kOpenAlignment, 0, nullptr, 0);
        if (added <= 0) return false;
        flow_->AdjustPositions(line_, at, added);
      }
    }
  }
  return StoreRow(p);
}

bool CKeisenRowResizer::Narrow() {
  const std::int32_t p = 2 * newWidth_;
  const std::int32_t count = flow_->GetCellCount(line_);
  const std::int32_t last = flow_->GetCellTag(line_, count - 1);
  CKeisenTags tags(store_);
  if (last >= 0 && tags.IsTagAt(last)) {
    const std::int32_t s = tags.GetValue1(last);
    if (s < p) {
      if (!tags.SetValue2(last, static_cast<std::uint16_t>(p))) return false;
    } else if (count > 1) {
      // The cell lies wholly beyond the new end: it goes with its text, up to
      // the line's last unit, which stays.
      const std::int32_t next = flow_->GetNextLineStart(line_);
      const std::int32_t end = (next >= 0 ? next : store_->Count() - 1) - 1;
      if (last < end) {
        const std::int32_t deleted = store_->DeleteUnits(last, end - last);
        if (deleted > 0) flow_->AdjustPositions(line_, last, -deleted);
      }
    } else if (!tags.SetValue1(last, 0) || !tags.SetValue2(last, 0)) {
      return false;
    }
  }
  // The buffers still hold the old row; passing p stores its first p positions and drops the rest.
  return StoreRow(p);
}

}  // namespace mavo::ovmavo
