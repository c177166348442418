#pragma once
// What a print needs of the control it prints and how a paper is painted.
// The control implements the host; the paper painter paints one laid-out
// paper on the printer canvas.

#include <array>
#include <cstdint>
#include <string>

#include "editor-control/layout/layout_area.h"
#include "platform/print/print_manager.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CALayoutInterface;
class CDrawOptions;
class CGciCanvas;
class PageFilter;
struct PaintDocument;
struct PaintSettings;
struct PrintSettingsRecord;

// The paper of a page style: its printer block and size (1/100 mm).
struct PrintPaper {
  std::array<std::uint8_t, platform::kPaperBlockSize> printerBlock{};
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // The document's layout; null when it cannot be made.
  virtual CALayoutManager* PrintLayout() = 0;
  [[nodiscard]] virtual bool HasDocumentStorage() = 0;
  // The main text holds nothing to print.
  [[nodiscard]] virtual bool IsDocumentEmpty() = 0;
  virtual std::u16string DocumentName() = 0;
  // The document page style's paper; false when the style is not available.
  [[nodiscard]] virtual bool GetDocumentPaper(PrintPaper& out) = 0;
  // The paper of a page's own page style: 1, 0 when the page's text part has
  // none of its own, -1 when the style cannot be read.
  [[nodiscard]] virtual int GetPagePaper(std::int32_t page, PrintPaper& out) = 0;
  // Around the whole print: the undo log cleared (kinds other than a range)
  // and held, the document operation begun; then all undone.
  virtual void BeginPrint(int kind) = 0;
  virtual void EndPrint() = 0;
  // The view settings a print paints by: the print screen at full size,
  // frames reduced to outlines for a simplified print.
  virtual void PreparePrintSettings(const PrintSettingsRecord& settings, PaintSettings& out) = 0;
  // After every pass of a foreground print: true prints the pages again.
  [[nodiscard]] virtual bool AskAnotherPass() = 0;
  // The window a foreground print's progress dialog belongs to (may be empty).
  [[nodiscard]] virtual platform::HWND ProgressParent() = 0;
  // The host's answer to a message with a button set; -1 without a host.
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) = 0;
};

// What a paper is painted under: its flags, the print's view settings and
// page filter, and the paper's drawing options (null: the painter's own).
struct PaperPaintOptions {
  int addPageNumber = 0;
  int mainSide = 1;
  PaintSettings* settings = nullptr;
  CDrawOptions* drawOptions = nullptr;
  const PageFilter* pageFilter = nullptr;
};

class PrintPaperPainter {
 public:
  virtual ~PrintPaperPainter() = default;
  // Paints the paper that layout walks; page is its first page and pageRect
  // that page's rectangle. 1 on success.
  [[nodiscard]] virtual int PaintPaper(CGciCanvas& canvas, CALayoutManager& manager, CALayoutInterface& layout, std::int32_t page,
                         const AreaRect& pageRect, const PaperPaintOptions& options) = 0;
};

}  // namespace mavo::ovmavo
