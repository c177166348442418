/*
 * Turns a field record into a named macro array by way of constant tables. FieldReadResult looks
 * up the record's kind, writes the type name, then walks one or two key lists; for each key Put
 * picks the record member the key's source names and stores it under the key's name. A new kind
 * therefore needs a row in kKinds and its key lists, while a new source needs a case in Put as
 * well.
 */
#include "editor-control/shell/document/cursor/range_field_keys.h"

#include <span>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"

namespace mavo::ovmavo {
namespace {

enum class Source { kAssignment, kPosition, kSpecification, kItem, kKeyWord, kName, kValue, kValueFlag };

// The value index matters only for the kValue and kValueFlag sources; keys with other sources
// leave it at 0 and Put does not read it.
struct Key {
  const char16_t* name;
  Source source;
  int value = 0;  // the index among the record's values
};

using S = Source;
constexpr Key kCharacterKeys[] = {
    {u"文字割付", S::kAssignment}, {u"文字位置", S::kPosition}, {u"差込指定", S::kSpecification},
    {u"差込項目", S::kItem},       {u"ｷｰﾜｰﾄﾞ", S::kKeyWord},
};
// Each index must match the place of that value in the record for this kind: the same key name
// sits at another index in another list, as 数字ﾀｲﾌﾟ does at 1 here and at 6 for dates.
constexpr Key kNumeralKeys[] = {
    {u"書式", S::kValue, 0},          {u"数字ﾀｲﾌﾟ", S::kValue, 1}, {u"ｶﾝﾏ挿入", S::kValueFlag, 2},
    {u"ｶﾝﾏﾋﾟﾘｵﾄﾞｻｲｽﾞ", S::kValue, 3}, {u"記号ｻｲｽﾞ", S::kValue, 4}, {u"正符号", S::kValueFlag, 5},
    {u"負符号", S::kValue, 6},        {u"ｾﾞﾛｻﾌﾟﾚｽ", S::kValue, 7}, {u"整数部桁数", S::kValue, 8},
    {u"小数部桁数", S::kValue, 9},
};
constexpr Key kDateKeys[] = {
    {u"書式", S::kValue, 0},       {u"年指定", S::kValue, 1},     {u"和暦", S::kValue, 2},
    {u"月指定", S::kValue, 3},     {u"区切りﾀｲﾌﾟ", S::kValue, 4}, {u"区切りｻｲｽﾞ", S::kValue, 5},
    {u"数字ﾀｲﾌﾟ", S::kValue, 6},   {u"数字ｻｲｽﾞ", S::kValue, 7},   {u"入力方法", S::kValue, 8},
};
constexpr Key kTimeKeys[] = {
    {u"書式", S::kValue, 0},     {u"区切りﾀｲﾌﾟ", S::kValue, 1},    {u"区切りｻｲｽﾞ", S::kValue, 2},
    {u"数字ﾀｲﾌﾟ", S::kValue, 3}, {u"数字ｻｲｽﾞ", S::kValue, 4},     {u"最大単位桁数", S::kValue, 5},
    {u"入力方法", S::kValue, 6},
};
constexpr Key kPageNumberKeys[] = {
    {u"文字割付", S::kAssignment}, {u"文字位置", S::kPosition}, {u"ｷｰﾜｰﾄﾞ", S::kKeyWord}, {u"ﾍﾟｰｼﾞ飾り", S::kName},
};
constexpr Key kDocumentInfoKeys[] = {
    {u"文字割付", S::kAssignment}, {u"文字位置", S::kPosition}, {u"ｷｰﾜｰﾄﾞ", S::kKeyWord}, {u"項目名", S::kName},
};

// The keys of first are written before those of more. Kind 51 gives the type, five character keys
// and nine date keys, 15 entries in all.
struct Kind {
  std::int32_t element;
  const char16_t* typeName;
  std::span<const Key> first;
  std::span<const Key> more;
};

constexpr Kind kKinds[] = {
    {49, u"文字型", kCharacterKeys, {}},
    {50, u"数字型", kCharacterKeys, kNumeralKeys},
    {51, u"日付型", kCharacterKeys, kDateKeys},
    {52, u"時間型", kCharacterKeys, kTimeKeys},
    {53, u"ﾍﾟｰｼﾞ番号型", kPageNumberKeys, {}},
    {54, u"文書情報型", kDocumentInfoKeys, {}},
};

void Put(automation::MacroValue& result, const Key& key, const RangeFieldReadRecord& r) {
  automation::MacroValue v;
  // An index outside the record's values reads as 0 instead of running past the array.
  const auto value = [&r](int i) {
    return i >= 0 && i < RangeFieldReadRecord::kMostValues ? r.values[static_cast<std::size_t>(i)] : std::int16_t{0};
  };
  switch (key.source) {
    case S::kAssignment: v.SetShort(r.assignment); break;
    case S::kPosition: v.SetShort(r.position); break;
    case S::kSpecification: static_cast<void>(v.SetBool(r.insertSpecification != 0)); break;  // the tag byte is not needed
    case S::kItem: v.SetShort(static_cast<std::int16_t>(r.insertItem)); break;
    case S::kKeyWord: panes::SetText(v, r.keyWord); break;
    case S::kName: panes::SetText(v, r.name); break;
    case S::kValue: v.SetShort(value(key.value)); break;
    case S::kValueFlag: static_cast<void>(v.SetBool(value(key.value) != 0)); break;  // the tag byte is not needed
  }
  automation::MacroArray::SetByKey(result, key.name, v);
}

}  // namespace

void FieldReadResult(const RangeFieldReadRecord& record, automation::MacroValue& result) {
  result.MakeArray();
  const Kind* kind = nullptr;
  // The element numbers in the table differ, so at most one row matches and the search needs no
  // early exit.
  for (const Kind& k : kKinds) {
    if (k.element == record.kind) kind = &k;
  }
  automation::MacroValue type;
  panes::SetText(type, kind ? kind->typeName : u"未定義");
  automation::MacroArray::SetByKey(result, u"型", type);
  // An unknown kind answers an array that holds the type entry alone.
  if (!kind) return;
  for (const Key& key : kind->first) Put(result, key, record);
  for (const Key& key : kind->more) Put(result, key, record);
}

}  // namespace mavo::ovmavo
