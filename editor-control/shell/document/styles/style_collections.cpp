/*
 * Serves macro scripts the style formats of a document or a style file, and the numbering levels
 * of a document. The objects hold no format data of their own making: a member resolves its
 * control, fetches the style or numbering table afresh, and leaves the result unset where that
 * fails. Style format objects are cached in one list that follows the table through refresh,
 * removal and load, and its layout differs by kind. Numbering members must select a set in the
 * shared table before they touch a level, and a change ends by closing an undo step. The class
 * tables at the end bind script names to these members.
 */
#include "editor-control/shell/document/styles/style_collections.h"

#include "editor-control/attributes/style_file_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/style_enumerators.h"
#include "editor-control/shell/document/styles/style_format_object.h"
#include "platform/macro/macro_enumerator.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/style_file.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/shell/document/children/document_children.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/model/document_model.h"
#include "platform/macro/macro_runtime.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

using automation::MacroValue;

namespace {

// Keys of the rank paragraph formats.
constexpr std::uint16_t kFirstRankKey = 65503;
constexpr std::uint16_t kLastRankKey = 65533;
// These two numbers are also what scripts pass as the type to GetNameList and Add, and what is
// stored in a record's Type, so they cannot be renumbered freely.
constexpr std::uint8_t kCharacterFormat = 1;
constexpr std::uint8_t kParagraphFormat = 2;

// Both ends count: 65533 - 65503 + 1 = 31 keys. 65502 and 65534 are ordinary keys.
bool IsRankKey(std::uint16_t key) { return key >= kFirstRankKey && key <= kLastRankKey; }

// The index is the array's own, not an offset from its start, so callers begin at the lower bound
// of the array.
void AppendText(MacroValue& array, std::int32_t index, const std::u16string& text) {
  MacroValue v;
  panes::SetText(v, text);
  automation::MacroArray::SetByIndex(array, index, v);
}

// The last four characters exactly ".PFS" or ".pfs".
bool HasStyleFileExtension(std::u16string_view name) {
  // Mixed case fails: "a.Pfs" is refused while "a.PFS" and "a.pfs" pass. Nothing is asked of the
  // part before the dot.
  return name.ends_with(u".PFS") || name.ends_with(u".pfs");
}

}  // namespace

// Drops the cached objects of both the ordinary and the rank collection; a collection that is not
// there is skipped. The formats in the table are untouched.
void ReleaseStyleFormatObjects(CVantorDocument& document) {
  for (const DocumentChild kind : {DocumentChild::kStyleFormats, DocumentChild::kRankFormats}) {
    if (auto* formats = static_cast<CStyleFormats*>(document.GetChild(static_cast<int>(kind), false))) {
      formats->ReleaseChildren();
      // Must follow the release: it appends empty slots and relies on the list being empty. For
      // the ordinary formats it does nothing.
      formats->ResetRankSlots();
    }
  }
}

// Null when the child no longer resolves to a control or the control has no model, so callers have
// to test it each time.
CStyleTable* DocumentStyleTable(const CDocumentChild& child) {
  CDocumentChild::Context c;
  if (!child.Resolve(c)) return nullptr;
  CDocumentModel* model = c.control->GetDocumentModel();
  return model ? model->GetStyleTable() : nullptr;
}

// ---- IStyleFormats --------------------------------------------------------------------

CStyleFormats::CStyleFormats(const CVantorControl& control, Kind kind)
    : CDocumentChild(&StyleFormatsClassInfo(), control), kind_(kind) {
  ResetRankSlots();
}

// Table and parent are borrowed, and must live until DetachFileTable is called. No rank slots are
// needed for this kind, so the list starts empty.
CStyleFormats::CStyleFormats(const CVantorControl& control, CStyleFileTable& table,
                             automation::CAutomationTarget& parent)
    : CDocumentChild(&StyleFormatsClassInfo(), control),
      kind_(kKindSystemFile),
      fileTable_(&table),
      parentObject_(&parent) {}

CStyleFormats::~CStyleFormats() { ReleaseChildren(); }

// For a style file this turns null after DetachFileTable, and the null is what makes the members
// of a detached collection stop early.
CStyleTable* CStyleFormats::Table() const {
  if (kind_ == kKindSystemFile) return fileTable_;
  return DocumentStyleTable(*this);
}

// Called while the table and the parent are still alive; afterwards the collection may live on in
// a script's hands, but its members find no table.
void CStyleFormats::DetachFileTable() {
  ReleaseChildren();
  fileTable_ = nullptr;
  parentObject_ = nullptr;
}

// The new object comes with the reference that the list keeps and later gives up through
// ExternalRelease. Null when the control cannot be resolved or memory is short.
CStyleFormat* CStyleFormats::MakeChild(const CStyleEntry& entry) {
  Context c;
  if (!Resolve(c)) return nullptr;
  return new (std::nothrow) CStyleFormat(*c.control, this, kind_, entry);
}

