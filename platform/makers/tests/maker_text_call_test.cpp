// A converter a document's data goes through is bound from the program folder
// by an absolute path for the one call, and its input buffer is bounded.

#include "platform/makers/maker_text_call.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/com/module_loader.h"
#include "platform/makers/maker_library.h"

namespace mavo::platform {
namespace {

MakerLibraryHandle g_expected = 0;
std::string g_path;
std::string g_seen;

std::intptr_t Echo(const std::intptr_t* args, std::size_t count) {
  g_path = MakerLibraryPath(g_expected);
  g_seen = reinterpret_cast<const char*>(args[count - 1]);
  auto* out = static_cast<char*>(std::malloc(3));
  std::memcpy(out, "ok", 3);
  return reinterpret_cast<std::intptr_t>(out);
}
constexpr MakerExport kExports[] = {{"#20", Echo}};
constexpr MakerLibraryImage kLibrary{"TESTCONV.DLL", kExports};

TEST(MakerTextCallTest, TheLibraryComesFromTheProgramFolderForTheOneCall) {
  ASSERT_TRUE(RegisterMakerLibrary(kLibrary));
  // Bare or relative names never reach a library.
  EXPECT_EQ(LoadMakerLibrary("TESTCONV.DLL"), 0u);
  EXPECT_EQ(LoadMakerLibrary("./TESTCONV.DLL"), 0u);
  // Handles count up: the call's own is the next one.
  const MakerLibraryHandle probe = LoadMakerLibrary("/probe/TESTCONV.DLL");
  ASSERT_NE(probe, 0u);
  ASSERT_TRUE(FreeMakerLibrary(probe));
  g_expected = probe + 1;
  const std::size_t loaded = LoadedMakerLibraryCount();

  const std::optional<std::string> answer = CallMakerTextExport("TESTCONV.DLL", "#20", {}, "abcdef", 4);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, "ok");
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  if (folder.back() != '/') folder += '/';
  EXPECT_EQ(g_path, folder + "TESTCONV.DLL");
  EXPECT_EQ(g_seen, "abc") << "the text cut to the buffer, with its zero";
  EXPECT_EQ(LoadedMakerLibraryCount(), loaded) << "freed after the call";

  // A missing export or library answers nothing.
  EXPECT_FALSE(CallMakerTextExport("TESTCONV.DLL", "#21", {}, "x", 8).has_value());
  EXPECT_FALSE(CallMakerTextExport("OTHER.DLL", "#20", {}, "x", 8).has_value());
  EXPECT_TRUE(UnregisterMakerLibrary("TESTCONV.DLL"));
}

}  // namespace
}  // namespace mavo::platform
