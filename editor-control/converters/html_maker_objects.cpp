// Embedded objects in the HTML export: their placeholders in the work text,
// their solids (pictures, movies, plug-ins, applets, marquees) with the
// files they name placed beside the HTML file, and figure GIFs drawn from
// objects that have no web file of their own.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <span>
#include <system_error>
#include <vector>

#include "editor-control/converters/html_anchor_list.h"
#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/converters/html_image_map.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_maker.h"
#include "editor-control/converters/html_objects.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/url_path_helper.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/graphics/picture_objects.h"
#include "platform/makers/gif_converter.h"
#include "platform/makers/html_records.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kFrameAnchorElement = 48;
// Tells AddObjectSolid that no separate side is to be set for the solid.
constexpr std::int32_t kNoSide = -1;
// The two values are compared with the host's save or upload kind: 3 leaves files where they are
// and refers to them, 2 places them in a folder the document names.
constexpr std::int32_t kFilesNotCollected = 3;
constexpr std::int32_t kSaveInNamedFolder = 2;
// The controls' members the export reads.
constexpr std::u16string_view kFileNameMember = u"FileName";
// Numeric members are read with an empty member name and this kind of id; FileName is read by name
// with id 0.
constexpr std::int32_t kFileProperty = 1;
constexpr std::int32_t kMarqueeText = 6;
constexpr std::int32_t kBackColour = -501;
constexpr std::int32_t kForeColour = -513;
constexpr std::int32_t kLoopForEver = -1;

// Ties a control's program id to the export's object kind and to the solid type handed to
// HteAddSolid. The two differ: several kinds share the image solid.
struct KindRow {
  std::u16string_view progId;
  int kind;
  std::int32_t solid;
};
// Movies, animations and audio-video objects travel as image solids, which is why AddObjectSolid
// must choose between the image record's two source fields.
constexpr KindRow kKinds[] = {
    {html_control::kPicture, html_object::kPicture, platform::html_solid::kImage},
    {html_control::kMovie, html_object::kMovie, platform::html_solid::kImage},
    {html_control::kPlugIn, html_object::kPlugIn, platform::html_solid::kPlugIn},
    {html_control::kApplet, html_object::kApplet, platform::html_solid::kApplet},
    {html_control::kMarquee, html_object::kMarquee, platform::html_solid::kMarquee},
    {html_control::kAnimation, html_object::kAnimation, platform::html_solid::kImage},
    {html_control::kAudioVideo, html_object::kAudioVideo, platform::html_solid::kImage},
};

std::filesystem::path PathOf(const std::u16string& p) { return std::filesystem::path(platform::Utf16ToUtf8(p)); }

// A picture the web shows as it is: GIF, JPEG or PNG by the file's own bytes.
bool IsWebPicture(const std::u16string& file) {
  // The error_code form makes a missing or unreadable path count as no picture instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(PathOf(file), ec)) return false;
  std::ifstream in(PathOf(file), std::ios::binary);
  std::array<unsigned char, 4> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // GIF and JPEG are recognised by three bytes, PNG needs four. The file name plays no part, so a
  // GIF named "a.bmp" passes.
  if (in.gcount() < 3) return false;
  const bool gif = head[0] == 'G' && head[1] == 'I' && head[2] == 'F';
  const bool jpeg = head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
  const bool png = in.gcount() == 4 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
  return gif || jpeg || png;
}

