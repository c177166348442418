/*
 * Checks that a macro site can build, save, reload, detach and refuse its macro object. The
 * helpers drive that object by name through the macro runtime, as a script would, and turn its
 * answers into plain text so that tests can compare them with literals. The fixture registers the
 * macro module before a test body runs, and the storage it saves is the starting point of the load
 * and refusal tests. A call record holds its own reference, so a helper that passes an object on
 * must take another before it resets the record.
 */
#include "editor-control/frames/macros_site.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/frames/ole_client_item.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_object.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/macros_object/macros_object.h"
#include "platform/macro/uvra_object.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {
namespace {

using platform::IUvraObject;
using platform::MacroValueRecord;
using platform::Storage;

constexpr std::uint32_t kMemoryMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

MacroValueRecord Text(std::u16string_view text) {
  // One unit more than the text is allocated, and the loop leaves that last one unwritten: "Hello"
  // asks for 6 and fills 5. The record is tagged as owning the string, so whoever receives it must
  // pass it to MacroResetValue.
  platform::MacroString* s = platform::MacroAllocString(static_cast<std::uint32_t>(text.size() + 1));
  for (std::size_t i = 0; i < text.size(); ++i) s->Chars()[i] = text[i];
  MacroValueRecord v{platform::kTagStringOwned, 0, {}};
  v.payload.string = s;
  return v;
}

MacroValueRecord Long(std::int32_t n) {
  MacroValueRecord v{platform::kTagLong, 0, {}};
  v.payload.i32 = n;
  return v;
}

// A value read by name, as a script would: its text, or "<object>"/"<nothing>".
std::u16string Read(IUvraObject& object, std::u16string_view name, const MacroValueRecord* arg = nullptr) {
  MacroValueRecord result{platform::kTagEmpty, 0, {}};
  const platform::HRESULT hr =
      platform::MacroCallByName(object, name, platform::kInvokeMethodOrGet, arg, arg ? 1 : 0, result);
  if (platform::Failed(hr)) return u"<failed>";
  std::u16string out;
  if (platform::MacroTypeOf(result.tag) == platform::kMacroObject) {
    out = result.payload.object == platform::MacroNothing() ? u"<nothing>" : u"<object>";
  } else {
    platform::MacroStringHandle h{platform::kStringShared, nullptr};
    // The conversion may hand back a string that is merely shared. The text is therefore copied
    // out first, the string is freed just when its state says owned, and the result is reset last,
    // because a shared string may still belong to it.
    platform::MacroRoutinesFor(result.tag).toString(result, h);
    out.assign(h.string->Chars(), h.string->Length());
    if (h.state == platform::kStringOwned) platform::MacroFreeString(h.string);
  }
  platform::MacroResetValue(result);
  return out;
}

// The object a method or property answers, with its own reference.
IUvraObject* Object(IUvraObject& object, std::u16string_view name, const MacroValueRecord* arg) {
  MacroValueRecord result{platform::kTagEmpty, 0, {}};
  if (platform::Failed(platform::MacroCallByName(object, name, platform::kInvokeMethodOrGet, arg, arg ? 1 : 0,
                                                 result)) ||
      platform::MacroTypeOf(result.tag) != platform::kMacroObject) {
    platform::MacroResetValue(result);
    return nullptr;
  }
  IUvraObject* o = result.payload.object;
  // The extra reference must come before the reset, which drops the one the record holds; the
  // other way round the object could be gone before it is returned. The caller owes a Release.
  o->AddRef();
  platform::MacroResetValue(result);
  return o;
}

void Put(IUvraObject& object, std::u16string_view name, std::u16string_view text) {
  MacroValueRecord v = Text(text);
  EXPECT_EQ(platform::MacroPutProperty(object, name, v), platform::S_OK);
  platform::MacroResetValue(v);
}

void AddMacro(IUvraObject& macros, std::u16string_view name, std::u16string_view comments,
              std::u16string_view script) {
  MacroValueRecord n = Text(name);
  IUvraObject* macro = Object(macros, u"Add", &n);
  platform::MacroResetValue(n);
  // A fatal assertion returns from this helper alone, so the calling test carries on without the
  // macro.
  ASSERT_NE(macro, nullptr);
  Put(*macro, u"Comments", comments);
  Put(*macro, u"Script", script);
  macro->Release();
}

// Joins one macro into a single string, such as "Hello/greets=print('hi')", so that one comparison
// covers name, comments and script. The index counts from 1, in the order of adding.
std::u16string MacroText(IUvraObject& macros, std::int32_t index) {
  MacroValueRecord i = Long(index);
  IUvraObject* macro = Object(macros, u"Item", &i);
  if (!macro) return u"<none>";
  std::u16string text = Read(*macro, u"Name") + u"/" + Read(*macro, u"Comments") + u"=" + Read(*macro, u"Script");
  macro->Release();
  return text;
}

std::shared_ptr<Storage> MemoryStorage() {
  std::shared_ptr<Storage> s;
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kMemoryMode, &s), platform::S_OK);
  return s;
}

