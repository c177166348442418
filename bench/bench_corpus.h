#pragma once
// The Japanese corpus (tools/make-ja-corpus.sh) and a document to lay it out
// in, shared by the layout benchmarks.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <memory>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/document_model_parts.h"
#include "platform/fonts/text_library.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

constexpr char16_t kParagraphEnd = 10;

class BenchOwner : public TextStoreOwner {
 public:
  CUndoManager log{this};
  CDocumentModel model;
  CALayoutManager layout;
  CUndoManager* GetUndoManager() override { return &log; }
  CTextStoreTable* GetTextStoreTable() override { return model.GetTextStoreTable(); }
  CALayoutManager* GetLayoutManager() { return &layout; }
  [[nodiscard]] std::uint32_t GetDocumentStateFlags() override { return 0; }
};

inline std::string CorpusPath() {
  if (const char* given = std::getenv("MAVO_JA_CORPUS")) return given;
  return std::string(MAVO_SOURCE_DIR) + "/build-release/ja-corpus.txt";
}

// Line ends are paragraph ends already (unit 10); other controls go.
inline std::u16string LoadCorpus(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::u16string text = platform::Utf8ToUtf16(bytes.str());
  std::erase_if(text, [](char16_t c) { return c < 0x20 && c != '\t' && c != kParagraphEnd; });
  return text;
}

// The corpus as the main text of a started document; empty when either is missing.
inline std::u16string OpenCorpusDocument(BenchOwner& owner) {
  std::u16string text = LoadCorpus(CorpusPath());
  if (text.empty() || owner.model.Init(&owner, &DocumentModelParts()) != 1) return {};
  CTextStore* store = owner.model.GetTextStore(TextId{});
  const auto count = static_cast<std::int32_t>(text.size());
  if (!store || store->InsertUnitsDefault(0, count, text.data()) != count) return {};
  return text;
}

// The corpus as the main text of the owner's new document, measured with the
// outline fonts: null when it is there, else what went wrong.
inline const char* StoreCorpus(BenchOwner& owner, std::u16string& text) {
  text = LoadCorpus(CorpusPath());
  if (text.empty()) return "no corpus: run tools/make-ja-corpus.sh";
  if (owner.model.Init(&owner, &DocumentModelParts()) != 1) return "the document model could not start";
  CTextStore* store = owner.model.GetTextStore(TextId{});
  const auto count = static_cast<std::int32_t>(text.size());
  if (!store || store->InsertUnitsDefault(0, count, text.data()) != count) return "the corpus could not be stored";
  platform::TexSetMetric(platform::TexMetric::kOutline);
  return nullptr;
}

// A text part over the main text, and flow laying it out in one column of
// that size; null when either cannot be made.
inline std::unique_ptr<CTextPart> OpenColumnFlow(BenchOwner& owner, CTextFlow& flow, std::int32_t width,
                                                 std::int32_t height) {
  TextId id;
  ModelObjectPtr object;
  if (owner.model.CreateObject(CDocumentModel::kTextPartObject, object, &id) != 1) return nullptr;
  std::unique_ptr<CTextPart> part(dynamic_cast<CTextPart*>(object.release()));
  if (!part || flow.InitFlow(CTextFlow::kLargeLines) != 1) return nullptr;
  flow.SetPaginationContext(std::make_unique<CPaginationContext>(part.get(), width, height));
  return part;
}

}  // namespace mavo::ovmavo
