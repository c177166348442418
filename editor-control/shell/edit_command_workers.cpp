/*
 * Carries out editing commands for one control: makes element accessors, puts in fields, comments,
 * leaders and variable spaces, applies line styles and notes object pastes. The engine, document,
 * model and caret are fetched from the control on each call and tested for null, so a missing one
 * ends in a failure value, not a crash. MakeAccessor is the main path and tries field accessors,
 * then a kind's own accessor, then the general CElementAccessor. An accessor is attached to its
 * place before it is used to insert. The control builds the single worker object on first request
 * and hands out the same one afterwards.
 */
#include "editor-control/shell/edit_command_workers.h"

#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/editing/content_table.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/fields/field_accessor.h"
#include "editor-control/elements/index_entry_accessor.h"
#include "editor-control/elements/kind_accessors.h"
#include "editor-control/elements/spacing_accessors.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/input_unit_classes.h"
#include "editor-control/styles/line_style_applier.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/shell/document/content_entries.h"
#include "editor-control/shell/document/correction_info.h"
#include "editor-control/shell/document/document_children.h"
#include "editor-control/shell/document/document_field_renewal.h"
#include "editor-control/shell/document/edit_refer.h"
#include "editor-control/shell/document/index_setup.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/tables/note_table.h"

namespace mavo::ovmavo {
namespace {

// Owns a CElementAccessor and passes both run calls straight to it, so callers hold only the
// EditElementAccess interface. Despite the name it does no attaching: MakeAccessor also wraps
// accessors made with attach false.
class AttachedAccessor final : public EditElementAccess {
 public:
  explicit AttachedAccessor(std::unique_ptr<CElementAccessor> accessor) : accessor_(std::move(accessor)) {}
  [[nodiscard]] int Run(AccessorOperation op, void* record) override { return accessor_->Run(op, record); }
  [[nodiscard]] int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) override {
    return accessor_->RunOnRange(op, record, range);
  }

 private:
  std::unique_ptr<CElementAccessor> accessor_;
};

}  // namespace

std::unique_ptr<EditElementAccess> CControlCommandWorkers::MakeAccessor(AccessorKind kind, const CEditLocation& at,
                                                                        bool attach) {
  // Field kinds are settled inside this block. A missing engine, an unmade accessor or a refused
  // place gives null, and a field kind never falls through to the general accessor below.
  if (IsFieldAccessorKind(kind)) {
    // A document-information field shows what the document's file holds now.
    if (kind == AccessorKind::kDocumentInfoField) BindDocumentFile(control_);
    CEditPublic* edit = control_.GetEditPublic();
    std::unique_ptr<CElementAccessor> field = edit ? MakeFieldAccessor(kind, *this, *edit) : nullptr;
    if (!field || (attach && !field->AttachAt(at))) return nullptr;
    return std::make_unique<AttachedAccessor>(std::move(field));
  }
  if (CEditPublic* edit = control_.GetEditPublic()) {
    // A null from MakeKindAccessor means trying the general accessor below. Once an own accessor
    // exists, a failed attach ends the call instead, so the general one can't take over a place
    // the own one refused.
    if (std::unique_ptr<CElementAccessor> own = MakeKindAccessor(kind, *this, *edit)) {
      if (attach && !own->AttachAt(at)) return nullptr;
      // A refer point designated for a variable space is where the next one reaches.
      CVantorDocument* document = control_.GetDocument();
      auto* refer = kind == AccessorKind::kVariableSpace && document
                        ? dynamic_cast<CEditRefer*>(document->GetChild(static_cast<int>(DocumentChild::kReferPoint), false))
                        : nullptr;
      // A refer point designated for another purpose is left alone. The downcast on the next line
      // relies on refer being set only when kind is kVariableSpace.
      if (refer && refer->Kind() == CEditRefer::kVariableSpace) {
        static_cast<CVariableSpaceAccessor&>(*own).SetReferPoint(refer->Location());
      }
      // The document's list of index entries, when one is made, follows the entries set and removed.
      if (kind == AccessorKind::kIndexEntry && document) {
        // If the document has no such list, the null goes through static_cast unchanged and
        // SetWatcher receives null.
        static_cast<CIndexEntryAccessor&>(*own).SetWatcher(
            static_cast<CIndexEntries*>(document->GetChild(static_cast<int>(DocumentChild::kIndexEntries), false)));
      }
      return std::make_unique<AttachedAccessor>(std::move(own));
    }
  }
  // The kinds whose checks are built look at their place themselves.
  CEditPublic* engine = CElementAccessor::ChecksItsPlace(kind) ? control_.GetEditPublic() : nullptr;
  // The nothrow form yields null when memory runs out, which the test below turns into a null
  // result; the make_unique calls elsewhere throw instead.
  auto accessor = std::unique_ptr<CElementAccessor>(engine ? new (std::nothrow) CElementAccessor(kind, *this, *engine)
                                                           : new (std::nothrow) CElementAccessor(kind, *this));
  if (!accessor) return nullptr;
  if (attach && !(engine ? accessor->AttachAt(at) : accessor->AttachAtCaret(at.PartNumber(), at.position))) {
    return nullptr;
  }
  return std::make_unique<AttachedAccessor>(std::move(accessor));
}

