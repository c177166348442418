#include "sgml-ui/common/database_search.h"

#include "platform/com/module_loader.h"
#include "sgml-ui/common/sgml_database_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

namespace {

constexpr std::int32_t kNotFound = -1;

// Two texts match when either is missing or they are equal.
bool Matches(const char16_t* a, const char16_t* b, bool noCase) {
  if (!a || !b) return true;
  return (noCase ? CompareWideNoCase(a, b) : CompareWide(a, b)) == 0;
}

}  // namespace

ISGMLDatabase* CreateSGMLDatabase() {
  ISGMLDatabase* db = nullptr;
  if (platform::Failed(platform::CreateObject(kSGMLDatabaseProgId, ISGMLDatabase::kIid, reinterpret_cast<void**>(&db))) ||
      !db) {
    return nullptr;
  }
  if (db->Open(nullptr, nullptr, nullptr) != platform::S_OK) {
    db->Release();
    return nullptr;
  }
  return db;
}

std::int32_t FindDatabaseDTD(ISGMLDatabase* db, const char16_t* name, const char16_t* key2, const char16_t* key3,
                             std::int32_t start) {
  if (!db) return kNotFound;
  std::int32_t remembered = kNotFound;
  const std::int32_t n = db->GetDTDCount();
  for (std::int32_t i = start + 1; i < n; ++i) {
    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    const char16_t* third = nullptr;
    if (db->GetDTDInfo(i, &first, &second, &third, nullptr) != platform::S_OK) continue;
    if (first && name && CompareWideNoCase(first, name) != 0) continue;
    if (remembered == kNotFound && Matches(third, key3, true)) remembered = i;
    if (Matches(second, key2, false) && Matches(third, key3, false)) return i;
  }
  return remembered;
}

std::int32_t FindDatabaseDTDByName(ISGMLDatabase* db, const char16_t* name, std::int32_t start) {
  if (!db || !name) return kNotFound;
  const std::int32_t n = db->GetDTDCount();
  for (std::int32_t i = start + 1; i < n; ++i) {
    const char16_t* fourth = nullptr;
    if (db->GetDTDInfo(i, nullptr, nullptr, nullptr, &fourth) != platform::S_OK) continue;
    if (fourth && CompareWideNoCase(fourth, name) == 0) return i;
  }
  return kNotFound;
}

std::int32_t FindDatabaseDSF(ISGMLDatabase* db, std::int32_t dtdIndex, const char16_t* name, const char16_t* key2,
                             std::int32_t start) {
  if (!db) return kNotFound;
  const std::int32_t n = db->GetDSFCount(dtdIndex);
  for (std::int32_t i = start + 1; i < n; ++i) {
    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    if (db->GetDSFInfo(dtdIndex, i, &first, &second, nullptr, nullptr) != platform::S_OK) continue;
    if (Matches(first, name, true) && Matches(second, key2, false)) return i;
  }
  return kNotFound;
}

std::int32_t FindDatabaseDSFByName(ISGMLDatabase* db, std::int32_t dtdIndex, const char16_t* name,
                                   std::int32_t start) {
  if (!db || !name) return kNotFound;
  const std::int32_t n = db->GetDSFCount(dtdIndex);
  for (std::int32_t i = start + 1; i < n; ++i) {
    const char16_t* third = nullptr;
    if (db->GetDSFInfo(dtdIndex, i, nullptr, nullptr, &third, nullptr) != platform::S_OK) continue;
    if (!third || CompareWideNoCase(third, name) == 0) return i;
  }
  return kNotFound;
}

}  // namespace mavo::sgml
