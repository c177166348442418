#pragma once
// The names of files the document refers to, each under a 16-bit id, in a
// tree whose root (id 0) is the document itself; other data keeps only the
// id. Made on first use by the document model, which owns it; saved as
// "GroupingFileName" relative to the document's own file name.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor-control/textstore/id_table.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CUndoManager;
class TextStoreOwner;

inline constexpr char kGroupingFileNameStream[] = "GroupingFileName";

struct GroupingFileEntry {
  std::optional<std::u16string> name;  // none for the root
  std::uint16_t parent = 0xFFFF;
  std::uint16_t sourceId = 0;
  std::uint16_t flags = 0;
  std::uint16_t references = 0;  // entries whose parent this is
};

class CGroupingFileNameTable {
 public:
  static constexpr std::uint16_t kRootId = 0;
  static constexpr std::uint16_t kNoParent = 0xFFFF;
  static constexpr std::uint16_t kEndOfEntries = 0xFFFF;
  static constexpr std::uint16_t kMarked = 0x1000;
  static constexpr std::uint16_t kImported = 0x2000;
  static constexpr std::uint16_t kImportBits = kMarked | kImported;
  static constexpr std::int32_t kMagic = 0x43686C64;    // "Chld"
  static constexpr std::int32_t kVersion = 0x562E3031;  // "V.01"
  static constexpr std::size_t kUndoSize = 8;
  // Results of the stream operations.
  static constexpr int kOk = 1;
  static constexpr int kCannotCreate = -1;
  static constexpr int kReadError = -2;
  static constexpr int kWriteError = -3;
  static constexpr int kNoMemory = -7;
  static constexpr int kWrongHeader = -21;

  CGroupingFileNameTable() = default;
  ~CGroupingFileNameTable() = default;
  CGroupingFileNameTable(const CGroupingFileNameTable&) = delete;
  CGroupingFileNameTable& operator=(const CGroupingFileNameTable&) = delete;

  // Refuses without a control; makes the root entry.
  [[nodiscard]] bool Init(TextStoreOwner* control);
  // Drops every entry but the root, without undo.
  void Clear();

  // Names are kept absolute; streams hold them relative to this one.
  void SetDocumentFileName(std::u16string name) { documentName_ = std::move(name); }
  const std::u16string& DocumentFileName() const { return documentName_; }

  // A new entry under parent with undo 29; false for an empty name, a name
  // already held (or the document's own), a missing parent, or no id left.
  [[nodiscard]] bool AddName(std::u16string_view name, std::uint16_t parent, std::uint16_t& id);
  // The same under a given free id, without the uniqueness test.
  [[nodiscard]] int AddNameWithId(std::u16string_view name, std::uint16_t parent, std::uint16_t id);
  // Refuses the root, an id not held and an entry that is still a parent; writes undo 28.
  [[nodiscard]] int RemoveEntry(std::uint16_t id);

  // False for the root and ids not held.
  [[nodiscard]] bool GetName(std::uint16_t id, std::u16string& out) const;
  // The part after the last folder separator; 0 for the root and ids not held.
  [[nodiscard]] int GetFileName(std::uint16_t id, std::u16string& out) const;
  const GroupingFileEntry* Find(std::uint16_t id) const { return entries_.Find(id); }
  [[nodiscard]] std::size_t Size() const { return entries_.Size(); }

  [[nodiscard]] int Mark(std::uint16_t id);
  void ClearMarks();
  // An imported, not yet marked entry from that source id; it is marked.
  [[nodiscard]] bool FindImported(std::uint16_t sourceId, std::uint16_t& id);
  // Names of another document's stream that are new here become imported
  // entries under parent, pending CommitImport; 0 without that parent.
  [[nodiscard]] int Import(std::uint16_t parent, platform::Stream& stream);
  // The id here of a name the last import read under sourceId, a new name
  // (which is marked) or one held already; false for a source id it did not read.
  [[nodiscard]] bool MapGroupingFileName(std::uint16_t sourceId, std::uint16_t& id);
  // keep: drops the imported entries nobody marked and makes the marked ones
  // ordinary (undo 29 each); otherwise drops every imported entry.
  void CommitImport(bool keep);

  [[nodiscard]] int Save(platform::Storage& storage);
  // Only the marked entries; without any, the stream element goes.
  [[nodiscard]] int SaveMarked(platform::Storage& storage);
  [[nodiscard]] int Load(platform::Stream& stream);
  [[nodiscard]] int ReplayUndo(CUndoManager& log, std::uint32_t type);

 private:
  GroupingFileEntry* At(std::uint16_t id) { return entries_.Find(id); }
  [[nodiscard]] bool HoldsName(std::u16string_view name, std::uint16_t* id = nullptr) const;
  [[nodiscard]] bool Insert(std::uint16_t id, std::u16string name, std::uint16_t parent, std::uint16_t flags,
              std::uint16_t sourceId);
  void Drop(std::uint16_t id);
  void RecordUndo(std::uint32_t type, std::uint16_t id, std::uint16_t parent, const std::u16string* name);
  [[nodiscard]] int WriteStream(platform::Storage& storage, bool markedOnly);

  TextStoreOwner* control_ = nullptr;
  CIdTable<GroupingFileEntry> entries_;
  std::u16string documentName_;
  // Source ids of the last import whose names the table held already, with their ids here.
  std::map<std::uint16_t, std::uint16_t> heldImports_;
};

}  // namespace mavo::ovmavo
