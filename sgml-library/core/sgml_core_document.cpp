// The library object's road of an SGML document: the declaration taken out
// of the text, the text parsed in chunks, the parse's errors collected, the
// editor text built from the tree, written back as SGML through the
// document's stream, a new document from the DSF's initial lines, and the
// mapping of error offsets in the written text to editor positions.

#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "sgml-library/core/document_report_part.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-library/elements/doctype_declaration.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using platform::HGLOBAL;

namespace {

constexpr std::int32_t kFailed = kLibraryFailed;
constexpr std::int32_t kTooLarge = -6;
// The same -3 means different things by method: LoadTemplate answers it when no palette can be
// made, SplitDoctypeHead and GetFileDoctype when the declaration gives no usable head.
constexpr std::int32_t kNoPalette = -3;
constexpr std::int32_t kNoHead = -3;
constexpr std::int32_t kNoFile = -2;
constexpr std::int32_t kLoadFailed = 0x01010838;
constexpr std::int32_t kSaveFailed = 0x01010867;
// The marks are named as a little-endian read sees them: bytes FF FE read as 0xFEFF and mean
// little-endian text, bytes FE FF read as 0xFFFE and mean every unit must be swapped.
constexpr std::uint16_t kMark = 0xFEFF;
constexpr std::uint16_t kSwappedMark = 0xFFFE;
constexpr std::uint64_t kLargest = 0xFFFFFFFFull;
constexpr std::int32_t kCharsetAnsi = 1;
constexpr std::int32_t kCharsetWide = 2;
constexpr std::int32_t kStreamRead = 1;
constexpr std::int32_t kStreamWrite = 2;
constexpr std::int16_t kKindFixedForm = 3;
constexpr std::int32_t kChunk = 256;
constexpr std::uint16_t kFieldComment = 45;
constexpr std::int32_t kCommentMarkup = 7;  // "<!--" and "-->"
constexpr std::int32_t kPayloadUnit = 8;
constexpr char16_t kLineFeedUnit = 10;
constexpr char16_t kParagraphEndUnit = 16;
constexpr char16_t kPageControlKind = 32;
// A subset of entity declarations alone declares no element, which the
// parser would refuse as a DTD; the element only carries them.
constexpr char16_t kSubsetCarrier[] = u"\n<!ELEMENT mavo-subset - - EMPTY>\n";

// A short write counts as a failure even when the stream answers S_OK, so callers need only the
// one result.
bool WriteAll(platform::Stream& stream, const void* data, std::size_t bytes) {
  std::uint32_t written = 0;
  return stream.Write(data, static_cast<std::uint32_t>(bytes), &written) == platform::S_OK && written == bytes;
}

// Units go out low byte first whatever the machine's order, so 0x0041 is written as 41 00. Empty
// text succeeds without touching the stream.
bool WriteUnits(platform::Stream& stream, std::u16string_view units) {
  std::vector<std::uint8_t> bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) platform::PutLe16(&bytes[2 * i], units[i]);
  return bytes.empty() || WriteAll(stream, bytes.data(), bytes.size());
}

bool IsMark(std::uint16_t u) { return u == kMark || u == kSwappedMark; }

}  // namespace

// ---- Formatter and declaration --------------------------------------------------------------

CSGMLFormatter* CSGMLCore::Formatter() {
  // Made once and kept; after the library has ended no new one is made, so callers must expect
  // null.
  if (!formatter_ && !ended_) formatter_.reset(new (std::nothrow) CSGMLFormatter(*this));
  return formatter_.get();
}

const char16_t* CSGMLCore::FormatterDocumentName() {
  if (ended_ || !dsf_) return nullptr;
  // With a host attached, the DSF's name is given only in tag editing; without a host the loaded
  // DSF alone decides.
  if (fullHost_ && (fullHost_->GetSGMLMode() & kModeKindMask) != kKindTag) return nullptr;
  return dsf_->Name();
}

bool CSGMLCore::WriteDoctypeTo(std::u16string& out) {
  // No declaration is not a failure: nothing is appended and the answer is still true. Otherwise
  // the pieces are added behind whatever the caller's string already holds.
  if (!doctype_) return true;
  return doctype_->WriteDeclaration(
      [&out](std::u16string_view piece) {
        out += piece;
        return true;
      },
      this);
}

