/*
 * Turns the document's child properties into table entries at compile time. A thunk template takes
 * the child kind as its parameter, so a plain function pointer in the table carries the kind
 * without any run-time data. Macro calls enter through a thunk, which restores the document type
 * and goes on to MemberGetChild, MemberPutChild or MemberGetDocumentMacros. The name table at the
 * end pairs the property names with these entries.
 */
#pragma once
// The rows of the document's member table for its child getters: one entry
// per child member, each calling CVantorDocument::MemberGetChild with its kind.
// Included by the document's class table only.

#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::ovmavo::children {

// The owner pointer must have started as a CAutomationTarget pointer. The void pointer is cast
// back to that type first and then down to the document, because a direct cast would skip any
// adjustment between base and derived class.
template <DocumentChild K>
void GetChildThunk(void* owner, platform::MacroArgFrame&, platform::MacroValueRecord& result) {
  auto* document = static_cast<CVantorDocument*>(static_cast<automation::CAutomationTarget*>(owner));
  document->MemberGetChild(static_cast<int>(K), static_cast<automation::MacroValue&>(result));
}

// The result record is ignored, since an assignment answers nothing. The casts follow the same
// rule as in GetChildThunk.
template <DocumentChild K>
void PutChildThunk(void* owner, platform::MacroArgFrame& args, platform::MacroValueRecord&) {
  auto* document = static_cast<CVantorDocument*>(static_cast<automation::CAutomationTarget*>(owner));
  document->MemberPutChild(static_cast<int>(K), static_cast<automation::MacroArgList&>(args));
}

inline constexpr std::uint32_t kChildMin0 = 0;
inline constexpr platform::UvraParams kChildNoParams{0, 0, nullptr};
inline constexpr platform::UvraParams kChildOneValue{0, 1, nullptr};
inline constexpr std::uint8_t kChildTypesObject[] = {platform::kUvraTypeObject};
// The first element describes the result and the next one the argument: none for the put, then a
// value of any type, which lets both Empty and an object reach MemberPutChild.
inline constexpr std::uint8_t kChildTypesPutObject[] = {platform::kUvraTypeNone, platform::kUvraTypeAnyValue};

// A thunk of its own, because this getter passes its arguments on, while GetChildThunk drops them.
inline void GetDocumentMacrosThunk(void* owner, platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  auto* document = static_cast<CVantorDocument*>(static_cast<automation::CAutomationTarget*>(owner));
  document->MemberGetDocumentMacros(static_cast<automation::MacroArgList&>(args),
                                    static_cast<automation::MacroValue&>(result));
}
// The same numbers as kChildOneValue, here for an index that may be left out: without it the
// macros object itself is answered, with it the object's Item.
inline constexpr platform::UvraParams kChildOptionalIndex{0, 1, nullptr};
inline constexpr std::uint8_t kChildTypesObjectIndex[] = {platform::kUvraTypeObject, platform::kUvraTypeAnyValue};
inline constexpr platform::UvraEntry kDocumentMacrosGet{&GetDocumentMacrosThunk, &kChildMin0, &kChildOptionalIndex,
                                                        kChildTypesObjectIndex};

// Instantiating the entry for a kind also instantiates its thunk. The entries are inline constants
// with a fixed address, which is what lets the rows below point at them.
template <DocumentChild K>
inline constexpr platform::UvraEntry kChildGet{&GetChildThunk<K>, &kChildMin0, &kChildNoParams, kChildTypesObject};
template <DocumentChild K>
inline constexpr platform::UvraEntry kChildPut{&PutChildThunk<K>, &kChildMin0, &kChildOneValue, kChildTypesPutObject};

// A null put marks a property without an assignment entry.
struct ChildGetterRow {
  std::u16string_view name;
  const platform::UvraEntry* get;
  const platform::UvraEntry* put;
};

using K = DocumentChild;
// SummarizerInterface is the one row with a put, and DocumentMacros the one whose getter does not
// go through MemberGetChild. A new child needs a row here as well as its kind.
inline constexpr ChildGetterRow kChildGetters[] = {
    {u"NumberingFormats", &kChildGet<K::kNumberingFormats>, nullptr},
    {u"PageReferFormat", &kChildGet<K::kPageReferFormat>, nullptr},
    {u"FootnoteFormat", &kChildGet<K::kFootnoteFormat>, nullptr},
    {u"CurrentCharacter", &kChildGet<K::kCurrentCharacter>, nullptr},
    {u"CurrentParagraph", &kChildGet<K::kCurrentParagraph>, nullptr},
    {u"IndexEntries", &kChildGet<K::kIndexEntries>, nullptr},
    {u"ContentEntries", &kChildGet<K::kContentEntries>, nullptr},
    {u"MergeFieldRecords", &kChildGet<K::kMergeFieldRecords>, nullptr},
    {u"Present", &kChildGet<K::kPresent>, nullptr},
    {u"StyleFormats", &kChildGet<K::kStyleFormats>, nullptr},
    {u"RankFormats", &kChildGet<K::kRankFormats>, nullptr},
    {u"KeisenCellContents", &kChildGet<K::kKeisenCellContents>, nullptr},
    {u"SearchResult", &kChildGet<K::kSearchResult>, nullptr},
    {u"PageSetup", &kChildGet<K::kPageSetup>, nullptr},
    {u"PasteSetup", &kChildGet<K::kPasteSetup>, nullptr},
    {u"PageStyles", &kChildGet<K::kPageStyles>, nullptr},
    {u"SGML", &kChildGet<K::kSGML>, nullptr},
    {u"ReferPoint", &kChildGet<K::kReferPoint>, nullptr},
    {u"Proofread", &kChildGet<K::kProofread>, nullptr},
    {u"IndentSetup", &kChildGet<K::kIndentSetup>, nullptr},
    {u"TabSetup", &kChildGet<K::kTabSetup>, nullptr},
    {u"AutoLayoutAreas", &kChildGet<K::kAutoLayoutAreas>, nullptr},
    {u"SummarizerInterface", &kChildGet<K::kSummarizerInterface>, &kChildPut<K::kSummarizerInterface>},
    {u"PageDecoSetup", &kChildGet<K::kPageDecoSetup>, nullptr},
    {u"DocumentMacros", &kDocumentMacrosGet, nullptr},
    {u"CorrectionSetup", &kChildGet<K::kCorrectionSetup>, nullptr},
    {u"Edit", &kChildGet<K::kEdit>, nullptr},
    {u"Cursor", &kChildGet<K::kCursor>, nullptr},
    {u"Ranges", &kChildGet<K::kRanges>, nullptr},
    {u"EditSetup", &kChildGet<K::kEditSetup>, nullptr},
    {u"FrameSetup", &kChildGet<K::kFrameSetup>, nullptr},
    {u"FrameSelections", &kChildGet<K::kFrameSelections>, nullptr},
    {u"LayoutBoxes", &kChildGet<K::kLayoutBoxes>, nullptr},
    {u"OleObjects", &kChildGet<K::kOleObjects>, nullptr},
    {u"MergeFields", &kChildGet<K::kMergeFields>, nullptr},
};
// Stops the build when a kind is added without a row or the reverse. It compares the counts alone,
// so a row naming the wrong kind still compiles.
static_assert(std::size(kChildGetters) == kDocumentChildCount);

}  // namespace mavo::ovmavo::children
