#pragma once
// Uniform data transfer: clipboard format numbers, the description of a
// requested rendering, the medium it travels in, the data-object interface
// that offers renderings, and the drop-target interface of a window that
// accepts drag and drop.

#include "platform/com/unknown.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

class Storage;
class Stream;

// Predefined clipboard formats.
constexpr std::uint16_t CF_TEXT = 1;
constexpr std::uint16_t CF_BITMAP = 2;
constexpr std::uint16_t CF_METAFILEPICT = 3;
constexpr std::uint16_t CF_OEMTEXT = 7;
constexpr std::uint16_t CF_DIB = 8;
constexpr std::uint16_t CF_PALETTE = 9;
constexpr std::uint16_t CF_UNICODETEXT = 13;
constexpr std::uint16_t CF_ENHMETAFILE = 14;
// Registered formats are numbered from here.
constexpr std::uint16_t kFirstRegisteredClipboardFormat = 0xC000;

// The same name (compared without case) gives the same number, process-wide;
// 0 for an empty name or when the range is used up.
[[nodiscard]] std::uint16_t RegisterClipboardFormat(std::u16string_view name);
// The name a registered format was first registered with; empty for others.
std::u16string GetClipboardFormatName(std::uint16_t format);

// Aspects and media.
constexpr std::uint32_t DVASPECT_CONTENT = 1;
constexpr std::uint32_t DVASPECT_ICON = 4;
constexpr std::uint32_t TYMED_NULL = 0;
constexpr std::uint32_t TYMED_HGLOBAL = 1;
constexpr std::uint32_t TYMED_ISTREAM = 4;
constexpr std::uint32_t TYMED_ISTORAGE = 8;
constexpr std::uint32_t TYMED_GDI = 16;
constexpr std::uint32_t TYMED_MFPICT = 32;
constexpr std::uint32_t TYMED_ENHMF = 64;

// Drop effects.
constexpr std::uint32_t DROPEFFECT_NONE = 0;
constexpr std::uint32_t DROPEFFECT_COPY = 1;
constexpr std::uint32_t DROPEFFECT_MOVE = 2;

// Data-transfer results.
constexpr HRESULT DV_E_FORMATETC = MakeResult(0x80040064);
constexpr HRESULT DV_E_TYMED = MakeResult(0x80040069);

struct FormatEtc {
  std::uint16_t format = 0;
  std::uint32_t aspect = DVASPECT_CONTENT;
  std::int32_t index = -1;
  std::uint32_t tymed = TYMED_NULL;
  // The device the rendering is made for (a target device block); empty for the screen.
  std::vector<std::uint8_t> targetDevice;
};

// A rendering: the medium named by tymed holds it. A medium handed back by a
// renderer belongs to the caller.
struct StgMedium {
  std::uint32_t tymed = TYMED_NULL;
  // TYMED_HGLOBAL, TYMED_GDI, TYMED_MFPICT, TYMED_ENHMF: the block. A
  // metafile picture is its 16-byte record followed by the metafile's bits.
  std::vector<std::uint8_t> global;
  std::shared_ptr<Storage> storage;  // TYMED_ISTORAGE
  std::shared_ptr<Stream> stream;    // TYMED_ISTREAM
};

class IDataObject : public IUnknown {
 public:
  static constexpr IID kIid{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  // A new medium with the rendering.
  [[nodiscard]] virtual HRESULT GetData(const FormatEtc& format, StgMedium* medium) = 0;
  // S_OK when GetData would give the rendering.
  [[nodiscard]] virtual HRESULT QueryGetData(const FormatEtc& format) = 0;
  // The formats offered, in order; an object that cannot list them answers none.
  [[nodiscard]] virtual std::vector<FormatEtc> EnumFormatEtc() { return {}; }

 protected:
  ~IDataObject() = default;
};

struct DropPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class IDropTarget : public IUnknown {
 public:
  static constexpr IID kIid{0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  [[nodiscard]] virtual HRESULT DragEnter(IDataObject* data, std::uint32_t keyState, DropPoint point, std::uint32_t* effect) = 0;
  [[nodiscard]] virtual HRESULT DragOver(std::uint32_t keyState, DropPoint point, std::uint32_t* effect) = 0;
  [[nodiscard]] virtual HRESULT DragLeave() = 0;
  [[nodiscard]] virtual HRESULT Drop(IDataObject* data, std::uint32_t keyState, DropPoint point, std::uint32_t* effect) = 0;

 protected:
  ~IDropTarget() = default;
};

}  // namespace mavo::platform
