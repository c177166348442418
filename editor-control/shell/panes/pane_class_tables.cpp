/*
 * Builds at compile time the tables through which macro calls reach the pane collection and the
 * splitter. An entry ties a handler to its argument limits and type list; a member row ties a name
 * to a get or call entry and, for writable properties, to a put entry. MemberClass combines the
 * rows with an interface id into a class record, which the accessors at the end hand out. Handlers
 * lean on these limits, so a change to a handler's arguments has to be made in its entry too.
 */
#include "editor-control/shell/panes/pane_class_tables.h"

#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_table.h"
#include "editor-control/shell/panes/split_operation.h"
#include "editor-control/shell/objects/vantor_panes.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace panes;
using P = CVantorPanes;
using S = CSplitter;


// ---- IPanes ----------------------------------------------------------------------

constexpr UvraParam kIndexParam{0x11, kUvraTypeAnyValue, 0, {nullptr, nullptr}};
constexpr const UvraParam* kIndexRecords[] = {&kIndexParam};
// At least one argument and at most one, in step with the kMin1 in the entry of Item.
constexpr UvraParams kIndex{1, 1, kIndexRecords};
// RankShift has a minimum of 0 arguments, so its mode can be left out; this is the default its
// parameter record then supplies.
constexpr std::int32_t kModeDefault = 1;
constexpr UvraParam kModeParam{0x31, kUvraTypeLong, 0, {&kModeDefault, nullptr}};
constexpr const UvraParam* kModeRecords[] = {&kModeParam};
constexpr UvraParams kMode{0, 1, kModeRecords};
// The result type leads and the argument types follow: Item returns an object and takes any value.
constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesMode[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesEnum[] = {kUvraTypeEnumerator};

constexpr UvraEntry kPanesParent{Fn<P, &P::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPanesCount{Fn<P, &P::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPanesCurrent{Fn<P, &P::MemberGetCurrentPage>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kPanesGetScreen{Fn<P, &P::MemberGetScreenType>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPanesPutScreen{Fn<P, &P::MemberPutScreenType>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kPanesGetMulti{Fn<P, &P::MemberGetMultiPageNumber>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPanesPutMulti{Fn<P, &P::MemberPutMultiPageNumber>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kPanesGetPick{Fn<P, &P::MemberGetPickOutContents>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPanesPutPick{Fn<P, &P::MemberPutPickOutContents>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kPanesItem{Fn<P, &P::MemberItem>, &kMin1, &kIndex, kTypesItem};
constexpr UvraEntry kPanesEnum{Fn<P, &P::MemberNewEnum>, &kMin0, &kNoParams, kTypesEnum};
constexpr UvraEntry kPanesRelease{Fn<P, &P::MemberReleaseLink>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kPanesGetRank{Fn<P, &P::MemberGetRankDisplay>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPanesPutRank{Fn<P, &P::MemberPutRankDisplay>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kPanesShift{Fn<P, &P::MemberRankShift>, &kMin0, &kMode, kTypesMode};

// Row order is part of the interface. Dispatch ids count from 1 down the list, so a row inserted
// in the middle renumbers all that follow. A null put column makes a property read-only, as with
// Count.
constexpr MemberSpec kPanesSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kPanesParent, nullptr, Prop},
    {u"Count", &kPanesCount, nullptr, Prop},
    {u"CurrentPage", &kPanesCurrent, nullptr, Prop},
    {u"ScreenType", &kPanesGetScreen, &kPanesPutScreen, Prop},
    {u"MultiPageNumber", &kPanesGetMulti, &kPanesPutMulti, Prop},
    {u"PickOutContents", &kPanesGetPick, &kPanesPutPick, Prop},
    {u"Item", &kPanesItem, nullptr, Meth},
    {u"_NewEnum", &kPanesEnum, nullptr, Meth},
    {u"ReleaseLink", &kPanesRelease, nullptr, Meth},
    {u"RankDisplay", &kPanesGetRank, &kPanesPutRank, Prop},
    {u"RankShift", &kPanesShift, nullptr, Meth},
};
// Item is the default member and _NewEnum the enumerator.
constexpr std::int32_t kPanesSpecials[kUvraSpecialCount] = {-1, -1, 8, -1, 9, -1, -1};
constexpr IID kPanesIid{0x3C71A2E4, 0x8B05, 0x4E19, {0xA6, 0x2D, 0x51, 0x9F, 0x0C, 0x7B, 0x34, 0xE8}};
// The specials hold dispatch ids, not array positions: Item is the eighth row, so it appears as 8
// although its array index is 7. They have to be adjusted when rows are added or removed above
// Item or _NewEnum.
constexpr const UvraClassInfo& kPanesClass = MemberClass<kPanesSpecs, kPanesIid, kPanesSpecials>::info;

// ---- ISplitter -------------------------------------------------------------------

constexpr UvraRange kPercentRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 0, 100, 0};
// With both ends checked, Determine works on 0 to 100. ApplyAt divides by 100, so 25 becomes a
// quarter of the active pane's width or height.
constexpr UvraParam kPositionParam{0x13, kUvraTypeLong, 0, {&kPercentRange, nullptr}};
constexpr const UvraParam* kPositionRecords[] = {&kPositionParam};
constexpr UvraParams kPosition{1, 1, kPositionRecords};
constexpr std::uint8_t kTypesPosition[] = {kUvraTypeNone, kUvraTypeLong};

constexpr UvraEntry kGetDirection{Fn<S, &S::MemberGetDirection>, &kMin0, &kNoParams, kTypesLong};
// The put takes a Boolean although the get answers a long; MemberPutDirection turns it into 1 or
// 0.
constexpr UvraEntry kPutDirection{Fn<S, &S::MemberPutDirection>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetLink{Fn<S, &S::MemberGetLink>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutLink{Fn<S, &S::MemberPutLink>, &kMin0, &kOneValue, kTypesPutLong};
// The minimum of 1 matters here: MemberDetermine reads argument 0 without looking at the count.
constexpr UvraEntry kDetermine{Fn<S, &S::MemberDetermine>, &kMin1, &kPosition, kTypesPosition};

constexpr MemberSpec kSplitterSpecs[] = {
    {u"Direction", &kGetDirection, &kPutDirection, Prop},
    {u"Link", &kGetLink, &kPutLink, Prop},
    {u"Determine", &kDetermine, nullptr, Meth},
};
constexpr IID kSplitterIid{0x9E2B4C61, 0x17D3, 0x4A8F, {0xB0, 0x5E, 0x6C, 0x21, 0x8D, 0x4F, 0x93, 0x1A}};
constexpr const UvraClassInfo& kSplitterClass = MemberClass<kSplitterSpecs, kSplitterIid>::info;

}  // namespace

// The record has static storage, so an object may keep a pointer to it for its whole life.
const UvraClassInfo& PanesClassInfo() { return kPanesClass; }
const UvraClassInfo& SplitterClassInfo() { return kSplitterClass; }

}  // namespace mavo::ovmavo
