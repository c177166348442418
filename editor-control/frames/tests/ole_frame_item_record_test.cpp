// The record an embedded-object frame's item keeps in the document's item
// list, its sizes inside the frame, and what it answers a hosted control.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {

// A container whose items are frame items, each with its icon presentation.
class FrameItemDoc final : public COvClientDoc {
 public:
  using COvClientDoc::COvClientDoc;
  // unique_ptr return types are not covariant, so this override has to hand back the base pointer.
  // MakeItem does the building and keeps the derived type, which lets the tests reach frame
  // members without a cast.
  std::unique_ptr<COvClientItem> CreateItem() override { return MakeItem(); }
  std::unique_ptr<COelFrameInfo> MakeItem() {
    auto item = std::make_unique<COelFrameInfo>(this);
    // An item constructed directly has no icon presentation. Attaching one here is what lets the
    // tests dereference GetIconPresentation() without a null check.
    item->SetIconPresentation(std::make_unique<IconPresentation>());
    return item;
  }
};

class PaperOwner final : public IClientItemOwner {
 public:
  bool SuppressesNotifications() const override { return false; }
  bool HasWindow() const override { return false; }
  void RepaintWindow() override {}
  void MarkChanged() override {}
  // The colour is written only when there is a pane. A false return leaves the argument alone, and
  // the item then has to take its back colour from OwnerAmbient.
  bool PanePaperColor(std::uint32_t& color) const override {
    if (!pane) return false;
    color = paper;
    return true;
  }
  // The answers differ on purpose from what the item should give: -701 is another colour than
  // paper, -710 is an integer where a boolean is expected, and -708 has a bit set above its low 16
  // bits. An id not listed returns false with value untouched.
  bool OwnerAmbient(std::int32_t id, platform::DispValue& value) override {
    if (id == -701) value = std::int32_t{0x00ABCDEF};
    else if (id == -710) value = std::int32_t{1};
    else if (id == -708) value = std::int32_t{0x10002};
    else return false;
    return true;
  }
  bool pane = true;
  std::uint32_t paper = 0x00F0E0D0;
};

// The record as the file keeps it, put together field by field.
struct RecordFields {
  std::uint32_t version = 256;
  std::uint32_t type = 2;
  std::uint32_t number = 1;
  std::uint16_t moniker = 0;
  std::int32_t extentWidth = 4000;
  std::int32_t extentHeight = 2500;
  std::uint32_t format = 3;
  std::uint32_t aspect = 1;
  std::int32_t index = -1;
  std::uint32_t tymed = 32;
  std::optional<std::u16string> progId = u"Mavo.TestObject.1";
  std::int32_t frameIndex = 2;
  std::int32_t presentationWidth = 4000;
  std::int32_t presentationHeight = 2500;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::uint32_t asIcon = 0;
  std::int32_t iconIndex = 0;
  std::optional<std::u16string> iconFile;
  std::optional<std::u16string> iconLabel;
  std::uint32_t automatic = 1;
  std::uint32_t locked = 0;
  std::uint32_t turned = 0;
};

// The count is in bytes and includes the terminating zero: "Some.Class.2" has 12 characters and
// gives 2 * 13 = 26. An absent string is a bare count of 0, whereas an empty one would be a count
// of 2 followed by the zero.
void PutString(platform::LeWriter& w, const std::optional<std::u16string>& text) {
  if (!text) return w.U32(0);
  w.U32(static_cast<std::uint32_t>(2 * (text->size() + 1)));
  for (char16_t c : *text) w.U16(c);
  w.U16(0);
}

