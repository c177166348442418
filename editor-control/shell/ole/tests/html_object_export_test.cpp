// Embedded objects saved as HTML from the live control: objects inserted by
// the control's ProgID through the document's object collection, their
// files set as the control's own window would, the document saved by
// SaveAs by name, and the HTML file and the files beside it read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/layout_hosts/tests/frame_control_fixture.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/ole/tests/html_object_fixture.h"
#include "editor-control/shell/ole/vant_client_doc.h"
#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/test_object_server.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/makers/html_parser.h"
#include "platform/makers/maker_library.h"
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

class HtmlObjectExport : public testing::HtmlObjectTest {
 protected:
  void SetUp() override {
    HtmlObjectTest::SetUp();
    pictures_ = fs::path(home_.folder()) / "pictures";
    fs::create_directories(pictures_);
    testing::TypeAtCaret(*control_, u"ab");
  }

  platform::IUvraObject& Objects() {
    if (!objects_) {
      objects_ = &held_.emplace_back();
      EXPECT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"OleObjects", *objects_),
                platform::S_OK);
    }
    return *objects_->payload.object;
  }
  // IOleObjects.Add(name, progId): the new object's frame index, -1 none.
  std::int32_t Add(const std::u16string& name, const std::u16string& progId) {
    std::vector<MacroValue> args(7);
    MacroStringRef n(name.c_str()), p(progId.c_str());
    args[0].SetString(n);
    args[1].SetString(p);
    args[6].SetLong(0);
    MacroValue& r = held_.emplace_back();
    EXPECT_EQ(platform::MacroCallByName(Objects(), u"Add", platform::kInvokeMethod, args.data(), 7, r), platform::S_OK);
    if (r.Type() != platform::kMacroObject) return -1;
    MacroValue id;
    EXPECT_EQ(platform::MacroGetProperty(*r.payload.object, u"FrameID", id), platform::S_OK);
    return id.ToLong();
  }
  void PutFrame(std::int32_t frame, const char16_t* member, std::int32_t value) {
    MacroValue item, index, v;
    index.SetLong(frame + 1);
    // Item by its place among the objects: the frames are made in order.
    ASSERT_EQ(platform::MacroCallByName(Objects(), u"Item", platform::kInvokeMethod, &index, 1, item), platform::S_OK);
    ASSERT_EQ(item.Type(), platform::kMacroObject);
    v.SetLong(value);
    EXPECT_EQ(platform::MacroPutProperty(*item.payload.object, member, v), platform::S_OK);
  }
  // A property set through the control's own dispatch interface.
  void SetControl(std::int32_t frame, const std::u16string& name, std::int32_t id, platform::DispValue value) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(Frames().GetFrame(frame));
    ASSERT_NE(embed, nullptr);
    COvClientItem* item = control_->GetClientDoc()->FindItem(static_cast<std::uint32_t>(embed->ClientItemNumber()));
    ASSERT_TRUE(item && item->object_);
    platform::ComPtr<platform::IDispatch> dispatch;
    ASSERT_EQ(item->object_->QueryInterface(platform::IDispatch::kIid, dispatch.PutVoid()), platform::S_OK);
    if (!name.empty()) {
      ASSERT_EQ(dispatch->GetIDsOfNames({name}, &id), platform::S_OK);
    }
    constexpr std::uint16_t kPut = 4;
    ASSERT_EQ(dispatch->Invoke(id, kPut, {value}, nullptr), platform::S_OK);
  }
  void PutDocumentLong(const char16_t* member, std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    EXPECT_EQ(platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), member, v), platform::S_OK);
  }
  // The frames' files, as the HTML names them.
  static std::vector<std::string> Sources(const std::string& body) {
    std::vector<std::string> out;
    for (std::size_t at = body.find("SRC=\""); at != std::string::npos; at = body.find("SRC=\"", at + 1)) {
      out.push_back(body.substr(at + 5, body.find('"', at + 5) - at - 5));
    }
    return out;
  }

  fs::path pictures_;
  std::deque<MacroValue> held_;
  MacroValue* objects_ = nullptr;
};

