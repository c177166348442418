// The postcard tools as the window's activation shows them for the
// document's auto-layout status, the printed notice handed to the host's
// handler, the menu name widened, and the save question a document's
// report part spares.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"
#include "platform/macro/uvra_object.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// show(mode): the routine the window's activation (mode 1) and the document
// load (mode 2) run; the activation itself needs rooms not built here.
class ScriptPostcardReport : public ElementScriptTest {
 protected:
  std::string RunShowing(const std::string& body) {
    static void (*show)(std::int32_t) = nullptr;
    if (!library_.Find(show, "_ZN4mavo7mavolib19ShowPostcardToolBoxEi")) ADD_FAILURE() << "no postcard routine";
    return RunElementsWith(body, [](lua_State* L) {
      lua_register(L, "show", [](lua_State* S) -> int {
        try {
          show(static_cast<std::int32_t>(luaL_checkinteger(S, 1)));
        } catch (...) {
          return luaL_error(S, "the postcard routine raised");
        }
        return 0;
      });
    });
  }
};

// tools(): what the postcard system library was asked since the last call,
// and the message boxes shown.
constexpr char kPostcardHelpers[] = R"LUA(
function tools()
  local t = {}
  for line in journal():gmatch('[^|]+') do
    if line:find('PC_', 1, true) or line:find('GetPcard', 1, true) or line:find('OpenPCProj', 1, true) then
      t[#t + 1] = line
    end
  end
  local b = boxes()
  return table.concat(t, ',') .. (b ~= '' and ('!' .. b) or '')
end
)LUA";

struct ToolBoxCase {
  const char* what;
  int status;
  const char* installed;  // PCARD_INSTALLED, PCARD_PROJECT
  const char* expected;   // the tools asked and the status enable after
};

class ScriptPostcardToolBox : public ScriptPostcardReport, public ::testing::WithParamInterface<ToolBoxCase> {};

TEST_P(ScriptPostcardToolBox, TheLoadedDocumentsStatusChoosesTheToolBoxForm) {
  const ToolBoxCase& c = GetParam();
  const std::string out = RunShowing(std::string(kPostcardHelpers) + c.installed + "\n" +
                                     "doc.AutoLayoutAreas.Status = " + std::to_string(c.status) + R"LUA(
tools()
show(2)
out(tools(), doc.AutoLayoutAreas.StatusEnable)
)LUA");
  EXPECT_EQ(out, std::string(c.expected) + "\n") << c.what;
}

constexpr char kInstalled[] = "PCARD_INSTALLED = true";
constexpr char kLoader[] = "GetPcardInstallerInfo,OpenPCProjFile";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptPostcardToolBox,
    ::testing::Values(
        ToolBoxCase{"17-31 form 1", 17, kInstalled, "GetPcardInstallerInfo,OpenPCProjFile,PC_DisplayToolBox 1\t1"},
        ToolBoxCase{"33-47 form 2", 47, kInstalled, "GetPcardInstallerInfo,OpenPCProjFile,PC_DisplayToolBox 2\t1"},
        ToolBoxCase{"32 shows nothing", 32, kInstalled, "GetPcardInstallerInfo,OpenPCProjFile\t1"},
        ToolBoxCase{"1-16 show nothing", 16, kInstalled, "GetPcardInstallerInfo,OpenPCProjFile\t1"},
        // Without the installer or the project the message comes and the
        // status is switched off.
        ToolBoxCase{"not installed", 20, "PCARD_INSTALLED = false",
                    "GetPcardInstallerInfo!はがきの道具を使う準備ができていません。\t0"},
        ToolBoxCase{"no project", 20, "PCARD_INSTALLED = true; PCARD_PROJECT = false",
                    "GetPcardInstallerInfo,OpenPCProjFile!はがきの道具を使う準備ができていません。\t0"},
        ToolBoxCase{"not a postcard", 0, kInstalled, "\t1"}));

// A document that is no postcard shows the open "POSTCARD" project's tool
// box, form 0, after its window is activated (not after a load).
TEST_F(ScriptPostcardReport, ANonPostcardDocumentShowsTheOpenPostcardProjectsToolBox) {
  const std::string out = RunShowing(std::string(kPostcardHelpers) + R"LUA(
-- The open postcard project's own function.
function PC_DisplayToolBox(form) HostJournal(); journal_note = form end
local other = Projects:Add('OTHER'); other:SaveAs(FOLDER .. '/other.prj')
local p = Projects:Add('POSTCARD'); p:SaveAs(FOLDER .. '/postcard.prj')
local o1 = Projects:Open(FOLDER .. '/other.prj', 1)
local o2 = Projects:Open(FOLDER .. '/postcard.prj', 1)
show(2)
out(journal_note)
show(1)
out(journal_note)
o1:Close(); o2:Close()
)LUA");
  EXPECT_EQ(out, "nil\n0\n");
}

