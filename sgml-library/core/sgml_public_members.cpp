// The automation object's members over the document: load, save, verify,
// the tags and entity references at the caret and their insertion, the
// error list, and the user-interface object's dialogs and windows.

#include <cstdlib>
#include <optional>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_runtime.h"
#include "sgml-library/core/public_values.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/core/sgml_public.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The form number MemberSaveAs passes on when kFlagFixedForm is set in preloadFlags_; kSaveAsText
// is the one for every other case.
constexpr std::int32_t kSaveAsForm = 3;
constexpr std::int32_t kSaveAsText = 2;
constexpr std::uint32_t kFlagFixedForm = 0x10;

// A missing value and an empty one both reach the macro as empty text, so a macro cannot tell them
// apart.
void SetOptional(MacroValue& result, const std::optional<std::u16string>& text) {
  PublicText(result, text ? text->c_str() : u"");
}

}  // namespace

// Fetches the formatter and the host into locals of the calling member, and leaves that member
// with the given expression when there is no formatter. Once past it, library_ is known to be set,
// since the formatter came from it, but host may still be null and has to be tested by a member
// that uses it. It expands to several statements, so it must stand on its own in a block, not as
// the body of an if.
#define MAVO_FORMATTER(fail)                                      \
  CSGMLFormatter* formatter = library_ ? library_->Formatter() : nullptr; \
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;       \
  static_cast<void>(host);                                        \
  if (!formatter) return fail

void CSGMLPublic::MemberErrors(MacroArgList&, MacroValue& result) { result.SetObject(nullptr, 0); }

// Reads the document type declaration of a file without loading the file into the editor through
// this member, and joins its parts with single spaces. A file that cannot be read, or has no
// declaration, gives empty text.
void CSGMLPublic::MemberGetDOCTYPE(MacroArgList& args, MacroValue& result) {
  const std::u16string file = PublicArg(args, 0);
  platform::HGLOBAL head = nullptr;
  std::u16string text;
  if (library_ && !file.empty() && library_->GetFileDoctype(file.c_str(), &head) == 0 && head) {
    // Name, keyword and literal, one after another with their NULs.
    const auto* units = static_cast<const char16_t*>(platform::GlobalLock(head));
    // GlobalSize counts bytes, while the walk below counts 16-bit units.
    const std::size_t size = platform::GlobalSize(head) / sizeof(char16_t);
    std::size_t at = 0;
    for (int part = 0; part < 3 && units && at < size; ++part) {
      const std::u16string s(units + at);
      // The extra 1 steps over the NUL. With "book", "PUBLIC" and a literal, the parts start at 0,
      // 5 and 12.
      at += s.size() + 1;
      // Without a name the rest has no meaning, so the result stays empty.
      if (part == 0 && s.empty()) break;
      // An empty keyword or literal is passed over before the space is added, so "book", "" and
      // "x.dtd" give "book x.dtd" with one space.
      if (s.empty()) continue;
      if (!text.empty()) text += u' ';
      text += s;
    }
  }
  platform::GlobalFree(head);
  PublicText(result, text.c_str());
}

void CSGMLPublic::MemberLoadTemplate(MacroArgList&, MacroValue& result) {
  PublicBool(result, library_ && library_->LoadTemplate() == 0);
}

void CSGMLPublic::MemberInsertTag(MacroArgList& args, MacroValue& result) {
  MAVO_FORMATTER(PublicBool(result, false));
  const std::u16string name = PublicArg(args, 0);
  const std::u16string attributes = PublicArg(args, 1);
  // Empty attribute text is passed as null, so the formatter sees no attributes instead of an
  // empty list of them.
  PublicBool(result, formatter->InsertTag(name.c_str(), attributes.empty() ? nullptr : attributes.c_str(), true));
}

void CSGMLPublic::MemberFormatting(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(PublicBool(result, false));
  if (!host) return PublicBool(result, false);
  // The pending mode is ended and the caret put at the start before the text is reworked, since
  // formatting may move whatever position the caret had. The caret stays at 0 even when formatting
  // then fails.
  static_cast<void>(host->CancelMode());
  host->SetCaretPosition(0);
  PublicBool(result, formatter->FormatDocument() == 0);
}

void CSGMLPublic::MemberVerify(MacroArgList&, MacroValue& result) { PublicBool(result, RunVerify()); }

// The answer tells whether the check could be run, not whether the document passed: with 3 errors
// found it is still true, and the error list is shown. The marks are set after VerifyDocument
// because they stand for the errors it found.
bool CSGMLPublic::RunVerify() {
  MAVO_FORMATTER(false);
  if (formatter->VerifyDocument() != 0 || !host) return false;
  static_cast<void>(host->SetErrorMarks());
  std::int16_t kind = 0;
  const std::int32_t count = library_->GetErrorCount(&kind);
  // The user interface is optional; without it the marks are still set and the answer is still
  // true. A count of zero or below hides a list left over from an earlier run.
  if (ISGMLUserInterface* ui = library_->GetUserInterface()) {
    if (count > 0) {
      static_cast<void>(ui->ShowErrorList(library_->GetModeKind(), library_->GetHostWindow()));
    } else {
      ui->HideErrorList();
    }
  }
  return true;
}

