// The document's child getters: each child is made on first request, kept
// with one reference and handed out with one more; the document releases them
// when it goes.

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/shell/document/cursor/edit_refer.h"
#include "editor-control/shell/document/elements/content_entries.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/document/frames/frame_objects.h"
#include "editor-control/shell/document/ruled_cells/keisen_cell_contents.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/document/children/document_child_setups.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/document/search/search_result.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/document/members/vant_macros_site.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {

namespace {

using automation::CAutomationTarget;

// The sign is tested first, because a negative kind cast to size_t would become a huge number.
bool ValidKind(int kind) { return kind >= 0 && static_cast<std::size_t>(kind) < kDocumentChildCount; }

int Slot(DocumentChild kind) { return static_cast<int>(kind); }

}  // namespace

// The first serial is 1, which leaves 0 to stand for a child made without a document.
std::uint64_t CVantorDocument::NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}

std::uint32_t CVantorDocument::NumberOf(const CVantorControl& control) { return control.InstanceNumber(); }

bool CVantorDocument::HasLiveControl() const {
  // Compared, not followed: the control may be gone while a host still holds this document.
  CVantorControl* live = CVantorControl::FromInstanceNumber(controlNumber_);
  // A null lookup fails the first comparison, so live is followed just when it is this document's
  // control. The second test covers a control that lives on but has since been given another
  // document.
  return live == &control_ && live->GetDocument() == this;
}

void CVantorDocument::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                   platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  // The result is left untouched, so a call on a document without its control does nothing.
  if (!HasLiveControl()) return;
  CAutomationTarget::InvokeMember(member, name, flags, args, result);
}

// The single way to a child slot for getters and internal callers. The returned pointer is the
// document's own hold, with no reference added for the caller. Null means a bad kind, a lost
// control, a missing owner, no memory, or an unmade child when create is false.
automation::CAutomationTarget* CVantorDocument::GetChild(int kind, bool create) {
  static_assert(kDocumentChildCount <= kChildSlots);
  if (!ValidKind(kind) || !HasLiveControl()) return nullptr;
  const DocumentChild which = static_cast<DocumentChild>(kind);
  // Tested even when the slot is filled, so a child already made is withheld while its owner does
  // not exist.
  if (!DocumentChildOwnerExists(which, control_)) return nullptr;
  if (!children_[kind] && create) {
    try {
      children_[kind] = MakeDocumentChild(which, control_);
    } catch (const std::bad_alloc&) {
      // The next request tries again.
      children_[kind] = nullptr;
    }
  }
  return children_[kind];
}

// With no child to give, the result stays as it was and no error is raised here.
void CVantorDocument::MemberGetChild(int kind, Value& result) {
  // The SGML property answers the SGML library's own object.
  if (kind == Slot(DocumentChild::kSGML)) return MemberGetSGML(result);
  // The refer point is handed out only once the editing code has made it.
  const bool create = kind != Slot(DocumentChild::kReferPoint);
  CAutomationTarget* child = GetChild(kind, create);
  if (!child) return;
  panes::SetObjectResult(result, *child);
}

// The hosted outside object itself, or Nothing; an argument goes to its
// default member.
void CVantorDocument::MemberGetDocumentMacros(Args& args, Value& result) {
  // The site is asked for just while the control lives; otherwise the answer is Nothing, not
  // Empty.
  platform::IUvraObject* macros = HasLiveControl() ? MacrosSite(true)->MacroObject() : nullptr;
  if (!macros) return platform::MacroNothing()->ToValue(result);
  if (args.IsArgEmpty(0)) return macros->ToValue(result);
  // A failed call leaves the result empty and its error with the runtime.
  static_cast<void>(platform::MacroCallByName(*macros, u"Item", platform::kInvokeMethodOrGet, args.GetArg(0), 1, result));
}

// Assigning Empty or Nothing to SummarizerInterface drops the held object. Any other value, and
// any other kind, is ignored.
void CVantorDocument::MemberPutChild(int kind, Args& args) {
  if (kind != Slot(DocumentChild::kSummarizerInterface)) return;
  const automation::MacroValue& v = panes::LastArg(args);
  // The type is checked before the payload is read as an object, since the payload of another type
  // need not hold a pointer.
  const bool empty = v.Type() == platform::kMacroEmpty ||
                     (v.Type() == platform::kMacroObject && v.payload.object == platform::MacroNothing());
  // an empty child is dropped whether or not it was held
  if (empty) static_cast<void>(ReleaseChild(kind));
}

// The static_cast relies on MakeDocumentChild building a CSrhResult for this kind, and a null
// child stays null. The typed getters below that use static_cast depend on the same match, so a
// changed factory must be followed here.
CSrhResult* CVantorDocument::GetSearchResultObject() {
  return static_cast<CSrhResult*>(GetChild(Slot(DocumentChild::kSearchResult), true));
}

CCorrectionSetup* CVantorDocument::GetCorrectionSetupObject() {
  return static_cast<CCorrectionSetup*>(GetChild(Slot(DocumentChild::kCorrectionSetup), true));
}

