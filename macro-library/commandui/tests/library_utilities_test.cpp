// The shared file and project routines against host objects made in the
// test: the file state functions answered from a real folder, a project list
// whose Open fails as the test scripts it, and a sleeper that only counts.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/system/pause.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

MacroValue& V(MacroValueRecord& r) { return static_cast<MacroValue&>(r); }

std::u16string ArgText(MacroArgFrame& a, std::uint32_t i) {
  automation::MacroStringRef s;
  static_cast<MacroArgList&>(a).GetArg(i)->ToString(s);
  return {s.GetText(), s.GetLength()};
}

// The result code is E_FAIL for every kind, so only the error class and details.number tell one
// failure from another. The kind must be a name the lookup knows, because its result is
// dereferenced at once.
[[noreturn]] void RaiseKind(const char16_t* kind, std::int32_t number) {
  MacroErrorDetails details;
  details.number = number;
  MacroRaiseDescribed(*MacroErrorClassByName(kind), E_FAIL, details);
}

// Joins a real temporary folder with scripted host objects. The file functions look at the folder
// and note the paths asked in stated_; Projects.Open notes each try in opened_ and then raises the
// next entry of failures_ or hands out project_. Waits end up in pauses_ and closes in closed_, so
// a test sets the script first and reads these records afterwards.
class LibraryUtilities : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so tests of this fixture do not share files.
    // The seed may be the same in two runs, which is why any folder left under that name is
    // removed first.
    folder_ = std::filesystem::temp_directory_path() /
              ("mavo-utilities-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "sub");
    std::ofstream(folder_ / "a.mnu") << "menu";
    // The file state answers "TYPE" 1 for a file and 2 for a folder, as the
    // host's does; a path it cannot state raises.
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, [this](std::u16string_view name) -> MacroGlobalFunction {
      if (name == u"ExistFile") {
        return [this](MacroArgFrame& a, MacroValueRecord& r) {
          // The path is noted exactly as received, which lets a test see what was trimmed before
          // the host was asked.
          stated_.push_back(ArgText(a, 0));
          V(r).SetBool(std::filesystem::exists(Utf16ToUtf8(ArgText(a, 0))));
        };
      }
      if (name == u"GetFileState") {
        return [this](MacroArgFrame& a, MacroValueRecord& r) {
          const std::string path = Utf16ToUtf8(ArgText(a, 0));
          if (path.find("unstatable") != std::string::npos) MacroRaise(E_ACCESSDENIED);
          V(r).MakeArray();
          MacroValue type;
          type.SetLong(std::filesystem::is_directory(path) ? 2 : 1);
          automation::MacroArray::SetByKey(r, u"TYPE", type);
        };
      }
      return {};
    });
    projects_.Add(u"Open", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // Noted before any failure is raised, so the length of opened_ counts the tries, failed ones
      // included. An entry reads as the path, a bar and the second argument, such as "…a.mnu|1".
      opened_.push_back(ArgText(a, 0) + u"|" + Utf8ToUtf16(std::to_string(static_cast<MacroArgList&>(a).GetArg(1)->ToLong())));
      if (!failures_.empty()) {
        // The entry is copied and removed before the raise, because RaiseKind does not return.
        // Each queued failure thus serves one Open, and an empty queue means success.
        const auto [kind, number] = failures_.front();
        failures_.pop_front();
        RaiseKind(kind, number);
      }
      V(r).SetObject(&project_, automation::kObjectAddRef);
    });
    projects_.Add(u"SystemCurrent", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      V(r).SetObject(&system_, automation::kObjectAddRef);
    });
    // The system project and the ordinary project share one element collection, so a lookup gives
    // the same result whichever project it goes through.
    system_.Add(u"Elements", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      V(r).SetObject(&elements_, automation::kObjectAddRef);
    });
    project_.Add(u"Elements", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      V(r).SetObject(&elements_, automation::kObjectAddRef);
    });
    project_.Add(u"Close", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { ++closed_; });
    // Only "Menu" is an element; its Get gives the element's contents.
    elements_.Add(u"", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      // The error class is what marks a missing element; the number 0 carries no meaning of its
      // own in this script.
      if (ArgText(a, 0) != u"Menu") RaiseKind(u"ElementError", 0);
      V(r).SetObject(&element_, automation::kObjectAddRef);
    });
    element_.Add(u"Get", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { V(r).SetLong(77); });
    ASSERT_EQ(MacroApp().AddGlobal(u"Projects", &projects_), S_OK);
    // Recording the wait instead of sleeping keeps the retry test quick and makes the length of
    // each wait visible.
    SetPauseForTests([this](std::uint32_t ms) { pauses_.push_back(ms); });
  }
  void TearDown() override {
    // The pause hook and the function finder both capture the fixture, so they are taken out
    // before it is destroyed.
    SetPauseForTests({});
    static_cast<void>(MacroApp().RemoveGlobal(u"Projects"));
    MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
    MacroClearLastError();
    std::error_code ec;
    // One test makes this file read-only, and some platforms refuse to delete such a file, so the
    // owner's rights come back first. The error_code forms keep a failed cleanup from throwing out
    // of TearDown.
    std::filesystem::permissions(folder_ / "a.mnu", std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder_, ec);
  }
  std::u16string Path(const std::string& name) const { return Utf8ToUtf16((folder_ / name).string()); }

  std::filesystem::path folder_;
  std::vector<std::u16string> stated_, opened_;
  std::deque<std::pair<const char16_t*, std::int32_t>> failures_;
  std::vector<std::uint32_t> pauses_;
  int closed_ = 0;
  FakeObject projects_, system_, project_, elements_, element_;
};

