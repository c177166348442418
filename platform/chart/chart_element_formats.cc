// The border and interior of a chart element by name. (Named .cc so the
// per-folder source globs leave it to the chart module.)

#include "platform/chart/chart_element_formats.h"

#include <array>
#include <new>
#include <utility>

#include "platform/chart/chart_objects.h"
#include "platform/chart/chart_value.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/chart/member_set_object.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerBool;
using docutil::AnswerLong;
using docutil::ArgLong;
using docutil::MemberName;
using docutil::NamedMemberObject;

enum class Look { kBorder, kInterior, kPattern, kGradation, kTransitions, kTransition, kPicture };

enum Member : std::int32_t {
  kDefault = 0,
  kWeight = 1, kLineStyle, kColor, kInteriorType, kPattern, kGradation, kPatternStyle, kBackgroundColor,
  kTransparent, kBorderColor, kCenterColor, kCenterX, kCenterY, kGradationType, kSlantAngle, kTransitionColors,
  kCount, kItem, kAdd, kPosition, kNewEnum, kPicture, kLoad, kFileName, kNumber, kLast = kNumber,
};
constexpr std::array<MemberName, kLast> kMembers{{
    {u"Weight", 0}, {u"LineStyle", 0}, {u"Color", 0}, {u"InteriorType", 0}, {u"Pattern", 0}, {u"Gradation", 0},
    {u"PatternStyle", 0}, {u"BackgroundColor", 0}, {u"Transparent", 0}, {u"BorderColor", 0}, {u"CenterColor", 0},
    {u"CenterX", 0}, {u"CenterY", 0}, {u"GradationType", 0}, {u"SlantAngle", 0}, {u"TransitionColors", 0},
    {u"Count", 0}, {u"Item", 1}, {u"Add", 1}, {u"Position", 0}, {u"_NewEnum", 0},
    {u"Picture", 0}, {u"Load", 1}, {u"FileName", 0}, {u"Number", 0},
}};

template <typename... M>
constexpr std::uint32_t Set(M... members) {
  return ((std::uint32_t{1} << members) | ...);
}

std::uint32_t MembersOf(Look look) {
  switch (look) {
    case Look::kBorder: return Set(kWeight, kLineStyle, kColor);
    case Look::kInterior: return Set(kInteriorType, kPattern, kGradation, kPicture);
    case Look::kPattern: return Set(kPatternStyle, kColor, kBackgroundColor, kTransparent);
    case Look::kGradation:
      return Set(kBorderColor, kCenterColor, kCenterX, kCenterY, kGradationType, kSlantAngle, kTransitionColors);
    case Look::kTransitions: return Set(kCount, kItem, kAdd, kNewEnum);
    case Look::kTransition: return Set(kPosition, kColor);
    // A picture fill: the table file the server reads it from and its number there.
    case Look::kPicture: return Set(kLoad, kFileName, kNumber);
  }
  return 0;
}

bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

class LookObject;

class TransitionEnumerator final : public CountedEnumerator {
 public:
  TransitionEnumerator(std::shared_ptr<ChartDocument> chart, ElementKey key, ModuleLifetime& module)
      : chart_(std::move(chart)), key_(key), module_(module) {}

 private:
  std::uint32_t ItemCount() override;
  void GetItem(std::uint32_t i, MacroValueRecord& out) override;
  MacroEnumerator* NewEnumerator() override { return new (std::nothrow) TransitionEnumerator(chart_, key_, module_); }
  std::shared_ptr<ChartDocument> chart_;
  ElementKey key_;
  ModuleLifetime& module_;
};

ElementFormat& FormatOf(ChartModel& model, const ElementKey& key) {
  for (auto& [k, f] : model.formats) {
    if (k == key) return f;
  }
  model.formats.emplace_back(key, ElementFormat{});
  return model.formats.back().second;
}

class LookObject final : public MemberSetObject {
 public:
  LookObject(std::shared_ptr<ChartDocument> chart, ElementKey key, Look look, std::size_t index, ModuleLifetime& module)
      : MemberSetObject(kMembers, module), chart_(std::move(chart)), key_(key), look_(look), index_(index),
        module_(module) {}

