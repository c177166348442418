/*
 * Runs a print job as a canvas, so that drawing code works in paper coordinates while the device
 * starts at its own margin. Create opens the document, StartPage and DetachDC bracket each page,
 * and FinishDocument closes the job, at the latest from the destructor. The paper size must be set
 * before StartPage, which passes it on. The print calls answer 0 for success; lastPrintResult_
 * keeps the latest other answer, while lastResult_ holds 1 or 0.
 */
#include "editor-control/rendering/print_canvas.h"

#include "platform/graphics/device_context.h"

namespace mavo::ovmavo {

namespace gci = platform;

CPrnCanvas::CPrnCanvas() { lastResult_ = 1; }

CPrnCanvas::~CPrnCanvas() { static_cast<void>(FinishDocument()); }  // nobody is left to hear the answer

int CPrnCanvas::FinishDocument() {
  if (!job_.job) return 0;
  // The fonts belong to the job's context, so they go before the job is ended.
  static_cast<void>(ReleaseAllCachedFonts());  // answers only whether there was a context
  const int answer = gci::EndPrintDocument(job_, abort_);
  if (answer != 0) lastPrintResult_ = answer;
  lastResult_ = answer == 0 ? 1 : 0;
  // The print manager's context went with its job.
  context_ = 0;
  attachedDC_ = nullptr;
  return answer;
}

bool CPrnCanvas::Create(const GciPoint*, const GciRect*) {
  const int answer = gci::StartPrintDocument(jobRecord_, job_);
  if (answer != 0) {
    lastPrintResult_ = answer;
    lastResult_ = 0;
    return false;
  }
  context_ = job_.context;
  return context_ != 0;
}

// Takes hundredths of a millimetre, 2540 to the inch; adding 1270 rounds to the nearest pixel. A
// length of 1000 at 600 pixels per inch gives 236. The product is 64-bit, so large lengths do not
// overflow.
std::int32_t CPrnCanvas::MmToDevice(std::int32_t length, std::int32_t pixelsPerInch) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(length) * pixelsPerInch + 1270) / 2540);
}

void CPrnCanvas::SetDocumentPaperSize(std::int32_t width, std::int32_t height) {
  documentWidth_ = width;
  documentHeight_ = height;
}

void CPrnCanvas::SetCurrentPaperSize(std::int32_t width, std::int32_t height) {
  paperWidth_ = width;
  paperHeight_ = height;
}

void CPrnCanvas::ResetCurrentPaperSize() { SetCurrentPaperSize(documentWidth_, documentHeight_); }

int CPrnCanvas::StartPage(const PrintOffsets& offsets) {
  GciPoint margin;
  const int answer = gci::StartPrintPage(job_, paperWidth_, paperHeight_, margin);
  if (answer != 0) {
    lastPrintResult_ = answer;
    return lastResult_ = 0;
  }
  context_ = job_.context;
  attachedDC_ = nullptr;
  const std::int32_t dpi = job_.device ? job_.device->PixelsPerInch() : gci::kPrintDeviceDpi;
  deviceOffset_ = {MmToDevice(margin.x + offsets.horizontal, dpi), MmToDevice(margin.y + offsets.vertical, dpi)};
  offsets_ = offsets;
  // The origin is moved back by the margin and the user offsets; SetOrigin and GetOrigin apply the
  // same shift.
  bool ok = gci::GciSetOrigin(context_, -deviceOffset_.x, -deviceOffset_.y, 0);
  InvalidateOrigins();
  // Text drawn without a font of its own comes out in the library's default.
  gci::GciFontRecord record;
  record.colour = 0x00FFFFFF;
  pageFont_ = gci::GciCreateFont(context_, record);
  // The font replaced here is kept for DetachDC to put back. The call stands before ok, so it runs
  // even if setting the origin failed.
  if (pageFont_ != 0) ok = gci::GciSelectObject(context_, pageFont_, &savedFont_) && ok;
  return lastResult_ = ok ? 1 : 0;
}

int CPrnCanvas::DetachDC() {
  bool ok = true;
  if (pageFont_ != 0) {
    GciHandle previous = 0;
    // The earlier font is selected again first, so that the page font is no longer in use when it
    // is deleted.
    if (savedFont_ != 0) ok = gci::GciSelectObject(context_, savedFont_, &previous);
    ok = gci::GciDeleteObject(context_, pageFont_) && ok;
    pageFont_ = savedFont_ = 0;
  }
  // A page's cached fonts end with it; the answer only says whether there was a context.
  static_cast<void>(ReleaseAllCachedFonts());
  // The page is ended even when a font step failed; that failure shows only in the result.
  const int answer = gci::EndPrintPage(job_);
  if (answer != 0) {
    lastPrintResult_ = answer;
    return lastResult_ = 0;
  }
  return lastResult_ = ok ? 1 : 0;
}

int CPrnCanvas::SetOrigin(std::int32_t x, std::int32_t y, std::int32_t flag) {
  // Only flag 0 takes the page shift; other flags pass x and y through as given.
  if (flag == 0) {
    x -= deviceOffset_.x;
    y -= deviceOffset_.y;
  }
  InvalidateOrigins();
  return Result(gci::GciSetOrigin(context_, x, y, flag));
}

int CPrnCanvas::GetOrigin(GciPoint* out) {
  GciPoint origin;
  if (!gci::GciGetOrigin(context_, &origin)) return Result(false);
  *out = {origin.x + deviceOffset_.x, origin.y + deviceOffset_.y};
  return Result(true);
}

// Every rectangle counts as visible on paper.
bool CPrnCanvas::RectVisible(const GciRect* rect) {
  if (rect) {
    GciRect mapped = *rect;
    LPtoDPRect(&mapped);
  }
  return true;
}

// There is no clip box to report, and the caller's rectangle is left untouched.
bool CPrnCanvas::GetClipBox(GciRect*) { return false; }

// The offsets push the content along the sheet, so they are taken off the paper size: a width of
// 21000 with offset 500 leaves 20500. Run it after StartPage, which sets the offsets.
int CPrnCanvas::ClipToPrintable() {
  GciPoint corners[2] = {{0, 0}, {paperWidth_ - offsets_.horizontal, paperHeight_ - offsets_.vertical}};
  LPtoDP(&corners[0]);
  LPtoDP(&corners[1]);
  return Result(gci::GciSetClipRect(context_, {corners[0].x, corners[0].y, corners[1].x, corners[1].y}, 0));
}

}  // namespace mavo::ovmavo
