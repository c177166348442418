/*
 * Keeps fonts under small integer ids, finds them by a spec string of face and style, and loads
 * and saves them as the "Font" stream. Registering a font searches for its spec first and adds an
 * entry only on a miss, while reading the stream keeps the ids written in it. Lookups by id go
 * through a cache of plain pointers, which must be cleared whenever entries are removed. Before a
 * save, fonts have to be marked as used: only marked entries are written, and with none marked the
 * old stream is removed.
 */
#include "editor-control/textstore/font_table.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using platform::TexFontBlock;
constexpr std::size_t kNameUnits = 32;
constexpr int kEnumBatch = 8;

// The view points into the block and ends at the first 0, or after 32 units when there is none, so
// it must not outlive the block.
std::u16string_view NameOf(const char16_t (&units)[kNameUnits]) {
  return std::u16string_view(units, std::find(std::begin(units), std::end(units), u'\0') - std::begin(units));
}

// At most 31 units are copied over zeros, so the field always ends in a 0; a longer name is cut.
void SetName(char16_t (&units)[kNameUnits], std::u16string_view name) {
  std::fill(std::begin(units), std::end(units), u'\0');
  std::copy_n(name.begin(), std::min(name.size(), kNameUnits - 1), units);
}

// Bits 9 and 10 become a slot from 0 to 3: 0x200 gives 1, 0x600 gives 3.
std::size_t VariantSlot(std::uint32_t styleBits) { return (styleBits >> 9) & 3; }

std::uint32_t StyleCodeOf(std::uint32_t styleBits) {
  std::uint32_t code = 0;
  if (styleBits & FontEntry::kBold) code |= platform::kTexStyleBold;
  if (styleBits & FontEntry::kItalic) code |= platform::kTexStyleItalic;
  return code == 0 ? platform::kTexStylePlain : code;
}

// A name with its terminating 0; a full field is cut to 31 units so that the
// record still reads back.
void WriteName(CStreamBuffer& out, const char16_t (&units)[kNameUnits]) {
  const std::u16string_view name = NameOf(units);
  out.WriteUnits(name.data(), std::min(name.size(), kNameUnits - 1));
  out.WriteUInt16(0);
}

// The order and widths here are the stored format; ReadRecord must follow them step by step.
void WriteRecord(CStreamBuffer& out, std::int16_t id, const TexFontBlock& b) {
  out.WriteInt16(id);
  for (std::int32_t v : {b.height, b.width, b.escapement, b.orientation, b.weight}) out.WriteInt32(v);
  for (std::uint8_t v : {b.italic, b.underline, b.strikeOut, b.charSet, b.outPrecision, b.clipPrecision, b.quality,
                         b.pitchAndFamily}) {
    out.WriteByte(v);
  }
  WriteName(out, b.faceName);
  for (std::int32_t v : {b.attributes1, b.attributes2, b.attributes3}) out.WriteInt32(v);
  WriteName(out, b.styleName);
}

// Names longer than 31 units raise StreamFileError.
std::int16_t ReadRecord(CStreamReaderBase& in, TexFontBlock& b) {
  b = TexFontBlock{};
  const std::int16_t id = in.ReadInt16();
  for (std::int32_t* v : {&b.height, &b.width, &b.escapement, &b.orientation, &b.weight}) *v = in.ReadInt32();
  for (std::uint8_t* v : {&b.italic, &b.underline, &b.strikeOut, &b.charSet, &b.outPrecision, &b.clipPrecision,
                          &b.quality, &b.pitchAndFamily}) {
    *v = in.ReadByte();
  }
  static_cast<void>(in.ReadString(b.faceName, kNameUnits));  // a name without its end raises
  for (std::int32_t* v : {&b.attributes1, &b.attributes2, &b.attributes3}) *v = in.ReadInt32();
  static_cast<void>(in.ReadString(b.styleName, kNameUnits));  // a name without its end raises
  return id;
}

// Opens "Font" and checks its head; answers the record count, or -1 when the
// stream is missing. Raises on a damaged head.
std::int16_t OpenFontStream(platform::Storage& storage, StreamPtr& stream, std::unique_ptr<CStreamReader>& in) {
  if (platform::Failed(StorageOpenStream(storage, kFontStream, kStreamOpenMode, &stream)) || !stream) return -1;
  in = std::make_unique<CStreamReader>(stream.get());
  if (in->ReadInt32() != CFontTable::kMagic || in->ReadInt32() != CFontTable::kVersion) throw StreamFileError();
  const std::int16_t count = in->ReadInt16();
  if (count < 0) throw StreamFileError();
  return count;
}

}  // namespace

