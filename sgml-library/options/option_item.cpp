/*
 * Carries out the user's actions on the option fields of a form. RunAction loads the item from its
 * field's record and passes control to a virtual action, which asks the user through the
 * producer's shared popup, a provider or the select dialog. The answer ends in SelectOption, which
 * writes state, label, value and usually display text back into the item; a result of 1 tells the
 * caller that the element must be rewritten. Check items work on two fixed options, list items on
 * a vector of entries or on an external provider.
 */
#include "sgml-library/options/option_item.h"

#include <algorithm>
#include <new>

#include "platform/com/result.h"
#include "platform/com/task_memory.h"
#include "platform/window/window_system.h"
#include "sgml-library/options/option_producer.h"
#include "sgml-library/options/option_providers.h"
#include "sgml-library/options/option_select_dialog.h"
#include "sgml-ui/common/sgml_option_interfaces.h"

namespace mavo::sgml {
namespace {

constexpr char16_t kShowContent[] = u"内容を表示する";
constexpr char16_t kUnknownState[] = u"不明";
constexpr char16_t kOtherEntry[] = u"その他";
constexpr char16_t kChooseFromList[] = u"一覧から選択";
// A provider's choice is kept to this many units.
constexpr std::size_t kChoiceLimit = 256;

// The pointer leads into the optional's own string, so it holds only until that text is replaced.
// Choose keeps to this by calling SelectOption after the provider has returned.
const char16_t* Ptr(const OptionText& t) { return t ? t->c_str() : nullptr; }

platform::WindowPoint CursorPoint() { return platform::GetCursorPos(); }

}  // namespace

std::int32_t CSGMLOptionItem::PadCount() const {
  switch (kind_) {
    case kOptionCheck: return 3;
    case kOptionList:
    case kOptionProviderList: return 1;
    default: return 0;
  }
}

// Kind, index, flags, width and alignment survive a reset.
void CSGMLOptionItem::Reset() {
  state_ = 0;
  name_.reset();
  description_.reset();
  display_.reset();
  label_.reset();
  value_.reset();
}

std::int32_t CSGMLOptionItem::AddOption(const OptionText&, const OptionText&, std::int32_t) { return -1; }

// A null record counts as loaded and leaves the item with the values it already has. A record with
// another index or kind is refused before anything is changed.
std::int32_t CSGMLOptionItem::LoadFromRecord(const OptionFieldRecord* record) {
  if (!record) return 1;
  if (record->index != index_ || record->kind != kind_) return 0;
  SetFlags(record->flags);
  SetState(record->state);
  SetWidth(record->width);
  // The virtual setters let each kind filter what it takes: a check item and a provider item drop
  // the label here, and a content item drops label and value.
  SetLabelText(record->parts[2].text);
  SetValueText(record->parts[1].text);
  SetDisplay(record->parts[0].text);
  return 1;
}

std::int32_t CSGMLOptionItem::SetCurrent(const OptionText& label, const OptionText& value) {
  SetLabelText(label);
  SetValueText(value);
  return 1;
}

OptionText CSGMLOptionItem::GetOptionLabel(std::int32_t) const { return std::u16string(); }
OptionText CSGMLOptionItem::GetOptionValue(std::int32_t) const { return std::u16string(); }
std::int32_t CSGMLOptionItem::GetOptionState(std::int32_t) const { return 0; }
std::int32_t CSGMLOptionItem::ShowPopup(const platform::WindowRect&, CSGMLOptionProducer& producer) {
  producer.popup().Clear();
  return 0;
}
std::int32_t CSGMLOptionItem::Choose(const platform::WindowRect&, CSGMLOptionProducer& producer) {
  return ShowSelectDialog(producer);
}

// The state comes from GetOptionState, not from i itself: for a list entry at index 2 with data 7
// the state becomes 7. A null text leaves the display as it was.
void CSGMLOptionItem::SelectBase(std::int32_t i, const OptionText& text) {
  if (text) SetDisplay(text);
  SetState(GetOptionState(i));
  SetLabelText(GetOptionLabel(i));
  SetValueText(GetOptionValue(i));
}

std::int32_t CSGMLOptionItem::SelectOption(std::int32_t i, const OptionText& text) {
  SelectBase(i, text);
  return 1;
}

// Returns 0 for a record that belongs to another item and for an unknown action, so in both cases
// nothing is rewritten.
std::int32_t CSGMLOptionItem::RunAction(std::int32_t action, const OptionFieldRecord* record,
                                        const platform::WindowRect& rect, CSGMLOptionProducer& producer) {
  if (!LoadFromRecord(record)) return 0;
  switch (action) {
    case kOptionDefault: return DefaultAction(rect, producer);
    case kOptionPopup: return ShowPopup(rect, producer);
    case kOptionChoose: return Choose(rect, producer);
    case kOptionNext: return NextValue(rect, producer);
    default: return 0;
  }
}

std::int32_t CSGMLOptionItem::ShowSelectDialog(CSGMLOptionProducer& producer) {
  COptionSelectDialog dialog(this, producer.host());
  // Any other way of leaving the dialog returns before a selection is made.
  if (dialog.DoModal() != kDialogOk) return 0;
  SelectOption(dialog.chosenNumber(), dialog.chosenText());
  return 1;
}

// ---- Content ------------------------------------------------------------

std::int32_t CSGMLContentItem::ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) {
  COptionPopupList& popup = producer.popup();
  popup.Clear();
  static_cast<void>(popup.AddEntry(std::u16string(kShowContent), std::nullopt, 1));
  // The result of Choose is dropped and 0 returned, so a content field's element is not rewritten
  // from here.
  if (popup.ShowMenu(CursorPoint()) >= 0) static_cast<void>(Choose(rect, producer));
  return 0;
}

