/*
 * Drives CDocumentModel through a small owner that supplies an undo log and records what the model
 * asks of it. The fixture starts a model with the control's own parts, and the tests then check
 * side tables, clearing, object creation, undo and the search for fonts still in use. Text goes in
 * as raw 16-bit units, often with tags spelled out, and results are read back from stores, tables
 * and storage. A test that makes allocations fail has to restore them before its checks go on.
 */
#include "editor-control/model/document_model.h"

#include "editor-control/attributes/attribute_undo_replay.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/attributes/string_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_piece_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/tag_cursor.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/document_model_link.h"
#include "editor-control/shell/core/document_model_parts.h"
#include "platform/memory/movable_block.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "editor-control/frames/tests/layout_box_values.h"

namespace mavo::ovmavo {
namespace {

// The control as far as the model needs it: the undo log, the model's
// tables handed back, and a count of document streams made through it.
class Owner : public TextStoreOwner {
 public:
  // Declared before model, so it is constructed first and destroyed last. GetUndoManager therefore
  // answers a live log for the whole life of the model.
  CUndoManager log{this};
  // Style and page-reference lookups answer null, so attribute replay here reaches only the
  // page-index table. That lookup runs at replay time, not now, and so finds a table the test
  // makes later.
  Owner() {
    RegisterTextStoreReplay(log, *this);
    RegisterAttributeReplay(
        log, []() -> CStyleTable* { return nullptr; }, []() -> CPageRefLinkTable* { return nullptr; },
        [this] { return model.GetPageIndexLinks(1); });
  }
  CDocumentModel model;
  int streamsMade = 0;
  int memoryReports = 0;
  bool figuresReset = false;

  CUndoManager* GetUndoManager() override { return &log; }
  CTextStoreTable* GetTextStoreTable() override { return model.GetTextStoreTable(); }
  // For mark tags 1 makes the table and 0 only probes. The link tables' getters work the other way
  // round.
  CMarkTagTable* GetMarkTagTable(bool create) override { return model.GetMarkTags(create ? 1 : 0); }
  bool ReplayDocumentTableUndo(CUndoManager& l, std::uint32_t type) override {
    return model.ReplayTableUndo(l, type);
  }
  // figuresReset shows that Init came through here. With refuseFigures set the answer is false,
  // which makes the model's Clear report failure.
  bool ResetFigures() override {
    figuresReset = true;
    return !refuseFigures;
  }
  bool refuseFigures = false;
  void ReportOutOfMemory() override { ++memoryReports; }
  HRESULT CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode, int option,
                               StreamPtr* out) override {
    // Counted before forwarding. The base class still makes the stream, so a test can check both
    // the count and the stream in the storage.
    ++streamsMade;
    return TextStoreOwner::CreateDocumentStream(storage, name, mode, option, out);
  }
};

class DocumentModelTest : public testing::CompoundFixture {
 protected:
  void SetUp() override {
    CompoundFixture::SetUp();
    InitTextWindowCache();
    ASSERT_EQ(owner.model.Init(&owner, &DocumentModelParts()), 1);
  }
  void TearDown() override {
    // A test that stops on a failed assertion while allocations are set to fail would otherwise
    // leave that setting to the next test.
    platform::ClearAllocationFailure();
    DeleteTextWindowCache();
  }

  // Declared before owner, so the temporary settings home exists before the model is constructed
  // and is removed only after the model is gone.
  platform::TempSettingsHome home;
  Owner owner;
  CDocumentModel& model = owner.model;
};

TEST_F(DocumentModelTest, InitMakesTheFixedTablesAndTheTwoTexts) {
  EXPECT_NE(model.GetTextStoreTable(), nullptr);
  EXPECT_NE(model.GetFontTable(), nullptr);
  EXPECT_NE(model.GetStyleTable(), nullptr);
  EXPECT_NE(FrameTableOf(model), nullptr);
  EXPECT_NE(model.GetKeisenStore(), nullptr);
  EXPECT_NE(model.GetRankDisplayState(0), nullptr);
  EXPECT_TRUE(owner.figuresReset);
  CTextStore* main = model.GetTextStore(TextId{TextId::kMain});
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Number(), 0);
  // This paragraph id answers the main store itself. It has no store of its own, so the pointers
  // must be equal.
  EXPECT_EQ(model.GetTextStore(TextId{TextId::kSubText, 0, 1, 0}), main);
  CTextStore* footnote = model.GetTextStore(TextId{TextId::kFootnote});
  ASSERT_NE(footnote, nullptr);
  EXPECT_EQ(footnote->Number(), 1);
  // Kinds without a store answer null, whatever the second value says. The kind is streamed into
  // the message to show which one failed.
  for (std::int32_t kind : {3, 4, -1}) EXPECT_EQ(model.GetTextStore(TextId{kind, 7, 0, 0}), nullptr) << kind;
  CTextStore* deco = model.GetTextStore(TextId{TextId::kPageDecoration, 0, 0, 1});
  ASSERT_NE(deco, nullptr) << "the style table's decoration stores come with Init";
  // The document has decorations 0 to 8. Decoration 1 above finds its store, while 9 lies just
  // past the last and answers null.
  EXPECT_EQ(model.GetTextStore(TextId{TextId::kPageDecoration, 0, 0, 9}), nullptr);
}

// Parts that make nothing but the frame list, and count what they were asked for.
class CountingParts final : public ModelParts {
 public:
  std::unique_ptr<ModelFrameList> MakeFrameList() const override {
    ++frameLists;
    return std::make_unique<CFrameTable>();
  }
  std::unique_ptr<ModelNumberingLinks> MakeNumberingLinks() const override {
    ++numbering;
    return nullptr;
  }
  std::unique_ptr<ModelFootnoteLinks> MakeFootnoteLinks() const override {
    ++footnotes;
    return nullptr;
  }
  ModelObjectPtr MakeKeisenCommands(TextStoreOwner*) const override { return nullptr; }
  ModelObjectPtr MakeKeisenPieceList(KeisenStore*) const override { return nullptr; }
  std::unique_ptr<KeisenStore> MakeKeisenStore() const override { return nullptr; }
  // The Make methods are const, so the counters have to be mutable. They tell a probe, which asks
  // the parts for nothing, from a call that tries to make a table and gets null.
  mutable int frameLists = 0;
  mutable int numbering = 0;
  mutable int footnotes = 0;
};

