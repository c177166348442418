#include "platform/storage/document_utility/path_assembly.h"

#include "platform/macro/macro_runtime.h"
#include "platform/storage/path_services.h"

namespace mavo::platform::docutil {

namespace {

const MacroValueRecord& Dereferenced(const MacroValueRecord& v) {
  return MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target ? *v.payload.ref.target : v;
}

std::u16string PartText(const MacroValueRecord& split, std::u16string_view key) {
  const MacroValueRecord* part = MacroArrayFindKey(split, key);
  if (!part) return {};
  MacroStringHandle h{kStringShared, nullptr};
  MacroRoutinesFor(part->tag).toString(*part, h);
  std::u16string text = h.string ? std::u16string(h.string->Chars(), h.string->Length()) : std::u16string();
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

}  // namespace

std::u16string AssembledPath(const MacroValueRecord& value) {
  const MacroValueRecord& split = Dereferenced(value);
  if (MacroTypeOf(split.tag) != kMacroArray) return {};
  PathParts parts;
  parts.folder = PartText(split, u"DIRECTORY");
  parts.name = PartText(split, u"FILE");
  const std::u16string extension = PartText(split, u"EXT");
  if (!extension.empty()) {
    // The wanted extension replaces the one the name was typed with.
    if (const std::size_t dot = parts.name.rfind(u'.'); dot != std::u16string::npos && dot > 0) parts.name.resize(dot);
    parts.extension = u"." + extension;
  }
  return JoinPath(parts);
}

bool PathCharactersAllowed(std::u16string_view path) {
  if (path.empty()) return false;
  for (const char16_t c : path) {
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case u'*': case u'?': case u'"': case u'<': case u'>': case u'|': return false;
      default: break;
    }
  }
  return true;
}

}  // namespace mavo::platform::docutil
