// The tag list control over the SGML library's parser access with a DTD of
// its own: the texts to insert, the enabled tags, the keys typed, the
// required attributes and the SGML drag item, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/memory/global_block.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_image.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "sgml-lists/lists/tag_list_control.h"

namespace mavo::tagls {
namespace {

using platform::HWND;

constexpr char16_t kListDtd[] =
    u"<!ELEMENT book - - (title, (abc|xyz|p)+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT abc - - (#PCDATA)>\n"
    u"<!ELEMENT xyz - - (#PCDATA)>\n"
    u"<!ELEMENT p - O EMPTY>\n"
    u"<!ATTLIST abc id CDATA #IMPLIED lang CDATA #IMPLIED>\n"
    u"<!ATTLIST xyz role CDATA #REQUIRED>\n"
    u"<!ENTITY amp \"&#38;\">\n"
    u"<!ENTITY x \"ex\">\n";

class EventLog final : public platform::IControlSite {
 public:
  void FireControlEvent(std::int32_t id, const std::vector<platform::DispValue>&) override { events.push_back(id); }
  std::vector<std::int32_t> events;
};

class TagListControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), platform::S_OK);
    platform::IUnknown* unknown = nullptr;
    ASSERT_EQ(platform::CreateObject("OV.SGMLLibrary", ovmavo::ISGMLLibrary::kIid, reinterpret_cast<void**>(&unknown)),
              platform::S_OK);
    library_ = static_cast<ovmavo::ISGMLLibrary*>(unknown);
    parser_ = library_->GetParserAccess();
    ASSERT_NE(parser_, nullptr);
    ASSERT_EQ(parser_->SetDTD(kListDtd, nullptr, nullptr), 0);
    static_cast<void>(platform::RegisterWindowClass("TagListTestFrame", &platform::DefWindowProc));
    platform::CreateWindowParams frame;
    frame.className = "TagListTestFrame";
    frame.style = platform::WS_VISIBLE;
    frame.rect = {0, 0, 200, 200};
    frame_ = platform::CreateWindow(frame);
    control_ = new CTagListCtrl();
    HWND window;
    ASSERT_EQ(control_->CreateControlWindow(frame_, {0, 0, 200, 200}, 1000, &window), platform::S_OK);
    control_->SetControlSite(&log_);
    ASSERT_EQ(control_->SetParserAccess(parser_), 1);
    log_.events.clear();
  }
  void TearDown() override {
    control_->SetControlSite(nullptr);
    control_->Release();
    if (platform::IsWindow(frame_)) platform::DestroyWindow(frame_);
    library_->Release();
    platform::SetKeyStateForTests(platform::VK_SHIFT, false);
    platform::SetKeyStateForTests(platform::VK_CONTROL, false);
  }
  std::vector<std::u16string> Rows(std::int32_t id) { return platform::ControlItems(control_->List(id)); }
  std::int32_t Selected(std::int32_t id) {
    return static_cast<std::int32_t>(platform::SendMessage(control_->List(id), platform::LB_GETCURSEL, 0, 0));
  }
  void Select(std::int32_t id, std::u16string_view text) {
    ASSERT_TRUE(platform::SelectControlItem(control_->List(id), -1, text)) << std::string(text.begin(), text.end());
  }
  std::int32_t ElementId(const char16_t* name) {
    platform::SgmlTagInfo info{};
    EXPECT_EQ(parser_->GetTagInfo(name, &info), 0);
    return info.tagId;
  }
  std::u16string Label() { return platform::GetWindowText(platform::GetDlgItem(control_->Window(), kTagListLabel)); }

  ovmavo::ISGMLLibrary* library_ = nullptr;
  ovmavo::ISGMLParserAccess* parser_ = nullptr;
  HWND frame_;
  CTagListCtrl* control_ = nullptr;
  EventLog log_;
};

