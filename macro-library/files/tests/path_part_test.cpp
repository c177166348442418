// The parts of a path as the document utility splits it: the file, the
// folder, the extension and the base name, and what a failed split gives.
// The utility here is the test's own, made through the engine's CreateObject.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/path_helpers.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

struct Split {
  bool array;
  const char16_t* directory;
  const char16_t* file;
  const char16_t* extension;
};

class PathParts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Add(u"CreateObject", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&utility_, automation::kObjectAddRef);
    });
    utility_.Add(u"SplitPath", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      MacroValue& result = static_cast<MacroValue&>(r);
      result.Reset();
      if (!split_.array) {
        result.SetLong(0);
        return;
      }
      result.MakeArray();
      const std::pair<const char16_t*, const char16_t*> parts[] = {
          {u"DRIVE", u""}, {u"DIRECTORY", split_.directory}, {u"FILE", split_.file}, {u"EXT", split_.extension}};
      for (const auto& [key, text] : parts) {
        MacroValue v;
        const MacroStringRef s(text);
        v.SetString(s);
        MacroArray::SetByKey(result, key, v);
      }
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine_), S_OK);
  }
  void TearDown() override {
    ReleaseDocumentUtility();
    static_cast<void>(MacroApp().RemoveGlobal(u"MacroEngine"));
  }

  FakeObject engine_, utility_;
  Split split_{true, u"", u"", u""};
};

TEST_F(PathParts, EachKindGivesItsPartAndAFailedSplitTheWholePathOrNothing) {
  struct Case {
    Split split;
    const char16_t* path;
    const char16_t* parts[4];  // kinds 1 to 4
  } cases[] = {
      {{true, u"/home/u/", u"報告.txt", u"txt"}, u"/home/u/報告.txt", {u"報告.txt", u"/home/u/", u"txt", u"報告"}},
      {{true, u"/home/u/", u"README", u""}, u"/home/u/README", {u"README", u"/home/u/", u"", u"README"}},
      {{true, u"", u"a.b.c", u"c"}, u"a.b.c", {u"a.b.c", u"", u"c", u"a.b"}},
      {{false, u"", u"", u""}, u"/x/y.txt", {u"/x/y.txt", u"", u"", u""}},
  };
  for (const Case& c : cases) {
    split_ = c.split;
    for (std::int32_t kind = 1; kind <= 4; ++kind) {
      std::u16string out = u"before";
      PathPart(kind, out, c.path);
      EXPECT_EQ(out, c.parts[kind - 1]) << "kind " << kind;
    }
    std::u16string folder = u"x", file = u"y";
    EXPECT_EQ(SplitPathParts(c.path, folder, file), c.split.array);
    EXPECT_EQ(folder, c.parts[1]);
    EXPECT_EQ(file, c.split.array ? c.parts[0] : u"");
  }
}

TEST_F(PathParts, AnEmptyPathLeavesTheOutputAsItWas) {
  for (std::int32_t kind = 1; kind <= 4; ++kind) {
    std::u16string out = u"kept";
    PathPart(kind, out, u"");
    EXPECT_EQ(out, u"kept");
  }
}

}  // namespace
}  // namespace mavo::mavolib
