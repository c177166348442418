/*
 * Holds DTD records, each owning its DSF records, and moves them to and from a catalogue file of
 * 16-bit strings. Open turns the file's bytes into text for Parse, which files records through
 * InsertDTD and InsertDSF. AddDTD and AddDSF end in the same two methods, so sorting and the
 * refusal of equal keys are alike on both ways in. Callers address records by position, and
 * positions shift when an earlier record is added or removed. Save writes everything back under a
 * new stamp.
 */
#include "sgml-library/database/sgml_database.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "platform/storage/file_attributes.h"
#include "platform/storage/file_replace.h"
#include "platform/system/wall_clock.h"
#include "sgml-library/database/database_files.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

constexpr std::uint64_t kLargestCatalogue = 0xFFFFFFFFull;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

// By 16-bit units; a missing field on either side counts as equal.
int CompareField(const DbField& a, const DbField& b) {
  // Missing acts as a wildcard, so equality is not transitive: "a" equals missing and missing
  // equals "b", yet "a" and "b" differ.
  if (!a || !b) return 0;
  return a->compare(*b) < 0 ? -1 : a->compare(*b) > 0 ? 1 : 0;
}

// DTD records by (kind, identifier, document type name); DSF records by (kind, DSF name).
int CompareKey(const SGMLDatabaseRecord& a, const SGMLDatabaseRecord& b, bool dtd) {
  // Field 2, the file, is in neither key, so records that differ in their file alone count as
  // equal.
  const std::size_t order[3] = {0, 1, 3};
  const std::size_t count = dtd ? 3 : 2;
  for (std::size_t i = 0; i < count; ++i) {
    if (const int c = CompareField(a.fields[order[i]], b.fields[order[i]]); c != 0) return c;
  }
  return 0;
}

// Null and "" stay apart: null makes a missing field that matches anything, "" a present one that
// matches only empty or missing.
DbField FieldOf(const char16_t* text) { return text ? DbField(std::u16string(text)) : DbField(); }

bool BeginsWith(const DbField& f, bool (*test)(char16_t)) { return f && !f->empty() && test((*f)[0]); }

// The rules of a DTD record as it would become.
bool SoundDTD(const DbField& kind, const DbField& doctypeName, bool kindGiven) {
  if (kindGiven && !BeginsWith(kind, IsDigit)) return false;
  // Kinds starting with 9 may have an empty document type name: ("9", "") passes, ("2", "") fails.
  // A missing name passes for either.
  const bool registeredByFile = kind && !kind->empty() && (*kind)[0] == u'9';
  return registeredByFile || !doctypeName || !doctypeName->empty();
}

// Null arguments pass, since SetDSFInfo uses null for a field that stays; AddDSF turns null away
// before it asks. An empty kind fails, its first unit being NUL.
bool SoundDSF(const char16_t* kind, const char16_t* dsfName, const char16_t* dsfFile) {
  if (kind && !IsCapital(kind[0])) return false;
  if (dsfName && !dsfName[0]) return false;
  return !dsfFile || dsfFile[0];
}

void Apply(SGMLDatabaseRecord& r, const DbFields& given) {
  const char16_t* f[4] = {given.f1, given.f2, given.f3, given.f4};
  for (std::size_t i = 0; i < 4; ++i) {
    if (f[i]) r.fields[i] = std::u16string(f[i]);
  }
}

