#pragma once
// IHeaderSetup: one side decoration (head, foot, left or right of odd or
// even pages) as the header-and-footer dialog edits it: shown or not, its
// margin with the limits allowed, and its text as left, centre and right
// parts. Made in eights by the page decoration setup, which loads and
// writes them.

#include <cstdint>
#include <optional>
#include <string>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CTextStore;
struct DecoAttributes;

class CHeaderSetup final : public CDocumentChild {
 public:
  enum Part { kLeft, kCenter, kRight, kPartCount };
  enum Alignment : std::int32_t { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

  explicit CHeaderSetup(const CVantorControl& control);

  std::int32_t visible = 0;
  std::int32_t margin = 0;  // hundredths of a millimetre
  std::int32_t offset = 0;
  std::int32_t minimum[2] = {};
  std::int32_t maximum[2] = {};
  std::int32_t alignment = kAlignLeft;
  std::optional<std::u16string> texts[kPartCount];

  // The decoration's text split into parts (see the parsing rule in the
  // .cpp); an empty store loads three null parts. False when it is missing.
  [[nodiscard]] bool LoadText(std::uint16_t storeNumber, std::int32_t storedAlignment);
  [[nodiscard]] int PartCount() const;
  // The parts into the decoration's store with separators between them, the
  // characters with the attributes, field codes made fields; the alignment
  // follows what was written. False when the store refuses.
  [[nodiscard]] bool Store(std::uint16_t storeNumber, const DecoAttributes& attributes);
  // The texts, visibility, margin and alignment of another side.
  void CopyFrom(const CHeaderSetup& other);
  // The whole-millimetre limit rounded up, as the dialog shows it.
  [[nodiscard]] static double WholeMillimetresUp(std::int32_t hundredths);

  void MemberGetVisible(Args& args, Value& result);
  void MemberPutVisible(Args& args, Value& result);
  void MemberGetMargin(Args& args, Value& result);
  void MemberPutMargin(Args& args, Value& result);
  template <int P>
  void MemberGetText(Args& args, Value& result);
  template <int P>
  void MemberPutText(Args& args, Value& result);
  // mode non-zero: the second pair of limits.
  void MemberGetMarginMax(Args& args, Value& result);
  void MemberGetMarginMin(Args& args, Value& result);

 private:
  [[nodiscard]] CTextStore* StoreOf(std::uint16_t number) const;
};

const platform::UvraClassInfo& HeaderSetupClassInfo();

}  // namespace mavo::ovmavo
