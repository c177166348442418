// The drawing's objects by name. (Named .cc so the per-folder source globs
// leave it to the chart module.)

#include "platform/chart/drawing_objects.h"

#include <array>
#include <new>

#include "platform/chart/chart_clipboard.h"
#include "platform/chart/member_set_object.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerBool;
using docutil::AnswerLong;
using docutil::ArgLong;
using docutil::ArgValue;
using docutil::MemberName;

// What an object raises once its figure or stop is gone.
constexpr HRESULT kGone = E_UNEXPECTED;
// What the Set* members raise while a selected figure is locked.
constexpr HRESULT kRefusedWhileLocked = E_ACCESSDENIED;

// Ids start at 1 because 0 is the default member. They must stay in step with kMembers, where the
// entry for id n stands at index n - 1: kArrowStyle is 1 and its name is at index 0. Each id is
// also a bit number in the 64-bit sets of MembersOf, so 63 is the highest that fits; kLast is 58
// now.
enum Member : std::int32_t {
  kDefault = 0,
  kArrowStyle = 1, kBorder, kInterior, kEditSetup, kRange, kEnterEditMode, kGetEditMode, kAddFigure, kFigures,
  kCount, kItem, kKind, kShape, kSelected, kLocked, kBehindText, kClearSelect, kSetArrowStyle, kSetBorder,
  kSetInterior, kBringToFront, kSendToBack, kBringInFrontOfText, kSendBehindText, kDelete, kHeadStyle, kArrowSide,
  kHeadLength, kHeadAngle1, kHeadAngle2, kHeadSide, kLineStyle, kWeight, kColor, kInteriorType, kDisplayFrame,
  kArcFillMode, kFillStyle, kPattern, kGradation, kPatternStyle, kBackgroundColor, kTransparent, kBorderColor,
  kCenterColor, kCenterX, kCenterY, kGradationType, kSlantAngle, kTransitionColors, kAdd, kPosition,
  kSelectMethod, kRoundCorners, kCircleShape, kEllipseShape, kCut, kCopy, kLast = kCopy,
};
// The array's size comes from kLast, so one name too many fails to compile, while one too few
// compiles and leaves an empty entry at the end. A new member goes at the same place in the enum
// and here.
constexpr std::array<MemberName, kLast> kMembers{{
    {u"ArrowStyle", 0}, {u"Border", 0}, {u"Interior", 0}, {u"EditSetup", 0}, {u"Range", 0},
    {u"EnterEditMode", 1}, {u"GetEditMode", 1}, {u"AddFigure", 1}, {u"Figures", 0}, {u"Count", 0},
    {u"Item", 1}, {u"Kind", 0}, {u"Shape", 0}, {u"Selected", 0}, {u"Locked", 0}, {u"BehindText", 0},
    {u"ClearSelect", 1}, {u"SetArrowStyle", 1}, {u"SetBorder", 1}, {u"SetInterior", 1}, {u"BringToFront", 1},
    {u"SendToBack", 1}, {u"BringInFrontOfText", 1}, {u"SendBehindText", 1}, {u"Delete", 1},
    {u"HeadStyle", 0}, {u"ArrowSide", 0}, {u"HeadLength", 0}, {u"HeadAngle1", 0}, {u"HeadAngle2", 0},
    {u"HeadSide", 0}, {u"LineStyle", 0}, {u"Weight", 0}, {u"Color", 0}, {u"InteriorType", 0},
    {u"DisplayFrame", 0}, {u"ArcFillMode", 0}, {u"FillStyle", 0}, {u"Pattern", 0}, {u"Gradation", 0},
    {u"PatternStyle", 0}, {u"BackgroundColor", 0}, {u"Transparent", 0}, {u"BorderColor", 0},
    {u"CenterColor", 0}, {u"CenterX", 0}, {u"CenterY", 0}, {u"GradationType", 0}, {u"SlantAngle", 0},
    {u"TransitionColors", 0}, {u"Add", 1}, {u"Position", 0}, {u"SelectMethod", 0}, {u"RoundCorners", 0},
    {u"CircleShape", 0}, {u"EllipseShape", 0}, {u"Cut", 1}, {u"Copy", 1},
}};

// Builds a set with one bit for each id: kCount is 10 and kItem is 11, so Set(kCount, kItem) is
// 0x400 | 0x800 = 0xC00. At least one id is needed, as folding | over nothing does not compile.
template <typename... M>
constexpr std::uint64_t Set(M... members) {
  return ((std::uint64_t{1} << members) | ...);
}

