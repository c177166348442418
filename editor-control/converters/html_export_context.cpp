/*
 * Writes the document's main text as HTML to a stream. Prepare sets up the maker, table walker and
 * item store; Run then builds the text in output_, encodes it and writes it. Building takes two
 * passes: the maker's text may hold placeholder elements, and each is afterwards replaced by the
 * table or footnote markup made from its record in the item store. The files the page refers to
 * are placed only after the page itself was written. Prepare must have answered 1 first, or Run
 * reports failure.
 */
#include "editor-control/converters/html_export_context.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_maker.h"
#include "editor-control/converters/html_table_walker.h"
#include "editor-control/converters/html_text_buffer.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/makers/html_records.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kSpaceUnit = 6;
constexpr char16_t kLineEnd = 10;
constexpr char16_t kFootnoteTextEnd = 13;
constexpr std::uint16_t kFootnoteMark = 14;
constexpr std::int32_t kHtmlBufferChunk = 1024;
// The two top state flags, which Run puts back as they were before the export.
constexpr std::uint32_t kKeptStateBits = 0xC0000000u;
constexpr std::int32_t kOkButton = 1;

// Units as a plain text: line ends CR LF, a page end FF LF, other controls
// and 0xFFFF dropped.
std::u16string PlainUnits(const std::u16string& units) {
  std::u16string out;
  out.reserve(units.size());
  for (char16_t u : units) {
    switch (u) {
      case 9:
        out += u;
        break;
      case 10: case 11: case 13: case 14: case 16: case 18:
        out += u"\r\n";
        break;
      case 12:
        out += u"\f\n";
        break;
      default:
        if (u >= 32 && u != 0xFFFF) out += u;
        break;
    }
  }
  return out;
}

}  // namespace

// Pairs are taken from the left: three space units in a row become one ideographic space and one
// ordinary space, and a lone unit an ordinary space.
void FixSpaceUnits(std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kSpaceUnit) {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == kSpaceUnit) {
      out += u'\u3000';
      ++i;
    } else {
      out += u' ';
    }
  }
  text = std::move(out);
}

// Whether a character's code-page form is one a Shift_JIS reader reads as
// another character or not at all: the rows the code page adds (NEC and IBM
// extensions, the user area) and the six characters it maps elsewhere.
bool OutsideShiftJis(char16_t unit) {
  static constexpr char16_t kMappedElsewhere[] = {0xFF5E, 0x2225, 0xFF0D, 0xFFE0, 0xFFE1, 0xFFE2};
  if (std::find(std::begin(kMappedElsewhere), std::end(kMappedElsewhere), unit) != std::end(kMappedElsewhere)) {
    return true;
  }
  const std::string bytes = platform::UnicodeToAnsi(std::u16string_view(&unit, 1));
  // Characters with a one-byte form cannot belong to the added rows, which are all two-byte.
  if (bytes.size() != 2) return false;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  return lead == 0x87 || lead == 0xED || lead == 0xEE || lead >= 0xF0;
}

// The page declares Shift_JIS: what that set does not hold goes as a
// numeric reference, so that every reader gets the character back.
std::u16string WithShiftJisReferences(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  // One slot for each UTF-16 unit, -1 until first asked, so that the code-page conversion runs
  // once per distinct character, not once per occurrence.
  std::vector<std::int8_t> known(0x10000, -1);
  for (char16_t unit : text) {
    // Surrogate halves pass through untouched, because a reference made from one half would name
    // no character.
    if (unit < 0x80 || (unit >= 0xD800 && unit <= 0xDFFF)) {
      out += unit;
      continue;
    }
    std::int8_t& outside = known[unit];
    if (outside < 0) outside = OutsideShiftJis(unit) ? 1 : 0;
    if (outside == 0) {
      out += unit;
      continue;
    }
    // U+FF5E, for example, goes out as the eight characters &#65374;.
    for (char c : "&#" + std::to_string(static_cast<unsigned>(unit)) + ";") out += static_cast<char16_t>(c);
  }
  return out;
}

