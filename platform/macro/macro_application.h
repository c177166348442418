#pragma once
// The application object: the named global objects that the host offers to
// macros. The host fills it; a macro engine looks a global name up here when
// the name is none of its own. One per process, on the user-interface thread;
// it holds a reference to every object it has made or been given until the
// host clears it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {

class IUnknown;

class MacroApplication {
 public:
  // Makes the object of a global on first lookup (with one reference).
  using Maker = std::function<HRESULT(IUnknown** out)>;

  MacroApplication();
  ~MacroApplication();
  MacroApplication(const MacroApplication&) = delete;
  MacroApplication& operator=(const MacroApplication&) = delete;

  // Adds or replaces a global; takes a reference of its own. Names compare
  // without regard to case. E_INVALIDARG for an empty name, E_POINTER for null.
  [[nodiscard]] HRESULT AddGlobal(std::u16string_view name, IUnknown* object);
  // A global whose object is made when it is first looked up, then kept.
  [[nodiscard]] HRESULT AddGlobalMaker(std::u16string_view name, Maker maker);
  // False when there was no such global.
  [[nodiscard]] bool RemoveGlobal(std::u16string_view name);
  // The global's object with a reference for the caller. DISP_E_UNKNOWNNAME
  // when no global has the name; a maker's failure is answered as it is, and
  // the next lookup tries again.
  [[nodiscard]] HRESULT GetGlobal(std::u16string_view name, IUnknown** out);
  [[nodiscard]] bool HasGlobal(std::u16string_view name) const;
  std::vector<std::u16string> Names() const;
  // Releases every object and forgets every global.
  void Clear();

 private:
  struct Global;
  Global* Find(std::u16string_view name) const;
  std::vector<std::unique_ptr<Global>> globals_;
};

MacroApplication& MacroApp();

}  // namespace mavo::platform
