#include "editor-control/docfile/doc_stream_table.h"

#include "platform/storage/storage_result.h"

#include <utility>

namespace mavo::ovmavo {

const std::array<DocStreamDescriptor, kDocStreamCount> kDocStreamTable = {{
    {"DocumentText", 1, 1},        {"DocumentTextPositionTables", 1, 1},
    {"DocumentViewStyles", 1, 1},  {"DocumentEditStyles", 1, 1},
    {"Font", 1, 1},                {"Header", 1, 1},
    {"PageLayoutStyle", 1, 1},     {"PageLayoutStyleHeader", 1, 1},
    {"TextLayoutStyle", 1, 1},     {"Frame", 1, 1},
    {"LayoutBox", 1, 1},           {"LayoutBoxText", 1, 1},
    {"LayoutTextPositionTables", 1, 1}, {"MarkTag", 1, 1},
    {"MergeField", 1, 1},          {"MergeFieldName", 1, 1},
    {"EmbedFrame", 1, 1},          {"Figure", 1, 1},
    {"NamedRange", 1, 1},          {"NumberingLink", 1, 1},
    {"NumberingReferenceLink", 1, 1}, {"PageReferenceLink", 1, 1},
    {"FootnoteLink", 1, 1},        {"Footnote", 1, 1},
    {"FootnotePositionTables", 1, 1}, {"Note", 1, 1},
    {"Prism-Sidenote", 1, 1},      {"PageIndexLink", 1, 1},
    {"GroupingFileName", 1, 1},    {"ReferenceFiles", 1, 1},
    {"MergeDataName", 1, 1},       {"PageMark", 1, 1},
    {"PaperMark", 1, 1},           {"LineMark", 1, 1},
    {"AbstractRange", 1, 1},       {"VisualList", 1, 1},
    {"FrameName", 1, 1},           {"AbstractLevel", 1, 1},
    {"AutoLayout", 1, 1},          {"HyperLink", 1, 1},
    {"PasteProperty", 1, 1},       {"HyperLinkFrame", 1, 1},
    {"Summarizer", 1, 1},          {"HtmlAdditionalData", 1, 1},
    {"DocumentMacro", 1, 1},       {"Macros", 1, 1},
    {"FigureData", 1, 1},          {"ToolBox", 1, 1},
    {"EmbedItems", 1, 1},
}};

namespace {

constexpr std::pair<int, std::int32_t> kDocumentResults[] = {
    {-3, 0x1010867},   {-6, 0x1010868},   {-7, 0x101000A},   {-9, 0x101086B},   {-12, 0x101092E},
    {-13, 0x101092E},  {-26, 0x1010875},  {-27, 0x101092A},  {-28, 0x1010959},  {-91, 0x1010910},
    {-94, 0x1010911},  {-109, 0x10101A3}, {-112, 0x1010925}, {-118, 0x1010929}, {-119, 0x1010924},
    {-123, 0x1010926}, {-125, 0x1010927}, {-129, 0x1010928}, {-148, 0x1011451}, {-160, 0x101086F},
    {-161, 0x101086C}, {-162, 0x101086D}, {-163, 0x1010898}, {-164, 0x1010899}, {-165, 0x101089D},
    {-166, 0x101089A}, {-167, 0x101089B}, {-168, 0x101089E}, {-169, 0x101089C}, {-170, 0x101086E},
    {-171, 0x10108B9}, {-172, 0x10108B8}, {-173, 0x10108AA}, {-174, 0x10108A8}, {-175, 0x10108A9},
    {-176, 0x10108B7}, {-177, 0x10108A5}, {-178, 0x10108A4}, {-179, 0x10108A6}, {-180, 0x10108AB},
    {-181, 0x10108AC}, {-182, 0x10108A7}, {-184, 0x10108A2}, {-185, 0x10108A1}, {-186, 0x10108A3},
    {-187, 0x10108A0}, {-188, 0x10108B1}, {-189, 0x10108B4}, {-190, 0x10108AE}, {-191, 0x101089F},
    {-192, 0x10108B2}, {-193, 0x10108B5}, {-194, 0x10108AF}, {-195, 0x10108B3}, {-196, 0x10108B6},
    {-197, 0x10108B0}, {-198, 0x10108BC}, {-199, 0x10108BB}, {-200, 0x10108BA}, {-201, 0x10108BD},
    {-202, 0x10108BE}, {-203, 0x10108FC}, {-204, 0x10108BF}, {-205, 0x10108C1}, {-206, 0x10108C0},
    {-207, 0x10108C2}, {-208, 0x10108FD}, {-209, 0x1010878}, {-211, 0x10108C4}, {-212, 0x10108C3},
};


}  // namespace

int NormalizeSaveResult(int code) { return (code == -32 || code == -1) ? -3 : code; }

std::int32_t MapDocumentResult(int code) {
  if (code == kDocOk) return 0;
  for (const auto& [internal, result] : kDocumentResults) {
    if (internal == code) return result;
  }
  return kResultLoadFailed;
}


}  // namespace mavo::ovmavo