// Control units are dropped before the references are made, and out is assigned only on success,
// so a failed encoding leaves the caller's string alone.
bool EncodeHtmlOutput(const std::u16string& units, std::int32_t charset, std::string& out) {
  std::u16string plain = PlainUnits(units);
  if (charset == platform::html_charset::kShiftJis || charset == platform::html_charset::kOther) {
    plain = WithShiftJisReferences(plain);
  }
  std::optional<std::string> bytes = platform::EncodeCodeSetWithReferences(HtmlOutputCodeSet(charset), plain);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}

// Stops at the first refused chunk, leaving the earlier ones written. Empty output makes no call
// and counts as success.
bool WriteInChunks(const std::string& bytes, const std::function<bool(const char*, std::size_t)>& write) {
  for (std::size_t at = 0; at < bytes.size(); at += kHtmlWriteChunk) {
    if (!write(bytes.data() + at, std::min(kHtmlWriteChunk, bytes.size() - at))) return false;
  }
  return true;
}

// The engine's values for making HTML are reset here and again in the destructor, so each export
// starts from, and leaves behind, a reset engine.
CHtmlExportContext::CHtmlExportContext(HtmlDocumentHost& host) : host_(host) {
  static_cast<void>(host_.HtmlLibraries().Call("HteInitValueForMake", {}));  // a reset; nothing to check
}

CHtmlExportContext::~CHtmlExportContext() {
  walker_.reset();
  if (items_) items_->Clear();
  maker_.reset();
  items_.reset();
  static_cast<void>(host_.HtmlLibraries().Call("HteInitValueForMake", {}));  // a reset; nothing to check
}

CHtmlDownloadList* CHtmlExportContext::Downloads() const { return maker_ ? maker_->Downloads() : nullptr; }

int CHtmlExportContext::Prepare(const std::u16string& name) {
  targetMode_ = GetHtmlTargetMode(host_, name);
  CDocumentModel* model = host_.HtmlModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  if (targetMode_ == 0 || !stores || !stores->GetStore(CTextStoreTable::kMainText, main_) || !main_) return 0;
  targetName_ = name;
  try {
    items_ = std::make_unique<CHtmlItemStore>();
    walker_ = std::make_unique<CHtmlTableWalker>(*this);
    maker_ = std::make_unique<CHtmlMaker>(*this, walker_.get(), CHtmlMaker::kMainText);
  } catch (const std::bad_alloc&) {
    maker_.reset();
    walker_.reset();
    items_.reset();
    return 0;
  }
  // A failed Attach takes everything down again, so that Run finds no maker and answers failure
  // instead of working half set up.
  if (maker_->Attach(main_, name, nullptr) != 1) {
    maker_.reset();
    walker_.reset();
    items_.reset();
    targetName_.clear();
    return 0;
  }
  return 1;
}

// Walks the text element by element from the given place and answers the first placeholder. Kind
// and key are 32-bit values stored low unit first, kind in units 8 and 9 of the element, key in 10
// and 11: a key of 0x00010002 stands as 0x0002, 0x0001.
bool FindPlaceholderInText(const std::u16string& text, std::size_t from, std::size_t& at, std::int32_t& kind,
                           std::int32_t& key) {
  constexpr std::size_t kTypeAt = 4;
  constexpr std::size_t kPayloadAt = 8;
  for (std::size_t p = from; p < text.size();) {
    int tagKind = 0;
    std::int32_t length = 0;
    // An opening unit that starts no complete element is treated as ordinary text and passed by
    // one unit, so broken markup cannot stall or overrun the search.
    if (text[p] != tag::kOpen ||
        !GetTagKindAndLength(text.data() + p, text.size() - p, tagKind, length) || length <= 0 ||
        static_cast<std::size_t>(length) > text.size() - p) {
      ++p;
      continue;
    }
    if (tagKind == tag::kElementKind && length == kHtmlPlaceholderLength &&
        text[p + kTypeAt] == kHtmlPlaceholderElement) {
      const auto value = [&](std::size_t i) {
        return static_cast<std::int32_t>(text[p + kPayloadAt + 2 * i] |
                                         (static_cast<std::uint32_t>(text[p + kPayloadAt + 2 * i + 1]) << 16));
      };
      at = p;
      kind = value(0);
      key = value(1);
      return true;
    }
    // Other elements are skipped whole, so that a payload unit that happens to equal the opening
    // unit is not taken for a tag.
    p += static_cast<std::size_t>(length);
  }
  return false;
}

