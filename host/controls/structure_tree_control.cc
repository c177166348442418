// The SGML structure tree control the program ships (module
// libmavostructuretree.so, by class id only): the element tree of a document
// parsed with the parser access the structure window hands it, one row per
// element indented by its depth (its attributes beside it when asked), with
// the searches, the node choice and the structure errors the window calls
// by number. It does only what that window relies on. (Named .cc so the
// per-folder source globs leave it to its own target.)

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"
#include "platform/memory/byte_order.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

using namespace mavo::platform;
using mavo::ovmavo::ISGMLParserAccess;

namespace {

// Turns a finished parse into a flat, document-ordered list of elements and shows it in a list box
// where row i is nodes_[i]. The host reaches it through Invoke by number: Build runs the parser,
// Walk copies the elements out, ReadErrors ties messages to them and Fill writes the rows.
// Searches and node choice then work on those copies and move the list box's selection, which is
// also where the next search starts. The errors go out as small objects read by name. So Build has
// to run before a search, a node choice or the error list has something to answer.
ModuleLifetime gModule;

constexpr char kTypeName[] = "Mavo SGML Structure Tree Control";
// {EB9EB054-1435-11D1-B70F-0020AFE5F0C2}
constexpr CLSID kClsid{0xEB9EB054, 0x1435, 0x11D1, {0xB7, 0x0F, 0x00, 0x20, 0xAF, 0xE5, 0xF0, 0xC2}};
constexpr char kProgId[] = "OV.SGMLStructureTree.1";

// The parse's node kinds.
constexpr std::int32_t kNodeElement = 502;
constexpr std::int32_t kNodeText = 503;
// The results of a search that found nothing.
constexpr std::int32_t kNoSuchElement = 12;
constexpr std::int32_t kNothingAbove = 13;
constexpr std::int32_t kNothingBelow = 14;

// A missing argument and one of another type both read as empty text, so callers need no check of
// their own.
std::u16string Str(const std::vector<DispValue>& args, std::size_t i) {
  if (i >= args.size()) return {};
  if (const auto* s = std::get_if<std::u16string>(&args[i])) return *s;
  return {};
}

// Booleans count as 1 or 0, so the switches set through Invoke take either a number or a boolean;
// a missing or other value is 0.
std::int32_t Long(const std::vector<DispValue>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* n = std::get_if<std::int32_t>(&args[i])) return *n;
  if (const auto* b = std::get_if<bool>(&args[i])) return *b ? 1 : 0;
  return 0;
}

// Only a to z are folded, one unit for one unit, so folded text keeps its length and its
// positions.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

std::u16string UpperText(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) c = Upper(c);
  return out;
}

// '*' any run, '?' any one character; letters without regard to case.
bool GlobMatch(std::u16string_view pattern, std::u16string_view text) {
  // A used-up pattern matches only used-up text, which makes the match cover the whole text and
  // not just its beginning.
  if (pattern.empty()) return text.empty();
  if (pattern[0] == u'*') {
    // Tries the rest of the pattern at every suffix, the empty one included, hence <=. For "T*E"
    // on "TITLE" the star is tried against "ITLE", "TLE", "LE" and "E", and the last one matches.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (GlobMatch(pattern.substr(1), text.substr(i))) return true;
    }
    return false;
  }
  if (text.empty()) return false;
  if (pattern[0] != u'?' && Upper(pattern[0]) != Upper(text[0])) return false;
  return GlobMatch(pattern.substr(1), text.substr(1));
}

