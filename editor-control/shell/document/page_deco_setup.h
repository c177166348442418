#pragma once
// The document's page decoration setup (IPageDecoSetup): the flag word that
// the header-and-footer dialog reads and sets, and the slots of the side
// decorations and the font object, which Get fills from a page style. Made by
// the document on first request and kept by it.

#include <cstdint>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CPageDecoMan final : public CDocumentChild {
 public:
  // Bits of the flag word.
  static constexpr std::uint32_t kOddEven = 1u << 0;
  static constexpr std::uint32_t kDeal = 1u << 1;
  static constexpr int kMarginUnitShift = 12;
  static constexpr int kCharSizeUnitShift = 16;
  static constexpr std::uint32_t kUnitMask = 0xF;

  explicit CPageDecoMan(const CVantorControl& control);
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
  // Head, Foot, Left, Right and FontSize: empty until Get has loaded a page style.
  void MemberNotLoaded(Args& args, Value& result);

 private:
  std::uint32_t flags_ = 0;
};

const platform::UvraClassInfo& PageDecoSetupClassInfo();

}  // namespace mavo::ovmavo
