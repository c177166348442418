// The import side of the HTML conversion: the HTML text loaded into the main
// text store is parsed by the libraries and the engine's document is turned
// into editor structure, the engine told of every unit inserted or deleted so
// that its positions and the store's name the same unit.

#include <algorithm>
#include <cstring>
#include <new>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_hold_data.h"
#include "editor-control/converters/html_import_items.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/html_table_importer.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/converters/url_path_helper.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/makers/html_markup_reader.h"
#include "platform/makers/html_records.h"

namespace mavo::ovmavo {
namespace {

constexpr std::intptr_t kInsertedText = 1;
constexpr std::intptr_t kInsertedPlaceholder = 2;
constexpr std::intptr_t kInsertedMarker = 3;
constexpr std::intptr_t kMapKind = 2;
constexpr std::intptr_t kTableRowUnits = 19;
constexpr char16_t kParagraphBreak = 10;
constexpr std::uint32_t kBlue = 0x00FF0000;
constexpr std::uint16_t kHyperlinkElement = 72;
constexpr std::uint32_t kHyperlinkFlags = 0x10325;
constexpr std::uint16_t kKeptOpenElement = 74;
constexpr std::uint16_t kKeptCloseElement = 75;
constexpr std::uint32_t kKeptFlags = 0x104404;
constexpr std::uint16_t kKeptBlockElement = 77;
constexpr std::uint32_t kKeptBlockFlags = 0x100404;
constexpr std::int32_t kKeptTextLimit = 256;
constexpr std::int32_t kDownloadFailedInquiry = 0x01010943;
constexpr std::int32_t kBackImageUse = 4;
constexpr std::uint16_t kStyleRecord = 0;

// The solid codes in the order the import takes them, with their item kinds.
struct SolidKind {
  std::int32_t code;
  std::int32_t kind;
};
// ImportSolids goes through this table row by row and empties one code in the engine before it
// starts the next. The kinds are also the numbers the items are stored under, and BuildObjects
// builds only those from kMark to kStyle.
constexpr SolidKind kSolidKinds[] = {
    {platform::html_solid::kImage, html_import_item::kImage},
    {platform::html_solid::kAnchor, html_import_item::kMark},
    {platform::html_solid::kRule, html_import_item::kRule},
    {platform::html_solid::kComment, html_import_item::kNote},
    {platform::html_solid::kKeptMarkup, html_import_item::kKeptMarkup},
    {platform::html_solid::kApplet, html_import_item::kApplet},
    {platform::html_solid::kPlugIn, html_import_item::kPlugIn},
    {platform::html_solid::kMarquee, html_import_item::kMarquee},
    {platform::html_solid::kScript, html_import_item::kScript},
    {platform::html_solid::kStyle, html_import_item::kStyle},
};

bool HasLinkData(std::int32_t code) {
  return code == platform::html_solid::kApplet || code == platform::html_solid::kPlugIn ||
         code == platform::html_solid::kImage || code == platform::html_solid::kMarquee;
}

// A string the engine handed out, taken over and freed.
std::u16string Take(char16_t*& s) {
  // A null pointer gives an empty string. The buffer has to come from malloc, since std::free
  // releases it, and the pointer is nulled so that a second call frees nothing.
  std::u16string out = s ? std::u16string(s) : std::u16string();
  std::free(s);
  s = nullptr;
  return out;
}

CharAttr LinkLook() {
  CharAttr a = kDefaultCharAttr;
  CharAttrRef(a).SetUnderline(1);
  a.charColor = a.decoColor = kBlue;
  return a;
}

// The fields are filled by position, so the order here has to follow the declaration of
// HtmlParaStyle; two swapped values of the same type would still compile.
HtmlParaStyle ParaStyleOf(const platform::HtmlParaRecord& r) {
  return HtmlParaStyle{r.kind, r.alignment, r.leftIndent, r.rightIndent, r.wideSpacing};
}

HtmlCharStyle CharStyleOf(const platform::HtmlCharFlags& f, std::int32_t size, std::int32_t colour,
                          const std::u16string& face) {
  HtmlCharStyle c;
  using platform::HtmlCharFlag;
  c.bold = f.flag[platform::kHtmlBold];
  c.cite = f.flag[platform::kHtmlCite];
  c.code = f.flag[platform::kHtmlCode];
  c.dfn = f.flag[platform::kHtmlDfn];
  c.em = f.flag[platform::kHtmlEm];
  c.italic = f.flag[platform::kHtmlItalic];
  c.kbd = f.flag[platform::kHtmlKbd];
  c.samp = f.flag[platform::kHtmlSamp];
  c.strike = f.flag[platform::kHtmlStrike];
  c.strong = f.flag[platform::kHtmlStrong];
  c.superscript = f.flag[platform::kHtmlSuperscript];
  c.subscript = f.flag[platform::kHtmlSubscript];
  c.tt = f.flag[platform::kHtmlTt];
  c.underline = f.flag[platform::kHtmlUnderline];
  c.var = f.flag[platform::kHtmlVar];
  c.sizeCode = size;
  c.colour = colour;
  if (!face.empty()) c.faces = face;
  return c;
}

}  // namespace

// ---- List markers ----

std::u16string HtmlListMarker(std::int32_t type, std::int32_t number) {
  static constexpr const char* kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  static constexpr const char* kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static constexpr const char* kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  const auto decimal = [](std::int32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  };
  std::u16string out;
  // Types 12 to 16 are numbered and end in a full stop. Types 17 to 19 share one dot and return
  // early so that no full stop follows it.
  switch (type) {
    case 12:
      out = decimal(number);
      break;
    case 13:
    case 14: {
      const char16_t a = type == 13 ? u'a' : u'A';
      std::int64_t n = number;
      // Letters have no zero digit, so one is taken off before each division: 28 becomes 27, which
      // gives b and leaves 1, which becomes 0 and gives a, so the marker is "ab.". A number below
      // 1 enters no round and leaves only the full stop.
      while (n > 0 && out.size() < 20) {
        --n;
        out.insert(out.begin(), static_cast<char16_t>(a + n % 26));
        n /= 26;
      }
      break;
    }
    case 15:
    case 16:
      // The tables cover hundreds, tens and ones, so anything outside 1 to 999 is written in
      // decimal. For 994 the entries CM, XC and IV join to CMXCIV, put into small letters for type
      // 15.
      if (number >= 1000 || number < 1) {
        out = decimal(number);
      } else {
        const std::string r = std::string(kHundreds[number / 100]) + kTens[number / 10 % 10] + kOnes[number % 10];
        for (char c : r) out += static_cast<char16_t>(type == 15 ? c - 'A' + 'a' : c);
      }
      break;
    case 17:
    case 18:
    case 19:
      return u"\u30FB";
    default:
      return {};
  }
  return out + u".";
}

// ---- Placeholders ----

int FindNextPlaceholder(CTextStore& text, std::int32_t from, std::int32_t& position) {
  // Callers pass one variable as both from and position. That works because from is a copy, and
  // after a miss the variable still holds the place where the search began.
  ElementHeader header(&text);
  if (header.FindNextOfType(from, -1, kHtmlPlaceholderElement, true) != 1) return 0;
  position = header.Position();
  return 1;
}

int ReadPlaceholder(CTextStore& text, std::int32_t position, std::int32_t& kind, std::int32_t& key,
                    std::int32_t& third) {
  ElementHeader header(&text);
  if (!header.ReadAt(position) || header.Type() != kHtmlPlaceholderElement ||
      header.PayloadLength() < kHtmlPlaceholderPayload) {
    return 0;
  }
  char16_t payload[kHtmlPlaceholderPayload];
  if (!header.ReadPayload(0, kHtmlPlaceholderPayload, payload)) return 0;
  // Each value takes two units, the low half first: units 2 and 1 give 0x00010002, which is 65538.
  const auto value = [&](int i) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(payload[2 * i]) |
                                     (static_cast<std::uint32_t>(payload[2 * i + 1]) << 16));
  };
  kind = value(0);
  key = value(1);
  third = value(2);
  return 1;
}

