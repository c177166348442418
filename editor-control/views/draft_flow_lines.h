#pragma once
// The draft lines of one text flow as the draft position map reads them: a
// line's width along it, its draft advance, whether the next line is joined
// to it, its draft position and first text position. Owned by the control's
// draft side; the flow is the layout manager's.

#include <functional>

#include "editor-control/views/draft_position_map.h"

namespace mavo::ovmavo {

class CTextFlow;

class CFlowDraftLines final : public DraftLineSource {
 public:
  // The flow is looked up at each read: the layout may make it anew. Null: no lines.
  explicit CFlowDraftLines(std::function<CTextFlow*()> flow) : flow_(std::move(flow)) {}
  [[nodiscard]] bool GetLine(std::int32_t line, DraftLineFacts& out) override;

 private:
  std::function<CTextFlow*()> flow_;
};

}  // namespace mavo::ovmavo
