/*
 * Checks a table of file names kept as a tree under a root entry with id 0. The fixture takes the
 * table from a document model and gives it the document's name; the tests then add entries by
 * parent id, and each parent's count of children decides whether it may be removed. Changes go to
 * the owner's undo log, which the tests cut into steps with EndStep so that one Undo takes back
 * one change. Saved streams are compared with byte images built by hand, and damaged images are
 * loaded for their result codes.
 */
#include "editor-control/textstore/tables/grouping_file_name_table.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/tests/model_owner.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

constexpr char16_t kDocument[] = u"/docs/main.jvw";

class GroupingTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    table = owner.model.GetGroupingFileNames(1);
    ASSERT_NE(table, nullptr);
    // The folder of this name is what saving strips and loading puts back: /docs/a.txt is written
    // as a.txt. It has to be set before names are added, since AddName also refuses the document's
    // own name.
    table->SetDocumentFileName(kDocument);
  }
  // Reports a refusal with EXPECT because a gtest ASSERT cannot stand in a function that returns a
  // value, so the test goes on after a failure. The message narrows each UTF-16 unit to a char,
  // which suits the ASCII names used here.
  std::uint16_t Add(std::u16string_view name, std::uint16_t parent = 0) {
    std::uint16_t id = 0xFFFF;
    EXPECT_TRUE(table->AddName(name, parent, id)) << std::string(name.begin(), name.end());
    return id;
  }
  // Gives a visible text for an id without a name, so that a comparison fails with a readable
  // message.
  std::u16string NameOf(std::uint16_t id) {
    std::u16string s;
    return table->GetName(id, s) ? s : u"<none>";
  }
  // Dereferences the result of Find unchecked: the id must be in the table.
  std::uint16_t ReferencesOf(std::uint16_t id) { return table->Find(id)->references; }

  testing::ModelOwner owner;
  CGroupingFileNameTable* table = nullptr;
};

TEST(GroupingFileNameTable, RefusesToStartWithoutAControl) {
  CGroupingFileNameTable t;
  EXPECT_FALSE(t.Init(nullptr));
}

TEST_F(GroupingTest, NamesGetFreeIdsUnderExistingParents) {
  EXPECT_EQ(Add(u"/docs/a.txt"), 1);
  EXPECT_EQ(Add(u"/docs/sub/b.txt", 1), 2);
  // A parent counts its direct children alone: the name added under 1 raises the count of 1 and
  // leaves the root's at 1.
  EXPECT_EQ(ReferencesOf(0), 1);
  EXPECT_EQ(ReferencesOf(1), 1);
  EXPECT_EQ(table->Find(2)->parent, 1);
  EXPECT_EQ(NameOf(2), u"/docs/sub/b.txt");
  std::u16string part;
  EXPECT_EQ(table->GetFileName(2, part), 1);
  EXPECT_EQ(part, u"b.txt");
  EXPECT_EQ(table->GetFileName(0, part), 0);
  EXPECT_EQ(table->GetFileName(9, part), 0);
  EXPECT_FALSE(table->GetName(0, part));

  struct Refusal {
    const char* why;
    std::u16string name;
    std::uint16_t parent;
  } refusals[] = {
      {"the document's own name", kDocument, 0},
      {"a name already held", u"/docs/a.txt", 0},
      {"a missing parent", u"/docs/c.txt", 7},
      {"an empty name", u"", 0},
  };
  for (const Refusal& r : refusals) {
    std::uint16_t id = 0;
    EXPECT_FALSE(table->AddName(r.name, r.parent, id)) << r.why;
  }
  // The root and the two names added above: none of the four refusals left an entry behind.
  EXPECT_EQ(table->Size(), 3u);
}

TEST_F(GroupingTest, RemovalRefusesParentsRootAndUnknownIds) {
  const std::uint16_t a = Add(u"/docs/a.txt");
  const std::uint16_t b = Add(u"/docs/b.txt", a);
  // An entry with children stays. Removing b takes the count of a from 1 to 0, and after that a
  // can go as well.
  EXPECT_EQ(table->RemoveEntry(a), 0);
  EXPECT_EQ(table->RemoveEntry(0), 0);
  EXPECT_EQ(table->RemoveEntry(42), 0);
  EXPECT_EQ(table->RemoveEntry(b), 1);
  EXPECT_EQ(ReferencesOf(a), 0);
  EXPECT_EQ(table->RemoveEntry(a), 1);
  EXPECT_EQ(ReferencesOf(0), 0);
  EXPECT_EQ(Add(u"/docs/c.txt"), 1) << "freed ids are used again";
}