// An object of named properties read by name, as the window reads the
// errors: names looked up, then the values by their ids.
class NamedValues final : public ComObject<IDispatch> {
 public:
  // The two lists run in parallel: the name at index i has the id i + 1 and its value stands at
  // index i of values.
  NamedValues(std::vector<std::u16string> names, std::vector<DispValue> values)
      : names_(std::move(names)), values_(std::move(values)) {}
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // Looks up names[0] alone, without regard to ASCII case, and writes a single id; further names
  // are not read.
  HRESULT GetIDsOfNames(const std::vector<std::u16string>& names, std::int32_t* ids) override {
    if (names.empty() || !ids) return E_INVALIDARG;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (UpperText(names_[i]) == UpperText(names[0])) {
        *ids = static_cast<std::int32_t>(i + 1);
        return S_OK;
      }
    }
    return DISP_E_UNKNOWNNAME;
  }
  // The flags are not looked at, so each call is a read, and arguments matter only for the indexed
  // value.
  HRESULT Invoke(std::int32_t id, std::uint16_t, const std::vector<DispValue>& args, DispValue* result) override {
    if (id < 1 || static_cast<std::size_t>(id) > values_.size()) return DISP_E_MEMBERNOTFOUND;
    DispValue answer = values_[static_cast<std::size_t>(id - 1)];
    // an indexed value: the element of its list from 1
    if (const auto* list = std::get_if<DispObject>(&answer); list && !args.empty() && indexed_ == id) {
      // An index that is not a number comes back from Long as 0 and is refused below like one past
      // the end.
      const std::int32_t i = Long(args, 0);
      if (i < 1 || static_cast<std::size_t>(i) > items_.size()) return DISP_E_BADINDEX;
      answer = DispObject{items_[static_cast<std::size_t>(i - 1)]};
    }
    if (result) *result = answer;
    return S_OK;
  }
  // The list "item"(i) gives.
  void SetItems(std::int32_t id, std::vector<ComPtr<IDispatch>> items) {
    indexed_ = id;
    items_ = std::move(items);
  }

 private:
  std::vector<std::u16string> names_;
  std::vector<DispValue> values_;
  // Ids start at 1, so 0 means that no value is indexed until SetItems names one.
  std::int32_t indexed_ = 0;
  std::vector<ComPtr<IDispatch>> items_;
};

ComPtr<IDispatch> Named(std::vector<std::u16string> names, std::vector<DispValue> values) {
  ComPtr<IDispatch> out;
  out.Attach(new NamedValues(std::move(names), std::move(values)));
  return out;
}

// One element of the parse, holding its own copies of the strings so that it outlives the parse
// result. Walk fills everything but start, which ReadErrors sets.
struct TreeNode {
  std::int32_t id = 0;  // the parse's node number
  std::int32_t depth = 0;
  std::u16string name;
  std::u16string attributes;  // name="value" ..., as given
  std::u16string content;     // the text inside, all levels
  std::u16string path;        // names from the document element down, '/' between
  std::size_t start = 0;      // where its start tag stands in the text
};

// A message tied to an element; node stays 0 and path empty when the parse gave no elements.
struct TreeError {
  std::int32_t node = 0;
  std::int32_t reason = 0;
  std::u16string path;
};

class StructureTreeControl final : public ComObject<IHostedControl, IDispatch> {
 public:
  StructureTreeControl() : token_(gModule) {}

  HRESULT CreateControlWindow(HWND parent, const WindowRect& rect, std::int32_t id, HWND* out) override {
    RegisterDialogControlClasses();
    CreateWindowParams params;
    params.className = kListBoxClass;
    // There is no LBS_SORT here: rows must stay in the order they are added, since a row number is
    // used as an index into nodes_.
    params.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS;
    params.parent = parent;
    params.rect = rect;
    params.id = id;
    window_ = CreateWindow(params);
    if (!window_) return E_FAIL;
    if (out) *out = window_;
    return S_OK;
  }
  void SetControlSite(IControlSite*) override {}

  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  // No names are offered, so a caller has to know the numbers that Invoke takes.
  HRESULT GetIDsOfNames(const std::vector<std::u16string>&, std::int32_t*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args, DispValue* result) override;

 private:
  bool Build(const std::vector<DispValue>& args);
  void Walk(ISGMLParserAccess& parser, std::intptr_t node, std::int32_t depth, const std::u16string& path, std::u16string* content);
  void ReadErrors(ISGMLParserAccess& parser, std::intptr_t handle);
  void Fill();
  bool Search(bool downward);
  [[nodiscard]] bool Matches(const TreeNode& n) const;
  // -1 stands for no selection as well as for no window; Search and Fill both rely on that.
  [[nodiscard]] std::int32_t Selected() const {
    return window_ ? static_cast<std::int32_t>(SendMessage(window_, LB_GETCURSEL, 0, 0)) : -1;
  }
  void Select(std::int32_t row) {
    if (window_) static_cast<void>(SendMessage(window_, LB_SETCURSEL, static_cast<WPARAM>(row), 0));
  }
  [[nodiscard]] DispValue ErrorCollection() const;

