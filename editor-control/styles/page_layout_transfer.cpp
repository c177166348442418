#include "editor-control/styles/page_layout_transfer.h"

#include <algorithm>

#include "editor-control/attributes/page_style_fields.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

namespace {

using Q = platform::LayoutQuantity;
using platform::PrnPageLayout;

constexpr std::int32_t kUnset = 0x7FFFFFFF;
constexpr int kLayoutMode = 2;
constexpr int kBoxMode = 1;
constexpr int kBoxFits = 16;
constexpr std::uint8_t kSideBySide = 1;
constexpr std::uint8_t kStacked = 2;
enum DecoSide : std::uint8_t { kHead = 0, kFoot = 1, kLeft = 2, kRight = 3 };

// A record may hold a zero count or pitch: the quotient is then 0.
std::int64_t Divide(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

std::int32_t To32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

std::int32_t& CharSizeOf(DocumentPageStyleRecord& r) { return r.CharSize; }
std::int32_t CharSizeOf(const DocumentPageStyleRecord& r) { return r.CharSize; }
std::int32_t& CharSizeOf(PageStyleRecord& r) { return CharSizeField(r); }
std::int32_t CharSizeOf(const PageStyleRecord& r) { return CharSizeField(r); }

// The page fields both record forms carry under the same names.
template <class R>
void LoadFields(const R& r, PageLayoutValues& v) {
  v.PaperWidth = r.PageWidth;
  v.PaperHeight = r.PageHeight;
  v.CharSize = CharSizeOf(r);
  v.VertRatio = VertRatio(r);
  v.HorzRatio = HorzRatio(r);
  v.TextFlow = TextFlow(r);
  std::copy(std::begin(r.PageMargins), std::end(r.PageMargins), v.Margins);
  v.DoubleLeaf = DoubleLeaf(r);
  v.ColumnType = ColumnType(r);
  v.CharCount = static_cast<std::int16_t>(CharCount(r));
  v.CharSpacingAbsolute = CharSpacingAbsolute(r);
  v.CharSpacing = CharSpacing(r);
  v.LineSpacingAbsolute = LineSpacingAbsolute(r);
  v.LineSpacing = LineSpacing(r);
  v.LineCount = static_cast<std::int16_t>(LineCount(r));
  v.Block2Gap = Block2Gap(r);
  v.Block2Spacing = Block2Spacing(r);
  v.Block3Gap = Block3Gap(r);
  v.Block3Spacing = Block3Spacing(r);
  std::copy(std::begin(r.Decorations), std::end(r.Decorations), v.Decorations);
}

template <class R>
void StoreFields(const PageLayoutValues& v, R& r) {
  r.PageWidth = v.PaperWidth;
  r.PageHeight = v.PaperHeight;
  CharSizeOf(r) = v.CharSize;
  VertRatio(r) = v.VertRatio;
  HorzRatio(r) = v.HorzRatio;
  TextFlow(r) = v.TextFlow;
  std::copy(std::begin(v.Margins), std::end(v.Margins), r.PageMargins);
  DoubleLeaf(r) = v.DoubleLeaf;
  ColumnType(r) = static_cast<std::uint8_t>(v.ColumnType);
  CharCount(r) = static_cast<std::uint16_t>(v.CharCount);
  CharSpacingAbsolute(r) = v.CharSpacingAbsolute;
  CharSpacing(r) = v.CharSpacing;
  LineSpacingAbsolute(r) = v.LineSpacingAbsolute;
  LineSpacing(r) = v.LineSpacing;
  LineCount(r) = static_cast<std::uint16_t>(v.LineCount);
  Block2Gap(r) = v.Block2Gap;
  Block2Spacing(r) = v.Block2Spacing;
  Block3Gap(r) = v.Block3Gap;
  Block3Spacing(r) = v.Block3Spacing;
}

}  // namespace

PageLayoutTransfer::PageLayoutTransfer() = default;
PageLayoutTransfer::~PageLayoutTransfer() = default;

void PageLayoutTransfer::Create(const std::uint8_t* paperBlock) {
  auto layout = std::make_unique<PrnPageLayout>(PrnPageLayout::kMaxDecorations, kLayoutMode, paperBlock);
  auto values = std::make_unique<PageLayoutValues>();
  layout_ = std::move(layout);
  values_ = std::move(values);
}

int PageLayoutTransfer::LoadDocumentStyle(const DocumentPageStyleRecord& record) {
  Create(record.PrinterBlock);
  kind_ = kDocumentStyle;
  LoadFields(record, *values_);
  return Push();
}

int PageLayoutTransfer::LoadPageStyle(const PageStyleRecord& record) {
  Create(record.PrinterBlock);
  kind_ = kPageStyle;
  LoadFields(record, *values_);
  return Push();
}

int PageLayoutTransfer::LoadFrameBox(const FrameBoxPageValues& box, std::int32_t width, std::int32_t height) {
  Create(nullptr);
  kind_ = kFrameBox;
  PageLayoutValues& v = *values_;
  v.PaperWidth = width;
  v.PaperHeight = height;
  v.CharSize = box.CharSize;
  v.VertRatio = box.VertRatio;
  v.HorzRatio = box.HorzRatio;
  v.TextFlow = box.TextFlow;
  std::copy(std::begin(box.Margins), std::end(box.Margins), v.Margins);
  v.ColumnType = box.ColumnType;
  v.CharCount = box.CharCount;
  v.CharSpacingAbsolute = box.CharSpacingAbsolute;
  v.CharSpacing = box.CharSpacing;
  v.LineSpacingAbsolute = box.LineSpacingAbsolute;
  v.LineSpacing = box.LineSpacing;
  v.LineCount = box.LineCount;
  // A box is one page without column blocks.
  v.DoubleLeaf = 0;
  v.Block2Gap = v.Block3Gap = 0;
  v.Block2Spacing = v.Block3Spacing = kUnset;
  for (PageDecorationEntry& d : v.Decorations) {
    d.OnFlag = 0;
    Margin(d) = 0;
    Offset(d) = 0;
  }
  return Push();
}

int PageLayoutTransfer::Push() {
  const PageLayoutValues& v = *values_;
  PrnPageLayout& layout = *layout_;
  const std::int64_t width = v.PaperWidth, height = v.PaperHeight;
  const std::int64_t top = v.Margins[0], bottom = v.Margins[1], left = v.Margins[2], right = v.Margins[3];
  const std::int64_t centre = v.Margins[4];
  const bool vertical = v.TextFlow != 0;
  const std::int64_t across = (width - 2 * left - centre) / 2, down = (height - 2 * top - centre) / 2;
  std::int64_t lc = 0, ll = 0;
  if (!vertical) {
    lc = v.DoubleLeaf == kSideBySide ? across : width - right - left;
    ll = v.DoubleLeaf == kStacked ? down : height - bottom - top;
  } else {
    lc = v.DoubleLeaf == kStacked ? down : height - bottom - top;
    ll = v.DoubleLeaf == kSideBySide ? across : width - right - left;
  }
  const std::int64_t lb = vertical ? height - top - bottom : width - left - right;
  const std::int64_t size = v.CharSize, cs = v.CharSpacing, ls = v.LineSpacing;
  const std::int64_t vs = v.VertRatio * size, a = v.HorzRatio * size;
  const std::int64_t b = vs / 100;
  const std::int64_t linePitch = v.LineSpacingAbsolute ? b + ls : b * (ls + 1000) / 1000;
  std::int64_t chars = v.CharCount, lines = v.LineCount, charPitch = 0;
  if (v.ColumnType != 0) {
    const std::int64_t p = v.CharSpacingAbsolute ? vs / 200 + cs : ((vs * (cs + 1024) + 100) / 200 + 512) / 1024;
    chars = Divide(lc, p);
    lines = Divide(ll, linePitch);
  }
  if (v.ColumnType == 1) {
    charPitch = v.CharSpacingAbsolute ? a / 200 + cs : (a / 100) * (cs + 1024) / 2048;
  } else {
    charPitch = Divide(lc, v.CharCount);
  }
  struct Block {
    std::int64_t pitch = 0, count = 0;
  } blocks[2];
  const std::int32_t spacings[2] = {v.Block2Spacing, v.Block3Spacing};
  const std::int64_t gaps[2] = {v.Block2Gap, v.Block3Gap};
  for (int n = 0; n < 2; ++n) {
    if (spacings[n] == kUnset) continue;
    blocks[n].pitch = (a * (std::int64_t(spacings[n]) + 1024) + 102400) / 204800;
    blocks[n].count = Divide((lb - (n + 1) * gaps[n]) / (n + 2), blocks[n].pitch);
  }

  layout.SetValue(Q::kPaperWidth, v.PaperWidth);
  layout.SetValue(Q::kPaperHeight, v.PaperHeight);
  layout.SetValue(Q::kCharHeight, To32(vs / 100));
  layout.SetValue(Q::kCharWidth, To32(a / 100));
  layout.SetValue(Q::kTextFlow, v.TextFlow);
  layout.SetValue(Q::kTopMargin, v.Margins[0]);
  layout.SetValue(Q::kBottomMargin, v.Margins[1]);
  layout.SetValue(Q::kLeftMargin, v.Margins[2]);
  layout.SetValue(Q::kRightMargin, v.Margins[3]);
  layout.SetValue(Q::kCenterMargin, v.Margins[4]);
  layout.SetValue(Q::kCharPitch, To32(charPitch));
  layout.SetValue(Q::kLinePitch, To32(linePitch));
  layout.SetValue(Q::kCharCount, To32(chars));
  layout.SetValue(Q::kLineCount, To32(lines));
  layout.SetValue(Q::kDoubleLeaf, v.DoubleLeaf);
  for (int n = 0; n < 2; ++n) {
    layout.SelectBlock(n + 2);
    layout.SetValue(Q::kBlockCount, To32(blocks[n].count));
    layout.SetValue(Q::kBlockGap, To32(gaps[n]));
    layout.SetValue(Q::kBlockPitch, To32(blocks[n].pitch));
  }
  layout.SetPitchMode(v.ColumnType == 1 ? PrnPageLayout::kPitchDecides : PrnPageLayout::kCountsDecide);
  for (int k = 0; k < kDecorationCount; ++k) {
    const PageDecorationEntry& d = v.Decorations[k];
    std::int32_t kind = platform::kDecorationOff;
    std::int64_t margin = Margin(d);
    if (d.OnFlag != 0) {
      switch (Side(d)) {
        case kHead: kind = platform::kDecorationHead; break;
        case kFoot:
          kind = platform::kDecorationFoot;
          if (k != 0) margin = bottom - Offset(d);
          break;
        case kLeft:
          kind = platform::kDecorationLeft;
          if (k != 0) margin = left - Offset(d);
          break;
        case kRight: kind = platform::kDecorationRight; break;
        default: break;
      }
    }
    layout.SelectDecoration(k);
    layout.SetValue(Q::kDecorationKind, kind);
    layout.SetValue(Q::kDecorationMargin, To32(margin));
  }
  if (kind_ == kFrameBox) layout.SetBoxMode(kBoxMode);
  const int result = layout.Recalculate();
  return kind_ == kFrameBox ? layout.BoxQuery(kBoxFits) : result;
}

void PageLayoutTransfer::ReadBack() {
  PageLayoutValues& v = *values_;
  PrnPageLayout& layout = *layout_;
  v.PaperWidth = layout.Value(Q::kPaperWidth);
  v.PaperHeight = layout.Value(Q::kPaperHeight);
  v.Margins[0] = layout.Value(Q::kTopMargin);
  v.Margins[1] = layout.Value(Q::kBottomMargin);
  v.Margins[3] = layout.Value(Q::kRightMargin);
  v.Margins[2] = layout.Value(Q::kLeftMargin);
  v.Margins[4] = layout.Value(Q::kCenterMargin);
  v.LineSpacing = layout.Value(v.LineSpacingAbsolute ? Q::kLineSpacingAbsolute : Q::kLineSpacingRelative);
  v.CharSpacing = layout.Value(v.CharSpacingAbsolute ? Q::kCharSpacingAbsolute : Q::kCharSpacingRelative);
  v.CharCount = static_cast<std::int16_t>(layout.Value(Q::kCharCount));
  v.LineCount = static_cast<std::int16_t>(layout.Value(Q::kLineCount));
  v.TextFlow = static_cast<std::uint8_t>(layout.Value(Q::kTextFlow));
  v.DoubleLeaf = static_cast<std::uint8_t>(layout.Value(Q::kDoubleLeaf));
  const struct {
    int block;
    std::int32_t& spacing;
    std::int32_t& gap;
  } blocks[] = {{2, v.Block2Spacing, v.Block2Gap}, {3, v.Block3Spacing, v.Block3Gap}};
  for (const auto& b : blocks) {
    if (b.spacing == kUnset) continue;
    layout.SelectBlock(b.block);
    b.spacing = layout.Value(Q::kBlockSpacing);
    b.gap = layout.Value(Q::kBlockGap);
  }
  for (int k = 0; k < kDecorationCount; ++k) {
    layout.SelectDecoration(k);
    Margin(v.Decorations[k]) = layout.Value(Q::kDecorationMargin);
  }
}

int PageLayoutTransfer::StoreDocumentStyle(DocumentPageStyleRecord& record) {
  if (kind_ != kDocumentStyle) return 0;
  ReadBack();
  StoreFields(*values_, record);
  return 1;
}

int PageLayoutTransfer::StorePageStyle(PageStyleRecord& record) {
  if (kind_ != kPageStyle) return 0;
  ReadBack();
  StoreFields(*values_, record);
  return 1;
}

int PageLayoutTransfer::StoreFrameBox(FrameBoxPageValues& box) {
  if (kind_ != kFrameBox) return 0;
  ReadBack();
  const PageLayoutValues& v = *values_;
  box.CharSize = v.CharSize;
  box.TextFlow = v.TextFlow;
  std::copy(std::begin(v.Margins), std::end(v.Margins), box.Margins);
  box.ColumnType = v.ColumnType;
  box.CharCount = v.CharCount;
  box.CharSpacingAbsolute = v.CharSpacingAbsolute;
  box.CharSpacing = v.CharSpacing;
  box.LineSpacingAbsolute = v.LineSpacingAbsolute;
  box.LineSpacing = v.LineSpacing;
  box.LineCount = v.LineCount;
  return 1;
}

}  // namespace mavo::ovmavo
