#pragma once
// The read-only dialogs of what an entity reference stands for: the
// replacement text of an internal entity (template 139), or the identifier,
// entity type and notation of an external one (template 196), whose
// "参照(&R)" opens the identified file with its program.

#include <cstdint>
#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

// Entity type words: the kind in the low byte, the class in bits 8-11
// (1 internal, 2 SYSTEM, 3 PUBLIC), who declared it in bits 12-15.
inline constexpr std::uint32_t EntityKind(std::uint32_t type) { return type & 0xFF; }
inline constexpr std::uint32_t EntityClass(std::uint32_t type) { return (type >> 8) & 0xF; }
inline constexpr std::uint32_t EntityOwner(std::uint32_t type) { return (type >> 12) & 0xF; }

// ShowEntityText: the dialog of the entity; message 8001 when the parser
// does not know it. Always 1.
std::int32_t ShowEntityTextDialog(ovmavo::ISGMLParserAccess* parser, const char16_t* name);

}  // namespace mavo::sgml
