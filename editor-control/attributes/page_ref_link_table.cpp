/*
 * Keeps links between a page reference in the text and the target whose page it shows, and the
 * format in which references are written. A target reports its page through UpdateLinkText, which
 * marks the link; the reference then gets its text from the same method by way of RenderReference.
 * AddLink, RemoveLink and the format setters log the old count or format before they change it.
 * Links travel in a stream, whole or as a copied fragment, and PasteLink joins both sides of a
 * fragment link under one new id. The format comes from a string, the user's settings or a tagged
 * block.
 */
#include "editor-control/attributes/page_ref_link_table.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/link_stream.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::string_view kPageReferSection = "System\\Document\\PageRefer";
constexpr std::u16string_view kStandardStyle = u"標準";
// The built-in format: "P.1参照" with its third unit the page number.
constexpr std::u16string_view kBuiltInFormat = u"P.1参照";
// An index into the built-in string: P is 0, the point 1 and the digit 2. It has to move with the
// digit if the string changes.
constexpr std::size_t kBuiltInPlaceholderAt = 2;
constexpr std::uint16_t kStreamMajor = 1;
constexpr std::uint16_t kStreamMinor = 1;
// Reference position 4, pair 4, page 2, id 2, value 2 and flag 2 make 16 bytes. The record's
// number and length add 4 more, and a reader skips whatever a longer body holds beyond these
// fields.
constexpr std::uint16_t kLinkBodyLength = 16;
constexpr std::size_t kMaxUnreadableUnits = 49;
// Copy marks: the target, the reference lies in the copied range.
constexpr std::uint8_t kTargetMark = 0x0F;
// The two masks share no bit, so one byte holds both: a link with both sides copied carries 0xFF.
constexpr std::uint8_t kReferenceMark = 0xF0;

// The number styles of placeholders.
constexpr std::uint16_t kArabic = 1;
constexpr std::uint16_t kFullWidth = 2;
constexpr std::uint16_t kKanji = 3;

// The character that shows a placeholder of each kind (1-10).
constexpr char16_t kKindCharacters[] = {u'1', u'１', u'一', u'①', u'Ⅰ', u'i', u'I', u'a', u'A', u'ｱ'};

constexpr std::size_t kFormatRecordSize = CPageRefLinkTable::kSettingsSize;

// The value is split through an unsigned copy, which keeps the shift free of sign effects. -1
// becomes four FF bytes, and GetI32 gives -1 back.
void PutI32(std::uint8_t* p, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  PutLE16(p, static_cast<std::uint16_t>(u));
  PutLE16(p + 2, static_cast<std::uint16_t>(u >> 16));
}

std::int32_t GetI32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(GetLE16(p) | (static_cast<std::uint32_t>(GetLE16(p + 2)) << 16));
}

std::int16_t GetI16(const std::uint8_t* p) { return static_cast<std::int16_t>(GetLE16(p)); }

// The record a new link starts from.
std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> NewLinkRecord() {
  // -1 and 0xFFFF stand for a position, page or id not known yet. Bytes not set below stay zero,
  // so a new link is neither loaded nor marked for copying. The render byte starts at 1 so that
  // the reference's first UpdateLinkText produces text.
  std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> r{};
  PutI32(&r[CPageRefLinkTable::kRefPosAt], -1);
  PutI32(&r[CPageRefLinkTable::kTargetPosAt], -1);
  PutLE16(&r[CPageRefLinkTable::kPageAt], 0xFFFF);
  PutLE16(&r[CPageRefLinkTable::kIdAt], 0xFFFF);
  r[CPageRefLinkTable::kRenderByte] = 1;
  r[CPageRefLinkTable::kKeptFlagByte] = 1;
  PutI32(&r[CPageRefLinkTable::kValueAt], -1);
  PutI32(&r[CPageRefLinkTable::kValueFlagAt], -1);
  return r;
}

// The 368 bytes of record 96: units, kinds, attributes, the flag, the name
// in 32 units and the last value.
std::array<std::uint8_t, kFormatRecordSize> FormatImage(const CPageRefLinkTable::FormatState& f) {
  // Three rows of 50 units take 300 bytes, then 2 for the flag, 64 for the name and 2 for the last
  // value: 368. FormatOfImage walks the same order and must change with this. A short name is
  // padded by the zeros the image starts with.
  std::array<std::uint8_t, kFormatRecordSize> image{};
  std::uint8_t* p = image.data();
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) PutLE16(p + 2 * i, f.units[i]);
  p += 2 * CPageRefLinkTable::kFormatUnits;
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) PutLE16(p + 2 * i, f.kinds[i]);
  p += 2 * CPageRefLinkTable::kFormatUnits;
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) PutLE16(p + 2 * i, f.attrs[i]);
  p += 2 * CPageRefLinkTable::kFormatUnits;
  PutLE16(p, f.attrFlag);
  p += 2;
  for (std::size_t i = 0; i < CPageRefLinkTable::kStyleNameUnits && i < f.styleName.size(); ++i) {
    PutLE16(p + 2 * i, f.styleName[i]);
  }
  p += 2 * CPageRefLinkTable::kStyleNameUnits;
  PutLE16(p, f.last);
  return image;
}

