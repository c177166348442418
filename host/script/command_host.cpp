/*
 * Stands in for the host's command side in tests: a status object that answers questions about a
 * table of commands, a command set, key assignments, menu and tool bars, and two file functions.
 * One State holds the table, the queues and the objects; the closures installed on script objects
 * point back to it, so it must outlive their calls. A test first prepares answers through set-up
 * methods, the script then calls the ordinary members, and the calls that matter are read back
 * from the shared journal.
 */
#include "host/script/command_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/script/bar_trees.h"
#include "host/script/host_object.h"
#include "host/script/journal_text.h"
#include "host/script/project_files.h"
#include "host/script/system_project_fixture.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"

namespace mavo::host {

using namespace platform;

namespace {

// Values of the second argument that Named reads; it also takes 1, for a control name.
constexpr std::int32_t kCodeByName = 2;
constexpr std::int32_t kCodeById = 3;

// The closure keeps its own copy of the text, so the caller's string may go.
HostObject::Body Constant(std::u16string text) {
  return [text](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, text); };
}

// One command of the status object's table.
struct Command {
  // The identifier is what the grey-out queue and macroNumbers store, so those refer to a command
  // without pointing into the table.
  std::int32_t id;
  std::u16string name, display, control, caption, help;
  std::int32_t helpContext;
  std::u16string hint;
  std::int32_t kind, toggle, width, height;  // the tool-box data T, S, W, H
  std::u16string library;
  // The status is the answer for a command that is not queued; queueing never changes it.
  std::int32_t status, checked;
  std::u16string guidance;
};

// The fixture's commands: a few of each kind the library's functions name.
std::vector<Command> FixtureCommands() {
  // The rows are filled by position, so a field added to or moved in Command must be matched in
  // each row here and in DefineCommand.
  return {
      {10, u"Copy", u"コピー", u"TB_Copy", u"コピー(&C)", u"範囲をコピーします", 1010, u"コピー", 1, 0, 24, 22, u"",
       1, 0, u"コピーする範囲を指定してください"},
      {20, u"Paste", u"貼り付け", u"TB_Paste", u"貼り付け(&P)", u"貼り付けます", 1020, u"貼り付け", 1, 0, 24, 22, u"",
       1, 0, u"貼り付けます"},
      {193, u"FileOpen", u"開く", u"TB_Open", u"開く(&O)...", u"文書を開きます", 1193, u"開く", 1, 0, 24, 22, u"",
       1, 0, u"開く文書を選んでください"},
      {209, u"MacroDebug", u"マクロデバッグ", u"TB_Debug", u"デバッグ(&D)", u"マクロをデバッグします", 1209, u"デバッグ",
       1, 0, 24, 22, u"Macro", 1, 0, u""},
      {649, u"SystemMacro", u"システムマクロ", u"TB_SMac", u"システムマクロ", u"システムマクロを実行します", 1649,
       u"システムマクロ", 1, 0, 24, 22, u"Macro", 1, 0, u""},
      {700, u"MacroRecord", u"ﾏｸﾛ記録開始/終了", u"TB_Record", u"マクロ記録(&R)", u"マクロを記録します", 1700,
       u"記録", 2, 1, 24, 22, u"", 1, 0, u""},
      {701, u"Repeat", u"繰り返し", u"TB_Repeat", u"繰り返し(&A)", u"直前の操作を繰り返します", 1701, u"繰り返し", 1, 0,
       24, 22, u"", 1, 0, u""},
      {702, u"EscMenu", u"ESCﾒﾆｭｰ", u"TB_Esc", u"ESCメニュー", u"ESCメニューを開きます", 1702, u"ESC", 1, 0, 24, 22,
       u"", 1, 0, u""},
      {802, u"DocButtonRun", u"文書ﾎﾞﾀﾝ実行", u"TB_DocRun", u"文書ボタン実行", u"文書ボタンを実行します", 1802,
       u"文書ボタン", 1, 0, 24, 22, u"", 1, 0, u""},
      {803, u"DocButtonChange", u"文書ﾎﾞﾀﾝ割付変更", u"TB_DocChange", u"文書ボタン割付変更", u"文書ボタンの割付を変えます",
       1803, u"割付変更", 1, 0, 24, 22, u"", 1, 0, u""},
      {801, u"DrawLine", u"直線", u"TB_Line", u"直線(&L)", u"直線を描きます", 1801, u"直線", 3, 1, 32, 32, u"Draw", 1, 1,
       u"始点を指定してください"},
  };
}

}  // namespace

// The data behind the script objects. Its closures capture this, so a State must stay at one
// address; CommandHost therefore keeps it behind a pointer.
struct CommandHost::State {
  // Borrowed from the creator of the host, whose vector must live as long as the State.
  std::vector<std::string>& journal;
  std::vector<Command> commands = FixtureCommands();
  std::set<std::int32_t> queue;
  // The statement each command records (GetMacroFuncNo), as the script set it.
  std::map<std::int32_t, std::int32_t> macroNumbers;
  // First the window's number, then the commands queued for it; the common queue above is not
  // touched by these.
  std::map<std::int32_t, std::set<std::int32_t>> windowQueues;
  // Names are stored in upper case, and an entry is used up by the call that raises.
  std::set<std::u16string> raising;  // members that raise at their next call
  // Found by exact text, so case matters here, unlike in the raising names.
  std::map<std::u16string, std::u16string> renames;
  bool menubarGrayoutOff = false;
  // The pair is key code and shift state, in that order.
  std::map<std::pair<std::int32_t, std::int32_t>, Held<HostObject>> keys;
  Held<HostObject> status, commandSet, toolBars, menuBars;

  // The members above are initialised before this body runs, so the closures made here find the
  // table and queues ready. The note captures this as well, which ties the bars' journalling to
  // the life of the State.
  explicit State(std::vector<std::string>& j) : journal(j) {
    MakeStatus();
    MakeCommandSet();
    const HostNote note = [this](std::string line) { Note(std::move(line)); };
    toolBars = MakeToolBars(note);
    menuBars = MakeMenuBars(note);
  }
  void Note(std::string line) { journal.push_back(std::move(line)); }

  // The pointer leads into the vector and holds only until DefineCommand appends a row, so callers
  // use it within one call and do not store it. With a duplicate identifier the earlier row wins;
  // the same goes for the other lookups.
  Command* ById(std::int32_t id) {
    for (Command& c : commands) {
      if (c.id == id) return &c;
    }
    return nullptr;
  }
  Command* ByName(const std::u16string& name) {
    for (Command& c : commands) {
      if (UvraSameName(c.name, name)) return &c;
    }
    return nullptr;
  }
  Command* ByDisplay(const std::u16string& display) {
    for (Command& c : commands) {
      // Display names are compared exactly, while command and control names go through the
      // engine's name comparison.
      if (c.display == display) return &c;
    }
    return nullptr;
  }
  Command* ByControl(const std::u16string& control) {
    for (Command& c : commands) {
      if (UvraSameName(c.control, control)) return &c;
    }
    return nullptr;
  }
  // (name, 2) or (identifier, 3); a name alone is a command name.
  Command* Named(const MacroArgFrame& args) {
    const MacroValueRecord& first = HostArg(args, 0);
    // ("MacroDebug"), ("MacroDebug", 2), ("TB_Debug", 1) and (209, 3) all find the same row. A
    // code other than 1 and 3 is read as a command name. Callers must expect null when nothing
    // matches.
    const std::int32_t code = args.count > 1 ? HostLong(HostArg(args, 1)) : kCodeByName;
    if (code == kCodeById) return ById(HostLong(first));
    if (code == 1) return ByControl(HostText(first));
    return ByName(HostText(first));
  }

  // Every member journals its call and raises when the test asked it to.
  void Member(const char16_t* name, std::function<void(MacroArgFrame&, MacroValueRecord&)> body) {
    // Both forms of the name are made once, at registration: the shown one for the journal, the
    // upper-case one to match what RaiseNext stores.
    const std::string shown = "MavoStatus." + Utf16ToUtf8(name);
    const std::u16string upper = [name] {
      std::u16string u(name);
      for (char16_t& c : u) c = UvraUpper(c);
      return u;
    }();
    // The closure holds copies of the strings and not the name pointer, which Learn takes from a
    // local string.
    status->AddMethod(name, [this, shown, upper, body](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      // Noted before the raise, so a call made to fail still appears in the journal.
      Note(shown + "(" + JournalArgs(args) + ")");
      // Erasing answers how many entries went, so the test and the removal are one step and the
      // following call succeeds again.
      if (raising.erase(upper)) MacroRaise(E_FAIL);
      body(args, r);
    });
  }

  void MakeStatus();
  void MakeCommandSet();
  Held<HostObject> MakeKey(std::u16string script, std::int32_t kind);
};

// Members added through Member are journalled and can be made to raise. Those added straight to
// the status object as methods are the test's set-up: they leave no journal line, so preparing a
// test does not disturb what it later compares.
void CommandHost::State::MakeStatus() {
  status = Make<HostObject>();
  const auto none = [](MacroArgFrame&, MacroValueRecord&) {};
  // These answer nothing; apart from a raise the test asked for, the journal line is their whole
  // effect.
  for (const char16_t* plain : {u"InitializeGrayoutLibrary", u"FreeGrayoutLibrary", u"OpenESCMenu", u"GrayoutMenubar",
                                u"InitializeMenubarCache", u"AddMenubarItem", u"InformDisplayFunctionKey",
                                u"InformActivate"}) {
    Member(plain, none);
  }
  // The container's names an embedded window is set up with, journalled.
  Member(u"SetHostNames", [this](MacroArgFrame& a, MacroValueRecord&) {
    // Member has already written the call itself, so one call leaves two lines.
    Note("MavoStatus.SetHostNames(" + JournalText(HostArg(a, 0)) + "," + JournalText(HostArg(a, 1)) + ")");
  });
  // A set and not a count: queueing a command twice is undone by a single reset.
  Member(u"SetGrayoutQueue", [this](MacroArgFrame& a, MacroValueRecord&) { queue.insert(HostLong(HostArg(a, 0))); });
  Member(u"ResetGrayoutQueue", [this](MacroArgFrame& a, MacroValueRecord&) { queue.erase(HostLong(HostArg(a, 0))); });
  Member(u"GetGrayoutQueue", [this](MacroArgFrame& a, MacroValueRecord& r) {
    SetHostLong(r, queue.count(HostLong(HostArg(a, 0))) ? 1 : 0);
  });
  Member(u"SetWindowGrayoutQueue", [this](MacroArgFrame& a, MacroValueRecord&) {
    windowQueues[HostLong(HostArg(a, 0))].insert(HostLong(HostArg(a, 1)));
  });
  Member(u"ResetWindowGrayoutQueue", [this](MacroArgFrame& a, MacroValueRecord&) {
    // A window not seen before gets an empty set here, so a reset without an earlier set is no
    // error.
    windowQueues[HostLong(HostArg(a, 0))].erase(HostLong(HostArg(a, 1)));
  });
  // A queued command reads disabled, and so does one the table lacks.
  Member(u"GetGrayoutStatus", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    // Command 10 reads 1 at the start, 0 after SetGrayoutQueue(10), and 1 again after
    // ResetGrayoutQueue(10), since its own status was kept.
    SetHostLong(r, !c || queue.count(c->id) ? 0 : c->status);
  });
  Member(u"GetCheckStatus", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    // An unknown command answers 2, the state that leaves a menu item's check alone.
    SetHostLong(r, c ? c->checked : 2);
  });
  Member(u"ConvertName", [this](MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string from = HostText(HostArg(a, 0));
    const std::int32_t code = HostLong(HostArg(a, 1));
    // Code 10 turns a control name into a command name, so ("TB_Copy", 10) gives "Copy"; other
    // codes start from the display name, so "貼り付け" gives "Paste". An unknown control name answers
    // an empty text, an unknown display name comes back unchanged.
    Command* c = code == 10 ? ByControl(from) : ByDisplay(from);
    SetHostText(r, c ? c->name : (code == 10 ? u"" : from));
  });
  Member(u"GetName", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = ById(HostLong(HostArg(a, 0)));
    // Without a second argument the command name is answered; 1 asks for the control name.
    const std::int32_t code = a.count > 1 ? HostLong(HostArg(a, 1)) : 2;
    SetHostText(r, !c ? u"" : code == 1 ? c->control : c->name);
  });
  // SetFocus(window handle): the keyboard focus goes to that window when it
  // is one; the journal says whether it was.
  Member(u"SetFocus", [this](MacroArgFrame& a, MacroValueRecord&) {
    const HWND window = HWND::FromParam(HostLong(HostArg(a, 0)));
    // Checked before the focus is moved, so a number that is no window changes nothing and is
    // journalled as "none".
    const bool there = IsWindow(window);
    if (there) static_cast<void>(platform::SetFocus(window));
    Note(std::string("MavoStatus.SetFocus ") + (there ? "window" : "none"));
  });
  Member(u"GetCommandID", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    SetHostLong(r, c ? c->id : 0);
  });
  Member(u"GetMenuCaption", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    SetHostText(r, c ? c->caption : u"");
  });
  Member(u"RenewMenuCaption", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    // For an unknown command the result is left untouched, whereas GetMenuCaption answers an empty
    // text.
    if (c) SetHostText(r, c->caption);
  });
  Member(u"RenewHelpText", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    if (c) SetHostText(r, c->help);
  });
  // A command by its name, else by its display name ("開く").
  Member(u"GetHelpText", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = a.count > 1 && HostLong(HostArg(a, 1)) == kCodeById ? ById(HostLong(HostArg(a, 0)))
                                                                     : ByName(HostText(HostArg(a, 0)));
    // Only a name gets this second try; an identifier that is not in the table stays unknown.
    if (!c && !(a.count > 1 && HostLong(HostArg(a, 1)) == kCodeById)) c = ByDisplay(HostText(HostArg(a, 0)));
    SetHostText(r, c ? c->help : u"");
  });
  // These three take (name, 2), (control name, 1) or (identifier, 3).
  Member(u"GetHelpContextID", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    SetHostLong(r, c ? c->helpContext : 0);
  });
  Member(u"GetToolHint", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    SetHostText(r, c ? c->hint : u"");
  });
  Member(u"GetToolboxControlData", [this](MacroArgFrame& a, MacroValueRecord& r) {
    // The control name has precedence over a command name of the same text.
    Command* c = ByControl(HostText(HostArg(a, 0)));
    if (!c) c = ByName(HostText(HostArg(a, 0)));
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    // The array is already in place, so an unknown command answers an empty array and not an empty
    // value.
    if (!c) return;
    const std::pair<const char16_t*, std::int32_t> data[] = {
        {u"T", c->kind}, {u"S", c->toggle}, {u"W", c->width}, {u"H", c->height}};
    // "TB_Line" gives T 3, S 1, W 32 and H 32.
    for (const auto& [key, value] : data) SetHostLong(*MacroArraySlotByKey(r, key), value);
  });
  Member(u"GetToolboxLibraryName", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = Named(a);
    SetHostText(r, c ? c->library : u"");
  });
  Member(u"GetCommandGuidance", [this](MacroArgFrame& a, MacroValueRecord& r) {
    Command* c = ByName(HostText(HostArg(a, 0)));
    SetHostText(r, c ? c->guidance : u"");
  });
  // An entry the test renamed answers its new name (the status object may
  // rename an entry as it takes it); others answer nothing.
  Member(u"AddMenubarCache", [this](MacroArgFrame& a, MacroValueRecord& r) {
    const auto found = renames.find(HostText(HostArg(a, 0)));
    if (found != renames.end()) SetHostText(r, found->second);
  });
  // The test's own: the rename AddMenubarCache answers for an entry.
  status->AddMethod(u"RenameMenubarEntry", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    renames[HostText(HostArg(a, 0))] = HostText(HostArg(a, 1));
  });
  Member(u"GetMacroFuncNo", [this](MacroArgFrame& a, MacroValueRecord& r) {
    const auto found = macroNumbers.find(HostLong(HostArg(a, 0)));
    // A command whose number was never set answers 0.
    SetHostLong(r, found == macroNumbers.end() ? 0 : found->second);
  });
  // A stage's disable flags as the cursor takes them: the stages are the
  // digits of the stage's name ("段階13" disables stages 1 and 3).
  Member(u"GetDisableStage", [](MacroArgFrame& a, MacroValueRecord& r) {
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    // Counts the slots filled and not the characters read: "段階13" puts 1 in slot 1 and 3 in slot
    // 2. Other characters are skipped, and a name without such digits gives an empty array.
    std::int32_t index = 1;
    for (const char16_t c : HostText(HostArg(a, 0))) {
      if (c >= u'1' && c <= u'3') SetHostLong(*MacroArraySlotByIndex(r, index++), c - u'0');
    }
  });
  // The test's own: SetMacroFuncNo(id, statement).
  status->AddMethod(u"SetMacroFuncNo", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    macroNumbers[HostLong(HostArg(a, 0))] = HostLong(HostArg(a, 1));
  });
  // The test's own: SetCommandStatus(name, status) and RaiseNext(member).
  status->AddMethod(u"SetCommandStatus", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    Command* c = ByName(HostText(HostArg(a, 0)));
    // Setting up an unknown command raises, so a misspelt name shows at once, while the members
    // that read the table answer a default.
    if (!c) MacroRaise(DISP_E_BADINDEX);
    c->status = HostLong(HostArg(a, 1));
  });
  // The test's own: SetCommandCheck(name, state), the check status a menu
  // item of the command is given (2 leaves it alone).
  status->AddMethod(u"SetCommandCheck", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    Command* c = ByName(HostText(HostArg(a, 0)));
    if (!c) MacroRaise(DISP_E_BADINDEX);
    c->checked = HostLong(HostArg(a, 1));
  });
  // DefineCommand(id, name): one more command the status object knows, its
  // name the control's and the display's too.
  status->AddMethod(u"DefineCommand", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(a, 1));
    // The new command starts enabled and unchecked, with the size of most fixture rows. Appending
    // may move the table, which ends the validity of pointers the lookups gave out earlier.
    commands.push_back({HostLong(HostArg(a, 0)), name, name, name, name, u"", 0, name, 1, 0, 24, 22, u"", 1, 0, u""});
  });
  // Learn(member[, raises]): a member of the script's, journalled and
  // answering 0 (or raising).
  status->AddMethod(u"Learn", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(a, 0));
    const bool raises = a.count > 1 && HostBool(HostArg(a, 1));
    // Going through Member gives the learned name a journal line and lets RaiseNext work on it
    // too. The flag given here makes it raise at each call, where RaiseNext does so once.
    Member(name.c_str(), [raises](MacroArgFrame&, MacroValueRecord& r) {
      if (raises) MacroRaise(E_FAIL);
      SetHostLong(r, 0);
    });
  });
  status->AddMethod(u"RaiseNext", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    std::u16string u = HostText(HostArg(a, 0));
    // Brought to the same case as the names Member compares; a name that no call matches simply
    // stays in the set.
    for (char16_t& c : u) c = UvraUpper(c);
    raising.insert(u);
  });
  status->AddProperty(u"DisableMenubarGrayout", [this](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      menubarGrayoutOff = HostBool(HostPutValue(a));
      Note(std::string("MavoStatus.DisableMenubarGrayout=") + (menubarGrayoutOff ? "True" : "False"));
      return;
    }
    // Reads are journalled here as well as writes; GrayoutCacheMode below notes writes only.
    Note("MavoStatus.DisableMenubarGrayout");
    SetHostBool(r, menubarGrayoutOff);
  });
  // While the menu is open the library asks for grey-out states from a
  // cache; this host evaluates them the same way either way and notes the switch.
  auto cacheMode = std::make_shared<bool>(false);
  // The flag lives in the shared pointer the closure captures, so copies of the closure still see
  // one value.
  status->AddProperty(u"GrayoutCacheMode", [this, cacheMode](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      *cacheMode = HostBool(HostPutValue(a));
      Note(std::string("MavoStatus.GrayoutCacheMode=") + (*cacheMode ? "True" : "False"));
      return;
    }
    SetHostBool(r, *cacheMode);
  });
  // The session record a control's EstablishSession takes: magic, host and
  // session handles, no pointer.
  status->AddProperty(u"Interface", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Note("MavoStatus.Interface");
    // A property does not pass through Member, so the journal line and the raise check are
    // repeated here, in the same order and with the name already in upper case.
    if (raising.erase(u"INTERFACE")) MacroRaise(E_FAIL);
    const std::uint8_t record[12] = {'S', 'S', 'V', 'M', 1, 0, 0, 0, 1, 0, 0, 0};
    MacroResetValue(r);
    r.tag = kTagDataBlockOwned;
    // The tag set above marks the block as owned by the record, so the two must be set together.
    r.payload.data.block = MacroNewDataBlock(record);
  });
}

void CommandHost::State::MakeCommandSet() {
  commandSet = Make<HostObject>();
  commandSet->AddMethod(u"Run", [this](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // Nothing is carried out: the journal line is all that running a command does here.
    Note("CommandSet.Run " + JournalText(HostArg(a, 0)));
  });
}

// The script and kind are fixed when the key is made; changing an assignment means making a new
// key.
Held<HostObject> CommandHost::State::MakeKey(std::u16string script, std::int32_t kind) {
  Held<HostObject> key = Make<HostObject>();
  key->AddProperty(u"Script", Constant(script));
  key->AddProperty(u"Kind", [kind](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, kind); });
  return key;
}

CommandHost::CommandHost(std::vector<std::string>& journal) : state_(std::make_unique<State>(journal)) {}

// Defined here, where State is complete, because the unique pointer's deleter needs the whole
// type.
CommandHost::~CommandHost() = default;

void CommandHost::AddApplicationMembers(HostObject& application) {
  // The closures below refer to the State itself and not to this host object. The application must
  // not read these properties once the host is gone.
  State& s = *state_;
  application.AddProperty(u"CommandSet", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, s.commandSet.get());
  });
  application.AddProperty(u"ToolBars", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, s.toolBars.get());
  });
  application.AddProperty(u"MenuBars", [&s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, s.menuBars.get());
  });
}

// GetKey(code, shift) answers the assignment the test made with
// SetKey(code, shift, script, kind), or nothing.
void CommandHost::AddKeyMembers(HostObject& keys) {
  State& s = *state_;
  keys.AddMethod(u"GetKey", [&s](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t code = HostLong(HostArg(a, 0)), shift = HostLong(HostArg(a, 1));
    s.Note("Keys.GetKey " + std::to_string(code) + " " + std::to_string(shift));
    const auto it = s.keys.find({code, shift});
    // A pair without an assignment answers a null object. Reads are journalled, the test's SetKey
    // is not.
    SetHostObject(r, it == s.keys.end() ? nullptr : it->second.get());
  });
  keys.AddMethod(u"SetKey", [&s](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // A second assignment to the same code and shift replaces the first.
    s.keys[{HostLong(HostArg(a, 0)), HostLong(HostArg(a, 1))}] =
        s.MakeKey(HostText(HostArg(a, 2)), HostLong(HostArg(a, 3)));
  });
}

// Open and Add, the host's project files.
void CommandHost::AddProjectMembers(HostObject& projects) {
  State& s = *state_;
  // Project changes reach the same journal as the commands, so their order relative to each other
  // can be tested.
  AddProjectFileMembers(projects, [&s](std::string line) { s.Note(std::move(line)); });
}

void CommandHost::AddSystemProjectMembers(HostObject& system) {
  // The caption is filled in once, when the member is added, and the property then works on that
  // stored value.
  auto caption = NewValue();
  SystemProjectCaption(*caption);
  system.AddProperty(u"Caption", Stored(caption));
}

// The pointers are borrowed from the State's holders and stay good only while this host lives; a
// caller that keeps one longer needs its own reference.
std::vector<std::pair<const char16_t*, HostObject*>> CommandHost::Globals() const {
  return {{u"MavoStatus", state_->status.get()},
          {u"MenuBars", state_->menuBars.get()},
          {u"ToolBars", state_->toolBars.get()}};
}

// ExistFile(path) and GetFileState(path) ("TYPE" 1 a file, 2 a folder).
MacroGlobalFunction CommandHost::Function(std::u16string_view name) {
  if (UvraSameName(name, u"ExistFile")) {
    return [](MacroArgFrame& a, MacroValueRecord& r) {
      std::error_code ec;
      // With the error code given, a path that cannot be examined answers false and throws no C++
      // exception into the script engine.
      SetHostBool(r, std::filesystem::exists(Utf16ToUtf8(HostText(HostArg(a, 0))), ec));
    };
  }
  if (UvraSameName(name, u"GetFileState")) {
    return [](MacroArgFrame& a, MacroValueRecord& r) {
      const std::string path = Utf16ToUtf8(HostText(HostArg(a, 0)));
      std::error_code ec;
      const auto status = std::filesystem::status(path, ec);
      // An error while looking and a path that is not there raise the same code, before the result
      // record is touched.
      if (ec || !std::filesystem::exists(status)) MacroRaise(STG_E_FILENOTFOUND);
      MacroResetValue(r);
      MacroMakeArray(r);
      r.tag = kTagArrayOwned;
      // Whatever exists and is not a folder counts as a file, so it answers 1.
      SetHostLong(*MacroArraySlotByKey(r, u"TYPE"), std::filesystem::is_directory(status) ? 2 : 1);
    };
  }
  return {};
}

}  // namespace mavo::host
