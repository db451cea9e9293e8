// PNG output and the printer DC's PDF file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "gdi_fixture.h"

namespace {

std::string TempPath(const char* name) {
  // The process id keeps test runs going on at the same time from writing to the same file.
  return (testing::TempDir().empty() ? std::string("/tmp/") : testing::TempDir()) + name + std::to_string(getpid());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

size_t CountOf(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  // The search moves on by one character, so overlapping matches count too: "aa" is found twice in
  // "aaa".
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

TEST(Png, WrittenPixelsReadBackTheSame) {
  MemDC m(5, 3);
  SetPixel(m.dc, 0, 0, RGB(1, 2, 3));
  SetPixel(m.dc, 4, 2, RGB(250, 0, 9));
  std::string path = TempPath("gdi-png");
  std::string error;
  ASSERT_TRUE(win::gdi::WritePng(*win::gdi::DCSurface(m.dc), path, &error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, &w, &h, &px));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(px[0], 1);
  EXPECT_EQ(px[1], 2);
  EXPECT_EQ(px[2], 3);
  // Rows of the decoded image have no padding, so pixel (4,2) of a 5-wide picture starts at (2 * 5
  // + 4) * 3 = 42.
  size_t last = (2 * 5 + 4) * 3;
  EXPECT_EQ(px[last], 250);
  EXPECT_EQ(px[last + 2], 9);
  // Byte 3 is the red of pixel (1,0), which was never set and keeps the white of the fixture.
  EXPECT_EQ(px[3], 255);
  unlink(path.c_str());

  // Monochrome surfaces come out black and white.
  MemDC mono(2, 1, true);
  SetPixel(mono.dc, 0, 0, RGB(0, 0, 0));
  EXPECT_TRUE(win::gdi::WritePng(*win::gdi::DCSurface(mono.dc), path, &error));
  unlink(path.c_str());
  EXPECT_FALSE(win::gdi::WritePng(*win::gdi::DCSurface(m.dc), "/nonexistent-dir/x.png", &error));
  // The message has to name the path that could not be written.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(Printer, PagesGoToAPdfFile) {
  std::string path = TempPath("gdi-print") + ".pdf";
  HDC dc = CreateDC("PDF", "Report", path.c_str(), nullptr);
  ASSERT_NE(dc, 0);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 210);
  EXPECT_EQ(StartPage(dc), SP_ERROR);  // no document yet
  // DOCINFO names no output, so the document goes to the path given to CreateDC.
  DOCINFO di{sizeof(DOCINFO), "SNMPReport", nullptr};
  ASSERT_GT(StartDoc(dc, &di), 0);
  for (int page = 1; page <= 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    // 14 is the length of the text: 5 letters, the tab and 8 characters of address.
    TabbedTextOut(dc, 100, 100, "Agent\t10.0.0.1", 14, 0, nullptr, 0);
    MoveTo(dc, 100, 200);
    LineTo(dc, 2000, 200);
    // The page can be read back like any surface while it is open; x 150 lies on the line from 100
    // to 2000.
    EXPECT_EQ(GetPixel(dc, 150, 200), RGB(0, 0, 0));
    ASSERT_GT(EndPage(dc), 0);
  }
  // The loop has closed its last page, so there is none left to end.
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  std::string pdf = ReadAll(path);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  // The character after the name matters: it keeps the page tree's "/Type /Pages" out of the
  // count, leaving the two page objects.
  EXPECT_EQ(CountOf(pdf, "/Type /Page\n") + CountOf(pdf, "/Type /Page "), 2u);
  EXPECT_NE(pdf.find("SNMPReport"), std::string::npos);
  unlink(path.c_str());
}

TEST(Printer, AbortAndUnwritableOutput) {
  std::string path = TempPath("gdi-abort") + ".pdf";
  HDC dc = CreateDC("PDF", nullptr, nullptr, nullptr);
  DOCINFO none{sizeof(DOCINFO), "x", nullptr};
  EXPECT_EQ(StartDoc(dc, &none), SP_ERROR);  // nowhere to write
  // This DC was created without an output path, so the document itself has to name the file.
  DOCINFO di{sizeof(DOCINFO), "x", path.c_str()};
  ASSERT_GT(StartDoc(dc, &di), 0);
  StartPage(dc);
  EXPECT_GT(AbortDoc(dc), 0);
  // Aborting must leave no file behind, even with a page still open.
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  DOCINFO bad{sizeof(DOCINFO), "x", "/nonexistent-dir/out.pdf"};
  EXPECT_EQ(StartDoc(dc, &bad), SP_ERROR);
  // A DC deleted in the middle of a document gives the document up.
  ASSERT_GT(StartDoc(dc, &di), 0);
  DeleteDC(dc);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(StartDoc(mem, &di), SP_ERROR);  // not a printer
  DeleteDC(mem);
}

}  // namespace
