#pragma once
// The control as the owners of the document's side storages reach it, in
// both file formats: its role and macro switch, the document's macro site,
// the host's answers, and the page picture a save draws.

#include <cstdint>

#include "editor-control/docfile/document_macros.h"
#include "editor-control/docfile/side_streams.h"

namespace mavo::ovmavo {

class CVantorControl;
struct FormatRequest;

class ControlMacroHost final : public DocumentMacroHost {
 public:
  explicit ControlMacroHost(CVantorControl& control) : control_(control) {}
  bool MacrosAllowed() override;
  MacroSiteAccess* MacroSite(bool create) override;
  std::int32_t Inquire(std::int32_t message, std::int32_t buttons) override;

 private:
  CVantorControl& control_;
};

class ControlPagePictures final : public PagePictureSource {
 public:
  explicit ControlPagePictures(CVantorControl& control) : control_(control) {}
  bool GetPagePicture(std::int32_t page, PagePicture& out) override;

 private:
  CVantorControl& control_;
};

// What a save of the control's document asks of the page picture.
[[nodiscard]] VisualListSave VisualListSaveOf(CVantorControl& control, std::uint32_t flags,
                                              const FormatRequest* request);

}  // namespace mavo::ovmavo
