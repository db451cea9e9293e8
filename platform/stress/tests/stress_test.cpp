// STRESS.DLL's ordinal 8, called as SYSGAUGE calls it: the free file handles follow the files the
// session holds open.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "win_files.h"
#include "win_module.h"
#include "win_session.h"

namespace {

using FigureProc = int16_t (*)();

TEST(Stress, FreeFileHandlesFollowTheOpenFilesAndTheLimit) {
  win::Session session{win::SessionOptions{}};
  HINSTANCE module = LoadLibrary(STRESS_MODULE);
  ASSERT_GT(module, 32);
  auto figure = reinterpret_cast<FigureProc>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCE(8))));
  ASSERT_NE(figure, nullptr);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 1024);  // below the 16-bit cap, so the count is exact
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const int16_t before = figure();
  ASSERT_GT(before, 10);
  const std::string path = (std::filesystem::temp_directory_path() / ("stress-" + std::to_string(getpid()))).string();
  std::vector<HFILE> files;
  for (int i = 0; i < 5; ++i) files.push_back(_lcreat(path.c_str(), 0));
  for (HFILE f : files) ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(figure(), before - 5);
  for (HFILE f : files) _lclose(f);
  EXPECT_EQ(figure(), before);

  // One more than are open.
  const rlim_t open = low.rlim_cur - static_cast<rlim_t>(before);
  low.rlim_cur = open + 1;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  EXPECT_EQ(figure(), 1);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  std::filesystem::remove(path);
  FreeLibrary(module);
}

}  // namespace
