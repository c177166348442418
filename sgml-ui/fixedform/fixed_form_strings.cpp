#include <array>
#include <utility>

#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/dsf/dsf_strings.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"
#include "platform/window/message_box.h"

namespace mavo::sgml {
namespace {

constexpr std::array<std::pair<std::int32_t, std::u16string_view>, 66> kStrings{{
    {5001, u"未登録"},
    {5314, u"編集中の 文書構造 が失われます。\nよろしいですか？"},
    {5315, u"基本構造を作成できませんでした。\nDTDやその文書型の設定を確認してください。"},
    {5316, u"罫線枠領域が指定されていません。"},
    {5317, u"予期しないエラーが発生しました"},
    {5318, u"指定された罫線枠領域に、要素または属性がすでに登録されています。"},
    {5319, u"編集中の 文書構造 は適切です。"},
    {5320, u"編集中の 文書構造 に不適切な部分があります。"},
    {5321, u"ファイル名 を入力してください。"},
    {5323, u"見出し を入力してください。"},
    {5324, u"Mavo文書を設定してください。"},
    {5334, u"DSFファイルのバージョンが違います。\n保存すると情報が失われる可能性があります。"},
    {5338, u"無効になった領域番号に対応づけられた要素が残っています。\n無効な領域登録を全て解除しますか？"},
    {5339, u"無効になった領域番号に対応づけられた要素が残ったままでは保存できません。\n無効な領域登録を全て解除して保存します。"},
    {5340, u"無効になった領域番号に対応づけられた要素があります。"},
    {4002, u"追加"},
    {4003, u"要素のﾌﾟﾛﾊﾟﾃｨ"},
    {5003, u"要素："},
    {5004, u"内容"},
    {5005, u"適応不可"},
    {5100, u"書式"},
    {5101, u"要素"},
    {5102, u"属性"},
    {5103, u"ﾀｲﾄﾙ"},
    {5104, u"値"},
    {5200, u"ｻｲｽﾞ"},
    {5201, u"ｻｲｽﾞ"},
    {5202, u"ｻｲｽﾞ"},
    {5203, u"ｻｲｽﾞ"},
    {5204, u"ｻｲｽﾞ"},
    {5205, u"ｻｲｽﾞ"},
    {5206, u"太字"},
    {5207, u"斜体"},
    {5208, u"ｱﾝﾀﾞｰﾗｲﾝ"},
    {5209, u"取消ﾗｲﾝ"},
    {5210, u"ｱｯﾊﾟｰﾗｲﾝ"},
    {5211, u"文字囲"},
    {5212, u"塗りつぶし"},
    {5213, u"傍点"},
    {5214, u"中抜き"},
    {5215, u"反転"},
    {5216, u"回転９０度"},
    {5217, u"回転１８０度"},
    {5218, u"回転２７０度"},
    {5219, u"縦中横"},
    {5220, u"ﾙﾋﾞ"},
    {5221, u"段落"},
    {5301, u"タイトル を入力してください。"},
    {5302, u"同じ タイトル または 値 が登録されています。"},
    {5304, u"未定義のシステム変数があります。\n内容を確認してください。"},
    {5305, u"項目名 、 選択文字列 または ポップアップメニュー項目 が設定されていません。"},
    {5306, u"初期値 または 項目一覧 が設定されていません。"},
    {5307, u"初期値 が 項目一覧 に登録されていません。"},
    {5308, u"初期値 が設定されていません。"},
    {5309, u"一覧取得ライブラリ が選択されていません。"},
    {5310, u"文字サイズが正しく設定されていません。"},
    {5311, u"属性値が設定されていません。"},
    {5328, u"すでに同じ要素が登録されています。"},
    {5329, u"名称 が長すぎます。\n半角文字で30文字、全角文字で15文字以内で設定してください。"},
    {5330, u"注釈 が長すぎます。\n半角文字で254文字、全角文字で127文字以内で設定してください。"},
    {5331, u"初期値 または 項目名 が長すぎます。\n半角文字で62文字、全角文字で31文字以内で設定してください。"},
    {5332, u"内容 の実体参照に ; を付けてください。"},
    {5333, u"項目名 または 初期値 の実体参照述に ; を付けてください。"},
    {5335, u"タイトル と 値 に、 \" を入力しないでください。"},
    {5336, u"選択文字列 の実体参照述に ; を付けてください。"},
    {5337, u"値 の実体参照述に ; を付けてください。"},
}};

}  // namespace

std::u16string_view FixedFormString(std::int32_t id) {
  for (const auto& [key, text] : kStrings) {
    if (key == id) return text;
  }
  if (id == kMsgFileMissing) return SgmlUiString(id);
  return DsfEditorString(id);
}

}  // namespace mavo::sgml

namespace mavo::sgml {

const platform::DialogTemplate& FixedFormDialog(std::int32_t id) {
  return *platform::FindDialogTemplate(FixedFormDialogTemplates(), id);
}

void ShowFieldMessage(platform::HWND owner, std::int32_t id) {
  static_cast<void>(platform::MessageBox(owner, FixedFormString(id), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

}  // namespace mavo::sgml
