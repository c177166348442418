/*
 * Rewrites a text store between the version-5 and version-6 forms of its elements, paragraph
 * blocks and character records. The upgrader changes its store in place; the downgrader first
 * copies text, mark tags and table pieces into a destination store and then converts that copy.
 * Both run a VersionScan, which walks the text forward and calls the direction's unit, element and
 * block steps, all of them sharing the owner's position and mode bits. A step that changes the
 * text reports the change in length, so that the limits of the scans around it follow. Failures
 * are thrown and become -32 in Run.
 */
#include "editor-control/docfile/text_version_conversion.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/attributes/rank_style_name.h"
#include "platform/makers/maker_text_call.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// What both Run methods answer for a missing store, a failed step or lack of memory; success is 1.
constexpr int kFailed = -32;
constexpr std::int32_t kWindow = 512;

// Element types whose headers differ between the versions.
constexpr std::uint16_t kIndexEntry = 17;
constexpr std::uint16_t kNote = 25;
constexpr std::uint16_t kButton = 34;
constexpr std::uint16_t kNumeralField = 51;
constexpr std::uint16_t kDateField = 52;
constexpr std::uint16_t kPageNumberField = 54;
constexpr std::uint16_t kUnderlineElement = 65;
constexpr std::uint16_t kStrikeElement = 66;
constexpr std::uint16_t kHorizontalRun = 71;

constexpr std::int32_t kNoteHeaderUnits = 13;
constexpr std::int32_t kDecorationHeaderUnits = 13;  // the units the version-5 header's fields need
// The version-5 button header has a fixed size: nine head units, the name field in units 9 to 58,
// the length repeated in units 60 and 61, and two closing units.
constexpr std::int32_t kButtonHeader5 = 64;
constexpr std::int32_t kButtonName5 = 50;
constexpr std::int32_t kButtonNameAt5 = 9;
constexpr std::int32_t kButtonLengthAt5 = 60;
// The version-6 button header grows with its name: ten units before it, two for the repeated
// length and two closing units. A name of 3 units gives 17 in all, with the length at 13 and 14.
constexpr std::int32_t kButtonFixed6 = 14;
constexpr std::int32_t kButtonNameAt6 = 10;
constexpr std::uint32_t kCodedNameKind = 10;
constexpr std::size_t kCodedNameUnits = 3;
constexpr std::size_t kConverterInput = 256;
constexpr std::string_view kConverterFile = "MAVOSMFC.DLL";
constexpr std::string_view kNameToCode = "#20";
constexpr std::string_view kCodeToName = "#21";
constexpr std::uint32_t kNoteColour = 0x000000FF;
// The colour the downgrade leaves in a character record once the colour is held by an element
// header instead.
constexpr std::uint32_t kUnsetColour = 0xFFFFFFFF;
constexpr char16_t kSkippedUnit = 6;

// Switches 20 and 22 of the flag word: 0 unset, 1 off, 2 on, 3 on and last of its run.
constexpr int kSwitch20 = 20;
constexpr int kSwitch22 = 22;
constexpr unsigned kSwitchOn = 2;
constexpr unsigned kSwitchLast = 3;
// The flag bits that tell whether the record's decoration field holds a kind at all. The
// underline's kind is in bits 0 to 3 of that field and the strike's in bits 8 to 11.
constexpr std::uint32_t kUnderlineSet = 0x10;
constexpr std::uint32_t kStrikeSet = 0x40;
constexpr int kUnderlineShift = 0;
constexpr int kStrikeShift = 8;
constexpr std::uint16_t kKindMask = 0xF;
// The upgrade gives this one kind to struck units whatever nonzero kind the element header names.
constexpr char16_t kStrikeKind5 = 7;

// Mode bits of both scans.
constexpr std::uint32_t kInUnderline = 0x1;
constexpr std::uint32_t kInStrike = 0x2;
constexpr std::uint32_t kInSwitchedField = 0x4;

// Record 144's per-unit switches, bits 8-11, in the four fields before the decoration.
constexpr char16_t kFirstSwitchBit = 0x100;
constexpr std::uint8_t kSwitchFieldSet = 3;
// A rank's style key counts down from here: rank 1 has 0xFFFD and rank 3 has 0xFFFB.
constexpr std::uint16_t kRankKeyBase = 0xFFFE;
constexpr std::uint16_t kVersion5RunText = 144;

// Thrown from any depth of nested scans and caught in the two Run methods, so no step goes on
// after a store call has failed. Edits made before the throw are not undone here.
struct ScanFailure {};

[[noreturn]] void Fail() { throw ScanFailure{}; }

// 32-bit values lie in the text as two units, low half first: 5 and 1 give 0x00010005. Put32
// writes the same order.
std::uint32_t Value32(char16_t low, char16_t high) { return low | (static_cast<std::uint32_t>(high) << 16); }

void Put32(std::vector<char16_t>& units, std::size_t at, std::uint32_t value) {
  units[at] = static_cast<char16_t>(value & 0xFFFF);
  units[at + 1] = static_cast<char16_t>(value >> 16);
}

unsigned SwitchOf(const CharAttr& a, int shift) { return (a.flags >> shift) & 3u; }

// The old two bits are cleared before the new value goes in, so 3 can become 2. kCharAttrMayDiffer
// is set along with the change, as in the other direct edits of records here.
void SetSwitchOf(CharAttr& a, int shift, unsigned value) {
  a.flags = (a.flags & ~(3u << shift)) | (value << shift) | kCharAttrMayDiffer;
}

// Answers 0 when the flag is not set, whatever the decoration bits hold. With the strike flag set,
// a decoration of 0x0700 gives kind 7 at shift 8.
int KindOf(const CharAttr& a, int shift, std::uint32_t setBit) {
  return (a.flags & setBit) != 0 ? (a.decoration >> shift) & kKindMask : 0;
}