void PutString(std::vector<std::uint8_t>& out, const std::u16string& s) {
  for (char16_t c : s) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// The strings of a record range that a list gives, distinct and in order.
template <typename Records>
std::int32_t ListValues(const Records& records, std::size_t which, const char16_t* key, std::int32_t& room,
                        char16_t*& buffer) {
  const DbField k = FieldOf(key);
  auto matches = [&](const SGMLDatabaseRecord& r) {
    return r.fields[which] && !r.fields[which]->empty() && (!k || (r.fields[0] && *r.fields[0] == *k));
  };
  // The size adds up every match, repeats included, while copying drops repeats, so it is enough
  // for the copy and may be more.
  if (!buffer) {
    std::int32_t units = 0;
    for (const auto& r : records) {
      if (matches(*r)) units += static_cast<std::int32_t>(r->fields[which]->size()) + 1;
    }
    return units;
  }
  std::set<std::u16string> values;
  for (const auto& r : records) {
    if (matches(*r)) values.insert(*r->fields[which]);
  }
  std::int32_t copied = 0;
  for (const std::u16string& v : values) {
    const auto need = static_cast<std::int32_t>(v.size()) + 1;
    // Stops at the first string that does not fit with its NUL. With room 10 and the values "ab",
    // "abcdef" and "c", the first takes 3, the second 7, and the third finds 0 left, so 2 is
    // returned.
    if (room < need) break;
    std::copy(v.begin(), v.end(), buffer);
    buffer[v.size()] = u'\0';
    // buffer and room are references, so a caller looping over DTD records goes on writing where
    // the last call stopped.
    buffer += need;
    room -= need;
    ++copied;
  }
  return copied;
}

}  // namespace

// All letters at one position share an offset, so stamps compare as strings in the order of their
// times, which Save relies on. This holds while the seconds stay below 19 to the power 8.
std::u16string CSGMLDatabase::StampOf(std::int64_t seconds) {
  auto t = static_cast<std::uint64_t>(seconds);
  std::u16string stamp(8, u'A');
  for (int k = 7; k >= 0; --k) {
    // For 20 seconds the last letter is 'A' + 0 + 1 = 'B' and the one before it 'A' + 1 + 1 = 'C';
    // the rest have digit 0, giving "HGFEDCCB".
    stamp[static_cast<std::size_t>(k)] = static_cast<char16_t>(u'A' + (7 - k) + static_cast<int>(t % 19));
    t /= 19;
  }
  return stamp;
}

CSGMLDatabase::CSGMLDatabase() {
  ownStamp_ = StampOf(platform::WallClockSeconds());
  header_ = {u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", ownStamp_};
  if (char16_t* folder = GetSGMLDatabaseFolder()) {
    folder_ = std::u16string(folder);
    FreeWideString(folder);
  }
  path_ = (folder_ ? *folder_ : std::u16string()) + kCatalogueName;
}

CSGMLDatabase::~CSGMLDatabase() = default;

void CSGMLDatabase::Clear() {
  dtds_.clear();
  dtdFolder_.reset();
  dsfFolder_.reset();
}

// A missing file counts as an empty database and gives kDbOk. Other read errors return before
// Clear, with the old records kept; a header cut short is found only after Clear, when they are
// gone.
std::int32_t CSGMLDatabase::Open(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder,
                                 bool withDsf) {
  std::u16string path;
  DbField dsf = FieldOf(dsfFolder);
  DbField dtd = FieldOf(dtdFolder);
  if (!catalogue || !catalogue[0]) {
    path = path_;
    dsf = folder_;
    dtd = folder_;
  } else {
    path = catalogue;
  }
  std::vector<std::uint8_t> bytes;
  const std::int32_t read = ReadCatalogueBytes(path, bytes, kLargestCatalogue);
  if (read == kCatalogueMissing) {
    Clear();
  } else if (read != kDbOk) {
    return read;
  } else {
    Clear();
    // Low byte first; the division drops an odd last byte, so 5 bytes give 2 units.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    if (!text.empty()) {
      const std::int32_t parsed = Parse(text, withDsf);
      if (parsed != kDbOk && parsed != kDbTextEnded) return parsed;
    }
  }
  // Clear has reset both folders, so one that was not given ends up missing.
  if (dtd) dtdFolder_ = dtd;
  if (dsf) dsfFolder_ = dsf;
  return kDbOk;
}

