#pragma once
// The drawing tool box's buttons as data: the add-macros functions with
// their element codes, the cascade buttons with their pop-up menus and the
// commands their icons choose, the line buttons and the order menu.

#include <array>
#include <cstdint>

namespace mavo::mavolib {

struct DrawingMacrosRow {
  const char16_t* function;
  const char16_t* element;
  bool setsSwitch, setsCascade;
};

inline constexpr std::array<DrawingMacrosRow, 11> kDrawingMacrosRows{{
    {u"ADDTOOLBOXMACROSDRAW1", u"Lnstl", false, false},
    {u"ADDTOOLBOXMACROSDRAW2", u"Lnsiz", false, false},
    {u"ADDTOOLBOXMACROSDRAW3", u"Arstl", false, false},
    {u"ADDTOOLBOXMACROSCASCADERECT", u"Csrct", true, true},
    {u"ADDTOOLBOXMACROSCASCADEEN", u"Csen", true, true},
    {u"ADDTOOLBOXMACROSCASCADEDAEN", u"Csden", true, true},
    {u"ADDTOOLBOXMACROSCASCADEMFUPDOWN", u"Csupd", false, false},
    {u"TBX_ADDMACROSTRGHTLINE", u"Strln", true, false},
    {u"TBX_ADDMACROLOCUSLINE", u"Lcsln", true, false},
    {u"TBX_ADDMACROCONTLINE", u"Cntln", true, false},
    {u"ADDTOOLBOXMACROSFIGRSV", u"Fgrsv", true, true},
}};

// One item of a pop-up: caption, icon name (its command), help name.
struct PopupItem {
  const char16_t* caption;
  const char16_t* icon;
  const char16_t* help;
};

// An icon and the command it chooses.
struct IconCommand {
  const char16_t* icon;
  const char16_t* command;
};

struct CascadeButton {
  const char16_t* handler;
  const char16_t* bar;
  std::array<PopupItem, 4> items;  // null captions end the list
  std::array<IconCommand, 3> byIcon;  // null icons end the list
  const char16_t* otherIcon;  // the command of any other icon
  const char16_t* group;
  bool pushesCommand;
};

inline constexpr std::array<CascadeButton, 4> kCascadeButtons{{
    {u"TBX_DORECTBTN",
     u"SakuzuRect",
     {{{u"長方形(角あり)", u"APR", u"長方形(角あり)"}, {u"長方形(角丸め)", u"APS", u"長方形(角丸め)"}}},
     {{{u"APO", u"長方形(角あり)"}}},
     u"長方形(角丸め)",
     u"長方形",
     true},
    {u"TBX_DOCIRCLEBTN",
     u"SakuzuEn",
     {{{u"円(正円)", u"APX", u"円(正円)"}, {u"円(1/2円)", u"APY", u"円(1/2円)"}, {u"円(1/4円)", u"APZ", u"円(1/4円)"}}},
     {{{u"APV", u"円(1/2円)"}, {u"APW", u"円(1/4円)"}}},
     u"円(正円)",
     u"円",
     true},
    {u"TBX_DOOVALBTN",
     u"SakuzuDaen",
     {{{u"楕円(正楕円)", u"AQF", u"楕円(正楕円)"},
       {u"楕円(上下1/2)", u"AQG", u"楕円(上下1/2楕円)"},
       {u"楕円(左右1/2)", u"AQH", u"楕円(左右1/2楕円)"},
       {u"楕円(1/4)", u"AQI", u"楕円(1/4楕円)"}}},
     {{{u"AQC", u"楕円(上下1/2楕円)"}, {u"AQD", u"楕円(左右1/2楕円)"}, {u"AQE", u"楕円(1/4楕円)"}}},
     u"楕円(正楕円)",
     u"楕円",
     true},
    {u"TBX_DOFIGRSVBTN",
     u"SakuzuFigRsv",
     {{{u"図形指定(ﾎﾞｯｸｽ掛)", u"AQU", u"図形指定(ﾎﾞｯｸｽ掛)"}, {u"図形指定(ﾎﾞｯｸｽ囲)", u"AQV", u"図形指定(ﾎﾞｯｸｽ囲)"}}},
     {{{u"AQT", u"図形指定(ﾎﾞｯｸｽ囲)"}}},
     u"図形指定(ﾎﾞｯｸｽ掛)",
     u"図形指定",
     false},
}};

struct LineButton {
  const char16_t* handler;
  const char16_t* command;
};

inline constexpr std::array<LineButton, 3> kLineButtons{{
    {u"DOSTRLINE", u"直線"}, {u"TBX_DOLOCUSLINEBTN", u"作図軌跡"}, {u"TBX_DOCONTLINE", u"連続直線"}}};

inline constexpr char16_t kOrderMenuBar[] = u"SakuzuZukei";
inline constexpr std::array<PopupItem, 4> kOrderMenuItems{{
    {u"図形上下(最も上)", u"ARC", u"図形上下(最も前面)"},
    {u"図形上下(最も下)", u"ARD", u"図形上下(最も背面)"},
    {u"図形上下(文書上)", u"ARE", u"図形上下(文字の前面)"},
    {u"図形上下(文書下)", u"ARF", u"図形上下(文字の背面)"},
}};

struct PickerHandler {
  const char16_t* handler;
  const char16_t* drawingFunction;
};

inline constexpr std::array<PickerHandler, 3> kPickerHandlers{{
    {u"TBX_DOLINEKINDCLOSELIST", u"SetLineStyleInfo"},
    {u"TBX_DOLINESIZECLOSELIST", u"SetLineSizeInfo"},
    {u"TBX_DOARWCLOSELIST", u"SetArrowInfo"},
}};

}  // namespace mavo::mavolib