// A file the control plays: a regular file with one of its kind's extensions.
bool IsFileOfKind(const std::u16string& file, int kind) {
  static constexpr std::u16string_view kMovies[] = {u".avi", u".mpg", u".mpeg", u".mov"};
  static constexpr std::u16string_view kAnimations[] = {u".gif"};
  static constexpr std::u16string_view kMedia[] = {u".avi", u".mpg", u".mpeg", u".mov", u".wav",
                                                   u".mid", u".midi", u".au", u".aif", u".aiff"};
  static constexpr std::u16string_view kCode[] = {u".class", u".jar", u".zip"};
  // A kind without a list leaves the span empty, and the search at the end then answers false.
  std::span<const std::u16string_view> allowed;
  if (kind == html_object::kMovie) allowed = kMovies;
  if (kind == html_object::kAnimation) allowed = kAnimations;
  if (kind == html_object::kAudioVideo || kind == html_object::kPlugIn) allowed = kMedia;
  if (kind == html_object::kApplet) allowed = kCode;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(PathOf(file), ec)) return false;
  std::u16string lower(file);
  // Lowers A to Z only, which is enough for these extensions: "Clip.AVI" becomes "clip.avi" and
  // ends with ".avi".
  for (char16_t& c : lower) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  return std::any_of(allowed.begin(), allowed.end(), [&](std::u16string_view ext) { return lower.ends_with(ext); });
}

// 216 steps of colour and 40 greys; white and black among them.
platform::Palette FigurePalette() {
  // Steps of 51 run from 0 to 255, so black is entry 0 and white entry 215. The greys run from 6
  // to 240 in steps of 6. Together the 216 and 40 entries make 256, all that an 8-bit index can
  // address.
  platform::Palette table;
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        table.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                         static_cast<std::uint8_t>(b * 51), 0});
      }
    }
  }
  for (int i = 0; i < 40; ++i) {
    const auto v = static_cast<std::uint8_t>(6 + i * 6);
    table.push_back({v, v, v, 0});
  }
  return table;
}

// The GIF bytes of a drawn picture; empty when the converter gives none.
std::vector<std::uint8_t> ConvertPictureToGif(HtmlLibraryCalls& calls, const platform::Bitmap& picture) {
  const std::vector<std::uint8_t> dib = platform::MakeDib(picture, 8, FigurePalette(), 0);
  platform::GifConversionResult result;
  static_cast<void>(calls.Call("GFCConvertBmpToGif", {Word(dib.data()), 1, Word(&result)}));  // answers in the record
  std::vector<std::uint8_t> bytes;
  // The bytes are copied out before the converter's memory is released. The release depends only
  // on data being set, so it also happens after a failed status or a count of 0.
  if (result.status != platform::kGifConversionFailed && result.data && result.count > 0) {
    bytes.assign(result.data, result.data + result.count);
  }
  if (result.data) static_cast<void>(calls.Call("GFCReleaseBmpToGif", {Word(&result)}));  // answers nothing
  return bytes;
}

}  // namespace

// The program id must match exactly. Anything not in the table is reported as kOther with an image
// solid, and is later shown through a drawing of the object.
int HtmlObjectKind(std::u16string_view progId, std::int32_t& solidType) {
  for (const KindRow& row : kKinds) {
    if (row.progId == progId) {
      solidType = row.solid;
      return row.kind;
    }
  }
  solidType = platform::html_solid::kImage;
  return html_object::kOther;
}

// Turns a frame's placement into one alignment code. The side is set only for wrapKind 5;
// AddObjectSolid then makes an additional HteIndependentSolid call with it.
void GetHtmlObjectAlignment(const HtmlObjectFrame& f, std::int32_t& alignment, std::int32_t& side) {
  using namespace platform::html_align;
  side = kNoSide;
  const auto sideOf = [](std::int32_t position) {
    return position == 1 ? kCentre : position == 2 ? kRight : kLeft;
  };
  // In mode 0 only the vertical alignment counts, and values other than 1, 2 and 3 fall back to
  // the baseline.
  if (f.mode == 0) {
    alignment = f.verticalAlignment == 1 ? kTop : f.verticalAlignment == 2 ? kMiddle
                                                  : f.verticalAlignment == 3 ? kBottom
                                                                             : kBaseline;
    return;
  }
  // In mode 1 the wrap kinds 2, 3 and 5 decide by themselves and the rest follow the horizontal
  // position. For example, position 1 gives right with wrapKind 0 but top with wrapKind 1, while
  // position 2 gives right with either.
  if (f.mode == 1) {
    if (f.wrapKind == 2) {
      alignment = kRight;
    } else if (f.wrapKind == 3) {
      alignment = kLeft;
    } else if (f.wrapKind == 5) {
      alignment = kBottom;
      side = sideOf(f.horizontalPosition);
    } else if (f.horizontalPosition == 1) {
      alignment = f.wrapKind == 0 ? kRight : kTop;
    } else {
      alignment = f.horizontalPosition == 2 ? kRight : kLeft;
    }
    return;
  }
  // In the remaining modes the horizontal position matters only as the side of wrapKind 5.
  alignment = f.wrapKind == 5 ? kBottom : kTop;
  if (f.wrapKind == 5) side = sideOf(f.horizontalPosition);
}