// This builds the expected bytes without using the item's own writer, so an error in that writer
// cannot hide in both sides of a comparison. The order of the calls is the file layout. With the
// three strings absent it comes to 94 bytes of fields plus 32 closing zeros, 126 in all.
std::vector<std::uint8_t> Record(const RecordFields& f) {
  std::vector<std::uint8_t> out;
  platform::LeWriter w(out);
  w.U32(f.version);
  w.U32(f.type);
  w.U32(f.number);
  // The only 16-bit field before the ProgID. It puts everything after it on offsets that are not
  // multiples of four: the extent at 14, the format at 22 and the ProgID count at 42.
  w.U16(f.moniker);
  w.I32(f.extentWidth);
  w.I32(f.extentHeight);
  w.U32(f.format);
  w.U32(0);
  w.U32(f.aspect);
  w.I32(f.index);
  w.U32(f.tymed);
  PutString(w, f.progId);
  w.I32(f.frameIndex);
  w.I32(f.presentationWidth);
  w.I32(f.presentationHeight);
  w.I32(f.offsetX);
  w.I32(f.offsetY);
  w.U32(f.asIcon);
  w.I32(f.iconIndex);
  PutString(w, f.iconFile);
  PutString(w, f.iconLabel);
  w.U32(f.automatic);
  w.U32(f.locked);
  w.U32(f.turned);
  w.Bytes(std::vector<std::uint8_t>(32, 0));
  return out;
}

class OleFrameItemRecordTest : public ::testing::Test {
 protected:
  // Reads one record into a fresh item that is not in the document's list. The check on Left()
  // shows that the reader took the whole record, closing zeros included. It is an EXPECT because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  std::unique_ptr<COelFrameInfo> Read(const std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
    platform::LeReader reader(bytes);
    item->ReadItemRecord(reader, true);
    EXPECT_EQ(reader.Left(), 0u);
    return item;
  }
  std::vector<std::uint8_t> Write(const COelFrameInfo& item) {
    std::vector<std::uint8_t> out;
    item.WriteItemRecord(out);
    return out;
  }
  FrameItemDoc doc_;
};