// A figure library of the ellipse calls only: an ellipse (centre, radii in
// its world) expanded about the origin it is given, its points found by the
// angle; it counts the handles let go.
std::int32_t gFigureThreadsDeleted = 0;
std::intptr_t FigCreateThread(const std::intptr_t*, std::size_t) { return 7; }
std::intptr_t FigDeleteThread(const std::intptr_t*, std::size_t) {
  ++gFigureThreadsDeleted;
  return 0;
}
std::intptr_t FigExpand(const std::intptr_t* a, std::size_t) {
  auto* e = reinterpret_cast<std::int32_t*>(a[1]);
  const auto ox = static_cast<std::int32_t>(a[2]), oy = static_cast<std::int32_t>(a[3]);
  const auto sx = static_cast<std::int32_t>(a[4]), sy = static_cast<std::int32_t>(a[5]);
  e[0] = ox + (e[0] - ox) * sx / 100;
  e[1] = oy + (e[1] - oy) * sy / 100;
  e[2] = e[2] * sx / 100;
  e[3] = e[3] * sy / 100;
  return 1;
}
std::intptr_t FigEllipsePoint(const std::intptr_t* a, std::size_t) {
  const auto* e = reinterpret_cast<const std::int32_t*>(a[1]);
  auto* point = reinterpret_cast<std::int32_t*>(a[3]);
  const double t = static_cast<double>(a[2]) / 64.0 * 3.14159265358979 / 180.0;
  point[0] = e[0] + static_cast<std::int32_t>(std::lround(e[2] * std::cos(t)));
  point[1] = e[1] + static_cast<std::int32_t>(std::lround(e[3] * std::sin(t)));
  return 0;
}
constexpr platform::MakerExport kFigureExports[] = {{"FDM_createThread", FigCreateThread},
                                                    {"FDM_deleteThread", FigDeleteThread},
                                                    {"FDM_expandFig", FigExpand},
                                                    {"FDM_calcEllipPoint", FigEllipsePoint}};
constexpr platform::MakerLibraryImage kFigureLibrary{"ovfdm.dll", kFigureExports};

const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "rest of a picture";
const std::string kBmp = "BM not a web picture";

TEST_F(HtmlObjectExport, APictureOfAWebFormatIsReferencedAndCopiedBesideTheHtml) {
  const std::int32_t frame = Add(u"photo", u"OV.PictureCtrl.1");
  ASSERT_GE(frame, 0);
  SetControl(frame, u"FileName", 0, Write(pictures_ / "photo.png", kPng).u16string());
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_NE(body.find("<IMG SRC=\"photo.png\" WIDTH=\""), std::string::npos) << body;
  EXPECT_EQ(Read(folder_ / "photo.png"), kPng) << "the picture is copied beside the HTML file";
  EXPECT_TRUE(fs::exists(pictures_ / "photo.png")) << "the document's own file stays";
}

// A picture that is no web picture and an object of no web control are
// drawn into figure GIFs, numbered on from the largest figure number the
// picture controls' files carry; the temporary GIFs go once placed.
TEST_F(HtmlObjectExport, FigureGifsAreNumberedOnFromThePicturesOwnFigureNumbers) {
  const std::int32_t picture = Add(u"old", u"OV.PictureCtrl.1");
  const std::int32_t other = Add(u"other", u"Mavo.TestObject.1");
  ASSERT_GE(picture, 0);
  ASSERT_GE(other, 0);
  SetControl(picture, u"FileName", 0, Write(pictures_ / "page_FIG7.bmp", kBmp).u16string());
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_EQ(Sources(body), (std::vector<std::string>{"page_fig8.gif", "page_fig9.gif"})) << body;
  for (const char* name : {"page_fig8.gif", "page_fig9.gif"}) {
    EXPECT_EQ(Read(folder_ / name).substr(0, 6), "GIF89a") << name;
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / name)) << "the temporary " << name << " is gone";
  }
  EXPECT_FALSE(fs::exists(folder_ / "page_FIG7.bmp")) << "the picture's own file is not published";
}

// Files are placed only when they are what the control shows: a file the
// control names that is not of its kind stays where it is, unpublished.
TEST_F(HtmlObjectExport, AFileThatIsNotOfTheControlsKindIsNeverCopied) {
  const fs::path secret = Write(pictures_ / "id_rsa", "-----BEGIN PRIVATE KEY-----");
  const std::int32_t movie = Add(u"movie", u"OV.MovieCtrl.1");
  const std::int32_t plugIn = Add(u"plug", u"OV.ImitatePlugInCtrl.1");
  const std::int32_t picture = Add(u"pic", u"OV.PictureCtrl.1");
  ASSERT_GE(movie, 0);
  ASSERT_GE(plugIn, 0);
  ASSERT_GE(picture, 0);
  SetControl(movie, u"FileName", 0, secret.u16string());
  SetControl(plugIn, {}, 1, secret.u16string());
  SetControl(picture, u"FileName", 0, secret.u16string());
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_EQ(body.find("id_rsa"), std::string::npos) << body;
  EXPECT_FALSE(fs::exists(folder_ / "id_rsa"));
  // The picture shows as its drawing instead.
  EXPECT_EQ(Sources(body), (std::vector<std::string>{"page_fig1.gif"})) << body;
  EXPECT_NE(body.find("<IMG WIDTH="), std::string::npos) << "the movie keeps its tag without a source: " << body;
  EXPECT_NE(body.find("<EMBED WIDTH="), std::string::npos) << body;
}

