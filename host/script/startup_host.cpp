#include "host/script/startup_host.h"

#include <memory>
#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "host/script/journal_text.h"
#include "host/script/system_project_fixture.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// The settings text the reference project's "Project_Setting" holds.
constexpr char16_t kProjectSettings[] = u"WorkPlace.Mode=1";

std::string Shown(const MacroValueRecord& v) { return Utf16ToUtf8(HostText(v)); }

// The name of the object a value holds, or "" for none.
std::string NameOf(const MacroValueRecord& value) {
  if (MacroTypeOf(value.tag) != kMacroObject || !value.payload.object || value.payload.object == MacroNothing()) {
    return "";
  }
  MacroValueRecord name{kTagEmpty, 0, {}};
  std::string out;
  if (Succeeded(MacroGetProperty(*value.payload.object, u"Name", name))) out = Shown(name);
  MacroResetValue(name);
  return out;
}

// Macros whose ReadFrom journals the element it was given.
Held<HostObject> MakeMacros(const std::string& owner, HostNote note) {
  Held<HostObject> macros = Make<HostObject>();
  macros->AddMethod(u"ReadFrom", [owner, note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note(owner + ".Macros.ReadFrom " + NameOf(HostArg(args, 0)));
  });
  return macros;
}

void AddMacros(HostObject& owner, const std::string& shown, HostNote note) {
  Held<HostObject> macros = MakeMacros(shown, note);
  owner.AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, macros.get());
  });
}

// A property whose puts are journalled as "<shown>=<value>".
HostObject::Body JournalledValue(std::string shown, HostNote note) {
  auto value = NewValue();
  return [value, shown, note](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *value);
    SetHostCopy(*value, HostPutValue(args));
    note(shown + "=" + Shown(*value));
  };
}

struct Element {
  std::u16string name;
  Held<HostObject> object;
};

Held<HostObject> MakeElement(const std::u16string& name, const std::u16string& script) {
  Held<HostObject> e = Make<HostObject>();
  e->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  auto text = NewValue();
  SetHostText(*text, script);
  e->AddProperty(u"Script", Stored(text));
  // The contents the bars and macros read: the fixture's definition.
  auto definition = NewValue();
  SetHostText(*definition, SystemElementDefinition(name));
  e->AddMethod(u"Get", [name, definition](std::uint32_t, MacroArgFrame&, MacroValueRecord& got) {
    Held<HostObject> source = Make<HostObject>();
    source->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
    source->AddProperty(u"Definition", Stored(definition));
    SetHostObject(got, source.get());
  });
  // Output(contents): the definition into another project's element.
  e->AddMethod(u"Output", [definition](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const MacroValueRecord& to = HostArg(args, 0);
    if (MacroTypeOf(to.tag) != kMacroObject || !to.payload.object || to.payload.object == MacroNothing()) {
      MacroRaise(DISP_E_TYPEMISMATCH);
    }
    const HRESULT hr = MacroPutProperty(*to.payload.object, u"Definition", *definition);
    if (Failed(hr)) MacroRaise(hr);
  });
  return e;
}

