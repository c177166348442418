// The field renewal walks the texts asked for and evaluates again the date
// and time fields of the input ways asked for; the others keep their texts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/field_value_formatter.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/document_properties.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/tests/managed_documents.h"

namespace mavo::ovmavo {
namespace {

using namespace value_field;

// Builds date fields in a main text, runs the renewal over them and reads back what each one
// shows. Date puts a field in with a shown text that need not agree with the date in its payload,
// so a kept text can be told from one evaluated again. After a renewal the tests go through
// NthField and Shown, because a field's position holds only until a text before it changes length.
class FieldRenewalTest : public testing::TextPartFixture {
 protected:
  // A date field of an input way with a shown text, at the end of the main text.
  std::int32_t Date(std::int16_t inputWay, const std::u16string& shown) {
    std::u16string payload(kDateUnits, u'\0');
    WriteDateOptions(payload, {0, 1, 0, 0, 0, 0, 1, 0});
    SetInputWay(payload, inputWay);
    // The payload's date differs from every shown text the tests pass in. A typed field that was
    // evaluated again from its payload would no longer read "typed".
    WriteDate(payload, {1998, 1, 5});
    // The last unit of the store stays last, so a new field goes in before it. Fields made one
    // after the other therefore stand in call order, and NthField(0) is the first one made.
    const std::int32_t at = mainText()->Count() - 1;
    CElementEditor editor(mainText(), &model());
    EXPECT_GT(editor.InsertElement(at, 51, 0x84, 0, payload.data(), kDateUnits, 0, 1,
                                   static_cast<std::int32_t>(shown.size()), shown.data(), nullptr, nullptr),
              0);
    return at;
  }
  std::u16string Shown(std::int32_t at) {
    CElementEditor editor(mainText(), &model());
    std::u16string text;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns one. The comparison in the caller still fails on the empty text.
    EXPECT_GE(editor.GetPartText(at, 0, text), 0);
    return text;
  }
  // The field at the nth element position, found again after the texts changed length.
  std::int32_t NthField(int n) {
    CElementEditor editor(mainText(), &model());
    std::int32_t pos = 0;
    // FindElementOfType moves pos to the field it finds. Adding the header length then takes pos
    // past that header, without which the same field would be found again. With n or fewer fields
    // in the text the search runs out and the result is -1.
    for (int i = 0; editor.FindElementOfType(pos, -1, 51); ++i) {
      if (i == n) return pos;
      pos += editor.GetElementHeaderLength(pos);
    }
    return -1;
  }
};

TEST_F(FieldRenewalTest, DatesThatFollowTheClockAreRenewedAndTheOthersKeepTheirText) {
  // One field of each input way: 0 follows the clock, 1 was typed, 2 shows the last printing. The
  // indexes used below are this order.
  Date(kCurrentValue, u"old");
  Date(1, u"typed");
  Date(kLastPrintValue, u"printed");
  CDocInfoFieldAccessor::DocumentBound renewal(&model());
  // Starts at -1, a count no renewal gives, so a renewal that leaves it unwritten cannot pass for
  // one that changed nothing.
  std::int32_t changed = -1;
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kLastPrintDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1) << "a document never printed shows its last printing as 0, 0, 0";
  EXPECT_EQ(Shown(NthField(2)), u"0000/00/00");
  EXPECT_EQ(Shown(NthField(0)), u"old") << "not asked for";

