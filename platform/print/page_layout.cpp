/*
 * Keeps the measures of a printed page consistent and looks up the printer's papers in a fixed
 * table. Values go in raw through SetValue, and Recalculate then limits them and derives the
 * dependent ones, so reading Value before Recalculate can return a number outside its limits. The
 * derivation runs in a fixed order: paper and margins, characters, lines, the two column blocks,
 * decorations. Minimum and Maximum are computed from the current values, so a limit is only as
 * good as what was settled before it. The paper functions work on a caller's paper block and hold
 * no state of their own.
 */
#include "platform/print/page_layout.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>

namespace mavo::platform {
namespace {

using Q = LayoutQuantity;

// Sizes are stored upright, width being the shorter side. SetPaperBySize and GetPaperSize rely on
// that to tell how a paper lies.
struct PaperEntry {
  std::u16string_view name;
  std::uint16_t number;
  std::int32_t width;  // portrait, hundredths of a millimetre
  std::int32_t height;
};

// The papers of the one printer this system has.
constexpr PaperEntry kPapers[] = {
    {u"A3", 8, 29700, 42000},  {u"A4", 9, 21000, 29700},     {u"A5", 11, 14800, 21000},
    {u"B4", 12, 25700, 36400}, {u"B5", 13, 18200, 25700},    {u"Letter", 1, 21590, 27940},
    {u"Legal", 5, 21590, 35560}, {u"Postcard", 43, 10000, 14800},
};

// Byte of the paper block that holds the orientation: 1 is landscape, and any other value reads as
// portrait.
constexpr std::size_t kLandscapeAt = 130;

// The smallest paper and the least text a page keeps.
constexpr std::int32_t kMinPaper = 1000;
constexpr std::int32_t kMaxPaper = 100000;
constexpr std::int32_t kMinText = 500;
constexpr std::int32_t kMinCharSize = 100;
constexpr std::int32_t kMaxCharSize = 10000;
constexpr std::int32_t kMaxCount = 32767;

// The match is exact, case included. The result points into the constant table, so it stays valid
// and must not be freed.
const PaperEntry* FindPaper(std::u16string_view name) {
  for (const auto& p : kPapers) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Truncates toward zero, answers 0 for a zero divisor, and pins a quotient too large for 32 bits
// to the nearest end of the range.
std::int32_t Div(std::int64_t a, std::int64_t b) {
  return b == 0 ? 0 : static_cast<std::int32_t>(std::clamp<std::int64_t>(a / b, INT32_MIN, INT32_MAX));
}

// The smallest n with n * b >= a, for b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  if (b <= 0) return 0;
  // Division already truncates toward zero, which is upward for a negative a: -7 / 2 gives -3.
  // Only a non-negative a needs the b - 1 added: 7 and 2 give 8 / 2 = 4.
  return a >= 0 ? (a + b - 1) / b : a / b;
}

std::int32_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  // std::clamp needs lo <= hi. Where a computed upper limit falls below the lower one, as on a
  // page too small for its margins, the lower limit wins.
  return static_cast<std::int32_t>(std::clamp(v, lo, std::max(lo, hi)));
}

}  // namespace

// ---- Papers ---------------------------------------------------------------------

std::u16string PaperName(std::span<const std::uint8_t, kPaperBlockSize> block) {
  PaperInfo info;
  static_cast<void>(GetPaperInfo(block, info));
  return info.paperName;
}

bool SetPaperByName(std::u16string_view name, std::span<std::uint8_t, kPaperBlockSize> block) {
  // The name is looked up before the block is touched, so an unknown paper leaves the block as it
  // was.
  const PaperEntry* paper = FindPaper(name);
  if (!paper) return false;
  PaperInfo info;
  if (!GetPaperInfo(block, info)) {
    // A block that cannot be read is first filled with the default paper, then read again, because
    // SetPaper below needs a printer name.
    DefaultPaper(block);
    static_cast<void>(GetPaperInfo(block, info));
  }
  SetPaper(block, info.printerName, paper->name, paper->number);
  return true;
}

