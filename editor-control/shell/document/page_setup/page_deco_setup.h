#pragma once
// The document's page decoration setup (IPageDecoSetup) behind the
// header-and-footer dialog: Get loads the head, foot, left and right
// decorations of one page style (for odd and for even pages) into eight
// header setups, the dialog changes them, and Reflect writes them back into
// the page style with their texts. Made by the document on first request and
// kept by it.

#include <array>
#include <cstdint>
#include <vector>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFontSetup;
class CHeaderSetup;
struct DecoAttributes;
struct PageDecorationEntry;

class CPageDecoMan final : public CDocumentChild {
 public:
  // Bits of the flag word.
  static constexpr std::uint32_t kOddEven = 1u << 0;
  static constexpr std::uint32_t kDeal = 1u << 1;
  static constexpr std::uint32_t kOddEvenAtGet = 1u << 2;
  static constexpr std::uint32_t kOddPage = 1u << 3;
  static constexpr int kVisibleNowShift = 4;
  static constexpr int kVisibleAtGetShift = 8;
  static constexpr int kMarginUnitShift = 12;
  static constexpr int kCharSizeUnitShift = 16;
  static constexpr std::uint32_t kUnitMask = 0xF;
  static constexpr std::uint32_t kSideBySide = 1u << 20;
  static constexpr std::uint32_t kStacked = 1u << 21;
  enum Side { kHead, kFoot, kLeft, kRight, kSideCount };

  explicit CPageDecoMan(const CVantorControl& control);
  ~CPageDecoMan() override;
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }

  // Deal (bit 1) and OddEven (bit 0).
  template <std::uint32_t Bit>
  void MemberGetFlag(Args& args, Value& result);
  template <std::uint32_t Bit>
  void MemberPutFlag(Args& args, Value& result);
  // MarginUnit (bits 12-15) and CharSizeUnit (bits 16-19).
  template <int Shift>
  void MemberGetUnit(Args& args, Value& result);
  template <int Shift>
  void MemberPutUnit(Args& args, Value& result);
  // Head, Foot, Left, Right: the current set's; empty until Get.
  template <int S>
  void MemberGetSide(Args& args, Value& result);
  void MemberGetFontSize(Args& args, Value& result);
  void MemberGet(Args& args, Value& result);
  void MemberGetDocPageDeco(Args& args, Value& result);
  void MemberReflect(Args& args, Value& result);
  // The sides as the user's defaults for new documents.
  void MemberRegSystem(Args& args, Value& result);

 private:
  // Loads the page style of the caret's page, or the document page style;
  // false (and nothing held) when a step fails.
  [[nodiscard]] bool Load(bool caretPage);
  [[nodiscard]] bool Write();
  [[nodiscard]] bool WriteDefaults();
  // One alignment per side, into the current set (and the other one when
  // odd and even pages are apart).
  void CombineSideAlignments();
  void ReleaseSides();
  // The frames anchored in decorations 1 to 8, found at Get.
  void FindAnchoredFrames(const PageDecorationEntry* decos);
  // The frames whose anchors go with the texts written anew are deleted
  // first, as the text's own deletion of an anchor does; false when the
  // frames cannot be reached.
  [[nodiscard]] bool DropAnchoredFrames();
  // The decoration fonts, sizes, ratios and size unit of the user's defaults
  // into the font-size object and the flag word, and back.
  void LoadFontDefaults();
  [[nodiscard]] bool StoreFontDefaults() const;
  [[nodiscard]] DecoAttributes TextAttributes() const;
  [[nodiscard]] std::array<CHeaderSetup*, kSideCount>& Current() { return currentOdd_ ? odd_ : even_; }
  [[nodiscard]] std::array<CHeaderSetup*, kSideCount>& Other() { return currentOdd_ ? even_ : odd_; }

  std::uint32_t flags_ = 0;
  std::array<CHeaderSetup*, kSideCount> odd_{};   // one reference each while loaded
  std::array<CHeaderSetup*, kSideCount> even_{};
  CFontSetup* fontSize_ = nullptr;
  bool currentOdd_ = true;
  // The page style being edited, looked up again when it is written back.
  std::uint16_t key_ = 0;
  std::int32_t margins_[5] = {};  // top, bottom, left, right, centre at Get
  // The stored decorations' own distances at Get, by decoration index.
  std::int32_t storedMargin_[9] = {};
  std::int32_t storedOffset_[9] = {};
  struct AnchoredFrame {
    int decoration;
    std::int32_t frame;
  };
  std::vector<AnchoredFrame> anchored_;
};

const platform::UvraClassInfo& PageDecoSetupClassInfo();

}  // namespace mavo::ovmavo