void CSGMLPublic::MemberGetTagType(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(result.SetShort(0));
  result.SetShort(static_cast<std::int16_t>(formatter->TagKindAtCaret()));
}

void CSGMLPublic::MemberGetTagName(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(PublicText(result, u""));
  SetOptional(result, formatter->TagNameAtCaret());
}

void CSGMLPublic::MemberGetTagAttributesCount(MacroArgList&, MacroValue& result) {
  // -1 keeps a missing formatter apart from a tag that has no attributes, which counts 0.
  MAVO_FORMATTER(result.SetLong(-1));
  result.SetLong(formatter->AttributeCountAtCaret());
}

void CSGMLPublic::MemberGetTagAttributes(MacroArgList& args, MacroValue& result) {
  MAVO_FORMATTER(PublicText(result, u""));
  SetOptional(result, formatter->AttributeAtCaret(PublicLong(args, 0)));
}

void CSGMLPublic::MemberCollectTags(MacroArgList& args, MacroValue& result) {
  MAVO_FORMATTER(PublicText(result, u""));
  // The argument arrives as a 32-bit number and is cut to 16 bits, so 65537 acts as 1.
  SetOptional(result, formatter->CollectTags(static_cast<std::uint16_t>(PublicLong(args, 0)), -1));
}

namespace {

// The names of a run of "<name" items.
std::vector<std::u16string> TagNames(const std::u16string& list) {
  // Each name runs from its '<' to the next one or to the end: "<p<list" gives "p" and "list".
  // Text before the first '<' is ignored.
  std::vector<std::u16string> names;
  std::size_t p = list.find(u'<');
  while (p != std::u16string::npos) {
    const std::size_t next = list.find(u'<', p + 1);
    // For the last item next is npos, and substr takes that as "up to the end"; otherwise the
    // length leaves out both '<' signs.
    const std::u16string name = list.substr(p + 1, next == std::u16string::npos ? next : next - p - 1);
    if (!name.empty()) names.push_back(name);
    p = next;
  }
  return names;
}

}  // namespace

void CSGMLPublic::MemberGetEnableTagListCount(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(result.SetShort(0));
  // Two steps that MemberGetEnableTagList shares: the path of tags at the caret is collected
  // first, and AvailableTags then works out from that path what may be inserted.
  const std::optional<std::u16string> path = formatter->CollectTags(0, -1);
  if (!path || path->empty()) return result.SetShort(0);
  const std::optional<std::u16string> list = formatter->AvailableTags(path->c_str(), kQueryFlags);
  result.SetShort(list ? static_cast<std::int16_t>(TagNames(*list).size()) : std::int16_t{0});
}

void CSGMLPublic::MemberGetEnableTagList(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(PublicText(result, u""));
  const std::optional<std::u16string> path = formatter->CollectTags(0, -1);
  if (!path || path->empty()) {
    // Before any tag the document's own type is what may come.
    platform::HGLOBAL name = nullptr;
    std::u16string text;
    // The text is copied into a string of its own, so the block can be freed right after, whether
    // or not the call succeeded.
    if (library_->GetDoctypeName(&name) == kDtdOk) text = std::u16string(platform::GlobalTextOf(name));
    platform::GlobalFree(name);
    return PublicText(result, text.c_str());
  }
  const std::optional<std::u16string> list = formatter->AvailableTags(path->c_str(), kQueryFlags);
  std::u16string joined;
  if (list) {
    // The space is put before every name but the first, so the list has none at its ends.
    for (const std::u16string& n : TagNames(*list)) joined += (joined.empty() ? u"" : u" ") + n;
  }
  PublicText(result, joined.c_str());
}

void CSGMLPublic::MemberInsertEntity(MacroArgList& args, MacroValue& result) {
  MAVO_FORMATTER(PublicBool(result, false));
  // The temporary string lives until the whole statement ends, so its pointer is valid throughout
  // InsertEntity.
  PublicBool(result, formatter->InsertEntity(PublicArg(args, 0).c_str()));
}

void CSGMLPublic::MemberGetEntity(MacroArgList&, MacroValue& result) {
  MAVO_FORMATTER(PublicText(result, u""));
  SetOptional(result, formatter->EntityNameAtCaret());
}

