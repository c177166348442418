/*
 * Makes the objects a document hands to macros, one per DocumentChild kind, and tells whether the
 * engine part behind a kind exists. The proofreading objects are defined here as a chain: the
 * session owns one CIKelmoIf, and the paragraph, focus, hyphenation, findings and item objects
 * work on it by reference. A macro call comes in through a row of a member table, its entry runs
 * the method, and methods that touch the text first resolve the control, then bind the session to
 * the control's present edit engine. Text changes pass through a Changing helper that takes the
 * highlight off, changes the text, puts it back and moves the caret. The remaining tables only
 * connect names to members of classes defined elsewhere.
 */
#include "editor-control/shell/document/children/document_children.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/document/elements/content_entries.h"
#include "editor-control/shell/document/ruled_cells/keisen_cell_contents.h"
#include "editor-control/shell/document/elements/current_elements.h"
#include "editor-control/shell/document/elements/current_fields.h"
#include "editor-control/shell/document/children/document_child.h"
#include "editor-control/shell/document/children/document_child_setups.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/shell/document/cursor/edit_refer.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/language/kelmo_highlighter.h"
#include "editor-control/language/kelmo_if.h"
#include "editor-control/shell/document/edit/proofread_actions.h"
#include "editor-control/shell/document/edit/edit_setup_object.h"
#include "editor-control/shell/document/frames/frame_objects.h"
#include "editor-control/shell/document/frames/ole_frame_objects.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/shell/document/elements/link_formats.h"
#include "editor-control/shell/document/members/merge_field_records.h"
#include "editor-control/shell/document/position/present.h"
#include "editor-control/shell/document/page_setup/page_deco_setup.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/document/cursor/range_object.h"
#include "editor-control/shell/document/search/search_result.h"
#include "editor-control/shell/document/styles/style_objects.h"
#include "editor-control/shell/document/styles/page_styles.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/elements/notes/footnote_link_table.h"

namespace mavo::ovmavo {
namespace {

using automation::CAutomationTarget;
using namespace platform;
using namespace children;

// Fourth field of a row that is called as a method; such rows leave the setter field null. Rows
// without it are properties, with the getter in the second field and, where the property can be
// written, the setter in the third.
constexpr std::uint32_t M = kUvraKindMethod;

// The objects below answer their names; the members without entries wait for
// the engine objects they describe (elements at the caret, the ruled-cell
// list, proofreading, postcard areas, page decorations, the edit object, the
// caret, the ranges and the frame controller).
constexpr Row kCurrentCharacterRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Leader", &current_members::kLeader},
    {u"VariableSpace", &current_members::kVariableSpace},
    {u"Ruby", &current_members::kRuby},
    {u"IndexEntry", &current_members::kIndexEntry},
    {u"Numbering", &current_members::kNumbering},
    {u"ReferNumbering", &current_members::kReferNumbering},
    {u"ReferPage", &current_members::kReferPage},
    {u"Footnote", &current_members::kFootnote},
    {u"Field", &current_members::kField},
    {u"EvenlySpacing", &current_members::kEvenlySpacing},
    {u"Style", &style_members::kCurrentCharacterStyle},
};
// The rows and the identifier go into ClassTable as reference template arguments, so both must be
// objects with static storage, as these namespace constants are. Each pair of rows and identifier
// forms its own ClassTable type and with it its own class information.
constexpr IID kCurrentCharacterIid{0x4B30BD90, 0xFF3F, 0x4312, {0xA4, 0x7B, 0x63, 0x0F, 0x7D, 0x42, 0xA1, 0x32}};

// Rank is the only entry of this table with a setter. RankUp and RankDown are separate methods
// rather than values written to Rank.
constexpr Row kCurrentParagraphRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Style", &style_members::kCurrentParagraphStyle},
    {u"Rank", &style_members::kCurrentParagraphRank, &style_members::kCurrentParagraphPutRank},
    {u"RankUp", &style_members::kCurrentParagraphRankUp, nullptr, M},
    {u"RankDown", &style_members::kCurrentParagraphRankDown, nullptr, M},
};
constexpr IID kCurrentParagraphIid{0x7931DB9D, 0x7B28, 0x4616, {0xAB, 0x82, 0xA3, 0x5F, 0xC2, 0x63, 0xB4, 0x20}};


// One code serves for refused hyphenation points, focus offsets and lengths, findings and logical
// start positions. A macro can therefore tell from the number that proofreading refused, but not
// which of these it was.
constexpr std::int32_t kProofreadRefused = 0x01010001;

// Jump's box (Left, Top, Width, Height) in page coordinates; none when it is empty.
std::optional<ReverseRecord> JumpBox(automation::MacroArgList& args) {
  // Arguments that are missing or Empty leave their zero in place, and arguments after the fourth
  // are not read. Jump called with only 100 and 200 gives v = {100, 200, 0, 0}, a box whose
  // opposite edges coincide.
  std::int32_t v[4] = {};
  for (std::uint32_t i = 0; i < 4 && i < args.GetCount(); ++i) {
    if (args.GetArg(i)->Type() != kMacroEmpty) v[i] = args.GetArg(i)->ToLong();
  }
  ReverseRecord box;
  // The sums are made in 64 bits because two 32-bit arguments can add up to more than 32 bits
  // hold. A Left of 2,000,000,000 with a Width of 1,000,000,000 gives 3,000,000,000, which clamp
  // then brings down to INT32_MAX, 2,147,483,647, instead of overflowing.
  const std::int64_t right = std::int64_t{v[0]} + v[2];
  const std::int64_t bottom = std::int64_t{v[1]} + v[3];
  auto clamp = [](std::int64_t x) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)); };
  // Taking the smaller and the larger edge lets a negative width or height describe the same box
  // from its other side. Left 500 with Width -200 gives right = 300, so the box runs from 300 to
  // 500. The vertical pair below works the same way.
  box.left = std::min(v[0], clamp(right));
  box.right = std::max(v[0], clamp(right));
  box.top = std::min(v[1], clamp(bottom));
  box.bottom = std::max(v[1], clamp(bottom));
  // The two Jump members turn nullopt into a null box pointer, so a Jump without a usable box
  // still highlights, only with no box to go by.
  if (box.IsEmpty()) return std::nullopt;
  return box;
}
// Shared by members that need their first argument and let the others be left out. Those members
// test GetCount and kMacroEmpty themselves before they read a later argument.
constexpr platform::UvraParams kItemParams{1, 3, nullptr};  // one required argument of three

// The hyphenation points of the focus string.
class CKelmoHyphenationsObject final : public CDocumentChild {
 public:
  CKelmoHyphenationsObject(const UvraClassInfo& info, const CVantorControl& control, CIKelmoIf& kelmo)
      : CDocumentChild(&info, control), kelmo_(kelmo) {}
  // The count comes from the session alone, so this getter needs neither Resolve nor Bind.
  void MemberGetCount(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetLong(kelmo_.HyphenationCount());
  }
  // Any answer other than kDone is reported to the macro as a refusal. When the context cannot be
  // resolved the method leaves before it touches the session.
  void MemberAdd(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    // The edit engine is asked for at each call and not kept in this object, so the session works
    // on the engine the control has at this moment. The other members that touch the text begin
    // with the same step, and one that left it out would work on whatever was bound last.
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    if (kelmo_.AddHyphenation(args.GetArg(0)->ToLong()) != CIKelmoIf::HyphenationAnswer::kDone) {
      c.control->ThrowAutomationError(kProofreadRefused);
    }
  }
  void MemberItem(automation::MacroArgList& args, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    // A real hyphenation point has an offset of at least 1. An answer of 0 or less means that
    // there is no point for the given number, and that raises the error.
    const std::int32_t offset = kelmo_.HyphenationAt(args.GetArg(0)->ToLong());
    if (offset <= 0) c.control->ThrowAutomationError(kProofreadRefused);
    result.SetLong(offset);
  }
  void MemberRemoveAll(automation::MacroArgList&, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    kelmo_.RemoveHyphenations();
  }
  // Points are laid out as they are made: nothing waits for this.
  void MemberEndAdd(automation::MacroArgList&, automation::MacroValue&) {}

 private:
  // Borrowed, not owned: this is the CIKelmoIf held inside CProofreadSession, passed down through
  // the paragraph and the focus object.
  CIKelmoIf& kelmo_;
};

// An entry joins the method's wrapper with the least number of arguments, the argument list it
// accepts and its types. The type list goes with the setter the method uses on its result, here
// kTypesLong with SetLong, so a change to one of them needs the other changed as well.
constexpr UvraEntry kHyphenCount{Fn<CKelmoHyphenationsObject, &CKelmoHyphenationsObject::MemberGetCount>, &kMin0,
                                 &kNoParams, kTypesLong};
constexpr UvraEntry kHyphenAdd{Fn<CKelmoHyphenationsObject, &CKelmoHyphenationsObject::MemberAdd>, &kMin1, &kOneArg,
                               kTypesNone};
constexpr UvraEntry kHyphenItem{Fn<CKelmoHyphenationsObject, &CKelmoHyphenationsObject::MemberItem>, &kMin1, &kOneArg,
                                kTypesLong};
constexpr UvraEntry kHyphenRemoveAll{Fn<CKelmoHyphenationsObject, &CKelmoHyphenationsObject::MemberRemoveAll>, &kMin0,
                                     &kNoParams, kTypesNone};
constexpr UvraEntry kHyphenEndAdd{Fn<CKelmoHyphenationsObject, &CKelmoHyphenationsObject::MemberEndAdd>, &kMin0,
                                  &kNoParams, kTypesNone};
// EndAdd keeps its row although its method does nothing, so that a macro which closes its Add
// calls with EndAdd still finds the name.
constexpr Row kKelmoHyphenationRows[] = {
    {u"Count", &kHyphenCount},
    {u"Add", &kHyphenAdd, nullptr, M},
    {u"Item", &kHyphenItem, nullptr, M},
    {u"RemoveAll", &kHyphenRemoveAll, nullptr, M},
    {u"EndAdd", &kHyphenEndAdd, nullptr, M},
};
constexpr IID kKelmoHyphenationIid{0x61B3D7A2, 0x4E90, 0x4C3F, {0xA8, 0x25, 0x7D, 0x19, 0xE0, 0x6C, 0x52, 0xB4}};
// info is a static member of the ClassTable type, so every call gives a reference to the same
// object and not a new one.
const UvraClassInfo& KelmoHyphenationClassInfo() {
  return children::ClassTable<kKelmoHyphenationRows, kKelmoHyphenationIid>::info;
}

