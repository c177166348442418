// An object shown as an icon: the label fitted under its icon in two lines
// and the picture drawn from the icon file, else from the default icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor-control/frames/icon_presentation.h"
#include "editor-control/frames/presentation_converter.h"
#include "editor-control/frames/tests/search_path.h"
#include "platform/fonts/tests/fixed_grid_metric.h"
#include "platform/graphics/icon_file.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// Icon i is 32 x 32 and filled with the single colour 0x10 * (i + 1), so a pixel of the drawn
// picture tells which index was taken: index 1 gives 0x20.
void WriteIcons(const std::string& path, std::int32_t count) {
  std::vector<platform::Bitmap> icons;
  for (std::int32_t i = 0; i < count; ++i) {
    platform::Bitmap b;
    b.width = b.height = 32;
    b.pixels.assign(32 * 32, 0x000010u * static_cast<std::uint32_t>(i + 1));
    icons.push_back(b);
  }
  const std::vector<std::uint8_t> bytes = platform::EncodeIconFile(icons);
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// The label font's half cell is 6 pixels, so a line holds 16 single-byte
// characters ("W" 16 times).
TEST(IconPresentationTest, ALabelLineBreaksAtTheFirstMisfitASpaceOrAfterTheLastKanjiBeforeALatinRun) {
  // Not passed to anything below, but the expected widths are those of this grid: 6 for a
  // single-byte character and 12 for a kanji.
  platform::FixedGridMetric grid;
  const platform::PictureFont font = IconLabelFont();
  EXPECT_EQ(font.height, -12);
  EXPECT_EQ(font.width, 6);
  const struct {
    const char* what;
    std::u16string source;
    std::u16string line;
    std::u16string rest;  // where the next line starts
    std::int32_t width;
  } cases[] = {
      {"one long word", u"abcdefghijklmnopqrstu", u"abcdefghijklmnop", u"qrstu", 96},
      {"too wide only by its last character", u"abcdefghijklmnopq", u"abcdefghijklmnopq", u"", 102},
      {"a space before the misfit", u"abcd efgh漢字漢字xyz", u"abcd", u" efgh漢字漢字xyz", 24},
      {"two kanji and a Latin run", u"漢字abcdefghijklmnop", u"漢字", u"abcdefghijklmnop", 24},
      {"a kanji first is not a break", u"漢abcdefghijklmnopq", u"漢abcdefghijklmn", u"opq", 96},
      {"a kanji at the misfit", u"abcdefghijklmno漢字", u"abcdefghijklmno", u"漢字", 90},
      {"blanks around", u"  \tab  ", u"ab", u"", 12},
      {"blanks only", u" \t  ", u"", u"", 0},
  };
  for (const auto& c : cases) {
    // Fitting works on code page bytes, where a kanji takes two. A width is therefore 6 times the
    // bytes shown: one kanji and 14 letters are 16 bytes, or 96.
    const std::string source = platform::UnicodeToAnsi(c.source);
    const IconLabelLine line = FitIconLabelLine(source, font);
    EXPECT_EQ(platform::AnsiToUnicode(line.text), c.line) << c.what;
    // The used count is a byte offset into the source, not the length of the text, since blanks
    // are dropped from the text. After "abcd" the rest still starts with the space, while for "ab"
    // between blanks the whole source is used up.
    EXPECT_EQ(platform::AnsiToUnicode(std::string_view(source).substr(line.used)), c.rest) << c.what;
    EXPECT_EQ(line.box.width, c.width) << c.what;
    EXPECT_EQ(line.box.height, c.line.empty() ? 0 : 12) << c.what;
  }
}

// Texts and comments keep the order of their records, so the tests can take comments[1] as the
// icon file name and the last comment as the label.
struct Drawn {
  MetafilePict picture;
  std::vector<std::string> texts;
  std::vector<std::string> comments;
};

Drawn Read(const IconPresentation& icon) {
  Drawn out;
  // ASSERT_TRUE needs a function returning void, so a failed decode is reported here and the
  // reading goes on.
  EXPECT_TRUE(DecodeMetafilePict(icon.metafile, out.picture));
  for (const platform::PictureRecord& r : out.picture.bits.records) {
    // Built from the byte range, not from a C string, so the zero that ends a comment stays in and
    // is compared too.
    const std::string bytes(r.bytes.begin(), r.bytes.end());
    if (r.type == platform::kRecordText) out.texts.push_back(bytes);
    if (r.type == platform::kRecordComment) out.comments.push_back(bytes);
  }
  return out;
}

// A record naming an icon file of count icons, on the fixed grid.
class IconPictureTest : public ::testing::Test {
 protected:
  IconPresentation WithIcons(std::int32_t count) {
    WriteIcons(file, count);
    IconPresentation icon;
    // Widening byte by byte gives the right name only while the temporary path is plain ASCII.
    icon.SetIconFile(std::u16string(file.begin(), file.end()));
    return icon;
  }

  platform::FixedGridMetric grid;
  // Must stay declared before the file path, whose initializer asks it for the folder.
  platform::TempSettingsHome home;
  const std::string file = home.folder() + "/icons.ico";
};

TEST_F(IconPictureTest, TheIconAndTwoCentredLinesAreDrawnWithTheCommentsOtherProgramsRead) {
  IconPresentation icon = WithIcons(2);
  icon.SetIndex(1);
  // Three lines' worth: the third is not shown, the comment keeps it all.
  icon.SetLabel(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP");
  ASSERT_TRUE(icon.Build());
  const Drawn d = Read(icon);
  // W = 96 + 8, line tops 40 and 54, H = 54 + 12 + 4; in 1/100 mm at 96 per inch.
  EXPECT_EQ(d.picture.mapMode, 8);
  EXPECT_EQ(d.picture.bits.width, 104);
  EXPECT_EQ(d.picture.bits.height, 70);
  // 104 * 2540 / 96 is 2751.7, rounded to 2752; 70 * 2540 / 96 is 1852.1, rounded to 1852.
  EXPECT_EQ(d.picture.xExt, 2752);
  EXPECT_EQ(d.picture.yExt, 1852);
  const auto& records = d.picture.bits.records;
  // The icon, the marker comment, two text lines, then three comments: file, index and full label.
  ASSERT_EQ(records.size(), 7u);
  EXPECT_EQ(records[0].type, platform::kRecordStretchDib);
  // The icon is centred in the width, (104 - 32) / 2 = 36, and starts 4 below the top.
  EXPECT_EQ(records[0].rect, (platform::GciRect{36, 4, 68, 36}));
  platform::Bitmap pixels;
  ASSERT_TRUE(platform::DibPixels(records[0].dib, pixels));
  EXPECT_EQ(pixels.pixels.front(), 0x000020u) << "the icon at index 1";
  EXPECT_EQ(records[1].bytes, (std::vector<std::uint8_t>{'I', 'c', 'o', 'n', 'o', 'n', 'l', 'y', 0}));
  EXPECT_EQ(d.texts, (std::vector<std::string>{"abcdefghijklmnop", "qrstuvwxyzABCDEF"}));
  // x is the middle of the 104 wide picture, because the text is aligned by its centre.
  EXPECT_EQ(records[2].at, (platform::GciPoint{52, 40}));
  EXPECT_EQ(records[3].at, (platform::GciPoint{52, 54}));
  EXPECT_EQ(records[3].rect, (platform::GciRect{4, 54, 100, 66}));
  EXPECT_EQ(records[2].align, platform::kTextAlignCentreTop);
  // The explicit lengths keep the closing zero in each literal; 43 is the 42 characters of the
  // label and that zero.
  EXPECT_EQ(d.comments, (std::vector<std::string>{std::string("Icononly\0", 9), file + '\0', std::string("1\0", 2),
                                                  std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP\0", 43)}));

  // One short line: the picture is as wide as the icon and ends 2 below
  // where a second line would start.
  icon.SetLabel(u"ab");
  ASSERT_TRUE(icon.Build());
  const Drawn one = Read(icon);
  // The text is only 12 wide, so the icon's 32 decides: 32 + 8 = 40.
  EXPECT_EQ(one.picture.bits.width, 40);
  EXPECT_EQ(one.picture.bits.height, 56);
  EXPECT_EQ(one.texts, (std::vector<std::string>{"ab"}));

  // Blanks only: no text, the picture still made.
  icon.SetLabel(u"   ");
  ASSERT_TRUE(icon.Build());
  EXPECT_TRUE(Read(icon).texts.empty());
  // Less than the one-line height of 56 by 12, the height of the line that is gone.
  EXPECT_EQ(Read(icon).picture.bits.height, 44);
}

TEST_F(IconPictureTest, ALabelPastItsBufferIsCutAtAWholeCharacterAndBothLinesHoldOnlyWhatTheyShow) {
  IconPresentation icon = WithIcons(1);
  // 300 kanji are 600 bytes: 511 would split the 256th.
  icon.SetLabel(std::u16string(300, u'漢'));
  ASSERT_TRUE(icon.Build());
  const Drawn d = Read(icon);
  // 255 kanji are 510 bytes, and the closing zero makes 511.
  EXPECT_EQ(d.comments.back().size(), 511u) << "255 kanji and the end";
  // Eight kanji of 12 fill a line of 96, so the two lines show 16 of the 255 kept.
  EXPECT_EQ(d.texts, (std::vector<std::string>{platform::UnicodeToAnsi(std::u16string(8, u'漢')),
                                               platform::UnicodeToAnsi(std::u16string(8, u'漢'))}));
  // A long single-byte label: each line holds the characters it shows, not a slot's worth.
  icon.SetLabel(u"abcdefghijklmnop " + std::u16string(600, u'q'));
  ASSERT_TRUE(icon.Build());
  // The first line breaks at the space, and the second drops that space as a leading blank before
  // taking its 16 characters.
  EXPECT_EQ(Read(icon).texts, (std::vector<std::string>{"abcdefghijklmnop", std::string(16, 'q')}));
  // Single-byte text can use all 511 bytes before the closing zero: 16 letters, the space and 494
  // of the 600 q's.
  EXPECT_EQ(Read(icon).comments.back(), "abcdefghijklmnop " + std::string(494, 'q') + '\0');
}

TEST(IconPresentationTest, AnIconFileWithoutTheIconFallsBackToTheDefaultIconsAndTheRecordNamesTheOneDrawn) {
  platform::TempSettingsHome home;
  const std::string folder = home.folder();
  for (const char* sub : {"/both", "/progman", "/none"}) std::filesystem::create_directories(folder + sub);
  WriteIcons(folder + "/both/OLE2.DLL", 1);
  // 28 icons, so that index 27, which the fallback to this file asks for, is the last one present.
  WriteIcons(folder + "/both/PROGMAN.EXE", 28);
  WriteIcons(folder + "/progman/PROGMAN.EXE", 28);
  WriteIcons(folder + "/few.ico", 1);
  // The file exists under the first default's name but holds plain text, so finding the name is
  // not enough to get an icon.
  std::ofstream(folder + "/none/OLE2.DLL") << "no icons here";
  const std::string few = folder + "/few.ico";
  const struct {
    const char* what;
    std::string path;
    std::u16string file;
    std::int32_t index;
    bool drawn;
  } cases[] = {
      {"the file's own icon", folder + "/both", std::u16string(few.begin(), few.end()), 0, true},
      {"no icon at the index", folder + "/both", u"OLE2.DLL", 0, true},
      {"no first default", folder + "/progman", u"PROGMAN.EXE", 27, true},
      {"a first default without icons", folder + "/none", u"PROGMAN.EXE", 27, false},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the default icon files are looked up in that case's folder.
    SearchPath path(c.path);
    IconPresentation icon;
    icon.SetIconFile(std::u16string(few.begin(), few.end()));
    // The icon file has a single icon, so index 5 misses and forces the fallback; the first case
    // keeps index 0 and finds its own.
    icon.SetIndex(c.file == u"OLE2.DLL" || c.file == u"PROGMAN.EXE" ? 5 : 0);
    icon.SetLabel(u"label");
    EXPECT_EQ(icon.Build(), c.drawn) << c.what;
    // Build rewrites file and index when it falls back. In the last case they name the second
    // default even though nothing was drawn.
    EXPECT_EQ(icon.file, c.file) << c.what;
    EXPECT_EQ(icon.index, c.index) << c.what;
    EXPECT_EQ(icon.metafile.empty(), !c.drawn) << c.what;
    if (c.drawn) {
      EXPECT_EQ(Read(icon).comments[1], platform::UnicodeToAnsi(c.file) + '\0') << c.what;
    }
  }
  // Without a label nothing is drawn, whatever icon there is.
  SearchPath path(folder + "/both");
  // The file and its default index 0 would do for a picture, as in the first case, so the missing
  // label alone makes Build fail.
  IconPresentation unlabelled;
  unlabelled.SetIconFile(std::u16string(few.begin(), few.end()));
  EXPECT_FALSE(unlabelled.Build());
}

}  // namespace
}  // namespace mavo::ovmavo
