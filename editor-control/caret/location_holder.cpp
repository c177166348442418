/*
 * Draws the outline of the clipboard's block at the caret. Show takes location, writing direction
 * and block size afresh and makes the overlay if there is none; Move renews only the location and
 * keeps the size from the last Show. Both end in Draw, which gets two page corners from
 * GetBlockCorners and hands them to the overlay. The corners are worked out with a walker of the
 * holder's own, so it has to exist before any drawing.
 */
#include "editor-control/caret/location_holder.h"

#include <algorithm>
#include <new>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

// A view that does not override this has no outline, and Show then returns 0.
std::unique_ptr<BlockOutlineOverlay> CaretView::MakeBlockOutline() { return nullptr; }

CEditLocationHolder::CEditLocationHolder(CEditCaret& caret) : caret_(caret) {}

CEditLocationHolder::~CEditLocationHolder() = default;

bool CEditLocationHolder::Start() {
  if (StartRefusedForTests(CaretModeObject::kLocationHolder) || !MakeWalker()) return false;
  // Where the view draws no outline the point is still designated.
  static_cast<void>(Show());
  return true;
}

bool CEditLocationHolder::MakeWalker() {
  if (walker_) return true;
  if (!caret_.Engine()) return false;
  try {
    walker_ = std::make_unique<CEditText>(caret_.Engine());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int CEditLocationHolder::Show() {
  CEditPublic* engine = caret_.Engine();
  if (!engine || !MakeWalker()) return 0;
  location_ = caret_.GetLocation();
  vertical_ = caret_.IsVerticalWriting();
  std::int32_t columns = 0;
  std::int32_t lines = 0;
  // With no readable block the size is 0 by 0, which still yields a box: no width, but the height
  // of the caret's line.
  size_ = ReadClipboardBlockSize(*engine, columns, lines) ? BlockSize{columns, lines} : BlockSize{};
  if (!overlay_) {
    CaretView* view = caret_.View();
    overlay_ = view ? view->MakeBlockOutline() : nullptr;
    if (!overlay_) return 0;
  }
  return Draw();
}

int CEditLocationHolder::Move() {
  if (!overlay_) return 0;
  location_ = caret_.GetLocation();
  return Draw();
}

int CEditLocationHolder::Draw() {
  if (!GetBlockCorners(location_, size_, start_, end_)) return 0;
  CaretView* view = caret_.View();
  CReverseRectList areas;
  PageRect area;
  const AreaRef ref = location_.GetArea(*caret_.Engine());
  const bool draft = caret_.IsOnDraft();
  // Drawn as a reverse region is: the draft's second text apart, else by page.
  const RectHint hint{draft && !start_.draftMain ? 1 : 0, start_.page};
  // Off the draft the region is the area's whole content rectangle when the view has one, while
  // the corners stay those of the block. Otherwise the region is the block itself, put in order
  // with min and max because the start corner need not hold the smaller values.
  if (view && !draft && view->GetAreaContentRect(ref, location_.page, area)) {
    areas.Add({area.left, area.top, area.right, area.bottom, hint});
  } else {
    areas.Add({std::min(start_.point.x, end_.point.x), std::min(start_.point.y, end_.point.y),
               std::max(start_.point.x, end_.point.x), std::max(start_.point.y, end_.point.y), hint});
  }
  if (!overlay_->SetBox(start_, end_, areas, vertical_)) return 0;
  overlay_->Show();
  return 1;
}

std::int32_t CEditLocationHolder::LineTop(std::uint16_t part, std::int32_t line) {
  CaretView* view = caret_.View();
  CaretLineBox box;
  if (!view || !view->GetLineBox(part, line, box)) return 0;
  // This leaves the walker on the line above, so GetBlockCorners calls LineTop only after its own
  // walk is done.
  if (line == 0 || walker_->SetLine(line - 1) < 0 || walker_->IsPageStyleBorderLine()) return box.top;
  CaretLineBox above;
  if (!view->GetLineBox(part, line - 1, above)) return box.top;
  // Lines of another area or page say nothing about this one.
  if (walker_->GetPageOfLine(line - 1) != walker_->GetPageOfLine(line)) return box.top;
  // Closes a gap between lines: with this top at 500, a line above ending at 480 gives 480, and
  // one ending at 520 leaves 500.
  return std::min(box.top, ClampedAdd(above.top, above.advance));
}

bool CEditLocationHolder::GetBlockCorners(const CEditLocation& at, BlockSize size, BlockCorner& start,
                                          BlockCorner& end) {
  CaretView* view = caret_.View();
  CEditPublic* engine = caret_.Engine();
  if (!view || !engine || !walker_) return false;
  const std::uint16_t part = at.PartNumber();
  CaretLineBox box;
  if (!walker_->SelectPart(part) || walker_->SetLine(at.line) < 0 || !view->GetLineBox(part, at.line, box)) {
    return false;
  }
  const bool draft = caret_.IsOnDraft();
  const AreaRef area = at.GetArea(*engine);
  // A negative value means no area limit, so on the draft only the end of the lines stops the
  // walk.
  const std::int32_t areaLast = draft ? -1 : walker_->Parts().GetAreaLastLine(area, at.page);
  // The block's lines go down the text lines of the area; comment lines of the draft do not count.
  std::int32_t last = at.line;
  bool ranOut = false;
  for (std::int32_t counted = 1; counted < size.lines;) {
    const std::int32_t next = last + 1;
    int isLast = 0;
    if ((areaLast >= 0 && next > areaLast) || walker_->Lines().IsBeyondLastLine(next, isLast)) {
      ranOut = true;
      break;
    }
    last = next;
    if (!walker_->IsTextLine(next) || (draft && walker_->Lines().IsCommentLine(next))) continue;
    ++counted;
  }
  CaretLineBox lastBox;
  if (!view->GetLineBox(part, last, lastBox)) return false;
  std::int32_t bottom = ClampedAdd(lastBox.top, lastBox.advance);
  if (ranOut) bottom = ClampedAdd(bottom, kPastLastLine);
  const std::int32_t x = view->GetColumnX(part, at.line, at.column);
  // A column is a quarter of charPitch: 10 columns at pitch 200 make 500. The product is taken in
  // 64 bits so that a huge column count is clamped below instead of overflowing.
  const std::int64_t width = static_cast<std::int64_t>(size.columns) * box.charPitch / 4;
  const PagePoint a{x, LineTop(part, at.line)};
  const PagePoint b{ClampedAdd(x, static_cast<std::int32_t>(std::clamp<std::int64_t>(width, 0, INT32_MAX))), bottom};
  const bool draftMain = draft && part == 0;
  const std::int32_t page = draft ? 0 : at.page;
  start = {draft ? a : view->AreaToPage(area, at.page, a), draftMain, page};
  end = {draft ? b : view->AreaToPage(area, at.page, b), draftMain, page};
  return true;
}

}  // namespace mavo::ovmavo
