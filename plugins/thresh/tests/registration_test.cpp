// THRESH loaded from its file: module registration makes the sheet with "Threshold" and
// "ControlRoomReport" and the control room; a second registration while they exist answers 0 and shuts nothing down.
#include <gtest/gtest.h>

#include "gsend.h"
#include "object_directory.h"
#include "thresh_fixture.h"

#ifndef THRESH_PATH
#error THRESH_PATH names the plug-in
#endif

namespace {

class Registration : public thresh_test::ThreshFixture {};

TEST_F(Registration, OnceAndNotTwice) {
  const HINSTANCE module = LoadLibrary(THRESH_PATH);
  ASSERT_GT(module, 32);
  auto registerDll = reinterpret_cast<DWORD (*)(WORD)>(reinterpret_cast<void*>(GetProcAddress(module, "QV_REGISTERDLL")));
  ASSERT_NE(registerDll, nullptr);
  const DWORD sheet = registerDll(0);
  EXPECT_TRUE(IsValidObjectId(sheet));
  const DWORD threshold = FindClass("Threshold"), report = FindClass("ControlRoomReport"),
              room = FindClass("ControlPanel");
  EXPECT_TRUE(IsValidObjectId(threshold));
  EXPECT_TRUE(IsValidObjectId(report));
  ASSERT_TRUE(IsValidObjectId(room));
  IdArray rooms;
  ListInstances("ControlPanel", rooms);
  EXPECT_EQ(rooms.size(), 1u) << "the control room is made at registration";
  EXPECT_EQ(registerDll(0), 0u);
  EXPECT_EQ(FindClass("Threshold"), threshold) << "what existed stays";
  EXPECT_EQ(FindClass("ControlRoomReport"), report);
  EXPECT_EQ(FindClass("ControlPanel"), room);
  ListInstances("ControlPanel", rooms);
  EXPECT_EQ(rooms.size(), 2u) << "the same one, listed again";
  ShutDownObject(room);
  ShutDownObject(threshold);
  ShutDownObject(report);
  if (IsValidObjectId(sheet)) ShutDownObject(sheet);
  // The framework classes the module registered go with it.
  for (const char* name : {"QVWindow", "QVLeaf"})
    if (DWORD cls = FindClass(name)) ShutDownObject(cls);
  Settle();
  FreeLibrary(module);
}

}  // namespace