  HWND window_;
  std::u16string text_;
  std::vector<TreeNode> nodes_;
  std::vector<TreeError> errors_;
  // Slots 0 and 1 belong to the ids -501 and -513, slots 2 to 4 to the ids 4 to 6.
  std::int32_t colours_[5] = {0xFFFFFF, 0, 0xC0C0C0, 0xC0C0C0, -1};
  // Governs the element name and the content alike, see Matches.
  bool wildcard_ = false;
  bool attributes_ = false;
  bool lines_ = false;
  // How the last search ended: 0 when it found a row, else one of the three codes above.
  std::int32_t last_ = 0;
  // Empty means that every element name will do; an empty content_ likewise accepts every content.
  std::u16string element_;
  std::u16string content_;
  ModuleObjectToken token_;
};

// Goes depth first and adds an element before its children, which gives nodes_ its document order.
// content collects the text for the enclosing element; it is null at the top, where no element
// would own the text.
void StructureTreeControl::Walk(ISGMLParserAccess& parser, std::intptr_t node, std::int32_t depth, const std::u16string& path,
                                std::u16string* content) {
  for (std::intptr_t child = parser.GetChildNode(node); child; child = parser.GetNextNode(child)) {
    const std::int32_t type = parser.GetNodeType(child);
    std::int32_t length = 0;
    if (type == kNodeText) {
      const char16_t* text = parser.GetNodeText(child, &length);
      if (text && content) content->append(text, static_cast<std::size_t>(std::max(length, 0)));
      continue;
    }
    if (type != kNodeElement) {
      // Other kinds of node get no row: what is inside them counts as if it stood directly in the
      // parent, at the same depth and path.
      Walk(parser, child, depth, path, content);
      continue;
    }
    TreeNode n;
    n.id = parser.GetNodeNumber(child);
    n.depth = depth;
    // The parser gives a length with each string, and that length, not a terminator, decides how
    // much is copied; a negative one counts as 0.
    if (const char16_t* name = parser.GetNodeTagName(child, &length)) n.name.assign(name, static_cast<std::size_t>(std::max(length, 0)));
    for (std::int32_t i = 0; i < parser.GetNodeAttrCount(child); ++i) {
      std::int32_t nameLength = 0, valueLength = 0;
      const char16_t* an = parser.GetNodeAttrName(child, i, &nameLength);
      const char16_t* av = parser.GetNodeAttrValue(child, i, &valueLength);
      // An attribute without a name is passed over, while one without a value is still shown as
      // name="".
      if (!an) continue;
      if (!n.attributes.empty()) n.attributes += u' ';
      n.attributes.append(an, static_cast<std::size_t>(std::max(nameLength, 0)));
      n.attributes += u"=\"";
      if (av) n.attributes.append(av, static_cast<std::size_t>(std::max(valueLength, 0)));
      n.attributes += u'"';
    }
    n.path = path.empty() ? n.name : path + u"/" + n.name;
    // Kept as an index because the walk below adds to nodes_ and may move its storage, which would
    // leave a reference dangling.
    const std::size_t at = nodes_.size();
    nodes_.push_back(n);
    std::u16string inner;
    const std::u16string below = n.path;  // the list grows under the walk
    Walk(parser, child, depth + 1, below, &inner);
    nodes_[at].content = inner;
    // The text goes to the element and on to its parent: in <A>x<B>y</B>z</A>, B gets "y" and A
    // gets "xyz".
    if (content) *content += inner;
  }
}