// Fields are set directly on the item and compared with a record put together by hand. Every case
// stores the same index, file position and flags, so only the icon strings and the as-icon field
// may differ between cases.
TEST_F(OleFrameItemRecordTest, TheRecordIsWrittenByteForByteWithTheIconOnlyWhenShownAsIconWithBothStrings) {
  struct Case {
    const char* what;
    bool asIcon;
    std::optional<std::u16string> file;
    std::optional<std::u16string> label;
    bool written;
  };
  const Case cases[] = {
      {"shown with both", true, u"C:\\icons.exe", u"Test", true},
      {"a label of no characters", true, u"C:\\icons.exe", u"", false},
      {"no label", true, u"C:\\icons.exe", std::nullopt, false},
      {"no file", true, std::nullopt, u"Test", false},
      {"not shown as icon", false, u"C:\\icons.exe", u"Test", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
    item->itemNumber_ = 7;
    item->type_ = ItemType::kLink;
    item->monikerAssigned_ = true;
    item->extentWidth_ = 1234;
    item->extentHeight_ = 567;
    // The item holds the number registered for the format at run time, which can differ between
    // systems. The record must hold the fixed number 25 instead, which is what f.format expects
    // below.
    item->request_.format = doc_.SnapShot32Format();
    item->request_.aspect = 4;
    item->request_.index = -1;
    item->request_.tymed = 1;
    item->SetProgId(u"Some.Class.2");
    item->SetFrameIndex(5);
    item->SetPresentationSize(1500, 700);
    // A negative offset shows that the field is written as a signed 32-bit value.
    item->SetOffsets(-20, 30);
    item->SetDisplayAsIcon(c.asIcon);
    item->GetIconPresentation()->index = 3;
    item->GetIconPresentation()->file = c.file;
    item->GetIconPresentation()->label = c.label;
    item->linkUpdate_ = 0;
    item->linkHold_ = 1;
    item->SetTurned(true);

    RecordFields f;
    f.type = 1;
    f.number = 7;
    f.moniker = 1;
    f.extentWidth = 1234;
    f.extentHeight = 567;
    f.format = 25;
    f.aspect = 4;
    f.tymed = 1;
    f.progId = u"Some.Class.2";
    f.frameIndex = 5;
    f.presentationWidth = 1500;
    f.presentationHeight = 700;
    f.offsetX = -20;
    f.offsetY = 30;
    f.asIcon = c.asIcon ? 1 : 0;
    f.iconIndex = 3;
    // The two strings are kept together or not at all. With a file but an empty label, both counts
    // are 0 and the file name is dropped as well, while the icon index 3 is still written.
    if (c.written) {
      f.iconFile = c.file;
      f.iconLabel = c.label;
    }
    f.automatic = 0;
    f.locked = 1;
    f.turned = 1;
    const std::vector<std::uint8_t> bytes = Write(*item);
    EXPECT_EQ(bytes, Record(f));
    // The ProgID's count sits at 42 and counts its terminating zero.
    EXPECT_EQ(platform::GetLe32(&bytes[42]), 26u);
    // Offset 22 is the format: 12 bytes for version, type and number, 2 for the moniker flag and 8
    // for the extent.
    EXPECT_EQ(platform::GetLe32(&bytes[22]), 25u);
  }
  // Without a ProgID the count is 0 and the frame part follows at once.
  std::unique_ptr<COelFrameInfo> bare = doc_.MakeItem();
  const std::vector<std::uint8_t> bytes = Write(*bare);
  // An item with no strings gives the shortest record there can be, so its length has to agree
  // with the constant for the smallest one.
  ASSERT_EQ(bytes.size(), kSmallestEmbedItemRecord);
  EXPECT_EQ(platform::GetLe32(&bytes[42]), 0u);
  EXPECT_EQ(platform::GetLe32(&bytes[46]), 0xFFFFFFFFu);  // no frame
  // Offset 50 is the presentation width, straight after the frame index. A new item starts at 300.
  EXPECT_EQ(platform::GetLe32(&bytes[50]), 300u);
}

// Stored format numbers 23 and 25 are translated on reading to the numbers registered at run time,
// and other numbers such as 3 pass through unchanged.
TEST_F(OleFrameItemRecordTest, ARecordReadBackGivesTheItemItsFieldsAndTheSnapShotFormatsTheirRegisteredNumbers) {
  struct Case {
    std::uint32_t stored;
    std::uint16_t format;
  };
  const Case cases[] = {{23, doc_.SnapShotFormat()}, {25, doc_.SnapShot32Format()}, {3, 3}};
  // If the registered number happened to be 25, the case would pass even without a translation, so
  // the test stops here rather than prove nothing.
  ASSERT_NE(doc_.SnapShot32Format(), 25);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    RecordFields f;
    f.format = c.stored;
    f.aspect = 4;
    f.asIcon = 1;
    f.iconIndex = 12;
    f.iconFile = u"C:\\PROGMAN.EXE";
    f.iconLabel = u"ラベル";
    f.presentationWidth = 111;
    f.presentationHeight = 222;
    f.offsetX = 5;
    f.offsetY = -6;
    f.automatic = 0;
    f.locked = 1;
    f.turned = 1;
    std::unique_ptr<COelFrameInfo> item = Read(Record(f));
    EXPECT_EQ(item->request_.format, c.format);
    EXPECT_EQ(item->request_.aspect, 4u);
    // The stored aspect goes to two places, the format request and the aspect used for drawing,
    // and both must agree after a load.
    EXPECT_EQ(item->drawAspect_, 4u);
    EXPECT_EQ(item->ProgId(), std::optional<std::u16string>(u"Mavo.TestObject.1"));
    EXPECT_EQ(item->FrameIndex(), 2);
    EXPECT_EQ(item->PresentationWidth(), 111);
    EXPECT_EQ(item->PresentationHeight(), 222);
    EXPECT_EQ(item->OffsetX(), 5);
    EXPECT_EQ(item->OffsetY(), -6);
    EXPECT_TRUE(item->DisplayAsIcon());
    EXPECT_EQ(item->GetIconPresentation()->index, 12);
    EXPECT_EQ(item->GetIconPresentation()->file, std::optional<std::u16string>(u"C:\\PROGMAN.EXE"));
    EXPECT_EQ(item->GetIconPresentation()->label, std::optional<std::u16string>(u"ラベル"));
    EXPECT_EQ(item->linkUpdate_, 0u);
    EXPECT_EQ(item->linkHold_, 1u);
    EXPECT_TRUE(item->IsTurned());
    // A load marks the sizes as coming from the file and leaves the item unchanged. Otherwise
    // opening a document would already count as an edit.
    EXPECT_TRUE(item->SizesFromFile());
    EXPECT_FALSE(item->changed_);
    // The data size comes from the stored extent, 4000 x 2500, and not from the presentation size
    // of 111 x 222.
    EXPECT_EQ(item->DataWidth(), 4000);
    EXPECT_EQ(item->DataHeight(), 2500);
    // Written again, the record is the one read.
    EXPECT_EQ(Write(*item), Record(f));
  }
}

