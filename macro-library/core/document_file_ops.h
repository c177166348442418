#pragma once
// Opening, saving and printing through the document objects: the arguments
// of the file commands prepared (their bodies live with the file commands and
// are bound here by the module), the password asked before a file opens, save
// names completed with the host's current folder and the type's extension, the
// engine's print call given its sixteen arguments, and every failure raised as
// an object error.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

class CMavoDocument;
class CMavoDocuments;

// ---- The file commands' bodies, bound by the module --------------------------
// An unbound slot raises "not implemented".
struct DocumentFileServices {
  // (open array, out) -> 0 opened, out the load's code; else out the message number.
  std::int32_t (*openDocument)(const platform::MacroValueRecord& params, std::int32_t* out) = nullptr;
  // (out message) -> 0 saved, else the refusal (out its message number or 0).
  std::int32_t (*saveActiveDocument)(std::int32_t* message) = nullptr;
  // (array whose element 3 is the save-as parameters, flags) -> 0 or -1 saved, else a message number.
  std::int32_t (*saveDocumentAs)(const platform::MacroValueRecord& data, std::int32_t flags) = nullptr;
  // 1 when another window may open, else 0 with the refusal's number.
  std::int32_t (*canOpenAnotherWindow)(std::uint32_t* error) = nullptr;
  // A new editor window with a new document (kind 1); 0 refused.
  std::int32_t (*createEditorWindow)(std::int32_t kind, std::uint32_t* error) = nullptr;
  // The cached "OV.Document.1" probe and the document utility (borrowed, may be null).
  platform::IUvraObject* (*documentProbe)() = nullptr;
  platform::IUvraObject* (*documentUtility)() = nullptr;
  // The file-dialog exchange array.
  void (*setFilerValue)(const platform::MacroValueRecord& key, const platform::MacroValueRecord& value) = nullptr;
  void (*getFilerValue)(const platform::MacroValueRecord& key, automation::MacroValue& out) = nullptr;
};
DocumentFileServices& DocumentFiles();

// ---- File types ------------------------------------------------------------------
inline constexpr std::int32_t kFileTypeNotInTable = -1;
inline constexpr std::int32_t kFileTypeNoExtension = -2;
// The code of a type name (comparison without case), -1 when none.
[[nodiscard]] std::int32_t FileTypeByName(std::u16string_view name);
// The first name of the code, empty when the code has none.
[[nodiscard]] std::u16string_view FileTypeName(std::int32_t code);
// The type a file name's extension says, -2 without one, -1 for another.
[[nodiscard]] std::int32_t FileTypeOfExtension(std::u16string_view name);
// The name with the extension the type writes (none for a type without one);
// the name as it was when it cannot be split.
[[nodiscard]] std::u16string ReplaceExtensionByType(const std::u16string& name, std::int32_t type);
// Completes a save name with the host's current folder and the type's
// extension (a ".txt" name keeps its extension and turns the type into
// plain text); false when the name cannot be completed.
[[nodiscard]] bool CompleteSavePath(std::u16string& name, std::int32_t& type);

// 0 when the file may open (password the one entered, if asked), else a message number.
[[nodiscard]] std::int32_t CheckOpenPassword(const std::u16string& file, std::u16string& password);

// ---- The members ------------------------------------------------------------------
void OpenDocumentMember(CMavoDocuments& documents, automation::MacroArgList& args, automation::MacroValue& result);
void SaveDocumentMember(CMavoDocument& document);
void SaveDocumentAsMember(CMavoDocument& document, automation::MacroArgList& args);
void PrintDocumentMember(CMavoDocument& document, automation::MacroArgList& args);

}  // namespace mavo::mavolib
