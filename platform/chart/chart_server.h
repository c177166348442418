#pragma once
// The outside chart server as its own module (libovchart.so): the chart
// "OV.Chart.1", an object a document embeds and scripts reach by name, and
// its formats collection "OV.ChartFormats.1", which reads named chart
// formats from a text file.
//
// The chart's members, each found on the parts that have it (any other name
// is unknown there): TYPE (type), Display2DTo3D, DepthPercent, Orientation
// (1 or 2), PlotArea (AutoSize, Width, Height), Title, Legend, Labels (the
// added text labels: Count, Item, Add(text)), Axes (Type, Title, Labels,
// AttachLabel, AddTitle, AddAttachLabel), SeriesCollection (Name,
// ChartGroup 1 or 2, DataLabels(type)), MainGroup and SubGroup (TYPE,
// Display2DTo3D, PaintUnderPlot; the sub group only while a series is in
// it), Selection, AddTitle(text), AddLegend, ClearFormats(2075 character or
// 2076 figure formats), ExchangePlotBy, Gallery(format),
// xovSetScreenUpdatingMode(mode, 1 without one: the previous mode),
// xovUndoStart (the chart as it is becomes the next undo step),
// xovUndo (true when a step was undone or restored), xovUndoStatus (steps
// kept, 0 while the next xovUndo restores; a put of False makes the next
// xovUndo restore what the last one undid, True undo again),
// xovIsOUGraphOnClipBoard (a chart of this server on the clipboard), Copy
// (the chart onto the clipboard), Paste (the clipboard's chart takes this
// one's place; without one, its cells or text become the data laid out as
// pastedatainfo says, chart_pasted_data.h; false without either), FigurePaste (the clipboard's figures
// drawn in front, selected alone; false without any), xovTrackPopupMenu
// (the chart asks for its shortcut menu: ShortcutMenuRequired 201, or in
// figure mode 209, 210 with figures selected, at 0, 0), RaiseEvent(name,
// values...) (for scripts: one of the chart's events, chart_events.h, as a
// key or click of the user's raises it),
// FigureStart(kind) and FigureEnd (the figure mode on and off), FigureExist
// (1 while it runs), Figure (the chart's drawing, drawing_objects.h). Every element answers
// ObjectType, Visible, Select (it becomes the Selection), Release (its
// object is done with), ClearFormats, Parent, FontSize and Color; text
// parts Text, Orientation (1, 2, 2006 to 2008) and Delete; tick and data
// labels NumberFormat and CellFormatLinked. A part the chart lacks reads as
// nothing; a released or deleted part's object answers E_UNEXPECTED.
// A series' error bars, drop lines, thrown spots, trend lines, points and
// plotting order are its members too (series_parts.h); its Parent is its
// chart group.
//
// For the chart settings: Gallery(type 1-14, format number) (Gallery() the
// pair last applied, chart_gallery_choice.h), SubTitle and AddSubTitle,
// Position and Caption of the titles (Caption also of axis titles),
// Axis(id[, group]) by the axes' Type and axisgroup, Axes.Add(type[, group]),
// CategoryAxis with ClassType, DisplayFurtherClass and Labels.TYPE, the
// groups' MedianType and BoxStyle, and an interior's Picture (Load(path,
// number), FileName, Number). These are kept while the chart lives and not
// written with its bytes.
//
// The formats file (UTF-8) holds one format per section:
//   # a comment line; blank lines are skipped
//   [name]            starts a format of that name (any text but "]")
//   key=value         a setting of the format; TYPE, Display2DTo3D,
//                     DepthPercent and Orientation are integers the chart's
//                     Gallery applies; any other key is skipped
// A setting before the first section, or a line of neither form, makes the
// whole file unreadable; a format keeps the last value of a key given twice.

#include "platform/com/guid.h"

namespace mavo::platform::chart {

inline constexpr char kModuleFileName[] = "libovchart.so";
inline constexpr char kChartProgId[] = "OV.Chart.1";
inline constexpr char kChartTypeName[] = "Mavo Chart";
inline constexpr char kFormatsProgId[] = "OV.ChartFormats.1";
inline constexpr char kFormatsTypeName[] = "Mavo Chart Formats";
// {8E4C2A10-5B3D-4C7E-A1F2-6D8E9B0C1D01}
inline constexpr CLSID kChartClsid{0x8E4C2A10, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};
inline constexpr CLSID kFormatsClsid{0x8E4C2A11, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};
inline constexpr GUID kLibId{0x8E4C2A12, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};
// The data sheet control the chart's data is edited in (data_sheet_objects.h).
inline constexpr char kDataSheetProgId[] = "OV.DataSheet.1";
inline constexpr char kDataSheetTypeName[] = "Mavo Chart Data Sheet";
inline constexpr CLSID kDataSheetClsid{0x8E4C2A14, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};
// The stream of its storage the chart keeps its model in.
inline constexpr char16_t kModelStreamName[] = u"ChartModel";
// The stream the chart keeps the figures drawn on it in; a chart without it has none.
inline constexpr char16_t kFiguresStreamName[] = u"ChartFigures";
// The stream the chart keeps its series' error bars, lines and plotting order in
// (series_parts.h); a chart without it has none of them.
inline constexpr char16_t kSeriesPartsStreamName[] = u"ChartSeriesParts";
// A drawing of its own, with the members of a chart's Figure, for scripts to draw on.
inline constexpr char kDrawingProgId[] = "OV.Drawing.1";
inline constexpr char kDrawingTypeName[] = "Mavo Drawing";
// {8E4C2A13-5B3D-4C7E-A1F2-6D8E9B0C1D01}
inline constexpr CLSID kDrawingClsid{0x8E4C2A13, 0x5B3D, 0x4C7E, {0xA1, 0xF2, 0x6D, 0x8E, 0x9B, 0x0C, 0x1D, 0x01}};
// The file name a new formats object reads, relative to the folder its user puts before it.
inline constexpr char16_t kDefaultFormatsFile[] = u"ovchart.fmt";

}  // namespace mavo::platform::chart
