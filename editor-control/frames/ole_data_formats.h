#pragma once
// A data object offered to the document (the clipboard's or a drop's), asked
// whether it gives a link, an embedded object or a picture, which class it
// offers, whether that is shown as an icon, and for its picture with
// fallbacks. Holds a reference to the data object it wraps.

#include <cstdint>

#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"
#include "platform/com/ole_registry.h"
#include "platform/graphics/picture_objects.h"

namespace mavo::ovmavo {

inline constexpr int kPasteLink = 1;
inline constexpr int kPasteEmbedded = 2;
inline constexpr int kPastePicture = 3;

class COleDataFormats {
 public:
  enum Format {
    kNative,
    kSnapShot,
    kSnapShot32,
    kObjectDescriptor,
    kLinkSourceDescriptor,
    kEmbedSource,
    kEmbeddedObject,
    kLinkSource,
    kObjectLink,
    kOwnerLink,
    kFormatCount
  };

  explicit COleDataFormats(platform::IDataObject* data = nullptr);

  void Attach(platform::IDataObject* data) { data_ = platform::ComPtr<platform::IDataObject>(data); }
  [[nodiscard]] platform::IDataObject* DataObject() const { return data_.Get(); }
  [[nodiscard]] std::uint16_t Id(Format f) const { return ids_[f]; }
  // The older platforms describe an offered object by its class name.
  void SetTransferKind(platform::OleTransferKind kind) { kind_ = kind; }

  [[nodiscard]] bool CanPaste(int kind) const;
  // Whether the data gives the format for the aspect.
  [[nodiscard]] bool OffersFormat(std::uint16_t format, std::uint32_t aspect) const { return Offers(format, aspect); }
  [[nodiscard]] bool GetObjectClassId(platform::CLSID& out) const;
  [[nodiscard]] bool IsIconic() const;
  // Attaches the clipboard's data object first when none is attached.
  [[nodiscard]] bool ChoosePresentationFormat(platform::FormatEtc& out);
  [[nodiscard]] bool GetPresentationMedium(const platform::FormatEtc& format, platform::StgMedium& out) const;
  [[nodiscard]] bool GetPresentationPalette(platform::Palette& out) const;
  // extent, palette and out32 may be null; out32 is filled when want32.
  [[nodiscard]] bool FetchPresentation(const platform::FormatEtc& format, platform::StgMedium& out,
                                       std::int32_t* extent, platform::Palette* palette, bool want32,
                                       platform::StgMedium* out32) const;
  // A bitmap request is answered with a DIB, and format tells so.
  [[nodiscard]] bool FetchBitmapPresentation(platform::FormatEtc& format, platform::StgMedium& out,
                                             std::int32_t* extent, platform::Palette* palette, bool want32,
                                             platform::StgMedium* out32) const;

 private:
  [[nodiscard]] bool Offers(std::uint16_t format, std::uint32_t aspect = platform::DVASPECT_CONTENT) const;
  [[nodiscard]] bool Get(std::uint16_t format, std::uint32_t tymed, platform::StgMedium& out,
                         std::uint32_t aspect = platform::DVASPECT_CONTENT) const;
  [[nodiscard]] bool Finish(const platform::FormatEtc& format, platform::StgMedium& out, std::int32_t* extent,
                            platform::Palette* palette, bool want32, platform::StgMedium* out32) const;

  platform::ComPtr<platform::IDataObject> data_;
  std::uint16_t ids_[kFormatCount];
  platform::OleTransferKind kind_ = platform::CurrentOleTransferKind();
};

}  // namespace mavo::ovmavo
