#pragma once
// IPageStyles: the named page styles of one style table, the document's
// (IDocument.PageStyles, kept by the document) or the system store's
// (ISystemFile.PageStyles, kept by the system-file object, which also reads
// and writes page-style files through it). One IPageStyle shows the style
// loaded last.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CPageStyle;
class CStyleFileTable;
class CStyleTable;

class CPageStyles final : public CDocumentChild {
 public:
  // Messages of the members (their texts are the host's).
  static constexpr std::int32_t kMessageStyleInUse = 0x01011261;
  static constexpr std::int32_t kMessageChangeRefused = 0x01011263;
  static constexpr std::int32_t kMessageSaveFailed = 0x0101126A;
  static constexpr std::int32_t kMessageSaveLocked = 0x0101126B;
  static constexpr std::int32_t kMessageLoadFailed = 0x0101126C;
  static constexpr std::int32_t kMessageOverlayNoPage = 0x010110A4;

  // The document's collection. Raises std::bad_alloc.
  explicit CPageStyles(const CVantorControl& control);
  // The system collection over a store and under an owner that both outlive
  // it until Detach.
  CPageStyles(const CVantorControl& control, CStyleFileTable& store, automation::CAutomationTarget& owner);
  ~CPageStyles() override;
  // The owner is going: the store and the owner are no longer reached.
  void Detach();
  [[nodiscard]] bool IsSystem() const { return system_; }
  [[nodiscard]] CPageStyle& Style() const { return *style_; }

  void MemberGetParent(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberGetNameList(Args& args, Value& result);
  void MemberGetPageStyleNamebyID(Args& args, Value& result);
  void MemberGetCaretPageStyleID(Args& args, Value& result);
  void MemberSetPageStylebyID(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberChange(Args& args, Value& result);
  void MemberRemove(Args& args, Value& result);
  void MemberRemoveAll(Args& args, Value& result);
  void MemberAddSysDoc(Args& args, Value& result);
  void MemberGetDocStyleFromFile(Args& args, Value& result);
  void MemberLoad(Args& args, Value& result);
  void MemberSave(Args& args, Value& result);
  // Marks a run of whole papers as an overlay; 0 or the message of the refusal.
  void MemberOverlayPageSet(Args& args, Value& result);

 private:
  // The table the collection lists: the document's, or the store.
  CStyleTable* Table() const;
  // The document page style in list form (document collection) or the file
  // record (system) into the page style object with key 0 and no name;
  // false when there is none.
  [[nodiscard]] bool LoadDocumentStyle();
  // The key of an index (from 1) or a name; false when none is there.
  [[nodiscard]] bool KeyOf(const Value& indexOrName, std::uint16_t& key) const;

  CPageStyle* style_ = nullptr;  // one reference
  CStyleFileTable* store_ = nullptr;
  automation::CAutomationTarget* owner_ = nullptr;
  bool system_ = false;
};

const platform::UvraClassInfo& PageStylesClassInfo();

}  // namespace mavo::ovmavo