bool SetPaperBySize(std::int32_t width, std::int32_t height, std::span<std::uint8_t, kPaperBlockSize> block) {
  constexpr std::int32_t kTolerance = 100;  // a millimetre either way
  // Sorting the sides lets one upright table entry match both orientations: 29700 x 21000 becomes
  // 21000 and 29700, which is A4, and is then marked landscape because 21000 <= 29700.
  const std::int32_t shortSide = std::min(width, height), longSide = std::max(width, height);
  for (const PaperEntry& paper : kPapers) {
    if (std::abs(paper.width - shortSide) > kTolerance || std::abs(paper.height - longSide) > kTolerance) continue;
    if (!SetPaperByName(paper.name, block)) return false;
    SetPaperLandscape(block, height <= width);
    return true;
  }
  return false;
}

// On failure width and height are left untouched. The layout's constructor depends on this to keep
// its A4 defaults.
bool GetPaperSize(std::span<const std::uint8_t, kPaperBlockSize> block, std::int32_t& width, std::int32_t& height) {
  PaperInfo info;
  if (!GetPaperInfo(block, info)) return false;
  const PaperEntry* paper = FindPaper(info.paperName);
  if (!paper) return false;
  const bool landscape = block[kLandscapeAt] == 1;
  width = landscape ? paper->height : paper->width;
  height = landscape ? paper->width : paper->height;
  return true;
}

void SetPaperLandscape(std::span<std::uint8_t, kPaperBlockSize> block, bool landscape) {
  block[kLandscapeAt] = landscape ? 1 : 0;
}

void GetPaperInformation(std::span<const std::uint8_t, kPaperBlockSize> block, PaperInformation& out) {
  out.fill(0);
  const std::u16string name = PaperName(block);
  // At most 51 characters are copied, so the value just before the orientation stays 0 and ends
  // even a cut name.
  const std::size_t n = std::min(name.size(), kPaperInformationLandscape - 1);
  std::copy_n(name.begin(), n, out.begin());
  std::int32_t width = 0, height = 0;
  // For a paper that is not in the table, the name stays and the orientation and size remain 0.
  if (!GetPaperSize(block, width, height)) return;
  out[kPaperInformationLandscape] = block[kLandscapeAt] == 1 ? 1 : 0;
  out[kPaperInformationLandscape + 1] = static_cast<std::uint16_t>(width / 10);
  out[kPaperInformationLandscape + 2] = static_cast<std::uint16_t>(height / 10);
}

// The printer prints up to the paper's edge.
void GetPaperDecorationLimits(std::span<const std::uint8_t, kPaperBlockSize>, std::array<std::int32_t, 4>& out) {
  out.fill(0);
}

// ---- The layout -------------------------------------------------------------------

PrnPageLayout::PrnPageLayout(int decorations, int, const std::uint8_t* paper)
    : slots_(std::clamp(decorations, 0, kMaxDecorations)) {
  std::int32_t width = 21000, height = 29700;
  if (paper) {
    const std::span<const std::uint8_t, kPaperBlockSize> block(paper, kPaperBlockSize);
    static_cast<void>(GetPaperSize(block, width, height));
    GetPaperDecorationLimits(block, decorationLimits_);
  }
  Slot(Q::kPaperWidth) = width;
  Slot(Q::kPaperHeight) = height;
  for (Q m : {Q::kTopMargin, Q::kBottomMargin, Q::kLeftMargin, Q::kRightMargin, Q::kCenterMargin}) Slot(m) = 3000;
  Slot(Q::kCharWidth) = Slot(Q::kCharHeight) = 370;
  Slot(Q::kCharCount) = 80;
  Slot(Q::kLineCount) = 40;
  Slot(Q::kGrid) = 1;
  // With the A4 defaults the line is 21000 - 6000 = 15000 long, and 80 columns give a pitch of
  // 187. The depth is 23700, and 40 lines give a pitch of 592.
  static_cast<void>(Recalculate());
}

