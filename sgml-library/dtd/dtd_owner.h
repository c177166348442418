#pragma once
// What the DTD object asks of the library object that owns it: its file
// reader, its error list, the loaded DSF's notes, its host and the folder the
// parser is loaded from. The library object implements it.

#include <cstdint>
#include <string>

#include "platform/memory/global_block.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

class SGMLErrorList;

class DtdOwner {
 public:
  // Units read (more than 0) with the text and its NUL in a new block; -1 on failure.
  [[nodiscard]] virtual std::int32_t ReadTextFile(const char16_t* path, platform::HGLOBAL* out) = 0;
  // Null while there is none.
  [[nodiscard]] virtual SGMLErrorList* ErrorList() = 0;
  // The Note text of the element's DSF entry; null without a DSF or an entry.
  [[nodiscard]] virtual const char16_t* ElementNote(const char16_t* element) = 0;
  // Null without a host.
  [[nodiscard]] virtual ovmavo::ISGMLHost* Host() = 0;
  // The folder of the library's own module, ending with its separator.
  [[nodiscard]] virtual std::string ModuleFolder() = 0;

 protected:
  ~DtdOwner() = default;
};

}  // namespace mavo::sgml
