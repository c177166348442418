#pragma once
// A text in its layout context: the text's store with the style and font
// tables it is laid out with. One class per kind of text; the factory of the
// document model makes them by TextId and binds them with Attach.

#include <cstdint>

#include "editor-control/textstore/model/model_object.h"
#include "editor-control/textstore/model/text_id.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CFontTable;
class CStyleTable;
class CTextStore;

class CTextPart : public CModelObject {
 public:
  // False when the store, the style table or the font table is missing.
  virtual bool Attach();
  // Back to the state right after Attach, keeping the binding.
  virtual void ResetState();

  const TextId& GetTextId() const { return id_; }
  CTextStore* GetStore() const { return store_; }
  CStyleTable* GetStyleTable() const { return styles_; }
  CFontTable* GetFontTable() const { return fonts_; }
  std::int32_t GetPosition() const { return position_; }

 protected:
  CTextPart(CDocumentModel* model, const TextId& id) : model_(model), id_(id) {}

  CDocumentModel* model_;
  TextId id_;
  CTextStore* store_ = nullptr;
  CStyleTable* styles_ = nullptr;
  CFontTable* fonts_ = nullptr;
  std::int32_t position_ = -1;
  std::int32_t paragraph_ = -1;
};

class CMainTextPart : public CTextPart {
 public:
  CMainTextPart(CDocumentModel* model, const TextId& id) : CTextPart(model, id) {}
  bool Attach() override;
  // The page style key word 2 fixes for this part; 0 when none.
  std::int32_t GetFixedPageStyle() const { return fixedPageStyle_; }

 private:
  std::int32_t fixedPageStyle_ = 0;
};

// A small text kept as the data of record 127 + b of a paragraph's block.
class CSubTextPart : public CMainTextPart {
 public:
  CSubTextPart(CDocumentModel* model, const TextId& id) : CMainTextPart(model, id) {}
  bool Attach() override;

 private:
  std::int32_t record_ = 0;
};

class CAreaTextPart : public CTextPart {
 public:
  bool Attach() override;
  bool IsBoundToArea() const { return boundToArea_; }

 protected:
  using CTextPart::CTextPart;

 private:
  bool boundToArea_ = false;
};

class CFootnoteTextPart : public CAreaTextPart {
 public:
  CFootnoteTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
  bool Attach() override;
};

class CPageDecoTextPart : public CAreaTextPart {
 public:
  CPageDecoTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
};

class CFrameTextPart : public CAreaTextPart {
 public:
  CFrameTextPart(CDocumentModel* model, const TextId& id) : CAreaTextPart(model, id) {}
};

}  // namespace mavo::ovmavo
