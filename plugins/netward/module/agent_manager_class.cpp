/*
 * Makes agent windows on request and looks after the objects that belong to the class. A window
 * starts from a typed host name, a given address or an archive; these three ways share NewWindow
 * for the construction, and after registration all of them hook the address class, watch the
 * origin and start the watchdog. OnMessage picks the way from the message number and leaves
 * unknown messages to the base class. The ids of the two host objects made after registration are
 * kept until DestroyClass shuts those objects down.
 */
#include "agent_manager_class.h"

#include <new>
#include <utility>
#include <string>

#include "agent_window.h"
#include "far_copy.h"
#include "gsend.h"
#include "host_messages.h"
#include "host_names.h"
#include "module_state.h"
#include "netward_messages.h"
#include "netward_texts.h"
#include "object_directory.h"
#include "om_messages.h"
#include "text_dialog.h"
#include "typed_address.h"
#include "win_format.h"
#include "window_messages.h"

using namespace om::agent_manager;
namespace reg = om::registry;
using netward::Module;
using netward::Text;

namespace {

// What an agent window answers, for the class's description.
constexpr WORD kLong = DESC_LONG, kBlock = DESC_BLOCK;
// One message takes five rows: its number, its result, two arguments and an end mark. The macro
// fits only messages of exactly that shape.
#define NW_ENTRY(message, result, a1, a2)                                                             \
  {DESC_MESSAGE, message, 0}, {DESC_RESULT, result, 0}, {DESC_ARG, a1, 0}, {DESC_ARG, a2, 0}, \
      {DESC_END_ENTRY, 0, 0}
// Messages 36 and 37 are written out by hand because they have no result row, and 37 has a single
// argument. The table must close with DESC_END_TABLE.
constexpr DescriptionRow kAgentWindowRows[] = {
    NW_ENTRY(174, kLong, kLong, kBlock), NW_ENTRY(177, kLong, kLong, kLong), NW_ENTRY(175, kLong, kLong, kLong),
    NW_ENTRY(176, kLong, kLong, kLong),  NW_ENTRY(180, kLong, kLong, kBlock), NW_ENTRY(181, kLong, kLong, kLong),
    NW_ENTRY(182, kLong, kLong, kLong),  {DESC_MESSAGE, 36, 0}, {DESC_ARG, kLong, 0}, {DESC_ARG, kLong, 0},
    {DESC_END_ENTRY, 0, 0}, {DESC_MESSAGE, 37, 0}, {DESC_ARG, kLong, 0}, {DESC_END_ENTRY, 0, 0},
    NW_ENTRY(377, kLong, kLong, kLong),  NW_ENTRY(378, kLong, kLong, kLong), NW_ENTRY(379, kLong, kLong, kLong),
    {DESC_END_TABLE, 0, 0},
};
#undef NW_ENTRY

// Host messages of the "Tolvex" object and the containers that the class uses.
constexpr WORD kTolvexContainer = 81, kTolvexNoContainer = 73, kTolvexWindow = 86;
// Two of these share the number 83 without a clash, as they go to different classes and a number
// has its meaning only for its receiver.
constexpr WORD kCubeEntityCreate = 82, kAddressAddFinder = 83, kBmpWrapperFree = 83;

}  // namespace

AgentManagerClass::AgentManagerClass(HICON iconPlain, HICON iconAlt, HMENU menu, HACCEL accelerators)
    : QVClassObject(FindClass("QVWindow"), netward::kManagerClassName),
      iconPlain_(iconPlain),
      iconAlt_(iconAlt),
      menu_(menu),
      accelerators_(accelerators) {
  SetDisplayText(Text(text::kClassText));
  SetInstanceRows(kAgentWindowRows);
}

// Without the host's class, cubeEntityId_ stays as it is. The answer is stored unchecked here, so
// DestroyClass tests it before using it.
void AgentManagerClass::CreateCubeEntity() {
  const DWORD cube = FindClass("Cube Entity");
  if (!cube) return;
  const std::string text = Text(text::kCubeEntity);
  cubeEntityId_ = static_cast<DWORD>(
      Send(cube, kCubeEntityCreate, reinterpret_cast<LPARAM>(text.c_str()), static_cast<LPARAM>(iconPlain_)));
}