int RemovePlaceholder(CTextStore& text, CDocumentModel* model, std::int32_t position) {
  ElementHeader header(&text);
  if (!header.ReadAt(position) || header.Type() != kHtmlPlaceholderElement) return 0;
  // A mark at the placeholder belongs to what follows it.
  if (CMarkTagTable* marks = model ? model->GetMarkTags(0) : nullptr) {
    std::uint16_t key = 0;
    // Each round moves one mark off this position, so the loop ends when none is left. A mark that
    // can't be moved would be found again without end, hence the break.
    while (marks->FindKeyAt(0, position, key)) {
      if (!marks->SetPositionOf(0, position, position + kHtmlPlaceholderLength)) break;
    }
  }
  return text.DeleteUnits(position, kHtmlPlaceholderLength) == kHtmlPlaceholderLength ? 1 : 0;
}

// ---- The steps ----

int CHtmlConversion::InsertPlaceholderFor(std::int32_t kind, std::int32_t key, std::int32_t position) {
  // The callers step over the fixed placeholder length without measuring it, so any other inserted
  // length is a failure. The engine isn't told here; ImportSolids and ImportTables do that
  // themselves.
  return items_ && text_ && items_->InsertElements(kind, key, *text_, position) == kHtmlPlaceholderLength ? 1 : 0;
}