// A header cut inside its strings is taken as too short: what was read of
// it must not stand for the catalogue's own.
std::int32_t CSGMLDatabase::ParseHeader(const std::u16string& text, std::size_t& pos,
                                        std::array<std::u16string, 8>& header) const {
  // Fills the caller's array and leaves header_ alone, which lets Save look at the stamp on disk
  // first.
  pos = 0;
  for (std::size_t n = 0; n < 8; ++n) {
    const std::size_t end = text.find(u'\0', pos);
    if (end == std::u16string::npos) return kDbShortHeader;
    header[n] = text.substr(pos, end - pos);
    pos = end + 1;
    if (pos >= text.size() && n < 7) return kDbShortHeader;
  }
  return kDbOk;
}

std::int32_t CSGMLDatabase::Parse(const std::u16string& text, bool withDsf) {
  std::array<std::u16string, 8> header;
  std::size_t pos = 0;
  if (const std::int32_t r = ParseHeader(text, pos, header); r != kDbOk) return r;
  // The DTD record that following DSF records go under; while null they are dropped. The pointer
  // survives growth of dtds_, as the vector holds owning pointers, not the records themselves.
  SGMLDTDRecord* current = nullptr;
  while (pos < text.size()) {
    std::array<std::u16string, 4> s;
    bool cut = false;
    for (std::u16string& field : s) {
      const std::size_t end = text.find(u'\0', pos);
      if (end == std::u16string::npos) {
        cut = true;
        break;
      }
      field = text.substr(pos, end - pos);
      pos = end + 1;
    }
    if (cut) break;  // the cut last record is dropped
    const char16_t first = s[0].empty() ? u'\0' : s[0][0];
    if (IsDigit(first)) {
      current = nullptr;
      if (first != u'9' && s[3].empty()) continue;  // its DSF records go with it
      auto record = std::make_unique<SGMLDTDRecord>();
      for (std::size_t i = 0; i < 4; ++i) record->fields[i] = s[i];
      SGMLDTDRecord* existing = nullptr;
      SGMLDTDRecord* placed = record.get();
      // On an equal key the new record is freed and the one already there becomes current, so the
      // DSF records of both are gathered under it.
      if (InsertDTD(std::move(record), &existing) == kDbEqual) placed = existing;
      current = placed;
    } else if (IsCapital(first) && withDsf && current) {
      if (s[1].empty() || s[2].empty()) continue;
      auto record = std::make_unique<SGMLDatabaseRecord>();
      for (std::size_t i = 0; i < 4; ++i) record->fields[i] = s[i];
      static_cast<void>(InsertDSF(*current, std::move(record)));
    }
  }
  header_ = header;
  return kDbOk;
}

// Places the record before the first greater key: with kinds "1" and "3" held, "2" goes before
// "3". On kDbEqual the record passed in is destroyed.
std::int32_t CSGMLDatabase::InsertDTD(std::unique_ptr<SGMLDTDRecord> record, SGMLDTDRecord** existing) {
  if (existing) *existing = nullptr;
  auto at = dtds_.end();
  // Runs on after the place is found: missing fields match anything and SetDTDInfo changes keys in
  // place, so an equal record may stand further on.
  for (auto it = dtds_.begin(); it != dtds_.end(); ++it) {
    const int c = CompareKey(**it, *record, true);
    if (c == 0) {
      if (existing) *existing = it->get();
      return kDbEqual;
    }
    if (c > 0 && at == dtds_.end()) at = it;
  }
  dtds_.insert(at, std::move(record));
  return kDbOk;
}

std::int32_t CSGMLDatabase::InsertDSF(SGMLDTDRecord& dtd, std::unique_ptr<SGMLDatabaseRecord> record) {
  auto at = dtd.dsfs.end();
  for (auto it = dtd.dsfs.begin(); it != dtd.dsfs.end(); ++it) {
    const int c = CompareKey(**it, *record, false);
    if (c == 0) return kDbEqual;
    if (c > 0 && at == dtd.dsfs.end()) at = it;
  }
  dtd.dsfs.insert(at, std::move(record));
  return kDbOk;
}