// The lists hold the DTD's elements and entities, the first rows selected;
// Mode 3 writes an entity as its reference; Mode 2 an element without
// values that is not EMPTY as its start tag with its end tag, an EMPTY one
// as its start tag only.
TEST_F(TagListControlTest, TheInsertTextsAreTheTagsAndTheReference) {
  EXPECT_EQ(Rows(kElementList), (std::vector<std::u16string>{u"abc", u"book", u"p", u"title", u"xyz"}));
  EXPECT_EQ(Rows(kEntityList), (std::vector<std::u16string>{u"amp", u"x"}));
  EXPECT_EQ(control_->SelectedName(), u"abc");
  EXPECT_EQ(Rows(kAttributeList), (std::vector<std::u16string>{u"id", u"lang"}));
  EXPECT_EQ(control_->InsertText(u"title"), u"<title></title>");
  EXPECT_EQ(control_->InsertText(u"p"), u"<p>");
  EXPECT_EQ(control_->InsertText(u"nothere"), u"");
  control_->SetMode(3);
  EXPECT_EQ(control_->InsertText(u"x"), u"&x;");
  EXPECT_EQ(control_->SelectedName(), u"amp");
  control_->SetMode(1);
  EXPECT_EQ(control_->InsertText(u"title"), u"");
  EXPECT_EQ(control_->SelectedName(), u"");
}

// A value holding a double quote before any apostrophe goes between
// apostrophes, in the attribute text and in the insert text alike; a
// value-less specified attribute is its name alone in the tag.
TEST_F(TagListControlTest, AValueWithADoubleQuoteGoesBetweenApostrophes) {
  const std::int32_t abc = ElementId(u"abc");
  control_->Values()->SetValues(abc, {{1, 1, u"say \"hi\""}, {2, 1, u"it's"}});
  EXPECT_EQ(control_->InsertAttribute(u"abc"), u"id='say \"hi\"' lang=\"it's\"");
  EXPECT_EQ(control_->InsertText(u"abc"), u"<abc id='say \"hi\"' lang=\"it's\"></abc>");
  control_->Values()->SetValues(abc, {{2, 1, u""}, {1, 0, u"x"}});
  EXPECT_EQ(control_->InsertText(u"abc"), u"<abc lang></abc>");
  EXPECT_EQ(control_->InsertAttribute(u"abc"), u"lang=\"\"");
}

// The same names twice change nothing and fire nothing; new names mark
// their rows and refresh the attributes (SelChanged); with the filter on
// only the enabled rows stay, and an empty text empties the lists silently.
TEST_F(TagListControlTest, EnabledTagsMarkTheirRowsOnce) {
  const auto marked = [this] {
    std::vector<std::u16string> out;
    HWND list = control_->List(kElementList);
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(Rows(kElementList).size()); ++row) {
      if (platform::SendMessage(list, platform::LB_GETITEMDATA, static_cast<platform::WPARAM>(row), 0) & kRowEnabled) {
        out.push_back(Rows(kElementList)[static_cast<std::size_t>(row)]);
      }
    }
    return out;
  };
  EXPECT_TRUE(control_->SetEnableTags(u"TITLE xyz", 2));
  EXPECT_EQ(marked(), (std::vector<std::u16string>{u"title", u"xyz"}));
  EXPECT_EQ(log_.events, std::vector<std::int32_t>{kTagEventSelChanged});
  log_.events.clear();
  EXPECT_TRUE(control_->SetEnableTags(u"title XYZ", 2));
  EXPECT_TRUE(log_.events.empty());
  EXPECT_TRUE(control_->SetEnableTags(u"p", 1));
  EXPECT_EQ(marked(), std::vector<std::u16string>{u"p"});
  // the filter button pressed: only the enabled rows
  ASSERT_TRUE(platform::ClickControl(platform::GetDlgItem(control_->Window(), kFilterButton)));
  EXPECT_EQ(Rows(kElementList), std::vector<std::u16string>{u"p"});
  log_.events.clear();
  EXPECT_TRUE(control_->SetEnableTags(u"", 0));
  EXPECT_TRUE(Rows(kElementList).empty());
  EXPECT_TRUE(Rows(kAttributeList).empty());
  EXPECT_TRUE(log_.events.empty());
}

