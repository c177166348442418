/*
 * Loads the calculation library on first use and passes calls to its functions by name, and holds
 * the splitter object. The Calc functions go through Call, which finds the function with
 * CalcFunction, loading the library if needed, and answers kCalcNotAvailable when that fails. The
 * handles and the splitter are module-wide state without a lock, and FreeCalcLibraries and
 * ReleaseSplitterObject give them up.
 */
#include "macro-library/editcommands/calculation_binding.h"

#include <array>
#include <string>

#include "macro-library/editcommands/partial_save_commands.h"
#include "platform/com/module_loader.h"
#include "platform/macro/uvra_object.h"
#include "platform/makers/maker_library.h"
#include "platform/settings/registry_key.h"

namespace mavo::mavolib {

namespace {

constexpr char kSharedLibraryFolderKey[] = "Software\\Orvane\\Common\\SETUP\\Folder";
constexpr char kSharedLibraryFolderValue[] = "Ovlib32";
// The folder and the file name together must fit the path buffer.
constexpr std::size_t kPathLimit = 260;

// A handle of 0 means not loaded.
struct CalcLibrary {
  const char* fileName;
  platform::MakerLibraryHandle handle = 0;
};

std::array<CalcLibrary, 1> gCalcLibraries{{{"QCXCALC.DLL"}}};
platform::IUvraObject* gSplitter = nullptr;

// The configured folder when it is an absolute path; the program folder
// otherwise: a bare name would let the search path choose the library.
std::string SharedLibraryFolder() {
  platform::RegistryKey key;
  std::string folder;
  // The order of the tests matters: the value is read after the key has opened, and front() needs
  // a folder that is not empty.
  if (platform::RegistryKey::Open(platform::RegistryRoot::LocalMachine, kSharedLibraryFolderKey, key) ==
          platform::ERROR_SUCCESS &&
      key.GetString(kSharedLibraryFolderValue, folder) == platform::ERROR_SUCCESS && !folder.empty() &&
      folder.front() == '/') {
    return folder;
  }
  return platform::ProgramFolder();
}

platform::MakerFunction CalcFunction(const char* name) {
  CalcLibrary& entry = gCalcLibraries[0];
  // A failed load leaves the handle at 0, so the next call tries again.
  if (entry.handle == 0) LoadCalcLibrary(0);
  return entry.handle == 0 ? nullptr : platform::GetMakerFunction(entry.handle, name);
}

std::int32_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
  const platform::MakerFunction f = CalcFunction(name);
  if (!f) return kCalcNotAvailable;
  // Arguments travel as pointer-sized integers in the order of the list, and the answer is cut to
  // 32 bits.
  return static_cast<std::int32_t>(f(args.begin(), args.size()));
}

}  // namespace

void LoadCalcLibrary(std::uint16_t n) {
  if (n >= gCalcLibraries.size()) return;
  std::string path = SharedLibraryFolder();
  if (path.empty() || path.back() != '/') path += '/';
  path += gCalcLibraries[n].fileName;
  // A path may have up to 259 characters. The file name takes 11 of them, which leaves 248 for the
  // folder with its slash.
  if (path.size() >= kPathLimit) return;
  gCalcLibraries[n].handle = platform::LoadMakerLibrary(path);
}

std::int32_t CalcListUpNamePair(platform::Storage* file, const std::uint16_t** units, std::size_t* unitCount) {
  return Call("QCXCALC_ListUpNamePair", {reinterpret_cast<std::intptr_t>(file), reinterpret_cast<std::intptr_t>(units),
                                         reinterpret_cast<std::intptr_t>(unitCount)});
}

std::int32_t CalcFreeListUpNamePair(const std::uint16_t* units) {
  return Call("QCXCALC_FreeListUpNamePair", {reinterpret_cast<std::intptr_t>(units)});
}

std::int32_t CalcCheckRangeString(platform::Storage* file, const char16_t* range, std::int32_t* value) {
  return Call("QCXCALC_CheckRangeString", {reinterpret_cast<std::intptr_t>(file), reinterpret_cast<std::intptr_t>(range),
                                           reinterpret_cast<std::intptr_t>(value)});
}

void FreeCalcLibraries() {
  for (CalcLibrary& entry : gCalcLibraries) {
    // teardown: the library goes whatever it answers
    if (entry.handle != 0) static_cast<void>(platform::FreeMakerLibrary(entry.handle));
    // Back to 0, so a second call frees nothing twice and a later Calc call loads the library
    // again.
    entry.handle = 0;
  }
}

// What it lets go of are the objects of the partial-save commands.
void ReleasePageStyleDialogObject() { ReleasePartialSaveObjects(); }

void HoldSplitterObject(platform::IUvraObject* splitter) {
  // The new reference is taken before the old one is released, so passing the object already held
  // cannot destroy it in between. Null just empties the slot.
  if (splitter) splitter->AddRef();
  platform::IUvraObject* previous = gSplitter;
  gSplitter = splitter;
  if (previous) previous->Release();
}

void ReleaseSplitterObject() { HoldSplitterObject(nullptr); }

}  // namespace mavo::mavolib
