// The timer service on the desktop session's own application timer and driven clock.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "ini_access.h"
#include "object_directory.h"
#include "qvl_container.h"
#include "timer_service.h"
#include "win_session.h"
#include "windows.h"

namespace fw_test {
namespace {

class TimerOnSession : public FrameworkTest {
 protected:
  static constexpr HINSTANCE kLibrary = 0x4323;
  void SetUp() override {
    FrameworkTest::SetUp();
    session_ = std::make_unique<win::Session>();
    std::vector<win::qvl::Entry> entries{{{10, ""}, {0, "TMQ_ERR_SCRIPT"}, {0x90, 0x01}}};
    std::vector<uint8_t> image = win::qvl::Write(entries);
    std::string error;
    ASSERT_TRUE(win::AttachModuleResources(kLibrary, image.data(), image.size(), &error)) << error;
    qv::SetResourceModule(kLibrary);
    SetTimerPlatform(nullptr);
  }
  void TearDown() override {
    if (DWORD cls = FindClass("QV Timer Class")) To(cls, om::classobj::OM_SHUT_DOWN_CLASS);
    FrameworkTest::TearDown();
    qv::SetResourceModule(0);
    win::DetachModuleResources(kLibrary);
    EXPECT_TRUE(session_->LeakReport().empty()) << "the application timer was killed";
    session_.reset();
  }
  std::unique_ptr<win::Session> session_;
};

TEST_F(TimerOnSession, TicksOf55MillisecondsOnTheDrivenClock) {
  DWORD timer = 0;
  WORD registered = 0;
  GetTimerQueObj(timer, registered);
  ASSERT_TRUE(IsValidObjectId(timer));
  ThingClass* clients = MakeClass("Client");
  auto client = static_cast<DWORD>(To(clients->ObjectId(), om::classobj::OM_CREATE));
  std::vector<DWORD> at;
  Instance(client)->onMessage = [&](Thing&, DWORD, WORD m, LPARAM, LPARAM, LRESULT& r) {
    if (m != 174) return false;
    at.push_back(session_->Now());
    r = 1;
    return true;
  };
  DWORD start = session_->Now();
  ASSERT_NE(GSend(client, timer, om::timer::OM_TIMER_START_PERIODIC, 2, 174), 0);
  session_->RunFor(55 * 6 + 10);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(at[0] - start, 110u) << "every second tick of 55 ms";
  EXPECT_EQ(at[1] - at[0], 110u);
  To(timer, om::timer::OM_TIMER_REMOVE_ALL, client);
  session_->RunFor(200);
  EXPECT_EQ(at.size(), 3u) << "no timer left";
}

}  // namespace
}  // namespace fw_test
