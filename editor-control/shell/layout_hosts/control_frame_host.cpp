#include "editor-control/shell/layout_hosts/control_frame_host.h"

#include <algorithm>
#include <cstring>

#include "editor-control/docfile/document_main_streams.h"
#include "editor-control/docfile/text_version_conversion.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {
// The kind of the stores that hold frame texts.
constexpr int kFrameTextStoreKind = 3;
// Points of the descriptor's output area: x and y, 32 bits each.
constexpr std::size_t kPointSize = 2 * sizeof(std::int32_t);
constexpr std::size_t kMaxPoints = sizeof(DecorationDescriptor::points) / kPointSize;

std::intptr_t Address(const void* p) { return reinterpret_cast<std::intptr_t>(p); }
}  // namespace

CUndoManager* ControlFrameHost::UndoLog() { return control_.GetUndoManager(); }

FrameLayoutSink* ControlFrameHost::Layout() { return control_.GetLayoutManager(); }

void ControlFrameHost::MarkModified() { control_.MarkModified(); }

bool ControlFrameHost::CreateFrameTextStore(std::int16_t& number) {
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  std::uint16_t made = 0;
  CTextStore* store = nullptr;
  if (!stores || !stores->CreateStore(kFrameTextStoreKind, made, store)) return false;
  number = static_cast<std::int16_t>(made);
  return true;
}

bool ControlFrameHost::RemoveTextStore(std::int16_t number) {
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  return stores && number != -1 && stores->RemoveStore(static_cast<std::uint16_t>(number));
}

std::int16_t ControlFrameHost::MergeFieldStore(std::int32_t field) {
  CDocumentModel* model = control_.GetDocumentModel();
  CMergeDataTable* merge = model ? model->GetMergeData(0) : nullptr;
  const std::int32_t store = merge ? merge->GetFieldStoreNumber(field) : -1;
  return static_cast<std::int16_t>(store);
}

bool ControlFrameHost::CreateOutline(FrameDecoration::Outline& slot, const FrameDecoration& decoration,
                                     const platform::WindowRect& bounds, int selector) {
  const platform::WindowRect rects[2] = {bounds, bounds};
  DecorationDescriptor descriptor;
  descriptor.rects = rects;
  descriptor.first = decoration.first.data();
  descriptor.third = decoration.third.data();
  descriptor.second = decoration.second.data();
  if (CallOutsideEntry("CreateDodgeHandle", {Address(slot.data()), Address(&descriptor), selector}) != 1) {
    slot.fill(0);
    return false;
  }
  return FrameDecoration::IsBuilt(slot);
}

void ControlFrameHost::DeleteOutline(FrameDecoration::Outline& slot) {
  CallOutsideEntry("DeleteDodgeHandle", {Address(slot.data())});
  slot.fill(0);
}

bool ControlFrameHost::ClipRect(FrameDecoration::Outline& slot, const platform::WindowRect& rect, std::uint32_t flags,
                                platform::WindowRect& out) {
  static_assert(sizeof(WrapHandleRecord) == sizeof(FrameDecoration::Outline));
  WrapHandleRecord handle{};
  std::memcpy(&handle, slot.data(), sizeof handle);
  const std::int32_t in[4] = {rect.left, rect.top, rect.right, rect.bottom};
  std::int32_t found[4] = {};
  const int ok = GetWrapAroundRect(&handle, in, found, static_cast<std::int32_t>(flags));
  std::memcpy(slot.data(), &handle, sizeof handle);
  if (ok != 1) return false;
  out = {found[0], found[1], found[2], found[3]};
  return out.left < out.right && out.top < out.bottom;
}

bool ControlFrameHost::DescribeOutline(const FrameDecoration& decoration, const platform::WindowRect& rect,
                                       platform::GciHandle context, OutlineDrawing& out) {
  const platform::WindowRect rects[2] = {rect, rect};
  DecorationDescriptor descriptor;
  descriptor.context = static_cast<std::intptr_t>(context);
  descriptor.count = DecorationDescriptor::kDrawOutline;
  descriptor.rects = rects;
  descriptor.first = decoration.first.data();
  descriptor.third = decoration.third.data();
  descriptor.second = decoration.second.data();
  // The library answers in the descriptor; a missing one leaves kind 0 there.
  CallOutsideEntry("DspWkKzr", {Address(&descriptor)});
  const std::size_t count = std::min<std::size_t>(std::max<std::int16_t>(descriptor.pointCount, 0), kMaxPoints);
  out.kind = descriptor.shapeKind;
  out.points.clear();
  for (std::size_t i = 0; i < count; ++i) {
    std::int32_t xy[2] = {};
    std::memcpy(xy, descriptor.points + i * kPointSize, sizeof xy);
    out.points.push_back({xy[0], xy[1]});
  }
  return out.kind != 0;
}

CTextStore* ControlFrameHost::TextStore(std::int16_t number) {
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  return stores && number >= 0 && stores->FindStore(static_cast<std::uint16_t>(number), store) ? store : nullptr;
}

// The previous layout's box texts are written from converted copies.
CTextStore* ControlFrameHost::TextStoreToWrite(std::int16_t number, bool extended) {
  CTextStore* store = TextStore(number);
  CDocumentModel* model = control_.GetDocumentModel();
  if (extended || !store) return store;
  // The tags' names are written before the boxes: a copy's tags would stay behind.
  return model ? MakeVersion5Copy(*model, *store, false) : nullptr;
}

void ControlFrameHost::TextStoreWritten(CTextStore* written, std::int16_t number) {
  if (written && written != TextStore(number)) static_cast<void>(ReleaseTemporaryText(written, written->Number()));  // always 1
}

EmbeddedItemView* ControlFrameHost::EmbeddedItem(std::int32_t number) {
  // Asked of the container that exists; a lookup never makes one.
  if (number < 0 || !control_.HasContainerDocument()) return nullptr;
  return control_.GetClientDoc()->FindItem(static_cast<std::uint32_t>(number));
}

std::vector<const EmbeddedItemView*> ControlFrameHost::EmbeddedItems() {
  std::vector<const EmbeddedItemView*> out;
  if (!control_.HasContainerDocument()) return out;
  for (const auto& item : control_.GetClientDoc()->Items()) out.push_back(item.get());
  return out;
}

void ControlFrameHost::ForgetItemFrames() {
  if (!control_.HasContainerDocument()) return;
  for (const auto& item : control_.GetClientDoc()->Items()) item->BindToFrame(-1);
}

CFigureManager* ControlFrameHost::Figures() { return control_.GetFigureManager(); }

bool ControlFrameHost::FindStackNeighbour(std::int32_t frame, int direction, std::int32_t& out) {
  constexpr int kAnyKind = 0;
  CALayoutManager* layout = control_.GetLayoutManager();
  return layout && layout->FindNeighbourFrame(frame, direction, out, kAnyKind) == 1;
}

FigureDrawingLibrary* ControlFrameHost::Drawing() { return &DrawingLibrary(); }

}  // namespace mavo::ovmavo
