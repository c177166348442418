/*
 * Exercises the table of named globals a MacroApplication keeps: lookup in any case, replacement,
 * removal, and makers that build an object on demand. The tests measure ownership from outside,
 * through the reference count an object reports and through g_alive, which both tests share and
 * must leave at zero for the next.
 */
#include "platform/macro/macro_application.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "platform/macro/macro_errors.h"

namespace mavo::platform {
namespace {

int g_alive = 0;

class Counted final : public ComObject<IUnknown> {
 public:
  Counted() { ++g_alive; }
  ~Counted() override { --g_alive; }
};

// Release returns the count left after the paired AddRef, so the probe changes nothing; the caller
// must hold a reference of its own.
std::uint32_t Refs(IUnknown* o) {
  o->AddRef();
  return o->Release();
}

TEST(MacroApplication, GlobalsAreFoundInAnyCaseAndHoldTheirOwnReference) {
  MacroApplication app;
  auto* a = new Counted;
  ASSERT_EQ(app.AddGlobal(u"Control", a), S_OK);
  EXPECT_EQ(Refs(a), 2u);
  IUnknown* got = nullptr;
  ASSERT_EQ(app.GetGlobal(u"CONTROL", &got), S_OK);
  EXPECT_EQ(got, a);
  EXPECT_EQ(Refs(a), 3u);  // the caller's, the application's, ours
  got->Release();
  // A prefix of a known name is no match, and the failed lookup nulls the pointer left over from
  // the one before.
  EXPECT_EQ(app.GetGlobal(u"Contro", &got), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(app.AddGlobal(u"", a), E_INVALIDARG);
  EXPECT_EQ(app.AddGlobal(u"X", nullptr), E_POINTER);

  // Replacing under another spelling drops the old object's reference.
  auto* b = new Counted;
  ASSERT_EQ(app.AddGlobal(u"control", b), S_OK);
  EXPECT_EQ(Refs(a), 1u);
  EXPECT_EQ(app.Names(), std::vector<std::u16string>{u"control"});
  a->Release();
  b->Release();
  // The test's release was the last for a, while b lives on through the application's reference
  // alone.
  EXPECT_EQ(g_alive, 1);
  EXPECT_TRUE(app.RemoveGlobal(u"CONTROL"));
  EXPECT_FALSE(app.RemoveGlobal(u"CONTROL"));
  EXPECT_EQ(g_alive, 0);
}

TEST(MacroApplication, MakerRunsOnFirstLookupAndAgainOnlyAfterFailing) {
  MacroApplication app;
  int calls = 0;
  // Captured by reference below, so changing it later changes what the maker returns.
  HRESULT answer = CO_E_CLASSSTRING;
  ASSERT_EQ(app.AddGlobalMaker(u"Lazy", [&](IUnknown** out) {
    ++calls;
    if (Failed(answer)) return answer;
    *out = new Counted;
    return S_OK;
  }), S_OK);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(app.HasGlobal(u"lazy"));
  IUnknown* got = nullptr;
  EXPECT_EQ(app.GetGlobal(u"Lazy", &got), CO_E_CLASSSTRING);
  EXPECT_EQ(got, nullptr);
  answer = S_OK;
  ASSERT_EQ(app.GetGlobal(u"Lazy", &got), S_OK);
  got->Release();
  ASSERT_EQ(app.GetGlobal(u"Lazy", &got), S_OK);
  got->Release();
  // One failing run and one successful; the third lookup gets the kept object.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(g_alive, 1);
  app.Clear();
  EXPECT_EQ(g_alive, 0);
  EXPECT_FALSE(app.HasGlobal(u"Lazy"));
}

}  // namespace
}  // namespace mavo::platform
