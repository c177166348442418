/*
 * Keeps notes as byte arrays in a record-array store and moves them to and from the note stream,
 * in a current, an intermediate and an older layout, and a packed text block. A note's number is
 * its array number in the store; its bytes are a header with name, time and two attributes, then a
 * length word and UTF-16 text. Init has to run first, since it makes the store. Stream loading
 * goes through ReadAll and PlaceNote, saving through CollectNotes and WriteStream. An import gives
 * notes new numbers and fills map_, which MapNoteNumber and SaveMapped read afterwards.
 */
#include "editor-control/textstore/tables/note_table.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/record_array_store.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "platform/system/wall_clock.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kCurrentVersion = 2;
constexpr std::uint16_t kOldVersion = 1;
constexpr std::uint16_t kEndMark = 0xFFFF;
// The total length follows the two 2-byte version words.
constexpr std::int64_t kTotalLengthOffset = 4;
// Two version words, the 4-byte total length and the 2-byte count: 2 + 2 + 4 + 2. The tail is the
// end mark and a 4-byte zero; a note's head is its number and 4-byte record length.
constexpr std::uint32_t kStreamHead = 10;
constexpr std::uint32_t kStreamTail = 6;
constexpr std::uint32_t kNoteHead = 6;
constexpr std::int32_t kReadPiece = 512;
// The intermediate layout's header.
constexpr std::int32_t kMidHeaderSize = 138;
constexpr std::int32_t kMidAttribute1 = 150;
constexpr std::int32_t kMidAttribute2 = 75;
// The older layout: name, text header, one 8-byte item.
constexpr std::size_t kOldNameSize = 73;
constexpr std::size_t kOldNameBytes = 64;
// The name fills bytes 0 to 63 and byte 64 stays zero to end it. Seven date and time bytes follow
// at 65 to 71, which leaves byte 72 zero in the records written here.
constexpr std::size_t kOldYearOffset = 65;
constexpr std::size_t kTextHeaderSize = 22;
constexpr std::size_t kItemSize = 8;
constexpr std::uint16_t kTextHeaderWord18 = 5;
constexpr std::uint16_t kTextHeaderWord20 = 58;
constexpr std::size_t kOldTextMax = 501;
constexpr std::size_t kBlockHead = 4;
// A 2-byte note number, counted from 1, and the 4-byte length of that note's record.
constexpr std::size_t kDirectoryEntry = 6;
constexpr std::size_t kWritePiece = 256;
constexpr int kYearBase = 1900;
constexpr std::uint8_t kLineEndLead = 0xFE;
constexpr std::uint8_t kLineEndTrail = 0x41;
constexpr char16_t kFirstPrintable = 0x20;

// tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become the year 2024 and month 1.
NoteTime LocalNow() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm t{};
  localtime_r(&now, &t);
  return NoteTime{static_cast<std::uint16_t>(t.tm_year + kYearBase), static_cast<std::uint8_t>(t.tm_mon + 1),
                  static_cast<std::uint8_t>(t.tm_mday), static_cast<std::uint8_t>(t.tm_wday),
                  static_cast<std::uint8_t>(t.tm_hour), static_cast<std::uint8_t>(t.tm_min),
                  static_cast<std::uint8_t>(t.tm_sec)};
}

// GetDate, GetTime and the older layout rely on this byte order: WriteStream copies bytes 2 to 7
// unchanged into an old record.
void PutTime(std::uint8_t* at, const NoteTime& t) {
  PutLE16(at, t.year);
  at[2] = t.month;
  at[3] = t.day;
  at[4] = t.weekday;
  at[5] = t.hour;
  at[6] = t.minute;
  at[7] = t.second;
}

void PutName(std::uint8_t* header, std::u16string_view name) {
  const std::size_t n = std::min(name.size(), CNoteTable::kMaxNameUnits);
  // The loop runs one unit past the longest name and pads with zeros, so a terminator is always
  // stored and no units of a longer earlier name remain.
  for (std::size_t i = 0; i <= CNoteTable::kMaxNameUnits; ++i) PutLE16(header + 2 * i, i < n ? name[i] : 0);
}

std::u16string NameOf(const std::uint8_t* header) {
  std::u16string name;
  for (std::size_t i = 0; i < CNoteTable::kMaxNameUnits; ++i) {
    const char16_t u = GetLE16(header + 2 * i);
    if (u == 0) break;
    name.push_back(u);
  }
  return name;
}

bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// At most max bytes, never splitting a two-byte character.
std::string CutShiftJis(const std::string& s, std::size_t max) {
  std::size_t i = 0;
  while (i < s.size()) {
    // The width is tested before the step: with max 64 and a two-byte character starting at byte
    // 63, 63 + 2 exceeds 64 and the result has 63 bytes.
    const std::size_t w = IsLeadByte(static_cast<std::uint8_t>(s[i])) ? 2 : 1;
    if (i + w > max) break;
    i += w;
  }
  return s.substr(0, i);
}

// Builds a whole note image: header, length word in units, then the text. The length word has 16
// bits, so callers must keep text within that. Empty text still gives kTextOffset bytes, the least
// that HasNote accepts.
std::vector<std::uint8_t> NoteBytes(const std::uint8_t* header, std::u16string_view text) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(CNoteTable::kTextOffset) + 2 * text.size());
  std::copy(header, header + CNoteTable::kHeaderSize, bytes.begin());
  PutLE16(bytes.data() + CNoteTable::kHeaderSize, static_cast<std::uint16_t>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) PutLE16(bytes.data() + CNoteTable::kTextOffset + 2 * i, text[i]);
  return bytes;
}

// The text of a note as the note array holds it.
std::u16string TextInBytes(const std::vector<std::uint8_t>& bytes) {
  std::u16string text;
  if (bytes.size() < static_cast<std::size_t>(CNoteTable::kTextOffset)) return text;
  const std::uint16_t n = GetLE16(bytes.data() + CNoteTable::kHeaderSize);
  // Stops at the bytes really held if the length word claims more, unlike GetText, which fails in
  // that case.
  for (std::uint16_t i = 0; i < n && CNoteTable::kTextOffset + 2u * i + 1 < bytes.size(); ++i) {
    text.push_back(GetLE16(bytes.data() + CNoteTable::kTextOffset + 2 * i));
  }
  return text;
}

