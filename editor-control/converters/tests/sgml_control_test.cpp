// The document's SGML object: binding the library through the SGML property,
// the mode's status flags, and letting go of the host.

#include "editor-control/converters/tests/sgml_fixture.h"

#include "editor-control/converters/sgml_open.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {
namespace {

class SgmlControlTest : public SgmlTest {};

TEST_F(SgmlControlTest, TheLibraryReceivesTheHostItsInterfacesAskFor) {
  struct Case {
    bool full;
    const char16_t* kind;
  } cases[] = {{true, u"ISGMLHost"}, {false, u"ISGMLHostBase"}};
  for (const Case& c : cases) {
    RegisterLibrary(c.full);
    Editor e(frame_);
    MacroValue sgml = ReadSgml(e);
    ASSERT_EQ(sgml.Type(), kMacroObject) << c.full;
    EXPECT_EQ(e.Text(LibraryGet(sgml, u"HostKind")), c.kind);
    // The property answers the library's object; a second read binds nothing anew.
    MacroValue again = ReadSgml(e);
    ASSERT_EQ(again.Type(), kMacroObject);
    EXPECT_EQ(again.payload.object, sgml.payload.object);
    ASSERT_NE(Probe(e), nullptr);
    EXPECT_EQ(Probe(e)->SetHostCalls(), 1);
  }
}

TEST_F(SgmlControlTest, ALibraryThatCannotBeCreatedIsTriedAgainOnTheNextRead) {
  Editor e(frame_);
  EXPECT_EQ(ReadSgml(e).Type(), kMacroEmpty);
  EXPECT_EQ(e.Control().GetSGMLControl(), nullptr);
  RegisterLibrary(true);
  EXPECT_EQ(ReadSgml(e).Type(), kMacroObject);
  EXPECT_NE(e.Control().GetSGMLControl(), nullptr);
}

// Every mode clears the other three flags and sets its own; the document's
// mode property reads the mode's low four bits.
TEST_F(SgmlControlTest, TheModeWordSetsOneOfFourStatusFlags) {
  Editor e(frame_);
  RegisterLibrary(true);
  MacroValue sgml = ReadSgml(e);
  ASSERT_EQ(sgml.Type(), kMacroObject);
  struct Case {
    std::int16_t word;
    std::uint32_t flag;
  } cases[] = {{50, kFlagSgmlTagEditing}, {99, kFlagSgmlFixedForm}, {1, kFlagSgmlErrorMarks}, {0, kFlagSgmlNone},
               {4, kFlagSgmlErrorMarks},  {0x1F, kFlagSgmlErrorMarks}, {0x12, kFlagSgmlTagEditing}};
  for (const Case& c : cases) {
    MacroValue word;
    word.SetLong(c.word);
    ASSERT_EQ(MacroPutProperty(*sgml.payload.object, u"Mode", word), S_OK);
    for (std::uint32_t flag : {kFlagSgmlNone, kFlagSgmlTagEditing, kFlagSgmlErrorMarks, kFlagSgmlFixedForm}) {
      EXPECT_EQ(e.Control().IsStatusFlagSet(flag) != 0, flag == c.flag) << c.word << " flag " << flag;
    }
    EXPECT_EQ(LibraryGet(sgml, u"Mode").ToLong(), c.word);
    EXPECT_EQ(e.Get(u"SGMLMode").ToLong(), c.word & 0xF);
  }
}

// The library is told to drop the host before the host goes; a library that
// kept its reference meets a host that refuses everything.
TEST_F(SgmlControlTest, TheHostIsDroppedBeforeItGoesAndThenRefusesEveryCall) {
  Editor e(frame_);
  e.Type(u"abc");
  ISGMLHost& host = Host(e);
  ISGMLLibraryProbe* probe = Probe(e);
  ASSERT_NE(probe, nullptr);
  probe->AddRef();
  host.AddRef();
  e.Control().GetDocument()->ReleaseSGMLObject();
  EXPECT_EQ(probe->SetHostCalls(), 2);
  EXPECT_EQ(probe->HostGiven(), nullptr);
  EXPECT_EQ(e.Control().GetSGMLControl(), nullptr);
  EXPECT_EQ(e.Get(u"SGMLMode").ToLong(), 0);
  char16_t units[4] = {};
  std::int32_t read = 7;
  EXPECT_EQ(host.GetLastPosition(), kSgmlHostFailed);
  EXPECT_EQ(host.GetTextUnits(0, 3, units, &read), kSgmlHostRefused);
  EXPECT_EQ(read, 7);
  EXPECT_EQ(host.DeleteText(0, 1, 0), kSgmlHostRefused);
  EXPECT_EQ(host.RemoveSubElement(0, 1), kSgmlHostRefused);
  EXPECT_EQ(host.IsElementAt(0), 0);
  EXPECT_EQ(host.SetErrorMarks(), kSgmlHostFailed);
  EXPECT_EQ(host.GetSelectionCount(), kSgmlHostFailed);
  EXPECT_EQ(host.InsertElement(0, 3, u"xyz"), 0);
  EXPECT_EQ(e.MainText(), u"abc");
  host.Release();
  probe->Release();
}

TEST_F(SgmlControlTest, DroppedItemsAndForeignMessagesGoToTheLibrary) {
  Editor e(frame_);
  ASSERT_EQ(e.Control().GetSGMLControl(), nullptr);
  RegisterLibrary(true);
  ASSERT_EQ(ReadSgml(e).Type(), kMacroObject);
  CSGMLControl& sgml = *e.Control().GetSGMLControl();
  ISGMLLibraryProbe& probe = *Probe(e);
  std::shared_ptr<Storage> item;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &item), S_OK);
  probe.SetDropAnswer(19);
  EXPECT_EQ(sgml.InsertDroppedItem(4, *item), 19);
  EXPECT_EQ(probe.LastDropPosition(), 4);
  MSG msg{};
  msg.message = 0x100;
  EXPECT_FALSE(sgml.PreTranslateMessage(msg));
  probe.SetConsumesMessages(true);
  EXPECT_TRUE(sgml.PreTranslateMessage(msg));
  EXPECT_EQ(probe.OfferedCount(), 2);
}

}  // namespace
}  // namespace mavo::ovmavo
