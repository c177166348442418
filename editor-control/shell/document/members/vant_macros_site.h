#pragma once
// The document's macro site: its macros live in the outside macro object that
// the hosted site holds; it also keeps the total size and header of an older
// product's macro block so that the block can be written back as it came.

#include <memory>

#include "editor-control/docfile/document_macros.h"
#include "editor-control/frames/macros_site.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::ovmavo {

class CVantMacrosSite final : public MacroSiteAccess {
 public:
  // owner: the document object the macro object names as its parent (no
  // reference kept here; the macro object holds its own).
  explicit CVantMacrosSite(platform::IUvraObject* owner) : owner_(owner) {}

  platform::HRESULT LoadMacros(platform::Storage& storage) override;
  platform::HRESULT SaveMacros(platform::Storage& storage) override;
  std::int32_t Count() override;
  bool Add(std::u16string_view name, std::u16string_view comments, std::u16string_view script) override;
  void AdditionsComplete() override { ++completedAdditions_; }
  void KeepOldHead(std::uint32_t size, const OldHead& head) override {
    oldSize_ = size;
    oldHead_ = head;
  }
  std::uint32_t OldSize() const override { return oldSize_; }
  const OldHead& OldHeadBytes() const override { return oldHead_; }
  void AfterSave() override;

  // 1 when marked, 0 without a site.
  std::int32_t MarkSaved();
  // The hosted object, made empty on first use; null when it cannot be hosted.
  [[nodiscard]] platform::IUvraObject* MacroObject();
  [[nodiscard]] int CompletedAdditions() const { return completedAdditions_; }

 private:
  bool EnsureSite();

  platform::IUvraObject* owner_;
  std::unique_ptr<CMacrosSite> site_;
  std::uint32_t oldSize_ = 0;
  OldHead oldHead_{};
  int completedAdditions_ = 0;
};

}  // namespace mavo::ovmavo