CPageRefLinkTable::FormatState FormatOfImage(const std::uint8_t* p) {
  CPageRefLinkTable::FormatState f;
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) f.units[i] = static_cast<char16_t>(GetLE16(p + 2 * i));
  p += 2 * CPageRefLinkTable::kFormatUnits;
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) f.kinds[i] = GetLE16(p + 2 * i);
  p += 2 * CPageRefLinkTable::kFormatUnits;
  for (std::size_t i = 0; i < CPageRefLinkTable::kFormatUnits; ++i) f.attrs[i] = GetLE16(p + 2 * i);
  p += 2 * CPageRefLinkTable::kFormatUnits;
  f.attrFlag = GetLE16(p);
  p += 2;
  for (std::size_t i = 0; i < CPageRefLinkTable::kStyleNameUnits; ++i) {
    const char16_t unit = static_cast<char16_t>(GetLE16(p + 2 * i));
    // A name that fills all 32 units has no terminator in the image; the loop's count ends it
    // then.
    if (unit == u'\0') break;
    f.styleName.push_back(unit);
  }
  p += 2 * CPageRefLinkTable::kStyleNameUnits;
  f.last = GetLE16(p);
  return f;
}

}  // namespace

// The format ends at its first zero unit; without one the length is the whole of kFormatUnits.
std::size_t CPageRefLinkTable::FormatState::Length() const {
  return static_cast<std::size_t>(std::find(units.begin(), units.end(), u'\0') - units.begin());
}

// The style table has to be in place before ReadFormatSettings runs, which looks the user's style
// name up in it. A null control returns 0 with nothing changed.
int CPageRefLinkTable::Init(TextStoreOwner* control, const CStyleTable* styles, NumberFormatter formatter) {
  if (!control) return 0;
  control_ = control;
  styles_ = styles;
  log_ = control->GetUndoManager();
  formatter_ = std::move(formatter);
  count_ = 0;
  return ReadFormatSettings();
}

void CPageRefLinkTable::ResetAttributes(FormatState& format) {
  format.attrFlag = 0;
  format.attrs.fill(kNoAttribute);
}

bool CPageRefLinkTable::ParseFormatString(std::u16string_view text, FormatState& out) {
  // Both rows are cleared first, so a text refused halfway leaves just the units read up to there.
  // The attributes are not touched, and the callers reset them afterwards.
  out.units.fill(u'\0');
  out.kinds.fill(kLiteralUnit);
  std::size_t n = 0;
  // The last unit stays the terminator that ends the format.
  for (std::size_t i = 0; i < text.size() && n < kFormatUnits - 1; ++i, ++n) {
    const char16_t c = text[i];
    // A percent sign takes the next character as its sample, two characters for one unit: "P.%1参照"
    // gives five units with kind 1 at index 2. A percent sign that ends the text has no sample and
    // falls through to become a literal.
    if (c == u'%' && i + 1 < text.size()) {
      const char16_t kind = text[++i];
      out.units[n] = kind;
      out.kinds[n] = KindOfSample(kind);
      continue;
    }
    if (c == u'\\') {
      // A backslash may stand only before a percent sign or another backslash, so 100\% gives the
      // four literals 1, 0, 0 and %. Before anything else, or at the end, it stops the parse.
      if (i + 1 >= text.size() || (text[i + 1] != u'%' && text[i + 1] != u'\\')) return false;
      out.units[n] = text[++i];
      continue;
    }
    out.units[n] = c;
  }
  return true;
}

// A sample other than these two counts as Arabic, so a percent sign followed by x is a placeholder
// of kind 1 as well.
std::uint16_t CPageRefLinkTable::KindOfSample(char16_t sample) {
  return sample == u'一' ? kKanji : sample == u'１' ? kFullWidth : kArabic;
}

// Turns a format back into the notation ParseFormatString reads; the built-in one gives "P.%1参照".
// The sample is chosen by the kind, not by the unit stored beside it. Kinds above 3 are written as
// decimal digits, kind 7 as %7.
std::u16string CPageRefLinkTable::BuildFormatString(const FormatState& format) {
  std::u16string text;
  for (std::size_t i = 0; i < format.Length(); ++i) {
    const char16_t unit = format.units[i];
    const std::uint16_t kind = format.kinds[i];
    if (kind != kLiteralUnit) {
      text += u'%';
      if (kind == kArabic) {
        text += u'1';
      } else if (kind == kFullWidth) {
        text += u'１';
      } else if (kind == kKanji) {
        text += u'一';
      } else {
        for (char c : std::to_string(kind)) text += static_cast<char16_t>(c);
      }
      continue;
    }
    // Without the escape the parser would take a literal percent sign for a placeholder and a
    // literal backslash for an escape.
    if (unit == u'%' || unit == u'\\') text += u'\\';
    text += unit;
  }
  return text;
}

