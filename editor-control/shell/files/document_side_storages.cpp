// What the control itself keeps in a document file beside the model's
// streams: the sidenote blocks, the page picture and the macro site.

#include <new>

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/side_streams.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/shell/core/control_side_storages.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/view_hosts/fragment_rendering.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/graphics/picture_descriptor.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

// Loading, saving and removal share this name; files already written are found by it.
constexpr char kSidenoteName[] = "Prism-Sidenote";
constexpr int kStreamOption = 1;
constexpr int kPrintCopyRole = 4;

}  // namespace

// Answers kDocOk or 0. A file without the stream counts as success with empty blocks, while other
// failures to open it give 0.
int CVantorControl::LoadSidenotes(platform::Storage& storage) {
  // The opened document's blocks only: a file without them must not inherit the last one's.
  dataBlocks_.Clear();
  StreamPtr stream;
  if (const HRESULT hr = StorageOpenStream(storage, kSidenoteName, kStreamOpenMode, &stream); platform::Failed(hr)) {
    return hr == platform::STG_E_FILENOTFOUND ? kDocOk : 0;
  }
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly)) return 0;
  // The chunks are read in the order SaveSidenotes writes them, and a failure of the first skips
  // the second.
  const bool read = dataBlocks_.LoadChunk(chunked, kDataBlockZado) == CControlDataBlocks::kChunkOk &&
                    dataBlocks_.LoadChunk(chunked, kDataBlockCell) == CControlDataBlocks::kChunkOk;
  // Nothing was written through it: closing a reader cannot lose anything.
  static_cast<void>(chunked.Close(false));
  return read ? kDocOk : 0;
}

int CVantorControl::SaveSidenotes(platform::Storage& storage) {
  // A negative length marks a block that is not there. Only when both are absent is the stream
  // removed, so that the next load finds none and starts empty; lengths of 0 and -1 still write a
  // stream.
  if (dataBlocks_.LengthOf(kDataBlockZado) < 0 && dataBlocks_.LengthOf(kDataBlockCell) < 0) {
    return RemoveOldStream(storage, kSidenoteName) ? kDocOk : kDocWriteError;
  }
  StreamPtr stream;
  if (platform::Failed(CreateDocumentStream(storage, kSidenoteName, kStreamCreateMode, kStreamOption, &stream))) {
    return kDocCannotCreate;
  }
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), false, CChunkedStream::kWritable)) return kDocCannotCreate;
  int result = dataBlocks_.SaveChunk(chunked, kDataBlockZado);
  if (result == kDocOk) result = dataBlocks_.SaveChunk(chunked, kDataBlockCell);
  // Close is told whether both chunks were written. Its own failure is reported only when they
  // were, so an earlier error is not overwritten.
  const bool closed = chunked.Close(result == kDocOk);
  if (result == kDocOk && !closed) result = kDocUnsupported;
  return result;
}

bool CVantorControl::GetPagePicture(std::int32_t page, PagePicture& out) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  // Pages count from 1 here and from 0 in DrawPagePixels: page 1 draws index 0, and page 0 is
  // refused before drawing.
  if (page < 1 || !DrawPagePixels(*this, page - 1, width, height, pixels)) return false;
  // A true-colour picture uses no palette, so entries left from an earlier use of the same
  // structure are dropped.
  out.palette.clear();
  return platform::MakeTrueColourPicture(width, height, pixels, out.descriptor, out.pixels);
}

// Both conditions must hold: a control in the print-copy role runs no macros even when they are
// enabled.
bool ControlMacroHost::MacrosAllowed() {
  return control_.AuxiliaryRole() != kPrintCopyRole && control_.MacrosEnabled();
}

MacroSiteAccess* ControlMacroHost::MacroSite(bool create) {
  ControlDocument* document = control_.GetDocument();
  return document ? document->DocumentMacroSite(create) : nullptr;
}

std::int32_t ControlMacroHost::Inquire(std::int32_t message, std::int32_t buttons) {
  return control_.InquireInstruction(message, buttons);
}

bool ControlPagePictures::GetPagePicture(std::int32_t page, PagePicture& out) {
  return control_.GetPagePicture(page, out);
}

// Gathers the page and file state for saving the page picture. Without a request the requested
// page is 0, and without a document file the save does not count as going into the current file.
VisualListSave VisualListSaveOf(CVantorControl& control, std::uint32_t flags, const FormatRequest* request) {
  const ControlDocument* document = control.GetDocument();
  const CDocFile* file = document ? document->GetDocFile() : nullptr;
  VisualListSave save;
  save.intoCurrentFile = file && file->IsSavingIntoCurrent();
  save.flags = flags;
  save.currentPage = control.PicturePage();
  save.requestedPage = request ? request->option2 : 0;
  return save;
}

}  // namespace mavo::ovmavo