// kDbOk means either that the file was written or that replacement now holds a newer catalogue, so
// a caller passing replacement must look at it. With a null replacement the stamps are not
// compared and the file is replaced.
std::int32_t CSGMLDatabase::Save(std::unique_ptr<CSGMLDatabase>* replacement) {
  if (replacement) replacement->reset();
  if (path_.empty()) return kDbNoPath;
  std::vector<std::uint8_t> old;
  const std::int32_t read = ReadCatalogueBytes(path_, old, kLargestCatalogue);
  if (read != kDbOk && read != kCatalogueMissing) return kDbCannotOpen;
  const std::filesystem::path file = CatalogueFile(path_);
  // a catalogue marked read-only, or a folder that is not there, is not written
  if (platform::IsReadOnlyEntry(file.u16string())) return kDbCannotOpen;
  std::error_code ec;
  if (!std::filesystem::is_directory(platform::FolderOf(file), ec)) return kDbCannotOpen;
  if (replacement && !old.empty()) {
    std::u16string text(old.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(old[2 * i] | (old[2 * i + 1] << 8));
    auto fresh = std::make_unique<CSGMLDatabase>();
    std::array<std::u16string, 8> header;
    std::size_t pos = 0;
    // Only a strictly later stamp stops the save. A header cut short gives no stamp and does not
    // stop it.
    if (fresh->ParseHeader(text, pos, header) == kDbOk && header_[7] < header[7]) {
      const std::int32_t parsed = fresh->Parse(text, true);
      if (parsed == kDbOk || parsed == kDbTextEnded) {
        *replacement = std::move(fresh);
        return kDbOk;
      }
    }
  }
  const std::u16string stamp = StampOf(platform::WallClockSeconds());
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < 7; ++i) PutString(bytes, header_[i]);
  PutString(bytes, stamp);
  for (const auto& dtd : dtds_) {
    // A missing field is written as an empty string and read back as present and empty, so an
    // identifier that matched anything before matches only empty or missing after a reload.
    for (const DbField& f : dtd->fields) PutString(bytes, f.value_or(u""));
    for (const auto& dsf : dtd->dsfs) {
      for (const DbField& f : dsf->fields) PutString(bytes, f.value_or(u""));
    }
  }
  // Written whole beside the old file and renamed over it: a failed write
  // leaves the catalogue as it was.
  if (platform::Failed(platform::ReplaceFile(file, bytes, platform::kSaveTempPrefix))) return kDbShortWrite;
  // Set only once the file is in place, so a failed save keeps the old stamp for the next
  // comparison.
  ownStamp_ = stamp;
  header_[7] = ownStamp_;
  return kDbOk;
}

SGMLDTDRecord* CSGMLDatabase::DTDAt(std::int32_t index) const {
  if (index < 0 || index >= GetDTDCount()) return nullptr;
  return dtds_[static_cast<std::size_t>(index)].get();
}

// Null arguments match anything and the lowest matching position wins; a missing field in a record
// matches too.
std::int32_t CSGMLDatabase::FindDTD(const char16_t* kind, const char16_t* identifier,
                                    const char16_t* doctypeName) const {
  SGMLDatabaseRecord key;
  key.fields = {FieldOf(kind), FieldOf(identifier), DbField(), FieldOf(doctypeName)};
  for (std::size_t i = 0; i < dtds_.size(); ++i) {
    if (CompareKey(*dtds_[i], key, true) == 0) return static_cast<std::int32_t>(i);
  }
  return kDbNoDtd;
}

// The arguments are not in field order: the file is field 2, the document type name field 3. On
// kDbNoDtd no output is written.
std::int32_t CSGMLDatabase::GetDTDInfo(std::int32_t index, const char16_t** kind, const char16_t** identifier,
                                       const char16_t** doctypeName, const char16_t** dtdFile) const {
  const SGMLDTDRecord* r = DTDAt(index);
  if (!r) return kDbNoDtd;
  if (kind) *kind = r->Field(0);
  if (identifier) *identifier = r->Field(1);
  if (doctypeName) *doctypeName = r->Field(3);
  if (dtdFile) *dtdFile = r->Field(2);
  return kDbOk;
}

