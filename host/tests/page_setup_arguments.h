#pragma once
// NAMES and values(s) for a script that hands the page setup's whole
// document style back through __SetDocumentStyle.

namespace mavo::host::testing {

// The getters whose values __SetDocumentStyle takes back, in its order.
inline constexpr char kPageSetupArguments[] =
    "local NAMES = {'__PaperName', '__PaperWidth', '__PaperHeight', '__CharSize', '__TextFlow', '__TopMargin',\n"
    "  '__BottomMargin', '__LeftMargin', '__RightMargin', '__CenterMargin', '__CharPitch', '__LinePitch',\n"
    "  '__CharCount', '__LineCount', '__Justification', '__Wordwrap', '__Hyphnation', '__Abhesion',\n"
    "  '__JESpace', '__ForbiddenMode', '__HangingMode', '__PackingMode', '__DoubleLeaf', '__SpreadPrint',\n"
    "  '__StartPageBothSide', '__FootNote', '__FootNoteMargin', '__FootNotePosition', '__FootNoteNumber',\n"
    "  '__HeadForbiddenChar', '__TailForbiddenChar', 'IndentColumn', '__BasePosition', '__HyphnationMargin',\n"
    "  '__ParenOverlap', '__PrintNet', '__BlockColumnGap', '__BlockColumnLine', '__Block2CharCount',\n"
    "  '__Block2CharPitch', '__Block2ColumnGap', '__Block3CharCount', '__Block3CharPitch',\n"
    "  '__Block3ColumnGap', 'PageNumberDecoration', 'ColumnType', '__StartPageNumber', 'AutoExpand',\n"
    "  'MarginUnit', 'InterCharUnit', 'CharSizeUnit', 'HalfParenFont'}\n"
    "local function values(s)\n"
    "  local v = {}\n"
    "  for i, name in ipairs(NAMES) do v[i] = s[name] end\n"
    "  return v\n"
    "end\n";

// grid(flow): the document's page set to 30 characters by 40 lines, its text
// across (flow 1) or down (2); flow 0 leaves the page as it comes. Needs
// NAMES and values.
inline constexpr char kGridPage[] =
    "local function grid(flow)\n"
    "  if flow == 0 then return end\n"
    "  local s = Control.Document.PageSetup\n"
    "  s:__Initialize()\n"
    "  local v = values(s)\n"
    "  v[5] = flow\n"  // __TextFlow
    "  v[13] = 60\n"   // __CharCount, in half columns
    "  v[14] = 40\n"   // __LineCount
    "  v[46] = 0\n"    // ColumnType: the counts decide
    "  s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
    "  s:Reflect()\n"
    "  s:__End()\n"
    "end\n";

}  // namespace mavo::host::testing
