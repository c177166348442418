// The caret's side of its ruled-line edit controller.

#include "editor-control/caret/caret_keisen_side.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {
namespace {

// The controller with the caret side it drives, made before it and gone after it.
struct CaretSideHolder {
  explicit CaretSideHolder(CEditCaret& caret) : side(caret) {}
  CCaretKeisenSide side;
};

class CCaretKeisenController : private CaretSideHolder, public CKeisenEditController {
 public:
  CCaretKeisenController(CEditCaret& caret, KeisenControlSide* control)
      : CaretSideHolder(caret), CKeisenEditController(side, control, caret.KeisenState().startOption) {}
};

}  // namespace

CEditLocation CCaretKeisenSide::GetLocation() { return caret_.GetLocation(); }

void CCaretKeisenSide::PlaceOnGrid(const CEditLocation& at) { caret_.SetGridLocation(at); }

std::uint16_t CCaretKeisenSide::GetConstraint() { return caret_.Constraint(); }

void CCaretKeisenSide::SetConstraint(std::uint16_t flags) { caret_.SetConstraint(flags); }

bool CCaretKeisenSide::GetStopLineEdge() { return (caret_.StateWord() & kStopLineEdge) != 0; }

void CCaretKeisenSide::SetStopLineEdge(bool on) { caret_.SetStateBits(kStopLineEdge, on); }

void CCaretKeisenSide::SetExtraGridColumn(bool on) { caret_.SetStateBits(kExtraGridColumn, on); }

void CCaretKeisenSide::SetGrid(const KeisenCaretGrid& grid) {
  caret_.KeisenState().grid = grid;
  if (grid.hasBounds) {
    caret_.SetGridBounds(grid.lowLine, grid.highLine, grid.lowColumn, grid.highColumn);
  } else {
    caret_.SetGridBounds(0, KeisenCaretGrid::kUnbounded, 0, KeisenCaretGrid::kUnbounded);
  }
}

void CCaretKeisenSide::Redisplay() { caret_.Redisplay(); }

void CCaretKeisenSide::HideMark() { caret_.HideCaret(); }

void CCaretKeisenSide::ShowMark() { caret_.ShowCaret(); }

bool CCaretKeisenSide::IsDraftScreen() { return caret_.IsKeisenDraft(); }

bool CCaretKeisenSide::GridPagePoint(const CEditLocation& at, std::int32_t gridIndex, std::int32_t inset,
                                     Point& out) {
  CaretView* view = caret_.View();
  if (!view || gridIndex < 0) return false;
  CaretLineBox box;
  if (!view->GetLineBox(at.PartNumber(), at.line, box)) return false;
  // Odd grid indexes are column middles, even ones the boundary before a column.
  const std::int32_t column = gridIndex / 2;
  std::int32_t x = view->GetColumnX(at.PartNumber(), at.line, column);
  if (gridIndex % 2 == 1) {
    const std::int32_t next = view->GetColumnX(at.PartNumber(), at.line, ClampedAdd(column, 1));
    x = static_cast<std::int32_t>((static_cast<std::int64_t>(x) + next) / 2);
  }
  // The line's centre, or its lower boundary for the second line half.
  const std::int32_t y = ClampedAdd(box.top, at.columnOffset != 0 ? box.advance : box.advance / 2);
  PagePoint p{ClampedAdd(x, inset), y};
  if (!caret_.IsKeisenDraft()) p = view->AreaToPage(caret_.GetArea(), at.page, p);
  out = {p.x, p.y};
  return true;
}

void CCaretKeisenSide::SetStartOption(int option) { caret_.KeisenState().startOption = option; }

std::unique_ptr<CKeisenEditController> MakeCaretKeisenController(CEditCaret& caret, KeisenControlSide* control) {
  return std::make_unique<CCaretKeisenController>(caret, control);
}

}  // namespace mavo::ovmavo
