/*
 * Converts the characters of a range between half and full width, with a separate option for each
 * character class. Run goes through the lines from last to first, ConvertSpan cuts each line's
 * stretch into runs of plain characters between tags, and ConvertRun rewrites a run by way of
 * fixed buffers that ConvertCharacters fills. Working backwards keeps the positions still to be
 * visited valid when a replacement changes the length. A failure at any level comes up as false,
 * and Run then rolls the open undo step back and answers 0.
 */
#include "editor-control/editing/range_convert.h"

#include <algorithm>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

namespace cc = platform::char_class;

constexpr std::uint8_t kHalfScale = 50;
constexpr std::uint8_t kFullScale = 100;
constexpr std::uint32_t kGroupElement = 0x200;

bool IsApostrophe(char16_t u) { return u == 0x2019 || u == 0x27; }
bool IsProlongedMark(char16_t u) { return u == 0x30FC || u == 0xFF70; }
// Group elements of these kinds are stepped over as a whole; the contents of other groups are
// converted.
bool KeepsGroupWhole(std::uint16_t kind) { return (kind >= 50 && kind <= 52) || (kind >= 65 && kind <= 67); }

}  // namespace

// The first test that matches decides, so the order of the tests is part of the result. The
// previous character is needed because an apostrophe or a prolonged sound mark takes its class
// from what stands before it: in "don't" the apostrophe counts as Roman.
int CCharClassText::Classify(const char16_t* units, std::int32_t available, char16_t previous, int& used,
                             bool wordMode) {
  used = 1;
  const char16_t u = units[0];
  if (u == 0x3000 || u == 0x20) return kSpace;
  if (platform::TestCharClass(u, cc::kDigits)) return kDigit;
  if (platform::TestCharClass(IsApostrophe(u) ? previous : u, cc::kLetters)) return kRoman;
  if (platform::IsKanaChar(IsProlongedMark(u) ? previous : u)) return kKana;
  if (platform::TestCharClass(u, cc::kHalfKana)) {
    // A half-width kana and its voicing mark are two units but one full-width character, as ｶ and
    // ﾞ make ガ, so they are reported together for conversion as a pair.
    if (available > 1 && platform::TestCharClass(units[1], cc::kHalfVoicingMark)) used = 2;
    return kKana;
  }
  if (platform::IsFormSymbol(u) || platform::IsJapaneseSymbol(u) || platform::IsGeneralSymbol(u)) return kSymbol;
  // Ideographs get a class of their own only in word mode; width conversion passes false and sees
  // them as kOther.
  if (wordMode && u >= 0x4E00 && u <= 0x9FFF) return kWordOther;
  return kOther;
}

// The default also covers kOther, so the kanji option governs whatever no other class claims.
int CCharClassText::OptionOf(int charClass) const {
  switch (charClass) {
    case kRoman: return options_.roman;
    case kSpace: return options_.space;
    case kDigit: return options_.numeric;
    case kSymbol: return options_.symbol;
    case kKana: return options_.kana;
    default: return options_.kanji;
  }
}

bool CCharClassText::ConvertCharacters(const char16_t* in, const CharAttr* records, std::int32_t n,
                                       char16_t previous) {
  for (std::int32_t i = 0; i < n;) {
    int used = 1;
    const int charClass = Classify(in + i, n - i, previous, used, false);
    const int option = OptionOf(charClass);
    // Option 1 narrows, 2 widens, and any other value leaves the width alone.
    const int mode = option == 1 ? platform::kWidthToHalf : option == 2 ? platform::kWidthToFull : platform::kWidthNone;
    char16_t out[2] = {in[i], 0};
    int produced = 1;
    if (charClass != kOther && mode != platform::kWidthNone) {
      produced = platform::ConvertWidth(in + i, used, mode, out);
    } else if (used == 2) {
      // A pair that is not converted must still be copied whole, or its voicing mark would be
      // lost.
      out[1] = in[i + 1];
      produced = 2;
    }
    // Stops before the output arrays overflow; the false answer makes Run undo the whole call.
    if (outCount_ + produced > kMaxOut) return false;
    // The first unit's attributes go to all units produced, so a pair that merges takes those of
    // its kana and a character that splits gives both halves the same.
    CharAttr record = records[i];
    // A character with no form of the other width is shown at half its width instead.
    const bool unchanged = produced == used && out[0] == in[i];
    if ((charClass == kSymbol || charClass == kOther) && mode != platform::kWidthNone && unchanged &&
        !platform::HasOtherWidthForm(in[i])) {
      if (mode == platform::kWidthToHalf) {
        record.horzRatio = kHalfScale;
        record.vertRatio = kFullScale;
        record.flags |= kCharAttrMayDiffer;
      } else if (record.horzRatio == kHalfScale) {
        record.horzRatio = 0;
        record.vertRatio = 0;
      }
    }
    for (int k = 0; k < produced; ++k) {
      outUnits_[static_cast<std::size_t>(outCount_)] = out[k];
      outRecords_[static_cast<std::size_t>(outCount_)] = record;
      ++outCount_;
    }
    // Remembers the input unit and not the converted one, so the next character is classified by
    // the original text.
    previous = in[i + used - 1];
    i += used;
  }
  return true;
}

