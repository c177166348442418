#pragma once
// The file an external entity's identifier names, as the entity dialogs of
// both SGML modules open it with its program: the identifier is outside
// input, so only an existing regular file beside the DTD that is not a
// program is opened, never an address, a network path or a program.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/window_types.h"

namespace mavo::sgml {

// Where the identifier leads: the resolved path, or the message that
// refuses it (8003 for a file that is not there, 8005 for any other refusal).
struct EntityFileTarget {
  std::string path;
  std::int32_t refusal = 0;
};
[[nodiscard]] EntityFileTarget ResolveEntityFile(std::u16string_view identifier, std::u16string_view dtdPath);

// The identifier and notation an external entity's dialog shows, from the
// texts the parser gives for it: an entity the document declared gives its
// identifier and its notation; a PUBLIC one of the DTD (or of the document's
// declarations as read, without a system identifier) gives its system
// identifier first and its public identifier second, and shows the public one.
struct ExternalEntityTexts {
  std::u16string identifier;
  std::u16string notation;
};
[[nodiscard]] ExternalEntityTexts ExternalTextsOf(std::uint32_t type, std::u16string_view text, std::u16string_view extra);

// An entity's kind (its type word's low byte) as its dialog names it: an
// internal entity's (CDATA, SDATA, PI, STARTTAG, ENDTAG, MS, MD), an
// external one's ("（なし）", CDATA, SDATA, NDATA, SUBDOC); empty for others.
[[nodiscard]] std::u16string_view InternalEntityKindWord(std::uint32_t kind);
[[nodiscard]] std::u16string_view ExternalEntityKindWord(std::uint32_t kind);

// The reference button: nothing for an empty identifier; else the file
// opened with its program, or the refusal or the shell's failure told with
// the exclamation icon (8002 out of resources, 8003 not found, 8004 no
// program associated, 8005 any other).
void OpenEntityFile(platform::HWND owner, std::u16string_view identifier, std::u16string_view dtdPath);

}  // namespace mavo::sgml
