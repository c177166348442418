/*
 * Reads merge fields from an external source on demand and hands each one out as a name, a text or
 * a text store filled for the current record. Fields are numbered from 1, and their map entries
 * and value stores are made when first asked for. Asking for a name may probe the source and
 * asking for a value may load it, and either can replace the field count, which throws all field
 * entries away. One state word holds how names are found and whether loading was done, so the
 * outcome of a probe or load is remembered until a new source, a reload or a stored record count
 * clears it. Two section pairs save and restore the source and the calculation options.
 */
#include "editor-control/textstore/tables/merge_data_table.h"

#include "editor-control/textstore/tables/file_name_object.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>

namespace mavo::ovmavo {
namespace {

constexpr char16_t kFieldNamePrefix[] = u"項目";
constexpr char16_t kFullWidthZero = 0xFF10;
// Longest option text a section may claim; the stream must also hold it.
constexpr std::int32_t kMaxOptionUnits = 0x3FFFFFFF;

std::filesystem::path PathOf(const std::u16string& name) {
  return std::filesystem::path(platform::Utf16ToUtf8(name));
}

// Absent and empty text are both written as length 0, so the difference does not survive a save:
// ReadText gives back an empty string for either.
void WriteText(CStreamBuffer& out, const std::optional<std::u16string>& text) {
  const std::size_t n = text ? text->size() : 0;
  out.WriteInt32(static_cast<std::int32_t>(n));
  if (n) out.WriteUnits(text->data(), n);
}

std::u16string ReadText(CStreamReaderBase& in) {
  const std::int32_t n = in.ReadInt32();
  if (n < 0 || n > kMaxOptionUnits) throw StreamFileError();
  // The length comes from the file, so the stream must prove it holds that many bytes before the
  // string is allocated. The product is taken in 64 bits.
  in.Require(std::uint64_t(n) * 2);
  std::u16string text(static_cast<std::size_t>(n), u'\0');
  if (in.ReadUnits(text.data(), n) != n) throw StreamFileError();
  return text;
}

}  // namespace

// The stores belong to the control's text store table, so the control must still be alive here.
// Without a successful Init the default store number is still kNoStore and nothing is removed.
CMergeDataTable::~CMergeDataTable() {
  FreeFields();
  RemoveStore(defaultStore_);
}

bool CMergeDataTable::Init(TextStoreOwner* control) {
  control_ = control;
  if (!MakeStore(defaultStore_)) return false;
  return SetFieldCount(kInitialFieldCount);
}

CTextStore* CMergeDataTable::StoreOf(std::uint16_t number) const {
  CTextStoreTable* table = control_ ? control_->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!table || number == kNoStore || !table->FindStore(number, store)) return nullptr;
  return store;
}

bool CMergeDataTable::MakeStore(std::uint16_t& number) {
  CTextStoreTable* table = control_ ? control_->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  return table && table->CreateStore(kValueStoreKind, number, store) && store;
}

// The number is reset even when there is no table to ask, so a second call for the same field or
// default store does nothing.
void CMergeDataTable::RemoveStore(std::uint16_t& number) {
  if (number == kNoStore) return;
  if (CTextStoreTable* table = control_ ? control_->GetTextStoreTable() : nullptr) {
    static_cast<void>(table->RemoveStore(number));  // a store already gone is the aim
  }
  number = kNoStore;
}

void CMergeDataTable::FreeFields() {
  for (auto& [index, f] : fields_) RemoveStore(f.store);
  fields_.clear();
}

// The map's index operator makes a missing entry, so callers check the range first; otherwise a
// stray number would add a field. Field 1 is kept under key 0.
CMergeDataTable::Field& CMergeDataTable::FieldAt(std::int32_t field) { return fields_[field - 1]; }

// Takes the index from 0, while callers count fields from 1. Index 9 gives "10", whose digits are
// shifted to 0xFF11 and 0xFF10, for 項目１０.
std::u16string CMergeDataTable::DefaultFieldName(std::int32_t index) {
  std::u16string name = kFieldNamePrefix;
  for (char c : std::to_string(index + 1)) name += static_cast<char16_t>(kFullWidthZero + (c - '0'));
  return name;
}

