// The open check's decision by the document-file object's status and the
// purpose of the call, with a scripted object in place of the document-file
// object and the document utility: the result code, the message number that
// goes to the caller, whether the file is left closed and whether it was
// opened again. Quiet modes answer the number itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

std::u16string TextArg(MacroArgFrame& args, std::uint32_t i) {
  MacroValue v;
  v.CopyViewDeref(*MacroStackSlot(MacroStack(), args.base + i));
  MacroStringRef s;
  v.ToString(s);
  return {s.GetText(), s.GetLength()};
}

std::int32_t LongArg(MacroArgFrame& args, std::uint32_t i) {
  MacroValue v;
  v.CopyViewDeref(*MacroStackSlot(MacroStack(), args.base + i));
  return v.ToLong();
}

class OpenCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Add(u"CreateObject", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetObject(&utility_, automation::kObjectAddRef);
    });
    utility_.Add(u"CheckPathType", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(TextArg(args, 0).starts_with(u"http:") ? 3 : 1);
    });
    file_.Add(u"Open", [this](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
      const std::u16string path = TextArg(args, 0);
      opens_.push_back(path + u"|" + std::u16string(1, char16_t(u'0' + LongArg(args, 1) % 10)));
      std::int32_t status = statuses_.empty() ? status_ : statuses_.front();
      if (!statuses_.empty()) statuses_.erase(statuses_.begin());
      // The listed extensions: only the candidate named present is there.
      if (!present_.empty() && path.find(u'.') != std::u16string::npos) status = path == present_ ? 0 : 1;
      static_cast<MacroValue&>(r).SetLong(status);
    });
    file_.Add(u"Close", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { ++closes_; });
    file_.Add(u"HasPassword", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetBool(password_);
    });
    file_.Add(u"xovBeforeConvertType", [this](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      MacroValue& a = static_cast<MacroValue&>(r);
      a.MakeArray();
      MacroValue app, major;
      const MacroStringRef s(application_.c_str());
      app.SetString(s);
      major.SetLong(8);
      MacroArray::SetByKey(a, u"APPLICATION", app);
      MacroArray::SetByKey(a, u"MAJOR", major);
    });
    ASSERT_EQ(MacroApp().AddGlobal(u"MacroEngine", &engine_), S_OK);
  }
  void TearDown() override {
    ReleaseDocumentUtility();
    static_cast<void>(MacroApp().RemoveGlobal(u"MacroEngine"));
  }

  // One check of a.omd with the object answering status; message the
  // number the caller got (0 none).
  std::int32_t Check(std::int32_t status, std::int32_t mode, std::int32_t& message, bool direct = false) {
    status_ = status;
    opens_.clear();
    closes_ = 0;
    message = 0;
    std::u16string found;
    return ManageDocumentFile(&file_, u"/d/a.omd", mode, found, MacroValue::SharedEmpty(), &message, direct);
  }

  FakeObject engine_, utility_, file_;
  std::int32_t status_ = 0;
  std::vector<std::int32_t> statuses_;
  std::u16string present_;
  bool password_ = false;
  std::u16string application_ = u"OV Mavo";
  std::vector<std::u16string> opens_;
  int closes_ = 0;
};

struct Row {
  std::int32_t status;
  std::int32_t mode;
  std::int32_t result;
  std::uint32_t message;
  int closes;  // Close calls: a reopen closes once, a delivered message once more
};

