#include "platform/macro/macro_application.h"

#include <utility>

#include "platform/com/unknown.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::platform {

struct MacroApplication::Global {
  std::u16string name;
  IUnknown* object = nullptr;  // owned reference, null until made
  Maker maker;

  ~Global() {
    if (object) object->Release();
  }
};


MacroApplication::MacroApplication() = default;

MacroApplication::~MacroApplication() { Clear(); }

MacroApplication::Global* MacroApplication::Find(std::u16string_view name) const {
  for (const auto& g : globals_) {
    if (UvraSameName(g->name, name)) return g.get();
  }
  return nullptr;
}

HRESULT MacroApplication::AddGlobal(std::u16string_view name, IUnknown* object) {
  if (name.empty()) return E_INVALIDARG;
  if (!object) return E_POINTER;
  object->AddRef();
  static_cast<void>(RemoveGlobal(name));  // a global of that name is replaced; none is fine
  auto g = std::make_unique<Global>();
  g->name = name;
  g->object = object;
  globals_.push_back(std::move(g));
  return S_OK;
}

HRESULT MacroApplication::AddGlobalMaker(std::u16string_view name, Maker maker) {
  if (name.empty()) return E_INVALIDARG;
  if (!maker) return E_POINTER;
  static_cast<void>(RemoveGlobal(name));  // a global of that name is replaced; none is fine
  auto g = std::make_unique<Global>();
  g->name = name;
  g->maker = std::move(maker);
  globals_.push_back(std::move(g));
  return S_OK;
}

bool MacroApplication::RemoveGlobal(std::u16string_view name) {
  for (auto it = globals_.begin(); it != globals_.end(); ++it) {
    if (!UvraSameName((*it)->name, name)) continue;
    // Out of the list before the release: a dying object may look globals up.
    std::unique_ptr<Global> gone = std::move(*it);
    globals_.erase(it);
    return true;
  }
  return false;
}

HRESULT MacroApplication::GetGlobal(std::u16string_view name, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  Global* g = Find(name);
  if (!g) return DISP_E_UNKNOWNNAME;
  if (!g->object) {
    IUnknown* made = nullptr;
    const HRESULT hr = g->maker(&made);
    if (Failed(hr)) return hr;
    if (!made) return E_POINTER;
    g = Find(name);  // the maker may have changed the globals
    if (!g || g->object) {
      made->Release();
      return g ? GetGlobal(name, out) : DISP_E_UNKNOWNNAME;
    }
    g->object = made;
  }
  g->object->AddRef();
  *out = g->object;
  return S_OK;
}

bool MacroApplication::HasGlobal(std::u16string_view name) const { return Find(name) != nullptr; }

std::vector<std::u16string> MacroApplication::Names() const {
  std::vector<std::u16string> names;
  for (const auto& g : globals_) names.push_back(g->name);
  return names;
}

void MacroApplication::Clear() {
  std::vector<std::unique_ptr<Global>> gone = std::move(globals_);
  globals_.clear();
  gone.clear();
}

MacroApplication& MacroApp() {
  static MacroApplication app;
  return app;
}

}  // namespace mavo::platform