bool CMergeDataTable::SetFieldCount(std::int32_t n) {
  if (n < 1) n = 1;
  try {
    // Tested before FreeFields, so a refused count leaves the old fields and count in place. Only
    // the name state bits of the state word survive a refusal; the load bits are dropped.
    if (static_cast<std::size_t>(n) > kMaxFieldCount) throw std::bad_alloc();
    FreeFields();
    fieldCount_ = n;
  } catch (const std::bad_alloc&) {
    state_ &= kNameStateMask;
    return false;
  }
  state_ |= kFieldCountSet;
  return true;
}

void CMergeDataTable::SetSource(std::optional<std::u16string> fileName, std::u16string tableName,
                                std::uint32_t state) {
  tableName_ = std::move(tableName);
  source_ = std::move(fileName);
  currentRecord_ = 0;
  records_.Reset();
  storedRecordCount_ = 0;
  state_ = state;
  // Clearing the flags makes names and values be fetched again, while the entries keep their store
  // numbers so the same stores are refilled.
  for (auto& [index, f] : fields_) f.flags = 0;
  if (control_) control_->MarkDocumentModified();
}

void CMergeDataTable::SetRecordCount(std::int32_t count) {
  storedRecordCount_ = count;
  // With the loaded bit gone, KnownRecordCount answers with the stored count until the source is
  // loaded.
  state_ &= ~kLoadStateMask;
}

void CMergeDataTable::ClearSource() {
  SetSource(std::nullopt, u"", 0);
  calcText1_.reset();
  calcText2_.reset();
}

int CMergeDataTable::IsSourceAvailable() {
  if (!source_) return 1;
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as missing, as does
  // a directory.
  if (std::filesystem::is_regular_file(PathOf(*source_), ec)) return 1;
  state_ |= kSourceMissing;
  return 0;
}

int CMergeDataTable::LoadDataSource() {
  // Any load bit, failure included, ends the matter here, so a missing or unreadable source is not
  // tried again on every field access. Reload clears the bits to force another attempt.
  if (state_ & kLoadStateMask) return (state_ & kSourceLoaded) ? 1 : 0;
  if (!source_) return 0;
  if (!IsSourceAvailable()) return 0;
  records_.Reset();
  MergeSourceLoader* loader = control_ ? control_->GetMergeSourceLoader() : nullptr;
  std::int32_t count = fieldCount_;
  const bool delimited = (state_ & kNameStateMask) == kNamesFromRecordCount;
  if (!loader || loader->LoadRecords(*source_, delimited, count, records_, CalcOption()) != kOk) {
    state_ |= kSourceLoadFailed;
    return 0;
  }
  state_ |= kSourceLoaded;
  // The source's own field count wins over the one held. If it is refused, SetFieldCount has
  // already dropped the loaded bit set just above, so a later call loads again.
  if (count > 0 && count != fieldCount_ && !SetFieldCount(count)) return 0;
  return 1;
}

int CMergeDataTable::Reload() {
  if (!source_) {
    records_.Reset();
    currentRecord_ = 0;
    return 1;
  }
  state_ &= ~kLoadStateMask;
  return LoadDataSource();
}

void CMergeDataTable::SetCurrentRecord(std::int32_t record) {
  // 0 means no current record. The upper end is not checked here; NextRecord and PreviousRecord
  // keep within the count themselves.
  currentRecord_ = record < 0 ? 0 : record;
  for (auto& [index, f] : fields_) f.flags &= ~kFieldValueLoaded;
}

void CMergeDataTable::NextRecord() {
  // a source that cannot be loaded leaves no records: the step stays at 0
  if (!(state_ & kSourceLoaded)) static_cast<void>(LoadDataSource());
  // With 3 records the steps run 0, 1, 2, 3 and back to 0; PreviousRecord goes from 0 to 3.
  SetCurrentRecord(currentRecord_ >= RecordCount() ? 0 : currentRecord_ + 1);
}

void CMergeDataTable::PreviousRecord() {
  // as NextRecord
  if (!(state_ & kSourceLoaded)) static_cast<void>(LoadDataSource());
  SetCurrentRecord(currentRecord_ <= 0 ? RecordCount() : currentRecord_ - 1);
}

// The answer is stored in the name state bits, so the source is probed once, and a fallback to
// default names also sticks until the state is replaced.
std::uint32_t CMergeDataTable::DetermineFieldNames() {
  const std::uint32_t known = state_ & kNameStateMask;
  if (known != kNamesUnknown) return known;
  std::uint32_t names = kNamesDefault;
  MergeSourceLoader* loader = control_ ? control_->GetMergeSourceLoader() : nullptr;
  if (source_ && loader && IsSourceAvailable()) {
    std::int32_t count = 0;
    const int code = loader->ProbeKind(*source_, count, CalcOption());
    if ((code == 3 || code == 4) && count > 0) {
      names = kNamesFromHeader;
      if (count != fieldCount_ && !SetFieldCount(count)) names = kNamesDefault;
    }
  }
  state_ = (state_ & ~kNameStateMask) | names;
  return names;
}

