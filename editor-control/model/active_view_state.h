#pragma once
// What the outline and summary displays ask of the active view: its outline
// rank-display level and a repaint of its pane once the shown paragraphs
// changed. The pane windows implement it; tests give their own.

#include <cstdint>

namespace mavo::ovmavo {

class ActiveViewState {
 public:
  static constexpr std::int32_t kRankDisplayOff = -1;

  virtual ~ActiveViewState() = default;
  [[nodiscard]] virtual std::int32_t RankDisplayLevel() const = 0;
  virtual void RefreshActivePane() = 0;
  // Closes the draft footnote area of the active view (height 0, not shown).
  virtual void CloseFootnoteArea() {}
};

}  // namespace mavo::ovmavo
