/*
 * Wraps a small data object with MacroObjectOfUnknown and follows its lifetime: the leaf sets a
 * flag when it is destroyed, so the test can tell whether the wrapper or a macro value still holds
 * it.
 */
#include "platform/macro/unknown_object.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "platform/com/data_transfer.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
namespace {

class Leaf final : public ComObject<IDataObject> {
 public:
  static Leaf* Make(bool* gone) {
    auto* leaf = new Leaf;
    leaf->gone_ = gone;
    return leaf;
  }
  HRESULT GetData(const FormatEtc&, StgMedium*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(const FormatEtc&) override { return S_OK; }

 private:
  // Writes through the pointer given to Make, so the flag must outlive the leaf.
  ~Leaf() override { *gone_ = true; }
  bool* gone_ = nullptr;
};

TEST(UnknownObject, KeepsThePlainObjectAliveAndHandsItsInterfacesOn) {
  bool gone = false;
  Leaf* leaf = Leaf::Make(&gone);
  IUvraObject* object = MacroObjectOfUnknown(leaf);
  ASSERT_NE(object, nullptr);
  leaf->Release();
  EXPECT_FALSE(gone) << "the value holds the object";

  void* data = nullptr;
  ASSERT_EQ(object->QueryInterface(IDataObject::kIid, &data), S_OK);
  // The wrapper passed the query on, so the leaf's own interface comes back.
  EXPECT_EQ(data, static_cast<IDataObject*>(leaf));
  static_cast<IDataObject*>(data)->Release();
  void* self = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_IUvraObject, &self), S_OK);
  EXPECT_EQ(self, object);
  object->Release();
  EXPECT_EQ(object->GetClassInfo(), nullptr) << "no members of its own";
  EXPECT_NE(object->IsValid(), nullptr);

  MacroValueRecord value{};
  object->ToValue(value);
  EXPECT_EQ(MacroTypeOf(value.tag), kMacroObject);
  // ToValue raised the wrapper's count from 1 to 2; this leaves 1, which the value owns until the
  // reset.
  object->Release();
  EXPECT_FALSE(gone) << "the value's reference";
  MacroResetValue(value);
  EXPECT_TRUE(gone);
  EXPECT_EQ(MacroObjectOfUnknown(nullptr), nullptr);
}

}  // namespace
}  // namespace mavo::platform
