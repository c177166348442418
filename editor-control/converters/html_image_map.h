#pragma once
// A picture frame's clickable map (its stored block, coordinates in
// hundredths of a millimetre of the picture's own extent) as the HTML text
// engine's map data, in screen pixels of the picture as it is shown.

#include <array>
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

// The figure library's calls that find the points of an ellipse, in that
// library's world units (2/5 of a hundredth of a millimetre, offset
// 0x4000). The document's host answers them; each call answers failure when
// the library cannot be reached.
class HtmlFigureCalls {
 public:
  // The handle every other call takes; 0 when the library is missing.
  [[nodiscard]] virtual std::intptr_t CreateThread() = 0;
  virtual void DeleteThread(std::intptr_t thread) = 0;
  // The ellipse (centre, radii, angle word) scaled in place about the origin
  // by the percentages; false when not expanded.
  [[nodiscard]] virtual bool ExpandEllipse(std::intptr_t thread, std::array<std::int32_t, 5>& ellipse,
                                           std::int32_t originX, std::int32_t originY, std::int32_t scaleX,
                                           std::int32_t scaleY) = 0;
  // The point at the angle (1/64 degree); false when not computed.
  [[nodiscard]] virtual bool EllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse,
                                          std::int32_t angle, std::array<std::int32_t, 2>& point) = 0;

 protected:
  ~HtmlFigureCalls() = default;
};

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
                                std::int32_t, std::int32_t, const std::function<std::int32_t(std::int32_t)>&,
                                HtmlFigureCalls*);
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
// into screen pixels. A circle the showing stretches becomes a polygon of 20
// points the figure library finds; without the library (figures null or
// failing) such an area keeps no coordinates.
[[nodiscard]] int ExportClickableMap(std::span<const std::uint8_t> block, HtmlImageMapData& out, std::int32_t shownWidth,
                                     std::int32_t shownHeight, std::int32_t naturalWidth, std::int32_t naturalHeight,
                                     const std::function<std::int32_t(std::int32_t)>& toPixels,
                                     HtmlFigureCalls* figures);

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
