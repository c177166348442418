#pragma once
// The SGML parser behind our "OVSGMLP.dll": a DTD read into plain records
// (elements in declaration order, their attributes and the general
// entities), tag-path queries on its content models, and documents parsed
// against it into a node tree. Built on OpenSP; nothing of it shows here.
//
// The parser reads through its own SGML declaration (names keep their case)
// with no catalogue and no file or network access: an external entity is
// empty. Message positions count units of the text the caller gave.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform::sgmlp {

// Classes of an element's declared content, as tag queries answer them.
inline constexpr std::int32_t kContentModelGroup = 101;
inline constexpr std::int32_t kContentCdata = 102;
inline constexpr std::int32_t kContentRcdata = 103;
inline constexpr std::int32_t kContentEmpty = 104;
inline constexpr std::int32_t kContentAny = 105;

// Declared value kinds 201 (name-token group) .. 216, in the order the
// library maps them to 1..16.
inline constexpr std::int32_t kDeclaredGroup = 201;
inline constexpr std::int32_t kDeclaredCdata = 202;
// Default kinds 301 (a value) .. 306 (conref).
inline constexpr std::int32_t kDefaultValue = 301;
inline constexpr std::int32_t kDefaultFixed = 302;
inline constexpr std::int32_t kDefaultRequired = 303;
inline constexpr std::int32_t kDefaultCurrent = 304;
inline constexpr std::int32_t kDefaultImplied = 305;
inline constexpr std::int32_t kDefaultConref = 306;

// Entity types 401 (text) .. 410, plus the identifier kind of an external one.
inline constexpr std::int32_t kEntityText = 401;
inline constexpr std::int32_t kEntityCdata = 402;
inline constexpr std::int32_t kEntitySdata = 403;
inline constexpr std::int32_t kEntityPi = 404;
inline constexpr std::int32_t kEntityStartTag = 405;
inline constexpr std::int32_t kEntityEndTag = 406;
inline constexpr std::int32_t kEntityMarkedSection = 407;
inline constexpr std::int32_t kEntityDeclaration = 408;
inline constexpr std::int32_t kEntityNdata = 409;
inline constexpr std::int32_t kEntitySubdoc = 410;
inline constexpr std::int32_t kEntitySystem = 0x1000;
inline constexpr std::int32_t kEntityPublic = 0x2000;
// Where an entity came from: the DTD (0) or a later addition (1).
inline constexpr std::int32_t kOriginDtd = 0;
inline constexpr std::int32_t kOriginAdded = 1;

// Message codes: from 1000 up errors, below warnings.
inline constexpr std::int32_t kCodeWarning = 1;
inline constexpr std::int32_t kCodeInfo = 2;
inline constexpr std::int32_t kCodeError = 1001;
inline constexpr std::int32_t kCodeQuantityError = 1002;
inline constexpr std::int32_t kCodeIdrefError = 1003;

// Node types of a parse result.
inline constexpr std::int32_t kNodeDocument = 501;
inline constexpr std::int32_t kNodeElement = 502;
inline constexpr std::int32_t kNodeText = 503;
// An entity reference is a start node and an end node, its expansion (none
// is kept: the reference stands for it) between them.
inline constexpr std::int32_t kNodeEntity = 504;
inline constexpr std::int32_t kNodeEntityEnd = 505;
inline constexpr std::int32_t kNodeComment = 506;
inline constexpr std::int32_t kNodeInstruction = 507;

struct ParserMessage {
  std::int32_t position;  // units into the caller's text; 0 when it lies before it
  std::int32_t code;
};

struct AttributeDecl {
  std::u16string name;
  std::int32_t declared = 0;
  std::int32_t defaultKind = 0;
  std::vector<std::u16string> values;  // the group's tokens
  std::u16string defaultText;          // default kinds 301 and 302
};

struct ElementDecl {
  std::u16string name;
  std::int32_t content = kContentModelGroup;
  std::u16string model;  // "EMPTY", "CDATA", "RCDATA", "ANY" or the model group
  bool omitStart = false;
  bool omitEnd = false;
  std::vector<AttributeDecl> attributes;
};

struct EntityDecl {
  std::u16string name;
  std::int32_t type = kEntityText;
  std::u16string text;    // replacement text or system identifier
  std::u16string second;  // public identifier
  std::int32_t origin = kOriginDtd;
};

class Dtd {
 public:
  // Null when the text declares no element. name: the document type name,
  // empty for the first element declared.
  [[nodiscard]] static std::unique_ptr<Dtd> Parse(std::u16string_view text, std::u16string_view name,
                                                  std::vector<ParserMessage>& messages);
  ~Dtd();
  Dtd(const Dtd&) = delete;
  Dtd& operator=(const Dtd&) = delete;

  [[nodiscard]] const std::u16string& DoctypeName() const { return doctypeName_; }
  [[nodiscard]] const std::u16string& Text() const { return text_; }
  [[nodiscard]] const std::vector<ElementDecl>& Elements() const { return elements_; }
  // 1-based id in declaration order; 0 for an undeclared name.
  [[nodiscard]] std::int32_t ElementId(std::u16string_view name) const;
  [[nodiscard]] std::vector<EntityDecl>& Entities() { return entities_; }
  [[nodiscard]] const std::vector<EntityDecl>& Entities() const { return entities_; }
  // A path of "<name" and "</name" items: the content class of the last open
  // element (101-105), -1 when the path does not fit the DTD. next receives
  // "<#" when data may follow and "<name" for each element that may. With
  // wholeElements an end tag fits only an element whose content is complete,
  // and after an EMPTY element what may follow is its parent's next.
  [[nodiscard]] std::int32_t QueryAvailTag(std::u16string_view path, std::u16string& next, bool wholeElements = false) const;

 private:
  struct Live;
  Dtd();

  std::unique_ptr<Live> live_;
  std::u16string text_;
  std::u16string doctypeName_;
  std::vector<ElementDecl> elements_;
  std::vector<EntityDecl> entities_;
};

struct Node {
  std::int32_t type = kNodeDocument;
  Node* parent = nullptr;
  Node* child = nullptr;
  Node* last = nullptr;  // the last child
  Node* next = nullptr;
  Node* prev = nullptr;
  std::int32_t tagId = 0;
  std::int32_t number = 0;  // 1-based in document order
  std::u16string name;      // element or entity name
  std::u16string text;      // data, comment or instruction text
  std::vector<std::pair<std::u16string, std::u16string>> attributes;  // as given in the tag
};

// One document parse: text arrives in chunks and is parsed at its end.
class ParseResult {
 public:
  explicit ParseResult(const Dtd* dtd) : dtd_(dtd) {}
  void Append(std::u16string_view text) { input_.append(text); }
  // Parses what arrived; later calls do nothing.
  void End();
  [[nodiscard]] Node* Root() { return &root_; }
  [[nodiscard]] const std::vector<ParserMessage>& Messages() const { return messages_; }
  // The document type name the parse ran with.
  [[nodiscard]] const std::u16string& DoctypeName() const { return doctypeName_; }
  // The DTD the parse still needs; null once it has ended.
  [[nodiscard]] const Dtd* DtdUsed() const { return ended_ ? nullptr : dtd_; }

 private:
  Node* Add(Node* under, std::int32_t type);

  const Dtd* dtd_;
  std::u16string input_;
  bool ended_ = false;
  Node root_;
  std::deque<Node> nodes_;
  std::vector<ParserMessage> messages_;
  std::u16string doctypeName_;
  std::int32_t numbered_ = 0;
};

}  // namespace mavo::platform::sgmlp
