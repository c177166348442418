#pragma once
// A walk over the node tree of one parse result of the DTD object's parser.
// Lives from a parse until Release, which frees the result; it must not
// outlive its DTD object.

#include <cstdint>

namespace mavo::sgml {

class CDTDPublic;

inline constexpr std::int32_t kNodeTypeOfNote = 504;
// The node types of a parse result.
inline constexpr std::int32_t kNodeTypeDocument = 501;
inline constexpr std::int32_t kNodeTypeElement = 502;
inline constexpr std::int32_t kNodeTypeText = 503;
inline constexpr std::int32_t kNodeTypeEntityStart = 504;
inline constexpr std::int32_t kNodeTypeEntityEnd = 505;
inline constexpr std::int32_t kNodeTypeComment = 506;
inline constexpr std::int32_t kNodeTypeInstruction = 507;

class SGMLNodeCursor {
 public:
  SGMLNodeCursor(CDTDPublic& owner, std::intptr_t result) : owner_(&owner), result_(result) {}
  virtual ~SGMLNodeCursor() = default;

  // Current node = the parse result; 1.
  std::int32_t MoveToRoot();
  // 1 and the current node moved; 0 without a current node or a target.
  std::int32_t MoveToChild();
  std::int32_t MoveToNext();
  std::int32_t MoveToPrevious();
  std::int32_t MoveToParent();
  // 0 without a current node, -1 when the entry is missing.
  [[nodiscard]] std::int32_t GetNodeType();
  [[nodiscard]] std::int32_t IsNodeType504() { return GetNodeType() == kNodeTypeOfNote ? 1 : 0; }
  // The parser's text pointers; null without a current node.
  [[nodiscard]] const char16_t* GetText(std::int32_t* length);
  [[nodiscard]] const char16_t* GetElementName(std::int32_t* length);
  [[nodiscard]] std::int32_t GetAttrCount();
  // The length; the text pointer goes to text.
  std::int32_t GetAttrName(std::int16_t index, const char16_t** text);
  std::int32_t GetAttrValue(std::int16_t index, const char16_t** text);
  std::int32_t GetEntity(const char16_t** text);
  std::int32_t GetComment(const char16_t** text);
  std::int32_t GetInstruction(const char16_t** text);
  // The current node, to tell one node from another.
  [[nodiscard]] std::intptr_t Current() const { return current_; }
  // Back to a node this cursor stood on before.
  void MoveTo(std::intptr_t node) { current_ = node; }
  [[nodiscard]] std::intptr_t Result() const { return result_; }
  // Frees the parse result and the cursor.
  void Release();

 private:
  std::int32_t Move(int entry);
  std::int32_t TextOf(int entry, const char16_t** text);

  CDTDPublic* owner_;
  std::intptr_t result_;
  std::intptr_t current_ = 0;
};

}  // namespace mavo::sgml
