/*
 * Gives side-table tests an owner with a real undo log and a real document model joined together.
 * A change in a text store reaches the model through the On... notifications; undo and redo come
 * back through the log's registered replay, with table records going to ReplayDocumentTableUndo
 * and replayed text edits to their own two handlers. The constructor has to finish its set-up
 * before a test touches a store.
 */
#pragma once
// The control as far as the side tables need it: an undo log, the document
// model, and every text-store notification and table undo record handed to
// the model as the control hands them.

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_undo_replay.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/document_model_parts.h"

namespace mavo::ovmavo::testing {

class ModelOwner : public TextStoreOwner {
 public:
  // Declared before the model, so the log is built first and destroyed last, and exists for as
  // long as the model does.
  CUndoManager log{this};
  CDocumentModel model;

  // The replay is registered and the model set up before the step is closed, so a test's first
  // change does not share a step with anything logged here. ASSERT macros cannot be used in a
  // constructor, so a failed Init is reported and construction goes on.
  ModelOwner() {
    InitTextWindowCache();
    RegisterTextStoreReplay(log, *this);
    EXPECT_TRUE(model.Init(this, &DocumentModelParts()));
    log.SetMaxUndoCount(1000);
    EXPECT_EQ(log.EndStep(), 1);
  }
  ~ModelOwner() override { DeleteTextWindowCache(); }

  CUndoManager* GetUndoManager() override { return &log; }
  CTextStoreTable* GetTextStoreTable() override { return model.GetTextStoreTable(); }
  CMarkTagTable* GetMarkTagTable(bool create) override { return model.GetMarkTags(create ? 1 : 0); }
  bool ReplayDocumentTableUndo(CUndoManager& l, std::uint32_t type) override { return model.ReplayTableUndo(l, type); }
  std::uint32_t GetDocumentStateFlags() override { return stateFlags; }
  void SetDocumentStateFlags(std::uint32_t flags) override { stateFlags = flags; }

  void OnTextInserted(std::uint16_t s, std::int32_t p, std::int32_t n) override { model.OnTextInserted(s, p, n); }
  void OnTextDeleted(std::uint16_t s, std::int32_t p, std::int32_t n, std::int32_t c) override {
    model.OnTextDeleted(s, p, n, c);
  }
  void OnTextReplaced(std::uint16_t s, std::int32_t p, std::int32_t o, std::int32_t n, std::int32_t c) override {
    model.OnTextReplaced(s, p, o, n, c);
  }
  void OnMainTextDeleting(std::int32_t p, std::int32_t n) override { model.OnMainTextDeleting(p, n); }
  void OnInsertReplayed(std::uint16_t s, std::int32_t p, std::int32_t n) override { model.OnInsertReplayed(s, p, n); }
  void OnDeleteReplayed(std::uint16_t s, std::int32_t p, std::int32_t n) override { model.OnDeleteReplayed(s, p, n); }
  void OnStoreAppended(std::uint16_t t, std::uint16_t s, std::int32_t p) override { model.OnStoreAppended(t, s, p); }
  void OnStoreDropped(std::uint16_t s) override { model.OnStoreDropped(s); }

  std::uint32_t stateFlags = 0;
};

}  // namespace mavo::ovmavo::testing