void PrnPageLayout::SelectBlock(int block) {
  // Other numbers must be dropped, since block_ - 2 indexes an array of two.
  if (block == 2 || block == 3) block_ = block;
}

void PrnPageLayout::SelectDecoration(int index) {
  if (index >= 0 && index < slots_) decoration_ = index;
}

// Block and decoration quantities come from the selected record, not from values_, so the answer
// depends on the last SelectBlock or SelectDecoration. Without decoration slots they read 0.
std::int32_t PrnPageLayout::Value(LayoutQuantity q) const {
  const Block& b = blocks_[block_ - 2];
  switch (q) {
    case Q::kBlockCount: return b.count;
    case Q::kBlockPitch: return b.pitch;
    case Q::kBlockGap: return b.gap;
    case Q::kBlockSpacing: return b.spacing;
    case Q::kDecorationKind: return slots_ > 0 ? decorations_[decoration_].kind : 0;
    case Q::kDecorationMargin: return slots_ > 0 ? decorations_[decoration_].margin : 0;
    default: return Get(q);
  }
}

// Pitch and spacing describe the same distance, so the one set last is remembered as the source
// from which the next Recalculate derives the other.
void PrnPageLayout::SetValue(LayoutQuantity q, std::int32_t value) {
  Block& b = blocks_[block_ - 2];
  switch (q) {
    case Q::kBlockCount: b.count = value; return;
    case Q::kBlockPitch:
      b.pitch = value;
      // A pitch of 0 withdraws the pitch and lets the block's spacing decide again.
      b.pitchSet = value != 0;
      return;
    case Q::kBlockGap: b.gap = value; return;
    case Q::kBlockSpacing:
      b.spacing = value;
      b.pitchSet = false;
      return;
    case Q::kDecorationKind:
      if (slots_ > 0) decorations_[decoration_].kind = value;
      return;
    case Q::kDecorationMargin:
      if (slots_ > 0) decorations_[decoration_].margin = value;
      return;
    case Q::kCharPitch: charSource_ = kFromPitch; break;
    case Q::kCharSpacingAbsolute: charSource_ = kFromAbsolute; break;
    case Q::kCharSpacingRelative: charSource_ = kFromRelative; break;
    case Q::kLinePitch: lineSource_ = kFromPitch; break;
    case Q::kLineSpacingAbsolute: lineSource_ = kFromAbsolute; break;
    case Q::kLineSpacingRelative: lineSource_ = kFromRelative; break;
    default: break;
  }
  Slot(q) = value;
}

void PrnPageLayout::SetRatioBase(LayoutQuantity q, std::int32_t base) {
  // The bases are divisors in the derivations, so they must stay positive.
  if (base <= 0) return;
  if (q == Q::kCharSpacingRelative) charBase_ = base;
  if (q == Q::kLineSpacingRelative) lineBase_ = base;
  if (q == Q::kBlockSpacing) blocks_[block_ - 2].base = base;
}

// Text flow 0 runs lines across the paper's width, otherwise they run along its height. When two
// pages share that side, the outer margin counts twice, the center margin once, and the rest is
// halved: a width of 29700 with margins of 3000 gives (29700 - 6000 - 3000) / 2 = 10350.
std::int32_t PrnPageLayout::LineLength() const {
  const std::int64_t w = Get(Q::kPaperWidth), h = Get(Q::kPaperHeight);
  const std::int32_t leaf = Get(Q::kDoubleLeaf);
  if (Get(Q::kTextFlow) == 0) {
    if (leaf == 1) return Div(w - 2 * std::int64_t(Get(Q::kLeftMargin)) - Get(Q::kCenterMargin), 2);
    return Clamp(w - Get(Q::kLeftMargin) - Get(Q::kRightMargin), INT32_MIN, INT32_MAX);
  }
  if (leaf == 2) return Div(h - 2 * std::int64_t(Get(Q::kTopMargin)) - Get(Q::kCenterMargin), 2);
  return Clamp(h - Get(Q::kTopMargin) - Get(Q::kBottomMargin), INT32_MIN, INT32_MAX);
}

