// The merge dialogs' look into a calculation file by name through `mavo
// script`: the outside calculation library is a test image registered under
// its file name (its pairs are the file's element names with their kinds,
// its range check finds an element of the name), bound on first use from an
// absolute path, freed with the library object; a protected file is read
// only with its password.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/tests/script_designation_fixture.h"
#include "platform/makers/maker_library.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/password_check.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::host {
namespace {

using testing::DesignationScriptTest;

int gCalls = 0;
std::vector<std::uint16_t> gBuffer;

// The file's own elements (not its properties), by name.
std::vector<platform::ElementStat> Elements(std::intptr_t handle) {
  std::vector<platform::ElementStat> all;
  static_cast<void>(reinterpret_cast<platform::Storage*>(handle)->EnumElements(&all));
  std::erase_if(all, [](const platform::ElementStat& e) { return !e.name.empty() && e.name[0] < u' '; });
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return all;
}

std::intptr_t ListUp(const std::intptr_t* a, std::size_t) {
  ++gCalls;
  gBuffer.clear();
  const auto all = Elements(a[0]);
  gBuffer.push_back(static_cast<std::uint16_t>(all.size()));
  std::u16string texts;
  for (const auto& e : all) {
    const std::u16string kind = e.type == platform::ElementType::Stream ? u"stream" : u"storage";
    gBuffer.push_back(static_cast<std::uint16_t>(e.name.size()));
    gBuffer.push_back(static_cast<std::uint16_t>(kind.size()));
    texts += e.name + kind;
  }
  for (char16_t c : texts) gBuffer.push_back(c);
  *reinterpret_cast<const std::uint16_t**>(a[1]) = gBuffer.data();
  *reinterpret_cast<std::size_t*>(a[2]) = gBuffer.size();
  return static_cast<std::intptr_t>(all.size());
}

std::intptr_t FreeList(const std::intptr_t* a, std::size_t) {
  ++gCalls;
  return reinterpret_cast<const std::uint16_t*>(a[0]) == gBuffer.data() ? 0 : -1;
}

std::intptr_t CheckRange(const std::intptr_t* a, std::size_t) {
  ++gCalls;
  const std::u16string range(reinterpret_cast<const char16_t*>(a[1]));
  const auto all = Elements(a[0]);
  for (const auto& e : all) {
    if (e.name == range) {
      *reinterpret_cast<std::int32_t*>(a[2]) = static_cast<std::int32_t>(e.size);
      return 1;
    }
  }
  return -2;
}

constexpr platform::MakerExport kCalcExports[] = {
    {"QCXCALC_ListUpNamePair", &ListUp},
    {"QCXCALC_FreeListUpNamePair", &FreeList},
    {"QCXCALC_CheckRangeString", &CheckRange},
};
constexpr platform::MakerLibraryImage kCalcImage{"qcxcalc.dll", kCalcExports};

// pairs(t): the pairs from the lower bound, element 0 and 1 each.
constexpr char kCalcPrelude[] = R"LUA(
function pairsOf(t)
  if t == nil then return 'nil' end
  local s = {}
  for i = 1, #t do s[#s + 1] = tostring(t[i][0]) .. '=' .. tostring(t[i][1]) end
  return table.concat(s, ',')
end
function check(t) return t[1] .. ',' .. t[2] end
)LUA";

class ScriptCalculationNames : public DesignationScriptTest {
 protected:
  void TearDown() override {
    static_cast<void>(platform::UnregisterMakerLibrary(kCalcImage.fileName));
    DesignationScriptTest::TearDown();
  }
  // A calculation file with two streams ("売上" of 6 bytes, "Cost" of 2),
  // protected by the password when one is given.
  std::string MakeFile(const char* name, std::u16string_view password = {}) {
    const std::string path = Folder() + "/" + name;
    std::shared_ptr<platform::Storage> root;
    EXPECT_EQ(platform::CreateCompoundFile(path, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_CREATE, &root),
              platform::S_OK);
    for (const auto& [stream, size] : {std::pair<std::u16string, std::uint32_t>{u"売上", 6}, {u"Cost", 2}}) {
      std::shared_ptr<platform::Stream> s;
      EXPECT_EQ(root->CreateStream(stream, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &s), platform::S_OK);
      const std::string bytes(size, 'x');
      EXPECT_EQ(s->Write(bytes.data(), size), platform::S_OK);
    }
    if (!password.empty()) {
      platform::FileProperties props;
      platform::ProtectWithPassword(props, password);
      EXPECT_EQ(props.Write(*root), platform::S_OK);
    }
    EXPECT_EQ(root->Commit(), platform::S_OK);
    return path;
  }
  // The script may register the test image: register_calc().
  std::string RunCalc(const std::string& body) {
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(testing::kMacroScriptHelpers) +
                   std::string(testing::kPageSetupArguments) + testing::kDesignationPrelude + kCalcPrelude + body,
               "editcommands", [](lua_State* L) {
                 lua_pushcfunction(L, [](lua_State* l) {
                   lua_pushboolean(l, platform::RegisterMakerLibrary(kCalcImage));
                   return 1;
                 });
                 lua_setglobal(L, "register_calc");
                 lua_pushcfunction(L, [](lua_State* l) {
                   lua_pushinteger(l, static_cast<lua_Integer>(platform::LoadedMakerLibraryCount()));
                   return 1;
                 });
                 lua_setglobal(L, "maker_libraries");
               });
  }
};

