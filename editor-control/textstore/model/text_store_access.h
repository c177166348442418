#pragma once
// A thin handle on one text by its TextId: reads and writes go straight to
// the text's store. Made by the document model's factory.

#include <cstdint>

#include "editor-control/textstore/model/model_object.h"
#include "editor-control/textstore/model/text_id.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

class CTextAccess : public CModelObject {
 public:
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

class CTextStoreAccess : public CTextAccess {
 public:
  CTextStoreAccess(CDocumentModel* model, const TextId& id) : CTextAccess(model, id) {}

  char16_t GetUnit(std::int32_t pos);
  std::int32_t GetLength() const;
  std::int32_t ReadUnits(std::int32_t pos, std::int32_t n, char16_t* units);
  std::int32_t InsertUnitsDefault(std::int32_t pos, std::int32_t n, const char16_t* units);
  std::int32_t DeleteUnits(std::int32_t pos, std::int32_t n);
};

}  // namespace mavo::ovmavo
