#pragma once
// The contents material of the document: IContentEntries (the headings of
// the main text, made by the document on first request) and its six contents
// formats IContentFormats / IContentFormat, plain values kept for the caller
// and not stored in the document.

#include <cstdint>
#include <string>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CContentFormats;

class CContentFormat final : public CDocumentChild {
 public:
  // The 32-bit values in member order after DisplayContent and before ParagraphStyle.
  enum Value32 {
    kDisplayContent,
    kPageNumberPosition,
    kPageNumberSize,
    kRightSpace,
    kLeaderKind,
    kLeaderColor,
    kLeaderPosition,
    kValueCount
  };

  CContentFormat(const CVantorControl& control, std::int32_t level);
  [[nodiscard]] std::int32_t Level() const { return level_; }

  template <int K>
  void MemberGetValue(Args& args, Value& result);
  template <int K>
  void MemberPutValue(Args& args, Value& result);
  void MemberGetParagraphStyle(Args& args, Value& result);
  void MemberPutParagraphStyle(Args& args, Value& result);

 private:
  std::int32_t level_;
  std::int32_t values_[kValueCount] = {};
  std::u16string paragraphStyle_;
};

class CContentFormats final : public CDocumentChild {
 public:
  static constexpr std::int32_t kLevels = 6;

  // Makes the six formats; raises std::bad_alloc (after releasing what was made).
  explicit CContentFormats(const CVantorControl& control);
  ~CContentFormats() override;

  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);

 private:
  CContentFormat* formats_[kLevels] = {};
};

class CContentEntries final : public CDocumentChild {
 public:
  explicit CContentEntries(const CVantorControl& control);
  ~CContentEntries() override;

  void MemberGetContentFormats(Args& args, Value& result);

 private:
  CContentFormats* formats_ = nullptr;  // one reference, made on the first request
};

// Parent of the formats: the document's contents-entries object.
void AnswerContentEntries(const CDocumentChild& child, automation::MacroValue& result);

const platform::UvraClassInfo& ContentEntriesClassInfo();
const platform::UvraClassInfo& ContentFormatsClassInfo();
const platform::UvraClassInfo& ContentFormatClassInfo();

}  // namespace mavo::ovmavo
