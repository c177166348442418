// The control's load and save drivers: a whole document through a storage,
// handed to each stream owner in the fixed order; each step runs only while
// every earlier one answered 1.

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "editor-control/attributes/document_default_font.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/keisen_transfer_pass.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/document_main_streams.h"
#include "editor-control/docfile/foreign_elements.h"
#include "editor-control/docfile/side_streams.h"
#include "editor-control/docfile/style_block_streams.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/docfile/toolbox_storage.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/control_side_storages.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/layout_hosts/control_page_settings.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/view_hosts/fragment_rendering.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/view_settings_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kModeOpen = 0;
constexpr std::uint32_t kModeInsert = 2;
constexpr std::int32_t kInsertDocumentCommand = 1;
// The older generation's texts are read by the version-5 path.
constexpr std::int32_t kInsertOlderDocumentCommand = 2;
constexpr std::uint32_t kModeImport = 3;
constexpr std::uint32_t kModeFragment = 8;
constexpr int kNewestVersion = 6;
constexpr int kPreviousVersion = 5;
// A save of this type writes no page picture.
constexpr int kNoPictureType = 10;
// The stored document carries the layout cache.
constexpr std::uint32_t kLayoutCacheFlag = 0x10;
constexpr int kPrintCopyRole = 4;

bool IsRecordFormatType(int type) { return type == 3 || type == 4 || type == 8 || type == 9; }

constexpr std::int32_t kOutOfMemoryMessage = 0x0101000A;

// The view and edit style blocks reach the control through this.
class ControlStyleHost final : public StyleStreamHost {
 public:
  explicit ControlStyleHost(CVantorControl& control) : control_(control) {}
  CStyleTable* StyleTableForStreams() override { return control_.GetStyleTable(); }
  CPageRefLinkTable* PageRefLinksForStreams(bool create) override {
    CDocumentModel* model = control_.GetDocumentModel();
    return model ? model->GetPageRefLinks(create ? 0 : 1) : nullptr;
  }
  ModelFootnoteLinks* FootnoteLinksForStreams(bool create) override {
    CDocumentModel* model = control_.GetDocumentModel();
    return model ? model->FootnoteLinks(create ? 0 : 1) : nullptr;
  }
  ModelNumberingLinks* NumberingLinksForStreams(bool create) override {
    CDocumentModel* model = control_.GetDocumentModel();
    return model ? model->NumberingLinks(create ? 0 : 1) : nullptr;
  }
  bool GetCaretLocation(CaretLocationRecord& out) override {
    CEditCaret* caret = control_.GetEditCaret();
    // A caret at the main text's start is where a load leaves it anyway.
    if (!caret || !caret->IsLocationSet()) return false;
    out = caret->Location();
    return true;
  }
  void KeepCaretReturnPosition(const CaretLocationRecord& at) override {
    if (CEditCaret* caret = control_.GetEditCaret()) caret->KeepReturnPosition(at);
  }
  std::uint32_t DocumentStateWord() override {
    const std::uint32_t word = control_.GetDocument() ? control_.GetDocument()->GetStateFlags() : 0;
    // A copied fragment takes no mode of its document along (field mode,
    // correction mode, a refused editing would come with a paste).
    return clipboardFragment_ ? word & kFragmentStateBits : word;
  }
  void TakeClipboardFragmentState() { clipboardFragment_ = true; }
  void SetDocumentStateWord(std::uint32_t word) override {
    if (ControlDocument* document = control_.GetDocument()) static_cast<void>(document->SetStateFlags(word));  // the loaded word is taken as it is; the document answers its old one
  }
  bool ViewSettingsChanged() override {
    const CViewSettingsStore* store = control_.GetViewSettingsStore();
    return store && store->HasChanges();
  }
  int SaveViewSettings(std::vector<std::uint8_t>& out, int type, int mode) override {
    CViewSettingsStore* store = control_.GetViewSettingsStore();
    if (!store) return 0;
    const int saved = store->Save(out, type, mode);
    return saved == CViewSettingsStore::kNoMemory ? kDocNoMemory : saved;
  }
  int LoadViewSettings(std::span<const std::uint8_t> content, int version) override {
    CViewSettingsStore* store = control_.GetViewSettingsStore();
    if (!store) return 0;
    const int read = store->Load(content, version);
    return read == CViewSettingsStore::kNoMemory ? kDocNoMemory : read;
  }
  void BeginViewSettingsLoad() override {
    if (CViewSettingsStore* store = control_.GetViewSettingsStore()) store->BeginLoad();
  }
  HRESULT CreateStyleStream(platform::Storage& storage, std::string_view name, StreamPtr* out) override {
    return control_.CreateDocumentStream(storage, name, kStreamCreateMode, 1, out);
  }
  // Taken while the saved range is still listed: a range of the main text
  // takes the settings of the page it starts on.
  void TakeFragmentPageSettings() {
    CEditPublic* edit = control_.GetEditPublic();
    CEditRange* list = edit ? edit->GetRangeList() : nullptr;
    CRangeUnit* range = list && list->Count() == 1 ? list->GetRange(0, true) : nullptr;
    if (!range || range->NormalizedStart().PartNumber() != CTextStoreTable::kMainText) return;
    PageSettingsContext context;
    context.kind = PageSettingsContext::kPage;
    context.page = range->NormalizedStart().page;
    auto settings = std::make_unique<DocumentPageStyleRecord>();
    if (GetPageSettings(control_, context, *settings)) fragmentSettings_ = std::move(settings);
  }
  bool FragmentPageSettings(DocumentPageStyleRecord& out) override {
    if (!fragmentSettings_) return false;
    out = *fragmentSettings_;
    return true;
  }

