#include "editor-control/caret/edit_caret.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "editor-control/caret/edit_work_text.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// Status flags of the control the modes set and clear.
constexpr std::uint32_t kFlagRangeOrPoint = 1;
constexpr std::uint32_t kFlagObjectCaret = 35;
constexpr std::uint32_t kFlagRuledLinesOff = 64;
constexpr std::uint32_t kFlagWorkText = 129;
constexpr int kPointDesignationMode = 7;
constexpr std::uint32_t kTextModeClears[] = {12, 13, 37, 27, 44, 36, 24, 23, 26, 131, 42};
// The caret area's status flags, set again by the caret's display.
constexpr std::uint32_t kAreaFlags[] = {4, 5, 6};

constexpr char16_t kLineFeed = 10;
constexpr int kTextAreaKinds[] = {AreaRef::kBodyColumn, 3, AreaRef::kPageDecoration};

bool IsTextAreaKind(std::int32_t kind) {
  for (int k : kTextAreaKinds) {
    if (kind == k) return true;
  }
  return false;
}

// The current line has a page area to stand in. Lines past the text are
// there only as far as a page's area holds them: the caret may stand below
// the text on its last page, not on a line no page reaches.
bool IsUsableLine(CEditText& text) {
  int isLast = 0;
  if (!text.IsBeyondLastLine(isLast)) return true;
  return text.GetAreaFirstLine() >= 0 && text.GetCurrentLine() <= text.GetAreaLastLine();
}

}  // namespace

CEditCaret::CEditCaret() = default;

CEditCaret::CEditCaret(CEditPublic* engine) : engine_(engine) {
  text_ = std::make_unique<CEditText>(engine);
  location_.line = 0;
  for (std::uint32_t flag : kAreaFlags) engine_->Host().ClearStatusFlag(flag);
  // The caret stands on line 0 of the main text when it has an area.
  if (text_->GetFlow()) {
    LayoutAreaFacts facts;
    if (text_->Parts().GetLineFacts(text_->GetFlow(), 0, facts)) ApplyArea(facts.area, facts.page);
  }
}

CEditCaret::~CEditCaret() = default;

std::int32_t CEditCaret::GetStatus() const { return text_ ? text_->GetError() : status_; }

void CEditCaret::SetStatus(std::int32_t status) {
  if (text_) {
    text_->SetError(status);
  } else {
    status_ = status;
  }
}

// ---- Edit mode -----------------------------------------------------------------

void CEditCaret::LeaveMode(int mode) {
  CaretHost* host = engine_ ? &engine_->Host() : nullptr;
  const auto clear = [host](std::uint32_t flag) {
    if (host) host->ClearStatusFlag(flag);
  };
  switch (mode) {
    case 2:
      keisen_.reset();
      if (host) host->SetStatusFlag(kFlagRuledLinesOff);
      break;
    case 5:
      if (host) host->SetCaretWindowActive(true);
      [[fallthrough]];
    case 3:
      if (frameUnit_) {
        frameUnit_->Leave();
        frameUnit_->Stop();
      }
      frameUnit_.reset();
      clear(kFlagObjectCaret);
      break;
    case 6: clear(kFlagRangeOrPoint); break;
    case 7:
      holder_.reset();
      pointFlag_ = false;
      clear(kFlagRangeOrPoint);
      break;
    case 11: zoom_.reset(); break;
    case 12:
      if (rectUnit_) rectUnit_->Leave();
      rectUnit_.reset();
      state_ &= ~kRectangleDesignation;
      clear(kFlagRangeOrPoint);
      clear(kFlagObjectCaret);
      break;
    case 15:
      // A field left in the middle of its edit shows its former text again.
      if (workText_ && workText_->IsEditingField()) static_cast<void>(workText_->CancelFieldEdit());  // 1 here
      workText_.reset();
      clear(kFlagWorkText);
      break;
    default: break;
  }
}

void CEditCaret::StartLocationHolder() {
  holder_ = std::make_unique<CEditLocationHolder>(*this);
  if (holder_->Start()) return;
  holder_.reset();
  SetStatus(kStatusNoModeObject);
}

void CEditCaret::ChooseBlockCaret(bool on) {
  pointFlag_ = on;
  if (caretMode_ != kPointDesignationMode) return;
  if (!on) {
    holder_.reset();
  } else if (!holder_) {
    StartLocationHolder();
  }
}