void CMergeDataTable::LoadFieldNames() {
  if (DetermineFieldNames() != kNamesFromHeader) return;
  MergeSourceLoader* loader = control_ ? control_->GetMergeSourceLoader() : nullptr;
  std::u16string block;
  std::int32_t count = 0;
  if (!loader || !source_ || loader->ReadFieldNames(*source_, block, count, CalcOption()) != kOk) return;
  if (count > 0 && count != fieldCount_ && !SetFieldCount(count)) return;
  std::size_t pos = 0;
  // With a block of "AB", an end mark and "C", the first pass takes "AB" and the second finds no
  // mark and takes "C". Further passes start at the block's size and give empty names.
  for (std::int32_t i = 1; i <= std::min(count, fieldCount_); ++i) {
    // The block's end reads as one more end of a name.
    const std::size_t end = std::min(block.find(CMergeRecordBuilder::kFieldEnd, pos), block.size());
    Field& f = FieldAt(i);
    if (!(f.flags & kFieldNamed)) {
      f.name = block.substr(pos, end - pos);
      f.flags |= kFieldNamed;
    }
    pos = std::min(end + 1, block.size());
  }
}

bool CMergeDataTable::GetFieldName(std::int32_t field, std::u16string& name) {
  name.clear();
  if (field < 1 || field > FieldCount()) return false;
  if (!(FieldAt(field).flags & kFieldNamed)) LoadFieldNames();
  // LoadFieldNames may have taken a smaller count from the header, so the number is tested again
  // before FieldAt could make an entry beyond it.
  if (field > FieldCount()) return false;
  Field& f = FieldAt(field);
  if (!(f.flags & kFieldNamed)) {
    f.name = DefaultFieldName(field - 1);
    f.flags |= kFieldNamed;
  }
  name = f.name;
  return true;
}

void CMergeDataTable::LoadFieldValue(std::int32_t number, Field& field) {
  CTextStore* store = StoreOf(field.store);
  if (!store) return;
  // Without a record of the source the value shows the field's name.
  store->Clear();
  std::u16string value = field.name;
  // Records are numbered from 1 for callers but from 0 in the builder, hence the minus 1.
  if (currentRecord_ != 0) {
    // A record without this field gives an empty value.
    static_cast<void>(records_.GetField(currentRecord_ - 1, number, value));
  }
  // The value counts as loaded only when every unit went in; otherwise the next request clears the
  // store and fills it again.
  if (store->InsertUnitsDefault(0, static_cast<std::int32_t>(value.size()), value.data()) ==
      static_cast<std::int32_t>(value.size())) {
    field.flags |= kFieldValueLoaded;
  }
}

bool CMergeDataTable::GetFieldValueStore(std::int32_t field, CTextStore*& out) {
  // Set before anything can fail, so the early returns leave the caller with the default store.
  out = StoreOf(defaultStore_);
  std::u16string name;
  if (!GetFieldName(field, name)) return false;
  Field& f = FieldAt(field);
  if (f.store == kNoStore && !MakeStore(f.store)) return false;
  if (!(f.flags & kFieldValueLoaded)) {
    // Record 0 shows the field's name, so no records are needed for it.
    if (currentRecord_ != 0 && !LoadDataSource()) return false;
    LoadFieldValue(field, f);
  }
  if (!(f.flags & kFieldValueLoaded)) return false;
  out = StoreOf(f.store);
  return out != nullptr;
}

std::int32_t CMergeDataTable::GetFieldStoreNumber(std::int32_t field) {
  CTextStore* store = nullptr;
  if (field < 1 || field > FieldCount()) return -1;
  // A field whose value is not loaded still names its store.
  static_cast<void>(GetFieldValueStore(field, store));
  // Getting the value may have loaded the source and lowered the field count, so the range is
  // checked a second time.
  if (field > FieldCount()) return -1;
  const Field& f = FieldAt(field);
  return f.store == kNoStore ? -1 : f.store;
}

