/*
 * Checks where modules may be loaded from and how long they stay loaded. Registration maps a
 * program ID to a class and the class to a module path; creating an object follows that chain,
 * loads the module and asks it for the object. Modules are not dropped when their last object goes
 * but when FreeUnusedLibraries is next called, so the tests call it before checking whether a
 * module has gone.
 */
#include "platform/com/module_loader.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/tests/test_module.h"
#include "platform/settings/tests/temp_settings_home.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mavo::platform {
namespace {

using testmodule::ICounter;

class ModuleLoaderTest : public ::testing::Test {
 protected:
  static std::string ModulePath() { return ProgramFolder() + "/" + testmodule::kModuleFileName; }

  // Registers the test module's class as living in modulePath.
  static void RegisterAt(const std::string& modulePath) {
    // Writes the registration directly without loading the module, so a path that the loader would
    // refuse can still be recorded and then tried.
    ControlClassRegistration reg;
    reg.modulePath = modulePath;
    reg.clsid = testmodule::kClsid;
    reg.progId = testmodule::kProgId;
    reg.typeName = testmodule::kTypeName;
    reg.typeLibId = testmodule::kLibId;
    ASSERT_EQ(RegisterControlClass(reg), S_OK);
  }

  TempSettingsHome home_;
};

TEST_F(ModuleLoaderTest, ProgramFolderHoldsThePlatformLibraryAndTheModules) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/libmavoplatform.so"));
  EXPECT_TRUE(std::filesystem::exists(ModulePath()));
  // ProgramFolder is itself code of the platform library, so its address must lead back to that
  // library's file.
  EXPECT_EQ(ModulePathOf(reinterpret_cast<const void*>(&ProgramFolder)), folder + "/libmavoplatform.so");
  EXPECT_EQ(ModulePathOf(nullptr), "");
}

TEST_F(ModuleLoaderTest, UnknownNamesAndClassesAreReported) {
  ComPtr<IUnknown> object;
  // An unknown name fails while it is being turned into a class ID; a known class ID without a
  // registration fails one step later, with a different code.
  EXPECT_EQ(CreateObject("No.Such.Class.1", IID_IUnknown, object.PutVoid()), static_cast<HRESULT>(0x800401F3));
  EXPECT_EQ(CreateInstance(testmodule::kClsid, IID_IUnknown, object.PutVoid()), static_cast<HRESULT>(0x80040154));
  EXPECT_FALSE(object);
}

TEST_F(ModuleLoaderTest, ModulesOutsideTheProgramFolderAreRefused) {
  // A loadable copy of the module outside the program folder.
  const std::string copy = home_.folder() + "/" + testmodule::kModuleFileName;
  // The copy is a complete module, so only its location can be the reason for refusing it.
  std::filesystem::copy_file(ModulePath(), copy);
  const std::string program = ProgramFolder();
  struct Case {
    std::string path;
    HRESULT expected;
  };
  // The second path begins with the program folder's text yet leads out of it, so comparing
  // prefixes is not enough. The missing file outside the folder is denied just like an existing
  // one, while a missing file inside it is reported as not found.
  const Case cases[] = {
      {copy, E_ACCESSDENIED},
      {program + "/../" + testmodule::kModuleFileName, E_ACCESSDENIED},
      {testmodule::kModuleFileName, E_ACCESSDENIED},  // relative
      {"/nonexistent/folder/libx.so", E_ACCESSDENIED},
      {program + "/libmavo-no-such-module.so", CO_E_DLLNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RegisterAt(c.path);
    ComPtr<IUnknown> object;
    EXPECT_EQ(CreateObject(testmodule::kProgId, IID_IUnknown, object.PutVoid()), c.expected);
    EXPECT_FALSE(object);
    // Registering runs the module's own code, so it has to pass the same path check as creating an
    // object.
    EXPECT_EQ(RegisterServer(c.path), c.expected);
  }
  EXPECT_FALSE(IsModuleLoaded(copy));
}

TEST_F(ModuleLoaderTest, ARegisteredModuleCreatesObjectsAndUnloadsWhenUnused) {
  const std::string path = ModulePath();
  ASSERT_EQ(RegisterServer(path), S_OK);
  // Registering loads the module and leaves it loaded until the next sweep.
  ASSERT_TRUE(IsModuleLoaded(path));
  FreeUnusedLibraries();  // nothing of it is in use yet
  EXPECT_FALSE(IsModuleLoaded(path));

  // The module recorded its own path, and the type library.
  std::string recorded;
  ASSERT_EQ(InprocServerPath(testmodule::kClsid, recorded), S_OK);
  EXPECT_EQ(recorded, path);
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(testmodule::kProgId, clsid), S_OK);
  EXPECT_EQ(clsid, testmodule::kClsid);

  ComPtr<ICounter> counter;
  ASSERT_EQ(CreateObject(testmodule::kProgId, ICounter::kIid, counter.PutVoid()), S_OK);
  EXPECT_TRUE(IsModuleLoaded(path));
  EXPECT_EQ(counter->Increment(), 1);
  EXPECT_EQ(counter->Increment(), 2);
  // AddRef returns the new count: 2 means that neither the class factory nor the loader kept a
  // reference to the object.
  EXPECT_EQ(counter->AddRef(), 2u);  // the caller's reference is the only one
  EXPECT_EQ(counter->Release(), 1u);
  EXPECT_EQ(counter->ModuleCanUnloadNow(), S_FALSE);

  ComPtr<IClassFactory> noInterface;
  EXPECT_EQ(counter.As(noInterface), E_NOINTERFACE);
  ComPtr<IUnknown> second;
  ASSERT_EQ(CreateInstance(testmodule::kClsid, IID_IUnknown, second.PutVoid()), S_OK);

  FreeUnusedLibraries();
  EXPECT_TRUE(IsModuleLoaded(path));
  // An object's code lives in the module, so its last Release has to happen before the module can
  // be unloaded.
  counter.Reset();
  FreeUnusedLibraries();
  EXPECT_TRUE(IsModuleLoaded(path));  // the second object is still alive
  second.Reset();

  // A lock keeps the module loaded with no object alive.
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(GetClassObject(testmodule::kClsid, IID_IClassFactory, factory.PutVoid()), S_OK);
  ASSERT_EQ(factory->LockServer(true), S_OK);
  FreeUnusedLibraries();
  EXPECT_TRUE(IsModuleLoaded(path));
  ASSERT_EQ(factory->LockServer(false), S_OK);
  factory.Reset();
  FreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(path));

  // Loaded again on demand, with fresh state.
  ASSERT_EQ(CreateObject(testmodule::kProgId, ICounter::kIid, counter.PutVoid()), S_OK);
  EXPECT_EQ(counter->Increment(), 1);
  counter.Reset();

  ASSERT_EQ(UnregisterServer(path), S_OK);
  // The program ID went with the registration, so creation now fails at the name lookup, although
  // the module is still in memory.
  EXPECT_EQ(CreateObject(testmodule::kProgId, ICounter::kIid, counter.PutVoid()), CO_E_CLASSSTRING);
  // Unregistering twice is not silent: the second call answers SELFREG_E_TYPELIB.
  EXPECT_EQ(UnregisterServer(path), SELFREG_E_TYPELIB);
  FreeUnusedLibraries();
  EXPECT_FALSE(IsModuleLoaded(path));
}

}  // namespace
}  // namespace mavo::platform
