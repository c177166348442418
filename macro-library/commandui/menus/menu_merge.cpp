/*
 * Applies merge records to menus one at a time: each record either adds a command, separator or
 * sub-menu at a chosen place, or removes one. ApplyMenuMergeEntry finds the bar, walks the
 * record's path to the collection to work on, and hands over to the removal or the adding code.
 * Adding depends on a MergeState shared between records: PositionMenuInsertion sets the
 * collection's Current and the insertion mode, and later records without an anchor go on from
 * there. A closing record ends such a run and drops a separator left hanging. Removal does not use
 * this state.
 */
#include "macro-library/commandui/menus/menu_merge.h"

#include <list>
#include <new>
#include <optional>

#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/menus/menu_bar_access.h"
#include "macro-library/commandui/menus/merge_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kTypeSubMenu = 2;
constexpr std::int32_t kTypeSeparator = 3;
constexpr std::int32_t kKindCommand = 1;
constexpr std::int32_t kKindMacro = 2;
constexpr std::int32_t kPathLevels = 3;
constexpr char16_t kDefaultLevelName[] = u"Tool";
constexpr char16_t kDefaultLevelCaption[] = u"ﾂｰﾙ(&T)";
constexpr char16_t kForced[] = u"Force";

// A null collection counts as empty, so the loops and range checks built on this need no null test
// of their own.
std::int32_t Count(IUvraObject* menus) { return menus ? GetLongProperty(menus, u"Count") : 0; }

// The item the default member answers for name; null (the error cleared)
// when the collection raises for it.
IUvraObject* ItemNamed(IUvraObject* menus, const std::u16string& name, MacroObjectRef& holder) {
  try {
    MacroValue got;
    CallDefaultMember(menus, got, {MacroCallArg::Text(name.c_str())});
    holder.Release();
    return TakeObject(got, holder);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return nullptr;
  }
}

std::int32_t TypeOf(IUvraObject* item) { return item ? GetLongProperty(item, u"TYPE") : 0; }

// The type of the item at a position, 0 when there is none.
std::int32_t TypeAt(IUvraObject* menus, std::int32_t i) {
  // Positions outside 1 to Count give 0, which lets callers ask about a neighbour such as position
  // + 1 without checking the end first.
  if (i < 1 || i > Count(menus)) return 0;
  MacroObjectRef holder;
  return TypeOf(MenuEntryAt(menus, i, holder));
}

IUvraObject* AddMenuCall(IUvraObject* menus, const std::u16string& caption, std::int32_t mode, MacroObjectRef& holder) {
  MacroValue made;
  static_cast<void>(CallMethodByName(menus, u"AddMenu", &made,
                                     {MacroCallArg::Text(caption.c_str()), MacroCallArg::Long(0), MacroCallArg::Long(mode)}));
  return TakeObject(made, holder);
}

// Looks for the very same object first. If no entry matches, the collection's Current is taken
// when it lies within 1 to n, else the last position; for an empty collection the answer is 0.
std::int32_t IndexOfMenuItem(IUvraObject* item, IUvraObject* menus) {
  const std::int32_t n = Count(menus);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef holder;
    if (MenuEntryAt(menus, i, holder) == item) return i;
  }
  // Proxies of one entry are not one object: the same place names it too.
  const std::int32_t current = GetLongProperty(menus, u"Current");
  return current >= 1 && current <= n ? current : n;
}

// An empty collection also answers true, since no entry speaks against it.
bool AllSeparators(IUvraObject* menus) {
  const std::int32_t n = Count(menus);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (TypeAt(menus, i) != kTypeSeparator) return false;
  }
  return true;
}

void AddSeparatorIfNeeded(IUvraObject* menus, std::int32_t mode) {
  // An empty menu gets no separator, so one never becomes its first entry. Callers set
  // separatorAdded even then; the closing record checks the last entry's type before it deletes
  // anything.
  if (Count(menus) == 0) return;
  // No separator goes above the first item.
  if (GetLongProperty(menus, u"Current") == 1 && mode == kMergeBeforeCurrent) return;
  static_cast<void>(CallMethodByName(menus, u"AddSeparator", nullptr, {MacroCallArg::Long(mode)}));
}

