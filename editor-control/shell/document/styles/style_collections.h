#pragma once
// The document's collections over its style table: IStyleFormats (the named
// style formats, or in the rank kind the seven rank paragraph formats) and
// INumberingFormats (the numbering levels). Each reads the table afresh at
// every call; the style format objects a collection hands out it keeps in
// its child list.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CStyleEntry;
class CStyleFileTable;
class CStyleFormat;
class CStyleTable;

class CStyleFormats final : public CDocumentChild {
 public:
  enum Kind { kKindDocument = 0, kKindSystemFile = 1, kKindRank = 2 };
  static constexpr std::int16_t kRankCount = 7;
  // Result codes.
  static constexpr std::int32_t kAddRefused = 0x01011290;
  static constexpr std::int32_t kAddRefusedInFile = 0x0101128F;
  static constexpr std::int32_t kLoadRefused = 0x01011291;
  static constexpr std::int32_t kNoFormatsInFile = 0x0101116E;
  static constexpr std::int32_t kFileNotRead = 0x01011297;

  CStyleFormats(const CVantorControl& control, Kind kind);
  // The system-file kind over the style table of a style file; both the
  // table and the parent outlive the collection's use.
  CStyleFormats(const CVantorControl& control, CStyleFileTable& table, automation::CAutomationTarget& parent);
  ~CStyleFormats() override;
  Kind GetKind() const { return kind_; }

  // The child for an entry, found by key (and brought up to date) or made;
  // null when it cannot be made.
  CStyleFormat* FindOrCreateChild(const CStyleEntry& entry);
  // The child at a list index, brought up to date from the table; null for
  // an empty slot or an index past the list.
  CStyleFormat* GetChildAt(std::size_t index);
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  // Drops the first child with the key from the list.
  void RemoveChild(std::uint16_t key);
  // Drops every child; a child a macro holds goes on with its copy.
  void ReleaseChildren();
  // The rank kind starts with seven empty slots; the others with none.
  void ResetRankSlots();
  // The style file's table of the system-file kind; null in the other kinds
  // and once the system-file object let go of it.
  CStyleFileTable* FileTable() const { return fileTable_; }
  // The system-file object's table goes: the collection and its children
  // answer Empty from then on.
  void DetachFileTable();

  void MemberGetParent(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  void MemberGetNameList(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberLoad(Args& args, Value& result);
  void MemberGetFileName(Args& args, Value& result);
  void MemberSave(Args& args, Value& result);
  void MemberUnLock(Args& args, Value& result);

 private:
  // The table the kind works on; null when the document is gone.
  CStyleTable* Table() const;
  CStyleFormat* MakeChild(const CStyleEntry& entry);
  [[nodiscard]] std::int32_t LoadIntoFile(const std::u16string& name, const std::u16string* password);
  [[nodiscard]] std::int32_t LoadIntoDocument(const std::u16string& name, const std::u16string* password);

  Kind kind_;
  CStyleFileTable* fileTable_ = nullptr;
  automation::CAutomationTarget* parentObject_ = nullptr;
  std::vector<CStyleFormat*> children_;  // one reference each; empty slots only in the rank kind
  std::u16string fileName_;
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
  void MemberNewEnum(Args& args, Value& result);
  // The object of level index (1 to Count), made on first asking; null
  // outside the levels or when it cannot be made.
  CNumberingFormat* Level(std::int32_t index);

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

// The style format objects the document's collections handed out belonged to
// contents that are gone: the collections let go of them.
void ReleaseStyleFormatObjects(CVantorDocument& document);

// The style table of the control's document model; null without one.
CStyleTable* DocumentStyleTable(const CDocumentChild& child);

const platform::UvraClassInfo& StyleFormatsClassInfo();
const platform::UvraClassInfo& NumberingFormatsClassInfo();
const platform::UvraClassInfo& NumberingFormatClassInfo();

}  // namespace mavo::ovmavo