// The counterpart of LineLength on the other side of the paper. A double leaf value halves either
// the line or the depth, depending on the text flow, and not both.
std::int32_t PrnPageLayout::PageDepth() const {
  const std::int64_t w = Get(Q::kPaperWidth), h = Get(Q::kPaperHeight);
  const std::int32_t leaf = Get(Q::kDoubleLeaf);
  if (Get(Q::kTextFlow) == 0) {
    if (leaf == 2) return Div(h - 2 * std::int64_t(Get(Q::kTopMargin)) - Get(Q::kCenterMargin), 2);
    return Clamp(h - Get(Q::kTopMargin) - Get(Q::kBottomMargin), INT32_MIN, INT32_MAX);
  }
  if (leaf == 1) return Div(w - 2 * std::int64_t(Get(Q::kLeftMargin)) - Get(Q::kCenterMargin), 2);
  return Clamp(w - Get(Q::kLeftMargin) - Get(Q::kRightMargin), INT32_MIN, INT32_MAX);
}

// Measures the whole sheet between its margins, without the halving LineLength does for two pages
// a sheet.
std::int32_t PrnPageLayout::BlockLength() const {
  const std::int64_t length = Get(Q::kTextFlow) != 0
                                  ? std::int64_t(Get(Q::kPaperHeight)) - Get(Q::kTopMargin) - Get(Q::kBottomMargin)
                                  : std::int64_t(Get(Q::kPaperWidth)) - Get(Q::kLeftMargin) - Get(Q::kRightMargin);
  return Clamp(length, INT32_MIN, INT32_MAX);
}

std::int32_t PrnPageLayout::Minimum(LayoutQuantity q) const {
  switch (q) {
    case Q::kPaperWidth:
    case Q::kPaperHeight: return kMinPaper;
    case Q::kCharHeight:
    case Q::kCharWidth: return kMinCharSize;
    case Q::kLineCount:
    case Q::kCharCount: return 1;
    case Q::kCharPitch: return std::max(Get(Q::kCharWidth) / 4, 1);
    case Q::kLinePitch: return std::max(Get(Q::kCharHeight) / 2, 1);
    // Spacing limits are the pitch limits converted with the same relation DeriveCharacters uses.
    // A character 370 wide has a least pitch of 92, so its least absolute spacing is 184 - 370 =
    // -186; spacing may be negative.
    case Q::kCharSpacingAbsolute: return 2 * Minimum(Q::kCharPitch) - Get(Q::kCharWidth);
    case Q::kCharSpacingRelative: return Div(std::int64_t(Minimum(Q::kCharPitch)) * 2 * charBase_, Get(Q::kCharWidth)) - charBase_;
    case Q::kLineSpacingAbsolute: return Minimum(Q::kLinePitch) - Get(Q::kCharHeight);
    case Q::kLineSpacingRelative: return Div(std::int64_t(Minimum(Q::kLinePitch)) * lineBase_, Get(Q::kCharHeight)) - lineBase_;
    case Q::kDecorationMargin: {
      const std::int32_t kind = Value(Q::kDecorationKind);
      if (kind < kDecorationHead || kind > kDecorationRight) return 0;
      // left, head, right, foot by the kind's side
      constexpr int kSide[] = {1, 3, 0, 2};
      return decorationLimits_[kSide[kind - kDecorationHead]];
    }
    default: return 0;
  }
}

