// Printing: StartDoc opens the PDF file, StartPage gives a white page, EndPage puts the page into
// the file, EndDoc finishes it and AbortDoc removes what was written.
#include "printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "dc.h"
#include "win_strings.h"

namespace win::gdi {

// Keeps the cairo type out of printer.h, which only forward declares this struct.
struct PdfWriter {
  cairo_surface_t* pdf = nullptr;
};

PrintJob::PrintJob() = default;

// Covers a job dropped between StartDoc and its end. EndDoc and AbortDoc null pdf after freeing
// it, so nothing is released twice. Unlike AbortDoc, this leaves the output file on disk.
PrintJob::~PrintJob() {
  if (pdf) {
    cairo_surface_destroy(pdf->pdf);
    delete pdf;
  }
}

namespace {

constexpr double kPointsPerInch = 72.0;

// Answers null for a bad handle and for any DC that is not a printer, so each entry point below
// needs just one test before it uses dc->job.
DcObj* Printer(HDC hdc) {
  DcObj* dc = DcObject(hdc);
  return dc && dc->kind == DcKind::Printer ? dc : nullptr;
}

// Converts the raster to a cairo image, then writes text and image as one PDF page. Coordinates
// stay in device pixels because the context is scaled by 72/300 = 0.24, which makes 2480 pixels
// 595.2 points wide.
void PutPage(PdfWriter& w, const Surface& page, const std::vector<PrintedText>& texts) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.Width(), page.Height());
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int y = 0; y < page.Height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(stride) * y);
    const uint32_t* src = page.Row(y);
    for (int x = 0; x < page.Width(); ++x) {
      // Rows of a colour surface already hold COLORREF values, while a mono surface has to go
      // through ColorAt. COLORREF keeps red in the low byte and cairo's RGB24 keeps it in the high
      // one, so pure red 0x0000FF becomes 0xFF0000.
      COLORREF c = page.Mono() ? page.ColorAt(x, y) : src[x];
      row[x] = static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
    }
  }
  // Cairo must be told that the pixels were changed behind its back before the image is used as a
  // source.
  cairo_surface_mark_dirty(img);
  cairo_t* cr = cairo_create(w.pdf);
  cairo_scale(cr, kPointsPerInch / kPrinterDpi, kPointsPerInch / kPrinterDpi);
  // The words first, then the picture over them: the page looks exactly like the raster.
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedText& t : texts) {
    const std::string utf8 = win::AnsiToUtf8(t.text);
    cairo_set_font_size(cr, t.height > 0 ? t.height : 1);
    cairo_move_to(cr, t.x, t.baseline);
    cairo_show_text(cr, utf8.c_str());
  }
  cairo_set_source_surface(cr, img, 0, 0);
  // Nearest sampling keeps pixel edges sharp instead of blending neighbours when the image is
  // scaled.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(img);
}

}  // namespace
}  // namespace win::gdi

using namespace win::gdi;

int StartDoc(HDC hdc, const DOCINFO* di) {
  DcObj* dc = Printer(hdc);
  // A second StartDoc fails and leaves the running document untouched.
  if (!dc || dc->job->active) return SP_ERROR;
  PrintJob& job = *dc->job;
  // A name given here replaces job.output and stays for later documents. Without one, the name
  // already in the job is used.
  if (di && di->lpszOutput) job.output = di->lpszOutput;
  if (job.output.empty()) return SP_ERROR;
  cairo_surface_t* s = cairo_pdf_surface_create(job.output.c_str(), kPageWidth * kPointsPerInch / kPrinterDpi,
                                                kPageHeight * kPointsPerInch / kPrinterDpi);
  // Cairo never returns null on failure but a surface in an error state, which still has to be
  // destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return SP_ERROR;
  }
  if (di && di->lpszDocName) cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, di->lpszDocName);
  job.pdf = new PdfWriter{s};
  job.active = true;
  job.pages = 0;
  return 1;
}

int StartPage(HDC hdc) {
  DcObj* dc = Printer(hdc);
  if (!dc || !dc->job->active || dc->job->inPage) return SP_ERROR;
  dc->surface->Fill(RGB(255, 255, 255));
  dc->job->texts.clear();
  dc->job->inPage = true;
  return 1;
}

int EndPage(HDC hdc) {
  DcObj* dc = Printer(hdc);
  if (!dc || !dc->job->active || !dc->job->inPage) return SP_ERROR;
  PutPage(*dc->job->pdf, *dc->surface, dc->job->texts);
  dc->job->texts.clear();
  dc->job->inPage = false;
  ++dc->job->pages;
  // Cairo surface errors are sticky, so a failure on an earlier page is reported here too. The
  // page is closed and counted either way.
  return cairo_surface_status(dc->job->pdf->pdf) == CAIRO_STATUS_SUCCESS ? 1 : SP_ERROR;
}

int EndDoc(HDC hdc) {
  DcObj* dc = Printer(hdc);
  if (!dc || !dc->job->active) return SP_ERROR;
  PrintJob& job = *dc->job;
  // A page still open is written out rather than lost, which also clears inPage for the next
  // document.
  if (job.inPage) EndPage(hdc);
  // Finishing flushes the remaining output, so the status is read only afterwards, to include
  // errors from that last write.
  cairo_surface_finish(job.pdf->pdf);
  bool ok = cairo_surface_status(job.pdf->pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(job.pdf->pdf);
  delete job.pdf;
  job.pdf = nullptr;
  job.active = false;
  return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  DcObj* dc = Printer(hdc);
  if (!dc || !dc->job->active) return SP_ERROR;
  PrintJob& job = *dc->job;
  cairo_surface_finish(job.pdf->pdf);
  cairo_surface_destroy(job.pdf->pdf);
  delete job.pdf;
  job.pdf = nullptr;
  job.active = job.inPage = false;
  // Removed only after the surface is finished and the file closed. An open page is discarded, not
  // written.
  std::remove(job.output.c_str());
  return 1;
}