// Tables and the footnote area made where their placeholders stand; what
// they bring is searched too, so that a table inside a footnote is made.
int CHtmlExportContext::ReplacePlaceholders() {
  CHtmlTextBuffer buffer;
  std::size_t at = 0;
  std::int32_t kind = 0, key = 0;
  while (FindPlaceholderInText(output_, at, at, kind, key)) {
    static_cast<void>(buffer.Reset(kHtmlBufferChunk));  // always 1
    if (MakeItem(kind, key, buffer) != 1) return 0;
    // The position stays where it is, so the next search begins with the text just put in.
    // Starting after it would leave nested placeholders in the output.
    output_.replace(at, kHtmlPlaceholderLength, buffer.Flatten());
  }
  return 1;
}

int CHtmlExportContext::MakeItem(std::int32_t kind, std::int32_t key, CHtmlTextBuffer& buffer) {
  std::vector<std::uint8_t> data;
  if (!items_ || items_->Get(kind, key, data) != 1) return 0;
  if (kind == html_item::kTable) {
    HtmlTableRegion region;
    return walker_ && ReadHtmlTableRegion(data, region) ? walker_->WriteTable(region, buffer) : 0;
  }
  if (kind == html_item::kFootnoteArea) return MakeFootnoteArea(HtmlItemValue(data, 0), HtmlItemValue(data, 1), buffer);
  // Any other stored kind leaves the buffer empty, so its placeholder simply vanishes; a missing
  // record fails the export above.
  return 1;
}

// Every footnote's text, each a paragraph of its own, after a rule.
int CHtmlExportContext::MakeFootnoteArea(std::int32_t first, std::int32_t last, CHtmlTextBuffer& buffer) {
  CDocumentModel* model = host_.HtmlModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* notes = nullptr;
  if (!stores || !main_ || !stores->FindStore(CTextStoreTable::kFootnoteText, notes) || !notes) return 0;
  std::uint16_t number = 0;
  CTextStore* area = nullptr;
  // The footnotes are gathered in a temporary store, since the maker works on a whole store and
  // the document's own footnote text must stay unchanged.
  if (!stores->CreateStore(CTextStoreTable::kSecondaryKind, number, area) || !area) return 0;
  // Wrapped in a lambda so that each early return still reaches the removal of the temporary store
  // below.
  const auto made = [&]() -> int {
    const CTextElements marks(main_);
    std::int32_t index = 0;
    // index counts the marks in text order from 0, so first 2 and last 3 take the third and fourth
    // marks. A mark whose text is not found is left out but still counted.
    for (std::int32_t at = 0; index <= last && marks.FindElementOfType(at, -1, kFootnoteMark); ++index) {
      char16_t id = 0;
      const bool linked = marks.ReadLinkPayload(at, kFootnoteMark, &id);
      // Moves at least one unit past the mark; otherwise the search would find the same one again.
      at += std::max<std::int32_t>(marks.GetElementHeaderLength(at), 1);
      std::int32_t start = 0, end = 0;
      if (index < first || !linked || !FindFootnoteText(*notes, id, start, end)) continue;
      // The text's own return ends it; the area's paragraphs end with a line feed.
      if (end > start && notes->GetUnit(end - 1) == kFootnoteTextEnd) --end;
      const std::int32_t n = end - start;
      std::vector<char16_t> units(static_cast<std::size_t>(std::max(n, 0)));
      std::vector<CharAttr> records(units.size());
      if (n > 0 && (notes->ReadUnitsAndCharAttrs(start, n, units.data(), records.data()) != n ||
                    area->InsertUnits(area->Count() - 1, n, units.data(), records.data()) != n)) {
        return 0;
      }
      if (area->InsertUnitsDefault(area->Count() - 1, 1, &kLineEnd) != 1) return 0;
    }
    CHtmlMaker sub(*this, walker_.get(), CHtmlMaker::kSubText);
    if (sub.Attach(area, targetName_, nullptr) != 1) return 0;
    if (buffer.AppendString(u"<HR>") != 4 || buffer.Append(1, &kLineEnd) != 1) return 0;
    return sub.MakeSubText(-1, -1, buffer);
  }();
  static_cast<void>(stores->RemoveStore(number));  // made above: it is there to remove
  return made;
}