int CEditCaret::EnterMode(int mode) {
  CaretHost* host = engine_ ? &engine_->Host() : nullptr;
  const auto set = [host](std::uint32_t flag) {
    if (host) host->SetStatusFlag(flag);
  };
  if ((mode == 3 || mode == 5 || mode == 11) && !Revalidate()) {
    SetStatus(kStatusNoTextArea);
    return 0;
  }
  try {
    switch (mode) {
      case 1:
        if (host) {
          for (std::uint32_t flag : kTextModeClears) host->ClearStatusFlag(flag);
        }
        break;
      case 2:
        keisen_ = MakeCaretKeisenController(*this, engine_ ? engine_->GetKeisenControl() : nullptr);
        if (StartRefusedForTests(CaretModeObject::kKeisenController) || !keisen_->Valid()) throw std::bad_alloc();
        if (host) host->ClearStatusFlag(kFlagRuledLinesOff);
        break;
      case 3:
      case 5:
        if (mode == 5) range_.reset();
        frameUnit_ = std::make_unique<CFrameUnit>(engine_);
        if (!frameUnit_->Start(mode == 3 ? 1 : 2)) throw std::bad_alloc();
        set(kFlagObjectCaret);
        break;
      case 6:
        if (!range_ && !StartModeRange()) throw std::bad_alloc();
        set(kFlagRangeOrPoint);
        if (range_->GetType() == CRangeUnit::kRectangle) set(kFlagObjectCaret);
        break;
      case 7:
        // The point is designated without a holder when it does not start.
        if (pointFlag_) StartLocationHolder();
        set(kFlagRangeOrPoint);
        break;
      case 11: zoom_ = std::make_unique<CZoomFrame>(); break;
      case 12:
        rectUnit_ = std::make_unique<CRectUnit>(this);
        state_ |= kRectangleDesignation;
        set(kFlagRangeOrPoint);
        set(kFlagObjectCaret);
        break;
      case 15:
        workText_ = std::make_unique<CEditWorkText>(engine_);
        set(kFlagWorkText);
        break;
      default: break;
    }
  } catch (const std::bad_alloc&) {
    keisen_.reset();
    if (mode == 3 || mode == 5) frameUnit_.reset();
    if (mode == 6) range_.reset();
    rectUnit_.reset();
    zoom_.reset();
    workText_.reset();
    SetStatus(kStatusNoModeObject);
    return 0;
  }
  return 1;
}

int CEditCaret::SetMode(int mode) {
  if (mode == caretMode_) return 1;
  const int old = caretMode_;
  LeaveMode(old);
  if (!EnterMode(mode)) return 0;
  if (engine_ && !engine_->SelectAccelerators(mode)) {
    SetStatus(kStatusModeSwitchFailed);
    return 0;
  }
  switch (mode) {
    case 2: caretKind_ = kGridCaret; break;
    case 3:
    case 5:
    case 11:
    case 12: caretKind_ = kObjectCaret; break;
    case 6: caretKind_ = range_ && range_->GetType() == CRangeUnit::kRectangle ? kGridCaret : kTextCaret; break;
    default:
      caretKind_ = kTextCaret;
      location_.halfCell = 0;
      location_.columnOffset = 0;
      break;
  }
  if (mode == 5 || mode == 11 || mode == 12) HideCaret();
  if (mode == 5 && engine_) {
    engine_->Host().HideCaretWindow();
    engine_->Host().SetCaretWindowActive(false);
  }
  caretMode_ = mode;
  if (mode == 3 || mode == 5 || mode == 11 || mode == 12) CacheGridMetrics();
  return 1;
}

// ---- Location ---------------------------------------------------------------------

void CEditCaret::ApplyArea(const AreaRef& area, std::int32_t page) {
  area_ = area;
  location_.page = page;
  if (text_ && !area.IsEmpty()) static_cast<void>(text_->AttachToArea(area, page));  // the area was just found
  placement_ &= ~kStale;
}

AreaRef CEditCaret::GetArea() {
  if (placement_ & kStale) RecomputeLocation();
  return area_;
}

std::int32_t CEditCaret::GetPage() {
  if (placement_ & kStale) RecomputeLocation();
  return location_.page;
}

void CEditCaret::RecomputeLocation() {
  if (!engine_ || !text_) return;
  const std::uint16_t part = location_.PartNumber();
  const bool vanished = part != 0 && (part == CEditLocation::kNoPart || !text_->Parts().PartExists(part) ||
                                      !text_->Parts().GetPart(part));
  if (vanished) {
    if (!text_->SelectPart(0)) {
      SetStatus(kStatusNoModeObject);
      return;
    }
    // The nearest page at or before the stored one with a main-text line.
    std::int32_t page = location_.page;
    std::int32_t line = -1;
    for (; page >= 0; --page) {
      line = text_->GetPageFirstLine(page);
      if (line >= 0) break;
    }
    location_ = CEditLocation{};
    location_.page = std::max(page, 0);
    location_.position = -1;
    location_.line = std::max(line, 0);
    AreaRef area;
    if (text_->GetLineAreaCopy(area, location_.line)) ApplyArea(area, location_.page);
    placement_ &= ~kStale;
    return;
  }
  if ((placement_ & kStale) == 0) return;
  placement_ &= ~kStale;
  if (caretKind_ == kObjectCaret && caretMode_ != 12) return;  // the frame unit places the object caret
  // A line the layout no longer shows leaves the caret in no area.
  const std::int32_t line = text_->SelectPart(part) ? text_->SetLine(location_.line) : -1;
  AreaRef area;
  if (line < 0 || !text_->GetLineAreaCopy(area, line)) {
    area_ = AreaRef{};
    return;
  }
  location_.line = line;
  const std::int32_t page = text_->GetPageOfLine(line);
  if (area == area_ && page == location_.page) return;
  ApplyArea(area, page);
}

