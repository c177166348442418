// The record searches over an SGML database, on a database of records the
// test writes, and the current database object while its class is not there.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-ui/common/database_search.h"
#include "sgml-ui/common/sgml_database_interface.h"

namespace mavo::sgml {
namespace {

using platform::HRESULT;

// Texts as the database hands them out: null for a missing one.
using Record = std::array<const char16_t*, 4>;

// Counts and infos are answered from the vectors below, while FindDTD and FindDSF answer -1
// whatever they are asked. An index the tests get back can therefore not come from the object's
// own lookup: it is the position of a record in its vector.
class RecordDatabase final : public ISGMLDatabase {
 public:
  // A record's place here is the index the searches answer, so inserting or reordering rows in a
  // test shifts its expected numbers.
  std::vector<Record> dtds;
  std::vector<std::vector<Record>> dsfs;  // per DTD record
  // May be shorter than dtds: a record past its end counts as readable, which is why the DSF test
  // can leave it empty.
  std::vector<bool> unreadable;           // DTD records whose info fails

  HRESULT QueryInterface(const platform::IID&, void** out) override {
    *out = nullptr;
    return platform::E_NOINTERFACE;
  }
  // The object lives on the test's stack, so the count is a constant and Release deletes nothing.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT Open(const char16_t*, const char16_t*, const char16_t*) override { return platform::S_OK; }
  HRESULT Save(std::int32_t) override { return platform::S_OK; }
  std::int32_t GetDTDCount() override { return static_cast<std::int32_t>(dtds.size()); }
  std::int32_t FindDTD(const char16_t*, const char16_t*, const char16_t*) override { return -1; }
  HRESULT GetDTDInfo(std::int32_t i, const char16_t** a, const char16_t** b, const char16_t** c,
                     const char16_t** d) override {
    // The range is checked first, since unreadable[i] and the record access below would index
    // outside their vectors for a negative or too large i.
    if (i < 0 || i >= GetDTDCount() || (i < static_cast<std::int32_t>(unreadable.size()) && unreadable[i])) {
      return platform::E_UNEXPECTED;
    }
    const Record& r = dtds[static_cast<std::size_t>(i)];
    // Each out pointer is optional. What is stored is the record's own pointer, not a copy: the
    // texts are literals and outlive the database, and a null field is passed on as null.
    for (auto [out, v] : {std::pair{a, r[0]}, std::pair{b, r[1]}, std::pair{c, r[2]}, std::pair{d, r[3]}}) {
      if (out) *out = v;
    }
    return platform::S_OK;
  }
  HRESULT SetDTDInfo(std::int32_t, const char16_t*, const char16_t*, const char16_t*, const char16_t*) override {
    return platform::E_UNEXPECTED;
  }
  HRESULT AddDTD(const char16_t*, const char16_t*, const char16_t*, const char16_t*) override {
    return platform::E_UNEXPECTED;
  }
  HRESULT RemoveDTD(std::int32_t) override { return platform::E_UNEXPECTED; }
  // An unknown DTD index counts as one with no DSF records instead of failing.
  std::int32_t GetDSFCount(std::int32_t d) override {
    return d >= 0 && d < static_cast<std::int32_t>(dsfs.size()) ? static_cast<std::int32_t>(dsfs[d].size()) : 0;
  }
  std::int32_t FindDSF(std::int32_t, const char16_t*, const char16_t*) override { return -1; }
  HRESULT GetDSFInfo(std::int32_t d, std::int32_t i, const char16_t** a, const char16_t** b, const char16_t** c,
                     const char16_t** e) override {
    // This check also covers d: for a DTD out of range GetDSFCount answers 0, so every i is
    // refused before dsfs is indexed.
    if (i < 0 || i >= GetDSFCount(d)) return platform::E_UNEXPECTED;
    const Record& r = dsfs[static_cast<std::size_t>(d)][static_cast<std::size_t>(i)];
    for (auto [out, v] : {std::pair{a, r[0]}, std::pair{b, r[1]}, std::pair{c, r[2]}, std::pair{e, r[3]}}) {
      if (out) *out = v;
    }
    return platform::S_OK;
  }
  HRESULT SetDSFInfo(std::int32_t, std::int32_t, const char16_t*, const char16_t*, const char16_t*,
                     const char16_t*) override {
    return platform::E_UNEXPECTED;
  }
  HRESULT AddDSF(std::int32_t, const char16_t*, const char16_t*, const char16_t*, const char16_t*) override {
    return platform::E_UNEXPECTED;
  }
  HRESULT RemoveDSF(std::int32_t, std::int32_t) override { return platform::E_UNEXPECTED; }
  HRESULT Create(const char16_t*, const char16_t*, const char16_t*, std::int32_t) override {
    return platform::E_UNEXPECTED;
  }
  HRESULT Rescan(std::int32_t) override { return platform::E_UNEXPECTED; }
  std::int32_t ListDTDFieldTwo(const char16_t*, std::int32_t, char16_t*) override { return -1; }
  std::int32_t ListDSFFieldTwo(std::int32_t, const char16_t*, std::int32_t, char16_t*) override { return -1; }
  std::int32_t ListDTDFieldThree(const char16_t*, std::int32_t, char16_t*) override { return -1; }
  std::int32_t ListDSFFieldThree(std::int32_t, const char16_t*, std::int32_t, char16_t*) override { return -1; }
  const char16_t* GetDatabaseFolder() override { return nullptr; }
  const char16_t* GetDatabasePath() override { return nullptr; }
  HRESULT AddDTDFile(const char16_t*) override { return platform::E_UNEXPECTED; }
  HRESULT RegisterFile(const char16_t*) override { return platform::E_UNEXPECTED; }
};

TEST(DatabaseSearch, DtdRecordsAreFoundByTheirTexts) {
  RecordDatabase db;
  // Records 0, 2 and 4 carry one type name in three spellings, BOOK, book and Book, so that a
  // search has to choose between an exact match and the first one that differs in case only.
  // Records 3 and 4 have missing fields.
  db.dtds = {
      {u"0", u"-//A//DTD Book//EN", u"BOOK", u"book.dtd"},   // 0
      {u"1", u"memo.dtd", u"memo", u"memo.dtd"},             // 1
      {u"0", u"-//A//DTD Book 2//EN", u"book", u"book2.dtd"},  // 2
      {u"9", nullptr, u"note", nullptr},                     // 3
      {nullptr, u"x", u"Book", u"BOOK3.DTD"},                // 4
  };
  db.unreadable = {false, false, false, false, false};
  struct Case {
    const char16_t* name;
    const char16_t* key2;
    const char16_t* key3;
    std::int32_t start;
    std::int32_t found;
  } cases[] = {
      {u"0", u"-//A//DTD Book 2//EN", u"book", -1, 2},  // exact on both
      {u"0", u"-//A//DTD Book 3//EN", u"book", -1, 0},  // none exact: the first of that type name in any case
      {u"0", u"-//A//DTD Book 3//EN", u"book", 0, 2},   // after the start
      {u"1", nullptr, u"memo", -1, 1},                  // a missing key matches
      {u"2", u"x", u"BOOK", -1, 4},                     // a record without the first text is not passed over
      {u"0", u"y", u"nothing", -1, -1},
  };
  // In the first row record 0 already fits by type name, yet 2 is answered because it matches both
  // keys exactly; a fallback may not end the search early. In the fifth row records 0 and 2 also
  // fit BOOK by type name, but their first text is "0" and not "2"; record 4 has none and is
  // taken.
  for (const Case& c : cases) EXPECT_EQ(FindDatabaseDTD(&db, c.name, c.key2, c.key3, c.start), c.found);
  // The walk passes record 3, whose file is null, and goes on to 4: here a missing file is no
  // match, unlike in the DSF search by name below.
  EXPECT_EQ(FindDatabaseDTDByName(&db, u"book3.dtd", -1), 4);
  EXPECT_EQ(FindDatabaseDTDByName(&db, u"MEMO.DTD", -1), 1);
  // The start index itself is excluded: record 1 holds this very name, and no later record does.
  EXPECT_EQ(FindDatabaseDTDByName(&db, u"memo.dtd", 1), -1);
  EXPECT_EQ(FindDatabaseDTDByName(&db, nullptr, -1), -1);
  // Without its exact match the same query as in the first row drops back to record 0, the first
  // by type name; the failing info does not make the whole search fail.
  db.unreadable[2] = true;
  EXPECT_EQ(FindDatabaseDTD(&db, u"0", u"-//A//DTD Book 2//EN", u"book", -1), 0);
  EXPECT_EQ(FindDatabaseDTD(nullptr, u"0", nullptr, nullptr, -1), -1);
}

TEST(DatabaseSearch, DsfRecordsAreFoundUnderTheirDtd) {
  RecordDatabase db;
  db.dtds = {{u"0", u"id", u"book", u"book.dtd"}};
  // The outer index is the DTD's: these three records belong to DTD 0, the only one with any.
  db.dsfs = {{
      {u"B", u"Plain", u"plain.dsf", u"book.dtd"},
      {u"bs", u"Standard", u"std.dsf", u"book.dtd"},
      {u"C", u"Form", nullptr, u"book.dtd"},
  }};
  // The first key ignores case, "BS" finding "bs", while the second must match unit by unit, as
  // the next line shows.
  EXPECT_EQ(FindDatabaseDSF(&db, 0, u"BS", u"Standard", -1), 1);
  EXPECT_EQ(FindDatabaseDSF(&db, 0, u"BS", u"standard", -1), -1);  // the heading compares exactly
  EXPECT_EQ(FindDatabaseDSF(&db, 0, nullptr, u"Form", -1), 2);
  // Record 0 is the only "B" and the search starts behind it; "bs" is not taken for "B", so the
  // whole text counts and not its beginning.
  EXPECT_EQ(FindDatabaseDSF(&db, 0, u"B", nullptr, 0), -1);
  EXPECT_EQ(FindDatabaseDSF(&db, 3, u"B", nullptr, -1), -1);
  // The answer is 1 because the walk meets the real match before record 2, whose missing file
  // would match too.
  EXPECT_EQ(FindDatabaseDSFByName(&db, 0, u"STD.DSF", -1), 1);
  EXPECT_EQ(FindDatabaseDSFByName(&db, 0, u"other.dsf", -1), 2);  // a record without a file matches
  EXPECT_EQ(FindDatabaseDSFByName(&db, 0, nullptr, -1), -1);
}

TEST(DatabaseSearch, TheCurrentDatabaseNeedsItsClass) {
  platform::TempSettingsHome home;
  EXPECT_EQ(CreateSGMLDatabase(), nullptr);  // "OV.SGMLDB" is not registered
}

}  // namespace
}  // namespace mavo::sgml