// Differs from the general rule in two ways: in mode 0 an unlisted vertical value means bottom and
// not baseline, and in the other modes a marquee does not go left or right by itself, only to the
// top, or to the bottom with a side.
void GetHtmlMarqueeAlignment(const HtmlObjectFrame& f, std::int32_t& alignment, std::int32_t& side) {
  using namespace platform::html_align;
  side = kNoSide;
  if (f.mode == 0) {
    alignment = f.verticalAlignment == 0 ? kBaseline : f.verticalAlignment == 1 ? kTop
                                                       : f.verticalAlignment == 2 ? kMiddle
                                                                                  : kBottom;
    return;
  }
  alignment = kTop;
  if (f.wrapKind == 5) {
    alignment = kBottom;
    side = f.horizontalPosition == 1 ? kCentre : f.horizontalPosition == 2 ? kRight : kLeft;
  }
}

// Every frame anchor of an embedded object gets an item of kind 1; its
// placeholder goes past the anchors that begin at its place.
int CHtmlMaker::CollectObjects(CHtmlItemStore& items, CHtmlAnchorList& anchors) {
  const CTextElements elements(work_);
  for (std::int32_t at = 0; elements.FindElementOfType(at, -1, kFrameAnchorElement);) {
    // At least 1, so that a length of 0 cannot stop the loop from advancing.
    const std::int32_t length = std::max<std::int32_t>(elements.GetElementLength(at), 1);
    const std::int32_t frame = elements.ReadElementId(at);
    HtmlObjectFrame object;
    // Anchors without a valid id, or whose frame the host does not report as an object, get no
    // item; this is no error.
    if (frame < 0 || !host_.HtmlObjectOf(frame, object)) {
      at += length;
      continue;
    }
    // With anchors of length 4 at 10 and 14, both objects get position 18: the first skips over
    // the second, and the second ends there. A placeholder therefore does not land between
    // adjoining anchors. The anchor also carries the object's left value.
    std::int32_t position = at + length;
    while (elements.IsElementAt(position) && elements.GetElementType(position) == kFrameAnchorElement) {
      position += std::max<std::int32_t>(elements.GetElementLength(position), 1);
    }
    std::int32_t key = 0;
    if (items.Add(html_item::kObject, HtmlItemData({frame}), key) != 1) return 0;
    if (anchors.Add(html_item::kObject, position, object.left, key) != 1) return 0;
    // Advances by this anchor alone, not to position, so that the next anchor of the same run is
    // visited in its turn.
    at += length;
  }
  return 1;
}

// Uploading and saving have settings of their own, so the target mode is asked first. PlacedTarget
// makes the same choice, and the two must agree.
bool CHtmlMaker::CollectingFiles() const {
  const std::int32_t kind = owner_.TargetMode() == kHtmlTargetUpload ? host_.HtmlUploadKind() : host_.HtmlSaveKind();
  return kind != kFilesNotCollected;
}

std::u16string CHtmlMaker::Relative(const std::u16string& reference) const {
  std::u16string out;
  static_cast<void>(CUrlPathHelper::MakeRelativeUrl(reference, targetName_, out));  // keeps the reference on failure
  return out;
}

