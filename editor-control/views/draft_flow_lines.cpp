/*
 * Answers the position map's reads for one line of a text flow, looking the flow up anew at each
 * call and leaving the output untouched when there is no such line.
 */
#include "editor-control/views/draft_flow_lines.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

bool CFlowDraftLines::GetLine(std::int32_t line, DraftLineFacts& out) {
  CTextFlow* flow = flow_ ? flow_() : nullptr;
  if (!flow || line < 0 || line > flow->GetLastLineIndex()) return false;
  const CLayoutLine* record = flow->GetLine(line);
  if (!record) return false;
  std::int32_t length = 0;
  // The length is the farthest right end among the segments, not a sum: segments 0+40 and 50+30
  // give 80.
  for (const CLineSegment& s : record->segments) length = std::max(length, ClampedAdd(s.intervalLeft, s.intervalWidth));
  out.length = length;
  out.extent = flow->GetDraftAdvance(line);
  out.continues = line < flow->GetLastLineIndex() && flow->IsDraftJoined(line + 1) != 0;
  out.value1 = flow->GetDraftPosition(line);
  out.value2 = record->StartPosition();
  return true;
}

}  // namespace mavo::ovmavo