// Looks for an object by key, walking the list from the front. The first empty place met ends the
// walk and takes a new object.
CStyleFormat* CStyleFormats::FindOrCreateChild(const CStyleEntry& entry) {
  for (CStyleFormat*& slot : children_) {
    if (!slot) {
      slot = MakeChild(entry);
      return slot;
    }
    // Reusing the object keeps what a script already holds and what is handed out now one and the
    // same; the refresh brings it up to the table's present entry.
    if (slot->Key() == entry.key) {
      slot->Refresh(entry);
      return slot;
    }
  }
  // A failed creation is stored too, as an empty place. The caller gets null, and a later call can
  // fill that place in the loop above.
  CStyleFormat* child = MakeChild(entry);
  children_.push_back(child);
  return child;
}

// The index starts at 0. For ordinary and file kinds it is a position among the objects made so
// far, not among the table's formats: with two objects listed, index 2 gives null however many
// formats the table holds. For ranks it is the rank less one.
CStyleFormat* CStyleFormats::GetChildAt(std::size_t index) {
  CStyleTable* table = Table();
  if (!table) return nullptr;
  if (kind_ != kKindRank) {
    CStyleFormat* child = index < children_.size() ? children_[index] : nullptr;
    if (child) {
      // An object whose format has left the table is still returned, with the state it had.
      if (const CStyleEntry* entry = table->FindStyleFormatByKey(child->Key())) child->Refresh(*entry);
    }
    return child;
  }
  if (index >= static_cast<std::size_t>(kRankCount)) return nullptr;
  std::uint16_t key = CStyleTable::kNoKey;
  const CStyleEntry* entry = nullptr;
  // Index 0 asks for rank 1. Ensuring a rank makes its format when the document lacks it, so even
  // reading a rank by number can change the style table.
  if (table->EnsureRankFormat(static_cast<int>(index) + 1, nullptr, &key, nullptr) == 1) {
    entry = table->FindStyleFormatByKey(key);
  }
  if (index >= children_.size()) children_.resize(index + 1, nullptr);
  // The reference is taken only after the resize, which may move the list's storage and would
  // leave an earlier one dangling.
  CStyleFormat*& slot = children_[index];
  if (entry) {
    if (slot) {
      slot->Refresh(*entry);
    } else {
      slot = MakeChild(*entry);
    }
  }
  // When the rank's format could not be had, this is the object from an earlier call, not
  // refreshed, or null.
  return slot;
}

// Takes the object of a deleted format out of the list; a key without an object is no error, since
// objects are made only on demand.
void CStyleFormats::RemoveChild(std::uint16_t key) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [key](const CStyleFormat* child) { return child && child->Key() == key; });
  if (it == children_.end()) return;
  CStyleFormat* child = *it;
  // A rank's slot is its rank: it stays, empty, for the rank made again.
  if (kind_ == kKindRank) {
    *it = nullptr;
  } else {
    // Later objects move down one position, so numbers a script uses with Item shift too: after
    // removing the first of three, the former second answers to 1.
    children_.erase(it);
  }
  // A script may still hold the object after the list's reference is gone. Detaching first keeps
  // that survivor from reaching back into this collection.
  child->DetachParent();
  child->ExternalRelease();
}

// Gives up the list's reference to each object. Rank slots vanish as well, so a rank collection
// that stays in use needs ResetRankSlots afterwards.
void CStyleFormats::ReleaseChildren() {
  std::vector<CStyleFormat*> gone;
  // The member list is already empty before the first release, so code run by a release cannot
  // find an object that is on its way out.
  gone.swap(children_);
  for (CStyleFormat* child : gone) {
    if (!child) continue;
    child->DetachParent();
    child->ExternalRelease();
  }
}

// Appends rather than assigns: called on a list that is not empty, it would leave the new slots
// behind the old ones, and the index would no longer match the rank.
void CStyleFormats::ResetRankSlots() {
  if (kind_ == kKindRank) children_.insert(children_.end(), kRankCount, nullptr);
}

// A style file's formats answer with the object that owns the file, and with nothing once
// detached; the other kinds answer with the document.
void CStyleFormats::MemberGetParent(Args& args, Value& result) {
  if (kind_ != kKindSystemFile) return MemberGetDocument(args, result);
  Context c;
  if (Resolve(c) && fileTable_ && parentObject_) panes::SetObjectResult(result, *parentObject_);
}

// For ranks the count is fixed, whether or not their formats exist yet. Otherwise the table is
// walked and paragraph formats under rank keys are left out: ten entries with four of those give
// 6.
void CStyleFormats::MemberGetCount(Args&, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  if (kind_ == kKindRank) return result.SetShort(kRankCount);
  std::int16_t count = 0;
  for (std::size_t i = 0; const CStyleEntry* e = styles->StyleFormatAt(i); ++i) {
    if (!(IsRankKey(e->key) && e->record.Type == kParagraphFormat)) ++count;
  }
  result.SetShort(count);
}