// Kind 2 places files in the folder the document names, any other kind in
// the HTML file's own folder.
int CHtmlMaker::PlacedTarget(const std::u16string& local, std::u16string& target) const {
  const bool upload = owner_.TargetMode() == kHtmlTargetUpload;
  const std::int32_t kind = upload ? host_.HtmlUploadKind() : host_.HtmlSaveKind();
  if (kind == kSaveInNamedFolder) {
    const std::u16string folder = upload ? host_.HtmlUploadUrl() : host_.HtmlSavePath();
    return CUrlPathHelper::PlaceInFolderAt(local, targetName_, folder, target);
  }
  return CUrlPathHelper::PlaceInFolderOf(local, targetName_, target);
}

// Every maker of one export (the main text's, the footnote area's, the
// table cells') registers its files in the export's one list, which alone
// is placed once the HTML file is written.
int CHtmlMaker::CollectFile(const std::u16string& local, bool deleteAfter, std::int32_t frame, std::u16string& url) {
  // The url is already written when the registration is attempted, so callers may use it only when
  // 1 comes back. A frame of -1 stands for a file that belongs to no object, as with the
  // background image.
  CHtmlDownloadList* downloads = owner_.Downloads();
  std::u16string target;
  if (!downloads || PlacedTarget(local, target) != 1) return 0;
  url = Relative(target);
  return downloads->AddExportFile(0, frame, target, local, deleteAfter);
}

int CHtmlMaker::MakeFigureGif(std::int32_t frame, std::int32_t width, std::int32_t height, std::u16string& path) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return 0;
  const std::u16string folder = platform::Utf8ToUtf16(temp.string()) + u"/";
  // The number comes from the export context and not from this maker, so all makers of one export
  // draw on the same source of figure numbers.
  if (CUrlPathHelper::MakeFigureFileName(targetName_, folder, owner_.TakeFigureNumber(), path) != 1) return 0;
  platform::Bitmap picture;
  // An object without size or without a drawing still succeeds: path is set but no file is
  // written, and the caller goes on to register that path.
  if (width <= 0 || height <= 0 || !host_.DrawHtmlObject(frame, width, height, picture)) return 1;
  const std::vector<std::uint8_t> gif = ConvertPictureToGif(conversion_->Calls(), picture);
  if (gif.empty()) return 1;
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
  // A stream that failed to open stays failed, so this one test covers opening as well as writing.
  return out.good() ? 1 : 0;
}

// The map's coordinates for the picture as shown: scaled from the object's
// own extent when it has no picture control or its control names a file,
// else from the frame's size.
int CHtmlMaker::SetClickableMap(std::int32_t frame, const HtmlObjectFrame& f, std::int32_t position) {
  std::u16string file;
  const bool ownExtent = f.progId != html_control::kPicture ||
                         (host_.ReadHtmlControlText(frame, kFileNameMember, 0, file) && !file.empty());
  // Each axis is judged separately: an extent of 0 or less falls back to the frame's size, which
  // keeps a useless extent out of the scaling.
  const std::int32_t naturalWidth = ownExtent && f.naturalWidth > 0 ? f.naturalWidth : f.width;
  const std::int32_t naturalHeight = ownExtent && f.naturalHeight > 0 ? f.naturalHeight : f.height;
  // Has to stay alive until the engine call at the end has returned, because that call receives
  // the address of its holder.
  HtmlImageMapData data;
  const auto toPixels = [this](std::int32_t v) { return host_.HtmlScreenPixels(v); };
  // A map that does not read leaves the picture without one.
  if (ExportClickableMap(f.map, data, f.width, f.height, naturalWidth, naturalHeight, toPixels, host_.HtmlFigures()) != 1) {
    return 1;
  }
  // Only addresses that convert are replaced; an area without an address, or with one that does
  // not convert, stays as it was read.
  for (std::size_t i = 0; i < data.AreaCount(); ++i) {
    std::u16string converted;
    if (data.Area(i).address && ConvertHtmlLink(data.Area(i).address, converted) == 1) {
      data.ReplaceAddress(i, std::move(converted));
    }
  }
  // The engine answers nothing here.
  static_cast<void>(conversion_->Calls().Call("HteSetClickableMapData", {conversion_->Engine(), position, Word(&data.Holder())}));
  return 1;
}

