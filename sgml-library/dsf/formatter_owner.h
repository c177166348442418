#pragma once
// What the DSF formatter asks of the library object that owns it: the host,
// the loaded DSF, the DTD object, the display modes, the document type
// declaration in front of a saved text, a parse of a text and the error list.

#include <cstdint>
#include <string>

#include "platform/memory/global_block.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

class CDSFFile;
class CDTDPublic;
class SGMLNodeCursor;

class FormatterOwner {
 public:
  // Null without a host.
  [[nodiscard]] virtual ovmavo::ISGMLHost* FormatterHost() = 0;
  // Null while no DSF is loaded.
  [[nodiscard]] virtual const CDSFFile* FormatterDsf() = 0;
  [[nodiscard]] virtual CDTDPublic* FormatterDtd() = 0;
  [[nodiscard]] virtual std::uint32_t FormatterDisplayModes() = 0;
  // The element's alias through the style access; null when there is none.
  [[nodiscard]] virtual const char16_t* FormatterAlias(const char16_t* element) = 0;
  // The DSF's Name in tag editing; null otherwise.
  [[nodiscard]] virtual const char16_t* FormatterDocumentName() = 0;
  // Appends the document type declaration; false when it cannot be written.
  [[nodiscard]] virtual bool WriteDoctypeTo(std::u16string& out) = 0;
  // The text parsed in one chunk; 0 and the cursor, or -1.
  [[nodiscard]] virtual std::int32_t ParseWholeText(const char16_t* text, SGMLNodeCursor** cursor) = 0;
  // The parse's errors into the error list as a document's; 0 or -1.
  [[nodiscard]] virtual std::int32_t CollectErrorsOf(std::intptr_t handle) = 0;
  // The block into the error list as kind; false when the list cannot be made.
  [[nodiscard]] virtual bool StoreErrorBlock(platform::HGLOBAL block, std::int16_t kind) = 0;

 protected:
  ~FormatterOwner() = default;
};

}  // namespace mavo::sgml