// Works in place with a read index r and a write index w. The first two runs of white space each
// become one NUL, then a quoted identifier is copied without its quotes. For example, book PUBLIC
// "-//X//EN" becomes book, NUL, PUBLIC, NUL, -//X//EN, NUL. Whatever follows the closing quote is
// dropped.
std::int32_t CSGMLCore::SplitDoctypeHead(char16_t* text) {
  if (!text) return kNoHead;
  auto white = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; };
  std::size_t r = 0, w = 0;
  for (int runs = 0; runs < 2;) {
    // The text ended before two runs of white space were seen. The parts found so far are still
    // terminated, so a caller may use them despite the -3.
    if (text[r] == 0) {
      text[w] = 0;
      return kNoHead;
    }
    // The run is skipped before the NUL is written, because w can equal r here and the NUL would
    // overwrite the character still being tested. As w never passes r, the copy never destroys
    // unread text. U+3000, the ideographic space, also separates.
    if (white(text[r])) {
      while (white(text[r])) ++r;
      text[w++] = 0;
      ++runs;
    } else {
      text[w++] = text[r++];
    }
  }
  const char16_t quote = text[r];
  // An identifier that is unquoted or empty between its quotes is left as an empty string, and the
  // result is still 0.
  if ((quote == u'"' || quote == u'\'') && text[r + 1] != quote) {
    for (++r; text[r] && text[r] != quote;) text[w++] = text[r++];
  }
  text[w] = 0;
  return 0;
}

