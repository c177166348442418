/*
 * Converts clickable maps between a packed little-endian block and linked map records, in both
 * directions. Export checks each offset and length against the block, scales the coordinates to
 * pixels and writes them as comma-separated text. Import filters the areas, parses their
 * coordinate text, scales it back and packs a block in two passes, sizes first and bytes second.
 * Both directions share one layout, so a change to one needs the same change in the other. The
 * records point into the strings and areas of their HtmlImageMapData, which must outlive their
 * use.
 */
#include "editor-control/converters/html_image_map.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "platform/makers/html_markup_reader.h"

#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

// The block opens with its total size (4 bytes), area count (2), name length (2) and name offset
// (4); a 4-byte offset for each area follows.
constexpr std::size_t kHeader = 12;
// An area opens with the next area's index and its shape (1 byte each), then number count, address
// length, target length, address offset and target offset (2 bytes each). Its numbers follow at 4
// bytes each.
constexpr std::size_t kAreaHead = 12;
// Radii within 5 percent of each other keep the circle a circle.
constexpr std::int64_t kRoundLow = 95;
constexpr std::int64_t kRoundHigh = 105;

// The figure library's world: 2/5 of a hundredth of a millimetre from an
// origin 0x4000 to the left of and above the picture's corner.
constexpr std::int64_t kWorldOrigin = 0x4000;
// The points go round exactly once: 20 * 1152 = 23040 = 360 * 64.
constexpr int kPolygonPoints = 20;
constexpr std::int32_t kPolygonStep = 1152;  // 18 degrees in 1/64 degree

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Sums are done in 64 bits; a result too large for 32 bits stops at the limit instead of wrapping.
std::int32_t Clamped(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// A circle area's ellipse (x, y, radii, its fifth value, in hundredths of a
// millimetre) stretched by the percentages, as the 20 points the figure
// library finds, in screen pixels; empty when the library cannot.
std::u16string EllipsePolygon(const std::array<std::int64_t, 5>& circle, std::int64_t sx, std::int64_t sy,
                              const std::function<std::int32_t(std::int32_t)>& toPixels, HtmlFigureCalls* figures) {
  // From here a failed library call only clears ok, so control still reaches DeleteThread.
  const std::intptr_t thread = figures ? figures->CreateThread() : 0;
  if (thread == 0) return {};
  // An x of 1000 becomes 1000 * 2 / 5 - 16384 = -15984, and the loop below turns it back: (-15984
  // + 16384) * 5 / 2 = 1000. Radii are lengths, so they take no origin.
  std::array<std::int32_t, 5> ellipse{Clamped(circle[0] * 2 / 5 - kWorldOrigin), Clamped(circle[1] * 2 / 5 - kWorldOrigin),
                                      Clamped(circle[2] * 2 / 5), Clamped(circle[3] * 2 / 5), Clamped(circle[4])};
  std::u16string coords;
  // The picture's corner is the fixed point of the stretch. The percentages are applied here, so
  // the points found later need only the pixel conversion.
  bool ok = figures->ExpandEllipse(thread, ellipse, -kWorldOrigin, -kWorldOrigin, Clamped(sx), Clamped(sy));
  for (int i = 0; i < kPolygonPoints && ok; ++i) {
    std::array<std::int32_t, 2> point{};
    ok = figures->EllipsePoint(thread, ellipse, i * kPolygonStep, point);
    const std::int32_t x = toPixels(Clamped((point[0] + kWorldOrigin) * 5 / 2));
    const std::int32_t y = toPixels(Clamped((point[1] + kWorldOrigin) * 5 / 2));
    coords += (i > 0 ? u"," : u"") + Ascii(std::to_string(x)) + u"," + Ascii(std::to_string(y));
  }
  figures->DeleteThread(thread);
  // A failure part way round drops the points already gathered, so no partial outline is returned.
  return ok ? coords : std::u16string();
}

// The units of a terminated string of length units (terminator included)
// at an offset; false past the block.
bool ReadString(std::span<const std::uint8_t> block, std::size_t at, std::size_t length, std::u16string& out) {
  out.clear();
  // Dividing the remaining bytes by 2 avoids overflow from a large length. Length 0 fails because
  // even an empty string counts its terminator.
  if (length == 0 || at > block.size() || (block.size() - at) / 2 < length) return false;
  for (std::size_t i = 0; i + 1 < length; ++i) out += static_cast<char16_t>(platform::GetLe16(&block[at + 2 * i]));
  return true;
}

}  // namespace