  // The second renewal must leave field 2 at its zeros as well as field 1 at its typed text. Field
  // 0 grows from 3 units to 10 here, which moves the fields behind it.
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kCurrentDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char expected[40];
  // tm_year counts from 1900 and tm_mon from 0, so 98 and 0 would print as 1998/01. The text is 4
  // + 1 + 2 + 1 + 2 = 10 characters, which is the range copied below without the terminating zero.
  std::snprintf(expected, sizeof expected, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(Shown(NthField(0)), std::u16string(expected, expected + 10));
  EXPECT_EQ(Shown(NthField(1)), u"typed");
  EXPECT_EQ(Shown(NthField(2)), u"0000/00/00");

  EXPECT_EQ(CDocInfoFieldAccessor::DocumentBound(nullptr).RenewFields(CDocInfoFieldAccessor::kCurrentDateTime,
                                                      CDocInfoFieldAccessor::kAllTexts),
            0)
      << "no document";
}


// A document file with a title and keywords, last written at a known local time.
class DocInfoValueTest : public FieldRenewalTest {
 protected:
  void SetUp() override {
    // The base comes first because SetFile at the end needs the model's formatter. A fatal failure
    // anywhere in SetUp keeps the test body from running.
    FieldRenewalTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which TearDown removes whole.
    folder_ = std::filesystem::temp_directory_path() / ("mavo_docinfo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    file_ = folder_ / u8"報告書.omd";
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::CreateCompoundFile(file_, platform::STGM_CREATE | platform::STGM_READWRITE |
                                                      platform::STGM_SHARE_EXCLUSIVE, &root),
              platform::S_OK);
    platform::FileProperties props;
    props.SetString(platform::kFilePropertyTitle, u"月報");
    // Keywords are written but empty, which is not the same as missing: an empty item is found and
    // shows one blank, while a missing one gives no value.
    props.SetString(platform::kFilePropertyKeywords, u"");
    ASSERT_EQ(props.Write(*root), platform::S_OK);
    ASSERT_EQ(root->Commit(), platform::S_OK);
    // The storage is let go before the time is set, so that no write from closing it can replace
    // the time with the present one.
    root.reset();
    std::tm t{};
    // The time is local: 98 is 1998, month 0 is January, and tm_isdst -1 lets mktime decide on
    // daylight saving. The expected 1998/1/5 and 9:5:3 thus hold in any time zone.
    t.tm_year = 98, t.tm_mon = 0, t.tm_mday = 5, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3, t.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&t));
    std::filesystem::last_write_time(file_, std::chrono::file_clock::from_sys(when));
    SetFile(file_);
  }
  void SetFile(const std::filesystem::path& file) {
    auto* formatter = dynamic_cast<CFieldValueFormatter*>(model().GetFieldFormatting());
    // A fatal assertion leaves only this helper. Called from a test body, it marks the test failed
    // but the body runs on.
    ASSERT_NE(formatter, nullptr);
    formatter->SetDocumentFile(file.u16string());
  }
  void TearDown() override {
    // Takes with it the files the tests add beside the first one. The base is taken down last, the
    // reverse of SetUp.
    std::filesystem::remove_all(folder_);
    FieldRenewalTest::TearDown();
  }
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(DocInfoValueTest, ItemsShowTheFilesPropertiesAndMissingOnesMakeNoValue) {
  struct Case {
    std::u16string item;
    int found;
    std::u16string text;
    bool editable;
  };
  // The names are matched as written, half-width katakana included. Dates and times come without
  // leading zeros here, 1998/1/5, where a date field of the tests above shows 1998/01/05.
  const Case cases[] = {
      {u"ﾌｧｲﾙ名", 1, u"報告書.omd", false},
      {u"ﾌｫﾙﾀﾞ名", 1, folder_.u16string(), false},
      {u"見出し", 1, u"月報", true},
      {u"ｷｰﾜｰﾄﾞ", 1, u" ", true},  // an empty text shows one blank
      {u"前回更新日付", 1, u"1998/1/5", false},
      {u"前回更新時刻", 1, u"9:5:3", false},
      {u"作成日付", 0, u"", false},  // the file keeps no creation time
      {u"現在編集者", 0, u"", false},
      {u"Subject", 0, u"", false},  // a property name is no item name
  };
  std::vector<platform::DocumentProperty> properties;
  ASSERT_EQ(platform::ReadDocumentProperties(file_, properties), platform::S_OK);
  for (const Case& c : cases) {
    std::u16string text;
    platform::DocumentPropertyRecord record;
    EXPECT_EQ(CDocInfoFieldAccessor::GetDocInfoValue(properties, c.item, text, &record), c.found);
    // Rows that expect no value check only the returned 0; their text and editable entries are not
    // compared.
    if (!c.found) continue;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ((record.flags & 0x400) != 0, c.editable);
  }
  std::u16string text;
  EXPECT_EQ(CDocInfoFieldAccessor::GetDocInfoValue({}, u"ﾌｧｲﾙ名", text), 0) << "a document without a file";
}

// The file-name and heading items made from a decoration's codes show
// blanks until the renewal reads the file; a file without a title then
// still shows one blank.
TEST_F(DocInfoValueTest, TheRenewalShowsTheItemsOfTheDocumentsFile) {
  std::int32_t length = 0;
  // The position is good for the first insertion only, so the heading goes in at the end before
  // anything lengthens the text. The file name then goes in at 0, which makes it item 0 and the
  // heading item 1.
  const std::int32_t end = mainText()->Count() - 1;
  ASSERT_EQ(CDocInfoFieldAccessor::InsertInStore(*mainText(), end, CDocInfoFieldAccessor::kHeadingRecord, nullptr,
                                                 length),
            1);
  ASSERT_EQ(CDocInfoFieldAccessor::InsertInStore(*mainText(), 0, CDocInfoFieldAccessor::kFileNameRecord, nullptr,
                                                 length),
            1);
  const auto shown = [&](int n) {
    CElementEditor editor(mainText(), &model());
    std::int32_t pos = 0;
    for (int i = 0; editor.FindElementOfType(pos, -1, 54); ++i, pos += editor.GetElementHeaderLength(pos)) {
      if (i == n) {
        std::u16string text;
        EXPECT_GE(editor.GetPartText(pos, 0, text), 0);
        return text;
      }
    }
    return std::u16string(u"<none>");
  };
  EXPECT_EQ(shown(0), u" ");
  EXPECT_EQ(shown(1), u" ");
  std::int32_t changed = 0;
  CDocInfoFieldAccessor::DocumentBound renewal(&model());
  // Asks for the clock's fields only. The renewal succeeds with 1 although the text has no such
  // field, and the information items stay blank.
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kCurrentDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(shown(0), u" ") << "not asked for";
  const auto renewInformation = [&] {
    return renewal.RenewFields(CDocInfoFieldAccessor::kDocumentInformation, CDocInfoFieldAccessor::kAllTexts, &changed);
  };
  EXPECT_EQ(renewInformation(), 1);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(shown(0), u"報告書.omd");
  EXPECT_EQ(shown(1), u"月報");
  EXPECT_EQ(owner.state & 0x400u, 0x400u) << "the document holds fields to renew";

  // Renamed on disk: the next renewal follows; the title goes with an empty one.
  const std::filesystem::path renamed = folder_ / "b.omd";
  std::filesystem::rename(file_, renamed);
  {
    // Opened for exclusive use, so the block ends before the renewal has to read the file. Opening
    // without the create flag keeps the file that was renamed.
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::OpenCompoundFile(renamed, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &root),
              platform::S_OK);
    platform::FileProperties props;
    props.SetString(platform::kFilePropertyTitle, u"");
    ASSERT_EQ(props.Write(*root), platform::S_OK);
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  SetFile(renamed);
  EXPECT_EQ(renewInformation(), 1);
  // Both items differ from what they showed: the file name becomes b.omd and the title's 月報
  // becomes one blank.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(shown(0), u"b.omd");
  EXPECT_EQ(shown(1), u" ");
  // A document whose file went keeps what its fields show.
  std::filesystem::remove(renamed);
  SetFile(renamed);
  // A file that is gone is no failure: the result is 1 with 0 fields changed, unlike the 0
  // returned when there is no document at all.
  EXPECT_EQ(renewInformation(), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(shown(0), u"b.omd");
}

// The items a save's summary keeps: the editing time as a time, the last
// printing as a date and a time, which date and time fields of the last
// printing then show too.
TEST_F(DocInfoValueTest, TheSavedSummaryShowsTheEditingTimeLastPrintingPaperPagesAndEditor) {
  std::tm t{};
  t.tm_year = 98, t.tm_mon = 0, t.tm_mday = 5, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 3, t.tm_isdst = -1;
  const std::filesystem::path file = folder_ / "summary.omd";
  {
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::CreateCompoundFile(file, platform::STGM_CREATE | platform::STGM_READWRITE |
                                                     platform::STGM_SHARE_EXCLUSIVE, &root),
              platform::S_OK);
    platform::FileProperties props;
    // The editing time is given in seconds: 5445 = 1 * 3600 + 30 * 60 + 45, shown as 1:30:45. The
    // last printing is one moment that two items share, one showing its date and the other its
    // time.
    platform::WriteSaveSummary(props, {}, {std::time(nullptr), u"花子", 5445, std::mktime(&t), u"A4", 12});
    ASSERT_EQ(props.Write(*root), platform::S_OK);
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  const struct {
    std::u16string item;
    std::u16string text;
    bool editable;
  } cases[] = {
      {u"総編集時間", u"1:30:45", false}, {u"前回印刷日付", u"1998/1/5", false}, {u"前回印刷時刻", u"9:5:3", false},
      {u"用紙ｻｲｽﾞ", u"A4", false},       {u"総ﾍﾟｰｼﾞ数", u"12", false},        {u"現在編集者", u"花子", true},
  };
  std::vector<platform::DocumentProperty> properties;
  ASSERT_EQ(platform::ReadDocumentProperties(file, properties), platform::S_OK);
  for (const auto& c : cases) {
    std::u16string text;
    platform::DocumentPropertyRecord record;
    ASSERT_EQ(CDocInfoFieldAccessor::GetDocInfoValue(properties, c.item, text, &record), 1);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ((record.flags & 0x400) != 0, c.editable);
  }

  // The formatter still has the file from SetUp, which has no last printing. The first renewal
  // therefore gives zeros, and only SetFile with the summary's file brings in 1998/01/05.
  Date(kCurrentValue, u"now");
  Date(kLastPrintValue, u"printed");
  CDocInfoFieldAccessor::DocumentBound renewal(&model());
  std::int32_t changed = -1;
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kLastPrintDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1) << "the document's file was never printed: 0, 0, 0";
  EXPECT_EQ(Shown(NthField(1)), u"0000/00/00");
  SetFile(file);
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kLastPrintDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Shown(NthField(1)), u"1998/01/05");
  // The clock's field has come through both renewals untouched, since each asked for the last
  // printing only.
  EXPECT_EQ(Shown(NthField(0)), u"now");
}