// The object type a stored record carries is answered as the macro's
// OLEType: a type no object has is "other", and is written back as read.
TEST_F(OleFrameItemRecordTest, TheStoredObjectTypeIsLinkedEmbeddedStaticOrOther) {
  // The answer is 16 bits wide and the stored type 32. 4 and 0xFFFFFFFF are both answered as 0,
  // yet the raw value has to survive in the item, or saving a document would alter records it does
  // not understand.
  const struct {
    std::uint32_t stored;
    std::int16_t answered;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}, {4, 0}, {0xFFFFFFFF, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    RecordFields f;
    f.type = c.stored;
    std::unique_ptr<COelFrameInfo> item = Read(Record(f));
    EXPECT_EQ(item->GetObjectType(), c.answered);
    EXPECT_EQ(Write(*item), Record(f));
  }
}

TEST_F(OleFrameItemRecordTest, AUsedItemNumberGetsANewOneWhileTheStoredNumberStaysTheFiles) {
  COvClientItem* first = doc_.AddItem(doc_.MakeItem());
  // Takes number 1, so that the record read into the second item collides with it.
  first->itemNumber_ = 1;
  RecordFields f;
  f.number = 1;
  auto* second = static_cast<COelFrameInfo*>(doc_.AddItem(doc_.MakeItem()));
  const std::vector<std::uint8_t> bytes = Record(f);
  platform::LeReader reader(bytes);
  // With true the item must end up with a number unique in the document. 1 is taken, so it becomes
  // 2, and sourceNumber_ keeps the 1 by which the file knows the object.
  second->ReadItemRecord(reader, true);
  EXPECT_EQ(second->itemNumber_, 2u);
  EXPECT_EQ(second->sourceNumber_, 1u);
  // Not kept: the stored number is left alone.
  auto* third = static_cast<COelFrameInfo*>(doc_.AddItem(doc_.MakeItem()));
  f.number = 9;
  const std::vector<std::uint8_t> other = Record(f);
  platform::LeReader again(other);
  third->ReadItemRecord(again, false);
  EXPECT_EQ(third->itemNumber_, 9u);
  // With false nothing is recorded as the source number: the 9 goes into itemNumber_ as it stands
  // and sourceNumber_ stays 0.
  EXPECT_EQ(third->sourceNumber_, 0u);
}