std::int32_t FindByCommandId(MacroObjectRef& holder, IUvraObject* menus, std::int32_t id) {
  // Negative ids are not looked up as commands; they give the same -1 as a command that is not in
  // the menu.
  if (id < 0) return -1;
  return FindMenuItemBy(holder, menus, u"Command", GetCommandNameById(id));
}

// Sets the place for the next insertion. The "after" anchor is tried first, and the "before"
// anchor counts only if the first gave no position. With 5 entries, an "after" command found at 3
// sets Current to 3 with mode "after", so the new entry becomes number 4. A "before" command found
// at 3 sets mode "before", so the new entry takes place 3 itself. A record with no anchor but with
// a command leaves place and mode as the previous record set them.
void PositionMenuInsertion(MergeState& state, const MergeRecord& r, IUvraObject* menus) {
  const std::optional<std::u16string> afterName = r.Text(kMergeAfterName);
  const std::optional<std::u16string> beforeName = r.Text(kMergeBeforeName);
  const std::int32_t afterId = r.Long(kMergeAfterId);
  const std::int32_t beforeId = r.Long(kMergeBeforeId);
  if (afterName || beforeName || afterId != kMergeNone || beforeId != kMergeNone) {
    state.menus.Release();
    state.menus.Attach(menus, true);
    state.mode = kMergeAfterCurrent;
    const std::int32_t n = Count(menus);
    // There is no entry to make current in an empty menu, so only the mode is set.
    if (n == 0) return;
    MacroObjectRef found;
    std::int32_t position = -1;
    if (afterName) {
      position = FindMenuItemBy(found, menus, u"Name", *afterName);
    } else if (afterId == kMergeEdge) {
      // The edge as "after" anchor means the very top: before entry 1. As "before" anchor it means
      // the very end, which is position n with the mode left at "after".
      state.mode = kMergeBeforeCurrent;
      position = 1;
    } else if (afterId != kMergeSeparatorId) {
      position = FindByCommandId(found, menus, afterId);
    }
    if (position > 0) {
      PutLong(menus, u"Current", position);
      return;
    }
    position = -1;
    if (beforeName) {
      position = FindMenuItemBy(found, menus, u"Name", *beforeName);
      if (position > 0) state.mode = kMergeBeforeCurrent;
    } else if (beforeId == kMergeEdge) {
      position = n;
    } else if (beforeId != kMergeSeparatorId) {
      position = FindByCommandId(found, menus, beforeId);
      if (position > 0) state.mode = kMergeBeforeCurrent;
    }
    // When neither anchor is found, the entry goes after the last one. The mode is still "after"
    // here, because it changes to "before" only together with a position that was found.
    PutLong(menus, u"Current", position > 0 ? position : n);
    return;
  }
  if (r.Long(kMergeCommand) != kMergeNone) return;
  // A closing record: the run's separator left hanging at the end goes.
  const std::int32_t n = Count(menus);
  // The last entry is deleted only if this run asked for a separator and the entry really is one.
  // A separator that stood at the end before the run began is kept when the run added none.
  if (n > 0 && state.separatorAdded) {
    MacroObjectRef last;
    IUvraObject* item = MenuEntryAt(menus, n, last);
    if (TypeOf(item) == kTypeSeparator) static_cast<void>(DeleteMenuItem(item, menus));
  }
  state.menus.Release();
  state.separatorAdded = 0;
}

std::int32_t RemoveItemsByCommand(IUvraObject* menus, const std::u16string& command, bool withSeparator) {
  // An empty command would match each entry whose Command text is empty, so it removes nothing.
  if (command.empty()) return 0;
  // Matches are gathered first and deleted after the walk, because deleting during it would shift
  // the positions still to be visited. For Open, separator, Print, Close with Print to remove and
  // withSeparator set, the list holds the separator and Print, and the answer is 2.
  std::list<MacroObjectRef> found;  // references stay put as it grows
  const std::int32_t n = Count(menus);
  MacroObjectRef previous;
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef holder;
    IUvraObject* item = MenuEntryAt(menus, i, holder);
    if (GetTextProperty(item, u"Command") == command) {
      if (withSeparator && previous.Get() && TypeOf(previous.Get()) == kTypeSeparator) {
        found.emplace_back().Attach(previous.Get(), true);
      }
      found.emplace_back().Attach(item, true);
    }
    previous.Release();
    previous.Attach(item, true);
  }
  for (MacroObjectRef& item : found) static_cast<void>(DeleteMenuItem(item.Get(), menus));
  return static_cast<std::int32_t>(found.size());
}

