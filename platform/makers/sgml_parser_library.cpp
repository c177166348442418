/*
 * Serves the SGML parser engine as library entry points: functions that take an array of integer
 * arguments, listed by exported name in one table. A caller loads a DTD and receives a handle,
 * then queries it or starts a parse under it, feeds text, ends the parse and walks the node tree
 * by further handles. DTDs, parses and nodes are registered in one shared state behind one mutex.
 * A parse's nodes below the root become reachable only once it has ended. Results travel back as
 * return values, as global memory blocks stored through out pointers, or as pointers into strings
 * the parse owns.
 */
#include "platform/makers/sgml_parser_library.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/makers/sgml_parser_engine.h"

namespace mavo::platform {
namespace {

using sgmlp::Dtd;
using sgmlp::Node;
using sgmlp::ParseResult;
using sgmlp::ParserMessage;

// Handles are the objects' addresses, checked against what is alive, so that
// a stale or made-up handle answers as a missing one instead of being used.
struct State {
  // Not recursive: an entry takes it once, and helpers such as DtdOf, ParseOf and Finish run with
  // it already held. An entry that called another locking entry would deadlock.
  std::mutex lock;
  // Owns each DTD, keyed by its own address, which is the handle the caller holds.
  std::map<const void*, std::unique_ptr<Dtd>> dtds;
  // Owns each parse, keyed by the address of its root node. The root is a member of the heap-held
  // ParseResult, so the key stays put when the map changes.
  std::map<const Node*, std::unique_ptr<ParseResult>> parses;
  // Owns nothing. Until a parse ends it holds just the root; Finish adds the rest, and Release
  // must drop them all along with the parse.
  std::map<const Node*, ParseResult*> nodes;  // every node of a live parse
  // Code of the last error in the latest DTD load or finished parse, 0 if that one had none.
  std::int32_t lastError = 0;
};

// Built on first use; the language makes that initialisation happen once even when threads race to
// it.
State& S() {
  static State state;
  return state;
}

template <class T>
T* Ptr(std::intptr_t v) {
  return reinterpret_cast<T*>(v);
}

// A null argument reads as empty text. Otherwise the text must end in a NUL, and the view still
// points at the caller's memory, so whatever is kept must be copied.
std::u16string_view TextArg(std::intptr_t v) {
  const auto* p = Ptr<const char16_t>(v);
  return p ? std::u16string_view(p) : std::u16string_view();
}

// Compares the handle as an address without reading through it, so a stale value gives null. The
// lock must be held, and stay held while the result is used.
Dtd* DtdOf(std::intptr_t handle) {
  auto it = S().dtds.find(Ptr<const void>(handle));
  return it == S().dtds.end() ? nullptr : it->second.get();
}

Node* NodeOf(std::intptr_t handle) {
  auto* n = Ptr<Node>(handle);
  return S().nodes.count(n) ? n : nullptr;
}

// Hands the block over to the caller. With no out pointer nobody could free it later, so it is
// freed here.
void Put(std::intptr_t out, HGLOBAL block) {
  if (auto* p = Ptr<HGLOBAL>(out)) {
    *p = block;
  } else {
    GlobalFree(block);
  }
}

// Passes the block and its running length through each append. An empty list still yields a block,
// so null means failure to the callers. The views must outlive the call, as they point at the
// DTD's own strings.
HGLOBAL ListBlock(const std::vector<std::u16string_view>& items) {
  HGLOBAL block = GlobalAlloc(sizeof(char16_t) * 2);
  std::size_t units = 0;
  for (std::u16string_view item : items) {
    if (!GlobalAppendText(block, units, item)) {
      GlobalFree(block);
      return nullptr;
    }
  }
  return block;
}

// Layout in 32-bit words: the count, then a position and a code for each message. Two messages
// take 5 words, with the second at words 3 and 4.
HGLOBAL MessageBlock(const std::vector<ParserMessage>& messages) {
  HGLOBAL block = GlobalAlloc(sizeof(std::int32_t) * (1 + 2 * messages.size()));
  auto* words = static_cast<std::int32_t*>(GlobalLock(block));
  if (!words) return nullptr;
  words[0] = static_cast<std::int32_t>(messages.size());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    words[1 + 2 * i] = messages[i].position;
    words[2 + 2 * i] = messages[i].code;
  }
  return block;
}

// Starts from 0, so a clean run clears an older error. The last error wins and warnings are passed
// over: codes 1, 1002, 1001, 2 leave 1001.
void NoteErrors(const std::vector<ParserMessage>& messages) {
  S().lastError = 0;
  for (const ParserMessage& m : messages) {
    if (m.code >= sgmlp::kCodeError) S().lastError = m.code;
  }
}

// Ids count from 1 in declaration order, so with three elements id 3 is index 2, while 0 and 4
// give null. The lower bound is tested first, which keeps a negative id out of the unsigned cast.
const sgmlp::ElementDecl* ElementById(const Dtd& d, std::intptr_t id) {
  return id >= 1 && static_cast<std::size_t>(id) <= d.Elements().size() ? &d.Elements()[static_cast<std::size_t>(id - 1)]
                                                                        : nullptr;
}

// The result points into the entity vector and holds only until an entity is added or removed.
sgmlp::EntityDecl* EntityNamed(Dtd& d, std::u16string_view name) {
  for (sgmlp::EntityDecl& e : d.Entities()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Declared ahead because releasing a DTD may have to end parses first.
std::int32_t Finish(ParseResult& p);

// ---- DTD entries ----------------------------------------------------------------

std::intptr_t SetDtd(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  std::vector<ParserMessage> messages;
  std::unique_ptr<Dtd> dtd = Dtd::Parse(TextArg(a[0]), TextArg(a[2]), messages);
  NoteErrors(messages);
  // Handed out before the DTD is tested, so the caller gets the messages of a failed load too. No
  // messages means a null block.
  Put(a[1], messages.empty() ? nullptr : MessageBlock(messages));
  if (!dtd) return 0;
  // The address must be taken before the move, which leaves dtd empty.
  const void* handle = dtd.get();
  S().dtds[handle] = std::move(dtd);
  return reinterpret_cast<std::intptr_t>(handle);
}

std::intptr_t ReleaseDtd(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return 0;
  // A parse still taking text reads the DTD at its end: it ends now.
  for (auto& [root, parse] : S().parses) {
    // The parse holds a bare pointer to the DTD, so this must come before the erase below. Ended
    // parses report null and are skipped. Finish adds to the node map but not to the map being
    // walked, so the loop stays valid; it also resets the last error.
    if (parse->DtdUsed() == d) static_cast<void>(Finish(*parse));
  }
  S().dtds.erase(Ptr<const void>(a[0]));
  return 0;
}

// One value for the whole process, not one per thread or handle: another caller's load or parse
// replaces it.
std::intptr_t GetLastError(const std::intptr_t*, std::size_t) {
  std::lock_guard guard(S().lock);
  return S().lastError;
}

std::intptr_t GetDoctypeName(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  Put(a[1], GlobalText(d->DoctypeName()));
  return 0;
}

std::intptr_t QueryAvailTag(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  std::u16string next;
  const std::int32_t answer = d->QueryAvailTag(TextArg(a[1]), next, (a[4] & kSgmlAvailWholeElements) != 0);
  // Each item opens with "<", so "<#<P<Q" counts as 3, the data item included. The count is
  // written even when the path does not fit.
  if (auto* count = Ptr<std::int32_t>(a[3])) *count = static_cast<std::int32_t>(std::count(next.begin(), next.end(), u'<'));
  Put(a[2], answer < 0 ? nullptr : GlobalText(next));
  return answer;
}

std::intptr_t GetTagInfo(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  auto* info = Ptr<SgmlTagInfo>(a[2]);
  // Id 0 stands for a missing DTD as well as an undeclared name, so one test covers both.
  const std::int32_t id = d ? d->ElementId(TextArg(a[1])) : 0;
  if (!id || !info) return -1;
  const sgmlp::ElementDecl& e = d->Elements()[static_cast<std::size_t>(id - 1)];
  *info = {id, e.omitStart ? 1 : 0, e.omitEnd ? 1 : 0};
  return 0;
}

std::intptr_t GetTagItem(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const sgmlp::ElementDecl* e = d ? ElementById(*d, a[1]) : nullptr;
  if (!e) return -1;
  Put(a[2], GlobalText(e->model));
  return 0;
}

std::intptr_t GetTagName(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const sgmlp::ElementDecl* e = d ? ElementById(*d, a[1]) : nullptr;
  if (!e) return -1;
  Put(a[2], GlobalText(e->name));
  return 0;
}

std::intptr_t EnumTagNames(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  std::vector<std::u16string_view> names;
  for (const sgmlp::ElementDecl& e : d->Elements()) names.push_back(e.name);
  // Names keep declaration order, so the first one belongs to id 1, the second to id 2 and so on.
  HGLOBAL list = ListBlock(names);
  if (!list) return -1;
  Put(a[1], list);
  return static_cast<std::intptr_t>(names.size());
}

std::intptr_t EnumTagIds(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  const std::size_t n = d->Elements().size();
  // Asks for at least one word, so the request is never for zero bytes.
  HGLOBAL block = GlobalAlloc(sizeof(std::int32_t) * (n ? n : 1));
  auto* ids = static_cast<std::int32_t*>(GlobalLock(block));
  if (!ids) return -1;
  // Ids are simply positions plus one: three elements give 1, 2, 3.
  for (std::size_t i = 0; i < n; ++i) ids[i] = static_cast<std::int32_t>(i + 1);
  Put(a[1], block);
  return static_cast<std::intptr_t>(n);
}

std::intptr_t GetTagAttributes(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const sgmlp::ElementDecl* e = d ? ElementById(*d, a[1]) : nullptr;
  if (!e) return -1;
  std::vector<std::u16string_view> names;
  for (const sgmlp::AttributeDecl& at : e->attributes) names.push_back(at.name);
  // An element without attributes answers 0 with a null block, not an empty list.
  Put(a[2], names.empty() ? nullptr : ListBlock(names));
  return static_cast<std::intptr_t>(names.size());
}

std::intptr_t GetAttributeInfo(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const sgmlp::ElementDecl* e = d ? ElementById(*d, a[1]) : nullptr;
  auto* info = Ptr<SgmlAttributeInfo>(a[3]);
  if (!e || !info) return -1;
  const std::u16string_view name = TextArg(a[2]);
  for (const sgmlp::AttributeDecl& at : e->attributes) {
    if (at.name != name) continue;
    std::vector<std::u16string_view> values(at.values.begin(), at.values.end());
    // Only kinds 301 and 302 carry a default text. The others get null, which lets the caller tell
    // "no default" from an empty one.
    const bool hasDefault = at.defaultKind == sgmlp::kDefaultValue || at.defaultKind == sgmlp::kDefaultFixed;
    *info = {at.declared, at.defaultKind, values.empty() ? nullptr : ListBlock(values),
             hasDefault ? GlobalText(at.defaultText) : nullptr};
    return 0;
  }
  return -1;
}

std::intptr_t GetGeneralEntity(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const sgmlp::EntityDecl* e = d ? EntityNamed(*d, TextArg(a[1])) : nullptr;
  if (!e) return -1;
  Put(a[2], GlobalText(e->text));
  Put(a[3], GlobalText(e->second));
  // 0 for an entity from the DTD, 1 for one added later through AddGeneralEntity.
  if (auto* origin = Ptr<std::int32_t>(a[4])) *origin = e->origin;
  return e->type;
}

std::intptr_t AddGeneralEntity(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  const std::u16string_view name = TextArg(a[1]);
  // An existing name is refused, not replaced; to change an entity the caller removes it first.
  if (!d || name.empty() || EntityNamed(*d, name)) return -1;
  sgmlp::EntityDecl e;
  e.name = std::u16string(name);
  // Copied, since the view refers to memory the caller may free after the call.
  e.text = std::u16string(TextArg(a[2]));
  e.type = static_cast<std::int32_t>(a[3]);
  e.second = std::u16string(TextArg(a[4]));
  e.origin = sgmlp::kOriginAdded;
  d->Entities().push_back(std::move(e));
  return 0;
}

std::intptr_t RemoveGeneralEntity(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  auto& list = d->Entities();
  const auto before = list.size();
  const std::u16string_view name = TextArg(a[1]);
  std::erase_if(list, [name](const sgmlp::EntityDecl& e) { return e.name == name; });
  // An unchanged size means no entity had that name, which answers -1.
  return list.size() == before ? -1 : 0;
}

std::intptr_t GetGeneralEntityList(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return -1;
  std::vector<std::u16string_view> names;
  for (const sgmlp::EntityDecl& e : d->Entities()) names.push_back(e.name);
  HGLOBAL list = ListBlock(names);
  if (!list) return -1;
  Put(a[1], list);
  return static_cast<std::intptr_t>(names.size());
}

std::intptr_t GetSgmlInfo(const std::intptr_t*, std::size_t) { return 0; }

// ---- Document parses ------------------------------------------------------------------

void IndexNodes(Node* n, ParseResult* owner) {
  // Siblings are walked by the loop and children by recursion, so stack depth follows the nesting
  // of the tree, not its node count. Indexing a node again just writes the same owner.
  for (; n; n = n->next) {
    S().nodes[n] = owner;
    IndexNodes(n->child, owner);
  }
}

std::intptr_t ParseStart(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Dtd* d = DtdOf(a[0]);
  if (!d) return 0;
  auto result = std::make_unique<ParseResult>(d);
  Node* root = result->Root();
  // The root is registered as a node too, so the parse handle also works in the node entries. Both
  // registrations need the raw pointers taken before the move.
  S().nodes[root] = result.get();
  S().parses[root] = std::move(result);
  return reinterpret_cast<std::intptr_t>(root);
}

// Only a root's handle names a parse; a handle of any node below it gives null.
ParseResult* ParseOf(std::intptr_t handle) {
  auto it = S().parses.find(Ptr<const Node>(handle));
  return it == S().parses.end() ? nullptr : it->second.get();
}

// Ends the parse, then makes its nodes reachable; the order matters because the tree is built by
// End. The root was indexed at the start, hence the walk from its child. A repeated call gives the
// same answer, as End does nothing the second time. Warnings alone return 0, any error -1.
std::int32_t Finish(ParseResult& p) {
  p.End();
  IndexNodes(p.Root()->child, &p);
  NoteErrors(p.Messages());
  for (const ParserMessage& m : p.Messages()) {
    if (m.code >= sgmlp::kCodeError) return -1;
  }
  return 0;
}

std::intptr_t Parse(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  ParseResult* p = ParseOf(a[0]);
  if (!p) return -1;
  p->Append(TextArg(a[1]));
  // A nonzero third argument marks the last chunk and ends the parse at once; otherwise the text
  // is only stored and errors show up later.
  return a[2] ? Finish(*p) : 0;
}

std::intptr_t ParseEnd(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  ParseResult* p = ParseOf(a[0]);
  return p ? Finish(*p) : -1;
}

std::intptr_t Release(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  ParseResult* p = ParseOf(a[0]);
  if (!p) return 0;
  // Must precede the erase below: the nodes die with the parse, and entries left behind would pass
  // as live handles. Text pointers given out by TextOut end here as well.
  std::erase_if(S().nodes, [p](const auto& entry) { return entry.second == p; });
  S().parses.erase(Ptr<const Node>(a[0]));
  return 0;
}

std::intptr_t GetErrorInfo(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  ParseResult* p = ParseOf(a[0]);
  if (!p) return 0;
  // With no messages this is still a block, holding the count 0, whereas SetDtd gives null.
  Put(a[1], MessageBlock(p->Messages()));
  return 0;  // one block holds them all: there is no further cursor
}

// ---- Nodes ---------------------------------------------------------------------------

std::intptr_t NodeWord(const std::intptr_t* a, std::int32_t Node::*field) {
  std::lock_guard guard(S().lock);
  Node* n = NodeOf(a[0]);
  // The member pointer picks the field, so one body serves type, tag id and number. -1 means an
  // unknown handle.
  return n ? n->*field : -1;
}

// The address returned is itself a node handle. 0 means either no such neighbour or an unknown
// handle.
std::intptr_t NodeLink(const std::intptr_t* a, Node* Node::*field) {
  std::lock_guard guard(S().lock);
  Node* n = NodeOf(a[0]);
  return n ? reinterpret_cast<std::intptr_t>(n->*field) : 0;
}

// Returns a pointer into the node's own string, not a block: the caller must not free it, and it
// lasts until the parse is released. The length counts UTF-16 units without the terminator.
std::intptr_t TextOut(const std::u16string& text, std::intptr_t length) {
  if (auto* len = Ptr<std::int32_t>(length)) *len = static_cast<std::int32_t>(text.size());
  return reinterpret_cast<std::intptr_t>(text.c_str());
}

std::intptr_t NodeText(const std::intptr_t* a, std::int32_t type, bool name) {
  std::lock_guard guard(S().lock);
  Node* n = NodeOf(a[0]);
  // A node of another type answers 0 and leaves the length unwritten. Type 0 would accept any
  // node.
  if (!n || (type && n->type != type)) return 0;
  return TextOut(name ? n->name : n->text, a[1]);
}

std::intptr_t GetNodeType(const std::intptr_t* a, std::size_t) { return NodeWord(a, &Node::type); }
std::intptr_t GetNodeTagId(const std::intptr_t* a, std::size_t) { return NodeWord(a, &Node::tagId); }
std::intptr_t GetNodeNumber(const std::intptr_t* a, std::size_t) { return NodeWord(a, &Node::number); }
std::intptr_t GetNodeAttrCount(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  Node* n = NodeOf(a[0]);
  return n ? static_cast<std::intptr_t>(n->attributes.size()) : -1;
}
std::intptr_t GetChildNode(const std::intptr_t* a, std::size_t) { return NodeLink(a, &Node::child); }
std::intptr_t GetNextNode(const std::intptr_t* a, std::size_t) { return NodeLink(a, &Node::next); }
std::intptr_t GetPrevNode(const std::intptr_t* a, std::size_t) { return NodeLink(a, &Node::prev); }
std::intptr_t GetParentNode(const std::intptr_t* a, std::size_t) { return NodeLink(a, &Node::parent); }
std::intptr_t GetNodeText(const std::intptr_t* a, std::size_t) { return NodeText(a, sgmlp::kNodeText, false); }
std::intptr_t GetNodeTagName(const std::intptr_t* a, std::size_t) { return NodeText(a, sgmlp::kNodeElement, true); }
std::intptr_t GetNodeEntity(const std::intptr_t* a, std::size_t) { return NodeText(a, sgmlp::kNodeEntity, true); }
std::intptr_t GetNodeComment(const std::intptr_t* a, std::size_t) { return NodeText(a, sgmlp::kNodeComment, false); }
std::intptr_t GetNodeInstruction(const std::intptr_t* a, std::size_t) {
  return NodeText(a, sgmlp::kNodeInstruction, false);
}

std::intptr_t NodeAttr(const std::intptr_t* a, bool name) {
  std::lock_guard guard(S().lock);
  Node* n = NodeOf(a[0]);
  // Only the low 16 bits count, read as signed: 0xFFFF becomes -1 and is refused by the range
  // test.
  const auto index = static_cast<std::int16_t>(a[1]);
  if (!n || index < 0 || static_cast<std::size_t>(index) >= n->attributes.size()) return 0;
  const auto& attr = n->attributes[static_cast<std::size_t>(index)];
  return TextOut(name ? attr.first : attr.second, a[2]);
}
std::intptr_t GetNodeAttrName(const std::intptr_t* a, std::size_t) { return NodeAttr(a, true); }
std::intptr_t GetNodeAttrValue(const std::intptr_t* a, std::size_t) { return NodeAttr(a, false); }

// (node, HGLOBAL* name): the document type the parse ran under.
std::intptr_t GetNodeDoctype(const std::intptr_t* a, std::size_t) {
  std::lock_guard guard(S().lock);
  // Searches the map directly, because the owning parse, not the node, knows the document type
  // name.
  auto it = S().nodes.find(Ptr<const Node>(a[0]));
  if (it == S().nodes.end()) return -1;
  Put(a[1], GlobalText(it->second->DoctypeName()));
  return 0;
}

std::intptr_t GetDoctype(const std::intptr_t*, std::size_t) { return 0; }

// Pairs each exported name with its function; the two can differ in case, as with SGMLGetNodeTagID
// and GetNodeTagId.
constexpr MakerExport kExports[] = {
    {"SGMLSetDTD", SetDtd},
    {"SGMLReleaseDTD", ReleaseDtd},
    {"SGMLGetLastError", GetLastError},
    {"SGMLGetDoctypeName", GetDoctypeName},
    {"SGMLQueryAvailTag", QueryAvailTag},
    {"SGMLGetTagInfo", GetTagInfo},
    {"SGMLGetTagItem", GetTagItem},
    {"SGMLGetTagName", GetTagName},
    {"SGMLEnumTagNames", EnumTagNames},
    {"SGMLEnumTagIDs", EnumTagIds},
    {"SGMLGetTagAttributes", GetTagAttributes},
    {"SGMLGetAttributeInfo", GetAttributeInfo},
    {"SGMLGetGeneralEntity", GetGeneralEntity},
    {"SGMLAddGeneralEntity", AddGeneralEntity},
    {"SGMLRemoveGeneralEntity", RemoveGeneralEntity},
    {"SGMLGetGeneralEntityList", GetGeneralEntityList},
    {"SGMLGetSGMLInfo", GetSgmlInfo},
    {"SGMLParseStart", ParseStart},
    {"SGMLParse", Parse},
    {"SGMLParseEnd", ParseEnd},
    {"SGMLRelease", Release},
    {"SGMLGetErrorInfo", GetErrorInfo},
    {"SGMLGetNodeType", GetNodeType},
    {"SGMLGetNodeTagID", GetNodeTagId},
    {"SGMLGetNodeAttrCount", GetNodeAttrCount},
    {"SGMLGetChildNode", GetChildNode},
    {"SGMLGetNextNode", GetNextNode},
    {"SGMLGetPrevNode", GetPrevNode},
    {"SGMLGetParentNode", GetParentNode},
    {"SGMLGetNodeText", GetNodeText},
    {"SGMLGetNodeTagName", GetNodeTagName},
    {"SGMLGetNodeEntity", GetNodeEntity},
    {"SGMLGetNodeComment", GetNodeComment},
    {"SGMLGetNodeInstruction", GetNodeInstruction},
    {"SGMLGetNodeAttrName", GetNodeAttrName},
    {"SGMLGetNodeAttrValue", GetNodeAttrValue},
    {"SGMLGetNodeNumber", GetNodeNumber},
    {"SGMLGetNodeDoctype", GetNodeDoctype},
    {"SGMLGetDoctype", GetDoctype},
};
// Adding or dropping an entry without changing the declared count stops the build.
static_assert(std::size(kExports) == kSgmlParserEntryCount);

const MakerLibraryImage kImage{kSgmlParserFileName, kExports};

}  // namespace

// The same static image on each call, so the reference stays valid while the program runs.
const MakerLibraryImage& SgmlParserLibraryImage() { return kImage; }

}  // namespace mavo::platform