// Each message of the parse at the element whose start tag stands last
// before its position.
void StructureTreeControl::ReadErrors(ISGMLParserAccess& parser, std::intptr_t handle) {
  std::size_t from = 0;
  const std::u16string upper = UpperText(text_);
  for (TreeNode& n : nodes_) {
    // Tags are sought onward from the last one found, which works because nodes_ is in document
    // order. In "<DOC><P>" DOC is found at 0 and the search for P begins at 1 and gives 5. An
    // element whose tag is not in the text takes the place where its search began, and the search
    // position stays put.
    const std::size_t at = upper.find(u"<" + UpperText(n.name), from);
    n.start = at == std::u16string::npos ? from : at;
    if (at != std::u16string::npos) from = at + 1;
  }
  for (std::intptr_t cursor = handle; cursor;) {
    HGLOBAL block = nullptr;
    // Each call gives one block and the cursor for the next; the cursor moves on before the block
    // is tested, so a missing block does not stall the loop.
    cursor = parser.GetErrorInfo(cursor, &block);
    if (!block) continue;
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    const std::size_t size = GlobalSize(block);
    if (bytes && size >= 4) {
      const std::uint32_t count = GetLe32(bytes);
      // The block is a 32-bit count followed by 8-byte pairs of position and reason. The count is
      // not relied on alone: a pair is read only if it lies wholly in the block, so 20 bytes give
      // at most two pairs whatever the count says.
      for (std::uint32_t i = 0; i < count && 4 + 8 * (static_cast<std::size_t>(i) + 1) <= size; ++i) {
        const auto position = static_cast<std::int32_t>(GetLe32(bytes + 4 + 8 * i));
        TreeError e;
        e.reason = static_cast<std::int32_t>(GetLe32(bytes + 8 + 8 * i));
        for (const TreeNode& n : nodes_) {
          // The last element starting at or before the position wins: with starts 0, 5 and 12,
          // position 7 goes to the second. The test on e.node lets the first element take a
          // message that comes before every start tag.
          if (static_cast<std::int64_t>(n.start) > position && e.node != 0) break;
          e.node = n.id;
          e.path = n.path;
        }
        errors_.push_back(e);
      }
    }
    if (bytes) GlobalUnlock(block);
    // The block is this side's to free once read, and the lock has to be given back first.
    GlobalFree(block);
  }
}

// Takes the parser object as argument 0 and the text as argument 1. The answer tells whether a
// parse could be started, not whether the document is free of errors.
bool StructureTreeControl::Build(const std::vector<DispValue>& args) {
  // Old results go first, so that a failure below leaves an empty tree instead of the previous
  // document's.
  nodes_.clear();
  errors_.clear();
  text_ = Str(args, 1);
  ComPtr<ISGMLParserAccess> parser;
  const auto* given = args.empty() ? nullptr : std::get_if<DispObject>(&args[0]);
  if (!given || !given->object ||
      Failed(given->object->QueryInterface(ISGMLParserAccess::kIid, parser.PutVoid())) || !parser) {
    Fill();
    return false;
  }
  const std::intptr_t handle = parser->ParseStart(1);
  if (!handle) {
    Fill();
    return false;
  }
  // The result is passed over on purpose of the flow below: the elements and messages are read out
  // whatever it was.
  static_cast<void>(parser->Parse(handle, text_.c_str(), 1));
  parser->ParseEnd(handle);
  Walk(*parser.Get(), handle, 0, u"", nullptr);
  // Has to follow Walk, whose nodes_ it searches for, and come before the release, since it still
  // reads from the handle.
  ReadErrors(*parser.Get(), handle);
  parser->ReleaseParseResult(handle);
  Fill();
  return true;
}

void StructureTreeControl::Fill() {
  if (!window_) return;
  // Emptying the list loses the selection, so the row number is put back afterwards. It is the
  // number that is kept, not the element.
  const std::int32_t keep = Selected();
  static_cast<void>(SendMessage(window_, LB_RESETCONTENT, 0, 0));
  for (const TreeNode& n : nodes_) {
    // Two spaces for each level: an element at depth 2 begins with four.
    std::u16string row(static_cast<std::size_t>(n.depth) * 2, u' ');
    row += n.name;
    if (attributes_ && !n.attributes.empty()) row += u" " + n.attributes;
    static_cast<void>(SendMessage(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str())));
  }
  if (keep >= 0) Select(keep);
}

bool StructureTreeControl::Matches(const TreeNode& n) const {
  if (!element_.empty() && !(wildcard_ ? GlobMatch(element_, n.name) : UpperText(element_) == UpperText(n.name))) return false;
  if (content_.empty()) return true;
  // The added stars make a wildcard search look for the content anywhere in the text. Through
  // GlobMatch it also ignores ASCII case, while the plain search is exact about it.
  return wildcard_ ? GlobMatch(u"*" + content_ + u"*", n.content) : n.content.find(content_) != std::u16string::npos;
}

