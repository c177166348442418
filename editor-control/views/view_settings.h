#pragma once
// All display options of a pane: the record-wide values and one block per
// screen (draft, page image, print). Copied and applied as a whole.

#include <cstdint>

namespace mavo::ovmavo {

// Screen codes of the record's screen type.
inline constexpr std::int32_t kScreenDraft = 0;
inline constexpr std::int32_t kScreenImage = 1;
inline constexpr std::int32_t kScreenPrint = 2;

struct ScreenViewSettings {
  std::uint32_t flags = 0;             // bit 0 vertical scroll bar, 1 horizontal, 4 return mark, ...
  std::uint32_t betweenLineFlags = 0;  // bit 1 between-lines display
  std::int32_t specialZoom = 104;
  std::uint32_t marginDisplay = 0;  // page image and print: bit 1 margin area
  std::uint32_t marginLine = 0;     // bit 0 margin line
  std::uint32_t oleFrameDisplay = 0;
  std::uint32_t atlasFrameDisplay = 0;
};

struct ViewSettings {
  std::int32_t screenType = kScreenDraft;
  std::int32_t fullScreen = 0;
  std::int32_t pickOutContents = -1;  // 1 on, -1 off
  std::int32_t charInfoDisplay = 1;
  std::int32_t rankDisplayLevel = -1;
  std::uint32_t draftFlags = 0;  // bit 0 line pitch, 2 line number, 5 page-divide line, 6 figure mark
  std::int32_t gridDisplay = 0;
  ScreenViewSettings draft;
  ScreenViewSettings image;
  ScreenViewSettings print;

  ScreenViewSettings& Current() { return screenType == kScreenImage ? image : screenType == kScreenPrint ? print : draft; }
  const ScreenViewSettings& Current() const {
    return screenType == kScreenImage ? image : screenType == kScreenPrint ? print : draft;
  }
  // The page-image block, or the print block while print is current.
  const ScreenViewSettings& PageScreen() const { return screenType == kScreenPrint ? print : image; }

  // The user's settings sections, each value defaulted when absent.
  void ReadRegistry();
};

}  // namespace mavo::ovmavo