// Never destroyed, like the module's other process state: its shutdown runs
// when static objects may already be gone. Built in the module's own storage,
// so that unloading the module leaves no block behind.
TexFontBlock& TextLibraryDefaultFont() {
  alignas(TexFontBlock) static unsigned char storage[sizeof(TexFontBlock)];
  static TexFontBlock* font = new (storage) TexFontBlock;
  return *font;
}

TexFontBlock& TextLibraryAlternateFont() {
  alignas(TexFontBlock) static unsigned char storage[sizeof(TexFontBlock)];
  static TexFontBlock* font = new (storage) TexFontBlock;
  return *font;
}

// Joins face and style with a comma, as in "Face,Style". An empty style becomes kStandardStyle, so
// a block without a style and one naming the standard style share one spec.
std::u16string CFontTable::MakeSpec(const TexFontBlock& block) {
  std::u16string spec(NameOf(block.faceName));
  spec += u',';
  const std::u16string_view style = NameOf(block.styleName);
  spec += style.empty() ? kStandardStyle : style;
  return spec;
}

// --- entries ---------------------------------------------------------------

void CFontTable::DestroyContents() {
  fonts_.Entries().clear();
  // The cache holds pointers to the entries just destroyed and would still answer them for known
  // ids.
  cache_.Clear();
  usedCount_ = 0;
  gaijiPaths_[0].clear();
  gaijiPaths_[1].clear();
}

void CFontTable::Clear() { DestroyContents(); }

// Negative ids are stopped here, since the cast would turn -1 into the valid-looking id 65535.
FontEntry* CFontTable::Lookup(std::int16_t id) const {
  if (id < 0) return nullptr;
  return cache_.Find(fonts_, static_cast<std::uint16_t>(id));
}

// An entry holds two blocks: resolved, what the platform made of the request, and logFont, the one
// SaveFontStream writes. logFont stays the caller's own block when attributes1 has a
// kKeepUnchangedBits bit or resolving fails. spec is kept as given, not rebuilt from the resolved
// names.
std::unique_ptr<FontEntry> CFontTable::CreateFontEntry(const TexFontBlock& block, std::u16string_view spec) const {
  auto entry = std::make_unique<FontEntry>();
  entry->spec.assign(spec);
  TexFontBlock resolved;
  if (platform::TexResolveFont(block, 1, &resolved)) {
    entry->resolved = resolved;
    entry->logFont = (block.attributes1 & kKeepUnchangedBits) != 0 ? block : resolved;
    entry->flags = FontEntry::kResolved;
  } else {
    entry->resolved = block;
    entry->logFont = block;
    entry->flags = FontEntry::kTakenUnchanged;
  }
  if (platform::TexIsProportionalFace(entry->logFont)) entry->flags |= FontEntry::kProportionalFace;
  return entry;
}

bool CFontTable::RegisterFont(std::int16_t& id, const TexFontBlock& block) {
  TexFontBlock b = block;
  // the mark was checked on this line
  if (b.orientation == kMarkedForConversion) static_cast<void>(platform::TexConvertFontNames(&b));
  if (NameOf(b.styleName).empty()) SetName(b.styleName, kStandardStyle);
  try {
    return FindOrAdd(id, b, MakeSpec(b));
  } catch (const std::bad_alloc&) {
    id = -1;
    return false;
  }
}