std::int32_t PrnPageLayout::Maximum(LayoutQuantity q) const {
  const std::int64_t w = Get(Q::kPaperWidth), h = Get(Q::kPaperHeight);
  // A margin leaves the text its least length beside the opposite one.
  const auto margin = [](std::int64_t paper, std::int64_t opposite) {
    return Clamp(paper - opposite - kMinText, INT32_MIN, INT32_MAX);
  };
  switch (q) {
    case Q::kPaperWidth:
    case Q::kPaperHeight: return kMaxPaper;
    case Q::kTopMargin: return margin(h, Get(Q::kBottomMargin));
    case Q::kBottomMargin: return margin(h, Get(Q::kTopMargin));
    case Q::kLeftMargin: return margin(w, Get(Q::kRightMargin));
    case Q::kRightMargin: return margin(w, Get(Q::kLeftMargin));
    // The outer margins are not taken into account here, so a wide center margin can still leave
    // two pages too little text. Recalculate reports that case.
    case Q::kCenterMargin: return static_cast<std::int32_t>(std::max<std::int64_t>(Get(Q::kTextFlow) == 0 ? w : h, kMinText) - kMinText);
    case Q::kCharHeight:
    case Q::kCharWidth: return kMaxCharSize;
    // The count is highest at the least pitch: 15000 / 92 gives 163. A line with no length still
    // yields 1, which keeps the later division by the count valid.
    case Q::kCharCount: return std::clamp(Div(LineLength(), Minimum(Q::kCharPitch)), 1, kMaxCount);
    case Q::kLineCount: return std::clamp(Div(PageDepth(), Minimum(Q::kLinePitch)), 1, kMaxCount);
    case Q::kCharPitch: return std::max(LineLength(), 1);
    case Q::kLinePitch: return std::max(PageDepth(), 1);
    case Q::kCharSpacingAbsolute: return 2 * Maximum(Q::kCharPitch) - Get(Q::kCharWidth);
    case Q::kCharSpacingRelative: return Div(std::int64_t(Maximum(Q::kCharPitch)) * 2 * charBase_, Get(Q::kCharWidth)) - charBase_;
    case Q::kLineSpacingAbsolute: return Maximum(Q::kLinePitch) - Get(Q::kCharHeight);
    case Q::kLineSpacingRelative: return Div(std::int64_t(Maximum(Q::kLinePitch)) * lineBase_, Get(Q::kCharHeight)) - lineBase_;
    case Q::kDoubleLeaf: return 2;
    case Q::kTextFlow: return 1;
    case Q::kBlockGap: return std::max(BlockLength() / 2, 0);
    case Q::kDecorationMargin: {
      const std::int32_t kind = Value(Q::kDecorationKind);
      return static_cast<std::int32_t>(kind == kDecorationLeft || kind == kDecorationRight ? w / 2 : h / 2);
    }
    default: return INT32_MAX;
  }
}

// Paper comes first because the margin limits are read from it, and the text flow must be settled
// before the center margin, whose limit depends on it.
void PrnPageLayout::LimitPaperAndMargins() {
  Slot(Q::kPaperWidth) = Clamp(Get(Q::kPaperWidth), kMinPaper, kMaxPaper);
  Slot(Q::kPaperHeight) = Clamp(Get(Q::kPaperHeight), kMinPaper, kMaxPaper);
  Slot(Q::kTextFlow) = Get(Q::kTextFlow) == 1 ? 1 : 0;
  // Anything but two pages a sheet is one page.
  if (Get(Q::kDoubleLeaf) != 1 && Get(Q::kDoubleLeaf) != 2) Slot(Q::kDoubleLeaf) = 0;
  Slot(Q::kCharWidth) = Clamp(Get(Q::kCharWidth), kMinCharSize, kMaxCharSize);
  Slot(Q::kCharHeight) = Clamp(Get(Q::kCharHeight), kMinCharSize, kMaxCharSize);
  for (Q m : {Q::kTopMargin, Q::kBottomMargin, Q::kLeftMargin, Q::kRightMargin}) {
    // A margin is limited against the current opposite one, so the earlier in the list gives way.
    // On a height of 29700 with top and bottom both 20000, top drops to 9200 and bottom keeps
    // 20000.
    Slot(m) = Clamp(Get(m), 0, Maximum(m));
  }
  Slot(Q::kCenterMargin) = Clamp(Get(Q::kCenterMargin), 0, Maximum(Q::kCenterMargin));
}

