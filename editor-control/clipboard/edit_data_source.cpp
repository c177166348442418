#include "editor-control/clipboard/edit_data_source.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/clipboard/fragment_rtf.h"
#include "editor-control/textstore/little_endian.h"
#include "platform/graphics/picture_records.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kDocumentObjectName[] = u"Mavo文書オブジェクト";
constexpr char16_t kBlockObjectName[] = u"Mavoブロック単位オブジェクト";
constexpr char16_t kFrameObjectName[] = u"Mavo枠オブジェクト";
constexpr char16_t kRtfName[] = u"Rich Text Format";
// Registered by the embedded-item data source underneath; used here by name.
constexpr char16_t kSnapShot32Name[] = u"OVSnapShot32";
constexpr char16_t kEmbedSourceName[] = u"Embed Source";
constexpr char16_t kSgmlMarkerName[] = u"MavoSGMLデータ";

// A device-independent bitmap of the snapshot: a 40-byte header, then the
// rows bottom-up at 32 bits a pixel.
constexpr std::uint32_t kDibHeaderSize = 40;
constexpr std::uint16_t kDibBitCount = 32;

std::vector<std::uint8_t> DibOf(const std::vector<std::uint8_t>& picture) {
  const std::uint32_t width = GetLE32(&picture[0]);
  const std::uint32_t height = GetLE32(&picture[4]);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> dib(kDibHeaderSize + rowBytes * height, 0);
  PutLE32(&dib[0], kDibHeaderSize);
  PutLE32(&dib[4], width);
  PutLE32(&dib[8], height);
  PutLE16(&dib[12], 1);
  PutLE16(&dib[14], kDibBitCount);
  PutLE32(&dib[20], static_cast<std::uint32_t>(rowBytes * height));
  for (std::uint32_t row = 0; row < height; ++row) {
    const std::uint8_t* from = &picture[8 + rowBytes * row];
    std::uint8_t* to = &dib[kDibHeaderSize + rowBytes * (height - 1 - row)];
    std::copy(from, from + rowBytes, to);
  }
  return dib;
}

// The snapshot as a graphics stream: the picture drawn over its own size in
// screen pixels.
std::vector<std::uint8_t> GraphicsStreamOf(const std::vector<std::uint8_t>& picture) {
  platform::GraphicsStream stream;
  const auto width = static_cast<std::int32_t>(GetLE32(&picture[0]));
  const auto height = static_cast<std::int32_t>(GetLE32(&picture[4]));
  stream.bounds = {0, 0, width, height};
  stream.mapping.values[4] = platform::kUnitKindPixel;
  platform::PictureRecord drawn;
  drawn.type = platform::kRecordStretchDib;
  drawn.rect = stream.bounds;
  drawn.dib = DibOf(picture);
  stream.records.push_back(std::move(drawn));
  return platform::EncodeGraphicsStream(stream);
}

// The picture as the fragment renderer gives it holds its own size.
bool WellFormedPicture(const std::vector<std::uint8_t>& picture) {
  if (picture.size() < 8) return false;
  const std::uint64_t pixels = static_cast<std::uint64_t>(GetLE32(&picture[0])) * GetLE32(&picture[4]);
  return picture.size() == 8 + pixels * 4;
}

}  // namespace

CEditDataSource::CEditDataSource(CEditPublic* owner)
    : owner_(owner),
      documentFormat_(platform::RegisterClipboardFormat(kDocumentObjectName)),
      blockFormat_(platform::RegisterClipboardFormat(kBlockObjectName)),
      rtfFormat_(platform::RegisterClipboardFormat(kRtfName)) {}

CEditDataSource* CEditDataSource::Create(CEditPublic* owner) { return new (std::nothrow) CEditDataSource(owner); }

std::uint16_t CEditDataSource::SnapShot32Format() { return platform::RegisterClipboardFormat(kSnapShot32Name); }

std::uint16_t CEditDataSource::FrameFormat() { return platform::RegisterClipboardFormat(kFrameObjectName); }

std::uint16_t CEditDataSource::EmbedSourceFormat() { return platform::RegisterClipboardFormat(kEmbedSourceName); }

std::uint16_t CEditDataSource::SgmlMarkerFormat() { return platform::RegisterClipboardFormat(kSgmlMarkerName); }

void CEditDataSource::KeepPicture(std::vector<std::uint8_t> picture) {
  if (!WellFormedPicture(picture)) return;
  picture_ = std::move(picture);
  platform::StgMedium medium;
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = GraphicsStreamOf(picture_);
  CacheData(SnapShot32Format(), std::move(medium));
}

void CEditDataSource::SetFragment(std::shared_ptr<platform::Storage> fragment, PictureMaker pictures) {
  fragment_ = std::move(fragment);
  pictures_ = std::move(pictures);
}

// A drag source builds what the drop target asks for from its range; RTF
// and pictures come from a fragment, its own or one the range gives.
bool CEditDataSource::OnRenderData(const platform::FormatEtc& format, platform::StgMedium* medium) {
  if (!medium) return false;
  const bool fromRange = format.format == platform::CF_TEXT || format.format == documentFormat_ || format.format == blockFormat_;
  if (dragRenderer_ && fromRange) return dragRenderer_(format.format, *medium);
  std::shared_ptr<platform::Storage> fragment = fragment_;
  if (!fragment && dragRenderer_) {
    platform::StgMedium made;
    if (!dragRenderer_(documentFormat_, made) || !made.storage) return false;
    fragment = made.storage;
  }
  if (!fragment) return false;
  if (format.format == rtfFormat_) return RenderRtf(*fragment, *medium);
  if (format.format == SnapShot32Format() || format.format == platform::CF_DIB) {
    return RenderPicture(format.format, *fragment, *medium);
  }
  return false;
}

// The picture is drawn once, on the first request for any picture format.
bool CEditDataSource::RenderPicture(std::uint16_t format, platform::Storage& fragment, platform::StgMedium& medium) {
  if (picture_.empty()) {
    std::vector<std::uint8_t> drawn;
    if (!pictures_ || !pictures_(fragment, drawn) || !WellFormedPicture(drawn)) return false;
    picture_ = std::move(drawn);
  }
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = format == platform::CF_DIB ? DibOf(picture_) : GraphicsStreamOf(picture_);
  return true;
}

// Exported once: the text is cached under the format, so later requests
// are answered from it.
bool CEditDataSource::RenderRtf(platform::Storage& fragment, platform::StgMedium& medium) {
  std::vector<std::uint8_t> rtf;
  if (!ExportFragmentRtf(fragment, rtf) || rtf.empty()) return false;
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = rtf;
  platform::StgMedium kept;
  kept.tymed = platform::TYMED_HGLOBAL;
  kept.global = std::move(rtf);
  CacheData(rtfFormat_, std::move(kept));
  return true;
}

}  // namespace mavo::ovmavo