int CHtmlMaker::SetBackImage() {
  const std::u16string file = host_.HtmlBackImageFileName();
  const std::u16string url = host_.HtmlBackImageUrl();
  std::u16string back;
  // The preference turns round with the mode. When files are not collected the URL wins over the
  // file; when they are, the file wins and the URL serves only if no file is named. A named file
  // that is not a web picture then leaves the page without a background image, even if a URL
  // exists.
  if (!CollectingFiles()) {
    back = !url.empty() ? Relative(url) : file.empty() ? std::u16string() : Relative(file);
  } else if (file.empty()) {
    back = url.empty() ? std::u16string() : Relative(url);
  } else if (IsWebPicture(file) && CollectFile(file, false, -1, back) != 1) {
    // A file that cannot be registered fails the whole call, and with it Build, whereas having no
    // image at all is a success.
    return 0;
  }
  if (back.empty()) return 1;
  // The setter answers nothing.
  static_cast<void>(conversion_->Calls().Call("HteSetBackImage", {conversion_->Engine(), Word(back.c_str())}));
  return 1;
}

// The source of a picture, movie, plug-in or other object: a file placed
// for the export, the frame's URL, or none.
int CHtmlMaker::ObjectSource(std::int32_t frame, int kind, const HtmlObjectFrame& f, std::int32_t width,
                             std::int32_t height, std::u16string& source) {
  const bool collecting = CollectingFiles();
  std::u16string file;
  // Plug-ins answer to the numeric property, the other known controls to the FileName member. An
  // object of kind kOther is not asked for a file.
  if (kind == html_object::kPlugIn) {
    static_cast<void>(host_.ReadHtmlControlText(frame, {}, kFileProperty, file));  // none: no file
  } else if (kind != html_object::kOther) {
    static_cast<void>(host_.ReadHtmlControlText(frame, kFileNameMember, 0, file));  // none: no file
  }
  // Without collecting, nothing may be placed, so the source is only a reference: the frame's URL
  // first, then the control's file. An object of kind kOther would need a drawn GIF and therefore
  // stays without a source.
  if (!collecting) {
    if (kind != html_object::kOther) {
      source = !f.sourceUrl.empty() ? Relative(f.sourceUrl) : file.empty() ? std::u16string() : Relative(file);
    }
    return 1;
  }
  // A picture address with a '?' carries a query, so the reference is kept even if a local file is
  // present; a placed file would freeze one answer of it.
  const bool queried = kind == html_object::kPicture && f.sourceUrl.find(u'?') != std::u16string::npos;
  if (kind != html_object::kOther && (file.empty() || queried)) {
    source = f.sourceUrl.empty() ? std::u16string() : Relative(f.sourceUrl);
    return 1;
  }
  // A picture the web cannot show, and an object of no web control, go as
  // their drawing.
  if (kind == html_object::kOther || (kind == html_object::kPicture && !IsWebPicture(file))) {
    // The GIF is this export's own temporary file, hence deleteAfter is true here and false for
    // the user's files below. A picture control naming a BMP file takes this path, one naming a
    // real PNG does not.
    std::u16string gif;
    return MakeFigureGif(frame, width, height, gif) == 1 ? CollectFile(gif, true, frame, source) : 0;
  }
  // A file with an unsuitable extension gives no source but still returns 1, so the object keeps
  // its solid and its size.
  if (kind != html_object::kPicture && !IsFileOfKind(file, kind)) return 1;
  return CollectFile(file, false, frame, source);
}

