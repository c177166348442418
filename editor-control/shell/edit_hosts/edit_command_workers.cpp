#include "editor-control/shell/edit_hosts/edit_command_workers.h"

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
#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/item_data_source.h"
#include "editor-control/frames/object_frame.h"
#include "editor-control/frames/ole_data_formats.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/edit_hosts/comment_marker.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/input_unit_classes.h"
#include "editor-control/styles/line_style_applier.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/com/clipboard.h"

namespace mavo::ovmavo {
namespace {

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
  if (IsFieldAccessorKind(kind)) {
    // A document-information field shows what the document's file holds now.
    if (kind == AccessorKind::kDocumentInfoField) BindDocumentFile(control_);
    CEditPublic* edit = control_.GetEditPublic();
    std::unique_ptr<CElementAccessor> field = edit ? MakeFieldAccessor(kind, *this, *edit) : nullptr;
    if (!field || (attach && !field->AttachAt(at))) return nullptr;
    return std::make_unique<AttachedAccessor>(std::move(field));
  }
  if (CEditPublic* edit = control_.GetEditPublic()) {
    if (std::unique_ptr<CElementAccessor> own = MakeKindAccessor(kind, *this, *edit)) {
      if (attach && !own->AttachAt(at)) return nullptr;
      // A refer point designated for a variable space is where the next one reaches.
      ControlDocument* document = control_.GetDocument();
      CEditLocation refer;
      if (kind == AccessorKind::kVariableSpace && document && document->VariableSpaceReferPoint(refer)) {
        static_cast<CVariableSpaceAccessor&>(*own).SetReferPoint(refer);
      }
      // The document's list of index entries, when one is made, follows the entries set and removed.
      if (kind == AccessorKind::kIndexEntry && document) {
        static_cast<CIndexEntryAccessor&>(*own).SetWatcher(dynamic_cast<IndexEntryWatcher*>(
            document->GetChild(static_cast<int>(DocumentChild::kIndexEntries), false)));
      }
      return std::make_unique<AttachedAccessor>(std::move(own));
    }
  }
  // The kinds whose checks are built look at their place themselves.
  CEditPublic* engine = CElementAccessor::ChecksItsPlace(kind) ? control_.GetEditPublic() : nullptr;
  auto accessor = std::unique_ptr<CElementAccessor>(engine ? new (std::nothrow) CElementAccessor(kind, *this, *engine)
                                                           : new (std::nothrow) CElementAccessor(kind, *this));
  if (!accessor) return nullptr;
  if (attach && !(engine ? accessor->AttachAt(at) : accessor->AttachAtCaret(at.PartNumber(), at.position))) {
    return nullptr;
  }
  return std::make_unique<AttachedAccessor>(std::move(accessor));
}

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
  auto* field = dynamic_cast<CFieldAccessorBase*>(accessor.get());
  return field ? field->ApplyFieldText(part, position, text) : 0;
}

std::unique_ptr<CElementAccessor> CControlCommandWorkers::AccessorAtCaret(AccessorKind kind) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return nullptr;
  auto accessor = std::make_unique<CElementAccessor>(kind, *this);
  const CEditLocation& at = caret->GetLocation();
  return accessor->AttachAtCaret(at.PartNumber(), at.position) ? std::move(accessor) : nullptr;
}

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
  ControlDocument* document = control_.GetDocument();
  return document ? document->ContentEntriesTable() : nullptr;
}

const InputUnitClasses* CControlCommandWorkers::UnitClasses() {
  static const CAttrTextUnitClasses classes;
  return &classes;
}

std::int32_t CControlCommandWorkers::FrameKind(std::int32_t index) {
  const CDocumentModel* model = control_.GetDocumentModel();
  const CFrameTable* frames = model ? FrameTableOf(*model) : nullptr;
  return frames ? frames->GetFrameKind(index) : -1;
}

IndexTableSource* CControlCommandWorkers::DocumentIndexEntries() {
  ControlDocument* document = control_.GetDocument();
  return document ? document->IndexEntriesTable() : nullptr;
}

