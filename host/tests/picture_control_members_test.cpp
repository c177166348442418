// The program's picture control keeps what the picture commands set by name:
// the clip file, the transparent ground, the two stretch modes and the
// frame style, and refuses a value of the wrong kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_loader.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::host {
namespace {

using platform::DispValue;

// Drives the picture control through IDispatch alone: a name is resolved to an id, and Invoke then
// sets or reads that member. SetUp registers the module before creating the object from its
// ProgID, and TearDown lets the object go before unused libraries are freed. The test puts five
// settings, reads them back, then tries values of the wrong kind and an unknown name.
class PictureControlMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavopicture.so"), platform::S_OK);
    ASSERT_EQ(platform::CreateObject("OV.PictureCtrl.1", platform::IDispatch::kIid, control_.PutVoid()), platform::S_OK);
  }
  void TearDown() override {
    // Released by hand because the member's own destructor runs only after TearDown, too late for
    // the freeing below.
    control_ = {};
    platform::FreeUnusedLibraries();
  }
  std::int32_t Id(const char16_t* name) {
    std::int32_t id = -1;
    EXPECT_EQ(control_->GetIDsOfNames({name}, &id), platform::S_OK) << "no member";
    return id;
  }
  // 4 is the property-put flag; the status is returned, not checked, so refusals can be tested
  // too.
  platform::HRESULT Put(const char16_t* name, DispValue v) { return control_->Invoke(Id(name), 4, {std::move(v)}, nullptr); }
  DispValue Get(const char16_t* name) {
    DispValue v;
    EXPECT_EQ(control_->Invoke(Id(name), 2, {}, &v), platform::S_OK);
    return v;
  }

  platform::TempSettingsHome home_;
  platform::ComPtr<platform::IDispatch> control_;
};

TEST_F(PictureControlMembers, TheCommandsSettingsAreKeptAndReadBack) {
  EXPECT_EQ(Put(u"Clipfile", std::u16string(u"/絵/切り抜き.clp")), platform::S_OK);
  EXPECT_EQ(Put(u"Transparent", true), platform::S_OK);
  EXPECT_EQ(Put(u"Stretch", std::int32_t{1}), platform::S_OK);
  EXPECT_EQ(Put(u"Mstretch", false), platform::S_OK);
  EXPECT_EQ(Put(u"Style", std::int32_t{2}), platform::S_OK);
  EXPECT_EQ(Get(u"Clipfile"), DispValue(std::u16string(u"/絵/切り抜き.clp")));
  EXPECT_EQ(Get(u"Transparent"), DispValue(true));
  // Put as the number 1, read back as a boolean.
  EXPECT_EQ(Get(u"Stretch"), DispValue(true));
  EXPECT_EQ(Get(u"Mstretch"), DispValue(false));
  EXPECT_EQ(Get(u"Style"), DispValue(std::int32_t{2}));
  // Text is not converted, even when it reads as a number.
  EXPECT_EQ(Put(u"Style", std::u16string(u"2")), platform::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Put(u"Clipfile", std::int32_t{3}), platform::DISP_E_TYPEMISMATCH);
  std::int32_t id = 0;
  EXPECT_EQ(control_->GetIDsOfNames({u"Unknown"}, &id), platform::DISP_E_UNKNOWNNAME);
}

}  // namespace
}  // namespace mavo::host