// The focus string of the session's paragraph.
class CKelmoFocusObject final : public CDocumentChild {
 public:
  // paragraph_ is bound once to the session's own paragraph object. Whatever the session puts into
  // that object later is seen through the same reference, so one focus object goes on serving
  // while the session walks from paragraph to paragraph.
  CKelmoFocusObject(const UvraClassInfo& info, const CVantorControl& control, CIKelmoIf& kelmo)
      : CDocumentChild(&info, control), kelmo_(kelmo), paragraph_(kelmo.Paragraph()) {}
  // Gives up the reference kept since MemberGetHyphenations created the object; the pointer is
  // null when no macro ever asked for it.
  ~CKelmoFocusObject() override {
    if (hyphenations_) hyphenations_->ExternalRelease();
  }
  void MemberGetHyphenations(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    // Created on first request and kept, so each later read of Hyphenations hands out the same
    // object. The destructor releases the reference that is kept here.
    if (!hyphenations_) hyphenations_ = new CKelmoHyphenationsObject(KelmoHyphenationClassInfo(), *c.control, kelmo_);
    panes::SetObjectResult(result, *hyphenations_);
  }
  // Replace (String, FollowingSpace): a refused replacement changes nothing and reports nothing.
  void MemberReplace(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    // FollowingSpace counts as true only when the argument is present, is not Empty and converts
    // to true. Replace with the text alone passes false.
    const bool space = args.GetCount() > 1 && args.GetArg(1)->Type() != kMacroEmpty && args.GetArg(1)->ToBool();
    const std::u16string text = panes::ArgText(*args.GetArg(0));
    // a replacement is an undo step of its own, which brings the checker back here
    if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->EndStep());
    // The order of these steps matters. The open undo step is ended first, then the location is
    // noted, and only then does the text change, so what is noted is the place as it stood before
    // the replacement and after all earlier edits.
    kelmo_.NoteUndoLocation();
    // The lambda's answer tells Changing what to do next: true sends the caret to the end of the
    // focus, false only restores the highlight.
    Changing(*c.control, [&] { return kelmo_.ReplaceFocus(text, space); });
  }
  void MemberGetReplacability(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    result.SetBool(kelmo_.IsFocusReplaceable());
  }
  // Reads the paragraph's own flag and asks neither the control nor the edit engine.
  void MemberGetHighlight(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetBool(paragraph_.FocusHighlighted());
  }
  void MemberPutHighlight(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    // The new value of a property put is taken as the last argument. All switching goes through
    // Highlight, which also binds the session, so no separate Bind is needed here.
    if (Resolve(c)) Highlight(*c.control, panes::LastArg(args).ToBool());
  }
  // Jump (Left, Top, Width, Height): the focus shown highlighted with the box, the caret on it.
  void MemberJump(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    kelmo_.NoteUndoLocation();
    // box has to live until Highlight returns, because Highlight receives a pointer into this
    // optional and not a copy.
    const std::optional<ReverseRecord> box = JumpBox(args);
    Highlight(*c.control, true, box ? &*box : nullptr);
  }
  void MemberSetRuby(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    KelmoLocation at;
    // An empty focus, or one whose place in the text the session cannot tell, ends the call
    // quietly: no highlight is switched, no text is changed and no error is raised.
    if (paragraph_.FocusLength() == 0 || !kelmo_.FocusLocation(at)) return;
    const std::u16string text = panes::ArgText(*args.GetArg(0));
    Changing(*c.control, [&] {
      std::int32_t change = 0;
      // SetRuby reports through change how the edit altered the text, and FocusChanged passes that
      // on so that the session's focus keeps matching it. This must happen inside the lambda,
      // because Changing asks for the focus location again as soon as the lambda returns. On
      // failure change is not used.
      if (!proofread::SetRuby(*c.control, at, text, change)) return false;
      kelmo_.FocusChanged(change);
      return true;
    });
  }
  void MemberIsExecutable(automation::MacroArgList& args, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    KelmoLocation at;
    // -1 means that the focus has no known place; otherwise the answer is the one
    // proofread::IsExecutable gives for the command number in the argument.
    result.SetLong(kelmo_.FocusLocation(at) ? proofread::IsExecutable(*c.control, at, args.GetArg(0)->ToShort()) : -1);
  }
  void MemberGetOffset(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetLong(paragraph_.FocusOffset());
  }
  void MemberPutOffset(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    // The offset is tried only after the context has been resolved, and SetFocusOffset decides
    // whether the value is acceptable. MemberPutLength follows the same pattern for the length.
    if (Resolve(c) && !paragraph_.SetFocusOffset(panes::LastArg(args).ToLong())) {
      c.control->ThrowAutomationError(kProofreadRefused);
    }
  }
  void MemberGetLength(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetLong(paragraph_.FocusLength());
  }
  void MemberPutLength(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (Resolve(c) && !paragraph_.SetFocusLength(panes::LastArg(args).ToLong())) {
      c.control->ThrowAutomationError(kProofreadRefused);
    }
  }

 private:
  // Switches the highlight of the focus on or off for all members of this class. kFocusKey is the
  // key the highlight is kept under, which holds it apart from the findings, as those use their
  // handles. When the place of the focus is unknown the call is still made, with a null location,
  // so SetHighlight has to cope with that. The box is optional and is given by Jump only.
  void Highlight(CVantorControl& control, bool on, const ReverseRecord* box = nullptr) {
    kelmo_.Bind(&control, control.GetEditPublic());
    KelmoLocation at;
    const bool known = kelmo_.FocusLocation(at);
    proofread::SetHighlight(control, kelmo_, CKelmoHighlighter::kFocusKey, known ? &at : nullptr, on,
                            paragraph_.FocusHighlightFlag(), box);
  }
  // A change of the focus's text: its highlight off meanwhile and on again
  // after, the caret at its end.
  template <class Change>
  void Changing(CVantorControl& control, Change change) {
    // The state is read before anything is switched, because the first Highlight call below
    // changes it. Without this copy the code could not tell afterwards whether the highlight has
    // to come back.
    const bool shown = paragraph_.FocusHighlighted();
    if (shown) Highlight(control, false);
    // After a refused change the highlight is put back as it was and the caret is left alone, so
    // the user sees no difference.
    if (!change()) {
      if (shown) Highlight(control, true);
      return;
    }
    if (shown) Highlight(control, true);
    // The location is asked for again after the change, since the new text may end elsewhere. If
    // the focus ended at 14 and the change leaves it ending at 12, the caret goes to 12. With no
    // known location, or a negative end, the caret is not moved.
    KelmoLocation at;
    // a refused move keeps the caret where it was
    if (kelmo_.FocusLocation(at) && at.end >= 0) static_cast<void>(proofread::MoveCaret(control, at.part, at.end));
  }

  CIKelmoIf& kelmo_;
  // Refers to the paragraph inside the session; offset, length and highlight state are read from
  // there and not stored here.
  CKelmoParagraph& paragraph_;
  // Null until it is first asked for; from then on this object holds one reference to it.
  CKelmoHyphenationsObject* hyphenations_ = nullptr;
};

constexpr UvraEntry kGetHyphenations{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberGetHyphenations>, &kMin0,
                                     &kNoParams, kTypesObject};
// Only the text is required. MemberReplace checks for itself whether FollowingSpace was given.
constexpr UvraEntry kFocusReplace{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberReplace>, &kMin1, &kItemParams,
                                  kTypesNone};
constexpr UvraEntry kGetFocusOffset{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberGetOffset>, &kMin0, &kNoParams,
                                    kTypesLong};
constexpr UvraEntry kPutFocusOffset{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberPutOffset>, &kMin0, &kOneValue,
                                    kTypesPutLong};
constexpr UvraEntry kGetFocusLength{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberGetLength>, &kMin0, &kNoParams,
                                    kTypesLong};
constexpr UvraEntry kPutFocusLength{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberPutLength>, &kMin0, &kOneValue,
                                    kTypesPutLong};
constexpr UvraEntry kFocusReplacability{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberGetReplacability>, &kMin0,
                                        &kNoParams, kTypesBool};
constexpr UvraEntry kGetFocusHighlight{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberGetHighlight>, &kMin0,
                                       &kNoParams, kTypesBool};
constexpr UvraEntry kPutFocusHighlight{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberPutHighlight>, &kMin0,
                                       &kOneValue, kTypesPutBool};
// No argument is required: a Jump without any leaves all four box values at 0.
constexpr UvraEntry kFocusJump{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberJump>, &kMin0, &kOptional<4>,
                               kTypesNone};
constexpr UvraEntry kFocusSetRuby{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberSetRuby>, &kMin1, &kOneArg,
                                  kTypesNone};
constexpr UvraEntry kFocusIsExecutable{Fn<CKelmoFocusObject, &CKelmoFocusObject::MemberIsExecutable>, &kMin1,
                                       &kOneArg, kTypesLong};
// Replacability and Hyphenations have no setter and can only be read. Offset, Length and Highlight
// can also be written.
constexpr Row kKelmoFocusRows[] = {
    {u"Offset", &kGetFocusOffset, &kPutFocusOffset},
    {u"Length", &kGetFocusLength, &kPutFocusLength},
    {u"Replacability", &kFocusReplacability},
    {u"Highlight", &kGetFocusHighlight, &kPutFocusHighlight},
    {u"Hyphenations", &kGetHyphenations},
    {u"Jump", &kFocusJump, nullptr, M},
    {u"Replace", &kFocusReplace, nullptr, M},
    {u"SetRuby", &kFocusSetRuby, nullptr, M},
    {u"IsExecutable", &kFocusIsExecutable, nullptr, M},
};
constexpr IID kKelmoFocusIid{0x2A9D44E7, 0x0C51, 0x4E8B, {0x86, 0x1F, 0x3B, 0xD0, 0x57, 0xA2, 0x9C, 0x14}};
const UvraClassInfo& KelmoFocusClassInfo() { return children::ClassTable<kKelmoFocusRows, kKelmoFocusIid>::info; }

// The paragraph the proofreading session handed out last; it reads the
// session's paragraph afresh at every call.
class CKelmoParagraphObject final : public CDocumentChild {
 public:
  // Like the focus object, this binds to the paragraph the session keeps. A macro that holds on to
  // an earlier paragraph object therefore sees the paragraph handed out last, not the one it first
  // asked for.
  CKelmoParagraphObject(const UvraClassInfo& info, const CVantorControl& control, CIKelmoIf& kelmo)
      : CDocumentChild(&info, control), kelmo_(kelmo), paragraph_(kelmo.Paragraph()) {}
  // Releases the kept focus object, if one was made. Its own destructor then releases the
  // hyphenation object once the last reference to the focus is gone.
  ~CKelmoParagraphObject() override {
    if (focus_) focus_->ExternalRelease();
  }
  void MemberGetFocus(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    // The focus object is made once and used again for every paragraph, which works because it
    // reads its data through the session.
    if (!focus_) focus_ = new CKelmoFocusObject(KelmoFocusClassInfo(), *c.control, kelmo_);
    panes::SetObjectResult(result, *focus_);
  }
  void MemberGetLength(automation::MacroArgList&, automation::MacroValue& result) { result.SetLong(paragraph_.Length()); }
  void MemberGetStrings(automation::MacroArgList&, automation::MacroValue& result) {
    // The text is answered before the context is resolved, so the macro gets it even when the
    // steps below cannot be done.
    panes::SetText(result, paragraph_.Strings());
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    // Reading the strings has a side effect: it notes the undo location, as Replace and Jump of
    // the focus also do. A checker normally reads the strings first, so an undo can lead back to
    // this paragraph.
    kelmo_.NoteUndoLocation();
  }
  void MemberGetConnection(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetShort(static_cast<std::int16_t>(paragraph_.Connection()));
  }

