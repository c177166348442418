#pragma once
// The document's macro site: its macros live in the macro runtime's object,
// and it keeps the total size and header of an older product's macro block
// so that the block can be written back as it came.

#include "editor-control/docfile/document_macros.h"
#include "platform/macro/macro_collection.h"

namespace mavo::ovmavo {

class CVantMacrosSite final : public MacroSiteAccess {
 public:
  platform::HRESULT LoadMacros(platform::Storage& storage) override { return macros_.Load(storage); }
  platform::HRESULT SaveMacros(platform::Storage& storage) override { return macros_.Save(storage); }
  std::int32_t Count() override { return macros_.Count(); }
  bool Add(std::u16string_view name, std::u16string_view comments, std::u16string_view script) override {
    return platform::Succeeded(macros_.Add(name, comments, script));
  }
  void AdditionsComplete() override { ++completedAdditions_; }
  void KeepOldHead(std::uint32_t size, const OldHead& head) override {
    oldSize_ = size;
    oldHead_ = head;
  }
  std::uint32_t OldSize() const override { return oldSize_; }
  const OldHead& OldHeadBytes() const override { return oldHead_; }

  [[nodiscard]] const platform::MacroCollection& Macros() const { return macros_; }
  [[nodiscard]] platform::StoredMacro* Find(std::u16string_view name) { return macros_.Find(name); }
  [[nodiscard]] int CompletedAdditions() const { return completedAdditions_; }

 private:
  platform::MacroCollection macros_;
  std::uint32_t oldSize_ = 0;
  OldHead oldHead_{};
  int completedAdditions_ = 0;
};

}  // namespace mavo::ovmavo
