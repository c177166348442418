// HTML files with pictures, maps, movies, plug-ins, applets and marquees
// opened in the live control by the document's Load, by name: each object
// comes as its web control in a frame anchored where it stood, its file
// fetched into the download folder and handed to the control, its frame
// sized from the HTML; and a saved document opened and saved again keeps
// its picture.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/ole/tests/html_object_fixture.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/makers/html_parser.h"
#include "platform/memory/byte_order.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;
namespace to = platform::testobject;
namespace fs = std::filesystem;

constexpr auto Read = testing::ReadFileBytes;

// A GIF's first bytes: signature and its size in pixels.
std::string Gif(int width, int height) {
  std::string out = "GIF89a";
  out += static_cast<char>(width & 0xFF);
  out += static_cast<char>(width >> 8);
  out += static_cast<char>(height & 0xFF);
  out += static_cast<char>(height >> 8);
  return out + std::string("\x80\x00\x00", 3) + "rest";
}

// Pixels at 96 to the inch in hundredths of a millimetre, rounded.
constexpr std::int32_t k20px = 529;   // 20 x 2540 / 96 = 529.2
constexpr std::int32_t k10px = 265;   // 264.6
constexpr std::int32_t k40px = 1058;  // 1058.3

// One frame as the import left it.
struct Placed {
  std::int32_t index = -1;
  std::u16string progId;
  std::int32_t placement = -1, hAlign = -1, wrap = -1, vAlign = -1;
  std::int32_t width = 0, height = 0;
  std::u16string source, link;
  std::vector<std::uint8_t> map;
  std::u16string before;  // the main text's characters before its anchor
};

class HtmlObjectImport : public testing::HtmlObjectTest {
 protected:
  void SetUp() override {
    HtmlObjectTest::SetUp();
    downloads_ = fs::path(home_.folder()) / "downloads";
    fs::create_directories(downloads_);
    ASSERT_EQ(key_.SetString(kHtmlDownloadFolderValue, downloads_.string() + "/"), platform::ERROR_SUCCESS);
  }

  // Document.Load(path, , "HTML") by name: its result.
  std::int32_t Load(const std::string& name) {
    const std::u16string path = (folder_ / name).u16string();
    MacroStringRef s(path.c_str()), kind(u"HTML");
    std::vector<MacroValue> args(3);
    args[0].SetString(s);
    args[2].SetString(kind);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"Load", platform::kInvokeMethod,
                                        args.data(), 3, r),
              platform::S_OK);
    return r.ToLong();
  }
  std::int32_t LoadPage(const std::string& body) {
    Write(folder_ / "page.html", "<HTML><BODY>" + body + "</BODY></HTML>\n");
    return Load("page.html");
  }
  // Every embedded frame of the document, in the order of their anchors.
  std::vector<Placed> Objects() {
    std::vector<Placed> out;
    CTextStore& main = testing::MainTextStore(*control_);
    const CTextElements elements(&main);
    CFrameTable& table = *control_->GetDocumentFrameTable();
    for (std::int32_t at = 0; elements.FindElementOfType(at, -1, 48);
         at += std::max<std::int32_t>(elements.GetElementLength(at), 1)) {
      Placed p;
      p.index = elements.ReadElementId(at);
      const auto* embed = dynamic_cast<const CEmbedFrame*>(table.GetFrame(p.index));
      if (!embed) continue;
      COvClientItem* item = control_->GetClientDoc()->FindItem(static_cast<std::uint32_t>(embed->ClientItemNumber()));
      if (auto* info = dynamic_cast<COelFrameInfo*>(item)) static_cast<void>(info->GetProgID(p.progId));
      p.placement = embed->GetPlacementType();
      p.hAlign = embed->GetHAlign();
      p.wrap = embed->GetWrapKind();
      p.vAlign = embed->GetVAlign();
      p.width = embed->GetWidth();
      p.height = embed->GetHeight();
      p.source = embed->Source().text.value_or(u"");
      p.link = embed->Hyperlink().Get(HyperlinkStrings::kAddress).value_or(u"");
      p.map = embed->Map().Block();
      for (std::int32_t i = 0; i < at; ++i) {
        const char16_t u = main.GetUnit(i);
        if (u >= u'a' && u <= u'z') p.before += u;
      }
      out.push_back(p);
    }
    return out;
  }
  // A property of the frame's control by name, or by id.
  platform::DispValue Control(std::int32_t frame, const std::u16string& name, std::int32_t id) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(control_->GetDocumentFrameTable()->GetFrame(frame));
    COvClientItem* item =
        embed ? control_->GetClientDoc()->FindItem(static_cast<std::uint32_t>(embed->ClientItemNumber())) : nullptr;
    if (!item || !item->object_) return {};
    platform::ComPtr<platform::IDispatch> dispatch;
    if (platform::Failed(item->object_->QueryInterface(platform::IDispatch::kIid, dispatch.PutVoid()))) return {};
    if (!name.empty() && platform::Failed(dispatch->GetIDsOfNames({name}, &id))) return {};
    platform::DispValue out;
    if (platform::Failed(dispatch->Invoke(id, 2, {}, &out))) return {};
    return out;
  }
  std::u16string ControlText(std::int32_t frame, const std::u16string& name, std::int32_t id = 0) {
    const platform::DispValue v = Control(frame, name, id);
    const auto* s = std::get_if<std::u16string>(&v);
    return s ? *s : u"<none>";
  }
  std::int32_t ControlNumber(std::int32_t frame, std::int32_t id) {
    const platform::DispValue v = Control(frame, {}, id);
    const auto* n = std::get_if<std::int32_t>(&v);
    return n ? *n : -99;
  }
  // The page's text width in hundredths, as the import reads it.
  std::int32_t TextWidth() {
    CDocumentModel* model = control_->GetDocumentModel();
    return GetImportTextArea(model->GetStyleTable()->DocumentPageStyle()).width;
  }
  // The host inquiries about failed fetches so far.
  int DownloadInquiries() const {
    int n = 0;
    for (const RecordingSink::Event& e : sink_.events) {
      n += e.dispid == kEventInquireInstruction && e.args[0] == "i4:" + std::to_string(0x01010943) ? 1 : 0;
    }
    return n;
  }
  std::u16string Fetched(const char* name) { return (downloads_ / name).u16string(); }

  fs::path downloads_;
};

