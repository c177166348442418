// The load and save drivers of the tagged-record formats: the codec run in
// its fixed order between the storage and the document.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_frame_target.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/files/control_old_document_side.h"
#include "editor-control/shell/core/control_side_storages.h"
#include "editor-control/shell/core/vantor_control.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kModeMask = 0xF;
constexpr std::uint32_t kModeOpen = 0;
constexpr std::uint32_t kModeInsert = 2;
constexpr std::uint32_t kModeLayout = 3;
constexpr std::uint32_t kModeFragment = 8;
constexpr int kNotSupported = oldformat::kCodecUnsupported;
// The save types whose file carries the page picture.
constexpr int kPictureType = 4;
constexpr int kPictureTemplateType = 9;

// The old bodies and footnotes between the codec's body holders and the
// document's text stores.
int ReadRecordBody(oldformat::CRecordCodec& codec, CDocumentModel& model) {
  oldformat::COldLineComposer lines;
  return oldformat::LoadOldFormatBody(codec, model, lines);
}

constexpr std::u16string_view kUnkeptCaption = u"保存";
constexpr std::u16string_view kUnkeptText = u"この形式で保存できない文字を空白にしました: ";

// The characters a save could not keep, in words: "2 x U+00E9 é, 1 x U+20BB7 𠮷".
std::u16string DescribeUnkept(const std::map<char32_t, std::size_t>& unkept) {
  std::u16string words(kUnkeptText);
  bool first = true;
  for (const auto& [c, count] : unkept) {
    char code[32];
    std::snprintf(code, sizeof code, "%s%zu x U+%04X ", first ? "" : ", ", count, static_cast<unsigned>(c));
    words += platform::Utf8ToUtf16(code);
    if (c >= 0x10000) {
      words += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      words += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      words += static_cast<char16_t>(c);
    }
    first = false;
  }
  return words;
}

}  // namespace

int CVantorControl::LoadRecordFormat(platform::Storage& storage, int version, std::uint32_t flags) {
  const std::uint32_t mode = flags & kModeMask;
  if (mode != kModeOpen && mode != kModeInsert && mode != kModeLayout) return kNotSupported;
  CDocumentModel* model = GetDocumentModel();
  if (!model) return oldformat::kCodecNoMemory;
  CControlOldDocumentSide side(*this);
  oldformat::CRecordCodec codec(model);
  codec.SetDocumentSide(&side);
  codec.SetOperation(oldformat::CRecordCodec::kMainDocument, &storage, version, flags, oldformat::CRecordCodec::kLoad);
  if (mode == kModeLayout) {
    int result = codec.ReadInsertSettings();
    if (result == oldformat::kCodecOk) result = codec.ReadInsertTables();
    if (result == oldformat::kCodecOk) result = codec.ApplyLoadedTables();
    if (result != oldformat::kCodecOk) return result;
    // The document is laid out again in the layout it took.
    if (CALayoutManager* layout = GetLayoutManager()) static_cast<void>(layout->ResetLayout(0));
    RefreshViews(0);
    if (CEditPublic* edit = GetEditPublic()) {
      edit->RefreshViewState();
      static_cast<void>(edit->RefreshAfterChange(0));  // the view follows; the layout stands
    }
    return oldformat::kCodecOk;
  }
  // The figures the document's own texts bring are numbered for the whole
  // load; the side lets the table go on every path.
  if (!side.BeginFigureNumbering()) return oldformat::kCodecNoMemory;
  int result = codec.ReadStreams();
  if (CDocFile* file = document_ ? document_->GetDocFile() : nullptr) {
    // The opened document's macros only: a file without them must not inherit the last one's.
    if (result == oldformat::kCodecOk && mode == kModeOpen) document_->DropMacrosSite();
    ControlMacroHost macros(*this);
    if (result == oldformat::kCodecOk) result = file->Toolbox().ConvertOldToolbox(codec, storage);
    if (result == oldformat::kCodecOk) result = file->Macros().LoadOldMacros(codec, storage, macros);
    if (result == oldformat::kCodecOk) result = file->MergeDataName().LoadOldMergeDataName(codec, storage);
  }
  if (result == oldformat::kCodecOk) result = codec.ApplyLoadedTables();
  // The body brings the box chains' texts after the main and footnote texts.
  if (result == oldformat::kCodecOk) result = ReadRecordBody(codec, *model);
  side.EndFigureNumbering();
  return result;
}

int CVantorControl::SaveRecordFormat(platform::Storage& storage, int type, std::uint32_t flags,
                                     FormatRequest* request) {
  if ((flags & kModeMask) == kModeFragment) return kNotSupported;
  CDocumentModel* model = GetDocumentModel();
  if (!model) return oldformat::kCodecNoMemory;
  CControlOldDocumentSide side(*this);
  oldformat::CRecordCodec codec(model);
  codec.SetDocumentSide(&side);
  codec.SetOperation(oldformat::CRecordCodec::kMainDocument, &storage, type, flags, oldformat::CRecordCodec::kSave);
  int result = codec.PrepareSave();
  // One entry per frame slot: the frames the bodies carry get their records there.
  oldformat::OldFrameTarget* frames = side.Frames();
  if (result == oldformat::kCodecOk) {
    result = codec.ResetFrameMap(static_cast<std::size_t>(frames ? std::max(frames->FrameCount(), 0) : 0));
  }
  if (result == oldformat::kCodecOk && !side.BeginFigureNumbering()) result = oldformat::kCodecNoMemory;
  if (result == oldformat::kCodecOk) result = oldformat::SaveOldFormatBody(codec, *model);
  side.EndFigureNumbering();
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  if (!file) return result;
  ControlMacroHost macros(*this);
  if (result == oldformat::kCodecOk) result = file->Toolbox().WriteOldToolbox(codec, storage);
  if (result == oldformat::kCodecOk) {
    result = file->Macros().SaveOldMacros(codec, storage, request ? request->option4 : 0, macros);
  }
  if (result == oldformat::kCodecOk) result = file->MergeDataName().SaveOldMergeDataName(codec, storage);
  if (result == oldformat::kCodecOk && (type == kPictureType || type == kPictureTemplateType)) {
    ControlPagePictures pictures(*this);
    std::int32_t page = 0;
    result = SaveOldVisualList(codec, storage, VisualListSaveOf(*this, flags, request), pictures, page);
    if (result == oldformat::kCodecOk && page != 0) SetPicturePage(page);
  }
  // The save stands; the user is told what it could not keep.
  if (result == oldformat::kCodecOk && !codec.UnkeptCharacters().empty()) {
    platform::MessageBox(window_, DescribeUnkept(codec.UnkeptCharacters()), kUnkeptCaption,
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
  }
  return result;
}

}  // namespace mavo::ovmavo
