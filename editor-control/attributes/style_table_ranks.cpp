// The outline-rank formats of the style table: made on first use from the
// user's paragraph style file, quietly, since asking for a rank is no edit.

#include <string_view>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::string_view kGeneralFileSection = "System\\General\\File";
constexpr std::string_view kParagraphStyleValue = "ParagraphStyle";
constexpr std::uint16_t kRankKeyBase = 0xFFFE;
// Both ends of the key range are rank keys, hence the + 1.
constexpr int kLastRank = CStyleTable::kLastRankKey - CStyleTable::kFirstRankKey + 1;
// The display-name table has one entry past the last rank.
constexpr int kLastRankName = kLastRank + 1;

bool IsRankKey(std::uint16_t key) { return key >= CStyleTable::kFirstRankKey && key <= CStyleTable::kLastRankKey; }

}  // namespace

// Keys count down as ranks go up: rank 1 is 0xFFFD and rank 3 is 0xFFFB. GetDefaultStyleFormat
// does the same subtraction to get from key to rank, so the two must change together.
std::uint16_t CStyleTable::RankFormatKey(int rank) { return static_cast<std::uint16_t>(kRankKeyBase - rank); }

// The stored name is two code units, U+FFFF and the rank number itself. U+FFFF is no valid
// character, which keeps these names apart from ordinary text; users see RankDisplayName instead.
std::u16string CStyleTable::RankFormatName(int rank) { return {char16_t{0xFFFF}, static_cast<char16_t>(rank)}; }

std::u16string CStyleTable::RankDisplayName(int rank) {
  static constexpr std::u16string_view kDigits[] = {u"０", u"１", u"２", u"３", u"４",
                                                    u"５", u"６", u"７", u"８", u"９"};
  if (rank < 1 || rank > kLastRankName) return {};
  // Full-width digits, tens only when needed: 3 gives <ランク３> and 10 gives <ランク１０>.
  std::u16string name = u"<ランク";
  if (rank >= 10) name += kDigits[rank / 10];
  name += kDigits[rank % 10];
  return name + u">";
}

void CStyleTable::GetDefaultStyleFormat(std::uint16_t key, StyleFormatRecord& out) {
  static_cast<void>(InitStyleFormatRecord(out));  // the unset record whatever it answers
  // For an ordinary key the unset record is the whole answer. Only rank keys look into the style
  // file.
  if (!IsRankKey(key)) return;
  std::u16string path;
  if (styleFiles_ && ReadUserSettingString(kGeneralFileSection, kParagraphStyleValue, path)) {
    CStyleFileTable file(styleFiles_);
    StyleFormatRecord stored{};
    const int rank = kRankKeyBase - key;
    // Both steps must succeed before out is touched, so a file that lacks this rank falls through
    // to the flush indents.
    if (file.Attach(control_, fonts_, stores_) == 1 && file.ReadRankFormat(&path, nullptr, rank, stored)) {
      CopyStyleFormatRecord(out, stored);
      return;
    }
  }
  // Without the user's file a rank still starts flush with the text.
  out.IndentKind = 0;
  out.IndentHead = out.IndentEnd = out.IndentHeadShiftPos = out.IndentEndShiftPos = 0;
}

// Returns 1 with the rank's format present in the table, making it if needed. The display name is
// filled before the table is searched, so it is set even if the add then fails.
int CStyleTable::EnsureRankFormat(int rank, StyleFormatRecord* record, std::uint16_t* key,
                                  std::u16string* displayName) {
  if (rank < 1 || rank > kLastRank) return 0;
  if (displayName) *displayName = RankDisplayName(rank);
  const std::uint16_t wanted = RankFormatKey(rank);
  CStyleEntry* entry = FindStyleFormatByKey(wanted);
  if (!entry) {
    Quietly([&] {
      StyleFormatRecord made{};
      GetDefaultStyleFormat(wanted, made);
      std::uint16_t given = kNoKey;
      // A rank format is of use only under its fixed key, so an add that gave another key does not
      // count.
      if (AddStyleFormat(made, RankFormatName(rank), &given, wanted) == kAdded && given == wanted) {
        entry = FindStyleFormatByKey(wanted);
      }
    });
    if (!entry) return 0;
  }
  if (record) CopyStyleFormatRecord(*record, entry->record);
  if (key) *key = wanted;
  return 1;
}

}  // namespace mavo::ovmavo
