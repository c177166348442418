// The chart server module: the embeddable chart and the formats collection.
// (Named .cc so the per-folder source globs leave it to its own target.)

#include <algorithm>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "platform/chart/chart_events.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/chart_module_lifetime.h"
#include "platform/chart/chart_objects.h"
#include "platform/chart/chart_series_data.h"
#include "platform/chart/chart_server.h"
#include "platform/chart/drawing_model.h"
#include "platform/chart/series_parts.h"
#include "platform/chart/drawing_objects.h"
#include "platform/chart/data_sheet_objects.h"
#include "platform/com/class_factory.h"
#include "platform/com/advise_sinks.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/data_transfer.h"
#include "platform/com/in_place_side.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/graphics/picture_records.h"
#include "platform/macro/uvra_object.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

using namespace mavo::platform;
using namespace mavo::platform::chart;

namespace {

ModuleLifetime gModule;
constexpr std::uint32_t kStreamMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kMappingAnisotropic = 8;
// Inside-out: shown, it is active in place.
constexpr std::uint32_t kMiscStatus = 0x80;
constexpr std::int32_t kLastVerb = 1;
// The name its container's frame shows while the chart is edited in place.
constexpr char16_t kChartUserName[] = u"Mavo Chart";
// A new chart's extent, in hundredths of a millimetre.
constexpr std::int32_t kNewWidth = 8000;
constexpr std::int32_t kNewHeight = 6000;
constexpr std::uint32_t kBackground = 0x00FFFFFF;
constexpr std::uint32_t kSeriesColours[] = {0x00C08040, 0x004080C0, 0x0040C080, 0x008040C0};

// The picture of a chart: its background and a bar for each value, the
// values of a category side by side.
std::vector<std::uint8_t> ChartPicture(const ChartModel& m, std::int32_t width, std::int32_t height) {
  MetafileBits bits;
  bits.width = width;
  bits.height = height;
  PictureRecord back;
  back.type = kRecordFillRect;
  back.rect = GciRect{0, 0, width, height};
  back.colour = kBackground;
  bits.records.push_back(back);
  // Each series' plain values (its Y values in the layouts that have them),
  // as its data sheet last wrote them.
  std::vector<std::vector<double>> bars;
  std::size_t categories = 0;
  double most = 0;
  for (const ChartSeries& series : m.series) {
    std::vector<double> points;
    for (const std::int32_t code : {kPlainValues, 2}) {
      const auto found = std::find_if(series.values.begin(), series.values.end(),
                                      [code](const SeriesValues& v) { return v.code == code; });
      if (found == series.values.end()) continue;
      for (const ChartValue& p : found->points) points.push_back(p.kind == ChartValue::Kind::kNumber ? p.number : 0);
      break;
    }
    for (const double v : points) most = std::max(most, v);
    categories = std::max(categories, points.size());
    bars.push_back(std::move(points));
  }
  const std::size_t seriesCount = bars.size();
  if (most > 0 && categories > 0 && seriesCount > 0) {
    const std::int32_t slot = width / static_cast<std::int32_t>(categories * (seriesCount + 1));
    for (std::size_t c = 0; c < categories; ++c) {
      for (std::size_t s = 0; s < seriesCount; ++s) {
        const double v = c < bars[s].size() ? std::max(bars[s][c], 0.0) : 0;
        const auto bar = static_cast<std::int32_t>(v / most * height * 0.9);
        const auto left = static_cast<std::int32_t>(c * (seriesCount + 1) + s) * slot;
        PictureRecord fill;
        fill.type = kRecordFillRect;
        fill.rect = GciRect{left, height - bar, left + slot, height};
        fill.colour = m.series[s].part.colour >= 0 ? static_cast<std::uint32_t>(m.series[s].part.colour)
                                                   : kSeriesColours[s % std::size(kSeriesColours)];
        bits.records.push_back(fill);
      }
    }
  }
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kMappingAnisotropic);
  w.I32(width);
  w.I32(height);
  w.U32(0);
  w.Bytes(EncodeMetafileBits(bits));
  return out;
}

// A stream's whole bytes; STG_E_FILENOTFOUND when the storage lacks it.
HRESULT ReadStream(Storage& storage, const char16_t* name, std::vector<std::uint8_t>& bytes) {
  // Larger than any model a script can make.
  constexpr std::uint64_t kMostStreamBytes = 64u << 20;
  bytes.clear();
  std::shared_ptr<Stream> stream;
  if (const HRESULT hr = storage.OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream); Failed(hr)) return hr;
  ElementStat stat;
  if (Failed(stream->Stat(&stat)) || stat.size > kMostStreamBytes) return STG_E_READFAULT;
  bytes.resize(static_cast<std::size_t>(stat.size));
  std::uint32_t read = 0;
  if (Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read)) || read != bytes.size()) {
    return STG_E_READFAULT;
  }
  return S_OK;
}