// Every status of the table in the modes that tell its outcomes apart.
constexpr Row kRows[] = {
    {0, 1, 0, 0, 0},            {0, 3, 0, 0, 0},           {0, 2, 21, 0, 0},          {0, 5, -1, 0x010307DD, 1},
    {0, 6, 0, 0, 0},            {0, 22, 21, 0, 0},         {0, 42, 21, 0, 0},         {0, 4, 0, 0, 0},
    {1, 2, 0, 0, 0},            {1, 6, 63, 0, 0},          {1, 24, 14, 0, 0},         {-13, 23, -1, 0x010307DE, 1},
    {1, 3, -1, 0x010307D8, 1},  {-33, 1, -1, 0x01030955, 1}, {-29, 3, -1, 0, 1},      {-28, 3, -1, 0x01030953, 1},
    {-27, 3, -1, 0x01030954, 1}, {-24, 3, -1, 0x010307D8, 1}, {-24, 5, -1, 0x0103080D, 1}, {-24, 1, -1, 0x010307D1, 1},
    {-23, 1, -1, 0x01030874, 1}, {-22, 3, -1, 0x010307D0, 1}, {-22, 5, -1, 0x010307D4, 1}, {-22, 1, 1, 0, 1},
    {-21, 5, -1, 0x010307D4, 1}, {-20, 6, 63, 0, 0},        {-1, 3, -1, 0x010307D0, 1}, {-17, 1, -1, 0x0103084F, 1},
    {-14, 4, 0, 0, 0},          {-14, 6, -1, 0, 0},        {-14, 24, 16, 0, 0},       {-14, 2, 22, 0, 1},
    {-16, 1, 13, 0, 1},         {-16, 2, 24, 0, 1},        {-16, 23, 21, 0, 0},       {-16, 5, -1, 0x010307DD, 1},
    {-15, 3, 12, 0, 1},         {-15, 2, -1, 0x010307E2, 1}, {-15, 5, -1, 0x010307E3, 1}, {-15, 6, 62, 0, 0},
    {-11, 3, -1, 0x01030958, 1}, {-6, 3, -1, 0x0103000A, 1}, {-5, 3, -1, 0x010307CF, 1}, {-5, 6, 62, 0, 0},
    {-5, 23, 0, 0, 0},          {-5, 1, 2, 0, 1},          {-4, 6, 64, 0, 0},         {-4, 1, -1, 0x010307DE, 1},
    {-3, 1, -1, 0x010307DC, 1}, {-2, 1, -1, 0x010307D3, 1}, {-99, 3, -1, 0x01030849, 1}, {-99, 2, -1, 0x01030870, 1},
    {-99, 5, -1, 0x0103080C, 1}, {-99, 6, 63, 0, 0},        {-99, 32, -1, 0, 0},       {-99, 4, -1, 0x010307EE, 1},
};

TEST(OpenCheckTable, ExtensionsAreTheTextAfterTheLastPeriod) {
  EXPECT_EQ(GetFileExtension(u"/a/b.c/report.omd.bak"), u"bak");
  EXPECT_EQ(GetFileExtension(u"memo."), u".");
  EXPECT_EQ(GetFileExtension(u"memo"), u"");
  // A period in a folder counts when the name has none.
  EXPECT_EQ(GetFileExtension(u"/a/b.c/report"), u"c/report");
  EXPECT_EQ(GetFileExtension(u""), u"");
}

TEST_F(OpenCheck, EachStatusGivesItsOutcomeForThePurpose) {
  for (const Row& row : kRows) {
    std::int32_t message = 0;
    const std::int32_t result = Check(row.status, row.mode, message);
    EXPECT_EQ(result, row.result) << row.status << " mode " << row.mode;
    EXPECT_EQ(static_cast<std::uint32_t>(message), row.message) << row.status << " mode " << row.mode;
    EXPECT_EQ(closes_, row.closes) << row.status << " mode " << row.mode;
  }
}

// The quiet forms answer the number itself, and show nothing.
TEST_F(OpenCheck, QuietModesAnswerTheMessageNumber) {
  const struct {
    std::int32_t status, mode, result;
  } rows[] = {
      {-99, 1001, 0x01030849}, {-1, 1001, 0x010307D0}, {-99, 1002, 0x01030870}, {-15, 1022, 0x010307E2},
      {1, 1023, 0x010307DE},   {-17, 1022, 0x0103083F}, {-16, 1022, 0x01030840}, {0, 1021, 0},
      {1, 1024, 14},           {-5, 1001, 2},
  };
  for (const auto& row : rows) {
    status_ = row.status;
    std::u16string found;
    EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a.omd", row.mode, found, MacroValue::SharedEmpty(), nullptr, false),
              row.result)
        << row.status << " mode " << row.mode;
  }
}