void CSGMLPublic::MemberGetErrorCode(MacroArgList& args, MacroValue& result) {
  std::int16_t kind = 0;
  // The count is asked for mainly to learn the kind: codes are given for a document's errors, and
  // a list that holds a DTD's errors answers -1.
  if (!library_ || library_->GetErrorCount(&kind) < 0 || kind != kErrorsOfDocument) return result.SetLong(-1);
  result.SetLong(library_->GetErrorCode(PublicLong(args, 0)));
}

void CSGMLPublic::MemberGetErrorPos(MacroArgList& args, MacroValue& result) {
  std::int16_t kind = 0;
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  if (!host || library_->GetErrorCount(&kind) < 0 || kind != kErrorsOfDocument) return result.SetLong(-1);
  // The place comes from the host's error marks, not from the error list, so the marks must have
  // been set, by Verify or SetMarkForError, before this gives a useful answer.
  const std::int32_t position = host->GetErrorMarkPosition(PublicLong(args, 0));
  if (position < 0) return result.SetLong(-1);
  result.SetLong(host->GetLineNumber(position, 1) + 1);
}

void CSGMLPublic::MemberLoad(MacroArgList& args, MacroValue& result) {
  const std::u16string file = PublicArg(args, 0);
  // The library's own result code is passed on unchanged, unlike in LoadTemplate, where 0 is
  // turned into true; -1 stands for a detached object.
  result.SetLong(library_ ? library_->LoadDocument(file.c_str()) : -1);
}

void CSGMLPublic::MemberSave(MacroArgList&, MacroValue& result) {
  result.SetLong(library_ ? library_->SaveDocument() : -1);
}

void CSGMLPublic::MemberSaveAs(MacroArgList& args, MacroValue& result) {
  const std::u16string file = PublicArg(args, 0);
  // Only the one bit decides: flags of 0x11 save with 3, flags of 0x01 with 2. preloadFlags_
  // starts at 0, so the text form is the default.
  const auto mode = static_cast<std::int16_t>((preloadFlags_ & kFlagFixedForm) ? kSaveAsForm : kSaveAsText);
  result.SetLong(library_ ? library_->SaveDocumentAs(file.c_str(), mode) : -1);
}

void CSGMLPublic::MemberSetMarkForError(MacroArgList&, MacroValue& result) {
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  // SetErrorMarks reports success as 0, while JumpError below reports it as a nonzero value; hence
  // the opposite tests.
  PublicBool(result, host && host->SetErrorMarks() == 0);
}

void CSGMLPublic::MemberJumpError(MacroArgList& args, MacroValue& result) {
  PublicBool(result, library_ && library_->JumpError(PublicLong(args, 0)) != 0);
}

// The item kind of the option field at the caret.
void CSGMLPublic::MemberSelectionType(MacroArgList&, MacroValue& result) {
  static_cast<void>(result.SetLong(library_ ? library_->SelectionType() : 0));
}

void CSGMLPublic::MemberSelectContent(MacroArgList& args, MacroValue& result) {
  PublicBool(result, library_ && library_->SelectContent(PublicLong(args, 0)) != 0);
}

void CSGMLPublic::MemberPreviousTag(MacroArgList&, MacroValue& result) {
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  std::int32_t p = host ? host->GetCaretPosition() : -1;
  // p is -1 when there is no host, so the first test also keeps the null host from being used. The
  // search moves p itself, and the caret follows only when a tag was found.
  if (p < 0 || host->FindPreviousElement(&p, kTypeTag) != 1) return PublicBool(result, false);
  host->SetCaretPosition(p);
  PublicBool(result, true);
}

void CSGMLPublic::MemberNextTag(MacroArgList&, MacroValue& result) {
  ovmavo::ISGMLHost* host = library_ ? library_->Host() : nullptr;
  std::int32_t p = host ? host->GetCaretPosition() : -1;
  if (p < 0) return PublicBool(result, false);
  // When the caret stands on an element, that element is stepped over first; otherwise the search
  // could find the same tag again and the caret would never move on.
  if (host->IsElementAt(p)) p = host->SkipElement(p);
  std::int32_t end = -1;
  if (p < 0 || host->FindNextElement(&p, &end, kTypeTag) != 1) return PublicBool(result, false);
  host->SetCaretPosition(p);
  PublicBool(result, true);
}

// ---- The user-interface object's members ------------------------------------------------------

#define MAVO_UI(fail)                                                  \
  ISGMLUserInterface* ui = library_ ? library_->GetUserInterface() : nullptr; \
  if (!ui) return fail

void CSGMLPublic::MemberEditEntityDeclaration(MacroArgList&, MacroValue&) {
  MAVO_UI(static_cast<void>(0));
  // The document counts as modified only when the dialog reports a change, so closing it without
  // one does not ask for a save.
  if (ui->EditEntityDeclarations()) library_->SetModified();
}

void CSGMLPublic::MemberEditDSF(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  PublicBool(result, ui->EditDSF() != 0);
}

