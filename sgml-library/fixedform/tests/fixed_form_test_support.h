#pragma once
// A DTD's tag answers through the outside parser, for the fixed-form tests.

#include <gtest/gtest.h>

#include <string>

#include "platform/com/module_loader.h"
#include "platform/memory/global_block.h"
#include "sgml-library/dtd/dtd_owner.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/fixedform/format_map.h"

namespace mavo::sgml::testing {

class NoFilesOwner final : public DtdOwner {
 public:
  std::int32_t ReadTextFile(const char16_t*, platform::HGLOBAL*) override { return -1; }
  SGMLErrorList* ErrorList() override { return nullptr; }
  const char16_t* ElementNote(const char16_t*) override { return nullptr; }
  ovmavo::ISGMLHost* Host() override { return nullptr; }
  std::string ModuleFolder() override { return platform::ProgramFolder() + "/"; }
};

class DtdTagQuery final : public FixedFormTagQuery {
 public:
  explicit DtdTagQuery(const char16_t* dtdText) : dtd_(new CDTDPublic(&owner_)) {
    platform::HGLOBAL errors = nullptr;
    EXPECT_EQ(dtd_->SetDTD(dtdText, &errors, nullptr), kDtdOk);
    platform::GlobalFree(errors);
  }
  ~DtdTagQuery() { dtd_->ExternalRelease(); }
  DtdTagQuery(const DtdTagQuery&) = delete;
  DtdTagQuery& operator=(const DtdTagQuery&) = delete;
  std::int32_t QueryAvailTag(const std::u16string& path, std::u16string* list) override {
    platform::HGLOBAL block = nullptr;
    const std::int32_t r = dtd_->QueryAvailTag(path.c_str(), &block, nullptr, 0);
    if (list) *list = block ? std::u16string(platform::GlobalTextOf(block)) : std::u16string();
    platform::GlobalFree(block);
    asked += path + u";";
    return r;
  }
  std::u16string asked;

 private:
  NoFilesOwner owner_;
  CDTDPublic* dtd_;
};

}  // namespace mavo::sgml::testing