// Replaces the units, kinds and style name only. The attributes stay, so both callers follow with
// ResetAttributes.
void CPageRefLinkTable::BuiltInFormat() {
  FormatState built;
  for (std::size_t i = 0; i < kBuiltInFormat.size(); ++i) built.units[i] = kBuiltInFormat[i];
  built.kinds[kBuiltInPlaceholderAt] = kArabic;
  built.styleName = std::u16string(kStandardStyle);
  format_.units = built.units;
  format_.kinds = built.kinds;
  format_.styleName = built.styleName;
}

int CPageRefLinkTable::ReadFormatSettings() {
  std::u16string text;
  // The format string decides between the user's settings and the built-in format: without it the
  // style name is not looked up either.
  if (ReadUserSettingString(kPageReferSection, "Format", text)) {
    // An invalid escape keeps what was parsed before it.
    static_cast<void>(ParseFormatString(text, format_));
    std::u16string name;
    // no name leaves the default style
    static_cast<void>(ReadUserSettingString(kPageReferSection, "StyleSheetName", name));
    // The name field holds 32 units: a longer name names no style format here.
    const CStyleTable* styles = control_ ? styles_ : nullptr;
    // Without a style table no name can be confirmed, and the standard style is taken.
    if (name.size() > kStyleNameUnits || !styles || !styles->FindStyleFormatByName(name)) {
      name = std::u16string(kStandardStyle);
    }
    format_.styleName = name;
  } else {
    BuiltInFormat();
  }
  ResetAttributes(format_);
  return 1;
}

// The image goes into the log first and the record that needs it second. When the block is not
// kept no record is written, since a replay would have no image to read.
void CPageRefLinkTable::RecordFormat() {
  if (!log_ || !log_->IsEnabled()) return;
  const auto image = FormatImage(format_);
  if (log_->RecordBlock(image.data(), image.size()) != 1) return;
  static_cast<void>(log_->Record(undo::kPageRefSettings));  // a failed record leaves nothing to replay
}

bool CPageRefLinkTable::SetFormat(std::u16string_view text) {
  // Logged before parsing, because ParseFormatString clears the format even when it goes on to
  // refuse the text. A refused text therefore still changes the format and marks the document; the
  // result tells the caller.
  RecordFormat();
  const bool parsed = ParseFormatString(text, format_);
  ResetAttributes(format_);
  if (control_) control_->MarkDocumentModified();
  return parsed;
}

// The name is cut to the 32 units that the undo image holds, and it is not looked up in the style
// table.
void CPageRefLinkTable::SetStyleSheetName(std::u16string_view name) {
  RecordFormat();
  format_.styleName = std::u16string(name.substr(0, kStyleNameUnits));
  if (control_) control_->MarkDocumentModified();
}

bool CPageRefLinkTable::ReplayFormatRecord(CUndoManager& log) {
  std::array<std::uint8_t, kFormatRecordSize> image{};
  // An image of another size ends the replay with the format unchanged. The old image is held
  // locally by now, so the present format can be logged before it is overwritten.
  if (log.PopRecordData(image.data(), image.size()) != kFormatRecordSize) return false;
  RecordFormat();  // the current format, for the way back
  format_ = FormatOfImage(image.data());
  return true;
}

std::u16string CPageRefLinkTable::RenderReference(std::int16_t page, bool complete) const {
  std::u16string text;
  const std::size_t length = format_.Length();
  if (!complete) {
    // The format with each placeholder shown by its kind's character.
    std::u16string shown;
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint16_t kind = format_.kinds[i];
      shown += kind >= 1 && kind <= std::size(kKindCharacters) ? kKindCharacters[kind - 1] : format_.units[i];
    }
    // The run is as long as the sample text in ANSI bytes. Where the code page gives a kanji two
    // bytes, the built-in format measures 3 + 4 = 7 and yields seven signs.
    const std::size_t bytes = platform::UnicodeToAnsi(shown).size();
    return std::u16string(std::min(bytes, kMaxUnreadableUnits), u'=');
  }
  // A placeholder can expand to several units, so the length is tested before each unit and cut
  // once more at the end. Page 12 in the built-in format gives "P.12参照".
  for (std::size_t i = 0; i < length && text.size() < kFormatUnits; ++i) {
    if (format_.kinds[i] == kLiteralUnit) {
      text += format_.units[i];
      continue;
    }
    char16_t digits[kFormatUnits] = {};
    int n = 0;
    // Without a formatter the page is written in plain decimal digits whatever the kind. A 16-bit
    // page needs at most six characters with its sign.
    if (formatter_) {
      n = formatter_(page, format_.kinds[i], digits, static_cast<int>(kFormatUnits));
    } else {
      for (char c : std::to_string(page)) digits[n++] = static_cast<char16_t>(c);
    }
    // The formatter's count is held between 0 and the buffer's size, so that a negative or too
    // large result does not become a length reaching past the digits.
    text.append(digits, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(kFormatUnits))));
  }
  if (text.size() > kFormatUnits) text.resize(kFormatUnits);
  return text;
}

// ---- Links --------------------------------------------------------------------

