/*
 * Puts a reference-counted COM-style interface in front of one CSGMLDatabase. database_ is empty
 * until Open or Create succeeds, and both are refused once it is filled; while it is empty the
 * other database calls give E_UNEXPECTED, 0, -1 or null. Results are narrowed on the way out, so
 * the detailed kDb codes do not reach the caller. Save and Rescan may put another database in
 * place, after which positions and strings obtained earlier no longer hold.
 */
#include "sgml-library/database/sgml_database_object.h"

#include <new>

namespace mavo::sgml {
namespace {

using platform::E_UNEXPECTED;
using platform::HRESULT;
using platform::S_OK;

// Every code but kDbOk becomes the same failure, so a caller cannot tell an equal record from a
// bad position. Save does not use this and reports E_FAIL.
HRESULT Answer(std::int32_t result) { return result == kDbOk ? S_OK : E_UNEXPECTED; }

}  // namespace

CSGMLDBIF::CSGMLDBIF(platform::ModuleLifetime& module) : module_(module) {}

HRESULT CSGMLDBIF::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  *out = nullptr;
  // The output is cleared before this test, so a refused id leaves null behind. Both accepted ids
  // get the same pointer, and the caller owes a Release for it.
  if (iid != platform::IID_IUnknown && iid != ISGMLDatabase::kIid) return platform::E_NOINTERFACE;
  *out = static_cast<ISGMLDatabase*>(this);
  AddRef();
  return S_OK;
}

std::uint32_t CSGMLDBIF::Release() {
  // Kept in a local because refs_ is gone once delete has run.
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT CSGMLDBIF::Open(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder) {
  if (database_) return E_UNEXPECTED;
  // Built aside and stored only on success, so a failed Open leaves the object empty and can be
  // tried again. A catalogue that does not exist still succeeds, with no records.
  auto db = std::unique_ptr<CSGMLDatabase>(new (std::nothrow) CSGMLDatabase());
  if (!db || db->Open(catalogue, dsfFolder, dtdFolder, true) != kDbOk) return E_UNEXPECTED;
  database_ = std::move(db);
  return S_OK;
}

// A catalogue that could not be written is a failure the caller hears of:
// its changes are not on disk.
HRESULT CSGMLDBIF::Save(std::int32_t) {
  if (!database_) return E_UNEXPECTED;
  std::unique_ptr<CSGMLDatabase> replacement;
  const std::int32_t r = database_->Save(&replacement);
  // When a newer catalogue was on disk, the held database and its unsaved edits give way to it,
  // and the call returns S_OK.
  if (replacement) database_ = std::move(replacement);
  return r == kDbOk ? S_OK : platform::E_FAIL;
}

std::int32_t CSGMLDBIF::GetDTDCount() { return database_ ? database_->GetDTDCount() : 0; }

std::int32_t CSGMLDBIF::FindDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName) {
  if (!database_) return -1;
  const std::int32_t i = database_->FindDTD(kind, identifier, doctypeName);
  // Folds negative codes such as kDbNoDtd, -2, into -1.
  return i < 0 ? -1 : i;
}

