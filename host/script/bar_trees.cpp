/*
 * Builds the menu bars and tool bars that scripts see in the headless host. MakeMenuBars and
 * MakeToolBars each create one shared list and return an object whose members work on it. Entries
 * and controls are plain shared nodes; the script objects for them are made anew on request, so
 * state must live in the node to outlast one such object. Whole bars travel as text, one record
 * per line with escaped fields, through a property or method of a code object. Ownership runs from
 * list to bar to node, and links back up are weak or raw to avoid cycles.
 */
#include "host/script/bar_trees.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/host_enumerator.h"
#include "host/script/journal_text.h"
#include "host/script/project_files.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kDefinition[] = u"Definition";
// These numbers are what scripts read from TYPE and what the definition text stores, so changing
// one changes the meaning of text already written.
constexpr std::int32_t kTypeItem = 1;
constexpr std::int32_t kTypeSubMenu = 2;
constexpr std::int32_t kTypeSeparator = 3;
// Where AddMenu, AddItem and AddSeparator put the new entry: at the end
// (mode 0 and any other), after the current entry (the new one becoming
// current, so that a run of additions keeps its order), or in front of it
// (the current entry staying the one it was). With no current entry every
// mode appends.
constexpr std::int32_t kAddAfterCurrent = 1;
constexpr std::int32_t kAddBeforeCurrent = 2;

// ---- A definition as text: fields by tab, records by line ---------------------

std::vector<std::string> Fields(const std::string& line) {
  // Empty fields are kept: a line with n tabs gives n + 1 fields, and "a", tab, tab, "b" gives
  // three. Even an empty line gives one field, which is why ReadBarText may look at f[0] without a
  // size check. Tabs inside a field do not split it, as EscapeField has turned them into a
  // backslash and a "t".
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// The code object's definition text, read or written.
std::u16string ReadDefinition(const MacroValueRecord& code) {
  if (MacroTypeOf(code.tag) != kMacroObject || code.payload.object == MacroNothing()) MacroRaise(DISP_E_TYPEMISMATCH);
  MacroValueRecord got{kTagEmpty, 0, {}};
  const HRESULT hr = MacroGetProperty(*code.payload.object, kDefinition, got);
  std::u16string text = Succeeded(hr) ? HostText(got) : std::u16string();
  // The record is released before the raise, because MacroRaise does not come back to this
  // function. The text was copied out beforehand.
  MacroResetValue(got);
  if (Failed(hr)) MacroRaise(hr);
  return text;
}

// The counterpart of ReadDefinition. The text is built as UTF-8 and converted here; the temporary
// record stays this function's own and is reset whether or not the put succeeded.
void WriteDefinition(const MacroValueRecord& code, const std::string& text) {
  if (MacroTypeOf(code.tag) != kMacroObject || code.payload.object == MacroNothing()) MacroRaise(DISP_E_TYPEMISMATCH);
  MacroValueRecord value{kTagEmpty, 0, {}};
  SetHostText(value, Utf8ToUtf16(text));
  const HRESULT hr = MacroPutProperty(*code.payload.object, kDefinition, value);
  MacroResetValue(value);
  if (Failed(hr)) MacroRaise(hr);
}

// ---- Menus ---------------------------------------------------------------------

struct MenuNode {
  // The default suits a bar's root, which is a bare MenuNode: it holds the top-level entries, has
  // no parent and is itself not written to a definition.
  std::int32_t type = kTypeSubMenu;
  std::u16string name, caption, command, message, tag;
  std::u16string macro;  // the name of the macro its Macros read
  std::int32_t commandType = 1, helpContext = 0, mdiMenu = 0;
  bool checked = false, enabled = true, brk = false, demandLoad = false;
  std::vector<std::shared_ptr<MenuNode>> children;
  // Weak, since the parent already owns this node through children; a strong link both ways would
  // keep the pair alive for good. It also means that lock() can give null once the parent is gone.
  std::weak_ptr<MenuNode> parent;
  // A position in children, not a link to a node, so whoever inserts or erases entries has to
  // adjust it.
  std::int32_t current = 0;  // 1-based, 0 none
};
using NodePtr = std::shared_ptr<MenuNode>;

// Writes the entries below node, not node itself, with each parent ahead of its children.
// ReadNodes depends on that order, as it finds an entry's parent from the lines before it.
void WriteNode(const MenuNode& node, int depth, std::ostringstream& out) {
  for (const NodePtr& c : node.children) {
    // Thirteen fields, in the order ReadNodes takes them from f[0] to f[12]; a change here needs
    // the same change there. The bools come out as 0 or 1. The text fields are escaped so that a
    // tab or line feed in a caption cannot split the record. mdiMenu and macro are not part of the
    // text.
    out << depth << '\t' << c->type << '\t' << EscapeField(c->caption) << '\t' << EscapeField(c->name) << '\t'
        << EscapeField(c->command) << '\t' << c->commandType << '\t' << EscapeField(c->message) << '\t' << c->checked << '\t'
        << c->enabled << '\t' << c->brk << '\t' << EscapeField(c->tag) << '\t' << c->helpContext << '\t' << c->demandLoad
        << '\n';
    WriteNode(*c, depth + 1, out);
  }
}

// A line that does not hold a whole entry, or one deeper than its place
// allows, ends the reading: what was read stays.
void ReadNodes(const std::shared_ptr<MenuNode>& root, const std::u16string& text) {
  // The old entries go before the first line is parsed, so a text that breaks off early leaves the
  // part read so far and nothing of the earlier menu. The node itself stays the same, and script
  // objects holding it see the new entries.
  root->children.clear();
  root->current = 0;
  // path[d] is the parent for an entry of depth d. For depths 0, 1, 1, 0 the first entry goes
  // under root, the next two under that first entry, and the last under root again.
  std::vector<std::shared_ptr<MenuNode>> path{root};
  std::istringstream in(Utf16ToUtf8(text));
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    // A line with all its fields empty still splits into 13, so the count tells a whole record
    // from a cut one. A blank line gives 1 and ends the reading.
    if (f.size() != 13) return;
    const int depth = std::atoi(f[0].c_str());
    // An entry may be at most one level deeper than the one before it. After a line of depth 0 the
    // path holds two nodes, so depth 1 is accepted and depth 2 ends the reading.
    if (depth < 0 || depth >= static_cast<int>(path.size())) return;
    // Drops the nodes deeper than this entry's parent, which leaves that parent at path.back().
    // After the check above this can shrink the path or keep it, but not grow it with null
    // pointers.
    path.resize(static_cast<std::size_t>(depth) + 1);
    auto node = std::make_shared<MenuNode>();
    node->type = std::atoi(f[1].c_str());
    node->caption = UnescapeField(f[2]);
    node->name = UnescapeField(f[3]);
    node->command = UnescapeField(f[4]);
    node->commandType = std::atoi(f[5].c_str());
    node->message = UnescapeField(f[6]);
    // Just the text "1" counts as true here and for the other flags, matching how WriteNode
    // streams a bool.
    node->checked = f[7] == "1";
    node->enabled = f[8] == "1";
    node->brk = f[9] == "1";
    node->tag = UnescapeField(f[10]);
    node->helpContext = std::atoi(f[11].c_str());
    node->demandLoad = f[12] == "1";
    node->parent = path.back();
    path.back()->children.push_back(node);
    path.push_back(node);
  }
}


// Shared by the script objects made for one bar's entries. It carries the journal and the names
// they need in place of a reference to the bar, which would close a cycle through the bar's own
// members.
struct MenuTree {
  HostNote note;
  std::string owner;  // "MenuBar <name>"
  std::u16string barName;
};

