// The chart's clipboard formats. (Named .cc so the per-folder source globs
// leave it to the chart module.)

#include "platform/chart/chart_clipboard.h"

#include <new>

#include "platform/chart/chart_module_lifetime.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"

namespace mavo::platform::chart {

namespace {

// One block of bytes offered in one format.
class BytesSource final : public DataSource {
 public:
  BytesSource(std::uint16_t format, std::vector<std::uint8_t> bytes) {
    StgMedium medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.global = std::move(bytes);
    CacheData(format, std::move(medium));
  }

 private:
  // The clipboard keeps the source past the chart: the module stays loaded with it.
  ModuleObjectToken token_{ChartModuleLifetime()};
};

HRESULT PutBytes(const char16_t* formatName, std::vector<std::uint8_t> bytes) {
  const std::uint16_t format = RegisterClipboardFormat(formatName);
  if (format == 0) return E_FAIL;
  auto* source = new (std::nothrow) BytesSource(format, std::move(bytes));
  if (!source) return E_OUTOFMEMORY;
  const HRESULT hr = OleSetClipboard(source);
  source->Release();
  return hr;
}

std::optional<std::vector<std::uint8_t>> TakeBytes(const char16_t* formatName) {
  const std::uint16_t format = RegisterClipboardFormat(formatName);
  IDataObject* data = nullptr;
  if (format == 0 || OleGetClipboard(&data) != S_OK || !data) return std::nullopt;
  FormatEtc request;
  request.format = format;
  request.tymed = TYMED_HGLOBAL;
  StgMedium medium;
  const HRESULT hr = data->GetData(request, &medium);
  data->Release();
  if (Failed(hr) || medium.tymed != TYMED_HGLOBAL) return std::nullopt;
  return std::move(medium.global);
}

}  // namespace

HRESULT PutChartOnClipboard(const ChartModel& model) { return PutBytes(kChartClipboardFormat, SaveChartModel(model)); }

bool IsChartOnClipboard() {
  const std::uint16_t format = RegisterClipboardFormat(kChartClipboardFormat);
  return format != 0 && IsClipboardFormatAvailable(format, TYMED_HGLOBAL);
}

std::optional<ChartModel> ChartFromClipboard() {
  std::optional<std::vector<std::uint8_t>> bytes = TakeBytes(kChartClipboardFormat);
  if (!bytes) return std::nullopt;
  return LoadChartModel(*bytes);
}

HRESULT PutSelectedFiguresOnClipboard(const DrawingModel& drawing) {
  DrawingModel copied;
  for (const DrawnFigure& figure : drawing.figures) {
    if (figure.selected) copied.figures.push_back(figure);
  }
  if (copied.figures.empty()) return S_FALSE;
  return PutBytes(kFiguresClipboardFormat, SaveDrawingModel(copied));
}

std::optional<std::vector<DrawnFigure>> FiguresFromClipboard() {
  std::optional<std::vector<std::uint8_t>> bytes = TakeBytes(kFiguresClipboardFormat);
  if (!bytes) return std::nullopt;
  std::optional<DrawingModel> drawing = LoadDrawingModel(*bytes);
  if (!drawing || drawing->figures.empty()) return std::nullopt;
  return std::move(drawing->figures);
}

}  // namespace mavo::platform::chart