// What a DrawingObject stands for. It decides which members the object answers to and, where kinds
// share a member such as Count, Color or Delete, which value or action is meant.
enum class Kind { kDrawing, kFigures, kFigure, kRange, kArrow, kBorder, kInterior, kPattern, kGradation, kStops, kStop, kEditSetup };

// The gate for each call: InvokeMember refuses an id whose bit is not set here, even if Get or Put
// has a branch for it. A new member therefore needs its bit under every kind that offers it.
std::uint64_t MembersOf(Kind kind) {
  switch (kind) {
    case Kind::kDrawing:
      return Set(kArrowStyle, kBorder, kInterior, kEditSetup, kRange, kEnterEditMode, kGetEditMode, kAddFigure, kFigures);
    case Kind::kFigures: return Set(kCount, kItem);
    case Kind::kFigure:
      return Set(kKind, kShape, kSelected, kLocked, kBehindText, kArrowStyle, kBorder, kInterior);
    case Kind::kRange:
      return Set(kCount, kBorder, kClearSelect, kSetArrowStyle, kSetBorder, kSetInterior, kBringToFront, kSendToBack,
                 kBringInFrontOfText, kSendBehindText, kDelete, kCut, kCopy);
    case Kind::kArrow: return Set(kHeadStyle, kArrowSide, kHeadLength, kHeadAngle1, kHeadAngle2, kHeadSide);
    case Kind::kBorder: return Set(kLineStyle, kWeight, kColor);
    case Kind::kInterior: return Set(kInteriorType, kDisplayFrame, kArcFillMode, kFillStyle, kPattern, kGradation);
    case Kind::kPattern: return Set(kPatternStyle, kColor, kBackgroundColor, kTransparent);
    case Kind::kGradation:
      return Set(kBorderColor, kCenterColor, kCenterX, kCenterY, kGradationType, kSlantAngle, kTransitionColors);
    case Kind::kStops: return Set(kCount, kItem, kAdd, kDelete);
    case Kind::kStop: return Set(kPosition, kColor);
    case Kind::kEditSetup: return Set(kSelectMethod, kRoundCorners, kCircleShape, kEllipseShape);
  }
  return 0;
}

// Whose attributes an attribute object shows: the defaults, the selection
// (its first figure read, every one written) or one figure.
enum class Owner { kDefaults, kSelection, kFigure };

// An address inside the model, kept as positions rather than pointers so that it outlasts growth
// of the vectors. The figure field counts only with Owner::kFigure, and stop only with
// Kind::kStop. A default Place is the drawing itself.
struct Place {
  Kind kind = Kind::kDrawing;
  Owner owner = Owner::kDefaults;
  std::size_t figure = 0;
  std::size_t stop = 0;
};


// The counterpart of AnswerLong and AnswerBool for the two attributes held as doubles, HeadLength
// and Weight.
void AnswerDouble(MacroValueRecord& result, double v) {
  MacroResetValue(result);
  result.tag = kTagDouble;
  result.payload.words[1] = 0;
  result.payload.f64 = v;
}

// One class serves every kind of object a script sees, told apart by place_. InvokeMember checks
// the member and passes it to Put or Get, which reach the attributes through Read and Write. No
// object holds a copy of the model, so a change made through one shows at once in the others on
// the same document.
class DrawingObject final : public MemberSetObject {
 public:
  DrawingObject(std::shared_ptr<DrawingDocument> drawing, Place place, ModuleLifetime& module)
      : MemberSetObject(kMembers, module), drawing_(std::move(drawing)), place_(place), module_(module) {}