// Declared ahead because the makers refer to one another: an item offers its Menus, a collection
// its items, and both their owner. The calls sit inside property handlers, so an object is made
// when a script asks for it and building one does not recurse through the tree.
Held<HostObject> MakeMenus(std::shared_ptr<MenuTree> tree, NodePtr holder);
Held<HostObject> MakeItem(std::shared_ptr<MenuTree> tree, NodePtr node);

// What holds a collection of entries: its sub-menu entry, or for the top
// level a stand-in of the bar that answers its name, "BuiltIn" and "Menus"
// (the bar itself is not held by its entries).
Held<HostObject> MakeOwner(const std::shared_ptr<MenuTree>& tree, const NodePtr& holder) {
  // A node without a living parent is taken as the root of the bar; any other holder is a sub-menu
  // entry and is answered by an ordinary item object.
  if (holder->parent.lock()) return MakeItem(tree, holder);
  Held<HostObject> bar = Make<HostObject>();
  const std::u16string name = tree->barName;
  bar->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  bar->AddProperty(u"BuiltIn", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, true); });
  bar->AddProperty(u"Menus", [tree, holder](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> menus = MakeMenus(tree, holder);
    SetHostObject(r, menus.get());
  });
  return bar;
}

// Makes a script object over node. Two objects made for the same node share its fields, so a
// Caption put through one is read through the other. The handlers hold the node strongly: an entry
// removed from its menu can still be read through an object the script kept.
Held<HostObject> MakeItem(std::shared_ptr<MenuTree> tree, NodePtr node) {
  Held<HostObject> item = Make<HostObject>();
  // Turns a pointer to a MenuNode field into a handler for both directions: a put stores the
  // converted value and returns, anything else reads the field. The flag and number helpers below
  // do the same for their types, so a plain new field needs just one AddProperty line.
  const auto text = [node](std::u16string MenuNode::*field) {
    return [node, field](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        (*node).*field = HostText(HostPutValue(a));
        return;
      }
      SetHostText(r, (*node).*field);
    };
  };
  const auto flag = [node](bool MenuNode::*field) {
    return [node, field](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        (*node).*field = HostBool(HostPutValue(a));
        return;
      }
      SetHostBool(r, (*node).*field);
    };
  };
  const auto number = [node](std::int32_t MenuNode::*field) {
    return [node, field](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        (*node).*field = HostLong(HostPutValue(a));
        return;
      }
      SetHostLong(r, (*node).*field);
    };
  };
  item->AddProperty(u"TYPE", [node](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, node->type); });
  item->AddProperty(u"Name", text(&MenuNode::name));
  item->AddProperty(u"Caption", text(&MenuNode::caption));
  item->AddProperty(u"Command", text(&MenuNode::command));
  item->AddProperty(u"Message", text(&MenuNode::message));
  item->AddProperty(u"Tag", text(&MenuNode::tag));
  item->AddProperty(u"CommandType", number(&MenuNode::commandType));
  item->AddProperty(u"HelpContextID", number(&MenuNode::helpContext));
  item->AddProperty(u"MDIMenu", number(&MenuNode::mdiMenu));
  item->AddProperty(u"Checked", flag(&MenuNode::checked));
  item->AddProperty(u"Enabled", flag(&MenuNode::enabled));
  item->AddProperty(u"Break", flag(&MenuNode::brk));
  item->AddProperty(u"DemandLoad", flag(&MenuNode::demandLoad));
  item->AddProperty(u"Menus", [tree, node](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // Items and separators have no entries of their own, so they answer a null object instead of
    // an empty collection.
    if (node->type != kTypeSubMenu) {
      SetHostObject(r, nullptr);
      return;
    }
    Held<HostObject> menus = MakeMenus(tree, node);
    SetHostObject(r, menus.get());
  });
  // The entry's parent is the sub-menu entry or the bar holding it.
  item->AddProperty(u"Parent", [tree, node](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    NodePtr parent = node->parent.lock();
    if (!parent) {
      SetHostObject(r, nullptr);
      return;
    }
    Held<HostObject> owner = MakeOwner(tree, parent);
    SetHostObject(r, owner.get());
  });
  item->AddMethod(u"Delete", [tree, node](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    NodePtr parent = node->parent.lock();
    if (!parent) return;
    // Journalled before the entry is looked up, so a second Delete through a kept object adds a
    // line but changes no menu.
    tree->note(tree->owner + ".Delete " + Utf16ToUtf8(node->caption));
    const auto at = std::find(parent->children.begin(), parent->children.end(), node);
    if (at == parent->children.end()) return;
    // The 1-based position, to compare with current. With three entries and current 3, deleting
    // the first moves current to 2, which is still the same entry; deleting the third sets it to
    // 0.
    const std::int32_t position = static_cast<std::int32_t>(at - parent->children.begin()) + 1;
    parent->children.erase(at);
    // The current entry stays the one it was; when it goes, none is current.
    if (parent->current == position) {
      parent->current = 0;
    } else if (parent->current > position) {
      --parent->current;
    }
  });
  // A sub-menu loaded on demand reads its entries from the code object.
  const auto load = [tree, node](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    tree->note(tree->owner + ".xovLoadSubMenu " + Utf16ToUtf8(node->caption));
    // The sub-menu's node serves as the root of the reading, so depths in this text count from 0
    // at the sub-menu's own entries. demandLoad is cleared afterwards: if the code object raises,
    // the entry stays marked as not loaded.
    ReadNodes(node, ReadDefinition(HostArg(a, 0)));
    node->demandLoad = false;
  };
  item->AddMethod(u"xovLoadSubMenu", load);
  // This object keeps no data. The macro's name is stored in the node, where any later item object
  // for the same entry finds it.
  Held<HostObject> macros = Make<HostObject>();
  macros->AddMethod(u"Clear", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
  // ReadFrom(macro): the item runs that macro; its Name tells which.
  macros->AddMethod(u"ReadFrom", [node](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // A by-reference argument may point at another reference, so the chain is followed to the
    // value itself before its type is judged.
    const MacroValueRecord* given = &HostArg(a, 0);
    while (MacroTypeOf(given->tag) == kMacroReference && given->payload.ref.target) given = given->payload.ref.target;
    if (MacroTypeOf(given->tag) != kMacroObject || !given->payload.object || given->payload.object == MacroNothing()) {
      node->macro = HostText(*given);
      return;
    }
    MacroValueRecord name{kTagEmpty, 0, {}};
    // An object that cannot give its Name does not stop the call: the error is cleared so that it
    // does not linger as the latest one, and the name record is used as it stands.
    if (Failed(MacroGetProperty(*given->payload.object, u"Name", name))) MacroClearLastError();
    node->macro = HostText(name);
    MacroResetValue(name);
  });
  macros->AddProperty(u"Name", [node](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, node->macro); });
  item->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, macros.get());
  });
  return item;
}