// Accepts a number from 1 or a format name. An index out of range, an unknown name or another
// argument type leaves the result unset instead of raising an error.
void CStyleFormats::MemberItem(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (!styles || args.GetCount() == 0) return;
  Value index;
  index.CopyViewDeref(*args.GetArgNamed(0));
  const std::uint32_t type = index.Type();
  CStyleFormat* child = nullptr;
  // The test leans on the order of the type codes, so that every code from byte through double
  // counts as a number. Fractions go through ToShort.
  if (type >= platform::kMacroByte && type <= platform::kMacroDouble) {
    const std::int32_t n = index.ToShort();
    const std::int32_t count = kind_ == kKindRank ? kRankCount : static_cast<std::int32_t>(children_.size());
    if (n >= 1 && n <= count) child = GetChildAt(static_cast<std::size_t>(n - 1));
  } else if (type == platform::kMacroString) {
    // Unlike a number, a name is looked up in the table itself, so it also reaches formats that
    // have no object yet and makes one.
    if (const CStyleEntry* entry = styles->GetStyleFormatByName(panes::ArgText(index))) {
      child = FindOrCreateChild(*entry);
    }
  }
  if (child) panes::SetObjectResult(result, *child);
}

void CStyleFormats::MemberNewEnum(Args&, Value& result) {
  if (!Table()) return;
  CEnumStyleFormat* walker = CEnumStyleFormat::Create(*this, 0);
  if (!walker) throw std::bad_alloc();  // the class library's memory exception
  platform::MacroSetEnumeratorValue(result, walker);
  // Gives back the reference Create returned; the result keeps the walker alive from here on.
  walker->Release();
}

void CStyleFormats::MemberGetNameList(Args& args, Value& result) {
  CStyleTable* styles = Table();
  if (!styles) return;
  // The array is made before the type is checked, so an unknown type such as 3 yields an empty
  // array, not an unset result.
  result.MakeArray();
  std::int32_t index = platform::MacroArrayLowerBound(result);
  if (kind_ == kKindRank) {
    // Listing the ranks makes the formats the document does not have yet.
    for (int rank = 1; rank <= kRankCount; ++rank) {
      // A rank that cannot be ensured is skipped without advancing the index. If rank 2 fails, the
      // name of rank 3 takes the second place, so a place in the array is not a reliable rank
      // number.
      std::u16string name;
      if (styles->EnsureRankFormat(rank, nullptr, nullptr, &name) == 1) AppendText(result, index++, name);
    }
    return;
  }
  // Zero or a missing argument lists both types.
  const std::int32_t type = args.IsArgEmpty(0) ? 0 : args.GetArg(0)->ToShort();
  if (type != 0 && type != kCharacterFormat && type != kParagraphFormat) return;
  for (std::size_t i = 0; const CStyleEntry* e = styles->StyleFormatAt(i); ++i) {
    if (IsRankKey(e->key)) continue;
    if (type != 0 && e->record.Type != type) continue;
    AppendText(result, index++, e->name);
  }
}

// Answers 0 on success and otherwise a refusal code that depends on the kind. The rank kind takes
// no additions and leaves the result unset.
void CStyleFormats::MemberAdd(Args& args, Value& result) {
  if (kind_ == kKindRank) return;
  Context c;
  CStyleTable* styles = Resolve(c) ? Table() : nullptr;
  if (!styles) return;
  // The new format is an undo step of its own.
  if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->EndStep());  // an empty step closes as well
  const std::int32_t refused = kind_ == kKindSystemFile ? kAddRefusedInFile : kAddRefused;
  // Set in advance, so that each early return below reports the refusal without setting it again.
  result.SetLong(refused);
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArgNamed(0));
  if (CStyleTable::IsNameTooLong(name)) return;
  StyleFormatRecord record{};
  static_cast<void>(InitStyleFormatRecord(record));  // the unset record whatever it answers
  // Without a second argument a character format is made. This must come after the record's
  // initialisation, which would otherwise overwrite the type.
  record.Type = args.IsArgEmpty(1) ? kCharacterFormat : static_cast<std::uint8_t>(args.GetArgNamed(1)->ToShort());
  if (styles->AddStyleFormat(record, name, nullptr) != CStyleTable::kAdded) return;
  // The entry is read back from the table, so the object is built from what was stored and carries
  // the key the table gave it.
  const CStyleEntry* entry = styles->FindStyleFormatByName(name);
  CStyleFormat* child = entry ? MakeChild(*entry) : nullptr;
  // The format stays in the table; only the object is missing.
  if (!child) return;
  children_.push_back(child);
  // Only this path sets the mark; objects made through Item or the list lookup do not get it.
  child->MarkNewlyAdded();
  result.SetLong(0);
}