TEST_F(OleFrameItemRecordTest, SizesFollowTheExtentOnlyAfterTheFirstNoticeAfterALoad) {
  RecordFields f;
  f.extentWidth = 0;
  f.extentHeight = 0;
  // A stored extent of zero cannot serve as a data size, so 300 x 300 is used in its place.
  EXPECT_EQ(Read(Record(f))->DataWidth(), 300);
  EXPECT_EQ(Read(Record(f))->DataHeight(), 300);

  f.extentWidth = 1000;
  f.extentHeight = 800;
  f.presentationWidth = 500;
  f.presentationHeight = 400;
  std::unique_ptr<COelFrameInfo> item = Read(Record(f));
  item->extentWidth_ = 2000;
  item->extentHeight_ = 1600;
  // While the sizes count as coming from the file, a new extent changes neither the presentation
  // nor the data size, so the layout the user saved survives the object's first report.
  item->OnExtentChanged();
  EXPECT_EQ(item->PresentationWidth(), 500);
  EXPECT_EQ(item->PresentationHeight(), 400);
  EXPECT_EQ(item->DataWidth(), 1000);
  // With the mark cleared, the same extent now scales the presentation by new over old data size:
  // 500 * 2000 / 1000 = 1000 and 400 * 1600 / 800 = 800. The data size then becomes the new
  // extent.
  item->ClearSizesFromFile();
  item->OnExtentChanged();
  EXPECT_EQ(item->PresentationWidth(), 1000);
  EXPECT_EQ(item->PresentationHeight(), 800);
  EXPECT_EQ(item->DataWidth(), 2000);
  EXPECT_EQ(item->DataHeight(), 1600);

  struct Case {
    const char* what;
    std::int32_t extentWidth, extentHeight;
    ItemState state;
    std::int32_t width, height;
  };
  // The cases run on one item in this order, each starting from what the last one left. The first
  // four must leave the data size at 2000 x 1600, because the last relies on it: 1000 * 1000 /
  // 2000 = 500 and 800 * 800 / 1600 = 400.
  const Case cases[] = {
      {"a zero side changes nothing", 0, 3200, ItemState::kLoaded, 1000, 800},
      {"an active item keeps its sizes", 4000, 3200, ItemState::kActive, 1000, 800},
      {"a UI-active item as well", 4000, 3200, ItemState::kUIActive, 1000, 800},
      {"the data size again changes nothing", 2000, 1600, ItemState::kLoaded, 1000, 800},
      {"half the data size halves", 1000, 800, ItemState::kLoaded, 500, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item->state_ = c.state;
    item->extentWidth_ = c.extentWidth;
    item->extentHeight_ = c.extentHeight;
    item->OnExtentChanged();
    EXPECT_EQ(item->PresentationWidth(), c.width);
    EXPECT_EQ(item->PresentationHeight(), c.height);
  }
  // A presentation that would pass 32 bits stays at the largest value.
  item->SetPresentationSize(0x7FFFFFF0, 10);
  // The data size is 1000 x 800 after the last case, so the width would triple past 32 bits and is
  // held at the limit. The height is scaled on its own: 10 * 1600 / 800 = 20.
  item->extentWidth_ = 3000;
  item->extentHeight_ = 1600;
  item->OnExtentChanged();
  EXPECT_EQ(item->PresentationWidth(), 0x7FFFFFFF);
  EXPECT_EQ(item->PresentationHeight(), 20);
}

TEST_F(OleFrameItemRecordTest, ABadCountFailsTheArchiveAndALongIconStringIsCutWithTheRestSkipped) {
  RecordFields f;
  const std::vector<std::uint8_t> good = Record(f);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t count;
  };
  // ProgID count at 42; the icon file's count follows the frame part.
  const std::size_t iconFileCount = 46 + 36 + 28;
  const Case cases[] = {
      {"an odd ProgID count", 42, 35},
      {"a ProgID count past the bytes left", 42, 0x7FFFFFF0},
      {"an odd icon file count", iconFileCount, 3},
      {"an icon file count past the bytes left", iconFileCount, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = good;
    // Only the count is overwritten and the rest stays valid, so the exception can come from
    // nothing else. An odd count cannot be a whole number of 16-bit characters.
    platform::PutLe32(&bad[c.at], c.count);
    std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
    platform::LeReader reader(bad);
    EXPECT_THROW(item->ReadItemRecord(reader, true), CArchiveException);
  }
  std::vector<std::uint8_t> version = good;
  platform::PutLe32(&version[0], 255);
  platform::LeReader reader(version);
  // EXPECT_THROW would check only the type of the exception; catching it by hand lets the cause be
  // checked too.
  try {
    doc_.MakeItem()->ReadItemRecord(reader, true);
    ADD_FAILURE() << "a record of another version was read";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.GetCause(), CArchiveException::kGeneric);
  }

  f.asIcon = 1;
  // The stored count is 2 * 1501 = 3002 bytes, of which 1024 characters are kept. The reader must
  // still step over the remainder, or the label and the turned flag checked below would be read
  // from the middle of the file name.
  f.iconFile = std::u16string(1500, u'f');
  f.iconLabel = u"label";
  f.turned = 1;
  std::unique_ptr<COelFrameInfo> item = Read(Record(f));
  EXPECT_EQ(item->GetIconPresentation()->file, std::optional<std::u16string>(std::u16string(1024, u'f')));
  EXPECT_EQ(item->GetIconPresentation()->label, std::optional<std::u16string>(u"label"));
  EXPECT_TRUE(item->IsTurned());
}