// The entries of holder: by 1-based number or by name, raising when missing.
Held<HostObject> MakeMenus(std::shared_ptr<MenuTree> tree, NodePtr holder) {
  Held<HostObject> menus = Make<HostObject>();
  // Shared by Item, the default member and Current. A string is matched in menu order against
  // either the name, by UvraSameName, or the exact caption, and the first entry that fits wins.
  // Anything else is read as a 1-based number. It returns null when nothing fits, and leaves the
  // raising to its callers.
  const auto find = [holder](const MacroValueRecord& which) -> NodePtr {
    if (MacroTypeOf(which.tag) == kMacroString) {
      const std::u16string name = HostText(which);
      for (const NodePtr& c : holder->children) {
        if (UvraSameName(c->name, name) || c->caption == name) return c;
      }
      return nullptr;
    }
    const std::int32_t i = HostLong(which);
    if (i < 1 || i > static_cast<std::int32_t>(holder->children.size())) return nullptr;
    return holder->children[static_cast<std::size_t>(i - 1)];
  };
  const auto item = [tree, find](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    NodePtr node = find(HostArg(a, 0));
    if (!node) MacroRaise(DISP_E_BADINDEX);
    Held<HostObject> made = MakeItem(tree, node);
    SetHostObject(r, made.get());
  };
  menus->SetDefault(item);
  menus->AddMethod(u"Item", item);
  menus->AddProperty(u"Count", [holder](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(holder->children.size()));
  });
  menus->AddProperty(u"Current", [holder, find](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (!IsPut(flags)) {
      SetHostLong(r, holder->current);
      return;
    }
    // 0 is before the first entry: none is current.
    if (MacroTypeOf(HostPutValue(a).tag) != kMacroString && HostLong(HostPutValue(a)) == 0) {
      holder->current = 0;
      return;
    }
    NodePtr node = find(HostPutValue(a));
    if (!node) MacroRaise(DISP_E_BADINDEX);
    // find took the node from this same vector, so the search succeeds and the position lies
    // between 1 and Count.
    const auto at = std::find(holder->children.begin(), holder->children.end(), node);
    holder->current = static_cast<std::int32_t>(at - holder->children.begin()) + 1;
  });
  menus->AddProperty(u"Parent", [tree, holder](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> owner = MakeOwner(tree, holder);
    SetHostObject(r, owner.get());
  });
  // The one place where new entries join a menu; it sets the parent, keeps current right,
  // journals, and returns the entry's object. Take A, B, C with current 2. Mode 1 gives A, B, new,
  // C and current 3, the new entry. Mode 2 gives A, new, B, C and current 3, which is still B.
  // Mode 0 appends and leaves current at 2.
  const auto insert = [tree, holder](NodePtr node, std::int32_t mode, MacroValueRecord& r) {
    node->parent = holder;
    auto at = holder->children.end();
    // A position beyond the end would put the iterators below outside the vector, so it is first
    // turned into "none".
    if (holder->current > static_cast<std::int32_t>(holder->children.size())) holder->current = 0;
    if (mode == kAddAfterCurrent && holder->current > 0) {
      at = holder->children.begin() + holder->current;
      ++holder->current;
    } else if (mode == kAddBeforeCurrent && holder->current > 0) {
      at = holder->children.begin() + (holder->current - 1);
      ++holder->current;
    } else if (mode == kAddAfterCurrent) {
      // Mode 1 with no current entry appends, and the new entry becomes current: in a menu of
      // three, current becomes 4. The next mode 1 call then goes after it. The size is taken
      // before the insertion, hence the + 1.
      holder->current = static_cast<std::int32_t>(holder->children.size()) + 1;
    }
    holder->children.insert(at, node);
    tree->note(tree->owner + ".Add " + std::to_string(node->type) + " " + Utf16ToUtf8(node->caption));
    Held<HostObject> made = MakeItem(tree, node);
    SetHostObject(r, made.get());
  };
  menus->AddMethod(u"AddMenu", [insert](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    auto node = std::make_shared<MenuNode>();
    node->type = kTypeSubMenu;
    node->caption = HostText(HostArg(a, 0));
    insert(node, HostLong(HostArg(a, 2)), r);
  });
  // Arguments in order: caption, command, break flag as a number where anything but 0 sets it, and
  // mode.
  menus->AddMethod(u"AddItem", [insert](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    auto node = std::make_shared<MenuNode>();
    node->type = kTypeItem;
    node->caption = HostText(HostArg(a, 0));
    node->command = HostText(HostArg(a, 1));
    node->brk = HostLong(HostArg(a, 2)) != 0;
    insert(node, HostLong(HostArg(a, 3)), r);
  });
  menus->AddMethod(u"AddSeparator", [insert](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    auto node = std::make_shared<MenuNode>();
    node->type = kTypeSeparator;
    insert(node, HostLong(HostArg(a, 0)), r);
  });
  // AddMenuObject(item, mode): a copy of an item of any menu, without the
  // entries of a sub-menu.
  menus->AddMethod(u"AddMenuObject", [tree, insert](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const MacroValueRecord& from = HostArg(a, 0);
    if (MacroTypeOf(from.tag) != kMacroObject || from.payload.object == MacroNothing()) MacroRaise(DISP_E_TYPEMISMATCH);
    auto node = std::make_shared<MenuNode>();
    // Reads one property of the source as text, and raises if the source does not have it. The
    // reads come before the insertion, so a failure halfway leaves the menu as it was.
    const auto read = [&from](const char16_t* name) {
      MacroValueRecord got{kTagEmpty, 0, {}};
      const HRESULT hr = MacroGetProperty(*from.payload.object, name, got);
      if (Failed(hr)) MacroRaise(hr);
      std::u16string text = HostText(got);
      MacroResetValue(got);
      return text;
    };
    // The type goes through text like the other properties: a sub-menu's 2 arrives as "2" and atoi
    // makes it 2 again. Fields not read here keep the defaults of a fresh node.
    node->type = std::atoi(Utf16ToUtf8(read(u"TYPE")).c_str());
    node->caption = read(u"Caption");
    node->name = read(u"Name");
    node->command = read(u"Command");
    const std::int32_t mode = HostLong(HostArg(a, 1));
    // insert writes its own ".Add" line, so one call leaves two lines in the journal, this one
    // first.
    tree->note(tree->owner + ".AddMenuObject " + std::to_string(mode) + " " + Utf16ToUtf8(node->caption));
    insert(node, mode, r);
  });
  menus->AddProperty(u"_NewEnum", [tree, holder](std::uint32_t f, MacroArgFrame& a, MacroValueRecord& r) {
    // The item objects are made up front, so the loop runs over the entries present when it began,
    // even if its body adds or deletes some. The inner function hands out bare pointers borrowed
    // from this vector and therefore captures it.
    auto items = std::make_shared<std::vector<Held<HostObject>>>();
    for (const NodePtr& c : holder->children) items->push_back(MakeItem(tree, c));
    EnumeratorBody([items] {
      std::vector<IUvraObject*> all;
      for (const auto& i : *items) all.push_back(i.get());
      return all;
    })(f, a, r);
  });
  return menus;
}

// Held strongly by the collection's members. popupChoices is a queue: QueuePopupChoice adds at the
// back and TrackPopup takes from the front.
struct MenuBarList {
  HostNote note;
  std::vector<std::pair<std::u16string, Held<HostObject>>> bars;
  std::vector<std::int32_t> popupChoices;
};

