#pragma once
// The document type declaration of an SGML document as tokens in source
// order: found in a document's text, taken out of it, built from its parts,
// and written back in front of a saved text with the entity declarations of
// the document's own subset regenerated from the loaded DTD.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

enum class DoctypeTokenKind : std::int16_t {
  DeclarationEnd = -2,
  OtherWord = -1,
  Separator = 0,
  DocumentTypeName = 1,
  SystemKeyword = 2,
  PublicKeyword = 3,
  PublicIdentifier = 4,
  SystemIdentifier = 5,
  InternalSubset = 6,
};

struct DoctypeToken {
  DoctypeTokenKind kind;
  std::u16string text;  // exactly as in the source
};

// One write of the declaration's output; false when it did not go through.
using DoctypeWrite = std::function<bool(std::u16string_view)>;

class CDoctypeDeclaration {
 public:
  void Clear();
  [[nodiscard]] const DoctypeToken* First();
  [[nodiscard]] const DoctypeToken* Next();
  [[nodiscard]] const DoctypeToken* FindDocumentTypeName() { return Find(DoctypeTokenKind::DocumentTypeName); }
  [[nodiscard]] const DoctypeToken* FindKeyword();
  [[nodiscard]] const DoctypeToken* FindPublicIdentifier() { return Find(DoctypeTokenKind::PublicIdentifier); }
  [[nodiscard]] const DoctypeToken* FindSystemIdentifier() { return Find(DoctypeTokenKind::SystemIdentifier); }
  [[nodiscard]] const DoctypeToken* FindInternalSubset() { return Find(DoctypeTokenKind::InternalSubset); }
  [[nodiscard]] const std::vector<DoctypeToken>& Tokens() const { return tokens_; }

  // The declaration as it stands in a document's text, up to its ">".
  [[nodiscard]] static std::optional<std::u16string> ExtractDeclaration(std::u16string_view text);
  bool SetFromText(std::u16string_view declaration);
  // Appends the tokens of a text that begins with "<!DOCTYPE"; false on a
  // fault, the tokens read so far kept.
  bool ParseDeclaration(std::u16string_view declaration);
  bool Build(const char16_t* name, const char16_t* keyword, const char16_t* identifier);
  // Takes the held declaration and the line ends after it out of the text.
  void RemoveFromText(std::u16string& text) const;
  [[nodiscard]] std::optional<std::u16string> GetExternalIdentifierText() const;
  [[nodiscard]] std::optional<std::u16string> GetHeadText() const;
  [[nodiscard]] std::optional<std::u16string> GetDeclarationText() const;
  // False when a write failed.
  bool WriteDeclaration(const DoctypeWrite& write, ovmavo::ISGMLParserAccess* dtd) const;

 private:
  const DoctypeToken* Find(DoctypeTokenKind kind);
  void Add(DoctypeTokenKind kind, std::u16string_view text) { tokens_.push_back({kind, std::u16string(text)}); }

  std::vector<DoctypeToken> tokens_;
  std::int32_t cursor_ = 0;
};

}  // namespace mavo::sgml