int ExportClickableMap(std::span<const std::uint8_t> block, HtmlImageMapData& out, std::int32_t shownWidth,
                       std::int32_t shownHeight, std::int32_t naturalWidth, std::int32_t naturalHeight,
                       const std::function<std::int32_t(std::int32_t)>& toPixels, HtmlFigureCalls* figures) {
  // The natural sizes are divisors below, so zero or less is refused here.
  if (block.size() < kHeader || naturalWidth <= 0 || naturalHeight <= 0) return 0;
  const std::size_t total = platform::GetLe32(block.data());
  if (total < kHeader || total > block.size()) return 0;
  // Later checks measure against the recorded total, so bytes after it are never read.
  block = block.first(total);
  const std::size_t count = platform::GetLe16(&block[4]);
  if ((block.size() - kHeader) / 4 < count) return 0;
  // Percent of the picture's own size it is shown at.
  const std::int64_t sx = static_cast<std::int64_t>(shownWidth) * 100 / naturalWidth;
  // A picture 200 high shown at 300 gives 300 * 100 / 200 = 150.
  const std::int64_t sy = static_cast<std::int64_t>(shownHeight) * 100 / naturalHeight;
  try {
    out.strings.clear();
    // An unreadable name only leaves the map unnamed, whereas an unreadable area string fails the
    // whole export.
    if (!ReadString(block, platform::GetLe32(&block[8]), platform::GetLe16(&block[6]), out.name_)) out.name_.clear();
    // The areas get their full number at once, so references and the pointer Link takes stay valid
    // while they are filled.
    out.areas_.assign(count, platform::HtmlMapArea{});
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = platform::GetLe32(&block[kHeader + 4 * i]);
      if (at > block.size() || block.size() - at < kAreaHead) return 0;
      // The index is one-based in effect: three areas carry 1, 2 and 0, where 0 ends the chain.
      const std::uint8_t next = block[at];
      // The areas go in a chain, each naming the one after it.
      if ((i + 1 < count && next != i + 1) || (i + 1 == count && next != 0)) return 0;
      const std::int32_t shape = block[at + 1];
      const std::size_t n = platform::GetLe16(&block[at + 2]);
      if ((block.size() - at - kAreaHead) / 4 < n) return 0;
      std::vector<std::int64_t> raw(n), c(n);
      for (std::size_t k = 0; k < n; ++k) {
        raw[k] = static_cast<std::int32_t>(platform::GetLe32(&block[at + kAreaHead + 4 * k]));
        // Even positions are x and odd ones y. A value that converts to 200 pixels at 50 percent
        // becomes 100.
        c[k] = static_cast<std::int64_t>(toPixels(static_cast<std::int32_t>(raw[k]))) * (k % 2 == 0 ? sx : sy) / 100;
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
        const std::int64_t h = raw[2];
        const std::int64_t v = raw[3];
        // Compares the stretched radii: equal radii shown at 100 and 98 percent give 102 and stay
        // a circle, while 100 and 50 percent give 200 and become a polygon. A zero divisor gives
        // 0, hence a polygon too.
        const std::int64_t ratio = v * sy != 0 ? h * sx * 100 / (v * sy) : 0;
        if (ratio >= kRoundLow && ratio <= kRoundHigh) {
          area.shape = shape;
          join(0, 2);
          // The markup's circle has a single radius, so the two nearly equal ones are averaged.
          coords += u"," + Ascii(std::to_string((c[2] + c[3]) / 2));
        } else {
          area.shape = platform::html_map::kPolygon;
          // The unscaled values go in, because EllipsePolygon applies the percentages itself;
          // passing c would stretch twice.
          coords = EllipsePolygon({raw[0], raw[1], h, v, n > 4 ? raw[4] : 0}, sx, sy, toPixels, figures);
        }
      } else if (shape == platform::html_map::kPolygon) {
        area.shape = shape;
        // A last x without its y is dropped: 7 numbers give 6.
        join(0, n - n % 2);
      } else {
        // Unknown shapes land here, as do rectangles and circles with fewer than four numbers;
        // they keep no coordinates.
        area.shape = platform::html_map::kDefault;
      }
      std::u16string address, target;
      const std::size_t addressLength = platform::GetLe16(&block[at + 4]);
      const std::size_t targetLength = platform::GetLe16(&block[at + 6]);
      // String offsets count from the start of the area, not of the block.
      if (!ReadString(block, at + platform::GetLe16(&block[at + 8]), addressLength, address) ||
          !ReadString(block, at + platform::GetLe16(&block[at + 10]), targetLength, target)) {
        return 0;
      }
      // The string moves into the deque before its pointer is taken, since a short string's
      // characters may lie inside the string object itself.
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
  // Linking comes last, once the name and areas are final; the failing returns above skip it.
  out.Link();
  return 1;
}

// Points the records at this object's own members, so it must run again whenever name_ or areas_
// is reassigned.
void HtmlImageMapData::Link() {
  list_.count = static_cast<std::int32_t>(areas_.size());
  list_.areas = areas_.data();
  map_.name = name_.empty() ? nullptr : name_.c_str();
  map_.list = &list_;
  holder_.map = &map_;
}

// Unlike the export, this always sets coords, if only to an empty string, and sets noAddress from
// the address alone, even when there is a target.
int MakeImportMapData(std::u16string_view name, const std::vector<platform::HtmlParsedArea>& areas,
                      HtmlImageMapData& out) {
  try {
    out.strings.clear();
    out.name_ = std::u16string(name);
    out.areas_.assign(areas.size(), platform::HtmlMapArea{});
    for (std::size_t i = 0; i < areas.size(); ++i) {
      const platform::HtmlParsedArea& a = areas[i];
      std::u16string coords;
      for (std::size_t k = 0; k < a.coords.size(); ++k) coords += (k > 0 ? u"," : u"") + Ascii(std::to_string(a.coords[k]));
      platform::HtmlMapArea& area = out.areas_[i];
      area.shape = a.shape;
      area.coords = out.strings.emplace_back(std::move(coords)).c_str();
      if (!a.address.empty()) area.address = out.strings.emplace_back(a.address).c_str();
      if (!a.target.empty()) area.target = out.strings.emplace_back(a.target).c_str();
      area.noAddress = a.address.empty() ? 1 : 0;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  out.Link();
  return 1;
}

namespace {

bool IsMapSpace(char16_t c) { return c == u' ' || (c >= 9 && c <= 13); }

// One decimal reading from the start of text: its value and whether it took
// any characters (spaces and a sign alone take none).
std::int64_t ReadDecimal(std::u16string_view text, bool& took) {
  std::size_t i = 0;
  while (i < text.size() && IsMapSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const std::size_t digits = i;
  std::int64_t v = 0;
  // Limiting after every digit keeps v * 10 well within 64 bits however long the digits run.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) v = std::min<std::int64_t>(v * 10 + (text[i] - u'0'), INT32_MAX);
  took = i > digits;
  return negative ? -v : v;
}

// Hands each number to the callback until it answers false. Text after a number is skipped up to
// the next comma, so "10px,,x,20" gives 10 and 20.
template <typename Each>
void ForEachMapNumber(std::u16string_view text, Each each) {
  for (;;) {
    bool took = false;
    const std::int64_t v = ReadDecimal(text, took);
    // The took flag lets a written 0 count while an empty field does not.
    if (v != 0 || took) {
      if (!each(static_cast<std::int32_t>(v))) return;
    }
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

constexpr std::size_t kMostAreas = 128;

// The fewest numbers an area needs to be kept; a polygon needs three points. 0 marks a shape the
// import drops.
std::size_t NeededNumbers(std::int32_t shape) {
  switch (shape) {
    case platform::html_map::kRectangle: return 4;
    case platform::html_map::kCircle: return 3;
    case platform::html_map::kPolygon: return 6;
    default: return 0;
  }
}

// Counts the terminator, so a null string takes one unit and reads back as empty.
std::size_t StringLength(const char16_t* s) { return s ? std::u16string_view(s).size() + 1 : 1; }

}  // namespace

std::size_t CountMapNumbers(std::u16string_view text) {
  std::size_t n = 0;
  ForEachMapNumber(text, [&](std::int32_t) { return ++n, true; });
  return n;
}

// Walks the text just as CountMapNumbers does, so a count checked there is sure to be delivered
// here. Zero needs the early return, as the callback tests the limit only after adding.
std::vector<std::int32_t> ParseMapNumbers(std::u16string_view text, std::size_t count) {
  std::vector<std::int32_t> out;
  if (count == 0) return out;
  ForEachMapNumber(text, [&](std::int32_t v) {
    out.push_back(v);
    return out.size() < count;
  });
  return out;
}

int ImportClickableMap(const platform::HtmlMapHolder& holder, std::vector<std::uint8_t>& block,
                       std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t shownWidth,
                       std::int32_t shownHeight, const std::function<std::int32_t(std::int32_t)>& toHundredths) {
  const platform::HtmlMapRecord* map = holder.map;
  // The fixed fields must match before the list is followed; a refusal here leaves block
  // untouched.
  if (holder.one != 1 || holder.type != platform::html_map::kType || holder.zero != 0 || holder.minusOne != -1 ||
      !map || map->type != platform::html_map::kType || !map->list || map->reserved != 0 || map->list->count <= 0 ||
      !map->list->areas) {
    return 0;
  }
  const auto given = static_cast<std::size_t>(map->list->count);
  std::vector<const platform::HtmlMapArea*> kept;
  const platform::HtmlMapArea* fallback = nullptr;
  for (std::size_t i = 0; i < std::min(given, kMostAreas); ++i) {
    const platform::HtmlMapArea& a = map->list->areas[i];
    if (a.shape == platform::html_map::kDefault) {
      // The first default area wins and later ones are ignored.
      if (!fallback) fallback = &a;
      continue;
    }
    const std::size_t needed = NeededNumbers(a.shape);
    if (needed > 0 && a.coords && CountMapNumbers(a.coords) >= needed) kept.push_back(&a);
  }
  static const platform::HtmlMapArea kBareDefault{};
  // With 128 areas or more given, the default takes the last kept one's place.
  if (!fallback && given >= kMostAreas && !kept.empty()) kept.pop_back();
  // The default closes the list, which never exceeds 128 entries, so each chain index fits its
  // byte.
  kept.push_back(fallback ? fallback : &kBareDefault);

  // Undoes the showing's stretch: 250 hundredths in a picture 4000 wide shown at 2000 becomes 500.
  // Without a positive shown size the value stays unstretched.
  const auto scale = [&](std::int32_t pixels, bool x) {
    const std::int64_t natural = x ? naturalWidth : naturalHeight;
    const std::int64_t shown = x ? shownWidth : shownHeight;
    return static_cast<std::int32_t>(shown > 0 ? toHundredths(pixels) * natural / shown : toHundredths(pixels));
  };
  try {
    std::vector<std::vector<std::int32_t>> coords(kept.size());
    // The first pass fixes every coordinate count and the total, so the block is allocated once.
    std::size_t total = kHeader + 4 * kept.size();
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const platform::HtmlMapArea& a = *kept[i];
      std::vector<std::int32_t>& c = coords[i];
      if (a.shape == platform::html_map::kRectangle) {
        c = ParseMapNumbers(a.coords, 4);
      } else if (a.shape == platform::html_map::kCircle) {
        c = ParseMapNumbers(a.coords, 3);
        // A radius of 0 becomes 1 and a negative one loses its sign, before scaling.
        const std::int32_t radius = c[2] == 0 ? 1 : (c[2] < 0 ? -c[2] : c[2]);
        // The radius is stored twice so that each copy is scaled along its own axis.
        c = {c[0], c[1], radius, radius, 0};
      } else if (a.shape == platform::html_map::kPolygon) {
        const std::size_t n = CountMapNumbers(a.coords);
        c = ParseMapNumbers(a.coords, n - n % 2);
      }
      for (std::size_t k = 0; k < c.size(); ++k) {
        // The circle's closing 0 stays.
        if (!(a.shape == platform::html_map::kCircle && k == 4)) c[k] = scale(c[k], k % 2 == 0);
      }
      total += kAreaHead + 4 * c.size() + 2 * (StringLength(a.address) + StringLength(a.target));
    }
    const std::u16string name = map->name ? std::u16string(map->name) : std::u16string();
    const std::size_t nameAt = total;
    total += 2 * (name.size() + 1);
    // The zero fill supplies the string terminators, which putString does not write.
    block.assign(total, 0);
    platform::PutLe32(block.data(), static_cast<std::uint32_t>(total));
    platform::PutLe16(&block[4], static_cast<std::uint16_t>(kept.size()));
    platform::PutLe16(&block[6], static_cast<std::uint16_t>(name.size() + 1));
    platform::PutLe32(&block[8], static_cast<std::uint32_t>(nameAt));
    std::size_t at = kHeader + 4 * kept.size();
    const auto putString = [&](std::size_t where, const char16_t* s) {
      for (std::size_t k = 0; s && s[k]; ++k) platform::PutLe16(&block[where + 2 * k], s[k]);
    };
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const platform::HtmlMapArea& a = *kept[i];
      const std::vector<std::int32_t>& c = coords[i];
      const std::size_t addressLength = StringLength(a.address), targetLength = StringLength(a.target);
      platform::PutLe32(&block[kHeader + 4 * i], static_cast<std::uint32_t>(at));
      // Writes the same chain the export checks: the following area's index, or 0 at the end.
      block[at] = static_cast<std::uint8_t>(i + 1 < kept.size() ? i + 1 : 0);
      block[at + 1] = static_cast<std::uint8_t>(i + 1 == kept.size() && !fallback ? platform::html_map::kDefault : a.shape);
      platform::PutLe16(&block[at + 2], static_cast<std::uint16_t>(c.size()));
      platform::PutLe16(&block[at + 4], static_cast<std::uint16_t>(addressLength));
      platform::PutLe16(&block[at + 6], static_cast<std::uint16_t>(targetLength));
      // For a rectangle with the address "a.htm", the address starts at 12 + 16 = 28 and the
      // target at 28 + 2 * 6 = 40.
      platform::PutLe16(&block[at + 8], static_cast<std::uint16_t>(kAreaHead + 4 * c.size()));
      platform::PutLe16(&block[at + 10], static_cast<std::uint16_t>(kAreaHead + 4 * c.size() + 2 * addressLength));
      for (std::size_t k = 0; k < c.size(); ++k) platform::PutLe32(&block[at + kAreaHead + 4 * k], static_cast<std::uint32_t>(c[k]));
      putString(at + kAreaHead + 4 * c.size(), a.address);
      putString(at + kAreaHead + 4 * c.size() + 2 * addressLength, a.target);
      // This step must equal the size added per area in the first pass; then the last area ends
      // exactly at nameAt.
      at += kAreaHead + 4 * c.size() + 2 * (addressLength + targetLength);
    }
    putString(nameAt, name.c_str());
  } catch (const std::bad_alloc&) {
    block.clear();
    return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo
