#include "host/script/macro_engine_host.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "host/script/font_information.h"
#include "host/script/open_projects.h"
#include "host/script/host_object.h"
#include "host/script/printer_stand_ins.h"
#include "host/script/icon_table_object.h"
#include "host/script/journal_text.h"
#include "host/script/lua_binding.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/macro_script_host.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::host {

using namespace platform;

namespace {

// A stand-in that knows its own names and the commands a script teaches it
// (Learn(name[, raises])); every call of one is journalled with its
// arguments.
class StandIn final : public HostObject {
 public:
  // The names passed here are taught as commands that succeed; only a later Learn can add one that
  // raises. The body runs after prefix_ is set, which Teach needs to build the journal text.
  StandIn(std::vector<std::string>& journal, std::string prefix, std::initializer_list<const char16_t*> names)
      : journal_(journal), prefix_(std::move(prefix)) {
    for (const char16_t* n : names) Teach(n, false);
    // Learn("Print", true) adds a Print that fails on each call; without the second argument it
    // succeeds. Learn itself leaves no journal line.
    AddMethod(u"Learn", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      Teach(HostText(HostArg(args, 0)), args.count > 1 && HostBool(HostArg(args, 1)));
    });
  }

 private:
  // Adds one command under the given name. With prefix "SystemCurrent" and name "LoadLibrary", a
  // call is journalled as "SystemCurrent.LoadLibrary(" plus the arguments and ")".
  void Teach(std::u16string_view name, bool raises) {
    const std::string shown = prefix_ + "." + Utf16ToUtf8(name);
    std::vector<std::string>* journal = &journal_;
    AddMethod(name, [journal, shown, raises](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      journal->push_back(shown + "(" + JournalArgs(args) + ")");
      // The journal line is written before this, so a call that is meant to fail is still on
      // record. A call that succeeds answers 0.
      if (raises) MacroRaise(E_FAIL);
      SetHostLong(r, 0);
    });
  }
  std::vector<std::string>& journal_;
  std::string prefix_;
};

}  // namespace

// Everything the handlers share. They capture its address, so it stays in one place behind the
// host's unique_ptr.
struct MacroEngineHost::State {
  std::vector<std::string>& journal;
  Held<HostObject> projects, debugDialogs, debugMain, debugProject, systemProject;
  // Project objects made on demand, keyed by the exact text asked for. Asking again with the same
  // text gives the same object until Clear.
  std::map<std::u16string, Held<HostObject>> projectItems;
  // The value cell behind Projects.DebugProjectValid, shared between this field and the property,
  // so what one side writes the other reads.
  std::shared_ptr<MacroValueRecord> debugProjectValid = NewValue();
  std::deque<Held<HostObject>> debugStates;
  // Only the macro stack keeps its entries; the document and project stacks are plain depth
  // counters that their add and remove functions move up and down.
  std::vector<std::u16string> macroStack;
  std::int32_t documentStack = 0;
  std::int32_t projectStack = 0;
  // Set by ME_Inited and read by IsME_Inited. Clear leaves it as it is, along with the stacks and
  // the refusals.
  bool meInited = false;
  std::set<std::u16string, std::less<>> refusedStandIns;
  bool pinnedFontFaces = false;

  explicit State(std::vector<std::string>& j) : journal(j) {}
  void Note(std::string line) { journal.push_back(std::move(line)); }
  void MakeProjects(HostObject* given);
  void MakeDebugDialogs();
  Held<HostObject> MakeProjectItem(std::u16string name);
};

// Builds a project known by name only. The name is copied into each handler, so the item does not
// depend on the map key it is stored under.
Held<HostObject> MacroEngineHost::State::MakeProjectItem(std::u16string name) {
  Held<HostObject> p = Make<HostObject>();
  p->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  // The change lasts while the object it answers is held.
  p->AddMethod(u"TemporaryChangeCurrent", [this, name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // Marks a span in the journal: the constructor writes the opening line and the destructor the
    // closing one, so the second line appears when the last reference is released.
    class Change final : public HostObject {
     public:
      Change(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {
        journal_.push_back("Projects.TemporaryChangeCurrent " + name_);
      }
      ~Change() override { journal_.push_back("Projects.TemporaryChangeCurrent ended " + name_); }

     private:
      std::vector<std::string>& journal_;
      std::string name_;
    };
    // This local reference ends with the handler. From then on the result's reference alone keeps
    // the change going, and dropping it writes the "ended" line.
    Held<HostObject> change(new Change(journal, Utf16ToUtf8(name)));
    SetHostObject(r, change.get());
  });
  return p;
}

// The engine's members join the host's project list when it has one.
void MacroEngineHost::State::MakeProjects(HostObject* given) {
  if (given) {
    // The caller keeps its own reference; this adds the one that Held gives up when the State is
    // destroyed.
    given->AddRef();
    projects = Held<HostObject>(given);
  } else {
    projects = Make<HostObject>();
  }
  // Looks a project up by position or by name. One handler serves both the default member and
  // Item, so the two forms answer alike.
  const auto item = [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // A number walks the open projects, as the collection counts them.
    const std::uint32_t type = MacroTypeOf(HostArg(args, 0).tag);
    // Only these number types count as a position. The text "2" is therefore looked up as a
    // project called 2, not as a place in the list.
    if (type == kMacroShort || type == kMacroLong || type == kMacroDouble) {
      return SetHostObject(r, OpenProjectAt(HostLong(HostArg(args, 0))));
    }
    const std::u16string name = HostText(HostArg(args, 0));
    // The order matters: an open project wins over a made-up item, and the closed check comes
    // before the cache, so an item made earlier cannot answer for a project closed since.
    if (HostObject* open = FindOpenProject(name)) return SetHostObject(r, open);
    // A project the script closed is not there until it is opened again.
    if (WasProjectClosed(name)) MacroRaise(DISP_E_BADINDEX);
    // The lookup inserts a null entry for a new name, which the next line fills.
    Held<HostObject>& p = projectItems[name];
    if (!p.get()) p = MakeProjectItem(name);
    SetHostObject(r, p.get());
  };
  projects->SetDefault(item);
  projects->AddMethod(u"Item", item);
  debugProject = Make<HostObject>();
  debugProject->AddProperty(u"Name", Stored(NewValue()));
  debugProject->AddProperty(u"RefCount", Stored(NewValue()));
  projects->AddProperty(u"DebugProject", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, debugProject.get());
  });
  projects->AddProperty(u"DebugProjectValid", Stored(debugProjectValid));
  // The current system project: its libraries load and unload by name.
  if (projects->MemberNumberOfName(u"SystemCurrent") < 0) {
    // Made only when the project list has no SystemCurrent of its own, so a host's real member is
    // not replaced.
    systemProject = Held<HostObject>(new StandIn(journal, "SystemCurrent", {u"LoadLibrary", u"UnLoadLibrary"}));
    projects->AddProperty(u"SystemCurrent", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      SetHostObject(r, systemProject.get());
    });
  }
}

// "DBG_Main" answers GetDebugState from the states the script queued with
// QueueDebugState(state[, object, line, column]); with none left the run is
// finished (state 3).
void MacroEngineHost::State::MakeDebugDialogs() {
  debugMain = Make<HostObject>();
  // Writing notes the value in the journal without storing it; reading leaves the result
  // untouched.
  debugMain->AddProperty(u"CurrentProject", [this](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    static_cast<void>(r);
    if (IsPut(flags)) Note("DBG_Main.CurrentProject=" + JournalText(HostPutValue(args)));
  });
  debugMain->AddMethod(u"QueueDebugState", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    Held<HostObject> state = Make<HostObject>();
    const char16_t* keys[] = {u"state", u"object", u"line", u"column"};
    for (std::uint32_t i = 0; i < 4; ++i) {
      auto v = NewValue();
      // Copied into a cell of its own, because the queued state is read long after this call's
      // arguments are gone.
      MacroCopyValue(*v, HostArg(args, i));
      state->AddProperty(keys[i], Stored(v));
    }
    // Added at the back and taken from the front, so states are answered in the order they were
    // queued.
    debugStates.push_back(state);
  });
  debugMain->AddMethod(u"GetDebugState", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Note("DBG_Main.GetDebugState");
    // The result may already hold a value, which is released before the array takes its place.
    MacroResetValue(r);
    MacroMakeArray(r);
    r.tag = kTagArrayOwned;
    const auto put = [&r](const char16_t* key, const MacroValueRecord& v) {
      // The value is copied and the copy moved into the slot, so the caller still owns v and has
      // to reset it itself.
      MacroValueRecord copy{kTagEmpty, 0, {}};
      MacroCopyValue(copy, v);
      MacroMoveValue(*MacroArraySlotByKey(r, key), copy);
    };
    if (debugStates.empty()) {
      MacroValueRecord finished{kTagEmpty, 0, {}};
      SetHostLong(finished, 3);
      put(u"state", finished);
      return;
    }
    // Taken before pop_front destroys the queue's own reference, since the loop below still reads
    // the object.
    Held<HostObject> state = debugStates.front();
    debugStates.pop_front();
    for (const char16_t* key : {u"state", u"object", u"line", u"column"}) {
      MacroValueRecord v{kTagEmpty, 0, {}};
      // A key whose read fails is left out of the array instead of failing the whole call.
      if (Succeeded(MacroGetProperty(*state.get(), key, v))) put(key, v);
      MacroResetValue(v);
    }
  });
  debugDialogs = Make<HostObject>();
  const auto item = [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    // A name other than DBG_Main answers a null object, not an error.
    SetHostObject(r, UvraSameName(HostText(HostArg(args, 0)), u"DBG_Main") ? debugMain.get() : nullptr);
  };
  debugDialogs->SetDefault(item);
  debugDialogs->AddMethod(u"Item", item);
}

MacroEngineHost::MacroEngineHost(std::vector<std::string>& journal, HostObject* projects)
    : state_(std::make_unique<State>(journal)) {
  state_->MakeProjects(projects);
  state_->MakeDebugDialogs();
  // Registered last, once the objects exist. The third entry writes to the journal by reference,
  // so the registration must not outlast the journal.
  MacroSetScriptHost({&RunMacroChunk, &CheckMacroChunk, [&journal](std::string line) { journal.push_back(std::move(line)); }});
}

MacroEngineHost::~MacroEngineHost() {
  // Withdraws the runners whichever host set them, so the lifetimes of two hosts should not
  // overlap.
  MacroSetScriptHost({});
  Clear();
}

// Drops the made-up projects and the debug states still queued. The fixed objects stay, so
// pointers from Globals remain valid.
void MacroEngineHost::Clear() {
  state_->projectItems.clear();
  state_->debugStates.clear();
}

// The pointers are borrowed: they last as long as this host unless the caller adds a reference.
std::vector<std::pair<const char16_t*, IUvraObject*>> MacroEngineHost::Globals() const {
  return {{u"DebugDialogs", state_->debugDialogs.get()},
          {u"Projects", state_->projects.get()}};
}

IUvraObject* MacroEngineHost::Projects() const { return state_->projects.get(); }

// Null when the project list given to the constructor already had a SystemCurrent member.
HostObject* MacroEngineHost::SystemProject() const { return state_->systemProject.get(); }

// Makes a new object on each call, so commands learned by one are not known to the next. An
// unknown name answers false and leaves result untouched.
bool MacroEngineHost::CreateStandIn(std::u16string_view progId, MacroValueRecord& result) {
  std::vector<std::string>& journal = state_->journal;
  Held<HostObject> made;
  // Refusals are checked first, so a refused name raises even if no branch below would make it.
  // The set is walked because names have to be compared with UvraSameName, not by exact text.
  for (const std::u16string& refused : state_->refusedStandIns) {
    if (UvraSameName(progId, refused)) MacroRaise(CO_E_CLASSSTRING);
  }
  if (UvraSameName(progId, u"OV.MAVOMACRO.1")) {
    made = Held<HostObject>(new StandIn(journal, "MAVOMACRO", {u"TM7_Initialize", u"TM7_Terminal"}));
  } else if (UvraSameName(progId, u"OV.PROldStyleFunction.1")) {
    made = Held<HostObject>(new StandIn(journal, "PROldStyle", {u"STD_Initialize", u"STD_Terminal"}));
  } else if (UvraSameName(progId, u"OV.AppStandardFunction.1")) {
    made = Held<HostObject>(new StandIn(journal, "AppStandard", {}));
  } else if (UvraSameName(progId, u"OV.MacroExecLibrary.1")) {
    made = Held<HostObject>(new StandIn(journal, "MacroExecLibrary", {u"MACLIB_OpenMacroVisor"}));
  } else if (UvraSameName(progId, u"OV.PrinterSetup.1")) {
    journal.push_back("MacroEngine.CreateObject OV.PrinterSetup.1");
    made = Held<HostObject>(new StandIn(journal, "PrinterSetup", {}));
    AddPrinterSetupMembers(*made.get(), [&journal](std::string line) { journal.push_back(std::move(line)); });
  } else if (UvraSameName(progId, u"OV.PaperInformations.1")) {
    journal.push_back("MacroEngine.CreateObject OV.PaperInformations.1");
    made = Held<HostObject>(new StandIn(journal, "PaperInformations", {u"AddFromFile", u"Save"}));
    AddPaperInformationMembers(*made.get());
  } else if (UvraSameName(progId, u"OV.OwnerDrawFunction")) {
    // The numbering dialog's owner-drawn lists: only its presence is asked.
    journal.push_back("MacroEngine.CreateObject OV.OwnerDrawFunction");
    made = Held<HostObject>(new StandIn(journal, "OwnerDraw", {}));
  } else if (UvraSameName(progId, u"OV.FontInformation")) {
    journal.push_back("MacroEngine.CreateObject OV.FontInformation");
    made = Held<HostObject>(MakeFontInformation([&journal](std::string line) { journal.push_back(std::move(line)); },
                                                state_->pinnedFontFaces));
  } else if (UvraSameName(progId, u"OV.IconTable.1")) {
    journal.push_back("MacroEngine.CreateObject OV.IconTable.1");
    made = MakeIconTable(journal);
  } else {
    return false;
  }
  SetHostObject(result, made.get());
  return true;
}

// The setting is handed over when CreateStandIn makes an OV.FontInformation object, so it has to
// be chosen before that.
void MacroEngineHost::PinFontFaces(bool pinned) { state_->pinnedFontFaces = pinned; }

// Refusing a name twice stores it once, so a single call with false lifts it. That call must use
// the spelling given when refusing, because the set finds its entries by exact text.
void MacroEngineHost::RefuseStandIn(std::u16string_view progId, bool refused) {
  if (refused) {
    state_->refusedStandIns.emplace(progId);
  } else {
    state_->refusedStandIns.erase(std::u16string(progId));
  }
}

// Answers a snapshot: code and class are copied into the handlers, so an error raised later does
// not change an object already handed out.
void MacroEngineHost::LastError(MacroValueRecord& result) {
  const MacroRaisedError& raised = MacroLatestRaisedError();
  Held<HostObject> error = Make<HostObject>();
  const std::int32_t code = raised.code;
  const std::u16string errorClass(raised.errorClass);
  error->AddProperty(u"Code", [code](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, code); });
  error->AddProperty(u"Class", [errorClass](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostText(r, errorClass);
  });
  SetHostObject(result, error.get());
}

// Finds the function for a name without running it; notes and state changes happen when the
// returned callable is invoked. That callable refers to the State and must not be used after this
// host is gone.
MacroGlobalFunction MacroEngineHost::Function(std::u16string_view name) {
  State& s = *state_;
  // Handlers that serve several names journal the caller's spelling through this copy; those for a
  // single name write a fixed spelling.
  const std::string shown = Utf16ToUtf8(name);
  // A function that only notes its call and answers nothing.
  const auto noted = [&s, shown]() -> MacroGlobalFunction {
    return [&s, shown](MacroArgFrame& args, MacroValueRecord&) { s.Note(shown + "(" + JournalArgs(args) + ")"); };
  };
  if (UvraSameName(name, u"IsME_Inited")) {
    return [&s](MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, s.meInited); };
  }
  if (UvraSameName(name, u"ME_Inited")) {
    return [&s](MacroArgFrame&, MacroValueRecord&) {
      s.Note("ME_Inited()");
      s.meInited = true;
    };
  }
  if (UvraSameName(name, u"ME_CountMacApps")) {
    return [&s](MacroArgFrame&, MacroValueRecord& r) {
      s.Note("ME_CountMacApps()");
      SetHostLong(r, 1);
    };
  }
  // The rest of the macro applications' functions: noted; a document has
  // none, every application agrees to close and none refuses the log-off.
  if (UvraSameName(name, u"ME_CountDocMacApps")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      s.Note("ME_CountDocMacApps(" + JournalArgs(args) + ")");
      SetHostLong(r, 0);
    };
  }
  for (const char16_t* agreeing : {u"ME_QueryCloseSysMacApps", u"ME_QueryCloseDocMacApps"}) {
    if (UvraSameName(name, agreeing)) {
      return [&s, shown](MacroArgFrame& args, MacroValueRecord& r) {
        s.Note(shown + "(" + JournalArgs(args) + ")");
        SetHostBool(r, true);
      };
    }
  }
  if (UvraSameName(name, u"ME_QueryEndSessionMacApps")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      s.Note("ME_QueryEndSessionMacApps(" + JournalArgs(args) + ")");
      SetHostLong(r, 0);
    };
  }
  for (const char16_t* only : {u"ME_SaveMacApps", u"ME_SaveDocMacApps", u"ME_CloseMacApps", u"ME_CloseDocMacApps"}) {
    if (UvraSameName(name, only)) return noted();
  }
  if (UvraSameName(name, u"GetcRunMac")) return [](MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, 0); };
  if (UvraSameName(name, u"GetOvtdlibObject")) {
    return [&s](MacroArgFrame&, MacroValueRecord& r) {
      // A new library object for each call, with nothing but Learn until the script teaches it
      // more.
      Held<HostObject> lib(new StandIn(s.journal, "ovtdlib", {}));
      SetHostObject(r, lib.get());
    };
  }
  if (UvraSameName(name, u"AddProjObjToStack")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      // Only the depth is kept; the object itself appears just in the journal line.
      ++s.projectStack;
      s.Note("AddProjObjToStack(" + JournalArgs(args) + ")");
    };
  }
  if (UvraSameName(name, u"RemoveProjObjFromStack")) {
    return [&s](MacroArgFrame&, MacroValueRecord&) {
      --s.projectStack;
      s.Note("RemoveProjObjFromStack()");
    };
  }
  if (UvraSameName(name, u"PushMacroStack")) {
    return [&s](MacroArgFrame& args, MacroValueRecord& r) {
      s.macroStack.push_back(HostText(HostArg(args, 0)));
      s.Note("PushMacroStack(" + JournalArgs(args) + ")");
      SetHostBool(r, true);
    };
  }
  if (UvraSameName(name, u"PopMacroStack")) {
    return [&s](MacroArgFrame&, MacroValueRecord&) {
      s.Note("PopMacroStack()");
      // Popping an empty stack is noted and otherwise ignored.
      if (!s.macroStack.empty()) s.macroStack.pop_back();
    };
  }
  if (UvraSameName(name, u"AddDocToStack")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      ++s.documentStack;
      s.Note("AddDocToStack(" + JournalArgs(args) + ")");
    };
  }
  if (UvraSameName(name, u"RemoveDocFromStack")) {
    return [&s](MacroArgFrame&, MacroValueRecord&) {
      --s.documentStack;
      s.Note("RemoveDocFromStack()");
    };
  }
  // MacroStacks(): the depths of the macro, document and project stacks.
  if (UvraSameName(name, u"MacroStacks")) {
    return [&s](MacroArgFrame&, MacroValueRecord& r) {
      // Two pushed macros, one document and no project give "2 1 0".
      SetHostText(r, Utf8ToUtf16(std::to_string(s.macroStack.size()) + " " + std::to_string(s.documentStack) + " " +
                                 std::to_string(s.projectStack)));
    };
  }
  // RaiseMacroEffect(code): the running macro ends by stating its effect.
  if (UvraSameName(name, u"RaiseMacroEffect")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) {
      s.Note("RaiseMacroEffect(" + JournalArgs(args) + ")");
      // The effect has to be set before the raise, which leaves the function. RunMacroChunk then
      // ends the chunk with that effect instead of an ordinary error.
      SetPendingMacroEffect(HostLong(HostArg(args, 0)));
      MacroRaise(DISP_E_EXCEPTION);
    };
  }
  // SetShiftKey(down): the Shift key as the next key-state question sees it.
  if (UvraSameName(name, u"SetShiftKey")) {
    return [](MacroArgFrame& args, MacroValueRecord&) { SetKeyStateForTests(VK_SHIFT, HostBool(HostArg(args, 0))); };
  }
  if (UvraSameName(name, u"MAVO_MakeDebugger")) {
    return [&s](MacroArgFrame&, MacroValueRecord& r) {
      s.Note("MAVO_MakeDebugger()");
      SetHostBool(r, false);
    };
  }
  for (const char16_t* plain :
       {u"ME_Init", u"GetOvprstdLibrary", u"MAVO_SetMacroEffect", u"ShowErrMsgBox", u"MAVO_RunFileMacro",
        u"MAVO_RunStatement", u"MAVO_RemoveDebugger", u"SetDialogDataMac", u"DoSelectMacro", u"ME_EditMac",
        u"MAVO_CheckMacroName", u"RecordCIDQuestion"}) {
    // These leave the result as they found it, so a script gets no answer from them.
    if (UvraSameName(name, plain)) return noted();
  }
  // An empty callable means the name is not served here; test for it before calling.
  return {};
}

}  // namespace mavo::host