// The host's handler hears of a printed postcard only for statuses 17-31.
TEST_F(ScriptPostcardReport, OnlyAFirstFormPostcardIsToldAsPrinted) {
  const std::string out = RunElements(R"LUA(
local heard = {}
function Event_xovPostCardPrinted(flag) heard[#heard + 1] = tostring(flag) end
for _, s in ipairs({16, 17, 31, 32, 40}) do
  doc.AutoLayoutAreas.Status = s
  ONXOVPOSTCARDPRINTED(false)
  heard[#heard + 1] = s
end
out(table.concat(heard, ','))
)LUA");
  EXPECT_EQ(out, "16,true,17,true,31,32,40\n");
}

// The part before the first "(" with half-width katakana widened, a voiced
// or semi-voiced mark joined to its letter.
TEST_F(ScriptPostcardReport, HanToZenWidensTheNameBeforeItsParenthesis) {
  const std::string out = RunElements(R"LUA(
out(HANTOZEN('ﾃｷｽﾄ(T)'), HANTOZEN('ｶﾞｲﾄﾞ'), HANTOZEN('ﾊﾟﾚｯﾄ(ﾊﾟ)'), HANTOZEN('Album'), HANTOZEN('(x)'))
)LUA");
  EXPECT_EQ(out, "テキスト\tガイド\tパレット\tAlbum\t\n");
}

// The report part's flag 4 spares the question; without flags it is asked.
TEST_F(ScriptPostcardReport, TheReportFlagsBit4SparesTheSaveQuestion) {
  bool (*setTarget)(std::uint32_t, const std::u16string&, std::int32_t) = nullptr;
  ASSERT_TRUE(library_.Find(setTarget,
                            "_ZN4mavo7mavolib23SetDocumentReportTargetEjRKNSt7__cxx1112basic_stringIDsSt11char_"
                            "traitsIDsESaIDsEEEi"));
  static platform::IUvraObject* (*global)(const char16_t*) = nullptr;
  static std::int32_t (*needed)(platform::IUvraObject*) = nullptr;
  static bool (*target)(std::uint32_t, const std::u16string&, std::int32_t) = nullptr;
  target = setTarget;
  ASSERT_TRUE(library_.Find(global, "_ZN4mavo7mavolib15GetGlobalObjectEPKDs"));
  ASSERT_TRUE(library_.Find(needed, "_ZN4mavo7mavolib20IsSaveQuestionNeededEPNS_8platform11IUvraObjectE"));
  const std::string out = RunElementsWith(R"LUA(
out(ask(0), ask(4), ask(8), ask(12), ask(1))
)LUA",
                                          [](lua_State* L) {
                                            lua_register(L, "ask", [](lua_State* S) -> int {
                                              const auto flags = static_cast<std::uint32_t>(luaL_checkinteger(S, 1));
                                              static_cast<void>(target(flags, u"報告先", 1));
                                              platform::IUvraObject* window = global(u"Window");
                                              const std::int32_t answer = needed(window);
                                              if (window) window->Release();
                                              lua_pushinteger(S, answer);
                                              return 1;
                                            });
                                          });
  EXPECT_EQ(out, "1\t0\t1\t0\t1\n");
}

// A saved edit-tool document goes to the registration library with its edit
// parameter behind "/OvEditParm/", the second text and the file name. The
// script's CreateObject stands for the engine's, which knows the library.
TEST_F(ScriptPostcardReport, ASavedEditToolDocumentIsRegisteredWithItsParameter) {
  static void (*registerDocument)(const std::u16string&, const std::u16string&, const std::u16string&) = nullptr;
  ASSERT_TRUE(library_.Find(registerDocument,
                            "_ZN4mavo7mavolib24RegisterBrimwaveDocumentERKNSt7__cxx1112basic_stringIDsSt11char_"
                            "traitsIDsESaIDsEEES8_S8_"));
  const std::string out = RunElementsWith(R"LUA(
function CreateObject(progId) return MacroEngine:CreateObject(progId) end
journal()
register()
local t = {}
for line in journal():gmatch('[^|]+') do if line:find('Brimwave', 1, true) or line:find('BW_', 1, true) then t[#t + 1] = line end end
out(table.concat(t, ','))
)LUA",
                                          [](lua_State* L) {
                                            lua_register(L, "register", [](lua_State*) -> int {
                                              registerDocument(u"p=1", u"題名", u"/tmp/文書.omd");
                                              return 0;
                                            });
                                          });
  EXPECT_EQ(out, "MacroEngine.CreateObject OV.BrimwaveLibrary.1,BW_AddDocument(/OvEditParm/p=1,題名,/tmp/文書.omd)\n");
}

}  // namespace
}  // namespace mavo::host