TEST_F(GroupingTest, AddAndRemoveUndoAndRedoExactly) {
  const std::uint16_t a = Add(u"/docs/a.txt");
  // Closes a step after each change, which makes three: add a, add b, remove b. Without this the
  // undo calls below could not be checked one change at a time.
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::uint16_t b = Add(u"/docs/b.txt", a);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(table->RemoveEntry(b), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);

  ASSERT_EQ(owner.log.Undo(), 1);  // the removal
  EXPECT_EQ(NameOf(b), u"/docs/b.txt");
  EXPECT_EQ(table->Find(b)->parent, a);
  EXPECT_EQ(ReferencesOf(a), 1);
  ASSERT_EQ(owner.log.Undo(), 1);  // the second name
  EXPECT_EQ(table->Find(b), nullptr);
  EXPECT_EQ(ReferencesOf(a), 0);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(NameOf(b), u"/docs/b.txt");
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table->Find(b), nullptr);
  // Undoes the removal a second time, after a redo: name and parent must still come back whole
  // once the step has been replayed in both directions.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(NameOf(b), u"/docs/b.txt");
  EXPECT_EQ(table->Find(b)->parent, a);
}

TEST_F(GroupingTest, SavesRelativeNamesByteForByteAndLoadsUnderTheRoot) {
  const std::uint16_t a = Add(u"/docs/a.txt");
  Add(u"/elsewhere/b.txt", a);
  ASSERT_EQ(table->Mark(a), 1);
  EXPECT_EQ(table->Mark(a), 0);
  ASSERT_EQ(table->Save(*root_), 1);
  // Each record is id, length in units, text and flags, and 0xFFFF ends the list. The name outside
  // /docs keeps its full path of 16 units. No parent is written, so b, added under a, comes back
  // under the root below, whose count is then 2.
  const Bytes expected = ImageBuilder{}
                             .Raw({'C', 'h', 'l', 'd', 'V', '.', '0', '1'})
                             .W(1).D(5).Text(u"a.txt").W(0x1000)
                             .W(2).D(16).Text(u"/elsewhere/b.txt").W(0)
                             .W(0xFFFF)
                             .bytes;
  EXPECT_EQ(ReadAll(u"GroupingFileName"), expected);

  // A document that moved with its files finds them beside it.
  testing::ModelOwner other;
  CGroupingFileNameTable* back = other.model.GetGroupingFileNames(1);
  back->SetDocumentFileName(u"/moved/main.jvw");
  ASSERT_EQ(back->Load(*OpenStream(u"GroupingFileName")), 1);
  ASSERT_EQ(back->Size(), 3u);
  EXPECT_EQ(back->Find(0)->references, 2);
  std::u16string name;
  ASSERT_TRUE(back->GetName(1, name));
  EXPECT_EQ(name, u"/moved/a.txt");
  EXPECT_EQ(back->Find(1)->flags, 0x1000);
  EXPECT_EQ(back->Find(2)->parent, 0);
}

TEST_F(GroupingTest, OnlyTheRootSavesNothingAndMarkedSavesOnlyMarks) {
  ASSERT_EQ(table->Save(*root_), 1);
  EXPECT_FALSE(HasStream(u"GroupingFileName"));

  Add(u"/docs/a.txt");
  const std::uint16_t b = Add(u"/docs/b.txt");
  // Plants a stale stream, so that its absence afterwards shows a deletion and not just that
  // nothing was written.
  NewStream(u"GroupingFileName", Bytes{1, 2, 3});
  ASSERT_EQ(table->SaveMarked(*root_), 1);
  EXPECT_FALSE(HasStream(u"GroupingFileName")) << "no mark removes the old stream";

  // With b alone marked, its record keeps id 2; the saved ids are not closed up.
  ASSERT_EQ(table->Mark(b), 1);
  ASSERT_EQ(table->SaveMarked(*root_), 1);
  EXPECT_EQ(ReadAll(u"GroupingFileName"),
            ImageBuilder{}.D(0x43686C64).D(0x562E3031).W(2).D(5).Text(u"b.txt").W(0x1000).W(0xFFFF).bytes);
  table->ClearMarks();
  EXPECT_EQ(table->Find(b)->flags, 0);
}