std::u16string CHtmlConversion::ImportAddress(const std::u16string& address, const std::u16string& base, bool always) {
  // An address without a base comes back unchanged unless always is set, which ImportSolids does
  // for an image with a clickable map. Otherwise the result is relative to baseLocation_, which
  // ImportProperties must have set before.
  if (IsResolvableUrl(address) != 1 || (!always && base.empty())) return address;
  std::u16string resolved;
  if (CUrlPathHelper::ResolveUrl(address, baseLocation_, base, resolved) != 1) return address;
  std::u16string relative;
  static_cast<void>(CUrlPathHelper::MakeRelativeUrl(resolved, baseLocation_, relative));  // a copy on failure
  return relative;
}

int CHtmlConversion::ParseForImport() {
  if (!host_ || !calls_ || parser_ == 0 || engine_ == 0 || !items_) return kHtmlImportFailed;
  static_cast<void>(items_->Reset());  // always 1
  CDocumentModel* model = host_->HtmlModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  text_ = nullptr;
  if (!stores || !stores->GetStore(0, text_) || !text_) return kHtmlImportFailed;
  const std::int32_t n = text_->Count();
  if (n == 0) return kHtmlImportFailed;
  // The store's last unit is left out and a zero takes its place, because the parser calls get a
  // plain pointer and no length. With n = 1 the buffer is just that zero.
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  if (text_->ReadUnits(0, n - 1, units.data()) != n - 1) return kHtmlImportFailed;
  units[static_cast<std::size_t>(n - 1)] = 0;
  std::int32_t kind = 0;
  // The type check comes before the delete, so the text is still whole in the store when either of
  // these two codes is returned.
  if (calls_->Call("HP_CheckHtmlType", {parser_, Word(units.data()), Word(&kind)}) == 0) return kHtmlImportTypeUnknown;
  if (kind == 2) return kHtmlImportNotHtml;

  if (text_->DeleteUnits(0, n) < 0) return kHtmlImportFailed;
  HtmlDataBlock b1, b2, b3;
  if (ParseHtml(units.c_str(), b1, b2, b3) != 1) {
    ReleaseDataBlock(*calls_, b1);
    ReleaseDataBlock(*calls_, b2);
    ReleaseDataBlock(*calls_, b3);
    return kHtmlImportFailed;
  }
  bool inserted = false;
  int result = kHtmlImportParsed;
  // Only the third block goes into the store. All three are released whatever happens, so the
  // outcome of the insert is kept in result and tested after the release.
  if (b3.data && b3.length > 0) {
    inserted = text_->InsertUnitsDefault(0, b3.length, b3.data) == b3.length;
    if (!inserted) result = kHtmlImportFailed;
  }
  ReleaseDataBlock(*calls_, b1);
  ReleaseDataBlock(*calls_, b2);
  ReleaseDataBlock(*calls_, b3);
  if (result == kHtmlImportFailed) return result;

  HtmlDataBlock h1, h2, h3;
  CHtmlHoldData* hold = host_->CreateHtmlHoldData();
  if (!hold || calls_->Call("HteGetHTB", {engine_, Word(&h1), Word(&h2), Word(&h3)}) == 0) return kHtmlImportFailed;
  static_cast<void>(hold->Store(h1, h2, h3));  // always 1: the hold data owns them now
  // This runs even when no text was inserted, so a document with an empty body still gets its
  // title, colours and tag styles before kHtmlImportNoText is returned.
  if (ImportProperties() != 1) return kHtmlImportFailed;
  host_->SetHtmlExpressKind(static_cast<std::int32_t>(calls_->Call("HteGetHtmlExpressPageWidth", {engine_})));
  if (CStyleTable* styles = model->GetStyleTable()) {
    const HtmlTextArea area = GetImportTextArea(styles->DocumentPageStyle());
    charactersPerLine_ = area.charactersPerLine;
    textWidth_ = area.width;
    textHeight_ = area.height;
  }
  return inserted ? kHtmlImportParsed : kHtmlImportNoText;
}

