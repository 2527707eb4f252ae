/*
 * Keeps one list of holds and one of watchers for the whole program, both keyed by ids from the
 * same counter. Taking a hold appends an entry, updates the stored flag if the list was empty,
 * then calls the watchers. Releasing erases the entry by its id, so holds may end in any order.
 */
#include "framework/TouchOwner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/StoredSettings.h"

namespace TouchOwner {

namespace {

struct Entry {
  unsigned id;
  std::string holder;
};

struct State {
  std::vector<Entry> holds;
  std::vector<std::pair<unsigned, std::function<void()>>> watchers;
  // Starts at 1 because 0 marks a `Hold` that holds nothing.
  unsigned nextId = 1;
};

State& state() {
  static State instance;
  return instance;
}

void mirror() { StoredSettings::touchState.set(state().holds.empty()); }

void releaseId(unsigned id) {
  auto& holds = state().holds;
  const auto found =
      std::find_if(holds.begin(), holds.end(), [id](const Entry& e) { return e.id == id; });
  // The entry may already be gone after `reset()` while its `Hold` still carries the id.
  if (found == holds.end()) return;
  holds.erase(found);
  if (holds.empty()) mirror();
}

}  // namespace

Hold::Hold(std::string holder) : id_(state().nextId++) {
  State& s = state();
  const bool wasFree = s.holds.empty();
  s.holds.push_back({id_, std::move(holder)});
  if (wasFree) mirror();
  // A watcher may go (or come) while it is told: walk a copy.
  const auto watchers = s.watchers;
  for (const auto& watcher : watchers) watcher.second();
}

Hold::~Hold() { release(); }

Hold::Hold(Hold&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Hold& Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // The hold kept until now goes first; overwriting its id would leave its entry on the list
    // with nothing to release it.
    release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Hold::release() {
  if (id_ != 0) releaseId(std::exchange(id_, 0));
}

Hold hold(const std::string& holder) { return Hold(holder); }

bool isFree() { return state().holds.empty(); }

// An `own` that holds nothing has id 0, which matches no entry, so any hold counts.
bool isHeldBesides(const Hold& own) {
  const auto& holds = state().holds;
  return std::any_of(holds.begin(), holds.end(),
                     [&own](const Entry& e) { return e.id != own.id_; });
}

bool isHeldBy(const std::string& holder) {
  const auto& holds = state().holds;
  return std::any_of(holds.begin(), holds.end(),
                     [&holder](const Entry& e) { return e.holder == holder; });
}

std::string holders() {
  std::string names;
  for (const Entry& e : state().holds) names += (names.empty() ? "" : ", ") + e.holder;
  return names;
}

Watcher::Watcher(std::function<void()> holdTaken) : id_(state().nextId++) {
  state().watchers.emplace_back(id_, std::move(holdTaken));
}

Watcher::~Watcher() {
  auto& watchers = state().watchers;
  watchers.erase(std::remove_if(watchers.begin(), watchers.end(),
                                [this](const auto& w) { return w.first == id_; }),
                 watchers.end());
}

void reset() {
  // Watchers stay registered, and a live `Hold` still answers `isHeld()` with true until it is
  // released.
  state().holds.clear();
  mirror();
}

}  // namespace TouchOwner
