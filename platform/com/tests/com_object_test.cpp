/*
 * Tests the counted object base together with the smart pointer, the module's lifetime count and
 * the class factory built on it. Objects report their end through a flag and through a module-wide
 * count, so a lost or doubled reference shows up as a wrong number or a wrong flag. AddRef and
 * Release are used as probes: their return values are compared with the references the test knows
 * it holds. Each test therefore balances its probes before its pointers go.
 */
#include "platform/com/com_object.h"

#include "platform/com/class_factory.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_lifetime.h"

#include <gtest/gtest.h>

#include <new>

namespace mavo::platform {
namespace {

class IFirst : public IUnknown {
 public:
  static constexpr IID kIid{0x11111111, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
  virtual int First() = 0;
};

class ISecond : public IUnknown {
 public:
  static constexpr IID kIid{0x22222222, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};
  virtual int Second() = 0;
};

// Each Both counts here, even one made by a factory that serves another module. A test that
// expects zero objects needs every earlier Both to be gone.
ModuleLifetime gTestModule;

class Both final : public ComObject<IFirst, ISecond> {
 public:
  // The flag may be null, which also lets the class be made without arguments when no maker is
  // given to ServeClassObject.
  explicit Both(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Both() override {
    if (destroyed_) *destroyed_ = true;
  }
  int First() override { return 1; }
  int Second() override { return 2; }

 private:
  // Counts the object in the module for as long as it lives. As a member it goes after the
  // destructor body has run, so the flag is set before the count drops.
  ModuleObjectToken token_{gTestModule};
  bool* destroyed_;
};

TEST(ComObject, WellKnownInterfaceIdentifiers) {
  EXPECT_EQ(GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
  EXPECT_EQ(GuidToString(IID_IClassFactory), "{00000001-0000-0000-C000-000000000046}");
}

TEST(ComObject, AnswersEachListedInterfaceWithOneIdentityAndCountsReferences) {
  bool destroyed = false;
  auto* object = new Both(&destroyed);  // born with one reference
  IFirst* first = object;

  void* out = nullptr;
  ASSERT_EQ(first->QueryInterface(ISecond::kIid, &out), S_OK);
  // The void pointer holds the address of the interface asked for, so it may be cast to that
  // interface alone. With two bases the IFirst and ISecond parts lie at different addresses.
  auto* second = static_cast<ISecond*>(out);
  EXPECT_EQ(second->Second(), 2);
  void* unknownFromFirst = nullptr;
  void* unknownFromSecond = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IUnknown, &unknownFromFirst), S_OK);
  ASSERT_EQ(second->QueryInterface(IID_IUnknown, &unknownFromSecond), S_OK);
  // Two interface pointers belong to one object exactly when their IUnknown pointers are equal.
  // The class has two IUnknown bases, so the answer must be the same one whichever interface is
  // asked.
  EXPECT_EQ(unknownFromFirst, unknownFromSecond);

