#include <array>
#include <utility>

#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

constexpr std::array<std::pair<std::int32_t, std::u16string_view>, 10> kStrings{{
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
