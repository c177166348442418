#pragma once
// What the layout asks of the views about a paragraph of the main text:
// whether the active view's display filters (outline level, summary,
// picked-out contents) show it. A line of a paragraph they hide is hidden
// on the draft screen. The control installs the views' answer on the layout
// manager; without one every paragraph shows.

namespace mavo::ovmavo {

class CLayoutParagraph;

class ParagraphDisplay {
 public:
  virtual ~ParagraphDisplay() = default;
  // Fills the paragraph's filter bits as it answers.
  [[nodiscard]] virtual bool IsParagraphShown(CLayoutParagraph& paragraph) = 0;
};

}  // namespace mavo::ovmavo
