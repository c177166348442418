#pragma once
// The option items: one per check, list, provider or content field of a
// fixed form, kept by the option producer. An item's index is written into
// its field's element in the text; every action first loads the item from
// that element, so the element is the field's only state between actions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::sgml {

class CSGMLOptionProducer;
class ISGMLOptionProvider;

enum OptionItemKind : std::uint8_t {
  kOptionContent = 0,
  kOptionCheck = 1,
  kOptionList = 3,
  kOptionProviderList = 4,
};

// Item flags: for a check item the third state exists, for a list the user
// may enter another text; bit 7 marks a list value that is such a text.
inline constexpr std::uint8_t kOptionFlagOther = 0x01;
inline constexpr std::uint8_t kOptionFlagOtherValue = 0x80;

// What an option field element reads back as.
struct OptionFieldRecord {
  struct Part {
    std::int32_t id = -1;
    std::optional<std::u16string> text;
    std::uint16_t word = 0;
  };
  std::uint32_t elementFlags = 0;
  std::uint16_t width = 0;
  std::uint8_t kind = 0;
  std::uint8_t flags = 0;
  std::int16_t index = 0;
  std::int32_t state = 0;
  Part parts[3];
};

struct OptionEntry {
  std::u16string label;
  std::optional<std::u16string> value;
  std::int32_t data = 0;
};

using OptionText = std::optional<std::u16string>;

class CSGMLOptionItem {
 public:
  explicit CSGMLOptionItem(OptionItemKind kind) : kind_(kind) {}
  virtual ~CSGMLOptionItem() = default;
  CSGMLOptionItem(const CSGMLOptionItem&) = delete;
  CSGMLOptionItem& operator=(const CSGMLOptionItem&) = delete;

  OptionItemKind kind() const { return kind_; }
  std::uint8_t flags() const { return flags_; }
  std::int16_t index() const { return index_; }
  void set_index(std::int16_t index) { index_ = index; }
  std::int32_t width() const { return width_; }
  std::int32_t state() const { return state_; }
  std::int32_t alignment() const { return alignment_; }
  const OptionText& name() const { return name_; }
  const OptionText& description() const { return description_; }
  const OptionText& display() const { return display_; }
  const OptionText& label() const { return label_; }
  const OptionText& value() const { return value_; }
  // Blanks in front of the display text in the element.
  std::int32_t PadCount() const;

  virtual void Reset();
  virtual void ClearOptions() {}
  virtual std::int32_t GetOptionCount() const { return 0; }
  virtual std::int32_t AddOption(const OptionText& label, const OptionText& value, std::int32_t data);
  void SetDisplay(const OptionText& text) { display_ = text; }
  void SetName(const OptionText& text) { name_ = text; }
  void SetDescription(const OptionText& text) { description_ = text; }
  virtual void SetLabelText(const OptionText& text) { label_ = text; }
  virtual void SetValueText(const OptionText& text) { value_ = text; }
  std::int32_t LoadFromRecord(const OptionFieldRecord* record);
  virtual std::int32_t SetCurrent(const OptionText& label, const OptionText& value);
  void SetFlags(std::uint8_t flags) { flags_ = flags; }
  void SetState(std::int32_t state) { state_ = state; }
  void SetAlignment(std::int32_t alignment) { alignment_ = alignment; }
  void SetWidth(std::int32_t width) { width_ = width; }
  virtual OptionText GetOptionLabel(std::int32_t i) const;
  virtual OptionText GetOptionValue(std::int32_t i) const;
  virtual std::int32_t GetOptionState(std::int32_t i) const;
  // The actions: 1 when the item changed and its element is to be rewritten.
  virtual std::int32_t ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer);
  virtual std::int32_t Choose(const platform::WindowRect& rect, CSGMLOptionProducer& producer);
  virtual std::int32_t DefaultAction(const platform::WindowRect&, CSGMLOptionProducer&) { return 0; }
  virtual std::int32_t NextValue(const platform::WindowRect&, CSGMLOptionProducer&) { return 0; }
  virtual std::int32_t SelectOption(std::int32_t i, const OptionText& text);
  virtual std::int32_t IsQueryAvailable() { return 0; }
  virtual std::int32_t EditQuery(platform::HWND) { return 0; }
  std::int32_t RunAction(std::int32_t action, const OptionFieldRecord* record, const platform::WindowRect& rect,
                         CSGMLOptionProducer& producer);
  // The provider's list for a provider item; null for the others.
  virtual class ISGMLOptionList* OpenOptionList() { return nullptr; }
  std::int32_t ShowSelectDialog(CSGMLOptionProducer& producer);
  virtual void ExtendElementFlags(std::uint32_t* flags) const { *flags += 0x00100000; }

 protected:
  // The selection shared by content and check items, and by list items for
  // one of their own options.
  void SelectBase(std::int32_t i, const OptionText& text);

 private:
  OptionItemKind kind_;
  std::uint8_t flags_ = 0;
  std::int16_t index_ = -1;
  std::int32_t width_ = 0;
  std::int32_t state_ = 0;
  OptionText name_, description_, display_, label_, value_;
  std::int32_t alignment_ = 0;
};

