// "Trap Agent": its table through the broker, its resource and block forms, and its archive.
#include <cstring>
#include <fstream>

#include "alertvoy_fixture.h"
#include "alertvoy_messages.h"
#include "class_archive.h"
#include "farpool.h"
#include "id_list.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvl_container.h"
#include "trap_entry_block.h"

namespace {

using namespace om::trap_agent;
namespace cls = om::trap_agent_class;

class TrapAgents : public AlertVoyFixture {
 protected:
  void SetUp() override {
    AlertVoyFixture::SetUp();
    // Registers with the restore flag, so no default objects exist and a test sees only the agents
    // it makes.
    ASSERT_TRUE(IsValidObjectId(RegisterPlugin(1)));
  }
  // Tells a refusal, "(none)", from a name that is empty, "". The string is freed after copying,
  // so each reply may be passed here once only.
  std::string TextOf(LRESULT reply) {
    auto* text = reinterpret_cast<char*>(reply);
    if (IsNullObjectId(text)) return "(none)";
    std::string s = text;
    GLOBALFREEPOINTER(text);
    return s;
  }
  std::vector<DWORD> Ids(LRESULT reply) {
    void* list = reinterpret_cast<void*>(reply);
    // Runs ahead of the null check, so idlist::Ids has to accept a null reply; only the freeing is
    // guarded.
    std::vector<DWORD> ids = idlist::Ids(list);
    if (!IsNullObjectId(list)) GLOBALFREEPOINTER(list);
    return ids;
  }
  LRESULT Add(DWORD agent, DWORD id, WORD enabled, const std::string& name) {
    void* block = MakeTrapEntryBlock(id, enabled, name, "d");
    LRESULT r = To(agent, OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(block));
    // Freed as soon as the message returns, so the agent has to have copied the names out of the
    // block by then.
    GLOBALFREEPOINTER(block);
    return r;
  }
  // A language library holding RCDATA "TrapTable" with these bytes, loaded under its file name.
  HINSTANCE Library(const std::string& file, const std::vector<uint8_t>& table) {
    // The resource name is stored in capitals while the tests ask for "TrapTable", so the lookup
    // must ignore case.
    const std::vector<uint8_t> image = win::qvl::Write({{{10, ""}, {0, "TRAPTABLE"}, table}});
    const auto path = dir_ / file;
    // The unnamed stream is closed at the end of this statement; otherwise LoadLibrary could meet
    // a file not yet fully written.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return LoadLibrary(path.c_str());
  }
};

TEST_F(TrapAgents, TheTableThroughTheBroker) {
  const DWORD agent = NewAgent({7, 1, 3});
  EXPECT_EQ(Ids(To(agent, OM_AGENT_LIST_TRAPS)), (std::vector<DWORD>{1, 3, 7}));
  // As a signed number 0x80000001 is negative and would sort ahead of 1.
  EXPECT_EQ(Add(agent, 0x80000001, 1, "top"), 1);
  EXPECT_EQ(Ids(To(agent, OM_AGENT_LIST_TRAPS)), (std::vector<DWORD>{1, 3, 7, 0x80000001})) << "unsigned order";

  // Severity and actions are set before the repeated add, so the checks after it can show that a
  // refused entry leaves the old one whole and does not reset it.
  EXPECT_EQ(To(agent, OM_AGENT_SET_SEVERITY, 3, 2), 1);
  void* actions = List({0x21, 0x22});
  EXPECT_EQ(To(agent, OM_AGENT_SET_ACTIONS, 3, reinterpret_cast<LPARAM>(actions)), 1);
  GLOBALFREEPOINTER(actions);
  EXPECT_EQ(Add(agent, 3, 0, "again"), 0) << "a trap id already there";
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 3)), "trap3") << "the existing entry stays";
  EXPECT_EQ(To(agent, OM_AGENT_GET_SEVERITY, 3), 2);
  EXPECT_EQ(Ids(To(agent, OM_AGENT_GET_ACTIONS, 3)), (std::vector<DWORD>{0x21, 0x22}));
  EXPECT_EQ(To(agent, OM_AGENT_IS_ENABLED, 3), 1);

  EXPECT_EQ(To(agent, OM_AGENT_SET_ENABLED, 7, 5), 1);
  EXPECT_EQ(To(agent, OM_AGENT_IS_ENABLED, 7), 1) << "5 is stored as 1";
  // The reply is the state now stored, so 0 here means switched off and not failed.
  EXPECT_EQ(To(agent, OM_AGENT_SET_ENABLED, 7, 0), 0);
  // A null list clears the actions, whereas a malformed one is refused.
  EXPECT_EQ(To(agent, OM_AGENT_SET_ACTIONS, 3, 0), 1);
  EXPECT_TRUE(Ids(To(agent, OM_AGENT_GET_ACTIONS, 3)).empty());
  // The layout is size in bytes, count, then the ids. Five ids would need 8 + 5 * 4 = 28 bytes.
  const DWORD badList[] = {12, 5, 1};  // count 5 in a 12-byte list
  EXPECT_EQ(To(agent, OM_AGENT_SET_ACTIONS, 3, reinterpret_cast<LPARAM>(badList)), 0);

  // A 0 is also a proper answer for a severity or a disabled trap, so a sender cannot tell an
  // unknown trap from these two replies alone.
  for (WORD m : {OM_AGENT_GET_TRAP, OM_AGENT_GET_SEVERITY, OM_AGENT_IS_ENABLED, OM_AGENT_DELETE_TRAP, OM_AGENT_GET_DESCRIPTION}) {
    EXPECT_EQ(To(agent, m, 0), 0) << "trap id 0, message " << m;
    EXPECT_EQ(To(agent, m, 99), 0) << "unknown trap, message " << m;
  }
  EXPECT_EQ(To(agent, OM_AGENT_DELETE_TRAP, 1), 1);
  EXPECT_EQ(To(agent, OM_AGENT_GET_TRAP, 1), 0);
  EXPECT_EQ(To(agent, OM_AGENT_SET_NAME, 0), 0);
  EXPECT_EQ(To(agent, OM_AGENT_SET_NAME, reinterpret_cast<LPARAM>("Levels")), 1);
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_NAME)), "Levels");

  // Entry blocks as a careless sender makes them.
  BYTE nine[9] = {9};
  // Size, trap id and enabled take 4 + 4 + 2 = 10 bytes; nine cannot hold them and is refused.
  EXPECT_EQ(To(agent, OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(nine)), 0);
  // Trap id 40, not enabled, and two NULs left over: an empty name and an empty description.
  BYTE twelve[12] = {12, 0, 0, 0, 40};
  EXPECT_EQ(To(agent, OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(twelve)), 1);
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 40)), "");
  BYTE eleven[11] = {11, 0, 0, 0, 41, 0, 0, 0, 1, 0, 'Q'};  // a name the size ends without its NUL
  // One byte remains after the ten fixed ones. The name ends where the size ends, giving "Q", and
  // the description, for which nothing is left, is empty.
  EXPECT_EQ(To(agent, OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(eleven)), 1);
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 41)), "Q");
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_DESCRIPTION, 41)), "");
}