TEST_F(DocumentModelTest, AModelWithoutPartsRefusesToStart) {
  Owner bare;
  // The missing parts are noticed before the store table is made, although that table does not
  // come from the parts. A refused Init thus leaves the getters answering null.
  EXPECT_EQ(bare.model.Init(&bare, nullptr), 0);
  EXPECT_EQ(bare.model.GetFrameList(), nullptr);
  EXPECT_EQ(bare.model.GetTextStoreTable(), nullptr) << "nothing is made for a model that cannot stand";
}

TEST_F(DocumentModelTest, TheModelMakesItsPartsThroughThePartsItWasHanded) {
  CountingParts parts;
  Owner other;
  // Init succeeds although MakeKeisenStore answers null. Of the objects these parts are asked for,
  // the frame list is the one they really supply.
  ASSERT_EQ(other.model.Init(&other, &parts), 1);
  EXPECT_EQ(parts.frameLists, 1);
  EXPECT_NE(FrameTableOf(other.model), nullptr);
  // Argument 1 probes and leaves the counter at 0. Argument 0 asks the parts once, so the counter
  // goes to 1 even though no table comes back.
  EXPECT_EQ(other.model.NumberingLinks(1), nullptr) << "a probe makes nothing";
  EXPECT_EQ(parts.numbering, 0);
  EXPECT_EQ(other.model.NumberingLinks(0), nullptr) << "these parts make no link table";
  EXPECT_EQ(other.model.FootnoteLinks(0), nullptr);
  EXPECT_EQ(parts.numbering, 1);
  EXPECT_EQ(parts.footnotes, 1);
  ModelObjectPtr commands;
  // A null from the parts becomes a refusal, not a success with an empty pointer, so callers can
  // rely on the result alone.
  EXPECT_EQ(other.model.CreateObject(CDocumentModel::kKeisenCommandsObject, commands), 0);
  EXPECT_EQ(NumberingLinksOf(other.model, 0), nullptr);
  // The control's parts make every one of them.
  EXPECT_NE(NumberingLinksOf(model, 0), nullptr);
  EXPECT_NE(FootnoteLinksOf(model, 0), nullptr);
  ASSERT_EQ(model.CreateObject(CDocumentModel::kKeisenCommandsObject, commands), 1);
  EXPECT_NE(dynamic_cast<CKeisenCommands*>(commands.get()), nullptr);
}

TEST_F(DocumentModelTest, AClearTheFiguresRefuseAnswersFailureAndKeepsNoLinksIntoTheOldText) {
  // All three link tables have to exist before the clear. Otherwise the null checks after it would
  // pass without showing that anything was dropped.
  ASSERT_NE(NumberingLinksOf(model, 0), nullptr);
  ASSERT_NE(FootnoteLinksOf(model, 0), nullptr);
  ASSERT_NE(model.GetPageRefLinks(0), nullptr);
  owner.refuseFigures = true;
  // The figures are asked after the links are dropped and the stores are made again. A refusal
  // therefore gives 0 but still leaves a model with stores and no links into the old text.
  EXPECT_EQ(model.Clear(), 0);
  EXPECT_FALSE(ClearDocumentModel(&model)) << "the control hears of it";
  // The probes pass 1, because 0 would make the tables at this very point and hide whether Clear
  // had dropped them.
  EXPECT_EQ(model.NumberingLinks(1), nullptr);
  EXPECT_EQ(model.FootnoteLinks(1), nullptr);
  EXPECT_EQ(model.GetPageRefLinks(1), nullptr);
  EXPECT_NE(model.GetTextStore(TextId{}), nullptr) << "the stores were made again before the figures refused";
  owner.refuseFigures = false;
  // A refused clear can be repeated: once the figures agree, the same model clears with success.
  EXPECT_TRUE(ClearDocumentModel(&model));
  EXPECT_TRUE(ClearDocumentModel(nullptr)) << "no model, nothing to empty";
}

TEST_F(DocumentModelTest, SideTablesAppearOnlyWhenTheirGetterAsks) {
  // The getters do not share one meaning for their argument, so each row names its own probe and
  // create values. Some carry high bits on purpose: 0x30000 has the low 16 bits 0 and makes the
  // numbering links just as 0 does, and 0x10001 probes the page-index links just as 1 does.
  struct Case {
    const char* name;
    std::function<const void*(std::int32_t)> get;
    std::int32_t probe;   // answers the current table without making one
    std::int32_t create;  // makes it on first use
  } cases[] = {
      {"mark tags", [&](std::int32_t a) { return (const void*)model.GetMarkTags(a); }, 0, 1},
      {"tracked ranges", [&](std::int32_t a) { return (const void*)model.GetTrackedRanges(a); }, 0, 1},
      {"grouping file names", [&](std::int32_t a) { return (const void*)model.GetGroupingFileNames(a); }, 0, 1},
      {"notes", [&](std::int32_t a) { return (const void*)model.GetNotes(a); }, 0, 1},
      {"named ranges", [&](std::int32_t a) { return (const void*)model.GetNamedRanges(a); }, 0, 2},
      {"merge data", [&](std::int32_t a) { return (const void*)model.GetMergeData(a); }, 0, 1},
      {"summary ranges", [&](std::int32_t a) { return (const void*)model.GetSummaryRanges(a); }, 0x10002, 0x10001},
      {"numbering links", [&](std::int32_t a) { return (const void*)NumberingLinksOf(model, a); }, 1, 0x30000},
      {"page-reference links", [&](std::int32_t a) { return (const void*)model.GetPageRefLinks(a); }, 1, 0},
      {"footnote links", [&](std::int32_t a) { return (const void*)FootnoteLinksOf(model, a); }, 1, 0},
      {"page-index links", [&](std::int32_t a) { return (const void*)model.GetPageIndexLinks(a); }, 0x10001, 0},
      {"string links", [&](std::int32_t a) { return (const void*)model.GetStringLinks(a); }, 1, 0},
  };
  for (const auto& c : cases) {
    // This probe has to run before the create call. Afterwards the same argument answers the table
    // that was made, as the last check of the loop shows.
    EXPECT_EQ(c.get(c.probe), nullptr) << c.name;
    const void* made = c.get(c.create);
    ASSERT_NE(made, nullptr) << c.name;
    EXPECT_EQ(c.get(c.create), made) << c.name << ": made once";
    EXPECT_EQ(c.get(c.probe), made) << c.name;
  }
}