// The reference system project's elements, by name or number. The
// project's many other elements (the menus' and dialogs' macros) answer by
// name as well, made as they are asked for; Remove(name) is the test's own,
// after which that name raises as a missing element does.
void AddElements(HostObject& system) {
  struct Elements {
    std::vector<Element> list;
    std::vector<std::u16string> removed;
  };
  auto all = std::make_shared<Elements>();
  for (const char16_t* name : {u"APPLICATION", u"Windows", u"MenuBars", u"StatusBar", u"Project_Setting",
                               u"MavoProject_Command", u"StBarCTRL", u"ButtonPush", u"HelpPush"}) {
    all->list.push_back({name, MakeElement(name, UvraSameName(name, u"Project_Setting") ? kProjectSettings : u"")});
  }
  const auto find = [all](const MacroValueRecord& which) -> HostObject* {
    if (MacroTypeOf(which.tag) != kMacroString) {
      const std::int32_t i = HostLong(which);
      if (i < 1 || i > static_cast<std::int32_t>(all->list.size())) MacroRaise(DISP_E_BADINDEX);
      return all->list[static_cast<std::size_t>(i - 1)].object.get();
    }
    const std::u16string name = HostText(which);
    for (const std::u16string& gone : all->removed) {
      if (UvraSameName(gone, name)) MacroRaise(DISP_E_BADINDEX);
    }
    for (Element& e : all->list) {
      if (UvraSameName(e.name, name)) return e.object.get();
    }
    all->list.push_back({name, MakeElement(name, u"")});
    return all->list.back().object.get();
  };
  Held<HostObject> collection = Make<HostObject>();
  const auto item = [find](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostObject(r, find(HostArg(args, 0)));
  };
  collection->SetDefault(item);
  collection->AddMethod(u"Item", item);
  collection->AddProperty(u"Count", [all](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(all->list.size()));
  });
  collection->AddMethod(u"Remove", [all](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(args, 0));
    std::erase_if(all->list, [&name](const Element& e) { return UvraSameName(e.name, name); });
    all->removed.push_back(name);
  });
  system.AddProperty(u"Elements", [collection, find](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    if (args.count == 0) return SetHostObject(r, collection.get());
    SetHostObject(r, find(HostArg(args, 0)));
  });
}

void AddCommandSetMembers(HostObject& commandSet, HostNote note) {
  commandSet.AddMethod(u"ReadFrom", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("CommandSet.ReadFrom " + NameOf(HostArg(args, 0)));
  });
  commandSet.AddMethod(u"Attach", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("CommandSet.Attach " + Shown(HostArg(args, 0)) + " " + NameOf(HostArg(args, 1)));
  });
  commandSet.AddMethod(u"Detach", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    note("CommandSet.Detach " + Shown(HostArg(args, 0)));
  });
}

void AddEngineMembers(HostObject& engine, HostNote note) {
  auto refuses = std::make_shared<bool>(false);
  auto raiseReturns = std::make_shared<bool>(false);
  auto references = NewValue();
  MacroMakeArray(*references);
  references->tag = kTagArrayOwned;
  engine.AddProperty(u"Referencelist", [note, refuses, references](std::uint32_t flags, MacroArgFrame& args,
                                                                     MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostCopy(r, *references);
    note("MacroEngine.Referencelist " + JournalText(HostPutValue(args)));
    if (*refuses) MacroRaise(E_INVALIDARG);
    SetHostCopy(*references, HostPutValue(args));
  });
  // The test's own: the reference list refused, Raise returning.
  engine.AddProperty(u"RefusesReferences", [refuses](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostBool(r, *refuses);
    *refuses = HostBool(HostPutValue(args));
  });
  engine.AddProperty(u"RaiseReturns", [raiseReturns](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostBool(r, *raiseReturns);
    *raiseReturns = HostBool(HostPutValue(args));
  });
  engine.AddMethod(u"CreateErrorObject", [note, raiseReturns](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> error = Make<HostObject>();
    auto message = NewValue();
    error->AddProperty(u"Message", Stored(message));
    error->AddMethod(u"Raise", [note, message, raiseReturns](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      note("MacroEngine.Error.Raise " + Shown(*message));
      if (!*raiseReturns) MacroRaise(DISP_E_EXCEPTION);
    });
    SetHostObject(r, error.get());
  });
}

