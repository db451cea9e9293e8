/*
 * Attaches one sample resource container to two module numbers, from the array linked into the
 * program and from its file on disk, and checks that the Windows resource calls answer as
 * expected. Most tests go from FindResource through load and lock to raw bytes, which are compared
 * directly or passed to the decoders. The fixture attaches both modules before each of its tests,
 * then detaches them and expects no kernel handle to be left. The last test works without the
 * fixture: it damages copies of the file and checks the reason given for each refusal.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "qvl_container.h"
#include "sample_ids.h"
#include "temp_dir.h"
#include "win_kernel.h"
#include "win_kernel_debug.h"
#include "win_resource_layouts.h"

namespace {

namespace res = win::res;

constexpr HINSTANCE kEmbedded = 7;
constexpr HINSTANCE kFromFile = 8;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kEmbedded, tolvex_module_resources, tolvex_module_resources_size, &error))
        << error;
    ASSERT_TRUE(win::AttachModuleResourceFile(kFromFile, SAMPLE_QVL, &error)) << error;
  }
  // Detaching comes before the report because it also frees resources a test left loaded. One test
  // has already detached kEmbedded by now, so a second detach must do no harm.
  void TearDown() override {
    win::DetachModuleResources(kEmbedded);
    win::DetachModuleResources(kFromFile);
    EXPECT_EQ(win::KernelHandleReport(), "");
    win::ResetKernelHandles();
  }
  // The locked bytes of a resource, released again.
  std::vector<uint8_t> Bytes(HINSTANCE m, LPCSTR name, LPCSTR type) {
    // A missing resource gives an empty vector. The bytes are copied out before the release, since
    // the block is gone once its last load is freed.
    HRSRC r = FindResource(m, name, type);
    if (!r) return {};
    HGLOBAL h = LoadResource(m, r);
    auto* p = static_cast<const uint8_t*>(LockResource(h));
    std::vector<uint8_t> out(p, p + SizeofResource(m, r));
    UnlockResource(h);
    FreeResource(h);
    return out;
  }
};

TEST_F(Resources, EmbeddedImageEqualsTheCompiledFile) {
  const std::string file = ReadFile(SAMPLE_QVL);
  // This has to stop the test on a mismatch, or memcmp could read past the end of the shorter
  // array.
  ASSERT_EQ(file.size(), tolvex_module_resources_size);
  EXPECT_EQ(std::memcmp(file.data(), tolvex_module_resources, file.size()), 0);
}

TEST_F(Resources, LoadStringByModule) {
  char buf[128];
  for (HINSTANCE m : {kEmbedded, kFromFile}) {
    // The result counts characters without the NUL: "Hello, world" is 12.
    EXPECT_EQ(LoadString(m, IDS_HELLO, buf, sizeof buf), 12);
    EXPECT_STREQ(buf, "Hello, world");
  }
  EXPECT_EQ(LoadString(kEmbedded, IDS_FORMAT, buf, sizeof buf), 44);
  EXPECT_EQ(LoadString(kEmbedded, IDS_LAST_IN_BLOCK, buf, sizeof buf), 24);
  EXPECT_STREQ(buf, "Tab\there, quote \" and AA");
  EXPECT_EQ(LoadString(kEmbedded, IDS_FAR, buf, sizeof buf), 4);
  // The accented letter is the single byte 0xE9, which makes the length 4; in UTF-8 it would be 5.
  EXPECT_STREQ(buf, "Caf\xe9");
  EXPECT_EQ(LoadString(kEmbedded, IDS_HELLO, buf, 6), 5) << "truncated to the buffer";
  EXPECT_STREQ(buf, "Hello");
  // buf still holds "Hello" here, so the empty string expected next shows that a failed load
  // clears the buffer.
  EXPECT_EQ(LoadString(kEmbedded, IDS_HELLO + 2, buf, sizeof buf), 0) << "missing inside a block";
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(LoadString(kEmbedded, 9999, buf, sizeof buf), 0) << "missing block";
  EXPECT_EQ(LoadString(99, IDS_HELLO, buf, sizeof buf), 0) << "unknown module";
  EXPECT_EQ(LoadString(kEmbedded, IDS_HELLO, buf, 0), 0);
}

TEST_F(Resources, FindByNumberNameAndHashNumber) {
  HRSRC a = FindResource(kEmbedded, MAKEINTRESOURCE(IDD_SETTINGS), RT_DIALOG);
  EXPECT_NE(a, 0);
  // "#113" is the number 113 written as text and must reach the same entry, with the same handle,
  // as the integer form.
  EXPECT_EQ(FindResource(kEmbedded, "#113", RT_DIALOG), a);
  EXPECT_EQ(FindResource(kEmbedded, MAKEINTRESOURCE(IDD_SETTINGS), RT_DIALOG), a) << "the same HRSRC";
  EXPECT_NE(FindResource(kEmbedded, "setman", RT_DIALOG), 0) << "names ignore case";
  EXPECT_NE(FindResource(kEmbedded, "SETMAN", MAKEINTRESOURCE(5)), 0);
  EXPECT_EQ(FindResource(kEmbedded, "SETMAN", RT_MENU), 0);
  EXPECT_EQ(FindResource(kEmbedded, "nothing", RT_RCDATA), 0);
  EXPECT_EQ(FindResource(kEmbedded, "#0", RT_RCDATA), 0);
  // 99999 does not fit in 16 bits. Cut down it would be 34463, so it has to be refused rather than
  // wrapped.
  EXPECT_EQ(FindResource(kEmbedded, "#99999", RT_RCDATA), 0);
  EXPECT_EQ(FindResource(kFromFile, MAKEINTRESOURCE(IDD_SETTINGS), RT_DIALOG) == a, false)
      << "each module has its own handles";
  EXPECT_EQ(SizeofResource(kFromFile, a), 0u) << "an HRSRC of another module";
}

TEST_F(Resources, LoadingIsCountedAndBlocksAreShared) {
  HRSRC r = FindResource(kEmbedded, "INIACCESS_INI_FILE_NAME", RT_RCDATA);
  HGLOBAL h1 = LoadResource(kEmbedded, r);
  HGLOBAL h2 = LoadResource(kEmbedded, r);
  // Both loads answer one block whose count is now 2. FreeResource answers FALSE for success: the
  // first call leaves the block alive, the second frees it, and a third has nothing to free and
  // answers TRUE.
  EXPECT_EQ(h1, h2);
  EXPECT_STREQ(static_cast<const char*>(LockResource(h1)), "TOLVEX20.INI");
  EXPECT_EQ(GlobalSize(h1), 13u) << "exactly the bytes written, with the one NUL the script has";
  UnlockResource(h1);
  EXPECT_FALSE(FreeResource(h1));
  EXPECT_NE(GlobalSize(h1), 0u) << "still loaded once";
  EXPECT_FALSE(FreeResource(h2));
  EXPECT_EQ(GlobalSize(h1), 0u);
  EXPECT_TRUE(FreeResource(h1)) << "not loaded any more";
  EXPECT_EQ(LoadResource(kFromFile, r), 0);
}

TEST_F(Resources, RcDataBytesExactlyAsWritten) {
  const std::vector<uint8_t> base = Bytes(kEmbedded, "HUBXLIB_MESSAGE_RESOURCE", RT_RCDATA);
  // Numbers are stored low byte first: 1200 is 0x04B0, so the bytes are B0 04.
  EXPECT_EQ(base, (std::vector<uint8_t>{1200 & 0xFF, 1200 >> 8}));
  const std::vector<uint8_t> t = Bytes(kFromFile, "TrapTable", RT_RCDATA);
  std::vector<uint8_t> expected = {0xFF, 0xFF, 0, 0};
  // The length is passed in because strlen would drop the written NUL: "SNMP Traps\0" must add 11
  // bytes, not 10.
  auto str = [&](const char* s, size_t n) { expected.insert(expected.end(), s, s + n); };
  str("SNMP Traps\0", 11);
  expected.insert(expected.end(), {1, 0, 1, 0, 1, 0});
  str("coldStart\0", 10);
  str("A cold start\0", 13);
  expected.insert(expected.end(), {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00});
  str("raw", 3);
  EXPECT_EQ(t, expected);
}

TEST_F(Resources, DialogTemplate) {
  const std::vector<uint8_t> b = Bytes(kEmbedded, MAKEINTRESOURCE(IDD_SETTINGS), RT_DIALOG);
  res::DialogTemplate d;
  std::string error;
  ASSERT_TRUE(res::DecodeDialog(b.data(), b.size(), &d, &error)) << error;
  // The last bit, 0x40, is DS_SETFONT; it goes with the point size and face name checked below.
  // The second dialog lacks it and has point size 0.
  EXPECT_EQ(d.style, 0x80u | 0x80000000u | 0x00C00000u | 0x00080000u | 0x40u);
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.cy, 100);
  EXPECT_EQ(d.caption, "SNMP Settings");
  EXPECT_EQ(d.pointSize, 8);
  EXPECT_EQ(d.faceName, "Helv");
  EXPECT_EQ(d.menu, (res::NameOrId{res::NameOrId::kName, 0, "DLLMENU"}));
  ASSERT_EQ(d.items.size(), 7u);
  // WS_CHILD and WS_VISIBLE together, expected on every control whose style is checked here.
  const uint32_t child = 0x50000000;
  EXPECT_EQ(d.items[0].className, "STATIC");
  EXPECT_EQ(d.items[0].style, child | 0x00020000u);
  EXPECT_EQ(d.items[0].id, 0xFFFF);
  EXPECT_EQ(d.items[0].text.name, "&Name:");
  EXPECT_EQ(d.items[1].className, "EDIT");
  EXPECT_EQ(d.items[1].style, child | 0x00010000u | 0x80u) << "NOT WS_BORDER removed the default border";
  EXPECT_EQ(d.items[1].id, IDC_NAME);
  // Added to child, these bits are exactly LBS_STANDARD: border, notify, sort and vertical scroll
  // bar.
  EXPECT_EQ(d.items[2].style, child | 0x00800000u | 0x1u | 0x2u | 0x00200000u);
  EXPECT_EQ(d.items[3].className, "BUTTON");
  EXPECT_EQ(d.items[3].style, child | 0x00010000u | 0x1u);
  EXPECT_EQ(d.items[3].id, 1);
  EXPECT_EQ(d.items[4].className, "MUSCROLL");
  EXPECT_EQ(d.items[4].style, child | 0x1u);
  EXPECT_EQ(d.items[5].text, (res::NameOrId{res::NameOrId::kId, IDI_APP, ""}));
  EXPECT_EQ(d.items[5].style, child | 0x3u);
  EXPECT_EQ(d.items[5].cx, 0);
  EXPECT_EQ(d.items[6].style, child | 0x9u | 0x00020000u);

  const std::vector<uint8_t> plain = Bytes(kEmbedded, "SetMan", RT_DIALOG);
  // d still holds the first dialog, so the zero point size and absent menu below also require the
  // decoder to overwrite old fields.
  ASSERT_TRUE(res::DecodeDialog(plain.data(), plain.size(), &d, &error));
  EXPECT_EQ(d.style, 0x80000000u | 0x00800000u | 0x00080000u) << "the default dialog style";
  EXPECT_EQ(d.pointSize, 0);
  EXPECT_EQ(d.menu.kind, res::NameOrId::kNone);
}

TEST_F(Resources, MenuAndAccelerators) {
  const std::vector<uint8_t> m = Bytes(kEmbedded, "DLLMenu", RT_MENU);
  std::vector<res::MenuItem> menu;
  std::string error;
  ASSERT_TRUE(res::DecodeMenu(m.data(), m.size(), &menu, &error)) << error;
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].flags, res::kMfPopup);
  EXPECT_EQ(menu[0].text, "&File");
  ASSERT_EQ(menu[0].children.size(), 3u);
  EXPECT_EQ(menu[0].children[0].text, "&Open...\tCtrl+O");
  EXPECT_EQ(menu[0].children[0].id, IDM_OPEN);
  EXPECT_EQ(menu[0].children[1].flags, res::kMfSeparator);
  // This item ends its level, so its bytes also carry the end mark. Exact equality requires
  // DecodeMenu to strip it, as it must for menu[1].
  EXPECT_EQ(menu[0].children[2].flags, res::kMfGrayed);
  EXPECT_EQ(menu[1].flags, res::kMfHelp);
  EXPECT_EQ(menu[1].id, IDM_HELP);
  // The last item of each level carries the end mark in the bytes.
  EXPECT_EQ(m[4] | m[5] << 8, res::kMfPopup);

  const std::vector<uint8_t> a = Bytes(kEmbedded, "AccelTable", RT_ACCELERATOR);
  std::vector<res::Accelerator> table;
  ASSERT_TRUE(res::DecodeAccelerators(a.data(), a.size(), &table, &error)) << error;
  // 'O' - '@' is 15, the control character of Ctrl+O, stored without kFVirtKey.
  EXPECT_EQ(table, (std::vector<res::Accelerator>{
                       {0, 'O' - '@', IDM_OPEN},
                       {res::kFVirtKey, 0x70, IDM_HELP},
                       {res::kFVirtKey | res::kFAlt | res::kFShift, 'X', IDM_EXIT}}));
  // Entries take 5 bytes, so the third starts at 10 with its flags. kFLast is present in the bytes
  // but absent from the decoded table.
  EXPECT_EQ(a[10], res::kFVirtKey | res::kFAlt | res::kFShift | res::kFLast);
}

TEST_F(Resources, ImagesFromXpm) {
  std::string error;
  res::Image icon, bmp, cur;
  const auto i = Bytes(kEmbedded, MAKEINTRESOURCE(IDI_APP), RT_ICON);
  ASSERT_TRUE(res::DecodeImage(i.data(), i.size(), &icon, &error)) << error;
  EXPECT_EQ(icon.width, 4);
  EXPECT_EQ(icon.height, 2);
  // Pixels run row by row, 4 by 2 making eight. The top byte is opacity: 0xFF for a drawn pixel,
  // while a transparent one is 0 throughout.
  EXPECT_EQ(icon.pixels, (std::vector<uint32_t>{0, 0xFFFF0000, 0xFF000000, 0,
                                                 0xFF000000, 0xFFFF0000, 0xFFFF0000, 0}));
  const auto b = Bytes(kEmbedded, "TRAPBMP", RT_BITMAP);
  ASSERT_TRUE(res::DecodeImage(b.data(), b.size(), &bmp, &error)) << error;
  EXPECT_EQ(bmp.pixels, (std::vector<uint32_t>{0xFF0000FF, 0xFF8B0000, 0xFF0000FF}));
  const auto c = Bytes(kEmbedded, "arrow", RT_CURSOR);
  ASSERT_TRUE(res::DecodeImage(c.data(), c.size(), &cur, &error)) << error;
  EXPECT_EQ(cur.hotX, 1);
  EXPECT_EQ(cur.hotY, 0);
  EXPECT_EQ(cur.pixels, (std::vector<uint32_t>{0xFFFFFFFF, 0, 0, 0xFFFFFFFF})) << "the c key wins over m";
}

TEST_F(Resources, DetachFreesWhatIsStillLoaded) {
  HRSRC r = FindResource(kEmbedded, "TrapTable", RT_RCDATA);
  HGLOBAL h = LoadResource(kEmbedded, r);
  ASSERT_NE(GlobalSize(h), 0u);
  win::DetachModuleResources(kEmbedded);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(FindResource(kEmbedded, "TrapTable", RT_RCDATA), 0);
  EXPECT_EQ(SizeofResource(kEmbedded, r), 0u);
}

TEST_F(Resources, ResetBetweenTestsForgetsLoadedResources) {
  HRSRC r = FindResource(kEmbedded, "TrapTable", RT_RCDATA);
  LoadResource(kEmbedded, r);
  win::ResetKernelHandles();
  // Allocated straight after the reset, this block could receive the number the old resource block
  // had. A module that still remembered that number would then hand out this block as its
  // resource.
  HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 1);
  HGLOBAL h = LoadResource(kEmbedded, r);
  EXPECT_NE(h, other) << "a fresh block, not a stale handle";
  EXPECT_EQ(GlobalSize(h), SizeofResource(kEmbedded, r));
  FreeResource(h);
  GlobalFree(other);
}

TEST_F(Resources, AttachByWindowsPath) {
  std::string error;
  EXPECT_TRUE(win::AttachModuleResourceFile(9, win::WindowsPathOf(SAMPLE_QVL), &error)) << error;
  char buf[32];
  EXPECT_EQ(LoadString(9, IDS_HELLO, buf, sizeof buf), 12);
  // TearDown knows only the two fixture modules, so this one is detached here.
  win::DetachModuleResources(9);
}

// Damaged containers are refused with a reason, whatever is wrong with them.
TEST(DamagedQvl, RefusedWithAStatus) {
  const std::string good = ReadFile(SAMPLE_QVL);
  // Takes a copy of the image, so good stays intact. With fixCrc the checksum is recomputed,
  // letting the damage get past it to the structure checks. It sits low byte first at offsets 16
  // to 19 and covers everything after the 24-byte header; the size test keeps the subtraction from
  // wrapping.
  auto refuse = [&](std::string image, const std::string& expected, bool fixCrc) {
    if (fixCrc && image.size() >= 24) {
      const uint32_t crc = win::qvl::Crc32(reinterpret_cast<const uint8_t*>(image.data()) + 24, image.size() - 24);
      for (int k = 0; k < 4; ++k) image[16 + k] = static_cast<char>(crc >> (8 * k));
    }
    std::string error;
    EXPECT_FALSE(win::AttachModuleResources(3, reinterpret_cast<const uint8_t*>(image.data()), image.size(), &error));
    EXPECT_NE(error.find(expected), std::string::npos) << "got: " << error;
  };
  auto put32 = [](std::string s, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>(v >> (8 * k));
    return s;
  };
  refuse("", "too short", false);
  refuse(good.substr(0, 23), "too short", false);
  refuse("XVL" + good.substr(3), "bad magic", false);
  refuse(good.substr(0, 4) + "\x02" + good.substr(5), "version", false);
  // One byte fewer and one byte more must both be caught by the size in the header, before the
  // checksum is reported.
  refuse(good.substr(0, good.size() - 1), "does not match its header", false);
  refuse(good + "x", "does not match its header", false);
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x20;
  refuse(flipped, "checksum", false);
  // Directory entries are 16 bytes, so 0x10000000 of them come to 2^32, which is 0 in 32 bits. The
  // count must be bounded before it is multiplied.
  refuse(put32(good, 8, 0x10000000), "entry count", true);
  refuse(put32(good, 8, 1000), "directory runs past", true);
  // The first entry: its type, name, data offset and size.
  refuse(put32(good, 24, 0), "bad type reference", true);
  // The top bit marks an offset to a name instead of a number. This offset is the file size, one
  // past the last byte; the next case points at 4, inside the header.
  refuse(put32(good, 24, 0x80000000u | static_cast<uint32_t>(good.size())), "bad type reference", true);
  refuse(put32(good, 28, 0x80000000u | 4), "bad name reference", true);
  refuse(put32(good, 32, static_cast<uint32_t>(good.size()) + 1), "data outside", true);
  // Adding this size to the data offset wraps in 32 bits: 0x100 + 0xFFFFFFF0 gives 0xF0, which
  // would look in range.
  refuse(put32(good, 36, 0xFFFFFFF0u), "data outside", true);
  std::string dup = good;
  // Copies type and name of the first entry, at 24, over those of the second, at 40, leaving the
  // second's data offset and size alone.
  dup.replace(40, 8, good.substr(24, 8));
  refuse(dup, "duplicate", true);
  // A standard resource whose decoded form is cut short.
  refuse(put32(good, 36, 3), "image header cut short", true);
  std::string error;
  EXPECT_FALSE(win::AttachModuleResourceFile(3, "/nonexistent/X.QVL", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos);
  // Module 0 is refused even with an undamaged container.
  EXPECT_FALSE(win::AttachModuleResources(0, reinterpret_cast<const uint8_t*>(good.data()), good.size(), &error));
  EXPECT_EQ(FindResource(3, "TrapTable", RT_RCDATA), 0) << "nothing attached";
}

}  // namespace