// The bar's members reach its list without holding it: the list holds the bar.
Held<HostObject> MakeMenuBar(const std::shared_ptr<MenuBarList>& owner, std::u16string name, std::int32_t kind) {
  const std::weak_ptr<MenuBarList> list = owner;
  Held<HostObject> bar = Make<HostObject>();
  // The root lives as long as the bar's handlers or any object made over it. ReadFrom refills this
  // same node and does not swap it for another, so a Menus object fetched earlier shows the new
  // entries.
  auto root = std::make_shared<MenuNode>();
  auto tree = std::make_shared<MenuTree>(MenuTree{owner->note, "MenuBar " + Utf16ToUtf8(name), name});
  bar->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  bar->AddProperty(u"BuiltIn", [kind](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, kind == 1); });
  bar->AddProperty(u"MDIMenu", Stored(NewValue()));
  bar->AddProperty(u"Menus", [tree, root](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    Held<HostObject> menus = MakeMenus(tree, root);
    SetHostObject(r, menus.get());
  });
  bar->AddMethod(u"Activate", [tree](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { tree->note(tree->owner + ".Activate"); });
  bar->AddMethod(u"WriteTo", [tree, root](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    std::ostringstream out;
    WriteNode(*root, 0, out);
    WriteDefinition(HostArg(a, 0), out.str());
    tree->note(tree->owner + ".WriteTo");
  });
  bar->AddMethod(u"ReadFrom", [tree, root](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    ReadNodes(root, ReadDefinition(HostArg(a, 0)));
    tree->note(tree->owner + ".ReadFrom");
  });
  // The user's choice comes from the script's queue (0: none made); a
  // choice below 0 stands for a pop-up that fails while it is open (the
  // command chosen from it raised), so callers' clean-up can be tried.
  bar->AddMethod(u"TrackPopup", [list, tree](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    std::string args;
    // Joins the numeric arguments for the journal: 10, 20 and 0 are noted as "10,20,0".
    for (std::uint32_t i = 0; i < a.count; ++i) args += (i ? "," : "") + std::to_string(HostLong(HostArg(a, i)));
    tree->note(tree->owner + ".TrackPopup " + args);
    std::int32_t choice = 0;
    const std::shared_ptr<MenuBarList> bars = list.lock();
    if (bars && !bars->popupChoices.empty()) {
      choice = bars->popupChoices.front();
      // The choice is taken off the queue before a negative one raises, so the next call goes on
      // with the following choice and does not fail on the same one again.
      bars->popupChoices.erase(bars->popupChoices.begin());
    }
    if (choice < 0) MacroRaise(E_FAIL);
    SetHostLong(r, choice);
  });
  // A bare pointer, used for comparison in Delete. A strong reference stored among the bar's own
  // methods would keep the bar alive by itself.
  HostObject* self = bar.get();
  bar->AddMethod(u"Delete", [list, tree, self](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    tree->note(tree->owner + ".Delete");
    // The bar may go with its last holder here: nothing of it is used after.
    const std::shared_ptr<MenuBarList> bars = list.lock();
    if (!bars) return;
    // Takes over the references while the loop runs. Erasing alone could destroy the bar, and with
    // it this very handler and its captured self, in the middle of the search; this way the
    // release waits until the function ends.
    std::vector<std::pair<std::u16string, Held<HostObject>>> gone;
    for (auto it = bars->bars.begin(); it != bars->bars.end();) {
      if (it->second.get() == self) {
        gone.push_back(*it);
        it = bars->bars.erase(it);
      } else {
        ++it;
      }
    }
  });
  return bar;
}

// ---- Tool bars -------------------------------------------------------------------

struct ToolControl {
  // What a definition saves is kind, name, width, height and values. The entries, focus, line
  // style and objects belong to the running control and are gone after a bar is read again.
  std::u16string kind, name;
  std::int32_t width = 0, height = 0;
  std::map<std::u16string, std::u16string> values;  // the other properties, by upper-case name
  std::vector<std::u16string> entries;               // a list's or combo's
  std::int32_t focus = 0;                            // 1-based, 0 none
  std::int32_t lineStyle = 0;                        // a line-style picker's
  // Values of any kind (an object too), kept with the control, not with one
  // of the objects that stand for it.
  std::map<std::u16string, std::shared_ptr<MacroValueRecord>> objects;
};

// The fixed grid of the headless host: a half-width character is 8 pixels.
constexpr std::int32_t kHalfWidthPixels = 8;

// Characters below 0x80 and the half-width forms from U+FF61 to U+FF9F count 8 pixels, all others
// 16. "A" followed by one kanji gives 8 + 16 = 24.
std::int32_t TextPixels(const std::u16string& text) {
  std::int32_t width = 0;
  for (char16_t c : text) width += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? kHalfWidthPixels : 2 * kHalfWidthPixels;
  return width;
}

// A list's or combo's entries: added at either end, found by text, one of
// them focused.
void AddListMembers(HostObject& c, const std::shared_ptr<ToolControl>& control, const HostNote& note,
                    const std::string& shown) {
  // Entries and focus are reset together. GetFocusString indexes entries by focus without a range
  // check, so focus must not outlive the entries it points to.
  const auto clear = [control](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    control->entries.clear();
    control->focus = 0;
  };
  c.AddMethod(u"RemoveAll", clear);
  c.AddMethod(u"DeleteAll", clear);
  // SetFocusIndex(i): the entry the picker shows (0 none), journalled.
  c.AddMethod(u"SetFocusIndex", [control, note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    note(shown + ".SetFocusIndex " + std::to_string(i));
    // An index out of range is journalled but leaves the focus alone, unlike a put to FocusIndex,
    // which raises.
    if (i >= 0 && i <= static_cast<std::int32_t>(control->entries.size())) control->focus = i;
  });
  c.AddProperty(u"LineStyle", [control, note, shown](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      control->lineStyle = HostLong(HostPutValue(a));
      note(shown + ".LineStyle=" + std::to_string(control->lineStyle));
      return;
    }
    SetHostLong(r, control->lineStyle);
  });
  c.AddMethod(u"AddHead", [control](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    control->entries.insert(control->entries.begin(), HostText(HostArg(a, 0)));
    // The focused entry has moved down by one, so its number follows it: focus 2 becomes 3. The
    // value returned is the new entry's own position, 1.
    if (control->focus > 0) ++control->focus;
    SetHostLong(r, 1);
  });
  // Returns the new entry's 1-based position, which after appending equals the count.
  const auto tail = [control](const std::u16string& text, MacroValueRecord& r) {
    control->entries.push_back(text);
    SetHostLong(r, static_cast<std::int32_t>(control->entries.size()));
  };
  c.AddMethod(u"AddTail", [tail](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) { tail(HostText(HostArg(a, 0)), r); });
  // Add(kind, entry): a font-information object stands in the list by its name.
  c.AddMethod(u"Add", [tail](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const MacroValueRecord& entry = HostArg(a, 1);
    if (MacroTypeOf(entry.tag) != kMacroObject) {
      tail(HostText(entry), r);
      return;
    }
    MacroValueRecord name{kTagEmpty, 0, {}};
    // A Name that cannot be read is not an error here: an entry is added all the same, so the
    // numbering seen by the script stays in step with its calls.
    if (entry.payload.object != MacroNothing()) static_cast<void>(MacroGetProperty(*entry.payload.object, u"Name", name));
    tail(HostText(name), r);
    MacroResetValue(name);
  });
  c.AddMethod(u"Refresh", [note, shown](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(shown + ".Refresh"); });
  c.AddProperty(u"Cells", [control](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    if (i < 1 || i > static_cast<std::int32_t>(control->entries.size())) MacroRaise(DISP_E_BADINDEX);
    Held<HostObject> cell = Make<HostObject>();
    // A copy of the text, so a cell handed out earlier keeps its caption when the list is cleared
    // or shifted.
    const std::u16string text = control->entries[static_cast<std::size_t>(i - 1)];
    cell->AddProperty(u"Caption", [text](std::uint32_t, MacroArgFrame&, MacroValueRecord& got) { SetHostText(got, text); });
    SetHostObject(r, cell.get());
  });
  c.AddProperty(u"FocusIndex", [control](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (!IsPut(flags)) {
      SetHostLong(r, control->focus);
      return;
    }
    const std::int32_t i = HostLong(HostPutValue(a));
    if (i < 0 || i > static_cast<std::int32_t>(control->entries.size())) MacroRaise(DISP_E_BADINDEX);
    control->focus = i;
  });
  c.AddMethod(u"GetFocusString", [control](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostText(r, control->focus > 0 ? control->entries[static_cast<std::size_t>(control->focus - 1)] : u"");
  });
  c.AddMethod(u"SetFocusString", [control](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string text = HostText(HostArg(a, 0));
    const auto it = std::find(control->entries.begin(), control->entries.end(), text);
    // The search is for exactly equal text and finds the first match. The result is 1-based, so a
    // match at index 0 gives 1, and 0 says there was none and also clears the focus.
    control->focus = it == control->entries.end() ? 0 : static_cast<std::int32_t>(it - control->entries.begin()) + 1;
    SetHostLong(r, control->focus);
  });
  c.AddMethod(u"GetFocusFontType", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, 0); });
  for (const char16_t* property : {u"SelText", u"TextString", u"CareerTable"}) {
    // The record is created the first time a control is wrapped and found again afterwards. A
    // value put through one control object is thus still there when the script fetches the control
    // anew.
    std::shared_ptr<MacroValueRecord>& kept = control->objects[property];
    if (!kept) kept = NewValue();
    c.AddProperty(property, Stored(kept));
  }
  c.AddMethod(u"CareerRedisp", [note, shown](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { note(shown + ".CareerRedisp"); });
}

