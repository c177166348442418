#pragma once
// The chart a chart object holds (internal to the chart module): plain data
// that a script changes through the module's objects, that an undo step
// copies whole and that the object's storage keeps as bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/chart/chart_defaults.h"
#include "platform/chart/chart_value.h"
#include "platform/chart/series_parts.h"

namespace mavo::platform::chart {

// The element kinds by the codes scripts read as ObjectType.
enum ObjectType : std::int32_t {
  kPlotAreaType = 516, kSeriesType = 518, kLegendType = 523, kDataLabelsType = 529, kDataLabelType = 530,
  kTitleType = 534, kSubTitleType = 535, kValueAxisType = 546, kCategoryAxisType = 548, kTickLabelsType = 549, kAxisTitleType = 552,
  kUnitLabelType = 553, kTextLabelType = 589,
};
inline constexpr std::int32_t kClearCharacterFormats = 2075;
inline constexpr std::int32_t kClearFigureFormats = 2076;
inline constexpr std::int32_t kHorizontal = 1;
inline constexpr std::int32_t kDefaultFontSize = 10;
inline constexpr std::int32_t kAutomaticColour = -1;
inline constexpr char16_t kGeneralFormat[] = u"[L;General]";
// The most values a chart's data holds, and the most names, series or
// points it keeps: its bytes read back no more.
inline constexpr std::size_t kMostChartCells = 65536;

// What every shown part of a chart has.
struct ChartPart {
  bool exists = false;
  bool visible = true;
  std::u16string text;
  std::int32_t orientation = kHorizontal;
  std::u16string numberFormat = kGeneralFormat;
  bool cellFormatLinked = true;
  std::int32_t fontSize = kDefaultFontSize;  // a character format
  std::int32_t colour = kAutomaticColour;    // a figure format
  std::u16string position;                   // where a title stands, as a script names it

  void ClearFormats(std::int32_t which);
  bool operator==(const ChartPart&) const = default;
};

struct ChartAxis {
  std::int32_t objectType = kCategoryAxisType;
  std::int32_t type = 1;
  ChartPart axis;
  ChartPart title;
  ChartPart labels;
  ChartPart unitLabel;
  // The value axis group of a grouped axis; a histogram's class settings;
  // the kind of the tick labels.
  std::int32_t axisGroup = 1;
  std::int32_t classType = 0;
  std::int32_t displayFurtherClass = 0;
  std::int32_t labelsType = 0;
  bool operator==(const ChartAxis&) const = default;
};

struct ChartDataLabels {
  std::int32_t type = 0;
  ChartPart collection;
  std::vector<ChartPart> labels;  // one per data point
  bool operator==(const ChartDataLabels&) const = default;
};

// A series' points of one value code and the cell each is linked to ("" for none).
struct SeriesValues {
  std::int32_t code = 0;
  std::vector<ChartValue> points;
  std::vector<std::u16string> sources;
  bool operator==(const SeriesValues&) const = default;
};

struct ChartSeries {
  std::u16string name;
  std::u16string nameSource;  // the cell the name is linked to, "" for none
  std::vector<SeriesValues> values;
  std::int32_t group = 1;  // 1 main, 2 sub
  ChartPart part;
  std::vector<ChartDataLabels> dataLabels;
  SeriesParts parts;
  bool operator==(const ChartSeries&) const = default;
};

struct ChartGroup {
  std::int32_t type = 1;
  bool display2DTo3D = false;
  bool paintUnderPlot = false;
  bool percentage = false;
  // A box-and-whisker group's median line and box kinds.
  std::int32_t medianType = 0;
  std::int32_t boxStyle = 0;
  bool operator==(const ChartGroup&) const = default;
};

// Where an element's look is kept: its kind and positions, as its object's place gives them.
struct ElementKey {
  std::int32_t kind = 0;
  std::int32_t first = 0, second = 0, third = 0;
  auto operator<=>(const ElementKey&) const = default;
};

struct ElementFormat {
  double borderWeight = 1.0;
  std::int32_t lineStyle = 1;
  std::int32_t borderColor = -1;
  std::int32_t interiorType = 1;
  std::int32_t patternStyle = 0, patternColor = -1, patternBackground = -1;
  bool transparent = false;
  std::int32_t gradationBorder = -1, gradationCenter = -1;
  std::int32_t centerX = 0, centerY = 0, gradationType = 0, slantAngle = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> transitions;  // position, colour
  // The picture table an interior's picture was loaded from, and its number.
  std::u16string picturePath;
  std::int32_t pictureNumber = 0;
  bool operator==(const ElementFormat&) const = default;
};

struct ChartModel {
  ChartGroup main;
  ChartGroup sub;
  std::int32_t depthPercent = 100;
  std::int32_t orientation = kHorizontal;
  bool plotAutoSize = true;
  std::int32_t plotWidth = 4000;
  std::int32_t plotHeight = 3000;
  ChartPart plotArea;
  ChartPart title;
  ChartPart subTitle;
  ChartPart legend;
  std::vector<ChartPart> textLabels;
  std::vector<ChartAxis> axes;
  // The plotted values, a row per category and a column per series when
  // plotted by columns; series follow the other way when plotted by rows.
  std::vector<std::vector<double>> data;
  std::vector<std::u16string> rowNames;
  std::vector<std::u16string> columnNames;
  bool byRows = false;
  std::vector<ChartSeries> series;
  std::vector<std::u16string> categories;
  std::vector<std::u16string> categorySources;
  std::vector<std::pair<ElementKey, ElementFormat>> formats;
  // The gallery type and format number Gallery last applied (0 for none).
  std::int32_t galleryType = 0;
  std::int32_t galleryFormat = 0;
  // The inserter's settings (not kept by the storage).
  ChartDefaults defaults;

  bool operator==(const ChartModel&) const = default;
  // A new chart: a bar chart of two series over three categories with its two axes.
  static ChartModel MakeNew();
  // The series laid out again from the data, after the way they are plotted changed.
  void ExchangePlotBy();
  // Whether any series is drawn in the sub group (only then there is one).
  [[nodiscard]] bool HasSubGroup() const;
  void ClearFormats(std::int32_t which);
};

// The model's bytes as its storage keeps them, and back: nullopt for bytes
// that are not such a model.
[[nodiscard]] std::vector<std::uint8_t> SaveChartModel(const ChartModel& model);
[[nodiscard]] std::optional<ChartModel> LoadChartModel(const std::vector<std::uint8_t>& bytes);

// Whether a TYPE code names a chart kind.
[[nodiscard]] bool IsChartKind(std::int32_t type);

}  // namespace mavo::platform::chart
