#include "platform/macro/macro_enumerator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/com/com_object.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::platform {
namespace {

// Enumerates the longs of a list the test may change while it is walked; an
// item of -1 raises, as a collection's getter may.
class ListEnum final : public ComObject<MacroEnumerator> {
 public:
  explicit ListEnum(std::vector<std::int32_t>& items) : items_(items) {}

 protected:
  std::uint32_t ItemCount() override { return std::uint32_t(items_.size()); }
  void GetItem(std::uint32_t i, MacroValueRecord& out) override {
    if (items_[i] == -1) MacroRaise(E_INVALIDARG);
    out.tag = kTagLong;
    out.payload.i32 = items_[i];
  }
  MacroEnumerator* NewEnumerator() override { return new ListEnum(items_); }

 private:
  std::vector<std::int32_t>& items_;
};

MacroValueRecord Empty() {
  MacroValueRecord v{};
  v.tag = kTagEmpty;
  return v;
}

TEST(MacroEnumerator, StepsThroughTheItemsOfItsCollection) {
  std::vector<std::int32_t> items{10, 20, 30};
  auto* e = new ListEnum(items);
  MacroValueRecord out[2] = {Empty(), Empty()};
  std::uint32_t fetched = 99;
  ASSERT_EQ(e->Next(2, out, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(out[0].payload.i32, 10);
  EXPECT_EQ(out[1].payload.i32, 20);

  IMacroEnum* copy = nullptr;
  ASSERT_EQ(e->Clone(&copy), S_OK);  // at the same position
  ASSERT_EQ(e->Next(2, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(out[0].payload.i32, 30);
  EXPECT_EQ(out[1].tag, kTagEmpty);
  ASSERT_EQ(e->Next(1, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);

  items.push_back(40);  // the count is asked afresh at every step
  ASSERT_EQ(copy->Skip(1), S_OK);
  ASSERT_EQ(copy->Next(1, out, &fetched), S_OK);
  EXPECT_EQ(out[0].payload.i32, 40);
  EXPECT_EQ(copy->Skip(1), S_FALSE);
  std::uint32_t count = 0;
  ASSERT_EQ(copy->Count(&count), S_OK);
  EXPECT_EQ(count, 4u);
  ASSERT_EQ(copy->Reset(), S_OK);
  ASSERT_EQ(copy->Next(1, out, &fetched), S_OK);
  EXPECT_EQ(out[0].payload.i32, 10);
  copy->Release();

  // An item that raises ends the step with its code and hands out nothing.
  items = {1, -1};
  // set-up; the checks below read the outcome
  static_cast<void>(e->Reset());
  ASSERT_EQ(e->Next(2, out, &fetched), E_INVALIDARG);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(out[0].tag, kTagEmpty);
  EXPECT_EQ(e->Next(2, nullptr, &fetched), E_POINTER);
  e->Release();
}

TEST(MacroEnumerator, NewEnumValueHoldsTheEnumerationInterface) {
  std::vector<std::int32_t> items{1};
  auto* e = new ListEnum(items);
  MacroValueRecord v = Empty();
  MacroSetEnumeratorValue(v, e);
  EXPECT_EQ(v.tag, 0x80820017u);
  EXPECT_EQ(v.payload.unknown, static_cast<IMacroEnum*>(e));
  e->AddRef();
  EXPECT_EQ(e->Release(), 2u);  // ours and the value's
  MacroClearPayload(v);
  e->AddRef();
  EXPECT_EQ(e->Release(), 1u);
  e->Release();

  // An object that is no enumerator leaves the empty value.
  class Plain final : public ComObject<IUnknown> {};
  auto* plain = new Plain;
  MacroSetEnumeratorValue(v, plain);
  EXPECT_EQ(v.tag, 0x400001u);
  MacroSetEnumeratorValue(v, nullptr);
  EXPECT_EQ(v.tag, 0x400001u);
  plain->Release();
}

}  // namespace
}  // namespace mavo::platform
