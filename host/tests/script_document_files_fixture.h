#pragma once
// Document files opened, checked and loaded through the function library as
// `mavo script` runs them: the shell's unbuilt rooms and the load's (recent
// files, captions, the stored search text, the tool box) stood in for by
// recorders that calls() reads, the document utility and the document-file
// object registered, message boxes answered from the queue (answer(i, ...)
// queues the buttons pressed, by position), and documents of the control's
// own save given a password or another creator and version by
// protect(path, pw) and setVersion(path, n[, creator]); forgetInstalled()
// lets the installed components be read again; setEditTool(bits) sets the
// command line's edit-tool options.

#include <dlfcn.h>
#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/tests/script_shell_fixture.h"
#include "macro-library/files/load_services.h"
#include "platform/com/module_loader.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/document_utility/document_utility.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/password_check.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"

namespace mavo::host::testing {

// text([doc]): the (current) document's text, paragraphs joined by '/'; shown():
// the first lines of the boxes shown since the last call, joined by '|';
// msg(n): the first line of message n; plain(s): s with the folder as F; save(path, text): a new window's
// document of that text saved at path, the file let go and the window closed.
inline constexpr char kDocumentFileHelpers[] =
    "local function text(d)\n"
    "  d = d or Document\n"
    "  d.Edit:SelectAll(1, false)\n"
    "  local r = d.Ranges:Add()\n"
    "  local s = r and table.concat(r:GetString(5), '/') or '<no range>'\n"
    "  d.Ranges:Release(2)\n"
    "  return s\n"
    "end\n"
    "local seenBoxes = 0\n"
    "local function shown()\n"
    "  local lines = {}\n"
    "  for line in HostJournal():gmatch('[^\\n]+') do\n"
    "    local c = line:match('^Msg%a+%.Static1%.Caption=(.*)$')\n"
    "    if c then lines[#lines + 1] = c end\n"
    "  end\n"
    "  local t = {}\n"
    "  for i = seenBoxes + 1, #lines do t[#t + 1] = lines[i] end\n"
    "  seenBoxes = #lines\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function msg(n) return ERRORMESSAGE(n).Message[1] end\n"
    "local function plain(s) return (s:gsub(FOLDER:gsub('%p', '%%%0'), 'F')) end\n"
    "local function save(path, body, ...)\n"
    "  local w = Windows:New('OV.MavoCtrl.1')\n"
    "  w.Document.Edit:Insert(body)\n"
    "  local r = w.Document:SaveAs(path, nil, nil, nil, ...)\n"
    "  w.Document:Close()\n"
    "  w:Close()\n"
    "  return r\n"
    "end\n";

// The recorder dialog's lines (rec(): what was recorded since the last call).
inline constexpr char kRecorderHelpers[] =
    "local recorder = MacroEngine:CreateObject('OV.MavoMacRec.1')\n"
    "local editor = Dialogs:Add('RECMACRO'):GetControls('TextEditor1')\n"
    "local recSeen = 0\n"
    "local function rec()\n"
    "  local t, n = {}, 0\n"
    "  for l in editor.Text:gmatch('[^\\n]+') do n = n + 1 if n > recSeen then t[#t + 1] = l end end\n"
    "  recSeen = n\n"
    "  return table.concat(t, '|')\n"
    "end\n";

// The library's file operations let go of their list, objects and sent
// files, as its shutdown does: each case starts anew.
inline void ResetFileOperations() {
  void* library = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr);
  auto* reset = reinterpret_cast<void (*)()>(::dlsym(library, "_ZN4mavo7mavolib27ResetFileOperationsForTestsEv"));
  ASSERT_NE(reset, nullptr);
  reset();
  ::dlclose(library);
}

