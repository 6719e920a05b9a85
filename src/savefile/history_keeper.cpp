#include "savefile/history_keeper.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "savefile/history_file.hpp"
#include "savefile/store_messages.hpp"

namespace rollbook {

HistoryKeeper* history_keeper(Game& g) { return g.parts().history_keeper; }

void HistoryKeeper::create(Game& g) {
  ByteStore* store = g.services().history;
  if (store) g.add_keeper([this, &g] { keep_now(g); });
  History& h = g.history();
  if (store) {
    if (const std::optional<std::string> bytes = store->read()) {
      // Results of this start, if any, stay the newest.
      std::vector<HistoryEntry> all = h.entries();
      std::vector<HistoryEntry> kept = decode_history(*bytes);
      all.insert(all.end(), std::make_move_iterator(kept.begin()),
                 std::make_move_iterator(kept.end()));
      h.replace(std::move(all));
    }
  }
  seen_ = h.version();
}

void HistoryKeeper::follow(Game& g) {
  const std::uint64_t v = g.history().version();
  if (v == seen_) return;
  seen_ = v;
  const std::int64_t now = g.clock().now_ms();
  if (!dirty_) dirty_since_ = now;
  dirty_ = true;
  changed_at_ = now;
}

void HistoryKeeper::step(Game& g) {
  ByteStore* store = g.services().history;
  if (!store) return;
  if (landing_ && store->write_state() != WriteState::pending) {
    landing_ = false;
    if (store->write_state() == WriteState::failed)
      tell_failure(g, *store);
    else
      told_ = false;
  }
  follow(g);
  if (!dirty_) return;
  const std::int64_t due = std::min(changed_at_ + history_quiet_ms, dirty_since_ + history_wait_ms);
  if (g.clock().now_ms() >= due)
    write(g);
  else
    g.want_wake_at(due);
}

void HistoryKeeper::keep_now(Game& g) {
  follow(g);
  if (dirty_) write(g);
}

void HistoryKeeper::write(Game& g) {
  ByteStore& store = *g.services().history;
  dirty_ = false;
  if (!store.replace(encode_history(g.history().entries()))) {
    tell_failure(g, store);
    return;
  }
  // A write on its way is good news only once it lands.
  if (store.write_state() == WriteState::pending)
    landing_ = true;
  else
    told_ = false;
}

void HistoryKeeper::tell_failure(Game& g, ByteStore& store) {
  // Never over a question or an Undo offer: the next failure tells it. A
  // tab without the app (another has it) keeps the other's History as it is,
  // and says so elsewhere.
  const Notice& n = g.notice();
  if (told_ || !n.choices.empty() || n.offers_undo || store.failure() == StoreFailure::elsewhere)
    return;
  told_ = true;
  g.set_notice(store_failure_text("History not kept", store.failure(), store.place()), false, true);
}

void HistoryKeeper::ask_clear(Game& g) {
  const std::size_t n = g.history().entries().size();
  if (n == 0) return;
  const std::string what = n == 1 ? "its 1 result" : "its " + std::to_string(n) + " results";
  g.offer_choices("Clear the History and " + what + "?", {"Clear", "Keep"}, *this);
}

void HistoryKeeper::choose(Game& g, std::size_t index) {
  if (index != 0) return;  // Keep: nothing changes
  cleared_ = g.history().entries();
  g.history().clear();
  g.offer_undo("History cleared", *this);
}

void HistoryKeeper::undo(Game& g) {
  // Results made since stay the newest.
  std::vector<HistoryEntry> all = g.history().entries();
  all.insert(all.end(), std::make_move_iterator(cleared_.begin()),
             std::make_move_iterator(cleared_.end()));
  cleared_.clear();
  g.history().replace(std::move(all));
  g.set_notice("History back");
}

}  // namespace rollbook