HRESULT WriteStream(Storage& storage, const char16_t* name, const std::vector<std::uint8_t>& bytes) {
  std::shared_ptr<Stream> stream;
  if (const HRESULT hr = storage.CreateStream(name, kStreamMode | STGM_CREATE, &stream); Failed(hr)) return hr;
  return stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// The chart as a document embeds it: it keeps its model in its storage,
// draws itself as a metafile picture, runs in place, and gives scripts the
// chart's own object.
class ChartServer final : public ComObject<IPersistStorage, IOleObject, IDataObject, IRunnableObject,
                                           IDataAdviseHolder, IOleInPlaceObject, IOleInPlaceActiveObject,
                                           IConnectionPointContainer, IProvideClassInfo> {
 public:
  ChartServer() : chart_(std::make_shared<ChartDocument>()) {
    chart_->changed = [this] { Changed(); };
    chart_->raise = [this](std::u16string_view name, const std::vector<std::int32_t>& args) {
      // The container may let the chart go while it hears the event.
      AddRef();
      const HRESULT hr = events_.Raise(name, args);
      Release();
      return hr;
    };
    chart_->drawing->changed = [this] { Changed(); };
    automation_ = NewChartObject(chart_, gModule);
  }
  ~ChartServer() override {
    chart_->changed = nullptr;
    chart_->raise = nullptr;
    chart_->drawing->changed = nullptr;
    if (automation_) automation_->Release();
    if (site_) site_->Release();
  }

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (!out) return E_POINTER;
    // Scripts reach the chart by name through its own object; the
    // platform's dispatch interface shares that identifier but not its
    // members, so it is not answered.
    if (iid == IID_IUvraObject && automation_) {
      automation_->AddRef();
      *out = automation_;
      return S_OK;
    }
    return ComObject::QueryInterface(iid, out);
  }

  // IPersistStorage
  HRESULT GetClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = kChartClsid;
    return S_OK;
  }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    dirty_ = true;
    return S_OK;
  }
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::vector<std::uint8_t> bytes;
    if (const HRESULT hr = ReadStream(*storage, kModelStreamName, bytes); Failed(hr)) return hr;
    std::optional<ChartModel> model = LoadChartModel(bytes);
    if (!model) return STG_E_READFAULT;
    // A chart stored before figures were kept has no figures stream.
    DrawingModel figures;
    if (const HRESULT hr = ReadStream(*storage, kFiguresStreamName, bytes); hr != STG_E_FILENOTFOUND) {
      if (Failed(hr)) return hr;
      std::optional<DrawingModel> drawn = LoadDrawingModel(bytes);
      if (!drawn) return STG_E_READFAULT;
      figures = std::move(*drawn);
    }
    // A chart stored before series parts were kept has no parts stream.
    if (const HRESULT hr = ReadStream(*storage, kSeriesPartsStreamName, bytes); hr != STG_E_FILENOTFOUND) {
      if (Failed(hr)) return hr;
      if (!LoadSeriesParts(bytes, *model)) return STG_E_READFAULT;
    }
    chart_->model = std::move(*model);
    chart_->drawing->model = std::move(figures);
    chart_->drawing->figureMode = false;
    chart_->undoSteps.clear();
    chart_->selection.reset();
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    if (const HRESULT hr = WriteStream(*storage, kModelStreamName, SaveChartModel(chart_->model)); Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = WriteStream(*storage, kFiguresStreamName, SaveDrawingModel(chart_->drawing->model));
        Failed(hr)) {
      return hr;
    }
    if (const HRESULT hr = WriteStream(*storage, kSeriesPartsStreamName, SaveSeriesParts(chart_->model)); Failed(hr)) {
      return hr;
    }
    return storage->SetClass(kChartClsid);
  }
  HRESULT SaveCompleted(const std::shared_ptr<Storage>&) override {
    dirty_ = false;
    return S_OK;
  }
  HRESULT HandsOffStorage() override { return S_OK; }

  // IOleObject
  HRESULT SetClientSite(IOleClientSite* site) override {
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
  }
  HRESULT SetHostNames(std::u16string_view, std::u16string_view) override { return S_OK; }
  HRESULT Close(std::uint32_t option) override {
    static_cast<void>(InPlaceDeactivate());
    if (option == OLECLOSE_SAVEIFDIRTY && dirty_ && site_) static_cast<void>(site_->SaveObject());
    running_ = false;
    sinks_.Closed();
    return S_OK;
  }
  // The show and in-place verbs edit the chart in place where the site
  // allows it; the open verb has no window of its own to show here.
  HRESULT DoVerb(std::int32_t verb, IOleClientSite* site, std::int32_t, const PositionRect*) override {
    if (verb > kLastVerb) return OLEOBJ_E_INVALIDVERB;
    running_ = true;
    if (verb == OLEIVERB_OPEN) return S_OK;
    // A site that refuses in-place editing leaves the chart running, as
    // every server does.
    if (site) static_cast<void>(inPlace_.Activate(*site, verb != OLEIVERB_INPLACEACTIVATE, *this, kChartUserName));
    return S_OK;
  }
  HRESULT GetUserClassID(CLSID* out) override { return GetClassID(out); }
  HRESULT SetExtent(std::uint32_t, std::int32_t width, std::int32_t height) override {
    if (!running_) return OLE_E_NOTRUNNING;
    if (width <= 0 || height <= 0) return E_INVALIDARG;
    width_ = width;
    height_ = height;
    return S_OK;
  }
  HRESULT GetExtent(std::uint32_t, std::int32_t* width, std::int32_t* height) override {
    if (!width || !height) return E_POINTER;
    *width = width_;
    *height = height_;
    return S_OK;
  }
  HRESULT Advise(IAdviseSink* sink, std::uint32_t* cookie) override { return sinks_.Add(sink, cookie); }
  HRESULT Unadvise(std::uint32_t cookie) override { return sinks_.Remove(cookie); }
  HRESULT GetMiscStatus(std::uint32_t, std::uint32_t* status) override {
    if (!status) return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
  }

  // IDataObject
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    if (!medium) return E_POINTER;
    if (const HRESULT hr = QueryGetData(format); Failed(hr)) return hr;
    *medium = Picture();
    return S_OK;
  }
  HRESULT QueryGetData(const FormatEtc& format) override {
    if (format.format != CF_METAFILEPICT) return DV_E_FORMATETC;
    return format.tymed == TYMED_MFPICT ? S_OK : DV_E_TYMED;
  }
  std::vector<FormatEtc> EnumFormatEtc() override { return {PictureFormat()}; }

  // IRunnableObject
  HRESULT Run() override {
    running_ = true;
    return S_OK;
  }
  bool IsRunning() override { return running_; }

  // IDataAdviseHolder
  HRESULT DAdvise(const FormatEtc& format, std::uint32_t flags, IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    if (Failed(QueryGetData(format))) return DV_E_FORMATETC;
    if (const HRESULT hr = dataSinks_.Add(sink, cookie); Failed(hr)) return hr;
    if (flags & ADVF_PRIMEFIRST) sink->OnDataChange(PictureFormat(), Picture());
    return S_OK;
  }
  HRESULT DUnadvise(std::uint32_t cookie) override { return dataSinks_.Remove(cookie); }

  // IOleInPlaceObject and IOleInPlaceActiveObject
  HRESULT GetWindow(HWND* out) override {
    if (!out) return E_POINTER;
    *out = HWND{};
    return E_FAIL;
  }
  HRESULT InPlaceDeactivate() override { return inPlace_.InPlaceDeactivate(); }
  HRESULT UIDeactivate() override { return inPlace_.UIDeactivate(); }
  HRESULT SetObjectRects(const PositionRect& position, const PositionRect&) override {
    if (position.right > position.left && position.bottom > position.top) {
      width_ = position.right - position.left;
      height_ = position.bottom - position.top;
    }
    return S_OK;
  }
  HRESULT TranslateAccelerator(const MSG&) override { return S_FALSE; }

  // IConnectionPointContainer and IProvideClassInfo: the events it reports.
  HRESULT FindConnectionPoint(const IID& iid, IConnectionPoint** point) override {
    return events_.FindConnectionPoint(iid, point);
  }
  HRESULT GetClassInfo(ITypeInfo** out) override { return ChartEventSource::ClassInfo(out); }

 private:

  static FormatEtc PictureFormat() {
    FormatEtc f;
    f.format = CF_METAFILEPICT;
    f.tymed = TYMED_MFPICT;
    return f;
  }
  StgMedium Picture() const {
    StgMedium m;
    m.tymed = TYMED_MFPICT;
    m.global = ChartPicture(chart_->model, width_, height_);
    return m;
  }
  // A script changed the chart: it is to be saved, and a container that
  // shows it is told while the screen is updated.
  void Changed() {
    dirty_ = true;
    if (chart_->screenUpdating == 0) return;
    if (!dataSinks_.Empty()) dataSinks_.DataChanged(PictureFormat(), Picture());
    sinks_.ViewChanged(DVASPECT_CONTENT);
  }

  ModuleObjectToken token_{gModule};
  std::shared_ptr<ChartDocument> chart_;
  IUvraObject* automation_ = nullptr;
  IOleClientSite* site_ = nullptr;
  InPlaceSide inPlace_;
  AdviseSinks sinks_;
  AdviseSinks dataSinks_;
  ChartEventSource events_;
  std::int32_t width_ = kNewWidth;
  std::int32_t height_ = kNewHeight;
  bool dirty_ = false;
  bool running_ = false;
};

