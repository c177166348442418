#include "editor-control/frames/ole_data_formats.h"

#include <string>

#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/class_registry.h"
#include "platform/com/clipboard.h"

namespace mavo::ovmavo {
namespace {

constexpr const char16_t* kFormatNames[COleDataFormats::kFormatCount] = {
    u"Native",           u"OVSnapShot",  u"OVSnapShot32", u"Object Descriptor", u"Link Source Descriptor",
    kEmbedSourceFormatName, kEmbeddedObjectFormatName, kLinkSourceFormatName, u"ObjectLink", u"OwnerLink"};

platform::FormatEtc Request(std::uint16_t format, std::uint32_t aspect) {
  platform::FormatEtc f;
  f.format = format;
  f.aspect = aspect;
  f.tymed = PresentationTymed(format);
  return f;
}

bool HasHandle(const platform::StgMedium& m) { return !m.global.empty() || m.storage || m.stream; }

}  // namespace

COleDataFormats::COleDataFormats(platform::IDataObject* data) : data_(data) {
  for (int i = 0; i < kFormatCount; ++i) ids_[i] = platform::RegisterClipboardFormat(kFormatNames[i]);
}

bool COleDataFormats::Offers(std::uint16_t format, std::uint32_t aspect) const {
  if (!data_) return false;
  platform::FormatEtc f = Request(format, aspect);
  return data_->QueryGetData(f) == platform::S_OK;
}

bool COleDataFormats::Get(std::uint16_t format, std::uint32_t tymed, platform::StgMedium& out,
                          std::uint32_t aspect) const {
  out = {};
  if (!data_) return false;
  platform::FormatEtc f;
  f.format = format;
  f.aspect = aspect;
  f.tymed = tymed;
  return platform::Succeeded(data_->GetData(f, &out)) && HasHandle(out);
}

bool COleDataFormats::CanPaste(int kind) const {
  if (!data_) return false;
  if (kind == kPasteLink || kind == kPasteEmbedded) {
    bool has[kFormatCount] = {};
    for (const platform::FormatEtc& offered : data_->EnumFormatEtc()) {
      for (int i = 0; i < kFormatCount; ++i) has[i] = has[i] || offered.format == ids_[i];
    }
    if (kind == kPasteLink) return has[kLinkSourceDescriptor] && has[kLinkSource];
    return has[kObjectDescriptor] && (has[kEmbeddedObject] || has[kEmbedSource]);
  }
  if (kind != kPastePicture) return false;
  for (std::uint16_t f : {ids_[kSnapShot], ids_[kSnapShot32], platform::CF_METAFILEPICT, platform::CF_DIB,
                          platform::CF_BITMAP}) {
    if (Offers(f)) return true;
  }
  return false;
}

bool COleDataFormats::GetObjectClassId(platform::CLSID& out) const {
  platform::StgMedium medium;
  if (kind_ == platform::OleTransferKind::kDescriptor) {
    ObjectDescriptor descriptor;
    if (!Get(ids_[kObjectDescriptor], platform::TYMED_HGLOBAL, medium) ||
        !ReadObjectDescriptor(medium.global, descriptor)) {
      return false;
    }
    out = descriptor.clsid;
    return true;
  }
  if (!Get(ids_[kObjectLink], platform::TYMED_HGLOBAL, medium) && !Get(ids_[kOwnerLink], platform::TYMED_HGLOBAL, medium)) {
    return false;
  }
  // The class name is the first of the NUL-separated strings.
  std::string className;
  for (std::uint8_t b : medium.global) {
    if (b == 0) break;
    className.push_back(static_cast<char>(b));
  }
  return !className.empty() && platform::Succeeded(platform::CLSIDFromProgID(className, out));
}

bool COleDataFormats::IsIconic() const {
  platform::StgMedium medium;
  if (kind_ == platform::OleTransferKind::kDescriptor) {
    ObjectDescriptor descriptor;
    return Get(ids_[kObjectDescriptor], platform::TYMED_HGLOBAL, medium) &&
           ReadObjectDescriptor(medium.global, descriptor) && descriptor.aspect == platform::DVASPECT_ICON;
  }
  if (Get(platform::CF_METAFILEPICT, platform::TYMED_MFPICT, medium)) return false;
  return Get(platform::CF_METAFILEPICT, platform::TYMED_MFPICT, medium, platform::DVASPECT_ICON);
}

bool COleDataFormats::ChoosePresentationFormat(platform::FormatEtc& out) {
  if (!data_) {
    platform::IDataObject* board = nullptr;
    if (platform::Failed(platform::OleGetClipboard(&board)) || !board) return false;
    data_.Attach(board);
  }
  if (IsIconic()) {
    out = Request(platform::CF_METAFILEPICT, platform::DVASPECT_ICON);
    return true;
  }
  platform::CLSID clsid{};
  if (GetObjectClassId(clsid)) {
    CClassFormatLookup().PreferredPresentationFormat(clsid, out);
    return true;
  }
  for (std::uint16_t f : {platform::CF_METAFILEPICT, platform::CF_DIB, platform::CF_BITMAP}) {
    if (!Offers(f)) continue;
    out = Request(f, platform::DVASPECT_CONTENT);
    return true;
  }
  return false;
}

bool COleDataFormats::GetPresentationMedium(const platform::FormatEtc& format, platform::StgMedium& out) const {
  out = {};
  if (!data_) return false;
  platform::StgMedium got;
  if (platform::Failed(data_->GetData(format, &got)) || !HasHandle(got)) return false;
  // What a data object hands out is the caller's own copy here.
  out = std::move(got);
  return true;
}

bool COleDataFormats::GetPresentationPalette(platform::Palette& out) const {
  out.clear();
  platform::StgMedium medium;
  return Get(platform::CF_PALETTE, platform::TYMED_GDI, medium) && platform::DecodePaletteObject(medium.global, out) &&
         !out.empty();
}

bool COleDataFormats::Finish(const platform::FormatEtc& format, platform::StgMedium& out, std::int32_t* extent,
                             platform::Palette* palette, bool want32, platform::StgMedium* out32) const {
  const CPresentationConverter converter;
  const platform::Palette* held = palette && !palette->empty() ? palette : nullptr;
  if (want32) {
    if (!out32) return false;
    platform::FormatEtc made;
    if (!converter.RenderAsSnapShot32(format, out, held, made, *out32)) return false;
  }
  if (extent && !converter.GetPresentationExtent(format, out, extent[0], extent[1])) return false;
  return true;
}

bool COleDataFormats::FetchPresentation(const platform::FormatEtc& format, platform::StgMedium& out,
                                        std::int32_t* extent, platform::Palette* palette, bool want32,
                                        platform::StgMedium* out32) const {
  out = {};
  if (out32) *out32 = {};
  if (palette) static_cast<void>(GetPresentationPalette(*palette));  // none: the palette stays empty
  bool got = GetPresentationMedium(format, out);
  if (!got && !format.targetDevice.empty()) {
    platform::FormatEtc plain = format;
    plain.targetDevice.clear();
    got = GetPresentationMedium(plain, out);
  }
  if (got && Finish(format, out, extent, palette, want32, out32)) return true;
  if (palette) palette->clear();
  out = {};
  if (out32) *out32 = {};
  return false;
}

bool COleDataFormats::FetchBitmapPresentation(platform::FormatEtc& format, platform::StgMedium& out,
                                              std::int32_t* extent, platform::Palette* palette, bool want32,
                                              platform::StgMedium* out32) const {
  if (format.format != platform::CF_BITMAP) return FetchPresentation(format, out, extent, palette, want32, out32);
  platform::FormatEtc dib = Request(platform::CF_DIB, format.aspect);
  dib.targetDevice = format.targetDevice;
  if (FetchPresentation(dib, out, extent, palette, want32, out32)) {
    format = dib;
    return true;
  }
  platform::StgMedium bitmap;
  if (!FetchPresentation(format, bitmap, nullptr, palette, false, nullptr)) return false;
  const Block converted =
      CPresentationConverter::BitmapToDib(bitmap.global, palette && !palette->empty() ? palette : nullptr, false);
  out = {};
  if (converted.empty()) {
    if (palette) palette->clear();
    return false;
  }
  out.tymed = platform::TYMED_HGLOBAL;
  out.global = converted;
  if (!Finish(dib, out, extent, palette, want32, out32)) {
    out = {};
    if (palette) palette->clear();
    return false;
  }
  format = dib;
  return true;
}

}  // namespace mavo::ovmavo