void CPageRefLinkTable::RecordCount() {
  // The count lies at byte 4 with zeros before it, and ReplayCountRecord reads it from the same
  // place.
  if (!log_ || !log_->IsEnabled()) return;
  std::uint8_t record[kCounterRecordSize] = {};
  PutLE16(record + 4, static_cast<std::uint16_t>(count_));
  static_cast<void>(log_->Record(undo::kPageRefCounter, record, sizeof record));  // nothing to replay when it fails
}

int CPageRefLinkTable::ReplayCountRecord(const std::uint8_t* record) {
  // The present count is logged first for the way back. Only the number changes here; the links
  // themselves stay as they are.
  RecordCount();
  count_ = GetI16(record + 4);
  return 1;
}

int CPageRefLinkTable::AddLink(std::uint16_t id, std::int32_t pageOffset) {
  if (!control_) return 0;
  const CStyleTable* styles = styles_;
  // The link stores the page number to be shown, not the offset: offset 4 gives 5 in a document
  // that starts at page 1, and 14 in one that starts at 10. The sum is formed in 64 bits so that
  // it cannot overflow before it is clamped.
  const std::int32_t start = styles ? styles->DocumentPageStyle().StartPageNumber : 1;
  RecordCount();
  Link link;
  link.record = NewLinkRecord();
  PutLE16(&link.record[kPageAt], static_cast<std::uint16_t>(ClampToInt32(static_cast<std::int64_t>(pageOffset) + start)));
  PutLE16(&link.record[kIdAt], id);
  PutI32(&link.record[kValueAt], 0);
  PutI32(&link.record[kValueFlagAt], 0);
  PutI32(&link.record[kNewLinkAt], 1);
  links_[id] = link;
  ++count_;
  return 1;
}

bool CPageRefLinkTable::RemoveLink(std::uint16_t id) { return RemoveLink(id, false); }

// The ids are copied, so a caller may remove links while going through them.
std::vector<std::uint16_t> CPageRefLinkTable::LinkIds() const {
  std::vector<std::uint16_t> ids;
  ids.reserve(links_.size());
  for (const auto& [id, link] : links_) ids.push_back(id);
  return ids;
}

// The pointer leads into links_ and is good only until that link is erased.
const CPageRefLinkTable::Link* CPageRefLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

bool CPageRefLinkTable::ReadLink(std::uint16_t id, std::array<std::uint8_t, kLinkRecordSize>& out) const {
  const Link* link = FindLink(id);
  if (!link) return false;
  out = link->record;
  return true;
}

// Takes a link apart in two steps. The first removal clears the kept flag and the reference
// position but leaves the link for the side that remains; the second erases it and lowers the
// count. A link whose loaded byte is 1 is erased at once. The count is logged in each case, even
// when it does not change.
bool CPageRefLinkTable::RemoveLink(std::uint16_t id, bool missingIsFine) {
  const auto it = links_.find(id);
  if (it == links_.end()) return missingIsFine;
  RecordCount();
  std::array<std::uint8_t, kLinkRecordSize>& r = it->second.record;
  if (r[kKeptFlagByte] != 0 && r[kLoadedByte] != 1) {
    PutI32(&r[kRefPosAt], -1);
    r[kKeptFlagByte] = 0;
    return true;
  }
  links_.erase(it);
  if (count_ > 0) --count_;
  return true;
}

// For a target, a link already gone counts as success; for a reference it gives false.
bool CPageRefLinkTable::RemoveTargetLink(std::uint16_t id) { return RemoveLink(id, true); }
bool CPageRefLinkTable::RemoveReferenceLink(std::uint16_t id) { return RemoveLink(id, false); }

std::int32_t CPageRefLinkTable::UpdateLinkText(std::uint16_t id, std::int32_t pos, std::uint16_t kind,
                                               std::int32_t pageOffset, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  Link& link = it->second;
  auto& r = link.record;
  // A target's call stores its position and page and yields no text. With offset 6 and first page
  // 1, a stored page 5 becomes 7; the reference's next call then fills in "P.7参照" and returns 5,
  // the number of units.
  if (kind == kTargetKind) {
    PutI32(&r[kTargetPosAt], pos);
    // A negative offset gives no page. A link without its kept flag shows equals signs instead of
    // a page, so its page is not brought up to date.
    if (pageOffset < 0 || r[kKeptFlagByte] == 0) return 0;
    const CStyleTable* styles = control_ ? styles_ : nullptr;
    const std::int32_t start = styles ? styles->DocumentPageStyle().StartPageNumber : 1;
    const auto page = static_cast<std::uint16_t>(ClampToInt32(static_cast<std::int64_t>(pageOffset) + start));
    if (GetLE16(&r[kPageAt]) == page) return 0;
    PutLE16(&r[kPageAt], page);
    r[kRenderByte] = 1;
    // The reference shows a page no longer true: the views are to be drawn again.
    if (control_) control_->SetDocumentStateFlags(control_->GetDocumentStateFlags() | kViewsRefreshState);
    return 0;
  }
  if (kind != kReferenceKind) return 0;
  // A link read from a file answers this way until ClearLoadedFlag has been called for it, and no
  // text is rendered before that.
  if (r[kLoadedByte] == 1) return kReferenceUnmet;
  // Either mark is enough to render: the render byte is set when the page changes, stale by
  // MarkAllLinks or MarkLinksFrom. Both are cleared below, so a repeated call without a change
  // returns 0 and leaves the text alone.
  if (r[kRenderByte] == 0 && !link.stale) return 0;
  PutI32(&r[kRefPosAt], pos);
  link.position = pos;
  text = RenderReference(GetI16(&r[kPageAt]), r[kKeptFlagByte] != 0);
  r[kRenderByte] = 0;
  PutI32(&r[kNewLinkAt], 0);
  link.stale = false;
  return static_cast<std::int32_t>(text.size());
}

