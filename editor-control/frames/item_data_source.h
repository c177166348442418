#pragma once
// The data source through which an object or a document fragment is offered:
// a storage rendered as "Embed Source", its object descriptor, and the
// offered picture rendered into whatever picture format is asked. Sources of
// the clipboard derive from it and name the class. Reference counted, the
// creator holds the first reference.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/data_source.h"
#include "platform/com/guid.h"
#include "platform/graphics/picture_objects.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

inline constexpr char16_t kContentsStreamName[] = u"Contents";

// A request for format with the medium that goes with it: storages for
// objects, a stream for links, GDI objects, metafiles, else global memory.
void FillFormatEtc(platform::FormatEtc& out, std::uint16_t format, const std::vector<std::uint8_t>& targetDevice,
                   std::uint32_t aspect);
// A compound storage on memory; null when none can be made.
[[nodiscard]] std::shared_ptr<platform::Storage> CreateMemoryStorage(std::uint32_t mode);
// The whole source into target, committed; 0 when the copy fails.
[[nodiscard]] int CopyStorage(const platform::Storage& source, platform::Storage& target);

struct DescriptorPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class CItemDataSource : public platform::DataSource {
 public:
  enum Format { kEmbeddedObject, kObjectDescriptor, kEmbedSource, kLinkSource, kLinkSourceDescriptor, kSnapShot,
                kSnapShot32, kFormatCount };

  // With one reference; null when out of memory.
  [[nodiscard]] static CItemDataSource* Create();

  [[nodiscard]] std::uint16_t Id(Format f) const { return ids_[f]; }
  // The storage to render as "Embed Source"; position and size of the
  // descriptor when given. Answers 1.
  int OfferStorage(std::shared_ptr<platform::Storage> storage, bool asMedium, bool offerLink,
                   const DescriptorPoint* position, const DescriptorPoint* size);
  // Offers a picture in its own format and, for the snapshots, the formats made from it.
  void OfferPicture(const platform::FormatEtc& format, const platform::StgMedium& medium,
                    const platform::Palette* palette);
  [[nodiscard]] int RenderStorage(platform::Storage* storage, platform::StgMedium& medium);
  [[nodiscard]] int RenderObjectDescriptor(DescriptorPoint position, DescriptorPoint size, platform::StgMedium& medium);

  // What derived sources tell of the offered object; the base knows no class.
  // The link's object, with a reference for the caller.
  [[nodiscard]] virtual int GetLinkSourceObject(platform::IUnknown** out);
  [[nodiscard]] virtual int GetClassId(platform::CLSID& out);
  [[nodiscard]] virtual int GetClipboardFormat(std::uint16_t& out);
  [[nodiscard]] virtual int GetUserTypeName(std::u16string& out);
  [[nodiscard]] virtual int GetSourceName(std::u16string& out);
  virtual std::u16string GetContentsStreamName() { return kContentsStreamName; }

 protected:
  CItemDataSource();
  ~CItemDataSource() override = default;
  [[nodiscard]] bool OnRenderData(const platform::FormatEtc& format, platform::StgMedium* medium) override;

 private:
  [[nodiscard]] bool RenderLinkSource(platform::StgMedium& medium);

  std::array<std::uint16_t, kFormatCount> ids_{};
  std::shared_ptr<platform::Storage> storage_;
  platform::FormatEtc pictureRequest_;
  platform::StgMedium picture_;
  platform::Palette palette_;
  DescriptorPoint position_;
  DescriptorPoint size_;
};

}  // namespace mavo::ovmavo
