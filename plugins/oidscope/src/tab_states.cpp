#include "tab_states.h"

namespace {

struct Transition {
  TabState from;
  TabEvent event;
  TabState to;
};

constexpr Transition kTransitions[] = {
    {TabState::Waiting, TabEvent::Discover, TabState::Discovering},
    {TabState::Waiting, TabEvent::ShowStatus, TabState::Sweeping},
    {TabState::Discovering, TabEvent::RowsFound, TabState::Sweeping},
    {TabState::Discovering, TabEvent::ShowStatus, TabState::Sweeping},
    // A refresh may start over while values are still fetched: the reply under way is dropped.
    {TabState::Sweeping, TabEvent::Discover, TabState::Discovering},
    {TabState::Sweeping, TabEvent::ShowStatus, TabState::Sweeping},
    {TabState::Sweeping, TabEvent::SweepEnded, TabState::Pausing},
    {TabState::Pausing, TabEvent::PauseEnded, TabState::Polling},
    {TabState::Pausing, TabEvent::ShowStatus, TabState::Sweeping},
    {TabState::Polling, TabEvent::Discover, TabState::Discovering},
    {TabState::Polling, TabEvent::ShowStatus, TabState::Sweeping},
    {TabState::Waiting, TabEvent::Close, TabState::Closing},
    {TabState::Discovering, TabEvent::Close, TabState::Closing},
    {TabState::Sweeping, TabEvent::Close, TabState::Closing},
    {TabState::Pausing, TabEvent::Close, TabState::Closing},
    {TabState::Polling, TabEvent::Close, TabState::Closing},
    // Editing only from polling: the sweep's and the walk's requests never meet a SET's.
    {TabState::Polling, TabEvent::BeginEdit, TabState::Editing},
    {TabState::Editing, TabEvent::BeginEdit, TabState::Editing},
    {TabState::Editing, TabEvent::EditEnded, TabState::Polling},
    {TabState::Editing, TabEvent::ShowStatus, TabState::Sweeping},
    {TabState::Editing, TabEvent::Close, TabState::Closing},
};

}  // namespace

bool NextTabState(TabState from, TabEvent event, TabState* to) {
  for (const Transition& t : kTransitions)
    if (t.from == from && t.event == event) {
      *to = t.to;
      return true;
    }
  return false;
}

WORD ModeOfTabState(TabState state) {
  if (state == TabState::Discovering) return 1;
  return state == TabState::Editing ? 3 : 0;
}

