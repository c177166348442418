#pragma once
// The keeper of a fixed form's option fields: one item per field, whose
// index its element in the text carries. The filler adds items and places
// their elements in ruled cells; an action on a field reads the element at
// a position, lets its item act and writes the element anew.

#include <cstdint>
#include <memory>
#include <vector>

#include "sgml-library/options/option_item.h"
#include "sgml-library/options/option_popup_list.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

inline constexpr char16_t kOptionElementType = 68;
inline constexpr std::uint32_t kOptionElementFlags = 0x04212C07;
inline constexpr std::uint32_t kOptionWidthFlag = 0x8;

enum OptionAction : std::int32_t { kOptionDefault = 0, kOptionPopup = 1, kOptionChoose = 2, kOptionNext = 3 };

// The units of the item's element.
std::u16string BuildOptionField(const CSGMLOptionItem& item);
// Reads the option field element at the position through the host; 1 when
// one stands there.
std::int32_t ReadOptionField(ovmavo::ISGMLHost* host, std::int32_t position, OptionFieldRecord* record);

class CSGMLOptionProducer {
 public:
  // The host is not reference counted.
  explicit CSGMLOptionProducer(ovmavo::ISGMLHost* host);
  ~CSGMLOptionProducer();
  CSGMLOptionProducer(const CSGMLOptionProducer&) = delete;
  CSGMLOptionProducer& operator=(const CSGMLOptionProducer&) = delete;

  std::int32_t AddContentItem(const OptionText& display);
  std::int32_t AddCheckItem(const OptionText& display, const OptionText& onLabel, const OptionText& onValue,
                            const OptionText& offLabel, const OptionText& offValue);
  std::int32_t AddListItem(std::uint8_t flags);
  std::int32_t AddProviderItem(const OptionText& providerId, const OptionText& query, std::uint8_t flags);
  std::int32_t SetItemName(std::int32_t index, const OptionText& text);
  std::int32_t SetItemDescription(std::int32_t index, const OptionText& text);
  std::int32_t SetItemDisplay(std::int32_t index, const OptionText& text);
  std::int32_t SetItemCurrent(std::int32_t index, const OptionText& label, const OptionText& value);
  std::int32_t AddItemOption(std::int32_t index, const OptionText& label, const OptionText& value, std::int32_t data);
  // 1 when the element went into the cell (0-based cell key).
  std::int32_t PlaceItemInCell(std::int32_t cell, std::int32_t index);
  // 1 when the field's element was rewritten.
  std::int32_t RunOptionAction(std::int32_t position, std::int32_t action, const platform::WindowRect* rect);

  CSGMLOptionItem* GetItem(std::int32_t index) const;
  // The item of the element at the position, with the element read into record.
  CSGMLOptionItem* FindItemAt(std::int32_t position, OptionFieldRecord* record) const;
  std::int32_t GetItemCount() const { return static_cast<std::int32_t>(items_.size()); }
  COptionPopupList& popup() { return popup_; }
  ovmavo::ISGMLHost* host() const { return host_; }
  void SetHost(ovmavo::ISGMLHost* host) { host_ = host; }

 private:
  std::int32_t Add(std::unique_ptr<CSGMLOptionItem> item);
  std::int32_t RewriteOptionField(std::int32_t position, const CSGMLOptionItem& item);

  COptionPopupList popup_;
  ovmavo::ISGMLHost* host_;
  std::vector<std::unique_ptr<CSGMLOptionItem>> items_;
};

}  // namespace mavo::sgml
