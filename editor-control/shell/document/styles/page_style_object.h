#pragma once
// IPageStyle: a read-only view of one named page style (or the document page
// style in list form) with its font and decorations. A page-style collection
// owns exactly one and loads into it whatever Item, SetPageStylebyID or Add
// asked for last.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFontSetup;
class CPageDecos;
struct DocumentPageStyleRecord;
struct PageStyleRecord;

class CPageStyle final : public CDocumentChild {
 public:
  // Raises std::bad_alloc after releasing what was made.
  explicit CPageStyle(const CVantorControl& control);
  ~CPageStyle() override;

  // The record and key shown from now on; the font and decorations follow it.
  void Load(const PageStyleRecord& record, std::uint16_t key);
  // Like Load, keeping key and name (SetPageStylebyID).
  void LoadRecordOnly(const PageStyleRecord& record);
  void SetName(std::u16string name) { name_ = std::move(name); }
  void SetKey(std::uint16_t key) { key_ = key; }
  [[nodiscard]] const std::u16string& Name() const { return name_; }
  [[nodiscard]] std::uint16_t Key() const { return key_; }
  [[nodiscard]] const PageStyleRecord& Record() const { return *record_; }
  [[nodiscard]] PageStyleRecord& Record() { return *record_; }
  [[nodiscard]] CFontSetup& Font() const { return *font_; }
  [[nodiscard]] CPageDecos& Decos() const { return *decos_; }
  // The record a system collection read with GetDocStyleFromFile; null before.
  [[nodiscard]] PageStyleRecord* FileRecord() const { return fileRecord_.get(); }
  PageStyleRecord& MakeFileRecord();
  // The record as it holds on a page: the document page style with the
  // record's set fields over it; false without a style table.
  [[nodiscard]] bool Effective(DocumentPageStyleRecord& out) const;
  // The font and decorations from the record.
  void ReloadChildren();

  template <int Row>
  void MemberGetRow(Args& args, Value& result);
  void MemberGetFont(Args& args, Value& result);
  void MemberGetPageDecos(Args& args, Value& result);
  void MemberGetStyleId(Args& args, Value& result);
  void MemberGetStyleName(Args& args, Value& result);
  void MemberGetPaperName(Args& args, Value& result);

 private:
  std::u16string name_;
  std::unique_ptr<PageStyleRecord> record_;
  std::uint16_t key_ = 0;
  CFontSetup* font_ = nullptr;
  CPageDecos* decos_ = nullptr;
  std::unique_ptr<PageStyleRecord> fileRecord_;
};

const platform::UvraClassInfo& PageStyleClassInfo();

}  // namespace mavo::ovmavo
