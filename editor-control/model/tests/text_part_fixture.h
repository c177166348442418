/*
 * TextPartOwner answers the calls of the model and its stores from its own members, and
 * TextPartFixture sets up a fresh one for each test. SetUp makes the text window cache before the
 * model is initialised, and TearDown deletes it after the test body has ended and its local parts
 * are gone. Tests fill the text and the style table through the helpers and then open text parts
 * on the model.
 */
#pragma once
// A document model on a control stand-in (undo log, layout, state word), with
// the helpers the text part tests build their texts and styles with.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_undo_replay.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/document_model_parts.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "editor-control/frames/tests/layout_box_values.h"

namespace mavo::ovmavo::testing {

// The log is declared first, so it exists before the model and the layout and outlives both.
class TextPartOwner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  CDocumentModel model;
  CALayoutManager layout;
  std::uint32_t state = 0;
  TextPartOwner() {
    // Undo entries are replayed through handlers registered per area, so both must be in place
    // before a test undoes anything. The layout handler keeps this pointer, which ties it to the
    // address of this owner.
    RegisterTextStoreReplay(log, *this);
    RegisterLayoutReplay(log, [this] { return &layout; });
  }
  CUndoManager* GetUndoManager() override { return &log; }
  CTextStoreTable* GetTextStoreTable() override { return model.GetTextStoreTable(); }
  [[nodiscard]] std::uint16_t PageStyleNumberOf(std::int32_t page) override { return layout.GetPageStyleNumber(page); }
  std::uint32_t GetDocumentStateFlags() override { return state; }
  void SetDocumentStateFlags(std::uint32_t flags) override { state = flags; }
  // With followText the model's side tables (its free ruled-line pieces
  // among them) follow the text's changes, as the control's do.
  bool followText = false;
  // Gives null while followText is off, in step with the callbacks below, so the side tables
  // either follow every change or none.
  KeisenStore* GetKeisenStore() override { return followText ? model.GetKeisenStore() : nullptr; }
  void OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count) override {
    if (followText) model.OnTextInserted(store, pos, count);
  }
  void OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count, std::int32_t storeCount) override {
    if (followText) model.OnTextDeleted(store, pos, count, storeCount);
  }
  // Changes replayed from the undo log have callbacks of their own and go to the matching replay
  // handlers of the model, not to those for fresh edits.
  void OnInsertReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) override {
    if (followText) model.OnInsertReplayed(store, pos, count);
  }
  void OnDeleteReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) override {
    if (followText) model.OnDeleteReplayed(store, pos, count);
  }
  // The messages the host was asked about, unanswered.
  std::vector<std::int32_t> inquiries;
  // Notes the message number and answers -1, so a test can check which questions were asked
  // without any dialog.
  std::int32_t InquireInstruction(std::int32_t id, std::int32_t /*buttons*/) override {
    inquiries.push_back(id);
    return -1;
  }
};

class TextPartFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_EQ(owner.model.Init(&owner, &DocumentModelParts()), 1);
    // The table belongs to the model; the pointer is kept for doc() and the Add helpers. If Init
    // fails, the assertion above ends SetUp and the test body is not run.
    styles = model().GetStyleTable();
  }
  void TearDown() override { DeleteTextWindowCache(); }

  CDocumentModel& model() { return owner.model; }
  DocumentPageStyleRecord& doc() { return styles->DocumentPageStyle(); }
  CTextStore* mainText() { return model().GetTextStore(TextId{}); }

  // Asks the model's object factory for a text part and passes ownership to the caller as a T. Any
  // result other than 1 gives nullptr, so tests should check the pointer before using it.
  template <class T = CTextPart>
  std::unique_ptr<T> Open(const TextId& id = TextId{}) {
    ModelObjectPtr object;
    if (model().CreateObject(CDocumentModel::kTextPartObject, object, &id) != 1) return nullptr;
    return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
  }

  // A named page style that leaves everything to the document page style.
  PageStyleRecord& AddPageStyle(std::uint16_t key) {
    auto entry = std::make_unique<CPageStyleBuffer>();
    InitListPageStyleRecord(entry->record, false, false, false);
    entry->key = key;
    entry->used = true;
    // The reference is taken before the move, because entry is null afterwards. Moving the pointer
    // leaves the record at its address, so a test can go on setting fields through the returned
    // reference while the table holds the entry.
    PageStyleRecord& record = entry->record;
    styles->AppendLoadedPageStyle(std::move(entry));
    return record;
  }
  // The style starts with the values of InitStyleFormatRecord; the caller sets what it needs
  // through the returned reference, after the style is in the table.
  StyleFormatRecord& AddStyleFormat(std::uint16_t key) {
    auto entry = std::make_unique<CStyleEntry>();
    InitStyleFormatRecord(entry->record);
    entry->key = key;
    entry->used = true;
    StyleFormatRecord& record = entry->record;
    styles->AppendLoadedStyleFormat(std::move(entry));
    return record;
  }
  // A text frame of that size with a store of its own and unset text settings.
  testing::LayoutBoxValues NewTextFrame(std::int32_t id, std::int32_t width, std::int32_t height) {
    // The store is made as for a single page decoration, and its number is then given to the
    // frame. EXPECT is used since ASSERT needs a function that returns void.
    PageDecorationEntry entries[1]{};
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(entries, model().GetTextStoreTable(), 1));
    testing::LayoutBoxValues frame;
    frame.id = id;
    frame.textStore = entries[0].StoreNumber;
    frame.width = width;
    frame.height = height;
    PageFormatRecord unset{};
    InitPageFormatUnset(unset);
    // The settings are copied from a page format with everything unset, so a test sees only the
    // values it sets on the frame itself.
    CopyFormatAttrs(frame.settings, unset);
    return frame;
  }
  // Without a position the text goes in front of what is there: inserting "b" and then "a" gives
  // "ab".
  void Insert(const std::u16string& text, std::int32_t at = 0) {
    ASSERT_EQ(mainText()->InsertUnitsDefault(at, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  // Records are kept among the text units, so positions behind the record can shift after this
  // call. The change in length comes back in delta and is not passed on.
  void SetRecord(std::uint16_t code, std::initializer_list<char16_t> data, std::int32_t paragraph = 0) {
    std::int32_t delta = 0;
    ASSERT_EQ(SetParagraphRecord(*mainText(), paragraph, code, static_cast<std::int32_t>(data.size()), data.begin(),
                                 nullptr, delta),
              1);
  }

  // The temporary settings home comes before the owner, so it is in place when the model is built
  // and is removed only after the model is gone.
  platform::TempSettingsHome home;
  TextPartOwner owner;
  CStyleTable* styles = nullptr;
};

}  // namespace mavo::ovmavo::testing