void AddApplicationMembers(HostObject& application, HostNote note) {
  AddMacros(application, "Application", note);
  for (const char16_t* name : {u"Caption", u"AutoRedraw"}) {
    application.AddProperty(name, JournalledValue("Application." + Utf16ToUtf8(name), note));
  }
  // Asked as a method or read; the answer is what the test put, and
  // StationaryManagerAsked (the test's own) counts the questions.
  auto stationary = NewValue();
  auto asked = std::make_shared<std::int32_t>(0);
  application.AddProperty(u"IsStationaryManager", [stationary, asked](std::uint32_t flags, MacroArgFrame& args,
                                                                      MacroValueRecord& r) {
    if (IsPut(flags)) return SetHostCopy(*stationary, HostPutValue(args));
    ++*asked;
    SetHostCopy(r, *stationary);
  });
  application.AddProperty(u"StationaryManagerAsked", [asked](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, *asked);
  });
}

}  // namespace

void AddStartupMembers(const StartupHostObjects& objects, HostNote note) {
  AddElements(objects.systemProject);
  AddApplicationMembers(objects.application, note);
  AddMacros(objects.windows, "Windows", note);
  AddEngineMembers(objects.macroEngine, note);
  if (HostObject* bars = objects.global(u"MenuBars")) AddMacros(*bars, "MenuBars", note);
  if (HostObject* place = objects.global(u"WorkPlace")) {
    place->AddMethod(u"LoadSettings", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      note("WorkPlace.LoadSettings " + Shown(HostArg(args, 0)));
    });
  }
  if (HostObject* status = objects.global(u"MavoStatus")) {
    auto registered = NewValue();
    status->AddMethod(u"GetQuadRegInfo", [note, registered](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      note("MavoStatus.GetQuadRegInfo()");
      SetHostCopy(r, *registered);
    });
    auto cache = NewValue();
    status->AddProperty(u"MenubarGrayoutCache", [note, cache](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *cache);
      SetHostCopy(*cache, HostPutValue(args));
      note("MavoStatus.MenubarGrayoutCache=" + JournalText(*cache));
    });
    status->AddMethod(u"SetInquireInstructionResult", [note](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      note("MavoStatus.SetInquireInstructionResult(" + JournalArgs(args) + ")");
    });
    // The test's own: the registration array GetQuadRegInfo answers.
    status->AddMethod(u"SetQuadRegInfo", [registered](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
      SetHostCopy(*registered, HostArg(args, 0));
    });
  }
  MacroValueRecord got{kTagEmpty, 0, {}};
  if (Succeeded(MacroGetProperty(objects.application, u"CommandSet", got)) && MacroTypeOf(got.tag) == kMacroObject &&
      got.payload.object && got.payload.object != MacroNothing()) {
    if (auto* set = dynamic_cast<HostObject*>(got.payload.object)) AddCommandSetMembers(*set, note);
  }
  MacroResetValue(got);
}

MacroGlobalFunction StartupHostFunction(std::u16string_view name, HostNote note) {
  if (UvraSameName(name, u"InitMacrosManage")) {
    return [note](MacroArgFrame& args, MacroValueRecord&) { note("InitMacrosManage(" + JournalArgs(args) + ")"); };
  }
  // The test's own: EventArguments(...) makes the argument object an editor
  // window's event hands the delegate, whose default member answers
  // argument i from 1 (empty past the last).
  if (UvraSameName(name, u"EventArguments")) {
    return [](MacroArgFrame& args, MacroValueRecord& r) {
      auto values = std::make_shared<std::vector<std::shared_ptr<MacroValueRecord>>>();
      for (std::uint32_t i = 0; i < args.count; ++i) {
        values->push_back(NewValue());
        SetHostCopy(*values->back(), HostArg(args, i));
      }
      Held<HostObject> list = Make<HostObject>();
      list->SetDefault([values](std::uint32_t, MacroArgFrame& a, MacroValueRecord& got) {
        const std::int32_t i = HostLong(HostArg(a, 0));
        if (i < 1 || i > static_cast<std::int32_t>(values->size())) return MacroResetValue(got);
        SetHostCopy(got, *(*values)[static_cast<std::size_t>(i - 1)]);
      });
      SetHostObject(r, list.get());
    };
  }
  return {};
}

}  // namespace mavo::host