bool CCharClassText::ConvertRun(std::int32_t start, std::int32_t n) {
  CTextStoreAccess* access = GetAccess();
  if (!access || n > kMaxIn) return false;
  char16_t previous = kNoPrevious;
  // The character before the run gives an apostrophe or prolonged mark at its start the right
  // class. Runs are converted last first, so what is read here has not been converted yet.
  if (start > 0) {
    const char16_t before = access->GetUnit(start - 1);
    if (before >= 32) previous = before;
  }
  if (access->ReadUnitsAndCharAttrs(start, n, inUnits_.data(), inRecords_.data()) != n) return false;
  ResetOutput();
  if (!ConvertCharacters(inUnits_.data(), inRecords_.data(), n, previous)) return false;
  // Units and attributes both came out the same, so the store is left untouched and no change is
  // reported.
  if (outCount_ == n && std::equal(inUnits_.begin(), inUnits_.begin() + n, outUnits_.begin()) &&
      std::equal(inRecords_.begin(), inRecords_.begin() + n, outRecords_.begin())) {
    return true;
  }
  std::int32_t old = n;
  std::int32_t difference = 0;
  const std::int32_t line = GetCurrentLine();
  if (!access->Replace(start, old, outCount_, outUnits_.data(), outRecords_.data(), difference)) return false;
  // A changed length moves all text behind the run and needs the insertion path, which can also
  // take a negative difference, as when a pair merges; an equal length needs only a notice for the
  // line.
  if (difference != 0) {
    static_cast<void>(OnTextInserted(start, line, difference));  // ruled pieces follow on their own
  } else {
    NotifyChangeInPlace(start, line, n);
  }
  return true;
}

bool CCharClassText::ConvertSpan(std::int32_t start, std::int32_t end) {
  CTextStoreAccess* access = GetAccess();
  if (!access) return false;
  // Never the end mark, whatever the range says.
  end = std::min(end, GetTextLength());
  CTextElements elements(access->GetStore());
  // Runs of plain characters between tags, last first so earlier positions hold.
  struct Run {
    std::int32_t start;
    std::int32_t length;
  };
  std::vector<Run> runs;
  std::int32_t pos = start;
  std::int32_t runStart = -1;
  // Closes the run in front of pos, so it must be called before pos moves past the unit that ends
  // the run.
  const auto closeRun = [&] {
    if (runStart >= 0 && pos > runStart) runs.push_back({runStart, pos - runStart});
    runStart = -1;
  };
  while (pos < end) {
    const char16_t u = access->GetUnit(pos);
    if (u == tag::kOpen || u == tag::kPartClose) {
      closeRun();
      std::int32_t length = 0;
      if (elements.IsElementAt(pos)) {
        std::uint32_t flags = 0;
        const bool group = elements.GetElementFlags(pos, flags) && (flags & kGroupElement) != 0 &&
                           !KeepsGroupWhole(elements.GetElementType(pos));
        // For a group only the header is stepped over, so the loop goes on into its contents. Any
        // other element is skipped together with its parts and keeps its text.
        length = group ? elements.GetElementHeaderLength(pos) : elements.GetElementLength(pos);
      } else {
        TagReader reader(access->GetStore());
        length = reader.Bind(pos) ? reader.Length() : (u == tag::kPartClose ? tag::kPartCloseLength : 1);
      }
      pos += std::max(length, 1);
      continue;
    }
    if (u < 32) {
      closeRun();  // tabs, breaks and other control units stay as they are
    } else if (runStart < 0) {
      runStart = pos;
    }
    ++pos;
    // Cuts long stretches at kMaxIn so that each run fits the input buffers; ConvertRun refuses
    // anything longer.
    if (runStart >= 0 && pos - runStart == kMaxIn) closeRun();
  }
  pos = std::min(pos, end);
  closeRun();
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (!ConvertRun(it->start, it->length)) return false;
  }
  return true;
}

// Gives null when the engine, the model or its owner is missing; Run then converts without closing
// or rolling back a step.
CUndoManager* CCharClassText::UndoLog() {
  CDocumentModel* model = GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr;
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  return owner ? owner->GetUndoManager() : nullptr;
}

int CCharClassText::Run(CRangeUnit& range, const ConvertCodeOptions& options) {
  // The ends are copied so that the bounds stay fixed while the text changes during the loop.
  const CEditLocation s = range.NormalizedStart();
  const CEditLocation e = range.NormalizedEnd();
  if (!GetEngine() || !GetEngine()->Host().GetPartFlow(s.PartNumber()) || !SelectPart(s.PartNumber())) return 0;
  CUndoManager* log = UndoLog();
  if (log) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  options_ = options;
  bool complete = true;
  for (std::int32_t line = e.line; line >= s.line; --line) {
    if (!IsTextLine(line)) continue;
    if (SetLine(line) != line) {
      complete = false;
      break;
    }
    const std::int32_t lineStart = GetLineStart();
    // The range's own positions apply only on its first and last line; lines between are taken in
    // full. A negative position falls back to the line's start or end.
    const std::int32_t start = line == s.line && s.position >= 0 ? s.position : lineStart;
    const std::int32_t end = line == e.line && e.position >= 0 ? e.position : lineStart + GetLineLength();
    if (start < 0) {
      complete = false;
      break;
    }
    if (end > start && !ConvertSpan(start, end)) {
      complete = false;
      break;
    }
  }
  if (!complete) {
    // Every line this call converted goes back; an undo of a closed step could
    // take back an earlier edit when no line was converted yet.
    if (log) static_cast<void>(log->RollbackStep(true));  // nothing more to report than the 0
    return 0;
  }
  // Layout is redone once, from the first line of the range to the end of the text, after all
  // lines are converted; its result is what Run returns.
  if (SetLine(s.line) < 0) return 0;
  return RelayoutFromLine(kToTextEnd);
}

}  // namespace mavo::ovmavo