std::int32_t CSGMLDatabase::SetDTDInfo(std::int32_t index, const char16_t* kind, const char16_t* identifier,
                                       const char16_t* doctypeName, const char16_t* dtdFile) {
  SGMLDTDRecord* r = DTDAt(index);
  if (!r) return kDbNoDtd;
  // The copy takes the four fields without the DSF list. Checks run on it, so an error leaves the
  // stored record as it was.
  SGMLDatabaseRecord next = *r;
  Apply(next, {kind, identifier, dtdFile, doctypeName});
  // The kind tested is the one the record ends up with: an empty name with a null kind passes on a
  // stored "9" and fails on a stored "2".
  if (!SoundDTD(next.fields[0], doctypeName ? next.fields[3] : DbField(), kind != nullptr)) return kDbBadField;
  // The record being changed is left out: it would always equal itself.
  for (const auto& other : dtds_) {
    if (other.get() != r && CompareKey(*other, next, true) == 0) return kDbEqual;
  }
  r->fields = next.fields;
  return kDbOk;
}

// Only the identifier may be null. It then matches any, so a record with the same kind and
// document type name already gives kDbEqual.
std::int32_t CSGMLDatabase::AddDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName,
                                   const char16_t* dtdFile) {
  if (!kind || !doctypeName || !dtdFile) return kDbNullArgument;
  if (!SoundDTD(FieldOf(kind), FieldOf(doctypeName), true)) return kDbBadField;
  auto record = std::make_unique<SGMLDTDRecord>();
  record->fields = {FieldOf(kind), FieldOf(identifier), FieldOf(dtdFile), FieldOf(doctypeName)};
  return InsertDTD(std::move(record), nullptr);
}

std::int32_t CSGMLDatabase::RemoveDTD(std::int32_t index) {
  if (!DTDAt(index)) return kDbNoDtd;
  dtds_.erase(dtds_.begin() + index);
  return kDbOk;
}

// A negative index asks for the total; one past the end gives kDbNoDtd, itself negative, so
// callers must test the sign.
std::int32_t CSGMLDatabase::GetDSFCount(std::int32_t dtdIndex) const {
  if (dtdIndex < 0) {
    std::int32_t n = 0;
    for (const auto& d : dtds_) n += static_cast<std::int32_t>(d->dsfs.size());
    return n;
  }
  const SGMLDTDRecord* r = DTDAt(dtdIndex);
  return r ? static_cast<std::int32_t>(r->dsfs.size()) : kDbNoDtd;
}

// With a negative dtdIndex the position returned counts within whichever DTD record held the first
// match.
std::int32_t CSGMLDatabase::FindDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName) const {
  SGMLDatabaseRecord key;
  key.fields = {FieldOf(kind), FieldOf(dsfName), DbField(), DbField()};
  auto find = [&](const SGMLDTDRecord& d) {
    for (std::size_t i = 0; i < d.dsfs.size(); ++i) {
      if (CompareKey(*d.dsfs[i], key, false) == 0) return static_cast<std::int32_t>(i);
    }
    return kDbNoDsf;
  };
  if (dtdIndex < 0) {
    for (const auto& d : dtds_) {
      if (const std::int32_t i = find(*d); i >= 0) return i;
    }
    return kDbNoDsf;
  }
  const SGMLDTDRecord* r = DTDAt(dtdIndex);
  return r ? find(*r) : kDbNoDtd;
}

std::int32_t CSGMLDatabase::GetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t** kind,
                                       const char16_t** dsfName, const char16_t** dsfFile,
                                       const char16_t** dtdFile) const {
  const SGMLDTDRecord* d = DTDAt(dtdIndex);
  if (!d) return kDbNoDtd;
  if (dsfIndex < 0 || dsfIndex >= static_cast<std::int32_t>(d->dsfs.size())) return kDbNoDsf;
  const SGMLDatabaseRecord& r = *d->dsfs[static_cast<std::size_t>(dsfIndex)];
  if (kind) *kind = r.Field(0);
  if (dsfName) *dsfName = r.Field(1);
  if (dsfFile) *dsfFile = r.Field(2);
  if (dtdFile) *dtdFile = r.Field(3);
  return kDbOk;
}

