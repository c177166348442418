#pragma once
// Where the papers of a document lie on a sheet's plane: rows of papers, one
// or several side by side, built lazily as far as a question reaches and
// dropped whenever a layout parameter changes. Owned by the page-image sheet.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class PaperLayout;

inline constexpr std::int32_t kUnlaidPaperWidth = 21000;
inline constexpr std::int32_t kUnlaidPaperHeight = 29700;

// Paper margins a map shows.
inline constexpr std::int32_t kMarginTop = 0x1;
inline constexpr std::int32_t kMarginLeft = 0x2;
inline constexpr std::int32_t kMarginRight = 0x4;
inline constexpr std::int32_t kMarginBottom = 0x8;
inline constexpr std::int32_t kMarginsAll = 15;

struct PositionMapParameters {
  std::int32_t xGap = 0;
  std::int32_t yGap = 0;
  std::int32_t rowLengthLimit = 0;  // 0: one paper a row
  std::int32_t firstMultiPagePaper = 0;
  std::int32_t paperLimit = 0x7FFFFFFF;
  std::int32_t printScreen = 0;
  std::int32_t marginFlags = kMarginsAll;
  std::int32_t outerMarginX = 0;
  std::int32_t outerMarginY = 0;
};

struct PaperPlacement {
  std::int32_t paperLimit = 0;
  std::int32_t paper = 0;
  std::int32_t x = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t originX = 0;
  std::int32_t originY = 0;
};

struct PositionMapRow {
  std::vector<PaperPlacement> papers;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t position = 0;
};

class CViewPositionMap {
 public:
  explicit CViewPositionMap(PaperLayout* layout) : layout_(layout) {}
  virtual ~CViewPositionMap();
  CViewPositionMap(const CViewPositionMap&) = delete;
  CViewPositionMap& operator=(const CViewPositionMap&) = delete;

  // Answers true when the rows reach at least y.
  [[nodiscard]] virtual bool EnsureExtent(std::int32_t y);
  // False when the rows cannot reach the paper; the outputs are then unchanged.
  [[nodiscard]] virtual bool GetPageRect(std::int32_t paper, platform::WindowRect& rect,
                                         platform::WindowPoint* origin);
  // The papers that meet the rectangle, each once, ascending.
  virtual void GetPagesInRect(const platform::WindowRect& rect, std::vector<std::int32_t>& papers);
  // True when the point lies on a paper; paper is the nearest one before it in its row.
  [[nodiscard]] virtual bool HitTest(std::int32_t x, std::int32_t y, std::int32_t& paper);
  [[nodiscard]] virtual int IsRightToLeft() const = 0;
  [[nodiscard]] virtual std::int32_t GetExtentY();
  [[nodiscard]] virtual std::int32_t GetEndExtent();
  [[nodiscard]] virtual bool AddRow();

  // Drops the rows unless one is being added.
  void Reset();
  // Each answers 1 when the value changed (the rows are then dropped), 0 when equal.
  [[nodiscard]] int SetMarginFlags(std::int32_t flags);
  [[nodiscard]] int SetGaps(std::int32_t x, std::int32_t y);
  [[nodiscard]] int SetOuterMargins(std::int32_t x, std::int32_t y);
  [[nodiscard]] int SetFirstMultiPagePaper(std::int32_t page);
  [[nodiscard]] int SetRowLength(std::int32_t limit);
  [[nodiscard]] int SetPrintScreen(std::int32_t flag);
  // Lowered by the control for a refresh; written without dropping rows.
  void SetPaperLimit(std::int32_t limit) { params_.paperLimit = limit; }

  const PositionMapParameters& Parameters() const { return params_; }
  [[nodiscard]] std::int32_t WidestRow() const { return widestRow_; }
  [[nodiscard]] std::size_t RowCount() const { return rows_.size(); }
  PaperLayout* Layout() const { return layout_; }

 protected:
  // The rectangle of a placement in this map's form.
  virtual platform::WindowRect PlacementRect(const PositionMapRow& row, const PaperPlacement& p) const = 0;
  // The coordinate across the rows and along a row of a sheet point.
  [[nodiscard]] virtual std::int32_t Across(std::int32_t x, std::int32_t y) const = 0;
  [[nodiscard]] virtual std::int32_t Along(std::int32_t x, std::int32_t y) const = 0;

 private:
  [[nodiscard]] bool FillPaperPlacement(PaperPlacement& p) const;
  [[nodiscard]] bool BuildRow(PositionMapRow& row, std::int32_t first);
  // The row holding the paper, -1 for none among the rows built.
  const PaperPlacement* FindPlacement(std::int32_t paper, const PositionMapRow** row) const;

  std::vector<std::unique_ptr<PositionMapRow>> rows_;
  PaperLayout* layout_;
  std::int32_t widestRow_ = 0;
  std::int32_t busy_ = 0;
  std::int32_t invalidated_ = 0;
  PositionMapParameters params_;
};

// Rows from the top down.
class CPagePositionMap final : public CViewPositionMap {
 public:
  using CViewPositionMap::CViewPositionMap;
  [[nodiscard]] int IsRightToLeft() const override { return 0; }

 protected:
  platform::WindowRect PlacementRect(const PositionMapRow& row, const PaperPlacement& p) const override;
  [[nodiscard]] std::int32_t Across(std::int32_t, std::int32_t y) const override { return y; }
  [[nodiscard]] std::int32_t Along(std::int32_t x, std::int32_t) const override { return x; }
};

// Rows from the right to the left of x = 0, for vertically written
// documents: a row's position runs leftwards and its papers downwards.
class CRightToLeftPositionMap final : public CViewPositionMap {
 public:
  using CViewPositionMap::CViewPositionMap;
  [[nodiscard]] int IsRightToLeft() const override { return 1; }

 protected:
  platform::WindowRect PlacementRect(const PositionMapRow& row, const PaperPlacement& p) const override;
  [[nodiscard]] std::int32_t Across(std::int32_t x, std::int32_t) const override { return -x; }
  [[nodiscard]] std::int32_t Along(std::int32_t, std::int32_t y) const override { return y; }
};

}  // namespace mavo::ovmavo