int CHtmlConversion::ImportProperties() {
  CDocumentModel* model = host_->HtmlModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  if (!styles || !fonts || CreateHtmlTagStyles(*styles, *fonts) != 1) return 0;
  char16_t* title = nullptr;
  char16_t* keywords = nullptr;
  static_cast<void>(calls_->Call("HteGetTitleText", {engine_, Word(&title)}));  // none leaves it null
  static_cast<void>(calls_->Call("HteGetKeyWords", {engine_, Word(&keywords)}));  // none leaves it null
  host_->SetHtmlViewColours(static_cast<std::int32_t>(calls_->Call("HteGetBackColor", {engine_})),
                            static_cast<std::int32_t>(calls_->Call("HteGetTextColor", {engine_})));
  const std::u16string titleText = Take(title), keywordText = Take(keywords);
  std::u16string location;
  if (host_->WriteHtmlProperties(titleText, keywordText, location) != 1) return 0;
  // This has to be set before any address is resolved: the background image below, and later
  // ImportAddress and ImportHyperlinks, all work from it.
  baseLocation_ = location;
  // Local files are fetched only from the HTML file's own folder and below.
  const bool fileUrl = CUrlPathHelper::GetSchemeKind(location) == url_kind::kFile;
  downloads_->SetHtmlFile(fileUrl ? CUrlPathHelper::LocalPathOf(location) : location);
  char16_t* image = nullptr;
  char16_t* imageBase = nullptr;
  static_cast<void>(calls_->Call("HteGetBackImage", {engine_, Word(&image), Word(&imageBase)}));  // answers in its out values
  const std::u16string address = Take(image), base = Take(imageBase);
  if (!address.empty()) {
    std::u16string resolved;
    // An address that can't be resolved goes on as an empty string, to the host and to the
    // download list alike, and doesn't fail the import.
    if (CUrlPathHelper::ResolveUrl(address, baseLocation_, base, resolved) != 1) resolved.clear();
    host_->SetHtmlBackImageUrl(resolved);
    static_cast<void>(downloads_->AddImportUse(kBackImageUse, {}, 0, resolved, false));  // always 1
  }
  return 1;
}

int CHtmlConversion::ImportSolids() {
  for (const SolidKind& sk : kSolidKinds) {
    const std::intptr_t n = calls_->Call("HteGetSolidCount", {engine_, sk.code});
    for (std::intptr_t i = 0; i < n; ++i) {
      // Index 0 is asked in each round because HteRemoveSolid takes the handled solid out and the
      // next one moves up. Asking with i would skip solids; n only gives the number of rounds.
      const auto d = static_cast<std::int32_t>(calls_->Call("HteGetSolidStartDP", {engine_, sk.code, 0}));
      if (d < 0) return 0;
      std::uint32_t tag = 0;
      platform::HtmlImportSolidRecord record;
      if (calls_->Call("HteGetSolid", {engine_, sk.code, 0, Word(&tag), Word(&record)}) == 0) return 0;
      // The handle is noted at once, so that EndImport frees it even if a later call in this round
      // fails. It has to live until then, as BuildObject finds the solid through item.solid.
      importTagData_.push_back(record.data);
      if (tag != 0) importTagData_.push_back(tag);
      HtmlImportItem item;
      item.solid = record.data;
      std::int32_t kind = sk.kind;
      const bool mapped = sk.code == platform::html_solid::kImage &&
                          calls_->Call("HteDoesHaveClickableMapData", {engine_, kMapKind, d}) != 0;
      if (HasLinkData(sk.code)) {
        char16_t* address = nullptr;
        char16_t* second = nullptr;
        char16_t* base = nullptr;
        if (calls_->Call("HteGetSolidHyperLinkData", {engine_, d, Word(&address), Word(&second), Word(&base)}) != 0) {
          item.address = Take(address);
          item.second = Take(second);
          item.base = Take(base);
          if (!item.address.empty() || !item.second.empty()) item.address = ImportAddress(item.address, item.base, mapped);
        }
      }
      if (mapped) {
        std::uint32_t map = 0;
        char16_t* base = nullptr;
        if (calls_->Call("HteGetClickableMapData", {engine_, kMapKind, d, Word(&map), Word(&base)}) == 0) return 0;
        importTagData_.push_back(map);
        item.map = map;
        item.mapBase = Take(base);
        kind = html_import_item::kMapImage;
      }
      std::int32_t key = 0;
      if (items_->Add(kind, item.Bytes(), key) != 1) return 0;
      // The placeholder goes in front of the solid's single unit. With d = 40 and a placeholder of
      // 18 units, say, the solid's unit moves to 58 and is deleted there, in the store and in the
      // engine. The engine must hear of the insert first, or the delete would hit another unit.
      if (InsertPlaceholderFor(kind, key, d) != 1) return 0;
      if (calls_->Call("HteInsertText", {engine_, d, kHtmlPlaceholderLength, kInsertedPlaceholder}) == 0) return 0;
      static_cast<void>(calls_->Call("HteRemoveSolid", {engine_, sk.code, 0}));  // answers nothing
      // The solid's own unit, now after the placeholder.
      if (text_->DeleteUnits(d + kHtmlPlaceholderLength, 1) != 1) return 0;
      static_cast<void>(calls_->Call("HteDeleteText", {engine_, d + kHtmlPlaceholderLength, 1}));  // answers nothing
    }
  }
  return 1;
}