void ClearKind(CharAttr& a, int shift, std::uint32_t setBit) {
  a.decoration = static_cast<std::uint16_t>(a.decoration & ~(kKindMask << shift));
  a.flags = (a.flags & ~setBit) | kCharAttrMayDiffer;
}

// A kind-10 name through the outside string converter; none when it is
// missing, lacks the entry or answers nothing.
std::optional<std::u16string> ConvertName(std::string_view entry, std::u16string_view name, std::size_t maxUnits) {
  std::string bytes = platform::UnicodeToAnsi(name);
  // Keeps the converter's input below its limit of 256 bytes: a longer name is cut to 255.
  if (bytes.size() >= kConverterInput) bytes.resize(kConverterInput - 1);
  const std::optional<std::string> answer =
      platform::CallMakerTextExport(kConverterFile, entry, {}, bytes, kConverterInput);
  if (!answer) return std::nullopt;
  std::u16string back = platform::AnsiToUnicode(*answer);
  // The answer has to fit the field it goes to: 3 units for a code, 50 for a version-5 name.
  if (back.size() > maxUnits) back.resize(maxUnits);
  return back;
}

}  // namespace

// The walk both directions share: windows of 512 units, tags passed by
// their lengths, elements and paragraph blocks handed to the direction's
// steps, every other unit to its unit step.
class VersionScan {
 public:
  // position and mode are references to the owner's fields, so the owner must outlive the scan.
  // lookAhead is set for the upgrade, whose unit step depends on the unit that follows.
  VersionScan(CTextStore& store, std::int32_t& position, std::uint32_t& mode, bool lookAhead)
      : store_(store), pos_(position), mode_(mode), lookAhead_(lookAhead) {}
  virtual ~VersionScan() = default;

  // From the position over length units (-1: to the end), the length
  // following the changes the steps make inside it.
  void Scan(std::int32_t length) {
    const std::int32_t start = pos_;
    const std::int64_t delta0 = delta_;
    // Computed anew at each test, because steps inside the range change its length. With start 100
    // and length 20, an element that grows by 5 moves the limit from 120 to 125. Only the change
    // since this call counts, as delta_ keeps running through nested scans.
    auto limit = [&]() -> std::int64_t {
      return length < 0 ? std::numeric_limits<std::int64_t>::max() : start + length + (delta_ - delta0);
    };
    // Each call has its own buffers, so a nested scan does not overwrite the window of the scan
    // around it.
    std::vector<char16_t> units(kWindow);
    std::vector<CharAttr> attrs(kWindow);
    for (;;) {
      if (pos_ >= limit()) return;
      const std::int32_t n = store_.ReadUnitsAndCharAttrs(pos_, kWindow, units.data(), attrs.data());
      // The usual end of a scan of length -1: nothing is left to read at the position.
      if (n <= 0) return;
      WalkWindow(units.data(), attrs.data(), n, limit);
    }
  }

 protected:
  // Answers whether it changed the record it was given; the walk writes the record back only then.
  virtual bool UnitStep(CharAttr& attr) = 0;
  // At an element header or a paragraph block; each moves the position on
  // and answers whether the text changed.
  virtual bool ElementStep(std::uint16_t type, std::int32_t headerLength) = 0;
  // True makes the walk drop its window and read again from the position, because the units it
  // holds no longer match the store. False promises that the units ahead are unchanged.
  virtual bool BlockStep() = 0;

  // Every insertion and deletion must be counted here exactly once, or the limits of the enclosing
  // scans end too early or too late.
  void Changed(std::int64_t delta) { delta_ += delta; }

  std::vector<char16_t> ReadUnits(std::int32_t pos, std::int32_t n, std::vector<CharAttr>* attrs = nullptr) {
    std::vector<char16_t> units(static_cast<std::size_t>(n));
    if (attrs) attrs->resize(static_cast<std::size_t>(n));
    const std::int32_t read = attrs ? store_.ReadUnitsAndCharAttrs(pos, n, units.data(), attrs->data())
                                    : store_.ReadUnits(pos, n, units.data());
    // The callers index the result by fixed offsets, so a short read is a failure and not a
    // shorter answer.
    if (read != n) Fail();
    return units;
  }
  UnitRecordRun ReadRun(std::int32_t pos, std::int32_t n) {
    UnitRecordRun run;
    run.units = ReadUnits(pos, n, &run.attrs);
    return run;
  }
  void Delete(std::int32_t pos, std::int32_t n) {
    if (n > 0 && store_.DeleteUnits(pos, n) != n) Fail();
    Changed(-n);
  }
  void Insert(std::int32_t pos, const UnitRecordRun& run) {
    const auto n = static_cast<std::int32_t>(run.units.size());
    if (n > 0 && store_.InsertUnits(pos, n, run.units.data(), run.attrs.data()) != n) Fail();
    Changed(n);
  }
  // One replacement, so that tags and pieces at the position stay there.
  void ReplaceAt(std::int32_t pos, std::int32_t oldCount, const UnitRecordRun& run) {
    const auto n = static_cast<std::int32_t>(run.units.size());
    std::int32_t replaced = oldCount;
    if (!store_.Replace(pos, replaced, n, run.units.data(), run.attrs.data())) Fail();
    Changed(static_cast<std::int64_t>(n) - oldCount);
  }
  CharAttr AttrAt(std::int32_t pos) {
    CharAttr a;
    if (!store_.GetCharAttr(pos, a)) Fail();
    return a;
  }
  // 0 means that no part starts here, which callers may accept; they treat a negative length as a
  // damaged text.
  std::int32_t PartLengthAt(std::int32_t pos) const {
    const CTextElements elements(&store_);
    return elements.IsPartTagAt(pos) ? elements.GetPartLength(pos) : 0;
  }
  // The element's first part scanned with extra mode bits.
  void ScanFirstPart(std::uint32_t bits) {
    const std::int32_t part = PartLengthAt(pos_);
    if (part < 0) Fail();
    if (part == 0) return;
    // The outer bits are kept and restored, so elements nest: an underline inside a strike is
    // scanned with both bits, and the rest of the strike with its own bit again.
    const std::uint32_t before = mode_;
    mode_ |= bits;
    Scan(part);
    mode_ = before;
  }
  // A button's header in the other version's layout; a name the converter
  // cannot take flattens the button to its caption.
  bool ConvertButton(std::int32_t headerLength, bool (*convertName)(const UnitRecordRun&, UnitRecordRun&)) {
    const UnitRecordRun old = ReadRun(pos_, headerLength);
    UnitRecordRun converted;
    // A failed name conversion does not fail the whole run; the button is given up and its first
    // part stays as ordinary text.
    if (!convertName(old, converted)) {
      Flatten(headerLength);
      return true;
    }
    ReplaceAt(pos_, headerLength, converted);
    // Goes past the new header only, so the walk enters the button's parts and converts their
    // content too.
    pos_ += static_cast<std::int32_t>(converted.units.size());
    return true;
  }
  // The header at the position goes, and the markup of the first part;
  // its content stays where the header was. Further parts go whole.
  void Flatten(std::int32_t headerLength) {
    Delete(pos_, headerLength);
    const CTextElements elements(&store_);
    const std::int32_t part = PartLengthAt(pos_);
    if (part < 0 || (part > 0 && part < tag::kPartOpenLength + tag::kPartCloseLength)) Fail();
    if (part == 0) return;
    // Where the content will end once both tags are gone, which is also where a second part will
    // then start. With tags of 7 and 5 units, a part of 20 leaves 8 units of content.
    std::int32_t after = pos_ + part - tag::kPartOpenLength - tag::kPartCloseLength;
    // The closing tag goes first, since removing the opening tag would shift it. The position
    // stays at the start of the content, so the walk still converts those units.
    Delete(pos_ + part - tag::kPartCloseLength, tag::kPartCloseLength);
    Delete(pos_, tag::kPartOpenLength);
    while (elements.IsPartTagAt(after)) {
      const std::int32_t more = elements.GetPartLength(after);
      if (more <= 0) Fail();
      Delete(after, more);
    }
  }

