// The hyperlink library as its callers reach it, by entry name from a loaded
// image: contexts and their lists, the start-up option it reads back, and a
// move to another document that the host refuses leaving the list as it was.

#include "platform/makers/hyperlink_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/makers/maker_library.h"

namespace mavo::platform {
namespace {

std::vector<std::string> g_delivered;
std::int32_t g_answer = 1;

std::int32_t Navigator(const std::string& parameter) {
  g_delivered.push_back(parameter);
  return g_answer;
}

class HyperlinkLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHyperlinkLibraryForTests();
    g_delivered.clear();
    g_answer = 1;
    SetHyperlinkNavigator(&Navigator);
    library_ = LoadMakerLibrary("/program/OVHLINK.DLL");
    ASSERT_NE(library_, 0u);
  }
  void TearDown() override {
    SetHyperlinkNavigator(nullptr);
    static_cast<void>(FreeMakerLibrary(library_));
    ResetHyperlinkLibraryForTests();
  }
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    const MakerFunction f = GetMakerFunction(library_, name);
    EXPECT_NE(f, nullptr) << name;
    const std::vector<std::intptr_t> words(args);
    return f ? f(words.data(), words.size()) : 0;
  }
  static std::intptr_t Text(const char* text) { return reinterpret_cast<std::intptr_t>(text); }
  std::uint32_t NewContext() {
    std::uint32_t context = 0;
    Call("OVHL_CreateBrowseContext", {reinterpret_cast<std::intptr_t>(&context)});
    return context;
  }
  std::int32_t Count(std::uint32_t context) {
    std::int32_t n = -1;
    Call("OVHL_GetDataNum", {Call("OVHL_GetNavigateListNo", {context}), reinterpret_cast<std::intptr_t>(&n)});
    return n;
  }
  MakerLibraryHandle library_ = 0;
};

TEST_F(HyperlinkLibraryTest, TheStartUpOptionGivesBackItsLiveContextAndTarget) {
  const std::uint32_t context = NewContext();
  const std::string live = std::to_string(context);
  struct Case {
    std::string option;
    std::uint32_t context;
    std::string target;
  };
  const Case cases[] = {
      {"/HLINK/" + live + "/\"/tmp/a.omd#m\"", context, "/tmp/a.omd#m"},
      {"/HLINK/" + live + "/\"http://example.jp/a b\"", context, "http://example.jp/a b"},
      {"/HLINK/99999/\"/tmp/a.omd\"", 0, ""},          // no such context
      {"/HLINK/\"/tmp/a.omd\"", 0, ""},                // no context at all
      {"/HLINK/" + live + "/\"\"", 0, ""},            // no target
      {"/HLINK/" + live + "/\"/tmp/a\"b\"", 0, ""},   // a quote inside
      {"/HLINK/" + live + "/\"/tmp/a.omd", 0, ""},    // not closed
      {"/HLINK/1x/\"/tmp/a.omd\"", 0, ""},
      {"/LINK/" + live + "/\"/tmp/a.omd\"", 0, ""},
      {"/HLINK/99999999999/\"/tmp/a.omd\"", 0, ""},   // past 32 bits
  };
  for (const Case& c : cases) {
    const char* target = "unset";
    EXPECT_EQ(Call("OVHL_SplitOption", {Text(c.option.c_str()), reinterpret_cast<std::intptr_t>(&target)}),
              static_cast<std::intptr_t>(c.context))
        << c.option;
    EXPECT_EQ(target ? std::string(target) : std::string(), c.target) << c.option;
  }
}

TEST_F(HyperlinkLibraryTest, AMoveTheHostRefusesLeavesTheListAsItWas) {
  const std::uint32_t context = NewContext();
  Call("OVHL_Add", {Text("/tmp/a.omd"), 0, Text("甲"), context});
  // Inside the document: only the list moves.
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {Text("/tmp/a.omd"), Text("m"), 0, 0x80000000, context}), 1);
  EXPECT_EQ(Count(context), 2);
  EXPECT_TRUE(g_delivered.empty());
  // To another document: delivered with the context; a refusal takes the
  // new entry back.
  g_answer = 0;
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {Text("/tmp/b.omd"), Text("x"), 0, 0, context}), 0);
  EXPECT_EQ(Count(context), 2);
  g_answer = 1;
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {Text("/tmp/b.omd"), Text("x"), 0, 0, context}), 1);
  EXPECT_EQ(Count(context), 3);
  EXPECT_EQ(g_delivered.back(), std::to_string(context) + "//tmp/b.omd#x");
  // Back to the first document's entry, refused: the current entry stays.
  g_answer = 0;
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {0, 0, 0, 4, context}), 0);
  EXPECT_EQ(Call("OVHL_GetCurrentPos", {Call("OVHL_GetNavigateListNo", {context})}), 2);
  // Forward past the end has no neighbour.
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {0, 0, 0, 0x80000008, context}), 0);
  // A jump kept out of the history goes under a context of its own.
  g_answer = 1;
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {Text("/tmp/c.omd"), 0, 0, 16, context}), 1);
  EXPECT_EQ(Count(context), 3);
  EXPECT_NE(g_delivered.back(), std::to_string(context) + "//tmp/c.omd");
  // A target with a quote is never handed on.
  const std::size_t delivered = g_delivered.size();
  EXPECT_EQ(Call("OVHL_NavigateToStringReference", {Text("/tmp/d\".omd"), 0, 0, 0, context}), 0);
  EXPECT_EQ(g_delivered.size(), delivered);
  EXPECT_EQ(Count(context), 3);
}

TEST_F(HyperlinkLibraryTest, OptionDataStaysWithItsEntryAndAFileAddressIsItsLocalPath) {
  const std::uint32_t context = NewContext();
  const std::intptr_t list = Call("OVHL_GetNavigateListNo", {context});
  Call("OVHL_Add", {Text("file:///tmp/%E7%94%B2.omd"), 0, Text(""), context});
  std::uint8_t option[kHyperlinkOptionBytes];
  for (std::size_t i = 0; i < sizeof option; ++i) option[i] = static_cast<std::uint8_t>(i + 1);
  EXPECT_EQ(Call("OVHL_SetOptionData", {list, 0, reinterpret_cast<std::intptr_t>(option)}), 1);
  std::uint8_t back[kHyperlinkOptionBytes] = {};
  EXPECT_EQ(Call("OVHL_GetOptionData", {list, 0, reinterpret_cast<std::intptr_t>(back), 16}), 0);  // too small
  EXPECT_EQ(Call("OVHL_GetOptionData", {list, 0, reinterpret_cast<std::intptr_t>(back), 32}), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 32), std::string(reinterpret_cast<char*>(option), 32));
  EXPECT_EQ(Call("OVHL_GetOptionData", {list, 1, reinterpret_cast<std::intptr_t>(back), 32}), 0);
  // The local path names the same page ("甲" in Shift-JIS).
  EXPECT_EQ(Call("OVHL_IsCurrent", {context, Text("/tmp/\x8D\x62.omd"), 0, 0}), 1);
  EXPECT_EQ(Call("OVHL_IsCurrent", {context, Text("/tmp/b.omd"), 0, 0}), 0);
  EXPECT_EQ(Call("OVHL_DeleteBrowseContext", {context}), 1);
  EXPECT_EQ(Call("OVHL_IsBrowseContext", {context}), 0);
  EXPECT_EQ(Call("OVHL_DeleteBrowseContext", {context}), 0);
}

}  // namespace
}  // namespace mavo::platform