HRESULT CSGMLDBIF::GetDTDInfo(std::int32_t index, const char16_t** kind, const char16_t** identifier,
                              const char16_t** doctypeName, const char16_t** dtdFile) {
  return database_ ? Answer(database_->GetDTDInfo(index, kind, identifier, doctypeName, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::SetDTDInfo(std::int32_t index, const char16_t* kind, const char16_t* identifier,
                              const char16_t* doctypeName, const char16_t* dtdFile) {
  return database_ ? Answer(database_->SetDTDInfo(index, kind, identifier, doctypeName, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::AddDTD(const char16_t* kind, const char16_t* identifier, const char16_t* doctypeName,
                          const char16_t* dtdFile) {
  return database_ ? Answer(database_->AddDTD(kind, identifier, doctypeName, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::RemoveDTD(std::int32_t index) {
  return database_ ? Answer(database_->RemoveDTD(index)) : E_UNEXPECTED;
}

std::int32_t CSGMLDBIF::GetDSFCount(std::int32_t dtdIndex) {
  if (!database_) return 0;
  const std::int32_t n = database_->GetDSFCount(dtdIndex);
  // An unknown position reads as 0, like a DTD record without DSF records; a negative dtdIndex
  // still gives the total.
  return n < 0 ? 0 : n;
}

std::int32_t CSGMLDBIF::FindDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName) {
  if (!database_) return -1;
  const std::int32_t i = database_->FindDSF(dtdIndex, kind, dsfName);
  return i < 0 ? -1 : i;
}

HRESULT CSGMLDBIF::GetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t** kind,
                              const char16_t** dsfName, const char16_t** dsfFile, const char16_t** dtdFile) {
  return database_ ? Answer(database_->GetDSFInfo(dtdIndex, dsfIndex, kind, dsfName, dsfFile, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::SetDSFInfo(std::int32_t dtdIndex, std::int32_t dsfIndex, const char16_t* kind,
                              const char16_t* dsfName, const char16_t* dsfFile, const char16_t* dtdFile) {
  return database_ ? Answer(database_->SetDSFInfo(dtdIndex, dsfIndex, kind, dsfName, dsfFile, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::AddDSF(std::int32_t dtdIndex, const char16_t* kind, const char16_t* dsfName,
                          const char16_t* dsfFile, const char16_t* dtdFile) {
  return database_ ? Answer(database_->AddDSF(dtdIndex, kind, dsfName, dsfFile, dtdFile)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::RemoveDSF(std::int32_t dtdIndex, std::int32_t dsfIndex) {
  return database_ ? Answer(database_->RemoveDSF(dtdIndex, dsfIndex)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::Create(const char16_t* catalogue, const char16_t* dsfFolder, const char16_t* dtdFolder,
                          std::int32_t) {
  if (database_) return E_UNEXPECTED;
  // A null result leaves database_ empty, so Open or Create may still follow.
  database_ = CSGMLDatabase::Create(catalogue, dsfFolder, dtdFolder);
  return database_ ? S_OK : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::Rescan(std::int32_t) {
  if (!database_) return E_UNEXPECTED;
  std::unique_ptr<CSGMLDatabase> fresh = database_->Rescan();
  if (!fresh) return E_UNEXPECTED;
  database_ = std::move(fresh);
  return S_OK;
}

std::int32_t CSGMLDBIF::ListDTDFieldTwo(const char16_t* kind, std::int32_t capacity, char16_t* buffer) {
  // Fields count from 0, so 1 is the second, the identifier. -1 means no database is open, whereas
  // an unfit capacity gives 0.
  return database_ ? database_->ListDTDField(1, kind, capacity, buffer) : -1;
}

std::int32_t CSGMLDBIF::ListDSFFieldTwo(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                                        char16_t* buffer) {
  return database_ ? database_->ListDSFField(dtdIndex, 1, kind, capacity, buffer) : -1;
}

std::int32_t CSGMLDBIF::ListDTDFieldThree(const char16_t* kind, std::int32_t capacity, char16_t* buffer) {
  return database_ ? database_->ListDTDField(2, kind, capacity, buffer) : -1;
}

std::int32_t CSGMLDBIF::ListDSFFieldThree(std::int32_t dtdIndex, const char16_t* kind, std::int32_t capacity,
                                          char16_t* buffer) {
  return database_ ? database_->ListDSFField(dtdIndex, 2, kind, capacity, buffer) : -1;
}

// The pointer belongs to the held database and dies with it, as when Save or Rescan swaps it.
const char16_t* CSGMLDBIF::GetDatabaseFolder() { return database_ ? database_->GetDatabaseFolder() : nullptr; }
const char16_t* CSGMLDBIF::GetDatabasePath() { return database_ ? database_->GetDatabasePath() : nullptr; }

HRESULT CSGMLDBIF::AddDTDFile(const char16_t* path) {
  // Gives S_OK whenever a database is open, since AddDTDFile returns kDbOk even for a path already
  // registered.
  return database_ ? Answer(database_->AddDTDFile(path)) : E_UNEXPECTED;
}

HRESULT CSGMLDBIF::RegisterFile(const char16_t* path) {
  return database_ ? Answer(database_->RegisterFile(path)) : E_UNEXPECTED;
}

}  // namespace mavo::sgml
