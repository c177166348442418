#pragma once
// The laid-out lines of the main text that the search for a page
// reference's target walks, laid out further on demand.

#include <cstdint>

#include "editor-control/attributes/page_ref_link_table.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CDocumentModel;
class CTextFlow;
class CTextStore;

class CMainTextTargetLines : public PageRefTargetLines {
 public:
  CMainTextTargetLines(CALayoutManager& layout, CTextFlow& flow, CTextStore& store, CDocumentModel& model)
      : layout_(layout), flow_(flow), store_(store), model_(model) {}

  [[nodiscard]] std::int32_t LastLaidOutLine() override;
  [[nodiscard]] bool LayOutThrough(std::int32_t line) override;
  [[nodiscard]] std::int32_t LineOfPosition(std::int32_t position) override;
  [[nodiscard]] bool HoldsLinkElements(std::int32_t line) override;
  [[nodiscard]] std::int32_t FindTargetOnLine(std::int32_t line, std::uint16_t id) override;

 private:
  CALayoutManager& layout_;
  CTextFlow& flow_;
  CTextStore& store_;
  CDocumentModel& model_;
};

// Where the target of page-reference link id stands in the main text; -1
// when the document has no such link, no laid-out main text or no target.
[[nodiscard]] std::int32_t FindPageRefTargetPosition(CALayoutManager& layout, CDocumentModel& model, std::uint16_t id);

}  // namespace mavo::ovmavo
