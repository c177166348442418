#pragma once
// The macro runtime's object that holds a document's macros: each a name, a
// comment and a script, stored into and read from a storage the caller
// chooses. The layout inside that storage is the runtime's own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {

class Storage;

struct StoredMacro {
  std::u16string name;
  std::u16string comments;
  std::u16string script;
};

class MacroCollection {
 public:
  // E_INVALIDARG for an empty name or a name already held (names compare exactly).
  [[nodiscard]] HRESULT Add(std::u16string_view name, std::u16string_view comments, std::u16string_view script);
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(macros_.size()); }
  // Null past the end.
  [[nodiscard]] const StoredMacro* Item(std::int32_t index) const;
  // The macro of that name (compared exactly), null when none has it.
  [[nodiscard]] StoredMacro* Find(std::u16string_view name);
  // The comment and script of a held macro change in place; its name never does.
  [[nodiscard]] HRESULT SetComments(std::int32_t index, std::u16string_view comments);
  [[nodiscard]] HRESULT SetScript(std::int32_t index, std::u16string_view script);
  void Clear() { macros_.clear(); }

  // The macros the storage holds replace these; a storage without macros
  // holds none. STG_E_DOCFILECORRUPT for a damaged list (nothing changes).
  [[nodiscard]] HRESULT Load(Storage& storage);
  [[nodiscard]] HRESULT Save(Storage& storage) const;

 private:
  std::vector<StoredMacro> macros_;
};

}  // namespace mavo::platform