// A file the document-management library manages shows that library's items
// in its own forms: dates of two digits each, times with the hour, minute
// and second it keeps one higher, the editing time in whole minutes, a page
// count not made yet as 0, a getter that fails as one blank. The last
// printing it keeps is read back into a date of this century.
TEST_F(DocInfoValueTest, AManagedFileShowsTheDocumentManagementLibrarysItemsInItsForms) {
  using platform::ManagedItem;
  const std::filesystem::path file = folder_ / "managed.omd";
  {
    std::shared_ptr<platform::Storage> root;
    ASSERT_EQ(platform::CreateCompoundFile(file, platform::STGM_CREATE | platform::STGM_READWRITE |
                                                     platform::STGM_SHARE_EXCLUSIVE, &root),
              platform::S_OK);
    platform::FileProperties props;
    // The file's own summary holds another editor, editing time and page count than the library
    // gets below. A value taken from the file instead would show, as 花子 for 太郎 or 12 for 0.
    platform::WriteSaveSummary(props, {}, {std::time(nullptr), u"花子", 60, std::time(nullptr), u"A4", 12});
    ASSERT_EQ(props.Write(*root), platform::S_OK);
    ASSERT_EQ(root->Commit(), platform::S_OK);
  }
  platform::testing::ManagedDocumentsInstalled installed;
  const auto managed = installed.Library().Manage(file);
  // Year, month, day, hour, minute, second. Only the last three are kept one higher, so 10, 6, 4
  // shows as 09:05:03 while month 1 and day 5 stay as they are.
  managed->moments[ManagedItem::kCreated] = {98, 1, 5, 10, 6, 4};
  managed->moments[ManagedItem::kPrinted] = {98, 2, 3, 14, 1, 1};
  // 1:30 is 90 minutes, and the 45 seconds round up to make 91.
  managed->editingTime = u"1:30:45.2";
  // The page count and the revision fail with the same code, yet the first shows 0 and the second
  // one blank: the item decides, not the code alone.
  managed->failures[ManagedItem::kPageCount] = platform::kManagedNotCounted;
  managed->failures[ManagedItem::kRevision] = platform::kManagedNotCounted;
  managed->texts[ManagedItem::kEditor] = u"太郎";
  SetFile(file);
  const auto* formatter = dynamic_cast<CFieldValueFormatter*>(model().GetFieldFormatting());
  ASSERT_NE(formatter, nullptr);
  ASSERT_NE(formatter->ManagedHandle(), nullptr);
  const auto& properties = formatter->DocumentProperties();

  const struct {
    std::u16string item;
    std::u16string text;
  } cases[] = {
      {u"作成日付", u"98/01/05"}, {u"作成時刻", u"09:05:03"}, {u"総編集時間", u"91"},
      {u"総ﾍﾟｰｼﾞ数", u"0"},       {u"更新回数", u" "},        {u"現在編集者", u"太郎"},
      {u"作成者", u" "},  // the library has no author: one blank, not the file's
  };
  for (const auto& c : cases) {
    std::u16string text;
    // Found is 1 even where the getter fails or the library has no such item. Without a managed
    // handle, a missing item returns 0.
    EXPECT_EQ(CDocInfoFieldAccessor::GetDocInfoValue(properties, c.item, text, nullptr, formatter->ManagedHandle()), 1);
    EXPECT_EQ(text, c.text) << std::string(c.item.begin(), c.item.end());
  }
  // Half a minute and more counts as a minute.
  for (const auto& [kept, minutes] : {std::pair{u"0:0:29.9", u"0"}, std::pair{u"0:0:30", u"1"},
                                      std::pair{u"2:05:31.5", u"126"}}) {
    // The new time is seen without another SetFile, so the item is read from the library at each
    // call. 0:0:29.9 stays 0, as the tenths do not lift it to 30 seconds, and 2:05:31.5 is 125
    // minutes and one more.
    managed->editingTime = kept;
    std::u16string text;
    ASSERT_EQ(CDocInfoFieldAccessor::GetDocInfoValue(properties, u"総編集時間", text, nullptr,
                                                     formatter->ManagedHandle()),
              1);
    EXPECT_EQ(text, minutes);
  }

  const DateValue printed = CDocInfoFieldAccessor::GetLastPrintDate(properties, formatter->ManagedHandle());
  EXPECT_EQ(printed.year, 1998);
  EXPECT_EQ(printed.month, 2);
  EXPECT_EQ(printed.day, 3);
  const TimeValue at = CDocInfoFieldAccessor::GetLastPrintTime(properties, formatter->ManagedHandle());
  // Kept as 14, 1, 1, which is 13:00:00 once each part is taken one down.
  EXPECT_EQ(at.hour, 13);
  EXPECT_EQ(at.minute, 0);
  EXPECT_EQ(at.second, 0);
  // A small two-digit year falls in the 2000s: 5 gives 2005, where 98 gave 1998.
  managed->moments[ManagedItem::kPrinted] = {5, 2, 3, 1, 1, 1};
  EXPECT_EQ(CDocInfoFieldAccessor::GetLastPrintDate(properties, formatter->ManagedHandle()).year, 2005);

  Date(kLastPrintValue, u"printed");
  CDocInfoFieldAccessor::DocumentBound renewal(&model());
  std::int32_t changed = -1;
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kLastPrintDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1);
  // The field is the only one in this text. It writes the year in four digits, unlike the
  // library's items, which show two.
  EXPECT_EQ(Shown(NthField(0)), u"2005/02/03");
}

}  // namespace
}  // namespace mavo::ovmavo
