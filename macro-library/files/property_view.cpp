/*
 * Fills the records of a view control from the shared document-file object, one property of the
 * file for each row of a fixed table. The captions are added only while the view has no records;
 * later calls rewrite the data of the same rows. The file is open just while its properties are
 * read, and the view is refreshed last, when the data is complete. The time conversion used for
 * the editing time is also offered to macros by name.
 */
#include "macro-library/files/property_view.h"

#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/document_open_check.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kViewAnyValue = 0x3C0000;
constexpr char16_t kMinutes[] = u" 分";
constexpr char16_t kPages[] = u" ﾍﾟｰｼﾞ";
constexpr std::int32_t kMinutesAnHour = 60;
// Rows that say nothing of a document without pages.
constexpr std::int32_t kFirstPagedRow = 9;
// These two are record numbers, counted from 1: 9 to 13 cover ModifiedCount to PageCount. The row
// constants after the table are indexes counted from 0.
constexpr std::int32_t kLastPagedRow = 13;

struct InfoRow {
  const char16_t* caption;
  const char16_t* property;
};
// The order is the order on screen: entry r fills record r + 1. A row inserted or moved shifts the
// paged range above and the two indexes below, which must be changed with it.
constexpr std::array<InfoRow, 14> kRows{{
    {u"ﾌｧｲﾙ名", u"Name"},
    {u"ﾌｫﾙﾀﾞ", u"Path"},
    {u"作成者", u"Author"},
    {u"作成日時", u"CreatedDate"},
    {u"見出し", u"Title"},
    {u"ｷｰﾜｰﾄﾞ", u"Keyword"},
    {u"前回更新者", u"Modifier"},
    {u"前回更新日時", u"ModifiedDate"},
    {u"更新回数", u"ModifiedCount"},
    {u"総編集時間", u"EditingTime"},
    {u"前回印刷日時", u"PrintedDate"},
    {u"用紙ｻｲｽﾞ", u"PaperSize"},
    {u"総ﾍﾟｰｼﾞ数", u"PageCount"},
    {u"現在編集者", u"CurrentAccessedBy"},
}};
constexpr std::size_t kEditingTimeRow = 9;
constexpr std::size_t kPageCountRow = 12;

std::u16string Decimal(std::int64_t n) { return platform::Utf8ToUtf16(std::to_string(n)); }

// row counts from 1; the collection's default member gives the record whose Data is set.
void PutRecordData(IUvraObject* records, std::int32_t row, const MacroCallArg& data) {
  MacroValue got;
  CallDefaultMember(records, got, {MacroCallArg::Long(row)});
  MacroObjectRef holder;
  static_cast<void>(PutPropertyByName(TakeObject(got, holder), u"Data", {data}));
}

// The rows filled from the file (show) or the view told it has nothing to
// show; true when filled.
bool FillPropertyView(IUvraObject* view, const std::u16string& path, bool show) {
  MacroObjectRef recordsHolder;
  IUvraObject* records = GetObjectProperty(view, u"Records", recordsHolder);
  IUvraObject* file = GetSharedDocumentFile();
  const std::int32_t count = GetLongProperty(records, u"Count");
  // Cleared on each call, so that a view left showing its message by an earlier call can show rows
  // again; the branch for nothing to show sets it once more.
  static_cast<void>(PutPropertyByName(view, u"xovVirtualNoEntry", {MacroCallArg::Bool(false)}));
  if (count == 0) {
    for (const InfoRow& row : kRows) {
      static_cast<void>(CallMethodByName(records, u"Add", nullptr, {MacroCallArg::Text(row.caption)}));
    }
  }
  // The file is not opened on this way, and the data of an earlier file stays in the records
  // behind the message.
  if (!show) {
    static_cast<void>(PutPropertyByName(view, u"NoEntryMsg", {MacroCallArg::Text(kPropertyViewNoEntry)}));
    static_cast<void>(PutPropertyByName(view, u"xovVirtualNoEntry", {MacroCallArg::Bool(true)}));
    static_cast<void>(CallMethodByName(view, u"Refresh", nullptr));
    return false;
  }
  static_cast<void>(CallMethodByName(file, u"Open", nullptr, {MacroCallArg::Text(path.c_str())}));
  for (std::size_t r = 0; r < kRows.size(); ++r) {
    MacroValue value;
    static_cast<void>(GetPropertyByName(file, kRows[r].property, value));
    std::u16string text;
    if (r == kEditingTimeRow) {
      // The span is shown in minutes alone: 1 hour 5 minutes reads 65. A value that is not a time
      // counts as 0.
      text = Decimal(GetMinuteValue(value)) + kMinutes;
    } else if (r == kPageCountRow) {
      text = Decimal(value.ToLong()) + kPages;
    } else {
      text = ValueText(value);
    }
    PutRecordData(records, static_cast<std::int32_t>(r + 1), MacroCallArg::Text(text.c_str()));
  }
  // Asked while the file is still open. The rows were already filled by the loop, so they are
  // overwritten with empty values here, and a 0 page count is not shown as a number.
  if (GetLongProperty(file, u"PageCount") == 0) {
    for (std::int32_t r = kFirstPagedRow; r <= kLastPagedRow; ++r) PutRecordData(records, r, MacroCallArg::Empty());
  }
  // The object is shared, so the file opened here is closed here and not left open for its next
  // user.
  static_cast<void>(CallMethodByName(file, u"Close", nullptr));
  static_cast<void>(CallMethodByName(view, u"Refresh", nullptr));
  return true;
}

// Takes the view object, the path and the flag whether to show, in that order; the result is true
// only when the rows were filled from the file.
void FilerSetPropertyView(MacroArgList& args, MacroValue& result) {
  MacroObjectRef view;
  IUvraObject* control = ArgumentObject(*args.GetArg(0), view);
  const bool filled = FillPropertyView(control, ValueText(*args.GetArg(1)), args.GetArg(2)->ToBool());
  result.SetBool(filled ? 1 : 0);
}

void FilerGetMinute(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  value.ViewChecked(*args.GetArg(0), kViewAnyValue);
  result.SetLong(GetMinuteValue(value));
}

// A field of the packed time value: its byte, less the 1 it is kept with.
std::int32_t TimeField(std::uint32_t packed, int byte) {
  const auto field = static_cast<std::int32_t>((packed >> (8 * byte)) & 0xFF);
  // A byte of 0 has no 1 to take off and must not become -1.
  return field == 0 ? 0 : field - 1;
}

}  // namespace

std::int32_t GetMinuteValue(const platform::MacroValueRecord& value) {
  if (platform::MacroTypeOf(value.tag) != platform::kMacroTime) return 0;
  // Byte 3 holds the hours and byte 2 the minutes, each one too high: 0x03060000 gives 2 and 5, so
  // 2 * 60 + 5 = 125.
  const auto packed = static_cast<std::uint32_t>(value.payload.i32);
  // The minutes field alone would drop the hours of a span over an hour.
  return TimeField(packed, 3) * kMinutesAnHour + TimeField(packed, 2);
}

void BindPropertyViewFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERSETPROPERTYVIEW", &FilerSetPropertyView));
  static_cast<void>(BindLibraryFunction(u"FILERGETMINUTE", &FilerGetMinute));
}

}  // namespace mavo::mavolib
