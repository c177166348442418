// The DTD object's binding of the outside parser: loaded from the library's
// own folder on the first load, each entry found by name on first use, and
// the answers of a parser that cannot be loaded or lacks an entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/module_loader.h"
#include "platform/makers/maker_library.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "sgml-library/dtd/dtd_owner.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/dtd/sgml_error_list.h"

namespace mavo::sgml {
namespace {

using platform::GlobalFree;
using platform::HGLOBAL;

// An owner whose folder the test chooses and whose file reader reads UTF-16
// texts it was given by path.
class TestOwner final : public DtdOwner {
 public:
  explicit TestOwner(std::string folder) : folder_(std::move(folder)) {}
  std::int32_t ReadTextFile(const char16_t* path, HGLOBAL* out) override {
    ++reads_;
    if (std::u16string(path) != u"book.dtd") return -1;
    *out = platform::GlobalText(text_);
    return static_cast<std::int32_t>(text_.size());
  }
  SGMLErrorList* ErrorList() override { return nullptr; }
  const char16_t* ElementNote(const char16_t*) override { return nullptr; }
  ovmavo::ISGMLHost* Host() override { return nullptr; }
  std::string ModuleFolder() override { return folder_; }

  std::u16string text_ = u"<!ELEMENT book - - (page+)>\n<!ELEMENT page - O (#PCDATA)>\n";
  int reads_ = 0;

