#pragma once
// The HTML maker's walk over its work store: every paragraph's style and
// every run's character style, size, colour and face go to the engine;
// inline elements become text, links, rules and solids, and every edit of
// the work store is reported so that the engine's ranges stay in step.
// Made on the stack for one build.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/makers/html_records.h"

namespace mavo::ovmavo {

class CHtmlConversion;
class CHtmlMaker;
class CTextFormatReader;
class CTextItemWalker;
class CTextStore;
class HtmlLibraryCalls;
struct CharAttr;

class CHtmlParagraphPass {
 public:
  CHtmlParagraphPass(CHtmlMaker& maker, CHtmlConversion& conversion);
  ~CHtmlParagraphPass();

  [[nodiscard]] int Run();

  // The run record of a unit: flags, size code (-1 none), colour (-1 none), face.
  struct RunRecord {
    platform::HtmlCharFlags flags;
    std::int32_t size = -1;
    std::int32_t colour = -1;
    std::u16string face;
    friend bool operator==(const RunRecord&, const RunRecord&) = default;
  };

 private:
  struct Defaults {
    bool bold = false, italic = false, strike = false, underline = false;
  };
  struct Paragraph {
    std::int32_t first = 0;
    std::int32_t end = 0;  // inclusive, with its break unit
    platform::HtmlParaRecord style;
    Defaults defaults;
    bool visible = false;
  };

  [[nodiscard]] std::int32_t ParagraphEnd(std::int32_t a);
  [[nodiscard]] int OneParagraph(std::int32_t& a);
  [[nodiscard]] platform::HtmlParaRecord ParaStyle(bool hasRecord) const;
  [[nodiscard]] int ParagraphDefaults(Paragraph& p, bool hasRecord);
  [[nodiscard]] int Runs(Paragraph& p);
  [[nodiscard]] int Tag(Paragraph& p, std::int32_t& d);
  [[nodiscard]] int Element(Paragraph& p, std::int32_t& d, std::uint16_t type, std::int32_t length);
  [[nodiscard]] RunRecord RecordAt(std::int32_t d, const Paragraph& p) const;
  [[nodiscard]] int Change(std::int32_t d, const RunRecord& next);
  [[nodiscard]] int CloseRuns(std::int32_t last);

  [[nodiscard]] int Ruby(std::int32_t d, std::int32_t length, Paragraph& p);
  [[nodiscard]] int Hyperlink(std::int32_t d, std::int32_t length, Paragraph& p);
  [[nodiscard]] int Spacing(std::int32_t& d, std::uint16_t type, std::int32_t length, Paragraph& p);
  [[nodiscard]] bool OnlyTagsBefore(std::int32_t first, std::int32_t d) const;
  [[nodiscard]] bool StandsAlone(std::int32_t after, std::int32_t end) const;
  [[nodiscard]] int MarkAnchor(std::int32_t d, std::int32_t key);
  [[nodiscard]] int ObjectSolid(std::int32_t d, std::int32_t key);
  [[nodiscard]] int Note(std::int32_t d, std::int32_t length);
  [[nodiscard]] int KeptMarkup(std::int32_t d, std::int32_t length, std::uint16_t type);
  [[nodiscard]] int OtherElement(std::int32_t& d, std::int32_t length, Paragraph& p);
  // The element at d replaced by units (their records given), reported to the engine.
  [[nodiscard]] int ReplaceElement(std::int32_t d, std::int32_t length, const std::u16string& units,
                                   const std::vector<CharAttr>& records, Paragraph& p);
  [[nodiscard]] int NonChar(std::int32_t first, std::int32_t last);
  // A part's plain text (nested tags left out) by its order in the element.
  [[nodiscard]] bool PartText(std::int32_t element, int order, std::u16string& text,
                              std::vector<CharAttr>* records) const;

  CHtmlMaker& maker_;
  CHtmlConversion& conversion_;
  HtmlLibraryCalls& calls_;
  CTextStore& work_;
  std::unique_ptr<CTextFormatReader> reader_;
  std::unique_ptr<CTextItemWalker> walker_;
  std::intptr_t engine_;

  // The open run: its record and where each property's value began.
  RunRecord run_;
  std::int32_t starts_[4] = {};
  bool fresh_ = true;  // the next unit starts a record of its own
};

}  // namespace mavo::ovmavo