TEST_F(ScriptCalculationNames, WithoutTheLibraryNothingIsCalledAndALaterCallLoadsIt) {
  const std::string plain = MakeFile("plain.ocl");
  gCalls = 0;
  const std::size_t loaded = platform::LoadedMakerLibraryCount();
  const std::string out = RunCalc("F = '" + plain + "'\n" +
                                  "out(pairsOf(XOVMRGCALCGETRANGEDATA(F, '')), check(XOVMRGCALCCHECKRANGE(F, '', 'Cost')))\n"
                                  "out(register_calc())\n"
                                  "out(pairsOf(XOVMRGCALCGETRANGEDATA(F, '')))\n"
                                  "out(check(XOVMRGCALCCHECKRANGE(F, '', 'Cost')), check(XOVMRGCALCCHECKRANGE(F, '', '売上')),"
                                  " check(XOVMRGCALCCHECKRANGE(F, '', 'none')))\n"
                                  "out(pairsOf(XOVMRGCALCGETRANGEDATA(F .. '.missing', '')), "
                                  "check(XOVMRGCALCCHECKRANGE(F .. '.missing', '', 'Cost')))\n"
                                  "out(maker_libraries())\n");
  EXPECT_EQ(out, "nil\t-1,0\ntrue\nCost=stream,売上=stream\n1,2\t1,6\t-2,0\nnil\t-3,0\n" +
                     std::to_string(loaded + 1) + "\n");
  // Nothing was called before the image was there; then list, free and
  // three checks.
  EXPECT_EQ(gCalls, 5);
  // Loaded once, and freed when the job's library object went.
  EXPECT_EQ(platform::LoadedMakerLibraryCount(), loaded);
}

// Each row: the password given and what the two functions answer.
TEST_F(ScriptCalculationNames, AProtectedFileIsReadOnlyWithItsPassword) {
  const std::string locked = MakeFile("locked.ocl", u"秘密pw");
  const struct {
    const char* password;
    const char* answer;
  } cases[] = {
      {"", "nil\t-3,0"},
      {"wrong", "nil\t-3,0"},
      {"秘密PW", "nil\t-3,0"},
      {"秘密pw", "Cost=stream,売上=stream\t1,2"},
  };
  std::string body = "F = '" + locked + "'\nregister_calc()\n";
  std::string expected;
  for (const auto& c : cases) {
    body += std::string("out(pairsOf(XOVMRGCALCGETRANGEDATA(F, '") + c.password + "')), check(XOVMRGCALCCHECKRANGE(F, '" +
            c.password + "', 'Cost')))\n";
    expected += std::string(c.answer) + "\n";
  }
  EXPECT_EQ(RunCalc(body), expected);
}

// A configured folder that is no absolute path is never searched: the
// library comes from the program folder.
TEST_F(ScriptCalculationNames, TheLibraryLoadsByAnAbsolutePathOnly) {
  const std::string plain = MakeFile("plain.ocl");
  const std::string out = RunCalc("F = '" + plain + "'\nregister_calc()\n" +
                                  "local key = 'HKEY_LOCAL_MACHINE\\\\Software\\\\Orvane\\\\Common\\\\SETUP\\\\Folder'\n"
                                  "Registry:OVRegSetAArray(key, {[key] = {Ovlib32 = 'lib'}})\n"
                                  "out(check(XOVMRGCALCCHECKRANGE(F, '', 'Cost')))\n"
                                  "Registry:OVRegSetAArray(key, {[key] = {Ovlib32 = '" + Folder() + "/lib'}})\n"
                                  "out(check(XOVMRGCALCCHECKRANGE(F, '', 'Cost')))\n");
  // Once loaded it stays: the folder is read at the first load only.
  EXPECT_EQ(out, "1,2\n1,2\n");
}

}  // namespace
}  // namespace mavo::host