  CTextStore& store_;
  std::int32_t& pos_;
  std::uint32_t& mode_;

 private:
  template <typename Limit>
  void WalkWindow(const char16_t* units, CharAttr* attrs, std::int32_t n, const Limit& limit) {
    const std::int32_t windowStart = pos_;
    for (;;) {
      // The index follows the position, because steps and tags move it by more than one unit. A
      // position beyond the window ends this walk, and Scan reads the next window there.
      const std::int32_t i = pos_ - windowStart;
      if (i >= n || pos_ >= limit()) return;
      const std::int32_t left = n - i;
      const char16_t unit = units[i];
      if (unit == tag::kPartClose) {
        pos_ += tag::kPartCloseLength;
        continue;
      }
      if (unit == tag::kOpen) {
        if (left < tag::kTagHeadUnits) {
          if (i == 0) Fail();  // the text ends inside the tag
          return;              // read again from the tag's start
        }
        // Compared as unsigned, so a length with its top bit set is refused as too long. A length
        // below the tag's head would keep the walk from moving on properly, and one beyond the
        // text would carry it outside.
        const std::uint32_t length = Value32(units[i + 2], units[i + 3]);
        if (length < static_cast<std::uint32_t>(tag::kTagHeadUnits) ||
            length > static_cast<std::uint32_t>(store_.Count() - pos_)) {
          Fail();
        }
        const char16_t kind = units[i + 1];
        if (kind == tag::kElementKind) {
          if (length < static_cast<std::uint32_t>(tag::kElementHeaderMin)) Fail();
          // The type is the fifth unit. If the window ends before it, the walk returns and the
          // element is read again as the first thing in the next window.
          if (left < 5) return;
          if (ElementStep(units[i + 4], static_cast<std::int32_t>(length))) return;
          continue;
        }
        if (kind == tag::kParagraphBlockKind) {
          if (BlockStep()) return;
          continue;
        }
        // Only the tag itself is passed. The length of a part's opening tag does not cover its
        // content, so the walk goes on inside the part.
        pos_ += static_cast<std::int32_t>(length);
        continue;
      }
      // With lookahead, the last unit of a window is left to open the next one. The test i > 0 is
      // needed for the last unit of the text: a window of that one unit would otherwise be read
      // again without end.
      if (lookAhead_ && left < 2 && i > 0) return;
      if (UnitStep(attrs[i]) && store_.WriteCharAttrs(pos_, 1, &attrs[i]) != 1) Fail();
      ++pos_;
    }
  }

  bool lookAhead_;
  std::int64_t delta_ = 0;
};

// ---- Version 5 to 6 --------------------------------------------------------------------

class UpgradeSteps final : public VersionScan {
 public:
  // The base class binds the owner's store here, so Run has to set store_ before it makes the
  // steps.
  explicit UpgradeSteps(CTextVersionUpgrader& owner)
      : VersionScan(*owner.store_, owner.position_, owner.mode_, true), owner_(owner) {}

 private:
  // The record of the next ordinary unit after the position; the default
  // record when there is none.
  CharAttr NextOrdinaryAttr() {
    const CTextElements elements(&store_);
    std::int32_t p = pos_ + 1;
    while (p < store_.Count()) {
      const char16_t unit = store_.GetUnit(p);
      if (unit == tag::kPartClose) {
        p += tag::kPartCloseLength;
      } else if (unit == kSkippedUnit) {
        ++p;
      } else if (unit == tag::kOpen) {
        char16_t head[tag::kTagHeadUnits];
        if (store_.ReadUnits(p, tag::kTagHeadUnits, head) != tag::kTagHeadUnits) break;
        // An opening part tag is passed together with its whole part, any other tag by its own
        // length. What is found is therefore the unit after an element that follows, not one
        // inside it, and a closing tag does not end the search.
        const std::int32_t length = head[1] == tag::kPartOpenKind ? elements.GetPartLength(p)
                                                                   : static_cast<std::int32_t>(Value32(head[2], head[3]));
        if (length <= 0) break;
        p += length;
      } else {
        return AttrAt(p);
      }
    }
    return kDefaultCharAttr;
  }

