/*
 * Puts a reference-counted COM face on one CSGMLDatabase. A caller gets through Open or Create
 * once, edits and lists records by index, and calls Save to write the edits to the catalogue. The
 * records sit behind database_, and whether that pointer is set decides how the slots answer.
 */
#pragma once
// The database object "OV.SGMLDB": one database at a time, made by Open or
// Create and replaced by a newer catalogue that Save finds or by Rescan;
// every slot answers for no database as its table says (E_UNEXPECTED, 0, -1
// or null). Releasing it writes nothing.

#include <atomic>
#include <memory>

#include "platform/com/module_lifetime.h"
#include "sgml-library/database/sgml_database.h"
#include "sgml-ui/common/sgml_database_interface.h"

namespace mavo::sgml {

class CSGMLDBIF final : public ISGMLDatabase {
 public:
  explicit CSGMLDBIF(platform::ModuleLifetime& module);
  CSGMLDBIF(const CSGMLDBIF&) = delete;
  CSGMLDBIF& operator=(const CSGMLDBIF&) = delete;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++refs_; }
  std::uint32_t Release() override;

  // Refused with E_UNEXPECTED while a database is held, which then stays open; after a failed try
  // the object is still empty.
  platform::HRESULT Open(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder) override;
  // Answers S_OK even when a later stamp in the file wins; edits not yet saved are then gone and
  // must be made again.
  platform::HRESULT Save(std::int32_t unused) override;
  std::int32_t GetDTDCount() override;
  std::int32_t FindDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName) override;
  platform::HRESULT GetDTDInfo(std::int32_t index, const char16_t** kind, const char16_t** identifier,
                               const char16_t** doctypeName, const char16_t** dtdFile) override;
  // A null argument keeps that field. The file name is no part of the key, so changing it alone
  // cannot clash with another record.
  platform::HRESULT SetDTDInfo(std::int32_t index, const char16_t* kind, const char16_t* identifier,
                               const char16_t* doctypeName, const char16_t* dtdFile) override;
  // Records are kept in order, so indexes held by a caller can shift: adding kind 0 after kind 1
  // moves the latter from 0 to 1.
  platform::HRESULT AddDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName,
                           const char16_t* dtdFile) override;
  platform::HRESULT RemoveDTD(std::int32_t index) override;
  // An index of -1 counts over all DTD records.
  std::int32_t GetDSFCount(std::int32_t dtdIndex) override;
  std::int32_t FindDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName) override;
  platform::HRESULT GetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t** kind,
                               const char16_t** dsfName, const char16_t** dsfFile, const char16_t** dtdFile) override;
  platform::HRESULT SetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t* kind,
                               const char16_t* dsfName, const char16_t* dsfFile, const char16_t* dtdFile) override;
  platform::HRESULT AddDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName,
                           const char16_t* dsfFile, const char16_t* dtdFile) override;
  platform::HRESULT RemoveDSF(std::int32_t dtdIndex, std::int32_t dsfIndex) override;
  platform::HRESULT Create(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder,
                           std::int32_t unused) override;
  platform::HRESULT Rescan(std::int32_t unused) override;
  // With no buffer the answer is a size in characters, NULs included; with one it is the number of
  // values copied. For "same", "same" and "pub" that is 5+5+4 = 14, then 2.
  std::int32_t ListDTDFieldTwo(const char16_t* kind, std::int32_t capacity, char16_t* buffer) override;
  std::int32_t ListDSFFieldTwo(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                               char16_t* buffer) override;
  std::int32_t ListDTDFieldThree(const char16_t* kind, std::int32_t capacity, char16_t* buffer) override;
  std::int32_t ListDSFFieldThree(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                                 char16_t* buffer) override;
  const char16_t* GetDatabaseFolder() override;
  const char16_t* GetDatabasePath() override;
  platform::HRESULT AddDTDFile(const char16_t* path) override;
  platform::HRESULT RegisterFile(const char16_t* path) override;

 private:
  ~CSGMLDBIF() = default;

  // Declared first so that it is destroyed last, after database_.
  platform::ModuleObjectToken module_;
  std::atomic<std::uint32_t> refs_{1};
  std::unique_ptr<CSGMLDatabase> database_;
};

}  // namespace mavo::sgml