bool StructureTreeControl::Search(bool downward) {
  // Tests the names alone over the whole tree first, so that the caller can tell a name that does
  // not occur from a search that ran out of rows. An empty tree also ends here.
  const bool any = std::any_of(nodes_.begin(), nodes_.end(), [this](const TreeNode& n) {
    return element_.empty() || (wildcard_ ? GlobMatch(element_, n.name) : UpperText(element_) == UpperText(n.name));
  });
  if (!any) {
    last_ = kNoSuchElement;
    return false;
  }
  const auto count = static_cast<std::int32_t>(nodes_.size());
  const std::int32_t from = Selected();
  // The selected row itself is left out. With five rows and row 2 selected, down starts at 3 and
  // up at 1; with none selected, down starts at 0 and up at 4.
  for (std::int32_t i = downward ? from + 1 : (from < 0 ? count : from) - 1; i >= 0 && i < count; i += downward ? 1 : -1) {
    if (!Matches(nodes_[static_cast<std::size_t>(i)])) continue;
    Select(i);
    last_ = 0;
    return true;
  }
  // The selection stays where it was, so a search the other way goes on from the same row.
  last_ = downward ? kNothingBelow : kNothingAbove;
  return false;
}

// Builds a fresh snapshot on each call; a collection already handed out does not change with the
// next Build.
DispValue StructureTreeControl::ErrorCollection() const {
  std::vector<ComPtr<IDispatch>> items;
  for (const TreeError& e : errors_) {
    items.push_back(Named({u"NodeID", u"Reason", u"TagPath"}, {e.node, e.reason, e.path}));
  }
  // Count is taken before the items are moved away below. The empty object under "item" only marks
  // the value as an object, which is what lets NamedValues answer an index with an element of the
  // list.
  auto* collection = new NamedValues({u"Count", u"item"}, {static_cast<std::int32_t>(items.size()), DispObject{}});
  // 2 is the id of "item", the second of the names above.
  collection->SetItems(2, std::move(items));
  ComPtr<IDispatch> held;
  held.Attach(collection);
  return DispObject{held};
}

HRESULT StructureTreeControl::Invoke(std::int32_t id, std::uint16_t flags, const std::vector<DispValue>& args,
                                     DispValue* result) {
  DispValue answer;
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  switch (id) {
    case -501: if (put) colours_[0] = Long(args, 0); else answer = colours_[0]; break;
    case -513: if (put) colours_[1] = Long(args, 0); else answer = colours_[1]; break;
    case 4:
    case 5:
    // Ids 4, 5 and 6 map to slots 2, 3 and 4.
    case 6: if (put) colours_[id - 2] = Long(args, 0); else answer = colours_[id - 2]; break;
    case 7: if (put) wildcard_ = Long(args, 0) != 0; else answer = wildcard_; break;
    case 8:
      if (put) {
        attributes_ = Long(args, 0) != 0;
        // The attributes are part of the row text, so the rows have to be written anew.
        Fill();
      } else {
        answer = attributes_;
      }
      break;
    case 10: answer = last_; break;
    case 11: if (put) element_ = Str(args, 0); else answer = element_; break;
    case 12: if (put) content_ = Str(args, 0); else answer = content_; break;
    case 14: answer = ErrorCollection(); break;
    case 15: if (put) lines_ = Long(args, 0) != 0; else answer = lines_; break;
    case 18: answer = Build(args); break;
    case 19: answer = Search(false); break;
    case 20: answer = Search(true); break;
    // Chooses a row by the parse's node number, as NodeID in the error list gives it. An unknown
    // number answers false and leaves the selection alone.
    case 21: {
      const std::int32_t node = Long(args, 0);
      const auto at = std::find_if(nodes_.begin(), nodes_.end(), [node](const TreeNode& n) { return n.id == node; });
      if (at != nodes_.end()) Select(static_cast<std::int32_t>(at - nodes_.begin()));
      answer = at != nodes_.end();
      break;
    }
    default: return DISP_E_MEMBERNOTFOUND;
  }
  if (result) *result = answer;
  return S_OK;
}

// Serves only by its address, which lies in this module and lets ModulePathOf find the file to
// register.
const int gAnchor = 0;

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<StructureTreeControl>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = ModulePathOf(&gAnchor);
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  return RegisterObjectClass(reg);
}

extern "C" HRESULT DllUnregisterServer() {
  // Whatever the failure was, the caller gets the one self-registration code for classes.
  return Failed(UnregisterClass(kClsid, kProgId)) ? SELFREG_E_CLASS : S_OK;
}