  bool UnitStep(CharAttr& attr) override {
    const CharAttr before = attr;
    const bool on22 = SwitchOf(attr, kSwitch22) == kSwitchOn;
    const bool on20 = SwitchOf(attr, kSwitch20) == kSwitchOn;
    // A run is on until its last unit, which version 6 marks. Values 2, 2, 0 become 2, 3, 0, while
    // a 2 before an explicit off (1) stays 2. The walk goes forward, so the record looked at has
    // not been converted yet.
    if (on22 || on20) {
      const CharAttr next = NextOrdinaryAttr();
      if (on22 && SwitchOf(next, kSwitch22) == 0) SetSwitchOf(attr, kSwitch22, kSwitchLast);
      if (on20 && SwitchOf(next, kSwitch20) == 0) SetSwitchOf(attr, kSwitch20, kSwitchLast);
    }
    // Version 5 keeps the look of a correction in the element's header; here it moves into the
    // record of each unit. Inside an underline the record is first reset to the default, whereas a
    // strike keeps the unit's other attributes.
    if ((mode_ & (kInUnderline | kInStrike)) != 0) {
      const CharAttr& element = owner_.decoration_;
      if ((mode_ & kInUnderline) != 0) attr = kDefaultCharAttr;
      attr.charColor = element.charColor;
      attr.decoColor = element.decoColor;
      attr.flags |= kCharAttrMayDiffer;
      if ((mode_ & kInUnderline) != 0) CharAttrRef(attr).SetUnderline(KindOf(element, kUnderlineShift, kUnderlineSet));
      if ((mode_ & kInStrike) != 0) {
        CharAttrRef(attr).SetStrikeout(KindOf(element, kStrikeShift, kStrikeSet) != 0 ? kStrikeKind5 : 0);
      }
    }
    // Comparing with the first state spares the store a write for units that come out the same.
    return !(attr == before);
  }

  bool ElementStep(std::uint16_t type, std::int32_t headerLength) override {
    switch (type) {
      case kIndexEntry:
        return MoveCorrectionRun(headerLength);
      case kNote: {
        // The upgrade changes only the record of the header's first unit, so one record is written
        // back and the header keeps its length. That is why the step can answer false.
        UnitRecordRun header = ReadRun(pos_, std::min(headerLength, kNoteHeaderUnits));
        ConvertElement25Header(header, true);
        if (store_.WriteCharAttrs(pos_, 1, header.attrs.data()) != 1) Fail();
        pos_ += headerLength;
        return false;
      }
      case kButton:
        return ConvertButton(headerLength, &ConvertNameToVersion6);
      case kUnderlineElement:
      case kStrikeElement:
        return Decoration(type, headerLength);
      default:
        pos_ += headerLength;
        return false;
    }
  }

  // An index entry's run of corrections after its second part moves between its parts.
  bool MoveCorrectionRun(std::int32_t headerLength) {
    // Corrections standing between the entry's first part and its next part are carried behind the
    // next part, which makes the two parts neighbours. The position stops at the first part, so
    // the parts and the moved corrections are still walked and converted afterwards.
    const CTextElements elements(&store_);
    const std::int32_t first = pos_ + headerLength;
    const std::int32_t firstPart = PartLengthAt(first);
    if (firstPart < 0) Fail();
    pos_ = first;
    if (firstPart == 0) return false;
    const std::int32_t runStart = first + firstPart;
    std::int32_t runEnd = runStart;
    while (elements.IsElementAt(runEnd)) {
      const std::uint16_t t = elements.GetElementType(runEnd);
      if (t != kUnderlineElement && t != kStrikeElement) break;
      // A correction has one part; the part after it is the index entry's.
      const std::int32_t header = elements.GetElementHeaderLength(runEnd);
      const std::int32_t part = header > 0 ? PartLengthAt(runEnd + header) : -1;
      if (part < 0) Fail();
      runEnd += header + part;
    }
    // Without corrections, or without a part behind them, the order is left alone.
    if (runEnd == runStart || !elements.IsPartTagAt(runEnd)) return false;
    const std::int32_t nextPart = elements.GetPartLength(runEnd);
    if (nextPart <= 0) Fail();
    const UnitRecordRun run = ReadRun(runStart, runEnd - runStart);
    // Inserting behind the run first keeps runStart valid for the deletion. With the run at 113 to
    // 142 and a next part of 13 units at 143, the copy goes in at 156 and then 30 units go from
    // 113. The length changes cancel out.
    Insert(runEnd + nextPart, run);
    Delete(runStart, runEnd - runStart);
    return true;
  }

  bool Decoration(std::uint16_t type, std::int32_t headerLength) {
    if (headerLength < kDecorationHeaderUnits) Fail();
    const std::vector<char16_t> header = ReadUnits(pos_, kDecorationHeaderUnits);
    CharAttr element = kDefaultCharAttr;
    // Units 8 and 9 hold the character colour, unit 10 the kind, and units 11 and 12 the
    // decoration colour. BuildDecorationHeader writes the same places on the way down.
    element.charColor = Value32(header[8], header[9]);
    element.decoColor = Value32(header[11], header[12]);
    const int kind = header[10] & kKindMask;
    if (type == kUnderlineElement) {
      CharAttrRef(element).SetUnderline(kind);
    } else {
      CharAttrRef(element).SetStrikeout(kind);
    }
    // The record of an enclosing correction is put back after the scan, so units behind a nested
    // one get the outer colours again.
    const CharAttr outer = owner_.decoration_;
    owner_.decoration_ = element;
    pos_ += headerLength;
    ScanFirstPart(type == kUnderlineElement ? kInUnderline : kInStrike);
    owner_.decoration_ = outer;
    return true;
  }

