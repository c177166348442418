/*
 * Keeps two process-wide lists: the open projects, each with a counted reference, and the names of
 * closed ones. Remembering a project takes its name off the closed list, and forgetting it puts
 * the name there. Names are read from the project's Name property at each call, so a renamed
 * project is found by its new name at once.
 */
#include "host/script/open_projects.h"

#include <algorithm>
#include <vector>

#include "host/script/host_enumerator.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {

using namespace platform;

namespace {

// Not destroyed at exit; ForgetAllOpenProjects is what releases the projects.
std::vector<Held<HostObject>>& OpenProjects() {
  static auto* list = new std::vector<Held<HostObject>>();
  return *list;
}

// The names of projects closed and not opened again since.
std::vector<std::u16string>& ClosedNames() {
  static auto* names = new std::vector<std::u16string>();
  return *names;
}

// A project whose Name cannot be read counts as having an empty name.
std::u16string NameOf(HostObject& project) {
  MacroValueRecord name{kTagEmpty, 0, {}};
  std::u16string text;
  if (Succeeded(MacroGetProperty(project, u"Name", name))) text = HostText(name);
  MacroResetValue(name);
  return text;
}

}  // namespace

void RememberOpenProject(HostObject* project) {
  if (!project) return;
  std::erase(ClosedNames(), NameOf(*project));
  // The holder takes over a reference without adding one, so it is added here first.
  project->AddRef();
  OpenProjects().emplace_back(project);
}

void ForgetOpenProject(HostObject* project) {
  if (!project) return;
  const std::u16string name = NameOf(*project);
  // The name is noted once, and also for a project that was not listed, such as one made by
  // Projects.Add.
  if (std::find(ClosedNames().begin(), ClosedNames().end(), name) == ClosedNames().end()) ClosedNames().push_back(name);
  std::vector<Held<HostObject>>& list = OpenProjects();
  const auto at = std::find_if(list.begin(), list.end(), [project](const Held<HostObject>& p) { return p.get() == project; });
  if (at == list.end()) return;
  // This copy puts off the last release until the list has been changed, so code run by that
  // release finds the list in order.
  Held<HostObject> gone = *at;
  list.erase(at);
}

HostObject* FindOpenProject(std::u16string_view name) {
  for (const Held<HostObject>& p : OpenProjects()) {
    if (NameOf(*p.get()) == name) return p.get();
  }
  return nullptr;
}

bool WasProjectClosed(std::u16string_view name) {
  return std::find(ClosedNames().begin(), ClosedNames().end(), name) != ClosedNames().end();
}

HostObject* OpenProjectAt(std::int32_t index) {
  const std::vector<Held<HostObject>>& list = OpenProjects();
  if (index < 1 || static_cast<std::size_t>(index) > list.size()) return nullptr;
  return list[static_cast<std::size_t>(index - 1)].get();
}

void AddOpenProjectMembers(HostObject& projects) {
  projects.AddProperty(u"Count", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(OpenProjects().size()));
  });
  projects.AddProperty(u"_NewEnum", EnumeratorBody([] {
    std::vector<IUvraObject*> items;
    for (const Held<HostObject>& p : OpenProjects()) items.push_back(p.get());
    return items;
  }));
}

void ForgetAllOpenProjects() {
  // Swapped out first for the same reason: the projects are released at the end of the function,
  // when both lists are already empty.
  std::vector<Held<HostObject>> gone;
  gone.swap(OpenProjects());
  ClosedNames().clear();
}

}  // namespace mavo::host
