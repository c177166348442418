#pragma once
// The document's page setup (IPageSetup): paper, margins, character grid,
// line breaking, footnote placement and print settings of the document page
// style. It keeps a working copy of that record, read again from the style
// table before every getter unless __Initialize holds it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFontSetup;
class CPageDecos;
class CStyleFileTable;
struct DocumentPageStyleRecord;

class CPageSetup final : public CDocumentChild {
 public:
  explicit CPageSetup(const CVantorControl& control);
  ~CPageSetup() override;

  // A getter of one value by its row in the getter table.
  template <int Row>
  void MemberGetRow(Args& args, Value& result);
  void MemberGetPaperName(Args& args, Value& result);
  void MemberGetHeadForbidden(Args& args, Value& result);
  void MemberGetTailForbidden(Args& args, Value& result);
  void MemberGetRegRecordStyle(Args& args, Value& result);
  void MemberPutRegRecordStyle(Args& args, Value& result);
  void MemberReflect(Args& args, Value& result);
  // The 52 values of the host's page-setup dialog into the working copy;
  // TRUE when it changed. Reflect stores it.
  void MemberSetDocumentStyle(Args& args, Value& result);
  void MemberGetStyleName(Args& args, Value& result);
  void MemberPutStyleName(Args& args, Value& result);
  void MemberInitialize(Args& args, Value& result);
  void MemberEnd(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);
  // __Font, FootnoteFont, PageNumberFont (0-2), __PageDecos (3).
  template <int Child>
  void MemberGetChild(Args& args, Value& result);
  void MemberGetPageNumberDecoration(Args& args, Value& result);
  void MemberPutPageNumberDecoration(Args& args, Value& result);
  void MemberGetInternalStyleData(Args& args, Value& result);
  void MemberPutInternalStyleData(Args& args, Value& result);
  void MemberSetDocumentFootNote(Args& args, Value& result);
  void MemberSetDocumentOption(Args& args, Value& result);
  void MemberGetItemValue(Args& args, Value& result);
  void MemberPutItemValue(Args& args, Value& result);

  // Makes this object a system page setup: the entry `name` of a page-setup
  // file's document styles (the store outlives the object; its owner, the
  // system-file object, lets go of it last). Without `existing` a new entry
  // of the built-in page part is added first. 0, or the message the maker
  // raises: 0x010109F7 the name exists, 0x010109FA no memory.
  [[nodiscard]] std::int32_t InitSystemSetup(CStyleFileTable& store, std::u16string_view name, bool existing);
  [[nodiscard]] bool IsSystemSetup() const { return store_ != nullptr; }
  [[nodiscard]] bool IsDeleted() const { return deleted_; }
  // Its collection let go of it: it no longer reaches the store.
  void MarkDeleted() { deleted_ = true; }
  // A system page setup's entry name.
  [[nodiscard]] const std::u16string& SystemName() const { return name_; }

  // The children (tests read them after __Initialize).
  enum FontChild { kBodyFont, kFootnoteFont, kPageNumberFont, kFontChildren };
  [[nodiscard]] CFontSetup& Font(int which) const { return *fonts_[which]; }
  [[nodiscard]] CPageDecos& Decos() const { return *decos_; }

 private:
  // Three font setups, then the decorations; raises std::bad_alloc after
  // releasing what was made.
  void CreateChildren(const CVantorControl& control);
  void ReleaseChildren();
  // The children from the working copy.
  void LoadChildren(const DocumentPageStyleRecord& record);
  // The body, footnote and page-number fonts of the children into a record.
  void StoreChildFonts(DocumentPageStyleRecord& record) const;
  // A fresh copy of the owner's record (the document page style, or the
  // system page setup's entry); false when there is none.
  [[nodiscard]] bool LoadRecord(DocumentPageStyleRecord& out);
  // The record into its owner; false when the owner refuses it.
  [[nodiscard]] bool StoreRecord(const DocumentPageStyleRecord& record);
  // The page-number text of a record's decoration 0 (its default text made
  // first when the document has not asked for it yet).
  [[nodiscard]] std::u16string PageNumberText(const DocumentPageStyleRecord& record);

  // Stores record as the document page style and lays out again; 0, or
  // 0x010109C5 when the store fails.
  [[nodiscard]] std::int32_t ApplyRecord(const DocumentPageStyleRecord& record);
  // The working copy, reloaded from the style table unless held; null when
  // the document has no style table.
  const DocumentPageStyleRecord* Working();

  CStyleFileTable* store_ = nullptr;  // a system page setup's; observed
  std::u16string name_;
  bool deleted_ = false;
  CFontSetup* fonts_[kFontChildren] = {};
  CPageDecos* decos_ = nullptr;
  std::unique_ptr<DocumentPageStyleRecord> working_;
  bool hold_ = false;
};

const platform::UvraClassInfo& PageSetupClassInfo();

// Sets the control's status flag 67 while the paper of a printer block lies
// landscape, clears it otherwise (the print manager's paper information).
void UpdatePaperFlag(CVantorControl& control, const std::uint8_t* printerBlock);

}  // namespace mavo::ovmavo
