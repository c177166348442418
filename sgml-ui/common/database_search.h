#pragma once
// The current SGML database object and the record searches over it that the
// SGML dialogs share. Indexes count from 0; a search starts after start
// (-1: from the first record) and answers the index found or -1.

#include <cstdint>

namespace mavo::sgml {

class ISGMLDatabase;

// The current database opened, owned by the caller (Release); null when the
// class cannot be made or its database cannot be opened.
[[nodiscard]] ISGMLDatabase* CreateSGMLDatabase();

// A record whose second and third texts match exactly, else the first whose
// third matches without regard to case; records whose first text differs
// from name (without regard to case) are passed over. A missing text on
// either side matches.
[[nodiscard]] std::int32_t FindDatabaseDTD(ISGMLDatabase* db, const char16_t* name, const char16_t* key2,
                                           const char16_t* key3, std::int32_t start);
// The first DTD record whose fourth text is name, without regard to case.
[[nodiscard]] std::int32_t FindDatabaseDTDByName(ISGMLDatabase* db, const char16_t* name, std::int32_t start);
// The first DSF record of the DTD record whose first text is name (without
// regard to case) and whose second is key2 exactly; missing texts match.
[[nodiscard]] std::int32_t FindDatabaseDSF(ISGMLDatabase* db, std::int32_t dtdIndex, const char16_t* name,
                                           const char16_t* key2, std::int32_t start);
// The first DSF record of the DTD record whose third text is missing or name.
[[nodiscard]] std::int32_t FindDatabaseDSFByName(ISGMLDatabase* db, std::int32_t dtdIndex, const char16_t* name,
                                                 std::int32_t start);

}  // namespace mavo::sgml