// Reads the number after the last underscore of the bare file name, whatever the case of "fig":
// pics/report_Fig12.png gives 12. A name without that form, or without digits after it, gives 0.
std::int32_t FigureNumberOf(std::u16string_view fileName) {
  const std::size_t slash = fileName.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t underscore = fileName.find_last_of(u'_');
  if (underscore == std::u16string_view::npos) return 0;
  std::u16string_view tail = fileName.substr(underscore + 1);
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  if (tail.size() < 4 || lower(tail[0]) != u'f' || lower(tail[1]) != u'i' || lower(tail[2]) != u'g') return 0;
  tail.remove_prefix(3);
  std::int64_t n = 0;
  std::size_t digits = 0;
  // Digits past what a number holds stop counting: the name reads as the largest.
  for (; digits < tail.size() && tail[digits] >= u'0' && tail[digits] <= u'9'; ++digits) {
    // Capped one below the largest value so that TakeFigureNumber can add 1 without overflow.
    n = std::min<std::int64_t>(n * 10 + (tail[digits] - u'0'), INT32_MAX - 1);
  }
  return digits > 0 ? static_cast<std::int32_t>(n) : 0;
}

std::int32_t CHtmlExportContext::TakeFigureNumber() {
  // The existing pictures are scanned on the first call only; 0 means not yet scanned. If the
  // largest number found is 12, this call gives 13 and the next 14, so new names stay clear of
  // those in use.
  if (nextFigure_ == 0) {
    std::int32_t largest = 0;
    for (const std::int32_t frame : host_.HtmlObjectFrames()) {
      HtmlObjectFrame object;
      std::u16string file;
      if (!host_.HtmlObjectOf(frame, object) || object.progId != u"OV.PictureCtrl.1") continue;
      if (host_.ReadHtmlControlText(frame, u"FileName", 0, file)) largest = std::max(largest, FigureNumberOf(file));
    }
    nextFigure_ = largest + 1;
  }
  return nextFigure_ < INT32_MAX ? nextFigure_++ : nextFigure_;
}

int CHtmlExportContext::Build() {
  output_.clear();
  host_.RefreshHtmlFields();
  const int built = maker_->Build(-1, -1, output_) == 1 && ReplacePlaceholders() == 1 ? 1 : 0;
  // Cleared only now, on success and failure alike, because replacing the placeholders still reads
  // the records.
  items_->Clear();
  return built;
}

int CHtmlExportContext::Write(platform::Stream& stream, std::int32_t charset) {
  // Must precede the encoding, which drops units below 32 and would lose the spaces.
  FixSpaceUnits(output_);
  std::string bytes;
  if (!EncodeHtmlOutput(output_, charset, bytes)) return kHtmlExportFailed;
  const auto write = [&stream](const char* data, std::size_t n) {
    std::uint32_t written = 0;
    // A short write counts as failure even when the stream reports success.
    return platform::Succeeded(stream.Write(data, static_cast<std::uint32_t>(n), &written)) && written == n;
  };
  return WriteInChunks(bytes, write) ? kHtmlExportOk : kHtmlExportWriteFailed;
}

int CHtmlExportContext::Run(platform::Stream& stream) {
  const std::uint32_t remembered = host_.HtmlStateFlags() & kKeptStateBits;
  int code = kHtmlExportFailed;
  if (maker_ && items_) {
    if (Build() == 1) code = Write(stream, GetDocumentCharset(host_));
    CHtmlDownloadList* downloads = Downloads();
    if (code == kHtmlExportOk && downloads && downloads->PlaceAll() != 1) {
      static_cast<void>(host_.HtmlInquire(kHtmlPlaceFailedInquiry, kOkButton));  // told only; the export stands
    }
    // Runs after a failed export too, so that temporary sources marked for deletion do not stay
    // behind.
    if (downloads) downloads->Clear();
  }
  targetName_.clear();
  output_.clear();
  // Only the two kept bits are restored; changes made to the other flags during the export remain.
  host_.SetHtmlStateFlags((host_.HtmlStateFlags() & ~kKeptStateBits) | remembered);
  return code;
}

}  // namespace mavo::ovmavo
