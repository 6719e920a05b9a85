#include "shell/game.hpp"

#include <algorithm>

#include "shell/click.hpp"

namespace rollbook {

namespace {

// The clock of a game built with none at all: it stands at 1970, UTC.
struct StillClock : Clock {
  std::int64_t now_ms() override { return 0; }
  int utc_offset_minutes(std::int64_t) override { return 0; }
};

Clock& clock_for(const Services& services, const GameRooms& rooms) {
  static StillClock still;
  if (services.clock) return *services.clock;
  return rooms.clock ? rooms.clock() : still;
}

}  // namespace

Game::Game(Services services, const GameRooms& rooms)
    : services_(services), clock_(&clock_for(services, rooms)), rooms_(rooms), painter_(canvas_) {
  start_up();
}

Game::~Game() = default;

void Game::start_up() {
  // The controller first (start values), then what reads the save over them.
  rooms_.add_whole_run_components(*this);
  // Start-up work done: the asked-for screen replaces room_start.
  switch_room();
}

bool Game::pressed_in(int x1, int y1, int x2, int y2, int code) const {
  const bool began = code == press_left ? pointer_.left : code == press_any ? pointer_.any : false;
  return began && x1 <= pointer_.x && pointer_.x <= x2 && y1 <= pointer_.y && pointer_.y <= y2;
}

void Game::flash(int x1, int y1, int x2, int y2, int layer) {
  // The layer is set before the flash joins the draw order, which it keys.
  auto click = std::make_unique<ObjectClick>(x1, y1, x2, y2);
  click->set_layer(layer);
  ObjectClick& c = *click;
  adopt(std::move(click), kind_of<ObjectClick>());
  c.create(*this);
}

void Game::flash_persistent(int x1, int y1, int x2, int y2) {
  add<ObjectClickPersistent>(x1, y1, x2, y2);
}

void Game::adopt(std::unique_ptr<Component> c, const void* kind) {
  Component* raw = c.get();
  raw->kind_ = kind;
  raw->seq_ = next_seq_++;
  owned_.push_back(std::move(c));
  const auto by_step = [](const Component* a, const Component* b) {
    return a->step_phase() < b->step_phase() ||
           (a->step_phase() == b->step_phase() && a->seq_ < b->seq_);
  };
  const auto by_layer = [](const Component* a, const Component* b) {
    return a->draw_layer() < b->draw_layer() ||
           (a->draw_layer() == b->draw_layer() && a->seq_ < b->seq_);
  };
  step_order_.insert(std::upper_bound(step_order_.begin(), step_order_.end(), raw, by_step), raw);
  draw_order_.insert(std::upper_bound(draw_order_.begin(), draw_order_.end(), raw, by_layer), raw);
}

void Game::sweep() {
  const auto gone = [](const Component* c) { return c->removed_; };
  step_order_.erase(std::remove_if(step_order_.begin(), step_order_.end(), gone),
                    step_order_.end());
  draw_order_.erase(std::remove_if(draw_order_.begin(), draw_order_.end(), gone),
                    draw_order_.end());
  owned_.erase(
      std::remove_if(owned_.begin(), owned_.end(), [](const auto& c) { return c->removed_; }),
      owned_.end());
}

void Game::switch_room() {
  if (!room_asked_) return;
  room_asked_ = false;
  for (Component* c : step_order_)
    if (!c->whole_run_) c->removed_ = true;
  sweep();
  room_ = next_room_;
  ++rooms_entered_;
  rooms_.populate_room(*this, room_);
}

const RoomArt& Game::art(Room r) {
  auto& slot = art_[static_cast<int>(r)];
  if (!slot) {
    slot = std::make_unique<RoomArt>();
    ArtPen pen(*slot);
    rooms_.draw_room_art(pen, r);
  }
  return *slot;
}

void Game::frame(const Pointer& pointer) {
  pointer_ = pointer;
  wake_at_ms_ = -1;                                         // the steps wish again
  if (!pointer_.any && pointer_.left) pointer_.any = true;  // a left press is a press
  ++frames_;

  // 1. Due timers.
  std::vector<Component*> live = step_order_;
  for (Component* c : live) {
    if (c->removed_ || c->timer_ <= 0) continue;
    if (--c->timer_ == 0) {
      c->timer_ = -1;
      c->on_timer(*this);
    }
  }

  // 2. Steps, in the fixed order; what is made now first steps next frame.
  live = step_order_;
  for (Component* c : live)
    if (!c->removed_) c->step(*this);
  sweep();

  // 3. Draws, over the screen's art.
  painter_.clear_texts();
  canvas_.copy_from(art(room_).picture);
  live = draw_order_;
  for (Component* c : live) {
    if (c->removed_) continue;
    painter_.set_alpha(1);
    c->draw(*this);
  }
  painter_.set_alpha(1);

  // 4. The screen asked for last replaces this one.
  switch_room();
  pointer_ = Pointer{};
}

void Game::collect_controls() const {
  if (controls_frame_ == frames_) return;
  controls_frame_ = frames_;
  ControlList now;
  for (const Component* c : step_order_)
    if (!c->removed_) c->controls(*this, now);
  now.sort_reading_order();
  if (now == controls_) return;
  controls_ = std::move(now);
  ++controls_version_;
}

const ControlList& Game::controls() const {
  collect_controls();
  return controls_;
}

std::uint64_t Game::controls_version() const {
  collect_controls();
  return controls_version_;
}

void Game::set_autosave(bool on) {
  if (on == autosave_) return;
  autosave_ = on;
  ByteStore* record = services_.settings;
  if (record && !remember_autosave(*record, on))
    set_notice(on ? "Saving automatically, but this device could not remember it"
                  : "Not saving automatically, but this device could not remember it",
               false, true);
}

bool Game::remember_autosave(ByteStore& record, bool on) const {
  // Our INI dialect, by hand, where no room gave the codec's writer.
  if (!setting_writer_)
    return record.replace(on ? "[Settings]\nautosave=1\n" : "[Settings]\nautosave=0\n");
  const std::optional<std::string> now = record.read();
  // A record that is there but cannot be read is not written over.
  if (!now && !record.read_error().empty()) return false;
  const std::string next = setting_writer_(now, on);
  return (now && next == *now) || record.replace(next);
}

bool Game::choose(std::size_t index) {
  if (choice_ == nullptr || index >= notice_.choices.size()) return false;
  ChoiceStep* step = choice_;
  clear_notice();
  step->choose(*this, index);
  return true;
}

bool Game::undo() {
  if (!can_undo()) return false;
  UndoStep* step = undo_;
  clear_notice();
  step->undo(*this);
  // Said, as every change is: what the step put back, as its notice says.
  // (An error notice has been said already.)
  if (!notice_.is_error)
    announce(notice_.text.empty() ? std::string_view("Undone") : std::string_view(notice_.text));
  return true;
}

bool Game::idle() const {
  if (room_asked_) return false;
  return std::none_of(step_order_.begin(), step_order_.end(),
                      [](const Component* c) { return c->animating() || c->timer_ > 0; });
}

}  // namespace rollbook
