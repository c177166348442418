#pragma once
// The document's mail-merge data: the data source (file and table name), its
// fields with a name and a value store each, the current record and the
// calculation options. Made on first use by the document model, which owns
// it; saved as sections of the "ReferenceFiles" stream.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/textstore/tables/merge_records.h"

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class CTextStore;
class TextStoreOwner;

class CMergeDataTable {
 public:
  // Name states (bits 0-3 of the state word) and the other state bits.
  static constexpr std::uint32_t kNamesUnknown = 0;
  static constexpr std::uint32_t kNamesDefault = 1;
  static constexpr std::uint32_t kNamesFromHeader = 2;
  static constexpr std::uint32_t kNamesFromRecordCount = 4;
  static constexpr std::uint32_t kNameStateMask = 0xF;
  static constexpr std::uint32_t kFieldCountSet = 1u << 4;
  static constexpr std::uint32_t kSourceLoaded = 1u << 12;
  static constexpr std::uint32_t kSourceMissing = 1u << 13;
  static constexpr std::uint32_t kSourceLoadFailed = 1u << 14;
  static constexpr std::uint32_t kLoadStateMask = 0xF000;
  // Field entry flags.
  static constexpr std::uint32_t kFieldNamed = 1u << 0;
  static constexpr std::uint32_t kFieldValueLoaded = 1u << 1;

  static constexpr std::int32_t kInitialFieldCount = 9;
  static constexpr std::size_t kMaxFieldCount = 107374182;
  static constexpr int kValueStoreKind = 7;

  // Section results, as the side tables give them.
  static constexpr int kOk = 1;
  static constexpr int kReadError = -2;
  static constexpr int kWriteError = -3;
  static constexpr int kBadHeader = -21;
  static constexpr int kNoMemory = -7;
  static constexpr std::int32_t kSectionMagic = 0x4D646D73;  // "Mdms"
  static constexpr std::int32_t kSectionVersion = 0x562E3031;  // "V.01"

  CMergeDataTable() = default;
  ~CMergeDataTable();
  CMergeDataTable(const CMergeDataTable&) = delete;
  CMergeDataTable& operator=(const CMergeDataTable&) = delete;

  // Binds to the control, makes the default value store and the first nine
  // fields; false when the store cannot be made.
  [[nodiscard]] bool Init(TextStoreOwner* control);

  // The source (none releases it) with its table name and state word; the
  // loaded state, the current record and every field's flags start over.
  void SetSource(std::optional<std::u16string> fileName, std::u16string tableName, std::uint32_t state);
  void ClearSource();
  [[nodiscard]] bool HasSource() const { return source_.has_value(); }
  const std::optional<std::u16string>& Source() const { return source_; }
  const std::u16string& TableName() const { return tableName_; }

  // Below 1 counts as 1; false when memory runs out (the loaded state is dropped then).
  [[nodiscard]] bool SetFieldCount(std::int32_t n);
  [[nodiscard]] std::int32_t FieldCount() const { return fieldCount_; }
  // The fields the automation lists: as many as its 16-bit count can carry. A
  // count read from a file may say far more than any source has; the members
  // that walk the fields walk these.
  static constexpr std::int32_t kMaxListedFields = 0x7FFF;
  [[nodiscard]] std::int32_t ListedFieldCount() const { return std::min(fieldCount_, kMaxListedFields); }
  // Fields given a name or a value store so far.
  [[nodiscard]] std::size_t MadeFieldCount() const { return fields_.size(); }
  [[nodiscard]] std::uint32_t State() const { return state_; }

  // 1 when the source is loaded; a source that cannot be read sets the
  // load-failure bit, a missing one the missing bit.
  [[nodiscard]] int LoadDataSource();
  // Records read from the source (numbered from 1 as the current record).
  [[nodiscard]] std::int32_t RecordCount() const { return records_.RecordCount(); }
  // The record count a file gave without loading the source; the load state
  // bits go, as the source is to be loaded anew.
  void SetRecordCount(std::int32_t count);
  // The records there are: those loaded, else the count a file gave.
  [[nodiscard]] std::int32_t KnownRecordCount() const {
    return (state_ & kSourceLoaded) ? RecordCount() : storedRecordCount_;
  }
  [[nodiscard]] int Reload();
  // 1 without a source or when its file can be opened; else sets the missing bit.
  [[nodiscard]] int IsSourceAvailable();

