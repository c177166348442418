#pragma once
// The document's postcard auto-layout areas (IAutoLayoutAreas): the card
// type, the areas with their items, the layout status that the control
// mirrors into its status flags and the record number kept for the host.
// Made by the document on first request (or by its load and save) and kept by it.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/frames/postcard/auto_layout_data.h"
#include "editor-control/frames/postcard/auto_layout_stream.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CAlArea;

class CAlAreas final : public CDocumentChild, public AutoLayoutStreamHost {
 public:
  static constexpr std::int32_t kFirstCardType = postcard::kFirstCard;
  static constexpr std::int32_t kLastCardType = postcard::kLastCard;
  static constexpr std::int32_t kDefaultCardType = postcard::kDefaultCard;
  static constexpr std::int32_t kNoCardType = postcard::kNoKind;
  // Status bits and the status flags that follow them.
  static constexpr std::int32_t kStatusFirstPass = 0x10;
  static constexpr std::int32_t kStatusSecondPass = 0x20;
  static constexpr std::uint32_t kFlagFirstPass = 134;
  static constexpr std::uint32_t kFlagSecondPass = 135;

  explicit CAlAreas(const CVantorControl& control);
  ~CAlAreas() override;

  // The collection of the child's document; null when it has none yet.
  static CAlAreas* Of(const CDocumentChild& child);

  [[nodiscard]] std::int32_t CardType() const { return data_->cardType; }
  AutoLayoutData& Data() { return *data_; }
  // The status as stored, without the enable switch (read for printing).
  [[nodiscard]] std::int32_t RawStatus() const { return status_; }
  // Stores the status and mirrors it into the control's status flags.
  void ApplyStatus(std::int32_t value);
  void ApplyStatusEnable(std::int32_t value);

  // The stream of a document save; 1 or the stream's code.
  [[nodiscard]] int WriteStream(platform::Storage& storage) const;
  // The document's data replaced by what a load finds: the stream when the
  // storage has one, else a new document's; 1 or the stream's code.
  [[nodiscard]] int LoadFromStorage(platform::Storage& storage);

  // ---- AutoLayoutStreamHost
  [[nodiscard]] std::int16_t FontNumberOf(int slot, std::u16string_view name) override;
  void AreaRead(AutoLayoutAreaRecord& area) override;

  // An area object's Delete: its kind goes from the data and the object from the list.
  void DeleteArea(CAlArea& area, std::int32_t kind);

  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberGetType(Args& args, Value& result);
  void MemberPutType(Args& args, Value& result);
  void MemberGetStatus(Args& args, Value& result);
  void MemberPutStatus(Args& args, Value& result);
  void MemberGetStatusEnable(Args& args, Value& result);
  void MemberPutStatusEnable(Args& args, Value& result);
  void MemberGetCurrentRecord(Args& args, Value& result);
  void MemberPutCurrentRecord(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  // A new object over the record, appended to the list; null out of memory.
  CAlArea* AppendAreaObject(const AutoLayoutAreaRecord& area);
  void ReleaseDeleted();
  void ReleaseAll();

  std::unique_ptr<AutoLayoutData> data_;
  std::vector<CAlArea*> areas_;    // one reference each
  std::vector<CAlArea*> deleted_;  // one reference each, until the next Add
  std::int32_t status_ = 0;
  std::int32_t statusEnable_ = 1;
  std::int32_t currentRecord_ = 0;
};

// A face name's font number in the document's font table for a slot
// (Japanese, kana, roman, numeric); a system face that suits the slot joins
// the table; -1 when the name cannot be resolved.
[[nodiscard]] std::int16_t LookupSlotFont(const CDocumentChild& child, int slot, std::u16string_view name);
// A number given for a slot: 0 unset everywhere, 2 the document's own font
// in slots 1-3, 3 in slot 3; anything else 0.
[[nodiscard]] std::int16_t NumericFontSlotValue(int slot, std::int32_t value);

const platform::UvraClassInfo& AutoLayoutAreasClassInfo();

}  // namespace mavo::ovmavo