std::int32_t RemoveSeparatorBetween(IUvraObject* menus, std::int32_t afterId, std::int32_t beforeId) {
  const std::int32_t n = Count(menus);
  if (n == 0) return 0;
  MacroObjectRef found;
  // The place right after the first command is tried first, then the place right before the
  // second; at most one separator goes. With the first command at 2 and a separator at 3, entry 3
  // is deleted and the second command is not looked up. The bounds on d and b keep both neighbours
  // inside the menu.
  const std::int32_t d = FindByCommandId(found, menus, afterId);
  if (d > 0 && d < n && TypeAt(menus, d + 1) == kTypeSeparator) {
    MacroObjectRef holder;
    static_cast<void>(DeleteMenuItem(MenuEntryAt(menus, d + 1, holder), menus));
    return 1;
  }
  const std::int32_t b = FindByCommandId(found, menus, beforeId);
  if (b > 1 && TypeAt(menus, b - 1) == kTypeSeparator) {
    MacroObjectRef holder;
    static_cast<void>(DeleteMenuItem(MenuEntryAt(menus, b - 1, holder), menus));
    return 1;
  }
  return 0;
}

void AddOrFindSubMenu(MergeState& state, const MergeRecord& r, IUvraObject* menus, const std::u16string& name) {
  const std::optional<std::u16string> caption = r.Text(kMergeCaption);
  MacroObjectRef found;
  bool exists = FindMenuItemBy(found, menus, u"Name", name) > 0;
  // A match by caption counts only if it is a sub-menu. It then receives the record's name, so a
  // later record finds it by name even if its caption changes.
  if (!exists && caption && FindMenuItemBy(found, menus, u"Caption", *caption) > 0 &&
      TypeOf(found.Get()) == kTypeSubMenu) {
    PutText(found.Get(), u"Name", name);
    exists = true;
  }
  // An existing sub-menu ends the work before the separator is added, so applying the same record
  // twice leaves no extra separator.
  if (exists) return;
  if (r.Long(kMergeSeparator) == 1) {
    AddSeparatorIfNeeded(menus, state.mode);
    state.separatorAdded = 1;
  }
  MacroObjectRef made;
  IUvraObject* item = AddMenuCall(menus, caption.value_or(u""), state.mode, made);
  PutText(item, u"Name", name);
  if (const std::optional<std::u16string> message = r.Text(kMergeMessage)) PutText(item, u"Message", *message);
}

// Without the forced caption, a separator is added only if neither the current entry nor the one
// after it is a separator already. With Current at 2 in a menu of 4, entries 2 and 3 are examined.
// The forced form skips this test, though AddSeparatorIfNeeded can still decline.
void AddSeparatorRecord(MergeState& state, const MergeRecord& r, IUvraObject* menus) {
  const std::optional<std::u16string> caption = r.Text(kMergeCaption);
  bool forced = false;
  if (caption) {
    MacroStringRef text(caption->c_str());
    forced = text.CompareText(kForced, 1) == 0;
  }
  const std::int32_t n = Count(menus);
  if (n == 0 || forced) {
    AddSeparatorIfNeeded(menus, state.mode);
    state.separatorAdded = 1;
    return;
  }
  const std::int32_t current = GetLongProperty(menus, u"Current");
  const std::int32_t here = TypeAt(menus, current);
  std::int32_t next = 0;
  if (current >= 1 && current <= n) {
    MacroObjectRef holder;
    const std::int32_t at = IndexOfMenuItem(MenuEntryAt(menus, current, holder), menus);
    next = TypeAt(menus, at + 1);
  }
  if (here != kTypeSeparator && next != kTypeSeparator) {
    AddSeparatorIfNeeded(menus, state.mode);
    state.separatorAdded = 1;
  }
}

