#pragma once
// The simple drawing tools on the drawing object a macro registered: one
// function per figure kind (edit mode, shape option, tool-box buttons, mode
// display, prompt), the start check, the end, the stacking order and the
// deletion of the selected figures.

#include <array>
#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

// A figure of the tools, by its index (its position in the table).
struct DrawingFigure {
  std::u16string_view name;
  std::int32_t button;  // its own tool-box button
  std::int32_t group;   // the button of its group, 0 for none
  std::int32_t editMode;
  std::u16string_view display1;  // "Func2_1"
  std::u16string_view display2;  // "Func2_2", empty for none
};
inline constexpr std::array<DrawingFigure, 14> kDrawingFigures{{
    {u"直線", 403, 0, 1, u"直線", u""},
    {u"長方形(角あり)", 405, 404, 2, u"長方形", u""},
    {u"長方形(角丸め)", 406, 404, 2, u"丸め", u"長方形"},
    {u"円(正円)", 410, 409, 3, u"円", u""},
    {u"円(1/2円)", 411, 409, 3, u"半円", u"円"},
    {u"円(1/4円)", 412, 409, 3, u"1/4", u"円"},
    {u"楕円(正楕円)", 417, 416, 4, u"楕円", u""},
    {u"楕円(左右1/2楕円)", 419, 416, 4, u"左右", u"楕円"},
    {u"楕円(上下1/2楕円)", 418, 416, 4, u"上下", u"楕円"},
    {u"楕円(1/4楕円)", 420, 416, 4, u"1/4", u"楕円"},
    {u"図形指定(ﾎﾞｯｸｽ掛)", 434, 433, 10, u"ﾎﾞｯｸｽ掛", u""},
    {u"図形指定(ﾎﾞｯｸｽ囲)", 435, 433, 10, u"ﾎﾞｯｸｽ囲", u""},
    {u"作図軌跡", 425, 0, 6, u"軌跡", u""},
    {u"連続直線", 426, 0, 5, u"連続直線", u""},
}};

// The first index whose name equals name exactly; 0 for a name in none.
[[nodiscard]] std::size_t FindDrawingFigureIndex(std::u16string_view name);
// The button the remembered figure's tools press: its group's, else its own.
[[nodiscard]] std::int32_t DrawingFigureGroupCommand(std::size_t index);
// The display hidden, then the figure's texts in "Func2_1" and "Func2_2".
void ShowDrawingModeDisplay(std::u16string_view name);
// The prompt and key hint of a name in the guidance and the right control.
void ShowFigurePrompt(std::u16string_view name);
// "図形を指定してください" with "CTRL:連続" when figures are to be pointed
// at, else "始点を指定してください" with "CTRL:同始点".
void ShowDrawingPrompt(bool figures);
// The global macro "FigureStartCheck2"(false) as a truth value.
[[nodiscard]] bool CheckFigureStart();

// FIGURESTARTCHECK ... DISPLAYGUID and the fourteen figure functions.
void BindSimpleDrawingFunctions();

}  // namespace mavo::mavolib
