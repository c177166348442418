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

class CTextAccess : public CModelObject {
 public:
  ~CTextAccess() override;
  // Binds the store of the TextId; false when the text has none.
  virtual bool Attach();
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
  bool Attach() override;

  char16_t GetUnit(std::int32_t pos);
  bool GetCharAttr(std::int32_t pos, CharAttr& out);
  std::int32_t GetLength() const;
  std::int32_t ReadUnitsAndCharAttrs(std::int32_t pos, std::int32_t n, char16_t* units, CharAttr* attrs);
  std::int32_t ReadUnits(std::int32_t pos, std::int32_t n, char16_t* units);
  std::int32_t ReadCharAttrs(std::int32_t pos, std::int32_t n, CharAttr* attrs);
  std::int32_t InsertUnits(std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* attrs);
  std::int32_t InsertUnitsDefault(std::int32_t pos, std::int32_t n, const char16_t* units);
  std::int32_t DeleteUnits(std::int32_t pos, std::int32_t n);
  std::int32_t WriteUnits(std::int32_t pos, std::int32_t n, const char16_t* units);
  std::int32_t WriteCharAttrs(std::int32_t pos, std::int32_t n, const CharAttr* attrs);

  // Paragraph records of the paragraph starting at pos.
  int ReadParagraphRecord(std::int32_t pos, std::uint16_t code, char16_t* dst, std::int32_t max, std::int32_t& count);
  int SetParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t length, const char16_t* data,
                         const CharAttr* attrs, std::int32_t& delta);
  int DeleteParagraphRecord(std::int32_t pos, std::uint16_t code, std::int32_t& delta);
  int DeleteParagraphBlock(std::int32_t pos, std::int32_t& length);
  int SameParagraphRecords(std::int32_t pos1, std::int32_t pos2);

  // Made on first use; null without a store.
  CTextElements* GetElements();
  CKeisenTags* GetKeisenTags();

 private:
  std::unique_ptr<CTextElements> elements_;
  std::unique_ptr<CKeisenTags> keisen_;
};

}  // namespace mavo::ovmavo
