/*
 * Holds one constant table of field kinds and the lookups into it: by code, by the type text of a
 * field description, and by dialog index. The parameter arrays come first because the rows refer
 * to them by span. All of it has static storage, so callers may keep the pointers and references
 * they are given. Codes start at 1 and follow the row order, which lets the lookup by code index
 * the table directly.
 */
#include "macro-library/editcommands/field_kinds.h"

#include <iterator>

namespace mavo::mavolib {
namespace {

constexpr FieldParameter kAssignment{u"Assignment", u"文字割付"};
constexpr FieldParameter kPosition{u"Position", u"文字位置"};
constexpr FieldParameter kSpecification{u"InsertSpecification", u"差込指定"};
constexpr FieldParameter kItem{u"InsertItem", u"差込項目"};
constexpr FieldParameter kFormat{u"Format", u"書式"};

constexpr FieldParameter kCharacterParameters[] = {kAssignment, kPosition, kSpecification, kItem};
constexpr FieldParameter kNumeralParameters[] = {
    kAssignment,
    kPosition,
    kSpecification,
    kItem,
    kFormat,
    {u"NumeralType", u"数字ﾀｲﾌﾟ"},
    {u"CommaInsertion", u"ｶﾝﾏ挿入"},
    {u"CommaPeriodSize", u"ｶﾝﾏﾋﾟﾘｵﾄﾞｻｲｽﾞ"},
    {u"SymbolSize", u"記号ｻｲｽﾞ"},
    {u"PositiveSign", u"正符号"},
    {u"NativeSign", u"負符号"},
    {u"ZeroSuppress", u"ｾﾞﾛｻﾌﾟﾚｽ"},
    {u"IntegerDigit", u"整数部桁数"},
    {u"DecimalDigit", u"小数部桁数"},
};
constexpr FieldParameter kDateParameters[] = {
    kAssignment,
    kPosition,
    kSpecification,
    kItem,
    kFormat,
    {u"YearType", u"年指定"},
    {u"WaRekiType", u"和暦"},
    {u"MonthType", u"月指定"},
    {u"PunctualMarkType", u"区切りﾀｲﾌﾟ"},
    {u"PunctualMarkSize", u"区切りｻｲｽﾞ"},
    {u"NumeralType", u"数字ﾀｲﾌﾟ"},
    {u"NumeralSize", u"数字ｻｲｽﾞ"},
    {u"InputWay", u"入力方法"},
};
constexpr FieldParameter kTimeParameters[] = {
    kAssignment,
    kPosition,
    kSpecification,
    kItem,
    kFormat,
    {u"PunctualMarkType", u"区切りﾀｲﾌﾟ"},
    {u"PunctualMarkSize", u"区切りｻｲｽﾞ"},
    {u"NumeralType", u"数字ﾀｲﾌﾟ"},
    {u"NumeralSize", u"数字ｻｲｽﾞ"},
    {u"MaxDigit", u"最大単位桁数"},
    {u"InputWay", u"入力方法"},
};
constexpr FieldParameter kPageNumberParameters[] = {kAssignment, kPosition};
// IDName is the one parameter flagged as a text; the others keep the default and are integers.
constexpr FieldParameter kDocumentInfoParameters[] = {kAssignment, kPosition, {u"IDName", u"項目名", true}};

// Row order matters: FindFieldKind takes row kind - 1, so code 4 must stay the fourth row. The
// character row must stay first, as FieldKindOfTypeText falls back to it.
constexpr FieldKind kKinds[] = {
    {1, u"Field02", 11, u"Character", u"CHARACTER", nullptr, u"SetCharacterField", u"ChangeCharacterField", 1058, 1072,
     false, kCharacterParameters},
    {2, u"Field03", 12, u"Numeral", u"NUMERAL", u"数字型", u"SetNumeralField", u"ChangeNumeralField", 1065, 1074, true,
     kNumeralParameters},
    {3, u"Field04", 13, u"Date", u"DATE", u"日付型", u"SetDateField", u"ChangeDateField", 1060, 1073, true,
     kDateParameters},
    {4, u"Field05", 14, u"Time", u"TIME", u"時間型", u"SetTimeField", u"ChangeTimeField", 1068, 1075, true,
     kTimeParameters},
    {5, u"Field06", 15, u"PageNumber", u"PAGENUMBER", u"ﾍﾟｰｼﾞ番号型", u"SetPageNumberField", u"ChangePageNumberField",
     1082, 1084, false, kPageNumberParameters},
    {6, u"Field08", 16, u"DocumentInfo", u"DOCINFO", u"文書情報型", u"SetDocumentInfoField",
     u"ChangeDocumentInfoField", 1049, 1070, false, kDocumentInfoParameters},
};
// Catches a missing or extra row at build time, but not two rows that changed places.
static_assert(std::size(kKinds) == kFieldKindCount);

}  // namespace

std::span<const FieldKind> FieldKinds() { return kKinds; }

const FieldKind* FindFieldKind(std::int32_t kind) {
  // Codes 0, 7 and negative ones give null before an index is formed from them.
  if (kind < 1 || kind > kFieldKindCount) return nullptr;
  return &kKinds[kind - 1];
}

const FieldKind& FieldKindOfTypeText(std::u16string_view text) {
  for (const FieldKind& k : kKinds) {
    // The character row has a null typeText, and comparing a view with a null pointer is
    // undefined, so that row is skipped.
    if (k.typeText && text == k.typeText) return k;
  }
  return kKinds[0];
}

const char16_t* FieldDialogOfIndex(std::int32_t index) {
  // Index 0 has no row in the table. The dialog names are not numbered like the indexes: 5 gives
  // Field06, but 6 gives Field08.
  if (index == 0) return kFieldKindDialog;
  const FieldKind* kind = FindFieldKind(index);
  return kind ? kind->dialog : nullptr;
}

}  // namespace mavo::mavolib
