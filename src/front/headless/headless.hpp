// The headless front end: the game with no window, driven by a script, for
// tests, benchmarks and screenshots.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/front_end.hpp"
#include "platform/clock_random.hpp"
#include "platform/services.hpp"
#include "shell/game.hpp"

namespace rollbook::headless {

// Values handed out first, in order; then a seeded generator takes over.
class ScriptedRandom : public Random {
 public:
  void seed_from_clock() override { ++seeded; }
  int range(int lo, int hi) override;
  void push(std::initializer_list<int> values) { queue.insert(queue.end(), values); }

  std::deque<int> queue;
  std::vector<std::pair<int, int>> asked;  // every range asked for, in order
  int seeded = 0;
  ClockRandom fallback;
};

// Answers in order; with none left, the prompt is cancelled (the default comes back).
class ScriptedPrompt : public Prompt {
 public:
  std::string ask(std::string_view caption, std::string_view initial) override;

  std::deque<std::optional<std::string>> answers;  // nullopt: cancel
  std::vector<std::string> captions;               // what was asked, in order
};

class MemoryStore : public ByteStore {
 public:
  std::optional<std::string> read() override {
    if (!unreadable.empty()) return std::nullopt;
    return bytes;
  }
  std::string read_error() const override { return unreadable; }
  bool replace(std::string_view b) override {
    ++writes;
    if (fail) return false;
    begin_write();
    bytes = std::string(b);
    return true;
  }
  void remove() override {
    begin_write();
    bytes.reset();
  }
  StoreFailure failure() const override {
    return state == WriteState::failed ? landing_failure : fail.value_or(StoreFailure::other);
  }
  StorePlace place() const override { return where; }
  WriteState write_state() const override { return state; }

  // With `hold` set, a write is accepted but stays pending, as a browser's
  // does, until settle() lands it or fail_landing() loses it (the bytes of
  // the last landed write come back).
  void settle() {
    if (state == WriteState::pending) state = WriteState::durable;
  }
  void fail_landing(StoreFailure why) {
    if (state != WriteState::pending) return;
    bytes = landed;
    landing_failure = why;
    state = WriteState::failed;
  }

  std::optional<std::string> bytes;
  int writes = 0;
  std::optional<StoreFailure> fail;  // every replace fails, for this reason
  std::string unreadable;  // set: the bytes are there but every read fails, for this reason
  StorePlace where = StorePlace::disk;
  bool hold = false;
  WriteState state = WriteState::durable;

 private:
  void begin_write() {
    if (state != WriteState::pending) landed = bytes;
    state = hold ? WriteState::pending : WriteState::durable;
  }
  std::optional<std::string> landed;  // what the disk holds while a write is pending
  StoreFailure landing_failure = StoreFailure::other;
};

// A clock a test steps: it never moves by itself.
class SteppedClock : public Clock {
 public:
  std::int64_t now_ms() override { return now; }
  int utc_offset_minutes(std::int64_t) override { return offset_minutes; }
  void step(std::int64_t ms) { now += ms; }

  std::int64_t now = 1798231260000;  // Dec 25, 2026, 20:41 UTC
  int offset_minutes = 0;
};

class RecordingBanner : public BannerService {
 public:
  void init(std::string_view ad_unit) override { calls.push_back("init " + std::string(ad_unit)); }
  void set_test_ads(bool on, std::string_view device) override {
    calls.push_back(std::string("test ") + (on ? "1 " : "0 ") + std::string(device));
  }
  void add(int kind, std::string_view ad_unit) override {
    calls.push_back("add " + std::to_string(kind) + " " + std::string(ad_unit));
  }
  double width() override { return banner_w; }
  double height() override { return banner_h; }
  void move(double x, double y) override {
    moved_x = x, moved_y = y;
    calls.push_back("move");
  }

  std::vector<std::string> calls;
  double banner_w = 320, banner_h = 50, moved_x = -1, moved_y = -1;
};

// Keeps the newest lines said: at least the last `kept`, never more than
// twice that, so a harness that lives for a whole fuzzing run stays small.
class RecordingAnnouncer : public Announcer {
 public:
  static constexpr std::size_t kept = 1000;
  void announce(std::string_view line) override;
  std::vector<std::string> lines;  // oldest first
};

enum class Button { left, right, middle };

// One game with scripted services. Every press runs one frame.
class Harness {
 public:
  Harness();
  explicit Harness(std::optional<std::string> save_bytes,
                   std::optional<std::string> recovery_bytes = std::nullopt,
                   std::optional<std::string> settings_bytes = std::nullopt,
                   std::optional<std::string> history_bytes = std::nullopt);
  // A game that makes and takes handovers with this deflate.
  Harness(Deflate& deflate, std::optional<std::string> save_bytes,
          std::optional<std::string> handover_bytes = std::nullopt);

  Game& game() { return *game_; }
  // The same game as a front end reaches it.
  GameFace& face() { return *face_; }
  GlobalState& state() { return game_->state(); }
  Room room() const { return game_->room(); }

  // A press that begins at (x, y) with the button, and the frame it runs in.
  void press(int x, int y, Button b = Button::left);
  // Frames with no press.
  void frames(int n = 1);

  std::span<const TextRecord> texts() const { return game_->texts(); }
  // The texts of the last frame drawn with this anchor, in drawing order.
  std::vector<TextRecord> texts_at(int x, int y) const;
  // The one text of the last frame at this anchor; fails the caller's check if absent.
  std::optional<TextRecord> text_at(int x, int y) const;

  template <class T>
  T* find() const {
    return game_->find<T>();
  }

  // Steps the clock, then runs a frame with no press, as a front end's
  // timer does when the game asked to be woken (wake_at_ms) by then.
  void wait_ms(std::int64_t ms);

  ScriptedRandom random;
  ScriptedPrompt prompt;
  SteppedClock clock;
  MemoryStore store;
  MemoryStore recovery;  // Unsaved.sav
  MemoryStore settings;  // this device's settings
  MemoryStore history;   // the kept History
  MemoryStore handover;  // Handover.sav
  RecordingBanner banner;
  RecordingAnnouncer announcer;

 private:
  void start(std::optional<std::string> save_bytes, std::optional<std::string> recovery_bytes,
             std::optional<std::string> settings_bytes, Deflate* deflate);
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameFace> face_;
};

}  // namespace rollbook::headless
