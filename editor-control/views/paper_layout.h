#pragma once
// What the sheets and their position maps ask of the document's page layout:
// papers, their pages and the page geometry. The page layout implements it;
// the views own it so they need nothing else of the layout's classes.

#include <cstdint>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class PaperLayout {
 public:
  virtual ~PaperLayout() = default;
  // Lays the papers out up to paper without re-checking earlier ones.
  virtual void FormatToPaper(std::int32_t paper) = 0;
  // -1 when the paper does not exist.
  [[nodiscard]] virtual std::int32_t GetPaperFirstPage(std::int32_t paper) = 0;
  [[nodiscard]] virtual std::int32_t GetPaperPageCount(std::int32_t paper) = 0;
  [[nodiscard]] virtual std::int32_t GetPaperOfPage(std::int32_t page) = 0;
  // The paper rectangle and body rectangle of the page's style (1/100 mm).
  virtual platform::WindowRect GetPageSize(std::int32_t page) = 0;
  virtual platform::WindowRect GetBodyRect(std::int32_t page) = 0;
  // 1 for the first paper of a marked range of the print screen.
  [[nodiscard]] virtual std::int32_t GetPaperGroupState(std::int32_t paper) = 0;
  // The paper of the last line placed so far of the main flow; -1 for none.
  [[nodiscard]] virtual std::int32_t GetLastPlacedPaper() = 0;
  // 1 when the main text is written vertically (its papers then run right to left).
  [[nodiscard]] virtual std::int32_t GetWritingDirection() = 0;
};

}  // namespace mavo::ovmavo
