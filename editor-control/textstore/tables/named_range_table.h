#pragma once
// The document's named ranges: names, each with entry slots that elements of
// the text hold by (array number, entry index). Kept in a record-array store
// so that its undo records cover every change; saved as "NamedRange". Made
// on first use by the document model, which owns it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CRecordArrayStore;
class CStreamReaderBase;
class CUndoManager;
class TextStoreOwner;

inline constexpr char kNamedRangeStream[] = "NamedRange";

// An entry slot: the owner element's kind and the flag word.
struct NamedRangeValue {
  static constexpr std::uint16_t kReleasedOnce = 0x0001;
  static constexpr std::uint16_t kKind3Mark = 0x0100;
  static constexpr std::uint16_t kKind4Mark = 0x0400;
  static constexpr std::uint16_t kFree = 0x8000;

  std::uint16_t kind = 0;
  std::uint16_t flags = 0;
  friend bool operator==(const NamedRangeValue&, const NamedRangeValue&) = default;
};

class CNamedRangeTable {
 public:
  static constexpr std::uint16_t kFailed = 0xFFFF;
  static constexpr std::uint16_t kUnreadable = 0xFFFE;
  static constexpr std::uint16_t kTooManyNames = 0xFFFE;
  static constexpr std::size_t kMaxNameLength = 32;
  static constexpr std::size_t kHeaderSize = 72;
  static constexpr std::size_t kSlotSize = 4;
  static constexpr std::uint16_t kMaxNames = 32765;
  static constexpr std::int32_t kMaxSlots = 0x7FFF;
  // Results of the stream operations.
  static constexpr int kOk = 1;
  static constexpr int kCannotCreate = -1;
  static constexpr int kReadError = -2;
  static constexpr int kSlotsUnreadable = -3;
  static constexpr int kWriteError = -3;
  static constexpr int kNoMemory = -7;
  static constexpr int kWrongVersion = -21;
  static constexpr int kMalformedOldRecord = -18;
  static constexpr std::uint16_t kMostOldEntries = 32766;

  CNamedRangeTable();
  ~CNamedRangeTable();
  CNamedRangeTable(const CNamedRangeTable&) = delete;
  CNamedRangeTable& operator=(const CNamedRangeTable&) = delete;

  [[nodiscard]] bool Init(TextStoreOwner* control);

  [[nodiscard]] std::uint16_t AddName(std::u16string_view name, bool append);
  [[nodiscard]] std::uint16_t AddEntry(std::uint16_t array, const NamedRangeValue* value);
  [[nodiscard]] int ReleaseEntry(std::uint16_t array, std::uint16_t index);
  [[nodiscard]] int SetEntryKind(std::uint16_t array, std::uint16_t index, int kind);
  void ChangeCount(int delta);
  // Types 89 and 90; false for any other.
  [[nodiscard]] bool ReplayUndo(std::uint32_t type);

  [[nodiscard]] std::uint16_t GetNameCount() const { return nameCount_; }
  // The array numbers of the names in list order.
  std::vector<std::uint16_t> GetNameArrays() const;
  [[nodiscard]] bool GetName(std::uint16_t array, std::u16string& out) const;
  // Live entries and slots of a name; false when its header cannot be read.
  [[nodiscard]] bool GetCounts(std::uint16_t array, std::int16_t& live, std::int16_t& slots) const;
  [[nodiscard]] bool GetEntry(std::uint16_t array, std::uint16_t index, NamedRangeValue& out) const;

  [[nodiscard]] int Load(platform::Stream& stream);
  [[nodiscard]] int Save(platform::Storage& storage);
  [[nodiscard]] int Import(platform::Stream& stream);
  [[nodiscard]] int MapEntry(std::uint16_t sourceArray, std::uint16_t sourceIndex, std::uint16_t& targetArray,
               std::uint16_t& targetIndex);
  [[nodiscard]] int AddLink(std::uint16_t array, std::uint16_t index, int kind);
  [[nodiscard]] int SaveLinked(platform::Storage& storage);
  void ClearLinks();

  // Older file format: the two record bodies (block-array images of size
  // bytes at the stream's position) that list the names and the entries.
  // Reading fills the links; 1, kMalformedOldRecord or kNoMemory.
  [[nodiscard]] int ReadOldNames(platform::Stream& stream, std::uint32_t size);
  [[nodiscard]] int ReadOldEntries(platform::Stream& stream, std::uint32_t size);
  // Before an older-format save: numbers the live entries of every name from
  // 1 (free and kind-4 slots left out) into the links the writers and the
  // body use; 0, or -1 past 32766 entries or out of memory.
  [[nodiscard]] int BuildLinks();
  // The two record bodies as BuildLinks numbered them, written at the
  // stream's position; length 0 when there is nothing to write. 1, kNoMemory or
  // kWriteError.
  [[nodiscard]] int WriteOldNames(platform::Stream& stream, std::uint32_t& length) const;
  [[nodiscard]] int WriteOldEntries(platform::Stream& stream, std::uint32_t& length) const;
  // The entry of an old entry record, made on the first request; 0 or -1.
  [[nodiscard]] int MapLegacyEntry(std::uint16_t oldEntry, std::uint16_t& array, std::uint16_t& index);
  // The number BuildLinks gave the entry (array, index); 0 when it gave none.
  [[nodiscard]] std::uint16_t OldEntryNumber(std::uint16_t array, std::uint16_t index) const;
  static NamedRangeValue ValueFromOldFlags(std::uint16_t oldFlags);
  static std::uint16_t OldFlagsFromValue(const NamedRangeValue& value);

  CRecordArrayStore* Store() const { return store_.get(); }

 private:
  struct Header {
    std::u16string name;
    std::int16_t live = 0;
    std::int16_t slots = 0;
  };
  struct NameLink {
    std::uint16_t source;
    std::uint16_t target;
  };
  struct EntryLink {
    std::uint16_t sourceArray;
    std::uint16_t sourceIndex;
    std::uint16_t targetArray;
    std::uint16_t targetIndex;
    NamedRangeValue value;
  };
  struct StoredName {
    std::uint16_t array = 0;
    std::u16string name;
    std::vector<std::pair<std::uint16_t, NamedRangeValue>> entries;
  };
  class Reader;

  [[nodiscard]] bool ReadHeader(std::uint16_t array, Header& out) const;
  [[nodiscard]] bool WriteHeader(std::uint16_t array, const Header& header);
  [[nodiscard]] bool InsertHeader(std::uint16_t array, const Header& header);
  [[nodiscard]] bool ReadSlot(std::uint16_t array, std::uint16_t index, NamedRangeValue& out) const;
  [[nodiscard]] bool WriteSlot(std::uint16_t array, std::uint16_t index, const NamedRangeValue& value);
  [[nodiscard]] bool RemoveFromIndex(std::uint16_t array);
  [[nodiscard]] bool PlaceEntry(std::uint16_t array, Header& header, std::uint16_t index, const NamedRangeValue& value);
  [[nodiscard]] int LoadName(std::uint16_t position, const StoredName& stored);
  [[nodiscard]] int WriteStream(platform::Storage& storage, bool linked);
  void RecordCount(std::uint32_t type);

  TextStoreOwner* control_ = nullptr;
  CUndoManager* log_ = nullptr;
  std::unique_ptr<CRecordArrayStore> store_;
  std::uint16_t nameCount_ = 0;
  std::vector<NameLink> nameLinks_;
  std::vector<EntryLink> entryLinks_;
};

}  // namespace mavo::ovmavo
