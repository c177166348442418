#pragma once
// The shortcut menus' bar names: one per kind of the editor's request (1 to
// 43; a kind decided by the object, the screen type or the tag type has an
// empty row here), the embedded-object menus by ProgID, and the tag menus by
// tag type. Checked by count in the tests.

#include <array>
#include <cstdint>

namespace mavo::mavolib {

inline constexpr std::int32_t kShortcutKindCount = 43;
inline constexpr std::int32_t kShortcutKindObject = 18;
inline constexpr std::int32_t kShortcutKindZoom = 23;
inline constexpr std::int32_t kShortcutKindTag = 41;

// Row k - 1 is kind k; null for the kinds chosen by their own tables.
inline constexpr std::array<const char16_t*, kShortcutKindCount> kShortcutKindBars{
    u"通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"先範囲指定時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"レイアウト枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"先範囲指定時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"罫線枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"罫線データ上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"均等割付上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"フィールド上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"リーダ上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"スペース上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"ルビ上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"参照文字上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"連番参照の対象の連番上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"脚注文字上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"ページスタイル区切り線上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"レイアウト枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"差込枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    nullptr,
    u"",
    u"横ルーラー(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"行属性(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"CTRLJ(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    nullptr,
    u"画面モードボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"表示詳細ボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"罫線コマンド実行中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"罫線行操作コマンド実行中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"罫線列操作コマンド実行中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"簡易作図実行中(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"簡易作図実行中の図形選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"全画面表示中の通常行(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"全画面表示中の罫線枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"全画面表示中のレイアウト枠内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"分割時連動(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"ヘッダ・フッタ内(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"可変長フィールド上(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"ランク絞込(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)",
    u"添削文字上",
    u"注釈マーク上",
    u"文書ボタン上",
    nullptr,
    u"ハイパーリンク文字枠上",
    u"複数枠選択時",
};

// An embedded object's menus: clickable map, with a hyperlink, otherwise.
struct ObjectShortcutRow {
  const char16_t* progId;  // null: any other class
  const char16_t* clickableMap;
  const char16_t* hyperlink;
  const char16_t* plain;
};

inline constexpr std::array<ObjectShortcutRow, 7> kObjectShortcutBars{{
    {u"OV.PictureCtrl.1", u"クリッカブルマップ図枠上", u"ハイパーリンク図枠上", u"図枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
    {u"OV.MovieCtrl.1", u"クリッカブルマップ貼付枠上", u"ハイパーリンクビデオ枠上", u"ビデオ枠選択時"},
    {u"OV.ImitateJavaCtrl.1", u"クリッカブルマップ貼付枠上", u"ハイパーリンクJAVAアプレット枠上",
     u"JAVAアプレット枠選択時"},
    {u"OV.ImitateMarqueeCtrl.1", u"クリッカブルマップ貼付枠上", u"ハイパーリンクテロップ枠上", u"テロップ枠選択時"},
    {u"OV.ImitatePlugInCtrl.1", u"クリッカブルマップ貼付枠上", u"ハイパーリンクHTMLプラグイン枠上",
     u"HTMLプラグイン枠選択時"},
    {u"OV.Chart.1", u"クリッカブルマップグラフ枠上", u"ハイパーリンクグラフ枠上", u"グラフ枠選択時"},
    {nullptr, u"クリッカブルマップ貼付枠上", u"ハイパーリンク貼付枠上", u"貼付枠選択時(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)"},
}};

// The magnification button's menus by the screen type: 1, 2, any other.
inline constexpr std::array<const char16_t*, 3> kZoomShortcutBars{
    u"倍率ボタン2(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)", u"倍率ボタン(ｼｮｰﾄｶｯﾄﾒﾆｭｰ)", u"倍率ﾎﾞﾀﾝ3"};

struct TagShortcutRow {
  std::int32_t tagType;
  const char16_t* bar;
};

inline constexpr std::array<TagShortcutRow, 4> kTagShortcutBars{{
    {1, u"開始タグ上"}, {2, u"終了タグ上"}, {3, u"単独で存在するタグ上"}, {10, u"エンティティ上"}}};

}  // namespace mavo::mavolib
