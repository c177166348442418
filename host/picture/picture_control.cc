// The picture control the program ships ("OV.PictureCtrl.1", module
// libmavopicture.so): the control an HTML page's images open as. It keeps the
// file it was given and its size, draws a PNG file as it is and any other
// file as a labelled box, and answers the members the HTML converter calls.
// (Named .cc so the per-folder source globs leave it to its own target.)

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/metafile_picture.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/com/simple_ole_object.h"
#include "platform/graphics/picture_objects.h"
#include "platform/graphics/picture_records.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

using namespace mavo::platform;

namespace {

// One object for the whole library: the class factory, each control's token_ and DllCanUnloadNow
// all refer to it.
ModuleLifetime gModule;

constexpr char kProgId[] = "OV.PictureCtrl.1";
constexpr char kTypeName[] = "Mavo Picture Control";
constexpr CLSID kClsid{0x6D617670, 0x6963, 0x4354, {0x52, 0x4C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
constexpr char16_t kContentsStream[] = u"Contents";
// Without a file: the size the converter gives a picture of none.
constexpr std::int32_t kNoFileSide = 300;
constexpr std::int32_t kLabelHeight = 300;
constexpr std::uint32_t kGroundColour = 0xFFFFFF;
constexpr std::uint32_t kEdgeColour = 0x808080;
constexpr std::uint32_t kLabelColour = 0x000000;
// The members the converter calls by number.
constexpr std::int32_t kFileMethod = 3;
// No entry of kNamedProperties leads to these numbers, so they must stay as the callers know them.
// Each of the three reads without an argument and sets with one.
constexpr std::int32_t kModeMethod = 9;
constexpr std::int32_t kWidthMethod = 15;
constexpr std::int32_t kHeightMethod = 17;
// And the ones it reads by name.
constexpr std::int32_t kFileNameProperty = 101;
constexpr std::int32_t kPictureProperty = 102;
// The picture commands' settings, kept for the object's life: the clip
// file, the transparent ground, the two stretch modes and the frame style.
constexpr std::int32_t kClipFileProperty = 103;
constexpr std::int32_t kTransparentProperty = 104;
constexpr std::int32_t kStretchProperty = 105;
constexpr std::int32_t kMstretchProperty = 106;
constexpr std::int32_t kStyleProperty = 107;
struct NamedProperty {
  const char16_t* name;
  std::int32_t id;
};
// GetIDsOfNames compares exactly, letter case included. A new property needs an entry here and a
// case in both Invoke and Set.
constexpr NamedProperty kNamedProperties[] = {
    {u"FileName", kFileNameProperty}, {u"Picture", kPictureProperty},       {u"Clipfile", kClipFileProperty},
    {u"Transparent", kTransparentProperty}, {u"Stretch", kStretchProperty}, {u"Mstretch", kMstretchProperty},
    {u"Style", kStyleProperty},
};

// A truth value as a script or the converters pass it: a bool or a number.
std::optional<bool> TruthOf(const DispValue& v) {
  // Any number but 0 is true, so -1 counts like 1. Text and other types give nullopt, which Set
  // turns into a type mismatch.
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n != 0;
  return std::nullopt;
}
// Bits of the dispatch flags, with the values OLE Automation gives to method call, property get
// and property put; a caller may combine them.
constexpr std::uint16_t kMethod = 1;
constexpr std::uint16_t kGet = 2;
constexpr std::uint16_t kPut = 4;

// Hundredths of a millimetre at 96 pixels to the inch, rounded to the nearest by the added 48: 96
// pixels give 2540, 100 give 2646. The 64-bit product cannot overflow.
std::int32_t PixelsToHundredths(std::int32_t pixels) { return static_cast<std::int32_t>((pixels * 2540LL + 48) / 96); }

// A picture file's size in pixels from its header: PNG, GIF or JPEG.
bool ReadPictureSize(const std::u16string& file, std::int32_t& width, std::int32_t& height) {
  std::FILE* f = std::fopen(Utf16ToUtf8(file).c_str(), "rb");
  if (!f) return false;
  // Only the first 64 KiB are looked at. A JPEG whose frame header lies beyond them counts as
  // unmeasured, and TakeFile then keeps the size it had.
  std::vector<unsigned char> head(64 * 1024);
  head.resize(std::fread(head.data(), 1, head.size(), f));
  std::fclose(f);
  width = height = 0;
  // A PNG starts with its IHDR chunk, which puts the width at byte 16 and the height at byte 20,
  // high byte first: 00 00 02 80 is 640.
  if (head.size() >= 24 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
    width = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
    height = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
  } else if (head.size() >= 10 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F') {
    // GIF stores the low byte first: 40 01 is 0x140, or 320.
    width = head[6] | head[7] << 8;
    height = head[8] | head[9] << 8;
  } else if (head.size() >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
    // The first frame header (SOF0 to SOF15 but the DHT, JPG and DAC markers) holds the size.
    std::size_t at = 2;
    // The frame header is read up to at + 8, hence the bound. Anything but 0xFF where a marker
    // belongs ends the walk with the size still 0.
    while (at + 9 < head.size() && head[at] == 0xFF) {
      const unsigned marker = head[at + 1];
      const std::size_t length = static_cast<std::size_t>(head[at + 2] << 8 | head[at + 3]);
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
        height = head[at + 5] << 8 | head[at + 6];
        width = head[at + 7] << 8 | head[at + 8];
        break;
      }
      // The length counts its own two bytes but not the two of the marker: a segment at 2 with
      // length 16 leads to 20.
      at += 2 + length;
    }
  }
  // Sides from 1 to 65535 pass. This also keeps PixelsToHundredths within 32 bits, as 65535 pixels
  // become about 1.73 million.
  return width > 0 && height > 0 && width < (1 << 16) && height < (1 << 16);
}

// A PNG file as a packed 24-bit DIB over white; empty when it cannot be read.
std::vector<std::uint8_t> PngAsDib(const std::u16string& file) {
  // Cairo returns a surface even on failure, with the error in its status, so the destroy below is
  // right on both paths.
  cairo_surface_t* image = cairo_image_surface_create_from_png(Utf16ToUtf8(file).c_str());
  Bitmap pixels;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Up to 2^26 pixels are taken, for example 8192 by 8192; a larger picture gives no DIB and
    // shows as the labelled box. The product is formed in 64 bits so that it cannot overflow
    // before the test.
    if (w > 0 && h > 0 && data && static_cast<std::int64_t>(w) * h <= (std::int64_t{1} << 26)) {
      pixels.width = w;
      pixels.height = h;
      pixels.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
          // Premultiplied ARGB laid over white.
          const std::uint32_t p = row[x];
          // The part the alpha leaves uncovered is filled with white. Half-covered red,
          // 0x80800000, has clear = 127 and becomes 0xFF7F7F.
          const std::uint32_t clear = 255 - (p >> 24);
          const auto channel = [&](int shift) { return std::min<std::uint32_t>(255, ((p >> shift) & 0xFF) + clear); };
          pixels.pixels.push_back(channel(16) << 16 | channel(8) << 8 | channel(0));
        }
      }
    }
  }
  cairo_surface_destroy(image);
  if (pixels.pixels.empty()) return {};
  constexpr std::int32_t kPelsPerMeter = 3780;  // 96 to the inch
  return MakeDib(pixels, 24, {}, kPelsPerMeter);
}

