#include "platform/fonts/text_library.h"

#include <algorithm>
#include <string_view>

namespace mavo::platform {
namespace {

// Japanese faces map to the IPA fonts; 10.5 points in hundredths of a millimetre.
constexpr std::u16string_view kDefaultFace = u"IPA明朝";
constexpr std::u16string_view kAlternateFace = u"IPAゴシック";
constexpr std::u16string_view kStandardStyle = u"標準";
constexpr std::int32_t kDefaultHeight = 370;
constexpr std::uint8_t kShiftJisCharSet = 128;
constexpr std::int32_t kNormalWeight = 400;
constexpr std::int32_t kCanServeAsRoman = 0x1;
constexpr std::int32_t kCanServeAsJapanese = 0x20000;

int failStep = 0;
bool started = false;

void CopyName(char16_t (&dst)[32], std::u16string_view src) {
  std::fill(std::begin(dst), std::end(dst), u'\0');
  std::copy_n(src.begin(), std::min<std::size_t>(src.size(), 31), dst);
}

void FillBlock(TexFontBlock& b, std::u16string_view face) {
  b = TexFontBlock{};
  b.height = kDefaultHeight;
  b.weight = kNormalWeight;
  b.charSet = kShiftJisCharSet;
  b.attributes2 = kCanServeAsRoman | kCanServeAsJapanese;
  CopyName(b.faceName, face);
  CopyName(b.styleName, kStandardStyle);
}

bool TakeFailure(int step) {
  if (failStep != step) return false;
  failStep = 0;
  return true;
}

}  // namespace

bool TexInitialize(TexFontBlock* defaultFont, const void* reserved1, const void* reserved2) {
  if (TakeFailure(1) || defaultFont == nullptr || reserved1 != nullptr || reserved2 != nullptr) {
    return false;
  }
  FillBlock(*defaultFont, kDefaultFace);
  return true;
}

bool TexStartup(int mode, TexFontBlock* alternateFont) {
  if (TakeFailure(2) || mode != 1 || alternateFont == nullptr) return false;
  FillBlock(*alternateFont, kAlternateFace);
  started = true;
  return true;
}

bool TexIsStarted() { return started; }

std::int32_t TexFixedGridAdvance(char16_t unit, std::int32_t em) {
  bool halfWidth = (unit >= 0x20 && unit <= 0x7E) || (unit >= 0xFF61 && unit <= 0xFF9F);
  return halfWidth ? em / 2 : em;
}

void TexFailNextStartupForTests(int step) { failStep = step; }

}  // namespace mavo::platform