// A picture in a paragraph: its frame stands between the letters around it,
// in the line, sized by its WIDTH and HEIGHT; its file is copied into the
// download folder and given to the picture control.
TEST_F(HtmlObjectImport, APictureComesAsAPictureFrameWhereItStoodWithItsFileFetched) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<P>ab<IMG SRC=\"photo.gif\" WIDTH=40 HEIGHT=20>cd</P>"), 0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  const Placed& p = objects[0];
  EXPECT_EQ(p.progId, u"OV.PictureCtrl.1");
  EXPECT_EQ(p.before, u"ab");
  EXPECT_EQ(p.placement, 0) << "in the line";
  EXPECT_EQ(p.width, k40px);
  EXPECT_EQ(p.height, k20px) << "20 pixels";
  EXPECT_EQ(testing::MainTextOf(*control_).find(u"cd") != std::u16string::npos, true);
  EXPECT_EQ(Read(downloads_ / "photo.gif"), Gif(20, 10)) << "fetched into the download folder";
  EXPECT_EQ(ControlText(p.index, u"FileName"), Fetched("photo.gif"));
  EXPECT_NE(p.source.find(u"photo.gif"), std::u16string::npos) << platform::Utf16ToUtf8(p.source);
}

// Sizes from the HTML and the picture's own: a table of pages, each with
// one picture (photo.gif is 20 x 10 pixels; missing.gif does not exist).
TEST_F(HtmlObjectImport, APicturesFrameTakesItsSizeFromTheHtmlAndItsOwnPicture) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  const std::int32_t d = TextWidth();
  ASSERT_GT(d, 1000);
  struct Case {
    const char* markup;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {"<IMG SRC=\"photo.gif\">", k20px, k10px},                    // its own size
      {"<IMG SRC=\"photo.gif\" WIDTH=40>", k40px, 530},              // the height follows: 265 x 1058 / 529
      {"<IMG SRC=\"photo.gif\" HEIGHT=20>", 1056, k20px},  // the width follows: 529 x 529 / 265
      {"<IMG SRC=\"missing.gif\">", 300, 300},                       // no file: 300 x 300
      {"<IMG>", 300, 300},
      {"<IMG SRC=\"photo.gif\" WIDTH=\"50%\">", d / 2, k10px * (d / 2) / k20px},
      {"<IMG SRC=\"photo.gif\" WIDTH=\"150%\">", d, k10px * d / k20px},  // no wider than the text
  };
  for (const Case& c : cases) {
    ASSERT_EQ(LoadPage(std::string("<P>ab") + c.markup + "</P>"), 0) << c.markup;
    const std::vector<Placed> objects = Objects();
    ASSERT_EQ(objects.size(), 1u) << c.markup;
    EXPECT_EQ(objects[0].width, c.width) << c.markup;
    EXPECT_EQ(objects[0].height, c.height) << c.markup;
  }
}