std::int32_t CSGMLDatabase::SetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t* kind,
                                       const char16_t* dsfName, const char16_t* dsfFile, const char16_t* dtdFile) {
  SGMLDTDRecord* d = DTDAt(dtdIndex);
  if (!d) return kDbNoDtd;
  if (!SoundDSF(kind, dsfName, dsfFile)) return kDbBadField;
  if (dsfIndex < 0 || dsfIndex >= static_cast<std::int32_t>(d->dsfs.size())) return kDbNoDsf;
  SGMLDatabaseRecord& r = *d->dsfs[static_cast<std::size_t>(dsfIndex)];
  SGMLDatabaseRecord next = r;
  Apply(next, {kind, dsfName, dsfFile, dtdFile});
  for (const auto& other : d->dsfs) {
    if (other.get() != &r && CompareKey(*other, next, false) == 0) return kDbEqual;
  }
  r.fields = next.fields;
  return kDbOk;
}

std::int32_t CSGMLDatabase::AddDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName,
                                   const char16_t* dsfFile, const char16_t* dtdFile) {
  if (!kind || !dsfName || !dsfFile || !dtdFile) return kDbNullArgument;
  if (!SoundDSF(kind, dsfName, dsfFile)) return kDbBadField;
  SGMLDTDRecord* d = DTDAt(dtdIndex);
  if (!d) return kDbNoDtd;
  auto record = std::make_unique<SGMLDatabaseRecord>();
  record->fields = {FieldOf(kind), FieldOf(dsfName), FieldOf(dsfFile), FieldOf(dtdFile)};
  return InsertDSF(*d, std::move(record));
}

std::int32_t CSGMLDatabase::RemoveDSF(std::int32_t dtdIndex, std::int32_t dsfIndex) {
  SGMLDTDRecord* d = DTDAt(dtdIndex);
  if (!d) return kDbNoDtd;
  if (dsfIndex < 0 || dsfIndex >= static_cast<std::int32_t>(d->dsfs.size())) return kDbNoDsf;
  d->dsfs.erase(d->dsfs.begin() + dsfIndex);
  return kDbOk;
}

// The path is both identifier and file, under the kind that allows an empty document type name. No
// argument checked for null is null here, so AddDTD can only succeed or report an equal record.
std::int32_t CSGMLDatabase::AddDTDFile(const char16_t* path) {
  // an equal record already there is no error
  static_cast<void>(AddDTD(u"9", path, u"", path ? path : u""));
  return kDbOk;
}

std::int32_t CSGMLDatabase::ListDTDField(std::size_t which, const char16_t* key, std::int32_t capacity,
                                         char16_t* buffer) const {
  // A null buffer goes with capacity 0 and asks for the size; a real one needs room for at least 1
  // unit. Other pairs give 0.
  if (buffer ? capacity < 1 : capacity != 0) return 0;
  std::int32_t room = capacity;
  return ListValues(dtds_, which, key, room, buffer);
}

std::int32_t CSGMLDatabase::ListDSFField(std::int32_t dtdIndex, std::size_t which, const char16_t* key,
                                         std::int32_t capacity, char16_t* buffer) const {
  if (buffer ? capacity < 1 : capacity != 0) return 0;
  std::int32_t room = capacity;
  if (dtdIndex >= 0) {
    const SGMLDTDRecord* d = DTDAt(dtdIndex);
    return d ? ListValues(d->dsfs, which, key, room, buffer) : 0;
  }
  std::int32_t total = 0;
  // Repeats are dropped within one DTD record only, so a value found under two of them is copied
  // twice.
  for (const auto& d : dtds_) total += ListValues(d->dsfs, which, key, room, buffer);
  return total;
}

}  // namespace mavo::sgml