 private:
  std::string folder_;
};

std::string Folder() { return platform::ProgramFolder() + "/"; }

// A parser that lacks the entries the test names: every other answers
// "missing" by not being there.
std::intptr_t HalfSetDtd(const std::intptr_t*, std::size_t) { return 0x1234; }
std::intptr_t HalfRelease(const std::intptr_t*, std::size_t) { return 0; }
constexpr platform::MakerExport kHalfExports[] = {{"SGMLSetDTD", HalfSetDtd}, {"SGMLReleaseDTD", HalfRelease}};
constexpr platform::MakerLibraryImage kHalfImage{"OVSGMLP.dll", kHalfExports};

TEST(DtdBinding, AParserThatCannotBeLoadedGivesMinusFour) {
  TestOwner owner("relative/");  // libraries load by absolute path only
  auto* dtd = new CDTDPublic(&owner);
  HGLOBAL errors = nullptr;
  EXPECT_EQ(dtd->SetDTD(u"<!ELEMENT a - - EMPTY>", &errors, nullptr), kDtdNoParser);
  EXPECT_EQ(dtd->LoadDTDFile(u"book.dtd", &errors, nullptr), kDtdNoParser);
  EXPECT_EQ(owner.reads_, 0);
  EXPECT_FALSE(dtd->HasDTD());
  std::int32_t n = 0;
  EXPECT_EQ(dtd->EnumTagNames(nullptr, &n), kDtdNone);
  EXPECT_EQ(dtd->GetParserLastError(), 0);  // needs no DTD; the entry is missing
  dtd->ExternalRelease();
}

TEST(DtdBinding, MissingEntriesGiveTheirOwnAnswers) {
  ASSERT_TRUE(platform::RegisterMakerLibrary(kHalfImage));  // stands in front of ours
  TestOwner owner(Folder());
  auto* dtd = new CDTDPublic(&owner);
  EXPECT_EQ(dtd->SetDTD(u"x", nullptr, nullptr), kDtdOk);
  ASSERT_TRUE(dtd->HasDTD());
  std::int32_t n = 0;
  platform::SgmlTagInfo info{};
  DtdAttributeInfo attribute;
  HGLOBAL block = nullptr;
  EXPECT_EQ(dtd->EnumTagNames(&block, &n), kDtdFailed);
  EXPECT_EQ(dtd->GetDoctypeName(&block), kDtdNone);
  EXPECT_EQ(dtd->QueryAvailTag(u"<a", &block, nullptr, 1), kDtdFailed);
  EXPECT_EQ(dtd->GetTagInfo(u"a", &info), kDtdRefused);
  EXPECT_EQ(dtd->GetTagItem(1, &block), kDtdOk);  // answered as done without the entry
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(dtd->GetTagAttributes(1, &block, &n), kDtdNone);
  EXPECT_EQ(dtd->GetAttributeInfo(1, u"x", &attribute), kDtdNone);
  EXPECT_EQ(dtd->GetGeneralEntity(u"x", &n, nullptr, nullptr), kDtdNone);
  EXPECT_EQ(dtd->AddGeneralEntity(u"x", u"y", 1, nullptr), kDtdRefused);
  EXPECT_EQ(dtd->RemoveGeneralEntity(u"x"), kDtdRefused);
  EXPECT_EQ(dtd->GetGeneralEntityList(&block, &n), kDtdNone);
  EXPECT_EQ(dtd->GetSGMLInfo(nullptr), kDtdOk);
  EXPECT_EQ(dtd->ParseStart(0), 0);
  dtd->ExternalRelease();
  EXPECT_TRUE(platform::UnregisterMakerLibrary("OVSGMLP.dll"));
}

// The file is read through the owner and the path kept; a second load lets
// the first DTD go before reading, and a file that gives no text leaves none.
TEST(DtdBinding, LoadingAFileReplacesTheDtd) {
  TestOwner owner(Folder());
  auto* dtd = new CDTDPublic(&owner);
  HGLOBAL errors = nullptr;
  ASSERT_EQ(dtd->LoadDTDFile(u"book.dtd", &errors, u"book"), kDtdOk);
  GlobalFree(errors);
  EXPECT_TRUE(dtd->HasDTD());
  EXPECT_EQ(std::u16string(dtd->DtdPath()), u"book.dtd");
  HGLOBAL name = nullptr;
  ASSERT_EQ(dtd->GetDoctypeName(&name), kDtdOk);
  EXPECT_EQ(std::u16string(platform::GlobalTextOf(name)), u"book");
  GlobalFree(name);
  EXPECT_EQ(dtd->QueryAvailTag(u"<book", nullptr, nullptr, 1), 1);
  EXPECT_EQ(dtd->QueryAvailTag(u"<page", nullptr, nullptr, 1), 1);
  EXPECT_EQ(dtd->LoadDTDFile(u"missing.dtd", &errors, nullptr), kDtdNone);
  EXPECT_FALSE(dtd->HasDTD());
  EXPECT_EQ(owner.reads_, 2);
  // A path longer than the buffer is cut, never written past it.
  const std::u16string longPath(400, u'x');
  EXPECT_EQ(dtd->LoadDTDFile(longPath.c_str(), &errors, nullptr), kDtdNone);
  dtd->ExternalRelease();
}

// The list helpers work on the parser's blocks in place.
TEST(DtdBinding, ListItemsAreSelectedInPlace) {
  struct Case {
    std::int32_t n;
    std::int32_t answer;
    const char16_t* front;
  } cases[] = {{0, kDtdOk, u"ab cd ef"}, {1, kDtdOk, u"ab"}, {3, kDtdOk, u"ef"},
               {4, kDtdNone, u"ab"},     {-1, kDtdOk, u"ab"}};
  for (const Case& c : cases) {
    HGLOBAL list = platform::GlobalAlloc(20 * sizeof(char16_t));
    std::size_t units = 0;
    for (const char16_t* item : {u"ab", u"cd", u"ef"}) ASSERT_TRUE(platform::GlobalAppendText(list, units, item));
    EXPECT_EQ(CountListItems(list), 3);
    EXPECT_EQ(SelectListItem(list, c.n), c.answer);
    EXPECT_EQ(std::u16string(platform::GlobalTextOf(list)), c.front);
    GlobalFree(list);
  }
  EXPECT_EQ(SelectListItem(nullptr, 1), kDtdNone);
  EXPECT_EQ(CountListItems(nullptr), 0);
}

// A parse result walked node by node, freed by the cursor's release.
TEST(DtdBinding, ACursorWalksAParseResult) {
  TestOwner owner(Folder());
  auto* dtd = new CDTDPublic(&owner);
  HGLOBAL errors = nullptr;
  ASSERT_EQ(dtd->LoadDTDFile(u"book.dtd", &errors, nullptr), kDtdOk);
  GlobalFree(errors);
  const std::intptr_t parse = dtd->ParseStart(0);
  ASSERT_NE(parse, 0);
  ASSERT_EQ(dtd->Parser().Call(ParserEntry::Parse, {parse, reinterpret_cast<std::intptr_t>(u"<book><page>one<page>two</book>"), 1})
                .value_or(-2),
            0);
  auto* cursor = new SGMLNodeCursor(*dtd, parse);
  EXPECT_EQ(cursor->GetNodeType(), 0);  // no current node yet
  EXPECT_EQ(cursor->MoveToNext(), 0);
  EXPECT_EQ(cursor->MoveToRoot(), 1);
  ASSERT_EQ(cursor->MoveToChild(), 1);
  std::int32_t length = 0;
  const char16_t* name = cursor->GetElementName(&length);
  EXPECT_EQ(std::u16string(name, static_cast<std::size_t>(length)), u"book");
  ASSERT_EQ(cursor->MoveToChild(), 1);
  ASSERT_EQ(cursor->MoveToNext(), 1);
  ASSERT_EQ(cursor->MoveToChild(), 1);
  const char16_t* text = cursor->GetText(&length);
  EXPECT_EQ(std::u16string(text, static_cast<std::size_t>(length)), u"two");
  EXPECT_EQ(cursor->MoveToChild(), 0);
  EXPECT_EQ(cursor->MoveToParent(), 1);
  EXPECT_EQ(cursor->MoveToPrevious(), 1);
  EXPECT_EQ(cursor->MoveToPrevious(), 0);
  EXPECT_EQ(cursor->GetAttrCount(), 0);
  cursor->Release();
  dtd->ExternalRelease();
}

}  // namespace
}  // namespace mavo::sgml
