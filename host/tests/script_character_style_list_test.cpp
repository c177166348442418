// The character-style list and sample of the host's style dialogs, as their
// macros call the library: the list filled from the document's character
// styles, always with "標準", sorted, the wanted one focused; the sample
// control's properties put in order (the host's sample journals each put);
// the "%" marks taken out of a text.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_element_commands_fixture.h"

namespace mavo::host {
namespace {

using testing::ElementScriptTest;

// styled(name, given): a character style set from the named arguments of
// SetStyleItem. puts(): the sample's puts since the last call, "name=value"
// joined by ' '.
constexpr char kStyleListHelpers[] = R"LUA(
local STYLE_ARGS = {'Size', 'Adjustment', 'VRatio', 'HRatio', 'AbsCharSpace', 'RelCharSpace', 'AbsBaseShift',
  'RelBaseShift', 'JapaneseFont', 'KanaFont', 'RomanFont', 'NumericFont', 'UnderLine', 'UpperLine',
  'StrikeThrough', 'CharBorder', 'Pattern', 'CharColor', 'DecoColor', 'Rotate', 'AsideDot', 'Reverse',
  'OpenFaceEdge', 'OpenFacePattern', 'Shadow', 'ShadowColor', 'Alignment', 'LineEndType', 'AbsIndentHead',
  'AbsIndentEnd', 'AbsIndentHeadShift', 'AbsIndentEndShift', 'RelIndentHead', 'RelIndentEnd',
  'RelIndentHeadShift', 'RelIndentEndShift', 'LineSpacingType', 'AbsLineSpacing', 'RelLineSpacing',
  'AbsParaTopSpace', 'AbsParaBottomSpace', 'RelParaTopSpace', 'RelParaBottomSpace', 'BasePosition',
  'ContentLine', 'ChainedLine', 'CommentLine', 'LineLength', 'AbsFreeTab', 'RelFreeTab', 'RankLevel'}
function styled(name, given)
  doc.StyleFormats:Add(name, 1)
  local a = {}
  for i, n in ipairs(STYLE_ARGS) do a[i] = given[n] end
  return doc.StyleFormats:Item(name):SetStyleItem(table.unpack(a, 1, #STYLE_ARGS))
end
local form = Dialogs:Add('文字スタイル')
list = form:AddControl('List1', 'OV.ListBox.1')
sample = form:AddControl('Sample1', '')
journal()
function puts()
  local t = {}
  for line in journal():gmatch('[^|]+') do
    local p = line:match('^文字スタイル%.Sample1%.(.*)')
    if p then t[#t + 1] = p end
  end
  return table.concat(t, ' ')
end
function items()
  local t = {}
  for i = 1, list:GetCount() do t[#t + 1] = list:GetCells(i).Caption end
  return table.concat(t, ',') .. ' @' .. list:GetFocusIndex()
end
)LUA";

class ScriptCharacterStyleList : public ElementScriptTest {
 protected:
  std::string RunStyles(const std::string& body) { return RunElements(std::string(kStyleListHelpers) + body); }
};

TEST_F(ScriptCharacterStyleList, SpecialCharactersAreRemovedByTheirCases) {
  const std::string out = RunStyles(R"LUA(
for _, t in ipairs({'a%b', 'a%%b', 'ab%', '%%', '%', '%%%', 'a%%%b', '', 'あ%い%%う', '%a'}) do
  out(t, REMOVESPECIALCHARACTER(t))
end
)LUA");
  // A lone "%" goes, "%%" is one "%", a last "%" stays. The second of a
  // pair is looked at again: in "%%%" each of the first two is followed by
  // a "%" and the third is last, so all three stay; "a%%%b" keeps two.
  EXPECT_EQ(out, "a%b\tab\na%%b\ta%b\nab%\tab%\n%%\t%%\n%\t%\n%%%\t%%%\na%%%b\ta%%b\n\t\nあ%い%%う\tあい%う\n%a\ta\n");
}

// The list offers the document's character styles and "標準", sorted, with
// the wanted one focused ("標準" for an empty name); a cell's caption by its
// index.
TEST_F(ScriptCharacterStyleList, TheStyleListAlwaysOffersTheStandardStyleSorted) {
  const std::string out = RunStyles(R"LUA(
styled('見出し', {Size = 12}); styled('Body', {Size = 9}); styled('強調', {UnderLine = 1})
ENTRYCHARACTERSTYLELIST('', list)
out(items(), list.Sorted)
ENTRYCHARACTERSTYLELIST('強調', list)
out(items(), GETCHARACTERSTYLEFORCVG(list, 2), GETCHARACTERSTYLEFORCVG(list, 4))
ENTRYCHARACTERSTYLELIST('ない', list)
out(items())
)LUA");
  // In the order of the names' 16-bit units; a name the list lacks focuses
  // nothing.
  EXPECT_EQ(out,
            "Body,強調,標準,見出し @3\ttrue\n"
            "Body,強調,標準,見出し @2\t強調\t見出し\n"
            "Body,強調,標準,見出し @0\n");
}

// The sample of "標準" is the plain sample; of a missing "脚注(標準)" the
// plain one with half scales and the base shifted down; of a style, each of
// its attributes with the defaults of those it leaves unset.
TEST_F(ScriptCharacterStyleList, TheSamplePaintsTheStylesAttributesInOrder) {
  const std::string out = RunStyles(R"LUA(
DISPLAYCHARACTERSTYLE(sample, '標準', '見本')
out('plain', puts())
DISPLAYCHARACTERSTYLE(sample, '脚注(標準)', '注')
out('footnote', puts())
styled('全部', {Size = 10, VRatio = 80, HRatio = 120, RelCharSpace = 50, AbsBaseShift = 2, JapaneseFont = 'ＭＳ 明朝,標準',
                RomanFont = 'ＭＳ ゴシック', UnderLine = 2, UpperLine = 1, StrikeThrough = 1, CharBorder = 1, Pattern = 3,
                CharColor = 255, DecoColor = 65280, Rotate = 90, AsideDot = 1, Reverse = 1, OpenFaceEdge = 1,
                OpenFacePattern = 2, Shadow = 1, ShadowColor = 8421504})
out('fonts', doc.StyleFormats:Item('全部').JapaneseFontName, doc.StyleFormats:Item('全部').RomanFontName)
DISPLAYCHARACTERSTYLE(sample, '全部', 'あア')
out('full', puts())
styled('空', {})
DISPLAYCHARACTERSTYLE(sample, '空', 'x')
out('empty', puts())
styled('字間', {AbsCharSpace = 1.5, JapaneseFont = 'IPAゴシック'})
DISPLAYCHARACTERSTYLE(sample, '字間', 'y')
out('spaced', puts())
)LUA");
  // The editor keeps a font's name without a comma, so face and type are
  // empty texts. Size 10 paints 1000, 80 % and 120 % 800 and 1200, a space
  // of 50 % of the size 500, a base shift of 2 points 200, 90 degrees 900;
  // reversed, the open face takes the character's colour. Unset: size 370,
  // scales 1000, open-face colour 0xFFFFFF, the aside dot as it comes
  // (empty); an absolute space of 1.5 paints 2 x 100.
  const std::string plain =
      "CancelLineColor=0 CancelLineType=0 UpperLineColor=0 UpperLineType=0 UnderLineColor=0 UnderLineType=0 "
      "CharShadowFlag=0 ShadowColor=0 CharColor=0 FrameLineColor=0 FrameLineType=0 CharSpoltDegree=0 "
      "CharSpoltPattern=1 CharRotate=0 ReverseFlag=0 FillPatternColor=0 FillPatternType=0 CharSize=500 "
      "CharHscale=1000 CharVscale=1000 CharSpace=0 DotType=0 JapaneseFontFace= JapaneseFontType= RomanFontFace= "
      "RomanFontType= NumericFontFace= NumericFontType= Freeze=False";
  const std::string unset =
      "CharColor=0 UnderLineColor=0 UpperLineColor=0 CancelLineColor=0 FrameLineColor=0 FillPatternColor=0 "
      "CharSize=370 CharVscale=1000 ShadowVscale=1000 CharHscale=1000 ShadowHscale=1000 CharSpace=%s CharYPos=0 "
      "CharRotate=0 ShadowRotate=0 ReverseFlag=0 CharSpoltColor=16777215 ShadowSpoltColor=16777215 "
      "CharSpoltDegree=0 ShadowSpoltDegree=0 CharSpoltPattern=0 ShadowSpoltPattern=0 FillPatternType=0 "
      "UnderLineType=0 UpperLineType=0 CancelLineType=0 FrameLineType=0 DotType= JapaneseFontFace= "
      "JapaneseFontType= RomanFontFace= RomanFontType= NumericFontFace= NumericFontType= ShadowDistance=200 "
      "ShadowDirection=450 CharShadowFlag=0 ShadowColor=0 Freeze=False";
  const auto withSpace = [&unset](const std::string& space) {
    std::string s = unset;
    s.replace(s.find("%s"), 2, space);
    return s;
  };
  EXPECT_EQ(out,
            "plain\tFreeze=True DispString=見本 " + plain + "\n" +
            "footnote\tFreeze=True DispString=注 " + plain +
            " CharHscale=500 ShadowHscale=500 CharVscale=500 ShadowVscale=500 CharYPos=-250\n"
            "fonts\tＭＳ 明朝\tＭＳ ゴシック\n"
            "full\tFreeze=True DispString=あア CharColor=255 UnderLineColor=65280 UpperLineColor=65280 "
            "CancelLineColor=65280 FrameLineColor=65280 FillPatternColor=65280 CharSize=1000 CharVscale=800 "
            "ShadowVscale=800 CharHscale=1200 ShadowHscale=1200 CharSpace=500 CharYPos=200 CharRotate=900 "
            "ShadowRotate=900 ReverseFlag=1 CharSpoltColor=255 ShadowSpoltColor=255 CharSpoltDegree=1 "
            "ShadowSpoltDegree=1 CharSpoltPattern=2 ShadowSpoltPattern=2 FillPatternType=3 UnderLineType=2 "
            "UpperLineType=1 CancelLineType=1 FrameLineType=1 DotType=1 JapaneseFontFace= JapaneseFontType= "
            "RomanFontFace= RomanFontType= NumericFontFace= NumericFontType= ShadowDistance=200 ShadowDirection=450 "
            "CharShadowFlag=1 ShadowColor=8421504 Freeze=False\n"
            "empty\tFreeze=True DispString=x " + withSpace("0") + "\n" +
            "spaced\tFreeze=True DispString=y " + withSpace("200") + "\n");
}

}  // namespace
}  // namespace mavo::host