// Both kinds of slash separate, so "C:\pics\a.png" and "pics/a.png" both give "a.png".
std::u16string LeafName(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The size is in hundredths of a millimetre and stays positive: SetExtent, Load and Set refuse
// anything else, and TakeFile takes only measured sizes. Picture builds its records from the
// fields whenever data is asked for, so a new file or size that comes through Set ends in
// PictureChanged, which hands the data sinks a fresh picture.
class PictureControl final : public SimpleOleObject<IPersistStorage, IDataObject, IDataAdviseHolder, IDispatch> {
 public:
  // IOleObject; a picture has nothing to open.
  HRESULT GetUserClassID(CLSID* out) override {
    if (!out) return E_POINTER;
    *out = kClsid;
    return S_OK;
  }
  HRESULT SetExtent(std::uint32_t, std::int32_t width, std::int32_t height) override {
    if (width <= 0 || height <= 0) return E_INVALIDARG;
    width_ = width;
    height_ = height;
    dirty_ = true;
    return S_OK;
  }
  HRESULT GetExtent(std::uint32_t, std::int32_t* width, std::int32_t* height) override {
    if (!width || !height) return E_POINTER;
    *width = width_;
    *height = height_;
    return S_OK;
  }

  // IPersistStorage: "Contents" holds the width, the height, the file name and the mode.
  HRESULT GetClassID(CLSID* out) override { return GetUserClassID(out); }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT InitNew(const std::shared_ptr<Storage>& storage) override { return storage ? S_OK : E_INVALIDARG; }
  // Reads in the order in which Save writes. Values go into locals first, so a short or refused
  // stream leaves the control as it was.
  HRESULT Load(const std::shared_ptr<Storage>& storage) override {
    if (!storage) return E_INVALIDARG;
    std::shared_ptr<Stream> stream;
    if (const HRESULT hr = storage->OpenStream(kContentsStream, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream); Failed(hr)) {
      return hr;
    }
    std::vector<std::uint8_t> all;
    if (const HRESULT hr = ReadWholeStream(*stream, kLongestStreamRead, all); Failed(hr)) return hr;
    LeReader r(all);
    std::int32_t width = 0, height = 0, mode = 0;
    std::u16string file;
    if (!r.I32(width) || !r.I32(height) || !ReadCountedText(r, file) || !r.I32(mode) || width <= 0 || height <= 0) {
      return STG_E_READFAULT;
    }
    width_ = width;
    height_ = height;
    file_ = std::move(file);
    mode_ = mode;
    // These pixels belong to the former file; Picture decodes the new one when next asked.
    dib_.clear();
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(const std::shared_ptr<Storage>& storage, bool) override {
    if (!storage) return E_INVALIDARG;
    // Two bytes for each character and 16 for the rest must fit in 32 bits; a ten-character name
    // counts as 36.
    if (2 * std::uint64_t{file_.size()} + 16 > std::numeric_limits<std::uint32_t>::max()) return STG_E_MEDIUMFULL;
    std::vector<std::uint8_t> all;
    LeWriter w(all);
    w.I32(width_);
    w.I32(height_);
    WriteCountedText(w, file_);
    w.I32(mode_);
    if (const HRESULT hr = SaveContents(*storage, kContentsStream, all, kClsid); Failed(hr)) return hr;
    // Cleared only once the write has succeeded, so a failed save leaves IsDirty as it was.
    dirty_ = false;
    return S_OK;
  }
  // The control keeps no storage between calls, so there is nothing to take up again here or to
  // let go of in HandsOffStorage.
  HRESULT SaveCompleted(const std::shared_ptr<Storage>&) override { return S_OK; }
  HRESULT HandsOffStorage() override { return S_OK; }

  // IDataObject: the content's metafile picture.
  HRESULT GetData(const FormatEtc& format, StgMedium* medium) override {
    // The picture is built only for a format that can be served, since building it may mean
    // decoding a PNG.
    const bool asked = QueryMetafilePicture(format) == S_OK;
    return GiveMetafilePicture(format, medium, asked ? Picture() : std::vector<std::uint8_t>{});
  }
  HRESULT QueryGetData(const FormatEtc& format) override { return QueryMetafilePicture(format); }
  std::vector<FormatEtc> EnumFormatEtc() override { return MetafilePictureFormats(); }

  // IDataAdviseHolder: the container takes the new picture when the file changes.
  HRESULT DAdvise(const FormatEtc& format, std::uint32_t flags, IAdviseSink* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return E_INVALIDARG;
    if (Failed(QueryMetafilePicture(format))) return DV_E_FORMATETC;
    *cookie = ++lastDataCookie_;
    // Entered before it is primed, so the cookie is already valid if the sink calls DUnadvise from
    // its first notice.
    dataSinks_.emplace(*cookie, std::pair{format, ComPtr<IAdviseSink>(sink)});
    if (flags & ADVF_PRIMEFIRST) TellData(format, *sink);
    return S_OK;
  }
  HRESULT DUnadvise(std::uint32_t cookie) override { return dataSinks_.erase(cookie) ? S_OK : OLE_E_NOCONNECTION; }

  // IDispatch
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    if (names.empty() || !ids) return E_INVALIDARG;
    for (const NamedProperty& p : kNamedProperties) {
      // Only the first name is looked up and only ids[0] is written; names of arguments after it
      // are not resolved.
      if (names[0] == p.name) {
        ids[0] = p.id;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override {
    // Arguments with the method flag alone mean a set: method 3 with a file name goes to Set,
    // while method 15 without arguments reads the width. With kMethod and kGet together the value
    // is read and the arguments are ignored.
    const bool put = (flags & kPut) != 0 || (flags == kMethod && !args.empty());
    if (put) return Set(id, args);
    if ((flags & (kGet | kMethod)) == 0) return DISP_E_MEMBERNOTFOUND;
    switch (id) {
      case kFileNameProperty:
      case kPictureProperty:
        // A caller may pass no result and still learn from the status that the member exists.
        if (result) *result = file_;
        return S_OK;
      case kModeMethod:
        if (result) *result = mode_;
        return S_OK;
      case kClipFileProperty:
        if (result) *result = clipFile_;
        return S_OK;
      case kTransparentProperty:
      case kStretchProperty:
      case kMstretchProperty:
        if (result) *result = *FlagOf(id);
        return S_OK;
      case kStyleProperty:
        if (result) *result = style_;
        return S_OK;
      case kWidthMethod:
        if (result) *result = width_;
        return S_OK;
      case kHeightMethod:
        if (result) *result = height_;
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  // Looks at args[0] alone and converts nothing between text and number: a bool given for the
  // width is a type mismatch. Only the three flags accept two types, through TruthOf.
  HRESULT Set(std::int32_t id, const std::vector<DispValue>& args) {
    if (args.empty()) return DISP_E_BADPARAMCOUNT;
    const auto* text = std::get_if<std::u16string>(&args[0]);
    const auto* number = std::get_if<std::int32_t>(&args[0]);
    switch (id) {
      case kFileMethod:
      case kFileNameProperty:
      case kPictureProperty:
        if (!text) return DISP_E_TYPEMISMATCH;
        TakeFile(*text);
        return S_OK;
      case kModeMethod:
        if (!number) return DISP_E_TYPEMISMATCH;
        mode_ = *number;
        return S_OK;
      case kClipFileProperty:
        if (!text) return DISP_E_TYPEMISMATCH;
        clipFile_ = *text;
        return S_OK;
      case kTransparentProperty:
      case kStretchProperty:
      case kMstretchProperty: {
        const std::optional<bool> on = TruthOf(args[0]);
        if (!on) return DISP_E_TYPEMISMATCH;
        *FlagOf(id) = *on;
        return S_OK;
      }
      case kStyleProperty:
        if (!number) return DISP_E_TYPEMISMATCH;
        style_ = *number;
        return S_OK;
      case kWidthMethod:
      case kHeightMethod:
        if (!number) return DISP_E_TYPEMISMATCH;
        // Load refuses a stored size of zero or less, so one let in here could be saved but not
        // read back.
        if (*number <= 0) return E_INVALIDARG;
        (id == kWidthMethod ? width_ : height_) = *number;
        dirty_ = true;
        PictureChanged();
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

  // The file becomes what the control shows; a picture it can measure gives its size.
  void TakeFile(const std::u16string& file) {
    file_ = file;
    // Has to go with the old name, or Picture would keep drawing the former PNG.
    dib_.clear();
    dirty_ = true;
    std::int32_t w = 0, h = 0;
    // An empty name or a file that cannot be measured leaves the former size standing. A picture
    // of 96 by 48 pixels gives 2540 by 1270.
    if (!file.empty() && ReadPictureSize(file, w, h)) {
      width_ = PixelsToHundredths(w);
      height_ = PixelsToHundredths(h);
    }
    PictureChanged();
  }

  void TellData(const FormatEtc& format, IAdviseSink& sink) {
    StgMedium medium;
    if (Succeeded(GetData(format, &medium))) sink.OnDataChange(format, medium);
  }

  void PictureChanged() {
    const auto data = dataSinks_;  // a sink may unadvise while it is told
    for (const auto& [cookie, sink] : data) TellData(sink.first, *sink.second.Get());
    Sinks().ViewChanged(DVASPECT_CONTENT);
  }

  // A white box edged in grey with the file's name, and over it the PNG
  // itself: what draws only fills shows the box.
  std::vector<std::uint8_t> Picture() {
    // The records are layers, pushed from bottom to top: edge, ground, label, image. Pushed in
    // another order, the ground would cover the label or the edge would cover everything.
    MetafileBits bits;
    bits.width = width_;
    bits.height = height_;
    PictureRecord edge;
    edge.type = kRecordFillRect;
    edge.rect = GciRect{0, 0, width_, height_};
    edge.colour = kEdgeColour;
    bits.records.push_back(std::move(edge));
    // A fiftieth of the shorter side but at least 1: 1000 by 500 gives 10, and a side under 100
    // gives 1.
    const std::int32_t inset = std::max(1, std::min(width_, height_) / 50);
    PictureRecord ground;
    ground.type = kRecordFillRect;
    ground.rect = GciRect{inset, inset, width_ - inset, height_ - inset};
    ground.colour = kGroundColour;
    bits.records.push_back(std::move(ground));
    if (!file_.empty()) {
      PictureRecord label;
      label.type = kRecordText;
      label.rect = GciRect{0, 0, width_, height_};
      // A height of 1000 puts the label's top at 350. Below 300 the difference is negative and the
      // top stays at 0, while the font shrinks to the height.
      label.at = GciPoint{width_ / 2, std::max(0, (height_ - kLabelHeight) / 2)};
      label.align = kTextAlignCentreTop;
      label.colour = kLabelColour;
      label.font.height = -std::min(kLabelHeight, height_);
      const std::string name = UnicodeToAnsi(LeafName(file_));
      label.bytes.assign(name.begin(), name.end());
      bits.records.push_back(std::move(label));
    }
    // A decoded PNG stays in dib_ until TakeFile or Load clears it, so later calls do not read the
    // file again. A file that gives no DIB leaves it empty and is tried again on each call.
    if (dib_.empty() && !file_.empty()) dib_ = PngAsDib(file_);
    if (!dib_.empty()) {
      PictureRecord image;
      image.type = kRecordStretchDib;
      image.rect = GciRect{0, 0, width_, height_};
      image.dib = dib_;
      bits.records.push_back(std::move(image));
    }
    return MetafilePictureBlock(bits);
  }

  ModuleObjectToken token_{gModule};
  std::int32_t width_ = kNoFileSide;
  std::int32_t height_ = kNoFileSide;
  // Any id but the first two gives mstretch_, so the caller must have checked the id, as the case
  // labels in Invoke and Set do.
  bool* FlagOf(std::int32_t id) {
    return id == kTransparentProperty ? &transparent_ : id == kStretchProperty ? &stretch_ : &mstretch_;
  }

  std::int32_t mode_ = 0;
  std::u16string file_;
  // This name, the three flags and the style are only set and read back: Save does not write them
  // and Picture does not draw from them.
  std::u16string clipFile_;
  bool transparent_ = false;
  bool stretch_ = false;
  bool mstretch_ = false;
  std::int32_t style_ = 0;
  std::vector<std::uint8_t> dib_;
  bool dirty_ = false;
  std::map<std::uint32_t, std::pair<FormatEtc, ComPtr<IAdviseSink>>> dataSinks_;
  // Raised before it is handed out, so the first cookie is 1.
  std::uint32_t lastDataCookie_ = 0;
};

// An address of this module alone: its exported names may resolve to another
// module's in a program that loaded one with the same exports.
const int gAnchor = 0;

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<PictureControl>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  // An address inside this library leads to the file it was loaded from, and that path goes into
  // the registration.
  reg.modulePath = ModulePathOf(&gAnchor);
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  reg.flags = kRegInsertable;
  return RegisterObjectClass(reg);
}

// Any failure comes back as the one self-registration code, so the caller does not see the
// underlying result.
extern "C" HRESULT DllUnregisterServer() {
  return Failed(UnregisterClass(kClsid, kProgId)) ? SELFREG_E_CLASS : S_OK;
}
