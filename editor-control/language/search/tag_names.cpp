/*
 * Names a tag in two linear table lookups: kind and code give a numeric id, and the id gives the
 * text that searches compare with. The id is the only link between the two steps, so a new tag
 * needs a row in the first table and its id in the second. Ids 222, 229, 230 and 272 to 288 have a
 * text but no row, so LookUpTagName never answers them. All data is constant, and the calls may
 * come in any order.
 */
#include "editor-control/language/search/tag_names.h"

#include <algorithm>
#include <iterator>

namespace mavo::ovmavo {
namespace {

// Several rows may share an id: codes 14 and 15 of kind 0 both give 236, and codes 128 to 134 of
// kind 16 all give 261.
struct NameRow {
  std::uint16_t kind, code, id;
};

// Walked in order; the first row whose kind and code match names the tag.
constexpr NameRow kRows[] = {
    {0, 5, 231},    {0, 7, 232},    {0, 9, 233},    {0, 10, 219},   {0, 11, 220},   {0, 12, 234},   {0, 13, 235},
    {0, 14, 236},   {0, 15, 236},   {0, 17, 237},   {0, 20, 238},   {0, 21, 239},   {0, 29, 240},   {0, 34, 241},
    {0, 48, 242},   {0, 49, 243},   {0, 50, 244},   {0, 51, 245},   {0, 52, 246},   {0, 53, 247},   {0, 54, 248},
    {0, 63, 249},   {0, 65, 250},   {0, 66, 251},   {0, 25, 252},   {0, 69, 253},   {0, 70, 254},   {0, 72, 255},
    {32, 0, 226},   {32, 16, 225},  {32, 32, 227},  {32, 48, 224},  {32, 64, 223},  {32, 80, 228},  {16, 0, 256},
    {16, 36, 257},  {16, 38, 258},  {16, 23, 259},  {16, 144, 260}, {16, 143, 260}, {16, 128, 261}, {16, 129, 261},
    {16, 130, 261}, {16, 131, 261}, {16, 132, 261}, {16, 133, 261}, {16, 134, 261}, {16, 37, 262},  {16, 32, 263},
    {16, 34, 264},  {16, 46, 265},  {16, 44, 266},  {16, 45, 267},  {16, 2, 268},   {16, 1, 269},   {16, 42, 270},
    {16, 80, 271},
};

struct NameText {
  std::uint16_t id;
  const char16_t* text;
};

constexpr NameText kTexts[] = {
    {219, u"連番"},           {220, u"連番参照"},       {221, u"未定義"},           {222, u"索引一覧2"},
    {223, u"索引一覧"},       {224, u"目次一覧"},       {225, u"ﾍﾟｰｼﾞｽﾀｲﾙ"},      {226, u"段組"},
    {227, u"子文書"},         {228, u"ｵｰﾊﾞｰﾚｲ"},        {229, u"添削挿入２"},       {230, u"添削削除２"},
    {231, u"ﾙﾋﾞ"},            {232, u"均等"},           {233, u"ｽﾍﾟｰｽ"},            {234, u"ﾍﾟｰｼﾞ参照位置"},
    {235, u"ﾍﾟｰｼﾞ参照"},      {236, u"脚注"},           {237, u"索引項目"},         {238, u"付き位置"},
    {239, u"ﾘｰﾀﾞ"},           {240, u"差込"},           {241, u"文書ﾎﾞﾀﾝ"},         {242, u"枠ｱﾝｶ"},
    {243, u"文字ﾌｨｰﾙﾄﾞ"},     {244, u"数字ﾌｨｰﾙﾄﾞ"},     {245, u"日付ﾌｨｰﾙﾄﾞ"},       {246, u"時間ﾌｨｰﾙﾄﾞ"},
    {247, u"ﾍﾟｰｼﾞ番号ﾌｨｰﾙﾄﾞ"}, {248, u"文書情報ﾌｨｰﾙﾄﾞ"}, {249, u"SGMLﾀｸﾞ"},          {250, u"添削挿入"},
    {251, u"添削削除"},       {252, u"注釈"},           {253, u"範囲名"},           {254, u"汎用枠"},
    {255, u"ﾊｲﾊﾟｰﾘﾝｸ"},       {256, u"段落書式"},       {257, u"文字寄せ"},         {258, u"ｲﾝﾃﾞﾝﾄ"},
    {259, u"ﾍﾞｰｽ位置"},       {260, u"罫線行"},         {261, u"ｻｲﾄﾞﾉｰﾄ"},          {262, u"ｼﾞｬｽﾃｨﾌｨｹｰｼｮﾝ"},
    {263, u"改行幅"},         {264, u"段落間"},         {265, u"目次ﾚﾍﾞﾙ"},         {266, u"行結合"},
    {267, u"注釈行"},         {268, u"文字数設定行"},   {269, u"文字ｻｲｽﾞ設定行"},   {270, u"ﾀﾌﾞ設定行"},
    {271, u"ﾗﾝｸ"},            {272, u"ｲﾝﾃﾞﾝﾄ"},         {273, u"行頭ｲﾝﾃﾞﾝﾄ"},       {274, u"行末ｲﾝﾃﾞﾝﾄ"},
    {275, u"再計算情報"},     {276, u"枠あけ"},         {277, u"OLE枠"},            {278, u"ﾚｲｱｳﾄ枠"},
    {279, u"差込枠"},         {280, u"図枠"},           {281, u"段落ｽﾀｲﾙ"},         {282, u"左寄せ"},
    {283, u"ｾﾝﾀﾘﾝｸﾞ"},        {284, u"右寄せ"},         {285, u"段落均等"},         {286, u"ﾍﾞｰｽ位置行上"},
    {287, u"ﾍﾞｰｽ位置行中"},   {288, u"ﾍﾞｰｽ位置行下"},
};

// Counted in UTF-16 units, so a half-width voicing mark takes a unit of its own: ﾍﾟｰｼﾞ is five
// units long.
constexpr std::size_t kNameLimit = 20;

}  // namespace

std::uint16_t LookUpTagName(std::uint16_t kind, std::uint16_t code) {
  for (const NameRow& r : kRows) {
    if (r.kind == kind && r.code == code) return r.id;
  }
  // An unmatched pair still gets an id with a text, so LoadTagName on this answer is never empty.
  return kTagNameUndefined;
}

std::u16string LoadTagName(std::uint16_t id) {
  const auto it = std::find_if(std::begin(kTexts), std::end(kTexts), [id](const NameText& t) { return t.id == id; });
  // An unknown id is no error; callers have to expect an empty name.
  if (it == std::end(kTexts)) return {};
  std::u16string text(it->text);
  if (text.size() > kNameLimit) text.resize(kNameLimit);
  return text;
}

bool IsColumnTagName(std::u16string_view name) {
  // Both ends count. The comparison is by whole text, so 索引一覧2 does not pass for 索引一覧, although it
  // begins with it.
  for (std::uint16_t id = 223; id <= 228; ++id) {
    if (LoadTagName(id) == name) return true;
  }
  return false;
}

}  // namespace mavo::ovmavo