int CHtmlConversion::ImportParagraphs() {
  CDocumentModel* model = host_->HtmlModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  if (!styles || !fonts) return 0;
  CTextItemWalker walker(*text_, model);
  std::int32_t a = 0;
  for (;;) {
    platform::HtmlImportParaRecord record;
    if (calls_->Call("HteGetParaStyle", {engine_, a, Word(&record)}) == 0) return 1;
    const bool inTable = calls_->Call("HteIsParaInnerTable", {engine_, a}) != 0;
    if (record.listType >= 12 && record.listType <= 19) {
      // The engine's index counts from 0 and the marker from 1, so the first item of a type 12
      // list gets "1.". This comes before the paragraph format, whose own units are then inserted
      // at a as well.
      const std::u16string marker = HtmlListMarker(record.listType, record.listIndex + 1);
      const auto length = static_cast<std::int32_t>(marker.size());
      if (text_->InsertUnitsDefault(a, length, marker.data()) != length) return 0;
      if (calls_->Call("HteInsertText", {engine_, a, length, kInsertedMarker}) == 0) return 0;
    }
    // Paragraphs in a table get their marker above but no format here; CHtmlTableImporter receives
    // their units later.
    if (!inTable) {
      const HtmlParaStyle para = ParaStyleOf(record.para);
      const std::uint16_t key = GetHtmlParaStyleKey(*styles, *fonts, para);
      std::int32_t inserted = 0;
      if (ApplyHtmlParagraphFormat(*text_, key, para, a, inserted) != 1) return 0;
      if (inserted > 0 && calls_->Call("HteInsertText", {engine_, a, inserted, kInsertedText}) == 0) return 0;
    }
    // The walker starts from a again, so the units just inserted are crossed as part of this
    // paragraph. Requiring next to be greater than a keeps the loop from standing still, and the
    // store's last unit isn't taken for a paragraph.
    if (walker.SetPosition(a) != 1 || walker.MoveToNextParagraph() != 1) return 1;
    const std::int32_t next = walker.GetPosition();
    if (next <= a || next >= text_->Count() - 1) return 1;
    a = next;
  }
}

int CHtmlConversion::ImportCharAttrs() {
  CDocumentModel* model = host_->HtmlModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  if (!styles || !fonts) return 0;
  const std::int32_t count = text_->Count();
  if (count < 1) return 0;
  std::u16string paraStyle;
  // The style name found at a unit 28 with a style record holds until one of the units skipped
  // below clears it, so that ApplyHtmlCharStyle is given the style of the paragraph the characters
  // lie in.
  for (std::int32_t p = 0; p < count - 1;) {
    const char16_t unit = text_->GetUnit(p);
    CParaRecordBlock block(text_);
    if (unit == 28 && block.AttachAt(p) == 1) {
      char16_t key = 0xFFFF;
      std::int32_t got = 0;
      if (block.ReadRecord(kStyleRecord, &key, 1, got) == 1 && got >= 1) {
        const CStyleEntry* style = styles->FindStyleFormatByKey(key);
        paraStyle = style ? style->name : std::u16string();
      }
    }
    if ((unit >= 10 && unit <= 14) || unit == 16 || unit == 18) {
      paraStyle.clear();
      ++p;
      continue;
    }
    HtmlCharStyle chars;
    // In a table one record holds everything. Elsewhere each call fills one value, and the start
    // values 0 and -1 remain for a size or colour that the engine doesn't write.
    if (calls_->Call("HteIsParaInnerTable", {engine_, p}) != 0) {
      platform::HtmlImportCharRecord r;
      static_cast<void>(calls_->Call("HteGetExtractCharAttr", {engine_, p, Word(&r)}));  // answers in r
      chars = CharStyleOf(r.flags, r.size, r.colour, Take(r.face));
    } else {
      platform::HtmlCharFlags flags;
      std::int32_t size = 0, colour = -1;
      char16_t* face = nullptr;
      // each answers in its out value only
      static_cast<void>(calls_->Call("HteGetCharStyle", {engine_, p, Word(&flags)}));
      static_cast<void>(calls_->Call("HteGetCharSize", {engine_, p, Word(&size)}));  // answers in size
      static_cast<void>(calls_->Call("HteGetCharColor", {engine_, p, Word(&colour)}));  // answers in colour
      static_cast<void>(calls_->Call("HteGetCharFontFaceName", {engine_, p, Word(&face)}));  // answers in face
      chars = CharStyleOf(flags, size, colour, Take(face));
    }
    if (ApplyHtmlCharStyle(*text_, *styles, *fonts, chars, p, paraStyle) != 1) return 0;
    // The units inside an element's opener are data, not text, and have to be stepped over. The
    // length stands in the third and fourth units, low half first: 28, 1, 7, 0 moves p on by 7.
    // The floor of 1 keeps a zero length from stopping the loop. A unit 30 starts a closer of 5
    // units.
    if (unit == 28 && p + 3 < count) {
      const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(text_->GetUnit(p + 2)) |
                                                    (static_cast<std::uint32_t>(text_->GetUnit(p + 3)) << 16));
      p += std::max(1, length);
    } else if (unit == 30) {
      p += 5;
    } else {
      ++p;
    }
  }
  return 1;
}