// A document's ordinary formats cannot be loaded and get the refusal code. The rank collection
// loads into the document, the file collection into its own table.
void CStyleFormats::MemberLoad(Args& args, Value& result) {
  if (kind_ == kKindDocument) return result.SetLong(kLoadRefused);
  if (!Table()) return;
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArgNamed(0));
  // Kept optional so that no password, passed on as null, differs from an empty one. A second
  // argument that is not a string is ignored.
  std::optional<std::u16string> password;
  if (args.GetCount() > 1 && args.GetArg(1)->Type() == platform::kMacroString) password = panes::ArgText(*args.GetArg(1));
  const std::u16string* pw = password ? &*password : nullptr;
  result.SetLong(kind_ == kKindSystemFile ? LoadIntoFile(name, pw) : LoadIntoDocument(name, pw));
}

namespace {

// Whether the table holds a format that is not a rank's.
bool HasOrdinaryFormat(const CStyleTable& table) {
  for (std::size_t i = 0; const CStyleEntry* e = table.StyleFormatAt(i); ++i) {
    if (!IsRankKey(e->key)) return true;
  }
  return false;
}

}  // namespace

// The old file is closed and its objects dropped before the new one is tried, so a failed load
// does not bring the former file's objects back.
std::int32_t CStyleFormats::LoadIntoFile(const std::u16string& name, const std::u16string* password) {
  fileTable_->Close();
  ReleaseChildren();
  const bool loaded = fileTable_->LoadStyleFormats(&name, password) == 1;
  // A failed load has two answers. A name without the style file extension is refused and the old
  // file name stays; with the extension the name is remembered and the file reported as not read.
  if (!loaded && !HasStyleFileExtension(name)) return kLoadRefused;
  fileName_ = name;
  if (!loaded) return kFileNotRead;
  // On success the table is not closed here; Save or UnLock does that later. A file holding
  // nothing but rank formats is closed at once and reported as having none.
  if (HasOrdinaryFormat(*fileTable_)) return 0;
  fileTable_->Close();
  return kNoFormatsInFile;
}

// The file is read aside: the document's formats are replaced only by a file
// that was read and holds formats of its own.
std::int32_t CStyleFormats::LoadIntoDocument(const std::u16string& name, const std::u16string* password) {
  Context c;
  CStyleTable* document = Resolve(c) ? Table() : nullptr;
  if (!document) return kLoadRefused;
  // A local table, so everything up to the check for ordinary formats can fail without having
  // touched the document's formats.
  CStyleFileTable file(MakeStyleFile);
  if (file.Attach(c.control, c.control->GetFontTable(), c.control->GetTextStoreTable()) != 1) return kLoadRefused;
  const bool loaded = file.LoadStyleFormats(&name, password) == 1;
  if (!loaded && !HasStyleFileExtension(name)) return kLoadRefused;
  // The name is remembered before the content is judged, so FileName can show a file whose load
  // was then refused.
  fileName_ = name;
  if (!loaded) return kFileNotRead;
  if (!HasOrdinaryFormat(file)) return kLoadRefused;
  // Keys are collected first because removing entries during a walk by position would shift the
  // rest and skip some.
  std::vector<std::uint16_t> keys;
  for (std::size_t i = 0; const CStyleEntry* e = document->StyleFormatAt(i); ++i) keys.push_back(e->key);
  for (const std::uint16_t key : keys) static_cast<void>(document->RemoveStyleFormatByKey(key));  // each was just listed
  // The objects stand for formats just removed, so they go before the new formats come in.
  ReleaseChildren();
  std::int32_t result = 0;
  for (std::size_t i = 0; const CStyleEntry* e = file.StyleFormatAt(i); ++i) {
    // Works on a copy, since mapping the fonts rewrites the record and the entry belongs to the
    // file's table.
    StyleFormatRecord record = e->record;
    // Each format goes in under the key it had in the file, which keeps rank formats inside the
    // rank range. One failure does not stop the loop: if the second of three fails, the first and
    // third are in the document and the answer is still the refusal.
    if (!file.MapFontsToDocument(record) || document->AddStyleFormat(record, e->name, nullptr, e->key) != CStyleTable::kAdded) {
      result = kLoadRefused;
    }
  }
  // The release above emptied the list; a rank collection needs one slot per rank again.
  ResetRankSlots();
  return result;
}

// Shows the name remembered by the last load that got as far as keeping it. A document's ordinary
// formats have no file, so the result stays unset.
void CStyleFormats::MemberGetFileName(Args&, Value& result) {
  if (kind_ != kKindDocument && Table()) panes::SetText(result, fileName_);
}

