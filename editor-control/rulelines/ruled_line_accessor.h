#pragma once
// What the view reads of the ruled lines of one line row: its border
// segments across the line (column borders) and along it (row borders), and
// which of its cells are filled. The ruled-line store implements it.

#include <cstdint>
#include <vector>

#include "editor-control/rulelines/keisen_row_segments.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class KeisenStore;

struct KeisenSegment {
  // Flags of a row border's ends: 1 blocks the second side, 2 the first.
  static constexpr std::uint32_t kStartBlocksSecond = 0x1;
  static constexpr std::uint32_t kStartBlocksFirst = 0x2;
  static constexpr std::uint32_t kEndBlocksSecond = 0x4;
  static constexpr std::uint32_t kEndBlocksFirst = 0x8;

  std::int32_t kind = 0;  // 1: the first side of the row, else the second
  std::int32_t style = 1;
  std::uint32_t colour = 0;
  bool nullLine = false;
  std::int32_t position = 0;  // along the line for column borders, unused for row borders
  std::int32_t start = 0;     // along the line for row borders
  std::int32_t end = 0;
  std::uint32_t flags = 0;
};

struct KeisenCellFill {
  std::int32_t kind = 0;
  std::int32_t index = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::uint32_t colour = 0;
};

class RuledLineAccessor {
 public:
  virtual ~RuledLineAccessor() = default;
  // Positions the accessor on a line row (the row's first text position); false when it has none.
  [[nodiscard]] virtual bool Attach(std::int32_t rowPosition) = 0;
  virtual void Detach() = 0;
  virtual void ReadColumnBorders(std::vector<KeisenSegment>& out) const = 0;
  virtual void ReadRowBorders(std::vector<KeisenSegment>& out) const = 0;
  virtual void ReadFilledCells(std::vector<KeisenCellFill>& out) const = 0;
};

// The rows of the document's main text as its text store keeps them: a ruled
// line row is the run-text record of the row's paragraph, one flag word per
// half-column position with its position record. Positions along the line
// are those half-column positions; the painter turns them into its own units.
class CStoreRuledLineAccessor final : public RuledLineAccessor {
 public:
  // Flag bits of a row position.
  static constexpr std::uint16_t kUpperHalf = CKeisenRowSegments::kUpperHalf;
  static constexpr std::uint16_t kLowerHalf = CKeisenRowSegments::kLowerHalf;
  static constexpr std::uint16_t kCentreLine = CKeisenRowSegments::kCentreLine;
  static constexpr std::uint16_t kBoundaryLine = CKeisenRowSegments::kBoundaryLine;

  explicit CStoreRuledLineAccessor(KeisenStore* store) : store_(store) {}
  // rowPosition: where the row's paragraph starts; false when it carries no row.
  [[nodiscard]] bool Attach(std::int32_t rowPosition) override;
  void Detach() override;
  void ReadColumnBorders(std::vector<KeisenSegment>& out) const override;
  void ReadRowBorders(std::vector<KeisenSegment>& out) const override;
  // The row records hold no cell shading: no cell reads as filled.
  void ReadFilledCells(std::vector<KeisenCellFill>& out) const override { out.clear(); }
  KeisenStore* Store() const { return store_; }

 private:
  static void Look(std::int32_t style, std::uint32_t colour, KeisenSegment& out);

  KeisenStore* store_;
  CKeisenRowSegments segments_;
  std::vector<CharAttr> records_;
};

}  // namespace mavo::ovmavo