void CPageRefLinkTable::MarkAllLinks() {
  for (auto& [id, link] : links_) link.stale = true;
}

void CPageRefLinkTable::MarkLinksFrom(std::int32_t position, const LinkTarget& text) {
  for (auto& [id, link] : links_) {
    // The position compared is the one UpdateLinkText stored when it rendered the reference. Links
    // that belong to another text are passed over.
    if (link.position >= position && link.text == text) link.stale = true;
  }
}

// ---- "PageReferenceLink" -----------------------------------------------------------

int CPageRefLinkTable::SaveLinkStream(platform::Storage& storage, bool markedOnly) {
  // Counted in advance because the header carries the number of records and the buffer is sized by
  // it: two links need the header, 2 * 20 bytes and 4 for the end.
  std::size_t written = 0;
  for (const auto& [id, link] : links_) {
    if (!markedOnly || link.record[kCopyMarkByte] != 0) ++written;
  }
  if (written == 0) return RemoveLinkStream(storage, kPageReferenceLinkStream);
  const std::size_t total = kLinkStreamHeaderLength + written * (4 + kLinkBodyLength) + 4;
  std::vector<std::uint8_t> bytes;
  if (BeginLinkStream(bytes, total, kStreamMajor, kStreamMinor, static_cast<std::uint16_t>(written)) != 1) return -3;
  // The records follow the header BeginLinkStream wrote.
  BigEndianWriter out{std::span<std::uint8_t>(bytes).subspan(kLinkStreamHeaderLength)};
  std::uint16_t number = 0;
  for (auto& [id, link] : links_) {
    auto& r = link.record;
    const std::uint8_t marks = r[kCopyMarkByte];
    if (markedOnly && marks == 0) continue;
    std::int32_t refPos = GetI32(&r[kRefPosAt]);
    // The second field does not carry the target's position, only whether the link is whole: 1 or
    // -1. That is what LoadLinks later finds as the target position.
    std::int32_t pair = r[kKeptFlagByte] ? 1 : -1;
    if (markedOnly) {
      // A side outside the copied range is written as -1, which makes ReadLinkRecords report the
      // link as incomplete. The mark is cleared here, before the stream is known to be written.
      if ((marks & kReferenceMark) == 0) refPos = -1;
      if ((marks & kTargetMark) == 0) pair = -1;
      r[kCopyMarkByte] = 0;
    }
    out.PutU16(number++);
    out.PutU16(kLinkBodyLength);
    out.PutU32(static_cast<std::uint32_t>(refPos));
    out.PutU32(static_cast<std::uint32_t>(pair));
    out.PutU16(GetLE16(&r[kPageAt]));
    out.PutU16(id);
    // Value and flag shrink to 16 bits: -1 goes out as 0xFFFF, and ReadLinkRecords widens it to -1
    // again through a signed type.
    out.PutU16(static_cast<std::uint16_t>(GetI32(&r[kValueAt])));
    out.PutU16(static_cast<std::uint16_t>(GetI32(&r[kValueFlagAt])));
  }
  out.PutU16(0xFFFF);
  out.PutU16(0);
  if (markedOnly) firstMarked_ = -1;
  if (!out.Ok()) return -3;
  return WriteLinkStream(storage, control_, kPageReferenceLinkStream, bytes);
}

int CPageRefLinkTable::SaveLinks(platform::Storage& storage) { return SaveLinkStream(storage, false); }

int CPageRefLinkTable::ReadLinkRecords(platform::Storage& storage, std::vector<FragmentLink>& out) const {
  std::vector<std::uint8_t> body;
  const int read = ReadLinkStream(storage, kPageReferenceLinkStream, kStreamMajor, kStreamMinor, body);
  // A stream that is not there counts as read, with no links.
  if (read != 1) return read == 0 ? 1 : read;
  return ReadCountedRecords(body, out, [](BigEndianReader& in, FragmentLink& link) {
    std::uint16_t number = 0, length = 0, page = 0, id = 0, value = 0, flag = 0;
    std::uint32_t refPos = 0, pair = 0;
    if (!in.GetU16(number) || !in.GetU16(length) || length < kLinkBodyLength || !in.GetU32(refPos) ||
        !in.GetU32(pair) || !in.GetU16(page) || !in.GetU16(id) || !in.GetU16(value) || !in.GetU16(flag) ||
        !in.Skip(length - kLinkBodyLength)) {
      return false;
    }
    link.refPos = static_cast<std::int32_t>(refPos);
    link.targetPos = static_cast<std::int32_t>(pair);
    link.page = page;
    link.oldId = id;
    link.value = static_cast<std::int16_t>(value);
    link.valueFlag = static_cast<std::int16_t>(flag);
    // PasteLink turns this into the kept flag, so a link copied with only one of its sides renders
    // as equals signs after pasting.
    link.complete = link.refPos != -1 && link.targetPos != -1;
    return true;
  });
}