TEST_F(OleFrameItemRecordTest, TheBaseContainersRecordCarriesTheFramePartAfterItsOwnSixtyFourBytes) {
  std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
  item->itemNumber_ = 3;
  item->extentWidth_ = 900;
  item->extentHeight_ = 600;
  item->SetFrameIndex(4);
  item->SetPresentationSize(450, 300);
  item->SetDisplayAsIcon(true);
  item->GetIconPresentation()->file = u"a.ico";
  item->GetIconPresentation()->label = u"b";
  // Set only to show that this shorter form has no place for a ProgID: the item read back below
  // has none.
  item->SetProgId(u"Not.In.This.Form");
  std::vector<std::uint8_t> bytes;
  item->WriteClientItemRecord(bytes);
  std::vector<std::uint8_t> head;
  // The qualified call bypasses the override and gives the base class's bytes alone, to be
  // compared with the start of the full record.
  static_cast<const COvClientItem&>(*item).COvClientItem::WriteClientItemRecord(head);
  ASSERT_EQ(head.size(), kItemRecordSize);
  // After the 64 base bytes come seven 4-byte fields, the file count with 12 bytes for "a.ico",
  // the label count with 4 for "b", and 16 closing bytes: 132 in total.
  ASSERT_EQ(bytes.size(), kItemRecordSize + 7 * 4 + 4 + 12 + 4 + 4 + 3 * 4 + 4);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  EXPECT_EQ(platform::GetLe32(&bytes[64]), 4u);
  EXPECT_EQ(platform::GetLe32(&bytes[68]), 450u);
  EXPECT_EQ(platform::GetLe32(&bytes[64 + 28]), 12u);  // "a.ico" with its zero

  std::unique_ptr<COelFrameInfo> back = doc_.MakeItem();
  platform::LeReader reader(bytes);
  back->ReadClientItemRecord(reader, true);
  EXPECT_EQ(reader.Left(), 0u);
  EXPECT_EQ(back->FrameIndex(), 4);
  EXPECT_EQ(back->PresentationWidth(), 450);
  EXPECT_EQ(back->GetIconPresentation()->label, std::optional<std::u16string>(u"b"));
  EXPECT_FALSE(back->ProgId().has_value());
  EXPECT_TRUE(back->SizesFromFile());
  EXPECT_EQ(back->DataWidth(), 900);
}