// Pitch per half-width column: half the character and its spacing.
void PrnPageLayout::DeriveCharacters() {
  const std::int64_t width = Get(Q::kCharWidth);
  const std::int32_t length = LineLength();
  if (charSource_ == kFromAbsolute) Slot(Q::kCharPitch) = Div(width + Get(Q::kCharSpacingAbsolute), 2);
  if (charSource_ == kFromRelative || pitchMode_ == kSpacingDecides) {
    Slot(Q::kCharPitch) = Div(width * (Get(Q::kCharSpacingRelative) + charBase_), 2 * std::int64_t(charBase_));
  }
  // Spacing decides for one recalculation only; afterwards the pitch it gave is kept. DeriveLines
  // runs later and so already sees the pitch mode.
  if (pitchMode_ == kSpacingDecides) pitchMode_ = kPitchDecides;
  if (pitchMode_ == kPitchDecides) {
    Slot(Q::kCharPitch) = Clamp(Get(Q::kCharPitch), Minimum(Q::kCharPitch), Maximum(Q::kCharPitch));
    Slot(Q::kCharCount) = Clamp(Div(length, Get(Q::kCharPitch)), 1, kMaxCount);
  } else {
    Slot(Q::kCharCount) = Clamp(Get(Q::kCharCount), 1, Maximum(Q::kCharCount));
    // The count wins here, replacing a pitch just derived from a spacing.
    Slot(Q::kCharPitch) = std::max(Div(length, Get(Q::kCharCount)), 1);
  }
  const std::int64_t pitch = Get(Q::kCharPitch);
  Slot(Q::kCharSpacingAbsolute) = static_cast<std::int32_t>(2 * pitch - width);
  // A relative spacing that gives the pitch stays. Else, where the counts
  // decide, the spacing of the unrounded pitch (length / count) when it gives
  // the pitch, or the least spacing that does.
  const auto pitchOf = [&](std::int64_t rel) { return Div(width * (rel + charBase_), 2 * std::int64_t(charBase_)); };
  if (pitchOf(Get(Q::kCharSpacingRelative)) != pitch) {
    const std::int64_t base = charBase_;
    const std::int64_t count = Get(Q::kCharCount);
    // Rounded to nearest by adding half the divisor. For length 15000, 80 columns, width 370 and
    // base 1024 the quotient is 1038, so the spacing is 14, and 370 * 1038 / 2048 gives back the
    // pitch 187.
    const std::int64_t exact = (2 * std::int64_t(length) * base * 2 + count * width) / (2 * count * width) - base;
    Slot(Q::kCharSpacingRelative) = static_cast<std::int32_t>(
        pitchMode_ == kCountsDecide && pitchOf(exact) == pitch ? exact : CeilDiv(2 * pitch * base, width) - base);
  }
  // The pitch is now the value of record: if the character width changes later, the pitch stays
  // and the spacings are derived anew.
  charSource_ = kFromPitch;
}