// The tables' records take the accessors' fields: kind, position and line
// colour. The element goes in at the text position without a relayout: the
// table is laid out once it is whole.
int CControlCommandWorkers::InsertSpacingElement(bool leader, const CEditLocation& at, const SpacingRecord& record,
                                                 std::int32_t width) {
  CEditPublic* edit = control_.GetEditPublic();
  std::unique_ptr<CElementAccessor> accessor =
      edit ? MakeKindAccessor(leader ? AccessorKind::kLeader : AccessorKind::kVariableSpace, *this, *edit) : nullptr;
  if (!accessor || !accessor->AttachAt(at)) return 0;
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
  delta = 0;
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!stores || !stores->FindStore(part, store)) return -1;
  // A laid-out ruled-line row takes the format only as far as the layout
  // lets the row fit the lines it gives.
  if (CEditPublic* engine = control_.GetEditPublic()) {
    CEditText text(engine);
    const std::int32_t line = text.SelectPart(part) == 1 ? text.SetLineOfPosition(position) : -1;
    if (line >= 0 && text.IsKeisenLine()) {
      const std::int32_t before = store->Count();
      CEditParagraph paragraphs(*this, engine);
      const int applied = paragraphs.ApplyStyleByName(name, part, line);
      delta = store->Count() - before;
      return applied;
    }
  }
  CLineStyleApplier applier(model->GetStyleTable(), store);
  return applier.Apply(position, name, delta);
}

namespace {

// The word processor's own documents are never pasted as embedded objects.
bool IsOwnDocumentClass(std::u16string_view progId) {
  return progId.starts_with(u"OXW.Document") || progId.starts_with(u"OXD.Document") || progId.starts_with(u"OXW");
}

platform::FormatEtc PictureRequest(std::uint16_t format, std::uint32_t aspect) {
  platform::FormatEtc request;
  FillFormatEtc(request, format, {}, aspect);
  request.index = -1;
  return request;
}

// The formats paste special takes as a picture, or as a link's picture.
bool IsPictureFormat(std::uint32_t format) {
  return format == platform::CF_BITMAP || format == platform::CF_METAFILEPICT || format == platform::CF_DIB ||
         format == platform::CF_ENHMETAFILE;
}

// An object shown as an icon is taken with its iconic metafile; otherwise the
// first picture the data gives, the program's own formats first.
bool ChoosePasteFormat(COleDataFormats& data, const COvClientDoc& doc, platform::FormatEtc& out) {
  if (data.IsIconic()) {
    if (!data.OffersFormat(platform::CF_METAFILEPICT, platform::DVASPECT_ICON)) return false;
    out = PictureRequest(platform::CF_METAFILEPICT, platform::DVASPECT_ICON);
    return true;
  }
  for (const std::uint16_t format : {doc.SnapShot32Format(), doc.SnapShotFormat(),
                                     std::uint16_t{platform::CF_METAFILEPICT}, std::uint16_t{platform::CF_DIB},
                                     std::uint16_t{platform::CF_BITMAP}}) {
    if (!data.OffersFormat(format, platform::DVASPECT_CONTENT)) continue;
    std::uint16_t taken = format;
    platform::CLSID clsid{};
    if (format == platform::CF_DIB && data.GetObjectClassId(clsid) && CClassFormatLookup().IsOle1Class(clsid)) {
      taken = platform::CF_BITMAP;
    }
    out = PictureRequest(taken, platform::DVASPECT_CONTENT);
    return true;
  }
  return false;
}

}  // namespace

