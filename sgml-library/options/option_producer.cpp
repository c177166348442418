#include "sgml-library/options/option_producer.h"

#include <new>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/window/window_system.h"

namespace mavo::sgml {
namespace {

constexpr char16_t kOpen = 28;
constexpr char16_t kPartTag = 1;
constexpr char16_t kClose = 30;
constexpr char16_t kHeaderEnd = 31;
constexpr std::int32_t kHeaderLength = 16;
constexpr std::int32_t kMinPartTag = 7;
constexpr std::int32_t kTextWindow = 256;
constexpr std::uint16_t kWidthScale = 5;

void Put32(std::u16string& out, std::uint32_t v) {
  out += static_cast<char16_t>(v & 0xFFFF);
  out += static_cast<char16_t>(v >> 16);
}

std::uint32_t Get32(const char16_t* u) { return static_cast<std::uint32_t>(u[0]) | (static_cast<std::uint32_t>(u[1]) << 16); }

void AppendPart(std::u16string& out, std::int32_t id, std::uint16_t word, std::u16string_view text) {
  out += {kOpen, kPartTag, 7, 0, static_cast<char16_t>(id), static_cast<char16_t>(word), 29};
  out += text;
  out += {kClose, 5, 0, kPartTag, kHeaderEnd};
}

std::uint16_t AlignmentCode(std::int32_t alignment) {
  static constexpr std::uint16_t kCodes[] = {1, 9, 17, 3};
  std::uint16_t code = kCodes[alignment & 3];
  if (alignment & 4) code = static_cast<std::uint16_t>(code + 4);
  return code;
}

// The text of the part whose open tag ended at *position, up to its close
// tag; the position after it. Stops at the end of the text too.
std::u16string ReadPartText(ovmavo::ISGMLHost* host, std::int32_t* position) {
  std::u16string text;
  std::int32_t depth = 1;
  char16_t window[kTextWindow];
  std::int32_t pos = *position;
  while (depth > 0) {
    std::int32_t got = 0;
    if (host->GetTextUnits(pos, kTextWindow, window, &got) != 0 || got <= 0) break;
    std::int32_t i = 0;
    bool refetch = false;
    while (i < got && depth > 0) {
      const char16_t u = window[i];
      if (u == kOpen) {
        if (i + 4 > got) {
          if (i == 0) return text;
          refetch = true;
          break;
        }
        if (window[i + 1] == kPartTag) ++depth;
        const std::uint32_t length = Get32(window + i + 2);
        if (length == 0) return text;
        pos += static_cast<std::int32_t>(length);
        refetch = true;
        break;
      }
      if (u == kClose) {
        if (i + 4 > got) {
          if (i == 0) return text;
          refetch = true;
          break;
        }
        const std::uint32_t length = Get32(window + i + 1);
        if (length < 2) return text;
        std::int32_t mark = -1;
        if (static_cast<std::int32_t>(i + length - 2) < got) mark = window[i + length - 2];
        if (mark == kPartTag) --depth;
        pos += static_cast<std::int32_t>(length);
        refetch = true;
        break;
      }
      text += u;
      ++pos;
      ++i;
    }
    if (!refetch && i >= got && got < kTextWindow) break;
  }
  *position = pos;
  return text;
}

}  // namespace

std::u16string BuildOptionField(const CSGMLOptionItem& item) {
  std::uint32_t flags = kOptionElementFlags;
  item.ExtendElementFlags(&flags);
  if (item.width() != 0) flags += kOptionWidthFlag;
  std::u16string out;
  out += {kOpen, 0};
  Put32(out, kHeaderLength);
  out += kOptionElementType;
  out += static_cast<char16_t>(item.width() != 0 ? item.width() * kWidthScale : 0);
  Put32(out, flags);
  out += static_cast<char16_t>(item.kind() | (item.flags() << 8));
  out += static_cast<char16_t>(item.index());
  Put32(out, static_cast<std::uint32_t>(item.state()));
  Put32(out, kHeaderLength);
  out += {0, kHeaderEnd};
  const std::int32_t pad = item.PadCount();
  std::u16string display(static_cast<std::size_t>(pad), u' ');
  display += item.display().value_or(u"");
  if (display.empty()) display = u" ";
  AppendPart(out, 0, AlignmentCode(item.alignment()), display);
  AppendPart(out, 1, 0, item.value().value_or(u""));
  AppendPart(out, 2, 0, item.label().value_or(u""));
  return out;
}

std::int32_t ReadOptionField(ovmavo::ISGMLHost* host, std::int32_t position, OptionFieldRecord* record) {
  if (!host || !record) return 0;
  char16_t h[kHeaderLength];
  std::int32_t got = 0;
  if (host->GetTextUnits(position, kHeaderLength, h, &got) != 0 || got != kHeaderLength) return 0;
  if (h[0] != kOpen || h[1] != 0 || h[4] != kOptionElementType) return 0;
  record->width = static_cast<std::uint16_t>(h[5] / kWidthScale);
  record->elementFlags = Get32(h + 6);
  record->kind = static_cast<std::uint8_t>(h[8] & 0xFF);
  record->flags = static_cast<std::uint8_t>(h[8] >> 8);
  record->index = static_cast<std::int16_t>(h[9]);
  record->state = static_cast<std::int32_t>(Get32(h + 10));
  std::int32_t pos = position + static_cast<std::int32_t>(Get32(h + 2));
  const std::int32_t pad = record->kind == kOptionCheck ? 3 : (record->kind == kOptionList || record->kind == kOptionProviderList) ? 1 : 0;
  for (;;) {
    char16_t tag[kMinPartTag];
    if (host->GetTextUnits(pos, kMinPartTag, tag, &got) != 0 || got < kMinPartTag) return 1;
    const std::uint32_t length = Get32(tag + 2);
    if (tag[0] != kOpen || tag[1] != kPartTag || length < kMinPartTag) return 1;
    pos += static_cast<std::int32_t>(length);
    std::u16string text = ReadPartText(host, &pos);
    const std::int32_t id = tag[4];
    if (id < 0 || id >= 3) continue;
    if (id == 0) {
      std::size_t drop = 0;
      while (drop < static_cast<std::size_t>(pad) && drop < text.size() && text[drop] == u' ') ++drop;
      text.erase(0, drop);
    }
    OptionFieldRecord::Part& part = record->parts[id];
    part.id = id;
    part.text = std::move(text);
    part.word = tag[5];
  }
}

CSGMLOptionProducer::CSGMLOptionProducer(ovmavo::ISGMLHost* host) : host_(host) {}

CSGMLOptionProducer::~CSGMLOptionProducer() {
  popup_.Clear();
  items_.clear();
}

std::int32_t CSGMLOptionProducer::Add(std::unique_ptr<CSGMLOptionItem> item) {
  if (!item || items_.size() >= 0x7FFF) return -1;
  try {
    items_.push_back(std::move(item));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  const auto index = static_cast<std::int16_t>(items_.size() - 1);
  items_.back()->set_index(index);
  return index;
}

std::int32_t CSGMLOptionProducer::AddContentItem(const OptionText& display) {
  auto item = std::unique_ptr<CSGMLOptionItem>(new (std::nothrow) CSGMLContentItem());
  if (item) item->SetDisplay(display);
  return Add(std::move(item));
}

std::int32_t CSGMLOptionProducer::AddCheckItem(const OptionText& display, const OptionText& onLabel,
                                               const OptionText& onValue, const OptionText& offLabel,
                                               const OptionText& offValue) {
  auto item = std::unique_ptr<CSGMLOptionItem>(new (std::nothrow) CSGMLCheckItem());
  if (item) {
    item->SetDisplay(display);
    static_cast<void>(item->AddOption(onLabel, onValue, 1));
    static_cast<void>(item->AddOption(offLabel, offValue, 0));
  }
  return Add(std::move(item));
}

std::int32_t CSGMLOptionProducer::AddListItem(std::uint8_t flags) {
  auto item = std::unique_ptr<CSGMLOptionItem>(new (std::nothrow) CSGMLListItem(kOptionList));
  if (item) item->SetFlags(flags);
  return Add(std::move(item));
}

std::int32_t CSGMLOptionProducer::AddProviderItem(const OptionText& providerId, const OptionText& query,
                                                  std::uint8_t flags) {
  auto item = std::unique_ptr<CSGMLOptionItem>(new (std::nothrow) CSGMLListItem(kOptionProviderList, providerId, query));
  if (item) item->SetFlags(flags);
  return Add(std::move(item));
}

CSGMLOptionItem* CSGMLOptionProducer::GetItem(std::int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

std::int32_t CSGMLOptionProducer::SetItemName(std::int32_t index, const OptionText& text) {
  CSGMLOptionItem* item = GetItem(index);
  if (!item) return 0;
  item->SetName(text);
  return 1;
}

std::int32_t CSGMLOptionProducer::SetItemDescription(std::int32_t index, const OptionText& text) {
  CSGMLOptionItem* item = GetItem(index);
  if (!item) return 0;
  item->SetDescription(text);
  return 1;
}

std::int32_t CSGMLOptionProducer::SetItemDisplay(std::int32_t index, const OptionText& text) {
  CSGMLOptionItem* item = GetItem(index);
  if (!item) return 0;
  item->SetDisplay(text);
  return 1;
}

std::int32_t CSGMLOptionProducer::SetItemCurrent(std::int32_t index, const OptionText& label, const OptionText& value) {
  CSGMLOptionItem* item = GetItem(index);
  return item ? item->SetCurrent(label, value) : 0;
}

std::int32_t CSGMLOptionProducer::AddItemOption(std::int32_t index, const OptionText& label, const OptionText& value,
                                                std::int32_t data) {
  CSGMLOptionItem* item = GetItem(index);
  return item ? item->AddOption(label, value, data) : 0;
}

std::int32_t CSGMLOptionProducer::PlaceItemInCell(std::int32_t cell, std::int32_t index) {
  CSGMLOptionItem* item = GetItem(index);
  if (!item || !host_) return 0;
  ovmavo::CKeisenCellAccess* cells = nullptr;
  if (host_->QueryInterface(ovmavo::CKeisenCellAccess::kIid, reinterpret_cast<void**>(&cells)) != platform::S_OK ||
      !cells)
    return 0;
  const std::uint16_t width = cells->GetCellTagSpan(cell);
  item->SetWidth(width == 0xFFFF ? 0 : width);
  std::u16string units;
  try {
    units = BuildOptionField(*item);
  } catch (const std::bad_alloc&) {
    cells->Release();
    return 0;
  }
  auto count = static_cast<std::int32_t>(units.size());
  static_cast<void>(cells->InsertCellText(cell, units.data(), &count, nullptr));
  cells->Release();
  return 1;
}

CSGMLOptionItem* CSGMLOptionProducer::FindItemAt(std::int32_t position, OptionFieldRecord* record) const {
  if (!ReadOptionField(host_, position, record)) return nullptr;
  CSGMLOptionItem* item = GetItem(record->index);
  return item && item->kind() == record->kind ? item : nullptr;
}

std::int32_t CSGMLOptionProducer::RunOptionAction(std::int32_t position, std::int32_t action,
                                                  const platform::WindowRect* rect) {
  platform::WindowRect where;
  if (rect) {
    where = *rect;
  } else {
    const platform::WindowPoint p = platform::GetCursorPos();
    where = {p.x, p.y, p.x, p.y};
  }
  OptionFieldRecord record;
  CSGMLOptionItem* item = FindItemAt(position, &record);
  if (!item) return 0;
  if (!item->RunAction(action, &record, where, *this)) return 0;
  return RewriteOptionField(position, *item);
}

std::int32_t CSGMLOptionProducer::RewriteOptionField(std::int32_t position, const CSGMLOptionItem& item) {
  if (!host_ || !host_->IsElementAt(position) || host_->GetElementKind(position) != kOptionElementType) return 0;
  std::u16string units;
  try {
    units = BuildOptionField(item);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const auto count = static_cast<std::int32_t>(units.size());
  const std::int32_t inserted = host_->InsertTextAt(position, count, units.data(), 0);
  if (inserted < count) {
    if (inserted > 0) static_cast<void>(host_->DeleteText(position, inserted, 0));
    return 0;
  }
  const std::int32_t old = host_->GetElementLength(position + count);
  if (old <= 0) return 0;
  if (host_->DeleteText(position + count, old, 0) != 0) return 0;
  host_->UpdateDisplay(1);
  return 1;
}

}  // namespace mavo::sgml
