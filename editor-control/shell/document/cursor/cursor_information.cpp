// The Cursor object's keyed readings: the elements in the caret's column and
// what the caret's paragraph carries. Keys are the texts the control's string
// table gives them; each answer is a boolean but "行間罫線", which stays empty.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
namespace {

struct ElementKey {
  const char16_t* key;
  std::uint16_t first;
  std::uint16_t last;
};

// The elements that set a key of GetCharacterInformation.
constexpr ElementKey kElementKeys[] = {
    {u"ルビ", 5, 5},          {u"均等割付", 7, 7},      {u"可変長スペース", 9, 9},  {u"連番", 10, 10},
    {u"連番参照", 11, 11},    {u"ページ参照", 13, 13},  {u"脚注", 14, 15},          {u"索引", 17, 17},
    {u"リーダ", 21, 21},      {u"注釈", 25, 25},        {u"文書ボタン", 34, 34},    {u"文字付き枠", 48, 48},
    {u"文字型", 49, 49},      {u"数字型", 50, 50},      {u"日付型", 51, 51},        {u"時間型", 52, 52},
    {u"ページ番号型", 53, 53}, {u"文書情報型", 54, 54},  {u"SGMLタグ", 63, 63},      {u"添削挿入", 65, 65},
    {u"添削削除", 66, 66},    {u"汎用枠", 70, 70},      {u"縦中横", 71, 71},
};
constexpr char16_t kHyphenationKey[] = u"強制ハイフォネーション";
constexpr char16_t kTightSpacingKey[] = u"密着割付";
// Frames of element 48 by their kind: merge frames and embedded objects.
constexpr char16_t kMergeFrameKey[] = u"差込枠";
constexpr char16_t kObjectFrameKey[] = u"OLE枠";
constexpr char16_t kRuledSpacingKey[] = u"行間罫線";
constexpr const char16_t* kAlwaysFalseKeys[] = {u"ブロック化", u"組込", u"組込リンク", u"枠あけ"};
constexpr int kFrameEditCaretMode = 5;
constexpr std::uint32_t kTightSpacingBits = 0x400000 | 0x800000;

// Paragraph records and the key each sets.
struct RecordKey {
  const char16_t* key;
  std::uint16_t code;
};
constexpr RecordKey kRecordKeys[] = {
    {u"改行幅", 0x20}, {u"インデント", 0x26}, {u"ランク", 0x50}, {u"目次行", 0x2E},
    {u"注釈行", 0x2D}, {u"行結合", 0x2C},     {u"自動割付", 0x24},
};
constexpr std::uint16_t kStyleRecord = 0;
constexpr char16_t kStyleKey[] = u"段落書式";
constexpr char16_t kBorderKey[] = u"区切り線";
constexpr char16_t kColumnsKey[] = u"段組";
constexpr char16_t kSideNoteKey[] = u"サイドノート";
// Style keys that name no paragraph style of the document's own.
constexpr char16_t kFirstReservedStyle = 0xFFDF;
constexpr char16_t kLastReservedStyle = 0xFFFD;

void PutBool(automation::MacroValue& result, const char16_t* key, bool on) {
  automation::MacroValue v;
  v.SetBool(on);
  automation::MacroArray::SetByKey(result, key, v);
}

void PutEmpty(automation::MacroValue& result, const char16_t* key) {
  automation::MacroValue v;
  automation::MacroArray::SetByKey(result, key, v);
}

// The element kinds of the units of the caret's column (and the cell's own element).
std::vector<std::uint16_t> ColumnElements(CEditText& text, std::int32_t column, std::vector<std::int32_t>& positions) {
  std::vector<std::uint16_t> kinds;
  if (const std::int16_t cellKind = text.GetColumnElementKind(column); cellKind > 0) {
    kinds.push_back(static_cast<std::uint16_t>(cellKind));
  }
  const std::int32_t units = text.GetColumnUnitCount(column);
  for (std::int32_t i = 0; i < units; ++i) {
    const std::int32_t position = text.GetColumnPosition(column, i, true);
    if (position < 0) continue;
    positions.push_back(position);
    kinds.push_back(text.GetElementTypeAt(position));
  }
  return kinds;
}

}  // namespace

void CCursorObject::MemberGetCharacterInformation(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  CEditCaret::TemporaryMode saved;
  caret->BeginTemporaryMode(CEditCaret::kTextCaret, saved);
  CEditText text(caret->Engine());
  std::vector<std::uint16_t> kinds;
  std::vector<std::int32_t> positions;
  bool hyphenation = false;
  bool tight = false;
  if (text.SelectPart(caret->GetPartNumber()) && text.SetLine(caret->GetLine()) == caret->GetLine()) {
    kinds = ColumnElements(text, caret->GetColumn(), positions);
    const LayoutCell* cell = text.Lines().GetCell(caret->GetColumn(), caret->GetLine());
    hyphenation = cell && (cell->flags & LayoutCell::kHyphenPointAfter) != 0;
    CTextStoreAccess* access = text.GetAccess();
    for (const std::int32_t position : positions) {
      CharAttr attr;
      if (access && access->GetCharAttr(position, attr) && (attr.flags & kTightSpacingBits) != 0) tight = true;
    }
  }
  caret->EndTemporaryMode(saved, false);
  const auto found = [&kinds](std::uint16_t first, std::uint16_t last) {
    for (const std::uint16_t kind : kinds) {
      if (kind >= first && kind <= last) return true;
    }
    return false;
  };
  result.MakeArray();
  const bool frameEditing = caret->GetCaretMode() == kFrameEditCaretMode;
  for (const ElementKey& e : kElementKeys) PutBool(result, e.key, !frameEditing && found(e.first, e.last));
  PutBool(result, kHyphenationKey, !frameEditing && hyphenation);
  PutBool(result, kTightSpacingKey, !frameEditing && tight);
  // The kind of a frame is the frames' own; no frame tells it here yet.
  PutBool(result, kMergeFrameKey, false);
  PutBool(result, kObjectFrameKey, false);
  PutEmpty(result, kRuledSpacingKey);
  for (const char16_t* key : kAlwaysFalseKeys) PutBool(result, key, false);
}

void CCursorObject::MemberGetParagraphInformation(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret || !caret->Engine()) return;
  CEditText text(caret->Engine());
  std::int32_t start = -1;
  bool border = false;
  if (text.SelectPart(caret->GetPartNumber()) && text.SetLine(caret->GetLine()) == caret->GetLine()) {
    border = text.IsPageStyleBorderLine();
    const std::int32_t first = text.GetParagraphFirstLine(caret->GetLine());
    start = first >= 0 ? text.Lines().LineStart(first) : -1;
  }
  CTextStoreAccess* access = text.GetAccess();
  const auto record = [&](std::uint16_t code, char16_t& first) {
    std::int32_t count = 0;
    first = 0;
    return start >= 0 && access && access->ReadParagraphRecord(start, code, &first, 1, count) != 0;
  };
  result.MakeArray();
  char16_t style = 0;
  PutBool(result, kStyleKey, record(kStyleRecord, style) && (style < kFirstReservedStyle || style > kLastReservedStyle));
  PutBool(result, kBorderKey, border);
  for (const RecordKey& r : kRecordKeys) {
    char16_t unit = 0;
    PutBool(result, r.key, record(r.code, unit));
  }
  CEditPublic* engine = caret->Engine();
  PutBool(result, kColumnsKey, engine->Host().GetAreaColumnCount(caret->GetArea(), caret->GetPage()) > 1);
  PutBool(result, kSideNoteKey, false);
  PutEmpty(result, kRuledSpacingKey);
}

}  // namespace mavo::ovmavo