// Works like DeriveCharacters, but a line pitch spans the full character height, so nothing is
// doubled or halved.
void PrnPageLayout::DeriveLines() {
  const std::int64_t height = Get(Q::kCharHeight);
  const std::int32_t depth = PageDepth();
  if (lineSource_ == kFromAbsolute) Slot(Q::kLinePitch) = static_cast<std::int32_t>(height + Get(Q::kLineSpacingAbsolute));
  if (lineSource_ == kFromRelative) {
    Slot(Q::kLinePitch) = Div(height * (Get(Q::kLineSpacingRelative) + lineBase_), lineBase_);
  }
  if (pitchMode_ == kPitchDecides) {
    Slot(Q::kLinePitch) = Clamp(Get(Q::kLinePitch), Minimum(Q::kLinePitch), Maximum(Q::kLinePitch));
    Slot(Q::kLineCount) = Clamp(Div(depth, Get(Q::kLinePitch)), 1, kMaxCount);
  } else {
    Slot(Q::kLineCount) = Clamp(Get(Q::kLineCount), 1, Maximum(Q::kLineCount));
    Slot(Q::kLinePitch) = std::max(Div(depth, Get(Q::kLineCount)), 1);
  }
  const std::int64_t pitch = Get(Q::kLinePitch);
  Slot(Q::kLineSpacingAbsolute) = static_cast<std::int32_t>(pitch - height);
  if (Div(height * (Get(Q::kLineSpacingRelative) + lineBase_), lineBase_) != pitch) {
    // Rounding up undoes the truncation in Div: a pitch of 592 at height 370 and base 1000 gives
    // 1600 - 1000 = 600.
    Slot(Q::kLineSpacingRelative) = static_cast<std::int32_t>(CeilDiv(pitch * lineBase_, height) - lineBase_);
  }
  lineSource_ = kFromPitch;
}

// Block n splits the line into n columns of a pitch, gap between them.
void PrnPageLayout::DeriveBlock(Block& b, int n) {
  const std::int64_t width = Get(Q::kCharWidth);
  // An unused block keeps its gap and spacing; only the derived values are zeroed.
  if (!b.pitchSet && b.spacing == kBlockUnused) {
    b.count = b.pitch = 0;
    return;
  }
  b.gap = Clamp(b.gap == kBlockUnused ? 0 : b.gap, 0, std::max(BlockLength() / 2, 0));
  if (b.pitchSet) {
    b.pitch = Clamp(b.pitch, std::max<std::int64_t>(width / 4, 1), std::max(BlockLength(), 1));
    // The least spacing that gives the pitch.
    b.spacing = static_cast<std::int32_t>(CeilDiv(2 * std::int64_t(b.pitch) * b.base - b.base, width) - b.base);
  } else {
    b.pitch = std::max(Div(width * (std::int64_t(b.spacing) + b.base) + b.base, 2 * std::int64_t(b.base)), 1);
  }
  // The gaps come off before the split: length 15000, three columns and a gap of 1000 leave 4333
  // each, which holds 23 characters columns at pitch 185.
  b.count = std::max(Div(Div(std::int64_t(BlockLength()) - (n - 1) * std::int64_t(b.gap), n), b.pitch), 0);
  // From here the spacing carries the block, so its pitch follows a later change of character
  // width.
  b.pitchSet = false;
}

void PrnPageLayout::LimitDecorations() {
  const int saved = decoration_;
  for (int k = 0; k < slots_; ++k) {
    // Minimum and Maximum read the kind of the selected decoration, so the selection moves through
    // the slots and is put back afterwards.
    decoration_ = k;
    Decoration& d = decorations_[k];
    d.margin = Clamp(d.margin, Minimum(Q::kDecorationMargin), Maximum(Q::kDecorationMargin));
  }
  decoration_ = saved;
}

int PrnPageLayout::Recalculate() {
  LimitPaperAndMargins();
  DeriveCharacters();
  DeriveLines();
  DeriveBlock(blocks_[0], 2);
  DeriveBlock(blocks_[1], 3);
  LimitDecorations();
  // The margin limits protect a single page's text, but halving for two pages can still fall below
  // the minimum. The result is kept for BoxQuery.
  lastResult_ = LineLength() >= kMinText && PageDepth() >= kMinText ? 1 : 0;
  return lastResult_;
}

std::int32_t PrnPageLayout::BoxQuery(int query) const {
  constexpr int kBoxFits = 16;
  return box_ && query == kBoxFits ? lastResult_ : 0;
}

}  // namespace mavo::platform
