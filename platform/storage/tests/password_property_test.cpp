// The password a reader applies to an opened document file: a protected
// root takes only its own password; an unprotected one takes any; the
// property object is made of its one type and applied with its one flag.

#include "platform/storage/password_property.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/password_check.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

namespace mavo::platform {
namespace {

std::shared_ptr<Storage> Root(std::u16string_view password) {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
  if (!password.empty()) {
    FileProperties props;
    ProtectWithPassword(props, password);
    EXPECT_EQ(props.Write(*root), S_OK);
  }
  return root;
}

HRESULT Apply(Storage& root, std::u16string_view password, std::uint32_t flags = kApplyPasswordToOpen) {
  std::unique_ptr<PasswordProperty> p;
  if (HRESULT hr = PasswordProperty::Create(kPasswordPropertyType, &p); Failed(hr)) return hr;
  p->SetPassword(password);
  return p->ApplyTo(root, flags);
}

TEST(PasswordProperty, AProtectedFileOpensOnlyWithItsPassword) {
  const auto locked = Root(u"鍵key");
  EXPECT_TRUE(AsksForPassword(*locked));
  EXPECT_EQ(Apply(*locked, u"鍵key"), S_OK);
  EXPECT_EQ(Apply(*locked, u"鍵KEY"), STG_E_ACCESSDENIED);
  EXPECT_EQ(Apply(*locked, u""), STG_E_ACCESSDENIED);
  EXPECT_EQ(Apply(*locked, u"鍵key", 0), E_INVALIDARG);
  const auto open = Root(u"");
  EXPECT_FALSE(AsksForPassword(*open));
  EXPECT_EQ(Apply(*open, u"anything"), S_OK);
}

TEST(PasswordProperty, OnlyThePasswordTypeMakesAPropertyObject) {
  std::unique_ptr<PasswordProperty> p;
  EXPECT_EQ(PasswordProperty::Create(kPasswordPropertyType + 1, &p), E_INVALIDARG);
  EXPECT_FALSE(p);
  EXPECT_EQ(PasswordProperty::Create(kPasswordPropertyType, &p), S_OK);
  EXPECT_TRUE(p);
}

}  // namespace
}  // namespace mavo::platform