class CSGMLContentItem final : public CSGMLOptionItem {
 public:
  CSGMLContentItem() : CSGMLOptionItem(kOptionContent) {}
  void SetLabelText(const OptionText&) override {}
  void SetValueText(const OptionText&) override {}
  std::int32_t ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;
  std::int32_t DefaultAction(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override {
    return Choose(rect, producer);
  }
};

class CSGMLCheckItem final : public CSGMLOptionItem {
 public:
  CSGMLCheckItem() : CSGMLOptionItem(kOptionCheck) {}
  std::int32_t AddOption(const OptionText& label, const OptionText& value, std::int32_t data) override;
  void SetLabelText(const OptionText&) override { CSGMLOptionItem::SetLabelText(std::nullopt); }
  std::int32_t SetCurrent(const OptionText& label, const OptionText& value) override;
  OptionText GetOptionLabel(std::int32_t i) const override;
  OptionText GetOptionValue(std::int32_t i) const override;
  std::int32_t GetOptionState(std::int32_t i) const override { return i >= 0 && i <= 2 ? i : 0; }
  std::int32_t ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;
  std::int32_t DefaultAction(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override {
    return NextValue(rect, producer);
  }
  std::int32_t NextValue(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;

 private:
  OptionText onLabel_, onValue_, offLabel_, offValue_;
};

class CSGMLListItem final : public CSGMLOptionItem {
 public:
  // Kind 3 or 4; the provider id and query for kind 4.
  explicit CSGMLListItem(OptionItemKind kind, OptionText providerId = std::nullopt, OptionText query = std::nullopt);
  ~CSGMLListItem() override;

  void Reset() override;
  void ClearOptions() override { options_.clear(); }
  std::int32_t GetOptionCount() const override { return static_cast<std::int32_t>(options_.size()); }
  std::int32_t AddOption(const OptionText& label, const OptionText& value, std::int32_t data) override;
  void SetLabelText(const OptionText& text) override;
  std::int32_t SetCurrent(const OptionText& label, const OptionText& value) override;
  OptionText GetOptionLabel(std::int32_t i) const override;
  OptionText GetOptionValue(std::int32_t i) const override;
  std::int32_t GetOptionState(std::int32_t i) const override;
  std::int32_t ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;
  std::int32_t Choose(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;
  std::int32_t DefaultAction(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override;
  std::int32_t NextValue(const platform::WindowRect& rect, CSGMLOptionProducer& producer) override {
    return Choose(rect, producer);
  }
  std::int32_t SelectOption(std::int32_t i, const OptionText& text) override;
  std::int32_t IsQueryAvailable() override;
  std::int32_t EditQuery(platform::HWND owner) override;
  ISGMLOptionList* OpenOptionList() override;
  std::int32_t FindOptionByLabel(std::u16string_view text) const;
  std::int32_t FindOptionByValue(std::u16string_view text) const;
  const OptionText& providerId() const { return providerId_; }
  const OptionText& query() const { return query_; }

 private:
  // The provider, made on first need; null when it cannot be made.
  ISGMLOptionProvider* Provider();

  ISGMLOptionProvider* provider_ = nullptr;
  OptionText providerId_, query_;
  std::vector<OptionEntry> options_;
};

}  // namespace mavo::sgml