// Typed a, b, x with only "ABC" beginning with AB: that row is selected and
// the label shows a blank and ABX; Backspace takes one back, Shift+Backspace
// empties; Control+A is ignored without an event.
TEST_F(TagListControlTest, TypedKeysFindARowAndShowInTheLabel) {
  Select(kElementList, u"title");
  for (char16_t c : std::u16string(u"abx")) control_->KeyStroke(c);
  EXPECT_EQ(control_->SelectedName(), u"abc");
  EXPECT_EQ(Label(), u" ABX");
  EXPECT_EQ(control_->KeyStrokes(), u"ABX");
  control_->KeyStroke(8);
  EXPECT_EQ(control_->KeyStrokes(), u"AB");
  platform::SetKeyStateForTests(platform::VK_CONTROL, true);
  log_.events.clear();
  control_->KeyStroke(u'a');
  EXPECT_TRUE(log_.events.empty());
  EXPECT_EQ(control_->KeyStrokes(), u"AB");
  platform::SetKeyStateForTests(platform::VK_CONTROL, false);
  platform::SetKeyStateForTests(platform::VK_SHIFT, true);
  control_->KeyStroke(8);
  platform::SetKeyStateForTests(platform::VK_SHIFT, false);
  EXPECT_EQ(control_->KeyStrokes(), u"");
  EXPECT_EQ(Label(), u"");
  EXPECT_EQ(log_.events.back(), kTagEventKeyStrokeChanged);
  // typed on the list itself, as characters
  static_cast<void>(platform::SendMessage(control_->List(kElementList), platform::WM_CHAR, u'x', 0));
  EXPECT_EQ(control_->SelectedName(), u"xyz");
}

// An element whose required attribute has no specified value is not
// insertable; nor is any row without a selection.
TEST_F(TagListControlTest, ARequiredAttributeWithoutAValueIsNotInsertable) {
  Select(kElementList, u"xyz");
  EXPECT_FALSE(control_->IsInsertable(-1));
  control_->Values()->SetValues(ElementId(u"xyz"), {{1, 1, u"r"}});
  EXPECT_TRUE(control_->IsInsertable(-1));
  static_cast<void>(platform::SendMessage(control_->List(kElementList), platform::LB_SETCURSEL, static_cast<platform::WPARAM>(-1), 0));
  EXPECT_FALSE(control_->IsInsertable(-1));
  EXPECT_TRUE(control_->IsInsertable(0));  // abc
}

std::vector<std::uint8_t> StreamBytes(const std::shared_ptr<platform::Storage>& item, const char16_t* name) {
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(item->OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream), platform::S_OK);
  std::vector<std::uint8_t> bytes;
  if (stream) {
    EXPECT_EQ(platform::ReadWholeStream(*stream, platform::kLongestStreamRead, bytes), platform::S_OK);
  }
  return bytes;
}

// The drag item: "item" holds the name, a zero unit and the attribute text
// (n UTF-16 units, no terminator), "kind" 1; an entity's name alone, kind 2.
TEST_F(TagListControlTest, TheDragItemHoldsTheNameAndTheAttributeText) {
  struct Case {
    std::int16_t mode;
    const char16_t* row;
    std::vector<std::uint8_t> item;
    std::uint8_t kind;
  };
  control_->Values()->SetValues(ElementId(u"abc"), {{1, 1, u"x1"}, {2, 1, u"日本"}});
  const std::vector<std::uint8_t> abc = {'a', 0, 'b', 0, 'c', 0, 0, 0, 'i', 0, 'd', 0, '=', 0, '"', 0, 'x', 0, '1', 0, '"', 0,
                                         ' ', 0, 'l', 0, 'a', 0, 'n', 0, 'g', 0, '=', 0, '"', 0, 0xE5, 0x65, 0x2C, 0x67, '"', 0};
  const Case cases[] = {
      {2, u"p", {'p', 0, 0, 0}, 1},
      {2, u"abc", abc, 1},
      {3, u"amp", {'a', 0, 'm', 0, 'p', 0}, 2},
  };
  for (const Case& c : cases) {
    control_->SetMode(c.mode);
    Select(c.mode == 3 ? kEntityList : kElementList, c.row);
    const std::shared_ptr<platform::Storage> item = control_->MakeDragItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(StreamBytes(item, kItemStream), c.item) << std::string(c.row, c.row + 1);
    EXPECT_EQ(StreamBytes(item, kKindStream), (std::vector<std::uint8_t>{c.kind, 0, 0, 0}));
  }
  control_->SetMode(1);
  EXPECT_EQ(control_->MakeDragItem(), nullptr);
}

