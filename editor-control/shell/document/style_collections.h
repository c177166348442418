#pragma once
// The document's collections over its style table: IStyleFormats (the named
// style formats, or in the rank kind the seven rank paragraph formats) and
// INumberingFormats (the numbering levels). Each reads the table afresh at
// every call.

#include <cstdint>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CStyleTable;

class CStyleFormats final : public CDocumentChild {
 public:
  enum Kind { kKindDocument = 0, kKindSystemFile = 1, kKindRank = 2 };
  static constexpr std::int16_t kRankCount = 7;

  CStyleFormats(const CVantorControl& control, Kind kind);
  Kind GetKind() const { return kind_; }

  void MemberGetCount(Args& args, Value& result);
  void MemberGetNameList(Args& args, Value& result);
  void MemberGetFileName(Args& args, Value& result);
  void MemberSave(Args& args, Value& result);
  void MemberUnLock(Args& args, Value& result);

 private:
  Kind kind_;
};

class CNumberingFormat;

class CNumberingFormats final : public CDocumentChild {
 public:
  // Levels of the numbering format table.
  static constexpr std::int16_t kLevelCount = 14;
  // The Value put's magic number that applies the levels to the text at once.
  static constexpr std::int32_t kApplyValue = 7;

  explicit CNumberingFormats(const CVantorControl& control);
  ~CNumberingFormats() override;

  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberGetCurrentIndex(Args& args, Value& result);
  void MemberPutCurrentIndex(Args& args, Value& result);
  void MemberGetReferStyleName(Args& args, Value& result);
  void MemberPutReferStyleName(Args& args, Value& result);
  void MemberPutValue(Args& args, Value& result);
  // Makes sure the numbering table exists, then TRUE.
  void MemberGetInitialized(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  std::int16_t currentIndex_ = 1;
  // The level objects Item hands out, made on first asking.
  CNumberingFormat* levels_[kLevelCount] = {};
};

// One level of the numbering formats of the text that holds the caret.
class CNumberingFormat final : public CDocumentChild {
 public:
  CNumberingFormat(const CVantorControl& control, std::int16_t level);

  void MemberGetFormat(Args& args, Value& result);
  void MemberPutFormat(Args& args, Value& result);
  void MemberGetParentNumber(Args& args, Value& result);
  void MemberPutParentNumber(Args& args, Value& result);
  void MemberGetStyleName(Args& args, Value& result);
  void MemberPutStyleName(Args& args, Value& result);

 private:
  std::int16_t level_;  // 0-based
};

// The style table of the control's document model; null without one.
CStyleTable* DocumentStyleTable(const CDocumentChild& child);

const platform::UvraClassInfo& StyleFormatsClassInfo();
const platform::UvraClassInfo& NumberingFormatsClassInfo();
const platform::UvraClassInfo& NumberingFormatClassInfo();

}  // namespace mavo::ovmavo
