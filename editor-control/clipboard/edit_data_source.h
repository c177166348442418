#pragma once
// The editor's data source: a copied fragment with its renderings as a data
// object. One made for leaf content has no owner and holds everything it
// offers; one made by a copy holds the fragment storage and renders its
// pictures and RTF from it on request. Reference counted, the creator holds
// the first reference.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CEditPublic;

class CEditDataSource final : public platform::DataSource {
 public:
  // Draws a fragment's snapshot picture (width, height, then 0x00RRGGBB
  // pixels, little-endian 32-bit each); false when it cannot.
  using PictureMaker = std::function<bool(platform::Storage&, std::vector<std::uint8_t>&)>;

  // With one reference; null when out of memory. owner null: a data object
  // that leaves the editor.
  [[nodiscard]] static CEditDataSource* Create(CEditPublic* owner);

  // The registered formats it offers by name.
  [[nodiscard]] std::uint16_t DocumentFormat() const { return documentFormat_; }
  [[nodiscard]] std::uint16_t BlockFormat() const { return blockFormat_; }
  [[nodiscard]] std::uint16_t RtfFormat() const { return rtfFormat_; }
  [[nodiscard]] static std::uint16_t SnapShot32Format();
  [[nodiscard]] static std::uint16_t FrameFormat();
  [[nodiscard]] static std::uint16_t EmbedSourceFormat();
  [[nodiscard]] CEditPublic* Owner() const { return owner_; }
  // The owner went: the data stays, it no longer names a live control.
  void ForgetOwner() { owner_ = nullptr; }

  // Keeps the fragment's snapshot picture (as the fragment renderer draws it)
  // and offers it as "OVSnapShot32", a graphics stream.
  void KeepPicture(std::vector<std::uint8_t> picture);
  // The fragment a copy offers, from which delayed pictures and RTF are made.
  void SetFragment(std::shared_ptr<platform::Storage> fragment, PictureMaker pictures);
  // A drag source's renderings, made when the drop target asks: the
  // document or block object as a storage, CF_TEXT as global memory; false
  // when it cannot. Emptied when the drag is over: nothing more is made.
  using DragRenderer = std::function<bool(std::uint16_t format, platform::StgMedium&)>;
  void SetDragRenderer(DragRenderer renderer) { dragRenderer_ = std::move(renderer); }
  // The marker format of the SGML tag-editing mode.
  [[nodiscard]] static std::uint16_t SgmlMarkerFormat();

 protected:
  [[nodiscard]] bool OnRenderData(const platform::FormatEtc& format, platform::StgMedium* medium) override;

 private:
  explicit CEditDataSource(CEditPublic* owner);
  ~CEditDataSource() override = default;
  [[nodiscard]] bool RenderPicture(std::uint16_t format, platform::Storage& fragment, platform::StgMedium& medium);
  [[nodiscard]] bool RenderRtf(platform::Storage& fragment, platform::StgMedium& medium);

  CEditPublic* owner_;
  std::uint16_t documentFormat_;
  std::uint16_t blockFormat_;
  std::uint16_t rtfFormat_;
  std::vector<std::uint8_t> picture_;
  std::shared_ptr<platform::Storage> fragment_;
  PictureMaker pictures_;
  DragRenderer dragRenderer_;
};

}  // namespace mavo::ovmavo
