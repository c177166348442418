#pragma once
// The print manager's page layout: the quantities of one paper's page
// (paper, margins, character grid, spacing, column blocks, decoration
// margins), each with its limits, made consistent by Recalculate. Lengths are
// hundredths of a millimetre; counts are half-width columns and lines.

#include <array>
#include <cstdint>
#include <span>

#include "platform/print/print_manager.h"

namespace mavo::platform {

enum class LayoutQuantity : int {
  kPaperWidth,
  kPaperHeight,
  kTopMargin,
  kBottomMargin,
  kLeftMargin,
  kRightMargin,
  kCenterMargin,
  kGrid,
  kLineCount,
  kCharCount,
  kLinePitch,
  kCharPitch,
  kCharHeight,
  kCharWidth,
  kDoubleLeaf,
  kTextFlow,
  kCharSpacingAbsolute,
  kCharSpacingRelative,
  kLineSpacingAbsolute,
  kLineSpacingRelative,
  // Of the selected column block.
  kBlockCount,
  kBlockPitch,
  kBlockGap,
  kBlockSpacing,
  // Of the selected decoration.
  kDecorationKind,
  kDecorationMargin,
};

// Decoration kinds by side.
inline constexpr std::int32_t kDecorationOff = 0;
inline constexpr std::int32_t kDecorationHead = 17;
inline constexpr std::int32_t kDecorationFoot = 18;
inline constexpr std::int32_t kDecorationLeft = 19;
inline constexpr std::int32_t kDecorationRight = 20;
// A column block's spacing while the block is not in use.
inline constexpr std::int32_t kBlockUnused = 0x7FFFFFFF;

class PrnPageLayout {
 public:
  static constexpr int kMaxDecorations = 9;
  // Pitch modes: the counts decide, the pitch decides, the relative spacing
  // decides (and then the pitch).
  static constexpr int kCountsDecide = 0;
  static constexpr int kPitchDecides = 1;
  static constexpr int kSpacingDecides = 3;

  // decorations: slots (at most 9); paper: the paper block whose paper sizes
  // the layout, or null for the default paper (a box has none).
  PrnPageLayout(int decorations, int mode, const std::uint8_t* paper);

  [[nodiscard]] std::int32_t Value(LayoutQuantity q) const;
  [[nodiscard]] std::int32_t Minimum(LayoutQuantity q) const;
  [[nodiscard]] std::int32_t Maximum(LayoutQuantity q) const;
  // Takes the value as it is; Recalculate limits and derives.
  void SetValue(LayoutQuantity q, std::int32_t value);
  // Relative spacing in 1/base of the character (1024) or line (1000).
  void SetRatioBase(LayoutQuantity q, std::int32_t base);
  // 1 when the page holds text after the values were limited, else 0.
  [[nodiscard]] int Recalculate();

  // Along the lines and across them, as the values stand.
  [[nodiscard]] std::int32_t LineLength() const;
  [[nodiscard]] std::int32_t PageDepth() const;
  // Non-zero when the pitch decides the counts.
  [[nodiscard]] int GridMode() const { return pitchMode_ == kPitchDecides ? 1 : 0; }
  void SetPitchMode(int mode) { pitchMode_ = mode; }
  // Block 2 or 3; decoration 0 to slots - 1. Others are ignored.
  void SelectBlock(int block);
  void SelectDecoration(int index);
  [[nodiscard]] int CurrentDecoration() const { return decoration_; }
  // A box lays out without paper; query 16 answers its last recalculation.
  void SetBoxMode(int on) { box_ = on != 0; }
  [[nodiscard]] std::int32_t BoxQuery(int query) const;

 private:
  enum Source { kFromPitch, kFromAbsolute, kFromRelative };
  struct Block {
    std::int32_t count = 0;
    std::int32_t pitch = 0;
    std::int32_t gap = 0;
    std::int32_t spacing = kBlockUnused;
    std::int32_t base = 1024;
    bool pitchSet = false;
  };
  struct Decoration {
    std::int32_t kind = kDecorationOff;
    std::int32_t margin = 0;
  };
  static constexpr int kQuantities = static_cast<int>(LayoutQuantity::kDecorationMargin) + 1;

  void LimitPaperAndMargins();
  void DeriveCharacters();
  void DeriveLines();
  void DeriveBlock(Block& b, int n);
  void LimitDecorations();
  [[nodiscard]] std::int32_t BlockLength() const;
  [[nodiscard]] std::int32_t& Slot(LayoutQuantity q) { return values_[static_cast<int>(q)]; }
  [[nodiscard]] std::int32_t Get(LayoutQuantity q) const { return values_[static_cast<int>(q)]; }

  std::array<std::int32_t, kQuantities> values_{};
  std::array<Block, 2> blocks_{};
  std::array<Decoration, kMaxDecorations> decorations_{};
  std::array<std::int32_t, 4> decorationLimits_{};  // left, head, right, foot
  int slots_ = kMaxDecorations;
  int block_ = 2;
  int decoration_ = 0;
  int pitchMode_ = kCountsDecide;
  std::int32_t charBase_ = 1024;
  std::int32_t lineBase_ = 1000;
  Source charSource_ = kFromPitch;
  Source lineSource_ = kFromPitch;
  bool box_ = false;
  int lastResult_ = 1;
};

// ---- Papers ---------------------------------------------------------------------
// The paper's name of a block; empty when the block names none.
[[nodiscard]] std::u16string PaperName(std::span<const std::uint8_t, kPaperBlockSize> block);
// Sets the paper of that name (the printer kept, the default one for a block
// that names none); false, the block unchanged, for a paper the printer does
// not have.
[[nodiscard]] bool SetPaperByName(std::u16string_view name, std::span<std::uint8_t, kPaperBlockSize> block);
// Sets the paper of the printer whose size (hundredths of a millimetre, within
// a millimetre, either way round) this is, lying landscape when height is not
// greater than width; false, the block unchanged, when the printer has none.
[[nodiscard]] bool SetPaperBySize(std::int32_t width, std::int32_t height, std::span<std::uint8_t, kPaperBlockSize> block);
// The paper's size in hundredths of a millimetre as it lies; false when the
// block names no paper of the printer.
[[nodiscard]] bool GetPaperSize(std::span<const std::uint8_t, kPaperBlockSize> block, std::int32_t& width,
                                std::int32_t& height);
// Turns the paper (landscape: its long side across).
void SetPaperLandscape(std::span<std::uint8_t, kPaperBlockSize> block, bool landscape);

// The paper information: 82 16-bit values, the paper's name (zero-ended)
// first; value 52 is 1 while the paper lies landscape; 53 and 54 its width
// and height in tenths of a millimetre.
inline constexpr std::size_t kPaperInformationValues = 82;
inline constexpr std::size_t kPaperInformationLandscape = 52;
using PaperInformation = std::array<std::uint16_t, kPaperInformationValues>;
void GetPaperInformation(std::span<const std::uint8_t, kPaperBlockSize> block, PaperInformation& out);
// The smallest decoration distances the paper allows: left, head, right, foot.
void GetPaperDecorationLimits(std::span<const std::uint8_t, kPaperBlockSize> block, std::array<std::int32_t, 4>& out);

}  // namespace mavo::platform
