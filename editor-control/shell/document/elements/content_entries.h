#pragma once
// The contents material of the document: IContentEntries (the headings of
// the main text, made by the document on first request) and its six contents
// formats IContentFormats / IContentFormat, plain values kept for the caller
// and not stored in the document.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/editing/content_table.h"
#include "editor-control/shell/document/children/document_child.h"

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
  // The values as the table of contents reads them.
  void ReadFormat(ContentLevelFormat& out) const;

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
  void MemberNewEnum(Args& args, Value& result);
  [[nodiscard]] std::uint32_t EnumCount() const { return kLevels; }
  CContentFormat* EnumItem(std::uint32_t i) const { return GetFormat(static_cast<std::int32_t>(i) + 1); }
  // Level 1-6; null for another.
  CContentFormat* GetFormat(std::int32_t level) const {
    return level >= 1 && level <= kLevels ? formats_[level - 1] : nullptr;
  }

 private:
  CContentFormat* formats_[kLevels] = {};
};

// One heading of the main text as the contents list hands it out.
class CContentEntry final : public CDocumentChild {
 public:
  CContentEntry(const CVantorControl& control, ContentEntryLine line);
  const ContentEntryLine& Line() const { return line_; }

  void MemberGetString(Args& args, Value& result);
  void MemberGetPageNumber(Args& args, Value& result);
  void MemberGetLevel(Args& args, Value& result);

 private:
  ContentEntryLine line_;
};

// The entries a table of contents is built from: the headings of the main
// text, walked afresh at every Count and Item.
class CContentEntries final : public CDocumentChild, public ContentTableSource {
 public:
  explicit CContentEntries(const CVantorControl& control);
  ~CContentEntries() override;

  void MemberGetContentFormats(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  // The list made again from the paragraphs of the main text.
  void BuildEntries();
  // The enumerator's view: the list of the last build.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(entries_.size()); }
  CContentEntry* EnumItem(std::uint32_t i) const { return i < entries_.size() ? entries_[i] : nullptr; }

  // ---- ContentTableSource: a table asks for the entries as the document
  // stands, whatever a script read before.
  [[nodiscard]] std::int32_t CountContentEntries() override;
  [[nodiscard]] bool ReadContentEntry(std::int32_t index, ContentEntryLine& out) override;
  [[nodiscard]] bool ReadContentFormat(std::int32_t level, ContentLevelFormat& out) override;

 private:
  // Made with its six formats on first use; null when memory ran out.
  CContentFormats* Formats();
  void ReleaseEntries();

  CContentFormats* formats_ = nullptr;  // one reference, made on the first request
  std::vector<CContentEntry*> entries_;  // one reference each
};

// Parent of the formats: the document's contents-entries object.
void AnswerContentEntries(const CDocumentChild& child, automation::MacroValue& result);

const platform::UvraClassInfo& ContentEntriesClassInfo();
const platform::UvraClassInfo& ContentEntryClassInfo();
const platform::UvraClassInfo& ContentFormatsClassInfo();
const platform::UvraClassInfo& ContentFormatClassInfo();

}  // namespace mavo::ovmavo