// The result's type depends on the kind: a boolean for a style file, a number for ranks with 0 as
// success. The arguments matter only for ranks, as a style file goes back to its remembered name.
void CStyleFormats::MemberSave(Args& args, Value& result) {
  if (kind_ == kKindDocument) return;
  Context c;
  if (!Resolve(c) || !Table()) return;
  if (kind_ == kKindSystemFile) {
    // Written back under the password the file was read with.
    const std::optional<std::u16string> kept = fileTable_->SecondPath();
    // The extension is tested first, so nothing is written under a name that does not qualify. The
    // table is closed whether or not the save worked.
    const bool saved = HasStyleFileExtension(fileName_) &&
                       fileTable_->SaveStyleFormats(&fileName_, kept ? &*kept : nullptr) == 1;
    fileTable_->Close();
    result.SetBool(saved);
    return;
  }
  // The rank kind writes the document's rank formats into a style file.
  result.SetLong(kFileNotRead);
  if (args.GetCount() == 0) return;
  const std::u16string name = args.IsArgEmpty(0) ? std::u16string() : panes::ArgText(*args.GetArg(0));
  if (!HasStyleFileExtension(name)) return;
  std::optional<std::u16string> password;
  // A password here is any second argument that is not empty, whereas loading takes one only from
  // a string.
  if (args.GetCount() >= 2 && !args.IsArgEmpty(1)) password = panes::ArgText(*args.GetArg(1));
  CStyleFileTable file(MakeStyleFile);
  if (file.Attach(c.control, c.control->GetFontTable(), c.control->GetTextStoreTable()) != 1) return;
  const CStyleTable* document = c.control->GetStyleTable();
  if (!document) return;
  const int saved = file.SaveRankFormats(*document, &name, password ? &*password : nullptr);
  // Closed before the outcome is looked at, so a failed save does not keep the file either.
  file.Close();
  if (saved == 1) result.SetLong(0);
}

// Without effect on the document kinds, which have no file table. The table stays attached, so the
// same collection can load again.
void CStyleFormats::MemberUnLock(Args&, Value&) {
  // The collection keeps its own file name.
  if (fileTable_) fileTable_->Close();
}

// ---- INumberingFormats ----------------------------------------------------------------

namespace {

constexpr std::u16string_view kStandardStyle = u"標準";
constexpr std::int32_t kFrameSetKey = 3;

// Does not choose a set. Callers that go on to read or write levels have to call Select first, as
// the table works on the set selected last.
CNumberingFormatTable* NumberingTable(const CDocumentChild::Context& c) {
  CDocumentModel* model = c.control ? c.control->GetDocumentModel() : nullptr;
  return model ? NumberingFormatsOf(*model, 0) : nullptr;
}

// A name the document has no style format of counts as the standard style.
std::u16string EffectiveStyleName(const CDocumentChild::Context& c, const std::u16string& name) {
  CDocumentModel* model = c.control->GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  // The standard name is returned without being looked up, so it comes back even if the document
  // has no format of that name.
  return styles && styles->GetStyleFormatByName(name) ? name : std::u16string(kStandardStyle);
}

// The set of the text that holds the caret: a frame's text has its own.
CNumberingFormatTable* CaretSetTable(const CDocumentChild::Context& c) {
  CNumberingFormatTable* table = NumberingTable(c);
  if (!table) return nullptr;
  // Keys 0 and 0 stay in force for a caret outside frame text, and also when there is no caret or
  // engine.
  std::int32_t key1 = 0;
  std::int32_t key2 = 0;
  CEditCaret* caret = c.control->GetEditCaret();
  CEditPublic* engine = c.control->GetEditPublic();
  if (caret && engine) {
    const CEditLocation& at = caret->GetLocation();
    if (at.GetArea(*engine).kind == AreaRef::kFrameText) {
      key1 = kFrameSetKey;
      // The part number tells one frame's text from another's, so two frames do not share a set.
      key2 = at.PartNumber();
    }
  }
  // Select changes the shared table, so the returned pointer is good for the caret's set only
  // until the next Select. A refused selection gives null, which keeps callers off a wrong set.
  return table->Select(key1, key2) == 1 ? table : nullptr;
}

// A change is a step of its own to take back.
void CloseNumberingStep(const CDocumentChild::Context& c) {
  if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->EndStep());  // an empty step closes as well
}

// The numbering elements show the changed levels: the text is laid out anew,
// and its numbers and references are made again on the way.
void RelayOutNumbering(const CDocumentChild::Context& c, int mode) {
  // The new texts go with the change, to be taken back with it.
  if (CDocumentModel* model = c.control->GetDocumentModel()) static_cast<void>(RefreshNumberingTexts(*model));  // the count is for callers who ask
  // Without an editing engine or a caret only the layout is skipped; the texts have been refreshed
  // and the step is still closed.
  CEditPublic* edit = c.control->GetEditPublic();
  CEditCaret* caret = c.control->GetEditCaret();
  if (edit && caret) {
    static_cast<void>(RefreshAfterFormatChange(*edit, caret->GetLocation(), generated_text::kNumbering, true, mode));  // 0: not the caret's text
  }
  // Has to come last: closed earlier, the step would leave out the refreshed texts, and one undo
  // would not take back the whole change.
  CloseNumberingStep(c);
}

}  // namespace

CNumberingFormats::CNumberingFormats(const CVantorControl& control)
    : CDocumentChild(&NumberingFormatsClassInfo(), control) {}

// Gives up the one reference per level; levels never asked for are still null.
CNumberingFormats::~CNumberingFormats() {
  for (CNumberingFormat* level : levels_) {
    if (level) level->ExternalRelease();
  }
}