// ALIGN left, right and center float the frame beside the text; the other
// alignments keep it in the line with their own vertical alignment.
TEST_F(HtmlObjectImport, AnImagesAlignmentFloatsOrAlignsItsFrame) {
  struct Case {
    const char* align;
    std::int32_t placement, hAlign, wrap, vAlign;
  };
  const Case cases[] = {
      {"left", 1, 0, 3, -1},
      {"right", 1, 2, 2, -1},
      {"top", 0, -1, -1, 1},
      {"middle", 0, -1, -1, 2},
      {"bottom", 0, -1, -1, 3},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(LoadPage(std::string("<P>ab<IMG ALIGN=\"") + c.align + "\" WIDTH=10 HEIGHT=10>cd</P>"), 0);
    const std::vector<Placed> objects = Objects();
    ASSERT_EQ(objects.size(), 1u) << c.align;
    EXPECT_EQ(objects[0].placement, c.placement) << c.align;
    if (c.hAlign >= 0) {
      EXPECT_EQ(objects[0].hAlign, c.hAlign) << c.align;
    }
    if (c.wrap >= 0) {
      EXPECT_EQ(objects[0].wrap, c.wrap) << c.align;
    }
    if (c.vAlign >= 0) {
      EXPECT_EQ(objects[0].vAlign, c.vAlign) << c.align;
    }
  }
}

// A picture in a table cell stays in the line and no wider than its cell,
// however wide the HTML makes it.
TEST_F(HtmlObjectImport, APictureInATableCellIsInTheLineAndNoWiderThanTheCell) {
  ASSERT_EQ(LoadPage("<TABLE BORDER=1><TR><TD>x<IMG WIDTH=2000 HEIGHT=20 ALIGN=left></TD><TD>y</TD></TR></TABLE>"), 0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].placement, 0) << "a picture in a cell is in the line";
  // The cell's grid positions from the marker before the anchor.
  CTextStore& main = testing::MainTextStore(*control_);
  CKeisenTags tags(&main);
  std::int32_t cell = 0;
  for (std::int32_t at = 0; at + 1 < main.Count(); ++at) {
    KeisenTagInfo info;
    if (main.GetUnit(at) == 28 && main.GetUnit(at + 1) == 48 && tags.ReadTag(at, info)) {
      cell = static_cast<std::int32_t>(info.value2) - static_cast<std::int32_t>(info.value1);
      break;
    }
  }
  ASSERT_GT(cell, 0);
  const HtmlTextArea page = GetImportTextArea(control_->GetDocumentModel()->GetStyleTable()->DocumentPageStyle());
  EXPECT_LE(objects[0].width, cell * page.width / (2 * page.charactersPerLine));
  EXPECT_GT(objects[0].width, 0);
}

// An opened file is where undoing starts: an undo right after the load
// takes neither a frame nor the text around it.
TEST_F(HtmlObjectImport, UndoRightAfterOpeningKeepsTheFramesAndTheirText) {
  ASSERT_EQ(LoadPage("<P>ab<IMG WIDTH=10 HEIGHT=10>cd<IMG ALIGN=right WIDTH=10 HEIGHT=10></P>"), 0);
  const std::u16string text = testing::MainTextOf(*control_);
  MacroValue r;
  EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"Undo", platform::kInvokeMethod,
                                      nullptr, 0, r),
            platform::S_OK);
  EXPECT_EQ(testing::MainTextOf(*control_), text);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].before, u"ab");
  EXPECT_EQ(objects[1].before, u"abcd");
}

