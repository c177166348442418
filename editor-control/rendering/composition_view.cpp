#include "editor-control/rendering/composition_view.h"

#include <algorithm>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_text.h"
#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/text/char_width.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// Shown as input text when the input method gives no table.
constexpr platform::ImeAttributeDisplay kPlainInput{0x00FFFFFF, 0x00000000, platform::kImeUnderlined};

// Baseline of a row below its top, as the composition font places it.
constexpr std::int32_t kBaselineNumerator = 900;
constexpr std::int32_t kBaselineDenominator = 1024;
// Ratios are kept per 1024; the input method reports percents.
constexpr std::int32_t kWholeRatio = 1024;
constexpr std::int32_t kPercent = 100;

WindowRect Normalized(WindowPoint a, WindowPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

CAWmesegBase::CAWmesegBase(std::unique_ptr<CompositionSheet> sheet) : sheet_(std::move(sheet)) {}

CAWmesegBase::~CAWmesegBase() = default;

int CAWmesegBase::Begin(std::uint32_t context) {
  context_ = context;
  // A context that cannot answer leaves the caret's size and plain colours.
  metrics_ = {};
  if (platform::ImeGetCompositionMetrics(context, metrics_) != 0) metrics_ = {};
  if (platform::ImeGetDisplayAttributes(context, display_) != 0) display_.clear();
  PlaceAtCaret();
  UpdateArea();
  return sheet_ && sheet_->Window() ? 1 : 0;
}

void CAWmesegBase::PlaceAtCaret() {
  if (!sheet_) return;
  const CompositionCaret caret = sheet_->Caret();
  vertical_ = caret.vertical;
  origin_ = caret.at;
  CreateFont(caret.size);
  // Horizontal text sits on the caret's line: its row ends where the caret ends.
  if (!vertical_) origin_.y = caret.at.y + caret.size - thickness_;
}

void CAWmesegBase::CreateFont(std::int32_t caretSize) {
  const std::int32_t heightRatio =
      metrics_.heightPercent > 0 ? metrics_.heightPercent * kWholeRatio / kPercent : kWholeRatio;
  const std::int32_t widthRatio = metrics_.widthPercent > 0 ? metrics_.widthPercent * kWholeRatio / kPercent : kWholeRatio;
  std::int32_t size = std::max<std::int32_t>(metrics_.size > 0 ? metrics_.size : caretSize, 1);
  // The font is held readable on the device: too small or too large a size
  // is taken back from the held device size.
  const WindowRect device = sheet_->ToClientRect({0, 0, size, size});
  const std::int32_t pixels = device.bottom - device.top;
  std::int32_t held = pixels;
  if (pixels < kSmallestDeviceSize) held = kSmallDeviceSize;
  if (pixels > kLargestDeviceSize) held = kLargestDeviceSize;
  if (held != pixels) {
    const WindowPoint a = sheet_->ToSheet({0, 0});
    const WindowPoint b = sheet_->ToSheet({0, held});
    size = std::max<std::int32_t>(b.y - a.y, 1);
  }
  thickness_ = std::max<std::int32_t>(heightRatio * size / kWholeRatio, 1);
  charWidth_ = std::max<std::int32_t>(widthRatio * size / kWholeRatio, 1);
  baseline_ = thickness_ * kBaselineNumerator / kBaselineDenominator;
}

const platform::ImeAttributeDisplay& CAWmesegBase::DisplayOf(std::uint8_t attribute) const {
  return attribute < display_.size() ? display_[attribute] : kPlainInput;
}

void CAWmesegBase::UpdateArea() {
  if (!sheet_) return;
  const WindowRect client = sheet_->ClientRect();
  lineStart_ = vertical_ ? client.top : client.left;
  clientEnd_ = vertical_ ? client.bottom : client.right;
  lineEnd_ = clientEnd_;
  placed_ = LayoutRows(rows_);
}

platform::HWND CAWmesegBase::GetSheet() const { return sheet_ ? sheet_->Window() : platform::HWND(); }

std::vector<CAWmesegBase::Placed> CAWmesegBase::LayoutRows(std::int32_t& rows) const {
  std::vector<Placed> placed;
  placed.reserve(text_.size());
  std::int32_t row = 0;
  std::int32_t pos = vertical_ ? origin_.y : origin_.x;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const std::int32_t width = i < widths_.size() ? widths_[i] : thickness_;
    const bool firstInRow = placed.empty() || placed.back().row != row;
    const std::int32_t end = pos + width;
    if (!firstInRow && (end > lineEnd_ || end > clientEnd_ - kEdgeGap)) {
      ++row;
      pos = lineStart_;
    }
    placed.push_back({row, pos, width});
    pos += width;
  }
  rows = text_.empty() ? 0 : row + 1;
  return placed;
}

WindowRect CAWmesegBase::RowRect(std::int32_t row, std::int32_t from, std::int32_t to) const {
  const std::int32_t pitch = RowPitch();
  if (vertical_) {
    const std::int32_t left = origin_.x - row * pitch;
    return {left, from, left + thickness_, to};
  }
  const std::int32_t top = origin_.y + row * pitch;
  return {from, top, to, top + thickness_};
}

