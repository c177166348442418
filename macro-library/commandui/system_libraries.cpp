/*
 * Keeps a state per library in gStates, index for index with kLibraries, and turns acquisitions
 * and releases into load and unload calls on the host's project. Acquiring raises the count and
 * asks for a load only at rank 0; releasing the last use turns the library idle and may push
 * another one out. The script functions end in the same two calls, so they share the counts with
 * native callers. The draw pair adds a flag of its own in front of them.
 */
#include "macro-library/commandui/system_libraries.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kSystemCurrent[] = u"SystemCurrent";
constexpr char16_t kLoadLibrary[] = u"LoadLibrary";
constexpr char16_t kUnLoadLibrary[] = u"UnLoadLibrary";
constexpr std::int32_t kDrawKind = 7;
constexpr std::int32_t kNotLoaded = 0;
constexpr std::int32_t kInUse = 1;
constexpr std::int32_t kIdleNewest = 2;
constexpr std::int32_t kIdleOldest = 3;

struct SystemLibrary {
  std::int32_t kind;
  const char16_t* name;
};

// In this order: the order is also the unload scan's.
constexpr std::array<SystemLibrary, 9> kLibraries{{
    {7, u"Draw"}, {13, u"MenuTool"}, {14, u"Tool2"}, {15, u"Tool3"}, {8, u"Tool1"},
    {4, u"GETATT"}, {6, u"HYO04"}, {16, u"Macro"}, {17, u"Qsf"},
}};

// Rank 0 is not loaded, 1 in use, 2 the idle library released last and 3 the one before it. Rank 4
// exists only inside a release, until its scan unloads that library.
struct LibraryState {
  std::int32_t uses = 0;
  std::int32_t rank = kNotLoaded;
};

std::array<LibraryState, kLibraries.size()> gStates{};
bool gDrawHeld = false;

int IndexOfKind(std::int32_t kind) {
  for (std::size_t i = 0; i < kLibraries.size(); ++i) {
    if (kLibraries[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

// The current system project, taken once per operation when it is needed.
class SystemProject {
 public:
  // The project is looked up at the first call, so an operation that neither loads nor unloads
  // never asks the host for it.
  void Call(const char16_t* member, const char16_t* library) {
    if (!taken_) {
      taken_ = true;
      GetObjectProperty(TakeGlobalObject(kHostProjects, projects_), kSystemCurrent, system_);
    }
    static_cast<void>(CallMethodByName(system_.Get(), member, nullptr, {MacroCallArg::Text(library)}));
  }

 private:
  bool taken_ = false;
  MacroObjectRef projects_, system_;
};

// An idle library taken back into use leaves a gap in the idle ranks; the
// one behind it moves up.
void CloseGapAt(std::int32_t rank) {
  // With idle ranks 2 and 3, taking back the library at 2 moves the one at 3 to 2; taking back the
  // one at 3 moves nothing. Idle ranks are unique, so the inner loop stops at its first match.
  for (std::int32_t r = rank; r <= kIdleOldest; ++r) {
    for (LibraryState& s : gStates) {
      if (s.rank == r + 1) {
        s.rank = r;
        break;
      }
    }
  }
}

void LoadCommandLibraryFunction(MacroArgList& args, MacroValue&) { AcquireSystemLibraryKind(args.GetArg(0)->ToLong()); }

void UnloadCommandLibraryFunction(MacroArgList& args, MacroValue&) { ReleaseSystemLibraryKind(args.GetArg(0)->ToLong()); }

void LoadDrawLibraryFunction(MacroArgList& args, MacroValue&) {
  static_cast<void>(args.GetArg(0)->ToLong());
  // However often a macro asks, the drawing library gets one use from here: two loads followed by
  // one unload leave the count where it began.
  if (gDrawHeld) return;
  AcquireSystemLibraryKind(kDrawKind);
  gDrawHeld = true;
}

void UnloadDrawLibraryFunction(MacroArgList& args, MacroValue&) {
  static_cast<void>(args.GetArg(0)->ToLong());
  if (!gDrawHeld) return;
  ReleaseSystemLibraryKind(kDrawKind);
  gDrawHeld = false;
}

}  // namespace

void AcquireSystemLibraryKind(std::int32_t kind) {
  const int i = IndexOfKind(kind);
  if (i < 0) return;
  LibraryState& state = gStates[static_cast<std::size_t>(i)];
  ++state.uses;
  if (state.rank == kInUse) return;
  if (state.rank == kNotLoaded) {
    SystemProject project;
    project.Call(kLoadLibrary, kLibraries[static_cast<std::size_t>(i)].name);
    state.rank = kInUse;
    return;
  }
  const std::int32_t idleRank = state.rank;
  state.rank = kInUse;
  CloseGapAt(idleRank);
}

void ReleaseSystemLibraryKind(std::int32_t kind) {
  const int i = IndexOfKind(kind);
  if (i < 0) return;
  LibraryState& state = gStates[static_cast<std::size_t>(i)];
  // A release without its acquisition only puts the count back to 0.
  const bool wasInUse = state.uses > 0;
  if (--state.uses >= 1) return;
  state.uses = 0;
  // A stray release of an idle library stops here; otherwise it would be ranked as newest again
  // and age the others.
  if (state.rank == kNotLoaded || !wasInUse) return;
  // Example: Draw is in use, MenuTool has rank 2 and Tool2 rank 3. Releasing Draw moves them to 3
  // and 4, Draw takes 2, and the scan below unloads Tool2 and sets it to 0.
  for (LibraryState& s : gStates) {
    if (s.rank > kInUse) ++s.rank;
  }
  state.rank = kIdleNewest;
  SystemProject project;
  for (std::size_t j = 0; j < kLibraries.size(); ++j) {
    if (gStates[j].rank <= kIdleOldest) continue;
    gStates[j].rank = kNotLoaded;
    // "Qsf" too is unloaded by its name, so that the next acquisition loads
    // it once.
    project.Call(kUnLoadLibrary, kLibraries[j].name);
  }
}

// No host call is made here, so the next acquisition of any kind asks for a load again.
void ForgetSystemLibraryState() {
  gStates.fill({});
  gDrawHeld = false;
}

void BindSystemLibraryFunctions() {
  static_cast<void>(BindLibraryFunction(u"LOADCOMMANDLIBRARY", &LoadCommandLibraryFunction));
  static_cast<void>(BindLibraryFunction(u"UNLOADCOMMANDLIBRARY", &UnloadCommandLibraryFunction));
  static_cast<void>(BindLibraryFunction(u"LOADCOMMANDLIBRARY_DRAW", &LoadDrawLibraryFunction));
  static_cast<void>(BindLibraryFunction(u"UNLOADCOMMANDLIBRARY_DRAW", &UnloadDrawLibraryFunction));
}

}  // namespace mavo::mavolib