int CPageRefLinkTable::LoadLinks(platform::Storage& storage) {
  std::vector<FragmentLink> read;
  const int result = ReadLinkRecords(storage, read);
  // Links are added only when the whole stream reads; those read before a damage are dropped.
  if (result != 1) return result;
  for (const FragmentLink& f : read) {
    Link link;
    auto& r = link.record;
    r = NewLinkRecord();
    PutI32(&r[kRefPosAt], f.refPos);
    PutI32(&r[kTargetPosAt], f.targetPos);
    PutLE16(&r[kPageAt], f.page);
    PutLE16(&r[kIdAt], f.oldId);
    r[kRenderByte] = 1;
    // The pair field decides whether the link counts as whole. The loaded byte set below holds its
    // text back in UpdateLinkText and lets RemoveLink erase it in one step.
    r[kKeptFlagByte] = f.targetPos != -1 ? 1 : 0;
    r[kCopyMarkByte] = 0;
    r[kLoadedByte] = 1;
    PutI32(&r[kValueAt], f.value);
    PutI32(&r[kValueFlagAt], f.valueFlag);
    PutI32(&r[kNewLinkAt], 0);
    links_[f.oldId] = link;
    ++count_;
  }
  return 1;
}

// ---- Copying and the older record format -------------------------------------------

bool CPageRefLinkTable::MarkForCopy(std::uint16_t id, std::uint16_t kind) {
  const auto it = links_.find(id);
  if (it == links_.end() || (kind != kTargetKind && kind != kReferenceKind)) return false;
  // The mask is added to what is there, so the two sides can be marked in separate calls and in
  // either order.
  it->second.record[kCopyMarkByte] |= kind == kTargetKind ? kTargetMark : kReferenceMark;
  if (firstMarked_ < 0) firstMarked_ = id;
  return true;
}

int CPageRefLinkTable::SaveMarkedLinks(platform::Storage& storage) { return SaveLinkStream(storage, true); }

int CPageRefLinkTable::LoadFragmentLinks(platform::Storage& storage) {
  std::vector<FragmentLink> read;
  const int result = ReadLinkRecords(storage, read);
  if (result != 1) return result;
  // A new fragment replaces the earlier one together with the new ids PasteLink noted in it. After
  // a failed read the earlier fragment stays.
  fragment_ = std::move(read);
  return 1;
}

// Reports an id without reserving it: a second call before a link is added gives the same one.
std::int32_t CPageRefLinkTable::NewLinkId() const {
  const std::uint16_t id = FreeId();
  return id < kNoLink ? id : -1;
}

// Finds the lowest gap: with 0, 1 and 3 in use the walk stops at 3 and returns 2. This relies on
// links_ yielding its ids in ascending order.
std::uint16_t CPageRefLinkTable::FreeId() const {
  std::uint16_t id = 0;
  for (const auto& [used, link] : links_) {
    if (used != id) break;
    ++id;
  }
  return id;
}

// The first side pasted makes a link under a free id and notes that id in the fragment; the second
// side finds the note and gets the same id. If the link has been removed in between, a new one is
// made.
std::uint16_t CPageRefLinkTable::PasteLink(std::uint16_t oldId, std::uint16_t kind, std::uint32_t flags) {
  const auto it = std::find_if(fragment_.begin(), fragment_.end(), [&](const FragmentLink& f) { return f.oldId == oldId; });
  if (it == fragment_.end() || (kind != kTargetKind && kind != kReferenceKind)) return kNoLink;
  // The other side of a link pasted already joins the same link.
  if (it->newId != kNoLink && links_.contains(it->newId)) return it->newId;
  const std::uint16_t id = FreeId();
  if (id >= kNoLink) return kNoLink;
  RecordCount();
  Link link;
  auto& r = link.record;
  r = NewLinkRecord();
  PutLE16(&r[kPageAt], it->page);
  PutLE16(&r[kIdAt], id);
  r[kKeptFlagByte] = it->complete ? 1 : 0;
  // The bits are tested in this order, so flags 0x60 give 0 and flags 0xC0 give 3. With none of
  // the three set the value is -1.
  const std::int32_t value = (flags & 0x20) != 0 ? 0 : (flags & 0x40) != 0 ? 3 : (flags & 0x80) != 0 ? 1 : -1;
  PutI32(&r[kValueAt], value);
  PutI32(&r[kValueFlagAt], it->valueFlag);
  PutI32(&r[kNewLinkAt], 1);
  links_[id] = link;
  ++count_;
  it->newId = id;
  if (control_) control_->MarkDocumentModified();
  return id;
}