// Returns 0 for a missing engine, a negative position, an unknown part or an element that isn't
// one of the four kinds accepted below. The element type is read from the text itself, so the
// caller need not know which field stands there.
int CControlCommandWorkers::ApplyFieldText(std::uint16_t part, std::int32_t position, std::u16string_view text) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit || position < 0) return 0;
  CEditText at(edit);
  if (!at.SelectPart(part)) return 0;
  const std::uint16_t kind = at.GetElementTypeAt(position);
  // A character field's text is the caller's to put in; a page number takes none.
  if (kind != field::kNumeral && kind != field::kDate && kind != field::kTime && kind != field::kDocumentInfo) return 0;
  if (kind == field::kDocumentInfo) BindDocumentFile(control_);
  std::unique_ptr<CElementAccessor> accessor = MakeFieldAccessor(FieldAccessorKind(kind), *this, *edit);
  // The cast gives null both for an accessor that wasn't made and for one of another class, so one
  // test covers both.
  auto* field = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  return field ? field->ApplyFieldText(part, position, text) : 0;
}

// Makes the general accessor without an engine, whatever the kind, and returns it bare, not
// wrapped as MakeAccessor does. Null means no caret or a refused place.
std::unique_ptr<CElementAccessor> CControlCommandWorkers::AccessorAtCaret(AccessorKind kind) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return nullptr;
  auto accessor = std::make_unique<CElementAccessor>(kind, *this);
  const CEditLocation& at = caret->GetLocation();
  return accessor->AttachAtCaret(at.PartNumber(), at.position) ? std::move(accessor) : nullptr;
}

// Counterpart of AccessorAtCaret for kinds with their own class. It needs the engine as well as
// the caret, and gives null for a kind that has no class of its own.
std::unique_ptr<CElementAccessor> CControlCommandWorkers::KindAccessorAtCaret(AccessorKind kind) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit) return nullptr;
  std::unique_ptr<CElementAccessor> accessor = MakeKindAccessor(kind, *this, *edit);
  return accessor && accessor->AttachAt(caret->GetLocation()) ? std::move(accessor) : nullptr;
}


// Comments are placed and removed at the caret, where the location given stands.
int CControlCommandWorkers::PlaceComment(std::int16_t note, const CEditLocation&) {
  return CCommentMarker(control_).InsertAtCaret(note) ? 1 : 0;
}

// Removing a comment takes its note with it.
std::int32_t CControlCommandWorkers::RemoveCommentAt(std::uint16_t, std::int32_t) {
  return CCommentMarker(control_).DeleteAtCaret();
}

ContentTableSource* CControlCommandWorkers::DocumentContentEntries() {
  CVantorDocument* document = control_.GetDocument();
  auto* target = document ? document->GetChild(static_cast<int>(DocumentChild::kContentEntries), true) : nullptr;
  // The dynamic_cast turns a child of another class into null, so callers must be ready for null
  // even when the document exists.
  return dynamic_cast<CContentEntries*>(target);
}

const InputUnitClasses* CControlCommandWorkers::UnitClasses() {
  // One constant table serves all workers. It is built on the first call and lives until the
  // program ends, so the returned pointer may be kept.
  static const CAttrTextUnitClasses classes;
  return &classes;
}

std::int32_t CControlCommandWorkers::FrameKind(std::int32_t index) {
  const CDocumentModel* model = control_.GetDocumentModel();
  const CFrameTable* frames = model ? FrameTableOf(*model) : nullptr;
  // -1 stands for no model or no frame table.
  return frames ? frames->GetFrameKind(index) : -1;
}

IndexTableSource* CControlCommandWorkers::DocumentIndexEntries() {
  CVantorDocument* document = control_.GetDocument();
  return document ? document->GetIndexEntries() : nullptr;
}