TEST_F(DocumentModelTest, ATableWhoseInitialisationFailsIsNotKept) {
  // Makes allocation fail from the first request on, so the table object may come into being but
  // cannot finish its initialisation.
  platform::FailAllocationAfter(0);
  EXPECT_EQ(model.GetNamedRanges(1), nullptr);
  platform::ClearAllocationFailure();
  // The probe runs with allocation working again. Null here means the unfinished table was thrown
  // away, and the next create call starts from nothing.
  EXPECT_EQ(model.GetNamedRanges(0), nullptr);
  EXPECT_NE(model.GetNamedRanges(1), nullptr);
}

TEST_F(DocumentModelTest, ClearKeepsMarkTagsAndTrackedRangesAndDropsTheRest) {
  CMarkTagTable* marks = model.GetMarkTags(1);
  ASSERT_EQ(marks->AddOrMove(0, 0, u"here"), 0u);
  auto* tracked = model.GetTrackedRanges(1);
  model.GetNotes(1);
  // set-up; the checks below read the outcome
  static_cast<void>(model.GetNamedRanges(1)->AddName(u"n", true));
  FootnoteLinksOf(model, 0);
  std::int16_t id = -1;
  ASSERT_TRUE(model.GetFontTable()->FindOrRegisterBySpec(id, u"Arial,標準"));
  CTextStore* main = model.GetTextStore(TextId{});
  const char16_t text[] = u"abc";
  ASSERT_EQ(main->InsertUnitsDefault(0, 3, text), 3);

  // A second model that was only initialised supplies the expected font count, so the test does
  // not depend on how many fonts the default settings name.
  Owner fresh;
  ASSERT_EQ(fresh.model.Init(&fresh, &DocumentModelParts()), 1);
  const std::size_t defaultFonts = fresh.model.GetFontTable()->GetCount();

  ASSERT_EQ(model.Clear(), 1);
  // Mark tags and tracked ranges keep their addresses, so pointers to them stay valid across
  // Clear. The mark added above is gone all the same: the table is emptied, not replaced.
  EXPECT_EQ(model.GetMarkTags(0), marks);
  EXPECT_EQ(marks->GetCount(), 0u);
  EXPECT_EQ(model.GetTrackedRanges(0), tracked);
  EXPECT_EQ(model.GetNotes(0), nullptr);
  EXPECT_EQ(model.GetNamedRanges(0), nullptr);
  EXPECT_EQ(FootnoteLinksOf(model, 1), nullptr);
  // Init had made this object, yet Clear does not make it again. Code that runs after a clear has
  // to expect null here.
  EXPECT_EQ(model.GetRankDisplayState(0), nullptr);
  EXPECT_EQ(model.GetFontTable()->GetCount(), defaultFonts) << "only the fonts the defaults name";
  EXPECT_NE(model.GetTextStore(TextId{TextId::kPageDecoration, 0, 0, 1}), nullptr) << "decoration stores made again";
  // Fetched again because Clear makes the stores anew. The pointer taken before the call must not
  // be used any more.
  main = model.GetTextStore(TextId{});
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Count(), 1) << "only the end unit";
}

TEST_F(DocumentModelTest, ClearLeavesNoStoreOfTheOldStylesBehind) {
  const auto storeCount = [](CTextStoreTable& stores) {
    std::size_t n = 0, it = 0;
    for (CTextStore* s = stores.FirstStore(it); s; s = stores.NextStore(it)) ++n;
    return n;
  };
  CTextStoreTable& stores = *model.GetTextStoreTable();
  // Taken before the page style is added. After Clear the number must be the same, so a decoration
  // store left over from style P would show as a surplus.
  const std::size_t fresh = storeCount(stores);
  CStyleTable& styles = *model.GetStyleTable();
  PageStyleRecord page{};
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(page.Decorations, &stores, kDecorationCount));
  ASSERT_EQ(styles.AddPageStyle(page, u"P", nullptr), CStyleTable::kAdded);
  // The text goes into the document's own decoration, not into one of style P. The test thus
  // covers stores that must vanish and stores that must come back empty.
  const std::uint16_t number = styles.DocumentPageStyle().Decorations[1].StoreNumber;
  CTextStore* decoration = nullptr;
  ASSERT_TRUE(stores.GetStore(number, decoration));
  const char16_t text[] = u"old";
  ASSERT_EQ(decoration->InsertUnitsDefault(0, 3, text), 3);

  ASSERT_EQ(model.Clear(), 1);
  EXPECT_EQ(storeCount(stores), fresh);
  EXPECT_EQ(styles.PageStyleCount(), 0u);
  EXPECT_EQ(styles.StateFlags(), CStyleTable::kDefaultDecorationTextPending);
  // Each store number is looked up again, since Clear may have given the decorations new stores.
  // The count of 1 is the end unit alone.
  for (const auto& entry : styles.DocumentPageStyle().Decorations) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(stores.GetStore(entry.StoreNumber, store));
    EXPECT_EQ(store->Count(), 1) << "a new, empty store";
  }
}

TEST_F(DocumentModelTest, PageReferencesShowThePageInTheNumberStyleOfTheFormat) {
  CPageRefLinkTable* refs = model.GetPageRefLinks(0);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->RenderReference(12, true), u"P.12参照");
  // The form of the digit after the percent sign picks the number style: a full-width 1 gives
  // full-width digits, a plain 1 gives plain ones.
  ASSERT_TRUE(refs->SetFormat(u"%１ページ"));
  EXPECT_EQ(refs->RenderReference(12, true), u"１２ページ");
  // The string holds a backslash, two percent signs and a 1. The backslash makes the first percent
  // sign literal, and the second one with the 1 becomes the page, so page 12 gives %12.
  ASSERT_TRUE(refs->SetFormat(u"\\%%1"));
  EXPECT_EQ(refs->RenderReference(12, true), u"%12");
}