int CHtmlConversion::ImportHyperlinks() {
  const std::intptr_t n = calls_->Call("HteGetHyperLinkCount", {engine_});
  const CharAttr look = LinkLook();
  for (std::intptr_t i = 0; i < n; ++i) {
    std::int32_t start = 0, last = 0;
    char16_t* address = nullptr;
    char16_t* second = nullptr;
    char16_t* base = nullptr;
    // Positions are asked for link by link, after the inserts for the link before were reported,
    // so they already allow for those. A link the engine can't give ends the step without failing
    // the import.
    if (calls_->Call("HteGetHyperLinkData",
                     {engine_, i, Word(&start), Word(&last), Word(&address), Word(&second), Word(&base)}) == 0) {
      return 1;
    }
    const std::u16string rawAddress = Take(address), secondText = Take(second), linkBase = Take(base);
    std::u16string target = rawAddress;
    if (IsResolvableUrl(rawAddress) == 1 && !linkBase.empty()) {
      std::u16string resolved;
      if (CUrlPathHelper::ResolveUrl(rawAddress, baseLocation_, linkBase, resolved) == 1) {
        target.clear();
        if (CUrlPathHelper::MakeRelativeUrl(resolved, baseLocation_, target) != 1) target.clear();
      }
    }
    // last names the link's final unit itself, and the store's last unit may not be part of a
    // link.
    if (start < 0 || last < start || last >= text_->Count() - 1) return 0;
    // The header, its first unit in the link's look.
    ElementHeader header(text_);
    std::int32_t length = 0;
    if (!header.Insert(start, kHyperlinkElement, kHyperlinkFlags, 0, nullptr, 0, nullptr, length)) return 0;
    // The unit is read and written back unchanged; the call serves to set its attributes.
    char16_t first = text_->GetUnit(start);
    if (text_->WriteUnitsAndCharAttrs(start, 1, &first, &look) != 1) return 0;
    if (calls_->Call("HteInsertText", {engine_, start, length, kInsertedText}) == 0) return 0;
    const auto insert = [&](std::int32_t at, const std::u16string& units) {
      const auto count = static_cast<std::int32_t>(units.size());
      if (count == 0) return true;
      return text_->InsertUnitsDefault(at, count, units.data()) == count &&
             calls_->Call("HteInsertText", {engine_, at, count, kInsertedText}) != 0;
    };
    // An opener is 7 units long and says so in its third unit; a closer is 5 long and says so in
    // its second. The sums below depend on both lengths.
    const auto open = [](char16_t part, char16_t flags) { return std::u16string{28, 1, 7, 0, part, flags, 29}; };
    const std::u16string close{30, 5, 0, 1, 31};
    std::int32_t at = start + length;
    if (!insert(at, open(0, 1))) return 0;
    // The link's text has moved by the header and the opener. With start 10, last 14 and a header
    // of 9 units, the opener takes 19 to 25, the text 26 to 30, and the closer goes in at 14 + 9 +
    // 7 + 1 = 31. The next part then begins at 36.
    at = last + length + 7 + 1;
    if (!insert(at, close)) return 0;
    at += 5;
    // Part 1 carries the address and part 2 the second string. Both are written even when empty,
    // as an opener followed directly by its closer.
    for (const auto& [part, text] : {std::pair<char16_t, const std::u16string*>{1, &target}, {2, &secondText}}) {
      const std::u16string units = open(part, 0) + *text + close;
      if (!insert(at, units)) return 0;
      at += static_cast<std::int32_t>(units.size());
    }
  }
  return 1;
}