// The tables' records take the accessors' fields: kind, position and line
// colour. The element goes in at the text position without a relayout: the
// table is laid out once it is whole.
int CControlCommandWorkers::InsertSpacingElement(bool leader, const CEditLocation& at, const SpacingRecord& record,
                                                 std::int32_t width) {
  CEditPublic* edit = control_.GetEditPublic();
  std::unique_ptr<CElementAccessor> accessor =
      edit ? MakeKindAccessor(leader ? AccessorKind::kLeader : AccessorKind::kVariableSpace, *this, *edit) : nullptr;
  // Attaching comes first, so a place the accessor refuses gets nothing inserted and the answer is
  // 0.
  if (!accessor || !accessor->AttachAt(at)) return 0;
  // A leader has no use for width; only the variable space below takes it. Each downcast relies on
  // the kind chosen by the same leader flag above.
  if (leader) {
    LeaderRecord r;
    r.kind = record.first;
    r.position = record.second;
    r.lineColor = record.value;
    return static_cast<CLeaderAccessor&>(*accessor).InsertAtPosition(at.position, r) > 0 ? 1 : 0;
  }
  VariableSpaceRecord r;
  r.kind = record.first;
  r.position = record.second;
  r.lineColor = record.value;
  r.width = width;
  return static_cast<CVariableSpaceAccessor&>(*accessor).InsertAtPosition(at.position, r) > 0 ? 1 : 0;
}

int CControlCommandWorkers::ApplyLineStyle(std::uint16_t part, std::int32_t position, const std::u16string& name,
                                           std::int32_t& delta) {
  // Cleared before any return, so a caller that adds delta to its positions stays right when the
  // style fails early.
  delta = 0;
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!stores || !stores->FindStore(part, store)) return -1;
  // A laid-out ruled-line row takes the format only as far as the layout
  // lets the row fit the lines it gives.
  if (CEditPublic* engine = control_.GetEditPublic()) {
    CEditText text(engine);
    // -1 marks a part that can't be selected, and such a call goes on to the plain applier below.
    const std::int32_t line = text.SelectPart(part) == 1 ? text.SetLineOfPosition(position) : -1;
    if (line >= 0 && text.IsKeisenLine()) {
      const std::int32_t before = store->Count();
      CEditParagraph paragraphs(*this, engine);
      const int applied = paragraphs.ApplyStyleByName(name, part, line);
      // This path reports no length change itself, so delta is the store's count after less the
      // count before: 120 then 117 gives -3.
      delta = store->Count() - before;
      return applied;
    }
  }
  // The model can't be null here, since the store was found through it. This applier takes a text
  // position, not a line, and fills delta itself.
  CLineStyleApplier applier(model->GetStyleTable(), store);
  return applier.Apply(position, name, delta);
}

// Embedded objects are the frame controller's; its making and placing go to the journal meanwhile.
std::int32_t CControlCommandWorkers::PasteEmbeddedObject(const EmbeddedObjectOptions& options) {
  // Puts a string in quotes for the journal. Each UTF-16 unit from 0x80 up becomes one question
  // mark, so a character stored as a surrogate pair shows as two.
  const auto text = [](const std::u16string& s) {
    std::string out = "\"";
    for (char16_t u : s) out += u < 0x80 ? static_cast<char>(u) : '?';
    return out + "\"";
  };
  const std::string made = "Object.Create(" + std::to_string(options.format) + ", " + std::to_string(options.link) +
                           ", " + std::to_string(options.asIcon) + ", " + text(options.iconFile) + ", " +
                           std::to_string(options.iconIndex) + ", " + text(options.iconLabel) + ")";
  // A refused creation ends here with nothing to delete. Only an object noted as created but not
  // placed gets the delete entry below.
  if (!Note("Object.Create", made)) return kNoObject;
  if (Note("Object.Place", "Object.Place()")) return kObjectPlaced;
  static_cast<void>(Note("Object.Delete", "Object.Delete()"));  // the object goes whatever the answer
  return kObjectNotPlaced;
}

EditCommandWorkers* CVantorControl::GetCommandWorkers() { return CommandWorkers(); }

CControlCommandWorkers* CVantorControl::CommandWorkers() {
  // Built on first use and kept by the control, so callers get a borrowed pointer and must not
  // delete it.
  if (!commandWorkers_) commandWorkers_ = std::make_unique<CControlCommandWorkers>(*this);
  return commandWorkers_.get();
}

}  // namespace mavo::ovmavo
