#pragma once
// The live controls of every tool bar sorted into the binding table by their
// command numbers, and the routines that set the size, line and drawing
// controls through it.

#include <cstdint>
#include <string_view>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// Every list emptied (the references let go), then each control of every
// tool bar whose name's command number has an entry linked in: the head
// when the list is empty, else directly after it. Body of INITTBXCTRLTABLE.
void BuildControlTable();
void FreeControlTable();
// 1 when one of the application's tool bars has the name.
[[nodiscard]] bool ToolBarExists(std::u16string_view name);
void SetFontCareerTables();
// "標準" and the 62 point sizes into the combo, after emptying it.
void FillFontSizeList(platform::IUvraObject* combo);
// 427 takes LineStyle, any other number SetFocusIndex, on every control.
void SetToolBoxControlIndex(std::int32_t command, std::int16_t index);
void SetLineSizeIndex(std::int16_t index);
void SetArrowIndex(std::int16_t index);
void SetLineStyleIndex(std::int16_t index);
// 1 for a width of 0, 2 for 0.2, 3 for 0.4, 4 for 0.8, else 5.
[[nodiscard]] std::int16_t LineSizeIndexOfWidth(double width);
void RefreshLineStyleControls();
// Body of GETCASCADEDATA.
void RefreshDrawingCascadeButtons();

void BindControlListFunctions();

}  // namespace mavo::mavolib