void AgentManagerClass::CreateAboutObject() {
  const DWORD about = FindClass("About Object");
  if (!about) return;
  char aboutText[257] = "";
  const std::string format = Text(text::kAbout);
  // The format comes from the module's texts, so it is checked against two int arguments before
  // use. On a mismatch aboutText stays empty and the object is still created, with an empty text.
  if (win::FormatMatchesArgs<int, int>(format.c_str())) {
    const win::FormatArg args[] = {win::FormatArg(1), win::FormatArg(2), win::FormatArg(0)};
    win::FormatInto(aboutText, sizeof aboutText, format.c_str(), win::FormatArgs{args, 2});
  }
  const DWORD id = static_cast<DWORD>(Send(about, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(aboutText),
                                           static_cast<LPARAM>(iconPlain_)));
  // An invalid answer leaves aboutId_ untouched and skips the naming, which needs a living object.
  if (!IsValidObjectId(id)) return;
  aboutId_ = id;
  const std::string name = Text(text::kAboutName);
  Send(aboutId_, om::object::OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
}

LRESULT AgentManagerClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY:
      return DestroyClass(senderId, p1, p2);
    case OM_LOAD:
      return LoadAgent(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
    case OM_GET_VERSION:
      return kVersion;
    case OM_CREATE:
      return CreateAgent();
    case OM_CLASS_36:
      return 0;
    case OM_FIND_AGENT_WINDOWS:
      return FindAgentWindows(reinterpret_cast<const void*>(p1));
    case OM_OPEN_AGENT:
      return OpenAgent(static_cast<DWORD>(p1), static_cast<DWORD>(p2));
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// The host objects go first, while their ids are still known. The module's class id is cleared
// only if it is this object's, so that another class object's entry survives.
LRESULT AgentManagerClass::DestroyClass(DWORD senderId, LPARAM p1, LPARAM p2) {
  if (const DWORD wrapper = FindClass("Class BmpWrapper"))
    Send(wrapper, kBmpWrapperFree, reinterpret_cast<LPARAM>(netward::kBitmapOwner));
  if (IsValidObjectId(cubeEntityId_)) ShutDownObject(cubeEntityId_);
  if (IsValidObjectId(aboutId_)) ShutDownObject(aboutId_);
  cubeEntityId_ = aboutId_ = 0;
  if (Module().agentClassId == objectId_) Module().agentClassId = 0;
  // The result is kept because the timer class is dealt with after the base has handled the
  // message. Reading the flag also clears it, so one registration leads to at most one shutdown.
  const LRESULT result = QVClassObject::OnMessage(senderId, OM_DESTROY, p1, p2);
  // The timer class the windows' watchdogs made goes with them.
  if (std::exchange(Module().timerClassRegistered, false))
    if (const DWORD timerClass = FindClass("QV Timer Class")) GSend(0, timerClass, OM_SHUT_DOWN_CLASS);
  return result;
}

// Returns a fully built window or null. Both a failed allocation and a constructor that leaves ok
// at 0 end as null, so callers need a single test.
AgentWindow* AgentManagerClass::NewWindow(LPCSTR agentName, DWORD address, WORD altIcon) {
  WORD ok = 0;
  auto* window = new (std::nothrow)
      AgentWindow("internet", agentName, address, altIcon, accelerators_, menu_, iconAlt_, iconPlain_, objectId_, ok);
  if (window && !ok) {
    delete window;
    return nullptr;
  }
  return window;
}

// Gives the address class this object's id and the message to send it, which OnMessage answers
// through FindAgentWindows. The flag is set only after the class was found, so a missing class is
// looked for again with the next window.
void AgentManagerClass::HookAddressClass() {
  if (addressHooked_) return;
  const DWORD addressClass = FindClass(kIpAddressClass);
  if (!addressClass) return;
  Send(addressClass, kAddressAddFinder, objectId_, OM_FIND_AGENT_WINDOWS);
  addressHooked_ = 1;
}

// Answers the new window's id, or 0 when the operator cancels, the name has no address or a step
// fails. A container that answers 0 to kTolvexNoContainer is dropped, and the window is then
// opened on its own.
LRESULT AgentManagerClass::CreateAgent() {
  const DWORD tolvex = GetInstanceOfClass("Tolvex", 0);
  DWORD container = tolvex ? static_cast<DWORD>(Send(tolvex, kTolvexContainer)) : 0;
  if (IsValidObjectId(container) && Send(container, kTolvexNoContainer) == 0) container = 0;
  const HWND main = tolvex ? static_cast<HWND>(Send(tolvex, kTolvexWindow)) : 0;
  const HWND parent = main ? GetTopWindow(main) : 0;

  TextDialog prompt(help::kNewAgent, CWnd::FromHandle(parent), Text(text::kNewAgentCaption).c_str(), "");
  if (prompt.DoModal() != IDOK) return 0;
  const std::string name = prompt.Text();
  const DWORD address = LookUpHostAddress(name.c_str());
  if (!address) return 0;
  AgentWindow* window = NewWindow(name.c_str(), address, 0);
  if (!window) return 0;
  const DWORD id = CreateInstance(window);
  if (!id) return 0;
  Send(id, OM_SET_NAME, reinterpret_cast<LPARAM>(name.c_str()));
  // The container first gets rect to fill with a cell, then the same rect with the new id for the
  // drop, so the order of the two sends matters.
  if (IsValidObjectId(container)) {
    SHORT rect[4] = {0, 0, 0, 0};
    Send(container, om::window::OM_NEXT_CELL, reinterpret_cast<LPARAM>(rect));
    Send(container, om::window::OM_DROP, id, reinterpret_cast<LPARAM>(rect));
  } else if (Send(id, om::icon::OM_MAY_OPEN)) {
    Send(id, om::window::OM_OPEN);
  }
  // The window may have gone meanwhile (closed by a failing MIB load, say): only a living one goes on.
  if (!IconContainer::Exists(id)) return 0;
  window->CreateToolBar(0);
  HookAddressClass();
  window->WatchOrigin(FALSE);
  window->StartWatchdog();
  return id;
}

// Bit 0 of flags turns off the last argument of the name lookup, and bit 1 asks for the
// alternative icon: flags 2 gives TRUE and icon 1, flags 1 gives FALSE and icon 0. The window is
// neither opened nor placed here.
LRESULT AgentManagerClass::OpenAgent(DWORD address, DWORD flags) {
  if (!address) return 0;
  char name[128] = "";
  LookUpHostName(address, name, !(flags & 1));
  AgentWindow* window = NewWindow(name, address, (flags & 2) ? 1 : 0);
  if (!window) return 0;
  const DWORD id = CreateInstance(window);
  if (!id) return 0;
  Send(id, OM_SET_NAME, reinterpret_cast<LPARAM>(name));
  window->CreateToolBar(1);
  HookAddressClass();
  window->WatchOrigin(FALSE);
  window->StartWatchdog();
  return id;
}

// Registers the window under the given number instead of a new one, and answers 1, not an id. It
// starts without name or address, since its state is to come from OM_LOAD.
LRESULT AgentManagerClass::LoadAgent(DWORD archiveId, DWORD number) {
  if (!archiveId || !number) return 0;
  AgentWindow* window = NewWindow(nullptr, 0, 0);
  if (!window) return 0;
  const DWORD id = RegisterInstance(window, number);
  if (!IsValidObjectId(id)) {
    delete window;
    return 0;
  }
  // From here on the window is a registered object, so a failed load removes it with OM_DESTROY;
  // the plain delete above is for a window that never got a valid id.
  if (Send(id, OM_LOAD, archiveId) == 0) {
    Send(id, OM_DESTROY);
    return 0;
  }
  HookAddressClass();
  window->WatchOrigin(TRUE);
  window->StartWatchdog();
  return 1;
}

LRESULT AgentManagerClass::FindAgentWindows(const void* address) {
  if (!address) return 0;
  IdArray ids;
  if (!AppendIdList(reinterpret_cast<void*>(Send(HUBX_REGISTRY_ID, reg::OM_LIST_OBJECTS,
                                                 reinterpret_cast<LPARAM>(name_.c_str()))),
                    ids, TRUE))
    return 0;
  // The ids are walked from the back, so the matches come out in reverse: from 5, 8, 9 with 5 and
  // 9 matching, the list is 9, 5.
  IdArray found;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (Send(*it, om::agent_window::OM_AW_HAS_ADDRESS, reinterpret_cast<LPARAM>(address))) found.push_back(*it);
  // An empty list, not 0: the caller asked and no window shows the address.
  return reinterpret_cast<LRESULT>(MakeIdList(found));
}