  // A non-null start shows that a refused query clears the result.
  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(first->QueryInterface(IID_IClassFactory, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(first->QueryInterface(ISecond::kIid, nullptr), E_POINTER);

  // 1 (birth) + 3 successful queries.
  EXPECT_EQ(first->AddRef(), 5u);
  // Gives back the probe above; the birth reference, the ISecond one and the two IUnknown ones
  // remain.
  EXPECT_EQ(first->Release(), 4u);
  static_cast<IUnknown*>(unknownFromFirst)->Release();
  static_cast<IUnknown*>(unknownFromSecond)->Release();
  // The two releases before this one brought four down to two, so only the birth reference is
  // left.
  EXPECT_EQ(second->Release(), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(gTestModule.Objects(), 1);
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(gTestModule.Objects(), 0);
}

TEST(ComObject, ComPtrHoldsExactlyOneReference) {
  bool destroyed = false;
  auto* object = new Both(&destroyed);
  {
    ComPtr<IFirst> a;
    a.Attach(object);  // takes the birth reference
    ComPtr<IFirst> b = a;
    // One reference each for a and b plus this probe; attaching added none.
    EXPECT_EQ(a->AddRef(), 3u);
    a->Release();
    ComPtr<ISecond> second;
    ASSERT_EQ(a.As(second), S_OK);
    EXPECT_EQ(second->Second(), 2);
    ComPtr<IClassFactory> none;
    EXPECT_EQ(a.As(none), E_NOINTERFACE);
    EXPECT_FALSE(none);
    // Moving hands the reference over without counting: b becomes empty and the total stays at
    // three.
    ComPtr<IFirst> moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(moved->AddRef(), 4u);  // a, moved, second, and this one
    moved->Release();
  }
  EXPECT_TRUE(destroyed);
}

TEST(ComObject, ModuleMayUnloadOnlyWithoutObjectsAndLocks) {
  ModuleLifetime module;
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  // If the count could fall to -1, the Lock below would bring it back to 0 and the S_FALSE
  // expected after it would fail.
  module.Unlock();  // stray unlock: ignored
  module.Lock();
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  module.Unlock();
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  {
    ModuleObjectToken object(module);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

TEST(ComObject, ClassObjectServesOnlyItsClassAndRefusesAggregation) {
  const CLSID own{0x33333333, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}};
  const CLSID other{0x44444444, 0, 0, {0, 0, 0, 0, 0, 0, 0, 4}};
  ModuleLifetime module;
  ComPtr<IClassFactory> factory;
  // The class identifier is checked first: a request for another class gets no factory, and the
  // same pointer is then filled by the request for the right one.
  EXPECT_EQ(ServeClassObject<Both>(own, &other, &IID_IClassFactory, factory.PutVoid(), module),
            CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(ServeClassObject<Both>(own, &own, &IID_IClassFactory, factory.PutVoid(), module), S_OK);

  ComPtr<ISecond> second;
  bool destroyed = false;
  ComPtr<IFirst> outer;
  outer.Attach(new Both(&destroyed));
  // A non-null outer object is a request for aggregation, which the factory turns down.
  EXPECT_EQ(factory->CreateInstance(outer.Get(), ISecond::kIid, second.PutVoid()), CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->CreateInstance(nullptr, ISecond::kIid, second.PutVoid()), S_OK);
  EXPECT_EQ(second->Second(), 2);
  // A reference kept by the factory after handing the object out would make this 3.
  EXPECT_EQ(second->AddRef(), 2u);  // the creator's reference is the only other one
  second->Release();

  EXPECT_EQ(factory->LockServer(true), S_OK);
  EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  // The factory and the object it made are both still alive here, yet the module may unload: the
  // factory does not count itself, and the Both counts in gTestModule.
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
}

// A class made only with what its module hands it, as the editor control is.
class Handed final : public ComObject<IFirst> {
 public:
  // Without a default constructor the class can be made only by a maker that supplies the number.
  explicit Handed(int given) : given_(given) {}
  int First() override { return given_; }

 private:
  int given_;
};

// Not reset between uses, so another test calling MakeHanded would shift the numbers expected
// below.
int gHandedMade = 0;

Handed* MakeHanded() {
  ++gHandedMade;
  // The first object carries 41 and the second 42, which shows that each CreateInstance calls the
  // maker anew.
  return new Handed(40 + gHandedMade);
}

// Stands for a maker that runs out of memory; the exception must not leave CreateInstance but come
// back as E_OUTOFMEMORY.
Handed* RefuseHanded() { throw std::bad_alloc(); }

TEST(ComObject, AFactoryGivenAMakerMakesEachObjectByIt) {
  const CLSID own{0x55555555, 0, 0, {0, 0, 0, 0, 0, 0, 0, 5}};
  ModuleLifetime module;
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(ServeClassObject<Handed>(own, &own, &IID_IClassFactory, factory.PutVoid(), module, &MakeHanded), S_OK);
  ComPtr<IFirst> first;
  ComPtr<IFirst> second;
  ASSERT_EQ(factory->CreateInstance(nullptr, IFirst::kIid, first.PutVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, IFirst::kIid, second.PutVoid()), S_OK);
  EXPECT_EQ(gHandedMade, 2);
  EXPECT_EQ(first->First(), 41);
  EXPECT_EQ(second->First(), 42);
  ComPtr<ISecond> none;
  EXPECT_EQ(factory->CreateInstance(nullptr, ISecond::kIid, none.PutVoid()), E_NOINTERFACE);
  EXPECT_EQ(gHandedMade, 3);  // made, asked and let go

  ComPtr<IClassFactory> refusing;
  ASSERT_EQ(ServeClassObject<Handed>(own, &own, &IID_IClassFactory, refusing.PutVoid(), module, &RefuseHanded),
            S_OK);
  // The pointer still held object 41 before this call, so the null below shows that a failure
  // leaves no old object behind.
  EXPECT_EQ(refusing->CreateInstance(nullptr, IFirst::kIid, first.PutVoid()), E_OUTOFMEMORY);
  EXPECT_EQ(first.Get(), nullptr);
}

}  // namespace
}  // namespace mavo::platform
