// Objects of an HTML import: pictures, movies, plug-ins, applets and
// marquees become embedded controls in frames anchored where the object
// stood, registered for the fetch of their files; once fetched, each
// control is given its file and the frame its size (and a picture its map).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_image_map.h"
#include "editor-control/converters/html_import_items.h"
#include "editor-control/converters/html_objects.h"
#include "editor-control/converters/html_table_importer.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/converters/url_path_helper.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/makers/html_markup_reader.h"
#include "platform/makers/html_records.h"

namespace mavo::ovmavo {
namespace {

// SetUpControl looks for this element type to find where a control's frame is anchored in the
// text.
constexpr std::uint16_t kFrameAnchorElement = 48;
// Passed as the flags of InvokeHtmlControl: kPut sets a property, kCall runs a method.
constexpr std::uint16_t kPut = 4;
constexpr std::uint16_t kCall = 1;
// Without a file a picture takes this size of its own.
constexpr std::int32_t kNoFileSide = 300;
// The use types of the download list.
constexpr std::int32_t kPictureUse = 0;
// The use type is written into the bytes of an HtmlImportUse by BuildControl and decides in
// SetUpControl which members are called, so both must agree on these values.
constexpr std::int32_t kMapPictureUse = 1;
constexpr std::int32_t kPlugInUse = 2;
constexpr std::int32_t kAppletUse = 3;
// The controls' members the import sets.
constexpr std::int32_t kPictureFileMethod = 3;
constexpr std::int32_t kPictureModeMethod = 9;
constexpr std::int32_t kPictureWidthMethod = 15;
constexpr std::int32_t kPictureHeightMethod = 17;
constexpr std::int32_t kFileProperty = 1;
constexpr std::int32_t kAppletParameterProperty = 2;
// Ids belong to one control each: 3 is the file method of a picture, the record method of a
// plug-in and the amount of a marquee.
constexpr std::int32_t kPlugInRecordMethod = 3;
constexpr std::int32_t kAppletRecordMethod = 8;
constexpr std::int32_t kMovieWindowSize = 6;
constexpr std::int32_t kMarqueeBehaviour = 1;
constexpr std::int32_t kMarqueeDirection = 2;
constexpr std::int32_t kMarqueeAmount = 3;
constexpr std::int32_t kMarqueeDelay = 4;
constexpr std::int32_t kMarqueeLoop = 5;
constexpr std::int32_t kMarqueeText = 6;
constexpr std::int32_t kBackColour = -501;
constexpr std::int32_t kForeColour = -513;

// A missing attribute and an empty one both come back as an empty string, so callers only need to
// test for empty.
std::u16string AttributeOf(const platform::HtmlParsedSolid& solid, const char16_t* name) {
  auto it = solid.attributes.find(name);
  return it == solid.attributes.end() ? std::u16string() : it->second;
}

// The engine's alignment code of an ALIGN attribute; 0 none.
std::int32_t AlignmentOf(const platform::HtmlParsedSolid& solid) {
  using namespace platform::html_align;
  std::u16string v = AttributeOf(solid, u"ALIGN");
  // Only the letters A to Z are folded, which is enough for the keywords below: "AbsMiddle"
  // becomes "absmiddle" and matches kMiddle.
  for (char16_t& c : v) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  if (v == u"top" || v == u"texttop") return kTop;
  if (v == u"middle" || v == u"absmiddle") return kMiddle;
  if (v == u"bottom" || v == u"absbottom") return kBottom;
  if (v == u"baseline") return kBaseline;
  if (v == u"center") return kCentre;
  if (v == u"left") return kLeft;
  if (v == u"right") return kRight;
  return 0;
}

// An in-line frame's alignment value by the code; -1 leaves it.
std::int32_t InlineAlignment(std::int32_t code, bool inCell) {
  using namespace platform::html_align;
  // Left, right, centre and no alignment all reach the default: 1 in a cell, the same value as
  // top, and -1 outside, where BuildControl then makes no call.
  switch (code) {
    case kTop: return 1;
    case kMiddle: return 2;
    case kBottom: return 3;
    case kBaseline: return 0;
    default: return inCell ? 1 : -1;
  }
}

// The cast is not checked at run time, so item.solid must be the handle of a parsed solid and not
// of a map. A handle that is no longer found gives null, which every caller tests.
std::shared_ptr<const platform::HtmlParsedSolid> SolidOf(const HtmlImportItem& item) {
  return std::static_pointer_cast<const platform::HtmlParsedSolid>(platform::FindHtmlTagData(item.solid));
}

}  // namespace

// Looks at the unit before the position, which an insertion at the position does not move.
// BuildControl can therefore ask before its control goes in and BuildMarquee after. A result above
// 0 means the position is in a cell.
std::int32_t CHtmlConversion::CellWidthBefore(std::int32_t position) const {
  if (!text_ || position <= 0) return 0;
  return std::max(0, GetCellWidthAt(*text_, position - 1));
}

// Inserts the control, sets its frame up and leaves a use in the download list, from which
// SetUpControl finishes the work. It returns 0 only while nothing is inserted; once the control
// stands, an address that does not resolve still gives 1.
int CHtmlConversion::BuildControl(std::int32_t position, const HtmlImportItem& item, std::int32_t kind) {
  const auto solid = SolidOf(item);
  if (!solid || !host_) return 0;
  const std::u16string movie = AttributeOf(*solid, u"DYNSRC");
  std::int32_t useType = kPictureUse;
  HtmlNewControl control;
  control.position = position;
  switch (kind) {
    case html_import_item::kMapImage:
      useType = kMapPictureUse;
      control.progId = html_control::kPicture;
      break;
    case html_import_item::kPlugIn:
      useType = kPlugInUse;
      control.progId = html_control::kPlugIn;
      break;
    case html_import_item::kApplet:
      useType = kAppletUse;
      control.progId = html_control::kApplet;
      break;
    default:
      control.progId = movie.empty() ? html_control::kPicture : html_control::kMovie;
      break;
  }
  const std::int32_t alignment = AlignmentOf(*solid);
  const bool inCell = CellWidthBefore(position) > 0;
  // In a cell nothing floats and the fields keep their defaults. Outside, ALIGN=right gives a
  // floating frame with wrapKind 2 and hAlign 2, left gives 3 and 0, and centre floats with hAlign
  // 1 and the default wrapKind.
  if (!inCell) {
    using namespace platform::html_align;
    control.floating = alignment == kCentre || alignment == kLeft || alignment == kRight;
    if (alignment == kLeft) control.wrapKind = 3;
    if (alignment == kRight) control.wrapKind = 2;
    control.hAlign = static_cast<std::int16_t>(alignment == kCentre ? 1 : alignment == kRight ? 2 : 0);
  }
  std::int32_t frame = -1, naturalWidth = 0, naturalHeight = 0;
  if (host_->InsertHtmlControl(control, frame, naturalWidth, naturalHeight) != 1) return 0;
  // An in-line value means nothing for a floating frame, so those are passed over. ALIGN=middle
  // sets 2; no ALIGN outside a cell gives -1 and leaves the frame as inserted.
  if (const std::int32_t value = InlineAlignment(alignment, inCell); value >= 0 && !control.floating) {
    host_->SetHtmlFrameAlignment(frame, static_cast<std::int16_t>(value));
  }
  host_->SetHtmlFrameLink(frame, item.address, item.second);

  std::u16string source;
  bool resolved = false;
  if (kind == html_import_item::kApplet) {
    // An applet names its file by CODE and CODEBASE together, so both are resolved in one step.
    resolved = CUrlPathHelper::ResolveUrlPair(AttributeOf(*solid, u"CODE"), AttributeOf(*solid, u"CODEBASE"),
                                              baseLocation_, item.base, source) == 1;
  } else {
    // Only a kImage item is fetched by its DYNSRC. A picture with a map was given the picture
    // control above, so it keeps to SRC even when DYNSRC is present.
    const std::u16string reference = kind == html_import_item::kImage && !movie.empty() ? movie
                                                                                       : AttributeOf(*solid, u"SRC");
    resolved = !reference.empty() && CUrlPathHelper::ResolveUrl(reference, baseLocation_, item.base, source) == 1;
  }
  // Whatever a failed resolve left behind is dropped, so the frame and the download entry agree on
  // an empty source.
  if (!resolved) source.clear();
  host_->SetHtmlFrameSource(frame, source);

  // The use carries the tag-data handles, not the parsed data. They must still be found when
  // SetUpControl runs, or it returns without touching the control.
  HtmlImportUse use;
  use.type = useType;
  use.kind = kind;
  use.item = item;
  static_cast<void>(downloads_->AddImportUse(useType, use.Bytes(), frame, source, false));  // always 1
  return 1;
}

// A marquee has no file to wait for, so nothing goes to the download list: properties, link and
// size are all set here.
int CHtmlConversion::BuildMarquee(std::int32_t position, const HtmlImportItem& item) {
  const auto solid = SolidOf(item);
  if (!solid || !host_) return 0;
  HtmlNewControl control;
  control.progId = html_control::kMarquee;
  control.position = position;
  std::int32_t frame = -1, naturalWidth = 0, naturalHeight = 0;
  if (host_->InsertHtmlControl(control, frame, naturalWidth, naturalHeight) != 1) return 0;
  const std::int32_t cell = CellWidthBefore(position);
  const HtmlTextArea page{charactersPerLine_, textWidth_, textHeight_};
  std::int32_t width = 0, height = 0;
  // A marquee runs the text's width unless it says otherwise.
  ComputeObjectSize(page, cell, HtmlLengthOf(AttributeOf(*solid, u"WIDTH")), HtmlLengthOf(AttributeOf(*solid, u"HEIGHT")),
                    textWidth_, std::max(naturalHeight, 1), width, height);
  using namespace platform::html_align;
  const std::int32_t alignment = AlignmentOf(*solid);
  // A marquee stays in line. Left, right, centre, baseline and no alignment all become 0, also in
  // a cell, where InlineAlignment would give 1.
  host_->SetHtmlFrameAlignment(frame, static_cast<std::int16_t>(alignment == kTop ? 1 : alignment == kMiddle ? 2
                                                                : alignment == kBottom ? 3 : 0));
  std::u16string behaviour = AttributeOf(*solid, u"BEHAVIOR");
  std::u16string direction = AttributeOf(*solid, u"DIRECTION");
  for (std::u16string* s : {&behaviour, &direction}) {
    for (char16_t& c : *s) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
  }
  const auto put = [&](std::int32_t id, platform::DispValue value) {
    // A control that does not take one property still takes the others.
    static_cast<void>(host_->InvokeHtmlControl(frame, {}, id, kPut, {std::move(value)}));
  };
  // A missing or unknown BEHAVIOR falls to 0, and below any DIRECTION but "right" counts as -1.
  put(kMarqueeBehaviour, behaviour == u"slide" ? 1 : behaviour == u"alternate" ? 2 : 0);
  if (!solid->text.empty()) put(kMarqueeText, solid->text);
  put(kMarqueeDirection, direction == u"right" ? 1 : -1);
  put(kMarqueeDelay, platform::HtmlNumberValue(AttributeOf(*solid, u"SCROLLDELAY"), 0));
  put(kMarqueeAmount, platform::HtmlNumberValue(AttributeOf(*solid, u"SCROLLAMOUNT"), 0));
  put(kMarqueeLoop, platform::HtmlNumberValue(AttributeOf(*solid, u"LOOP"), 0));
  // The reader gives colours as 0x00BBGGRR already, as the control keeps them.
  if (const std::int32_t c = platform::HtmlColourValue(AttributeOf(*solid, u"BGCOLOR")); c != -1) put(kBackColour, c);
  if (const std::int32_t c = platform::HtmlColourValue(AttributeOf(*solid, u"COLOR")); c != -1) put(kForeColour, c);
  host_->SetHtmlFrameLink(frame, item.address, item.second);
  host_->ResizeHtmlObject(frame, width, height);
  return 1;
}

// Finishes a control that BuildControl made; local is empty when there is no file. The order
// matters: the control gets its file first, because its own extent is read next, the shown size is
// worked out from that, and the map needs both.
void CHtmlConversion::SetUpControl(std::int32_t frame, const std::vector<std::uint8_t>& bytes,
                                   const std::u16string& local) {
  HtmlImportUse use;
  if (!host_ || !use.Read(bytes)) return;
  const auto solid = SolidOf(use.item);
  if (!solid) return;
  // The movie's members are reached by name with id 0, those of the other controls by id with an
  // empty name.
  const auto call = [&](std::int32_t id, std::uint16_t flags, platform::DispValue value, std::u16string_view name = {}) {
    return host_->InvokeHtmlControl(frame, name, id, flags, {std::move(value)});
  };
  // Must choose as BuildControl did: a map picture with a DYNSRC holds the picture control and
  // would not know the movie's members.
  const bool movie = use.type == kPictureUse && !AttributeOf(*solid, u"DYNSRC").empty();
  // Each member is given what it takes; one the control refuses leaves it without.
  switch (use.type) {
    case kPictureUse:
    case kMapPictureUse:
      if (movie) {
        static_cast<void>(call(0, kPut, true, u"AutoStart"));  // as above
        static_cast<void>(call(0, kPut, 0, u"PlayCount"));  // as above
        static_cast<void>(call(0, kPut, local, u"FileName"));  // as above
        static_cast<void>(call(0, kPut, kMovieWindowSize, u"MovieWindowSize"));  // as above
      } else {
        static_cast<void>(call(kPictureFileMethod, kCall, local));  // as above
        static_cast<void>(call(kPictureModeMethod, kCall, 0));  // as above
      }
      break;
    case kPlugInUse:
      static_cast<void>(call(kFileProperty, kPut, local));  // as above
      // The control receives the tag-data handle of its parsed form as a number, not a copy of the
      // record.
      static_cast<void>(call(kPlugInRecordMethod, kCall, static_cast<std::int32_t>(use.item.solid)));  // as above
      break;
    case kAppletUse:
      static_cast<void>(call(kFileProperty, kPut, local));  // as above
      if (!solid->text.empty()) static_cast<void>(call(kAppletParameterProperty, kPut, solid->text));  // as above
      static_cast<void>(call(kAppletRecordMethod, kCall, static_cast<std::int32_t>(use.item.solid)));  // as above
      break;
    default:
      return;
  }

  std::int32_t naturalWidth = kNoFileSide, naturalHeight = kNoFileSide;
  // The control is asked for its extent only when it has a file. If either side is unusable both
  // are replaced, so 200 by 0 becomes 300 by 300 and not 200 by 300.
  if (!local.empty() && (!host_->HtmlObjectExtent(frame, naturalWidth, naturalHeight) || naturalWidth <= 0 ||
                         naturalHeight <= 0)) {
    naturalWidth = naturalHeight = kNoFileSide;
  }
  // The anchor stands where the object stood; its cell, if any, limits it.
  std::int32_t cell = 0;
  if (text_) {
    const CTextElements elements(text_);
    // The use keeps no text position, so the anchor is searched for by its frame number. Stepping
    // at least 1 keeps the loop moving past an element of length 0. If no anchor matches, cell
    // stays 0 and the page alone limits the size.
    for (std::int32_t at = 0; elements.FindElementOfType(at, -1, kFrameAnchorElement);
         at += std::max<std::int32_t>(elements.GetElementLength(at), 1)) {
      if (elements.ReadElementId(at) == frame) {
        cell = CellWidthBefore(at);
        break;
      }
    }
  }
  const HtmlTextArea page{charactersPerLine_, textWidth_, textHeight_};
  const HtmlLength width = HtmlLengthOf(AttributeOf(*solid, u"WIDTH"));
  const HtmlLength height = HtmlLengthOf(AttributeOf(*solid, u"HEIGHT"));
  std::int32_t w = 0, h = 0;
  ComputeObjectSize(page, cell, width, height, naturalWidth, naturalHeight, w, h);
  // With no file the picture has no size to show, so it is told the computed one before its frame
  // is resized.
  if (use.type == kPictureUse && !movie && local.empty()) {
    static_cast<void>(call(kPictureWidthMethod, kCall, w));  // a control that refuses keeps its own size
    static_cast<void>(call(kPictureHeightMethod, kCall, h));  // as above
  }
  host_->ResizeHtmlObject(frame, w, h);
  if (use.type != kMapPictureUse || use.item.map == 0) return;

  // As in SolidOf the cast is unchecked: item.map must be the handle of a list of areas.
  const auto areas = std::static_pointer_cast<const std::vector<platform::HtmlParsedArea>>(
      platform::FindHtmlTagData(use.item.map));
  if (!areas) return;
  // One leading '#' goes, so "#nav" looks for the map "nav"; a value such as "page#nav" is kept
  // whole.
  std::u16string name = AttributeOf(*solid, u"USEMAP");
  if (!name.empty() && name.front() == u'#') name.erase(0, 1);
  HtmlImageMapData data;
  if (MakeImportMapData(name, *areas, data) != 1) return;
  // Every area's address as the document's base location resolves it.
  for (std::size_t i = 0; i < data.AreaCount(); ++i) {
    std::u16string resolved;
    // Addresses resolve against the base of the map, which can differ from that of the picture.
    // One that does not resolve stays as it was read.
    if (data.Area(i).address &&
        CUrlPathHelper::ResolveUrl(data.Area(i).address, baseLocation_, use.item.mapBase, resolved) == 1) {
      data.ReplaceAddress(i, std::move(resolved));
    }
  }
  std::int32_t shownWidth = 0, shownHeight = 0;
  // The areas' numbers refer to the size the HTML asked for, not to the fitted w and h. With
  // WIDTH=1000 on a narrower page the frame shrinks, but an area edge at 500 must still fall in
  // the middle.
  ComputeMapImageSize(page, cell, width, height, naturalWidth, naturalHeight, shownWidth, shownHeight);
  std::vector<std::uint8_t> block;
  // A map that does not read leaves the picture without one.
  if (ImportClickableMap(data.Holder(), block, naturalWidth, naturalHeight, shownWidth, shownHeight,
                         HtmlPixelsToHundredths) == 1) {
    host_->SetHtmlFrameMap(frame, block);
  }
}

}  // namespace mavo::ovmavo
