/*
 * Gives fuzz targets a working editor control and the document round trip to run on it. An Editor
 * owns one control in a frame window, and the free functions work on the control they are handed:
 * text goes in before the final paragraph end, is read back without it, and a save lands in a
 * compound file held in memory. ReadSaveAndReload chains these steps and loads the result into a
 * second Editor. Results that have to hold go through Require, while a failed save comes back as
 * null. SampleDocument builds its document the same way but saves through the document file, not
 * the control.
 */
#include "fuzz/fuzz_editor.h"

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/face/ov_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "fuzz/fuzz_support.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/window/window_system.h"

namespace mavo::fuzzing {

using namespace platform;

namespace {
// Mode for newly created files. Reopening an image uses the same flags without STGM_CREATE, which
// would start an empty file in place of the saved one.
constexpr std::uint32_t kMemoryMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
}  // namespace

// The order matters: the window class has to be registered before CreateWindow can name it, and
// the frame has to exist before the control's window is put inside it.
Editor::Editor() {
  ResetWindowSystemForTests();
  RegisterWindowClass("Frame", &DefWindowProc);
  CreateWindowParams p;
  p.className = "Frame";
  p.rect = {0, 0, 800, 600};
  p.style = WS_VISIBLE;
  const HWND frame = CreateWindow(p);
  control_ = ovmavo::NewVantorControl();
  control_->CreateControlWindow(frame, {0, 0, 400, 300});
  // SaveDocument depends on this being on.
  control_->SetPersistEnabled(true);
}

Editor::~Editor() {
  // The reference taken from NewVantorControl is given back while the window system that holds its
  // window is still up; only then is that system reset.
  control_->Release();
  ResetWindowSystemForTests();
}

namespace {
ovmavo::CTextStore* MainTextStore(ovmavo::CVantorControl& control) {
  ovmavo::CTextStore* main = nullptr;
  ovmavo::CTextStoreTable* stores = control.GetTextStoreTable();
  // FindStore fills main through its reference argument, so the result counts only when the call
  // succeeds; otherwise callers get null.
  return stores && stores->FindStore(ovmavo::CTextStoreTable::kMainText, main) ? main : nullptr;
}
}  // namespace

void TypeAtEnd(ovmavo::CVantorControl& control, std::u16string_view text) {
  ovmavo::CTextStore* main = MainTextStore(control);
  Require(main != nullptr, "a new control has no main text");
  const auto n = static_cast<std::int32_t>(text.size());
  // Count() includes the final paragraph end, so Count() - 1 is the place just before it. With 10
  // units in the store the text goes in at 9 and the paragraph end stays last.
  Require(main->InsertUnitsDefault(main->Count() - 1, n, text.data()) == n, "typed text does not go in");
  // The text went straight into the store, so the control is told of the change here.
  control.MarkModified();
}

std::u16string MainTextOf(ovmavo::CVantorControl& control) {
  ovmavo::CTextStore* main = MainTextStore(control);
  // A count of 1 is just the paragraph end: it passes this test and gives an empty string by way
  // of a read of 0 units.
  if (!main || main->Count() < 1) return {};
  std::u16string out(static_cast<std::size_t>(main->Count() - 1), u'\0');
  Require(main->ReadUnits(0, main->Count() - 1, out.data()) == main->Count() - 1, "a loaded main text does not read");
  return out;
}

std::shared_ptr<Storage> SaveDocument(ovmavo::CVantorControl& control) {
  std::shared_ptr<Storage> saved;
  // The control is asked to save only once the storage exists, and a failure of either step looks
  // the same to the caller.
  if (Failed(CreateMemoryCompoundFile(kMemoryMode, &saved)) || Failed(control.Save(saved, false))) return nullptr;
  return saved;
}

void ReadSaveAndReload(ovmavo::CVantorControl& control) {
  static_cast<void>(MainTextOf(control));  // reading it all is the check
  std::shared_ptr<Storage> saved = SaveDocument(control);
  // Input that loaded may still be refused by the save, which ends the check quietly. Once a save
  // succeeds, every later step has to succeed too.
  if (!saved) return;
  std::vector<std::uint8_t> bytes;
  Require(Succeeded(SaveToBytes(*saved, &bytes)), "a saved document has no file image");
  std::shared_ptr<Storage> reopened;
  // Opening a copy from the bytes makes the reload go through the file image and not through the
  // storage object still in memory.
  Require(Succeeded(OpenMemoryCompoundFile(bytes, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &reopened)),
          "a saved document's file does not open");
  Editor again;
  Require(Succeeded(again->Load(reopened)), "a saved document does not load");
}

// Puts something into the side tables a saved document carries, so that
// their streams are written: fonts, a style format, a mark, a named range, a
// note, a grouping file name, merge data, a page reference in a format of
// its own and two index entries.
void FillSideTables(ovmavo::CDocumentModel& model) {
  std::int16_t font = -1;
  // Fills in the font number that the style record below refers to, so it has to come before the
  // style.
  Require(model.GetFontTable()->FindOrRegisterBySpec(font, u"ＭＳ ゴシック,標準"), "the sample's font does not register");
  auto style = std::make_unique<ovmavo::CStyleEntry>();
  style->key = 1;
  style->record.KanaFont = static_cast<std::uint16_t>(font);
  model.GetStyleTable()->AppendLoadedStyleFormat(std::move(style));
  // The saved streams show what went in; the seeds are looked at.
  if (auto* marks = model.GetMarkTags(1)) static_cast<void>(marks->AddOrMove(0, 3, u"しおり"));
  if (auto* ranges = model.GetNamedRanges(1)) static_cast<void>(ranges->AddName(u"範囲", true));
  if (auto* notes = model.GetNotes(1)) {
    const int note = notes->AddNote(u"付箋");
    if (note >= 0) static_cast<void>(notes->SetText(static_cast<std::int16_t>(note), u"メモの本文"));
  }
  if (auto* names = model.GetGroupingFileNames(1)) {
    std::uint16_t id = 0;
    Require(names->AddName(u"/data/chapter1.omd", ovmavo::CGroupingFileNameTable::kRootId, id),
            "the sample's grouping name does not go in");
  }
  if (auto* merge = model.GetMergeData(1)) {
    merge->SetSource(u"/data/list.csv", u"", ovmavo::CMergeDataTable::kNamesUnknown);
    Require(merge->SetFieldCount(2), "the sample's merge data does not go in");
  }
  if (auto* refs = model.GetPageRefLinks(0)) {
    // The format is set first; if that fails, no link is added.
    Require(refs->SetFormat(u"%頁") && refs->AddLink(0, 1) == 1, "the sample's page reference does not go in");
  }
  if (auto* pieces = dynamic_cast<ovmavo::CKeisenManager*>(model.GetKeisenStore()); pieces && pieces->EnsureStore()) {
    ovmavo::CKeisenPiece brace;
    brace.SetType(ovmavo::CKeisenPiece::kBrace);
    brace.start = {4, 1, 3};
    brace.end = {20, 2, 3};
    brace.startMark = ovmavo::CKeisenPiece::kTipPlaced;
    brace.endMark = 1;
    brace.tipOffset = 8;
    // The line has to be in at place 0 before the brace can follow at place 1, and the && keeps
    // that order.
    Require(pieces->InsertPiece(0, ovmavo::CKeisenPiece::DrawnLine({2, 1, 9}, {18, 2, 1}, 1, 1)) == 1 &&
                pieces->InsertPiece(1, brace) == 1,
            "the sample's free line and brace do not go in");
  }
  if (auto* index = model.GetPageIndexLinks(0)) {
    for (const char16_t* word : {u"索引語", u"下位の語"}) {
      ovmavo::IndexEntry entry;
      entry.number = index->NextEntryNumber();
      entry.word = word;
      entry.reading = u"さくいん";
      // The number is asked for anew after each AddEntry, so the first word is entry 1 and stays
      // at the top, while the second gets number 2 and parent 1.
      if (entry.number > 1) entry.parent = 1;
      Require(index->AddEntry(entry) != ovmavo::kNoIndexEntry, "the sample's index entry does not go in");
    }
  }
}

std::shared_ptr<Storage> SampleDocument() {
  Editor editor;
  TypeAtEnd(*editor, u"本文の一行目、ｶﾀｶﾅ and ASCII.\r二行目\t（タブの後）");
  if (ovmavo::CDocumentModel* model = editor->GetDocumentModel()) FillSideTables(*model);
  ovmavo::CDocFile* file = editor->GetDocument() ? editor->GetDocument()->GetDocFile() : nullptr;
  std::shared_ptr<Storage> saved;
  // The class goes on last, once the streams are written. A storage that lacks either is not
  // handed out.
  if (!file || Failed(CreateMemoryCompoundFile(kMemoryMode, &saved)) || !file->SaveToStorage(*saved) ||
      Failed(saved->SetClass(ovmavo::kDocumentClassId))) {
    return nullptr;
  }
  return saved;
}

}  // namespace mavo::fuzzing
