/*
 * Runs the game on scripted, in-memory services, so that a caller can queue dice values and prompt
 * answers, press, and then read what was recorded. Each constructor fills the stores and ends in
 * start, which makes the game and then the GameFace over it. Frames run inside the calls to press,
 * frames and wait_ms, and time moves only when the clock is stepped.
 */
#include "front/headless/headless.hpp"
#include "app/app.hpp"

#include <algorithm>

namespace rollbook::headless {

int ScriptedRandom::range(int lo, int hi) {
  asked.emplace_back(lo, hi);
  if (queue.empty()) return fallback.range(lo, hi);
  const int v = queue.front();
  queue.pop_front();
  // A queued 25 for the range 1 to 20 comes out as 20. The inner max keeps clamp's bounds in order
  // when hi is below lo, and the result is then lo.
  return std::clamp(v, lo, std::max(lo, hi));
}

// The 2001st line finds 2000 kept, drops the oldest 1000 and leaves 1001.
void RecordingAnnouncer::announce(std::string_view line) {
  // Dropping the older half at once keeps each line's cost constant.
  if (lines.size() >= 2 * kept)
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - kept));
  lines.emplace_back(line);
}

std::string ScriptedPrompt::ask(std::string_view caption, std::string_view initial) {
  captions.emplace_back(caption);
  if (answers.empty()) return std::string(initial);
  // Moved out before pop_front, which destroys the element.
  auto a = std::move(answers.front());
  answers.pop_front();
  // A nullopt gives the default back, but an empty string is returned as an empty answer.
  return a ? *a : std::string(initial);
}

Harness::Harness() : Harness(std::nullopt) {}

Harness::Harness(std::optional<std::string> save_bytes, std::optional<std::string> recovery_bytes,
                 std::optional<std::string> settings_bytes,
                 std::optional<std::string> history_bytes) {
  // Filled before start, because the game is made there with this store.
  history.bytes = std::move(history_bytes);
  start(std::move(save_bytes), std::move(recovery_bytes), std::move(settings_bytes), nullptr);
}

Harness::Harness(Deflate& deflate, std::optional<std::string> save_bytes,
                 std::optional<std::string> handover_bytes) {
  handover.bytes = std::move(handover_bytes);
  start(std::move(save_bytes), std::nullopt, std::nullopt, &deflate);
}

void Harness::start(std::optional<std::string> save_bytes,
                    std::optional<std::string> recovery_bytes,
                    std::optional<std::string> settings_bytes, Deflate* deflate) {
  store.bytes = std::move(save_bytes);
  recovery.bytes = std::move(recovery_bytes);
  settings.bytes = std::move(settings_bytes);
  // The game is handed this harness's own members, so they must outlive it: game_ and face_ are
  // declared after them and are therefore destroyed first.
  game_ = make_game(Services{.prompt = prompt,
                             .save = store,
                             .random = random,
                             .banner = banner,
                             .announcer = announcer,
                             .display_w = 720,
                             .display_h = 960,
                             .recovery = &recovery,
                             .settings = &settings,
                             .clock = &clock,
                             .history = &history,
                             .deflate = deflate,
                             .handover = &handover});
  face_ = std::make_unique<GameFace>(*game_);
}

void Harness::press(int x, int y, Button b) {
  Pointer p;
  p.x = x;
  p.y = y;
  p.left = b == Button::left;
  // Set for every button, so a right or middle press differs from a left one only in p.left.
  p.any = true;
  face_->frame(p);
}

void Harness::wait_ms(std::int64_t ms) {
  clock.step(ms);
  // A frame may ask for the next at once (a save's taking effect).
  for (int i = 0; i < 4; ++i) {
    const std::int64_t due = face_->wake_at_ms();
    // A negative time means no wake is asked for. From 1000, a step of 500 runs a frame due at
    // 1500 but not one due at 1501; the loop's limit of four stops a game that keeps asking for
    // the next frame at once.
    if (due < 0 || due > clock.now) break;
    face_->frame(Pointer{});
  }
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) face_->frame(Pointer{});
}

std::vector<TextRecord> Harness::texts_at(int x, int y) const {
  std::vector<TextRecord> out;
  for (const TextRecord& t : texts())
    if (t.x == x && t.y == y) out.push_back(t);
  return out;
}

std::optional<TextRecord> Harness::text_at(int x, int y) const {
  auto all = texts_at(x, y);
  // Two texts on the same anchor give nullopt as well, so a doubled drawing is not taken for one.
  if (all.size() != 1) return std::nullopt;
  return all.front();
}

}  // namespace rollbook::headless
