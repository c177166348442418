#pragma once
// A paragraph as the layout holds it while it composes the paragraph's
// lines: where it starts, its outline rank as attributes give it, and the
// flag word the display filter fills in. The composer owns it.

#include <cstdint>

namespace mavo::ovmavo {

class CLayoutParagraph {
 public:
  static constexpr std::uint32_t kShown = 0x2;
  static constexpr std::uint32_t kFilterTested = 0x4;
  static constexpr std::uint32_t kOutsideSummary = 0x10;
  static constexpr std::uint16_t kNoRankAttribute = 0xFFFF;
  static constexpr std::uint8_t kNoStyleRank = 255;

  CLayoutParagraph(std::int32_t position, bool lastOfText) : position_(position), last_(lastOfText) {}
  virtual ~CLayoutParagraph() = default;

  [[nodiscard]] std::int32_t Position() const { return position_; }
  [[nodiscard]] bool IsLastOfText() const { return last_; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  void SetFlags(std::uint32_t flags) { flags_ = flags; }

  // The rank set on the paragraph itself, else that of its style.
  void SetRankAttribute(std::uint16_t rank) { rankAttribute_ = rank; }
  void SetStyleRank(std::uint8_t rank) {
    styleRank_ = rank;
    hasStyle_ = true;
  }
  [[nodiscard]] bool HasRankAttribute() const { return rankAttribute_ != kNoRankAttribute || hasStyle_; }
  // 1 the top level; 0 none.
  [[nodiscard]] std::int32_t Rank() const {
    if (rankAttribute_ != kNoRankAttribute) return rankAttribute_;
    return hasStyle_ && styleRank_ != kNoStyleRank ? styleRank_ : 0;
  }

  // The paragraph's own answers to the display filter: the first hides it
  // outside views that show such paragraphs, the second keeps it in the
  // contents extraction.
  [[nodiscard]] virtual int FirstDisplayTest() const { return 0; }
  [[nodiscard]] virtual int SecondDisplayTest() const { return 0; }

 private:
  std::int32_t position_;
  bool last_;
  std::uint32_t flags_ = 0;
  std::uint16_t rankAttribute_ = kNoRankAttribute;
  std::uint8_t styleRank_ = kNoStyleRank;
  bool hasStyle_ = false;
};

}  // namespace mavo::ovmavo
