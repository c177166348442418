#pragma once
// The Boolean display members of IPane: the flag bit, the screen a get reads
// and the screens a put writes (in order; -1 for none).

#include <array>
#include <cstdint>

#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

struct PaneFlagRow {
  std::uint32_t bit;
  std::int32_t read;
  std::array<std::int32_t, 2> writes;
};

inline constexpr PaneFlagRow kPaneFlagRows[] = {
    {kShowVScrollBar, kSelectCurrent, {kSelectAll, -1}},         // DisplayVScrollBar
    {kShowHScrollBar, kSelectCurrent, {kSelectAll, -1}},         // DisplayHScrollBar
    {kShowReturnMark, kSelectImage, {kSelectImage, kSelectDraft}},  // DisplayReturnMark
    {kShowCharAttribute, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowTabMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowIndentMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowSpaceMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowColumnBreakMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowXreturnMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowLineBreakMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowAlignMark, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowPageFeed, kSelectImage, {kSelectDraft, kSelectImage}},
    {kShowSyncButton, kSelectCurrent, {kSelectAll, -1}},
    {kShowSplitButton, kSelectCurrent, {kSelectAll, -1}},
    {kShowMessageSlot, kSelectCurrent, {kSelectAll, -1}},
};

}  // namespace mavo::ovmavo