// home_ is a member, so it exists before SetUp registers the module and is destroyed after the
// sites of the test body.
class MacrosSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
              platform::S_OK);
  }

  // A macro storage as a document keeps it, written by a site.
  std::shared_ptr<Storage> SavedMacros() {
    CMacrosSite site;
    AddMacro(*site.GetMacroObject(), u"Hello", u"greets", u"print('hi')");
    AddMacro(*site.GetMacroObject(), u"Bye", u"", u"print('bye')");
    std::shared_ptr<Storage> target = MemoryStorage();
    EXPECT_EQ(site.Save(*target), platform::S_OK);
    return target;
  }

  platform::TempSettingsHome home_;
};

TEST_F(MacrosSiteTest, SavedMacrosComeBackWithTheirClassAndReadOnlyIsSetOnlyForAReadOnlyDocument) {
  const std::shared_ptr<Storage> stored = SavedMacros();
  platform::CLSID clsid{};
  ASSERT_EQ(platform::ReadClassStg(*stored, clsid), platform::S_OK);
  EXPECT_EQ(clsid, platform::macros::kClsid) << "a new object's storage names its class";

  // Both passes read the same stored data, so the ReadOnly answer can come from nothing but the
  // constructor argument. Loading must also leave the object clean, which IsDirty reports as
  // S_FALSE.
  for (const bool readOnly : {false, true}) {
    CMacrosSite loaded(*stored, readOnly);
    IUvraObject& macros = *loaded.GetMacroObject();
    EXPECT_EQ(Read(macros, u"Count"), u"2");
    EXPECT_EQ(MacroText(macros, 1), u"Hello/greets=print('hi')");
    EXPECT_EQ(MacroText(macros, 2), u"Bye/=print('bye')");
    EXPECT_EQ(Read(macros, u"ReadOnly"), readOnly ? u"True" : u"False");
    EXPECT_EQ(loaded.GetPersist()->IsDirty(), platform::S_FALSE);

    // Saved again into another storage, unchanged.
    std::shared_ptr<Storage> again = MemoryStorage();
    ASSERT_EQ(loaded.Save(*again), platform::S_OK);
    CMacrosSite third(*again, false);
    EXPECT_EQ(MacroText(*third.GetMacroObject(), 2), u"Bye/=print('bye')");
  }
  // The document's storage was copied, never handed to the object.
  CMacrosSite edited(*stored, false);
  // The edit happens in one site while another loads the same storage afterwards: a count of 2,
  // not 3, shows that the third macro stayed in the first site's copy.
  AddMacro(*edited.GetMacroObject(), u"Third", u"", u"");
  EXPECT_EQ(edited.GetPersist()->IsDirty(), platform::S_OK);
  CMacrosSite untouched(*stored, false);
  EXPECT_EQ(Read(*untouched.GetMacroObject(), u"Count"), u"2");
}

TEST_F(MacrosSiteTest, AStoredClassOtherThanTheObjectsIsARefusedRead) {
  const std::shared_ptr<Storage> stored = SavedMacros();
  const platform::CLSID other{0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
  for (const platform::CLSID& clsid : {other, platform::CLSID{}}) {
    ASSERT_EQ(platform::WriteClassStg(*stored, clsid), platform::S_OK);
    try {
      CMacrosSite loaded(*stored, false);
      ADD_FAILURE() << "loaded under another class";
    } catch (const COleException& e) {
      // The code is compared as unsigned because the literal has its top bit set.
      EXPECT_EQ(static_cast<std::uint32_t>(e.Scode()), 0x8003001Eu);
    }
  }
}

TEST_F(MacrosSiteTest, ParentAndSavedAreSetByNameAndDetachingAHeldObjectLetsGoOfParentAndStorage) {
  CMacrosSite parentSite;  // any macro object serves as a parent
  IUvraObject* parent = parentSite.GetMacroObject();

  auto site = std::make_unique<CMacrosSite>();
  IUvraObject* macros = site->GetMacroObject();
  site->SetParent(parent);
  EXPECT_EQ(Read(*macros, u"Parent"), u"<object>");
  site->SetParent(nullptr);
  EXPECT_EQ(Read(*macros, u"Parent"), u"<nothing>");
  site->SetParent(parent);

  // Saved is read back as "0" or "1", whereas ReadOnly reads as "False" or "True", so the literals
  // here must stay numeric.
  EXPECT_EQ(Read(*macros, u"Saved"), u"0");
  site->MarkSaved();
  EXPECT_EQ(Read(*macros, u"Saved"), u"1");

  // A script still holds the object when its document goes.
  macros->AddRef();
  const std::weak_ptr<Storage> privateStorage = site->PrivateStorage();
  ASSERT_FALSE(privateStorage.expired());
  site.reset();
  EXPECT_EQ(Read(*macros, u"Parent"), u"<nothing>");
  EXPECT_TRUE(privateStorage.expired()) << "the object was told to let go of its storage";
  EXPECT_EQ(Read(*macros, u"Count"), u"0") << "the object itself still answers";
  macros->Release();
}

TEST_F(MacrosSiteTest, WithoutTheMacroModuleRegisteredNoSiteIsMade) {
  // SetUp has just registered the module, so it is taken out again here. The constructor then
  // finds no class to create and must throw instead of leaving a site without an object.
  ASSERT_EQ(platform::UnregisterServer(platform::ProgramFolder() + "/" + platform::macros::kModuleFileName),
            platform::S_OK);
  try {
    CMacrosSite site;
    ADD_FAILURE() << "a site without its object";
  } catch (const COleException& e) {
    EXPECT_TRUE(platform::Failed(e.Scode()));
  }
}

}  // namespace
}  // namespace mavo::ovmavo