class DocumentFilesTest : public ShellScriptTest {
 protected:
  void SetUp() override {
    ShellScriptTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/" + platform::docutil::kModuleFileName),
              platform::S_OK);
    platform::ResetMessageBoxesForTests();
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr);
    auto* find = reinterpret_cast<decltype(&mavolib::LoadServices)>(::dlsym(handle_, "_ZN4mavo7mavolib12LoadServicesEv"));
    ASSERT_NE(find, nullptr);
    slots_ = &find();
    bound_ = *slots_;
    // The installed components are read once per library: each test reads them anew.
    forgetInstalled_ = reinterpret_cast<void (*)()>(::dlsym(handle_, "_ZN4mavo7mavolib25ForgetInstalledComponentsEv"));
    ASSERT_NE(forgetInstalled_, nullptr);
    forgetInstalled_();
    using shell_stubs::N;
    using shell_stubs::Note;
    slots_->addRecentFile = [](const platform::MacroValueRecord& d) {
      std::string shown;
      if (platform::MacroTypeOf(d.tag) == platform::kMacroArray) {
        platform::MacroArrayVisit(d, [&](std::int32_t i, std::u16string_view, const platform::MacroValueRecord& e) {
          shown += (shown.empty() ? "" : ",") + std::to_string(i) + "=" + platform::Utf16ToUtf8(HostText(e));
        });
      } else {
        shown = platform::Utf16ToUtf8(HostText(d));
      }
      Note("AddRecentFile(" + shown + ")");
    };
    slots_->setDocumentWindowCaption = [](const std::u16string& name, bool numbered) {
      Note("SetDocumentWindowCaption(" + platform::Utf16ToUtf8(name) + "," + N(numbered) + ")");
    };
    slots_->jumpToStoredText = [](std::int32_t r) { Note("JumpToStoredText(" + N(r) + ")"); };
    slots_->closeDialUpConnections = [] { Note("CloseDialUpConnections"); };
    slots_->refreshPostcardToolBox = [](std::int32_t k) { Note("RefreshPostcardToolBox(" + N(k) + ")"); };
    slots_->showDocumentNameInToolBox = [] { Note("ShowDocumentNameInToolBox"); };
    slots_->refreshHyperlinkButtons = [] { Note("RefreshHyperlinkButtons"); };
    slots_->deleteExtraPanes = []() -> std::int32_t {
      Note("DeleteExtraPanes");
      return 0;
    };
  }
  void TearDown() override {
    if (slots_) *slots_ = bound_;
    if (handle_) ::dlclose(handle_);
    platform::ResetMessageBoxesForTests();
    ShellScriptTest::TearDown();
  }

  // The recent files, the window captions, the jump to the stored text and
  // the dial-up step as the library builds them, where the load tests record
  // the calls instead.
  void UseBuiltFollowUps() {
    slots_->addRecentFile = bound_.addRecentFile;
    slots_->setDocumentWindowCaption = bound_.setDocumentWindowCaption;
    slots_->jumpToStoredText = bound_.jumpToStoredText;
    slots_->closeDialUpConnections = bound_.closeDialUpConnections;
  }

  std::string RunDocs(const std::string& body) {
    docsCurrent_ = this;
    return Run("FOLDER = '" + Folder() + "'\n" + std::string(kMacroScriptHelpers) + kDocumentFileHelpers + body,
               "documents", [](lua_State* L) {
                 lua_register(L, "calls", [](lua_State* S) {
                   std::string all;
                   for (const std::string& c : shell_stubs::Calls()) all += (all.empty() ? "" : "|") + c;
                   shell_stubs::Calls().clear();
                   lua_pushstring(S, all.c_str());
                   return 1;
                 });
                 // setEditTool(bits): the command line's edit-tool options, as a start gives them.
                 lua_register(L, "setEditTool", [](lua_State* S) {
                   docsCurrent_->hooks_.startValues().editToolMode = static_cast<std::int32_t>(luaL_checkinteger(S, 1));
                   return 0;
                 });
                 lua_register(L, "forgetInstalled", [](lua_State*) {
                   forgetInstalled_();
                   return 0;
                 });
                 lua_register(L, "answer", [](lua_State* S) {
                   for (int i = 1; i <= lua_gettop(S); ++i) {
                     platform::QueueMessageBoxAnswer(static_cast<int>(luaL_checkinteger(S, i)));
                   }
                   return 0;
                 });
                 lua_register(L, "protect", [](lua_State* S) {
                   const std::string path = luaL_checkstring(S, 1);
                   const std::string password = luaL_checkstring(S, 2);
                   lua_pushboolean(S, EditProperties(path, [&](platform::FileProperties& p) {
                     platform::ProtectWithPassword(p, platform::Utf8ToUtf16(password));
                   }));
                   return 1;
                 });
                 lua_register(L, "setVersion", [](lua_State* S) {
                   const std::string path = luaL_checkstring(S, 1);
                   const auto version = static_cast<std::int32_t>(luaL_checkinteger(S, 2));
                   const std::string creator = luaL_optstring(S, 3, "OV Mavo");
                   lua_pushboolean(S, EditProperties(path, [&](platform::FileProperties& p) {
                     p.SetString(0x10000020, platform::Utf8ToUtf16(creator));
                     p.SetInt(0x10000021, version);
                   }));
                   return 1;
                 });
                 if (extraGlobals_) extraGlobals_(L);
               });
  }
  // A derived fixture's own script globals, added after these.
  static inline void (*extraGlobals_)(lua_State*) = nullptr;

  // The properties of the compound file at path changed and written back.
  template <typename Change>
  static bool EditProperties(const std::string& path, Change change) {
    std::shared_ptr<platform::Storage> root;
    if (platform::Failed(platform::OpenCompoundFile(
            path, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_TRANSACTED, &root)) ||
        !root) {
      return false;
    }
    platform::FileProperties props;
    static_cast<void>(props.Read(*root));  // none yet is an empty set
    change(props);
    return platform::Succeeded(props.Write(*root)) && platform::Succeeded(root->Commit());
  }

 private:
  static inline DocumentFilesTest* docsCurrent_ = nullptr;
  static inline void (*forgetInstalled_)() = nullptr;
  void* handle_ = nullptr;
  mavolib::LoadServiceSlots* slots_ = nullptr;
  mavolib::LoadServiceSlots bound_;
};

}  // namespace mavo::host::testing