// The layout information the host keeps per bar number, as "DemandStatus"
// gives and takes it: entries "number,..." joined by ';'.
struct LayoutEntry {
  std::int32_t number;
  std::u16string text;
};

// The bars do not point back to this list; they copy its note, so the list can own them without a
// cycle. layout is separate from bars and may hold numbers for which no bar exists.
struct ToolBarList {
  HostNote note;
  std::vector<Held<HostObject>> bars;
  std::vector<LayoutEntry> layout;
};

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s) c = UvraUpper(c);
  return s;
}

// The host's control types by kind: a bitmap button 8, the cascade and the
// tool-box bitmap buttons 11 and 15, the lists and pickers after them.
std::int32_t ControlTypeOf(const std::u16string& kind) {
  // Kinds are compared as whole names, and several can share a number: "Button" and "BitmapButton"
  // both give 8. A kind that is not in the table gives 0.
  static const std::pair<const char16_t*, std::int32_t> kTypes[] = {
      {u"BitmapButton", 8},           {u"OV.ToolBoxCascadeBtnCtrl.1", 11},     {u"OV.ToolBoxBitmapBtnCtrl.1", 15},
      {u"OV.DropDownListCtrl.1", 3},  {u"OV.DropDownComboCtrl.1", 4},          {u"OV.LineStyleSelectCtrl.1", 5},
      {u"OV.IconSelectCtrl.1", 9},    {u"OV.FontInformationComboCtrl.1", 6}, {u"Button", 8},
      {u"Combo", 4},                  {u"List", 3}};
  for (const auto& [name, type] : kTypes) {
    if (UvraSameName(kind, name)) return type;
  }
  return 0;
}

// The truth-value properties of a control.
bool IsFlag(const std::u16string& upper) {
  // Expects the key in upper case, as Upper makes it for the values map.
  return upper == u"DRAWTEXT" || upper == u"SWITCH" || upper == u"CASCADE" || upper == u"VALUE" || upper == u"CANCELPUSH";
}

// Makes a script object over control, anew for each request. bar is borrowed, not held, because a
// counted reference from a control back to its bar could keep the bar alive.
Held<HostObject> MakeControl(std::shared_ptr<ToolControl> control, HostObject* bar, const HostNote& note,
                             const std::string& bars) {
  Held<HostObject> c = Make<HostObject>();
  const std::string shown = bars + "." + Utf16ToUtf8(control->name);
  c->AddProperty(u"Name", [control](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, control->name); });
  c->AddProperty(u"ControlType", [control](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, ControlTypeOf(control->kind));
  });
  c->AddProperty(u"Width", [control](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      control->width = HostLong(HostPutValue(a));
      return;
    }
    SetHostLong(r, control->width);
  });
  c->AddProperty(u"Parent", [bar](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, bar); });
  c->AddMethod(u"GetDrawTextWidth", [control](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    // The width of the text the button draws: its caption while DrawText
    // is switched on, else the text DrawText was given.
    const auto it = control->values.find(u"DRAWTEXT");
    // A control whose DrawText was never put draws nothing and measures 0.
    if (it == control->values.end()) return SetHostLong(r, 0);
    const std::u16string& d = it->second;
    const bool on = d == u"True" || d == u"true" || d == u"1" || d == u"-1";
    const auto caption = control->values.find(u"CAPTION");
    // With DrawText switched on and the caption "OK" the result is 2 * 8 = 16 pixels. With
    // DrawText holding two kanji, that text itself is measured: 2 * 16 = 32.
    SetHostLong(r, TextPixels(!on ? d : caption == control->values.end() ? u"" : caption->second));
  });
  c->AddMethod(u"SetIconData", [note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    note(shown + ".SetIconData " + JournalText(HostArg(a, 0)));
  });
  c->AddProperty(u"Ambient", Stored(NewValue()));
  // The control's macros: ReadFrom notes the element it was given.
  Held<HostObject> macros = Make<HostObject>();
  macros->AddMethod(u"ReadFrom", [note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const MacroValueRecord& code = HostArg(a, 0);
    MacroValueRecord name{kTagEmpty, 0, {}};
    // Anything that is not a usable object is still journalled, with whatever text the untouched
    // record gives, so this call does not raise for a wrong type.
    if (MacroTypeOf(code.tag) == kMacroObject && code.payload.object != MacroNothing()) {
      static_cast<void>(MacroGetProperty(*code.payload.object, u"Name", name));
    }
    note(shown + ".Macros.ReadFrom " + Utf16ToUtf8(HostText(name)));
    MacroResetValue(name);
  });
  c->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, macros.get()); });
  const std::u16string kind = Upper(control->kind);
  // Decided by a part of the kind's name, not by its type number: "OV.FontInformationComboCtrl.1"
  // contains COMBO and gets the list members.
  if (kind.find(u"LIST") != std::u16string::npos || kind.find(u"COMBO") != std::u16string::npos) {
    AddListMembers(*c.get(), control, note, shown);
  }
  for (const char16_t* property : {u"Caption", u"TagNumber", u"IconName", u"DrawText", u"Switch", u"Cascade", u"Value",
                                   u"CancelPush", u"HintText", u"HelpContextID", u"SpaceMode", u"UseDefaultWidth",
                                   u"UseDefaultHeight", u"Text"}) {
    // Definitions store this upper-case key, so "Caption" is kept as CAPTION. ReadBarText puts
    // keys back as they stand in the text, and the lookup here is exact.
    const std::u16string key = Upper(property);
    c->AddProperty(property, [control, key](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        // Kept as text whatever type was put, since the definition holds text. GetDrawTextWidth
        // therefore accepts several spellings of true.
        control->values[key] = HostText(HostPutValue(a));
        return;
      }
      // Looked up with find, as operator[] would add an entry on a mere read and that entry would
      // then be written to the definition.
      const auto it = control->values.find(key);
      // A switch never set reads false, as a control's own would.
      if (it == control->values.end() && IsFlag(key)) {
        SetHostBool(r, false);
        return;
      }
      SetHostText(r, it == control->values.end() ? u"" : it->second);
    });
  }
  return c;
}

// A bar's own settings a definition carries, and its font's.
constexpr const char16_t* kBarSettings[] = {u"ButtonWidth", u"ButtonHeight", u"HIntMode", u"GuidanceMode",
                                            u"DragMode",    u"DropMode",     u"DragDeleteMode"};
constexpr const char16_t* kFontSettings[] = {u"Name", u"Size", u"Bold"};
// A control's looks, which its image keeps.
constexpr const char16_t* kImageValues[] = {u"ICONNAME", u"CAPTION", u"DRAWTEXT"};
// Marks the settings line by its first field. It is recognised only directly after the caption
// line, so it does not reserve the character for later lines.
constexpr char kSettingsMark[] = "@";
constexpr char kFontMark[] = "font.";

// The records are the same ones that the bar's and its font's properties use. Reading a definition
// must change their contents in place; replacing a pointer would cut the property off from its
// setting.
struct BarSettings {
  std::vector<std::pair<const char16_t*, std::shared_ptr<MacroValueRecord>>> values, font;
};
using ToolControls = std::vector<std::shared_ptr<ToolControl>>;