// Mode 3's path that cannot be used is refused before any open; Direct opens
// with kind 42 and skips the path test and the content checks.
TEST_F(OpenCheck, AnUnusablePathIsNeverOpenedAndDirectSkipsTheChecks) {
  std::int32_t message = 0;
  std::u16string found;
  EXPECT_EQ(ManageDocumentFile(&file_, u"http://h/a.omd", 3, found, MacroValue::SharedEmpty(), &message, false), -1);
  EXPECT_EQ(static_cast<std::uint32_t>(message), 0x010307D0u);
  EXPECT_TRUE(opens_.empty());
  application_ = u"OV Other";  // and xovIsEnableRead is not there: unreadable
  EXPECT_EQ(Check(0, 3, message), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(message), 0x01030848u);
  EXPECT_EQ(Check(0, 7, message), 0);
  EXPECT_EQ(message, 0);
  EXPECT_EQ(Check(0, 3, message, true), 0);
  EXPECT_EQ(message, 0);
  ASSERT_EQ(opens_.size(), 1u);
  EXPECT_EQ(opens_[0], u"/d/a.omd|2");  // kind 42
}

// The extension retry: one message for the whole chain, and the candidate
// found handed back with the answer of its nested check.
TEST_F(OpenCheck, TheListedExtensionsAreTriedInOrderAndReportOnce) {
  MacroValue options;
  options.MakeArray();
  MacroValue one, name, list;
  one.SetLong(1);
  const MacroStringRef n(u"a");
  name.SetString(n);
  list.MakeArray();
  for (std::int32_t i = 1; i <= 3; ++i) {
    MacroValue ext;
    const MacroStringRef s(i == 1 ? u"txt" : i == 2 ? u"omd" : u"htm");
    ext.SetString(s);
    MacroArray::SetByIndex(list, i, ext);
  }
  MacroArray::SetByIndex(options, 1, one);
  MacroArray::SetByIndex(options, 2, name);
  MacroArray::SetByIndex(options, 3, list);
  status_ = 1;
  present_ = u"/d/none";  // no candidate is there
  std::int32_t message = 0;
  std::u16string found;
  EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a", 1, found, options, &message, false), -1);
  EXPECT_EQ(static_cast<std::uint32_t>(message), 0x01030834u);
  EXPECT_EQ(found, u"");
  EXPECT_EQ(opens_.size(), 4u);
  present_ = u"/d/a.omd";
  opens_.clear();
  message = 0;
  EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a", 4, found, options, &message, false), 0);
  EXPECT_EQ(found, u"/d/a.omd");
  EXPECT_EQ(message, 0);
  ASSERT_EQ(opens_.size(), 3u);
  EXPECT_EQ(opens_[1], u"/d/a.txt|0");
  EXPECT_EQ(opens_[2], u"/d/a.omd|0");
  // Quiet: the chain's one message is the answer.
  present_ = u"/d/none";
  EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a", 1001, found, options, nullptr, false), 0x01030834);
}

// An empty name among the options ends the check before the file is opened.
TEST_F(OpenCheck, AnEmptyNameEndsTheCheckUnopened) {
  MacroValue options;
  options.MakeArray();
  MacroValue empty;
  const MacroStringRef s(u"");
  empty.SetString(s);
  MacroArray::SetByIndex(options, 2, empty);
  std::u16string found;
  EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a", 1001, found, options, nullptr, false), 0x010307D5);
  EXPECT_EQ(ManageDocumentFile(&file_, u"/d/a", 1023, found, options, nullptr, false), 0x010307E5);
  EXPECT_TRUE(opens_.empty());
  EXPECT_EQ(closes_, 0);
}

}  // namespace
}  // namespace mavo::mavolib