WindowRect CAWmesegBase::GetArea() const {
  if (rows_ == 0) return {};
  WindowRect area = RowRect(0, vertical_ ? origin_.y : origin_.x, lineEnd_);
  for (std::int32_t row = 1; row < rows_; ++row) {
    const WindowRect r = RowRect(row, lineStart_, lineEnd_);
    area = {std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
            std::max(area.bottom, r.bottom)};
  }
  return area;
}

WindowPoint CAWmesegBase::PointAt(std::int32_t unit) const {
  if (placed_.empty()) return origin_;
  if (unit < static_cast<std::int32_t>(placed_.size()) && unit >= 0) {
    const Placed& p = placed_[static_cast<std::size_t>(unit)];
    const WindowRect r = RowRect(p.row, p.start, p.start + p.width);
    return {r.left, r.top};
  }
  const Placed& last = placed_.back();
  const WindowRect r = RowRect(last.row, last.start, last.start + last.width);
  return vertical_ ? WindowPoint{r.left, r.bottom} : WindowPoint{r.right, r.top};
}

WindowPoint CAWmesegBase::GetStart() const { return PointAt(cursor_); }

WindowPoint CAWmesegBase::GetCandidatePoint() const {
  WindowPoint p = sheet_ ? sheet_->ToClient(PointAt(target_)) : WindowPoint{};
  if (sheet_) static_cast<void>(platform::ClientToScreen(sheet_->Window(), p));  // a sheet that is gone leaves the point
  return p;
}

WindowRect CAWmesegBase::GetExcludeRect() const {
  if (!sheet_) return {};
  const WindowRect pixels = sheet_->ToClientRect(GetArea());
  WindowPoint a{pixels.left, pixels.top};
  WindowPoint b{pixels.right, pixels.bottom};
  static_cast<void>(platform::ClientToScreen(sheet_->Window(), a));  // a sheet that is gone leaves the points
  static_cast<void>(platform::ClientToScreen(sheet_->Window(), b));  // as they are
  return Normalized(a, b);
}

WindowRect CAWmesegBase::GetInputWindowRect() const {
  if (vertical_) return {origin_.x, origin_.y, origin_.x + thickness_, origin_.y + kInputWindowExtent};
  return {origin_.x, origin_.y, origin_.x + kInputWindowExtent, origin_.y + thickness_};
}

void CAWmesegBase::MeasureUnits() {
  widths_.assign(text_.size(), 0);
  CGciText font;
  font.InitKind(0, thickness_);
  const platform::TexFontBlock& face = font.Record().font;
  std::vector<std::int32_t> measured;
  // Runs of one class (full-width or half-width) are measured together, in
  // the library's 1024ths of the character width.
  for (std::size_t from = 0; from < text_.size();) {
    const bool half = platform::TestCharClass(text_[from], platform::char_class::kHalfWidth);
    std::size_t to = from + 1;
    while (to < text_.size() && platform::TestCharClass(text_[to], platform::char_class::kHalfWidth) == half) ++to;
    const int count = static_cast<int>(to - from);
    measured.assign(static_cast<std::size_t>(count), 0);
    // a face the library cannot read leaves the grid's widths
    static_cast<void>(platform::TexMeasureRun(face, text_.data() + from, count, measured.data()));
    for (int k = 0; k < count; ++k) {
      const std::int64_t w = std::int64_t{charWidth_} * measured[static_cast<std::size_t>(k)] / platform::kTexFullSquare;
      widths_[from + static_cast<std::size_t>(k)] = std::max<std::int32_t>(static_cast<std::int32_t>(w), 1);
    }
    from = to;
  }
}

void CAWmesegBase::InvalidateArea(const WindowRect& sheetRect) const {
  if (!sheet_ || sheetRect.IsEmpty()) return;
  WindowRect pixels = sheet_->ToClientRect(sheetRect);
  pixels = {pixels.left - 1, pixels.top - 1, pixels.right + 1, pixels.bottom + 1};
  static_cast<void>(platform::InvalidateRect(sheet_->Window(), &pixels, true));  // a sheet that is gone has nothing to paint
}

void CAWmesegBase::Update(platform::DeviceContext* dc, const std::u16string& text,
                          const std::vector<std::uint8_t>& attributes, const std::int32_t* widths,
                          std::int32_t length, std::int32_t first, std::int32_t cursor, std::int32_t target,
                          int flag) {
  static_cast<void>(first);  // every unit is laid out again; the rows are short
  static_cast<void>(flag);   // the view always draws
  if (inserting_) return;
  const WindowRect old = GetArea();
  const std::size_t count =
      std::min({static_cast<std::size_t>(std::max<std::int32_t>(length, 0)), text.size(), kMaxUnits});
  text_.assign(text, 0, count);
  attributes_.assign(count, 0);
  std::copy_n(attributes.begin(), std::min(attributes.size(), count), attributes_.begin());
  measured_ = widths == nullptr;
  if (widths) {
    widths_.assign(widths, widths + count);
  } else {
    MeasureUnits();
  }
  cursor_ = std::clamp<std::int32_t>(cursor, 0, static_cast<std::int32_t>(count));
  target_ = std::clamp<std::int32_t>(target, 0, static_cast<std::int32_t>(count));
  placed_ = LayoutRows(rows_);
  // What the old rows covered beyond the new ones shows the text again.
  InvalidateArea(old);
  Draw(dc);
}

