#include "editor-control/editing/command_check_text.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_public.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kInRuledCell = 0;
constexpr std::int32_t kNoTextArea = 1;
constexpr std::int32_t kNoRuledCell = 2;

bool IsTextArea(std::int32_t kind) { return kind == 2 || kind == 3 || kind == 4 || kind == 17; }

}  // namespace

std::int32_t CCommandCheckText::CheckCommand(std::int32_t command) {
  switch (command) {
    case 400: return CheckCaret();
    case 401: return CheckCaret() == kInRuledCell ? 0 : kNotInRuledCell;
    case 402: return CheckCaret() == kInRuledCell ? 0 : kNotInRuledCellText;
    default: return kNotChecked;
  }
}

std::int32_t CCommandCheckText::CheckCaret() {
  CEditPublic* engine = GetEngine();
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return kNoTextArea;
  const CEditLocation& at = caret->GetLocation();
  const AreaRef area = at.GetArea(*engine);
  if (!IsTextArea(area.kind)) return kNoTextArea;
  if (!AttachToArea(area, at.page) || SetLine(at.line) != at.line) return kNoRuledCell;
  return CheckColumn(at.column);
}

std::int32_t CCommandCheckText::CheckColumn(std::int32_t column) {
  return IsKeisenLine() && !IsBlankColumn(column) ? kInRuledCell : kNoRuledCell;
}

}  // namespace mavo::ovmavo
