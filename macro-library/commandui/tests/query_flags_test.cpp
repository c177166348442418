// The tool box's macro buttons asked before they run, against a status
// object made in the test: a greyed command refuses with one beep, the
// decoration buttons ask about the command they run, and the hyperlink
// buttons put the answer into CancelPush.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/query_flags.h"
#include "macro-library/core/library_names.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/beep.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

MacroValue& Slot(MacroValueRecord& r) { return static_cast<MacroValue&>(r); }

// Copies the characters out by length, so the returned text does not depend on the local string
// reference.
std::u16string ArgumentText(MacroArgFrame& a, std::uint32_t i) {
  automation::MacroStringRef s;
  static_cast<MacroArgList&>(a).GetArg(i)->ToString(s);
  return {s.GetText(), s.GetLength()};
}

// Stands in for the status object and a tool box button. A request goes from the button's Name
// through ids_ to a command number, and from there through enabled_ to its state; asked_ keeps the
// numbers whose state was requested and cancel_ the values put into CancelPush. Tests change
// name_, icon_ and enabled_ between requests.
class ToolBoxRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    status_.Add(u"GetCommandID", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // A name missing from the map reads as 0, because indexing a map inserts a zero entry.
      Slot(r).SetLong(ids_[ArgumentText(a, 0)]);
    });
    status_.Add(u"GetGrayoutStatus", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      const std::int32_t id = static_cast<MacroArgList&>(a).GetArg(0)->ToLong();
      // The number is noted before the answer is looked up. A command that a case does not list
      // reads as 0 and therefore as greyed.
      asked_.push_back(id);
      Slot(r).SetLong(enabled_[id]);
    });
    button_.Add(u"Name", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      const automation::MacroStringRef s(name_.c_str());
      Slot(r).SetString(s);
    });
    button_.Add(u"IconName", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      const automation::MacroStringRef s(icon_.c_str());
      Slot(r).SetString(s);
    });
    button_.Add(u"CancelPush", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      cancel_.push_back(static_cast<MacroArgList&>(a).GetArg(0)->ToBool());
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MavoStatus", &status_), S_OK);
    // Taking the beeps also empties the record, so sounds from earlier tests are not counted here.
    static_cast<void>(TakeBeepTypes());
  }
  void TearDown() override {
    static_cast<void>(MacroApp().RemoveGlobal(u"MavoStatus"));
    MacroClearLastError();
  }

  // Calls a bound library function the way a macro would, with the button as the first argument
  // and the extra numbers after it. The result is true when the button's action is refused.
  bool Ask(const char16_t* function, std::initializer_list<std::int32_t> more = {}) {
    MacroArgList args(static_cast<std::uint16_t>(1 + more.size()));
    // GetArg gives a pointer to const, while the test has to fill the list it has just made.
    automation::MacroValue* first = const_cast<automation::MacroValue*>(args.GetArg(0));
    first->SetObject(&button_, automation::kObjectAddRef);
    std::uint32_t i = 1;
    for (std::int32_t m : more) const_cast<automation::MacroValue*>(args.GetArg(i++))->SetLong(m);
    MacroValue result;
    BoundLibraryFunction(function)(args, result);
    return result.ToBool();
  }

  FakeObject status_, button_;
  std::map<std::u16string, std::int32_t> ids_{{u"Underline", 588}, {u"Wbtn1", 700}, {u"Link", 710}};
  std::map<std::int32_t, std::int32_t> enabled_;
  std::u16string name_ = u"Wbtn1", icon_;
  std::vector<std::int32_t> asked_;
  std::vector<bool> cancel_;
};