  // The name state (1 or 2): a state already set stays; otherwise the source
  // is asked whether a header names its fields, whose count the table takes.
  [[nodiscard]] std::uint32_t DetermineFieldNames();
  // Field numbers from 1. On failure the name is empty.
  [[nodiscard]] bool GetFieldName(std::int32_t field, std::u16string& name);
  // On failure out is the default value store.
  [[nodiscard]] bool GetFieldValueStore(std::int32_t field, CTextStore*& out);
  // The number of a field's value store (made when needed); -1 when the
  // field does not exist or has no store.
  [[nodiscard]] std::int32_t GetFieldStoreNumber(std::int32_t field);
  // The text of a field in the current record, empty on failure. Before any
  // record is current that is the field's name, answered without making the
  // field's value store.
  [[nodiscard]] bool GetFieldText(std::int32_t field, std::u16string& text);
  [[nodiscard]] std::int32_t CurrentRecord() const { return currentRecord_; }
  void SetCurrentRecord(std::int32_t record);
  // Steps load the source first and wrap: after the last record comes 0,
  // before 0 the last.
  void NextRecord();
  void PreviousRecord();

  void SetCalcOptions(std::optional<std::u16string> text1, std::optional<std::u16string> text2, std::int32_t flag);
  void GetCalcOptions(std::optional<std::u16string>& text1, std::optional<std::u16string>& text2,
                      std::int32_t& flag) const;
  [[nodiscard]] bool HasCalcOptions() const { return calcText1_.has_value() || calcText2_.has_value(); }
  // The option as the source reader takes it; null without one.
  [[nodiscard]] const MergeCalcOption* CalcOption();

  // Section bodies of "ReferenceFiles"; the base is the document's own file name.
  [[nodiscard]] int SaveSourceSection(CStreamBuffer& out, std::u16string_view base);
  [[nodiscard]] int LoadSourceSection(CStreamReaderBase& in, std::u16string_view base);
  [[nodiscard]] int SaveOptionsSection(CStreamBuffer& out) const;
  [[nodiscard]] int LoadOptionsSection(CStreamReaderBase& in);

  // "項目" and i + 1 in full-width digits (field 0 is 項目１).
  static std::u16string DefaultFieldName(std::int32_t index);

 private:
  struct Field {
    std::u16string name;
    std::uint16_t store = kNoStore;
    std::uint32_t flags = 0;
  };
  static constexpr std::uint16_t kNoStore = 0xFFFF;

  CTextStore* StoreOf(std::uint16_t number) const;
  [[nodiscard]] bool MakeStore(std::uint16_t& number);
  void RemoveStore(std::uint16_t& number);
  void FreeFields();
  Field& FieldAt(std::int32_t field);
  void LoadFieldValue(std::int32_t number, Field& field);
  // Names every field: from the source's header when it has one, else the
  // default names.
  void LoadFieldNames();

  TextStoreOwner* control_ = nullptr;
  std::optional<std::u16string> source_;
  std::u16string tableName_;
  // A count read from a file may be large while only a few fields are ever
  // used: an entry is made when its field is first asked for.
  std::int32_t fieldCount_ = 0;
  std::map<std::int32_t, Field> fields_;
  std::u16string secondName_;
  std::uint16_t defaultStore_ = kNoStore;
  std::int32_t currentRecord_ = 0;
  CMergeRecordBuilder records_;
  std::int32_t storedRecordCount_ = 0;
  std::uint32_t state_ = 0;
  std::int32_t calcFlag_ = 0;
  std::optional<std::u16string> calcText1_;
  std::optional<std::u16string> calcText2_;
  MergeCalcOption calcOption_;
};

}  // namespace mavo::ovmavo
