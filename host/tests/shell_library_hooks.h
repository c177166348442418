/*
 * Loads libmavolib.so through the dynamic loader and fills one function pointer per entry of the
 * library, looked up by its mangled C++ name and typed after the library's own headers. The loader
 * gives one image for one path, so a call through a pointer changes the same static state that the
 * scripts see. Open must have answered true before a pointer is called, and Close ends the use of
 * all of them.
 */
#pragma once
// The function library's slots for the rooms that are not built yet and its
// shell state, reached in the one library the scripts load (through its own
// symbols, not by linking it a second time into the test), so that a test
// stands in for those rooms and starts each case from a fresh state.

#include <dlfcn.h>

#include <string>

#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_state.h"
#include "macro-library/appshell/startup.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/core/macro_neighbours.h"
#include "platform/com/module_loader.h"

namespace mavo::host::testing {

// Keeps one loader reference between Open and Close; there is no destructor that drops it, so the
// test calls Close itself.
class ShellLibraryHooks {
 public:
  // Holds the library loaded while the test runs.
  bool Open() {
    // RTLD_NOW makes an unresolved symbol of the library fail here and not in the middle of a
    // test. RTLD_LOCAL keeps its names out of the global lookup, so they are found through this
    // handle.
    handle_ = ::dlopen((platform::ProgramFolder() + "/libmavolib.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    // The chain stops at the first name not found: Open then answers false, the later pointers
    // stay null and the handle is still held for Close. Parameter types are part of a name (the
    // last "Ei" is one int), so a changed signature needs a new string.
    return Find(shellServices, "_ZN4mavo7mavolib13ShellServicesEv") &&
           Find(resetTimers, "_ZN4mavo7mavolib19ResetTimersForTestsEv") &&
           Find(timerState, "_ZN4mavo7mavolib18TimerStateForTestsEv") &&
           Find(setStartOptionP, "_ZN4mavo7mavolib15SetStartOptionPEi") &&
           Find(resetActivation, "_ZN4mavo7mavolib23ResetActivationForTestsEv") &&
           Find(activationState, "_ZN4mavo7mavolib23ActivationStateForTestsEv") &&
           Find(resetEditorWindows, "_ZN4mavo7mavolib26ResetEditorWindowsForTestsEv") &&
           Find(applyWindowSettings, "_ZN4mavo7mavolib19ApplyWindowSettingsEPNS_8platform11IUvraObjectE") &&
           Find(clearFullScreenBars, "_ZN4mavo7mavolib22ClearFullScreenBarListEv") &&
           Find(editorWindowState, "_ZN4mavo7mavolib25EditorWindowStateForTestsEv") &&
           Find(setHostSessionEstablished, "_ZN4mavo7mavolib25SetHostSessionEstablishedEi") &&
           Find(macroNeighbours, "_ZN4mavo7mavolib15MacroNeighboursEv") &&
           Find(beginOperation, "_ZN4mavo7mavolib14BeginOperationEv") &&
           Find(endOperation, "_ZN4mavo7mavolib12EndOperationEv") &&
           Find(operationCount, "_ZN4mavo7mavolib14OperationCountEv") &&
           Find(resetCloseState, "_ZN4mavo7mavolib23ResetCloseStateForTestsEv") &&
           Find(startValues, "_ZN4mavo7mavolib11StartValuesEv") &&
           Find(resetStartState, "_ZN4mavo7mavolib23ResetStartStateForTestsEv") &&
           Find(resetStartup, "_ZN4mavo7mavolib20ResetStartupForTestsEv");
  }
  // The handle is nulled so that a second Close does nothing. The pointers keep their values and
  // are not to be called afterwards.
  void Close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
  }

  // decltype does not evaluate its operand, so these lines take the signature from the header
  // without making the test link against the function.
  decltype(&mavolib::ShellServices) shellServices = nullptr;
  decltype(&mavolib::ResetTimersForTests) resetTimers = nullptr;
  decltype(&mavolib::TimerStateForTests) timerState = nullptr;
  decltype(&mavolib::SetStartOptionP) setStartOptionP = nullptr;
  decltype(&mavolib::ResetActivationForTests) resetActivation = nullptr;
  decltype(&mavolib::ActivationStateForTests) activationState = nullptr;
  decltype(&mavolib::ResetEditorWindowsForTests) resetEditorWindows = nullptr;
  decltype(&mavolib::ApplyWindowSettings) applyWindowSettings = nullptr;
  decltype(&mavolib::ClearFullScreenBarList) clearFullScreenBars = nullptr;
  decltype(&mavolib::EditorWindowStateForTests) editorWindowState = nullptr;
  decltype(&mavolib::SetHostSessionEstablished) setHostSessionEstablished = nullptr;
  decltype(&mavolib::MacroNeighbours) macroNeighbours = nullptr;
  decltype(&mavolib::BeginOperation) beginOperation = nullptr;
  decltype(&mavolib::EndOperation) endOperation = nullptr;
  decltype(&mavolib::OperationCount) operationCount = nullptr;
  decltype(&mavolib::ResetCloseStateForTests) resetCloseState = nullptr;
  decltype(&mavolib::StartValues) startValues = nullptr;
  decltype(&mavolib::ResetStartStateForTests) resetStartState = nullptr;
  // The start-up's answers kept for the process (the stationary manager's).
  decltype(&mavolib::ResetStartupForTests) resetStartup = nullptr;

 private:
  // F comes from the field, and the cast takes its type unchecked, so each pair in Open has to
  // name the same function twice.
  template <typename F>
  bool Find(F& f, const char* symbol) {
    f = reinterpret_cast<F>(::dlsym(handle_, symbol));
    return f != nullptr;
  }
  void* handle_ = nullptr;
};

}  // namespace mavo::host::testing