TEST_F(ToolBoxRequests, TheMacroButtonAsksAboutItsOwnOrItsDecorationsCommand) {
  struct Case {
    const char16_t* name;
    std::int32_t kind;
    std::map<std::int32_t, std::int32_t> enabled;
    bool refuse;
    std::vector<std::int32_t> asked;
  };
  // Kind 2 maps the button's command before asking: Underline is 588 and becomes 241, so the state
  // of 241 decides even where 588 says the opposite. Wbtn1 is no decoration, and its 700 stays as
  // it is. Kinds 0 and 3 are refused without asking about any command.
  const Case cases[] = {
      {u"Wbtn1", 1, {{700, 1}}, false, {700}},
      {u"Wbtn1", 1, {{700, 0}}, true, {700}},
      {u"Underline", 2, {{241, 1}, {588, 0}}, false, {241}},
      {u"Underline", 2, {{241, 0}, {588, 1}}, true, {241}},
      {u"Wbtn1", 2, {{700, 1}}, false, {700}},
      {u"Wbtn1", 3, {{700, 1}}, true, {}},
      {u"Wbtn1", 0, {{700, 1}}, true, {}},
  };
  for (const Case& c : cases) {
    name_ = c.name;
    enabled_ = c.enabled;
    asked_.clear();
    EXPECT_EQ(Ask(u"TBX_ONREQEXEWBTN", {c.kind}), c.refuse) << c.kind;
    EXPECT_EQ(asked_, c.asked) << c.kind;
    // A refusal gives exactly one beep, of type 0, and permission gives none. Reading the record
    // empties it for the next case.
    EXPECT_EQ(TakeBeepTypes(), c.refuse ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{}) << c.kind;
    EXPECT_TRUE(cancel_.empty());
  }
}

TEST_F(ToolBoxRequests, TheHyperlinkButtonsRefuseWhileGreyedAndTheBalloonIcons) {
  name_ = u"Link";
  struct Case {
    std::int32_t enabled;
    const char16_t* icon;
    bool refuse;
  };
  // Two conditions can refuse: a state of 0, or one of the icons BAL and BAJ even while the
  // command is enabled. A state of 2 counts as enabled, so the test is for non-zero and not for 1.
  const Case cases[] = {{1, u"LNK", false}, {1, u"BAL", true}, {1, u"BAJ", true}, {0, u"LNK", true}, {2, u"LNK", false}};
  for (const Case& c : cases) {
    enabled_ = {{710, c.enabled}};
    icon_ = c.icon;
    cancel_.clear();
    EXPECT_EQ(Ask(u"TBX_ONREQEXEHLINKBTN1"), c.refuse);
    // CancelPush is put once whichever way the answer falls, so permission writes false instead of
    // leaving the property alone.
    EXPECT_EQ(cancel_, std::vector<bool>{c.refuse});
    EXPECT_EQ(TakeBeepTypes().size(), c.refuse ? 1u : 0u);
  }
  // The second asks the hyperlink library, not there yet: refused either way.
  enabled_ = {{710, 1}};
  cancel_.clear();
  EXPECT_TRUE(Ask(u"TBX_ONREQEXEHLINKBTN2"));
  EXPECT_EQ(cancel_, std::vector<bool>{true});
}

TEST(DecorationTables, EveryDecorationButtonMapsRecordsAndPlacesItsCommand) {
  // Each row holds the button's number, the command it maps to, the recorded command, its form and
  // its position. The numbers 588 to 598 are the decorations; 587 and 599 lie just outside on
  // either side and, like 0, map to themselves.
  const std::int32_t rows[][5] = {
      {588, 241, 828, 3, 3},  {589, 242, 614, 3, 5},  {590, 243, 1721, 3, 4}, {591, 244, 794, 3, 6},
      {592, 245, 815, 4, 7},  {593, 246, 606, 3, 11}, {594, 247, 813, 2, 8},  {595, 248, 819, 2, 9},
      {596, 249, 821, 5, 10}, {597, 250, 798, 2, 1},  {598, 251, 612, 2, 12}, {587, 587, -1, -1, -1},
      {599, 599, -1, -1, -1}, {0, 0, -1, -1, -1},
  };
  for (const auto& row : rows) {
    // Presetting -1 makes the last three rows meaningful: for a number that is no decoration, the
    // outputs still read -1 after both calls.
    std::int32_t recorded = -1, form = -1, position = -1;
    EXPECT_EQ(MapDecorationCommand(row[0]), row[1]);
    GetDecorationRecordInfo(row[0], recorded, form);
    GetDecorationStyleIndex(row[0], position);
    EXPECT_EQ(recorded, row[2]) << row[0];
    EXPECT_EQ(form, row[3]) << row[0];
    EXPECT_EQ(position, row[4]) << row[0];
  }
}