TEST_F(GroupingTest, LoadRefusesDamagedStreamsAndKeepsOnlyTheRoot) {
  // A valid header, so that the cases built on it are refused for their records and not for the
  // header.
  const Bytes head = ImageBuilder{}.D(0x43686C64).D(0x562E3031).bytes;
  struct Case {
    const char* name;
    Bytes bytes;
    int result;
  } cases[] = {
      {"other version", ImageBuilder{}.D(0x43686C64).D(0x562E3032).W(0xFFFF).bytes, -21},
      {"other magic", ImageBuilder{}.D(0x43686C65).D(0x562E3031).W(0xFFFF).bytes, -21},
      {"header cut short", ImageBuilder{}.D(0x43686C64).bytes, -2},
      {"no end mark", head, -2},
      {"name cut short", ImageBuilder{}.Raw(head).W(1).D(5).Text(u"ab").bytes, -2},
      {"name count beyond any name", ImageBuilder{}.Raw(head).W(1).D(0x7FFFFFFF).bytes, -2},
      {"the root's id", ImageBuilder{}.Raw(head).W(0).D(1).Text(u"a").W(0).W(0xFFFF).bytes, -2},
      {"an id twice",
       ImageBuilder{}.Raw(head).W(3).D(1).Text(u"a").W(0).W(3).D(1).Text(u"b").W(0).W(0xFFFF).bytes, -2},
  };
  for (const Case& c : cases) {
    // Gives each load an entry to discard: the old name has to be gone even when the stream is
    // refused at its header.
    Add(u"/docs/old.txt");
    EXPECT_EQ(table->Load(*NewStream(u"x", c.bytes)), c.result) << c.name;
    EXPECT_NE(table->Find(0), nullptr) << c.name;
    EXPECT_NE(NameOf(1), u"/docs/old.txt") << c.name << ": loading starts from the root alone";
  }
  // A header followed at once by the end mark is a valid empty list. The root's count must be back
  // at 0 although entries were added under it in the loop.
  EXPECT_EQ(table->Load(*NewStream(u"y", ImageBuilder{}.Raw(head).W(0xFFFF).bytes)), 1);
  EXPECT_EQ(table->Size(), 1u);
  EXPECT_EQ(table->Find(0)->references, 0);
}

TEST_F(GroupingTest, ImportKeepsMarkedNewNamesAndDropsTheRest) {
  Add(u"/docs/have.txt");
  const Bytes other = ImageBuilder{}
                          .D(0x43686C64).D(0x562E3031)
                          .W(4).D(8).Text(u"have.txt").W(0)
                          .W(5).D(7).Text(u"new.txt").W(0)
                          .W(6).D(10).Text(u"unused.txt").W(0)
                          .W(0xFFFF)
                          .bytes;
  EXPECT_EQ(table->Import(9, *NewStream(u"a", other)), 0) << "missing parent";
  // Puts the name added first into a step of its own, so that the undo further down takes back the
  // import and leaves have.txt.
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(table->Import(1, *NewStream(u"b", other)), 1);
  ASSERT_EQ(table->Size(), 4u) << "the name already held is passed over";
  std::uint16_t id = 0;
  EXPECT_FALSE(table->FindImported(4, id));
  // Looks up by the id in the imported stream and answers the id in this table. The hit marks the
  // entry, and the commit keeps marked entries.
  ASSERT_TRUE(table->FindImported(5, id));
  EXPECT_EQ(NameOf(id), u"/docs/new.txt");
  // The checks below go on using id, so they also rely on this refused call leaving it alone.
  EXPECT_FALSE(table->FindImported(5, id)) << "once marked it is taken";
  table->CommitImport(true);
  EXPECT_EQ(owner.log.EndStep(), 1);
  // Root, have.txt and new.txt: the commit dropped unused.txt, which was never looked up, and
  // cleared the mark on new.txt.
  EXPECT_EQ(table->Size(), 3u);
  EXPECT_EQ(table->Find(id)->flags, 0);
  EXPECT_EQ(table->Find(id)->parent, 1);
  EXPECT_EQ(ReferencesOf(1), 1);

  // Undoing the import takes the new name away and only that.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table->Find(id), nullptr);
  EXPECT_EQ(NameOf(1), u"/docs/have.txt");

  ASSERT_EQ(table->Import(1, *NewStream(u"c", other)), 1);
  // Committing with false drops both names brought in, so the parent's count returns to 0.
  table->CommitImport(false);
  EXPECT_EQ(table->Size(), 2u);
  EXPECT_EQ(ReferencesOf(1), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