 private:
  static constexpr std::uint32_t kFragmentStateBits = 0x4;

  CVantorControl& control_;
  std::unique_ptr<DocumentPageStyleRecord> fragmentSettings_;
  bool clipboardFragment_ = false;
};

// The frames of the document in its frame streams; a document without frames writes none.
int SaveDocumentFrames(CDocumentModel& model, platform::Storage& storage, bool extended) {
  CFrameTable* frames = FrameTableOf(model);
  if (!frames) return kDocOk;
  return frames->SaveDocumentFrames(storage, extended) == 1 ? kDocOk : kDocWriteError;
}

int LoadDocumentFrames(CDocumentModel& model, platform::Storage& storage) {
  CFrameTable* frames = FrameTableOf(model);
  if (!frames) return kDocOk;
  return frames->LoadDocumentFrames(storage, true) == 1 ? kDocOk : kDocReadError;
}

// The style formats and page styles of another document with their fonts,
// read aside and merged into the document's table; the copy aside goes
// whatever the outcome.
int ImportDocumentStyles(CVantorControl& control, CDocumentModel& model, platform::Storage& storage, int version) {
  CStyleTable* styles = model.GetStyleTable();
  CStyleFileTable imported(MakeStyleFile);
  if (!styles || imported.Attach(&control, model.GetFontTable(), model.GetTextStoreTable()) != 1) return kDocNoMemory;
  if (imported.ReadDocumentStyles(storage, version) != 1) return kDocUnsupported;
  return imported.MergeInto(*styles) == 1 ? kDocOk : kDocUnsupported;
}

}  // namespace