void CPageRefLinkTable::SetLinkPositions(std::uint16_t id, std::int32_t refPos, std::int32_t targetPos,
                                         std::int32_t value) {
  // An id with its top bit set is ignored, and so is a call without any position, so that neither
  // creates an empty link.
  if ((id & 0x8000) != 0 || (refPos == -1 && targetPos == -1)) return;
  auto it = links_.find(id);
  if (it == links_.end()) {
    Link link;
    link.record = NewLinkRecord();
    PutLE16(&link.record[kIdAt], id);
    it = links_.emplace(id, link).first;
    ++count_;
  }
  auto& r = it->second.record;
  // Here -1 means not given and leaves the stored position alone, so the two sides may arrive in
  // separate calls.
  if (refPos != -1) PutI32(&r[kRefPosAt], refPos);
  if (targetPos != -1) PutI32(&r[kTargetPosAt], targetPos);
  if (value != -1) {
    PutI32(&r[kValueAt], value);
    PutI32(&r[kValueFlagAt], value != 0 ? 1 : 0);
  }
}

void CPageRefLinkTable::ClearLoadedFlag(std::uint16_t id) {
  if (const auto it = links_.find(id); it != links_.end()) it->second.record[kLoadedByte] = 0;
}

std::int32_t CPageRefLinkTable::FindTargetPosition(std::uint16_t id, PageRefTargetLines& lines) const {
  const auto it = links_.find(id);
  if (it == links_.end()) return -1;
  const auto scan = [&](std::int32_t line) {
    return lines.HoldsLinkElements(line) ? lines.FindTargetOnLine(line, id) : -1;
  };
  std::int32_t last = lines.LastLaidOutLine();
  const std::int32_t recorded = GetI32(&it->second.record[kTargetPosAt]);
  // A position read from a file (1 or -1) names no line: the search starts at the top.
  const std::int32_t start = last < 0 ? 0 : std::clamp(lines.LineOfPosition(recorded), 0, last);
  for (std::int32_t line = start; line <= last; ++line) {
    if (const std::int32_t pos = scan(line); pos >= 0) return pos;
  }
  for (std::int32_t line = start - 1; line >= 0; --line) {
    if (const std::int32_t pos = scan(line); pos >= 0) return pos;
  }
  while (lines.LayOutThrough(ClampedAdd(last, kLinesPerLayoutStep))) {
    const std::int32_t now = lines.LastLaidOutLine();
    // If the layout reports success without adding a line, the loop would otherwise go on without
    // end.
    if (now <= last) break;
    for (std::int32_t line = last + 1; line <= now; ++line) {
      if (const std::int32_t pos = scan(line); pos >= 0) return pos;
    }
    last = now;
  }
  return -1;
}

void CPageRefLinkTable::CopyFormatIn(const std::array<char16_t, kFormatUnits>& units,
                                     const std::array<std::uint16_t, kFormatUnits>& kinds,
                                     const std::array<std::uint16_t, kFormatUnits>& attrs) {
  format_.units = units;
  format_.kinds = kinds;
  format_.attrs = attrs;
  // The flag is worked out from the attributes instead of being passed in. SaveFormat writes the
  // attributes part only when it is set.
  format_.attrFlag = std::any_of(attrs.begin(), attrs.end(), [](std::uint16_t a) { return a != kNoAttribute; });
}

void CPageRefLinkTable::CopyFormatOut(std::array<char16_t, kFormatUnits>& units,
                                      std::array<std::uint16_t, kFormatUnits>& kinds,
                                      std::array<std::uint16_t, kFormatUnits>& attrs, std::uint16_t& attrFlag) const {
  units = format_.units;
  kinds = format_.kinds;
  attrs = format_.attrs;
  attrFlag = format_.attrFlag;
}

}  // namespace mavo::ovmavo

// ---- Block 0x2003 ------------------------------------------------------------------