// Control+C puts the row's insert text (in the code page, with its zero)
// and the drag item on the clipboard.
TEST_F(TagListControlTest, CopyOffersTheTextAndTheDragItem) {
  Select(kElementList, u"title");
  ASSERT_TRUE(control_->Copy());
  platform::IDataObject* data = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&data), platform::S_OK);
  platform::FormatEtc text;
  text.format = platform::CF_TEXT;
  text.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium medium;
  ASSERT_EQ(data->GetData(text, &medium), platform::S_OK);
  const std::string expected = "<title></title>";
  EXPECT_EQ(medium.global, std::vector<std::uint8_t>(expected.c_str(), expected.c_str() + expected.size() + 1));
  platform::FormatEtc stored;
  stored.format = platform::RegisterClipboardFormat(kSgmlItemFormat);
  stored.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium storage;
  ASSERT_EQ(data->GetData(stored, &storage), platform::S_OK);
  EXPECT_EQ(StreamBytes(storage.storage, kItemStream), (std::vector<std::uint8_t>{'t', 0, 'i', 0, 't', 0, 'l', 0, 'e', 0, 0, 0}));
  data->Release();
  static_cast<void>(platform::OleSetClipboard(nullptr));
}

// Rows more than 11 pixels high draw their pictures left of the text (the
// element's and the entity's 20 x 10 cells from x 1); lower rows draw the
// text alone. Read from the list's drawn image, on its second (unselected)
// row, left of the text's column.
TEST_F(TagListControlTest, RowsOfElevenPixelsOrLessDrawNoPictures) {
  struct Case {
    std::int32_t list;
    std::int16_t mode;
    std::int32_t height;
    bool pictures;
  };
  const Case cases[] = {
      {kElementList, 2, 16, true}, {kElementList, 2, 12, true}, {kElementList, 2, 11, false}, {kElementList, 2, 8, false},
      {kEntityList, 3, 16, true},  {kEntityList, 3, 12, true},  {kEntityList, 3, 11, false},  {kEntityList, 3, 9, false},
  };
  const platform::COLORREF window = platform::GetSysColor(platform::COLOR_WINDOW);
  for (const Case& c : cases) {
    control_->SetMode(c.mode);
    const HWND list = control_->List(c.list);
    ASSERT_EQ(platform::SendMessage(list, platform::LB_SETITEMHEIGHT, 0, c.height), 0);
    ASSERT_TRUE(platform::InvalidateRect(list, nullptr, true));
    ASSERT_TRUE(platform::UpdateWindow(list));
    std::int32_t inked = 0;
    std::int32_t text = 0;
    for (std::int32_t y = c.height; y < 2 * c.height; ++y) {
      for (std::int32_t x = 0; x < 60; ++x) {
        platform::COLORREF colour = 0;
        ASSERT_TRUE(platform::GetWindowPixel(list, {x, y}, colour)) << x << "," << y;
        if (colour == window) continue;
        ++(x < 23 ? inked : text);
      }
    }
    EXPECT_EQ(inked > 0, c.pictures) << c.list << " at " << c.height << ": " << inked;
    EXPECT_GT(text, 0) << c.list << " at " << c.height;
  }
}

}  // namespace
}  // namespace mavo::tagls