// With the save kind 3 nothing is placed: a picture names its own file as
// the HTML file sees it, and an object without a web file has no source.
TEST_F(HtmlObjectExport, WithSaveKindThreeFilesStayWhereTheyAre) {
  PutDocumentLong(u"xovHtmlSaveKind", 3);
  const std::int32_t picture = Add(u"photo", u"OV.PictureCtrl.1");
  const std::int32_t other = Add(u"other", u"Mavo.TestObject.1");
  ASSERT_GE(other, 0);
  SetControl(picture, u"FileName", 0, Write(pictures_ / "photo.png", kPng).u16string());
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_EQ(Sources(body), (std::vector<std::string>{"../pictures/photo.png"})) << body;
  EXPECT_FALSE(fs::exists(folder_ / "photo.png"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1) << "only the HTML file";
}

// Where a floating object stands: its frame's wrap kind and horizontal
// position give the alignment, and wrap kind 5 a block of its own.
TEST_F(HtmlObjectExport, AFloatingObjectStandsAsItsFrameIsPlaced) {
  struct Case {
    std::int32_t wrap, hAlign;
    const char* markup;
  };
  const Case cases[] = {
      {5, 1, "<DIV ALIGN=\"center\"><IMG SRC=\"photo.png\""},
      {5, 2, "<DIV ALIGN=\"right\"><IMG SRC=\"photo.png\""},
      {2, 0, "<IMG SRC=\"photo.png\""},
  };
  const std::int32_t frame = Add(u"photo", u"OV.PictureCtrl.1");
  ASSERT_EQ(frame, 0);
  SetControl(frame, u"FileName", 0, Write(pictures_ / "photo.png", kPng).u16string());
  // The members count from 1: Type 2 is the first floating mode.
  PutFrame(frame, u"Type", 2);
  for (const Case& c : cases) {
    PutFrame(frame, u"TextAlign", c.wrap + 1);
    PutFrame(frame, u"HAlign", c.hAlign + 1);
    ASSERT_EQ(SaveHtml("page.html"), 0);
    const std::string body = Body("page.html");
    EXPECT_NE(body.find(c.markup), std::string::npos) << c.wrap << "/" << c.hAlign << ": " << body;
    if (c.wrap == 2) {
      EXPECT_NE(body.find("ALIGN=\"right\">"), std::string::npos) << body;
    }
  }
}

// Floating objects anchored at one place go out in the order of their
// left edges, whatever order they were made in.
TEST_F(HtmlObjectExport, ObjectsAtOnePlaceGoOutInTheOrderOfTheirLeftEdges) {
  const std::int32_t right = Add(u"right", u"OV.PictureCtrl.1");
  const std::int32_t left = Add(u"left", u"OV.PictureCtrl.1");
  ASSERT_EQ(right, 0);
  ASSERT_EQ(left, 1);
  SetControl(right, u"FileName", 0, Write(pictures_ / "right.png", kPng).u16string());
  SetControl(left, u"FileName", 0, Write(pictures_ / "left.png", kPng).u16string());
  for (const std::int32_t frame : {right, left}) PutFrame(frame, u"Type", 2);
  PutFrame(right, u"HOffset", 60);
  PutFrame(left, u"HOffset", 10);
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_EQ(Sources(body), (std::vector<std::string>{"left.png", "right.png"})) << body;
}

TEST_F(HtmlObjectExport, AnObjectsLinkEnclosesItsImage) {
  const std::int32_t frame = Add(u"photo", u"OV.PictureCtrl.1");
  SetControl(frame, u"FileName", 0, Write(pictures_ / "photo.png", kPng).u16string());
  auto* embed = dynamic_cast<CEmbedFrame*>(Frames().GetFrame(frame));
  ASSERT_NE(embed, nullptr);
  ASSERT_TRUE(embed->SetHyperlinkString(HyperlinkStrings::kAddress, u"http://example.com/a"));
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_NE(body.find("<A HREF=\"http://example.com/a\"><IMG SRC=\"photo.png\""), std::string::npos) << body;
  const std::size_t image = body.find("<IMG");
  ASSERT_NE(image, std::string::npos) << body;
  EXPECT_EQ(body.substr(body.find('>', image) + 1, 4), "</A>") << "the link closes after the image: " << body;
}

// A clickable-map block as a frame stores it, put together by hand: header
// (size, count, name length, name offset, area offsets), the areas (next,
// shape, count, address and target lengths and offsets, coordinates,
// strings), then the name.
struct MapArea {
  std::uint8_t shape;
  std::vector<std::int32_t> coords;
  std::u16string address, target;
};
std::vector<std::uint8_t> MapBlock(const std::u16string& name, const std::vector<MapArea>& areas) {
  std::vector<std::uint8_t> out(12 + 4 * areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const MapArea& a = areas[i];
    const std::size_t at = out.size();
    platform::PutLe32(&out[12 + 4 * i], static_cast<std::uint32_t>(at));
    const std::size_t n = a.coords.size(), addressLength = a.address.size() + 1, targetLength = a.target.size() + 1;
    out.resize(at + 12 + 4 * n + 2 * (addressLength + targetLength));
    out[at] = static_cast<std::uint8_t>(i + 1 < areas.size() ? i + 1 : 0);
    out[at + 1] = a.shape;
    platform::PutLe16(&out[at + 2], static_cast<std::uint16_t>(n));
    platform::PutLe16(&out[at + 4], static_cast<std::uint16_t>(addressLength));
    platform::PutLe16(&out[at + 6], static_cast<std::uint16_t>(targetLength));
    platform::PutLe16(&out[at + 8], static_cast<std::uint16_t>(12 + 4 * n));
    platform::PutLe16(&out[at + 10], static_cast<std::uint16_t>(12 + 4 * n + 2 * addressLength));
    for (std::size_t k = 0; k < n; ++k) platform::PutLe32(&out[at + 12 + 4 * k], static_cast<std::uint32_t>(a.coords[k]));
    for (std::size_t k = 0; k < a.address.size(); ++k) platform::PutLe16(&out[at + 12 + 4 * n + 2 * k], a.address[k]);
    for (std::size_t k = 0; k < a.target.size(); ++k) {
      platform::PutLe16(&out[at + 12 + 4 * n + 2 * addressLength + 2 * k], a.target[k]);
    }
  }
  const std::size_t nameAt = out.size();
  out.resize(nameAt + 2 * (name.size() + 1));
  for (std::size_t k = 0; k < name.size(); ++k) platform::PutLe16(&out[nameAt + 2 * k], name[k]);
  platform::PutLe32(&out[0], static_cast<std::uint32_t>(out.size()));
  platform::PutLe16(&out[4], static_cast<std::uint16_t>(areas.size()));
  platform::PutLe16(&out[6], static_cast<std::uint16_t>(name.size() + 1));
  platform::PutLe32(&out[8], static_cast<std::uint32_t>(nameAt));
  return out;
}

// The map goes out in screen pixels of the picture as shown (96 to the
// inch): a circle stays a circle at the object's own size; stretched to
// twice its width it can no longer be one.
TEST_F(HtmlObjectExport, AnObjectsClickableMapGoesOutWithItsImage) {
  const std::int32_t frame = Add(u"mapped", u"Mavo.TestObject.1");
  auto* embed = dynamic_cast<CEmbedFrame*>(Frames().GetFrame(frame));
  ASSERT_NE(embed, nullptr);
  const std::vector<std::uint8_t> block =
      MapBlock(u"m", {{1, {0, 0, 2540, 1270}, u"http://example.com/r", u"main"}, {2, {1270, 1270, 635, 635, 0}, u"", u""}});
  ASSERT_TRUE(embed->SetClickableMap(block));
  ASSERT_EQ(SaveHtml("page.html"), 0);
  std::string body = Body("page.html");
  EXPECT_NE(body.find("<IMG SRC=\"page_fig1.gif\" WIDTH="), std::string::npos) << body;
  EXPECT_NE(body.find(" USEMAP=\"#m\">"), std::string::npos) << body;
  EXPECT_NE(body.find("<MAP NAME=\"m\"><AREA SHAPE=\"rect\" COORDS=\"0,0,96,48\" HREF=\"http://example.com/r\" "
                      "TARGET=\"main\"><AREA SHAPE=\"circle\" COORDS=\"48,48,24\" NOHREF></MAP>"),
            std::string::npos)
      << body;

  MacroValue item, index, width;
  index.SetLong(1);
  ASSERT_EQ(platform::MacroCallByName(Objects(), u"Item", platform::kInvokeMethod, &index, 1, item), platform::S_OK);
  width.SetDouble(embed->GetWidth() * 2 * 0.01);
  ASSERT_EQ(platform::MacroPutProperty(*item.payload.object, u"Width", width), platform::S_OK);
  // The stretched circle is its ellipse's 20 points: 0 degrees at the right
  // end (144, 48), 90 below the centre (96, 72), 180 at the left end (48, 48).
  const auto polygon = [](const std::string& html) {
    const std::size_t poly = html.find("<AREA SHAPE=\"poly\" COORDS=\"144,48,");
    EXPECT_NE(poly, std::string::npos) << html;
    if (poly == std::string::npos) return;
    const std::size_t from = html.find('"', html.find("COORDS=", poly)) + 1;
    const std::string coords = html.substr(from, html.find('"', from) - from);
    EXPECT_EQ(std::count(coords.begin(), coords.end(), ','), 39) << coords;
    EXPECT_NE(coords.find(",96,72,"), std::string::npos) << coords;
    EXPECT_NE(coords.find(",48,48,"), std::string::npos) << coords;
  };
  // No figure library beside the program: our least form finds the points.
  gFigureThreadsDeleted = 0;
  ASSERT_EQ(SaveHtml("wide.html"), 0);
  body = Body("wide.html");
  EXPECT_NE(body.find("COORDS=\"0,0,192,48\""), std::string::npos) << "x values stretch with the width: " << body;
  polygon(body);
  EXPECT_EQ(gFigureThreadsDeleted, 0);

  // A figure library there answers instead, and is let go of its handle.
  ASSERT_TRUE(platform::RegisterMakerLibrary(kFigureLibrary));
  FreeOutsideLibraries();
  const std::int32_t saved = SaveHtml("figured.html");
  EXPECT_TRUE(platform::UnregisterMakerLibrary("ovfdm.dll"));
  FreeOutsideLibraries();
  ASSERT_EQ(saved, 0);
  polygon(Body("figured.html"));
  EXPECT_EQ(gFigureThreadsDeleted, 1);
}

// An applet names its code file beside the HTML; a marquee writes its
// control's text, behaviour and colour.
TEST_F(HtmlObjectExport, AppletsAndMarqueesWriteWhatTheirControlsHold) {
  const std::int32_t applet = Add(u"applet", u"OV.ImitateJavaCtrl.1");
  const std::int32_t marquee = Add(u"marquee", u"OV.ImitateMarqueeCtrl.1");
  ASSERT_GE(applet, 0);
  ASSERT_GE(marquee, 0);
  SetControl(applet, {}, 1, Write(pictures_ / "Demo.class", "\xCA\xFE\xBA\xBE").u16string());
  SetControl(marquee, {}, 6, std::u16string(u"moving <text>"));
  SetControl(marquee, {}, 1, 2);
  SetControl(marquee, {}, -501, 0x0000FF);  // red, as the control keeps it
  ASSERT_EQ(SaveHtml("page.html"), 0);
  const std::string body = Body("page.html");
  EXPECT_NE(body.find("<APPLET CODE=\"Demo.class\" WIDTH="), std::string::npos) << body;
  EXPECT_EQ(Read(folder_ / "Demo.class"), "\xCA\xFE\xBA\xBE");
  EXPECT_NE(body.find("<MARQUEE BEHAVIOR=\"alternate\" BGCOLOR=\"#FF0000\" WIDTH="), std::string::npos) << body;
  EXPECT_NE(body.find(">moving &lt;text&gt;</MARQUEE>"), std::string::npos) << body;
}

// The background image is placed like a picture's file.
TEST_F(HtmlObjectExport, TheBackgroundImageIsCopiedAndNamedByTheBody) {
  const std::u16string file = Write(pictures_ / "paper.png", kPng).u16string();
  MacroValue v;
  MacroStringRef text(file.c_str());
  v.SetString(text);
  ASSERT_EQ(platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"xovHtmlBackImageFileName", v),
            platform::S_OK);
  ASSERT_EQ(SaveHtml("page.html"), 0);
  EXPECT_NE(Read(folder_ / "page.html").find("BACKGROUND=\"paper.png\""), std::string::npos) << Read(folder_ / "page.html");
  EXPECT_EQ(Read(folder_ / "paper.png"), kPng);
}

}  // namespace
}  // namespace mavo::ovmavo