void CEditCaret::RecomputeIfStale() {
  placement_ |= kStale;
  RecomputeLocation();
  placement_ &= ~kStale;
}

bool CEditCaret::Revalidate() {
  if (!engine_ || !text_) return false;
  // While the layout shows no flow of the main text there is no page
  // geometry to move into: the caret stays where it stands.
  if (!engine_->Host().GetPartFlow(0)) return true;
  const AreaRef area = GetArea();
  if (IsTextAreaKind(area.kind)) return true;
  // The caret's page's first main-text line, else the text's first line.
  CEditText main(engine_);
  if (!main.SelectPart(0)) return false;
  std::int32_t line = main.GetPageFirstLine(location_.page);
  if (line < 0) line = 0;
  AreaRef found;
  if (!main.GetLineAreaCopy(found, line) || !IsTextAreaKind(found.kind)) return false;
  location_ = CEditLocation{};
  location_.line = line;
  location_.page = main.GetPageOfLine(line);
  ApplyArea(found, location_.page);
  return true;
}

void CEditCaret::OnTextChanged(std::uint16_t part, std::int32_t changedAt, std::int32_t change, std::int32_t line,
                               bool inPlace) {
  if (change != 0 && !inPlace && part == location_.PartNumber()) FollowHiddenCellPosition(changedAt, change);
  if (change == 0 || !text_ || caretKind_ != kGridCaret || part != location_.PartNumber()) return;
  if (location_.columnOffset != 0) {
    placement_ |= kPositionPending;
    return;
  }
  if (inPlace || line != location_.line) return;
  const std::int32_t start = text_->Lines().LineStart(line);
  const std::int32_t end = text_->Lines().LineEnd(line);
  if (start < 0 || end < 0) return;
  std::int32_t position = end;
  char16_t last = 0;
  if (position > start && text_->ReadUnits(position - 1, 1, &last) == 1 && last == kLineFeed) --position;
  const CLayoutLine* record = text_->Lines().GetLineRecord(line);
  if (record && record->Has(CLayoutLine::kPageControl)) --position;
  pendingPosition_ = position;
}

void CEditCaret::FollowHiddenCellPosition(std::int32_t position, std::int32_t change) {
  // Only the kept position has nothing else to find the caret's place by:
  // left behind, the next input would go into whatever now stands there.
  std::int32_t& kept = location_.position;
  if (hiddenCellPosition_ < 0 || kept != hiddenCellPosition_ || position < 0) return;
  if (change > 0 && position <= kept) {
    kept = ClampedAdd(kept, change);
  } else if (change < 0 && position < kept) {
    kept = std::max(position, ClampedAdd(kept, change));
  }
  hiddenCellPosition_ = kept;
}

// ---- Placement --------------------------------------------------------------------

std::int32_t CEditCaret::GetLineEndPosition(std::int32_t line) {
  const std::int32_t start = text_->Lines().LineStart(line);
  if (start < 0) return -1;
  std::int32_t end = start + text_->Lines().LineLength(line);
  char16_t last = 0;
  if (end > start && text_->ReadUnits(end - 1, 1, &last) == 1 && last == kLineFeed) --end;
  const CLayoutLine* record = text_->Lines().GetLineRecord(line);
  if (record && record->Has(CLayoutLine::kPageControl) && end > start) --end;
  return end;
}

void CEditCaret::StoreLocation(std::int32_t column) {
  const std::int32_t line = text_->GetCurrentLine();
  AreaRef area;
  if (text_->GetLineAreaCopy(area, line)) {
    area_ = area;
    location_.page = text_->GetPageOfLine(line);
  }
  location_.line = line;
  location_.column = column;
  location_.halfCell = 0;
  location_.columnOffset = 0;
  int atEnd = 0;
  location_.unitIndex = text_->GetCaretUnitIndex(column, atEnd);
  location_.position = caretKind_ == kGridCaret ? -1 : text_->GetColumnPosition(column, -1, true);
  hiddenCellPosition_ = -1;
  location_.part = text_->GetPartNumber();
  placement_ &= ~(kStale | kPendingColumn);
  UpdateGridFlags();
  UpdateIndicators();
  if (caretKind_ == kTextCaret) RefreshInputAfterMove(false);
  DrawMark();
  // The block outline follows; where the view draws none there is nothing to move.
  if (holder_) static_cast<void>(holder_->Move());
}

