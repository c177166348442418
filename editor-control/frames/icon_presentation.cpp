/*
 * Makes a metafile picture of an icon with a label of up to two lines below it. Build tries the
 * current file and index, then two default icons, each through Draw. Draw extracts the icon,
 * splits the label with FitIconLabelLine, places everything in pixels and encodes the records.
 * Label text is handled as bytes in which a Shift-JIS lead byte starts a two-byte character, so
 * every cut has to fall between characters.
 */
#include "editor-control/frames/icon_presentation.h"

#include <algorithm>
#include <string>

#include "editor-control/frames/presentation_converter.h"
#include "platform/com/module_loader.h"
#include "platform/graphics/gci_library.h"
#include "platform/graphics/icon_file.h"
#include "platform/settings/ansi_name.h"
#include "platform/text/codepage.h"
#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kLabelPoints = 9;
constexpr std::int32_t kShiftJisCharSet = 128;
constexpr std::int32_t kMargin = 4;
constexpr std::int32_t kHimetricPerInch = 2540;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A lead byte at the very end counts as one byte, so stepping by this result never passes the end.
std::size_t CharBytes(std::string_view s, std::size_t at) {
  return at + 1 < s.size() && platform::IsShiftJisLeadByte(static_cast<unsigned char>(s[at])) ? 2 : 1;
}

std::int32_t WidthOf(const platform::PictureFont& font, std::string_view bytes) {
  return platform::MeasureTextLine(font, platform::AnsiToUnicode(bytes)).width;
}

// Without its trailing spaces and tabs; a double-byte character is never blank.
std::string TrimEnd(std::string_view s) {
  std::size_t keep = 0;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = CharBytes(s, at);
    if (n == 2 || !IsBlank(s[at])) keep = at + n;
    at += n;
  }
  return std::string(s.substr(0, keep));
}

// The longest run of whole characters within limit bytes.
std::size_t WholeCharacters(std::string_view s, std::size_t limit) {
  std::size_t keep = 0;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = CharBytes(s, at);
    // A character that would cross the limit is dropped whole: two double-byte characters with a
    // limit of 3 keep 2 bytes.
    if (at + n > limit) break;
    keep = at += n;
  }
  return keep;
}

std::vector<std::uint8_t> BytesWithEnd(std::string_view text) {
  std::vector<std::uint8_t> out(text.begin(), text.end());
  out.push_back(0);
  return out;
}

platform::PictureRecord Comment(std::string_view text) {
  platform::PictureRecord r;
  r.type = platform::kRecordComment;
  r.bytes = BytesWithEnd(text);
  return r;
}

// Half the divisor is added to round to the nearest unit; kScreenDpi pixels, one inch, give 2540.
std::int32_t ToHimetric(std::int32_t pixels) {
  return (pixels * kHimetricPerInch + platform::kScreenDpi / 2) / platform::kScreenDpi;
}

}  // namespace

platform::PictureFont IconLabelFont() {
  platform::PictureFont font;
  // Points to pixels, rounded by adding half of 72: at 96 dots per inch, (864 + 36) / 72 = 12.
  const std::int32_t pixels = (kLabelPoints * platform::kScreenDpi + 36) / 72;
  font.height = -pixels;
  font.width = pixels / 2;
  font.weight = 400;
  font.charSet = kShiftJisCharSet;
  font.face = kIconLabelFace;
  return font;
}

// Takes one line off the front of the source. The used count is in source bytes, skipped blanks
// included, so the caller can start the next line there.
IconLabelLine FitIconLabelLine(std::string_view source, const platform::PictureFont& font) {
  IconLabelLine out;
  if (source.empty()) return out;
  std::size_t skipped = 0;
  while (skipped < source.size() && IsBlank(source[skipped])) ++skipped;
  std::string line = TrimEnd(source.substr(skipped));
  // Holds unless the line is broken below; trailing blanks count as used and cannot start another
  // line.
  out.used = source.size();
  const std::int32_t limit = platform::MeasureTextLine(font, kIconLineLimit).width;
  if (limit <= 0) return out;
  if (WidthOf(font, line) > limit) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < line.size(); at += CharBytes(line, at)) starts.push_back(at);
    // Becomes the index of the first character whose prefix is wider than the limit.
    std::size_t misfit = starts.size();
    for (std::size_t i = 0; i < starts.size(); ++i) {
      if (WidthOf(font, std::string_view(line).substr(0, starts[i] + CharBytes(line, starts[i]))) > limit) {
        misfit = i;
        break;
      }
    }
    // Only too wide by its last character: the line stays whole.
    if (misfit + 1 < starts.size()) {
      std::size_t breakAt = std::string::npos;
      // Looks backwards from the misfit, which may itself be the space, and stops short of the
      // first character. In "Annual Report" with the misfit at "o", the break is 6: this line is
      // "Annual", and the next call skips the space before "Report".
      for (std::size_t i = misfit; i >= 1 && breakAt == std::string::npos; --i) {
        if (line[starts[i]] == ' ') breakAt = starts[i];
      }
      // A run of single-byte characters goes to the next line whole.
      if (breakAt == std::string::npos && CharBytes(line, starts[misfit]) == 1) {
        // Breaks right after the nearest double-byte character. With double-byte characters at 0
        // and 2, single bytes from 4 and the misfit at 7, the break is 4.
        for (std::size_t i = misfit; i-- > 1;) {
          if (CharBytes(line, starts[i]) == 2) {
            breakAt = starts[i] + 2;
            break;
          }
        }
      }
      if (breakAt == std::string::npos) breakAt = starts[misfit];
      // The break counts from the trimmed line, so the skipped blanks are added to make it an
      // offset in the source.
      out.used = skipped + breakAt;
      line = TrimEnd(std::string_view(line).substr(0, breakAt));
    }
  }
  if (!line.empty()) out.box = platform::MeasureTextLine(font, platform::AnsiToUnicode(line));
  out.text = std::move(line);
  return out;
}