// Writes the caption line, the settings line and a line per control. A control line has four fixed
// fields, then key=value pairs: kind, name, 24, 22 and CAPTION=Open, with tabs between. The
// settings line is written even when no setting has a value.
std::string BarText(const std::u16string& caption, const BarSettings& settings, const ToolControls& controls,
                    bool image) {
  std::ostringstream out;
  out << EscapeField(caption) << '\n' << kSettingsMark;
  const auto put = [&out](const std::string& key, const MacroValueRecord& value) {
    // A setting that was never given a value is left out, and reading the text later leaves that
    // setting of the target bar untouched.
    if (MacroTypeOf(value.tag) == kMacroEmpty) return;
    out << '\t' << EscapeField(Utf8ToUtf16(key)) << '=' << EscapeField(Utf8ToUtf16(EncodeProjectValue(value)));
  };
  for (const auto& [key, value] : settings.values) put(Utf16ToUtf8(key), *value);
  for (const auto& [key, value] : settings.font) put(kFontMark + Utf16ToUtf8(key), *value);
  out << '\n';
  for (const auto& c : controls) {
    out << EscapeField(c->kind) << '\t' << EscapeField(c->name) << '\t' << c->width << '\t' << c->height;
    for (const auto& [k, v] : c->values) {
      // An image keeps kind, name, size and the three looks. Loading one therefore gives controls
      // without their other values until the full definition is read.
      if (image && std::find(std::begin(kImageValues), std::end(kImageValues), k) == std::end(kImageValues)) continue;
      out << '\t' << EscapeField(k) << '=' << EscapeField(v);
    }
    out << '\n';
  }
  return out.str();
}

// A definition without the settings line (the first form) leaves the bar's
// settings as they are.
void ReadBarText(const std::u16string& text, std::u16string& caption, BarSettings& settings, ToolControls& controls) {
  std::istringstream in(Utf16ToUtf8(text));
  std::string line;
  // The controls are replaced from here on, whatever the text holds, so a caller that wants to
  // keep them on bad input has to check the text first, as xovLoadImage does for an empty one.
  controls.clear();
  if (std::getline(in, line)) caption = UnescapeField(line);
  bool first = true;
  while (std::getline(in, line)) {
    std::vector<std::string> f = Fields(line);
    if (first && f[0] == kSettingsMark) {
      first = false;
      for (std::size_t i = 1; i < f.size(); ++i) {
        // Splits at the first '=', so a value may contain more of them: "CAPTION=a=b" gives the
        // value "a=b". A field without one is skipped.
        const auto eq = f[i].find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Utf16ToUtf8(UnescapeField(f[i].substr(0, eq)));
        const std::string encoded = Utf16ToUtf8(UnescapeField(f[i].substr(eq + 1)));
        const bool font = key.rfind(kFontMark, 0) == 0;
        for (auto& [name, value] : font ? settings.font : settings.values) {
          // Cuts the prefix off a font key: sizeof counts the terminator, so 6 - 1 = 5 characters
          // go and "font.Size" becomes "Size". A key that matches no known setting has no effect.
          if (!UvraSameName(name, Utf8ToUtf16(font ? key.substr(sizeof kFontMark - 1) : key))) continue;
          MacroValueRecord got{kTagEmpty, 0, {}};
          // The value is decoded into a temporary first, so text that cannot be decoded leaves the
          // old setting in place. The old contents are released before the new ones are moved in.
          if (DecodeProjectValue(encoded, got)) {
            MacroResetValue(*value);
            MacroMoveValue(*value, got);
          }
          MacroResetValue(got);
        }
      }
      continue;
    }
    first = false;
    // Kind, name, width and height must be present. A shorter line, a blank one included, ends the
    // reading and keeps the controls before it.
    if (f.size() < 4) break;
    auto c = std::make_shared<ToolControl>();
    c->kind = UnescapeField(f[0]);
    c->name = UnescapeField(f[1]);
    c->width = std::atoi(f[2].c_str());
    c->height = std::atoi(f[3].c_str());
    for (std::size_t i = 4; i < f.size(); ++i) {
      const auto eq = f[i].find('=');
      if (eq != std::string::npos) c->values[UnescapeField(f[i].substr(0, eq))] = UnescapeField(f[i].substr(eq + 1));
    }
    controls.push_back(c);
  }
}

// A code object's text member put, or a method of it called for a text.
void PutCodeText(const MacroValueRecord& code, const char16_t* member, const std::string& text) {
  if (MacroTypeOf(code.tag) != kMacroObject || code.payload.object == MacroNothing()) MacroRaise(DISP_E_TYPEMISMATCH);
  MacroValueRecord value{kTagEmpty, 0, {}};
  SetHostText(value, Utf8ToUtf16(text));
  const HRESULT hr = MacroPutProperty(*code.payload.object, member, value);
  MacroResetValue(value);
  if (Failed(hr)) MacroRaise(hr);
}

std::u16string CallCodeText(const MacroValueRecord& code, const char16_t* member) {
  if (MacroTypeOf(code.tag) != kMacroObject || code.payload.object == MacroNothing()) MacroRaise(DISP_E_TYPEMISMATCH);
  MacroValueRecord got{kTagEmpty, 0, {}};
  const HRESULT hr = MacroCallByName(*code.payload.object, member, kInvokeMethod, nullptr, 0, got);
  std::u16string text = Succeeded(hr) ? HostText(got) : std::u16string();
  MacroResetValue(got);
  if (Failed(hr)) {
    // Raised again in the kind it came in (a busy file stays busy).
    const MacroRaisedError& raised = MacroLatestRaisedError();
    // The latest raised error is used only if its code is the one this call returned; otherwise it
    // may stem from something earlier, and the plain code is raised.
    const MacroErrorClass* kind = raised.code == hr ? MacroErrorClassByName(raised.errorClass) : nullptr;
    if (kind) MacroRaiseInClass(*kind, hr);
    MacroRaise(hr);
  }
  return text;
}

