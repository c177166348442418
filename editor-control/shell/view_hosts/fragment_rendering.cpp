/*
 * Loads a document fragment into a control of its own that is never shown, and draws laid-out
 * pages into memory. LoadFragmentDocument keeps that control alive inside the returned holder so
 * that its model can be read. RenderFragmentPicture keeps it only until the first page's pixels
 * have been packed into bytes. DrawPagePixels does the drawing and works on any control that has a
 * layout. The engine has to be created before the storage is loaded, and the load has to succeed
 * before anything is laid out.
 */
#include "editor-control/shell/view_hosts/fragment_rendering.h"

#include <new>

#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/ruled_line_accessor.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/view_units.h"
#include "editor-control/shell/view_hosts/control_print_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {
namespace {

constexpr int kNewestVersion = 6;
constexpr std::uint32_t kModeOpen = 0;
constexpr std::int32_t kHundredthsPerInch = 2540;
constexpr int kBitmapDepth = 24;

// A control made for one drawing and released with the holder.
class HiddenControl {
 public:
  // The non-throwing form of new leaves a null pointer when memory runs out, so users of Get must
  // test it.
  explicit HiddenControl(const ControlPartMakers& parts) : control_(new (std::nothrow) CVantorControl(parts)) {}
  ~HiddenControl() {
    // The control is given up through Release and not deleted directly. Copying is disabled
    // because two holders would release the same control twice.
    if (control_) control_->Release();
  }
  HiddenControl(const HiddenControl&) = delete;
  HiddenControl& operator=(const HiddenControl&) = delete;
  CVantorControl* Get() const { return control_; }

 private:
  CVantorControl* control_;
};

// The product is formed in 64 bits so that a large length cannot overflow before the division.
// Fractions are cut off: 2540 hundredths give exactly kScreenDpi pixels, and a length shorter than
// one pixel gives 0.
std::int32_t Pixels(std::int32_t hundredths) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(hundredths) * platform::kScreenDpi / kHundredthsPerInch);
}

// A hidden control that holds a loaded fragment for the paste side.
class HiddenFragment final : public LoadedFragment {
 public:
  explicit HiddenFragment(const ControlPartMakers& parts) : hidden_(parts) {}
  // The model belongs to the hidden control, so it can be used only while this holder lives.
  CDocumentModel* Model() override { return hidden_.Get() ? hidden_.Get()->GetDocumentModel() : nullptr; }
  CVantorControl* Control() const { return hidden_.Get(); }

 private:
  HiddenControl hidden_;
};

}  // namespace

// Every early return destroys the holder and so releases the control. Running out of memory is
// turned into null like the other failures and does not reach the caller.
std::unique_ptr<LoadedFragment> LoadFragmentDocument(platform::Storage& fragment, int version,
                                                     const ControlPartMakers& parts) {
  try {
    auto loaded = std::make_unique<HiddenFragment>(parts);
    CVantorControl* control = loaded->Control();
    if (!control) return nullptr;
    control->CreateEngine();
    if (!control->IsEngineCreated()) return nullptr;
    if (control->LoadDocumentStorage(fragment, version, kModeOpen, nullptr, true) != kDocOk) return nullptr;
    return loaded;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The page is laid out first, since its rectangle is read from the finished layout. An empty page,
// or one that rounds down to no pixels, is refused before a bitmap is made.
bool DrawPagePixels(CVantorControl& control, std::int32_t page, std::int32_t& width, std::int32_t& height,
                    std::vector<std::uint32_t>& pixels) {
  CALayoutManager* layout = control.GetLayoutManager();
  AreaRect rectOnPage;
  if (!layout || page < 0 || layout->FormatToPage(page, 0) != 1 || !layout->GetPageRect(page, rectOnPage) ||
      rectOnPage.IsEmpty()) {
    return false;
  }
  const GciRect rect{0, 0, Pixels(rectOnPage.right - rectOnPage.left), Pixels(rectOnPage.bottom - rectOnPage.top)};
  if (rect.right <= 0 || rect.bottom <= 0) return false;
  CBmpCanvas canvas;
  GciHandle bitmap = 0;
  if (canvas.CreateBitmap(&bitmap, &rect, 0, kBitmapDepth) == 0 || bitmap == 0) return false;
  static_cast<void>(canvas.SetUnit(kUnitLayout));  // a canvas that refuses it draws nothing and is caught below
  PaintDocument document;
  document.layout = layout;
  document.currentPageOffset = control.FirstPageNumber();
  CDocumentModel* model = control.GetDocumentModel();
  document.frames = model ? FrameTableOf(*model) : nullptr;
  // This accessor is a local that the paint document only points to, so it must outlive the
  // PaintLayoutPaper call below.
  CStoreRuledLineAccessor ruledLines(model ? model->GetKeisenStore() : nullptr);
  document.ruledLines = &ruledLines;
  const CTileManager* tiles = control.GetTileManager();
  // Drawn as printed: without the screen's marks and guides.
  PaintSettings settings = MakePaintSettings(PrintViewSettings(tiles ? &tiles->Settings() : nullptr, false));
  CDrawOptions options(document.currentPageOffset, 0, 0, 1);
  PaperPaintRequest request;
  // Painting goes by paper while the caller names a page, so the page is mapped to its paper and
  // the result is checked against the paper count.
  request.paper = layout->GetPaperOfPage(page);
  if (request.paper < 0 || request.paper >= layout->PaperCount()) return false;
  if (!PaintLayoutPaper(document, canvas, settings, options, request)) return false;
  // The caller's width, height and pixels are filled from the bitmap itself, and only after
  // painting has succeeded.
  return platform::GciReadBitmapPixels(bitmap, &width, &height, &pixels);
}

namespace {

bool DrawFirstPaper(CVantorControl& control, std::vector<std::uint8_t>& picture) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;
  if (!DrawPagePixels(control, 0, width, height, pixels)) return false;
  // Eight bytes of header are followed by four for each pixel: a picture 2 wide and 1 high takes
  // 16 bytes. The pixels' top byte is cleared, so 0xFF102030 is stored as the bytes 30 20 10 00.
  picture.assign(8 + pixels.size() * 4, 0);
  PutLE32(&picture[0], static_cast<std::uint32_t>(width));
  PutLE32(&picture[4], static_cast<std::uint32_t>(height));
  for (std::size_t i = 0; i < pixels.size(); ++i) PutLE32(&picture[8 + 4 * i], pixels[i] & 0xFFFFFF);
  return true;
}

}  // namespace

// The picture is empty whenever the result is false: it is cleared at the start, filled only after
// the drawing succeeded, and cleared again if memory runs out. The mode is ignored, and the
// fragment is read as version 6.
bool RenderFragmentPicture(platform::Storage& fragment, std::vector<std::uint8_t>& picture, int /*mode*/,
                           const ControlPartMakers& parts) {
  picture.clear();
  try {
    HiddenControl hidden(parts);
    CVantorControl* control = hidden.Get();
    if (!control) return false;
    control->CreateEngine();
    if (!control->IsEngineCreated()) return false;
    if (control->LoadDocumentStorage(fragment, kNewestVersion, kModeOpen, nullptr, true) != kDocOk) return false;
    return DrawFirstPaper(*control, picture);
  } catch (const std::bad_alloc&) {
    picture.clear();
    return false;
  }
}

}  // namespace mavo::ovmavo