std::int32_t AddCommandRecord(MergeState& state, const MergeRecord& r, IUvraObject* menus) {
  const std::int32_t id = r.Long(kMergeCommand);
  const std::u16string command = GetCommandNameById(id);
  const std::u16string help = GetHelpTextById(id);
  MacroObjectRef found;
  // A command already in this menu is left as it is, and the check comes before the separator for
  // the same reason as with sub-menus. Only this one level is searched, not the sub-menus below
  // it.
  if (FindMenuItemBy(found, menus, u"Command", command) > 0) return 0;
  const std::optional<std::u16string> caption = r.Text(kMergeCaption);
  if (r.Long(kMergeSeparator) == 1) {
    AddSeparatorIfNeeded(menus, state.mode);
    state.separatorAdded = 1;
  }
  return AddMergeMenuItem(menus, caption ? *caption : GetMenuCaptionById(id), command, state.mode, kKindCommand, &help,
                          true);
}

std::int32_t RemoveRecord(const MergeRecord& r, IUvraObject* menus) {
  const std::int32_t id = r.Long(kMergeCommand);
  std::int32_t removed = 0;
  if (const std::optional<std::u16string> sub = r.Text(kMergeSubMenu)) {
    // For a sub-menu, the record removes only the separator directly above it, and only when its
    // separator field is 1. The sub-menu itself stays.
    if (r.Long(kMergeSeparator) != 1) return 0;
    MacroObjectRef found;
    std::int32_t position = FindMenuItemBy(found, menus, u"Name", *sub);
    const std::optional<std::u16string> caption = r.Text(kMergeCaption);
    if (position <= 0 && caption) position = FindMenuItemBy(found, menus, u"Caption", *caption);
    // The sub-menu must stand at 2 or lower down, since the first entry has nothing above it.
    if (position >= 2 && Count(menus) >= 2 && TypeAt(menus, position - 1) == kTypeSeparator) {
      MacroObjectRef holder;
      static_cast<void>(DeleteMenuItem(MenuEntryAt(menus, position - 1, holder), menus));
    }
    return 0;
  }
  if (id == kMergeNone) return 0;
  if (id == kMergeSeparatorId) {
    removed = RemoveSeparatorBetween(menus, r.Long(kMergeAfterId), r.Long(kMergeBeforeId));
  } else {
    removed = RemoveItemsByCommand(menus, GetCommandNameById(id), r.Long(kMergeSeparator) == 1);
  }
  // If nothing was removed, the parent is not examined, so a sub-menu that was already empty
  // before this record stays.
  if (removed == 0) return 0;
  // A user's sub-menu left with nothing but separators goes with its last
  // command; a bar keeps its top level.
  MacroObjectRef parentHolder;
  IUvraObject* parent = GetObjectProperty(menus, u"Parent", parentHolder);
  if (parent && !HasBuiltInMember(parent) && (Count(menus) == 0 || AllSeparators(menus))) {
    // The parent is passed without its collection, so DeleteMenuItem finds that through the
    // parent's own Parent.
    static_cast<void>(DeleteMenuItem(parent, nullptr));
  }
  return 0;
}

}  // namespace

namespace {
// Made at first use and freed by the library's release, never by a static
// destructor: the host objects it holds may be gone by then.
MergeState* gMergeState = nullptr;
}  // namespace

MergeState& GetMergeState() {
  if (!gMergeState) gMergeState = new MergeState;
  return *gMergeState;
}

void ReleaseMergeState() {
  if (!gMergeState) return;
  // The host references are given up before the object is freed. The pointer is cleared last, so a
  // second call does nothing and a later GetMergeState starts with a new state.
  gMergeState->menus.Release();
  gMergeState->controls.Release();
  delete gMergeState;
  gMergeState = nullptr;
}

// The presence of a BuiltIn member is what tells a menu bar from a sub-menu here; its value is not
// read. Null answers false.
bool HasBuiltInMember(IUvraObject* object) { return object && object->MemberNumberOfName(u"BuiltIn") >= 0; }

