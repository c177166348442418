#pragma once
// IPageDecos / IPageDeco: the nine page decorations of a page setup (0 the
// page number; 1-2 head, 3-4 right, 5-6 foot, 7-8 left, odd page first) as
// copies edited one by one and written back into a record by the owner's
// whole-setup operation. The owner keeps the collection for its own life.

#include <array>
#include <cstdint>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CPageDeco final : public CDocumentChild {
 public:
  CPageDeco(const CVantorControl& control, automation::CAutomationTarget* owner);
  void DetachOwner() { owner_ = nullptr; }

  // 0 off, else the side + 1 (1 head, 2 foot, 3 left, 4 right).
  std::int16_t position = 0;
  std::int16_t alignment = 0;
  std::int16_t deal = 0;
  std::int16_t numeralType = 0;
  std::int16_t oddEven = 0;
  std::int32_t initNumber = 0;
  std::int32_t margin = 0;  // hundredths of a millimetre
  PageDecorationEntry entry{};

  void MemberGetParent(Args& args, Value& result);
  template <int Field>
  void MemberGetShort(Args& args, Value& result);
  template <int Field>
  void MemberPutShort(Args& args, Value& result);
  void MemberGetMargin(Args& args, Value& result);
  void MemberPutMargin(Args& args, Value& result);
  void MemberGetInitNumber(Args& args, Value& result);
  void MemberPutInitNumber(Args& args, Value& result);

 private:
  automation::CAutomationTarget* owner_;
};

class CPageDecos final : public CDocumentChild {
 public:
  static constexpr std::int16_t kCount = kDecorationCount;

  // Makes the nine decorations; raises std::bad_alloc after releasing them.
  CPageDecos(const CVantorControl& control, automation::CAutomationTarget* owner);
  ~CPageDecos() override;
  void DetachOwner() { owner_ = nullptr; }

  // The decorations of a record with its top, bottom and left margins.
  void LoadFromRecord(const PageDecorationEntry (&entries)[kDecorationCount], std::int32_t top,
                      std::int32_t bottom, std::int32_t left);
  // Decorations first..last into the record's entries; the foot and left
  // ones stand at the least margin the layout allows (leastBottom,
  // leastLeft) with their distance from the record's new bottom or left
  // margin as the offset.
  void WriteIntoRecord(PageDecorationEntry (&entries)[kDecorationCount], int first, int last,
                       std::int32_t leastBottom, std::int32_t leastLeft, std::int32_t bottom,
                       std::int32_t left) const;
  CPageDeco& Deco(int index) const { return *decos_[static_cast<std::size_t>(index)]; }

  std::int16_t oddEven = 0;

  void MemberGetParent(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberGetOddEven(Args& args, Value& result);
  void MemberPutOddEven(Args& args, Value& result);

 private:
  std::array<CPageDeco*, kDecorationCount> decos_{};
  automation::CAutomationTarget* owner_;
};

const platform::UvraClassInfo& PageDecoClassInfo();
const platform::UvraClassInfo& PageDecosClassInfo();

}  // namespace mavo::ovmavo