void CSGMLPublic::MemberMaintainDB(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  PublicBool(result, ui->MaintainDatabase() != 0);
}

void CSGMLPublic::MemberTreeView(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  PublicBool(result, ui->ShowDocumentStructure() != 0);
}

void CSGMLPublic::MemberShow(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  // Brings up the palette alone, whereas MemberHide takes away the error list as well. A list
  // hidden that way comes back with the next Verify that finds errors.
  ui->ShowPalette();
  PublicBool(result, true);
}

void CSGMLPublic::MemberHide(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  ui->HideErrorList();
  ui->HidePalette();
  PublicBool(result, true);
}

void CSGMLPublic::MemberIsVisible(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  PublicBool(result, ui->IsPaletteVisible() != 0);
}

void CSGMLPublic::MemberActivate(MacroArgList&, MacroValue&) {
  MAVO_UI(static_cast<void>(0));
  ui->Activate();
}

void CSGMLPublic::MemberDeactivate(MacroArgList&, MacroValue&) {
  MAVO_UI(static_cast<void>(0));
  ui->Deactivate();
}

void CSGMLPublic::MemberReferToEntity(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  char16_t* name = library_->GetEntityNameAtCaret();
  const bool shown = ui->ShowEntityText(name) != 0;
  // The name is owned here and has to outlive the dialog that shows it, so it is freed only after
  // the answer has been kept in shown.
  FreeWideString(name);
  PublicBool(result, shown);
}

void CSGMLPublic::MemberSetEnv(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  // -1 tells the dialog that there are no display modes to offer, because no SGML mode is active.
  const std::int32_t modes = library_->GetModeKind() != 0 ? static_cast<std::int32_t>(library_->DisplayModes()) : -1;
  std::int32_t chosen = 0;
  const std::int32_t answer = ui->EditSystemSettings(modes, &chosen);
  // The choice is taken over only on a nonzero answer; a cancelled dialog leaves the display modes
  // alone.
  if (answer != 0) library_->SetDisplayModes(static_cast<std::uint32_t>(chosen));
  PublicBool(result, answer != 0);
}

// Lets the user edit the attributes of the tag at the caret, then swaps the old attribute part for
// the new one. The edited string is owned by this member from the dialog on, so each way out after
// that point has to free it.
void CSGMLPublic::MemberReplaceTag(MacroArgList&, MacroValue& result) {
  MAVO_UI(PublicBool(result, false));
  MAVO_FORMATTER(PublicBool(result, false));
  const std::optional<std::u16string> name = formatter->TagNameAtCaret();
  if (!name || !host) return PublicBool(result, false);
  const std::optional<std::u16string> attributes = formatter->AttributesAtCaret();
  char16_t* edited = ui->EditTagAttributes(name->c_str(), attributes ? attributes->c_str() : nullptr);
  if (!edited) return PublicBool(result, true);  // the dialog was cancelled
  const std::int32_t caret = host->GetCaretPosition();
  if (caret < 0) {
    FreeWideString(edited);
    return PublicBool(result, false);
  }
  std::int32_t at = -1;
  if (host->FindSubElement(caret, kPartAttributes) >= 0) {
    // The place is taken before the old part is removed, because afterwards there is nothing left
    // to find. The new part then goes in exactly where the old one was.
    at = host->FindSubElement(caret, kPartAttributes);
    static_cast<void>(host->RemoveSubElement(caret, kPartAttributes));
  } else {
    const std::int32_t length = host->GetElementLength(caret);
    // A tag that had no attributes gets them at its end: with the caret at 40 and a length of 12,
    // at is 52.
    if (length > 0) at = caret + length;
  }
  // Empty text from the dialog means no attributes: the old part is already gone, and nothing is
  // put in its place.
  if (at >= 0 && edited[0]) {
    BuiltElement part = BuildElementPart(edited, kPartAttributes, kPartWordText);
    if (part.units) static_cast<void>(host->InsertTextAt(at, part.length, part.units, 0));
    FreeWideString(part.units);
  }
  // Redrawn once, after both the removal and the insertion, so the tag is not shown without its
  // attributes in between.
  host->UpdateDisplay(1);
  FreeWideString(edited);
  PublicBool(result, true);
}

void CSGMLPublic::MemberSearchTag(MacroArgList& args, MacroValue& result) {
  MAVO_FORMATTER(PublicBool(result, false));
  // Any nonzero argument counts as true, so 1 and -1 search the same way. The caret moves only if
  // a matching tag is found.
  const std::int32_t at = formatter->FindMatchingTag(PublicLong(args, 0) != 0);
  if (at < 0 || !host) return PublicBool(result, false);
  host->SetCaretPosition(at);
  PublicBool(result, true);
}

#undef MAVO_UI
#undef MAVO_FORMATTER

}  // namespace mavo::sgml
