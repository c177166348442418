#include "editor-control/shell/document/members/document_class_table.h"

#include "editor-control/automation/member_table.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/shell/document/children/document_child_rows.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/uvra_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mavo::ovmavo {
namespace {

using namespace platform;
using Doc = CVantorDocument;

// In declaration order: member n is dispatch id n + 1.
constexpr std::u16string_view kNames[kDocumentMemberCount] = {
    u"NumberingFormats", u"PageReferFormat", u"FootnoteFormat", u"Ranges",
    u"UnitRange", u"RangeMode", u"StartRange", u"PointMode",
    u"FrameSelectMode", u"xovHtmlBackImageFileName", u"xovHtmlBackImageFileURL", u"xovHtmlSavePath",
    u"xovHtmlUploadURL", u"xovHtmlSaveKind", u"xovHtmlUploadKind", u"xovHtmlExpressKind",
    u"xovHtmlReadType", u"Close", u"Load", u"LoadFormat",
    u"SaveAs", u"SaveCopyAs", u"Save", u"SaveBackUp",
    u"LoadCopy", u"xovCheckV3Password", u"xovConvertV6MergeFileToCSV", u"xovCheckV6MergeFile",
    u"xovCheckV6MergeFilePassword", u"xovReplaceDocumentInformation", u"FullName", u"Name",
    u"Path", u"Saved", u"IsEmpty", u"HasPassword",
    u"ForceEditing", u"Template", u"Type", u"Information",
    u"Comment", u"xovIsNew", u"xovSavedOnce", u"VisualListPage",
    u"xovLastSaveType", u"xovProhibitSaveBackup", u"xovCheckPasswordResult", u"xovProhibitURLCache",
    u"xovTextCodeSet", u"xovKEB", u"xovRunEmbeded", u"xovMakeBackFile",
    u"xovSpecialKEB", u"Edit", u"LayoutBoxes", u"OleObjects",
    u"MergeFields", u"FrameSelections", u"UvraTest", u"FrameSetup",
    u"SearchResult", u"SearchString", u"xovSearchString", u"Cursor",
    u"PageSetup", u"PageStyles", u"EditSetup", u"CurrentCharacter",
    u"PasteSetup", u"PageDecoSetup", u"SearchStyle", u"ReplaceStringAll",
    u"ReplaceStyleAll", u"SelectStringAll", u"SelectList", u"CancelSelectList",
    u"ReplaySelectList", u"GetSearchString", u"SelectListLevel", u"SelectListCount",
    u"EditedAfterSearch", u"SelectStyleAll", u"SGML", u"SGMLMode",
    u"GetNumeralFieldSample", u"GetDateFieldSample", u"GetTimeFieldSample", u"PrintOut",
    u"TackPrintOut", u"PrintingObjectCount", u"PrintingObjectDelete", u"IndexEntries",
    u"Figure", u"FigureExist", u"FigurePastePage", u"FigurePasteX",
    u"FigurePasteY", u"FigureStart", u"FigureEnd", u"EnterEditMode",
    u"PartsCallStart", u"xovExistDrawingObject", u"MatchCase", u"MatchCode",
    u"MatchKanaHiraKata", u"MatchKanaMinTyo", u"MatchKanjNewOld", u"MatchKanaSmlLrg",
    u"MatchKanaDiZi", u"MatchKanaVaBa", u"MatchKanaTliTi", u"MatchDliZi",
    u"MatchRepeat", u"IgnoreKanaTyouon", u"IgnoreDelimiter", u"IgnoreSpace",
    u"MatchKanaNewOld", u"MatchKanaFyuHyu", u"MatchKanaSheSe", u"MatchKanaEiyaEia",
    u"MatchKanaKusaKisa", u"MatchKanaFoHo", u"MatchAlphKatuyou", u"MatchAlphEiBei",
    u"KelmoMode", u"ContentEntries", u"Undo", u"Redo",
    u"UndoStorage", u"xovUndoInternal", u"PrintMergeFileName", u"PrintMergeFileFormat",
    u"MergeFieldIndexCount", u"MergeFieldIndex", u"SetPrintMergeFileName", u"xovSetMergeCalcOption",
    u"xovGetMergeCalcOption", u"BP", u"StyleFormats", u"KeisenCellContents",
    u"TranslateKeyEvent", u"ReferPoint", u"CurrentParagraph", u"AverageStandardFontWidth",
    u"DisapproveEditing", u"CancelMode", u"PassedTime", u"Backuped",
    u"MergeFieldRecords", u"BackRange", u"RangeState", u"FieldMode",
    u"GroupUndoStorage", u"EnableUndoStorage", u"Present", u"RenewField",
    u"Clear", u"MaxUndoCount", u"UndoClear", u"UndoCount",
    u"Proofread", u"IndentSetup", u"EnableUnitRange", u"TabSetup",
    u"SetRuby", u"AutoLayoutAreas", u"LoadAlbumLeaf", u"xovAddFootnoteCharStyle",
    u"DocumentMacros", u"GetRankStyleName", u"CorrectionMode", u"CorrectionSetup",
    u"RankFormats", u"xovSetRuby", u"xovCreateIndexEntryTable", u"xovCreateIndexStringTable",
    u"xovRangeMode", u"xovDispPage", u"xovMoveCursorMode", u"SummarizerInterface",
    u"xovIsFrameHtmlFile",
};

using automation::kMin0;
using automation::kNoParams;
using automation::kOneValue;
using automation::kTypesAny;
using automation::kTypesBool;
using automation::kTypesLong;
using automation::kTypesNone;
using automation::kTypesPutBool;
using automation::kTypesPutLong;
using automation::kTypesPutShort;
using automation::kTypesPutString;
using automation::kTypesString;

constexpr auto kNameRecords = [] {
  std::array<automation::MemberName, kDocumentMemberCount> records{};
  for (std::size_t i = 0; i < kDocumentMemberCount; ++i) records[i] = automation::MakeMemberName(kNames[i]);
  return records;
}();

template <void (Doc::*F)(automation::MacroArgList&, automation::MacroValue&)>
constexpr UvraMemberFn Member = &automation::UvraThunk<Doc, F>;

constexpr UvraParams kTwoOptional{0, 2, nullptr};
constexpr UvraParams kLoadParams{0, 9, nullptr};
constexpr UvraParams kSaveAsParams{0, 12, nullptr};

constexpr std::uint8_t kTypesClear[] = {kUvraTypeBool, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesTwoAny[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesLoad[] = {kUvraTypeLong, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                       kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                       kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesSaveAs[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                         kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                         kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue,
                                         kUvraTypeAnyValue};

#define MAVO_GET(name, fn, types) constexpr UvraEntry name{Member<&Doc::fn>, &kMin0, &kNoParams, types}
#define MAVO_PUT(name, fn, types) constexpr UvraEntry name{Member<&Doc::fn>, &kMin0, &kOneValue, types}

MAVO_GET(kGetName, MemberGetName, kTypesString);
MAVO_GET(kGetFullName, MemberGetFullName, kTypesString);
MAVO_GET(kGetPath, MemberGetPath, kTypesString);
MAVO_GET(kGetTemplate, MemberGetTemplate, kTypesBool);
MAVO_GET(kGetForceEditing, MemberGetForceEditing, kTypesBool);
MAVO_GET(kGetIsNew, MemberGetIsNew, kTypesBool);
MAVO_GET(kGetSaved, MemberGetSaved, kTypesBool);
MAVO_PUT(kPutSaved, MemberPutSaved, kTypesPutBool);
MAVO_GET(kGetIsEmpty, MemberGetIsEmpty, kTypesBool);
MAVO_GET(kGetSavedOnce, MemberGetSavedOnce, kTypesBool);
MAVO_GET(kGetBackuped, MemberGetBackuped, kTypesBool);
MAVO_GET(kGetPassedTime, MemberGetPassedTime, kTypesLong);
MAVO_GET(kGetDisapprove, MemberGetDisapproveEditing, kTypesBool);
MAVO_PUT(kPutDisapprove, MemberPutDisapproveEditing, kTypesPutShort);
MAVO_GET(kGetFieldMode, MemberGetFieldMode, kTypesBool);
MAVO_PUT(kPutFieldMode, MemberPutFieldMode, kTypesPutBool);
MAVO_GET(kGetCorrection, MemberGetCorrectionMode, kTypesBool);
MAVO_PUT(kPutCorrection, MemberPutCorrectionMode, kTypesPutBool);
MAVO_GET(kGetEdited, MemberGetEditedAfterSearch, kTypesBool);
MAVO_PUT(kPutEdited, MemberPutEditedAfterSearch, kTypesPutBool);
MAVO_GET(kGetTranslate, MemberGetTranslateKeyEvent, kTypesBool);
MAVO_PUT(kPutTranslate, MemberPutTranslateKeyEvent, kTypesPutBool);
MAVO_GET(kNoEffect, MemberNoEffect, kTypesAny);
constexpr UvraEntry kCheckV3{Member<&Doc::MemberNoEffect>, &kMin0, &kTwoOptional, kTypesTwoAny};

constexpr UvraEntry kLoad{Member<&Doc::MemberLoad>, &kMin0, &kLoadParams, kTypesLoad};
constexpr UvraEntry kLoadCopy{Member<&Doc::MemberLoadCopy>, &kMin0, &kLoadParams, kTypesLoad};
MAVO_GET(kSave, MemberSave, kTypesAny);
constexpr UvraEntry kSaveAs{Member<&Doc::MemberSaveAs>, &kMin0, &kSaveAsParams, kTypesSaveAs};
constexpr UvraEntry kSaveCopyAs{Member<&Doc::MemberSaveCopyAs>, &kMin0, &kSaveAsParams, kTypesSaveAs};
MAVO_GET(kSaveBackUp, MemberSaveBackUp, kTypesLong);
MAVO_GET(kClose, MemberClose, kTypesLong);
constexpr UvraEntry kClear{Member<&Doc::MemberClear>, &kMin0, &kOneValue, kTypesClear};
MAVO_GET(kGetMakeBack, MemberGetMakeBackFile, kTypesBool);
MAVO_PUT(kPutMakeBack, MemberPutMakeBackFile, kTypesPutBool);
MAVO_GET(kGetProhibitBackup, MemberGetProhibitSaveBackup, kTypesBool);
MAVO_PUT(kPutProhibitBackup, MemberPutProhibitSaveBackup, kTypesPutBool);
MAVO_PUT(kPutPasswordResult, MemberPutCheckPasswordResult, kTypesPutBool);
MAVO_PUT(kPutProhibitUrl, MemberPutProhibitURLCache, kTypesPutBool);
MAVO_GET(kGetKeb, MemberGetKEB, kTypesBool);
MAVO_PUT(kPutKeb, MemberPutKEB, kTypesPutBool);
MAVO_GET(kGetSpecialKeb, MemberGetSpecialKEB, kTypesBool);
MAVO_PUT(kPutSpecialKeb, MemberPutSpecialKEB, kTypesPutBool);
MAVO_GET(kGetTextCodeSet, MemberGetTextCodeSet, kTypesString);
MAVO_GET(kGetHtmlReadType, MemberGetHtmlReadType, kTypesLong);
MAVO_PUT(kPutHtmlReadType, MemberPutHtmlReadType, kTypesPutLong);
MAVO_GET(kGetFrameHtml, MemberGetIsFrameHtmlFile, kTypesBool);
MAVO_GET(kGetHtml0, MemberGetHtmlString<0>, kTypesString);
MAVO_GET(kGetHtml1, MemberGetHtmlString<1>, kTypesString);
MAVO_GET(kGetHtml2, MemberGetHtmlString<2>, kTypesString);
MAVO_GET(kGetHtml3, MemberGetHtmlString<3>, kTypesString);
MAVO_PUT(kPutHtml0, MemberPutHtmlString<0>, kTypesPutString);
MAVO_PUT(kPutHtml1, MemberPutHtmlString<1>, kTypesPutString);
MAVO_PUT(kPutHtml2, MemberPutHtmlString<2>, kTypesPutString);
MAVO_PUT(kPutHtml3, MemberPutHtmlString<3>, kTypesPutString);
MAVO_GET(kGetKind0, MemberGetHtmlKind<0>, kTypesLong);
MAVO_GET(kGetKind1, MemberGetHtmlKind<1>, kTypesLong);
MAVO_GET(kGetKind2, MemberGetHtmlKind<2>, kTypesLong);
MAVO_PUT(kPutKind0, MemberPutHtmlKind<0>, kTypesPutLong);
MAVO_PUT(kPutKind1, MemberPutHtmlKind<1>, kTypesPutLong);
MAVO_PUT(kPutKind2, MemberPutHtmlKind<2>, kTypesPutLong);

// Methods by argument count.
template <std::uint16_t N>
constexpr UvraParams kArgs{0, N, nullptr};
#define MAVO_CALL(name, fn, n) constexpr UvraEntry name{Member<&Doc::fn>, &kMin0, &kArgs<n>, kTypesAny}
#define MAVO_RULE(name, mask)                                                          \
  MAVO_GET(kGet##name, MemberGetSearchRule<mask>, kTypesBool); \
  MAVO_PUT(kPut##name, MemberPutSearchRule<mask>, kTypesPutBool)

MAVO_GET(kGetRangeMode, MemberGetRangeMode, kTypesLong);
MAVO_PUT(kPutRangeMode, MemberPutRangeMode, kTypesPutShort);
MAVO_PUT(kPutXovRangeMode, MemberPutXovRangeMode, kTypesPutLong);
MAVO_GET(kGetPointMode, MemberGetPointMode, kTypesLong);
MAVO_PUT(kPutPointMode, MemberPutPointMode, kTypesPutShort);
MAVO_GET(kGetFrameSelectMode, MemberGetFrameSelectMode, kTypesLong);
MAVO_PUT(kPutFrameSelectMode, MemberPutFrameSelectMode, kTypesPutShort);
MAVO_GET(kGetKelmoMode, MemberGetKelmoMode, kTypesBool);
MAVO_PUT(kPutKelmoMode, MemberPutKelmoMode, kTypesPutBool);
MAVO_GET(kGetUnitRange, MemberGetUnitRange, kTypesAny);
MAVO_PUT(kPutUnitRange, MemberPutUnitRange, kTypesPutShort);
MAVO_PUT(kPutEnableUnitRange, MemberPutEnableUnitRange, kTypesTwoAny);
MAVO_CALL(kStartRange, MemberStartRange, 0);
MAVO_GET(kGetRangeState, MemberGetRangeState, kTypesLong);
MAVO_CALL(kBackRange, MemberBackRange, 1);
MAVO_CALL(kCancelMode, MemberCancelMode, 0);
MAVO_GET(kGetMoveCursorMode, MemberGetMoveCursorMode, kTypesLong);
MAVO_PUT(kPutMoveCursorMode, MemberPutMoveCursorMode, kTypesPutLong);
MAVO_RULE(MatchCase, 0x8);
MAVO_RULE(MatchCode, 0x14);
MAVO_RULE(MatchKanaHiraKata, 0x820);
MAVO_RULE(MatchKanaSmlLrg, 0x40);
MAVO_RULE(MatchKanaDiZi, 0x80);
MAVO_RULE(MatchKanaVaBa, 0x100);
MAVO_RULE(MatchKanaTliTi, 0x200);
MAVO_RULE(MatchDliZi, 0x400);
MAVO_RULE(IgnoreKanaTyouon, 0x1000);
MAVO_RULE(MatchKanaMinTyo, 0x2000);
MAVO_RULE(MatchKanjNewOld, 0x4000);
MAVO_RULE(IgnoreSpace, 0x8000);
MAVO_RULE(IgnoreDelimiter, 0x10000);
MAVO_RULE(MatchRepeat, 0x20000);
MAVO_RULE(MatchKanaNewOld, 0x40000);
MAVO_RULE(MatchKanaFyuHyu, 0x180000);
MAVO_RULE(MatchKanaSheSe, 0x200000);
MAVO_RULE(MatchKanaEiyaEia, 0x400000);
MAVO_RULE(MatchKanaKusaKisa, 0x800000);
MAVO_RULE(MatchKanaFoHo, 0x1000000);
MAVO_RULE(MatchAlphKatuyou, 0x40000000);
MAVO_RULE(MatchAlphEiBei, 0x80000000);

MAVO_CALL(kSearchString, MemberSearchString, 5);
MAVO_CALL(kSearchStyle, MemberSearchStyle, 5);
MAVO_CALL(kReplaceStringAll, MemberReplaceStringAll, 5);
MAVO_CALL(kReplaceStyleAll, MemberReplaceStyleAll, 36);
MAVO_CALL(kSelectStringAll, MemberSelectStringAll, 4);
MAVO_CALL(kSelectStyleAll, MemberSelectStyleAll, 4);
MAVO_CALL(kXovSearchString, MemberXovSearchString, 4);
MAVO_CALL(kSelectList, MemberSelectList, 2);
MAVO_CALL(kCancelSelectList, MemberCancelSelectList, 0);
MAVO_CALL(kReplaySelectList, MemberReplaySelectList, 1);
MAVO_CALL(kGetSearchString, MemberGetSearchString, 1);
MAVO_GET(kGetSelectListLevel, MemberGetSelectListLevel, kTypesAny);
MAVO_GET(kGetSelectListCount, MemberGetSelectListCount, kTypesAny);

MAVO_CALL(kPrintOut, MemberPrintOut, 16);
MAVO_CALL(kTackPrintOut, MemberTackPrintOut, 10);
MAVO_GET(kGetPrintingObjectCount, MemberGetPrintingObjectCount, kTypesAny);
MAVO_CALL(kPrintingObjectDelete, MemberPrintingObjectDelete, 1);

MAVO_GET(kGetPrintMergeFileName, MemberGetPrintMergeFileName, kTypesString);
MAVO_GET(kGetPrintMergeFileFormat, MemberGetPrintMergeFileFormat, kTypesAny);
MAVO_GET(kGetMergeFieldIndexCount, MemberGetMergeFieldIndexCount, kTypesAny);
MAVO_PUT(kPutMergeFieldIndexCount, MemberPutMergeFieldIndexCount, kTypesPutShort);
MAVO_GET(kGetMergeFieldIndex, MemberGetMergeFieldIndex, kTypesAny);
MAVO_CALL(kSetPrintMergeFileName, MemberSetPrintMergeFileName, 4);
MAVO_CALL(kSetMergeCalcOption, MemberSetMergeCalcOption, 3);
MAVO_CALL(kGetMergeCalcOption, MemberGetMergeCalcOption, 0);

MAVO_CALL(kUndo, MemberUndo, 0);
MAVO_CALL(kRedo, MemberRedo, 0);
MAVO_CALL(kUndoStorage, MemberUndoStorage, 0);
MAVO_CALL(kUndoInternal, MemberUndoInternal, 0);
MAVO_CALL(kUndoClear, MemberUndoClear, 0);
MAVO_GET(kGetUndoCount, MemberGetUndoCount, kTypesLong);
MAVO_GET(kGetMaxUndoCount, MemberGetMaxUndoCount, kTypesLong);
MAVO_PUT(kPutMaxUndoCount, MemberPutMaxUndoCount, kTypesPutLong);
MAVO_GET(kGetEnableUndoStorage, MemberGetEnableUndoStorage, kTypesBool);
MAVO_PUT(kPutEnableUndoStorage, MemberPutEnableUndoStorage, kTypesPutBool);
MAVO_CALL(kGroupUndoStorage, MemberGroupUndoStorage, 1);

MAVO_GET(kGetFigure, MemberGetFigure, kTypesAny);
MAVO_GET(kGetFigureExist, MemberGetFigureExist, kTypesBool);
MAVO_CALL(kFigureStart, MemberFigureStart, 1);
MAVO_CALL(kFigureEnd, MemberFigureEnd, 0);
MAVO_CALL(kEnterEditMode, MemberEnterEditMode, 1);
MAVO_CALL(kPartsCallStart, MemberPartsCallStart, 0);
MAVO_GET(kGetFigurePastePage, MemberGetFigurePastePage, kTypesLong);
MAVO_GET(kGetFigurePasteX, MemberGetFigurePasteX, kTypesLong);
MAVO_GET(kGetFigurePasteY, MemberGetFigurePasteY, kTypesLong);
MAVO_PUT(kPutNoEffect, MemberNoEffect, kTypesTwoAny);
MAVO_CALL(kExistDrawingObject, MemberExistDrawingObject, 1);

MAVO_CALL(kNumeralSample, MemberGetNumeralFieldSample, 11);
MAVO_CALL(kDateSample, MemberGetDateFieldSample, 9);
MAVO_CALL(kTimeSample, MemberGetTimeFieldSample, 7);
MAVO_CALL(kRenewField, MemberRenewField, 0);
MAVO_CALL(kSetRuby, MemberSetRuby, 5);
MAVO_CALL(kIndexEntryTable, MemberCreateIndexEntryTable, 2);
MAVO_CALL(kIndexStringTable, MemberCreateIndexStringTable, 2);

MAVO_GET(kGetAverageFontWidth, MemberGetAverageStandardFontWidth, kTypesAny);
MAVO_CALL(kDispPage, MemberDispPage, 1);
MAVO_CALL(kBP, MemberBP, 4);
MAVO_GET(kGetSgmlMode, MemberGetSGMLMode, kTypesAny);

MAVO_GET(kGetType, MemberGetType, kTypesString);
MAVO_GET(kGetHasPassword, MemberGetHasPassword, kTypesAny);
MAVO_GET(kGetInformation, MemberGetInformation, kTypesAny);
MAVO_GET(kGetVisualListPage, MemberGetVisualListPage, kTypesLong);
MAVO_CALL(kLoadFormat, MemberLoadFormat, 2);
MAVO_CALL(kLoadAlbumLeaf, MemberLoadAlbumLeaf, 1);
MAVO_CALL(kReplaceDocumentInformation, MemberReplaceDocumentInformation, 3);
MAVO_CALL(kCheckV6MergeFile, MemberCheckV6MergeFile, 2);
MAVO_CALL(kCheckV6MergeFilePassword, MemberCheckV6MergeFilePassword, 1);
MAVO_CALL(kConvertV6MergeFile, MemberConvertV6MergeFileToCSV, 3);
MAVO_CALL(kAddFootnoteCharStyle, MemberAddFootnoteCharStyle, 1);

#undef MAVO_RULE
#undef MAVO_CALL
#undef MAVO_GET
#undef MAVO_PUT

struct Built {
  std::u16string_view name;
  const UvraEntry* get;
  const UvraEntry* put;
  std::uint32_t kind;
};

constexpr std::uint32_t P = kUvraKindProperty;
constexpr std::uint32_t M = kUvraKindMethod;
constexpr Built kBuilt[] = {
    {u"xovHtmlBackImageFileName", &kGetHtml0, &kPutHtml0, P}, {u"xovHtmlBackImageFileURL", &kGetHtml1, &kPutHtml1, P},
    {u"xovHtmlSavePath", &kGetHtml2, &kPutHtml2, P},          {u"xovHtmlUploadURL", &kGetHtml3, &kPutHtml3, P},
    {u"xovHtmlSaveKind", &kGetKind0, &kPutKind0, P},          {u"xovHtmlUploadKind", &kGetKind1, &kPutKind1, P},
    {u"xovHtmlExpressKind", &kGetKind2, &kPutKind2, P},       {u"xovHtmlReadType", &kGetHtmlReadType, &kPutHtmlReadType, P},
    {u"Close", &kClose, nullptr, M},                          {u"Load", &kLoad, nullptr, M},
    {u"SaveAs", &kSaveAs, nullptr, M},                        {u"SaveCopyAs", &kSaveCopyAs, nullptr, M},
    {u"Save", &kSave, nullptr, M},                            {u"SaveBackUp", &kSaveBackUp, nullptr, M},
    {u"LoadCopy", &kLoadCopy, nullptr, M},                    {u"xovCheckV3Password", &kCheckV3, nullptr, M},
    {u"FullName", &kGetFullName, nullptr, P},                 {u"Name", &kGetName, nullptr, P},
    {u"Path", &kGetPath, nullptr, P},                         {u"Saved", &kGetSaved, &kPutSaved, P},
    {u"IsEmpty", &kGetIsEmpty, nullptr, P},                   {u"ForceEditing", &kGetForceEditing, nullptr, P},
    {u"Template", &kGetTemplate, nullptr, P},                 {u"Comment", &kNoEffect, nullptr, P},
    {u"xovIsNew", &kGetIsNew, nullptr, P},                    {u"xovSavedOnce", &kGetSavedOnce, nullptr, P},
    {u"xovLastSaveType", &kNoEffect, nullptr, P},             {u"xovProhibitSaveBackup", &kGetProhibitBackup, &kPutProhibitBackup, P},
    {u"xovCheckPasswordResult", &kNoEffect, &kPutPasswordResult, P}, {u"xovProhibitURLCache", &kNoEffect, &kPutProhibitUrl, P},
    {u"xovTextCodeSet", &kGetTextCodeSet, nullptr, P},        {u"xovKEB", &kGetKeb, &kPutKeb, P},
    {u"xovRunEmbeded", &kNoEffect, nullptr, P},               {u"xovMakeBackFile", &kGetMakeBack, &kPutMakeBack, P},
    {u"xovSpecialKEB", &kGetSpecialKeb, &kPutSpecialKeb, P},  {u"UvraTest", &kNoEffect, nullptr, P},
    {u"EditedAfterSearch", &kGetEdited, &kPutEdited, P},      {u"TranslateKeyEvent", &kGetTranslate, &kPutTranslate, P},
    {u"DisapproveEditing", &kGetDisapprove, &kPutDisapprove, P}, {u"PassedTime", &kGetPassedTime, nullptr, P},
    {u"Backuped", &kGetBackuped, nullptr, P},                 {u"FieldMode", &kGetFieldMode, &kPutFieldMode, P},
    {u"Clear", &kClear, nullptr, M},                          {u"GetRankStyleName", &kNoEffect, nullptr, P},
    {u"CorrectionMode", &kGetCorrection, &kPutCorrection, P}, {u"xovIsFrameHtmlFile", &kGetFrameHtml, nullptr, P},
    {u"RangeMode", &kGetRangeMode, &kPutRangeMode, P},
    {u"xovRangeMode", &kGetRangeMode, &kPutXovRangeMode, P},
    {u"PointMode", &kGetPointMode, &kPutPointMode, P},
    {u"FrameSelectMode", &kGetFrameSelectMode, &kPutFrameSelectMode, P},
    {u"KelmoMode", &kGetKelmoMode, &kPutKelmoMode, P},
    {u"UnitRange", &kGetUnitRange, &kPutUnitRange, P},
    {u"EnableUnitRange", &kNoEffect, &kPutEnableUnitRange, P},
    {u"StartRange", &kStartRange, nullptr, M},
    {u"RangeState", &kGetRangeState, nullptr, P},
    {u"BackRange", &kBackRange, nullptr, M},
    {u"CancelMode", &kCancelMode, nullptr, M},
    {u"xovMoveCursorMode", &kGetMoveCursorMode, &kPutMoveCursorMode, P},
    {u"MatchCase", &kGetMatchCase, &kPutMatchCase, P},
    {u"MatchCode", &kGetMatchCode, &kPutMatchCode, P},
    {u"MatchKanaHiraKata", &kGetMatchKanaHiraKata, &kPutMatchKanaHiraKata, P},
    {u"MatchKanaSmlLrg", &kGetMatchKanaSmlLrg, &kPutMatchKanaSmlLrg, P},
    {u"MatchKanaDiZi", &kGetMatchKanaDiZi, &kPutMatchKanaDiZi, P},
    {u"MatchKanaVaBa", &kGetMatchKanaVaBa, &kPutMatchKanaVaBa, P},
    {u"MatchKanaTliTi", &kGetMatchKanaTliTi, &kPutMatchKanaTliTi, P},
    {u"MatchDliZi", &kGetMatchDliZi, &kPutMatchDliZi, P},
    {u"IgnoreKanaTyouon", &kGetIgnoreKanaTyouon, &kPutIgnoreKanaTyouon, P},
    {u"MatchKanaMinTyo", &kGetMatchKanaMinTyo, &kPutMatchKanaMinTyo, P},
    {u"MatchKanjNewOld", &kGetMatchKanjNewOld, &kPutMatchKanjNewOld, P},
    {u"IgnoreSpace", &kGetIgnoreSpace, &kPutIgnoreSpace, P},
    {u"IgnoreDelimiter", &kGetIgnoreDelimiter, &kPutIgnoreDelimiter, P},
    {u"MatchRepeat", &kGetMatchRepeat, &kPutMatchRepeat, P},
    {u"MatchKanaNewOld", &kGetMatchKanaNewOld, &kPutMatchKanaNewOld, P},
    {u"MatchKanaFyuHyu", &kGetMatchKanaFyuHyu, &kPutMatchKanaFyuHyu, P},
    {u"MatchKanaSheSe", &kGetMatchKanaSheSe, &kPutMatchKanaSheSe, P},
    {u"MatchKanaEiyaEia", &kGetMatchKanaEiyaEia, &kPutMatchKanaEiyaEia, P},
    {u"MatchKanaKusaKisa", &kGetMatchKanaKusaKisa, &kPutMatchKanaKusaKisa, P},
    {u"MatchKanaFoHo", &kGetMatchKanaFoHo, &kPutMatchKanaFoHo, P},
    {u"MatchAlphKatuyou", &kGetMatchAlphKatuyou, &kPutMatchAlphKatuyou, P},
    {u"MatchAlphEiBei", &kGetMatchAlphEiBei, &kPutMatchAlphEiBei, P},
    {u"SearchString", &kSearchString, nullptr, M},
    {u"SearchStyle", &kSearchStyle, nullptr, M},
    {u"ReplaceStringAll", &kReplaceStringAll, nullptr, M},
    {u"ReplaceStyleAll", &kReplaceStyleAll, nullptr, M},
    {u"SelectStringAll", &kSelectStringAll, nullptr, M},
    {u"SelectStyleAll", &kSelectStyleAll, nullptr, M},
    {u"xovSearchString", &kXovSearchString, nullptr, M},
    {u"SelectList", &kSelectList, nullptr, M},
    {u"CancelSelectList", &kCancelSelectList, nullptr, M},
    {u"ReplaySelectList", &kReplaySelectList, nullptr, M},
    {u"GetSearchString", &kGetSearchString, nullptr, M},
    {u"SelectListLevel", &kGetSelectListLevel, nullptr, P},
    {u"SelectListCount", &kGetSelectListCount, nullptr, P},
    {u"PrintOut", &kPrintOut, nullptr, M},
    {u"TackPrintOut", &kTackPrintOut, nullptr, M},
    {u"PrintingObjectCount", &kGetPrintingObjectCount, nullptr, P},
    {u"PrintingObjectDelete", &kPrintingObjectDelete, nullptr, M},
    {u"PrintMergeFileName", &kGetPrintMergeFileName, nullptr, P},
    {u"PrintMergeFileFormat", &kGetPrintMergeFileFormat, nullptr, P},
    {u"MergeFieldIndexCount", &kGetMergeFieldIndexCount, &kPutMergeFieldIndexCount, P},
    {u"MergeFieldIndex", &kGetMergeFieldIndex, nullptr, P},
    {u"SetPrintMergeFileName", &kSetPrintMergeFileName, nullptr, M},
    {u"xovSetMergeCalcOption", &kSetMergeCalcOption, nullptr, M},
    {u"xovGetMergeCalcOption", &kGetMergeCalcOption, nullptr, M},
    {u"Undo", &kUndo, nullptr, M},
    {u"Redo", &kRedo, nullptr, M},
    {u"UndoStorage", &kUndoStorage, nullptr, M},
    {u"xovUndoInternal", &kUndoInternal, nullptr, M},
    {u"UndoClear", &kUndoClear, nullptr, M},
    {u"UndoCount", &kGetUndoCount, nullptr, P},
    {u"MaxUndoCount", &kGetMaxUndoCount, &kPutMaxUndoCount, P},
    {u"EnableUndoStorage", &kGetEnableUndoStorage, &kPutEnableUndoStorage, P},
    {u"GroupUndoStorage", &kGroupUndoStorage, nullptr, M},
    {u"Figure", &kGetFigure, nullptr, P},
    {u"FigureExist", &kGetFigureExist, nullptr, P},
    {u"FigureStart", &kFigureStart, nullptr, M},
    {u"FigureEnd", &kFigureEnd, nullptr, M},
    {u"EnterEditMode", &kEnterEditMode, nullptr, M},
    {u"PartsCallStart", &kPartsCallStart, nullptr, M},
    {u"FigurePastePage", &kGetFigurePastePage, &kPutNoEffect, P},
    {u"FigurePasteX", &kGetFigurePasteX, &kPutNoEffect, P},
    {u"FigurePasteY", &kGetFigurePasteY, &kPutNoEffect, P},
    {u"xovExistDrawingObject", &kExistDrawingObject, nullptr, M},
    {u"GetNumeralFieldSample", &kNumeralSample, nullptr, M},
    {u"GetDateFieldSample", &kDateSample, nullptr, M},
    {u"GetTimeFieldSample", &kTimeSample, nullptr, M},
    {u"RenewField", &kRenewField, nullptr, M},
    {u"SetRuby", &kSetRuby, nullptr, M},
    {u"xovSetRuby", &kSetRuby, nullptr, M},
    {u"xovCreateIndexEntryTable", &kIndexEntryTable, nullptr, M},
    {u"xovCreateIndexStringTable", &kIndexStringTable, nullptr, M},
    {u"AverageStandardFontWidth", &kGetAverageFontWidth, nullptr, P},
    {u"xovDispPage", &kDispPage, nullptr, M},
    {u"BP", &kBP, nullptr, M},
    {u"SGMLMode", &kGetSgmlMode, &kPutNoEffect, P},
    {u"Type", &kGetType, nullptr, P},
    {u"HasPassword", &kGetHasPassword, nullptr, P},
    {u"Information", &kGetInformation, nullptr, P},
    {u"VisualListPage", &kGetVisualListPage, nullptr, P},
    {u"LoadFormat", &kLoadFormat, nullptr, M},
    {u"LoadAlbumLeaf", &kLoadAlbumLeaf, nullptr, M},
    {u"xovReplaceDocumentInformation", &kReplaceDocumentInformation, nullptr, M},
    {u"xovCheckV6MergeFile", &kCheckV6MergeFile, nullptr, M},
    {u"xovCheckV6MergeFilePassword", &kCheckV6MergeFilePassword, nullptr, M},
    {u"xovConvertV6MergeFileToCSV", &kConvertV6MergeFile, nullptr, M},
    {u"xovAddFootnoteCharStyle", &kAddFootnoteCharStyle, nullptr, M},
};

constexpr std::size_t IndexOf(std::u16string_view name) {
  for (std::size_t i = 0; i < kDocumentMemberCount; ++i) {
    if (kNames[i] == name) return i;
  }
  return kDocumentMemberCount;
}

constexpr bool EveryBuiltMemberIsNamed() {
  for (const Built& b : kBuilt) {
    if (IndexOf(b.name) == kDocumentMemberCount) return false;
  }
  return true;
}
static_assert(EveryBuiltMemberIsNamed());

constexpr bool NoMemberIsBuiltTwice() {
  for (std::size_t i = 0; i < std::size(kBuilt); ++i) {
    for (std::size_t j = i + 1; j < std::size(kBuilt); ++j) {
      if (kBuilt[i].name == kBuilt[j].name) return false;
    }
  }
  return true;
}
static_assert(NoMemberIsBuiltTwice());

// The child getters are named and built neither twice nor among the other members.
constexpr bool ChildGettersFit() {
  for (const auto& c : children::kChildGetters) {
    if (IndexOf(c.name) == kDocumentMemberCount) return false;
    for (const Built& b : kBuilt) {
      if (b.name == c.name) return false;
    }
  }
  return true;
}
static_assert(ChildGettersFit());

constexpr auto kMembers = [] {
  std::array<UvraMember, kDocumentMemberCount> members{};
  for (std::size_t i = 0; i < kDocumentMemberCount; ++i) {
    members[i] = {&kNameRecords[i].head, 0, nullptr, nullptr, kUvraKindProperty};
  }
  for (const Built& b : kBuilt) {
    UvraMember& m = members[IndexOf(b.name)];
    m.get = b.get;
    m.put = b.put;
    m.kind = b.kind;
  }
  for (const auto& c : children::kChildGetters) {
    UvraMember& m = members[IndexOf(c.name)];
    m.get = c.get;
    m.put = c.put;
  }
  return members;
}();

constexpr auto kIndex = [] {
  std::array<UvraIndexEntry, kDocumentMemberCount> index{};
  for (std::size_t i = 0; i < kDocumentMemberCount; ++i) {
    index[i] = {&kNameRecords[i].head, static_cast<std::int32_t>(i + 1)};
  }
  std::sort(index.begin(), index.end(), [](const UvraIndexEntry& a, const UvraIndexEntry& b) {
    return UvraSortKey(a.name->hash) < UvraSortKey(b.name->hash);
  });
  return index;
}();
static_assert(std::adjacent_find(kIndex.begin(), kIndex.end(), [](const auto& a, const auto& b) {
                return a.name->hash == b.name->hash;
              }) == kIndex.end());

constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
// IDocument.
constexpr IID kDocumentIid{0x5A2E7C13, 0x41D8, 0x4B6F, {0x8C, 0x3A, 0x27, 0xE1, 0x94, 0x0B, 0x6D, 0x52}};
constexpr UvraClassInfo kDocumentClass{&kDocumentIid, 1,        kIndex.data(),  kIndex.size(), kNoSpecials,
                                       kUvraSpecialCount, kMembers.data(), kMembers.size(), nullptr, 0};

}  // namespace

const UvraClassInfo& DocumentClassInfo() { return kDocumentClass; }

}  // namespace mavo::ovmavo