// The formats collection is made as a plain object: what its class factory hands out.
IUnknown* MakeFormats() {
  IUvraObject* formats = NewFormatsObject(gModule);
  if (!formats) throw std::bad_alloc();
  return formats;
}

// A standalone drawing for scripts: what its class factory hands out.
IUnknown* MakeDrawing() {
  IUvraObject* drawing = NewDrawingObject(std::make_shared<DrawingDocument>(), gModule);
  if (!drawing) throw std::bad_alloc();
  return drawing;
}

// A data sheet is a plain object too.
IUnknown* MakeDataSheet() {
  IUvraObject* book = NewDataSheetObject(gModule);
  if (!book) throw std::bad_alloc();
  return book;
}

// An address of this module alone: the exported entries may be a host's own.
const char gAnchor = 0;

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  if (clsid && *clsid == kFormatsClsid) {
    return ServeClassObject<IUnknown>(kFormatsClsid, clsid, iid, out, gModule, &MakeFormats);
  }
  if (clsid && *clsid == kDrawingClsid) {
    return ServeClassObject<IUnknown>(kDrawingClsid, clsid, iid, out, gModule, &MakeDrawing);
  }
  if (clsid && *clsid == kDataSheetClsid) {
    return ServeClassObject<IUnknown>(kDataSheetClsid, clsid, iid, out, gModule, &MakeDataSheet);
  }
  return ServeClassObject<ChartServer>(kChartClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

// The chart is an insertable object; its formats are a plain class.
extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = ModulePathOf(&gAnchor);
  reg.clsid = kChartClsid;
  reg.progId = kChartProgId;
  reg.typeName = kChartTypeName;
  reg.typeLibId = kLibId;
  reg.miscStatus = kMiscStatus;
  reg.flags = kRegInsertable;
  if (const HRESULT hr = RegisterObjectClass(reg); Failed(hr)) return hr;
  ControlClassRegistration formats;
  formats.modulePath = reg.modulePath;
  formats.clsid = kFormatsClsid;
  formats.progId = kFormatsProgId;
  formats.typeName = kFormatsTypeName;
  formats.typeLibId = kLibId;
  if (const HRESULT hr = RegisterObjectClass(formats); Failed(hr)) return hr;
  ControlClassRegistration drawing = formats;
  drawing.clsid = kDrawingClsid;
  drawing.progId = kDrawingProgId;
  drawing.typeName = kDrawingTypeName;
  if (const HRESULT hr = RegisterObjectClass(drawing); Failed(hr)) return hr;
  ControlClassRegistration sheet = formats;
  sheet.clsid = kDataSheetClsid;
  sheet.progId = kDataSheetProgId;
  sheet.typeName = kDataSheetTypeName;
  return RegisterObjectClass(sheet);
}

extern "C" HRESULT DllUnregisterServer() {
  bool failed = Failed(UnregisterClass(kChartClsid, kChartProgId));
  failed = Failed(UnregisterClass(kDrawingClsid, kDrawingProgId)) || failed;
  failed = Failed(UnregisterClass(kDataSheetClsid, kDataSheetProgId)) || failed;
  return Failed(UnregisterClass(kFormatsClsid, kFormatsProgId)) || failed ? SELFREG_E_CLASS : S_OK;
}

namespace mavo::platform::chart {
ModuleLifetime& ChartModuleLifetime() { return gModule; }
}  // namespace mavo::platform::chart