// Writes all the numbers, low byte first, and then all the strings. A table that returns to
// numbers after a string has to be joined from several calls.
std::vector<uint8_t> Words(std::initializer_list<int> words, std::initializer_list<const char*> strings = {}) {
  std::vector<uint8_t> b;
  for (int w : words) {
    b.push_back(static_cast<uint8_t>(w));
    b.push_back(static_cast<uint8_t>(w >> 8));
  }
  for (const char* s : strings) b.insert(b.end(), s, s + std::strlen(s) + 1);
  return b;
}

TEST_F(TrapAgents, CreatedFromALanguageLibrarysTable) {
  // Marked, with two entries; the module is named by the other padded form.
  std::vector<uint8_t> marked = Words({0xFFFF, 0}, {"SNMP Traps"});
  // The parts are the count, then trap 2, then trap 1.
  for (auto part : {Words({2}), Words({2, 1}, {"warmStart", "w"}), Words({1, 1}, {"coldStart", "c"})})
    marked.insert(marked.end(), part.begin(), part.end());
  HINSTANCE lib = Library("EVTSINK_.QVL", marked);
  // Windows answers a failed load with a small number instead of a handle, so only a value above
  // 32 is a module.
  ASSERT_GT(lib, 32);
  const auto agent = static_cast<DWORD>(To(Class("Trap Agent"), om::classobj::OM_CREATE, reinterpret_cast<LPARAM>("EVTSINK$"),
                                           reinterpret_cast<LPARAM>("TrapTable")));
  ASSERT_TRUE(IsValidObjectId(agent));
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_NAME)), "SNMP Traps");
  EXPECT_EQ(TextOf(To(agent, OM_AGENT_GET_TRAP, 1)), "coldStart");
  FreeLibrary(lib);

  // Trap id 5 occurs twice. The whole table is refused and no agent is made, not even one with the
  // first entry.
  std::vector<uint8_t> repeated = Words({2, 5, 1}, {"a", ""});
  auto again = Words({5, 1}, {"b", ""});
  repeated.insert(repeated.end(), again.begin(), again.end());
  lib = Library("REPEAT_.QVL", repeated);
  EXPECT_EQ(To(Class("Trap Agent"), om::classobj::OM_CREATE, reinterpret_cast<LPARAM>("REPEAT_"),
               reinterpret_cast<LPARAM>("TrapTable")),
            0);
  FreeLibrary(lib);
  // The short form carries no agent name, so the agent takes its name from the language text.
  lib = Library("SHORT_.QVL", Words({1, 9, 1}, {"x", ""}));
  const auto plain = static_cast<DWORD>(To(Class("Trap Agent"), om::classobj::OM_CREATE, reinterpret_cast<LPARAM>("SHORT_"),
                                           reinterpret_cast<LPARAM>("TrapTable")));
  EXPECT_EQ(TextOf(To(plain, OM_AGENT_GET_NAME)), "Traps") << "language text 1039";
  FreeLibrary(lib);
  EXPECT_EQ(To(Class("Trap Agent"), om::classobj::OM_CREATE, reinterpret_cast<LPARAM>("NOSUCH"),
               reinterpret_cast<LPARAM>("TrapTable")),
            0);
  EXPECT_EQ(To(Class("Trap Agent"), cls::OM_CREATE_FROM_BLOCK, 0), 0);
}