// Answers 0 with *out untouched when the file has no declaration, so a caller must set its handle
// to null beforehand to tell that case from a found one. On success *out receives a block with
// three NUL-terminated strings.
std::int32_t CSGMLCore::GetFileDoctype(const char16_t* path, HGLOBAL* out) {
  if (ended_ || !path || !path[0]) return kNoFile;
  {
    std::ifstream in(HostPath(path), std::ios::binary | std::ios::ate);
    // The file is opened at its end so that tellg gives the size. A failed tellg gives -1, which
    // turns into a huge unsigned value and is refused by the same test. The scope closes the file
    // before ReadTextFile opens it.
    if (!in || static_cast<std::uint64_t>(in.tellg()) >= kLargest) return kNoFile;
  }
  HGLOBAL block = nullptr;
  if (ReadTextFile(path, &block) < 0 || !block) return kFailed;
  const std::u16string text(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  CDoctypeDeclaration holder;
  const std::optional<std::u16string> declaration = CDoctypeDeclaration::ExtractDeclaration(text);
  if (!declaration) return 0;
  static_cast<void>(holder.SetFromText(*declaration));  // a part that does not parse leaves the head it gave
  const std::optional<std::u16string> head = holder.GetHeadText();
  if (!head) return kNoHead;
  std::u16string split = *head;
  // The two extra NULs keep the three-string layout when parts are missing. A head of just "book"
  // makes SplitDoctypeHead answer -3, yet the block still reads as book, an empty keyword and an
  // empty identifier, which is why that result is ignored.
  split.push_back(0);
  split.push_back(0);
  static_cast<void>(SplitDoctypeHead(split.data()));
  HGLOBAL result = platform::GlobalAlloc((split.size() + 1) * sizeof(char16_t));
  if (!result) return kFailed;
  std::memcpy(platform::GlobalLock(result), split.data(), split.size() * sizeof(char16_t));
  if (out) {
    *out = result;
  } else {
    platform::GlobalFree(result);
  }
  return 0;
}

char16_t* CSGMLCore::GetDoctypeText(std::int32_t whole) {
  if (ended_ || !doctype_) return nullptr;
  const std::optional<std::u16string> text = whole ? doctype_->GetDeclarationText() : doctype_->GetHeadText();
  return text ? DupWideString(text->c_str()) : nullptr;
}

// Answers 0 only when the declaration object cannot be made. A text without a declaration still
// answers 1 and leaves the object as it was, so 1 does not prove that one was found.
std::int32_t CSGMLCore::TakeDoctype(const std::u16string& text) {
  if (!doctype_) doctype_.reset(new (std::nothrow) CDoctypeDeclaration);
  if (!doctype_) return 0;
  if (const std::optional<std::u16string> declaration = CDoctypeDeclaration::ExtractDeclaration(text)) {
    static_cast<void>(doctype_->SetFromText(*declaration));
  }
  return 1;
}

std::int32_t CSGMLCore::BuildDoctype(const char16_t* name, const char16_t* keyword, const char16_t* identifier) {
  if (!doctype_) doctype_.reset(new (std::nothrow) CDoctypeDeclaration);
  if (!doctype_) return 0;
  static_cast<void>(doctype_->Build(name, keyword, identifier));
  return 1;
}

// ---- Parsing ---------------------------------------------------------------------------------

std::int32_t CSGMLCore::ImportInternalSubset(const std::u16string& subset) {
  void* made = nullptr;
  if (platform::Failed(platform::CreateObject(ovmavo::kSGMLLibraryProgId, ovmavo::ISGMLParserAccess::kIid, &made)) ||
      !made) {
    return 0;
  }
  auto* other = static_cast<ovmavo::ISGMLParserAccess*>(made);
  // Two characters or fewer hold nothing but the subset's delimiters, so there is nothing to
  // import and that counts as success.
  if (subset.size() <= 2) {
    other->Release();
    return 1;
  }
  // The first and last characters, the subset's delimiters, are cut off and the carrier element is
  // put behind the declarations.
  const std::u16string inner = subset.substr(1, subset.size() - 2) + kSubsetCarrier;
  HGLOBAL messages = nullptr;
  static_cast<void>(other->SetDTD(inner.c_str(), &messages, nullptr));
  platform::GlobalFree(messages);
  HGLOBAL names = nullptr;
  const std::int32_t count = other->GetEntityList(&names);
  std::int32_t result = 1;
  const auto* units = names ? static_cast<const char16_t*>(platform::GlobalLock(names)) : nullptr;
  if (count > 0 && !units) result = 0;
  const std::size_t size = names ? platform::GlobalSize(names) / sizeof(char16_t) : 0;
  std::size_t at = 0;
  // The names lie one after another, each ended by a NUL, so the next starts at the current one's
  // length plus one: after "abc" at 0 comes 4. The walk stops at the count or at the block's end,
  // whichever comes first.
  for (std::int32_t i = 0; units && i < count && at < size; ++i) {
    const std::u16string name(units + at);
    at += name.size() + 1;
    std::int32_t type = 0;
    HGLOBAL text = nullptr, second = nullptr;
    if (other->GetGeneralEntity(name.c_str(), &type, &text, &second) == kDtdOk) {
      const std::u16string t(platform::GlobalTextOf(text));
      const std::u16string s(platform::GlobalTextOf(second));
      static_cast<void>(AddGeneralEntity(name.c_str(), t.c_str(), type, s.c_str()));
    }
    platform::GlobalFree(text);
    platform::GlobalFree(second);
  }
  platform::GlobalFree(names);
  other->Release();
  return result;
}

// Walks the chain of error blocks that GetErrorInfo hands out, each call giving the next cursor
// until it is 0, and merges them into a single block for the error list. Every block is freed here
// after its records are copied.
std::int32_t CSGMLCore::CollectParseErrors(std::intptr_t handle) {
  std::vector<std::int32_t> records;
  for (std::intptr_t cursor = handle; cursor;) {
    HGLOBAL block = nullptr;
    cursor = GetErrorInfo(cursor, &block);
    if (block) {
      const auto* bytes = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
      const std::size_t size = platform::GlobalSize(block);
      if (bytes && size >= 4) {
        const auto n = static_cast<std::int32_t>(platform::GetLe32(bytes));
        // A block is a 32-bit count followed by pairs of 32-bit values, 8 bytes a pair. The size
        // test keeps the loop inside the block if the count claims more: with 20 bytes, i = 1 ends
        // at exactly 20 and is read, i = 2 would end at 28 and is not.
        for (std::int32_t i = 0; i < n && 4 + 8 * static_cast<std::size_t>(i) + 8 <= size; ++i) {
          records.push_back(static_cast<std::int32_t>(platform::GetLe32(bytes + 4 + 8 * i)));
          records.push_back(static_cast<std::int32_t>(platform::GetLe32(bytes + 8 + 8 * i)));
        }
      }
      platform::GlobalFree(block);
    }
  }
  HGLOBAL all = nullptr;
  if (!records.empty()) {
    all = platform::GlobalAlloc(4 + records.size() * 4);
    auto* bytes = static_cast<std::uint8_t*>(platform::GlobalLock(all));
    if (!bytes) {
      platform::GlobalFree(all);
      return kFailed;
    }
    // The vector holds two values per error, hence the halved count. Two errors give four values
    // and a block of 4 + 16 = 20 bytes.
    platform::PutLe32(bytes, static_cast<std::uint32_t>(records.size() / 2));
    for (std::size_t i = 0; i < records.size(); ++i) platform::PutLe32(bytes + 4 + 4 * i, static_cast<std::uint32_t>(records[i]));
  }
  // A parse without errors also comes here, with a null block. The block belongs to StoreErrors
  // from this call on and must not be freed here.
  return StoreErrors(all, kErrorsOfDocument) ? 0 : kFailed;
}

// Parses a text against the DTD already present. Unlike ParseStream it neither makes a DTD nor
// takes a declaration out of the text, and it leaves the errors uncollected. The caller must
// release the cursor.
std::int32_t CSGMLCore::ParseWholeText(const char16_t* text, SGMLNodeCursor** out) {
  if (out) *out = nullptr;
  if (ended_ || !dtd_ || !text) return kFailed;
  const std::intptr_t handle = dtd_->ParseStart(0);
  if (!handle) return kFailed;
  static_cast<void>(Parse(handle, text, 1));
  ParseEnd(handle);
  auto* cursor = new (std::nothrow) SGMLNodeCursor(*dtd_, handle);
  if (!cursor) {
    ReleaseParseResult(handle);
    return kFailed;
  }
  cursor->MoveToRoot();
  *out = cursor;
  return 0;
}

// Decodes the stream, takes the declaration out, imports its subset, parses the rest and hands
// back a cursor at the tree's root. It also records in sourceCharset_ which encoding was read, and
// WriteToStream later writes the document in that same encoding.
std::int32_t CSGMLCore::ParseStream(platform::Stream* stream, SGMLNodeCursor** out) {
  if (out) *out = nullptr;
  if (!stream || ended_) return kFailed;
  platform::ElementStat stat;
  if (stream->Stat(&stat) != platform::S_OK) return kFailed;
  if (stat.size >= kLargest) return kTooLarge;
  std::vector<std::uint8_t> bytes;
  try {
    // The two spare zero bytes end the text for strlen below, even when the file itself contains
    // no zero byte.
    bytes.assign(static_cast<std::size_t>(stat.size) + 2, 0);
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  std::uint32_t read = 0;
  if (stat.size && (stream->Seek(0, platform::SeekOrigin::Set) != platform::S_OK ||
                    stream->Read(bytes.data(), static_cast<std::uint32_t>(stat.size), &read) != platform::S_OK)) {
    return kFailed;
  }
  std::u16string text;
  const std::uint16_t first = read >= 2 ? platform::GetLe16(bytes.data()) : 0;
  if (IsMark(first)) {
    // A big-endian text swaps every unit, as the file reader does.
    for (std::size_t i = 2; i + 1 < read; i += 2) {
      text.push_back(static_cast<char16_t>(first == kMark ? platform::GetLe16(&bytes[i]) : platform::GetBe16(&bytes[i])));
    }
    sourceCharset_ = kCharsetWide;
  } else {
    const std::size_t n = std::strlen(reinterpret_cast<const char*>(bytes.data()));
    text = platform::AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
    sourceCharset_ = kCharsetAnsi;
  }
  // The order matters: the declaration must be stored before it is cut from the text, and its
  // entities are added before parsing starts so that they are in place when the body is read.
  if (!TakeDoctype(text)) return kFailed;
  doctype_->RemoveFromText(text);
  if (const DoctypeToken* subset = doctype_->FindInternalSubset()) static_cast<void>(ImportInternalSubset(subset->text));
  CDTDPublic* dtd = MakeDtd();
  const std::intptr_t handle = dtd ? dtd->ParseStart(0) : 0;
  if (!handle) return kFailed;
  std::size_t start = 0;
  if (start < text.size() && IsMark(text[start])) ++start;
  while (start < text.size() && (text[start] == u'\r' || text[start] == u'\n')) ++start;
  const std::u16string body = text.substr(start);
  static_cast<void>(Parse(handle, body.c_str(), 0));
  // A line end is sent as the closing chunk, so a body without one is still ended by a line end;
  // only this call carries the last flag.
  static_cast<void>(Parse(handle, u"\r\n", 1));
  ParseEnd(handle);
  static_cast<void>(CollectParseErrors(handle));
  auto* cursor = new (std::nothrow) SGMLNodeCursor(*dtd, handle);
  // The handle is released by hand only when there is no cursor to carry it.
  if (!cursor) {
    ReleaseParseResult(handle);
    return kFailed;
  }
  cursor->MoveToRoot();
  if (out) {
    *out = cursor;
  } else {
    cursor->Release();
  }
  return 0;
}

// ---- Load and save ---------------------------------------------------------------------------

std::int32_t CSGMLCore::LoadFromStream(platform::Stream* stream) {
  if (ended_ || !fullHost_) return kFailed;
  // The low four bits of the mode word give the kind: 50 is 0x32 and gives 2, tag editing; 99 is
  // 0x63 and gives 3, a fixed form. Other kinds have no document text to read here and answer 0
  // with the stream unread.
  const std::int16_t kind = static_cast<std::int16_t>(ModeWord() & kModeKindMask);
  if (kind == kKindFixedForm) return LoadFixedFormStream(stream);
  if (kind != kKindTag) return 0;
  CSGMLFormatter* formatter = Formatter();
  if (!formatter) return kFailed;
  static_cast<void>(fullHost_->PrepareLoad());
  SGMLNodeCursor* cursor = nullptr;
  std::int32_t result = ParseStream(stream, &cursor);
  if (result == 0 && cursor) {
    result = formatter->LoadDocumentFromTree(*cursor);
    cursor->Release();
    // The verification's result is dropped on purpose of the flow: a document that breaks its DTD
    // still counts as loaded.
    static_cast<void>(formatter->VerifyDocument());
  }
  static_cast<void>(fullHost_->RefreshViews());
  return result;
}

std::int32_t CSGMLCore::LoadDocument(const char16_t* path) {
  if (ended_ || !fullHost_) return kLoadFailed;
  platform::Stream* stream = nullptr;
  const std::int16_t status = fullHost_->OpenDocumentStream(path, &stream, kStreamRead);
  if (status != 0 || !stream) {
    // A document that could not be opened leaves the host in no SGML mode; the host then turns the
    // stream status into the result.
    fullHost_->SetSGMLMode(kModeNone);
    return fullHost_->GetLoadResult(status);
  }
  std::int32_t closed = 0;
  bool ok = LoadFromStream(stream) == 0;
  if (ok) closed = fullHost_->CloseDocumentStream();
  if (ok) {
    ISGMLUserInterface* ui = GetUserInterface();
    const std::int16_t kind = static_cast<std::int16_t>(ModeWord() & kModeKindMask);
    // The palette is part of a successful load: without a user interface, or when CreatePalette
    // answers 0, the load reports failure although the text is already in the editor.
    if (!ui || ui->CreatePalette(GetHostWindow(), kind) == 0) {
      ok = false;
    } else if (kind == kKindTag) {
      ui->ShowPalette();
    }
  }
  return ok ? fullHost_->GetLoadResult(closed) : kLoadFailed;
}

// The whole text is produced before the first byte is written, so a failure of the formatter or
// the form leaves the stream's content alone. Kinds other than tag editing and fixed form write
// nothing and answer 0.
std::int32_t CSGMLCore::WriteToStream(platform::Stream* stream) {
  if (ended_ || !stream) return kFailed;
  const std::int16_t kind = static_cast<std::int16_t>(ModeWord() & kModeKindMask);
  if (kind != kKindTag && kind != kKindFixedForm) return 0;
  std::u16string text;
  if (kind == kKindFixedForm) {
    const std::int32_t r = WriteFixedForm(&text);
    if (r != 0) return r;
  } else {
    CSGMLFormatter* formatter = Formatter();
    if (!formatter) return kFailed;
    HGLOBAL block = nullptr;
    const std::int32_t r = formatter->WriteSGML(&block, true);
    if (r != 0) return r;
    text = platform::GlobalTextOf(block);
    platform::GlobalFree(block);
  }
  bool ok = false;
  if (sourceCharset_ == kCharsetWide) {
    // The tag writer's closing line feed ends its text, not the file; the
    // fixed form's text is written whole.
    if (kind != kKindFixedForm && !text.empty()) text.pop_back();
    const std::uint8_t mark[2] = {0xFF, 0xFE};
    ok = WriteAll(*stream, mark, 2) && WriteUnits(*stream, text);
  } else {
    const std::string ansi = platform::UnicodeToAnsi(text);
    ok = ansi.empty() || WriteAll(*stream, ansi.data(), ansi.size());
  }
  if (!ok) return kFailed;
  // The commit comes last and its failure fails the whole write.
  return stream->Commit() == platform::S_OK ? 0 : kFailed;
}

// A null path stands for the document's own stream, and only that case sends a report. A failed
// open returns before any report. The mode is passed on to the host's open call.
std::int32_t CSGMLCore::SaveDocumentAs(const char16_t* path, std::int16_t mode) {
  if (ended_ || !fullHost_) return kSaveFailed;
  platform::Stream* stream = nullptr;
  const std::int16_t status = fullHost_->OpenDocumentStream(path, &stream, mode);
  if (status != 0 || !stream) return fullHost_->GetSaveResult(status);
  const bool written = WriteToStream(stream) == 0;
  std::int32_t last = 0;
  if (written) last = fullHost_->CommitDocumentStream();
  // The stream is closed whatever happened: a stream left open keeps the
  // document's file busy for every later load and save.
  const std::int32_t closed = fullHost_->CloseDocumentStream();
  // The first failing status wins: the close result counts only when writing and committing both
  // succeeded.
  if (written && last == 0) last = closed;
  if (!path) SendDocumentReport(written && last == 0 ? kReportSaved : kReportSaveFailed);
  return written ? fullHost_->GetSaveResult(last) : kSaveFailed;
}

std::int32_t CSGMLCore::SaveDocument() { return SaveDocumentAs(nullptr, kStreamWrite); }

void CSGMLCore::SendDocumentReport(std::uint16_t code) {
  if (ended_ || !host_) return;
  void* part = nullptr;
  if (host_->QueryInterface(DocumentReportPart::kIid, &part) != platform::S_OK || !part) return;
  auto* report = static_cast<DocumentReportPart*>(part);
  static_cast<void>(report->SendReport(code));  // a document without a report target takes none
  report->Release();
}

// The new document of a fixed form is the form filled from its own empty
// text: the form's editor document, its option fields showing their display
// texts, its fixed texts with their variables expanded.
std::int32_t CSGMLCore::LoadFixedFormTemplate() {
  COVSFDCtrl* form = FixedForm();
  if (!form) return kFailed;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream) return kFailed;
  platform::HGLOBAL block = nullptr;
  const std::int32_t r = form->GetSGMLText(&block, 1);
  form->SetTemplateFlag();
  if (r != 0) return r;
  const std::string ansi = platform::UnicodeToAnsi(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  // The reader takes ANSI text up to its first zero byte: the line end
  // written as two units ends it after its CR.
  const bool ok = (ansi.empty() || WriteAll(*stream, ansi.data(), ansi.size())) && WriteUnits(*stream, u"\r\n");
  if (!ok || stream->Commit() != platform::S_OK || stream->Seek(0, platform::SeekOrigin::Set) != platform::S_OK)
    return kFailed;
  // LoadFromStream reads the mode again and, the kind still being a fixed form, passes the stream
  // to LoadFixedFormStream.
  return LoadFromStream(stream.get());
}

// Fills a new document from the form or from the DSF's initial lines, then shows the palette. A
// tag document whose DSF has no such lines goes straight to the palette. A -3 at the end concerns
// the palette alone; the text has been filled by then.
std::int32_t CSGMLCore::LoadTemplate() {
  if (ended_ || !fullHost_) return kFailed;
  const std::int16_t kind = static_cast<std::int16_t>(ModeWord() & kModeKindMask);
  if (kind == kKindFixedForm) {
    const std::int32_t r = LoadFixedFormTemplate();
    if (r != 0) return r;
  } else if (kind == kKindTag && dsf_ && !dsf_->InitLines().empty()) {
    std::shared_ptr<platform::Stream> stream;
    if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream) return kFailed;
    // Written little-endian with its mark, as it is read back.
    const std::uint8_t mark[2] = {0xFF, 0xFE};
    bool ok = WriteAll(*stream, mark, 2);
    for (const std::u16string& line : dsf_->InitLines()) {
      if (line.empty()) continue;
      ok = ok && WriteUnits(*stream, line) && WriteUnits(*stream, u"\r\n");
    }
    if (!ok || stream->Commit() != platform::S_OK || stream->Seek(0, platform::SeekOrigin::Set) != platform::S_OK) {
      return kFailed;
    }
    static_cast<void>(LoadFromStream(stream.get()));
    static_cast<void>(fullHost_->SetErrorMarks());
    // Reading the marked stream set the charset to wide; it is put back so that a new document's
    // first save writes ANSI.
    sourceCharset_ = kCharsetAnsi;
  }
  ISGMLUserInterface* ui = GetUserInterface();
  if (!ui || ui->CreatePalette(GetHostWindow(), kind) == 0) return kNoPalette;
  if (kind == kKindTag) ui->ShowPalette();
  return 0;
}

// ---- Error offsets -----------------------------------------------------------------------------

std::int32_t CSGMLCore::MapTextOffset(std::int32_t offset, std::int32_t* position, std::int32_t* count) {
  if (ended_ || !fullHost_ || !position || !count) return kFailed;
  std::int32_t pos = *position;
  std::int32_t sgml = *count;
  std::int32_t last = pos;
  std::int32_t got = -1;
  char16_t units[kChunk];
  // Traced from 0 and 0 with offset 10: three letters and a line feed move pos to 4 and sgml to 5;
  // a start tag with a four-letter name adds 6, giving 11. The loop ends and the answer is 4,
  // where the tag begins.
  while (sgml < offset && got != 0) {
    last = pos;
    got = 0;
    if (fullHost_->GetTextUnits(pos, kChunk, units, &got) != 0) break;
    if (got <= 0) break;
    if (units[0] != kElementOpen) {
      // Only one chunk is scanned per round, so a run longer than 256 units continues in the next
      // round and the returned start moves forward with it.
      for (std::int32_t i = 0; i < got && units[i] != kElementOpen; ++i) {
        ++pos;
        // The writer gives each line end as CR LF: two units of the parsed text.
        sgml += units[i] == kLineFeedUnit || units[i] == kParagraphEndUnit ? 2 : 1;
      }
      continue;
    }
    if (got >= 4 && units[1] != 0) {
      char16_t field[8] = {};
      std::int32_t length = 0;
      // Here a nonzero answer means the record was found, the opposite of GetTextUnits, where 0 is
      // success.
      if (fullHost_->GetParagraphRecord(pos, kFieldComment, field, &length) != 0 && length > 0 && field[0] != 0) {
        sgml += kCommentMarkup;
      }
      // The element's length in units is stored as two units, low half first: 0x0012 and 0x0000
      // give 18. At least four units must have been fetched for this, and a length of zero or less
      // ends the walk.
      std::int32_t step = units[2] | units[3] << 16;
      if (step <= 0) break;
      // The writer leaves out a page-style mark's own line end.
      if (units[1] == kPageControlKind && step < got && units[step] == kLineFeedUnit) ++step;
      pos += step;
      continue;
    }
    const std::int16_t type = fullHost_->GetElementKind(pos);
    auto partText = [&](std::int32_t part) { return fullHost_->GetElementPartSize(pos, part) - kPartOverhead; };
    if (type == static_cast<std::int16_t>(kTypeTag)) {
      // The tag's kind is the first unit of its header's payload.
      char16_t kindUnit = 0;
      std::int32_t read = 0;
      const std::int32_t kindOfTag =
          fullHost_->GetTextUnits(pos + kPayloadUnit, 1, &kindUnit, &read) == 0 && read == 1 ? kindUnit : -1;
      const std::int32_t name = partText(kPartName);
      if (kindOfTag == kTagStart || kindOfTag == kTagStandAlone) {
        if (name > 0) {
          // The additions are the markup around the name: "<" and ">" make 2 here, "</" and ">"
          // make 3 for an end tag, and "&" and ";" make 2 for an entity reference. Attributes add
          // their own length plus the space before them.
          sgml += name + 2;
          const std::int32_t attributes = partText(kPartAttributes);
          if (attributes > 0) sgml += attributes + 1;
        }
      } else if (kindOfTag == kTagEnd) {
        if (name > 0) sgml += name + 3;
      } else if (kindOfTag == kTagInstruction) {
        const std::int32_t text = partText(kPartAlias);
        if (text > 0) sgml += text + 3;
      }
    } else if (type == static_cast<std::int16_t>(kTypeEntityRef)) {
      const std::int32_t name = partText(kPartName);
      if (name > 0) sgml += name + 2;
    }
    const std::int32_t next = fullHost_->SkipElement(pos);
    // An element that does not move the position forward would repeat forever, so the walk stops
    // there.
    if (next <= pos) break;
    pos = next;
  }
  return last;
}

}  // namespace mavo::sgml