bool CMergeDataTable::GetFieldText(std::int32_t field, std::u16string& text) {
  text.clear();
  std::u16string name;
  if (!GetFieldName(field, name)) return false;
  const Field& f = FieldAt(field);
  if (currentRecord_ == 0 && !(f.flags & kFieldValueLoaded)) {
    text = std::move(name);
    return true;
  }
  CTextStore* store = nullptr;
  if (!GetFieldValueStore(field, store) || !store) return false;
  const std::int32_t n = store->Count() - 1;  // without the end unit
  if (n <= 0) return true;
  text.resize(static_cast<std::size_t>(n));
  // Trims the text to what was really read; a negative result becomes an empty text.
  text.resize(static_cast<std::size_t>(std::max(0, store->ReadUnits(0, n, text.data()))));
  return true;
}

void CMergeDataTable::SetCalcOptions(std::optional<std::u16string> text1, std::optional<std::u16string> text2,
                                     std::int32_t flag) {
  calcText1_ = std::move(text1);
  calcText2_ = std::move(text2);
  calcFlag_ = flag;
}

// The pointer leads to a member that is rewritten on each call with options, so it should be used
// at once and not kept. An absent text is passed as an empty one.
const MergeCalcOption* CMergeDataTable::CalcOption() {
  if (!HasCalcOptions()) return nullptr;
  calcOption_ = MergeCalcOption{calcText1_.value_or(u""), calcText2_.value_or(u""), calcFlag_};
  return &calcOption_;
}

void CMergeDataTable::GetCalcOptions(std::optional<std::u16string>& text1, std::optional<std::u16string>& text2,
                                     std::int32_t& flag) const {
  text1 = calcText1_;
  text2 = calcText2_;
  flag = calcFlag_;
}

int CMergeDataTable::SaveSourceSection(CStreamBuffer& out, std::u16string_view base) {
  if (!source_) return kWriteError;
  // Done before writing because loading can change the field count that goes into the section.
  static_cast<void>(LoadDataSource());  // a source that cannot be loaded still saves its name and count
  try {
    out.WriteInt32(kSectionMagic);
    out.WriteInt32(kSectionVersion);
    WriteFileNameObject(out, *source_, base);
    out.WriteInt32((state_ & kNameStateMask) == kNamesFromRecordCount ? 1 : 0);
    out.WriteInt32(FieldCount());
  } catch (const StreamFileError&) {
    return kWriteError;
  }
  return kOk;
}

int CMergeDataTable::LoadSourceSection(CStreamReaderBase& in, std::u16string_view base) {
  try {
    if (in.ReadInt32() != kSectionMagic || in.ReadInt32() != kSectionVersion) return kBadHeader;
    std::u16string name = ReadFileNameObject(in, base);
    const std::int32_t flag = in.ReadInt32();
    const std::int32_t count = in.ReadInt32();
    // Everything is read before the table is touched, so a section that ends early leaves the old
    // source in place.
    SetSource(std::move(name), u"", 0);
    if (!SetFieldCount(count)) return kNoMemory;
    // Must follow SetFieldCount, which sets a state bit of its own. The load bits end up clear, so
    // the source is loaded when first needed.
    state_ = flag ? kNamesFromRecordCount : 0;
  } catch (const StreamFileError&) {
    return kReadError;
  }
  return kOk;
}

int CMergeDataTable::SaveOptionsSection(CStreamBuffer& out) const {
  try {
    out.WriteInt32(kSectionMagic);
    out.WriteInt32(kSectionVersion);
    WriteText(out, calcText1_);
    WriteText(out, calcText2_);
    out.WriteInt32(calcFlag_);
  } catch (const StreamFileError&) {
    return kWriteError;
  }
  return kOk;
}

int CMergeDataTable::LoadOptionsSection(CStreamReaderBase& in) {
  try {
    if (in.ReadInt32() != kSectionMagic || in.ReadInt32() != kSectionVersion) return kBadHeader;
    // An older writer stopped after the header.
    if (in.Remaining() == 0) return kOk;
    std::u16string text1 = ReadText(in);
    std::u16string text2 = ReadText(in);
    const std::int32_t flag = in.ReadInt32();
    // Reached only after both texts and the flag were read, so a damaged section leaves the
    // earlier options unchanged. Both texts are present afterwards, even if empty, so
    // HasCalcOptions becomes true.
    SetCalcOptions(std::move(text1), std::move(text2), flag);
  } catch (const StreamFileError&) {
    return kReadError;
  } catch (const std::bad_alloc&) {
    return kReadError;
  }
  return kOk;
}

}  // namespace mavo::ovmavo
