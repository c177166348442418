#pragma once
// A style stream of a document, fragment or style file opened as a chunked
// stream, and the undo suppression its readers run under.

#include <string_view>

#include "editor-control/attributes/style_streams.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

// A style stream opened as a chunked stream; closes (without writing back)
// whatever is still open when it goes.
class StyleStream {
 public:
  static constexpr int kDocumentOption = 1;
  static constexpr int kFragmentOption = 0;

  ~StyleStream() {
    if (open_) static_cast<void>(chunked.Close(false));  // read only or already failing: nothing to write back
  }
  // -1 when the stream cannot be made, -3 when it cannot be opened for writing.
  [[nodiscard]] int Create(TextStoreOwner* control, platform::Storage& storage, std::string_view name) {
    // A fragment's streams are plain storage streams; a document's are made
    // through its stream table.
    const HRESULT hr = control ? control->CreateDocumentStream(storage, name, kStreamCreateMode, kDocumentOption, &stream_)
                               : CreateStorageStream(storage, name, kStreamCreateMode, kFragmentOption, &stream_);
    if (platform::Failed(hr) || !stream_) return style_streams::kCannotCreate;
    open_ = chunked.Open(stream_.get(), false, CChunkedStream::kWritable);
    return open_ ? style_streams::kOk : style_streams::kWriteFailed;
  }
  // false when absent; damaged tells a stream that is there but unreadable.
  [[nodiscard]] bool OpenForRead(platform::Storage& storage, std::string_view name, bool& damaged) {
    damaged = false;
    if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &stream_)) || !stream_) return false;
    open_ = chunked.Open(stream_.get(), true, CChunkedStream::kReadOnly);
    damaged = !open_;
    return open_;
  }
  [[nodiscard]] bool Commit() {
    open_ = false;
    return chunked.Close(true);
  }
  // Lets go of the storage stream, so that it can be removed.
  void Release() { stream_.reset(); }

  CChunkedStream chunked;

 private:
  StreamPtr stream_;
  bool open_ = false;
};

// Loading is no edit: the adds write no undo and leave the document unmodified.
class UndoOff {
 public:
  explicit UndoOff(CUndoManager* log) : log_(log) {
    if (log_) log_->EnableUndoStorage(false);
  }
  ~UndoOff() {
    if (log_) log_->EnableUndoStorage(true);
  }
  UndoOff(const UndoOff&) = delete;
  UndoOff& operator=(const UndoOff&) = delete;

 private:
  CUndoManager* log_;
};

}  // namespace mavo::ovmavo
