#pragma once
// The document's notes: per note a header (name, time written, two
// attributes) and its text, each note one array of a record-array store so
// that every change undoes. Saved as "Note" in the current layout or, for the
// older file format, with Shift-JIS text. Made on first use by the document
// model, which owns it.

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
class TextStoreOwner;

inline constexpr char kNoteStream[] = "Note";

struct NoteTime {
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t weekday = 0;  // 0 Sunday
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
};

class CNoteTable {
 public:
  // The note array: header, text length, UTF-16 text; little-endian.
  static constexpr std::int32_t kHeaderSize = 146;
  static constexpr std::int32_t kTimeOffset = 130;
  static constexpr std::int32_t kAttribute1Offset = 138;
  static constexpr std::int32_t kAttribute2Offset = 142;
  static constexpr std::int32_t kTextOffset = 148;
  static constexpr std::size_t kMaxNameUnits = 64;
  static constexpr std::size_t kMaxTextUnits = 500;
  static constexpr std::int32_t kMaxNoteNumber = 32766;
  static constexpr int kDocumentTypeOld = 5;
  // Results.
  static constexpr int kOk = 1;
  static constexpr int kCannotCreate = -1;
  static constexpr int kReadError = -2;
  static constexpr int kWriteError = -3;
  static constexpr int kTooMany = -4;
  static constexpr int kNoMemory = -7;
  static constexpr int kWrongVersion = -21;

  using Clock = NoteTime (*)();

  CNoteTable();
  ~CNoteTable();
  CNoteTable(const CNoteTable&) = delete;
  CNoteTable& operator=(const CNoteTable&) = delete;

  [[nodiscard]] bool Init(TextStoreOwner* control);
  // Tests fix the time a header gets.
  void SetClock(Clock clock) { clock_ = clock; }

  [[nodiscard]] int AddNote(std::u16string_view name);
  [[nodiscard]] int RemoveNote(std::int16_t note);
  [[nodiscard]] int DeleteNote(std::int16_t note);
  [[nodiscard]] bool HasNote(std::int16_t note) const;
  // Notes held, whatever their numbers.
  [[nodiscard]] std::size_t NoteCount() const;
  // The text is cut to 500 units; a longer text than the note holds grows it.
  [[nodiscard]] int SetText(std::int16_t note, std::u16string_view text);
  [[nodiscard]] int GetText(std::int16_t note, std::u16string& out) const;
  [[nodiscard]] int GetName(std::int16_t note, std::u16string& out) const;
  [[nodiscard]] int SetName(std::int16_t note, std::u16string_view name);
  [[nodiscard]] int GetDate(std::int16_t note, int& year, int& month, int& day) const;
  [[nodiscard]] int GetTime(std::int16_t note, int& hour, int& minute, int& second, int& zero) const;
  [[nodiscard]] int GetAttribute1(std::int16_t note, std::int32_t& value) const;
  [[nodiscard]] int SetAttribute1(std::int16_t note, std::int32_t value);
  [[nodiscard]] int GetAttribute2(std::int16_t note, std::int32_t& value) const;
  [[nodiscard]] int SetAttribute2(std::int16_t note, std::int32_t value);
  // Older-format headers: date bytes {year - 1900, month, day, weekday}, time bytes {hour, minute, second}.
  [[nodiscard]] int SetHeaderFromOld(std::int16_t note, std::string_view sjisName, const std::uint8_t* date,
                       const std::uint8_t* time);
  [[nodiscard]] int GetHeaderAsOld(std::int16_t note, std::string& sjisName, std::uint8_t* date, std::uint8_t* time) const;

  [[nodiscard]] int Save(platform::Storage& storage);
  // Only the listed notes, under their own numbers (a fragment's notes);
  // in the older layout with old. Nothing listed writes nothing.
  [[nodiscard]] int SaveListed(platform::Storage& storage, const std::vector<std::int16_t>& listed, bool old);
  [[nodiscard]] int SaveOld(platform::Storage& storage);
  [[nodiscard]] int SaveMapped(platform::Storage& storage, int documentType);
  [[nodiscard]] int Load(platform::Stream& stream);
  [[nodiscard]] int LoadOld(platform::Stream& stream);
  [[nodiscard]] int ImportNotes(platform::Stream& stream);
  [[nodiscard]] int ImportOldNotes(platform::Stream& stream);
  // The text-only block (little-endian): a directory of notes numbered from
  // 1, then per note the text header, one empty item and the Shift-JIS text.
  // Loading reads exactly byteLength bytes; notes get an empty header.
  [[nodiscard]] int LoadTextBlock(platform::Stream& stream, std::uint32_t byteLength);
  [[nodiscard]] int ExportTextBlock(platform::Stream& stream, std::uint32_t& byteLength) const;

  // Source note number to this table's number after an import; -1 when none.
  [[nodiscard]] std::int32_t MapNoteNumber(std::int32_t source) const;

  // Note text to and from Shift-JIS: line ends are the two bytes FE 41.
  static std::string TextToShiftJis(std::u16string_view text);
  static std::u16string TextFromShiftJis(std::string_view bytes);

  CRecordArrayStore* Store() const { return store_.get(); }

 private:
  struct StoredNote {
    std::int32_t number = 0;
    std::vector<std::uint8_t> bytes;  // as the note array holds them
  };
  struct MapEntry {
    std::int32_t source;
    std::int32_t target;
  };

  [[nodiscard]] bool ReadBytes(std::int16_t note, std::int32_t offset, std::int32_t n, std::uint8_t* out) const;
  [[nodiscard]] bool WriteBytes(std::int16_t note, std::int32_t offset, std::int32_t n, const std::uint8_t* data);
  [[nodiscard]] bool StampTime(std::int16_t note);
  std::vector<StoredNote> CollectNotes(bool mapped) const;
  [[nodiscard]] int WriteStream(platform::Storage& storage, const std::vector<StoredNote>& notes, bool old);
  [[nodiscard]] int PlaceNote(const StoredNote& note, bool newNumber);
  [[nodiscard]] int ReadAll(platform::Stream& stream, bool old, bool newNumbers);

  TextStoreOwner* control_ = nullptr;
  std::unique_ptr<CRecordArrayStore> store_;
  std::vector<MapEntry> map_;
  Clock clock_ = nullptr;
};

}  // namespace mavo::ovmavo