 private:
  CIKelmoIf& kelmo_;
  CKelmoParagraph& paragraph_;
  CKelmoFocusObject* focus_ = nullptr;
};

constexpr UvraEntry kGetParagraphFocus{Fn<CKelmoParagraphObject, &CKelmoParagraphObject::MemberGetFocus>, &kMin0,
                                       &kNoParams, kTypesObject};
constexpr UvraEntry kGetParagraphLength{Fn<CKelmoParagraphObject, &CKelmoParagraphObject::MemberGetLength>, &kMin0,
                                        &kNoParams, kTypesLong};
constexpr UvraEntry kGetParagraphStrings{Fn<CKelmoParagraphObject, &CKelmoParagraphObject::MemberGetStrings>, &kMin0,
                                         &kNoParams, kTypesString};
constexpr UvraEntry kGetParagraphConnection{Fn<CKelmoParagraphObject, &CKelmoParagraphObject::MemberGetConnection>,
                                            &kMin0, &kNoParams, kTypesShort};
constexpr Row kKelmoParagraphRows[] = {
    {u"Length", &kGetParagraphLength},
    {u"Strings", &kGetParagraphStrings},
    {u"Focus", &kGetParagraphFocus},
    {u"Connection", &kGetParagraphConnection},
};
constexpr IID kKelmoParagraphIid{0x5C0E8A31, 0x6B2D, 0x4F17, {0x9E, 0x44, 0x1A, 0x73, 0xC2, 0x08, 0xD5, 0x6B}};
const UvraClassInfo& KelmoParagraphClassInfo() {
  return children::ClassTable<kKelmoParagraphRows, kKelmoParagraphIid>::info;
}

// One finding of the checked strings, found afresh by its handle at every call.
class CKelmoCheckedItemObject final : public CDocumentChild {
 public:
  // Keeps the handle and no pointer to the finding, as the entry can be replaced by a later Add or
  // dropped by RemoveAll. Each member therefore has to cope with a handle that finds nothing: the
  // place is then 0, TargetNo and IsExecutable are -1, the context strings are empty, and the two
  // yes-or-no properties are false.
  CKelmoCheckedItemObject(const UvraClassInfo& info, const CVantorControl& control, CIKelmoIf& kelmo,
                          std::int32_t handle)
      : CDocumentChild(&info, control), kelmo_(kelmo), items_(kelmo.CheckedStrings()), handle_(handle) {}
  // PageNo and LineNo, 1-based; 0 when the item's start is on no line.
  template <bool Page>
  void MemberGetPlace(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    std::int32_t page = -1, line = -1;
    if (!item || !kelmo_.PageAndLine(item->location, page, line)) page = line = -1;
    result.SetLong((Page ? page : line) + 1);
  }
  void MemberGetTargetNo(automation::MacroArgList&, automation::MacroValue& result) {
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    const std::intptr_t kind = item ? item->location.textKind : -1;
    // Text kinds 0 to 3 are passed on unchanged; anything else, and a missing finding, becomes -1.
    // A kind of 2 gives 2, a kind of 7 gives -1. The range check also keeps the cast to 16 bits
    // from cutting a larger value.
    result.SetShort(static_cast<std::int16_t>(kind >= 0 && kind <= 3 ? kind : -1));
  }
  template <bool Preceding>
  void MemberGetContext(automation::MacroArgList&, automation::MacroValue& result) {
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    // text is a copy, so the exchange of characters below changes only what the macro sees and not
    // the stored finding.
    std::u16string text = item ? (Preceding ? item->preceding : item->following) : std::u16string();
    std::replace(text.begin(), text.end(), char16_t{21}, u' ');  // a ruled line's stand-in reads as a space
    panes::SetText(result, text);
  }

  void MemberGetReplacability(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    // A finding that no longer exists answers false, and the session is asked only when there is a
    // location to ask about.
    result.SetBool(item && kelmo_.IsReplaceable(item->location));
  }
  void MemberGetHighlight(automation::MacroArgList&, automation::MacroValue& result) {
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    // The flag lives in the finding, so several item objects with the same handle agree on it.
    result.SetBool(item && item->highlighted);
  }
  void MemberPutHighlight(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (Resolve(c)) Highlight(*c.control, panes::LastArg(args).ToBool());
  }
  // Jump (Left, Top, Width, Height): the item shown highlighted with the box, the caret on it.
  void MemberJump(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    // As in the focus object's Jump, the optional must outlive the Highlight call that points into
    // it. The box is worked out from the arguments alone and needs no control.
    const std::optional<ReverseRecord> box = JumpBox(args);
    if (Resolve(c)) Highlight(*c.control, true, box ? &*box : nullptr);
  }
  void MemberReplace(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    const std::u16string text = panes::ArgText(*args.GetArg(0));
    // ReplaceItem gets the handle, not a pointer, so the session finds the entry itself at the
    // time of the change, after Changing has taken the highlight off.
    Changing(*c.control, [&] { return kelmo_.ReplaceItem(handle_, text); });
  }
  void MemberSetRuby(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    // Ruby needs at least one character to stand on. A finding with start 5 and end 5 is empty and
    // ends the call without a change or an error.
    if (!item || item->location.end <= item->location.start) return;
    // The location is copied because item points into the list of findings, which the following
    // steps may update. The ruby is set at the place found here.
    const KelmoLocation at = item->location;
    const std::u16string text = panes::ArgText(*args.GetArg(0));
    // Following has to be on before the text changes, so that this edit already moves the stored
    // places. That is why change is not used after SetRuby here, while the focus object passes it
    // to FocusChanged. Changing later reads the finding's end from the list and relies on it being
    // up to date.
    kelmo_.Follow();
    Changing(*c.control, [&] {
      std::int32_t change = 0;
      return proofread::SetRuby(*c.control, at, text, change);
    });
  }
  void MemberIsExecutable(automation::MacroArgList& args, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    // A negative end marks a location that is not known, so the answer is -1 just as for a missing
    // finding.
    const bool known = item && item->location.end >= 0;
    result.SetLong(known ? proofread::IsExecutable(*c.control, item->location, args.GetArg(0)->ToShort()) : -1);
  }

 private:
  // Uses the mutable entry because the location and the highlight flag of the finding itself are
  // handed to SetHighlight. The handle is the key of the highlight, the same one that MemberAdd of
  // the findings list uses to remove it. A handle without a finding makes this do nothing.
  void Highlight(CVantorControl& control, bool on, const ReverseRecord* box = nullptr) {
    CKelmoCheckedStringItem* item = items_.MutableItem(handle_);
    if (!item) return;
    kelmo_.Bind(&control, control.GetEditPublic());
    proofread::SetHighlight(control, kelmo_, handle_, &item->location, on, item->highlighted, box);
  }
  template <class Change>
  void Changing(CVantorControl& control, Change change) {
    // The same sequence as in the focus object, but the highlight is restored in one place for
    // success and failure alike. A finding that is gone counts as not highlighted.
    const CKelmoCheckedStringItem* item = items_.Item(handle_);
    const bool shown = item && item->highlighted;
    if (shown) Highlight(control, false);
    const bool changed = change();
    if (shown) Highlight(control, true);
    // Looked up again because change may have altered the list, which would leave the first
    // pointer stale. The caret moves only if the text was changed, the finding still exists and
    // its end is known; it then goes to the end as it stands after the change.
    item = items_.Item(handle_);
    if (changed && item && item->location.end >= 0) {
      // a caret that cannot go there stays where it was
      static_cast<void>(proofread::MoveCaret(control, item->location.part, item->location.end));
    }
  }

  CIKelmoIf& kelmo_;
  // The session's own list, shared with the findings object and with all other items; nothing is
  // copied from it here.
  CKelmoCheckedStrings& items_;
  std::int32_t handle_;
};