// An object from the clipboard or a drop: a link to the source the data
// names when a link is asked for, else embedded when the data holds one
// (falling back to its picture), else a static picture; placed in a frame at
// the caret. Paste special may ask for the linked or embedded object to show
// the icon its arguments name.
std::int32_t CControlCommandWorkers::PasteEmbeddedObject(const EmbeddedObjectOptions& options,
                                                         platform::IDataObject* dropped) {
  ControlContainer* doc = control_.GetClientDoc();
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  if (!doc || !frames) return kNoObject;
  // Drawn before the data is read: an icon that cannot be drawn leaves the
  // object showing its content.
  const IconArguments icon = PrepareIcon(options.asIcon, options.iconFile, options.iconIndex, options.iconLabel);
  COleDataFormats data;
  if (dropped) {
    data.Attach(dropped);
  } else {
    platform::IDataObject* board = nullptr;
    if (platform::Failed(platform::OleGetClipboard(&board)) || !board) return kNoObject;
    data.Attach(board);
    board->Release();
  }

  platform::HRESULT made = platform::E_FAIL;
  bool embedded = false;
  bool linked = false;
  const bool linking = options.link && data.CanPaste(kPasteLink);
  if (options.link && !linking && !options.special) return kNoObject;
  if (linking && (!options.special || options.format == 0)) {
    // A drop links with the link's own picture when none is chosen; paste
    // special needs one.
    platform::FormatEtc request;
    const bool chosen = ChoosePasteFormat(data, *doc, request);
    if (!chosen && options.special) return kNoObject;
    made = doc->InsertLinkFromData(&data, chosen ? &request : nullptr, icon.Picture());
    linked = platform::Succeeded(made);
  } else if (linking && IsPictureFormat(options.format)) {
    const platform::FormatEtc request =
        PictureRequest(static_cast<std::uint16_t>(options.format), platform::DVASPECT_CONTENT);
    made = doc->InsertLinkFromData(&data, &request, icon.Picture());
    linked = platform::Succeeded(made);
  } else if (!options.special || options.format == 0) {
    platform::FormatEtc request;
    if (!ChoosePasteFormat(data, *doc, request)) return kNoObject;
    if (data.CanPaste(kPasteEmbedded)) {
      made = doc->InsertFromData(&data, &request, icon.Picture());
      embedded = platform::Succeeded(made);
    }
    if (!embedded && !options.special && data.CanPaste(kPastePicture)) made = doc->InsertPictureFromData(&data, &request);
  } else if (IsPictureFormat(options.format)) {
    const auto format = static_cast<std::uint16_t>(options.format);
    std::uint32_t aspect = platform::DVASPECT_CONTENT;
    if (!data.OffersFormat(format, aspect)) {
      aspect = platform::DVASPECT_ICON;
      if (format != platform::CF_METAFILEPICT || !data.OffersFormat(format, aspect)) return kNoObject;
    }
    const platform::FormatEtc request = PictureRequest(format, aspect);
    made = doc->InsertPictureFromData(&data, &request);
  } else {
    return kNoObject;
  }
  auto* item = platform::Succeeded(made) ? dynamic_cast<COelFrameInfo*>(doc->GetCurrentItem()) : nullptr;
  if (!item) return kNoObject;

  std::u16string progId;
  if (embedded || linked) {
    static_cast<void>(item->GetProgID(progId));  // an item without a ProgID reads as none
    if (embedded && IsOwnDocumentClass(progId)) {
      doc->DeleteItem(item);
      return kNoObject;
    }
    if (!progId.empty()) item->SetProgId(progId);
  }
  item->ResetSizes();
  if ((embedded || linked) && icon.asIcon) {
    ApplyIconArguments(*item, icon);
  } else {
    item->SetDisplayAsIcon((embedded || linked) && item->drawAspect_ == platform::DVASPECT_ICON);
  }

  return FrameObjectItem(*frames, *item) < 0 ? kObjectNotPlaced : kObjectPlaced;
}

// The control's own workers: a part of the control its core holds as the
// editing engine's interface and the folders above reach whole.
EditCommandWorkers* CVantorControl::GetCommandWorkers() {
  if (!commandWorkers_) commandWorkers_ = std::make_unique<CControlCommandWorkers>(*this);
  return commandWorkers_.get();
}

CControlCommandWorkers* CommandWorkersOf(CVantorControl& control) {
  return static_cast<CControlCommandWorkers*>(control.GetCommandWorkers());
}

}  // namespace mavo::ovmavo