  bool BlockStep() override {
    CParaRecordBlock block(&store_);
    std::int32_t at = 0, length = 0;
    if (!block.AttachAt(pos_) || !block.GetPosition(at, length)) Fail();
    std::vector<CharAttr> attrs;
    const std::vector<char16_t> units = ReadUnits(pos_, length, &attrs);
    std::optional<std::uint16_t> styleKey;
    std::vector<char16_t> runText;
    std::vector<CharAttr> runAttrs;
    bool hasRunText = false;
    for (std::int32_t r = para::kRecordsStart;;) {
      // A record is a code, a count and that many units. This bound still lets the end code be
      // read at the first trailer unit, while the stricter test below keeps a record's data in
      // front of the trailer.
      if (r + 2 > length - para::kTrailerUnits + 2) Fail();
      const std::uint16_t code = units[static_cast<std::size_t>(r)];
      const std::int32_t n = units[static_cast<std::size_t>(r) + 1];
      if (code == para::kEndCode) break;
      if (r + 2 + n > length - para::kTrailerUnits) Fail();
      const auto data = units.begin() + r + 2;
      if (code == para::kStyleKey && n >= 1) styleKey = data[0];
      if (code == kVersion5RunText) {
        // Copied out now, because the block is edited only after the loop and its records are then
        // deleted and set anew.
        hasRunText = true;
        runText.assign(data, data + n);
        runAttrs.assign(attrs.begin() + r + 2, attrs.begin() + r + 2 + n);
      }
      r += 2 + n;
    }
    bool changed = false;
    std::int32_t delta = 0;
    if (hasRunText) {
      for (std::size_t i = 0; i < runText.size(); ++i) {
        std::uint8_t* fields[] = {&runAttrs[i].boldEdge, &runAttrs[i].openFaceEdge, &runAttrs[i].openFacePattern,
                                  &runAttrs[i].pattern};
        // Bit 8 goes to boldEdge, bit 9 to openFaceEdge, bit 10 to openFacePattern and bit 11 to
        // pattern. A unit of 0x0500 sets boldEdge and openFacePattern to 3 and the other two to 0.
        for (int b = 0; b < 4; ++b) *fields[b] = (runText[i] & (kFirstSwitchBit << b)) != 0 ? kSwitchFieldSet : 0;
        runAttrs[i].flags |= kCharAttrMayDiffer;
      }
      // Repeats until a deletion changes nothing, so that no earlier run text is left beside the
      // one set below.
      do {
        if (!block.DeleteRecord(para::kRunText, delta)) Fail();
      } while (delta != 0);
      if (!block.SetRecordWithCharAttrs(para::kRunText, runText.data(), runAttrs.data(),
                                        static_cast<std::int32_t>(runText.size()), delta)) {
        Fail();
      }
      changed = true;
    }
    std::u16string name;
    // Stays -1 when the block has no style key, no name lookup is set or the key has no name; the
    // block then keeps its key as it is.
    const int rank = styleKey && owner_.names_ && owner_.names_(*styleKey, name) ? ParseRankStyleName(name) : -1;
    if (rank > 0) {
      // The link holds the rank and its key, for rank 3 the units 3 and 0xFFFB, and takes the
      // place of the style key record.
      const char16_t link[2] = {static_cast<char16_t>(rank), static_cast<char16_t>(kRankKeyBase - rank)};
      if (!block.SetRecord(para::kStyleLink, link, 2, delta) || !block.DeleteRecord(para::kStyleKey, delta)) Fail();
      changed = true;
    }
    if (!block.GetPosition(at, length)) Fail();
    const std::int32_t oldLength = static_cast<std::int32_t>(units.size());
    // The block's own methods do not report to Changed, so the difference in length is counted
    // once here, after the last edit.
    Changed(length - oldLength);
    pos_ = at + length;
    return changed;
  }

  CTextVersionUpgrader& owner_;
};

