// The line-type dialog's values put on a drawing object, in their order: an
// empty colour and the "leave unchanged" codes switch the change flags off
// and put no style, colour or corner (a script cannot store an empty value,
// so the object here is the test's own).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_details.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArray;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// The dialog's data with its extra list; a missing number is an Empty
// element the dialog stored.
void ChangeDialogData(MacroValue& data, std::initializer_list<std::optional<std::int32_t>> extra) {
  data.Reset();
  data.MakeArray();
  MacroValue values, list;
  values.MakeArray();
  list.MakeArray();
  std::int32_t i = 1;
  for (const auto& e : extra) {
    MacroValue v;
    if (e) v.SetLong(*e);
    MacroArray::SetByIndex(list, i++, v);
  }
  MacroArray::SetByIndex(data, 2, values);
  MacroArray::SetByIndex(data, 3, list);
}

class LineTypeDialogApply : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char16_t* name : {u"ChangeLineStyle", u"LineStyle", u"ChangeLineColor", u"LineColor", u"LineBackColor",
                                 u"ChangeRoundCorner", u"RoundCorner", u"ChangeRange", u"ExecMode"}) {
      make_.Add(name, [this, name](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
        MacroValue v;
        v.CopyViewDeref(*MacroStackSlot(MacroStack(), args.base + args.count - 1));
        std::string shown(name, name + std::char_traits<char16_t>::length(name));
        puts_ += (puts_.empty() ? "" : " ") + shown + "=" +
                 (v.Type() == kMacroBool ? (v.ToBool() ? "T" : "F") : std::to_string(v.ToLong()));
      });
    }
  }
  FakeObject make_;
  std::string puts_;
};

TEST_F(LineTypeDialogApply, AnEmptyColourAndTheUnchangedCodesPutOnlyTheFlagsOff) {
  MacroValue data;
  ChangeDialogData(data, {1, std::nullopt, 0, 1, 1, 1, 1, 1});
  ApplyKeisenModifyDialog(KeisenDialogData(kKeisenChangeDialog, data), &make_);
  EXPECT_EQ(puts_, "ChangeLineStyle=F ChangeLineColor=F LineBackColor=F ChangeRoundCorner=F ChangeRange=1 ExecMode=1");
}

TEST_F(LineTypeDialogApply, OtherCodesSetTheStyleLessOneTheColourAndTheCorner) {
  MacroValue data;
  ChangeDialogData(data, {4, 255, 1, 2, 2, 2, 1, 1});
  ApplyKeisenModifyDialog(KeisenDialogData(kKeisenChangeDialog, data), &make_);
  EXPECT_EQ(puts_,
            "ChangeLineStyle=T LineStyle=3 ChangeLineColor=T LineColor=255 LineBackColor=T ChangeRoundCorner=T "
            "RoundCorner=T ChangeRange=2 ExecMode=2");
  puts_.clear();
  ChangeDialogData(data, {2, 0, 0, 3, 1, 1, 1, 1});
  ApplyKeisenModifyDialog(KeisenDialogData(kKeisenChangeDialog, data), &make_);
  // Corner 3 is a change to no rounding.
  EXPECT_EQ(puts_,
            "ChangeLineStyle=T LineStyle=1 ChangeLineColor=T LineColor=0 LineBackColor=F ChangeRoundCorner=T "
            "RoundCorner=F ChangeRange=1 ExecMode=1");
}

}  // namespace
}  // namespace mavo::mavolib
