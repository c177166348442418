#pragma once
// The DSF formatter of tag editing: gives the editor text with its embedded
// tag elements the look the DSF prescribes, shows tags by their aliases,
// answers questions about the tag at the caret, inserts tags, entity
// references and SGML text, builds the text of a loaded document, writes
// the text back as SGML and verifies it. Works only through the host.

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory/global_block.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

class FormatterOwner;
class SGMLNodeCursor;
struct DSFElementFormat;

// Tag kinds of a tag element.
inline constexpr std::int32_t kKindNotTag = 0;
inline constexpr std::int32_t kKindStartTag = 1;
inline constexpr std::int32_t kKindEndTag = 2;
inline constexpr std::int32_t kKindStandAloneTag = 3;
inline constexpr std::int32_t kKindEntityRef = 10;
inline constexpr std::int32_t kKindInstruction = 20;
inline constexpr std::int32_t kKindOther = -1;
// Display names of page-level elements: 31 units and a NUL.
inline constexpr std::size_t kDisplayNameUnits = 32;

class CSGMLFormatter {
 public:
  explicit CSGMLFormatter(FormatterOwner& owner) : owner_(owner) {}

  // ---- Formatting
  // 0; nothing without a DSF.
  std::int32_t FormatDocument();
  // The count of the last insertion; 0 for levels other than 1-3; -1 on failure.
  std::int32_t FormatElementRange(std::int32_t start, std::int32_t end, const char16_t* name);
  // 1.
  std::int32_t ShowAliases();
  // 0 and the name in buffer (kDisplayNameUnits units), or -1.
  std::int32_t ElementDisplayName(const char16_t* name, char16_t* buffer);
  // 1 when a line end was put at position, else 0.
  std::int32_t EnsureLineEnd(std::int32_t position, std::int32_t offset);
  void ResetFormats();
  [[nodiscard]] std::int32_t ElementLevel(const char16_t* name) const;

  // ---- The tag at the caret
  [[nodiscard]] std::int32_t TagKindAt(std::int32_t position);
  [[nodiscard]] std::int32_t TagKindAtCaret();
  [[nodiscard]] std::optional<std::u16string> TagNameAtCaret();
  [[nodiscard]] std::int32_t AttributeCountAtCaret();
  [[nodiscard]] std::optional<std::u16string> AttributesAtCaret();
  [[nodiscard]] std::optional<std::u16string> AttributeAtCaret(std::int32_t index);
  [[nodiscard]] std::optional<std::u16string> EntityNameAtCaret();
  // The match's position, -1 when none.
  std::int32_t FindMatchingTag(bool select);
  [[nodiscard]] std::optional<std::u16string> CollectTags(std::uint32_t flags, std::int32_t count);
  [[nodiscard]] std::optional<std::u16string> AvailableTags(const char16_t* path, std::int32_t flags);

  // ---- Insertion, import and verification
  bool InsertTag(const char16_t* name, const char16_t* attributes, bool format);
  bool InsertEntity(const char16_t* name);
  bool InsertSGMLText(const char16_t* text);
  std::int32_t LoadDocumentFromTree(SGMLNodeCursor& cursor);
  // The converted units in a new block and their count; null on failure.
  [[nodiscard]] platform::HGLOBAL BuildTextFromTree(SGMLNodeCursor& cursor, std::int32_t* length);
  std::int32_t VerifyDocument();
  std::int32_t GetPlainText(platform::HGLOBAL* out);

  // ---- Writing
  // 0 and the block (UTF-16 ending with LF and NUL), -1 and null.
  std::int32_t WriteSGML(platform::HGLOBAL* out, bool withDeclaration);

 private:
  struct OpenElement {
    std::int32_t position;
    std::u16string name;
  };
  struct Abbreviation {
    std::int32_t tagId;
    std::u16string text;
  };
  using OpenStack = std::list<OpenElement>;

  [[nodiscard]] ovmavo::ISGMLHost* Host();
  [[nodiscard]] const DSFElementFormat* FormatOf(const std::u16string& name) const;
  [[nodiscard]] std::optional<std::u16string> PartText(std::int32_t position, std::int32_t part);
  [[nodiscard]] std::int32_t TagHeader(std::int32_t position);
  void ApplyOpenCharFormats(const OpenStack& stack, std::int32_t a, std::int32_t b);
  std::int32_t ApplyOpenParagraphFormats(const OpenStack& stack, std::int32_t position);
  std::int32_t InsertPageStyle(std::int32_t position, const OpenStack& stack, std::int32_t* inserted);
  std::int32_t InsertElementPageStyle(std::int32_t position, const std::u16string& name, std::int32_t* inserted);
  [[nodiscard]] std::int32_t Availability(const char16_t* name);
  [[nodiscard]] std::int32_t Style(std::uint32_t shift, std::int32_t base);
  [[nodiscard]] std::u16string NodeAttributes(SGMLNodeCursor& cursor);
  // The start or end tag element of a loaded element; empty when it cannot be built.
  [[nodiscard]] std::u16string TagElementOf(const std::u16string& name, const std::u16string& attributes, bool endTag);
  void WriteBody(std::u16string& out);
  std::int32_t WriteElement(std::int32_t position, std::u16string& out);
  std::int32_t WriteComment(std::int32_t position, std::u16string& out);

  FormatterOwner& owner_;
  std::vector<Abbreviation> abbreviations_;
};

}  // namespace mavo::sgml