// The bar's state sits in shared pointers captured by its members: controls, caption, settings and
// the rest. The list is used here just for its note and is not captured.
Held<HostObject> MakeToolBar(std::shared_ptr<ToolBarList> list, std::u16string name, std::int32_t number) {
  Held<HostObject> bar = Make<HostObject>();
  HostObject* self = bar.get();
  // Fixed when the bar is made, so journal lines keep the first name even after a script has put a
  // new Name.
  const std::string shown = "ToolBar " + Utf16ToUtf8(name);
  auto controls = std::make_shared<std::vector<std::shared_ptr<ToolControl>>>();
  // Caption and name start out equal but are stored apart: changing one leaves the other, and the
  // definition carries the caption alone.
  auto caption = std::make_shared<std::u16string>(name);
  // Renamed as the user renames the tool box.
  auto barName = std::make_shared<std::u16string>(name);
  bar->AddProperty(u"Name", [barName](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      *barName = HostText(HostPutValue(a));
      return;
    }
    SetHostText(r, *barName);
  });
  bar->AddProperty(u"Number", [number](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, number); });
  bar->AddProperty(u"Caption", [caption](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      *caption = HostText(HostPutValue(a));
      return;
    }
    SetHostText(r, *caption);
  });
  auto settings = std::make_shared<BarSettings>();
  for (const char16_t* property : kBarSettings) {
    // The same record goes to the settings and to the property, so a value put by a script is what
    // WriteTo saves.
    settings->values.push_back({property, NewValue()});
    bar->AddProperty(property, Stored(settings->values.back().second));
  }
  for (const char16_t* property : kFontSettings) settings->font.push_back({property, NewValue()});
  for (const char16_t* property : {u"MouseEventMode", u"DropPermission", u"IconTable"}) {
    bar->AddProperty(property, Stored(NewValue()));
  }
  // Shown from its saved images until its definition is read and the image
  // mode is left.
  auto imageMode = std::make_shared<bool>(false);
  // Turned on by xovLoadImage and off by xovLeaveImageMode. ReadFrom does not touch it, so reading
  // the definition alone does not end the mode.
  bar->AddProperty(u"ImageMode", [imageMode](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostBool(r, *imageMode); });
  // "HintMode" is the same member as "HIntMode": names compare without case.
  // Shown and enabled until told otherwise; each change is journalled.
  for (const char16_t* flag : {u"Visible", u"Enabled"}) {
    auto value = std::make_shared<bool>(true);
    const std::string line = shown + "." + Utf16ToUtf8(flag) + "=";
    const HostNote note = list->note;
    bar->AddProperty(flag, [note, value, line](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
      if (IsPut(flags)) {
        *value = HostBool(HostPutValue(a));
        note(line + (*value ? "True" : "False"));
        return;
      }
      SetHostBool(r, *value);
    });
  }
  // One collection per bar, held by the Controls property. Its members reach the bar through the
  // bare self, because the bar already holds the collection.
  Held<HostObject> all = Make<HostObject>();
  const HostNote note = list->note;
  const auto at = [controls, self, note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    if (i < 1 || i > static_cast<std::int32_t>(controls->size())) MacroRaise(DISP_E_BADINDEX);
    Held<HostObject> c = MakeControl((*controls)[static_cast<std::size_t>(i - 1)], self, note, shown);
    SetHostObject(r, c.get());
  };
  all->SetDefault(at);
  all->AddMethod(u"Item", at);
  all->AddProperty(u"Count", [controls](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(controls->size()));
  });
  all->AddMethod(u"Add", [controls, self, note = list->note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    auto control = std::make_shared<ToolControl>();
    control->kind = HostText(HostArg(a, 0));
    control->name = HostText(HostArg(a, 1));
    control->width = HostLong(HostArg(a, 2));
    control->height = HostLong(HostArg(a, 3));
    // Shared with the object returned below, so what the script sets on that object is what
    // WriteTo finds in the list.
    controls->push_back(control);
    note(shown + ".Controls.Add " + Utf16ToUtf8(control->kind) + " " + Utf16ToUtf8(control->name));
    Held<HostObject> c = MakeControl(control, self, note, shown);
    SetHostObject(r, c.get());
  });
  all->AddMethod(u"Remove", [controls](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    if (i < 1 || i > static_cast<std::int32_t>(controls->size())) MacroRaise(DISP_E_BADINDEX);
    // The positions after the removed control move down by one. Objects the script still has for
    // that control go on working on their shared node, which no longer belongs to the bar.
    controls->erase(controls->begin() + (i - 1));
  });
  all->AddProperty(u"_NewEnum", [controls, self, note, shown](std::uint32_t f, MacroArgFrame& a, MacroValueRecord& r) {
    // The control objects are made before the loop starts, so adding or removing controls in its
    // body does not disturb the enumeration.
    auto items = std::make_shared<std::vector<Held<HostObject>>>();
    for (const auto& c : *controls) items->push_back(MakeControl(c, self, note, shown));
    EnumeratorBody([items] {
      std::vector<IUvraObject*> out;
      for (const auto& i : *items) out.push_back(i.get());
      return out;
    })(f, a, r);
  });
  bar->AddProperty(u"Controls", [all](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, all.get()); });
  // The definition: the caption, the bar's settings, then a line per
  // control. The image: the same with the controls' looks only.
  bar->AddMethod(u"WriteTo", [controls, caption, settings, note = list->note, shown](std::uint32_t, MacroArgFrame& a,
                                                                                     MacroValueRecord&) {
    WriteDefinition(HostArg(a, 0), BarText(*caption, *settings, *controls, false));
    note(shown + ".WriteTo");
  });
  bar->AddMethod(u"ReadFrom", [controls, caption, settings, note = list->note, shown](std::uint32_t, MacroArgFrame& a,
                                                                                      MacroValueRecord&) {
    ReadBarText(ReadDefinition(HostArg(a, 0)), *caption, *settings, *controls);
    note(shown + ".ReadFrom");
  });
  bar->AddMethod(u"xovSaveImage", [controls, caption, settings, note = list->note, shown](std::uint32_t, MacroArgFrame& a,
                                                                                          MacroValueRecord&) {
    PutCodeText(HostArg(a, 0), u"Image", BarText(*caption, *settings, *controls, true));
    note(shown + ".xovSaveImage");
  });
  // A contents object without an image, or whose file another process
  // holds, raises: the bar stays as it was.
  bar->AddMethod(u"xovLoadImage", [controls, caption, settings, imageMode, note = list->note, shown](
                                      std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    note(shown + ".xovLoadImage");
    // The image is fetched and checked before ReadBarText runs, because that call clears the
    // controls at once. The mode is switched on last, so a raise leaves it as it was as well.
    const std::u16string image = CallCodeText(HostArg(a, 0), u"ReadImage");
    if (image.empty()) MacroRaise(E_FAIL);
    ReadBarText(image, *caption, *settings, *controls);
    *imageMode = true;
  });
  bar->AddMethod(u"xovLeaveImageMode", [imageMode, note = list->note, shown](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    *imageMode = false;
    note(shown + ".xovLeaveImageMode");
  });
  // The bar's macros: ReadFrom keeps the definition it was given.
  Held<HostObject> macros = Make<HostObject>();
  auto macroText = NewValue();
  macros->AddProperty(u"Definition", Stored(macroText));
  macros->AddMethod(u"ReadFrom", [macroText, note = list->note, shown](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // The definition is read before the stored text is replaced, so if the code object raises, the
    // earlier text stays.
    SetHostText(*macroText, ReadDefinition(HostArg(a, 0)));
    note(shown + ".Macros.ReadFrom");
  });
  macros->AddMethod(u"Clear", [macroText](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { MacroResetValue(*macroText); });
  bar->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, macros.get()); });
  Held<HostObject> font = Make<HostObject>();
  // Binds the font object to the records made above, so that BarText and ReadBarText reach the
  // same values as the script does.
  for (auto& [property, value] : settings->font) font->AddProperty(property, Stored(value));
  bar->AddProperty(u"Font", [font](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostObject(r, font.get()); });
  // xovGetCursorPos(x, y): the mouse position into the two by-reference
  // arguments; the headless host's mouse rests at the bar's origin.
  bar->AddMethod(u"xovGetCursorPos", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    // Writes through the argument's stack slot to the variable it refers to. An argument passed by
    // value has no target and raises; fewer than two arguments are accepted, and those given are
    // filled.
    for (std::uint32_t i = 0; i < 2 && i < a.count; ++i) {
      MacroValueRecord* slot = MacroStackSlot(MacroStack(), a.base + i);
      if (MacroTypeOf(slot->tag) != kMacroReference || !slot->payload.ref.target) MacroRaise(DISP_E_TYPEMISMATCH);
      SetHostLong(*slot->payload.ref.target, 0);
    }
  });
  return bar;
}

}  // namespace

// Makes a field fit into one line of tab-separated text. The backslash is escaped too, so a
// literal backslash followed by "t" is not read back as a tab: C:\tmp is written as C:\\tmp.
// Working byte by byte on UTF-8 is sound, since the bytes of multi-byte characters are 0x80 or
// above and match none of the three.
std::string EscapeField(const std::u16string& field) {
  std::string out;
  for (char c : Utf16ToUtf8(field)) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string UnescapeField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char next = field[++i];
    // An escaped character other than "t" or "n" stands for itself, which covers the doubled
    // backslash: C:\\tmp becomes C:\tmp again.
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
  }
  return Utf8ToUtf16(out);
}