void CNumberingFormats::MemberGetCount(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  const CNumberingFormatTable* table = NumberingTable(c);
  // With no table the fixed number of levels is answered, so a script can still loop over them.
  result.SetShort(table ? static_cast<std::int16_t>(table->GetLevelCount()) : kLevelCount);
}

// Maps the script's 1-based number to a 0-based level: 1 gives level 0, and 0 or anything above
// kLevelCount gives null. Each level object is made on first use and kept, so later calls return
// the same one.
CNumberingFormat* CNumberingFormats::Level(std::int32_t index) {
  Context c;
  if (!Resolve(c) || index < 1 || index > kLevelCount) return nullptr;
  CNumberingFormat*& level = levels_[index - 1];
  if (!level) level = new (std::nothrow) CNumberingFormat(*c.control, static_cast<std::int16_t>(index - 1));
  return level;
}

void CNumberingFormats::MemberItem(Args& args, Value& result) {
  const Value& arg = panes::LastArg(args);
  const std::uint32_t type = arg.Type();
  // Narrower than Item of the style formats: only whole-number types are taken, and a double or a
  // string leaves the result unset.
  if (type != platform::kMacroByte && type != platform::kMacroShort && type != platform::kMacroLong) return;
  if (CNumberingFormat* level = Level(arg.ToShort())) panes::SetObjectResult(result, *level);
}

void CNumberingFormats::MemberNewEnum(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CEnumNumberingFormat* walker = CEnumNumberingFormat::Create(*this);
  if (!walker) throw std::bad_alloc();  // the class library's memory exception
  platform::MacroSetEnumeratorValue(result, walker);
  walker->Release();
}

void CNumberingFormats::MemberGetCurrentIndex(Args&, Value& result) { result.SetShort(currentIndex_); }

void CNumberingFormats::MemberPutCurrentIndex(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // A value out of range is dropped silently and the former index stays. The range is checked as a
  // long, before the narrowing, so a large number cannot wrap into a valid one.
  if (v >= 1 && v <= kLevelCount) currentIndex_ = static_cast<std::int16_t>(v);
}

void CNumberingFormats::MemberGetReferStyleName(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (const CNumberingFormatTable* table = NumberingTable(c)) panes::SetText(result, table->GetReferStyleName());
}

void CNumberingFormats::MemberPutReferStyleName(Args& args, Value&) {
  Context c;
  if (!Resolve(c)) return;
  CNumberingFormatTable* table = NumberingTable(c);
  if (!table) return;
  // The name is normalised before the comparison. An unknown name while the standard style is set
  // therefore counts as no change, with no new layout and no undo step.
  const std::u16string name = EffectiveStyleName(c, panes::ArgText(panes::LastArg(args)));
  if (name == table->GetReferStyleName()) return;
  table->SetReferStyleName(name);
  RelayOutNumbering(c, generated_text::kStyleChanged);
}

// Sets several levels in one go from an array of rows holding format, parent number and style
// name. The first argument decides whether the text is laid out anew.
void CNumberingFormats::MemberPutValue(Args& args, Value&) {
  Context c;
  if (!Resolve(c) || args.GetCount() < 2) return;
  CNumberingFormatTable* table = NumberingTable(c);
  // Always addresses set 0, 0, wherever the caret is, unlike the members of a single level, which
  // follow the caret.
  if (!table || table->Select(0, 0) != 1) return;
  const std::int32_t magic = args.GetArg(0)->ToLong();
  const Value& rows = panes::LastArg(args);
  if (rows.Type() != platform::kMacroArray) return;
  // Surplus rows are ignored, and a shorter array leaves the remaining levels as they are.
  const std::uint32_t n = std::min<std::uint32_t>(platform::MacroArrayCount(rows), kLevelCount);
  // Exactly three values a level: a row of another shape is passed over.
  for (std::uint32_t i = 0; i < n; ++i) {
    Value row;
    row.CopyViewDeref(automation::MacroArray::InOrder(rows, i));
    if (row.Type() != platform::kMacroArray || platform::MacroArrayCount(row) != 3) continue;
    Value format, parent, style;
    format.CopyViewDeref(automation::MacroArray::InOrder(row, 0));
    parent.CopyViewDeref(automation::MacroArray::InOrder(row, 1));
    style.CopyViewDeref(automation::MacroArray::InOrder(row, 2));
    const int index = static_cast<int>(i);
    static_cast<void>(table->SetLevelFormat(index, panes::ArgText(format)));  // a faulty format keeps what came before the fault
    const std::int16_t number = parent.ToShort();
    // Parent numbers start at 1 for scripts and at 0 in the table: 3 becomes 2, while -1 stays -1
    // for no parent. A 0 also ends up as -1.
    static_cast<void>(table->SetParent(index, number == -1 ? -1 : number - 1));  // the index is one of the set's
    static_cast<void>(table->SetStyleName(index, EffectiveStyleName(c, panes::ArgText(style))));  // as above
  }
  // With any other first argument the levels are stored and the undo step closed, but the numbers
  // on view are not refreshed here.
  if (magic == kApplyValue) {
    RelayOutNumbering(c, generated_text::kFormatChanged);
  } else {
    CloseNumberingStep(c);
  }
}