// One spec gets one id on this path: a known spec answers its id and block is ignored. On a full
// table or a failed allocation id is -1.
bool CFontTable::FindOrAdd(std::int16_t& id, const TexFontBlock& block, std::u16string_view spec) {
  if (FindFontBySpec(spec, id)) return true;
  id = -1;
  std::uint16_t free = 0;
  if (fonts_.Size() >= kMaxFonts || !fonts_.FreeId(free)) return false;
  try {
    if (!fonts_.Insert(free, CreateFontEntry(block, spec))) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  id = static_cast<std::int16_t>(free);
  return true;
}

bool CFontTable::FindOrRegisterBySpec(std::int16_t& id, std::u16string_view spec) {
  if (FindFontBySpec(spec, id)) return true;
  TexFontBlock block;
  if (!platform::TexResolveFontSpec(spec, platform::kTexStyleByName, &block)) {
    id = -1;
    return false;
  }
  try {
    // The resolved names can differ from the spec asked for, so the search runs again with the new
    // spec; the id answered may belong to an entry stored under another spelling.
    return FindOrAdd(id, block, MakeSpec(block));
  } catch (const std::bad_alloc&) {
    id = -1;
    return false;
  }
}

// An exact, linear comparison; the first match in table order wins, which matters as RegisterAt
// can store one spec under two ids.
bool CFontTable::FindFontBySpec(std::u16string_view spec, std::int16_t& id, FontEntry** entry) const {
  for (const auto& e : fonts_.Entries()) {
    if (e.object->spec != spec) continue;
    id = static_cast<std::int16_t>(e.id);
    if (entry) *entry = e.object.get();
    return true;
  }
  id = -1;
  if (entry) *entry = nullptr;
  return false;
}

bool CFontTable::FindFontByName(std::u16string_view face, std::int16_t& id, TexFontBlock* block) const {
  id = -1;
  // An empty face would match entries that have no face name.
  if (face.empty()) return false;
  for (const auto& e : fonts_.Entries()) {
    if (NameOf(e.object->logFont.faceName) != face) continue;
    id = static_cast<std::int16_t>(e.id);
    if (block) *block = e.object->logFont;
    return true;
  }
  return false;
}

// The id is fixed by the caller, and a taken one is refused rather than replaced. The spec is not
// searched for, so equal specs under different ids are not merged.
bool CFontTable::RegisterAt(std::int16_t id, const TexFontBlock& block, std::u16string_view spec) {
  if (id < 0 || fonts_.Size() >= kMaxFonts || fonts_.Find(static_cast<std::uint16_t>(id))) return false;
  try {
    return fonts_.Insert(static_cast<std::uint16_t>(id), CreateFontEntry(block, spec));
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// --- queries ---------------------------------------------------------------

bool CFontTable::GetLogFont(std::int16_t id, TexFontBlock& out) const {
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  out = entry->logFont;
  return true;
}

bool CFontTable::GetLogFontBySpec(std::u16string_view spec, std::int16_t& id, TexFontBlock& out) const {
  FontEntry* entry = nullptr;
  if (!FindFontBySpec(spec, id, &entry)) return false;
  out = entry->logFont;
  return true;
}

// kAlternateDefaultId is tested before the sign, so it is not swallowed by the general case for
// negative ids. Null comes only for an id of 0 or above that has no entry. A pointer into an entry
// lasts only as long as the entry.
const TexFontBlock* CFontTable::GetFaceData(std::int16_t id) const {
  if (id == kAlternateDefaultId) return &TextLibraryAlternateFont();
  if (id < 0) return &TextLibraryDefaultFont();
  const FontEntry* entry = Lookup(id);
  return entry ? &entry->resolved : nullptr;
}

bool CFontTable::GetFontInfoBlock(std::int16_t id, TexFontBlock& out) const {
  const TexFontBlock* data = GetFaceData(id);
  if (!data) return false;
  out = *data;
  std::fill(std::begin(out.styleName), std::end(out.styleName), u'\0');
  return true;
}

bool CFontTable::GetFontSpec(std::int16_t id, std::u16string& out) const {
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  // Built from the resolved block, so it can differ from the stored spec that GetSecondName
  // answers.
  out = MakeSpec(entry->resolved);
  return true;
}

bool CFontTable::GetFaceName(std::int16_t id, std::u16string& out) const {
  out.clear();
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  out.assign(NameOf(entry->logFont.faceName));
  return true;
}

bool CFontTable::GetStyleName(std::int16_t id, std::u16string& out) const {
  out.clear();
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  out.assign(NameOf(entry->logFont.styleName));
  return true;
}

bool CFontTable::GetSecondName(std::int16_t id, std::u16string& out) const {
  out.clear();
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  out = entry->spec;
  return true;
}

bool CFontTable::GetThirdName(std::int16_t id, std::u16string& out) const {
  out.clear();
  const FontEntry* entry = Lookup(id);
  if (!entry) return false;
  out.assign(NameOf(entry->resolved.faceName));
  return true;
}

// Worked out once and kept in the entry's flags under kStyleKnown. Without the bold mark a font
// counts as bold when it is heavier than the standard style of its own face: 700 against 400 is
// bold, while a face whose standard weight is already 900 is not bold at 900.
std::uint32_t CFontTable::GetStyleFlags(FontEntry& entry) const {
  if ((entry.flags & FontEntry::kStyleKnown) == 0) {
    std::uint32_t style = 0;
    if (entry.logFont.italic != 0) style |= FontEntry::kItalic;
    if (entry.logFont.attributes1 & kMarkedBold) {
      style |= FontEntry::kBold;
    } else {
      TexFontBlock plain;
      const std::u16string spec = std::u16string(NameOf(entry.logFont.faceName)) + u',' + std::u16string(kStandardStyle);
      const std::int32_t plainWeight =
          platform::TexResolveFontSpec(spec, platform::kTexStylePlain, &plain) ? plain.weight : kUnknownPlainWeight;
      if (entry.logFont.weight > plainWeight) style |= FontEntry::kBold;
    }
    entry.flags = (entry.flags & ~FontEntry::kStyleMask) | style | FontEntry::kStyleKnown;
  }
  return entry.flags & FontEntry::kStyleMask;
}

std::uint32_t CFontTable::GetFaceStyleCode(std::int16_t id) {
  FontEntry* entry = Lookup(id);
  return StyleCodeOf(entry ? GetStyleFlags(*entry) : 0);
}

// Negative bold or italic keeps that half of the style: bold 1 and italic -1 on an italic font ask
// for bold italic. A variant found is remembered in its style slot and answered from there next
// time; a failure is not remembered and leaves out unchanged.
bool CFontTable::GetStyledFont(std::int16_t id, int bold, int italic, std::int16_t& out) {
  FontEntry* entry = Lookup(id);
  if (!entry) return false;
  if (bold < 0 && italic < 0) {
    out = id;
    return true;
  }
  const std::uint32_t own = GetStyleFlags(*entry);
  std::uint32_t wanted = own;
  if (bold >= 0) wanted = bold > 0 ? wanted | FontEntry::kBold : wanted & ~FontEntry::kBold;
  if (italic >= 0) wanted = italic > 0 ? wanted | FontEntry::kItalic : wanted & ~FontEntry::kItalic;
  const std::size_t slot = VariantSlot(wanted);
  if (entry->variants[slot] != FontEntry::kNoVariant) {
    out = static_cast<std::int16_t>(entry->variants[slot]);
    return true;
  }
  if (wanted == own) {
    entry->variants[slot] = static_cast<std::uint16_t>(id);
    out = id;
    return true;
  }
  const std::uint32_t code = StyleCodeOf(wanted);
  TexFontBlock made;
  if (!platform::TexResolveFontSpec(entry->spec, code, &made)) {
    // The stored spec could not be styled, so the resolved names are tried. Weight, slant, line
    // marks, character set, style bits and style name come from the result; the face and sizes
    // stay those of logFont.
    TexFontBlock styled;
    if (!platform::TexResolveFontSpec(MakeSpec(entry->resolved), code, &styled)) return false;
    made = entry->logFont;
    made.weight = styled.weight;
    made.italic = styled.italic;
    made.underline = styled.underline;
    made.strikeOut = styled.strikeOut;
    made.charSet = styled.charSet;
    made.attributes1 = (made.attributes1 & ~kVariantStyleBits) | (styled.attributes1 & kVariantStyleBits) | kMadeVariant;
    std::copy(std::begin(styled.styleName), std::end(styled.styleName), std::begin(made.styleName));
  }
  std::int16_t variant = -1;
  // RegisterFont may add to the table, yet entry stays valid because the table holds each entry
  // through an owning pointer. When the styled spec is already known its id is reused.
  if (!RegisterFont(variant, made)) return false;
  entry->variants[slot] = static_cast<std::uint16_t>(variant);
  out = variant;
  return true;
}

bool CFontTable::IsJapaneseFont(std::int16_t id) const {
  const FontEntry* entry = Lookup(id);
  return entry && (entry->logFont.attributes2 & platform::kTexJapaneseCapable) != 0;
}

bool CFontTable::IsProportionalFont(std::int16_t id) const {
  const FontEntry* entry = Lookup(id);
  return entry && (entry->flags & FontEntry::kProportionalFace) != 0;
}

bool CFontTable::IsRomanFont(std::int16_t id) const {
  const FontEntry* entry = Lookup(id);
  return entry && (entry->logFont.attributes2 & platform::kTexRomanCapable) != 0;
}

// Tries three sources in turn: fonts already in the table, then the given spec, then the
// platform's list. A font registered from the spec that lacks the capability stays in the table
// while the search goes on.
bool CFontTable::DefaultFont(std::int16_t& id, std::int32_t capability, std::u16string_view spec,
                             std::uint32_t filter) {
  for (const auto& e : fonts_.Entries()) {
    if (e.object->logFont.attributes2 & capability) {
      id = static_cast<std::int16_t>(e.id);
      return true;
    }
  }
  if (FindOrRegisterBySpec(id, spec) && (Lookup(id)->logFont.attributes2 & capability) != 0) return true;
  TexFontBlock batch[kEnumBatch];
  // A batch shorter than 8 ends the list: 19 fonts come as 8, 8 and 3, and 16 as 8, 8 and 0.
  for (int first = 0;; first += kEnumBatch) {
    const int n = platform::TexEnumFonts(filter, first, batch, kEnumBatch);
    for (int i = 0; i < n; ++i) {
      if ((batch[i].attributes2 & capability) == 0) continue;
      // With the style name emptied, RegisterFont puts in the standard one.
      SetName(batch[i].styleName, u"");
      return RegisterFont(id, batch[i]);
    }
    if (n < kEnumBatch) break;
  }
  id = -1;
  return false;
}

bool CFontTable::GetDefaultJapaneseFont(std::int16_t& id) {
  return DefaultFont(id, platform::kTexJapaneseCapable, kDefaultJapaneseSpec,
                     platform::kTexEnumFaces | platform::kTexEnumJapanese);
}

bool CFontTable::GetDefaultRomanFont(std::int16_t& id) {
  return DefaultFont(id, platform::kTexRomanCapable, kDefaultRomanSpec,
                     platform::kTexEnumFaces | platform::kTexEnumRoman);
}

// --- used marks ------------------------------------------------------------

void CFontTable::ResetUsedMarks(bool markAll) {
  for (auto& e : fonts_.Entries()) {
    e.object->flags = markAll ? e.object->flags | FontEntry::kUsed : e.object->flags & ~FontEntry::kUsed;
  }
  // usedCount_ has to equal the number of entries carrying kUsed.
  usedCount_ = markAll ? fonts_.Size() : 0;
}

void CFontTable::MarkFontEntryUsed(FontEntry& entry) {
  // A font marked twice must count once, or the all-marked test would come true too early.
  if (entry.flags & FontEntry::kUsed) return;
  entry.flags |= FontEntry::kUsed;
  ++usedCount_;
  MarkVariantFonts(entry);
}

// A variant is kept with the font it styles but is not counted, nor are
// its own variants followed.
void CFontTable::MarkVariantFonts(const FontEntry& entry) {
  for (std::uint16_t variant : entry.variants) {
    if (variant == FontEntry::kNoVariant) continue;
    // PurgeUnused keeps a font that has this bit alone, but SaveFontStream does not write it.
    if (FontEntry* v = fonts_.Find(variant)) v->flags |= FontEntry::kVariantOfUsed;
  }
}

// True means every font is marked and the caller can stop; an unknown id changes nothing. An empty
// table answers true.
bool CFontTable::MarkUsedFont(std::int16_t id) {
  if (FontEntry* entry = Lookup(id)) MarkFontEntryUsed(*entry);
  return usedCount_ >= fonts_.Size();
}

void CFontTable::MarkFileFontsUsed() {
  for (auto& e : fonts_.Entries()) {
    if ((e.object->flags & FontEntry::kFromFile) != 0) MarkFontEntryUsed(*e.object);
  }
}

bool CFontTable::MarkUsedFonts(const std::int16_t* ids, std::size_t n) {
  // Once every font is marked no list can add one.
  if (usedCount_ >= fonts_.Size()) return true;
  for (std::size_t i = 0; i < n; ++i) {
    if (ids[i] >= 0 && MarkUsedFont(ids[i])) return true;
  }
  return usedCount_ >= fonts_.Size();
}

void CFontTable::PurgeUnused() {
  auto& entries = fonts_.Entries();
  const std::size_t before = entries.size();
  // From the back, so that erasing does not shift entries still to be checked.
  for (std::size_t i = entries.size(); i-- > 0;) {
    if ((entries[i].object->flags & (FontEntry::kUsed | FontEntry::kVariantOfUsed)) == 0) {
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The cache may still point at an erased entry.
  if (entries.size() != before) cache_.Clear();
}

// --- gaiji fonts -----------------------------------------------------------

void CFontTable::SetGaijiPath(int index, std::u16string_view path) {
  if (index == 0 || index == 1) gaijiPaths_[index].assign(path);
}

const std::u16string& CFontTable::GetGaijiPath(int index) const {
  static const std::u16string kNone;
  return index == 0 || index == 1 ? gaijiPaths_[index] : kNone;
}

bool CFontTable::RegisterGaijiFont(int index) {
  static constexpr std::u16string_view kStandardNames[2] = {u"OFGAIJ", u"OFHGAIJ"};
  if (index != 0 && index != 1) return false;
  const std::u16string& path = gaijiPaths_[index];
  if (path.empty()) return platform::TexRegisterGaijiFont(index, kStandardNames[index]);
  const std::size_t slash = path.find_last_of(u"/\\");
  // The directory goes first, so a dot in it cannot cut the name: "a.b/FONT.TTF" gives "FONT".
  std::u16string base = slash == std::u16string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = base.rfind(u'.');
  if (dot != std::u16string::npos) base.resize(dot);
  return platform::TexRegisterGaijiFont(index, base);
}

// --- the "Font" stream -----------------------------------------------------

bool CFontTable::ReadFontStream(platform::Storage& storage) {
  StreamPtr stream;
  std::unique_ptr<CStreamReader> in;
  try {
    const std::int16_t count = OpenFontStream(storage, stream, in);
    // A missing stream is no error: the table stays as it is, as it does for a count of 0.
    if (count < 0) return true;
    // The old fonts go only after the head has been accepted. If a later record fails, the answer
    // is false and the table holds just the records taken before it.
    if (count > 0) Clear();
    for (std::int16_t i = 0; i < count; ++i) {
      TexFontBlock block;
      const std::int16_t id = ReadRecord(*in, block);
      // A record under a negative or taken id is dropped.
      if (RegisterAt(id, block, MakeSpec(block))) {
        if (FontEntry* entry = Lookup(id)) entry->flags |= FontEntry::kFromFile;
      }
    }
    in->RequireEnd();
  } catch (const StreamFileError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Adds another storage's fonts without dropping any, and maps its ids to the ids here. If the
// stream has id 4 for a spec stored here as 2, idMap[4] becomes 2. A false answer can leave
// earlier records added and mapped.
bool CFontTable::ImportFontStream(platform::Storage& storage, std::map<std::int16_t, std::int16_t>& idMap) {
  idMap.clear();
  StreamPtr stream;
  std::unique_ptr<CStreamReader> in;
  try {
    const std::int16_t count = OpenFontStream(storage, stream, in);
    for (std::int16_t i = 0; i < count; ++i) {
      TexFontBlock block;
      const std::int16_t there = ReadRecord(*in, block);
      std::int16_t here = -1;
      if (!FindOrAdd(here, block, MakeSpec(block))) return false;
      idMap[there] = here;
    }
    if (count >= 0) in->RequireEnd();
  } catch (const StreamFileError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool CFontTable::SaveFontStream(platform::Storage& storage) {
  // With no marks there is nothing to write, and a stream left from an earlier save would still
  // list its fonts.
  if (usedCount_ == 0) {
    return RemoveOldStream(storage, kFontStream) ? true : false;
  }
  StreamPtr stream;
  const HRESULT made = control_ ? control_->CreateDocumentStream(storage, kFontStream, kStreamCreateMode, 1, &stream)
                                : CreateStorageStream(storage, kFontStream, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return false;
  // The count is written ahead of the records, so it must not exceed what follows: it is capped
  // here, and left stops the loop at the same number.
  usedCount_ = std::min({usedCount_, fonts_.Size(), kMaxStreamRecords});
  try {
    CStreamWriter out(stream.get());
    out.WriteInt32(kMagic);
    out.WriteInt32(kVersion);
    out.WriteInt16(static_cast<std::int16_t>(usedCount_));
    std::size_t left = usedCount_;
    for (const auto& e : fonts_.Entries()) {
      if (left == 0) break;
      if ((e.object->flags & FontEntry::kUsed) == 0) continue;
      WriteRecord(out, static_cast<std::int16_t>(e.id), e.object->logFont);
      --left;
    }
    // Flushed inside the try, so a write error that shows up only now also removes the stream.
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, kFontStream));  // the save has failed already
    return false;
  }
  return true;
}

}  // namespace mavo::ovmavo
