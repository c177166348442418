#include <array>
#include <utility>

#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::array<std::pair<std::int32_t, std::u16string_view>, 30> kStrings{{
    {3000, u"全て"},
    {3001, u"SGMLｴﾃﾞｨﾀ"},
    {3002, u"定型作成"},
    {3101, u"すでに同じ文書型が登録されています。\n異なる文書型を指定してください。"},
    {3102, u"文書型を変更すると、登録されているDSF内に指定されている文書型と矛盾が生じることがあります。\n文書型を変更しますか？"},
    {3103, u"DTDファイルが見つかりませんでした。"},
    {3104, u"DSFファイルが見つかりませんでした。"},
    {3105, u"データベースが参照専用です。\nデータベースへの変更を伴う操作はできません。"},
    {3106, u"指定されたDTDまたはDSFの登録をデータベースから削除してもよろしいですか？"},
    {3107, u"指定されたファイルは登録可能なファイル(*.dtd, *.dsf)ではありません。\n登録を中止します。"},
    {3108, u"データベースを更新します。\nよろしいですか？"},
    {3109, u"名称 を入力してください。"},
    {3110, u"場所 を入力してください。"},
    {3111, u"場所 で指定したフォルダが存在しません。"},
    {3112, u"同じ 名称 または 場所 が登録されています。"},
    {4000, u"DTD/DSF選択"},
    {4001, u"環境設定"},
    {5105, u"名称"},
    {5106, u"場所"},
    {8000, u"文法エラーは検出されませんでした.。"},
    {8001, u"実体は定義されていません。"},
    {8002, u"空きメモリ不足のため、処理を継続できません。"},
    {8003, u"指定されたファイルが見つかりません。"},
    {8004, u"アプリケーションに割り付けられていません。"},
    {8005, u"実行できませんでした。"},
    {8006, u"記法名 を設定してください。"},
    {8007, u"実体名 に誤りがあります。"},
    {8008, u"引数表記 に誤りがあります。"},
    {8009, u"識別子 に誤りがあります。"},
    {8010, u"システムに記憶します。よろしいですか？"},
}};

}  // namespace

std::u16string_view SgmlUiString(std::int32_t id) {
  for (const auto& [n, text] : kStrings) {
    if (n == id) return text;
  }
  return {};
}

std::size_t SgmlUiStringCount() { return kStrings.size(); }

const platform::DialogTemplate& SgmlUiDialog(std::int32_t id) {
  const platform::DialogTemplate* found = platform::FindDialogTemplate(SgmlUiDialogTemplates(), id);
  // every id the module opens stands in its table (checked by its test)
  return found ? *found : SgmlUiDialogTemplates().front();
}

}  // namespace mavo::sgml
