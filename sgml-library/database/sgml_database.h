#pragma once
// The SGML database: the DTD files the extension knows, each with the way
// documents name it, and under each the DSF files written for it, kept in
// the catalogue "OvSGMLDB" of the database folder. The catalogue is a run of
// NUL-ended UTF-16LE strings: eight header strings (the last the change
// stamp), then four strings a record. A save that finds a later stamp on
// disk than the one this object read or wrote leaves the file alone and
// hands back the newer catalogue instead.
//
// Results: 0 or one of the kDb codes below. Strings handed out stay the
// record's until it changes or goes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mavo::sgml {

inline constexpr std::int32_t kDbOk = 0;
inline constexpr std::int32_t kDbNoDtd = -2;
inline constexpr std::int32_t kDbNoDsf = -3;
inline constexpr std::int32_t kDbEqual = -4;
inline constexpr std::int32_t kDbCannotOpen = -5;
inline constexpr std::int32_t kDbTooLarge = -6;
inline constexpr std::int32_t kDbShortHeader = -7;
inline constexpr std::int32_t kDbShortWrite = -8;
inline constexpr std::int32_t kDbNoMemory = -9;
inline constexpr std::int32_t kDbBadField = -10;
inline constexpr std::int32_t kDbNotDsf = -11;
inline constexpr std::int32_t kDbNullArgument = -103;
inline constexpr std::int32_t kDbTextEnded = -106;
inline constexpr std::int32_t kDbNoPath = -107;

inline constexpr char16_t kCatalogueName[] = u"OvSGMLDB";

// A field: missing (null) or a text.
using DbField = std::optional<std::u16string>;

// Four fields. A DTD record: kind (a digit), identifier, DTD file, document
// type name; a DSF record: kind (a capital letter), DSF name, DSF file, DTD file.
struct SGMLDatabaseRecord {
  std::array<DbField, 4> fields;
  [[nodiscard]] const char16_t* Field(std::size_t i) const { return fields[i] ? fields[i]->c_str() : nullptr; }
};

struct SGMLDTDRecord : SGMLDatabaseRecord {
  std::vector<std::unique_ptr<SGMLDatabaseRecord>> dsfs;
};

// The four fields of an operation, null keeping a field as it is.
struct DbFields {
  const char16_t* f1 = nullptr;
  const char16_t* f2 = nullptr;
  const char16_t* f3 = nullptr;
  const char16_t* f4 = nullptr;
};

class CSGMLDatabase {
 public:
  // Takes the current database folder from the settings and makes the
  // catalogue path and the own stamp.
  CSGMLDatabase();
  CSGMLDatabase(const CSGMLDatabase&) = delete;
  CSGMLDatabase& operator=(const CSGMLDatabase&) = delete;
  ~CSGMLDatabase();

  std::int32_t Open(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder, bool withDsf);
  // replacement, when given, receives the newer catalogue read in this
  // one's stead (this object then wrote nothing), else null.
  std::int32_t Save(std::unique_ptr<CSGMLDatabase>* replacement);
  // Clears every record and the stored scan folders.
  void Clear();

  [[nodiscard]] std::int32_t GetDTDCount() const { return static_cast<std::int32_t>(dtds_.size()); }
  [[nodiscard]] std::int32_t FindDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName) const;
  std::int32_t GetDTDInfo(std::int32_t index, const char16_t** kind, const char16_t** identifier,
                          const char16_t** doctypeName, const char16_t** dtdFile) const;
  std::int32_t SetDTDInfo(std::int32_t index, const char16_t* kind, const char16_t* identifier,
                          const char16_t* doctypeName, const char16_t* dtdFile);
  std::int32_t AddDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName,
                      const char16_t* dtdFile);
  std::int32_t RemoveDTD(std::int32_t index);
  [[nodiscard]] std::int32_t GetDSFCount(std::int32_t dtdIndex) const;
  [[nodiscard]] std::int32_t FindDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName) const;
  std::int32_t GetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t** kind, const char16_t** dsfName,
                          const char16_t** dsfFile, const char16_t** dtdFile) const;
  std::int32_t SetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t* kind, const char16_t* dsfName,
                          const char16_t* dsfFile, const char16_t* dtdFile);
  std::int32_t AddDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName, const char16_t* dsfFile,
                      const char16_t* dtdFile);
  std::int32_t RemoveDSF(std::int32_t dtdIndex, std::int32_t dsfIndex);
  std::int32_t AddDTDFile(const char16_t* path);

  // The values of field 2 or 3 (which: 1 or 2) of the records whose kind is
  // key (every record for null): with no buffer the units needed, else the
  // number of strings copied, each with its NUL. dsfIndex < 0 on the DSF
  // lists runs over every DTD record, the room carrying on.
  std::int32_t ListDTDField(std::size_t which, const char16_t* key, std::int32_t capacity, char16_t* buffer) const;
  std::int32_t ListDSFField(std::int32_t dtdIndex, std::size_t which, const char16_t* key, std::int32_t capacity,
                            char16_t* buffer) const;

  [[nodiscard]] const char16_t* GetDatabaseFolder() const { return folder_ ? folder_->c_str() : nullptr; }
  [[nodiscard]] const char16_t* GetDatabasePath() const { return path_.c_str(); }
  [[nodiscard]] const std::array<std::u16string, 8>& Header() const { return header_; }

  // The folder scans and the registrations built on them.
  static std::unique_ptr<CSGMLDatabase> Create(const char16_t* catalogue, const char16_t* dsfFolder,
                                               const char16_t* dtdFolder);
  [[nodiscard]] std::unique_ptr<CSGMLDatabase> Rescan() const;
  std::int32_t RegisterFile(const char16_t* path);
  std::int32_t ScanDTDFolder();
  std::int32_t ScanDSFFolder();
  std::int32_t RegisterDSF(const std::u16string& folder, const std::u16string& name);

  // The stamp of a moment: eight capital letters, base 19 from the right on
  // 'A' + (7 - k).
  [[nodiscard]] static std::u16string StampOf(std::int64_t seconds);

 private:
  std::int32_t Parse(const std::u16string& text, bool withDsf);
  std::int32_t ParseHeader(const std::u16string& text, std::size_t& pos, std::array<std::u16string, 8>& header) const;
  std::int32_t InsertDTD(std::unique_ptr<SGMLDTDRecord> record, SGMLDTDRecord** existing);
  static std::int32_t InsertDSF(SGMLDTDRecord& dtd, std::unique_ptr<SGMLDatabaseRecord> record);
  [[nodiscard]] SGMLDTDRecord* DTDAt(std::int32_t index) const;
  [[nodiscard]] std::u16string ScanFolder(const DbField& stored) const;
  [[nodiscard]] std::u16string CatalogueFolder() const;

  std::array<std::u16string, 8> header_;
  std::u16string ownStamp_;
  std::u16string path_;
  DbField dtdFolder_;
  DbField dsfFolder_;
  DbField folder_;
  std::vector<std::unique_ptr<SGMLDTDRecord>> dtds_;
};

}  // namespace mavo::sgml