std::int32_t CVantorControl::LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                                 FormatRequest* /*request*/, bool raw) {
  const std::uint32_t mode = flags & kDocModeMask;
  CDocumentModel* model = GetDocumentModel();
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  ControlStyleHost host(*this);
  int result = kDocUnsupported;
  if (!model || !file) {
    result = kDocNoMemory;
  } else if ((version == 3 || version == 4) && mode == kModeInsert) {
    // An older file goes in through a hidden control of its own, which is not there yet.
    result = kDocUnsupported;
  } else if (version == 3 || version == 4) {
    result = LoadRecordFormat(storage, version, flags);
    // The caret goes where the older file says it stood.
    if (result == kDocOk && mode == kModeOpen) {
      if (CEditCaret* caret = GetEditCaret()) caret->RestoreAfterLoad();
    }
  } else if (version != kNewestVersion && version != kPreviousVersion) {
    result = kDocUnsupported;
  } else if (mode == kModeOpen) {
    if (CFontTable* fonts = model->GetFontTable()) fonts->Clear();
    StyleStreamState& styles = file->StyleStreams();
    MainStreamContext context;
    context.baseName = file->OperationPath();
    result = ReadViewStyles(storage, version, flags, host, styles);
    if (result == kDocOk) result = ReadEditStyles(storage, version, flags, host, styles);
    if (result == kDocOk) result = LoadMainStreams(*model, storage, version, flags, context);
    if (result == kDocOk) result = LoadDocumentFrames(*model, storage);
    // Every text is in by now: the main and footnote texts, the boxes' and the page decorations'.
    if (result == kDocOk && context.indexEntriesDamaged) KeepIndexNumbersAboveTexts(*model);
    if (result == kDocOk && version == kPreviousVersion) result = UpgradeVersion5Texts(*model, storage);
    // A document of the summary-less format keeps no summarizer state to take back.
    if (result == kDocOk) result = LoadSummaryStreams(*this, storage, styles.FormatWord() != kSummaryLessFormatWord);
    // The default font named by the view styles is in the table only now.
    if (result == kDocOk && model->GetStyleTable()) {
      ApplyDocumentDefaultFont(DocumentDefaultFontOf(model->GetStyleTable()->DocumentPageStyle()));
    }
    if (context.referenceFilesUnreadable && document_) document_->SetReferenceFilesUnreadable();
    if (result == kDocOk) result = file->Toolbox().LoadToolbox(storage);
    if (result == kDocOk) {
      // The opened document's macros only: a file without them must not inherit the last one's.
      if (document_) document_->DropMacrosSite();
      ControlMacroHost macros(*this);
      result = file->Macros().LoadDocumentMacros(storage, version, macros);
    }
    // A print job's copy is never saved: it keeps nothing aside.
    if (result == kDocOk && AuxiliaryRole() != kPrintCopyRole) result = file->ForeignElements().CopyAside(storage);
    if (result == kDocOk && AuxiliaryRole() != kPrintCopyRole) {
      for (std::string_view name : context.unreadableStreams) {
        if (result == kDocOk) result = file->ForeignElements().KeepUnreadable(storage, name);
      }
    }
    if (result == kDocOk) result = GetClientDoc() ? GetClientDoc()->LoadWithDocument(storage) : kDocNoMemory;
    if (result == kDocOk) result = LoadSidenotes(storage);
    if (result == kDocOk) result = file->MergeDataName().LoadMergeDataName(storage);
    if (result == kDocOk && document_) {
      // The stream holds only what differs: the rest is the defaults, not the last file's.
      document_->Html() = HtmlSettings{};
      result = LoadHtmlSettings(storage, document_->Html());
    } else if (result == kDocOk) {
      result = kDocReadError;
    }
    if (result == kDocOk) {
      CAlAreas* postcard = document_ ? DocumentOf(*this)->GetAutoLayoutAreasObject(true) : nullptr;
      result = postcard ? postcard->LoadFromStorage(storage) : kDocNoMemory;
    }
    if (result == kDocOk) SetPicturePage(LoadVisualPage(storage, version));
    if (result == kDocOk && (flags & kLayoutCacheFlag)) {
      // Without the cache the layout starts from page 0 as usual.
      if (CALayoutManager* layout = GetLayoutManager()) static_cast<void>(layout->LoadLayoutMarks(storage));
    }
    // The caret returns to where the document's edit styles say it stood.
    if (result == kDocOk) {
      if (CEditCaret* caret = GetEditCaret()) caret->RestoreAfterLoad();
    }
  } else if (mode == kModeImport) {
    StyleStreamState& styles = file->StyleStreams();
    result = ReadStyleStream(storage, version, flags, kStyleStreamImport, host, styles);
    if (result == kDocOk) result = ReadStyleStream(storage, version, flags, kStyleStreamView, host, styles);
    if (result == kDocOk) result = ReadStyleStream(storage, version, flags, kStyleStreamEdit, host, styles);
    if (result == kDocOk) result = ImportDocumentStyles(*this, *model, storage, version);
    if (result == kDocOk) {
      // Laying the document out again renews its fields in the new formats.
      if (CALayoutManager* layout = GetLayoutManager()) static_cast<void>(layout->ResetLayout(0));
      RefreshViews(0);
      if (CEditPublic* edit = GetEditPublic()) {
        edit->RefreshViewState();
        static_cast<void>(edit->RefreshAfterChange(0));  // the view follows; the import stands
      }
    }
  } else if (mode == kModeInsert) {
    CEditPublic* edit = GetEditPublic();
    FragmentCommandRecord record;
    record.source = &storage;
    const std::int32_t command = version == kPreviousVersion ? kInsertOlderDocumentCommand : kInsertDocumentCommand;
    result = !edit ? kDocNoMemory : edit->ExecuteCommand(command, &record) ? kDocOk : record.result;
  }
  return raw ? result : MapDocumentResult(result);
}