TEST_F(LibraryUtilities, APathIsAFileOrAFolderWithOneFinalSeparatorIgnored) {
  struct Case {
    std::string name;
    std::int32_t type;
    int expected;
  } cases[] = {
      {"a.mnu", 1, 1}, {"a.mnu", 2, 0}, {"sub", 2, 1}, {"sub/", 2, 1}, {"sub\\", 2, 1}, {"sub", 1, 0},
      {"sub/", 1, 0},  {"none", 1, 0},  {"none/", 2, 0},
  };
  // The type decides as much as the existence does: "sub/" asked as type 2 is trimmed to an
  // existing folder and gives 1, while the same path asked as type 1 gives 0. A missing path gives
  // 0 with or without the separator.
  for (const Case& c : cases) EXPECT_EQ(IsExistingPathOfType(Path(c.name), c.type), c.expected) << c.name;
  EXPECT_EQ(IsExistingFile(Path("a.mnu")), 1);
  EXPECT_EQ(IsExistingFile(Path("sub")), 0);
  // Only one separator goes: the state is asked of the path without it.
  stated_.clear();
  static_cast<void>(IsExistingPathOfType(Path("sub//"), 2));
  // Using at makes the test fail with an exception if no path was asked about at all, where an
  // unchecked index would read past the end.
  EXPECT_EQ(stated_.at(0), Path("sub/"));
}

TEST_F(LibraryUtilities, AFileStateThatRaisesReadsAsNoSuchPathWithTheErrorCleared) {
  // The folder really exists, so the existence check succeeds and the failure comes from
  // GetFileState, which raises for any path containing this word.
  std::filesystem::create_directories(folder_ / "unstatable");
  EXPECT_EQ(IsExistingPathOfType(Path("unstatable"), 2), 0);
  EXPECT_EQ(MacroLastError().code, S_OK);
}

// Each kind of the host's failures by its number; a kind with another
// number, and an error of no such kind, are "any other failure".
TEST_F(LibraryUtilities, TheHostsFailuresMapToFileResultCodesByKindAndNumber) {
  // Neither part of an error is enough alone: 332 is -22 as a ResourceError but -99 as a
  // DiskError, and NotFoundError gives -1 for 320 but -99 for 101. BusyError is the exception,
  // giving -31 for 0 and for 999 alike.
  struct Case {
    const char16_t* kind;
    std::int32_t number;
    std::int32_t code;
  } cases[] = {
      {u"ResourceError", 332, -22}, {u"ResourceError", 1, -21},    {u"ResourceError", 320, -99},
      {u"BusyError", 0, -31},       {u"BusyError", 999, -31},      {u"NotFoundError", 320, -1},
      {u"NotFoundError", 321, -2},  {u"NotFoundError", 101, -99},  {u"FileError", 101, -3},
      {u"FileError", 322, -3},      {u"FileError", 330, -99},      {u"PermissionError", 330, -33},
      {u"PermissionError", 351, -32}, {u"PermissionError", 331, -99}, {u"DiskError", 331, -34},
      {u"DiskError", 332, -99},     {u"RuntimeError", 332, -99},   {u"ElementError", 320, -99},
  };
  for (const Case& c : cases) {
    // The mapping takes a caught error, so each case really throws one. Catching it inside the
    // loop lets the remaining cases run.
    try {
      RaiseKind(c.kind, c.number);
    } catch (const MacroRuntimeError& e) {
      EXPECT_EQ(MapRuntimeError(e), c.code) << Utf16ToUtf8(c.kind) << " " << c.number;
    }
  }
}

