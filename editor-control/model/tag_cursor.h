#pragma once
// A cursor on the tags of one text store: binds the store by number, seeks a
// tag at a position and reads its kind, length and element type.

#include <cstdint>

#include "editor-control/model/model_object.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

class CTagCursor : public CModelObject {
 public:
  explicit CTagCursor(CDocumentModel* model) : model_(model) {}

  [[nodiscard]] int BindStore(std::uint16_t number);
  // 1 when the position lies in the store (a tag there or not), else 0.
  [[nodiscard]] int SeekTag(std::int32_t position);
  // -1 when no element header can be read at the cursor.
  [[nodiscard]] std::int32_t GetElementType() const;

  [[nodiscard]] std::int32_t Position() const { return position_; }
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }

 private:
  CDocumentModel* model_;
  CTextStore* store_ = nullptr;
  std::int32_t position_ = -1;
  std::int32_t kind_ = -1;
  std::int32_t length_ = 1;
};

}  // namespace mavo::ovmavo