// Clearing the document keeps the link tables but none of their links into
// the text that went.
TEST_F(DocumentModelTest, ClearDocumentEmptiesTheLinkTablesItKeeps) {
  CNumberingLinkTable* numbering = NumberingLinksOf(model, 0);
  CPageRefLinkTable* pageRefs = model.GetPageRefLinks(0);
  CFootnoteLinkTable* footnotes = FootnoteLinksOf(model, 0);
  CPageIndexLinkTable* index = model.GetPageIndexLinks(0);
  ASSERT_TRUE(numbering && pageRefs && footnotes && index);
  numbering->SetLink(3, {});
  numbering->SetReference(4, {});
  pageRefs->SetLink(5, {});
  footnotes->SetLink(6, {});
  IndexEntry entry;
  entry.number = 7;
  entry.word = u"word";
  ASSERT_NE(index->AddEntry(entry), kNoIndexEntry);
  CStringLinkTable* strings = model.GetStringLinks(0);
  ASSERT_NE(strings, nullptr);
  const std::uint16_t address = strings->AddString({5, u"http://example.org/"});
  // AddString answers 0 when it adds nothing. The address is kept so that the lookup after the
  // clear asks for a string that really existed.
  ASSERT_NE(address, 0);
  CTextStore* main = model.GetTextStore(TextId{});
  const char16_t text[] = u"abc";
  ASSERT_EQ(main->InsertUnitsDefault(0, 3, text), 3);

  // Clear drops the numbering, page-reference and footnote tables, but ClearDocument keeps the
  // objects and removes what they hold. The pointers taken above therefore stay valid and are used
  // again below.
  ASSERT_EQ(model.ClearDocument(), 1);
  EXPECT_EQ(model.GetStringLinks(1), strings);
  EXPECT_EQ(strings->Count(), 0u) << "no hyperlink address of the old text is left";
  EXPECT_EQ(strings->GetString(address), nullptr);
  EXPECT_EQ(NumberingLinksOf(model, 1), numbering);
  EXPECT_EQ(model.GetPageRefLinks(1), pageRefs);
  EXPECT_EQ(FootnoteLinksOf(model, 1), footnotes);
  EXPECT_EQ(model.GetPageIndexLinks(1), index);
  EXPECT_EQ(numbering->FindLink(3), nullptr);
  EXPECT_EQ(numbering->FindReference(4), nullptr);
  EXPECT_EQ(pageRefs->FindLink(5), nullptr);
  EXPECT_EQ(footnotes->FindLink(6), nullptr);
  EXPECT_FALSE(index->HasEntry(7));
  // The list head must be back at zero as well. If only the record were gone, the next entry would
  // be linked to one that no longer exists.
  EXPECT_EQ(index->Lists().Head(IndexEntryLists::kLinkedList).count, 0);
  // The old pointer is used on purpose: unlike Clear, ClearDocument keeps the main store and cuts
  // its text back to the end unit.
  EXPECT_EQ(main->Count(), 1);
  // The kept index table takes entries again.
  entry.number = 2;
  entry.word = u"again";
  ASSERT_NE(index->AddEntry(entry), kNoIndexEntry);
  EXPECT_EQ(index->EntryWord(2), u"again");
}

TEST_F(DocumentModelTest, TextPartsAreMadeAnewOnEveryCall) {
  ModelObjectPtr a, b;
  // The third value, 5, comes back below as the part's fixed page style.
  const TextId mainText{TextId::kMain, 0, 5, 0};
  ASSERT_EQ(model.CreateObject(CDocumentModel::kTextPartObject, a, &mainText), 1);
  ASSERT_EQ(model.CreateObject(CDocumentModel::kTextPartObject, b, &mainText), 1);
  // Both objects are alive at this point, so different addresses prove that two parts were made.
  EXPECT_NE(a, b);
  auto* part = dynamic_cast<CMainTextPart*>(a.get());
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetStore(), model.GetTextStore(mainText));
  EXPECT_EQ(part->GetFontTable(), model.GetFontTable());
  EXPECT_EQ(part->GetFixedPageStyle(), 5);
  // A new part stands at no position until it is given one.
  EXPECT_EQ(part->GetPosition(), -1);

  const TextId footnote{TextId::kFootnote};
  ASSERT_EQ(model.CreateObject(CDocumentModel::kTextPartObject, a, &footnote), 1);
  EXPECT_NE(dynamic_cast<CFootnoteTextPart*>(a.get()), nullptr);

  struct Case {
    const char* what;
    int kind;
    bool withId;
    TextId id;
  } refused[] = {
      {"text kind 4", CDocumentModel::kTextPartObject, true, {4}},
      {"no TextId", CDocumentModel::kTextPartObject, false, {}},
      {"frame the list does not hold", CDocumentModel::kTextPartObject, true, {TextId::kFrame, 9}},
      {"paragraph without the record", CDocumentModel::kTextPartObject, true, {TextId::kSubText, 0, 1}},
      {"access to text kind 5", CDocumentModel::kTextAccessObject, true, {TextId::kSubText}},
      {"unknown object kind", 9, false, {}},
  };
  for (const auto& c : refused) {
    // The pointer is filled with an unrelated object first. The null check then shows that a
    // refused call empties the output instead of leaving what the caller had in it.
    a = std::make_unique<CTagCursor>(&model);
    EXPECT_EQ(model.CreateObject(c.kind, a, c.withId ? &c.id : nullptr), 0) << c.what;
    EXPECT_EQ(a, nullptr) << c.what;
  }
}

TEST_F(DocumentModelTest, AccessAndTagCursorWorkOnTheBoundText) {
  CTextStore* main = model.GetTextStore(TextId{});
  // Unit 28 opens a tag, 16 is its kind, and 6 and 0 are its length with the low half first. The
  // tag thus covers units 1 to 6, x and y included, and b is unit 7.
  const char16_t text[] = {u'a', 28, 16, 6, 0, u'x', u'y', u'b'};
  ASSERT_EQ(main->InsertUnitsDefault(0, 8, text), 8);

  ModelObjectPtr object;
  const TextId mainText{};
  ASSERT_EQ(model.CreateObject(CDocumentModel::kTextAccessObject, object, &mainText), 1);
  auto* access = dynamic_cast<CTextStoreAccess*>(object.get());
  ASSERT_NE(access, nullptr);
  // Eight inserted units and the end unit.
  EXPECT_EQ(access->GetLength(), 9);
  EXPECT_EQ(access->GetUnit(7), u'b');

  ASSERT_EQ(model.CreateObject(CDocumentModel::kTagCursorObject, object), 1);
  auto* cursor = dynamic_cast<CTagCursor*>(object.get());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->SeekTag(0), 0) << "no store bound yet";
  ASSERT_EQ(cursor->BindStore(0), 1);
  // A bind that fails keeps the store bound before it, so the seek on the next line still works on
  // the main text.
  EXPECT_EQ(cursor->BindStore(0x8005), 0);
  ASSERT_EQ(cursor->SeekTag(1), 1);
  EXPECT_EQ(cursor->Position(), 1);
  EXPECT_EQ(cursor->Kind(), 16);
  EXPECT_EQ(cursor->Length(), 6);
  EXPECT_EQ(cursor->GetElementType(), -1) << "not an element";
  // Unit 0 is a plain letter. The seek succeeds but clears what the tag at 1 had left, so position
  // and kind are -1 and the length is 1.
  ASSERT_EQ(cursor->SeekTag(0), 1);
  EXPECT_EQ(cursor->Position(), -1);
  EXPECT_EQ(cursor->Kind(), -1);
  EXPECT_EQ(cursor->Length(), 1);
  // The text has nine units, so 8 is the last position a seek accepts and 9 is the first it
  // refuses.
  EXPECT_EQ(cursor->SeekTag(9), 0);
  EXPECT_EQ(cursor->SeekTag(-1), 0);
}