// ---- Check --------------------------------------------------------------

std::int32_t CSGMLCheckItem::AddOption(const OptionText& label, const OptionText& value, std::int32_t data) {
  // The data picks the side, 1 for on and 0 for off, and comes back as the result. Other data
  // stores nothing, and a repeated call replaces the earlier pair.
  if (data == 1) {
    onLabel_ = label;
    onValue_ = value;
    return 1;
  }
  if (data == 0) {
    offLabel_ = label;
    offValue_ = value;
    return 0;
  }
  return -1;
}

// The state is worked out from the value alone; the label is ignored. With off "0" and on "1", the
// value "1" gives state 1 and "x" gives 2, the unknown state. Off is tested first, so it wins when
// both values are equal.
std::int32_t CSGMLCheckItem::SetCurrent(const OptionText&, const OptionText& value) {
  SetValueText(value);
  const std::u16string v = value.value_or(u"");
  std::int32_t state = 2;
  if (offValue_ && v == *offValue_) {
    state = 0;
  } else if (onValue_ && v == *onValue_) {
    state = 1;
  }
  SetState(state);
  return 1;
}

// The number goes through GetOptionState first, which turns anything outside 0 to 2 into 0.
OptionText CSGMLCheckItem::GetOptionLabel(std::int32_t i) const {
  switch (GetOptionState(i)) {
    case 0: return offLabel_;
    case 1: return onLabel_;
    default: return std::u16string(kUnknownState);
  }
}

// The unknown state has no value of its own, so selecting it through SelectBase clears the item's
// value.
OptionText CSGMLCheckItem::GetOptionValue(std::int32_t i) const {
  switch (i) {
    case 0: return offValue_;
    case 1: return onValue_;
    default: return std::nullopt;
  }
}

std::int32_t CSGMLCheckItem::NextValue(const platform::WindowRect&, CSGMLOptionProducer&) {
  const std::uint32_t modulus = (flags() & kOptionFlagOther) ? 3 : 2;
  // With the third state the cycle runs 0, 1, 2, 0; without it 0, 1, 0. The state comes from the
  // record and may be any number: unsigned arithmetic keeps the remainder from being negative, so
  // -1 leads to 0.
  const auto next = static_cast<std::int32_t>((static_cast<std::uint32_t>(state()) + 1) % modulus);
  SelectOption(next, std::nullopt);
  return 1;
}

std::int32_t CSGMLCheckItem::ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) {
  COptionPopupList& popup = producer.popup();
  popup.Clear();
  // Entry numbers and states run opposite ways: on is added first but carries data 1, off follows
  // with data 0. The chosen entry must therefore be turned into a state through its data.
  const std::int32_t on = popup.AddEntry(onLabel_, onValue_, 1);
  const std::int32_t off = popup.AddEntry(offLabel_, offValue_, 0);
  const std::int32_t checked = state() == 0 ? off : on;
  static_cast<void>(popup.SetCurrent(checked));
  const std::int32_t chosen = popup.ShowMenu({rect.left, rect.top});
  if (chosen < 0 || chosen == checked) return 0;
  SelectOption(popup.GetEntryData(chosen), std::nullopt);
  return 1;
}

// ---- List and provider --------------------------------------------------

CSGMLListItem::CSGMLListItem(OptionItemKind kind, OptionText providerId, OptionText query)
    : CSGMLOptionItem(kind), providerId_(std::move(providerId)), query_(std::move(query)) {}

CSGMLListItem::~CSGMLListItem() {
  // Gives back the reference that came with CreateOptionProvider; Choose balances its own extra
  // one.
  if (provider_) provider_->Release();
}