int CHtmlConversion::ImportTables() {
  const std::intptr_t n = calls_->Call("HteGetTableCount", {engine_});
  for (std::intptr_t i = 0; i < n; ++i) {
    std::uint32_t data = 0;
    std::int32_t start = 0, end = 0;
    // Table 0 is asked in each round: the loop relies on a handled table leaving the engine's
    // list, as with the solids.
    if (calls_->Call("HteGetTableData", {engine_, 0, Word(&data), Word(&start), Word(&end)}) == 0) return 0;
    importTagData_.push_back(data);
    const std::int32_t count = end - start + 1;
    if (start < 0 || count < 1 || end >= text_->Count() - 1) return 0;
    HtmlImportTableItem item;
    item.data = data;
    item.start = start;
    item.end = end;
    item.units.resize(static_cast<std::size_t>(count));
    item.records.resize(static_cast<std::size_t>(count));
    // Units and attributes are copied out before the delete, since until ConvertTables runs the
    // store no longer has them. end is inclusive, so 10 to 14 makes 5 units. ImportCharAttrs has
    // to be over by now, or the copied attributes would lack the character styles.
    if (text_->ReadUnitsAndCharAttrs(start, count, item.units.data(), item.records.data()) != count) return 0;
    std::int32_t key = 0;
    if (items_->Add(html_import_item::kTable, item.Bytes(), key) != 1) return 0;
    if (text_->DeleteUnits(start, count) != count) return 0;
    static_cast<void>(calls_->Call("HteDeleteText", {engine_, start, count}));  // answers nothing
    // The break goes in first and the placeholder at the same position, so the placeholder ends up
    // in front of it. ConvertTables takes the two out in that order.
    if (text_->InsertUnitsDefault(start, 1, &kParagraphBreak) != 1) return 0;
    if (InsertPlaceholderFor(html_import_item::kTable, key, start) != 1) return 0;
    static_cast<void>(calls_->Call("HteInsertRow", {engine_, start, kTableRowUnits}));  // answers nothing
  }
  return 1;
}

int CHtmlConversion::ConvertTables() {
  CDocumentModel* model = host_->HtmlModel();
  std::int32_t at = 0;
  while (FindNextPlaceholder(*text_, at, at) == 1) {
    std::int32_t kind = 0, key = 0, third = 0;
    if (ReadPlaceholder(*text_, at, kind, key, third) != 1) return 0;
    if (kind != html_import_item::kTable) {
      // Other kinds stay for BuildObjects; without this step the search would find the same
      // placeholder again.
      at += kHtmlPlaceholderLength;
      continue;
    }
    // The deletes in this method aren't reported to the engine, so from here on its positions no
    // longer fit the store. Steps that ask the engine by position have to be finished.
    if (RemovePlaceholder(*text_, model, at) != 1) return 0;
    if (text_->GetUnit(at) == kParagraphBreak && text_->DeleteUnits(at, 1) != 1) return 0;
    std::vector<std::uint8_t> bytes;
    HtmlImportTableItem item;
    if (items_->Get(kind, key, bytes) != 1 || !item.Read(bytes)) return 0;
    CHtmlTableImporter importer(*this, *host_, *text_);
    const std::int32_t written = importer.Convert(item, at);
    if (written < 0) return 0;
    at += written;
  }
  return 1;
}

int CHtmlConversion::BuildObjects() {
  CDocumentModel* model = host_->HtmlModel();
  std::int32_t at = 0;
  while (FindNextPlaceholder(*text_, at, at) == 1) {
    std::int32_t kind = 0, key = 0, third = 0;
    if (ReadPlaceholder(*text_, at, kind, key, third) != 1) return 0;
    std::vector<std::uint8_t> bytes;
    if (kind >= html_import_item::kMark && kind <= html_import_item::kStyle) {
      if (items_->Get(kind, key, bytes) != 1) return 0;
      // The object is built behind the placeholder, so at still names the placeholder when it is
      // removed, and afterwards it names the start of the object. Kinds outside the range only
      // lose their placeholder.
      if (BuildObject(kind, bytes, at + kHtmlPlaceholderLength) != 1) return 0;
    }
    if (RemovePlaceholder(*text_, model, at) != 1) return 0;
  }
  return 1;
}