void CAWmesegBase::Erase(int flag) {
  const WindowRect old = suspended_ ? WindowRect{} : GetArea();
  suspended_ = false;
  text_.clear();
  attributes_.clear();
  widths_.clear();
  placed_.clear();
  rows_ = 0;
  cursor_ = 0;
  target_ = 0;
  InvalidateArea(old);
  if (flag && sheet_) static_cast<void>(platform::UpdateWindow(sheet_->Window()));  // a sheet that is gone paints nothing
}

void CAWmesegBase::Redraw() { Draw(nullptr); }

void CAWmesegBase::Suspend() {
  if (suspended_) return;
  InvalidateArea(GetArea());
  suspended_ = true;
}

void CAWmesegBase::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  PlaceAtCaret();
  // The caret's line may have another size now: the view's own measures follow the new font.
  if (measured_) MeasureUnits();
  UpdateArea();
  Draw(nullptr);
}

void CAWmesegBase::Draw(platform::DeviceContext* dc) const {
  CGciCanvas* canvas = sheet_ ? sheet_->Canvas() : nullptr;
  if (!canvas || placed_.empty() || suspended_) return;
  std::unique_ptr<platform::DeviceContext> own;
  if (!dc) {
    own = platform::DeviceContext::ForWindow(sheet_->Window());
    dc = own.get();
  }
  if (!dc) return;
  platform::DeviceContext* previous = canvas->GetDC();
  static_cast<void>(canvas->AttachDC(dc));  // a canvas that refuses draws nothing
  const std::int32_t baseline = GetBaselineOffset();
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    GciRect cell = RowRect(p.row, p.start, p.start + p.width);
    const platform::ImeAttributeDisplay& colours = DisplayOf(attributes_[i]);
    canvas->FillRect(&cell, colours.background, 1, 0, 1);
    CGciText font;
    font.InitKind(0, thickness_);
    font.SetTextColour(colours.text);
    font.SetPlacement(kPlacementBaseline);
    font.SetVertical(vertical_);
    canvas->SelectFont(&font, 1);
    const GciPoint at = vertical_ ? GciPoint{cell.left + thickness_ / 2, cell.top} : GciPoint{cell.left, cell.top + baseline};
    canvas->DrawText(at.x, at.y, 0, &cell, &text_[i], 1, &p.width, nullptr, 0, 1);
    canvas->RestoreFont(1);
    if (colours.style & platform::kImeUnderlined) {
      if (vertical_) {
        canvas->DrawLine(cell.left, cell.top, cell.left, cell.bottom, 1);
      } else {
        canvas->DrawLine(cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, 1);
      }
    }
  }
  if (previous) {
    static_cast<void>(canvas->AttachDC(previous));  // the sheet's own device comes back whatever it answers
  } else {
    static_cast<void>(canvas->DetachDC());  // nothing was attached before
  }
}

int CAWmesegBase::HitTest(WindowPoint point, std::int32_t& character, std::int32_t& leading,
                          WindowPoint tolerance) const {
  character = 0;
  leading = 0;
  if (text_.empty() || !sheet_ || suspended_) return 0;
  platform::WindowRect client;
  if (!platform::GetClientRect(sheet_->Window(), client) || !client.Contains(point)) return 0;
  const WindowRect box = Normalized(sheet_->ToSheet(point),
                                    sheet_->ToSheet({point.x + tolerance.x, point.y + tolerance.y}));
  const std::int32_t pitch = RowPitch();
  // Across the lines: the box's near edge, far edge and size.
  const std::int32_t nearEdge = vertical_ ? box.left : box.top;
  const std::int32_t farEdge = vertical_ ? box.right : box.bottom;
  const std::int32_t boxSize = farEdge - nearEdge;
  const WindowRect rows = GetArea();
  const std::int32_t rowsFrom = vertical_ ? rows.left : rows.top;
  const std::int32_t rowsTo = vertical_ ? rows.right : rows.bottom;
  if (farEdge <= rowsFrom || nearEdge >= rowsTo) return 0;
  const auto rowHit = [&](std::int32_t row) {
    const std::int32_t from = vertical_ ? origin_.x - row * pitch : origin_.y + row * pitch;
    const std::int32_t to = from + thickness_;
    if (nearEdge >= from && nearEdge < to) return true;
    return farEdge > from && farEdge <= to && (farEdge - std::max(nearEdge, from)) * 2 >= boxSize;
  };
  const std::int32_t along = vertical_ ? box.top : box.left;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const Placed& p = placed_[i];
    if (!rowHit(p.row) || along < p.start || along > p.start + p.width) continue;
    character = static_cast<std::int32_t>(i) + 1;
    leading = along <= p.start + p.width / 2 ? 1 : 0;
    return 1;
  }
  return 0;
}

}  // namespace mavo::ovmavo
