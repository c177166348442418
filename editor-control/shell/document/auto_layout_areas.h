#pragma once
// The document's postcard auto-layout areas (IAutoLayoutAreas): the card
// type, the layout status that the control mirrors into its status flags and
// the record number kept for the host. Made by the document on first request
// and kept by it.

#include <cstdint>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CAlAreas final : public CDocumentChild {
 public:
  static constexpr std::int32_t kFirstCardType = 301;
  static constexpr std::int32_t kLastCardType = 307;
  static constexpr std::int32_t kDefaultCardType = 302;
  static constexpr std::int32_t kNoCardType = -1;
  // Status bits and the status flags that follow them.
  static constexpr std::int32_t kStatusFirstPass = 0x10;
  static constexpr std::int32_t kStatusSecondPass = 0x20;
  static constexpr std::uint32_t kFlagFirstPass = 134;
  static constexpr std::uint32_t kFlagSecondPass = 135;

  explicit CAlAreas(const CVantorControl& control);

  [[nodiscard]] std::int32_t CardType() const { return cardType_; }
  // The status as stored, without the enable switch (read for printing).
  [[nodiscard]] std::int32_t RawStatus() const { return status_; }
  // Stores the status and mirrors it into the control's status flags.
  void ApplyStatus(std::int32_t value);

  void MemberGetCount(Args& args, Value& result);
  void MemberGetType(Args& args, Value& result);
  void MemberPutType(Args& args, Value& result);
  void MemberGetStatus(Args& args, Value& result);
  void MemberPutStatus(Args& args, Value& result);
  void MemberGetStatusEnable(Args& args, Value& result);
  void MemberPutStatusEnable(Args& args, Value& result);
  void MemberGetCurrentRecord(Args& args, Value& result);
  void MemberPutCurrentRecord(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  std::int32_t cardType_ = kDefaultCardType;
  std::int32_t status_ = 0;
  std::int32_t statusEnable_ = 1;
  std::int32_t currentRecord_ = 0;
};

const platform::UvraClassInfo& AutoLayoutAreasClassInfo();

}  // namespace mavo::ovmavo
