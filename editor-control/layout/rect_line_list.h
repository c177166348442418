#pragma once
// The frames of one area kind anchored inside a stretch of text: between
// two places of the text (a selection copied with its frames) or within a
// rectangle of the draft screen (the frames of the lines a painter shows).
// One entry per frame: its id and its anchor line, and the union of their
// rectangles.

#include <cstdint>
#include <vector>

#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CTextFlow;

class CRectLineList {
 public:
  static constexpr std::int16_t kBetweenPlaces = 0;
  static constexpr std::int16_t kInRect = 1;

  // A place in the text: the store of its text, its page, line and the
  // half-width column on that line.
  struct Place {
    std::int32_t store = 0;
    std::int32_t page = 0;
    std::int32_t line = 0;
    std::int32_t halfColumn = 0;
  };

  // 1, or 0 without a layout.
  [[nodiscard]] int CollectBetween(CALayoutManager* manager, const Place& start, const Place& end,
                                   std::int32_t wantedKind);
  // `rect`'s top and bottom are draft-screen positions; with rectMode 0
  // nothing is collected and the answer is 0. `caretPage` starts the search
  // of the main text's pages.
  [[nodiscard]] int CollectInRect(CALayoutManager* manager, const AreaRect& rect, int rectMode, std::int32_t store,
                                  std::int32_t wantedKind, std::int32_t caretPage = 0);

  // Frame ids; -1 when the list is empty or past its end.
  [[nodiscard]] std::int32_t First();
  [[nodiscard]] std::int32_t Next();
  // The anchor line of the current entry, -1 past the end.
  [[nodiscard]] std::int32_t GetCurrentPosition() const;
  // 1 when the union's right edge is not 0.
  [[nodiscard]] int GetBounds(AreaRect& out) const;
  [[nodiscard]] std::int16_t Count() const { return count_; }

 private:
  struct Pair {
    std::int32_t frame = -1;
    std::int32_t line = -1;
  };
  void Walk(CLayoutArea* first);
  void Examine(CLayoutArea* area);
  CLayoutArea* NextTextArea(CLayoutArea* area);
  CLayoutArea* FirstTextAreaOfPage(std::int32_t page) const;

  CALayoutManager* manager_ = nullptr;
  std::vector<Pair> pairs_;
  std::int16_t count_ = 0;
  std::int16_t cursor_ = 0;
  std::int16_t mode_ = kBetweenPlaces;
  std::int16_t store_ = 0;
  std::int32_t wantedKind_ = 0;
  std::int32_t areaKind_ = CLayoutArea::kTextColumn;
  std::int32_t firstPage_ = 0;
  std::int32_t lastPage_ = 0;
  std::int32_t page_ = 0;
  CTextFlow* flow_ = nullptr;
  AreaRect bounds_{};
  bool hasBounds_ = false;
  // Left, first line, right, last line.
  AreaRect range_{};
};

}  // namespace mavo::ovmavo
