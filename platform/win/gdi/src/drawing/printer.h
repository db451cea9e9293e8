// The printer device: pages are A4 at 300 dpi, drawn on a raster surface like any other DC and
// placed into a PDF file as one image per page, so print and screen pixels agree.
#pragma once

#include <string>
#include <vector>

namespace win::gdi {

constexpr int kPrinterDpi = 300;
constexpr int kPageWidth = 2480;   // 210 mm
constexpr int kPageHeight = 3508;  // 297 mm

struct PdfWriter;

// A run of text drawn on the page, kept so the PDF carries the page's words as text (beneath the
// page's picture, so what is seen is still exactly the raster) for search, copy and pdftotext.
struct PrintedText {
  int x, baseline, height;  // device pixels
  std::string text;         // CP1252, as drawn
};

struct PrintJob {
  PrintJob();
  ~PrintJob();
  std::string output;  // the PDF file
  bool active = false;  // between StartDoc and EndDoc
  bool inPage = false;
  int pages = 0;
  PdfWriter* pdf = nullptr;
  std::vector<PrintedText> texts;  // of the page being drawn
};

}  // namespace win::gdi