// Answers the position, counted from 1, of the first entry whose member equals text exactly, and
// leaves that entry in holder. On a miss the answer is -1 and holder is empty, even if it held
// something before the call. Empty text never matches, so entries with a blank member are not
// picked up by accident.
std::int32_t FindMenuItemBy(MacroObjectRef& holder, IUvraObject* menus, const char16_t* member, const std::u16string& text) {
  holder.Release();
  if (text.empty() || !menus) return -1;
  const std::int32_t n = Count(menus);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef item;
    IUvraObject* p = MenuEntryAt(menus, i, item);
    if (GetTextProperty(p, member) == text) {
      holder.Attach(p, true);
      return i;
    }
  }
  return -1;
}

// Follows the path by name from root and leaves the last level's collection in out. Null levels
// stand for the single default level, while an empty list ends at root itself. If File exists but
// Export and Web below it do not, the first pass steps into File, the second creates both missing
// levels, and created becomes 1. On failure out stays empty.
std::int32_t WalkMenuPath(MacroObjectRef& out, std::int32_t& created, IUvraObject* root,
                          const std::vector<MenuPathLevel>* levels, std::int32_t operation) {
  created = 0;
  out.Release();
  const std::vector<MenuPathLevel> single{{kDefaultLevelName, kDefaultLevelCaption}};
  const std::vector<MenuPathLevel>& path = levels ? *levels : single;
  MacroObjectRef current;
  current.Attach(root, true);
  for (std::size_t i = 0; i < path.size(); ++i) {
    MacroObjectRef itemHolder;
    IUvraObject* item = ItemNamed(current.Get(), path[i].name, itemHolder);
    if (item) {
      // An entry with the right name that is not a sub-menu stops the walk, even when adding, so
      // no second entry of that name is created.
      if (TypeOf(item) != kTypeSubMenu) return kFileResultNotSubMenu;
      MacroObjectRef next;
      GetMenus(item, next);
      current.Release();
      current.Attach(next.Get(), true);
      continue;
    }
    // Removal must not create anything, so a missing level ends the walk with an error code.
    if (operation == 0) return kFileResultFileError;
    // Once one level is missing, those below it cannot exist either, so the rest of the path is
    // created without further lookups.
    for (std::size_t j = i; j < path.size(); ++j) {
      const std::int32_t n = Count(current.Get());
      // The last entry is made current, so the new level goes at the end of its menu.
      if (n > 0) PutLong(current.Get(), u"Current", n);
      MacroObjectRef made, next;
      IUvraObject* menu = AddMenuCall(current.Get(), path[j].caption, kMergeAfterCurrent, made);
      PutText(menu, u"Name", path[j].name);
      GetMenus(menu, next);
      current.Release();
      current.Attach(next.Get(), true);
    }
    created = 1;
    break;
  }
  out.Attach(current.Get(), true);
  return kFileResultOk;
}

// A command item can be named by its command or, with byCommandName false, by its control name,
// which is turned into the command name first. An unknown control name gives -1 before anything is
// added. A null message falls back to the command's help text, or to the name for a macro item.
// Kinds other than these two add nothing and answer -1.
std::int32_t AddMergeMenuItem(IUvraObject* menus, const std::u16string& caption, const std::u16string& name,
                              std::int32_t mode, std::int32_t kind, const std::u16string* message, bool byCommandName) {
  MacroObjectRef holder;
  const auto add = [&](const std::u16string& command) {
    MacroValue made;
    static_cast<void>(CallMethodByName(menus, u"AddItem", &made,
                                       {MacroCallArg::Text(caption.c_str()), MacroCallArg::Text(command.c_str()),
                                        MacroCallArg::Long(0), MacroCallArg::Long(mode)}));
    return TakeObject(made, holder);
  };
  if (kind == kKindCommand) {
    std::int32_t id = 0;
    std::u16string command = name;
    if (byCommandName) {
      id = GetCommandIdByName(name);
    } else {
      id = GetCommandIdByControlName(name);
      if (id == -1) return -1;
      command = GetCommandNameById(id);
    }
    IUvraObject* item = add(command);
    PutLong(item, u"CommandType", 1);
    PutText(item, u"Message", message ? *message : GetHelpTextById(id));
    PutLong(item, u"HelpContextID", GetHelpContextIdById(id));
    return 0;
  }
  if (kind == kKindMacro) {
    IUvraObject* item = add(name);
    PutLong(item, u"CommandType", 2);
    PutText(item, u"Message", message ? *message : name);
    // A macro item runs through the system project's "Msmac" code, so that code is read into the
    // new item's Macros.
    MacroObjectRef elements, element, codeHolder, macros;
    MacroValue found, code;
    CallDefaultMember(GetSystemProjectElements(elements), found, {MacroCallArg::Text(u"Msmac")});
    static_cast<void>(CallMethodByName(TakeObject(found, element), u"Get", &code));
    static_cast<void>(CallMethodByName(GetObjectProperty(item, u"Macros", macros), u"ReadFrom", nullptr,
                                       {MacroCallArg::Object(TakeObject(code, codeHolder))}));
    return 0;
  }
  return -1;
}

