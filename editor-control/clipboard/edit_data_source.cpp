#include "editor-control/clipboard/edit_data_source.h"

#include <new>
#include <utility>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kDocumentObjectName[] = u"Mavo文書オブジェクト";
constexpr char16_t kBlockObjectName[] = u"Mavoブロック単位オブジェクト";
constexpr char16_t kRtfName[] = u"Rich Text Format";
// Registered by the embedded-item data source underneath; used here by name.
constexpr char16_t kSnapShot32Name[] = u"OVSnapShot32";

}  // namespace

CEditDataSource::CEditDataSource(CEditPublic* owner)
    : owner_(owner),
      documentFormat_(platform::RegisterClipboardFormat(kDocumentObjectName)),
      blockFormat_(platform::RegisterClipboardFormat(kBlockObjectName)),
      rtfFormat_(platform::RegisterClipboardFormat(kRtfName)) {}

CEditDataSource* CEditDataSource::Create(CEditPublic* owner) { return new (std::nothrow) CEditDataSource(owner); }

std::uint16_t CEditDataSource::SnapShot32Format() { return platform::RegisterClipboardFormat(kSnapShot32Name); }

void CEditDataSource::KeepPicture(std::vector<std::uint8_t> picture) {
  picture_ = std::move(picture);
  platform::StgMedium medium;
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = picture_;
  CacheData(SnapShot32Format(), std::move(medium));
}

}  // namespace mavo::ovmavo