// Adds an access object bound to the main text and fills that text with abcd, so the letters stand
// at 0 to 3 and the end unit at 4. The access pointer belongs to object and is valid only as long
// as object holds it.
class TextAccessTest : public DocumentModelTest {
 protected:
  void SetUp() override {
    DocumentModelTest::SetUp();
    main = model.GetTextStore(TextId{});
    const TextId mainText{};
    ASSERT_EQ(model.CreateObject(CDocumentModel::kTextAccessObject, object, &mainText), 1);
    access = dynamic_cast<CTextStoreAccess*>(object.get());
    ASSERT_NE(access, nullptr);
    ASSERT_EQ(main->InsertUnitsDefault(0, 4, u"abcd"), 4);
  }
  testing::Units Text() { return testing::UnitsOf(*main); }

  CTextStore* main = nullptr;
  ModelObjectPtr object;
  CTextStoreAccess* access = nullptr;
};

// The ruled-line element as the text holds it: header of type 48 with the
// value as payload, then one visible part holding the unit 2.
TEST_F(TextAccessTest, RuledLineElementsAreInsertedFoundAndDeletedWhole) {
  using testing::operator+;
  using Units = testing::Units;
  std::int32_t length = 0;
  ASSERT_EQ(access->InsertRuledLineElement(1, 0x00050003, length, false), 1);
  // The value 0x00050003 is held low half first, as the units 3 and 5, and 7 is held as 7 and 0
  // further down. The last argument of the insertion shows in the header: 0x100107 for false,
  // 0x120507 for true.
  const Units first = testing::Header(48, 0x100107, Units{3, 5}, 0xFFFF) + testing::Part(0, Units{2}, 1);
  EXPECT_EQ(length, static_cast<std::int32_t>(first.size()));
  const Units afterFirst = Units{u'a'} + first + Units{u'b', u'c', u'd'};
  EXPECT_EQ(Text(), afterFirst);
  // One unit for the a, the whole first element, then two for b and c.
  const std::int32_t second = 1 + length + 2;  // before the d
  ASSERT_EQ(access->InsertRuledLineElement(second, 7, length, true), 1);
  const Units both = Units{u'a'} + first + Units{u'b', u'c'} + testing::Header(48, 0x120507, Units{7, 0}, 0xFFFF) +
                     testing::Part(0, Units{2}, 1) + Units{u'd'};
  EXPECT_EQ(Text(), both);

  // An end of -1 searches to the end of the text. The value has to match too, which is why the
  // search for 7 passes over the element at 1.
  std::int32_t pos = 0;
  EXPECT_EQ(access->FindRuledLineElement(0, -1, 7, false, pos), 1);
  EXPECT_EQ(pos, second) << "the first element holds another value";
  EXPECT_EQ(access->FindRuledLineElement(0, -1, 0x00050003, false, pos), 1);
  EXPECT_EQ(pos, 1);
  // The fourth argument says whether an element that begins exactly at from counts. From 1 the
  // element at 1 is missed with false and found with true.
  EXPECT_EQ(access->FindRuledLineElement(1, -1, 0x00050003, false, pos), 0) << "only after from";
  EXPECT_EQ(access->FindRuledLineElement(1, -1, 0x00050003, true, pos), 1);
  // The search ends one unit before the second element begins, so that element is out of reach. A
  // miss also sets the position to -1.
  EXPECT_EQ(access->FindRuledLineElement(0, second - 1, 7, false, pos), 0) << "past the end of the search";
  EXPECT_EQ(pos, -1);

  EXPECT_EQ(access->DeleteRuledLineElement(0, length), 0) << "no element at 0";
  ASSERT_EQ(access->DeleteRuledLineElement(1, length), 1);
  EXPECT_EQ(length, static_cast<std::int32_t>(first.size()));
  // Deleting the first element moved the second one to the left by the deleted length, so its
  // position has to be looked up again.
  ASSERT_EQ(access->FindRuledLineElement(0, -1, 7, false, pos), 1);
  ASSERT_EQ(access->DeleteRuledLineElement(pos, length), 1);
  EXPECT_EQ(Text(), (testing::Units{u'a', u'b', u'c', u'd'}));
}

TEST_F(TextAccessTest, PageControlTagsAreReadAndDeletedWhereTheyAre) {
  std::int32_t length = 0;
  const char16_t payload[] = {u'p', u'q', u'r'};
  // The length answered covers the whole tag: the three payload units and twelve units around them
  // make 15.
  ASSERT_EQ(access->InsertPageControlTag(2, 16, 0x00020001, 9, payload, 3, length), 1);
  EXPECT_EQ(length, 15);
  PageControlHeader header;
  EXPECT_EQ(access->ReadPageControlTag(1, header), 0) << "no tag at 1";
  ASSERT_EQ(access->ReadPageControlTag(2, header), 1);
  EXPECT_EQ(header.subtype, 16);
  EXPECT_EQ(header.value32, 0x00020001u);
  EXPECT_EQ(header.value16, 9);
  EXPECT_EQ(header.payloadLength, 3);
  char16_t back[2] = {};
  // Offset 1 and count 2 take the last two of p, q and r.
  ASSERT_EQ(access->ReadPageControlPayload(2, 1, 2, back), 1);
  EXPECT_EQ(back[0], u'q');
  EXPECT_EQ(back[1], u'r');
  // Offset 2 and count 2 would need a fourth payload unit. The call is refused as a whole and does
  // not hand back the one unit that exists.
  EXPECT_EQ(access->ReadPageControlPayload(2, 2, 2, back), 0) << "past the payload";
  EXPECT_EQ(access->DeletePageControlTag(0, length), 0);
  ASSERT_EQ(access->DeletePageControlTag(2, length), 1);
  EXPECT_EQ(length, 15);
  EXPECT_EQ(Text(), (testing::Units{u'a', u'b', u'c', u'd'}));
}