// A picture in a table cell goes out inside its cell, and its file is placed
// beside the HTML file like any other.
TEST_F(HtmlObjectImport, APictureInACellGoesOutInItsCellWithItsFilePlaced) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<TABLE BORDER=1><TR><TD>x<IMG SRC=\"photo.gif\" WIDTH=10 HEIGHT=10></TD><TD>y</TD></TR>"
                     "</TABLE>"),
            0);
  fs::create_directories(folder_ / "out");
  ASSERT_EQ(SaveHtml("out/cell.html"), 0);
  const std::string body = Body("out/cell.html");
  const std::size_t image = body.find("<IMG SRC=\"photo.gif\"");
  ASSERT_NE(image, std::string::npos) << body;
  EXPECT_LT(body.find("<TD"), image) << body;
  EXPECT_LT(image, body.find("</TD>")) << body;
  EXPECT_EQ(Read(folder_ / "out" / "photo.gif"), Gif(20, 10)) << "the cell's picture is placed";
}

// A clickable map: areas in hundredths of the picture's own extent, a
// default area added after a lone rectangle, a polygon of seven numbers
// keeping six, a circle with both radii.
TEST_F(HtmlObjectImport, AnImagesMapIsStoredWithItsFrameInThePicturesOwnUnits) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<P><IMG SRC=\"photo.gif\" USEMAP=\"#m\"><MAP NAME=\"m\">"
                     "<AREA SHAPE=rect COORDS=\"0,0,10,10\" HREF=\"http://example.com/r\" TARGET=\"main\">"
                     "<AREA SHAPE=circle COORDS=\"10,5,4\" NOHREF>"
                     "<AREA SHAPE=poly COORDS=\"1,2,3,4,5,6,7\" HREF=\"http://example.com/p\">"
                     "</MAP></P>"),
            0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  const std::vector<std::uint8_t>& b = objects[0].map;
  ASSERT_GE(b.size(), 12u);
  ASSERT_EQ(platform::GetLe32(b.data()), b.size());
  ASSERT_EQ(platform::GetLe16(&b[4]), 4) << "three areas and the default added";
  struct Area {
    std::uint8_t next, shape;
    std::vector<std::int32_t> coords;
    std::u16string address, target;
  };
  std::vector<Area> areas;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t at = platform::GetLe32(&b[12 + 4 * i]);
    Area a{b[at], b[at + 1], {}, {}, {}};
    const std::size_t n = platform::GetLe16(&b[at + 2]);
    for (std::size_t k = 0; k < n; ++k) a.coords.push_back(static_cast<std::int32_t>(platform::GetLe32(&b[at + 12 + 4 * k])));
    const std::size_t address = at + platform::GetLe16(&b[at + 8]), target = at + platform::GetLe16(&b[at + 10]);
    for (std::size_t k = 0; k + 1 < platform::GetLe16(&b[at + 4]); ++k) a.address += static_cast<char16_t>(platform::GetLe16(&b[address + 2 * k]));
    for (std::size_t k = 0; k + 1 < platform::GetLe16(&b[at + 6]); ++k) a.target += static_cast<char16_t>(platform::GetLe16(&b[target + 2 * k]));
    areas.push_back(a);
  }
  // Shown at its own size: a pixel is 2540 / 96 hundredths.
  EXPECT_EQ(areas[0].next, 1);
  EXPECT_EQ(areas[0].shape, 1);
  EXPECT_EQ(areas[0].coords, (std::vector<std::int32_t>{0, 0, k10px, k10px}));
  EXPECT_EQ(areas[0].address, u"http://example.com/r");
  EXPECT_EQ(areas[0].target, u"main");
  EXPECT_EQ(areas[1].shape, 2);
  EXPECT_EQ(areas[1].coords, (std::vector<std::int32_t>{k10px, 132, 106, 106, 0}));  // 4 pixels: 105.8
  EXPECT_EQ(areas[1].address, u"");
  EXPECT_EQ(areas[2].shape, 3);
  EXPECT_EQ(areas[2].coords.size(), 6u) << "seven numbers keep six";
  EXPECT_EQ(areas[3].next, 0);
  EXPECT_EQ(areas[3].shape, 4);
  EXPECT_TRUE(areas[3].coords.empty());

  // Saved again, the map reads in the pixels it was written in.
  ASSERT_EQ(SaveHtml("again.html"), 0);
  const std::string body = Body("again.html");
  EXPECT_NE(body.find("<AREA SHAPE=\"rect\" COORDS=\"0,0,10,10\" HREF=\"http://example.com/r\" TARGET=\"main\">"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("<AREA SHAPE=\"circle\" COORDS=\"10,5,4\" NOHREF>"), std::string::npos) << body;
  EXPECT_NE(body.find("COORDS=\"1,2,3,4,5,6\""), std::string::npos) << body;
}

