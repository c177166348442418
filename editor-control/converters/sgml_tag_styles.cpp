/*
 * Reads the tag mark styles from the registry into one table shared by the whole process, and
 * answers colour and outline queries from it. The getters never load by themselves, so
 * LoadTagStyles has to run first; until then, or where an entry is too short, they give defaults
 * or no shape.
 */
#include "editor-control/converters/sgml_tag_styles.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/settings/registry_key.h"

namespace mavo::ovmavo::sgml_tag_styles {

namespace {

// The 8 header bytes plus one byte for each of at most 32 points.
constexpr std::size_t kValueBytes = 40;
constexpr int kHeaderBytes = 8;
// Entries 0 and 1 both read "Start", so they hold the same bytes.
constexpr const char* kValueNames[kTagStyleCount] = {"Start", "Start", "End", "Empty", "Entity", "PI"};

struct TagStyleEntry {
  // The value's size less the header; negative for a value shorter than 8 bytes, which Usable then
  // refuses.
  std::int16_t count = 0;
  std::array<std::uint8_t, kValueBytes> bytes{};
};

struct TagStyles {
  // Bit i is set once value i has been read. Zero means nothing was, so the next unforced load
  // tries again.
  std::uint16_t loaded = 0;
  std::array<TagStyleEntry, kTagStyleCount> entries{};
};

TagStyles& Styles() {
  static TagStyles styles;
  return styles;
}

// A value of more than 10 bytes: its colours and at least 3 points.
const TagStyleEntry* Usable(int index) {
  const TagStyles& s = Styles();
  if (s.loaded == 0 || index < 0 || index >= kTagStyleCount) return nullptr;
  const TagStyleEntry& e = s.entries[static_cast<std::size_t>(index)];
  return e.count > 2 ? &e : nullptr;
}

// The first byte is the lowest: bytes 10 20 30 (hex) give 0x302010.
std::uint32_t Rgb(const TagStyleEntry& e, std::size_t at) {
  return e.bytes[at] | (static_cast<std::uint32_t>(e.bytes[at + 1]) << 8) | (static_cast<std::uint32_t>(e.bytes[at + 2]) << 16);
}

}  // namespace

void LoadTagStyles(bool force) {
  TagStyles& s = Styles();
  if (!force && s.loaded != 0) return;
  platform::RegistryKey key;
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kTagStyleKey, key) != platform::ERROR_SUCCESS) {
    // The entries keep their old contents here; Usable hides them by testing loaded first.
    s.loaded = 0;
    return;
  }
  std::uint16_t mask = 0;
  for (int i = 0; i < kTagStyleCount; ++i) {
    TagStyleEntry& e = s.entries[static_cast<std::size_t>(i)];
    // Cleared before reading, so a value gone since the last load leaves no old style behind.
    e = {};
    platform::RegValueType type{};
    std::vector<std::uint8_t> data;
    if (key.GetValueType(kValueNames[i], type) != platform::ERROR_SUCCESS || type != platform::RegValueType::Binary ||
        key.GetBinary(kValueNames[i], data) != platform::ERROR_SUCCESS || data.size() > kValueBytes) {
      continue;
    }
    std::copy(data.begin(), data.end(), e.bytes.begin());
    e.count = static_cast<std::int16_t>(static_cast<int>(data.size()) - kHeaderBytes);
    mask = static_cast<std::uint16_t>(mask | (1u << i));
  }
  s.loaded = mask;
}

bool GetTagTextColor(int index, std::uint32_t& colour) {
  if (const TagStyleEntry* e = Usable(index)) {
    colour = Rgb(*e, 1);
    return true;
  }
  colour = index >= 0 && index <= 3 ? 0xC0C0C0 : 0;
  return false;
}

bool GetTagFillColor(int index, std::uint32_t& colour) {
  if (const TagStyleEntry* e = Usable(index)) {
    colour = Rgb(*e, 5);
    return true;
  }
  switch (index) {
    case 0: case 1: case 2: case 3: colour = 0x808000; break;
    case 4: colour = 0xC0C0C0; break;
    case 5: colour = 0xFFFFC0; break;
    default: colour = 0xFFFFFF; break;
  }
  return false;
}

int GetTagShape(int index, const TagShapeRect& rect, TagShapePoint* out) {
  const TagStyleEntry* e = Usable(index);
  if (!e) return 0;
  if (!out) return kTagStyleMaxPoints;
  const std::int32_t w = rect.right - rect.left;
  const std::int32_t h = rect.bottom - rect.top;
  const int n = std::min<int>(e->count, kTagStyleMaxPoints);
  for (int i = 0; i < n; ++i) {
    const int g = e->bytes[static_cast<std::size_t>(kHeaderBytes + i)];
    const int hc = g / 16, vc = g % 16;
    // Both axes count in twelfths of the height. Columns 0-7 run from the left edge and 8-15 back
    // from the right, so the ends keep their form when the mark widens. In a rect 120 wide and 24
    // high at 0,0, byte 0xC6 gives x = 120 - 3 * 24 / 12 = 114 and y = 12.
    out[i].x = hc < 8 ? rect.left + hc * h / 12 : rect.left + w - (15 - hc) * h / 12;
    out[i].y = vc < 12 ? rect.top + vc * h / 12 : rect.top + h;
  }
  return n >= 3 ? n : 0;
}

void ResetTagStylesForTests() { Styles() = {}; }

}  // namespace mavo::ovmavo::sgml_tag_styles