TEST_F(OleFrameItemRecordTest, ThePresentationMovesSetsScalesAndSnapsToTheDataSize) {
  using R = platform::WindowRect;
  struct Case {
    const char* what;
    R before, after;
    int mode;
    std::int32_t width, height, x, y;
  };
  // Every case starts from 300 x 200. In mode 2 the first one has ratios 1.5 and 1.9 and takes 1.5
  // for both sides, giving 450 x 300. Mode 1 uses each ratio for its own side. A before rectangle
  // of no width has no ratio, so the sizes stay.
  const Case cases[] = {
      {"proportions by the smaller ratio, width", {0, 0, 100, 100}, {0, 0, 150, 190}, 2, 450, 300, 0, 0},
      {"proportions by the smaller ratio, height", {0, 0, 100, 100}, {0, 0, 300, 50}, 2, 150, 100, 0, 0},
      {"per axis", {0, 0, 100, 100}, {0, 0, 150, 50}, 1, 450, 100, 0, 0},
      {"moved sets the offsets", {0, 0, 100, 100}, {10, -5, 110, 95}, 0, 300, 200, 10, -5},
      {"an empty rectangle changes nothing", {0, 0, 0, 100}, {0, 0, 150, 190}, 2, 300, 200, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
    item->SetPresentationSize(300, 200);
    item->ChangePresentation(c.before, c.after, c.mode);
    EXPECT_EQ(item->PresentationWidth(), c.width);
    EXPECT_EQ(item->PresentationHeight(), c.height);
    EXPECT_EQ(item->OffsetX(), c.x);
    EXPECT_EQ(item->OffsetY(), c.y);
  }
  // Moving twice from the same rectangle sets, never adds.
  std::unique_ptr<COelFrameInfo> moved = doc_.MakeItem();
  moved->ChangePresentation({0, 0, 100, 100}, {10, 0, 110, 100}, 0);
  moved->ChangePresentation({0, 0, 100, 100}, {10, 0, 110, 100}, 0);
  EXPECT_EQ(moved->OffsetX(), 10);

  std::unique_ptr<COelFrameInfo> snap = doc_.MakeItem();
  snap->extentWidth_ = 1000;
  snap->extentHeight_ = 500;
  snap->ResetSizes();
  struct Snap {
    std::int32_t width, height;
    bool snapped;
  };
  // The data size is 1000 x 500 and the tolerance 30, inclusive, on each side. 970 is 30 away and
  // snaps, 969 is 31 away and does not. Both sides must be near: 1000 x 531 stays as it is
  // although its width matches exactly.
  const Snap snaps[] = {{970, 500, true}, {1030, 470, true}, {969, 500, false}, {1000, 531, false}};
  for (const Snap& s : snaps) {
    SCOPED_TRACE(s.width);
    snap->SetPresentationSize(s.width, s.height);
    EXPECT_EQ(snap->SnapPresentationSize(), s.snapped);
    EXPECT_EQ(snap->PresentationWidth(), s.snapped ? 1000 : s.width);
    EXPECT_EQ(snap->PresentationHeight(), s.snapped ? 500 : s.height);
  }
  // Without an extent the sizes start at 300 x 300 with no offset.
  snap->extentHeight_ = 0;
  snap->SetOffsets(4, 4);
  snap->ResetSizes();
  EXPECT_EQ(snap->DataWidth(), 300);
  EXPECT_EQ(snap->PresentationHeight(), 300);
  EXPECT_EQ(snap->OffsetX(), 0);
}

TEST_F(OleFrameItemRecordTest, AHostedControlGetsHatchingThePanesPaperAndNoAnswerForAnUnknownProperty) {
  // Declared before the document and the item, so it is destroyed after them. The item asks it on
  // every call, as the switch of pane further down shows.
  PaperOwner owner;
  FrameItemDoc doc(&owner);
  std::unique_ptr<COelFrameInfo> item = doc.MakeItem();
  struct Case {
    std::int32_t id;
    platform::DispValue answer;
  };
  // The pane's paper wins over the owner's own -701. The owner's integer 1 for -710 is expected as
  // a boolean, and its 0x10002 for -708 as 2, the low 16 bits. For the last three the value stays
  // empty.
  const Case cases[] = {
      {-712, true},
      {-711, false},
      {-701, std::int32_t{0x00F0E0D0}},
      {-710, true},
      {-708, std::int32_t{2}},
      {-704, std::monostate{}},
      {-999, std::monostate{}},
      {12, std::monostate{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    platform::DispValue value;
    item->GetAmbientProperty(c.id, value);
    EXPECT_EQ(value, c.answer);
  }
  // Without a pane the control's own back colour answers.
  owner.pane = false;
  platform::DispValue value;
  item->GetAmbientProperty(-701, value);
  EXPECT_EQ(value, platform::DispValue(std::int32_t{0x00ABCDEF}));
  EXPECT_EQ(item->GetAmbientDispatchId(u"ShowHatching"), -712);
  EXPECT_EQ(item->GetAmbientDispatchId(u"BackColor"), -701);
  EXPECT_EQ(item->GetAmbientDispatchId(u"Nothing"), platform::DISPID_UNKNOWN);
}

TEST_F(OleFrameItemRecordTest, IconMembersAnswerWhatIsStoredAndSayWhenTheObjectIsNotShownAsAnIcon) {
  std::unique_ptr<COelFrameInfo> item = doc_.MakeItem();
  ASSERT_TRUE(item->SetIconFile(u"a.exe"));
  ASSERT_TRUE(item->SetIconLabel(u"label"));
  // The index is cut to 16 signed bits without an error: 70000 - 65536 = 4464, and -70000 + 65536
  // = -4464.
  ASSERT_TRUE(item->SetIconIndex(70000));
  EXPECT_EQ(item->GetIconPresentation()->index, 4464);
  ASSERT_TRUE(item->SetIconIndex(-70000));
  EXPECT_EQ(item->GetIconPresentation()->index, -4464);
  std::u16string text;
  // False here does not mean there is no text: the stored name is handed out all the same, and the
  // status -143 says that the object is not shown as an icon. The index has no such second channel
  // and is answered as -1.
  EXPECT_FALSE(item->GetIconFile(text));
  EXPECT_EQ(text, u"a.exe");
  EXPECT_EQ(item->LastStatus(), -143);
  EXPECT_EQ(item->GetIconIndex(), -1);
  item->SetDisplayAsIcon(true);
  EXPECT_TRUE(item->GetIconLabel(text));
  EXPECT_EQ(text, u"label");
  EXPECT_EQ(item->LastStatus(), 1);
  EXPECT_EQ(item->GetIconIndex(), -4464);

  // Without an icon presentation nothing is given and nothing stored.
  COelFrameInfo bare(&doc_);
  bare.SetDisplayAsIcon(true);
  text = u"kept";
  EXPECT_FALSE(bare.GetIconFile(text));
  EXPECT_EQ(text, u"kept");
  EXPECT_EQ(bare.LastStatus(), -143);
  // Resets the status left by GetIconFile, so that the -143 checked next can only come from
  // SetIconLabel.
  bare.SetLastStatus(1);
  EXPECT_FALSE(bare.SetIconLabel(u"x"));
  EXPECT_EQ(bare.LastStatus(), -143);
  EXPECT_EQ(bare.GetIconIndex(), -1);
  // Presentation values from automation need the owner's frames.
  EXPECT_FALSE(item->PutPresentationValue(0, 500));
  // The document has no owner to supply frames, so the refused value must leave the default width
  // in place.
  EXPECT_EQ(item->PresentationWidth(), 300);
}

TEST(OleFrameItemStatus, EachStatusGivesItsControlError) {
  struct Case {
    std::int16_t status;
    std::int32_t error;
  };
  // Several statuses share one error, and 0 means no error is raised. That holds for success, 1,
  // but also for the failures -131, -141 and -149, which must not be turned into a general error.
  const Case cases[] = {
      {1, 0},           {-1, 0x0101000A},   {-7, 0x0101000A},   {-133, 0x0101000A}, {-145, 0x0101000A},
      {-140, 0x01011432}, {-139, 0x01011454}, {-138, 0x01011454}, {-135, 0x01011454}, {-137, 0x01011457},
      {-136, 0x01011453}, {-134, 0x01011452}, {-132, 0x0101146E}, {-130, 0x01010001}, {-131, 0},
      {-141, 0},        {-149, 0},
  };
  COvClientDoc doc;
  COelFrameInfo item(&doc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    item.SetLastStatus(c.status);
    EXPECT_EQ(item.ToControlError(), c.error);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