int CEditCaret::SetLocation(std::int32_t column, std::int32_t line, int) {
  if (!engine_ || !text_) return 0;
  placement_ &= ~kPendingColumn;
  engine_->BeginEditOperation();
  if (line < 0) line = location_.line;
  if (column < 0) column = location_.column;
  int placed = 0;
  if (text_->SelectPart(location_.PartNumber()) && text_->SetLine(line) >= 0 && IsUsableLine(*text_)) {
    StoreLocation(column);
    goalX_ = column;
    placed = 1;
  } else {
    // The location stays, and so does its line as the current one.
    if (text_->GetCurrentLine() != location_.line && location_.line >= 0) {
      static_cast<void>(text_->SetLine(location_.line));  // the refusal is the answer
    }
    SetStatus(kStatusRefused);
  }
  engine_->EndEditOperation();
  return placed;
}

int CEditCaret::JumpToPosition(std::int32_t position, int) {
  if (!engine_ || !text_ || position < 0) return 0;
  placement_ &= ~kPendingColumn;
  if (!text_->SelectPart(location_.PartNumber())) return 0;
  engine_->BeginEditOperation();
  std::int32_t line = text_->SetLineOfPosition(position);
  int placed = 0;
  if (line >= 0) {
    const std::int32_t end = GetLineEndPosition(line);
    bool moved = false;
    if (end >= 0 && position > end && text_->SetLine(line + 1) == line + 1) {
      ++line;
      moved = true;
    }
    std::int32_t column = 0;
    // Text a full ruled cell keeps past what it shows has no column: the
    // caret stands at the end of what the cell shows and keeps the position,
    // so that it stays in its cell and input goes on where it stands.
    std::int32_t hidden = -1;
    if (!moved && position != text_->GetLineStart()) {
      hidden = text_->FindColumnOfHiddenCellText(position);
      column = hidden >= 0 ? hidden : text_->FindColumnOfPosition(position, false, false);
      if (column < 0) column = std::max(text_->GetLastColumn(true), 0);
    }
    StoreLocation(column);
    if (hidden >= 0 && caretKind_ != kGridCaret) location_.position = hiddenCellPosition_ = position;
    goalX_ = column;
    placed = 1;
  }
  engine_->EndEditOperation();
  return placed;
}

// Columns before the caret that show something: unmarked cells, or cells holding units.
void CEditCaret::UpdateIndicators() {
  if (!engine_ || !text_) return;
  constexpr std::int32_t kPageItem = 20;
  constexpr std::int32_t kLineItem = 22;
  constexpr std::int32_t kColumnItem = 24;
  std::int32_t line = location_.line;
  if (location_.PartNumber() == 0) {
    const std::int32_t first = text_->GetPageFirstLine(location_.page);
    if (first >= 0 && first <= line) line -= first;
  }
  // Columns past the line's cells hold nothing marked, so each counts without
  // a walk: a column read from a file may be far past the text.
  const std::int32_t cells = std::max(text_->GetLastColumn(false) + 1, 0);
  const std::int32_t walked = std::clamp(location_.column, 0, cells);
  std::int32_t filled = ClampedSub(std::max(location_.column, 0), walked);
  for (std::int32_t c = 0; c < walked; ++c) {
    if (!text_->IsColumnMarked(c) || text_->GetColumnUnitCount(c) > 0) ++filled;
  }
  engine_->Host().SetPaneIndicator(kPageItem, std::max(location_.page, 0) + 1);
  engine_->Host().SetPaneIndicator(kLineItem, line + 1);
  engine_->Host().SetPaneIndicator(kColumnItem, ClampedAdd(filled, 1));
}

// ---- The caret mark ------------------------------------------------------------

bool CEditCaret::IsFocusedOrActive() {
  return engine_ && (engine_->Host().HasFocus() || engine_->Host().IsCaretWindowActive());
}

bool CEditCaret::CanShowCaret() {
  return IsFocusedOrActive() && (state_ & kMarkSuppressed) == 0 &&
         engine_->AreaAccess().ShowsCaret(caretMode_, nullptr);
}

bool CEditCaret::ShowCaretWindow() {
  // A mark placed without the focus is drawn now.
  if (markDeferred_) DrawMark();
  return CanShowCaret() && engine_->Host().ShowCaretWindow();
}

void CEditCaret::HideCaret() {
  if (IsFocusedOrActive()) engine_->Host().HideCaretWindow();
}

}  // namespace mavo::ovmavo