Held<HostObject> MakeMenuBars(HostNote note) {
  auto list = std::make_shared<MenuBarList>();
  list->note = note;
  Held<HostObject> bars = Make<HostObject>();
  // Finds a bar by name or by 1-based number and returns null when there is none, so Item can
  // raise while IsExisted answers false. The pointer is borrowed from the list, which goes on
  // holding the bar.
  const auto find = [list](const MacroValueRecord& which) -> HostObject* {
    if (MacroTypeOf(which.tag) == kMacroString) {
      for (auto& [n, bar] : list->bars) {
        if (UvraSameName(n, HostText(which))) return bar.get();
      }
      return nullptr;
    }
    const std::int32_t i = HostLong(which);
    if (i < 1 || i > static_cast<std::int32_t>(list->bars.size())) return nullptr;
    return list->bars[static_cast<std::size_t>(i - 1)].second.get();
  };
  const auto item = [find](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    HostObject* bar = find(HostArg(a, 0));
    if (!bar) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, bar);
  };
  bars->SetDefault(item);
  bars->AddMethod(u"Item", item);
  bars->AddMethod(u"IsExisted", [find](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    SetHostBool(r, find(HostArg(a, 0)) != nullptr);
  });
  bars->AddProperty(u"Count", [list](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(list->bars.size()));
  });
  bars->AddMethod(u"Add", [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(a, 0));
    list->note("MenuBars.Add " + Utf16ToUtf8(name) + " " + std::to_string(HostLong(HostArg(a, 1))));
    // The name is stored beside the bar, and lookups use this copy; a menu bar's Name has no put
    // that could make the two differ. Nothing stops two bars from having the same name, in which
    // case the first is found.
    list->bars.push_back({name, MakeMenuBar(list, name, HostLong(HostArg(a, 1)))});
    SetHostObject(r, list->bars.back().second.get());
  });
  bars->AddMethod(u"QueuePopupChoice", [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    list->popupChoices.push_back(HostLong(HostArg(a, 0)));
  });
  // The collection starts with one bar, so Count is 1 before any Add. Kind 1 makes its BuiltIn
  // true, and as it is pushed directly, no "MenuBars.Add" line is journalled for it.
  list->bars.push_back({u"ﾒｲﾝﾒﾆｭｰ", MakeMenuBar(list, u"ﾒｲﾝﾒﾆｭｰ", 1)});
  return bars;
}

// Starts without bars, unlike the menu side; they come through DemandAdd. The handlers share one
// ToolBarList, which lives as long as any of them does.
Held<HostObject> MakeToolBars(HostNote note) {
  auto list = std::make_shared<ToolBarList>();
  list->note = note;
  Held<HostObject> bars = Make<HostObject>();
  const auto item = [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const MacroValueRecord& which = HostArg(a, 0);
    if (MacroTypeOf(which.tag) == kMacroString) {
      for (auto& bar : list->bars) {
        MacroValueRecord got{kTagEmpty, 0, {}};
        // The name is asked of the bar itself, since a tool bar can be renamed and a copy kept in
        // the list would go stale.
        const bool same = Succeeded(MacroGetProperty(*bar.get(), u"Name", got)) && UvraSameName(HostText(got), HostText(which));
        // Reset before the match is acted on, as both the return and the raise after the loop
        // would leave the record behind.
        MacroResetValue(got);
        if (same) {
          SetHostObject(r, bar.get());
          return;
        }
      }
      MacroRaise(DISP_E_BADINDEX);
    }
    const std::int32_t i = HostLong(which);
    if (i < 1 || i > static_cast<std::int32_t>(list->bars.size())) MacroRaise(DISP_E_BADINDEX);
    SetHostObject(r, list->bars[static_cast<std::size_t>(i - 1)].get());
  };
  bars->SetDefault(item);
  bars->AddMethod(u"Item", item);
  bars->AddProperty(u"Count", [list](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostLong(r, static_cast<std::int32_t>(list->bars.size()));
  });
  // The number is taken as given, without a check against other bars; GetEnableIndex is there to
  // supply an unused one.
  bars->AddMethod(u"DemandAdd", [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(a, 0));
    const std::int32_t number = HostLong(HostArg(a, 1));
    list->note("ToolBars.DemandAdd " + Utf16ToUtf8(name) + " " + std::to_string(number));
    list->bars.push_back(MakeToolBar(list, name, number));
    SetHostObject(r, list->bars.back().get());
  });
  // The lowest bar number neither a bar nor the layout information uses.
  bars->AddMethod(u"GetEnableIndex", [list](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    std::int32_t free = 1;
    // Tries 1, 2, 3 and so on. With layout numbers 1 and 3 and a bar numbered 2 the result is 4.
    // The break leaves before ++free runs, which is what keeps the number found from being passed
    // over.
    for (bool taken = true; taken; ++free) {
      taken = std::any_of(list->layout.begin(), list->layout.end(), [free](const LayoutEntry& e) { return e.number == free; });
      for (auto& bar : list->bars) {
        MacroValueRecord got{kTagEmpty, 0, {}};
        if (Succeeded(MacroGetProperty(*bar.get(), u"Number", got)) && HostLong(got) == free) taken = true;
        MacroResetValue(got);
      }
      if (!taken) break;
    }
    SetHostLong(r, free);
  });
  // Takes a position in the collection, not a bar number, and leaves the layout information alone.
  // RemoveInfo does the reverse: it goes by bar number and touches just the layout, where a number
  // that is absent changes nothing.
  bars->AddMethod(u"Remove", [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::int32_t i = HostLong(HostArg(a, 0));
    if (i < 1 || i > static_cast<std::int32_t>(list->bars.size())) MacroRaise(DISP_E_BADINDEX);
    list->note("ToolBars.Remove " + std::to_string(i));
    list->bars.erase(list->bars.begin() + (i - 1));
  });
  for (const char16_t* method : {u"UpdateState", u"ResetID"}) {
    const std::string line = "ToolBars." + Utf16ToUtf8(method);
    bars->AddMethod(method, [list, line](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
      list->note(line + (a.count ? " " + Utf16ToUtf8(HostText(HostArg(a, 0))) : ""));
    });
  }
  bars->AddMethod(u"RemoveInfo", [list](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::int32_t number = HostLong(HostArg(a, 0));
    list->note("ToolBars.RemoveInfo " + std::to_string(number));
    std::erase_if(list->layout, [number](const LayoutEntry& e) { return e.number == number; });
  });
  bars->AddProperty(u"DemandStatus", [list](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      // A put replaces the whole layout and does not add to it, so an empty text clears it.
      list->layout.clear();
      const std::u16string text = HostText(HostPutValue(a));
      std::size_t start = 0;
      while (start <= text.size()) {
        // Without a further ';' the entry runs to the end of the text. start then becomes size +
        // 1, which ends the loop; the <= in its condition lets a trailing ';' yield one empty
        // entry, which is skipped.
        const std::size_t end = std::min(text.find(u';', start), text.size());
        const std::u16string entry = text.substr(start, end - start);
        // atoi stops at the comma, so "3,100,20" is stored under number 3 with its full text.
        // Keeping the text lets the getter give back fields that are not interpreted here.
        if (!entry.empty()) list->layout.push_back({std::atoi(Utf16ToUtf8(entry).c_str()), entry});
        start = end + 1;
      }
      return;
    }
    std::u16string text;
    for (const LayoutEntry& e : list->layout) text += (text.empty() ? u"" : u";") + e.text;
    SetHostText(r, text);
  });
  Held<HostObject> macros = Make<HostObject>();
  macros->AddMethod(u"ReadFrom", [list](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    list->note("ToolBars.Macros.ReadFrom");
  });
  bars->AddProperty(u"Macros", [macros](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, macros.get());
  });
  return bars;
}

}  // namespace mavo::host