// True as soon as a numbering table can be had; without one the result stays unset rather than
// false.
void CNumberingFormats::MemberGetInitialized(Args&, Value& result) {
  Context c;
  if (!Resolve(c) || !NumberingTable(c)) return;
  result.SetBool(true);
}

// Keeps Add, Delete and the reading of Value callable by name, though they do nothing and return
// nothing.
void CNumberingFormats::MemberNoEffect(Args&, Value&) {}

// ---- INumberingFormat -------------------------------------------------------------------

CNumberingFormat::CNumberingFormat(const CVantorControl& control, std::int16_t level)
    : CDocumentChild(&NumberingFormatClassInfo(), control), level_(level) {}

// Reads from the set the caret is in, so the same object can answer differently after the caret
// moves into a frame.
void CNumberingFormat::MemberGetFormat(Args&, Value& result) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  std::u16string text;
  // a reference without its closing brace ends the text where it stands
  if (table) static_cast<void>(table->GetLevelFormat(level_, text));
  if (table) panes::SetText(result, text);
}

void CNumberingFormat::MemberPutFormat(Args& args, Value&) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  if (!table) return;
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  std::u16string current;
  static_cast<void>(table->GetLevelFormat(level_, current));  // compared as far as it goes
  // Writing the present format again costs neither a layout nor an undo step.
  if (text == current) return;
  static_cast<void>(table->SetLevelFormat(level_, text));  // a faulty format keeps what came before the fault
  RelayOutNumbering(c, generated_text::kFormatChanged);
}

void CNumberingFormat::MemberGetParentNumber(Args&, Value& result) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  if (!table) return;
  const int parent = table->GetParent(level_);
  // Turns the table's 0-based parent into the script's number: parent 0 is reported as 1, and any
  // negative value as -1.
  result.SetShort(static_cast<std::int16_t>(parent < 0 ? -1 : parent + 1));
}

void CNumberingFormat::MemberPutParentNumber(Args& args, Value&) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  if (!table) return;
  const std::int16_t number = panes::LastArg(args).ToShort();
  const int parent = number == -1 ? -1 : number - 1;
  // Any negative parent means none, so two different negative values count as equal. Putting 0 or
  // -1 on a level without a parent therefore changes nothing.
  if (parent == table->GetParent(level_) || (parent < 0 && table->GetParent(level_) < 0)) return;
  // The table may refuse a parent; then there is neither a new layout nor a closed step.
  if (table->SetParent(level_, parent) != 1) return;
  RelayOutNumbering(c, generated_text::kFormatChanged);
}

void CNumberingFormat::MemberGetStyleName(Args&, Value& result) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  std::u16string name;
  if (table && table->GetStyleName(level_, name) == 1) panes::SetText(result, name);
}

void CNumberingFormat::MemberPutStyleName(Args& args, Value&) {
  Context c;
  CNumberingFormatTable* table = Resolve(c) ? CaretSetTable(c) : nullptr;
  if (!table) return;
  const std::u16string name = EffectiveStyleName(c, panes::ArgText(panes::LastArg(args)));
  std::u16string current;
  // A level whose present style name cannot be read is left alone, as is one that already has the
  // name.
  if (table->GetStyleName(level_, current) != 1 || name == current) return;
  if (table->SetStyleName(level_, name) != 1) return;
  RelayOutNumbering(c, generated_text::kStyleChanged);
}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

// The first entry is the type of the result and the rest are the parameters, so one parameter
// takes two entries. The list has to agree with the parameter count given in the same UvraEntry.
constexpr std::uint8_t kTypesOneAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesTwoAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint32_t M = kUvraKindMethod;