// DOWNLOADMETHOD 1: nothing is fetched and nothing asked; the frame is
// still made, its control without a file.
TEST_F(HtmlObjectImport, WithDownloadMethodOneNothingIsFetchedAndNothingAsked) {
  ASSERT_EQ(key_.SetDword(kHtmlDownloadMethodValue, 1), platform::ERROR_SUCCESS);
  Write(folder_ / "photo.gif", Gif(20, 10));
  sink_.events.clear();
  ASSERT_EQ(LoadPage("<P><IMG SRC=\"photo.gif\"></P>"), 0);
  EXPECT_EQ(DownloadInquiries(), 0) << "no inquiry";
  EXPECT_TRUE(fs::is_empty(downloads_));
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].width, 300);
  EXPECT_EQ(ControlText(objects[0].index, u"FileName"), u"");
}

// Two pictures of one address share one fetch: one file in the download
// folder, given to both controls.
TEST_F(HtmlObjectImport, TwoPicturesOfOneAddressAreFetchedOnce) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<P>a<IMG SRC=\"photo.gif\">b<IMG SRC=\"photo.gif\" WIDTH=40>c</P>"), 0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(std::distance(fs::directory_iterator(downloads_), fs::directory_iterator()), 1);
  EXPECT_EQ(ControlText(objects[0].index, u"FileName"), Fetched("photo.gif"));
  EXPECT_EQ(ControlText(objects[1].index, u"FileName"), Fetched("photo.gif"));
  EXPECT_EQ(objects[0].before, u"a");
  EXPECT_EQ(objects[1].before, u"ab");
  EXPECT_EQ(objects[1].width, k40px);
}

// A file outside the HTML file's folder is never fetched: the picture keeps
// its address and no file.
TEST_F(HtmlObjectImport, APictureOutsideTheHtmlFilesFolderIsNotFetched) {
  const fs::path secret = Write(fs::path(home_.folder()) / "secret.gif", Gif(20, 10));
  sink_.events.clear();
  ASSERT_EQ(LoadPage("<P><IMG SRC=\"../secret.gif\"></P>"), 0);
  EXPECT_TRUE(fs::is_empty(downloads_));
  EXPECT_EQ(DownloadInquiries(), 1) << "the failed fetch is told once";
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(ControlText(objects[0].index, u"FileName"), u"");
  EXPECT_EQ(objects[0].width, 300);
}

// A link around a picture becomes the frame's link; movies, plug-ins,
// applets and marquees come as their own controls with what they hold.
TEST_F(HtmlObjectImport, LinksMoviesPlugInsAppletsAndMarqueesComeAsTheirControls) {
  Write(folder_ / "clip.avi", "RIFF movie");
  Write(folder_ / "sound.wav", "RIFF sound");
  Write(folder_ / "Demo.class", "\xCA\xFE\xBA\xBE");
  ASSERT_EQ(LoadPage("<P><A HREF=\"http://example.com/a\"><IMG WIDTH=10 HEIGHT=10></A>"
                     "<IMG DYNSRC=\"clip.avi\" WIDTH=10 HEIGHT=10>"
                     "<EMBED SRC=\"sound.wav\" WIDTH=10 HEIGHT=10>"
                     "<APPLET CODE=\"Demo.class\" WIDTH=10 HEIGHT=10><PARAM NAME=a VALUE=b></APPLET>"
                     "<MARQUEE BEHAVIOR=alternate BGCOLOR=\"#FF0000\">moving</MARQUEE></P>"),
            0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0].progId, u"OV.PictureCtrl.1");
  EXPECT_EQ(objects[0].link, u"http://example.com/a");
  EXPECT_EQ(objects[1].progId, u"OV.MovieCtrl.1");
  EXPECT_EQ(ControlText(objects[1].index, u"FileName"), Fetched("clip.avi"));
  EXPECT_EQ(objects[2].progId, u"OV.ImitatePlugInCtrl.1");
  EXPECT_EQ(ControlText(objects[2].index, {}, 1), Fetched("sound.wav"));
  EXPECT_EQ(objects[3].progId, u"OV.ImitateJavaCtrl.1");
  EXPECT_EQ(ControlText(objects[3].index, {}, 1), Fetched("Demo.class"));
  EXPECT_NE(ControlText(objects[3].index, {}, 2).find(u"PARAM"), std::u16string::npos);
  EXPECT_EQ(objects[4].progId, u"OV.ImitateMarqueeCtrl.1");
  EXPECT_EQ(ControlText(objects[4].index, {}, 6), u"moving");
  EXPECT_EQ(ControlNumber(objects[4].index, 1), 2) << "alternate";
  EXPECT_EQ(ControlNumber(objects[4].index, -501), 0x0000FF) << "red as the control keeps it";
  EXPECT_EQ(objects[4].width, TextWidth()) << "a marquee runs the text's width";
}

