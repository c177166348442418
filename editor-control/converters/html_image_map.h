#pragma once
// A picture frame's clickable map (its stored block, coordinates in
// hundredths of a millimetre of the picture's own extent) as the HTML text
// engine's map data, in screen pixels of the picture as it is shown.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/makers/html_records.h"

namespace mavo::platform {
struct HtmlParsedArea;
}

namespace mavo::ovmavo {

// The map data with the strings and areas it points to; not copyable, as
// the records point into it.
class HtmlImageMapData {
 public:
  HtmlImageMapData() = default;
  HtmlImageMapData(const HtmlImageMapData&) = delete;
  HtmlImageMapData& operator=(const HtmlImageMapData&) = delete;

  [[nodiscard]] const platform::HtmlMapHolder& Holder() const { return holder_; }
  [[nodiscard]] std::size_t AreaCount() const { return areas_.size(); }
  [[nodiscard]] const platform::HtmlMapArea& Area(std::size_t i) const { return areas_[i]; }
  // An area's address replaced; its target stays.
  void ReplaceAddress(std::size_t i, std::u16string address) {
    areas_[i].address = strings.emplace_back(std::move(address)).c_str();
  }
  // The strings the areas point to; a deque keeps them where they are.
  std::deque<std::u16string> strings;

 private:
  friend int ExportClickableMap(std::span<const std::uint8_t>, HtmlImageMapData&, std::int32_t, std::int32_t,
                                std::int32_t, std::int32_t, const std::function<std::int32_t(std::int32_t)>&);
  friend int MakeImportMapData(std::u16string_view, const std::vector<platform::HtmlParsedArea>&, HtmlImageMapData&);
  void Link();
  std::u16string name_;
  std::vector<platform::HtmlMapArea> areas_;
  platform::HtmlMapAreaList list_;
  platform::HtmlMapRecord map_;
  platform::HtmlMapHolder holder_;
};

// 1 with the map data, 0 when the block does not read (an area out of its
// chain, a length past the block). toPixels turns hundredths of a millimetre
// into screen pixels. A circle the showing stretches becomes a polygon; the
// figure library that finds its points is not reached here, so such an area
// keeps no coordinates.
[[nodiscard]] int ExportClickableMap(std::span<const std::uint8_t> block, HtmlImageMapData& out, std::int32_t shownWidth,
                                     std::int32_t shownHeight, std::int32_t naturalWidth, std::int32_t naturalHeight,
                                     const std::function<std::int32_t(std::int32_t)>& toPixels);

// The areas the engine read for an image's map as map data of that name,
// each area's numbers as its coordinate string. 1, or 0 out of memory.
[[nodiscard]] int MakeImportMapData(std::u16string_view name, const std::vector<platform::HtmlParsedArea>& areas,
                                    HtmlImageMapData& out);

// The numbers of a coordinate string: one wherever a decimal reading gives
// a value other than 0 or takes characters, reading on after each ",".
[[nodiscard]] std::size_t CountMapNumbers(std::u16string_view text);
[[nodiscard]] std::vector<std::int32_t> ParseMapNumbers(std::u16string_view text, std::size_t count);

// Map data as a frame's clickable-map block, coordinates in hundredths of a
// millimetre of the picture's own extent: at most 128 areas, those with too
// few numbers dropped, the default area last (one without strings added
// when there is none). toHundredths turns screen pixels into hundredths of
// a millimetre. 1 with the block, 0 when the data does not read as a map.
[[nodiscard]] int ImportClickableMap(const platform::HtmlMapHolder& holder, std::vector<std::uint8_t>& block,
                                     std::int32_t naturalWidth, std::int32_t naturalHeight, std::int32_t shownWidth,
                                     std::int32_t shownHeight,
                                     const std::function<std::int32_t(std::int32_t)>& toHundredths);

}  // namespace mavo::ovmavo