using SF = CStyleFormats;
constexpr std::uint8_t kTypesObjectOfAny[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesLongOfTwo[] = {kUvraTypeLong, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr UvraEntry kFormatsParent{Fn<SF, &SF::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kFormatsCount{Fn<SF, &SF::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kFormatsItem{Fn<SF, &SF::MemberItem>, &kMin0, &kOptional<1>, kTypesObjectOfAny};
constexpr UvraEntry kFormatsEnum{Fn<SF, &SF::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kFormatsNames{Fn<SF, &SF::MemberGetNameList>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kFormatsAdd{Fn<SF, &SF::MemberAdd>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kFormatsLoad{Fn<SF, &SF::MemberLoad>, &kMin0, &kOptional<2>, kTypesLongOfTwo};
constexpr UvraEntry kFormatsFileName{Fn<SF, &SF::MemberGetFileName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kFormatsSave{Fn<SF, &SF::MemberSave>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kFormatsUnLock{Fn<SF, &SF::MemberUnLock>, &kMin0, &kNoParams, kTypesAny};
// A row gives the script name, the getter or method, the putter if there is one, and the kind. All
// three kinds of collection share these rows, so what does not suit a kind is turned away inside
// the member at run time.
constexpr Row kFormatsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kFormatsParent},
    {u"Count", &kFormatsCount},
    {u"Item", &kFormatsItem, nullptr, M},
    {u"_NewEnum", &kFormatsEnum, nullptr, M},
    {u"GetNameList", &kFormatsNames, nullptr, M},
    {u"Add", &kFormatsAdd, nullptr, M},
    {u"Load", &kFormatsLoad, nullptr, M},
    {u"Save", &kFormatsSave, nullptr, M},
    {u"FileName", &kFormatsFileName},
    {u"UnLock", &kFormatsUnLock, nullptr, M},
};
constexpr IID kFormatsIid{0x7A1C3E95, 0x64B2, 0x4F0D, {0x83, 0x5E, 0x2D, 0x91, 0xA7, 0x0C, 0x4B, 0x16}};

using NF = CNumberingFormats;
constexpr UvraEntry kLevelsCount{Fn<NF, &NF::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kLevelsItem{Fn<NF, &NF::MemberItem>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kLevelsGetIndex{Fn<NF, &NF::MemberGetCurrentIndex>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kLevelsPutIndex{Fn<NF, &NF::MemberPutCurrentIndex>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kLevelsGetRefer{Fn<NF, &NF::MemberGetReferStyleName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kLevelsPutRefer{Fn<NF, &NF::MemberPutReferStyleName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kLevelsPutValue{Fn<NF, &NF::MemberPutValue>, &kMin0, &kOptional<2>, kTypesTwoAny};
constexpr UvraEntry kLevelsInitialized{Fn<NF, &NF::MemberGetInitialized>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kLevelsNoEffect{Fn<NF, &NF::MemberNoEffect>, &kMin0, &kOptional<1>, kTypesOneAny};
constexpr UvraEntry kLevelsEnum{Fn<NF, &NF::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
// Value can only be written to any effect: its getter is the member that does nothing. Both xov
// names answer through the same member.
constexpr Row kLevelsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Count", &kLevelsCount},
    {u"Item", &kLevelsItem, nullptr, M},
    {u"_NewEnum", &kLevelsEnum, nullptr, M},
    {u"Add", &kLevelsNoEffect, nullptr, M},
    {u"Delete", &kLevelsNoEffect, nullptr, M},
    {u"ReferStyleSheetName", &kLevelsGetRefer, &kLevelsPutRefer},
    {u"Value", &kLevelsNoEffect, &kLevelsPutValue},
    {u"CurrentIndex", &kLevelsGetIndex, &kLevelsPutIndex},
    {u"xovInitialized", &kLevelsInitialized},
    {u"xovReferInitialized", &kLevelsInitialized},
};
constexpr IID kLevelsIid{0x5D03A7C8, 0x1E94, 0x4B6A, {0xAF, 0x20, 0x88, 0x3D, 0x61, 0xC7, 0x09, 0xB2}};

using NL = CNumberingFormat;
constexpr UvraEntry kLevelGetFormat{Fn<NL, &NL::MemberGetFormat>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kLevelPutFormat{Fn<NL, &NL::MemberPutFormat>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kLevelGetParent{Fn<NL, &NL::MemberGetParentNumber>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kLevelPutParent{Fn<NL, &NL::MemberPutParentNumber>, &kMin0, &kOneValue, kTypesPutShort};
constexpr UvraEntry kLevelGetStyle{Fn<NL, &NL::MemberGetStyleName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kLevelPutStyle{Fn<NL, &NL::MemberPutStyleName>, &kMin0, &kOneValue, kTypesPutString};
// The three settable properties pair a getter with a putter, and both sides use the caret's set,
// so a value put is read back from the same set while the caret stays in that text.
constexpr Row kLevelRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Format", &kLevelGetFormat, &kLevelPutFormat},
    {u"ParentNumber", &kLevelGetParent, &kLevelPutParent},
    {u"StyleSheetName", &kLevelGetStyle, &kLevelPutStyle},
};
constexpr IID kLevelIid{0x3B7E0F52, 0x9A61, 0x4C2D, {0x8E, 0x14, 0x5F, 0xA2, 0x07, 0xD3, 0x6B, 0x91}};

}  // namespace

// Rows and identifier are template arguments, so each pair has its own static class info. The
// constructors above pass its address to the base class.
const UvraClassInfo& StyleFormatsClassInfo() { return children::ClassTable<kFormatsRows, kFormatsIid>::info; }
const UvraClassInfo& NumberingFormatsClassInfo() { return children::ClassTable<kLevelsRows, kLevelsIid>::info; }
const UvraClassInfo& NumberingFormatClassInfo() { return children::ClassTable<kLevelRows, kLevelIid>::info; }

}  // namespace mavo::ovmavo
