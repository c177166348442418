#pragma once
// The chart gallery: fourteen gallery types, each a row of picture icons,
// the chart server's format number of each icon, the list of all chart
// type numbers, and the display name of an axis.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mavo::automation {
class MacroValue;
}
namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

struct GalleryEntry {
  std::int32_t type;
  std::u16string_view name;
  std::int32_t firstIcon;
  std::int32_t lastIcon;
};
inline constexpr std::size_t kGalleryEntryCount = 14;

[[nodiscard]] std::span<const GalleryEntry, kGalleryEntryCount> GalleryTable();
// The server's format number of the icon (from 1) of a gallery type; 1 for
// an icon outside the type's list or a type outside 1 to 14.
[[nodiscard]] std::int32_t MapGalleryFormat(std::int32_t type, std::int32_t icon);
// GPH_GALLERY: the chart's Gallery (type, format number of the icon).
void ApplyChartGallery(platform::IUvraObject* chart, std::int32_t type, std::int32_t icon);
// "Ｘ", "Ｙ", "Ｚ", "項目", "系列", "階級" by the axis's Type; "第" and the axis
// group in full width for 2044; "軸" for any other type.
void GetAxisDisplayName(platform::IUvraObject* axis, std::u16string& out);

// GPH_GETGALLERYNAMEARRAY, GPH_GETGALLERYTYPE, GPH_GETGALLERYNAME,
// GPH_GETICONRANGE, GPH_GALLERY, GPH_GETALLTYPEARRAY, GPH_GETAXISNAME.
void BindChartGalleryFunctions();

}  // namespace mavo::mavolib
