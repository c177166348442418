// The merge-field collection's enumerator as a macro runtime steps it on the
// live control: next, skip, reset and a clone that goes on where it was made.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// Drives a merge-field collection only through by-name macro calls, as a script would. SetUp
// fetches the collection into fields_, which Add and NewEnum then call, so both need SetUp to have
// succeeded. The test fills it with three fields, takes an enumerator from NewEnum and reads each
// stepped value back through NameOf.
class MergeFieldObjectsTest : public FrameControlTest {
 protected:
  void SetUp() override {
    FrameControlTest::SetUp();
    testing::TypeAtCaret(*control_, u"abcdef");
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"MergeFields", fields_),
              platform::S_OK);
  }
  // MergeFields.Add(name, 10, v, 30, 8); the field's object.
  void Add(const std::u16string& name, double v) {
    MacroValue args[5];
    args[0].SetString(automation::MacroStringRef(name.c_str()));
    args[1].SetDouble(10);
    args[2].SetDouble(v);
    args[3].SetDouble(30);
    args[4].SetDouble(8);
    MacroValue r;
    ASSERT_EQ(platform::MacroCallByName(*fields_.payload.object, u"Add", platform::kInvokeMethod, args, 5, r),
              platform::S_OK);
    // The name is narrowed character by character for the message, which keeps it readable only
    // for ASCII names.
    ASSERT_EQ(r.Type(), platform::kMacroObject) << "field " << std::string(name.begin(), name.end());
  }
  // Returns null when _NewEnum gives something other than an enumerator, so callers check before
  // stepping. Otherwise the caller owns the reference QueryInterface added and must Release it.
  platform::IMacroEnum* NewEnum() {
    MacroValue e;
    EXPECT_EQ(platform::MacroCallByName(*fields_.payload.object, u"_NewEnum", platform::kInvokeMethod, nullptr, 0, e),
              platform::S_OK);
    platform::IMacroEnum* walker = nullptr;
    if (e.Type() == platform::kMacroEnumerator) {
      EXPECT_EQ(e.payload.object->QueryInterface(platform::IID_IMacroEnum, reinterpret_cast<void**>(&walker)),
                platform::S_OK);
    }
    return walker;
  }
  static std::u16string NameOf(const MacroValue& field) {
    MacroValue name;
    // The type is tested first because payload.object is read only for an object value; a failed
    // step thus yields a name that matches no field.
    if (field.Type() != platform::kMacroObject ||
        platform::MacroGetProperty(*field.payload.object, u"Name", name) != platform::S_OK) {
      return u"<none>";
    }
    return panes::ArgText(name);
  }

  MacroValue fields_;
};

TEST_F(MergeFieldObjectsTest, ACloneMadeAfterTwoStepsGoesOnWithTheThird) {
  Add(u"one", 20);
  Add(u"two", 40);
  Add(u"three", 60);
  platform::IMacroEnum* walker = NewEnum();
  ASSERT_NE(walker, nullptr);
  MacroValue got[2];
  std::uint32_t fetched = 0;
  ASSERT_EQ(walker->Next(2, got, &fetched), platform::S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(NameOf(got[0]), u"one");
  EXPECT_EQ(NameOf(got[1]), u"two");
  platform::IMacroEnum* clone = nullptr;
  // Two of three fields are consumed here, so the clone's next is the third.
  ASSERT_EQ(walker->Clone(&clone), platform::S_OK);
  MacroValue third;
  ASSERT_EQ(clone->Next(1, &third, &fetched), platform::S_OK);
  EXPECT_EQ(NameOf(third), u"three");
  MacroValue past;
  // With nothing left, Next answers S_FALSE and must also overwrite fetched, which still holds 1
  // from the step before.
  EXPECT_EQ(clone->Next(1, &past, &fetched), platform::S_FALSE);
  EXPECT_EQ(fetched, 0u);
  // The original stays where it was; a reset starts it again, a skip passes one.
  MacroValue again;
  ASSERT_EQ(walker->Next(1, &again, &fetched), platform::S_OK);
  EXPECT_EQ(NameOf(again), u"three");
  ASSERT_EQ(walker->Reset(), platform::S_OK);
  // From the start, skipping one passes "one", so the next step must give "two".
  ASSERT_EQ(walker->Skip(1), platform::S_OK);
  MacroValue second;
  ASSERT_EQ(walker->Next(1, &second, &fetched), platform::S_OK);
  EXPECT_EQ(NameOf(second), u"two");
  clone->Release();
  walker->Release();
}

}  // namespace
}  // namespace mavo::ovmavo