// The links of the footnotes whose marks the fragment's text holds, as the
// document keeps them: without them the marks of a loaded fragment reach no
// text. The other links stay behind; no mark leaves no stream.
int SaveFragmentFootnoteLinks(CVantorControl& control, CDocumentModel& model, CTextStore& text,
                              platform::Storage& storage) {
  constexpr std::int32_t kExistingOnly = 1;
  constexpr std::uint16_t kFootnoteMark = 14;
  const auto* links = dynamic_cast<const CFootnoteLinkTable*>(model.FootnoteLinks(kExistingOnly));
  if (!links) return kDocOk;
  std::vector<std::uint16_t> marked;
  const CTextElements elements(&text);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kFootnoteMark); ++pos) {
    char16_t id = 0;
    if (elements.ReadLinkPayload(pos, kFootnoteMark, &id) && links->FindLink(id)) marked.push_back(id);
  }
  if (marked.empty()) return kDocOk;
  // A table of the fragment's own: taking links out of the document's would
  // record their removal in its undo log.
  CFootnoteLinkTable carried;
  carried.BindModel(&model);
  for (const std::uint16_t id : marked) carried.SetLink(id, *links->FindLink(id));
  return carried.WriteLinkStream(storage, &control) == 1 ? kDocOk : kDocWriteError;
}

// The links of the numberings and numbering references the fragment's text
// holds, in a table of its own (the document's would record removals in its
// undo log); without them a loaded fragment's numberings count nothing.
int SaveFragmentNumberingLinks(CVantorControl& control, CDocumentModel& model, CTextStore& text,
                               platform::Storage& storage, int type) {
  constexpr std::int32_t kExistingOnly = 1;
  constexpr std::uint16_t kNumbering = 10;
  constexpr std::uint16_t kNumberingRef = 11;
  const CNumberingLinkTable* links = NumberingLinksOf(model, kExistingOnly);
  if (!links) return kDocOk;
  CNumberingLinkTable carried;
  bool any = false;
  const CTextElements elements(&text);
  for (const std::uint16_t kind : {kNumbering, kNumberingRef}) {
    for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kind); ++pos) {
      char16_t id = 0;
      if (!elements.ReadLinkPayload(pos, kind, &id)) continue;
      if (kind == kNumbering && links->FindLink(id)) {
        carried.SetLink(id, *links->FindLink(id));
        any = true;
      } else if (kind == kNumberingRef && links->FindReference(id)) {
        carried.SetReference(id, *links->FindReference(id));
        any = true;
      }
    }
  }
  if (!any) return kDocOk;
  return carried.WriteLinkStreams(storage, &control, type) == 1 ? kDocOk : kDocWriteError;
}

// The notes whose elements the fragment's text holds, under their numbers,
// which the elements name; the document's other notes stay behind.
int SaveFragmentNotes(CDocumentModel& model, CTextStore& text, platform::Storage& storage, int type) {
  constexpr std::uint16_t kNoteElement = 25;
  CNoteTable* table = model.GetNotes(0);
  if (!table) return kDocOk;
  std::vector<std::int16_t> listed;
  const CTextElements elements(&text);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kNoteElement); ++pos) {
    char16_t payload[2] = {};
    if (elements.ReadElementPayload(pos, payload, 2) >= 1) listed.push_back(static_cast<std::int16_t>(payload[0]));
  }
  if (listed.empty()) return kDocOk;
  return table->SaveListed(storage, listed, type == kPreviousVersion) == CNoteTable::kOk ? kDocOk : kDocWriteError;
}

// The partial save: the one listed range goes through the fragment writer,
// straight into the document's storage.
namespace {

int SaveListedRange(CVantorControl& control, platform::Storage& storage, int type) {
  CEditPublic* edit = control.GetEditPublic();
  CEditRange* list = edit ? edit->GetRangeList() : nullptr;
  CRangeUnit* range = list && list->Count() == 1 ? list->GetRange(0, true) : nullptr;
  CControlCommandWorkers* workers = CommandWorkersOf(control);
  if (!range || !workers) return kDocFragmentRanges;
  const std::int32_t code = workers->SaveRangeToStorage(storage, *range, type);
  static_cast<void>(list->DeleteMarkedRanges(nullptr));  // the count of ranges left is nobody's answer
  if (code == transfer::kDone) return kDocOk;
  if (code == transfer::kMemory) return kDocNoMemory;
  return code == transfer::kWriteFailure ? kDocWriteError : kDocFragmentRanges;
}

}  // namespace

std::int32_t WriteSavedRangeStreams(CVantorControl& control, CTextStore& text, CTextStore* footnotes,
                                    platform::Storage& storage, int version) {
  CDocumentModel* model = control.GetDocumentModel();
  if (!model) return kDocWriteError;
  int result = SaveFragmentStreams(*model, text, footnotes, storage, version, kModeFragment);
  if (result == kDocOk) result = SaveFragmentFootnoteLinks(control, *model, text, storage);
  if (result == kDocOk) result = SaveFragmentNumberingLinks(control, *model, text, storage, version);
  if (result == kDocOk) result = SaveFragmentNotes(*model, text, storage, version);
  return result == kDocOk ? kDocOk : kDocWriteError;
}