// The options go too, but the provider, its id and the query stay.
void CSGMLListItem::Reset() {
  CSGMLOptionItem::Reset();
  ClearOptions();
}

// Returns the new entry's index, or -1 for a null label or when memory runs out. Duplicates are
// kept, and the Find methods return the first of them.
std::int32_t CSGMLListItem::AddOption(const OptionText& label, const OptionText& value, std::int32_t data) {
  if (!label) return -1;
  try {
    options_.push_back({*label, value, data});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<std::int32_t>(options_.size()) - 1;
}

// Only a plain list keeps a label; for a provider item it stays null whatever is passed.
void CSGMLListItem::SetLabelText(const OptionText& text) {
  CSGMLOptionItem::SetLabelText(kind() == kOptionList ? text : std::nullopt);
}

std::int32_t CSGMLListItem::FindOptionByLabel(std::u16string_view text) const {
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (options_[i].label == text) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t CSGMLListItem::FindOptionByValue(std::u16string_view text) const {
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (options_[i].value && *options_[i].value == text) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t CSGMLListItem::SetCurrent(const OptionText& label, const OptionText& value) {
  // A value takes precedence over a label. With options A/"1" and B/"2", the value "2" gives state
  // 1 and display "B", while "9" gives state -1 and is displayed as it stands. A provider item
  // takes the second way even when an entry matches.
  if (value) {
    SetValueText(value);
    std::int32_t i = FindOptionByValue(*value);
    if (kind() == kOptionList && i >= 0) {
      SetLabelText(options_[static_cast<std::size_t>(i)].label);
      SetDisplay(options_[static_cast<std::size_t>(i)].label);
    } else {
      i = -1;
      SetLabelText(std::nullopt);
      SetDisplay(value);
    }
    SetState(i);
    return 1;
  }
  // With a label alone the value is looked up from it; an unknown label is still displayed but
  // leaves the value null and the state -1.
  if (label) {
    SetLabelText(label);
    SetDisplay(label);
    std::int32_t i = FindOptionByLabel(*label);
    SetValueText(i >= 0 ? options_[static_cast<std::size_t>(i)].value : std::nullopt);
    SetState(i < 0 ? -1 : i);
    return 1;
  }
  SetLabelText(std::nullopt);
  SetValueText(std::u16string());
  SetState(-1);
  return 0;
}

OptionText CSGMLListItem::GetOptionLabel(std::int32_t i) const {
  if (i < 0 || i >= GetOptionCount()) return std::nullopt;
  return options_[static_cast<std::size_t>(i)].label;
}

OptionText CSGMLListItem::GetOptionValue(std::int32_t i) const {
  if (i < 0 || i >= GetOptionCount()) return std::nullopt;
  return options_[static_cast<std::size_t>(i)].value;
}

std::int32_t CSGMLListItem::GetOptionState(std::int32_t i) const {
  if (i < 0 || i >= GetOptionCount()) return -1;
  return options_[static_cast<std::size_t>(i)].data;
}

std::int32_t CSGMLListItem::SelectOption(std::int32_t i, const OptionText& text) {
  // Bit 7 is dropped by each outcome except a text that matches no option.
  const std::uint8_t cleared = static_cast<std::uint8_t>(flags() & ~kOptionFlagOtherValue);
  if (kind() == kOptionProviderList) {
    SetState(i);
    SetLabelText(std::nullopt);
    SetDisplay(text);
    SetValueText(text);
    SetFlags(cleared);
    return 1;
  }
  // A text that equals a label counts as choosing that option, so i matters only when there is no
  // text or other texts are not allowed.
  if (text && (flags() & kOptionFlagOther)) {
    const std::int32_t found = FindOptionByLabel(*text);
    if (found >= 0) {
      SelectBase(found, options_[static_cast<std::size_t>(found)].label);
      SetFlags(cleared);
    } else {
      SetDisplay(text);
      SetLabelText(std::nullopt);
      SetValueText(text);
      SetFlags(static_cast<std::uint8_t>(flags() | kOptionFlagOtherValue));
    }
    return 1;
  }
  if (i >= 0 && i < GetOptionCount()) {
    SelectBase(i, options_[static_cast<std::size_t>(i)].label);
  } else {
    SetState(-1);
    SetLabelText(std::nullopt);
    SetValueText(std::nullopt);
  }
  SetFlags(cleared);
  return 1;
}

std::int32_t CSGMLListItem::DefaultAction(const platform::WindowRect& rect, CSGMLOptionProducer& producer) {
  return kind() == kOptionProviderList ? Choose(rect, producer) : 0;
}

std::int32_t CSGMLListItem::ShowPopup(const platform::WindowRect& rect, CSGMLOptionProducer& producer) {
  COptionPopupList& popup = producer.popup();
  popup.Clear();
  if (kind() == kOptionProviderList) {
    static_cast<void>(popup.AddEntry(std::u16string(kChooseFromList), std::nullopt, 1));
    return popup.ShowMenu({rect.left, rect.top}) >= 0 ? Choose(rect, producer) : 0;
  }
  // Each entry carries its option's index rather than the option's own data, because SelectOption
  // expects an index.
  for (std::size_t i = 0; i < options_.size(); ++i)
    static_cast<void>(popup.AddEntry(options_[i].label, options_[i].value, static_cast<std::int32_t>(i)));
  std::int32_t current = label() ? popup.FindEntryByLabel(*label(), 0, false) : -1;
  if (current < 0 && value()) current = popup.FindEntryByValue(*value(), 0, false);
  if (flags() & kOptionFlagOther) {
    // The extra entry gets the option count as data, one past the last index. With three options
    // that is 3, which fails the range test below and so leads on to Choose.
    const std::int32_t other = popup.AddEntry(std::u16string(kOtherEntry), std::nullopt, GetOptionCount());
    if (current < 0) current = other;
  }
  static_cast<void>(popup.SetCurrent(current));
  const std::int32_t chosen = popup.RunList(rect);
  if (chosen < 0) return 0;
  const std::int32_t data = popup.GetEntryData(chosen);
  if (data >= 0 && data < GetOptionCount()) {
    SelectOption(data, std::nullopt);
    return 1;
  }
  return Choose(rect, producer);
}

// The pointer stays owned by the item. A failed creation is not remembered, so the next call tries
// again.
ISGMLOptionProvider* CSGMLListItem::Provider() {
  if (!provider_ && kind() == kOptionProviderList && providerId_) provider_ = CreateOptionProvider(*providerId_);
  return provider_;
}

std::int32_t CSGMLListItem::Choose(const platform::WindowRect&, CSGMLOptionProducer& producer) {
  ISGMLOptionProvider* provider = Provider();
  if (!provider) return ShowSelectDialog(producer);
  // This reference keeps the provider alive until the matching Release, whatever happens to the
  // item's own pointer during the call.
  provider->AddRef();
  char16_t* block = nullptr;
  const platform::HRESULT hr = provider->SelectOption({}, Ptr(query_), Ptr(value()), Ptr(name()), Ptr(description()),
                                                      (flags() & kOptionFlagOther) ? 1 : 0, &block);
  std::int32_t result = 0;
  // S_FALSE leaves the item as it is, S_OK brings a choice, and any other result falls back to the
  // select dialog.
  if (hr == platform::S_FALSE) {
    result = 0;
  } else if (hr == platform::S_OK) {
    if (block) {
      // The first unit holds the text's length and the text follows it. A length of 300 is cut to
      // 256.
      const std::size_t n = std::min<std::size_t>(block[0], kChoiceLimit);
      result = SelectOption(0, std::u16string(block + 1, n));
    }
  } else {
    result = ShowSelectDialog(producer);
  }
  // Reached on every result path; CoTaskMemFree accepts the null left when no block was handed
  // out.
  platform::CoTaskMemFree(block);
  provider->Release();
  return result;
}

std::int32_t CSGMLListItem::IsQueryAvailable() {
  ISGMLOptionProvider* provider = kind() == kOptionProviderList ? Provider() : nullptr;
  // Asks the provider with no owner, query or place for a result; only S_OK counts as available.
  return provider && provider->Query({}, nullptr, nullptr) == platform::S_OK ? 1 : 0;
}

std::int32_t CSGMLListItem::EditQuery(platform::HWND owner) {
  ISGMLOptionProvider* provider = kind() == kOptionProviderList ? Provider() : nullptr;
  if (!provider) return 0;
  char16_t* text = nullptr;
  const platform::HRESULT hr = provider->Query(owner, Ptr(query_), &text);
  // The text is copied before its block is freed. S_OK without a text keeps the old query and
  // still returns 1.
  if (hr == platform::S_OK && text) query_ = std::u16string(text);
  platform::CoTaskMemFree(text);
  return hr == platform::S_OK ? 1 : 0;
}

ISGMLOptionList* CSGMLListItem::OpenOptionList() {
  ISGMLOptionProvider* provider = kind() == kOptionProviderList ? Provider() : nullptr;
  if (!provider) return nullptr;
  ISGMLOptionList* list = nullptr;
  if (provider->OpenOptionList(Ptr(query_), &list) != platform::S_OK) return nullptr;
  // The item keeps no pointer to the list, so the caller takes over whatever reference the
  // provider gave.
  return list;
}

}  // namespace mavo::sgml
