// The chart model and its bytes. (Named .cc so the per-folder source globs
// leave it to the chart module.)

#include "platform/chart/chart_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

#include "platform/chart/chart_series_data.h"
#include "platform/chart/model_bytes.h"

namespace mavo::platform::chart {

namespace {

constexpr std::uint32_t kMagic = 0x4843564F;  // "OVCH"
// LoadChartModel accepts this number alone, so raising it turns away every model saved under the
// old one unless the loader learns to read both.
constexpr std::uint32_t kVersion = 1;
// Counts beyond these are no model of ours.
constexpr std::uint32_t kMostItems = kMostChartCells;
// A value of the grid takes eight bytes.
constexpr std::size_t kValueBytes = 8;

// The codes have gaps: 12 and 14 are not chart kinds, so IsChartKind(12) is false.
constexpr std::array<std::int32_t, 17> kKinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18, 19};

class ModelWriter : public ModelBytesWriter {
 public:
  using ModelBytesWriter::ModelBytesWriter;
  // Nothing marks where one field ends and the next begins, so ModelReader::Part must read the
  // same fields in the same order. The part's position is not among these bytes.
  void Part(const ChartPart& p) {
    Bool(p.exists);
    Bool(p.visible);
    Text(p.text);
    Long(p.orientation);
    Text(p.numberFormat);
    Bool(p.cellFormatLinked);
    Long(p.fontSize);
    Long(p.colour);
  }
  // Only these three fields of a group are written here; percentage, medianType and boxStyle are
  // not, and Group() in the reader leaves them at their defaults.
  void Group(const ChartGroup& g) {
    Long(g.type);
    Bool(g.display2DTo3D);
    Bool(g.paintUnderPlot);
  }
};

class ModelReader : public ModelBytesReader {
 public:
  using ModelBytesReader::ModelBytesReader;
  // Every item of the model takes at least a byte.
  std::size_t Count() { return ModelBytesReader::Count(kMostItems, 1); }
  // Each field has its own statement because the order of the reads is the format: swapping two of
  // them would misread everything that follows.
  ChartPart Part() {
    ChartPart p;
    p.exists = Bool();
    p.visible = Bool();
    p.text = Text();
    p.orientation = Long();
    p.numberFormat = Text();
    p.cellFormatLinked = Bool();
    p.fontSize = Long();
    p.colour = Long();
    return p;
  }
  ChartGroup Group() {
    ChartGroup g;
    g.type = Long();
    g.display2DTo3D = Bool();
    g.paintUnderPlot = Bool();
    return g;
  }
};

// A default ChartPart has exists false and visible true, so setting exists is enough to make it
// show.
ChartPart Shown(std::u16string text = {}) {
  ChartPart p;
  p.exists = true;
  p.text = std::move(text);
  return p;
}

}  // namespace

// Resets only the look that the code selects; any other code changes nothing, and text and number
// format stay in either case.
void ChartPart::ClearFormats(std::int32_t which) {
  if (which == kClearCharacterFormats) {
    fontSize = kDefaultFontSize;
    orientation = kHorizontal;
  } else if (which == kClearFigureFormats) {
    colour = kAutomaticColour;
  }
}

ChartModel ChartModel::MakeNew() {
  ChartModel m;
  m.plotArea = Shown();
  m.legend = Shown();
  ChartAxis category;
  category.objectType = kCategoryAxisType;
  category.type = 1;
  category.axis = Shown();
  category.labels = Shown();
  ChartAxis value;
  value.objectType = kValueAxisType;
  value.type = 2;
  value.axis = Shown();
  value.labels = Shown();
  m.axes = {category, value};
  m.rowNames = {u"1", u"2", u"3"};
  m.columnNames = {u"A", u"B"};
  m.data = {{1, 2}, {3, 4}, {5, 6}};
  m.byRows = true;
  // byRows was set to true just so that this call flips it to false. The new chart is thus plotted
  // by columns: series A and B, each with three points and three labels.
  m.ExchangePlotBy();
  return m;
}

// Flips the direction and builds every series anew, so calling it twice restores the direction but
// not the colours, groups or label settings the old series had.
void ChartModel::ExchangePlotBy() {
  byRows = !byRows;
  const std::vector<std::u16string>& names = byRows ? rowNames : columnNames;
  // Points run along the side that does not name the series: with 3 rows and 2 columns, plotting
  // by rows gives 3 series of 2 points.
  const std::size_t points = byRows ? columnNames.size() : rowNames.size();
  series.clear();
  for (const std::u16string& name : names) {
    ChartSeries s;
    s.name = name;
    s.part = Shown(name);
    ChartDataLabels values;
    values.collection = Shown();
    // The labels exist from the start but their collection is hidden until something makes it
    // visible.
    values.collection.visible = false;
    values.labels.assign(points, Shown());
    s.dataLabels.push_back(values);
    series.push_back(std::move(s));
  }
  // The series built above have names and labels but no values yet, so this has to come after the
  // loop.
  TakeSeriesDataFromGrid(*this);
}

bool ChartModel::HasSubGroup() const {
  return std::any_of(series.begin(), series.end(), [](const ChartSeries& s) { return s.group == 2; });
}