TEST_F(TextAccessTest, ReplaceAndWriteForwardToTheStore) {
  // old goes in as the number of units to replace. Two units, b and c, give way to three, so
  // difference is 3 - 2 = 1.
  std::int32_t old = 2, difference = 0;
  ASSERT_TRUE(access->ReplaceDefault(1, old, 3, u"XYZ", difference));
  EXPECT_EQ(difference, 1);
  EXPECT_EQ(Text(), (testing::Units{u'a', u'X', u'Y', u'Z', u'd'}));
  CharAttr records[2];
  records[0].charSize = 70;
  records[1].charSize = 80;
  // At position 4 only the d is left before the end unit, so 99 comes back as 1. Two units replace
  // that one, and difference is 1 again.
  old = 99;  // clamped to the text
  ASSERT_TRUE(access->Replace(4, old, 2, u"mn", records, difference));
  EXPECT_EQ(old, 1);
  EXPECT_EQ(difference, 1);
  EXPECT_EQ(Text(), (testing::Units{u'a', u'X', u'Y', u'Z', u'm', u'n'}));
  CharAttr got;
  // The records go one to each new unit: m at 4 takes the first and n at 5 the second, hence 80.
  ASSERT_TRUE(access->GetCharAttr(5, got));
  EXPECT_EQ(got.charSize, 80);
  // Writing replaces the unit and its attributes in place, so q takes the position of the a and
  // the rest of the text does not move.
  ASSERT_EQ(access->WriteUnitsAndCharAttrs(0, 1, u"q", records), 1);
  ASSERT_TRUE(access->GetCharAttr(0, got));
  EXPECT_EQ(got.charSize, 70);
  EXPECT_EQ(Text().front(), u'q');
}

TEST_F(DocumentModelTest, SideTablesSaveThroughTheControlAndUndoThroughTheModel) {
  CFontTable* fonts = model.GetFontTable();
  std::int16_t id = -1;
  ASSERT_TRUE(fonts->FindOrRegisterBySpec(id, u"Arial,標準"));
  fonts->ResetUsedMarks(true);
  ASSERT_TRUE(fonts->SaveFontStream(*root_));
  EXPECT_EQ(owner.streamsMade, 1);
  EXPECT_TRUE(HasStream(u"Font"));

  // Sets the undo limit and closes the current step, so that the name added next stands in a step
  // of its own.
  owner.log.SetMaxUndoCount(10);
  EXPECT_EQ(owner.log.EndStep(), 1);
  CNamedRangeTable* ranges = model.GetNamedRanges(1);
  ASSERT_NE(ranges, nullptr);
  // set-up; the checks below read the outcome
  static_cast<void>(ranges->AddName(u"n", true));
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(ranges->GetNameCount(), 1);
  ASSERT_EQ(ranges->Save(*root_), 1);
  EXPECT_EQ(owner.streamsMade, 2);
  // One undo takes back the step with the added name. The name arrays must be empty too, not
  // merely report a count of 0.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(ranges->GetNameCount(), 0);
  EXPECT_TRUE(ranges->GetNameArrays().empty());
}


// The words of the linked index list walked by its next links, each record's
// previous link and the head checked on the way.
std::vector<std::u16string> WalkIndex(const CPageIndexLinkTable& table) {
  const IndexEntryLists& lists = table.Lists();
  const IndexListHead& head = lists.Head(IndexEntryLists::kLinkedList);
  std::vector<std::u16string> words;
  std::int16_t prev = kNoIndexEntry;
  IndexEntry e;
  // The limit of ten words ends the walk if the next links run in a circle. The tests build lists
  // of three, so it never cuts a sound list short.
  for (std::int16_t id = head.first; id != kNoIndexEntry && words.size() < 10; id = e.next) {
    if (!lists.Read(IndexEntryLists::kLinkedList, id, e)) {
      ADD_FAILURE() << "no record for id " << id;
      break;
    }
    EXPECT_EQ(e.prev, prev) << "at id " << id;
    words.push_back(e.word);
    prev = id;
  }
  // prev is now the last id visited, or kNoIndexEntry if the list was empty, so one check fits
  // both cases.
  EXPECT_EQ(head.last, prev);
  EXPECT_EQ(head.count, static_cast<std::int32_t>(words.size()));
  return words;
}