TEST_F(TrapAgents, AnArchiveGivesTheSameTableBack) {
  const DWORD agent = NewAgent({2, 9});
  // The object's name and the agent's own name are set to different texts, since the archive must
  // keep them apart: the first finds the agent again, the second is read back from it.
  To(agent, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>("Levels of router"));
  To(agent, OM_AGENT_SET_NAME, reinterpret_cast<LPARAM>("Router levels"));
  To(agent, OM_AGENT_SET_SEVERITY, 9, 2);
  To(agent, OM_AGENT_SET_ENABLED, 2, 0);
  const DWORD action = alertvoy_test::NewRecorder("act");
  void* actions = List({action});
  To(agent, OM_AGENT_SET_ACTIONS, 9, reinterpret_cast<LPARAM>(actions));
  GLOBALFREEPOINTER(actions);
  const std::string path = (dir_ / "TRAPS.ARC").string();
  ASSERT_TRUE(SaveClassInstances("Trap Agent", reinterpret_cast<LPARAM>(path.c_str())));
  // The original goes before the load, so the lookup by name can only find the agent made from the
  // archive.
  To(agent, om::object::OM_DESTROY);
  ASSERT_TRUE(LoadArchive(reinterpret_cast<LPARAM>(path.c_str())));
  const DWORD back = FindInstanceByName("Trap Agent", "Levels of router");
  ASSERT_TRUE(IsValidObjectId(back));
  EXPECT_EQ(TextOf(To(back, OM_AGENT_GET_NAME)), "Router levels");
  EXPECT_EQ(Ids(To(back, OM_AGENT_LIST_TRAPS)), (std::vector<DWORD>{2, 9}));
  EXPECT_EQ(To(back, OM_AGENT_IS_ENABLED, 2), 0);
  EXPECT_EQ(To(back, OM_AGENT_IS_ENABLED, 9), 1);
  EXPECT_EQ(To(back, OM_AGENT_GET_SEVERITY, 9), 2);
  EXPECT_EQ(TextOf(To(back, OM_AGENT_GET_TRAP, 9)), "trap9");
  // Only the number of actions is compared, not the id of the recorder.
  EXPECT_EQ(Ids(To(back, OM_AGENT_GET_ACTIONS, 9)).size(), 1u);
}

}  // namespace