// Parts are reset whether or not they exist, so one that is shown later does not bring back an old
// format.
void ChartModel::ClearFormats(std::int32_t which) {
  for (ChartPart* p : {&plotArea, &title, &legend}) p->ClearFormats(which);
  for (ChartPart& p : textLabels) p.ClearFormats(which);
  for (ChartAxis& a : axes) {
    for (ChartPart* p : {&a.axis, &a.title, &a.labels, &a.unitLabel}) p->ClearFormats(which);
  }
  for (ChartSeries& s : series) {
    s.part.ClearFormats(which);
    for (ChartDataLabels& d : s.dataLabels) {
      d.collection.ClearFormats(which);
      for (ChartPart& p : d.labels) p.ClearFormats(which);
    }
  }
}

std::vector<std::uint8_t> SaveChartModel(const ChartModel& m) {
  std::vector<std::uint8_t> out;
  ModelWriter w(out);
  w.Long(static_cast<std::int32_t>(kMagic));
  w.Long(kVersion);
  w.Group(m.main);
  w.Group(m.sub);
  w.Long(m.depthPercent);
  w.Long(m.orientation);
  w.Bool(m.plotAutoSize);
  w.Long(m.plotWidth);
  w.Long(m.plotHeight);
  w.Part(m.plotArea);
  w.Part(m.title);
  w.Part(m.legend);
  w.Count(m.textLabels.size());
  for (const ChartPart& p : m.textLabels) w.Part(p);
  w.Count(m.axes.size());
  for (const ChartAxis& a : m.axes) {
    w.Long(a.objectType);
    w.Long(a.type);
    for (const ChartPart* p : {&a.axis, &a.title, &a.labels, &a.unitLabel}) w.Part(*p);
  }
  w.Count(m.rowNames.size());
  for (const std::u16string& n : m.rowNames) w.Text(n);
  w.Count(m.columnNames.size());
  for (const std::u16string& n : m.columnNames) w.Text(n);
  // No count goes before the values. The loader works it out from the names, so data must have one
  // row per row name and one value per column name: 3 by 2 gives 6 values, 48 bytes.
  for (const std::vector<double>& row : m.data) {
    for (const double v : row) w.Number(v);
  }
  w.Bool(m.byRows);
  w.Count(m.series.size());
  for (const ChartSeries& s : m.series) {
    w.Text(s.name);
    w.Long(s.group);
    w.Part(s.part);
    w.Count(s.dataLabels.size());
    for (const ChartDataLabels& d : s.dataLabels) {
      w.Long(d.type);
      w.Part(d.collection);
      w.Count(d.labels.size());
      for (const ChartPart& p : d.labels) w.Part(p);
    }
  }
  // Appended straight after the writer's bytes; it must stay last, because the loader hands over
  // all that remains.
  WriteSeriesData(m, out);
  return out;
}

std::optional<ChartModel> LoadChartModel(const std::vector<std::uint8_t>& bytes) {
  ModelReader r(bytes);
  // The operands run left to right, so the magic is read before the version.
  if (static_cast<std::uint32_t>(r.Long()) != kMagic || r.Long() != kVersion || !r.ok) return std::nullopt;
  ChartModel m;
  m.main = r.Group();
  m.sub = r.Group();
  m.depthPercent = r.Long();
  m.orientation = r.Long();
  m.plotAutoSize = r.Bool();
  m.plotWidth = r.Long();
  m.plotHeight = r.Long();
  m.plotArea = r.Part();
  m.title = r.Part();
  m.legend = r.Part();
  // The count is read once, and ok is tested before each item, so a failed read ends the loop
  // early.
  for (std::size_t n = r.Count(); r.ok && n > 0; --n) m.textLabels.push_back(r.Part());
  for (std::size_t n = r.Count(); r.ok && n > 0; --n) {
    ChartAxis a;
    a.objectType = r.Long();
    a.type = r.Long();
    for (ChartPart* p : {&a.axis, &a.title, &a.labels, &a.unitLabel}) *p = r.Part();
    m.axes.push_back(a);
  }
  for (std::size_t n = r.Count(); r.ok && n > 0; --n) m.rowNames.push_back(r.Text());
  for (std::size_t n = r.Count(); r.ok && n > 0; --n) m.columnNames.push_back(r.Text());
  // The values, checked against what is left before they are taken.
  const std::size_t cells = m.rowNames.size() * m.columnNames.size();
  // Tested before the grid is allocated, so a short input cannot ask for a huge one: 300 row names
  // and 300 column names make 90000 cells, over the limit of 65536.
  if (!r.ok || cells > kMostChartCells || cells * kValueBytes > r.Left()) return std::nullopt;
  m.data.assign(m.rowNames.size(), std::vector<double>(m.columnNames.size()));
  for (std::vector<double>& row : m.data) {
    for (double& v : row) v = r.Number();
  }
  m.byRows = r.Bool();
  for (std::size_t n = r.Count(); r.ok && n > 0; --n) {
    ChartSeries s;
    s.name = r.Text();
    s.group = r.Long();
    s.part = r.Part();
    for (std::size_t k = r.Count(); r.ok && k > 0; --k) {
      ChartDataLabels d;
      d.type = r.Long();
      d.collection = r.Part();
      for (std::size_t j = r.Count(); r.ok && j > 0; --j) d.labels.push_back(r.Part());
      s.dataLabels.push_back(std::move(d));
    }
    m.series.push_back(std::move(s));
  }
  // Bytes that end right after the series are refused too, since the series data must follow. The
  // model is returned only when everything has been read.
  if (!r.ok || r.AtEnd() || !ReadSeriesData(r.Rest(), m)) return std::nullopt;
  return m;
}

bool IsChartKind(std::int32_t type) { return std::find(kKinds.begin(), kKinds.end(), type) != kKinds.end(); }

}  // namespace mavo::platform::chart
