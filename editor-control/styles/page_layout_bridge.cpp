/*
 * Moves page sizes, margins, pitches and counts between page style records, page setup requests
 * and the print manager's layout. Push fills a layout from a record, Request lays a member's
 * wishes over it and recalculates, and Pull writes the settled values back, passing by the column
 * blocks Request marked unset. Load keeps a transfer whose layout the two limit queries use, while
 * Accepts tries a record in a layout of its own.
 */
#include "editor-control/styles/page_layout_bridge.h"

#include <algorithm>
#include <cstddef>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/styles/page_layout_transfer.h"

namespace mavo::ovmavo {

namespace {

using R = DocumentPageStyleRecord;
using Q = platform::LayoutQuantity;
using platform::PrnPageLayout;

constexpr std::int32_t kCharBase = 1024;
constexpr std::int32_t kLineBase = 1000;
constexpr std::int32_t kUnset = 0x7FFFFFFF;

}  // namespace

void CPageLayoutBridge::Request(const PageLayoutRequest& in, PrnPageLayout& layout, R& r) {
  layout.SetValue(Q::kPaperWidth, in.paperWidth);
  layout.SetValue(Q::kPaperHeight, in.paperHeight);
  // The ratios are kept in tenths of a percent.
  layout.SetValue(Q::kCharHeight, static_cast<std::int32_t>(std::int64_t(in.charSize) * (in.verticalRatio / 10) / 100));
  // The ratio is divided by 10 first, which drops its tenths: size 370 at 905 gives 370 * 90 / 100
  // = 333. The product is formed in 64 bits so that it cannot overflow before the division.
  layout.SetValue(Q::kCharWidth, static_cast<std::int32_t>(std::int64_t(in.charSize) * (in.horizontalRatio / 10) / 100));
  // The request counts the flow from 1 and the layout from 0, so 1 becomes 0.
  layout.SetValue(Q::kTextFlow, ClampedSub(in.textFlow, 1));
  layout.SetValue(Q::kTopMargin, in.top);
  layout.SetValue(Q::kBottomMargin, in.bottom);
  layout.SetValue(Q::kLeftMargin, in.left);
  layout.SetValue(Q::kRightMargin, in.right);
  layout.SetValue(Q::kCenterMargin, in.center);
  layout.SetValue(Q::kCharPitch, in.charPitch);
  layout.SetValue(Q::kLinePitch, in.linePitch);
  layout.SetValue(Q::kCharCount, in.charCount);
  layout.SetValue(Q::kLineCount, in.lineCount);
  layout.SetValue(Q::kDoubleLeaf, in.doubleLeaf);
  layout.SetPitchMode(in.pitchDecides ? PrnPageLayout::kPitchDecides : PrnPageLayout::kCountsDecide);
  // The members are references into the record, so the writes in the loop change r itself.
  const struct {
    int block;
    std::int32_t& recordGap;
    std::int32_t& recordSpacing;
  } blocks[] = {{2, r.PageValue7, r.PageValue9}, {3, r.PageValue8, r.PageValue10}};
  for (std::size_t i = 0; i < 2; ++i) {
    const PageLayoutRequest::Block& b = in.blocks[i];
    if (b.pitch == 0) {
      blocks[i].recordGap = blocks[i].recordSpacing = kUnset;
      continue;
    }
    // Takes away an unset mark left in the record, since Pull skips a block by its spacing; Pull
    // then replaces the 0 with the layout's value.
    blocks[i].recordSpacing = 0;
    layout.SelectBlock(blocks[i].block);
    layout.SetValue(Q::kBlockPitch, b.pitch);
    layout.SetValue(Q::kBlockCount, b.count);
    layout.SetValue(Q::kBlockGap, b.gap);
  }
  static_cast<void>(layout.Recalculate());  // what the layout limited is what the record takes
}

// The record's page quantities into the layout; the layout's own lengths
// give the counts the record's spacing leads to.
void CPageLayoutBridge::Push(const R& r, PrnPageLayout& layout) {
  layout.SetValue(Q::kPaperWidth, r.PageWidth);
  layout.SetValue(Q::kPaperHeight, r.PageHeight);
  layout.SetValue(Q::kTextFlow, r.PageByte6);
  layout.SetValue(Q::kTopMargin, r.PageMargins[0]);
  layout.SetValue(Q::kBottomMargin, r.PageMargins[1]);
  layout.SetValue(Q::kRightMargin, r.PageMargins[3]);
  layout.SetValue(Q::kLeftMargin, r.PageMargins[2]);
  layout.SetValue(Q::kDoubleLeaf, r.PageByte3);
  layout.SetRatioBase(Q::kCharSpacingRelative, kCharBase);
  // Held at 1 or more because it divides the line length below.
  const std::int32_t chars = std::max<std::int32_t>(r.LineLength, 1);
  // The count is fixed here and the pitch follows: a line length of 17000 with 40 characters gives
  // 425. Paper and margins are set before this so that LineLength() can take them into account.
  if (r.LineLengthKind != 1) {
    layout.SetValue(Q::kCharCount, r.LineLength);
    layout.SetValue(Q::kCharPitch, layout.LineLength() / chars);
  } else if (r.CharSpaceKind != 0) {
    layout.SetValue(Q::kCharSpacingAbsolute, r.CharSpace);
    // The pitch is half of character size plus space: (50 + 370) / 2 = 210.
    layout.SetValue(Q::kCharPitch, static_cast<std::int32_t>((std::int64_t(r.CharSpace) + r.CharSize) / 2));
    layout.SetValue(Q::kCharCount, r.LineLength);
  } else {
    layout.SetValue(Q::kCharSpacingRelative, r.CharSpace);
    layout.SetPitchMode(PrnPageLayout::kSpacingDecides);
    // Relative spacing counts in 1/1024 of the character size, and halving it as above makes the
    // divisor 2048: CharSpace 0 with size 370 gives 185. The floor of 1 keeps the division on the
    // next line valid.
    const std::int64_t p = std::max<std::int64_t>((std::int64_t(r.CharSpace) + kCharBase) * r.CharSize / 2048, 1);
    layout.SetValue(Q::kCharCount, static_cast<std::int32_t>(layout.LineLength() / p));
    layout.SetValue(Q::kCharPitch, static_cast<std::int32_t>(p));
  }
  layout.SetValue(Q::kGrid, 1);
  for (int block : {2, 3}) {
    layout.SelectBlock(block);
    layout.SetRatioBase(Q::kBlockSpacing, kCharBase);
  }
  layout.SetRatioBase(Q::kLineSpacingRelative, kLineBase);
  const bool absolute = r.ParaPairKind != 0;
  layout.SetValue(absolute ? Q::kLineSpacingAbsolute : Q::kLineSpacingRelative, r.ParaPairValue);
  // The distance from line to line: absolute spacing is added to the character size, relative
  // spacing counts in thousandths of it, so 700 with size 370 gives 1700 * 370 / 1000 = 629. It
  // divides the page depth next, hence the floor of 1.
  const std::int64_t f = std::max<std::int64_t>(
      absolute ? std::int64_t(r.ParaPairValue) + r.CharSize : (std::int64_t(r.ParaPairValue) + kLineBase) * r.CharSize / kLineBase,
      1);
  layout.SetValue(Q::kLineCount, static_cast<std::int32_t>(layout.PageDepth() / f));
  layout.SetValue(Q::kLinePitch, static_cast<std::int32_t>(f));
  layout.SetValue(Q::kCharWidth, r.CharSize);
  layout.SetValue(Q::kCharHeight, r.CharSize);
  static_cast<void>(layout.Recalculate());  // the layout limits what does not fit
}
CPageLayoutBridge::CPageLayoutBridge() = default;
CPageLayoutBridge::~CPageLayoutBridge() = default;

void CPageLayoutBridge::Load(const R& record) {
  // Replacing the transfer destroys the one that owned the old layout, so layout_ has to be
  // fetched again before it is used.
  transfer_ = std::make_unique<PageLayoutTransfer>();
  static_cast<void>(transfer_->LoadDocumentStyle(record));  // the limits are read from what the layout kept
  layout_ = transfer_->Layout();
}

bool CPageLayoutBridge::GetLimits(Q q, int block, std::int32_t& least, std::int32_t& greatest) {
  if (!layout_) return false;
  // Gap limits are those of the selected block, so it is selected first; for other quantities the
  // block argument is ignored.
  if (q == Q::kBlockGap) {
    if (block != 2 && block != 3) return false;
    layout_->SelectBlock(block);
  }
  least = layout_->Minimum(q);
  greatest = layout_->Maximum(q);
  // When the least exceeds the greatest no value fits, and the answer is false although both
  // outputs were written.
  return least <= greatest;
}

bool CPageLayoutBridge::GetDecorationLimits(std::int32_t side, std::int32_t& least, std::int32_t& greatest) {
  if (!layout_ || side < platform::kDecorationHead || side > platform::kDecorationRight) return false;
  layout_->SelectDecoration(0);
  // The side goes into decoration 0 before the limits are asked, so this query changes the loaded
  // layout.
  layout_->SetValue(Q::kDecorationKind, side);
  least = layout_->Minimum(Q::kDecorationMargin);
  greatest = layout_->Maximum(Q::kDecorationMargin);
  return least <= greatest;
}

bool CPageLayoutBridge::Accepts(const R& record) {
  PrnPageLayout layout(PrnPageLayout::kMaxDecorations, 2, record.PrinterBlock);
  Push(record, layout);
  // Push does not set the center margin, so it is added here and the layout recalculated before
  // the comparison.
  layout.SetValue(Q::kCenterMargin, record.PageMargins[4]);
  if (layout.Recalculate() != 1) return false;
  const struct {
    Q q;
    std::int32_t value;
  } margins[] = {{Q::kTopMargin, record.PageMargins[0]},   {Q::kBottomMargin, record.PageMargins[1]},
                 {Q::kLeftMargin, record.PageMargins[2]},  {Q::kRightMargin, record.PageMargins[3]},
                 {Q::kCenterMargin, record.PageMargins[4]}};
  // Recalculating may succeed by limiting a margin, so each is read back: 500 asked and 700 kept
  // means the record is refused.
  return std::all_of(std::begin(margins), std::end(margins),
                     [&](const auto& m) { return layout.Value(m.q) == m.value; });
}

void CPageLayoutBridge::Pull(platform::PrnPageLayout& layout, DocumentPageStyleRecord& r) {
  using Q = platform::LayoutQuantity;
  constexpr std::int32_t kUnset = 0x7FFFFFFF;
  r.PageWidth = layout.Value(Q::kPaperWidth);
  r.PageHeight = layout.Value(Q::kPaperHeight);
  r.PageMargins[0] = layout.Value(Q::kTopMargin);
  r.PageMargins[1] = layout.Value(Q::kBottomMargin);
  r.PageMargins[3] = layout.Value(Q::kRightMargin);
  r.PageMargins[2] = layout.Value(Q::kLeftMargin);
  r.PageMargins[4] = layout.Value(Q::kCenterMargin);
  // The kinds in the record choose which unit is read back and are not changed here, so they must
  // be right before the call.
  r.ParaPairValue = layout.Value(r.ParaPairKind != 0 ? Q::kLineSpacingAbsolute : Q::kLineSpacingRelative);
  r.CharSpace = layout.Value(r.CharSpaceKind != 0 ? Q::kCharSpacingAbsolute : Q::kCharSpacingRelative);
  r.LineLength = layout.Value(Q::kCharCount);
  r.PageValue11 = static_cast<std::uint16_t>(layout.Value(Q::kLineCount));
  r.PageByte6 = static_cast<std::uint8_t>(layout.Value(Q::kTextFlow));
  r.PageByte3 = static_cast<std::uint8_t>(layout.Value(Q::kDoubleLeaf));
  const struct {
    int block;
    std::int32_t& gap;
    std::int32_t& spacing;
  } blocks[] = {{2, r.PageValue7, r.PageValue9}, {3, r.PageValue8, r.PageValue10}};
  for (const auto& b : blocks) {
    // An unset block keeps its mark and its gap; the others must be selected before their values
    // are read.
    if (b.spacing == kUnset) continue;
    layout.SelectBlock(b.block);
    b.spacing = layout.Value(Q::kBlockSpacing);
    b.gap = layout.Value(Q::kBlockGap);
  }
}

}  // namespace mavo::ovmavo
