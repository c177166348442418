#pragma once
// IFont: the four fonts (Japanese, kana, roman, numeric), size and ratios of
// one font choice of a page setup (body, footnotes, page numbers). It holds
// copies its owner fills from a record and reads back when the whole setup
// is written; the owner keeps it for its own life.

#include <cstdint>
#include <string_view>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFontTable;

class CFontSetup final : public CDocumentChild {
 public:
  static constexpr std::int32_t kSizeUnset = 0x7FFFFFFF;
  static constexpr std::int32_t kRatioUnset = 655350;
  static constexpr int kFontSlots = 4;
  static constexpr int kRatioScale = 10;  // the ratios are kept in tenths of a percent

  CFontSetup(const CVantorControl& control, automation::CAutomationTarget* owner);
  // The owner is going: Parent answers Empty from then on.
  void DetachOwner() { owner_ = nullptr; }

  // Takes the document's font table from now on and the four numbers; the
  // owner sets size and ratios itself.
  void Initialize(const std::uint16_t (&fonts)[kFontSlots]);
  // A name's number for kind 1-5 (Japanese, kana, roman, numeric, any); false
  // without a font table or when nothing suits.
  [[nodiscard]] bool Lookup(std::u16string_view name, int kind, std::uint16_t& out);

  std::uint16_t fonts[kFontSlots] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  std::int32_t size = kSizeUnset;          // hundredths of a millimetre
  std::int32_t verticalRatio = kRatioUnset;  // tenths of a percent
  std::int32_t horizontalRatio = kRatioUnset;

  // Any record that holds the four fonts, a size and two ratios (percent)
  // under the format's names: a body, a format part, a decoration.
  template <class T>
  void LoadFrom(const T& t) {
    const std::uint16_t ids[kFontSlots] = {t.JapaneseFont, t.KanaFont, t.RomanFont, t.NumericFont};
    Initialize(ids);
    size = t.CharSize;
    verticalRatio = t.CharVRatio * kRatioScale;
    horizontalRatio = t.CharHRatio * kRatioScale;
  }
  template <class T>
  void StoreInto(T& t) const {
    t.JapaneseFont = fonts[0];
    t.KanaFont = fonts[1];
    t.RomanFont = fonts[2];
    t.NumericFont = fonts[3];
    t.CharSize = size;
    t.CharVRatio = static_cast<std::uint16_t>(verticalRatio / kRatioScale);
    t.CharHRatio = static_cast<std::uint16_t>(horizontalRatio / kRatioScale);
  }

  void MemberGetParent(Args& args, Value& result);
  template <int Slot>
  void MemberGetFontName(Args& args, Value& result);
  template <int Slot>
  void MemberPutFontName(Args& args, Value& result);
  void MemberGetSize(Args& args, Value& result);
  void MemberPutSize(Args& args, Value& result);
  template <bool Vertical>
  void MemberGetRatio(Args& args, Value& result);
  template <bool Vertical>
  void MemberPutRatio(Args& args, Value& result);

 private:
  // The document's font table once Initialize has given it; else null.
  CFontTable* FontTable() const;

  automation::CAutomationTarget* owner_;
  bool hasFontTable_ = false;
};

const platform::UvraClassInfo& FontSetupClassInfo();

}  // namespace mavo::ovmavo