void ReadBlock(CStreamReaderBase& in, std::uint8_t* out, std::size_t n) {
  in.Require(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = in.ReadByte();
}

// The 22-byte text header of the Shift-JIS forms, with one 8-byte item.
void PutTextHeader(std::uint8_t* th, std::size_t textBytes) {
  // Writes bytes 0 to 5 and 18 to 21 only; the caller has to pass zeroed memory for the rest and
  // for the 8-byte item that follows.
  PutLE16(th, 1);
  PutLE32(th + 2, static_cast<std::uint32_t>(textBytes));
  PutLE16(th + 18, kTextHeaderWord18);
  PutLE16(th + 20, kTextHeaderWord20);
}

// Clamps before narrowing, for the one-byte year of the older layout: 1890 gives -10 and is stored
// as 0, 2200 gives 300 and is stored as 255. A bare cast would wrap them to 246 and 44.
std::uint8_t Clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

CNoteTable::CNoteTable() = default;
CNoteTable::~CNoteTable() = default;

bool CNoteTable::Init(TextStoreOwner* control) {
  control_ = control;
  store_ = std::make_unique<CRecordArrayStore>();
  // Changes to the store are recorded with the control's undo manager; without a control the store
  // is attached with none.
  return store_->Attach(control ? control->GetUndoManager() : nullptr, nullptr);
}

// --- note bytes ----------------------------------------------------------------

bool CNoteTable::HasNote(std::int16_t note) const {
  // An array too short for header and length word does not count as a note. A newly added array is
  // therefore no note until its first bytes are inserted.
  return note >= 0 && store_ && store_->GetArrayByteLength(note) >= kTextOffset;
}

bool CNoteTable::ReadBytes(std::int16_t note, std::int32_t offset, std::int32_t n, std::uint8_t* out) const {
  // Records are one byte each, so record offsets and counts are byte offsets and counts. A short
  // read counts as failure.
  return HasNote(note) && store_->ReadRecords(note, offset, n, out) == n;
}

bool CNoteTable::WriteBytes(std::int16_t note, std::int32_t offset, std::int32_t n, const std::uint8_t* data) {
  return HasNote(note) && store_->WriteRecords(note, offset, n, data) == n;
}

bool CNoteTable::StampTime(std::int16_t note) {
  std::uint8_t t[8];
  // An installed clock_ takes precedence over the system's local time.
  PutTime(t, clock_ ? clock_() : LocalNow());
  return WriteBytes(note, kTimeOffset, sizeof t, t);
}

int CNoteTable::AddNote(std::u16string_view name) {
  if (!store_) return -1;
  const int n = store_->AddArray(1);
  if (n < 0) return -1;
  // The limit can only be tested once the store has handed out a number, so a number past it has
  // to be given back.
  if (n >= kMaxNoteNumber) {
    static_cast<void>(store_->RemoveArray(static_cast<std::int16_t>(n)));  // takes back the array just added
    return kTooMany;
  }
  std::uint8_t header[kHeaderSize] = {};
  PutName(header, name);
  PutTime(header + kTimeOffset, clock_ ? clock_() : LocalNow());
  const std::vector<std::uint8_t> bytes = NoteBytes(header, {});
  const auto note = static_cast<std::int16_t>(n);
  // Goes to the store directly, because WriteBytes would refuse an array that is still empty.
  if (store_->InsertRecords(note, 0, static_cast<std::int32_t>(bytes.size()), bytes.data()) == 0) {
    static_cast<void>(store_->RemoveArray(note));  // takes back the array just added
    return -1;
  }
  return n;
}

// Needs no valid note, only a number that is not negative, and hands on the store's own result.
// DeleteNote insists on a note and turns a result of 1 into 0 and any other into -1.
int CNoteTable::RemoveNote(std::int16_t note) { return note >= 0 && store_ ? store_->RemoveArray(note) : 0; }

int CNoteTable::DeleteNote(std::int16_t note) { return HasNote(note) && RemoveNote(note) == 1 ? 0 : -1; }

// Replaces length word and text, leaves name and attributes alone and renews the time. Text past
// kMaxTextUnits is cut off without an error. Returns 1, or 0 if any step fails.
int CNoteTable::SetText(std::int16_t note, std::u16string_view text) {
  if (!HasNote(note)) return 0;
  text = text.substr(0, std::min(text.size(), kMaxTextUnits));
  std::uint8_t header[kHeaderSize];
  if (!ReadBytes(note, 0, kHeaderSize, header)) return 0;
  const std::vector<std::uint8_t> bytes = NoteBytes(header, text);
  const auto wanted = static_cast<std::int32_t>(bytes.size());
  const std::int32_t held = store_->GetArrayByteLength(note);
  // Growth comes before the write, which has to fit in the array, and shrinking after it. Going
  // from 10 units to 4, the write covers the length word and 4 units, then the 12 surplus bytes
  // are deleted.
  if (wanted > held) {
    // The note grows through the store, so that undo takes the growth back too.
    const std::vector<std::uint8_t> room(static_cast<std::size_t>(wanted - held));
    if (store_->InsertRecords(note, held, wanted - held, room.data()) == 0) return 0;
  }
  if (!WriteBytes(note, kHeaderSize, wanted - kHeaderSize, bytes.data() + kHeaderSize)) return 0;
  if (wanted < held && store_->DeleteRecords(note, wanted, held - wanted) == 0) return 0;
  // Name and attribute setters do not pass through here, so they leave the note's time unchanged.
  return StampTime(note) ? 1 : 0;
}

int CNoteTable::GetText(std::int16_t note, std::u16string& out) const {
  std::uint8_t length[2];
  if (!ReadBytes(note, kHeaderSize, 2, length)) return 0;
  const std::int32_t n = GetLE16(length);
  std::vector<std::uint8_t> units(static_cast<std::size_t>(2 * n));
  // Empty text skips this read. If the length word exceeds the bytes held, the read fails and out
  // keeps its old value.
  if (n > 0 && !ReadBytes(note, kTextOffset, 2 * n, units.data())) return 0;
  out.resize(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = GetLE16(units.data() + 2 * i);
  return 1;
}

int CNoteTable::GetName(std::int16_t note, std::u16string& out) const {
  std::uint8_t header[kHeaderSize];
  if (!ReadBytes(note, 0, kHeaderSize, header)) return 0;
  out = NameOf(header);
  return 1;
}

int CNoteTable::SetName(std::int16_t note, std::u16string_view name) {
  // Not initialised, so PutName has to cover it completely: its kMaxNameUnits + 1 units must reach
  // up to kTimeOffset.
  std::uint8_t header[kTimeOffset];
  PutName(header, name);
  return WriteBytes(note, 0, kTimeOffset, header) ? 1 : 0;
}

int CNoteTable::GetDate(std::int16_t note, int& year, int& month, int& day) const {
  std::uint8_t t[8];
  if (!ReadBytes(note, kTimeOffset, sizeof t, t)) return 0;
  year = GetLE16(t);
  month = t[2];
  day = t[3];
  return 1;
}

int CNoteTable::GetTime(std::int16_t note, int& hour, int& minute, int& second, int& zero) const {
  std::uint8_t t[8];
  if (!ReadBytes(note, kTimeOffset, sizeof t, t)) return 0;
  hour = t[5];
  minute = t[6];
  second = t[7];
  // The stored time has nothing finer than seconds, so the last value is always 0.
  zero = 0;
  return 1;
}

int CNoteTable::GetAttribute1(std::int16_t note, std::int32_t& value) const {
  std::uint8_t b[4];
  if (!ReadBytes(note, kAttribute1Offset, 4, b)) return 0;
  value = static_cast<std::int32_t>(GetLE32(b));
  return 1;
}

int CNoteTable::SetAttribute1(std::int16_t note, std::int32_t value) {
  std::uint8_t b[4];
  // The cast keeps the bit pattern, so negative values survive: -1 is stored as four 0xFF bytes
  // and read back as -1.
  PutLE32(b, static_cast<std::uint32_t>(value));
  return WriteBytes(note, kAttribute1Offset, 4, b) ? 1 : 0;
}

int CNoteTable::GetAttribute2(std::int16_t note, std::int32_t& value) const {
  std::uint8_t b[4];
  if (!ReadBytes(note, kAttribute2Offset, 4, b)) return 0;
  value = static_cast<std::int32_t>(GetLE32(b));
  return 1;
}

int CNoteTable::SetAttribute2(std::int16_t note, std::int32_t value) {
  std::uint8_t b[4];
  PutLE32(b, static_cast<std::uint32_t>(value));
  return WriteBytes(note, kAttribute2Offset, 4, b) ? 1 : 0;
}

// Takes date as year since 1900, month, day, weekday and time as hour, minute, second; a year byte
// of 99 becomes 1999. Unlike the other setters it returns 0 for success and -1 for failure, as
// does GetHeaderAsOld.
int CNoteTable::SetHeaderFromOld(std::int16_t note, std::string_view sjisName, const std::uint8_t* date,
                                 const std::uint8_t* time) {
  if (!date || !time) return -1;
  std::uint8_t header[kAttribute1Offset] = {};
  // The name ends at the first zero byte, or takes the whole view if there is none.
  PutName(header, platform::AnsiToUnicode(sjisName.substr(0, sjisName.find('\0'))));
  PutTime(header + kTimeOffset, NoteTime{static_cast<std::uint16_t>(date[0] + kYearBase), date[1], date[2], date[3],
                                         time[0], time[1], time[2]});
  // Stops short of the attributes, so they and the text stay as they were.
  return WriteBytes(note, 0, kAttribute1Offset, header) ? 0 : -1;
}

int CNoteTable::GetHeaderAsOld(std::int16_t note, std::string& sjisName, std::uint8_t* date,
                               std::uint8_t* time) const {
  std::uint8_t header[kHeaderSize];
  if (!date || !time || !ReadBytes(note, 0, kHeaderSize, header)) return -1;
  sjisName = CutShiftJis(platform::UnicodeToAnsi(NameOf(header)), kOldNameBytes);
  const std::uint8_t* t = header + kTimeOffset;
  date[0] = Clamp8(GetLE16(t) - kYearBase);
  date[1] = t[2];
  date[2] = t[3];
  date[3] = t[4];
  time[0] = t[5];
  time[1] = t[6];
  time[2] = t[7];
  return 0;
}

// --- Shift-JIS text --------------------------------------------------------------

std::string CNoteTable::TextToShiftJis(std::u16string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      // CR LF, a lone CR and a lone LF each become one FE 41 pair, so "a", CR, LF, "b" gives 61 FE
      // 41 62. Reading turns the pair into CR LF, so a lone CR or LF does not come back as it was.
      i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
      out.push_back(static_cast<char>(kLineEndLead));
      out.push_back(static_cast<char>(kLineEndTrail));
      continue;
    }
    if (text[i] < kFirstPrintable) {
      out.push_back(static_cast<char>(text[i++]));
      continue;
    }
    // Converts a whole run at once, which keeps surrogate pairs together: both halves lie above
    // 0x20 and so in the same run.
    std::size_t j = i;
    while (j < text.size() && text[j] >= kFirstPrintable) ++j;
    out += platform::UnicodeToAnsi(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Every byte below 0x20 (0x1C among them) stands for the unit of its value,
// whatever the byte before it was.
std::u16string CNoteTable::TextFromShiftJis(std::string_view bytes) {
  std::u16string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    // Tested first, since 0xFE lies outside the lead byte ranges and would otherwise be converted
    // as a single byte. The byte after it is skipped without a check.
    if (b == kLineEndLead) {
      out += u"\r\n";
      i += 2;
      continue;
    }
    if (b < kFirstPrintable) {
      out.push_back(static_cast<char16_t>(b));
      ++i;
      continue;
    }
    // A lead byte at the very end has no partner and is converted alone.
    const std::size_t w = IsLeadByte(b) && i + 1 < bytes.size() ? 2 : 1;
    out += platform::AnsiToUnicode(bytes.substr(i, w));
    i += w;
  }
  return out;
}

// --- streams -------------------------------------------------------------------

std::size_t CNoteTable::NoteCount() const {
  std::size_t count = 0;
  // The store can hold arrays that are no notes, so ArrayCount alone would be too high.
  for (std::int32_t n = 0; store_ && n < store_->ArrayCount(); ++n) count += HasNote(static_cast<std::int16_t>(n)) ? 1 : 0;
  return count;
}

std::vector<CNoteTable::StoredNote> CNoteTable::CollectNotes(bool mapped) const {
  std::vector<StoredNote> notes;
  // Takes the number to write and the array to read separately. Arrays that are no notes, or
  // cannot be read in full, are left out.
  auto add = [&](std::int32_t written, std::int32_t held) {
    const auto note = static_cast<std::int16_t>(held);
    const std::int32_t n = HasNote(note) ? store_->GetArrayByteLength(note) : 0;
    if (n <= 0) return;
    StoredNote s{written, std::vector<std::uint8_t>(static_cast<std::size_t>(n))};
    if (store_->ReadRecords(note, 0, n, s.bytes.data()) == n) notes.push_back(std::move(s));
  };
  if (mapped) {
    // Bytes come from the array the import made, but the note is written under its source number.
    // If the import moved note 3 to array 8, array 8 is saved as note 3.
    for (const MapEntry& m : map_) add(m.source, m.target);
  } else if (store_) {
    for (std::int32_t n = 0; n < store_->ArrayCount(); ++n) add(n, n);
  }
  return notes;
}

int CNoteTable::Save(platform::Storage& storage) {
  try {
    return WriteStream(storage, CollectNotes(false), false);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int CNoteTable::SaveListed(platform::Storage& storage, const std::vector<std::int16_t>& listed, bool old) {
  try {
    std::vector<StoredNote> notes = CollectNotes(false);
    // Keeps the notes whose numbers are listed; listed numbers without a note have no effect.
    std::erase_if(notes, [&listed](const StoredNote& note) {
      return std::find(listed.begin(), listed.end(), note.number) == listed.end();
    });
    return WriteStream(storage, notes, old);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int CNoteTable::SaveOld(platform::Storage& storage) {
  try {
    return WriteStream(storage, CollectNotes(false), true);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int CNoteTable::SaveMapped(platform::Storage& storage, int documentType) {
  try {
    return WriteStream(storage, CollectNotes(true), documentType == kDocumentTypeOld);
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

int CNoteTable::WriteStream(platform::Storage& storage, const std::vector<StoredNote>& notes, bool old) {
  // With no notes no stream is created, and that counts as success.
  if (notes.empty()) return kOk;
  StreamPtr stream;
  const HRESULT made = control_ ? control_->CreateDocumentStream(storage, kNoteStream, kStreamCreateMode, 1, &stream)
                                : CreateStorageStream(storage, kNoteStream, kStreamCreateMode, 1, &stream);
  if (platform::Failed(made) || !stream) return kCannotCreate;
  try {
    CStreamWriter out(stream.get());
    const std::uint16_t version = old ? kOldVersion : kCurrentVersion;
    out.WriteUInt16(version);
    out.WriteUInt16(version);
    // Placeholder for the total length, filled in after the notes are written.
    out.WriteInt32(0);
    out.WriteUInt16(static_cast<std::uint16_t>(notes.size()));
    std::uint32_t total = kStreamHead + kStreamTail;
    for (const StoredNote& note : notes) {
      std::vector<std::uint8_t> record;
      if (!old) {
        record = note.bytes;
      } else {
        const std::string sjis = CutShiftJis(TextToShiftJis(TextInBytes(note.bytes)), kOldTextMax);
        // The older layout: 73 bytes of name and time, a 22-byte text header and an 8-byte item,
        // so the text starts at byte 103. Attributes have no place in it and are not saved.
        record.assign(kOldNameSize + kTextHeaderSize + kItemSize, 0);
        const std::string name = CutShiftJis(platform::UnicodeToAnsi(NameOf(note.bytes.data())), kOldNameBytes);
        std::copy(name.begin(), name.end(), record.begin());
        const std::uint8_t* t = note.bytes.data() + kTimeOffset;
        record[kOldYearOffset] = Clamp8(GetLE16(t) - kYearBase);
        std::copy(t + 2, t + 8, record.begin() + kOldYearOffset + 1);
        PutTextHeader(record.data() + kOldNameSize, sjis.size());
        record.insert(record.end(), sjis.begin(), sjis.end());
      }
      out.WriteUInt16(static_cast<std::uint16_t>(note.number));
      out.WriteUInt32(static_cast<std::uint32_t>(record.size()));
      for (std::uint8_t b : record) out.WriteByte(b);
      // One old note with 3 text bytes has a record of 106 bytes, so the total is 16 + 6 + 106 =
      // 128.
      total += kNoteHead + static_cast<std::uint32_t>(record.size());
    }
    out.WriteUInt16(kEndMark);
    out.WriteInt32(0);
    // The writer has to hand over what it holds before the stream itself is moved back to the
    // length field.
    out.FlushAndDetach();
    if (platform::Failed(stream->Seek(kTotalLengthOffset, platform::SeekOrigin::Set)) ||
        StreamWriteUInt32BE(*stream, total) != 0) {
      throw StreamFileError();
    }
  } catch (const StreamFileError&) {
    // The stream is let go before its element is deleted, so that no half-written stream stays
    // behind in the storage.
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, kNoteStream));  // the save has failed already
    return kWriteError;
  }
  return kOk;
}

// Defines the note's array (under its number, or a new one) and fills it in pieces.
int CNoteTable::PlaceNote(const StoredNote& note, bool newNumber) {
  std::int32_t n = note.number;
  if (newNumber) {
    n = store_->AddArray(1);
    if (n < 0) return kNoMemory;
    if (n >= kMaxNoteNumber) {
      static_cast<void>(store_->RemoveArray(static_cast<std::int16_t>(n)));  // takes back the array just added
      return kNoMemory;
    }
    // Records where the source number went, for MapNoteNumber and SaveMapped.
    map_.push_back({note.number, n});
  } else if (store_->DefineArray(static_cast<std::int16_t>(n), 1) != 1) {
    return kNoMemory;
  }
  const auto array = static_cast<std::int16_t>(n);
  const auto total = static_cast<std::int32_t>(note.bytes.size());
  for (std::int32_t done = 0; done < total; done += kReadPiece) {
    // A note of 1100 bytes goes in as 512, 512 and 76.
    const std::int32_t piece = std::min(kReadPiece, total - done);
    if (store_->InsertRecords(array, done, piece, note.bytes.data() + done) != piece) {
      static_cast<void>(store_->RemoveArray(array));  // takes back the array just added
      return kNoMemory;
    }
  }
  return kOk;
}

// The flag old picks the layout and newNumbers picks import over load. A failure ends the reading
// at once; notes placed before it stay in the store.
int CNoteTable::ReadAll(platform::Stream& stream, bool old, bool newNumbers) {
  if (!store_) return kNoMemory;
  // The map describes the latest import only; a plain load leaves it untouched.
  if (newNumbers) map_.clear();
  try {
    CStreamReader in(&stream);
    const std::uint16_t first = in.ReadUInt16();
    const std::uint16_t second = in.ReadUInt16();
    const bool current = !old && first == kCurrentVersion && second == kCurrentVersion;
    // Version 1 in both words passes here and as the older layout too, so the stream cannot tell
    // the two apart: the caller has to choose. What SaveOld writes must be read with LoadOld or
    // ImportOldNotes.
    const bool middle = !old && !current && second == kOldVersion;
    if (old ? (first != kOldVersion || second != kOldVersion) : !(current || middle)) return kWrongVersion;
    static_cast<void>(in.ReadInt32());  // total length
    const std::uint16_t count = in.ReadUInt16();
    for (std::uint16_t k = 0; k < count; ++k) {
      StoredNote note;
      note.number = in.ReadUInt16();
      const auto length = static_cast<std::uint32_t>(in.ReadInt32());
      if (note.number > kMaxNoteNumber) return kNoMemory;
      // The length goes through the reader's check before it is used to size the vector.
      in.Require(length);
      std::vector<std::uint8_t> raw(length);
      ReadBlock(in, raw.data(), length);
      std::uint8_t header[kHeaderSize] = {};
      std::u16string text;
      if (current) {
        // The length word must fit the record: 10 units need kTextOffset + 20 bytes. Only then may
        // the bytes go into the store as they are.
        if (length < static_cast<std::uint32_t>(kTextOffset) ||
            kTextOffset + 2u * GetLE16(raw.data() + kHeaderSize) > length) {
          return kReadError;
        }
        note.bytes = std::move(raw);
      } else if (middle) {
        if (length < static_cast<std::uint32_t>(kMidHeaderSize + 2)) return kReadError;
        const std::uint16_t n = GetLE16(raw.data() + kMidHeaderSize);
        // The unit count sits at byte 138 and the text at 140, so 10 units need at least 160
        // bytes.
        if (kMidHeaderSize + 2u + 2u * n > length) return kReadError;
        std::copy(raw.begin(), raw.begin() + kTimeOffset + 6, header);
        header[kTimeOffset + 6] = raw[kTimeOffset + 6];  // minute: low byte
        header[kTimeOffset + 7] = raw[kTimeOffset + 7];  // second: high byte
        // Both attributes are set to fixed values here, not taken from the record.
        PutLE32(header + kAttribute1Offset, kMidAttribute1);
        PutLE32(header + kAttribute2Offset, kMidAttribute2);
        for (std::uint16_t i = 0; i < n; ++i) text.push_back(GetLE16(raw.data() + kMidHeaderSize + 2 + 2 * i));
        note.bytes = NoteBytes(header, text);
      } else {
        if (length < kOldNameSize + kTextHeaderSize) return kReadError;
        const std::uint8_t* th = raw.data() + kOldNameSize;
        // Kept in 64 bits because the sums below could wrap in 32: textBytes alone can be close to
        // 4 GB, and a wrapped sum would pass the length test.
        const std::uint64_t items = GetLE16(th);
        const std::uint64_t textBytes = GetLE32(th + 2);
        const std::uint64_t at = kOldNameSize + kTextHeaderSize + items * kItemSize;
        if (at + textBytes > length) return kReadError;
        // Includes byte 64, where the terminator of a full 64-byte name sits.
        const std::string_view nameBytes(reinterpret_cast<const char*>(raw.data()), kOldNameBytes + 1);
        PutName(header, platform::AnsiToUnicode(nameBytes.substr(0, nameBytes.find('\0'))));
        const std::uint8_t* d = raw.data() + kOldYearOffset;
        PutTime(header + kTimeOffset, NoteTime{static_cast<std::uint16_t>(d[0] + kYearBase), d[1], d[2], d[3], d[4],
                                               d[5], d[6]});
        text = TextFromShiftJis(std::string_view(reinterpret_cast<const char*>(raw.data() + at), textBytes));
        // Only ever shortens, because the size is the smaller of the two.
        text.resize(std::min(text.size(), kMaxTextUnits));
        note.bytes = NoteBytes(header, text);
      }
      const int placed = PlaceNote(note, newNumbers);
      if (placed != kOk) return placed;
    }
    static_cast<void>(in.ReadUInt16());  // end marker, not checked
    static_cast<void>(in.ReadInt32());  // end marker, not checked
    // Notes past the count come from no writer; unread, the next save drops them.
    in.RequireEnd();
  } catch (const StreamFileError&) {
    return kReadError;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CNoteTable::Load(platform::Stream& stream) { return ReadAll(stream, false, false); }
int CNoteTable::LoadOld(platform::Stream& stream) { return ReadAll(stream, true, false); }
int CNoteTable::ImportNotes(platform::Stream& stream) { return ReadAll(stream, false, true); }
int CNoteTable::ImportOldNotes(platform::Stream& stream) { return ReadAll(stream, true, true); }

// --- text block ------------------------------------------------------------------

int CNoteTable::ExportTextBlock(platform::Stream& stream, std::uint32_t& byteLength) const {
  byteLength = 0;
  try {
    const std::vector<StoredNote> held = CollectNotes(false);
    const std::int32_t count = store_ ? store_->ArrayCount() : 0;
    // One text per array number, empty where there is no note, so that directory positions follow
    // the numbers. Texts of 5 and 0 bytes give a block of 4 + 12 + 35 + 30 = 81 bytes.
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    for (const StoredNote& note : held) {
      texts[static_cast<std::size_t>(note.number)] = TextToShiftJis(TextInBytes(note.bytes));
    }
    std::vector<std::uint8_t> block(kBlockHead + kDirectoryEntry * texts.size());
    PutLE16(block.data(), 0);
    PutLE16(block.data() + 2, static_cast<std::uint16_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::uint8_t* entry = block.data() + kBlockHead + kDirectoryEntry * i;
      PutLE16(entry, static_cast<std::uint16_t>(i + 1));
      PutLE32(entry + 2, static_cast<std::uint32_t>(kTextHeaderSize + kItemSize + texts[i].size()));
    }
    for (const std::string& text : texts) {
      const std::size_t at = block.size();
      // resize fills the new bytes with zeros, as PutTextHeader needs.
      block.resize(at + kTextHeaderSize + kItemSize);
      PutTextHeader(block.data() + at, text.size());
      block.insert(block.end(), text.begin(), text.end());
    }
    for (std::size_t done = 0; done < block.size(); done += kWritePiece) {
      const auto piece = static_cast<std::uint32_t>(std::min(kWritePiece, block.size() - done));
      std::uint32_t written = 0;
      if (platform::Failed(StreamWrite(stream, block.data() + done, piece, &written)) || written != piece) {
        return kWriteError;
      }
      byteLength += written;
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CNoteTable::LoadTextBlock(platform::Stream& stream, std::uint32_t byteLength) {
  if (!store_) return kNoMemory;
  try {
    std::vector<std::uint8_t> block(byteLength);
    std::uint32_t got = 0;
    if (byteLength > 0 && (platform::Failed(StreamRead(stream, block.data(), byteLength, &got)) || got != byteLength)) {
      return kReadError;
    }
    if (block.size() < kBlockHead) return kReadError;
    const std::size_t count = GetLE16(block.data() + 2);
    // Records follow the directory without gaps, in directory order, so one running offset finds
    // them.
    std::size_t at = kBlockHead + kDirectoryEntry * count;
    if (at > block.size()) return kReadError;
    const std::uint8_t emptyHeader[kHeaderSize] = {};
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = block.data() + kBlockHead + kDirectoryEntry * i;
      const std::int32_t number = GetLE16(entry);
      const std::uint32_t length = GetLE32(entry + 2);
      // at never exceeds the block size here, so the subtraction cannot wrap below zero. Number 1
      // stands for array 0.
      if (number < 1 || number - 1 > kMaxNoteNumber || length < kTextHeaderSize || length > block.size() - at) {
        return kReadError;
      }
      const std::uint8_t* record = block.data() + at;
      // Skips as many 8-byte items as the record declares; with one item the text starts at byte
      // 30.
      const std::uint64_t textAt = kTextHeaderSize + std::uint64_t{GetLE16(record)} * kItemSize;
      const std::uint64_t textBytes = GetLE32(record + 2);
      if (textAt + textBytes > length) return kReadError;
      std::u16string text =
          TextFromShiftJis(std::string_view(reinterpret_cast<const char*>(record + textAt), textBytes));
      text.resize(std::min(text.size(), kMaxTextUnits));
      // The block carries no header data, so name, time and attributes are all zero. A number
      // exported without a note comes back as a note with empty text.
      const int placed = PlaceNote(StoredNote{number - 1, NoteBytes(emptyHeader, text)}, false);
      if (placed != kOk) return placed;
      at += length;
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

// Gives the first match if a source number was imported twice, and -1 for a number the last import
// did not bring in.
std::int32_t CNoteTable::MapNoteNumber(std::int32_t source) const {
  for (const MapEntry& m : map_) {
    if (m.source == source) return m.target;
  }
  return -1;
}

}  // namespace mavo::ovmavo
