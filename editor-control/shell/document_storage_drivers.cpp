// The control's load and save drivers: a whole document through a storage,
// handed to each stream owner in the fixed order.

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/document_main_streams.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo {
namespace {

// Modes are compared after masking with kFlagModeMask, so other flag bits do not matter.
constexpr std::uint32_t kModeOpen = 0;
constexpr std::uint32_t kModeFragment = 8;
constexpr int kNewestVersion = 6;
constexpr int kFirstNamedStreamVersion = 5;

// Saving refuses these types, and they end as kDocUnsupported.
bool IsRecordFormatType(int type) { return type == 3 || type == 4 || type == 8 || type == 9; }

constexpr std::int32_t kOutOfMemoryMessage = 0x0101000A;

}  // namespace

std::int32_t CVantorControl::LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                                 FormatRequest* /*request*/, bool raw) {
  // The result starts as unsupported and changes only if a branch takes the call: version 5 in
  // open mode is read, while version 4, or version 5 in fragment mode, leaves the model untouched.
  const std::uint32_t mode = flags & CDocFile::kFlagModeMask;
  CDocumentModel* model = GetDocumentModel();
  int result = kDocUnsupported;
  if (!model) {
    result = kDocNoMemory;
  } else if (version >= kFirstNamedStreamVersion && version <= kNewestVersion && mode == kModeOpen) {
    // The old fonts go before the streams are read, so that the loaded ones do not mix with them.
    // A refused version or mode does not get this far.
    if (CFontTable* fonts = model->GetFontTable()) fonts->Clear();
    CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
    // Without a document or its file the path is empty, and the load still runs.
    MainStreamContext context{file ? std::u16string_view(file->OperationPath()) : std::u16string_view{}};
    result = LoadMainStreams(*model, storage, version, flags, context);
    // The context also carries an answer back. It is passed on whatever the result was, so a
    // failed load can set the mark too.
    if (context.referenceFilesUnreadable && document_) document_->SetReferenceFilesUnreadable();
  }
  // The tagged-record versions, the insert and the page-layout import are not read here yet.
  return raw ? result : MapDocumentResult(result);
}

std::int32_t CVantorControl::SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                                 FormatRequest* /*request*/, bool raw) {
  CDocumentModel* model = GetDocumentModel();
  int result = kDocUnsupported;
  if (!model) {
    result = kDocNoMemory;
  } else if (!IsRecordFormatType(type) && (flags & CDocFile::kFlagModeMask) != kModeFragment) {
    CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
    MainStreamContext context{file ? std::u16string_view(file->OperationPath()) : std::u16string_view{}};
    result = SaveMainStreams(*model, storage, type, flags, context);
  }
  // A raw caller gets the stream code as it is; others get it normalized for saving first and then
  // mapped, a step that loading does not have.
  return raw ? result : MapDocumentResult(NormalizeSaveResult(result));
}

void CVantorControl::ReportOutOfMemory() { ReportError(kOutOfMemoryMessage); }

}  // namespace mavo::ovmavo