  std::int32_t OffersCollection() override { return IsCollection() ? 1 : 0; }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    // Calling a collection without naming a member means Item. On the other kinds the id stays 0
    // and is refused by the next line.
    if (member == kDefault && IsCollection()) member = kItem;
    // Zero and negative ids are refused before the shift, because shifting by a negative count is
    // undefined. The shift binds tighter than &, so this tests the single bit of the member.
    if (member <= 0 || (MembersOf(place_.kind) >> member & 1) == 0) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (IsPut(flags)) {
      // An empty value (a setting never remembered) leaves the member as it is.
      if (MacroTypeOf(PutValue(args).tag) == kMacroEmpty) return;
      Put(member, args);
      // Reports a finished put once, however many figures it wrote, so Put and its helpers don't
      // report. Members that change the model by way of Get report for themselves.
      drawing_->Changed();
      return;
    }
    Get(member, args, result);
  }

  // The arrow, line or interior this object shows (for the Set* members).
  [[nodiscard]] const DrawingAttributes& Shown() { return Read(); }
  [[nodiscard]] Kind KindOf() const { return place_.kind; }

 private:
  // Private, so code outside the class can neither delete an object directly nor create one on the
  // stack; objects end through Release.
  ~DrawingObject() override = default;
  bool Has(std::int32_t member) const override { return (MembersOf(place_.kind) >> member & 1) != 0; }

  bool IsCollection() const { return place_.kind == Kind::kFigures || place_.kind == Kind::kStops; }
  DrawingModel& Model() { return drawing_->model; }

  // Looks the figure up anew on each call, since deletions may have shortened the list. An object
  // for index 2 raises kGone once only two figures are left. The position names a place in the
  // order, so after restacking it shows whichever figure stands there. Don't keep the reference
  // across a change to the list.
  DrawnFigure& Figure() {
    if (place_.figure >= Model().figures.size()) MacroRaise(kGone);
    return Model().figures[place_.figure];
  }
  // Figures are stored back to front, so this finds the rearmost selected one. It answers null
  // when nothing is selected, which Read and Write both rely on.
  DrawingAttributes* FirstSelected() {
    for (DrawnFigure& f : Model().figures) {
      if (f.selected) return &f.attributes;
    }
    return nullptr;
  }
  DrawingAttributes& Read() {
    switch (place_.owner) {
      case Owner::kDefaults: return Model().defaults;
      case Owner::kFigure: return Figure().attributes;
      case Owner::kSelection: {
        DrawingAttributes* first = FirstSelected();
        // With nothing selected, the selection's attributes are the defaults, so Range.Border can
        // still be read.
        return first ? *first : Model().defaults;
      }
    }
    return Model().defaults;
  }
  // Every set of attributes a put changes.
  template <typename Change>
  void Write(Change change) {
    // Without a selection to spread over, the change runs once, on the set Read finds. Otherwise
    // it runs once per selected figure, so the function passed in must give the same effect on
    // each run and must allow for figures whose stop lists differ in length.
    if (place_.owner != Owner::kSelection || !FirstSelected()) return change(Read());
    for (DrawnFigure& f : Model().figures) {
      if (f.selected) change(f.attributes);
    }
  }
  std::vector<DrawingStop>& Stops() { return Read().interior.gradation.stops; }
  DrawingStop& Stop() {
    std::vector<DrawingStop>& stops = Stops();
    // The stop list is found first, so a vanished figure raises inside Stops and a vanished stop
    // raises here. Index 1 in a list cut down to one stop counts as gone.
    if (place_.stop >= stops.size()) MacroRaise(kGone);
    return stops[place_.stop];
  }

  void Answer(MacroValueRecord& result, Place place) {
    MacroResetValue(result);
    IUvraObject* object = new (std::nothrow) DrawingObject(drawing_, place, module_);
    if (!object) MacroRaise(E_OUTOFMEMORY);
    object->ToValue(result);
    // Gives up the reference the new object came with, leaving the object to the value just
    // filled.
    object->Release();
  }
  // An attribute object of the same owner as this one (the drawing's are the defaults).
  void AnswerPart(MacroValueRecord& result, Kind kind) {
    // Copying the place carries the owner and figure index down a chain. From the figure at index
    // 1, Interior, Gradation and TransitionColors all keep Owner::kFigure and index 1, so a stop
    // added at the end lands in that figure.
    Place p = place_;
    p.kind = kind;
    if (place_.kind == Kind::kDrawing) p.owner = Owner::kDefaults;
    if (place_.kind == Kind::kRange) p.owner = Owner::kSelection;
    if (place_.kind == Kind::kFigure) p.owner = Owner::kFigure;
    Answer(result, p);
  }

  // The attributes of an object a script passed: one of this module's of the kind wanted.
  const DrawingAttributes& Given(MacroArgFrame& args, Kind kind) {
    const MacroValueRecord& value = ArgValue(args, 0);
    // The tag is checked before the payload is read as an object. The cast then gives null for
    // objects of other classes, so these raise the same type mismatch as an attribute object of
    // the wrong kind.
    auto* given = MacroTypeOf(value.tag) == kMacroObject ? dynamic_cast<DrawingObject*>(value.payload.object) : nullptr;
    if (!given || given->KindOf() != kind) MacroRaise(DISP_E_TYPEMISMATCH);
    // The answer is a reference into the live model, not a copy. Passing Range.Border to SetBorder
    // thus reads the first selected figure's border and gives it to the whole selection.
    return given->Shown();
  }

  // Handles method calls as well as property reads, so some branches change the model. Those must
  // call Changed themselves or answer through Changing.
  void Get(std::int32_t member, MacroArgFrame& args, MacroValueRecord& result) {
    DrawingModel& m = Model();
    switch (member) {
      case kArrowStyle: return AnswerPart(result, Kind::kArrow);
      case kBorder: return AnswerPart(result, Kind::kBorder);
      case kInterior: return AnswerPart(result, Kind::kInterior);
      case kPattern: return AnswerPart(result, Kind::kPattern);
      case kGradation: return AnswerPart(result, Kind::kGradation);
      case kTransitionColors: return AnswerPart(result, Kind::kStops);
      case kEditSetup: return Answer(result, Place{Kind::kEditSetup});
      case kRange: return Answer(result, Place{Kind::kRange, Owner::kSelection});
      case kFigures: return Answer(result, Place{Kind::kFigures});
      case kEnterEditMode: {
        const std::int32_t mode = ArgLong(args, 0, 0);
        // Accepts the whole range 0 to 10, not just the modes that draw. Mode 7 can be entered,
        // but AddFigure then raises because Draw answers false.
        if (mode < kEditNone || mode > kEditBoxSelection) MacroRaise(E_INVALIDARG);
        m.editMode = mode;
        drawing_->Changed();
        return AnswerBool(result, true);
      }
      case kGetEditMode: return AnswerLong(result, m.editMode);
      case kAddFigure:
        if (!m.Draw()) MacroRaise(E_UNEXPECTED);
        drawing_->Changed();
        // Answers the number of figures with the new one included; the new figure is the last in
        // the list.
        return AnswerLong(result, static_cast<std::int32_t>(m.figures.size()));
      case kCount:
        if (place_.kind == Kind::kFigures) return AnswerLong(result, static_cast<std::int32_t>(m.figures.size()));
        if (place_.kind == Kind::kStops) return AnswerLong(result, static_cast<std::int32_t>(Stops().size()));
        // The remaining kind with a Count is the range, which counts the selected figures.
        return AnswerLong(result, static_cast<std::int32_t>(m.SelectedCount()));
      case kItem: return Item(args, result);
      case kAdd: {
        DrawingStop stop{ArgLong(args, 0, 0), ArgLong(args, 1, 0)};
        // Appends to the end of the list without sorting by position. For a selection, every
        // selected figure gets the stop, whatever its list held before.
        Write([&](DrawingAttributes& a) { a.interior.gradation.stops.push_back(stop); });
        drawing_->Changed();
        return;
      }
      case kDelete: return Delete(args, result);
      // The selected figures onto the clipboard; a cut deletes them after.
      case kCopy: return AnswerLong(result, PutSelectedFiguresOnClipboard(m) == S_OK ? 1 : 0);
      case kCut:
        // The figures are deleted only once the clipboard has them. If that step fails, the cut
        // answers 0 and the drawing stays as it was.
        if (PutSelectedFiguresOnClipboard(m) != S_OK) return AnswerLong(result, 0);
        return Changing(result, m.DeleteSelected());
      // A locked selection makes this answer 0, whereas the Set* members below raise for the same
      // reason.
      case kClearSelect: return Changing(result, m.ClearSelect());
      case kSetArrowStyle:
        // Given runs before ApplyArrow, so an unsuitable argument raises a type mismatch even
        // while the selection is locked.
        if (!m.ApplyArrow(Given(args, Kind::kArrow).arrow)) MacroRaise(kRefusedWhileLocked);
        return Changing(result, true);
      case kSetBorder:
        if (!m.ApplyBorder(Given(args, Kind::kBorder).border)) MacroRaise(kRefusedWhileLocked);
        return Changing(result, true);
      case kSetInterior: {
        // Copied because Given's reference may point into one of the selected figures that
        // ApplyInterior is about to write, and an interior owns a list of stops.
        const DrawingInterior interior = Given(args, Kind::kInterior).interior;
        if (!m.ApplyInterior(interior)) MacroRaise(kRefusedWhileLocked);
        return Changing(result, true);
      }
      case kBringToFront: return Changing(result, m.BringToFront());
      case kSendToBack: return Changing(result, m.SendToBack());
      case kBringInFrontOfText: return Changing(result, m.SetBehindText(false));
      case kSendBehindText: return Changing(result, m.SetBehindText(true));
      case kKind: return AnswerLong(result, Figure().kind);
      case kShape: return AnswerLong(result, Figure().shape);
      case kSelected: return AnswerBool(result, Figure().selected);
      case kLocked: return AnswerBool(result, Figure().locked);
      case kBehindText: return AnswerBool(result, Figure().behindText);
      case kPosition: return AnswerLong(result, Stop().position);
      // Three kinds share this id. Stops and patterns are picked out by kind, which leaves the
      // border.
      case kColor:
        if (place_.kind == Kind::kStop) return AnswerLong(result, Stop().color);
        if (place_.kind == Kind::kPattern) return AnswerLong(result, Read().interior.pattern.color);
        return AnswerLong(result, Read().border.color);
      case kSelectMethod: return AnswerLong(result, m.editSetup.selectMethod);
      case kRoundCorners: return AnswerLong(result, m.editSetup.roundCorners);
      case kCircleShape: return AnswerLong(result, m.editSetup.circleShape);
      case kEllipseShape: return AnswerLong(result, m.editSetup.ellipseShape);
      default: return GetAttribute(member, result);
    }
  }

  // Needs no check of the kind, since InvokeMember has already refused members the object does not
  // offer. Color is the exception among the attributes: its meaning depends on the kind, so Get
  // answers it before coming here.
  void GetAttribute(std::int32_t member, MacroValueRecord& result) {
    const DrawingAttributes& a = Read();
    const DrawingInterior& i = a.interior;
    const DrawingGradation& g = i.gradation;
    switch (member) {
      case kHeadStyle: return AnswerLong(result, a.arrow.headStyle);
      case kArrowSide: return AnswerLong(result, a.arrow.arrowSide);
      case kHeadLength: return AnswerDouble(result, a.arrow.headLength);
      case kHeadAngle1: return AnswerLong(result, a.arrow.headAngle1);
      case kHeadAngle2: return AnswerLong(result, a.arrow.headAngle2);
      case kHeadSide: return AnswerLong(result, a.arrow.headSide);
      case kLineStyle: return AnswerLong(result, a.border.lineStyle);
      case kWeight: return AnswerDouble(result, a.border.weight);
      case kInteriorType: return AnswerLong(result, i.interiorType);
      case kDisplayFrame: return AnswerBool(result, i.displayFrame);
      case kArcFillMode: return AnswerLong(result, i.arcFillMode);
      case kFillStyle: return AnswerLong(result, i.fillStyle);
      case kPatternStyle: return AnswerLong(result, i.pattern.patternStyle);
      case kBackgroundColor: return AnswerLong(result, i.pattern.backgroundColor);
      case kTransparent: return AnswerBool(result, i.pattern.transparent);
      case kBorderColor: return AnswerLong(result, g.borderColor);
      case kCenterColor: return AnswerLong(result, g.centerColor);
      case kCenterX: return AnswerLong(result, g.centerX);
      case kCenterY: return AnswerLong(result, g.centerY);
      case kGradationType: return AnswerLong(result, g.gradationType);
      case kSlantAngle: return AnswerLong(result, g.slantAngle);
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  // A member that changes the drawing answers whether it did.
  void Changing(MacroValueRecord& result, bool done) {
    // A refused or empty action is not reported as a change; the script just gets 0.
    if (done) drawing_->Changed();
    AnswerLong(result, done ? 1 : 0);
  }

  // A figure's place is built fresh with its own index. A stop's place is copied from the
  // collection instead, so it keeps the owner and figure whose list it belongs to.
  void Item(MacroArgFrame& args, MacroValueRecord& result) {
    if (place_.kind == Kind::kFigures) {
      Place p{Kind::kFigure, Owner::kFigure};
      p.figure = Position(ArgLong(args, 0, 0), Model().figures.size());
      return Answer(result, p);
    }
    Place p = place_;
    p.kind = Kind::kStop;
    p.stop = Position(ArgLong(args, 0, 0), Stops().size());
    Answer(result, p);
  }

  void Delete(MacroArgFrame& args, MacroValueRecord& result) {
    if (place_.kind == Kind::kRange) return Changing(result, Model().DeleteSelected());
    const std::size_t at = Position(ArgLong(args, 0, 0), Stops().size());
    Write([&](DrawingAttributes& a) {
      std::vector<DrawingStop>& stops = a.interior.gradation.stops;
      // The index was taken against the list Read shows, but other selected figures may have
      // shorter ones. With lists of 3 and 1 stops, deleting index 2 shortens the first and leaves
      // the second alone.
      if (at < stops.size()) stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(at));
    });
    drawing_->Changed();
  }

  // Deals with the values that lie outside the shared attributes (figure flags, stops, edit setup)
  // and hands the rest to PutAttribute. Color goes either way: a stop's is set here, while a
  // pattern's or border's breaks out of the switch.
  void Put(std::int32_t member, MacroArgFrame& args) {
    DrawingModel& m = Model();
    switch (member) {
      case kSelected: Figure().selected = PutBool(args); return;
      case kLocked: Figure().locked = PutBool(args); return;
      case kBehindText: Figure().behindText = PutBool(args); return;
      case kPosition: Stop().position = PutLong(args); return;
      case kSelectMethod: m.editSetup.selectMethod = PutLong(args); return;
      case kRoundCorners: m.editSetup.roundCorners = PutLong(args); return;
      case kCircleShape: m.editSetup.circleShape = PutLong(args); return;
      case kEllipseShape: m.editSetup.ellipseShape = PutLong(args); return;
      case kColor:
        if (place_.kind == Kind::kStop) {
          Stop().color = PutLong(args);
          return;
        }
        break;
      default: break;
    }
    PutAttribute(member, args);
  }

  void PutAttribute(std::int32_t member, MacroArgFrame& args) {
    std::int32_t n = 0;
    double d = 0;
    bool b = false;
    // The value is converted once, before Write starts, so an argument that can't be converted
    // raises before any figure has changed. A weight of 0.5 for three selected figures is read
    // once and written three times. A new double or bool attribute must be added to these tests,
    // or it is read as a Long.
    if (member == kHeadLength || member == kWeight) {
      d = PutDouble(args);
    } else if (member == kDisplayFrame || member == kTransparent) {
      b = PutBool(args);
    } else {
      n = PutLong(args);
    }
    const Kind kind = place_.kind;
    Write([&](DrawingAttributes& a) {
      DrawingInterior& i = a.interior;
      DrawingGradation& g = i.gradation;
      switch (member) {
        case kHeadStyle: a.arrow.headStyle = n; break;
        case kArrowSide: a.arrow.arrowSide = n; break;
        case kHeadLength: a.arrow.headLength = d; break;
        case kHeadAngle1: a.arrow.headAngle1 = n; break;
        case kHeadAngle2: a.arrow.headAngle2 = n; break;
        case kHeadSide: a.arrow.headSide = n; break;
        case kLineStyle: a.border.lineStyle = n; break;
        case kWeight: a.border.weight = d; break;
        // The conditional yields a reference, so the assignment goes to the pattern's color or the
        // border's, depending on the object's kind.
        case kColor: (kind == Kind::kPattern ? i.pattern.color : a.border.color) = n; break;
        case kInteriorType: i.interiorType = n; break;
        case kDisplayFrame: i.displayFrame = b; break;
        case kArcFillMode: i.arcFillMode = n; break;
        case kFillStyle: i.fillStyle = n; break;
        case kPatternStyle: i.pattern.patternStyle = n; break;
        case kBackgroundColor: i.pattern.backgroundColor = n; break;
        case kTransparent: i.pattern.transparent = b; break;
        case kBorderColor: g.borderColor = n; break;
        case kCenterColor: g.centerColor = n; break;
        case kCenterX: g.centerX = n; break;
        case kCenterY: g.centerY = n; break;
        case kGradationType: g.gradationType = n; break;
        case kSlantAngle: g.slantAngle = n; break;
        // Members that can only be read, such as Count or Pattern, pass the check in InvokeMember
        // and end up here. The raise comes on the first run of the change, with nothing written
        // yet.
        default: MacroRaise(DISP_E_MEMBERNOTFOUND);
      }
    });
  }

  // Shared ownership: a script may keep a border or stop object after dropping the drawing object,
  // and the document lives on as long as one of them does.
  std::shared_ptr<DrawingDocument> drawing_;
  Place place_;
  // Held as a reference so that Answer can hand it to the objects it creates; it must outlive them
  // all.
  ModuleLifetime& module_;
};

}  // namespace

// The entry point: a default Place makes the root drawing object, from which scripts reach the
// other kinds. When memory runs out it returns null, where Answer raises, so the caller has to
// check.
IUvraObject* NewDrawingObject(const std::shared_ptr<DrawingDocument>& drawing, ModuleLifetime& module) {
  return new (std::nothrow) DrawingObject(drawing, Place{}, module);
}

}  // namespace mavo::platform::chart
