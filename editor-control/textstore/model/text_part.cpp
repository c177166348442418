#include "editor-control/textstore/model/text_part.h"

#include "editor-control/textstore/model/document_model.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kNoPageStyle = -1;
constexpr std::int32_t kDocumentPageStyle = 0;
constexpr std::int32_t kFirstSubRecord = 1;
constexpr std::int32_t kLastSubRecord = 7;

}  // namespace

bool CTextPart::Attach() {
  if (!model_) return false;
  store_ = model_->GetTextStore(id_);
  styles_ = model_->GetStyleTable();
  fonts_ = model_->GetFontTable();
  ResetState();
  return store_ && styles_ && fonts_;
}

void CTextPart::ResetState() {
  position_ = -1;
  paragraph_ = -1;
}

bool CMainTextPart::Attach() {
  if (!CTextPart::Attach()) return false;
  if (id_.word2 != kDocumentPageStyle && id_.word2 != kNoPageStyle) fixedPageStyle_ = id_.word2;
  return true;
}

// The text is the data of a record of the paragraph's block; until paragraph
// blocks are read here, no such record is found and no part is made.
bool CSubTextPart::Attach() {
  if (!CMainTextPart::Attach()) return false;
  if (id_.word2 < kFirstSubRecord || id_.word2 > kLastSubRecord) return false;
  record_ = id_.word2;
  return false;
}

bool CAreaTextPart::Attach() {
  if (!CTextPart::Attach()) return false;
  boundToArea_ = true;
  return true;
}

// The area is the footnote format of a page style; only the document page
// style is known so far.
bool CFootnoteTextPart::Attach() { return CAreaTextPart::Attach() && id_.word2 == kDocumentPageStyle; }

}  // namespace mavo::ovmavo