CSummarizerInterface* CVantorDocument::GetSummarizer(bool create) {
  return static_cast<CSummarizerInterface*>(GetChild(Slot(DocumentChild::kSummarizerInterface), create));
}

CAlAreas* CVantorDocument::GetAutoLayoutAreasObject(bool create) {
  return static_cast<CAlAreas*>(GetChild(Slot(DocumentChild::kAutoLayoutAreas), create));
}

CIndexEntries* CVantorDocument::GetIndexEntries() {
  return static_cast<CIndexEntries*>(GetChild(Slot(DocumentChild::kIndexEntries), true));
}

// The conversion to the base class keeps null as null, so callers have to test the table.
IndexTableSource* CVantorDocument::IndexEntriesTable() { return GetIndexEntries(); }

ContentTableSource* CVantorDocument::ContentEntriesTable() {
  return dynamic_cast<CContentEntries*>(GetChild(Slot(DocumentChild::kContentEntries), true));
}

// Looks without creating: asking for the location must not bring a refer point into being. The out
// parameter is written just before true is returned, and a refer point of another kind counts as
// none.
bool CVantorDocument::VariableSpaceReferPoint(CEditLocation& out) {
  auto* refer = dynamic_cast<CEditRefer*>(GetChild(Slot(DocumentChild::kReferPoint), false));
  if (!refer || refer->Kind() != CEditRefer::kVariableSpace) return false;
  out = refer->Location();
  return true;
}

// A nonzero status such as 0x10 makes the areas if needed. A status of 0 goes to areas that
// already exist, where it clears both flags, and does nothing when there are none.
void CVantorDocument::ApplyAutoLayoutStatus(std::int32_t status) {
  // Without memory for the areas a Status of 0 is what the document has.
  if (CAlAreas* areas = GetAutoLayoutAreasObject(status != 0)) areas->ApplyStatus(status);
}

// Cells that were never requested have nothing to mark, so none are made for it.
void CVantorDocument::MarkKeisenCellsChanged() {
  if (auto* cells = dynamic_cast<CKeisenCellContents*>(GetChild(Slot(DocumentChild::kKeisenCellContents), false))) {
    cells->MarkChanged();
  }
}

// Lets go of what the cells hold of the engine while the child itself stays in its slot, ready for
// further macro calls.
void CVantorDocument::ReleaseKeisenCellEngineObjects() {
  if (auto* cells = dynamic_cast<CKeisenCellContents*>(GetChild(Slot(DocumentChild::kKeisenCellContents), false))) {
    cells->ReleaseEngineObjects();
  }
}

// If no macro has asked for the style formats yet, there is no collection to take the key out of.
void CVantorDocument::OnStyleFormatAddUndone(std::uint16_t key) {
  if (auto* formats = GetChild(Slot(DocumentChild::kStyleFormats), false)) static_cast<CStyleFormats*>(formats)->RemoveChild(key);
}

void CVantorDocument::AnswerFrameObject(CFrameController& frames, std::int32_t index, automation::MacroValue& result) {
  CFrameObject::Answer(control_, frames, index, result);
}

// The creating way to the refer point, for the editing code. The macro getter and FindReferPoint
// pass false and so see it just after this has run.
automation::CAutomationTarget* CVantorDocument::GetReferPoint() {
  return GetChild(Slot(DocumentChild::kReferPoint), true);
}

automation::CAutomationTarget* CVantorDocument::FindReferPoint() {
  return GetChild(Slot(DocumentChild::kReferPoint), false);
}

// Unlike GetChild this does not check kind, which must be a valid slot; the callers here pass
// fixed kinds. True means that a child was held and let go.
bool CVantorDocument::ReleaseChild(int kind) {
  CAutomationTarget*& slot = children_[kind];
  if (!slot) return false;
  // A script may hold the face on: the display it shows goes with the document's hold.
  if (kind == Slot(DocumentChild::kSummarizerInterface)) static_cast<CSummarizerInterface*>(slot)->Summarizer().Teardown();
  // Gives up the document's one reference. A host holding its own keeps the object, and the next
  // creating request fills the slot with a new one.
  slot->ExternalRelease();
  slot = nullptr;
  return true;
}

int CVantorDocument::ReleaseReferPoint() { return ReleaseChild(Slot(DocumentChild::kReferPoint)) ? 1 : 0; }

bool CVantorDocument::ReleaseSearchResultObject() { return ReleaseChild(Slot(DocumentChild::kSearchResult)); }

bool CVantorDocument::ReleaseSummarizer() { return ReleaseChild(Slot(DocumentChild::kSummarizerInterface)); }

// Clearing the slots makes a second call harmless, as it finds nothing left to release.
void CVantorDocument::ReleaseChildren() {
  for (CAutomationTarget*& child : children_) {
    if (child) child->ExternalRelease();
    child = nullptr;
  }
}

}  // namespace mavo::ovmavo
