// The RTF import: any bytes read as an RTF document into a new fragment. The
// import answers one of its codes; a success leaves a text that loads back
// and ends with its end unit, a failure leaves no text stream. The notes,
// when there are any, load too, one headed text and one link for every mark.

#include <cstdint>
#include <memory>

#include "editor-control/converters/rtf_import.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "fuzz/fuzz_support.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

// The store of a text stream; false when it does not load.
bool LoadStore(platform::Stream& text, CTextStore& store) {
  CChunkedStream chunked;
  return chunked.Open(&text, true, CChunkedStream::kReadOnly) && store.LoadFromStream(chunked, 0);
}

// The elements of the type in the store, those of the id aside.
int CountElements(CTextStore& store, std::uint16_t type, int leaveOut = -1) {
  const CTextElements elements(&store);
  int count = 0;
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, type);) {
    char16_t id = 0;
    if (!elements.ReadLinkPayload(pos, type, &id) || id != leaveOut) ++count;
    pos += std::max<std::int32_t>(elements.GetElementHeaderLength(pos), 1);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<platform::Stream> source;
  std::shared_ptr<platform::Storage> target;
  if (platform::Failed(platform::CreateMemoryStream(&source)) ||
      platform::Failed(source->Write(data, static_cast<std::uint32_t>(size))) ||
      platform::Failed(source->Seek(0, platform::SeekOrigin::Set)) ||
      platform::Failed(platform::CreateMemoryCompoundFile(kMode, &target))) {
    return 0;
  }
  const std::int32_t result = ImportRtf(*source, *target);
  fuzzing::Require(result == kRtfImported || result == kRtfWriteFailure || result == kRtfMemory ||
                       result == kRtfUnreadable,
                   "the import answered a code it does not have");
  std::shared_ptr<platform::Stream> text;
  const bool hasText = platform::Succeeded(target->OpenStream(u"DocumentText", kRead, &text)) && text;
  if (result != kRtfImported) {
    fuzzing::Require(!hasText || result == kRtfWriteFailure, "a failed import left its text behind");
    return 0;
  }
  fuzzing::Require(hasText, "a successful import wrote no text");
  CTextStore store(nullptr, 0, false);
  fuzzing::Require(LoadStore(*text, store), "the imported text does not load");
  fuzzing::Require(store.Count() >= 1 && store.GetUnit(store.Count() - 1) == kEndUnit,
                   "the imported text does not end with its end unit");
  std::shared_ptr<platform::Stream> notesStream;
  if (platform::Failed(target->OpenStream(u"Footnote", kRead, &notesStream)) || !notesStream) {
    fuzzing::Require(CountElements(store, element_type::kFootnoteMark) == 0, "marks without their notes");
    return 0;
  }
  CTextStore notes(nullptr, 0, false);
  fuzzing::Require(LoadStore(*notesStream, notes), "the imported notes do not load");
  fuzzing::Require(notes.Count() >= 1 && notes.GetUnit(notes.Count() - 1) == kEndUnit,
                   "the imported notes do not end with their end unit");
  const int marks = CountElements(store, element_type::kFootnoteMark);
  fuzzing::Require(marks == CountElements(notes, element_type::kFootnoteText, kFootnoteTextsEndId),
                   "a mark without its note or a note without its mark");
  CFootnoteLinkTable links;
  fuzzing::Require(links.ReadLinkStream(*target) == 1 && links.NoteCount() == marks,
                   "the notes' links do not load, or are not one a mark");
  return 0;
}
