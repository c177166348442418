// The caret's side of its ruled-line edit controller.

#include "editor-control/caret/caret_keisen_side.h"

#include <algorithm>

#include "editor-control/caret/caret_keisen_entries.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/common/checked_math.h"

namespace mavo::ovmavo {
namespace {

// State bit 17: grid moves stay on the caret's line.
constexpr std::uint32_t kKeisenStayOnLine = 1u << 17;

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
  if (!caret_.IsKeisenDraft()) {
    // A box may reach into another column or page than the caret's: the
    // point goes through the area that holds its own line.
    AreaRef area = caret_.GetArea();
    std::int32_t page = at.page;
    if (CEditPublic* engine = caret_.Engine()) {
      CEditText text(engine);
      AreaRef own;
      if (text.SelectPart(at.PartNumber()) && text.GetLineAreaCopy(own, at.line)) {
        area = own;
        const std::int32_t linePage = text.GetPageOfLine(at.line);
        if (linePage >= 0) page = linePage;
      }
    }
    p = view->AreaToPage(area, page, p);
  }
  out = {p.x, p.y};
  return true;
}

int CCaretKeisenSide::FinishOperation(int operation) {
  if (operation != CKeisenEngine::kChangeLines) return 0;
  const CKeisenEditController* controller = caret_.GetKeisenController();
  const CKeisenEngine* engine = controller ? controller->GetEngine() : nullptr;
  return engine && engine->GetOperation() == operation && engine->GetState() == CKeisenEngine::kEndSet ? 1 : 0;
}

void CCaretKeisenSide::SetStartOption(int option) { caret_.KeisenState().startOption = option; }

// The grid counts half cells and the text its own columns: the column is
// read anew on the caret's line whenever the kind turns between the two.
void CEditCaret::SwitchKindAtPoint(int kind, PagePoint point) {
  if (kind == caretKind_) return;
  const int old = caretKind_;
  caretKind_ = kind;
  point_ = point;
  if (old == kTextCaret && kind == kGridCaret) {
    const std::int32_t index = std::max(ClampedSub(TextToGridColumn(location_.line, location_.column), 1), 0);
    location_.column = index / 2;
    location_.halfCell = index % 2;
  } else if (old == kGridCaret && kind == kTextCaret) {
    const std::int32_t grid = ClampedAdd(ClampedAdd(ClampedAdd(location_.column, location_.column), 1), location_.halfCell);
    location_.column = GridToTextColumn(location_.line, grid);
    location_.halfCell = 0;
  }
}

void CEditCaret::UpdateGridFlags() {
  if (caretKind_ == kGridCaret && caretMode_ == 2 && keisen_) keisen_->UpdatePieceEndFlag();
}

int CEditCaret::KeisenGridMove(int code) {
  // 0 up, 1 down, 2 left, 3 right.
  if (code < 0 || code > 3) {
    SetStatus(kStatusNoFurther);
    return 0;
  }
  KeisenGridCaret c;
  c.location = location_;
  c.grid = keisenState_.grid;
  c.constraint = constraint_;
  c.stopLineEdge = (state_ & CCaretKeisenSide::kStopLineEdge) != 0;
  c.extraColumn = (state_ & CCaretKeisenSide::kExtraGridColumn) != 0;
  c.stayOnLine = (state_ & kKeisenStayOnLine) != 0;
  c.v6Mode = v6Mode_;
  c.operationKind = keisen_ ? keisen_->OperationKind() : 1;
  const std::uint16_t part = location_.PartNumber();
  // A row has two grid positions for every character its area holds along the line.
  const KeisenLineGrid lineGrid = [this, part](std::int32_t line) -> std::int32_t {
    if (line < 0 || !engine_ || !text_ || !text_->SelectPart(part) || text_->SetLine(line) != line) return -1;
    CTextFlow* flow = text_->GetFlow();
    LayoutAreaFacts facts;
    if (!flow || !engine_->Host().FindAreaOfLine(flow, line, facts)) return -1;
    const std::int32_t width = facts.vertical ? ClampedSub(facts.bottom, facts.top) : ClampedSub(facts.right, facts.left);
    const double columns = flow->GetColumnsOfWidth(line, width);
    if (!(columns > 0)) return 0;
    return ClampToInt32(static_cast<std::int64_t>(columns) * 2);
  };
  int moved = 0;
  switch (code) {
    case 0: moved = KeisenGridUp(c, lineGrid); break;
    case 1: moved = KeisenGridDown(c, lineGrid); break;
    case 2: moved = KeisenGridLeft(c, lineGrid); break;
    default: moved = KeisenGridRight(c, lineGrid); break;
  }
  if (!moved) {
    SetStatus(c.status);
    return 0;
  }
  SetGridLocation(c.location);
  if (keisen_ && keisen_->IsActive()) static_cast<void>(keisen_->Move());  // a refused move is reported by the controller
  Redisplay();
  return 1;
}

std::unique_ptr<CKeisenEditController> MakeCaretKeisenController(CEditCaret& caret, KeisenControlSide* control) {
  return std::make_unique<CCaretKeisenController>(caret, control);
}

}  // namespace mavo::ovmavo