// The metafile is not copied; Build makes it from these three fields.
void IconPresentation::CopyFrom(const IconPresentation& other) {
  file = other.file;
  label = other.label;
  index = other.index;
}

// Writes out only at the very end, so a failed attempt leaves it unchanged and Build can try again
// with it.
bool IconPresentation::Draw(std::vector<std::uint8_t>& out) const {
  if (!label) return false;
  std::string text = platform::UnicodeToAnsi(*label);
  // One byte less than the limit leaves room for the ending zero that Comment adds.
  text.resize(WholeCharacters(text, kIconLabelBytes - 1));
  const std::string fileName = platform::UnicodeToAnsi(file.value_or(std::u16string()));
  const std::string path = platform::FindProgramFile(fileName);
  platform::IconImage icon;
  if (path.empty() || !platform::ExtractIcon(path, index, icon)) return false;

  const platform::PictureFont font = IconLabelFont();
  const IconLabelLine line1 = FitIconLabelLine(text, font);
  // The min keeps the start within the text, since substr throws for a position past the end.
  const IconLabelLine line2 = FitIconLabelLine(std::string_view(text).substr(std::min(line1.used, text.size())), font);
  const std::int32_t cx = platform::GetSystemMetrics(platform::SM_CXICON);
  const std::int32_t cy = platform::GetSystemMetrics(platform::SM_CYICON);
  const std::int32_t w = std::max({cx, line1.box.width, line2.box.width}) + 2 * kMargin;
  const std::int32_t y1 = cy + 2 * kMargin;
  const std::int32_t y2 = y1 + line1.box.height + 2;
  const std::int32_t h = line2.text.empty() ? y2 + 2 : y2 + line2.box.height + kMargin;

  // The icon on the ground its mask leaves.
  platform::Bitmap shown = icon.colours;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    if (icon.transparent[i]) shown.pixels[i] = 0x00FFFFFF;
  }
  MetafilePict picture;
  picture.mapMode = kMappingAnisotropic;
  picture.bits.width = w;
  picture.bits.height = h;
  platform::PictureRecord iconRecord;
  iconRecord.type = platform::kRecordStretchDib;
  iconRecord.rect = {(w - cx) / 2, kMargin, (w - cx) / 2 + cx, kMargin + cy};
  iconRecord.dib = platform::MakeDib(shown, 24, {}, 0);
  picture.bits.records.push_back(std::move(iconRecord));
  picture.bits.records.push_back(Comment(kIconOnlyComment));
  if (!line1.text.empty()) {
    for (const auto& [line, top] : {std::pair{&line1, y1}, std::pair{&line2, y2}}) {
      if (line->text.empty()) continue;
      platform::PictureRecord r;
      r.type = platform::kRecordText;
      const std::int32_t left = (w - line->box.width) / 2;
      r.rect = {left, top, left + line->box.width, top + line->box.height};
      // The anchor is the middle of the top edge, as the alignment below expects, while the
      // rectangle holds the measured box.
      r.at = {w / 2, top};
      r.align = platform::kTextAlignCentreTop;
      r.colour = 0;
      r.font = font;
      r.bytes.assign(line->text.begin(), line->text.end());
      picture.bits.records.push_back(std::move(r));
    }
  }
  // File name, index and label follow the drawing as zero-ended comments, in this order.
  picture.bits.records.push_back(Comment(fileName));
  picture.bits.records.push_back(Comment(std::to_string(index)));
  picture.bits.records.push_back(Comment(text));
  picture.xExt = ToHimetric(w);
  picture.yExt = ToHimetric(h);
  out = EncodeMetafilePict(picture);
  return true;
}

// A fallback overwrites file and index, so afterwards they name the icon that was drawn. If all
// three attempts fail, they keep the second default and the metafile stays as it was. Without a
// label every attempt fails.
bool IconPresentation::Build() {
  std::vector<std::uint8_t> picture;
  if (!Draw(picture)) {
    file = kDefaultIconFile;
    index = kDefaultIconIndex;
    if (!Draw(picture)) {
      file = kSecondDefaultIconFile;
      index = kSecondDefaultIconIndex;
      if (!Draw(picture)) return false;
    }
  }
  metafile = std::move(picture);
  return true;
}

}  // namespace mavo::ovmavo