// An applet's code file, placed for the export, as code and code base.
int CHtmlMaker::AppletCode(std::int32_t frame, const HtmlObjectFrame& f, std::u16string& code,
                           std::u16string& codeBase) {
  std::u16string file;
  static_cast<void>(host_.ReadHtmlControlText(frame, {}, kFileProperty, file));  // none: no file
  const bool collecting = CollectingFiles();
  // Without collecting, the URL comes first and the file is the substitute. With collecting, this
  // value survives only if the control names no file.
  std::u16string reference = !collecting && f.sourceUrl.empty() ? file : f.sourceUrl;
  if (collecting && !file.empty()) {
    // A named file replaces the URL entirely. If it is not a code file, the reference stays empty
    // and the applet gets neither code nor code base.
    reference.clear();
    // CollectFile demands a url, but the split below needs the full target, so PlacedTarget works
    // it out a second time from the same input.
    std::u16string url;
    if (IsFileOfKind(file, html_object::kApplet) &&
        (CollectFile(file, false, frame, url) != 1 || PlacedTarget(file, reference) != 1)) {
      return 0;
    }
  }
  // An address that does not split gives no code.
  if (!reference.empty()) static_cast<void>(CUrlPathHelper::MakeRelativeCodeBase(reference, targetName_, code, codeBase));
  return 1;
}

namespace {

// A marquee as its control holds it: behaviour, direction, three values,
// colours with red and blue exchanged, its text.
void FillMarquee(HtmlDocumentHost& host, std::int32_t frame, platform::HtmlMarqueeSolid& marquee, std::u16string& text) {
  // Members that cannot be read take the fallback, so a marquee is filled in any case.
  const auto number = [&](std::int32_t id, std::int32_t fallback) {
    std::int32_t n = 0;
    return host.ReadHtmlControlNumber(frame, {}, id, n) ? n : fallback;
  };
  const auto swap = [](std::int32_t bgr) {
    // -1 is the fallback for a colour that could not be read and must pass unchanged; exchanging
    // its bytes would give 0x00FFFFFF, a real white.
    if (bgr == -1) return bgr;
    const auto v = static_cast<std::uint32_t>(bgr);
    return static_cast<std::int32_t>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
  };
  const std::int32_t behaviour = number(1, 0);
  // The record counts from 1: the control's 0, 1 and 2 become 1, 2 and 3, and an unlisted value is
  // treated like 0. For the direction, 1 becomes 2 and everything else 1.
  marquee.behaviour = behaviour == 1 ? 2 : behaviour == 2 ? 3 : 1;
  marquee.direction = number(2, 0) == 1 ? 2 : 1;
  marquee.values[0] = number(3, 0);
  marquee.values[1] = number(4, 0);
  marquee.values[2] = number(5, 0);
  marquee.background = swap(number(kBackColour, -1));
  marquee.textColour = swap(number(kForeColour, -1));
  static_cast<void>(host.ReadHtmlControlText(frame, {}, kMarqueeText, text));  // none: no text
  // The record only points into the caller's string, so text must outlive the record and must not
  // change after this.
  marquee.text = text.c_str();
}

// A template because the applet, marquee, plug-in and image records are separate types that share
// these three field names.
template <typename Record>
void Place(Record& r, std::int32_t alignment, std::int32_t width, std::int32_t height) {
  r.alignment = alignment;
  r.width = width;
  r.height = height;
}

}  // namespace