namespace mavo::ovmavo {
namespace {

enum FormatPart : std::uint16_t { kUnitsPart = 0, kKindsPart = 1, kNamePart = 2, kAttributesPart = 3 };
constexpr std::uint16_t kEndPart = 0xFFFF;
// One unit more than a name may have, for a terminator: LoadFormat accepts 32 units and a zero but
// refuses 33 units without one.
constexpr std::size_t kNameFieldUnits = CPageRefLinkTable::kStyleNameUnits + 1;
constexpr int kCheckStyleMode = 3;

}  // namespace

// One link is enough to make this true, so the built-in format is saved as well once the document
// has references.
bool CPageRefLinkTable::IsNonDefault() const {
  if (!links_.empty()) return true;
  CPageRefLinkTable builtIn;
  builtIn.BuiltInFormat();
  ResetAttributes(builtIn.format_);
  const FormatState& d = builtIn.format_;
  return format_.units != d.units || format_.kinds != d.kinds || format_.attrs != d.attrs ||
         format_.attrFlag != d.attrFlag || format_.styleName != d.styleName;
}

int CPageRefLinkTable::SaveFormat(std::vector<std::uint8_t>& out, std::size_t& length) const {
  length = 0;
  if (!IsNonDefault()) return 1;
  const std::size_t n = format_.Length();
  // Three part headers, two rows of 2n bytes, the name, the attributes if there are any, and the
  // end part. The built-in format has n = 5 and a name of 2 units: 12 + 20 + 4 + 0 + 4 = 40, and
  // 46 with the block's own head.
  const std::size_t parts = 3 * 4 + 4 * n + 2 * format_.styleName.size() + (format_.attrFlag ? 4 + 2 * n : 0) + 4;
  std::vector<std::uint8_t> block(6 + parts);
  BigEndianWriter w(block);
  w.PutU16(kFormatBlockId);
  w.PutU32(static_cast<std::uint32_t>(parts));
  w.PutU16(kUnitsPart);
  w.PutU16(static_cast<std::uint16_t>(2 * n));
  w.PutUnits(format_.units.data(), n);
  w.PutU16(kKindsPart);
  w.PutU16(static_cast<std::uint16_t>(2 * n));
  for (std::size_t i = 0; i < n; ++i) w.PutU16(format_.kinds[i]);
  if (format_.attrFlag) {
    w.PutU16(kAttributesPart);
    w.PutU16(static_cast<std::uint16_t>(2 * n));
    for (std::size_t i = 0; i < n; ++i) w.PutU16(format_.attrs[i]);
  }
  w.PutU16(kNamePart);
  w.PutU16(static_cast<std::uint16_t>(2 * format_.styleName.size()));
  w.PutUnits(format_.styleName.data(), format_.styleName.size());
  w.PutU16(kEndPart);
  w.PutU16(0);
  if (!w.Ok() || w.Position() != block.size()) return -3;
  try {
    out.insert(out.end(), block.begin(), block.end());
  } catch (const std::bad_alloc&) {
    return -3;
  }
  length = block.size();
  return 1;
}

int CPageRefLinkTable::LoadFormat(std::span<const std::uint8_t> body, int mode) {
  // Parts are gathered in a separate state, so a part that fails does not leave the present format
  // half replaced.
  FormatState read;
  read.attrs.fill(kNoAttribute);
  bool readable = true;
  BigEndianReader in(body);
  for (;;) {
    std::uint16_t tag = 0, bytes = 0;
    // Only the end part finishes the loop normally; a body that runs out before it is unreadable.
    if (!in.GetU16(tag) || !in.GetU16(bytes)) {
      readable = false;
      break;
    }
    if (tag == kEndPart) break;
    const std::size_t field = tag == kNamePart ? kNameFieldUnits : kFormatUnits;
    if (tag > kAttributesPart) {
      if (!in.Skip(bytes)) readable = false;
      if (!readable) break;
      continue;
    }
    // A part longer than its field is a part that cannot be read.
    if (bytes % 2 != 0 || bytes / 2 > field) {
      readable = false;
      break;
    }
    std::vector<std::uint16_t> units(bytes / 2);
    for (auto& u : units) {
      if (!in.GetU16(u)) readable = false;
    }
    if (!readable) break;
    if (tag == kUnitsPart) {
      read.units.fill(u'\0');
      std::copy(units.begin(), units.end(), read.units.begin());
    } else if (tag == kKindsPart) {
      std::copy(units.begin(), units.end(), read.kinds.begin());
    } else if (tag == kAttributesPart) {
      std::copy(units.begin(), units.end(), read.attrs.begin());
      read.attrFlag = std::any_of(units.begin(), units.end(), [](std::uint16_t u) { return u != kNoAttribute; });
    } else {
      read.styleName.assign(units.begin(), std::find(units.begin(), units.end(), 0));
      if (read.styleName.size() > kStyleNameUnits) {
        readable = false;
        break;
      }
    }
  }
  // An unreadable block falls back to the user's settings or the built-in format and still counts
  // as loaded.
  if (!readable) return ReadFormatSettings() == 1 ? 1 : -2;
  if (mode == kCheckStyleMode) {
    const CStyleTable* styles = control_ ? styles_ : nullptr;
    if (!styles || !styles->FindStyleFormatByName(read.styleName)) read.styleName = std::u16string(kStandardStyle);
  }
  // The last value is not part of the block, so the present one is carried over before the whole
  // state is replaced.
  read.last = format_.last;
  format_ = read;
  if (mode == kCheckStyleMode) {
    for (auto& [id, link] : links_) {
      // Links whose value and flag are both 0, as AddLink leaves them, are marked so that their
      // text is rendered in the format just loaded.
      if (GetI32(&link.record[kValueAt]) == 0 && GetI32(&link.record[kValueFlagAt]) == 0) {
        link.record[kRenderByte] = 1;
      }
    }
  }
  return 1;
}

}  // namespace mavo::ovmavo
