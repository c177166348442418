#include <array>
#include <utility>

#include "sgml-ui/common/sgml_ui_dialogs.h"
#include "sgml-ui/dsf/dsf_strings.h"
#include "sgml-ui/fixedform/fixed_form_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::array<std::pair<std::int32_t, std::u16string_view>, 15> kStrings{{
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