  std::int32_t OffersCollection() override { return look_ == Look::kTransitions ? 1 : 0; }

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    if (member == kDefault && look_ == Look::kTransitions) member = kItem;
    if (member <= 0 || !Has(member)) MacroRaise(DISP_E_MEMBERNOTFOUND);
    if (IsPut(flags)) {
      Put(member, args);
      return chart_->Changed();
    }
    Get(member, args, result);
  }

 private:
  ~LookObject() override = default;
  bool Has(std::int32_t member) const override { return (MembersOf(look_) >> member & 1) != 0; }

  ElementFormat& Format() { return FormatOf(chart_->model, key_); }
  std::pair<std::int32_t, std::int32_t>& Transition() {
    auto& all = Format().transitions;
    if (index_ >= all.size()) MacroRaise(E_UNEXPECTED);
    return all[index_];
  }
  // The colour member of the look this object stands for.
  std::int32_t& Colour() {
    if (look_ == Look::kBorder) return Format().borderColor;
    if (look_ == Look::kPattern) return Format().patternColor;
    return Transition().second;
  }
  void Answer(MacroValueRecord& result, Look look, std::size_t index = 0) {
    MacroResetValue(result);
    auto* object = new (std::nothrow) LookObject(chart_, key_, look, index, module_);
    if (!object) MacroRaise(E_OUTOFMEMORY);
    object->ToValue(result);
    object->Release();
  }

  void Get(std::int32_t member, MacroArgFrame& args, MacroValueRecord& result) {
    ElementFormat& f = Format();
    switch (member) {
      case kWeight:
        MacroResetValue(result);
        return RecordOfValue(ChartValue::Number(f.borderWeight), result);
      case kLineStyle: return AnswerLong(result, f.lineStyle);
      case kColor: return AnswerLong(result, Colour());
      case kInteriorType: return AnswerLong(result, f.interiorType);
      case kPattern: return Answer(result, Look::kPattern);
      case kGradation: return Answer(result, Look::kGradation);
      case kPatternStyle: return AnswerLong(result, f.patternStyle);
      case kBackgroundColor: return AnswerLong(result, f.patternBackground);
      case kTransparent: return AnswerBool(result, f.transparent);
      case kBorderColor: return AnswerLong(result, f.gradationBorder);
      case kCenterColor: return AnswerLong(result, f.gradationCenter);
      case kCenterX: return AnswerLong(result, f.centerX);
      case kCenterY: return AnswerLong(result, f.centerY);
      case kGradationType: return AnswerLong(result, f.gradationType);
      case kSlantAngle: return AnswerLong(result, f.slantAngle);
      case kTransitionColors: return Answer(result, Look::kTransitions);
      case kCount: return AnswerLong(result, static_cast<std::int32_t>(f.transitions.size()));
      case kItem: {
        const std::int32_t i = ArgLong(args, 0, 0);
        if (i < 1 || static_cast<std::size_t>(i) > f.transitions.size()) MacroRaise(DISP_E_BADINDEX);
        return Answer(result, Look::kTransition, static_cast<std::size_t>(i - 1));
      }
      case kAdd:
        f.transitions.emplace_back(ArgLong(args, 0, 0), ArgLong(args, 1, 0));
        chart_->Changed();
        return Answer(result, Look::kTransition, f.transitions.size() - 1);
      case kPosition: return AnswerLong(result, Transition().first);
      case kPicture: return Answer(result, Look::kPicture);
      case kLoad:
        f.picturePath = docutil::ArgText(args, 0);
        f.pictureNumber = ArgLong(args, 1, 0);
        chart_->Changed();
        return MacroResetValue(result);
      case kFileName:
        MacroResetValue(result);
        return docutil::SetText(result, f.picturePath);
      case kNumber: return AnswerLong(result, f.pictureNumber);
      case kNewEnum: {
        auto* e = new (std::nothrow) TransitionEnumerator(chart_, key_, module_);
        if (!e) MacroRaise(E_OUTOFMEMORY);
        MacroResetValue(result);
        MacroSetEnumeratorValue(result, e);
        e->Release();
        return;
      }
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  void Put(std::int32_t member, MacroArgFrame& args) {
    if (args.count == 0) MacroRaise(DISP_E_BADPARAMCOUNT);
    const MacroValueRecord& v = docutil::ArgValue(args, args.count - 1u);
    const MacroTypeRoutines& to = MacroRoutinesFor(v.tag);
    ElementFormat& f = Format();
    switch (member) {
      case kWeight: f.borderWeight = to.toDouble(v); return;
      case kLineStyle: f.lineStyle = to.toLong(v); return;
      case kColor: Colour() = to.toLong(v); return;
      case kInteriorType: f.interiorType = to.toLong(v); return;
      case kPatternStyle: f.patternStyle = to.toLong(v); return;
      case kBackgroundColor: f.patternBackground = to.toLong(v); return;
      case kTransparent: f.transparent = to.toBool(v); return;
      case kBorderColor: f.gradationBorder = to.toLong(v); return;
      case kCenterColor: f.gradationCenter = to.toLong(v); return;
      case kCenterX: f.centerX = to.toLong(v); return;
      case kCenterY: f.centerY = to.toLong(v); return;
      case kGradationType: f.gradationType = to.toLong(v); return;
      case kSlantAngle: f.slantAngle = to.toLong(v); return;
      case kPosition: Transition().first = to.toLong(v); return;
      default: MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
  }

  std::shared_ptr<ChartDocument> chart_;
  ElementKey key_;
  Look look_;
  std::size_t index_;
  ModuleLifetime& module_;
};

std::uint32_t TransitionEnumerator::ItemCount() {
  return static_cast<std::uint32_t>(FormatOf(chart_->model, key_).transitions.size());
}

void TransitionEnumerator::GetItem(std::uint32_t i, MacroValueRecord& out) {
  auto* object = new (std::nothrow) LookObject(chart_, key_, Look::kTransition, i, module_);
  if (!object) MacroRaise(E_OUTOFMEMORY);
  object->ToValue(out);
  object->Release();
}

}  // namespace

IUvraObject* NewElementFormatObject(const std::shared_ptr<ChartDocument>& chart, const ElementKey& key, bool interior,
                                    ModuleLifetime& module) {
  return new (std::nothrow) LookObject(chart, key, interior ? Look::kInterior : Look::kBorder, 0, module);
}

}  // namespace mavo::platform::chart