std::int32_t WriteFragmentStreams(CVantorControl& control, CTextStore& text, CTextStore* footnotes,
                                  platform::Storage& storage) {
  CDocFile* file = control.GetDocument() ? control.GetDocument()->GetDocFile() : nullptr;
  if (!file) return kDocWriteError;
  int result = WriteSavedRangeStreams(control, text, footnotes, storage, kNewestVersion);
  // The view styles are those of the page the copied range starts on.
  ControlStyleHost host(control);
  host.TakeFragmentPageSettings();
  host.TakeClipboardFragmentState();
  StyleStreamState& styles = file->StyleStreams();
  for (const int kind : {kStyleStreamView, kStyleStreamEdit}) {
    if (result == kDocOk) result = WriteStyleStream(storage, kNewestVersion, kModeFragment, kind, host, styles);
  }
  return result == kDocOk ? kDocOk : kDocWriteError;
}

std::int32_t CVantorControl::SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                                 FormatRequest* request, bool raw) {
  CDocumentModel* model = GetDocumentModel();
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  ControlStyleHost host(*this);
  int result = kDocUnsupported;
  if (!model || !file) {
    result = kDocNoMemory;
  } else if (IsRecordFormatType(type)) {
    result = SaveRecordFormat(storage, type, flags, request);
  } else if ((flags & kDocModeMask) == kModeFragment) {
    if (CEditCaret* caret = GetEditCaret()) caret->EndRange();
    ControlStyleHost fragmentHost(*this);
    fragmentHost.TakeFragmentPageSettings();
    result = SaveListedRange(*this, storage, type);
    if (result == kDocOk) {
      StyleStreamState& styles = file->StyleStreams();
      result = WriteStyleStream(storage, type, flags, kStyleStreamView, fragmentHost, styles);
      if (result == kDocOk) result = WriteStyleStream(storage, type, flags, kStyleStreamEdit, fragmentHost, styles);
    }
  } else {
    StyleStreamState& styles = file->StyleStreams();
    MainStreamContext context;
    context.baseName = file->OperationPath();
    // Only a control that holds the document for the user has views to keep.
    result = kDocOk;
    if (AuxiliaryRole() == 0) {
      result = WriteStyleStream(storage, type, flags, kStyleStreamView, host, styles);
      if (result == kDocOk) result = WriteStyleStream(storage, type, flags, kStyleStreamEdit, host, styles);
    }
    if (result == kDocOk) result = SaveMainStreams(*model, storage, type, flags, context);
    if (result == kDocOk) result = SaveDocumentFrames(*model, storage, type != kPreviousVersion);
    if (result == kDocOk) result = SaveSummaryStreams(*this, storage);
    if (result == kDocOk) result = file->Toolbox().SaveToolbox(storage);
    if (result == kDocOk) {
      ControlMacroHost macros(*this);
      result = file->Macros().SaveDocumentMacros(storage, type, macros);
    }
    if (result == kDocOk) result = file->ForeignElements().WriteBack(storage, flags);
    if (result == kDocOk && clientDoc_) result = clientDoc_->SaveWithDocument(storage);
    if (result == kDocOk) result = SaveSidenotes(storage);
    if (result == kDocOk) result = file->MergeDataName().SaveMergeDataName(storage);
    if (result == kDocOk) result = document_ ? SaveHtmlSettings(storage, document_->Html()) : kDocReadError;
    if (result == kDocOk) {
      CAlAreas* postcard = document_ ? DocumentOf(*this)->GetAutoLayoutAreasObject(true) : nullptr;
      result = postcard ? postcard->WriteStream(storage) : kDocNoMemory;
    }
    if (result == kDocOk && type != kPreviousVersion && type != kNoPictureType) {
      ControlPagePictures pictures(*this);
      std::int32_t page = 0;
      result = SaveVisualList(storage, VisualListSaveOf(*this, flags, request), pictures, page);
      if (result == kDocOk && page != 0) SetPicturePage(page);
    }
    if (result == kDocOk && type == kNewestVersion) {
      // The cache only saves time on the next load; the document is saved without it.
      if (CALayoutManager* layout = GetLayoutManager()) static_cast<void>(layout->SaveLayoutMarks(storage));
    }
  }
  return raw ? result : MapDocumentResult(NormalizeSaveResult(result));
}

void CVantorControl::ReportOutOfMemory() { ReportError(kOutOfMemoryMessage); }

}  // namespace mavo::ovmavo