TEST_F(DocumentModelTest, UndoAndRedoOfAnIndexSortRestoreEveryLink) {
  owner.log.SetMaxUndoCount(10);
  EXPECT_EQ(owner.log.EndStep(), 1);
  CPageIndexLinkTable* index = model.GetPageIndexLinks(0);
  ASSERT_NE(index, nullptr);
  std::int32_t sequence = 0;
  // The three additions share one undo step, since no step is closed inside the loop. The order c,
  // a, b is unsorted, so the sort has links to change.
  for (const char16_t* word : {u"c", u"a", u"b"}) {
    IndexEntry e;
    e.word = word;
    e.number = ++sequence;
    ASSERT_NE(index->AddEntry(e), kNoIndexEntry);
  }
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::vector<std::u16string> added = {u"c", u"a", u"b"}, sorted = {u"a", u"b", u"c"};
  ASSERT_EQ(WalkIndex(*index), added);
  ASSERT_EQ(index->SortEntries(), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(WalkIndex(*index), sorted);

  // Takes back the sort alone, as the additions were closed in an earlier step. WalkIndex compares
  // the previous links and the head as well, so a half restored list fails even if its words are
  // in order.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(WalkIndex(*index), added);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(WalkIndex(*index), sorted);
  // The redo above put the sort back, so two undos are needed to reach the state before the
  // additions: the first takes the sort, the second the three entries.
  ASSERT_EQ(owner.log.Undo(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_TRUE(WalkIndex(*index).empty());
  // An empty walk shows only that nothing is linked. This check also rules out a record that stays
  // behind without a link.
  EXPECT_FALSE(index->Lists().Has(IndexEntryLists::kLinkedList, 0)) << "the added records are gone too";
  // Redo goes forward one step at a time. The entries return in the order they were added, and the
  // sort stays undone.
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(WalkIndex(*index), added);
}

// Font references: fonts 1, 2 and 3 in the table; runs of units each with one
// font id appended to a store.
class FontReferenceTest : public DocumentModelTest {
 protected:
  // Leaves exactly the fonts 1, 2 and 3 in the table and takes the font ids out of the document's
  // formats and decorations. Whatever font survives a check then does so because of what the test
  // itself put in.
  void SetUp() override {
    DocumentModelTest::SetUp();
    fonts = model.GetFontTable();
    fonts->Clear();
    for (std::int16_t id : {1, 2, 3}) {
      platform::TexFontBlock block;
      // Gives each font a face name of one letter: B for 1, C for 2 and D for 3.
      const std::u16string face(1, static_cast<char16_t>(u'A' + id));
      std::copy(face.begin(), face.end(), block.faceName);
      ASSERT_TRUE(fonts->RegisterAt(id, block, face + u",標準"));
    }
    // The settings defaults name fonts of their own; here only what a test puts in counts.
    ClearFontSet(doc());
    ClearFontSet(doc().FormatPart);
    for (PageDecorationEntry& entry : doc().Decorations) ClearFontSet(entry);
  }
  template <class Record>
  static void ClearFontSet(Record& r) {
    // 0xFFFF stands for no font, so a record cleared like this keeps no font in the table.
    r.JapaneseFont = r.KanaFont = r.RomanFont = r.NumericFont = kNoFont;
  }
  DocumentPageStyleRecord& doc() { return model.GetStyleTable()->DocumentPageStyle(); }
  // Puts back fonts that an earlier check dropped, for tests that run several cases on one model.
  // A font may still be in the table, so the answer of RegisterAt is not checked.
  void RegisterFonts() {
    for (std::int16_t id : {1, 2, 3}) {
      platform::TexFontBlock block;
      const std::u16string face(1, static_cast<char16_t>(u'A' + id));
      std::copy(face.begin(), face.end(), block.faceName);
      static_cast<void>(fonts->RegisterAt(id, block, face + u",標準"));  // set-up; the checks below read the outcome
    }
  }
  // Gives every unit the same font id. It inserts at Count() - 1, in front of the end unit, which
  // has to stay last, so repeated calls add their runs in order.
  void Append(std::int32_t kind, const testing::Units& units, std::uint16_t fontId) {
    CTextStore* store = model.GetTextStore(TextId{kind});
    ASSERT_NE(store, nullptr);
    CharAttr attr;
    attr.fontId = fontId;
    const std::vector<CharAttr> attrs(units.size(), attr);
    const auto n = static_cast<std::int32_t>(units.size());
    ASSERT_EQ(store->InsertUnits(store->Count() - 1, n, units.data(), attrs.data()), n);
  }
  // Tries ids 0 to 4, one beyond each end of the registered range, so a font that appeared under a
  // neighbouring id would be seen too.
  std::vector<std::int16_t> FontsLeft() const {
    std::vector<std::int16_t> left;
    platform::TexFontBlock block;
    for (std::int16_t id = 0; id < 5; ++id) {
      if (fonts->GetLogFont(id, block)) left.push_back(id);
    }
    return left;
  }

  static constexpr std::uint16_t kNoFont = 0xFFFF;
  CFontTable* fonts = nullptr;
};

TEST_F(FontReferenceTest, FontsOfEveryTextAreKeptAndTheFontsOfTagsDropped) {
  using testing::LongTag;
  using testing::Text;
  Append(TextId::kMain, Text(2), 1);
  Append(TextId::kMain, LongTag(32, 8), 2);  // a page-control tag's own font is no reference
  Append(TextId::kMain, Text(1), 1);
  Append(TextId::kFootnote, Text(1, u'x'), 3);
  // Text with 0xFFFF names no font and must not add to the count. Font 1 counts once although two
  // runs use it, so fonts 1 and 3 make two.
  Append(TextId::kFootnote, Text(1, u'y'), 0xFFFF);
  model.CheckFontReferences();
  EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{1, 3}));
  EXPECT_EQ(fonts->GetUsedCount(), 2u);
}

TEST_F(FontReferenceTest, SmallTextsOfAParagraphBlockKeepTheirFonts) {
  // Block of 13 units: head, record 128 holding one unit, end record, trailer.
  const testing::Units head{28, 16, 13, 0, 128, 1};
  // Six head units, the z and these six make the 13 that both ends of the block carry as length.
  // The block's own units have font 2, which must go, while the text inside has font 3, which must
  // stay.
  const testing::Units tail{0xFFFF, 0, 13, 0, 16, 31};
  Append(TextId::kMain, head, 2);
  Append(TextId::kMain, {u'z'}, 3);
  Append(TextId::kMain, tail, 2);
  Append(TextId::kMain, testing::Text(1), 1);
  model.CheckFontReferences();
  EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{1, 3}));
}

TEST_F(FontReferenceTest, BrokenTagsAreReadThroughAndKeepTheFontsAfterThem) {
  struct Case {
    const char* what;
    testing::Units tag;
  };
  const Case cases[] = {
      {"length below its head", {28, 32, 2, 0}},
      {"length past the end", {28, 32, 100, 0}},
      {"element head cut off", {28, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the text first, so each broken tag is met alone and not behind the one from the case
    // before.
    ASSERT_EQ(model.ClearDocument(), 1);
    // The broken tag has no font, so only the text after it can keep font 3. A walk that believed
    // the length 100 would pass over that text and lose the font.
    Append(TextId::kMain, c.tag, 0xFFFF);
    Append(TextId::kMain, testing::Text(1), 3);
    model.CheckFontReferences();
    EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{3}));
  }
}

TEST_F(FontReferenceTest, EveryFontInUseStopsTheWalkAndDropsNothing) {
  // There is one run for each of the three fonts in the table, so the third run settles the last
  // font still open.
  Append(TextId::kMain, testing::Text(1), 1);
  Append(TextId::kMain, testing::Text(1), 2);
  Append(TextId::kMain, testing::Text(1), 3);
  model.CheckFontReferences();
  EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(fonts->GetUsedCount(), 3u);
}