int CTextVersionUpgrader::Run(CTextStore* store) {
  if (!store) return kFailed;
  store_ = store;
  // State from an earlier run is cleared, including mode bits left behind when a scan ended by a
  // throw.
  position_ = 0;
  mode_ = 0;
  decoration_ = kDefaultCharAttr;
  try {
    UpgradeSteps steps(*this);
    steps.Scan(-1);
  } catch (const ScanFailure&) {
    return kFailed;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  return 1;
}

// ---- Version 6 to 5 --------------------------------------------------------------------

class DowngradeSteps final : public VersionScan {
 public:
  // No lookahead: taking away the mark of a run's last unit needs no knowledge of the next one.
  // The steps work on the destination, never on the source.
  explicit DowngradeSteps(CTextVersionDowngrader& owner)
      : VersionScan(*owner.destination_, owner.position_, owner.mode_, false), owner_(owner) {}

 private:
  bool UnitStep(CharAttr& attr) override {
    const CharAttr before = attr;
    if (SwitchOf(attr, kSwitch22) == kSwitchLast) SetSwitchOf(attr, kSwitch22, kSwitchOn);
    // Version 5 has no value for the last unit of a run, so 3 goes back to 2. Inside a switched
    // field, each unit gets the switch, whatever it had before.
    if (SwitchOf(attr, kSwitch20) == kSwitchLast || (mode_ & kInSwitchedField) != 0) {
      SetSwitchOf(attr, kSwitch20, kSwitchOn);
    }
    // Colours and kinds are taken off the units because Decoration has already put them into the
    // element's header.
    if ((mode_ & kInUnderline) != 0) {
      attr.charColor = kUnsetColour;
      attr.decoColor = kUnsetColour;
      ClearKind(attr, kUnderlineShift, kUnderlineSet);
    }
    if ((mode_ & kInStrike) != 0) {
      attr.decoColor = kUnsetColour;
      ClearKind(attr, kStrikeShift, kStrikeSet);
    }
    return !(attr == before);
  }

  bool ElementStep(std::uint16_t type, std::int32_t headerLength) override {
    switch (type) {
      case kNote: {
        UnitRecordRun header = ReadRun(pos_, headerLength);
        ConvertElement25Header(header, false);
        ReplaceAt(pos_, headerLength, header);
        // The note's header may have become shorter, so the position moves by its new size, not by
        // headerLength.
        pos_ += static_cast<std::int32_t>(header.units.size());
        return true;
      }
      case kButton:
        return ConvertButton(headerLength, &ConvertNameToVersion5);
      case kNumeralField:
      case kDateField:
      case kPageNumberField: {
        // The switch on the header's first unit speaks for the whole field. If it is on, the units
        // of the first part are switched on as well; if not, the walk simply goes into the part.
        const unsigned on = SwitchOf(AttrAt(pos_), kSwitch20);
        pos_ += headerLength;
        if (on != kSwitchOn && on != kSwitchLast) return false;
        ScanFirstPart(kInSwitchedField);
        return true;
      }
      case kUnderlineElement:
      case kStrikeElement:
        return Decoration(type, headerLength);
      case kHorizontalRun:
        return UnwrapHorizontalRun(headerLength);
      default:
        pos_ += headerLength;
        return false;
    }
  }

  bool Decoration(std::uint16_t type, std::int32_t headerLength) {
    // Only the main text and the footnote text keep corrections in version 5.
    if (owner_.sourceNumber_ != CTextStoreTable::kMainText && owner_.sourceNumber_ != CTextStoreTable::kFootnoteText) {
      // The position stays at the content that is left, so the walk converts it as ordinary text.
      Flatten(headerLength);
      return true;
    }
    if (headerLength < kDecorationHeaderUnits) Fail();
    UnitRecordRun header = ReadRun(pos_, headerLength);
    const CTextElements elements(&store_);
    std::int32_t content = pos_ + headerLength;
    if (elements.IsPartTagAt(content)) content += tag::kPartOpenLength;
    // Elements at the start of the content are passed whole, so that the colours come from the
    // correction's own first unit and not from something nested in it.
    while (elements.IsElementAt(content)) {
      const std::int32_t length = elements.GetElementLength(content);
      if (length <= 0) Fail();
      content += length;
    }
    // Content that is empty or ends at a tag has no unit to take a look from, so the default
    // record is used.
    const char16_t first = content < store_.Count() ? store_.GetUnit(content) : kEndUnit;
    const CharAttr contentAttr =
        first == tag::kOpen || first == tag::kPartClose || first == kEndUnit ? kDefaultCharAttr : AttrAt(content);
    // The header must be built before the first part is scanned, since that scan clears the
    // colours and kinds it is built from.
    BuildDecorationHeader(header, contentAttr, type == kUnderlineElement);
    ReplaceAt(pos_, headerLength, header);
    pos_ += static_cast<std::int32_t>(header.units.size());
    ScanFirstPart(type == kUnderlineElement ? kInUnderline : kInStrike);
    return true;
  }

  // Version 5 has no such element: the second part's content stays alone.
  bool UnwrapHorizontalRun(std::int32_t headerLength) {
    const std::int32_t firstPart = PartLengthAt(pos_ + headerLength);
    if (firstPart <= 0) Fail();
    // For a 12-unit header, a first part of 13 units and a second part holding "12", 25 units go
    // here. The second part has 14 units; its closing 5 and then its opening 7 are deleted, and
    // the position moves past the 2 that remain.
    Delete(pos_, headerLength + firstPart);
    const std::int32_t second = PartLengthAt(pos_);
    if (second < tag::kPartOpenLength + tag::kPartCloseLength) Fail();
    Delete(pos_ + second - tag::kPartCloseLength, tag::kPartCloseLength);
    Delete(pos_, tag::kPartOpenLength);
    pos_ += second - tag::kPartOpenLength - tag::kPartCloseLength;
    return true;
  }

  bool BlockStep() override {
    CParaRecordBlock block(&store_);
    std::int32_t at = 0, length = 0;
    if (!block.AttachAt(pos_) || !block.GetPosition(at, length)) Fail();
    const std::int32_t oldLength = length;
    bool changed = false;
    std::int32_t codePos = 0, n = 0, delta = 0;
    // A link is the version-6 form of a rank style. It is read before it is deleted, and its
    // second unit becomes the style key, unless the block already has a key, which then stays. A
    // link of 3 and 0xFFFB gives key 0xFFFB.
    if (block.FindRecord(para::kStyleLink, codePos, n) == 1 && n >= 2) {
      char16_t link[2] = {};
      std::int32_t count = 0;
      if (!block.ReadRecord(para::kStyleLink, link, 2, count) || !block.DeleteRecord(para::kStyleLink, delta)) Fail();
      if (block.FindRecord(para::kStyleKey, codePos, n) != 1) {
        // The rank's format is the one the version-5 style list names "ランク" and the rank.
        const char16_t key = link[1];
        if (!block.SetRecord(para::kStyleKey, &key, 1, delta)) Fail();
        // Told only about keys written here; the marker is optional.
        if (owner_.markStyleUsed_) owner_.markStyleUsed_(key);
      }
      changed = true;
    }
    char16_t code = 0;
    if (block.FindRecord(para::kRunText, codePos, n, &code) == 1 && codePos >= 0 &&
        store_.GetUnit(codePos) == para::kRunText) {
      std::int32_t expanded = 0;
      // The record's count has to fit the limit for record data, so a text that expands beyond it
      // fails the run.
      if (!block.GetTextLength(expanded) || expanded > para::kMaxRecordData) Fail();
      UnitRecordRun record;
      // Two units for the code and the count, then the expanded text with its character records.
      record.units.assign(2 + static_cast<std::size_t>(expanded), 0);
      record.attrs.assign(record.units.size(), kDefaultCharAttr);
      std::int32_t count = 0;
      if (expanded > 0 &&
          !block.ReadRecordWithCharAttrs(para::kRunText, record.units.data() + 2, record.attrs.data() + 2, expanded,
                                         count)) {
        Fail();
      }
      record.units[0] = kVersion5RunText;
      record.units[1] = static_cast<char16_t>(expanded);
      if (!block.DeleteRecord(para::kRunText, delta) || !block.GetPosition(at, length)) Fail();
      // Written straight into the store at the place where the deleted record began, so the
      // block's own length fields do not know about it yet.
      Insert(codePos, record);
      // Insert has already counted these units, and the difference taken at the end of the step
      // contains them too; without this they would count twice.
      Changed(-static_cast<std::int64_t>(record.units.size()));  // counted with the block below
      length += static_cast<std::int32_t>(record.units.size());
      std::vector<char16_t> lengthUnits(2);
      Put32(lengthUnits, 0, static_cast<std::uint32_t>(length));
      // The block carries its length at both ends, and both have to match the inserted record. If
      // 30 units are left after the deletion and 7 go in, 37 is written at offsets 2 and 33.
      // Attaching again makes the block object see the new length.
      if (store_.WriteUnits(at + 2, 2, lengthUnits.data()) != 2 ||
          store_.WriteUnits(at + length - 4, 2, lengthUnits.data()) != 2 || !block.AttachAt(at)) {
        Fail();
      }
      changed = true;
    }
    if (!block.GetPosition(at, length)) Fail();
    Changed(length - oldLength);
    pos_ = at + length;
    return changed;
  }

  CTextVersionDowngrader& owner_;
};

void CTextVersionDowngrader::SetStyleUseMarker(std::function<void(std::uint16_t)> marker) {
  // BlockStep calls it with each style key it writes in place of a link.
  markStyleUsed_ = std::move(marker);
}

namespace {

bool CopyText(CTextStore& source, CTextStore& destination) {
  // The end unit is not copied, and each piece goes in just before the destination's own end unit.
  // A source of 1000 units is copied as 512 and then 487.
  const std::int32_t end = source.Count() - 1;
  std::vector<char16_t> units(kWindow);
  std::vector<CharAttr> attrs(kWindow);
  for (std::int32_t p = 0; p < end;) {
    const std::int32_t n = source.ReadUnitsAndCharAttrs(p, std::min(kWindow, end - p), units.data(), attrs.data());
    if (n <= 0) return false;
    if (destination.InsertUnits(destination.Count() - 1, n, units.data(), attrs.data()) != n) return false;
    p += n;
  }
  // The copy's own end unit stands for the source's.
  return true;
}

bool CopyPieces(TextStoreOwner* owner, std::uint16_t source, std::uint16_t destination) {
  KeisenStore* pieces = owner ? owner->GetKeisenStore() : nullptr;
  // Having no tables to carry over counts as success.
  if (!pieces || !pieces->HasTables()) return true;
  std::vector<KeisenPieceValues> list;
  // The list is complete before the first piece is added under the destination's number.
  if (!pieces->GetStorePieces(source, list)) return false;
  for (const KeisenPieceValues& piece : list) {
    if (!pieces->AddLoadedPiece(destination, piece)) return false;
  }
  return true;
}

}  // namespace

int CTextVersionDowngrader::Run(CTextStore* source, CTextStore* destination, std::uint16_t sourceNumber,
                                std::uint16_t destinationNumber) {
  if (!source || !destination) return kFailed;
  source_ = source;
  destination_ = destination;
  sourceNumber_ = sourceNumber;
  position_ = 0;
  mode_ = 0;
  markTags_ = 0;
  try {
    // Text, tags and pieces have to be in the destination before the scan, which then edits the
    // finished copy. An early return leaves the destination partly filled; ReleaseTemporaryText
    // removes the pieces and the store by number.
    if (!CopyText(*source, *destination)) return kFailed;
    TextStoreOwner* owner = destination->Owner();
    if (callerMode_ != kNoMarkTags && owner) {
      if (CMarkTagTable* tags = owner->GetMarkTagTable(false)) {
        const std::int32_t carried = tags->CopyStoreAsTemp(static_cast<std::int16_t>(sourceNumber),
                                                           static_cast<std::int16_t>(destinationNumber));
        // A negative count is a failure; otherwise the number of tags carried is kept in
        // markTags_.
        if (carried < 0) return kFailed;
        markTags_ = carried;
      }
    }
    if (!CopyPieces(owner, sourceNumber, destinationNumber)) return kFailed;
    DowngradeSteps steps(*this);
    steps.Scan(-1);
  } catch (const ScanFailure&) {
    return kFailed;
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  return 1;
}

int ReleaseTemporaryText(CTextStore* store, std::uint16_t number) {
  if (!store) return 1;
  // The owner is fetched before anything is removed, and store is not used afterwards. The answer
  // is 1 on every path, also when there is nothing to release.
  TextStoreOwner* owner = store->Owner();
  if (!owner) return 1;
  if (KeisenStore* pieces = owner->GetKeisenStore()) pieces->RemoveStorePieces(number);
  if (CTextStoreTable* stores = owner->GetTextStoreTable()) static_cast<void>(stores->RemoveStore(number));  // gone already is as good
  return 1;
}

// ---- Header conversions ----------------------------------------------------------------

bool ConvertNameToVersion6(const UnitRecordRun& in, UnitRecordRun& out) {
  // Shorter input would put the fixed offsets below outside the header; false makes the caller
  // flatten the button.
  if (in.units.size() < static_cast<std::size_t>(kButtonHeader5) || in.attrs.size() != in.units.size()) return false;
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(kButtonName5) && in.units[kButtonNameAt5 + n] != 0) ++n;
  UnitRecordRun name;
  // A name of this kind is stored as a code of at most 3 units in version 6, with default records.
  // Other names are copied together with their records, up to the first zero or the full 50 units.
  if (static_cast<std::uint32_t>(in.units[8]) == kCodedNameKind) {
    const std::optional<std::u16string> code =
        ConvertName(kNameToCode, std::u16string_view(in.units.data() + kButtonNameAt5, n), kCodedNameUnits);
    if (!code) return false;
    name.units.assign(code->begin(), code->end());
    name.attrs.assign(name.units.size(), kDefaultCharAttr);
  } else {
    name.units.assign(in.units.begin() + kButtonNameAt5, in.units.begin() + kButtonNameAt5 + n);
    name.attrs.assign(in.attrs.begin() + kButtonNameAt5, in.attrs.begin() + kButtonNameAt5 + n);
  }
  const std::size_t size = kButtonFixed6 + name.units.size();
  out.units.assign(in.units.begin(), in.units.begin() + 9);
  out.attrs.assign(in.attrs.begin(), in.attrs.begin() + 9);
  // The kind is one unit in version 5 and two in version 6. The added high half is 0 and takes the
  // record of the low half.
  out.units.push_back(0);
  out.attrs.push_back(in.attrs[8]);
  out.units.insert(out.units.end(), name.units.begin(), name.units.end());
  out.attrs.insert(out.attrs.end(), name.attrs.begin(), name.attrs.end());
  const std::size_t tail = in.units.size() - 2;
  out.units.push_back(0);
  out.units.push_back(0);
  Put32(out.units, out.units.size() - 2, static_cast<std::uint32_t>(size));
  out.attrs.push_back(in.attrs[kButtonLengthAt5]);
  out.attrs.push_back(in.attrs[kButtonLengthAt5 + 1]);
  out.units.insert(out.units.end(), in.units.begin() + static_cast<std::ptrdiff_t>(tail), in.units.end());
  out.attrs.insert(out.attrs.end(), in.attrs.begin() + static_cast<std::ptrdiff_t>(tail), in.attrs.end());
  // The size stands both behind the name and in units 2 and 3. A name of 4 units gives 18 in both
  // places.
  Put32(out.units, 2, static_cast<std::uint32_t>(size));
  return true;
}

bool ConvertNameToVersion5(const UnitRecordRun& in, UnitRecordRun& out) {
  if (in.units.size() < static_cast<std::size_t>(kButtonFixed6) || in.attrs.size() != in.units.size()) return false;
  const std::size_t n = in.units.size() - kButtonFixed6;
  // The zero fill ends a name shorter than its field, which is what ConvertNameToVersion6 looks
  // for on the way back.
  out.units.assign(kButtonHeader5, 0);
  out.attrs.assign(kButtonHeader5, kDefaultCharAttr);
  std::copy_n(in.units.begin(), 9, out.units.begin());
  std::copy_n(in.attrs.begin(), 9, out.attrs.begin());
  if (Value32(in.units[8], in.units[9]) == kCodedNameKind) {
    const std::u16string_view code(in.units.data() + kButtonNameAt6, std::min(n, kCodedNameUnits));
    const std::optional<std::u16string> name = ConvertName(kCodeToName, code, kButtonName5);
    if (!name) return false;
    std::copy(name->begin(), name->end(), out.units.begin() + kButtonNameAt5);
  } else {
    // A longer name is cut to the field: of 60 units the first 50 stay.
    const std::size_t kept = std::min<std::size_t>(n, kButtonName5);
    std::copy_n(in.units.begin() + kButtonNameAt6, kept, out.units.begin() + kButtonNameAt5);
    std::copy_n(in.attrs.begin() + kButtonNameAt6, kept, out.attrs.begin() + kButtonNameAt5);
  }
  Put32(out.units, 2, kButtonHeader5);
  Put32(out.units, kButtonLengthAt5, kButtonHeader5);
  // Behind the name in the version-6 header comes its length, so the records of those two units
  // follow the length to its fixed place.
  out.attrs[kButtonLengthAt5] = in.attrs[kButtonNameAt6 + n];
  out.attrs[kButtonLengthAt5 + 1] = in.attrs[kButtonNameAt6 + n + 1];
  for (std::size_t i = 0; i < 2; ++i) {
    out.units[kButtonHeader5 - 2 + i] = in.units[in.units.size() - 2 + i];
    out.attrs[kButtonHeader5 - 2 + i] = in.attrs[in.units.size() - 2 + i];
  }
  return true;
}

void ConvertElement25Header(UnitRecordRun& header, bool upgrade) {
  if (header.units.empty()) return;
  CharAttr& first = header.attrs[0];
  first.charColor = upgrade ? kNoteColour : kUnsetColour;
  first.flags |= kCharAttrMayDiffer;
  // The upgrade ends here with only the first record changed, and so does a header that already
  // has 13 units or fewer.
  if (upgrade || header.units.size() <= static_cast<std::size_t>(kNoteHeaderUnits)) return;
  // Version 5 keeps one payload unit: the head, the first payload unit and the trailer.
  const std::size_t trailer = header.units.size() - 4;
  // Of a header of 20 units, 0 to 8 and the last four stay and 9 to 15 go, which leaves 13. The
  // length is then corrected in the head and at the start of the trailer.
  header.units.erase(header.units.begin() + 9, header.units.begin() + static_cast<std::ptrdiff_t>(trailer));
  header.attrs.erase(header.attrs.begin() + 9, header.attrs.begin() + static_cast<std::ptrdiff_t>(trailer));
  Put32(header.units, 2, kNoteHeaderUnits);
  Put32(header.units, 9, kNoteHeaderUnits);
}

void BuildDecorationHeader(UnitRecordRun& header, const CharAttr& content, bool underline) {
  if (header.units.size() < static_cast<std::size_t>(kDecorationHeaderUnits)) return;
  Put32(header.units, 8, content.charColor);
  Put32(header.units, 11, content.decoColor);
  if (underline) {
    header.units[10] = static_cast<char16_t>(KindOf(content, kUnderlineShift, kUnderlineSet));
  } else {
    // An underline's kind is carried over as it is, but a strike is reduced to 0 or 1. The upgrade
    // turns any nonzero value back into its one strike kind.
    header.units[10] = KindOf(content, kStrikeShift, kStrikeSet) != 0 ? 1 : 0;
  }
}

}  // namespace mavo::ovmavo
