#pragma once
// A read-only cursor over one text store, item by item: a plain unit, an
// embedded tag, or an inline element with its parts. The exporters step
// with it and find paragraph boundaries, paragraph-record blocks,
// page-control and ruled-line tags without reading the tag formats. A stack
// of saved positions lets a caller enter a structure and come back.

#include <cstdint>
#include <memory>
#include <vector>

namespace mavo::ovmavo {

class CDocumentModel;
class CTextElements;
class CTextStore;

class CTextItemWalker {
 public:
  static constexpr std::uint16_t kNoKind = 0xFFFF;
  static constexpr std::uint16_t kNoElement = 0xFFFF;
  static constexpr std::uint16_t kNoControl = 255;

  // Neither is owned; the model may be null for a store of no document.
  CTextItemWalker(CTextStore& store, CDocumentModel* model);
  virtual ~CTextItemWalker();
  CTextItemWalker(const CTextItemWalker&) = delete;
  CTextItemWalker& operator=(const CTextItemWalker&) = delete;

  // 0 and the cursor kept for a position outside 0 .. length - 1.
  [[nodiscard]] int SetPosition(std::int32_t position);
  [[nodiscard]] std::int32_t GetPosition() const { return position_; }
  [[nodiscard]] int MoveNext();

  [[nodiscard]] bool IsTag() const { return isTag_; }
  [[nodiscard]] std::uint16_t GetTagKind() const { return tagKind_; }
  [[nodiscard]] std::uint16_t GetUnitCode() const { return unit_; }
  [[nodiscard]] std::int32_t GetItemLength() const { return itemLength_; }
  [[nodiscard]] std::int32_t GetPayloadLength() const { return payloadLength_; }
  [[nodiscard]] std::uint16_t GetElementType() const { return elementType_; }
  [[nodiscard]] std::uint16_t GetControlSubtype() const { return controlSubtype_; }
  [[nodiscard]] std::int32_t GetControlValue() const { return controlValue_; }

  [[nodiscard]] bool IsBreakUnit() const;
  [[nodiscard]] bool IsPageBreakUnit() const;
  [[nodiscard]] bool IsParaRecordTag() const;
  [[nodiscard]] bool IsPageControlTag() const;
  [[nodiscard]] bool IsRuledLineTag() const;
  [[nodiscard]] bool IsElementTag() const;
  [[nodiscard]] bool IsElementOfType48() const;

  // Step on until the item is of the kind (1) or the text ends (0); the
  // item at the start is not looked at.
  [[nodiscard]] int FindNextParaRecordTag();
  [[nodiscard]] int FindNextPageBreak();
  [[nodiscard]] int FindNextRuledLineTag();
  // To the first item of the next paragraph, or of the next block (a
  // paragraph-record or page-control tag stops the walk on it).
  [[nodiscard]] int MoveToNextParagraph();
  [[nodiscard]] int MoveToNextBlock();

  [[nodiscard]] int PushPosition();
  [[nodiscard]] int PopPosition();

 private:
  [[nodiscard]] int Interpret();
  template <typename Test>
  [[nodiscard]] int FindNext(Test test);
  // After a break unit: a plain unit is the paragraph's first; a closing
  // tag (by its kind or by its unit code) is stepped over first.
  [[nodiscard]] int StepPastBreak(bool byUnitCode);

  CTextStore& store_;
  CDocumentModel* model_;
  std::unique_ptr<CTextElements> elements_;
  std::int32_t position_ = 0;
  std::uint16_t unit_ = 0;
  bool isTag_ = false;
  std::uint16_t tagKind_ = kNoKind;
  std::uint16_t elementType_ = kNoElement;
  std::int32_t itemLength_ = 0;
  std::int32_t payloadLength_ = 0;
  std::uint16_t controlSubtype_ = kNoControl;
  std::int32_t controlValue_ = 0;
  std::vector<std::int32_t> stack_;
};

}  // namespace mavo::ovmavo