TEST_F(LibraryUtilities, OpeningAProjectFileAnswersTheProjectOrTheFailuresCode) {
  MacroValue project;
  EXPECT_EQ(OpenProjectFile(Path("a.mnu"), 1, 1, project), 0);
  EXPECT_EQ(project.Type(), kMacroObject);
  // One queued failure is used up by the next Open. The value still holds the project from the
  // successful call, so Empty afterwards shows that a failed open releases what the caller passed
  // in.
  failures_ = {{u"NotFoundError", 320}};
  EXPECT_EQ(OpenProjectFile(Path("gone.mnu"), 1, 1, project), -1);
  EXPECT_EQ(project.Type(), MacroTypeOf(kTagEmpty));
  failures_ = {{u"PermissionError", 330}};
  EXPECT_EQ(OpenProjectFile(Path("a.mnu"), 5, 2, project), -33);
  EXPECT_EQ(MacroLastError().code, S_OK);
  // Neither scripted failure was a busy one, and only a busy file is worth waiting for.
  EXPECT_TRUE(pauses_.empty());
}

// In the write modes a read-only file is refused before the host is asked;
// the read modes open it.
TEST_F(LibraryUtilities, AReadOnlyFileIsRefusedInTheWriteModesWithoutAskingTheHost) {
  // No write permission is left for anyone, which is what makes the file count as read-only.
  std::filesystem::permissions(folder_ / "a.mnu", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  MacroValue project;
  for (std::int32_t mode : {0, 3}) EXPECT_EQ(OpenProjectFile(Path("a.mnu"), mode, 1, project), -32) << mode;
  // The code -32 is also what a host PermissionError with number 351 maps to, so the code alone
  // would not show who refused. The empty list shows that Open was never called.
  EXPECT_TRUE(opened_.empty());
  for (std::int32_t mode : {1, 5}) EXPECT_EQ(OpenProjectFile(Path("a.mnu"), mode, 1, project), 0) << mode;
  EXPECT_EQ(opened_.size(), 2u);
}

// Four tries a second apart: three busy answers then success opens it; four
// busy answers give -31 with nothing held.
TEST_F(LibraryUtilities, ABusyFileIsTriedFourTimesASecondApart) {
  MacroValue project;
  // Three failures use up the first three tries, and the fourth finds the queue empty and
  // succeeds. The waits lie between tries, so four tries make three pauses of 1000 ms.
  failures_ = {{u"BusyError", 0}, {u"BusyError", 0}, {u"BusyError", 0}};
  EXPECT_EQ(OpenProjectFile(Path("a.mnu"), 0, 1, project), 0);
  EXPECT_EQ(opened_.size(), 4u);
  EXPECT_EQ(pauses_, (std::vector<std::uint32_t>{1000, 1000, 1000}));
  opened_.clear();
  pauses_.clear();
  // Five failures are queued although four tries are expected. With only four, an extra try would
  // succeed; with five it would fail as well and show up as a fifth entry in opened_.
  failures_ = {{u"BusyError", 0}, {u"BusyError", 0}, {u"BusyError", 0}, {u"BusyError", 0}, {u"BusyError", 0}};
  EXPECT_EQ(OpenProjectFile(Path("a.mnu"), 0, 1, project), -31);
  EXPECT_EQ(opened_.size(), 4u);
  EXPECT_EQ(pauses_.size(), 3u);
  EXPECT_EQ(project.Type(), MacroTypeOf(kTagEmpty));
  EXPECT_EQ(MacroLastError().code, S_OK);
}

TEST_F(LibraryUtilities, AMissingElementIsMinusThirteenAndOnlyAProjectOpenedHereIsClosed) {
  // The project value starts empty, and the first calls pass source 0, which takes the system
  // project and so needs nothing from it.
  MacroValue element, project;
  // The system project.
  EXPECT_EQ(GetProjectElement(element, u"Menu", 1, 0, project), 0);
  // 77 is what the fake element's Get answers, so the result is the element's contents and not the
  // element object itself.
  EXPECT_EQ(element.ToLong(), 77);
  EXPECT_EQ(GetProjectElement(element, u"Nothing", 1, 0, project), -13);
  EXPECT_EQ(MacroLastError().code, S_OK);
  // A project the caller holds stays open and held.
  V(project).SetObject(&project_, automation::kObjectAddRef);
  EXPECT_EQ(GetProjectElement(element, u"Nothing", 1, 1, project), -13);
  // closed_ counts Close calls on the very project passed in, so 0 after a failed fetch shows that
  // the error path leaves the caller's project alone too.
  EXPECT_EQ(closed_, 0);
  EXPECT_EQ(project.Type(), kMacroObject);
  EXPECT_EQ(GetProjectElement(element, u"Menu", 1, 1, project), 0);
  EXPECT_EQ(element.ToLong(), 77);
  // A source that is neither answers 0 with nothing fetched.
  EXPECT_EQ(GetProjectElement(element, u"Menu", 1, 7, project), 0);
  // The element held 77 from the call before, so Empty shows that the output is reset even when
  // the source is not recognised and the answer is 0.
  EXPECT_EQ(element.Type(), MacroTypeOf(kTagEmpty));
}

// FindElementByName walks down from Count: of two items named alike the
// higher index is found; the comparison is exact.
TEST_F(LibraryUtilities, FindingByNameTakesTheHighestIndexAndDeletingUsesIt) {
  FakeObject collection;
  // The items are held by pointer because the collection hands out their addresses; these stay the
  // same while the vector grows.
  std::vector<std::unique_ptr<FakeObject>> items;
  std::vector<std::u16string> deleted;
  for (const char16_t* name : {u"Tool", u"Main", u"Tool", u"tool"}) {
    auto item = std::make_unique<FakeObject>();
    // Taken before the item is stored, so positions start at one: the two items named "Tool" get 1
    // and 3.
    const std::int32_t index = static_cast<std::int32_t>(items.size()) + 1;
    // The lambda outlives this loop pass, so it captures its own copy of the name.
    const std::u16string n(name);
    item->Add(u"Name", [n](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      automation::MacroStringRef s(n.c_str());
      V(r).SetString(s);
    });
    item->Add(u"Index", [index](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { V(r).SetLong(index); });
    item->Add(u"Delete", [&deleted, index](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      deleted.push_back(u"item " + Utf8ToUtf16(std::to_string(index)));
    });
    items.push_back(std::move(item));
  }
  collection.Add(u"", [&items](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = static_cast<MacroArgList&>(a).GetArg(0)->ToLong();
    // The index asked for starts at one and the vector at zero. An index outside the collection
    // makes at throw instead of handing out a wrong item.
    V(r).SetObject(items.at(static_cast<std::size_t>(i - 1)).get(), automation::kObjectAddRef);
  });
  collection.Add(u"Count", [&items](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    V(r).SetLong(static_cast<std::int32_t>(items.size()));
  });
  collection.Add(u"Remove", [&deleted](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    deleted.push_back(u"remove " + ArgText(a, 0));
  });
  MacroObjectRef found;
  ASSERT_EQ(FindElementByName(&collection, u"Tool", found), 1);
  // Walking down from 4, "tool" differs in case and is passed over, so index 3 is met before index
  // 1.
  EXPECT_EQ(GetLongProperty(found.Get(), u"Index"), 3);
  ASSERT_EQ(FindElementByName(&collection, u"Main", found), 1);
  EXPECT_EQ(GetLongProperty(found.Get(), u"Index"), 2);
  EXPECT_EQ(FindElementByName(&collection, u"MAIN", found), 0);
  // The reference still held "Main" from the lookup before, so null shows that a failed search
  // clears it.
  EXPECT_EQ(found.Get(), nullptr);
  // The last argument chooses the way of deleting: 1 finds the item and calls its own Delete,
  // which gives "item 3", while 2 passes the name to the collection's Remove. A name that is not
  // found gives 0 and leaves no trace in the list.
  EXPECT_EQ(DeleteProjectElement(&collection, u"Tool", 1), 1);
  EXPECT_EQ(DeleteProjectElement(&collection, u"tool", 2), 1);
  EXPECT_EQ(DeleteProjectElement(&collection, u"None", 1), 0);
  EXPECT_EQ(deleted, (std::vector<std::u16string>{u"item 3", u"remove tool"}));
}

// The status object's lookups pass the codes of their kind: 1 for tool-box
// control names, 2 for command names, 3 for identifiers.
TEST_F(LibraryUtilities, TheStatusLookupsPassTheirCodes) {
  FakeObject status;
  std::vector<std::string> asked;
  // Builds one callback for each member name. The name is kept as a pointer, which stays valid
  // because the names are string literals.
  const auto record = [&asked](const char* member) {
    return [&asked, member](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
      std::string s = member;
      auto& list = static_cast<MacroArgList&>(a);
      for (std::uint32_t i = 0; i < list.GetCount(); ++i) s += " " + Utf16ToUtf8(ArgText(a, i));
      asked.push_back(s);
      // The answer is the number of calls so far, so each expected result below is the call's
      // place in the sequence. Reordering the calls changes the expected values.
      V(r).SetLong(static_cast<std::int32_t>(asked.size()));
    };
  };
  for (const char* m : {"GetName", "GetCommandID", "GetMenuCaption", "GetHelpText", "GetHelpContextID"}) {
    status.Add(Utf8ToUtf16(m), record(m));
  }
  ASSERT_EQ(MacroApp().AddGlobal(u"MavoStatus", &status), S_OK);
  EXPECT_EQ(GetControlNameById(12), u"1");
  EXPECT_EQ(GetCommandNameById(12), u"2");
  EXPECT_EQ(GetCommandIdByName(u"検索"), 3);
  EXPECT_EQ(GetCommandIdByControlName(u"TB"), 4);
  EXPECT_EQ(GetMenuCaptionById(7), u"5");
  EXPECT_EQ(GetHelpTextById(7), u"6");
  // This is the seventh call, so it answers 7; that it equals the identifier passed is a
  // coincidence. The recorded arguments are what show the identifier going through.
  EXPECT_EQ(GetHelpContextIdById(7), 7);
  // Comparing the full list also fixes the number of calls: one request for each lookup, with the
  // arguments in this order.
  EXPECT_EQ(asked, (std::vector<std::string>{"GetName 12 1", "GetName 12 2", "GetCommandID 検索 2", "GetCommandID TB 1",
                                             "GetMenuCaption 7 3 1", "GetHelpText 7 3", "GetHelpContextID 7 3"}));
  static_cast<void>(MacroApp().RemoveGlobal(u"MavoStatus"));
}

// The object records the calls that reach it, so the test can tell a name that was not found from
// a call that was made and had no effect. Both put forms are tried with the same list, which would
// show a change left behind by the first.
TEST(CallByAnsiName, AnUnknownMemberAnswersZeroAndLeavesTheListAsItWas) {
  FakeObject o;
  o.Add(u"Known", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
  MacroArgList list(2);
  list.Slot(0)->SetLong(4);
  list.Slot(1)->SetLong(8);
  EXPECT_EQ(PutPropertyByNameA(&o, "Unknown", list), 0);
  EXPECT_EQ(PutPropertyRefByNameA(&o, "Unknown", list), 0);
  EXPECT_TRUE(o.calls.empty());
  ASSERT_EQ(list.GetCount(), 2u);
  // Both values are checked in their places, since a put that rearranged its arguments and
  // returned early could leave them swapped.
  EXPECT_EQ(list.GetArg(0)->ToLong(), 4);
  EXPECT_EQ(list.GetArg(1)->ToLong(), 8);
  // The name is found although its case differs from "Known", and the 1 reports that the put went
  // through.
  EXPECT_EQ(PutPropertyByNameA(&o, "KNOWN", list), 1);
}

}  // namespace
}  // namespace mavo::mavolib