TEST_F(FontReferenceTest, FontsNamedOnlyByStylesOrFrameLayoutsAreKept) {
  CStyleTable& styles = *model.GetStyleTable();
  // Builds page style 4 with every font field cleared and gives it to the style table. Ownership
  // moves with the append, so the record is looked up again before a case writes font 2 into it.
  auto pageStyle = [&]() -> PageStyleRecord& {
    auto entry = std::make_unique<CPageStyleBuffer>();
    entry->key = 4;
    PageStyleRecord& r = entry->record;
    ClearFontSet(r.Attrs);
    ClearFontSet(r.FormatPart);
    for (PageDecorationEntry& d : r.Decorations) ClearFontSet(d);
    styles.AppendLoadedPageStyle(std::move(entry));
    return styles.FindPageStyleByKey(4)->record;
  };
  struct Case {
    const char* where;
    std::function<void()> name2;  // names font 2 in exactly one place
  } cases[] = {
      {"document default format", [&] { doc().RomanFont = 2; }},
      {"document format part", [&] { doc().FormatPart.KanaFont = 2; }},
      {"last decoration of the document", [&] { doc().Decorations[8].NumericFont = 2; }},
      {"page style's own format", [&] { pageStyle().Attrs.JapaneseFont = 2; }},
      {"page style's format part", [&] { pageStyle().FormatPart.RomanFont = 2; }},
      {"page style's first decoration", [&] { pageStyle().Decorations[0].KanaFont = 2; }},
      {"style format", [&] {
         auto entry = std::make_unique<CStyleEntry>();
         entry->key = 9;
         ClearFontSet(entry->record);
         entry->record.NumericFont = 2;
         styles.AppendLoadedStyleFormat(std::move(entry));
       }},
      {"text layout of a frame", [&] {
         testing::LayoutBoxValues frame;
         frame.id = 1;
         ClearFontSet(frame.settings);
         frame.settings.JapaneseFont = 2;
         EXPECT_TRUE(testing::PutLayoutBox(*FrameTableOf(model), frame) != nullptr);
       }},
  };
  // Font 3 in the main text stays in use through every case, while font 1 is named nowhere. A
  // correct check thus always drops 1 and keeps 3, and font 2 depends on the case alone.
  Append(TextId::kMain, testing::Text(1), 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Styles and frames of the case before have to go, and the document's font fields are cleared
    // once more. A font 2 left in any of them would let the next case pass without its own
    // reference being found.
    styles.DestroyContents();
    FrameTableOf(model)->DeleteAllFrames();
    ClearFontSet(doc());
    ClearFontSet(doc().FormatPart);
    for (PageDecorationEntry& entry : doc().Decorations) ClearFontSet(entry);
    // The check in the previous round dropped font 1. Without it back in the table, the next round
    // could not show that an unused font is removed.
    RegisterFonts();
    c.name2();
    model.CheckFontReferences();
    EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{2, 3}));
  }
}

TEST_F(FontReferenceTest, MarkingForASaveKeepsEveryFontInTheTable) {
  doc().JapaneseFont = 2;
  Append(TextId::kMain, testing::Text(1), 3);
  // Marks without removing: font 2 from the document's format and font 3 from the text are
  // counted. Font 1 is unmarked but stays, whereas CheckFontReferences would drop it.
  model.MarkUsedFonts();
  EXPECT_EQ(fonts->GetUsedCount(), 2u) << "fonts 2 and 3 are to be written";
  EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{1, 2, 3}));
}

TEST_F(FontReferenceTest, AWalkThatRunsOutOfMemoryKeepsEveryFontAndSaysSo) {
  Append(TextId::kMain, testing::Text(1), 3);
  // With no memory the walk cannot find out which fonts are unused. It counts all three as used,
  // so nothing is dropped on the strength of half a walk.
  platform::FailAllocationAfter(0);
  model.CheckFontReferences();
  platform::ClearAllocationFailure();
  EXPECT_EQ(FontsLeft(), (std::vector<std::int16_t>{1, 2, 3}));
  EXPECT_EQ(fonts->GetUsedCount(), 3u);
  EXPECT_EQ(owner.memoryReports, 1);

  // A save then writes every font rather than only those marked before the failure.
  platform::FailAllocationAfter(0);
  model.MarkUsedFonts();
  platform::ClearAllocationFailure();
  EXPECT_EQ(fonts->GetUsedCount(), 3u);
  // The second failed walk adds one report of its own, so each failure reaches the owner once.
  EXPECT_EQ(owner.memoryReports, 2);
}

TEST_F(DocumentModelTest, FactoryHandsOutTheFrameListAndMakesRuledLineParts) {
  ModelObjectPtr object;
  // The pointer handed out refers to the model's own list, unlike the commands and piece lists
  // below, which are made for the caller.
  ASSERT_EQ(model.CreateObject(CDocumentModel::kFrameListObject, object), 1);
  CFrameTable* frames = FrameTableOf(model);
  ASSERT_EQ(object.get(), frames) << "not a new object";
  // Letting go of the handed-out pointer must not destroy the list, because the model still owns
  // it. The insertion below would otherwise work on a dead object.
  object.reset();
  testing::LayoutBoxValues frame;
  frame.id = 3;
  ASSERT_TRUE(testing::PutLayoutBox(*frames, frame) != nullptr) << "letting go left the list with the model";
  // Clear empties the frame list but keeps the object, so a list handed out earlier can still be
  // used and no longer holds frame 3.
  ASSERT_EQ(model.Clear(), 1);
  EXPECT_EQ(FrameTableOf(model), frames) << "a list handed out stays valid";
  EXPECT_FALSE(frames->HasFrame(3));

  // A second pointer keeps the first commands object alive during the comparison, so equal
  // addresses could not come from memory used again.
  ModelObjectPtr other;
  ASSERT_EQ(model.CreateObject(CDocumentModel::kKeisenCommandsObject, object), 1);
  ASSERT_EQ(model.CreateObject(CDocumentModel::kKeisenCommandsObject, other), 1);
  EXPECT_NE(object, other) << "made anew on every call";
  auto* commands = dynamic_cast<CKeisenCommands*>(object.get());
  ASSERT_NE(commands, nullptr);
  EXPECT_EQ(commands->Control(), &owner);
  EXPECT_EQ(commands->LastError(), 0);

  // object gives up the commands it held and takes the new piece list, so the commands pointer
  // from above must not be used after this call.
  ASSERT_EQ(model.CreateObject(CDocumentModel::kKeisenPieceListObject, object), 1);
  auto* pieces = dynamic_cast<CKeisenPieceList*>(object.get());
  ASSERT_NE(pieces, nullptr);
  EXPECT_EQ(pieces->Store(), model.GetKeisenStore());
}

}  // namespace
}  // namespace mavo::ovmavo
