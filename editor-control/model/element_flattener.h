#pragma once
// Takes the markup out of a text and keeps what a reader sees: elements go,
// the parts that carry visible text stay as plain text, every other tag
// (paragraph blocks, page controls, ruled lines) goes whole. Each deletion
// goes through the store, so the undo log can give the markup back.

#include <cstdint>
#include <memory>

#include "editor-control/textstore/text_id.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CTextElements;
class CTextStore;

class CElementFlattener {
 public:
  CElementFlattener();
  ~CElementFlattener();
  CElementFlattener(const CElementFlattener&) = delete;
  CElementFlattener& operator=(const CElementFlattener&) = delete;

  void Init(CDocumentModel* model) { model_ = model; }
  // Another store forgets the element reader; the position goes to 0.
  void SetStore(CTextStore* store);
  // False for a position outside the text (the end unit included).
  [[nodiscard]] bool SetPosition(std::int32_t pos);
  [[nodiscard]] std::int32_t Position() const { return pos_; }
  // To the next tag at or after the position, which is then read; false
  // when no tag stands before the end unit.
  [[nodiscard]] bool NextTag();
  // Reads the tag at the position; false when none stands there.
  [[nodiscard]] bool ParseTag();
  [[nodiscard]] bool AtTag() const { return atTag_; }
  [[nodiscard]] std::int32_t TagLength() const { return tagLength_; }
  // -1 when the position holds no tag.
  [[nodiscard]] int TagKind() const { return tagKind_; }
  // Removes the tag at the position; the position stays, so that tags in
  // text an element kept are found next. False when the tag cannot be read
  // or a deletion fails.
  [[nodiscard]] bool Flatten();
  // Every tag of the model's text; false when a removal fails.
  [[nodiscard]] bool FlattenAll(const TextId& text);
  // The same for the store set.
  [[nodiscard]] bool FlattenAll();

 private:
  [[nodiscard]] bool Delete(std::int32_t pos, std::int32_t count);
  CTextElements& Elements();

  CDocumentModel* model_ = nullptr;
  CTextStore* store_ = nullptr;
  std::unique_ptr<CTextElements> elements_;
  std::int32_t pos_ = 0;
  bool atTag_ = false;
  std::int32_t tagLength_ = 0;
  int tagKind_ = -1;
};

}  // namespace mavo::ovmavo