// With menus null, the collection is found through the item's parent; otherwise the owner is the
// collection's parent. Either way the owner is needed to tell a bar from a sub-menu. On a bar with
// two entries the first deletion answers 0 and a second one -1, while a sub-menu can be emptied
// completely.
std::int32_t DeleteMenuItem(IUvraObject* item, IUvraObject* menus) {
  MacroObjectRef ownerHolder, collectionHolder;
  IUvraObject* owner = nullptr;
  IUvraObject* collection = menus;
  if (!menus) {
    owner = GetObjectProperty(item, u"Parent", ownerHolder);
    collection = owner ? GetMenus(owner, collectionHolder) : nullptr;
  } else {
    owner = GetObjectProperty(menus, u"Parent", ownerHolder);
  }
  // A menu bar never loses its last item.
  if (HasBuiltInMember(owner) && Count(collection) <= 1) return -1;
  static_cast<void>(CallMethodByName(item, u"Delete", nullptr));
  return 0;
}

std::int32_t ApplyMenuMergeEntry(const MergeRecord& r, std::int32_t operation, IUvraObject* root) {
  // When root is looked up here, these two holders keep the bar and its menus referenced. They
  // must therefore live until the function ends, not just until the try block does.
  MacroObjectRef barHolder, rootHolder;
  if (!root) {
    try {
      MacroObjectRef bars;
      MacroValue bar;
      const std::u16string name = r.Text(kMergeMenuBar).value_or(u"");
      CallDefaultMember(GetApplicationMenuBars(bars), bar, {MacroCallArg::Text(name.c_str())});
      root = GetMenus(TakeObject(bar, barHolder), rootHolder);
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      return -1;
    }
    if (!root) return -1;
  }
  std::vector<MenuPathLevel> levels;
  // The fields of one path level lie 8 apart, so the third level's name is at kMergePathName1 +
  // 16. The first missing or empty name ends the path, and later levels are ignored. With no names
  // at all, the record works on root itself.
  for (std::int32_t k = 0; k < kPathLevels; ++k) {
    const std::optional<std::u16string> name = r.Text(kMergePathName1 + 8 * static_cast<std::size_t>(k));
    if (!name || name->empty()) break;
    levels.push_back({*name, r.Text(kMergePathCaption1 + 8 * static_cast<std::size_t>(k)).value_or(u"")});
  }
  MacroObjectRef reached;
  std::int32_t created = 0;
  // A result other than 0 ends the entry here, before the merge state has been touched.
  if (const std::int32_t code = WalkMenuPath(reached, created, root, &levels, operation)) return code;
  IUvraObject* menus = reached.Get();
  static_cast<void>(Count(menus));
  if (operation == 0) return RemoveRecord(r, menus);
  MergeState& state = GetMergeState();
  const std::optional<std::u16string> sub = r.Text(kMergeSubMenu);
  const std::int32_t id = r.Long(kMergeCommand);
  // The position has to be set before any of the adding functions run, as they read the mode and
  // Current from it. It also runs for a record that adds nothing, because that is how a run is
  // closed or an anchor is set for the records after it.
  PositionMenuInsertion(state, r, menus);
  if (!sub && id == kMergeNone) return 0;
  // A record that names a sub-menu adds only that; its command field is not used on this path.
  if (sub) {
    AddOrFindSubMenu(state, r, menus, *sub);
    return 0;
  }
  if (id == kMergeSeparatorId) {
    AddSeparatorRecord(state, r, menus);
    return 0;
  }
  return AddCommandRecord(state, r, menus);
}

}  // namespace mavo::mavolib