// An anchor's mark and a picture at one place: the mark stays with the
// text at that place, before the picture's frame.
TEST_F(HtmlObjectImport, AMarkAtAPicturesPlaceStaysWithItsPlace) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<P>ab<A NAME=\"here\"></A><IMG SRC=\"photo.gif\">cd</P>"), 0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].before, u"ab");
  CMarkTagTable* marks = control_->GetDocumentModel()->GetMarkTags(0);
  ASSERT_NE(marks, nullptr);
  MarkTagEntry mark;
  ASSERT_EQ(marks->GetByName(u"here", mark), 0u) << "the mark is kept";
  EXPECT_EQ(mark.position, 2) << "after ab, where the frame's anchor begins";
}

// The background image is fetched like a picture, and the document names
// the fetched file; a body without text builds nothing but still fetches.
TEST_F(HtmlObjectImport, TheBackgroundImageIsFetchedAndNamedByTheDocument) {
  Write(folder_ / "back.gif", Gif(4, 4));
  for (const char* body : {"<P>x</P>", ""}) {
    fs::remove(downloads_ / "back.gif");
    Write(folder_ / "page.html", std::string("<HTML><BODY BACKGROUND=\"back.gif\">") + body + "</BODY></HTML>\n");
    ASSERT_EQ(Load("page.html"), 0) << body;
    EXPECT_EQ(Read(downloads_ / "back.gif"), Gif(4, 4)) << body;
    MacroValue name;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"xovHtmlBackImageFileName", name),
              platform::S_OK);
    MacroStringRef text(u"");
    name.ToString(text);
    EXPECT_EQ(std::u16string(text.GetText(), text.GetLength()), Fetched("back.gif")) << body;
  }
  EXPECT_EQ(testing::MainTextOf(*control_), u"") << "the empty body builds no text";
}

// A document without text is an empty body.
TEST_F(HtmlObjectImport, AnEmptyDocumentSavesAsAnEmptyBody) {
  ASSERT_EQ(testing::MainTextOf(*control_), u"");
  ASSERT_EQ(SaveHtml("empty.html"), 0);
  EXPECT_EQ(Body("empty.html"), "");
}

// Saved as HTML, opened again and saved again: the picture is a picture
// frame both times, and its file goes out beside each HTML file.
TEST_F(HtmlObjectImport, APictureSurvivesExportImportAndExportAgain) {
  Write(folder_ / "photo.gif", Gif(20, 10));
  ASSERT_EQ(LoadPage("<P>ab<IMG SRC=\"photo.gif\" WIDTH=40 HEIGHT=20>cd</P>"), 0);
  fs::create_directories(folder_ / "out");
  ASSERT_EQ(SaveHtml("out/first.html"), 0);
  const std::string first = Body("out/first.html");
  EXPECT_NE(first.find("<IMG SRC=\"photo.gif\" WIDTH=\"40\" HEIGHT=\"20\""), std::string::npos) << first;
  EXPECT_EQ(Read(folder_ / "out" / "photo.gif"), Gif(20, 10));
  fs::remove_all(downloads_);
  fs::create_directories(downloads_);
  ASSERT_EQ(Load("out/first.html"), 0);
  const std::vector<Placed> objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].progId, u"OV.PictureCtrl.1");
  EXPECT_EQ(objects[0].before, u"ab");
  EXPECT_EQ(objects[0].width, k40px);
  ASSERT_EQ(SaveHtml("second.html"), 0);
  const std::string second = Body("second.html");
  EXPECT_NE(second.find("ab</FONT><IMG SRC=\"photo.gif\" WIDTH=\"40\" HEIGHT=\"20\""), std::string::npos) << second;
  EXPECT_EQ(Read(folder_ / "photo.gif"), Gif(20, 10));
}

}  // namespace
}  // namespace mavo::ovmavo