int CHtmlConversion::BuildObject(std::int32_t kind, const std::vector<std::uint8_t>& bytes, std::int32_t position) {
  HtmlImportItem item;
  if (!item.Read(bytes)) return 0;
  // The cast isn't checked at run time: item.solid has to be a handle that ImportSolids took from
  // a solid's record and that EndImport hasn't freed yet.
  const auto solid = std::static_pointer_cast<const platform::HtmlParsedSolid>(platform::FindHtmlTagData(item.solid));
  if (!solid) return 0;
  const auto element = [&](std::uint16_t type, std::uint32_t flags, std::initializer_list<std::u16string> parts) {
    ElementHeader header(text_);
    std::int32_t length = 0;
    if (!header.Insert(position, type, flags, 0, nullptr, 0, nullptr, length)) return 0;
    std::uint16_t id = 0;
    // Parts are numbered from 0 in the order given; the first is set with 0 as second argument and
    // later ones with 1. A script gets part 0 for its name, part 1 for text and part 2 for text2.
    for (const std::u16string& part : parts) {
      std::int32_t delta = 0;
      if (!header.SetPart(id, id == 0 ? 1 : 0, part.data(), static_cast<std::int32_t>(part.size()), nullptr, delta)) {
        return 0;
      }
      ++id;
    }
    return 1;
  };
  switch (kind) {
    case html_import_item::kMark: {
      if (solid->text.empty()) return 1;
      CDocumentModel* model = host_->HtmlModel();
      CMarkTagTable* marks = model ? model->GetMarkTags(1) : nullptr;
      // AddOrMove answers 0 for success, unlike the calls around it. A missing table is a failure
      // here, whereas RemovePlaceholder takes it to mean that there are no marks to move.
      return marks && marks->AddOrMove(0, position, solid->text) == 0 ? 1 : 0;
    }
    case html_import_item::kNote:
      if (solid->text.empty()) return 1;
      return host_->InsertHtmlNote(position, solid->text) > 0 ? 1 : 0;
    case html_import_item::kRule:
      return BuildHtmlRule(*this, *text_, *solid, position);
    case html_import_item::kKeptMarkup:
      return element(solid->flag ? kKeptOpenElement : kKeptCloseElement, kKeptFlags,
                     {solid->text.substr(0, kKeptTextLimit)});
    case html_import_item::kScript:
    case html_import_item::kStyle:
      return element(kKeptBlockElement, kKeptBlockFlags,
                     {kind == html_import_item::kScript ? u"SCRIPT" : u"STYLE", solid->text, solid->text2});
    case html_import_item::kImage:
    case html_import_item::kApplet:
    case html_import_item::kPlugIn:
    case html_import_item::kMapImage:
      return BuildControl(position, item, kind);
    case html_import_item::kMarquee:
      return BuildMarquee(position, item);
    default:
      return 1;
  }
}

int CHtmlConversion::RemovePlaceholders() {
  CDocumentModel* model = host_->HtmlModel();
  std::int32_t at = 0;
  while (FindNextPlaceholder(*text_, at, at) == 1) {
    if (RemovePlaceholder(*text_, model, at) != 1) return 0;
  }
  return 1;
}

int CHtmlConversion::BuildDocument() {
  if (!host_ || !calls_ || !text_ || !items_) return 0;
  try {
    // The order matters. The first five steps ask the engine by position and keep it in step with
    // the store. Tables are cut out only after their units have markers, attributes and links. A
    // solid inside a table has its placeholder cut out with the table, so ConvertTables has to
    // come before BuildObjects for that placeholder to be met. The first step that fails ends the
    // chain, and the tag data handles wait for EndImport.
    if (ImportSolids() != 1 || ImportParagraphs() != 1 || ImportCharAttrs() != 1 || ImportHyperlinks() != 1 ||
        ImportTables() != 1 || ConvertTables() != 1 || BuildObjects() != 1) {
      return 0;
    }
    return RemovePlaceholders();
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CHtmlConversion::DownloadResources() {
  if (!downloads_ || downloads_->Count() == 0) return 1;
  std::uint32_t method = 0;
  if (ReadHtmlSettingDword(kHtmlDownloadMethodValue, method) != 1) method = 0;
  bool failed = false;
  for (std::int32_t i = 0; i < downloads_->Count(); ++i) {
    std::u16string local;
    // An entry whose first string is empty, or a method of kHtmlNoDownload, leaves local empty
    // without counting as failed. The controls and the background image are still set up, with an
    // empty file name.
    if (!downloads_->GetEntry(i).first.empty() && method != kHtmlNoDownload) {
      if (downloads_->Fetch(i) == 1) {
        local = downloads_->GetEntry(i).second;
      } else {
        failed = true;
      }
    }
    const auto& entry = downloads_->GetEntry(i);
    if (entry.kind == kBackImageUse) {
      if (!entry.uses.empty()) host_->SetHtmlBackImageFileName(local);
      continue;
    }
    for (const CHtmlDownloadList::Use& use : entry.uses) SetUpControl(use.value, use.record, local);
  }
  // the host is only told
  if (failed && method != kHtmlNoDownload) static_cast<void>(host_->HtmlInquire(kDownloadFailedInquiry, 1));
  return 1;
}

void CHtmlConversion::EndImport() {
  if (downloads_) downloads_->Clear();
  if (items_) items_->Clear();
  if (calls_) {
    // The handles are freed whether the import succeeded or stopped halfway. The list is emptied
    // afterwards, so a second call frees none of them twice.
    for (std::uint32_t handle : importTagData_) {
      // nothing follows the end that a failed free could change
      static_cast<void>(calls_->Call("HteGlobalFreeTagUniqueDataALL", {static_cast<std::intptr_t>(handle)}));
    }
  }
  importTagData_.clear();
  // With text_ null, BuildDocument refuses to run until ParseForImport has found the store again.
  text_ = nullptr;
}

}  // namespace mavo::ovmavo
