#include "editor-control/converters/html_image_map.h"

#include <new>
#include <string>

#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kHeader = 12;
constexpr std::size_t kAreaHead = 12;
// Radii within 5 percent of each other keep the circle a circle.
constexpr std::int64_t kRoundLow = 95;
constexpr std::int64_t kRoundHigh = 105;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// The units of a terminated string of length units (terminator included)
// at an offset; false past the block.
bool ReadString(std::span<const std::uint8_t> block, std::size_t at, std::size_t length, std::u16string& out) {
  out.clear();
  if (length == 0 || at > block.size() || (block.size() - at) / 2 < length) return false;
  for (std::size_t i = 0; i + 1 < length; ++i) out += static_cast<char16_t>(platform::GetLe16(&block[at + 2 * i]));
  return true;
}

}  // namespace

int ExportClickableMap(std::span<const std::uint8_t> block, HtmlImageMapData& out, std::int32_t shownWidth,
                       std::int32_t shownHeight, std::int32_t naturalWidth, std::int32_t naturalHeight,
                       const std::function<std::int32_t(std::int32_t)>& toPixels) {
  if (block.size() < kHeader || naturalWidth <= 0 || naturalHeight <= 0) return 0;
  const std::size_t total = platform::GetLe32(block.data());
  if (total < kHeader || total > block.size()) return 0;
  block = block.first(total);
  const std::size_t count = platform::GetLe16(&block[4]);
  if ((block.size() - kHeader) / 4 < count) return 0;
  // Percent of the picture's own size it is shown at.
  const std::int64_t sx = static_cast<std::int64_t>(shownWidth) * 100 / naturalWidth;
  const std::int64_t sy = static_cast<std::int64_t>(shownHeight) * 100 / naturalHeight;
  try {
    out.strings.clear();
    if (!ReadString(block, platform::GetLe32(&block[8]), platform::GetLe16(&block[6]), out.name_)) out.name_.clear();
    out.areas_.assign(count, platform::HtmlMapArea{});
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = platform::GetLe32(&block[kHeader + 4 * i]);
      if (at > block.size() || block.size() - at < kAreaHead) return 0;
      const std::uint8_t next = block[at];
      // The areas go in a chain, each naming the one after it.
      if ((i + 1 < count && next != i + 1) || (i + 1 == count && next != 0)) return 0;
      const std::int32_t shape = block[at + 1];
      const std::size_t n = platform::GetLe16(&block[at + 2]);
      if ((block.size() - at - kAreaHead) / 4 < n) return 0;
      std::vector<std::int64_t> c(n);
      for (std::size_t k = 0; k < n; ++k) {
        const auto v = static_cast<std::int32_t>(platform::GetLe32(&block[at + kAreaHead + 4 * k]));
        c[k] = static_cast<std::int64_t>(toPixels(v)) * (k % 2 == 0 ? sx : sy) / 100;
      }
      std::u16string coords;
      const auto join = [&](std::size_t from, std::size_t upTo) {
        for (std::size_t k = from; k < upTo; ++k) coords += (k > from ? u"," : u"") + Ascii(std::to_string(c[k]));
      };
      platform::HtmlMapArea& area = out.areas_[i];
      if (shape == platform::html_map::kRectangle && n >= 4) {
        area.shape = shape;
        join(0, 4);
      } else if (shape == platform::html_map::kCircle && n >= 4) {
        const std::int64_t h = static_cast<std::int32_t>(platform::GetLe32(&block[at + kAreaHead + 8]));
        const std::int64_t v = static_cast<std::int32_t>(platform::GetLe32(&block[at + kAreaHead + 12]));
        const std::int64_t ratio = v * sy != 0 ? h * sx * 100 / (v * sy) : 0;
        if (ratio >= kRoundLow && ratio <= kRoundHigh) {
          area.shape = shape;
          join(0, 2);
          coords += u"," + Ascii(std::to_string((c[2] + c[3]) / 2));
        } else {
          area.shape = platform::html_map::kPolygon;
        }
      } else if (shape == platform::html_map::kPolygon) {
        area.shape = shape;
        join(0, n - n % 2);
      } else {
        area.shape = platform::html_map::kDefault;
      }
      std::u16string address, target;
      const std::size_t addressLength = platform::GetLe16(&block[at + 4]);
      const std::size_t targetLength = platform::GetLe16(&block[at + 6]);
      if (!ReadString(block, at + platform::GetLe16(&block[at + 8]), addressLength, address) ||
          !ReadString(block, at + platform::GetLe16(&block[at + 10]), targetLength, target)) {
        return 0;
      }
      out.strings.push_back(std::move(coords));
      area.coords = out.strings.back().empty() ? nullptr : out.strings.back().c_str();
      if (address.empty() && target.empty()) {
        area.noAddress = 1;
      } else {
        out.strings.push_back(std::move(address));
        area.address = out.strings.back().c_str();
        out.strings.push_back(std::move(target));
        area.target = out.strings.back().c_str();
      }
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  out.list_.count = static_cast<std::int32_t>(out.areas_.size());
  out.list_.areas = out.areas_.data();
  out.map_.name = out.name_.empty() ? nullptr : out.name_.c_str();
  out.map_.list = &out.list_;
  out.holder_.map = &out.map_;
  return 1;
}

}  // namespace mavo::ovmavo