using ItemObject = CKelmoCheckedItemObject;
constexpr UvraEntry kGetTargetNo{Fn<ItemObject, &ItemObject::MemberGetTargetNo>, &kMin0, &kNoParams, kTypesShort};
// PrecedingString and FollowingString are one template, and the flag picks the side. PageNo and
// LineNo below share MemberGetPlace in the same way, so a change to either template affects both
// properties.
constexpr UvraEntry kGetPreceding{Fn<ItemObject, &ItemObject::MemberGetContext<true>>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kGetFollowing{Fn<ItemObject, &ItemObject::MemberGetContext<false>>, &kMin0, &kNoParams,
                                  kTypesString};
constexpr UvraEntry kGetPageNo{Fn<ItemObject, &ItemObject::MemberGetPlace<true>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGetLineNo{Fn<ItemObject, &ItemObject::MemberGetPlace<false>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kItemReplacability{Fn<ItemObject, &ItemObject::MemberGetReplacability>, &kMin0, &kNoParams,
                                       kTypesBool};
constexpr UvraEntry kGetItemHighlight{Fn<ItemObject, &ItemObject::MemberGetHighlight>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutItemHighlight{Fn<ItemObject, &ItemObject::MemberPutHighlight>, &kMin0, &kOneValue,
                                      kTypesPutBool};
constexpr UvraEntry kItemJump{Fn<ItemObject, &ItemObject::MemberJump>, &kMin0, &kOptional<4>, kTypesNone};
constexpr UvraEntry kItemReplace{Fn<ItemObject, &ItemObject::MemberReplace>, &kMin1, &kOneArg, kTypesNone};
constexpr UvraEntry kItemSetRuby{Fn<ItemObject, &ItemObject::MemberSetRuby>, &kMin1, &kOneArg, kTypesNone};
constexpr UvraEntry kItemIsExecutable{Fn<ItemObject, &ItemObject::MemberIsExecutable>, &kMin1, &kOneArg, kTypesLong};
// Highlight is the only property here that can be written. Text and place of a finding change
// through Replace, SetRuby and the session's following of edits.
constexpr Row kKelmoCheckedItemRows[] = {
    {u"TargetNo", &kGetTargetNo},
    {u"PageNo", &kGetPageNo},
    {u"LineNo", &kGetLineNo},
    {u"Replacability", &kItemReplacability},
    {u"PrecedingString", &kGetPreceding},
    {u"FollowingString", &kGetFollowing},
    {u"Highlight", &kGetItemHighlight, &kPutItemHighlight},
    {u"Jump", &kItemJump, nullptr, M},
    {u"Replace", &kItemReplace, nullptr, M},
    {u"SetRuby", &kItemSetRuby, nullptr, M},
    {u"IsExecutable", &kItemIsExecutable, nullptr, M},
};
constexpr IID kKelmoCheckedItemIid{0x7F21B0C3, 0x9A46, 0x4D52, {0xB1, 0x0E, 0x64, 0x2C, 0xF8, 0x3D, 0x17, 0xA9}};
const UvraClassInfo& KelmoCheckedItemClassInfo() {
  return children::ClassTable<kKelmoCheckedItemRows, kKelmoCheckedItemIid>::info;
}

// The checker's findings; the session keeps them.
class CKelmoCheckedStringsObject final : public CDocumentChild {
 public:
  CKelmoCheckedStringsObject(const UvraClassInfo& info, const CVantorControl& control, CIKelmoIf& kelmo)
      : CDocumentChild(&info, control), kelmo_(kelmo) {}
  void MemberGetCount(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetLong(kelmo_.CheckedStrings().Count());
  }
  // Add (Handle, PrecedingStringLength, FollowingStringLength): the current focus string.
  void MemberAdd(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    // A length that is left out or Empty counts as 0. Add with handle 5, an empty second argument
    // and 10 as the third passes 0 for the preceding and 10 for the following string.
    auto optional = [&](std::uint32_t i) {
      return args.GetCount() > i && args.GetArg(i)->Type() != kMacroEmpty ? args.GetArg(i)->ToLong() : 0;
    };
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    const std::int32_t handle = args.GetArg(0)->ToLong();
    const CKelmoCheckedStringItem* before = kelmo_.CheckedStrings().Item(handle);
    // The state is kept as a plain bool before Add runs, since Add may write over the entry that
    // before points to. The pointer must not be used after that call.
    const bool wasShown = before && before->highlighted;
    // The finding is taken from the session's present paragraph, so the focus has to be set before
    // Add is called. On refusal the method returns at once and leaves the highlight of an older
    // finding with this handle untouched.
    if (!kelmo_.CheckedStrings().Add(handle, kelmo_.Paragraph(), optional(1), optional(2))) {
      c.control->ThrowAutomationError(kProofreadRefused);
      return;
    }
    if (wasShown) kelmo_.RemoveHighlight(handle);  // the slot holds a new finding, not highlighted
    kelmo_.Follow();  // the item's place moves with later edits
  }
  // Replacements lay their lines out at once, so nothing waits for a redraw.
  void MemberRedraw(automation::MacroArgList&, automation::MacroValue&) {}
  void MemberItem(automation::MacroArgList& args, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    const std::int32_t handle = args.GetArg(0)->ToLong();
    if (!kelmo_.CheckedStrings().Item(handle)) c.control->ThrowAutomationError(kProofreadRefused);
    // Unlike the focus and paragraph objects, an item is made anew at each call and not kept. Two
    // calls with the same handle give two objects that show the same finding.
    auto* item = new CKelmoCheckedItemObject(KelmoCheckedItemClassInfo(), *c.control, kelmo_, handle);
    panes::SetObjectResult(result, *item);
    item->ExternalRelease();  // the caller holds it now
  }
  void MemberRemoveAll(automation::MacroArgList&, automation::MacroValue&) {
    // The highlights go first, while the list still holds the findings they belong to; after
    // RemoveAll there would be no entries left to find them by.
    kelmo_.RemoveFindingHighlights();
    kelmo_.CheckedStrings().RemoveAll();
  }

 private:
  CIKelmoIf& kelmo_;
};

constexpr UvraEntry kCheckedCount{Fn<CKelmoCheckedStringsObject, &CKelmoCheckedStringsObject::MemberGetCount>, &kMin0,
                                  &kNoParams, kTypesLong};
constexpr UvraEntry kCheckedAdd{Fn<CKelmoCheckedStringsObject, &CKelmoCheckedStringsObject::MemberAdd>, &kMin1,
                                &kItemParams, kTypesNone};
constexpr UvraEntry kCheckedItem{Fn<CKelmoCheckedStringsObject, &CKelmoCheckedStringsObject::MemberItem>, &kMin1,
                                 &kOneArg, kTypesObject};
constexpr UvraEntry kCheckedRedraw{Fn<CKelmoCheckedStringsObject, &CKelmoCheckedStringsObject::MemberRedraw>, &kMin0,
                                   &kNoParams, kTypesNone};
constexpr UvraEntry kCheckedRemoveAll{Fn<CKelmoCheckedStringsObject, &CKelmoCheckedStringsObject::MemberRemoveAll>,
                                      &kMin0, &kNoParams, kTypesNone};
constexpr Row kKelmoCheckedRows[] = {
    {u"Count", &kCheckedCount},
    {u"Add", &kCheckedAdd, nullptr, M},
    {u"Item", &kCheckedItem, nullptr, M},
    {u"Redraw", &kCheckedRedraw, nullptr, M},
    {u"RemoveAll", &kCheckedRemoveAll, nullptr, M},
};
constexpr IID kKelmoCheckedIid{0x3E6A9C58, 0x21F4, 0x4B07, {0x95, 0xD2, 0x0F, 0x81, 0x4A, 0xE6, 0x3B, 0x70}};
const UvraClassInfo& KelmoCheckedClassInfo() { return children::ClassTable<kKelmoCheckedRows, kKelmoCheckedIid>::info; }

// The proofreading session: the document keeps it, so one session serves
// every proofreading run of the document.
class CProofreadSession final : public CDocumentChild {
 public:
  // Creating the session does not attach it to the control. That happens in MemberItem, so a macro
  // can set ExtendedMode beforehand without disturbing another session.
  explicit CProofreadSession(const UvraClassInfo& info, const CVantorControl& control)
      : CDocumentChild(&info, control) {}
  // Undoes in turn what the session has set up: it stops following edits, removes its highlights,
  // detaches itself from the control and releases its child objects. The first part needs the
  // document to be resolvable, the second only a control that still exists, so they are tested
  // separately and either can be skipped.
  ~CProofreadSession() override {
    Context c;
    if (Resolve(c)) {
      kelmo_.Bind(c.control, c.control->GetEditPublic());
      kelmo_.Unfollow();
    }
    // A control whose document changed still holds the session and the engine that shows its highlights.
    if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) {
      // Highlights can be taken down only through an edit engine, so a control that has none is
      // passed over.
      if (control->GetEditPublic()) kelmo_.DropHighlights();
      // The address is compared because another session may have taken this one's place in
      // MemberItem, and clearing the pointer then would detach the wrong one. If it is still this
      // session, it must be cleared, or the control would keep a pointer to a member that is about
      // to be destroyed.
      if (control->GetProofreadSession() == &kelmo_) control->SetProofreadSession(nullptr);
    }
    // kelmo_ is destroyed only after this body has run, so it still exists while the child objects
    // that refer to it are released.
    if (paragraph_) paragraph_->ExternalRelease();
    if (checked_) checked_->ExternalRelease();
  }
  void MemberGetCheckedStrings(automation::MacroArgList&, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    // Made at the first request and kept for the life of the session. The findings themselves are
    // in kelmo_, not in this object.
    if (!checked_) checked_ = new CKelmoCheckedStringsObject(KelmoCheckedClassInfo(), *c.control, kelmo_);
    panes::SetObjectResult(result, *checked_);
  }

  void MemberGetExtendedMode(automation::MacroArgList&, automation::MacroValue& result) {
    // Mode, progress and end of range are answered by the session alone, without resolving the
    // control.
    result.SetShort(kelmo_.ExtendedMode());
  }
  void MemberPutExtendedMode(automation::MacroArgList& args, automation::MacroValue&) {
    kelmo_.SetExtendedMode(panes::LastArg(args).ToLong());
  }
  void MemberGetProgress(automation::MacroArgList&, automation::MacroValue& result) { result.SetShort(kelmo_.Progress()); }
  void MemberGetIsEndOfRange(automation::MacroArgList&, automation::MacroValue& result) {
    result.SetBool(kelmo_.IsEndOfRange());
  }
  // Item (mode, MoveCursor, Offset): the paragraph object, or Empty.
  void MemberItem(automation::MacroArgList& args, automation::MacroValue& result) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    // A control has one attached session at a time. When another one is found, its highlights are
    // removed before the pointer is overwritten, because after that the control no longer knows
    // it. When this session is already attached, its highlights stay.
    CIKelmoIf* before = c.control->GetProofreadSession();
    if (before && before != &kelmo_) before->DropHighlights();  // the control lets go of it
    c.control->SetProofreadSession(&kelmo_);  // from now on the undo log hands the session its records
    const int mode = CIKelmoIf::ModeOf(panes::ArgText(*args.GetArg(0)));
    // Tells whether an optional argument was really passed: an argument skipped in the call counts
    // as not given, just like one beyond the end of the list.
    auto given = [&](std::uint32_t i) { return args.GetCount() > i && args.GetArg(i)->Type() != kMacroEmpty; };
    const std::int32_t offset = given(2) ? args.GetArg(2)->ToLong() : 0;
    CIKelmoIf::KelmoCaret caret;
    // The caret is consulted only in cursor mode. In the other modes MoveCursor has no effect and
    // Item receives the default place.
    if (mode == CIKelmoIf::kModeCursor) caret = CaretPlace(*c.control, given(1) && args.GetArg(1)->ToBool());
    // When the session has no paragraph to give, result is left as it came, which is the Empty a
    // macro can test to end its loop.
    if (!kelmo_.Item(mode, offset, &caret)) return;
    // All successful calls return the same object. A loop that stores each paragraph in its own
    // variable ends up with several names for the latest one.
    if (!paragraph_) paragraph_ = new CKelmoParagraphObject(KelmoParagraphClassInfo(), *c.control, kelmo_);
    panes::SetObjectResult(result, *paragraph_);
  }
  // The caret's part and position; a caret in no text is first moved into
  // text when asked (a blank column by its own move).
  static CIKelmoIf::KelmoCaret CaretPlace(CVantorControl& control, bool moveCursor) {
    // A control without a caret gives this default place back unchanged.
    CIKelmoIf::KelmoCaret place;
    CEditCaret* caret = control.GetEditCaret();
    if (!caret) return place;
    // A negative position means that the caret stands in no text. The move off a blank column is
    // tried first, and only if it answers 0 is the general move into text tried. Without
    // MoveCursor the caret stays, and the negative position is passed on as it is.
    if (caret->GetPositionOfLocation() < 0 && moveCursor) {
      // the place read below is where the caret ended up either way
      if (caret->ExecuteMove(kMoveOffBlankColumn, 0) == 0) static_cast<void>(caret->ExecuteMove(kMoveIntoText, 0));
    }
    // Read after the moves, so that part and position both describe the place where the caret now
    // is.
    place.part = caret->GetPartNumber();
    place.position = caret->GetPositionOfLocation();
    return place;
  }
  static constexpr int kMoveOffBlankColumn = 39;
  static constexpr int kMoveIntoText = 21;

  // Delete (Reverse): the selection ranges walked go too unless Reverse is false.
  void MemberDelete(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    kelmo_.Bind(c.control, c.control->GetEditPublic());
    // Leaving Reverse out, passing Empty and passing True all give true; only an argument that
    // converts to false gives false.
    const bool reverse = args.GetCount() == 0 || args.GetArg(0)->Type() == kMacroEmpty || args.GetArg(0)->ToBool();
    kelmo_.Delete(reverse);
  }
  void MemberSetLogicalStartPosition(automation::MacroArgList& args, automation::MacroValue&) {
    Context c;
    if (!Resolve(c)) return;
    // SetLogicalStartPosition judges the value itself, and a position it does not take is raised
    // as an error and not ignored.
    if (!kelmo_.SetLogicalStartPosition(args.GetArg(0)->ToLong())) c.control->ThrowAutomationError(kProofreadRefused);
  }

 private:
  // Held by value, while the child objects keep references to it and the control keeps its address
  // once Item has run. The session object must therefore stay where it was created for as long as
  // it is in use.
  CIKelmoIf kelmo_;
  // One reference is held here from the first successful Item until the destructor, and the same
  // goes for checked_ from its first request.
  CKelmoParagraphObject* paragraph_ = nullptr;
  CKelmoCheckedStringsObject* checked_ = nullptr;
};

constexpr UvraEntry kGetExtendedMode{Fn<CProofreadSession, &CProofreadSession::MemberGetExtendedMode>, &kMin0,
                                     &kNoParams, kTypesShort};
constexpr UvraEntry kPutExtendedMode{Fn<CProofreadSession, &CProofreadSession::MemberPutExtendedMode>, &kMin0,
                                     &kOneValue, kTypesPutShort};
constexpr UvraEntry kGetCheckedStrings{Fn<CProofreadSession, &CProofreadSession::MemberGetCheckedStrings>, &kMin0,
                                       &kNoParams, kTypesObject};
constexpr UvraEntry kGetProgress{Fn<CProofreadSession, &CProofreadSession::MemberGetProgress>, &kMin0, &kNoParams,
                                 kTypesShort};
constexpr UvraEntry kGetIsEndOfRange{Fn<CProofreadSession, &CProofreadSession::MemberGetIsEndOfRange>, &kMin0,
                                     &kNoParams, kTypesBool};
constexpr UvraEntry kProofreadItem{Fn<CProofreadSession, &CProofreadSession::MemberItem>, &kMin1, &kItemParams,
                                   kTypesObject};
// Reverse may be left out; MemberDelete then takes it as true.
constexpr UvraEntry kProofreadDelete{Fn<CProofreadSession, &CProofreadSession::MemberDelete>, &kMin0, &kOptional<1>,
                                     kTypesNone};
constexpr UvraEntry kSetLogicalStart{Fn<CProofreadSession, &CProofreadSession::MemberSetLogicalStartPosition>, &kMin1,
                                     &kOneArg, kTypesNone};

constexpr Row kProofreadRows[] = {
    {u"CheckedStrings", &kGetCheckedStrings},
    {u"Progress", &kGetProgress},
    {u"IsEndOfRange", &kGetIsEndOfRange},
    {u"ExtendedMode", &kGetExtendedMode, &kPutExtendedMode},
    {u"Item", &kProofreadItem, nullptr, M},
    {u"Delete", &kProofreadDelete, nullptr, M},
    {u"SetLogicalStartPosition", &kSetLogicalStart, nullptr, M},
};
constexpr IID kProofreadIid{0x73931D4E, 0x3404, 0x41DE, {0xB4, 0x9B, 0xBB, 0xCD, 0xC3, 0x41, 0xDF, 0x8E}};

// The paragraph steps of the Edit object.
constexpr UvraEntry kEditStep0{Fn<CEditObject, &CEditObject::MemberParagraphStep<0>>, &kMin0, &kNoParams, kTypesNone};
// The number alone tells the six steps apart, and kEditRows gives it a name: 0 and 1 are
// LineSpacingPlus and LineSpacingMinus, 2 and 3 IndentPlus and IndentMinus, 4 and 5
// IndentJumpRight and IndentJumpLeft. Renumbering the template cases would silently swap what
// these names do.
constexpr UvraEntry kEditStep1{Fn<CEditObject, &CEditObject::MemberParagraphStep<1>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditStep2{Fn<CEditObject, &CEditObject::MemberParagraphStep<2>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditStep3{Fn<CEditObject, &CEditObject::MemberParagraphStep<3>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditStep4{Fn<CEditObject, &CEditObject::MemberParagraphStep<4>>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditStep5{Fn<CEditObject, &CEditObject::MemberParagraphStep<5>>, &kMin0, &kNoParams, kTypesNone};
// The typing and deleting members of the Edit object.
constexpr UvraEntry kEditInsert{Fn<CEditObject, &CEditObject::MemberInsert>, &kMin1, &kOneArg, kTypesLong};
// kOptional gives the largest number of arguments with none required, so the method has to supply
// its own defaults for what is left out.
constexpr UvraEntry kEditInsertTab{Fn<CEditObject, &CEditObject::MemberInsertTab>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditInsertReturn{Fn<CEditObject, &CEditObject::MemberInsertReturn>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditXovInsertReturn{Fn<CEditObject, &CEditObject::MemberXovInsertReturn>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditInsertPageBreak{Fn<CEditObject, &CEditObject::MemberInsertPageBreak>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditBackSpace{Fn<CEditObject, &CEditObject::MemberBackSpace>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditDelete{Fn<CEditObject, &CEditObject::MemberDelete>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditDeleteLeft{Fn<CEditObject, &CEditObject::MemberDeleteLeft>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditDeleteRight{Fn<CEditObject, &CEditObject::MemberDeleteRight>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditDeleteLine{Fn<CEditObject, &CEditObject::MemberDeleteLine>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditInsertLine{Fn<CEditObject, &CEditObject::MemberInsertLine>, &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditUndelete{Fn<CEditObject, &CEditObject::MemberUndelete>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditReleasePageBreak{Fn<CEditObject, &CEditObject::MemberReleasePageBreak>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditInsertSymbol{Fn<CEditObject, &CEditObject::MemberInsertSymbol>, &kMin0, &kOptional<2>,
                                      kTypesLong};
constexpr UvraEntry kEditV7InsertSymbol{Fn<CEditObject, &CEditObject::MemberV7InsertSymbol>, &kMin0, &kOptional<2>,
                                        kTypesLong};

// The edit commands, comments, pasting and queries of the Edit object.
constexpr UvraEntry kEditInsertNumbering{Fn<CEditObject, &CEditObject::MemberInsertNumbering>,
                             &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditInsertFootnote{Fn<CEditObject, &CEditObject::MemberInsertFootnote>,
                             &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kEditInsertLeader{Fn<CEditObject, &CEditObject::MemberInsertLeader>,
                             &kMin0, &kOptional<3>, kTypesBool};
constexpr UvraEntry kEditInsertVariableSpace{Fn<CEditObject, &CEditObject::MemberInsertVariableSpace>,
                             &kMin0, &kOptional<5>, kTypesBool};
constexpr UvraEntry kEditInsertColumns{Fn<CEditObject, &CEditObject::MemberInsertColumns>,
                             &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditInsertColumnBreak{Fn<CEditObject, &CEditObject::MemberInsertColumnBreak>,
                             &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditInsertIndexTable{Fn<CEditObject, &CEditObject::MemberInsertIndexTable>,
                             &kMin0, &kOptional<1>, kTypesBool};
constexpr UvraEntry kEditDeleteIndexTable{Fn<CEditObject, &CEditObject::MemberDeleteIndexTable>,
                             &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditInsertTableOfContents{Fn<CEditObject, &CEditObject::MemberInsertTableOfContents>,
                             &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditDeleteTableOfContents{Fn<CEditObject, &CEditObject::MemberDeleteTableOfContents>,
                             &kMin0, &kNoParams, kTypesAny};
// Its row HasContents has no method flag, so macros read it as a property. The same holds for
// HasIndexTable, NextTabStopDistance and the KeisenMakeExist and KeisenModifyExist pair.
constexpr UvraEntry kEditGetHasContents{Fn<CEditObject, &CEditObject::MemberGetHasContents>,
                             &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditInsertReferNumbering{Fn<CEditObject, &CEditObject::MemberInsertReferNumbering>,
                             &kMin0, &kOptional<1>, kTypesBool};
constexpr UvraEntry kEditInsertReferPage{Fn<CEditObject, &CEditObject::MemberInsertReferPage>,
                             &kMin0, &kOptional<2>, kTypesBool};
constexpr UvraEntry kEditChangeCharacterField{Fn<CEditObject, &CEditObject::MemberChangeCharacterField>,
                             &kMin0, &kOptional<5>, kTypesBool};
constexpr UvraEntry kEditChangeNumeralField{Fn<CEditObject, &CEditObject::MemberChangeNumeralField>,
                             &kMin0, &kOptional<15>, kTypesBool};
constexpr UvraEntry kEditChangeDateField{Fn<CEditObject, &CEditObject::MemberChangeDateField>,
                             &kMin0, &kOptional<14>, kTypesBool};
constexpr UvraEntry kEditChangeTimeField{Fn<CEditObject, &CEditObject::MemberChangeTimeField>,
                             &kMin0, &kOptional<12>, kTypesBool};
constexpr UvraEntry kEditChangeDocumentInfoField{Fn<CEditObject, &CEditObject::MemberChangeDocumentInfoField>,
                             &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kEditChangePageNumberField{Fn<CEditObject, &CEditObject::MemberChangePageNumberField>,
                             &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kEditCancelEvenlySpacing{Fn<CEditObject, &CEditObject::MemberCancelEvenlySpacing>,
                             &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditCancelRuby{Fn<CEditObject, &CEditObject::MemberCancelRuby>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditCancelField{Fn<CEditObject, &CEditObject::MemberCancelField>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditCancelIndexEntry{Fn<CEditObject, &CEditObject::MemberCancelIndexEntry>,
                             &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditInsertMemoField{Fn<CEditObject, &CEditObject::MemberInsertMemoField>,
                             &kMin0, &kOptional<3>, kTypesBool};
// The insert entries for date, time, document information and page number fields accept as many
// arguments as their Change counterparts: 14, 12, 4 and 4. An argument added to one side needs the
// same look at the other.
constexpr UvraEntry kEditInsertDateField{Fn<CEditObject, &CEditObject::MemberInsertDateField>,
                             &kMin0, &kOptional<14>, kTypesBool};
constexpr UvraEntry kEditInsertTimeField{Fn<CEditObject, &CEditObject::MemberInsertTimeField>,
                             &kMin0, &kOptional<12>, kTypesBool};
constexpr UvraEntry kEditInsertDocumentInfoField{Fn<CEditObject, &CEditObject::MemberInsertDocumentInfoField>,
                             &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kEditInsertPageNumberField{Fn<CEditObject, &CEditObject::MemberInsertPageNumberField>,
                             &kMin0, &kOptional<4>, kTypesBool};
// Listed without the method flag, so GetColumns is read as a property in spite of its name.
constexpr UvraEntry kEditGetColumns{Fn<CEditObject, &CEditObject::MemberGetColumns>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditOverlayChange{Fn<CEditObject, &CEditObject::MemberOverlayChange>,
                             &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditInsertDocumentButton{Fn<CEditObject, &CEditObject::MemberInsertDocumentButton>,
                             &kMin0, &kOptional<4>, kTypesBool};
constexpr UvraEntry kEditInsertHyperlink{Fn<CEditObject, &CEditObject::MemberInsertHyperlink>,
                             &kMin0, &kOptional<3>, kTypesAny};
constexpr UvraEntry kEditCancelHyperlink{Fn<CEditObject, &CEditObject::MemberCancelHyperlink>,
                             &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditClearField{Fn<CEditObject, &CEditObject::MemberClearField>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditInsertComment{Fn<CEditObject, &CEditObject::MemberInsertComment>,
                             &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditDeleteComment{Fn<CEditObject, &CEditObject::MemberDeleteComment>,
                             &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditAcceptCorrection{Fn<CEditObject, &CEditObject::MemberAcceptCorrection>, &kMin0, &kNoParams,
                                          kTypesLong};
constexpr UvraEntry kEditCancelCorrection{Fn<CEditObject, &CEditObject::MemberCancelCorrection>, &kMin0, &kNoParams,
                                          kTypesLong};
constexpr UvraEntry kEditCorrectionInsert{Fn<CEditObject, &CEditObject::MemberCorrectionInsert>, &kMin1, &kOneArg,
                                          kTypesLong};
constexpr UvraEntry kEditPaste{Fn<CEditObject, &CEditObject::MemberPaste>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditXovClipDataCheck{Fn<CEditObject, &CEditObject::MemberXovClipDataCheck>, &kMin0, &kNoParams,
                                          kTypesLong};
constexpr UvraEntry kEditXovClearClipBoard{Fn<CEditObject, &CEditObject::MemberXovClearClipBoard>, &kMin0,
                                           &kNoParams, kTypesLong};
constexpr UvraEntry kEditSaveIndexEntry{Fn<CEditObject, &CEditObject::MemberSaveIndexEntry>, &kMin1,
                                        &kOptional<2>, kTypesNone};
constexpr UvraEntry kEditPasteText{Fn<CEditObject, &CEditObject::MemberPasteText>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditPasteFrame{Fn<CEditObject, &CEditObject::MemberPasteFrame>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditPasteSpecial{Fn<CEditObject, &CEditObject::MemberPasteSpecial>, &kMin0, &kOptional<7>,
                                      kTypesLong};
constexpr UvraEntry kEditInsertFile{Fn<CEditObject, &CEditObject::MemberInsertFile>, &kMin0, &kOptional<4>, kTypesLong};
constexpr UvraEntry kEditInsertAlbumLeaf{Fn<CEditObject, &CEditObject::MemberInsertAlbumLeaf>, &kMin0, &kOptional<1>,
                                         kTypesLong};
constexpr UvraEntry kEditPasteObject{Fn<CEditObject, &CEditObject::MemberPasteObject>, &kMin0, &kNoParams, kTypesLong};
// One definition serves the three Point rows, which choose among the CEditRefer constants for
// numbering, page and variable space. Each constant makes a separate entry object with its own
// address, which is what a row needs.
template <int Kind>
constexpr UvraEntry kEditPoint{Fn<CEditObject, &CEditObject::MemberPoint<Kind>>, &kMin0, &kNoParams, kTypesLong};
// Works like kEditPoint, with the CRectUnit constants for fields, variable spaces and evenly
// spaced text choosing the manager.
template <int Kind>
constexpr UvraEntry kEditCreateManager{Fn<CEditObject, &CEditObject::MemberCreateManager<Kind>>, &kMin0, &kNoParams,
                                       kTypesAny};
constexpr UvraEntry kEditSelectAll{Fn<CEditObject, &CEditObject::MemberSelectAll>, &kMin0, &kOptional<2>, kTypesBool};
constexpr UvraEntry kEditHilight{Fn<CEditObject, &CEditObject::MemberHilight>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditGetHasIndexTable{Fn<CEditObject, &CEditObject::MemberGetHasIndexTable>,
                             &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kEditGetNextTabStopDistance{Fn<CEditObject, &CEditObject::MemberGetNextTabStopDistance>,
                             &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditXovCopySummarizeContents{Fn<CEditObject, &CEditObject::MemberXovCopySummarizeContents>,
                                                  &kMin0, &kOptional<1>, kTypesAny};
constexpr UvraEntry kEditXovInsertSummarizeContents{Fn<CEditObject, &CEditObject::MemberXovInsertSummarizeContents>,
                                                    &kMin1, &kOneArg, kTypesLong};
constexpr UvraEntry kEditXovClearRubyFlag{Fn<CEditObject, &CEditObject::MemberXovClearRubyFlag>,
                             &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditXovRelativeLineToAbsoluteLine{Fn<CEditObject, &CEditObject::MemberXovRelativeLineToAbsoluteLine>,
                             &kMin0, &kOptional<2>, kTypesLong};
constexpr UvraEntry kEditXovGetPosition{Fn<CEditObject, &CEditObject::MemberXovGetPosition>,
                             &kMin0, &kOptional<4>, kTypesAny};
constexpr UvraEntry kEditRankCollapse{Fn<CEditObject, &CEditObject::MemberRankCollapse>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditRankExpand{Fn<CEditObject, &CEditObject::MemberRankExpand>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEditIsExecutable{Fn<CEditObject, &CEditObject::MemberIsExecutable>, &kMin1, &kOneArg, kTypesLong};
constexpr UvraEntry kEditKeisenMake{Fn<CEditObject, &CEditObject::MemberGetKeisenMake>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kEditKeisenModify{Fn<CEditObject, &CEditObject::MemberGetKeisenModify>, &kMin0, &kNoParams,
                                      kTypesObject};
constexpr UvraEntry kEditKeisenMakeExist{Fn<CEditObject, &CEditObject::MemberGetKeisenMakeExist>, &kMin0, &kNoParams,
                                         kTypesBool};
constexpr UvraEntry kEditKeisenModifyExist{Fn<CEditObject, &CEditObject::MemberGetKeisenModifyExist>, &kMin0,
                                           &kNoParams, kTypesBool};
// A method beside the KeisenMake property. The property takes no arguments, while this one accepts
// one and its KeisenModify counterpart two.
constexpr UvraEntry kEditCreateKeisenMake{Fn<CEditObject, &CEditObject::MemberCreateKeisenMake>, &kMin0,
                                          &kOptional<1>, kTypesObject};
constexpr UvraEntry kEditCreateKeisenModify{Fn<CEditObject, &CEditObject::MemberCreateKeisenModify>, &kMin0,
                                            &kOptional<2>, kTypesObject};
constexpr UvraEntry kEditStuffLine{Fn<CEditObject, &CEditObject::MemberStuffLine>, &kMin0, &kOptional<1>, kTypesBool};

// The table calculation of the Edit object.
constexpr UvraEntry kEditSetCalculate{Fn<CEditObject, &CEditObject::MemberSetCalculate>,
                             &kMin0, &kOptional<11>, kTypesAny};
// The row CalculateMode has no method flag although up to eight arguments are accepted, so it is a
// property read with arguments.
constexpr UvraEntry kEditGetCalculateMode{Fn<CEditObject, &CEditObject::MemberGetCalculateMode>,
                             &kMin0, &kOptional<8>, kTypesAny};
constexpr UvraEntry kEditReCalculate{Fn<CEditObject, &CEditObject::MemberReCalculate>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditDeleteReCalculate{Fn<CEditObject, &CEditObject::MemberDeleteReCalculate>,
                             &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditReCalculateNumber{Fn<CEditObject, &CEditObject::MemberReCalculateNumber>,
                             &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditSetCalculateFileName{Fn<CEditObject, &CEditObject::MemberSetCalculateFileName>,
                             &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kEditCalculatePointing{Fn<CEditObject, &CEditObject::MemberCalculatePointing>,
                             &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kEditCalculatePointingBack{Fn<CEditObject, &CEditObject::MemberCalculatePointingBack>,
                             &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditCalculate{Fn<CEditObject, &CEditObject::MemberCalculate>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditReadCalculateExpression{Fn<CEditObject, &CEditObject::MemberReadCalculateExpression>,
                             &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kEditWriteCalculateExpression{Fn<CEditObject, &CEditObject::MemberWriteCalculateExpression>,
                             &kMin0, &kOptional<1>, kTypesAny};

constexpr UvraEntry kEditXovReplacePaste{Fn<CEditObject, &CEditObject::MemberXovReplacePaste>,
                             &kMin0, &kNoParams, kTypesLong};

// The position of a row matters: the note near the end ties it to dispatch numbers, and for that
// reason IsExecutable was not placed beside related members. Do not sort this table or insert into
// the middle without checking the numbers.
constexpr Row kEditRows[] = {
    {u"InsertNumbering", &kEditInsertNumbering, nullptr, M},
    {u"InsertFootnote", &kEditInsertFootnote, nullptr, M},
    {u"InsertLeader", &kEditInsertLeader, nullptr, M},
    {u"InsertVariableSpace", &kEditInsertVariableSpace, nullptr, M},
    {u"InsertColumns", &kEditInsertColumns, nullptr, M},
    {u"InsertColumnBreak", &kEditInsertColumnBreak, nullptr, M},
    {u"InsertIndexTable", &kEditInsertIndexTable, nullptr, M},
    {u"DeleteIndexTable", &kEditDeleteIndexTable, nullptr, M},
    {u"InsertTableOfContents", &kEditInsertTableOfContents, nullptr, M},
    {u"DeleteTableOfContents", &kEditDeleteTableOfContents, nullptr, M},
    {u"HasContents", &kEditGetHasContents},
    {u"InsertReferNumbering", &kEditInsertReferNumbering, nullptr, M},
    {u"InsertReferPage", &kEditInsertReferPage, nullptr, M},
    {u"ChangeCharacterField", &kEditChangeCharacterField, nullptr, M},
    {u"ChangeNumeralField", &kEditChangeNumeralField, nullptr, M},
    {u"ChangeDateField", &kEditChangeDateField, nullptr, M},
    {u"ChangeTimeField", &kEditChangeTimeField, nullptr, M},
    {u"ChangeDocumentInfoField", &kEditChangeDocumentInfoField, nullptr, M},
    {u"ChangePageNumberField", &kEditChangePageNumberField, nullptr, M},
    {u"CancelEvenlySpacing", &kEditCancelEvenlySpacing, nullptr, M},
    {u"CancelRuby", &kEditCancelRuby, nullptr, M},
    {u"CancelField", &kEditCancelField, nullptr, M},
    {u"CancelIndexEntry", &kEditCancelIndexEntry, nullptr, M},
    {u"InsertMemoField", &kEditInsertMemoField, nullptr, M},
    {u"InsertDateField", &kEditInsertDateField, nullptr, M},
    {u"InsertTimeField", &kEditInsertTimeField, nullptr, M},
    {u"InsertDocumentInfoField", &kEditInsertDocumentInfoField, nullptr, M},
    {u"InsertPageNumberField", &kEditInsertPageNumberField, nullptr, M},
    {u"GetColumns", &kEditGetColumns},
    {u"OverlayChange", &kEditOverlayChange, nullptr, M},
    {u"InsertDocumentButton", &kEditInsertDocumentButton, nullptr, M},
    {u"InsertHyperlink", &kEditInsertHyperlink, nullptr, M},
    {u"CancelHyperlink", &kEditCancelHyperlink, nullptr, M},
    {u"Insert", &kEditInsert, nullptr, M},
    {u"InsertTab", &kEditInsertTab, nullptr, M},
    {u"InsertReturn", &kEditInsertReturn, nullptr, M},
    {u"xovInsertReturn", &kEditXovInsertReturn, nullptr, M},
    {u"InsertPageBreak", &kEditInsertPageBreak, nullptr, M},
    {u"BackSpace", &kEditBackSpace, nullptr, M},
    {u"Delete", &kEditDelete, nullptr, M},
    {u"DeleteLeft", &kEditDeleteLeft, nullptr, M},
    {u"DeleteRight", &kEditDeleteRight, nullptr, M},
    {u"DeleteLine", &kEditDeleteLine, nullptr, M},
    {u"InsertLine", &kEditInsertLine, nullptr, M},
    {u"Undelete", &kEditUndelete, nullptr, M},
    {u"ReleasePageBreak", &kEditReleasePageBreak, nullptr, M},
    {u"InsertSymbol", &kEditInsertSymbol, nullptr, M},
    {u"V7InsertSymbol", &kEditV7InsertSymbol, nullptr, M},
    {u"ClearField", &kEditClearField, nullptr, M},
    {u"LineSpacingPlus", &kEditStep0, nullptr, M},
    {u"LineSpacingMinus", &kEditStep1, nullptr, M},
    {u"IndentPlus", &kEditStep2, nullptr, M},
    {u"IndentMinus", &kEditStep3, nullptr, M},
    {u"IndentJumpRight", &kEditStep4, nullptr, M},
    {u"IndentJumpLeft", &kEditStep5, nullptr, M},
    {u"KeisenMake", &kEditKeisenMake},
    {u"KeisenModify", &kEditKeisenModify},
    {u"CreateKeisenModify", &kEditCreateKeisenModify, nullptr, M},
    {u"CreateFieldManager", &kEditCreateManager<CRectUnit::kField>, nullptr, M},
    {u"CreateVariableSpaceManager", &kEditCreateManager<CRectUnit::kVariableSpace>, nullptr, M},
    {u"CreateEvenlySpacingManager", &kEditCreateManager<CRectUnit::kEvenlySpacing>, nullptr, M},
    {u"SetCalculate", &kEditSetCalculate, nullptr, M},
    {u"CalculateMode", &kEditGetCalculateMode},
    {u"ReCalculate", &kEditReCalculate, nullptr, M},
    {u"DeleteReCalculate", &kEditDeleteReCalculate, nullptr, M},
    {u"ReCalculateNumber", &kEditReCalculateNumber, nullptr, M},
    {u"SetCalculateFileName", &kEditSetCalculateFileName, nullptr, M},
    {u"CalculatePointing", &kEditCalculatePointing, nullptr, M},
    {u"CalculatePointingBack", &kEditCalculatePointingBack, nullptr, M},
    {u"Calculate", &kEditCalculate, nullptr, M},
    {u"ReadCalculateExpression", &kEditReadCalculateExpression, nullptr, M},
    {u"WriteCalculateExpression", &kEditWriteCalculateExpression, nullptr, M},
    {u"InsertComment", &kEditInsertComment, nullptr, M},
    {u"DeleteComment", &kEditDeleteComment, nullptr, M},
    {u"AcceptCorrection", &kEditAcceptCorrection, nullptr, M},
    {u"CancelCorrection", &kEditCancelCorrection, nullptr, M},
    {u"CorrectionInsert", &kEditCorrectionInsert, nullptr, M},
    {u"Paste", &kEditPaste, nullptr, M},
    {u"xovClipDataCheck", &kEditXovClipDataCheck, nullptr, M},
    {u"PasteText", &kEditPasteText, nullptr, M},
    {u"PasteFrame", &kEditPasteFrame, nullptr, M},
    {u"PasteSpecial", &kEditPasteSpecial, nullptr, M},
    {u"PasteObject", &kEditPasteObject, nullptr, M},
    {u"InsertAlbumLeaf", &kEditInsertAlbumLeaf, nullptr, M},
    {u"xovReplacePaste", &kEditXovReplacePaste, nullptr, M},
    {u"xovClearClipBoard", &kEditXovClearClipBoard, nullptr, M},
    {u"InsertFile", &kEditInsertFile, nullptr, M},
    {u"xovCopySummarizeContents", &kEditXovCopySummarizeContents, nullptr, M},
    {u"xovInsertSummarizeContents", &kEditXovInsertSummarizeContents, nullptr, M},
    {u"SelectAll", &kEditSelectAll, nullptr, M},
    {u"Hilight", &kEditHilight, nullptr, M},
    {u"HasIndexTable", &kEditGetHasIndexTable},
    {u"NextTabStopDistance", &kEditGetNextTabStopDistance},
    {u"PointReferNumbering", &kEditPoint<CEditRefer::kNumbering>, nullptr, M},
    {u"PointReferPage", &kEditPoint<CEditRefer::kPage>, nullptr, M},
    {u"PointForVariableSpace", &kEditPoint<CEditRefer::kVariableSpace>, nullptr, M},
    {u"SaveIndexEntry", &kEditSaveIndexEntry, nullptr, M},
    {u"RankCollapse", &kEditRankCollapse, nullptr, M},
    {u"RankExpand", &kEditRankExpand, nullptr, M},
    {u"xovClearRubyFlag", &kEditXovClearRubyFlag, nullptr, M},
    {u"xovRelativeLineToAbsoluteLine", &kEditXovRelativeLineToAbsoluteLine, nullptr, M},
    {u"xovGetPosition", &kEditXovGetPosition, nullptr, M},
    // No dispatch number is known for it: it comes last.
    {u"IsExecutable", &kEditIsExecutable, nullptr, M},
    {u"StuffLine", &kEditStuffLine, nullptr, M},
    {u"KeisenMakeExist", &kEditKeisenMakeExist},
    {u"KeisenModifyExist", &kEditKeisenModifyExist},
    {u"CreateKeisenMake", &kEditCreateKeisenMake, nullptr, M},
};
constexpr IID kEditIid{0xDCEADE62, 0x2C9A, 0x4EAB, {0x98, 0x92, 0x71, 0xAB, 0x88, 0x00, 0x85, 0x85}};

// Many caret moves share kMove, where the first template argument picks the move and does not
// follow the order of the rows: Up is 0, JumpStart 4, StartOfLine 11. The four pane jumps count
// from 0 to 3, while next and previous pane use steps of 1 and -1. xovOnSelectRange has a setter
// only, so it can be written but not read; OutOfDocument and LineKind are the reverse.
constexpr Row kCursorRows[] = {
    {u"FreeMode", &cursor_members::kGetFreeMode, &cursor_members::kPutFreeMode},
    {u"Shape", &cursor_members::kGetShape, &cursor_members::kPutShape},
    {u"Type", &cursor_members::kGetType, &cursor_members::kPutType},
    {u"Visible", &cursor_members::kGetVisible, &cursor_members::kPutVisible},
    {u"StopLineEdge", &cursor_members::kGetStopLineEdge, &cursor_members::kPutStopLineEdge},
    {u"Page", &cursor_members::kGetPage, &cursor_members::kPutPage},
    {u"Row", &cursor_members::kGetRow, &cursor_members::kPutRow},
    {u"Column", &cursor_members::kGetColumn, &cursor_members::kPutColumn},
    {u"StandardColumn", &cursor_members::kGetStandardColumn, &cursor_members::kPutStandardColumn},
    {u"OutOfDocument", &cursor_members::kGetOutOfDocument},
    {u"OnSelectRange", &cursor_members::kGetOnSelectRange, &cursor_members::kPutOnSelectRange},
    {u"LineKind", &cursor_members::kGetLineKind},
    {u"KeisenLinePosition", &cursor_members::kGetKeisenLinePosition, &cursor_members::kPutKeisenLinePosition},
    {u"KeisenColumnPosition", &cursor_members::kGetKeisenColumnPosition, &cursor_members::kPutKeisenColumnPosition},
    {u"KeisenLineUnit", &cursor_members::kGetKeisenLineUnit, &cursor_members::kPutKeisenLineUnit},
    {u"KeisenColumnUnit", &cursor_members::kGetKeisenColumnUnit, &cursor_members::kPutKeisenColumnUnit},
    {u"GetCharacter", &cursor_members::kGetCharacter, nullptr, M},
    {u"GetCharacterType", &cursor_members::kGetCharacterType, nullptr, M},
    {u"GetCharacterInformation", &cursor_members::kGetCharacterInformation, nullptr, M},
    {u"GetParagraphInformation", &cursor_members::kGetParagraphInformation, nullptr, M},
    {u"Up", &cursor_members::kMove<0, true>, nullptr, M},
    {u"Down", &cursor_members::kMove<1, true>, nullptr, M},
    {u"Left", &cursor_members::kMove<2, true>, nullptr, M},
    {u"Right", &cursor_members::kMove<3, true>, nullptr, M},
    {u"DownCell", &cursor_members::kMove<6, true>, nullptr, M},
    {u"LeftCell", &cursor_members::kMove<7, true>, nullptr, M},
    {u"RightCell", &cursor_members::kMove<8, true>, nullptr, M},
    {u"JumpUpperPane", &cursor_members::kJumpPane<0>, nullptr, M},
    {u"JumpLowerPane", &cursor_members::kJumpPane<1>, nullptr, M},
    {u"JumpLeftPane", &cursor_members::kJumpPane<2>, nullptr, M},
    {u"JumpRightPane", &cursor_members::kJumpPane<3>, nullptr, M},
    {u"JumpNextPane", &cursor_members::kStepPane<1>, nullptr, M},
    {u"JumpPrevPane", &cursor_members::kStepPane<-1>, nullptr, M},
    {u"StartOfLine", &cursor_members::kMove<11, false>, nullptr, M},
    {u"CenterOfLine", &cursor_members::kMove<12, false>, nullptr, M},
    {u"BottomOfLine", &cursor_members::kMove<9, false>, nullptr, M},
    {u"EndOfLine", &cursor_members::kMove<10, false>, nullptr, M},
    {u"StartOfNextLine", &cursor_members::kMove<18, true>, nullptr, M},
    {u"StartOfSentence", &cursor_members::kMove<15, true>, nullptr, M},
    {u"EndOfSentence", &cursor_members::kMove<16, true>, nullptr, M},
    {u"EndOfField", &cursor_members::kMove<26, false>, nullptr, M},
    {u"StartOfField", &cursor_members::kMove<25, false>, nullptr, M},
    {u"StartOfCorrection", &cursor_members::kMove<41, false>, nullptr, M},
    {u"JumpField", &cursor_members::kJumpField, nullptr, M},
    {u"JumpNumbering", &cursor_members::kJumpElement<AccessorKind::kNumbering>, nullptr, M},
    {u"JumpReferNumbering", &cursor_members::kJumpElement<AccessorKind::kNumberingReference>, nullptr, M},
    {u"JumpReferPage", &cursor_members::kJumpElement<AccessorKind::kPageReference>, nullptr, M},
    {u"JumpFootnote", &cursor_members::kJumpElement<AccessorKind::kFootnote>, nullptr, M},
    {u"Jump", &cursor_members::kJump, nullptr, M},
    {u"xovJump", &cursor_members::kXovJump, nullptr, M},
    {u"JumpText", &cursor_members::kJumpText, nullptr, M},
    {u"GetText", &cursor_members::kGetText, nullptr, M},
    {u"JumpBack", &cursor_members::kJumpBack, nullptr, M},
    {u"SaveJumpBack", &cursor_members::kSaveJumpBack, nullptr, M},
    {u"JumpPoint", &cursor_members::kJumpPoint, nullptr, M},
    {u"Mark", &cursor_members::kMark, nullptr, M},
    {u"GetMark", &cursor_members::kGetMark, nullptr, M},
    {u"CancelMark", &cursor_members::kCancelMark, nullptr, M},
    {u"JumpMark", &cursor_members::kJumpMark, nullptr, M},
    {u"GetMarkCount", &cursor_members::kGetMarkCount, nullptr, M},
    {u"GetMarkComment", &cursor_members::kGetMarkComment, nullptr, M},
    {u"GetMarkText", &cursor_members::kGetMarkText, nullptr, M},
    {u"GetMarkList", &cursor_members::kGetMarkList, nullptr, M},
    {u"JumpParagraph", &cursor_members::kJumpParagraph, nullptr, M},
    {u"StartOfParagraph", &cursor_members::kMove<14, false>, nullptr, M},
    {u"EndOfParagraph", &cursor_members::kEndOfParagraph, nullptr, M},
    {u"NextParagraph", &cursor_members::kMove<21, true>, nullptr, M},
    {u"PrevParagraph", &cursor_members::kMove<22, true>, nullptr, M},
    {u"JumpStart", &cursor_members::kMove<4, false>, nullptr, M},
    {u"JumpEnd", &cursor_members::kMove<5, false>, nullptr, M},
    {u"LeftColumns", &cursor_members::kSideColumns<true>, nullptr, M},
    {u"RightColumns", &cursor_members::kSideColumns<false>, nullptr, M},
    {u"NextColumns", &cursor_members::kColumnBlock<true>, nullptr, M},
    {u"PrevColumns", &cursor_members::kColumnBlock<false>, nullptr, M},
    {u"PrevWord", &cursor_members::kMove<24, true>, nullptr, M},
    {u"NextWord", &cursor_members::kMove<23, true>, nullptr, M},
    {u"NextLetter", &cursor_members::kMove<31, true>, nullptr, M},
    {u"NextCharacter", &cursor_members::kMove<39, true>, nullptr, M},
    {u"PrevLetter", &cursor_members::kMove<32, true>, nullptr, M},
    {u"PrevCharacter", &cursor_members::kMove<40, true>, nullptr, M},
    {u"NextPage", &cursor_members::kMove<19, false>, nullptr, M},
    {u"PrevPage", &cursor_members::kMove<20, false>, nullptr, M},
    {u"PointFix", &cursor_members::kPointFix, nullptr, M},
    {u"RightKeisen", &cursor_members::kMove<29, true>, nullptr, M},
    {u"LeftKeisen", &cursor_members::kMove<30, true>, nullptr, M},
    {u"Appear", &cursor_members::kAppear, nullptr, M},
    {u"AsSelectRange", &cursor_members::kGetAsSelectRange},
    {u"ScreenCordinate", &cursor_members::kScreenCordinate, nullptr, M},
    {u"DisableStage", &cursor_members::kGetDisableStage, &cursor_members::kPutDisableStage},
    {u"GetPosition", &cursor_members::kGetPosition, nullptr, M},
    {u"JumpPosition", &cursor_members::kJumpPosition, nullptr, M},
    {u"xovOnSelectRange", nullptr, &cursor_members::kPutXovOnSelectRange},
    {u"xovV6Mode", &cursor_members::kGetV6Mode, &cursor_members::kPutV6Mode},
    {u"xovDisableJumpBack", &cursor_members::kGetDisableJumpBack, &cursor_members::kPutDisableJumpBack},
    {u"xovV6Jump", &cursor_members::kXovV6Jump, nullptr, M},
    {u"CancelSelectRange", &cursor_members::kCancelSelectRange, nullptr, M},
    {u"xovStartOfRange", &cursor_members::kRangeEnd<false>, nullptr, M},
    {u"xovEndOfRange", &cursor_members::kRangeEnd<true>, nullptr, M},
    {u"xovEdgeCaret", &cursor_members::kGetEdgeCaret},
    {u"xovCallByMacro", &cursor_members::kGetCallByMacro, &cursor_members::kPutCallByMacro},
    {u"xovNextRow", &cursor_members::kGetNextRow},
    {u"xovNextRowPage", &cursor_members::kGetNextRowPage},
};
constexpr IID kCursorIid{0x91220764, 0xEC94, 0x4B48, {0x96, 0x01, 0xCE, 0xFE, 0xF8, 0x80, 0xD4, 0x84}};



const UvraClassInfo& CurrentCharacterClassInfo() {
  return children::ClassTable<kCurrentCharacterRows, kCurrentCharacterIid>::info;
}
const UvraClassInfo& CurrentParagraphClassInfo() {
  return children::ClassTable<kCurrentParagraphRows, kCurrentParagraphIid>::info;
}

// The class information from this group of functions is handed to the constructors in
// MakeDocumentChild. The classes made there without it take only the control, and for the style
// formats a kind.
const UvraClassInfo& ProofreadClassInfo() { return children::ClassTable<kProofreadRows, kProofreadIid>::info; }

const UvraClassInfo& EditClassInfo() { return children::ClassTable<kEditRows, kEditIid>::info; }
const UvraClassInfo& CursorClassInfo() { return children::ClassTable<kCursorRows, kCursorIid>::info; }

// Returns the new object under its base type. Nothing is kept here, so the caller takes over the
// first reference and has to release it.
template <class T, class... A>
CAutomationTarget* Make(A&&... a) {
  return new T(std::forward<A>(a)...);
}

}  // namespace

// Tells whether the engine part that a child works on is there, without creating the child.
// MakeDocumentChild does not repeat this test, so it belongs before the creation.
bool DocumentChildOwnerExists(DocumentChild kind, CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  switch (kind) {
    case DocumentChild::kEdit:
    case DocumentChild::kRanges:
    case DocumentChild::kEditSetup:
      return edit != nullptr;
    case DocumentChild::kCursor:
      // The cursor depends on the caret and not on the edit engine, so edit is not looked at for
      // this kind.
      return control.GetEditCaret() != nullptr;
    case DocumentChild::kFrameSetup:
    case DocumentChild::kFrameSelections:
    case DocumentChild::kLayoutBoxes:
    case DocumentChild::kOleObjects:
    case DocumentChild::kMergeFields:
      // The engine is tested first because the frame controller is reached through it; without an
      // engine the answer is false and nothing is dereferenced.
      return edit && edit->GetFrameController();
    default:
      // Kinds that are not listed need no engine part to exist beforehand. The answer is also true
      // for kinds such as kSGML, for which MakeDocumentChild returns null, so true here does not
      // promise an object.
      return true;
  }
}

// Creates a new object at every call and keeps none. Calling it twice for one kind gives two
// independent objects, which for kProofread would mean two sessions competing for the same
// control, so the result should be kept and reused.
CAutomationTarget* MakeDocumentChild(DocumentChild kind, CVantorControl& control) {
  using K = DocumentChild;
  // All kinds are named and there is no default label, so a compiler that warns about unhandled
  // enumerators points here when a new kind is added.
  switch (kind) {
    case K::kNumberingFormats:
      return Make<CNumberingFormats>(control);
    case K::kPageReferFormat:
      return Make<CPageReferFormat>(control);
    case K::kFootnoteFormat:
      return Make<CFootnoteFormat>(control);
    case K::kCurrentCharacter:
      return Make<CCurrentCharacterObject>(CurrentCharacterClassInfo(), control);
    case K::kCurrentParagraph:
      return Make<CCurrentParagraphObject>(CurrentParagraphClassInfo(), control);
    case K::kIndexEntries:
      return Make<CIndexEntries>(control);
    case K::kContentEntries:
      return Make<CContentEntries>(control);
    case K::kMergeFieldRecords:
      return Make<CMergeFieldRecords>(control);
    case K::kPresent:
      return new CPresent(control);
    case K::kStyleFormats:
      // Style formats and rank formats are the same class, told apart only by the kind passed as
      // second argument.
      return Make<CStyleFormats>(control, CStyleFormats::kKindDocument);
    case K::kRankFormats:
      return Make<CStyleFormats>(control, CStyleFormats::kKindRank);
    case K::kKeisenCellContents:
      return Make<CKeisenCellContents>(control);
    case K::kSearchResult:
      return Make<CSrhResult>(control);
    case K::kPageSetup:
      return Make<CPageSetup>(control);
    case K::kPasteSetup:
      return Make<CPasteSetup>(control);
    case K::kPageStyles:
      return Make<CPageStyles>(control);
    case K::kReferPoint:
      return Make<CEditRefer>(control);
    case K::kProofread:
      return Make<CProofreadSession>(ProofreadClassInfo(), control);
    case K::kIndentSetup:
      return Make<CIndentSetup>(control);
    case K::kTabSetup:
      return Make<CTabSetup>(control);
    case K::kAutoLayoutAreas:
      return Make<CAlAreas>(control);
    case K::kSummarizerInterface:
      return Make<CSummarizerInterface>(control);
    case K::kPageDecoSetup:
      return Make<CPageDecoMan>(control);
    case K::kCorrectionSetup: {
      // Kept under its own type because ReadUserSettings is not part of the base type that Make
      // returns. Settings are read right after construction, so the object already holds the
      // user's values when a macro first sees it, with defaults where a setting is missing.
      auto* setup = new CCorrectionSetup(control);
      setup->ReadUserSettings();
      return setup;
    }
    case K::kEdit:
      return Make<CEditObject>(EditClassInfo(), control);
    case K::kCursor:
      return Make<CCursorObject>(CursorClassInfo(), control);
    case K::kRanges:
      return Make<CRangesObject>(control);
    case K::kEditSetup:
      return Make<CEditSetupObject>(control);
    case K::kFrameSetup:
      return Make<CFrameSetupObject>(control);
    case K::kFrameSelections:
      return Make<CFrameSelectionsObject>(control);
    case K::kLayoutBoxes:
      return Make<CLayoutBoxesObject>(control);
    case K::kOleObjects:
      return Make<COleFramesObject>(control);
    case K::kMergeFields:
      return Make<CMergeFieldsObject>(control);
    // The SGML object keeps itself only once the SGML library attaches; the
    // document macros are the hosted object the document's member hands out.
    case K::kSGML:
    case K::kDocumentMacros:
    case K::kCount:
      break;
  }
  // Reached by the kinds that have no object made here and by any value outside the enumeration,
  // so the caller has to be ready for null.
  return nullptr;
}

}  // namespace mavo::ovmavo