// Chooses the record that fits the object's kind, fills it, adds it at the placeholder, and only
// then attaches the side, map and link to the same position. A failure to place files returns
// before the engine has been given a solid.
int CHtmlMaker::AddObjectSolid(std::int32_t frame, std::int32_t position) {
  HtmlObjectFrame f;
  if (!conversion_ || !host_.HtmlObjectOf(frame, f)) return 0;
  std::int32_t type = 0;
  const int kind = HtmlObjectKind(f.progId, type);
  std::int32_t alignment = 0, side = kNoSide;
  if (kind == html_object::kMarquee) {
    GetHtmlMarqueeAlignment(f, alignment, side);
  } else {
    GetHtmlObjectAlignment(f, alignment, side);
  }
  const std::int32_t width = host_.HtmlScreenPixels(f.width);
  const std::int32_t height = host_.HtmlScreenPixels(f.height);

  // The records keep bare pointers into these strings, so the strings live at function level and
  // last through every engine call below.
  std::u16string source, code, codeBase, text;
  platform::HtmlImageSolid image;
  platform::HtmlPlugInSolid plugIn;
  platform::HtmlAppletSolid applet;
  platform::HtmlMarqueeSolid marquee;
  // Also serves as a mark: the map step further down compares record with &image to learn whether
  // an image solid was made.
  void* record = &image;
  if (kind == html_object::kApplet) {
    if (AppletCode(frame, f, code, codeBase) != 1) return 0;
    Place(applet, alignment, width, height);
    // An empty string is passed as a null pointer, here and for the sources below, so the record
    // shows that there is none.
    applet.code = code.empty() ? nullptr : code.c_str();
    applet.codeBase = codeBase.empty() ? nullptr : codeBase.c_str();
    record = &applet;
  } else if (kind == html_object::kMarquee) {
    Place(marquee, alignment, width, height);
    FillMarquee(host_, frame, marquee, text);
    record = &marquee;
  } else {
    if (ObjectSource(frame, kind, f, width, height, source) != 1) return 0;
    const char16_t* sourceText = source.empty() ? nullptr : source.c_str();
    if (kind == html_object::kPlugIn) {
      Place(plugIn, alignment, width, height);
      plugIn.source = sourceText;
      record = &plugIn;
    } else {
      Place(image, alignment, width, height);
      // Movies and audio-video objects use movieSource. An animation is a GIF and goes into source
      // like a picture.
      const bool movie = kind == html_object::kMovie || kind == html_object::kAudioVideo;
      (movie ? image.movieSource : image.source) = sourceText;
      // Endless looping is set for movies only; an audio-video object keeps the record's default.
      if (kind == html_object::kMovie) image.loop = kLoopForEver;
    }
  }

  HtmlLibraryCalls& calls = conversion_->Calls();
  const std::intptr_t engine = conversion_->Engine();
  if (calls.Call("HteAddSolid", {engine, position, type, Word(record)}) == 0) return 0;
  // The engine answers nothing here.
  if (side != kNoSide) static_cast<void>(calls.Call("HteIndependentSolid", {engine, position, type, side}));
  // Comes after the calls that hand over the solid, as it lets go of the tag data belonging to the
  // record.
  static_cast<void>(calls.Call("HteFreeTagData", {type, Word(record), 1}));  // the strings stay ours
  // Only image solids can carry a map; on a plug-in, applet or marquee it is passed over silently.
  if (!f.map.empty() && record == &image && SetClickableMap(frame, f, position) != 1) return 0;
  if (!f.hasLink) return 1;
  std::u16string address = f.linkAddress, converted;
  // An address that does not convert is used as it stands, so the link is not lost.
  if (ConvertHtmlLink(address, converted) == 1) address = converted;
  // The end is inclusive, so the link covers the whole placeholder: a placeholder of length 4 at
  // position 20 would be linked from 20 to 23.
  const std::int32_t last = position + kHtmlPlaceholderLength - 1;
  // Empty parts go as 0 and not as an empty string, so a link with only a sub-address is still
  // passed on. An answer of 0 from the engine makes the whole object fail, although its solid has
  // been added.
  return calls.Call("HteSetHyperLink", {engine, position, last, address.empty() ? 0 : Word(address.c_str()),
                                        f.linkSubAddress.empty() ? 0 : Word(f.linkSubAddress.c_str())}) != 0
             ? 1
             : 0;
}

}  // namespace mavo::ovmavo
