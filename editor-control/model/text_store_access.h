#pragma once
// A thin handle on one text by its TextId: reads and writes go straight to
// the text's store, paragraph records and tags through their helpers. Made
// by the document model's factory; owns its element and ruled-line readers.

#include <cstdint>
#include <memory>

#include "editor-control/model/model_object.h"
#include "editor-control/textstore/text_id.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CKeisenTags;
class CTextElements;
class CTextStore;
struct CharAttr;
struct PageControlHeader;

class CTextAccess : public CModelObject {
 public:
  ~CTextAccess() override;
  // Binds the store of the TextId; false when the text has none.
  [[nodiscard]] virtual bool Attach();
  CTextStore* GetStore() const { return store_; }
  const TextId& GetTextId() const { return id_; }

 protected:
  CTextAccess(CDocumentModel* model, const TextId& id) : model_(model), id_(id) {}

  CDocumentModel* model_;
  TextId id_;
  CTextStore* store_ = nullptr;
};

// Every operation answers 0 (or false) when no store is bound.
class CTextStoreAccess : public CTextAccess {
 public:
  CTextStoreAccess(CDocumentModel* model, const TextId& id);
  ~CTextStoreAccess() override;

  // Also rebinds the element and ruled-line readers when the store changed.
  [[nodiscard]] bool Attach() override;

  char16_t GetUnit(std::int32_t pos);
  [[nodiscard]] bool GetCharAttr(std::int32_t pos, CharAttr& out);
  [[nodiscard]] std::int32_t GetLength() const;
  [[nodiscard]] std::int32_t ReadUnitsAndCharAttrs(std::int32_t pos, std::int32_t n, char16_t* units, CharAttr* attrs);
  [[nodiscard]] std::int32_t ReadUnits(std::int32_t pos, std::int32_t n, char16_t* units);
  [[nodiscard]] std::int32_t ReadCharAttrs(std::int32_t pos, std::int32_t n, CharAttr* attrs);
  [[nodiscard]] std::int32_t InsertUnits(std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* attrs);
  [[nodiscard]] std::int32_t InsertUnitsDefault(std::int32_t pos, std::int32_t n, const char16_t* units);
  [[nodiscard]] std::int32_t DeleteUnits(std::int32_t pos, std::int32_t n);
  [[nodiscard]] std::int32_t WriteUnits(std::int32_t pos, std::int32_t n, const char16_t* units);
  [[nodiscard]] std::int32_t WriteCharAttrs(std::int32_t pos, std::int32_t n, const CharAttr* attrs);
  [[nodiscard]] std::int32_t WriteUnitsAndCharAttrs(std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* attrs);
  // old: the units replaced, clamped to the text; difference: new length minus old.
  [[nodiscard]] bool Replace(std::int32_t pos, std::int32_t& old, std::int32_t n, const char16_t* units, const CharAttr* attrs,
               std::int32_t& difference);
  [[nodiscard]] bool ReplaceDefault(std::int32_t pos, std::int32_t& old, std::int32_t n, const char16_t* units,
                      std::int32_t& difference);

  // Paragraph records of the paragraph starting at pos.
  [[nodiscard]] int ReadParagraphRecord(std::int32_t pos, std::uint16_t code, char16_t* dst, std::int32_t max, std::int32_t& count);
  [[nodiscard]] int ReadParagraphRecordWithCharAttrs(std::int32_t pos, std::uint16_t code, char16_t* dst, CharAttr* attrs,
                                       std::int32_t max, std::int32_t& count);
  [[nodiscard]] int SetParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t length, const char16_t* data,
                         const CharAttr* attrs, std::int32_t& delta);
  [[nodiscard]] int DeleteParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t& delta);
  [[nodiscard]] int DeleteParagraphBlock(std::int32_t pos, std::int32_t& length);
  [[nodiscard]] int SameParagraphRecords(std::int32_t pos1, std::int32_t pos2);
  // A copy of the paragraph's block inserted at `at`; length receives its units.
  [[nodiscard]] int CopyParagraphBlock(std::int32_t pos, std::int32_t at, std::int32_t& length, bool withoutText,
                         bool fixRecord32);

  // Ruled-line elements (type 48): the value is the 32-bit payload; the one
  // part holds the single unit 2. Length receives the units inserted or
  // deleted, 0 on failure (nothing stays inserted).
  static constexpr std::uint16_t kRuledLineType = 48;
  static constexpr std::uint32_t kRuledLineFlags = 0x100107;
  static constexpr std::uint32_t kRuledLineFlagsMarked = 0x120507;
  [[nodiscard]] int InsertRuledLineElement(std::int32_t pos, std::uint32_t value, std::int32_t& length, bool flag);
  // Next ruled-line element with that value from `from` up to `to` (-1: the
  // whole text); one exactly at `from` counts only with acceptAtFrom.
  [[nodiscard]] int FindRuledLineElement(std::int32_t from, std::int32_t to, std::uint32_t value, bool acceptAtFrom,
                           std::int32_t& pos);
  [[nodiscard]] int DeleteRuledLineElement(std::int32_t pos, std::int32_t& length);

  // Page control tags (kind 32); 0 when no tag is at pos.
  [[nodiscard]] int ReadPageControlTag(std::int32_t pos, PageControlHeader& out);
  [[nodiscard]] int ReadPageControlPayload(std::int32_t pos, std::int32_t offset, std::int32_t n, char16_t* dst);
  [[nodiscard]] int InsertPageControlTag(std::int32_t pos, std::uint16_t subtype, std::uint32_t value, std::uint16_t value16,
                           const char16_t* payload, std::int32_t n, std::int32_t& length);
  [[nodiscard]] int DeletePageControlTag(std::int32_t pos, std::int32_t& length);

  // Made on first use; null without a store.
  CTextElements* GetElements();
  CKeisenTags* GetKeisenTags();

 private:
  std::unique_ptr<CTextElements> elements_;
  std::unique_ptr<CKeisenTags> keisen_;
};

}  // namespace mavo::ovmavo
