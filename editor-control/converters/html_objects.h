#pragma once
// The embedded objects the HTML converter knows by their controls' classes,
// and where an exported object stands beside its text.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

struct HtmlObjectFrame;

namespace html_control {
inline constexpr std::u16string_view kPicture = u"OV.PictureCtrl.1";
inline constexpr std::u16string_view kMovie = u"OV.MovieCtrl.1";
inline constexpr std::u16string_view kPlugIn = u"OV.ImitatePlugInCtrl.1";
inline constexpr std::u16string_view kApplet = u"OV.ImitateJavaCtrl.1";
inline constexpr std::u16string_view kMarquee = u"OV.ImitateMarqueeCtrl.1";
inline constexpr std::u16string_view kAnimation = u"OV.AnimationGIFCtrl.1";
inline constexpr std::u16string_view kAudioVideo = u"OV.AudioVideoCtrl.1";
}  // namespace html_control

namespace html_object {
inline constexpr int kPicture = 0;
inline constexpr int kMovie = 1;
inline constexpr int kPlugIn = 2;
inline constexpr int kApplet = 3;
inline constexpr int kMarquee = 4;
inline constexpr int kAnimation = 5;
inline constexpr int kAudioVideo = 6;
inline constexpr int kOther = 99;
}  // namespace html_object

// The object kind of a control class and the solid type it makes.
[[nodiscard]] int HtmlObjectKind(std::u16string_view progId, std::int32_t& solidType);

// The engine's alignment of an object and the side of its own block (-1:
// none), by its frame's mode, wrap kind and positions.
void GetHtmlObjectAlignment(const HtmlObjectFrame& frame, std::int32_t& alignment, std::int32_t& side);
// A marquee's own rule.
void GetHtmlMarqueeAlignment(const HtmlObjectFrame& frame, std::int32_t& alignment, std::int32_t& side);

}  // namespace mavo::ovmavo