// A decoration button's click runs the command its number maps to, by the
// status object's name of it, when that command is enabled (a beep when
// not); its icon click goes to the formatting commands' toggle, which asks
// whether the icon's own command is enabled and does nothing when it is not.
TEST(DecorationButtons, TheClickRunsTheMappedCommandWhenEnabledAndTheIconClickAsksTheToggle) {
  FakeObject status, application, commandSet, button;
  std::vector<std::string> seen;
  bool enabled = true;
  const auto text = [](MacroArgFrame& a, std::uint32_t i) { return ArgumentText(a, i); };
  // Any name gets 590, which the mapping turns into 243. The two numbers differ, so the trace
  // shows which one each step used.
  status.Add(u"GetCommandID", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { Slot(r).SetLong(590); });
  status.Add(u"GetName", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    seen.push_back("GetName " + std::to_string(static_cast<MacroArgList&>(a).GetArg(0)->ToLong()) + "," +
                   std::to_string(static_cast<MacroArgList&>(a).GetArg(1)->ToLong()));
    const automation::MacroStringRef s(u"XOVTLSTRIKETHROUGH");
    Slot(r).SetString(s);
  });
  status.Add(u"GetGrayoutStatus", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string c = text(a, 0);
    // Copying one character at a time into a narrow string works here because the command names
    // and numbers are plain ASCII.
    seen.push_back("GetGrayoutStatus " + std::string(c.begin(), c.end()));
    Slot(r).SetLong(enabled ? 1 : 0);
  });
  commandSet.Add(u"Run", [&](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::u16string c = text(a, 0);
    seen.push_back("Run " + std::string(c.begin(), c.end()));
  });
  application.Add(u"CommandSet", [&](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Slot(r).SetObject(&commandSet, automation::kObjectAddRef);
  });
  button.Add(u"Name", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    const automation::MacroStringRef s(u"StrikeThrough");
    Slot(r).SetString(s);
  });
  ASSERT_EQ(MacroApp().AddGlobal(u"MavoStatus", &status), S_OK);
  ASSERT_EQ(MacroApp().AddGlobal(u"Application", &application), S_OK);
  static_cast<void>(TakeBeepTypes());
  RunDecorationButton(&button);
  // The order matters: 590 is mapped to 243, the name of 243 is fetched, the state is asked by
  // that name, and only then is it run.
  EXPECT_EQ(seen, (std::vector<std::string>{"GetName 243,2", "GetGrayoutStatus XOVTLSTRIKETHROUGH", "Run XOVTLSTRIKETHROUGH"}));
  EXPECT_TRUE(TakeBeepTypes().empty());
  seen.clear();
  // The callback captures this flag by reference, so the same fakes now answer that the command is
  // greyed. The sequence then stops before Run and one beep follows.
  enabled = false;
  RunDecorationButton(&button);
  EXPECT_EQ(seen, (std::vector<std::string>{"GetName 243,2", "GetGrayoutStatus XOVTLSTRIKETHROUGH"}));
  EXPECT_EQ(TakeBeepTypes().size(), 1u);
  seen.clear();
  RunDecorationDialog(&button);
  // The icon click asks about the unmapped number 590, not 243 and not a name. The flag is still
  // false, so nothing comes after the question.
  EXPECT_EQ(seen, (std::vector<std::string>{"GetGrayoutStatus 590"}));
  // The fakes are locals here, so both names are withdrawn before the objects end.
  static_cast<void>(MacroApp().RemoveGlobal(u"Application"));
  static_cast<void>(MacroApp().RemoveGlobal(u"MavoStatus"));
}

}  // namespace
}  // namespace mavo::mavolib
