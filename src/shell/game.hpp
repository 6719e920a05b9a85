// The engine every screen runs in: start-up, then one frame per call. A front
// end reaches it through its face, app/front_end.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "draw/art.hpp"
#include "draw/canvas.hpp"
#include "draw/painter.hpp"
#include "platform/services.hpp"
#include "shell/component.hpp"
#include "shell/controls.hpp"
#include "shell/feedback.hpp"
#include "shell/game_parts.hpp"
#include "shell/game_rooms.hpp"
#include "shell/global_state.hpp"
#include "shell/rooms.hpp"
#include "shell/table_rules.hpp"

namespace rollbook {

inline constexpr int press_left = 1;
inline constexpr int press_any = -1;

// A step that Undo takes back: who offers it keeps what it needs.
struct UndoStep {
  virtual ~UndoStep() = default;
  virtual void undo(Game& g) = 0;
};

// A question the notice puts to the player: who asks keeps what an answer needs.
struct ChoiceStep {
  virtual ~ChoiceStep() = default;
  virtual void choose(Game& g, std::size_t index) = 0;
};

class GameFace;

class Game {
 public:
  // Builds every screen from `rooms` and runs start-up.
  Game(Services services, const GameRooms& rooms);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // What the components use.
  GlobalState& state() { return state_; }
  const GlobalState& state() const { return state_; }
  Room room() const { return room_; }
  void goto_room(Room r) { next_room_ = r, room_asked_ = true; }
  bool pressed_in(int x1, int y1, int x2, int y2, int code) const;
  bool pressed_in(const Box& b, int code) const { return pressed_in(b.x1, b.y1, b.x2, b.y2, code); }
  // Pressed, flash, act: true when a press with the code began in b this
  // frame, which then leaves the press flash over b, drawn in `flash_layer`.
  bool tapped(const Box& b, int code, int flash_layer = layer_flash) {
    if (!pressed_in(b, code)) return false;
    flash(b, flash_layer);
    return true;
  }
  Painter& painter() { return painter_; }
  Random& random() { return services_.random; }
  // Every text a player types comes through here: the count tells the
  // profile guard when a frame may have changed one.
  Prompt& prompt() {
    ++prompts_;
    return services_.prompt;
  }
  std::uint64_t prompts_handed() const { return prompts_; }
  // Save.sav for every use: the services' store, or the one put in front of
  // it (the save file's guard, which keeps a file that could not be read
  // from writes; savefile/save_guard.hpp).
  ByteStore& save_store() { return *save_; }
  // From now on every use goes through `store`, which must live as long as
  // the game: whoever builds the game puts it there before start-up reads.
  void use_save_store(ByteStore& store) { save_ = &store; }
  // One line of plain text for a change the player made ("Strength 15").
  void announce(std::string_view line) { services_.announcer.announce(line); }
  // A result just made: announced, and kept in the History. A mark (a
  // natural 20) is said at the line's end and kept beside it.
  void result(std::string_view line, std::string_view mark = {}) {
    if (mark.empty()) {
      announce(line);
      history_.add(line, {}, clock().now_ms(), current_profile_name(state_));
      return;
    }
    const std::string said = std::string(line) + ", " + std::string(mark);
    announce(said);
    history_.add(said, mark, clock().now_ms(), current_profile_name(state_));
  }
  History& history() { return history_; }
  const History& history() const { return history_; }
  // The notice beside the canvas; an error is announced as well.
  void set_notice(std::string_view text, bool offers_undo = false, bool is_error = false) {
    undo_ = nullptr;
    choice_ = nullptr;
    notice_.choices.clear();
    notice_.text = std::string(text);
    notice_.offers_undo = offers_undo;
    notice_.is_error = is_error;
    ++notice_.version;
    if (is_error) announce(text);
  }
  void clear_notice() {
    if (notice_.text.empty() && !notice_.offers_undo && notice_.choices.empty()) return;
    set_notice("");
  }
  const Notice& notice() const { return notice_; }
  // The notice tells of a step that `undo` takes back, and offers it.
  void offer_undo(std::string_view text, UndoStep& step) {
    set_notice(text, true);
    undo_ = &step;
  }
  // The offer ends (and its notice with it); other notices stay.
  void end_undo_offer() {
    if (notice_.offers_undo) clear_notice();
  }
  bool can_undo() const { return notice_.offers_undo && undo_ != nullptr; }
  // The notice asks a question; `step` hears the answer.
  void offer_choices(std::string_view text, std::vector<std::string> choices, ChoiceStep& step) {
    set_notice(text);
    notice_.choices = std::move(choices);
    choice_ = &step;
    // Said with its answers, so a listener knows a question waits.
    announce(question_line(text, notice_.choices));
  }
  // A reset whose deletion could not be written changes nothing: the reset
  // says so in its step, and the preset manager, which steps after it in
  // the same frame, keeps the presets and counters as they are.
  void report_reset_failed() { reset_failed_frame_ = frames_; }
  bool reset_failed_this_frame() const { return reset_failed_frame_ == frames_; }
  // A press on the profile tab that put a question instead of switching:
  // the preset manager keeps the presets and counters as they are.
  void report_switch_stopped() { switch_stopped_frame_ = frames_; }
  bool switch_stopped_this_frame() const { return switch_stopped_frame_ == frames_; }
  // The current profile differs from its saved form.
  bool unsaved() const { return unsaved_; }
  void set_unsaved(bool u) { unsaved_ = u; }
  const Services& services() const { return services_; }
  void wake_at(std::int64_t ms) { wake_at_ms_ = ms; }
  // A component's wish for such a frame: the earliest wish of a frame
  // stands (each frame starts with none, and its steps wish again).
  void want_wake_at(std::int64_t ms) {
    if (wake_at_ms_ < 0 || ms < wake_at_ms_) wake_at_ms_ = ms;
  }
  // The wall clock: the front end's, or the one the rooms' table brings.
  Clock& clock() const { return *clock_; }
  // Who writes on keep_now, in the order added.
  void add_keeper(std::function<void()> keeper) { keepers_.push_back(std::move(keeper)); }
  void set_keeper(std::function<void()> keeper) {
    add_keeper(std::move(keeper));
  }  // the older name
  // "Save automatically", remembered on this device.
  bool autosave() const { return autosave_; }
  // The setting as the settings record holds it, at start-up: nothing written.
  void take_autosave(bool on) { autosave_ = on; }
  // The settings record's bytes with "Save automatically" set in them
  // (`now`: the record as read, nullopt for none). The room that has the
  // file's codec gives it, so every other line of the record stays.
  using SettingWriter = std::string (*)(const std::optional<std::string>& now, bool on);
  void take_setting_writer(SettingWriter w) { setting_writer_ = w; }
  // The components the app's table made that other rooms reach.
  GameParts& parts() { return parts_; }
  const GameParts& parts() const { return parts_; }
  // Advantage for the next d20, the typed rolls offered again.
  TableRules& table_rules() { return table_rules_; }
  const TableRules& table_rules() const { return table_rules_; }

  // Makes a component and runs its create handler at once. One made during the
  // step phase is drawn this frame and first steps in the next.
  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    adopt(std::move(owned), kind_of<T>());
    c.create(*this);
    return c;
  }
  void remove(Component& c) { c.removed_ = true; }
  // The press flash over an inclusive rectangle.
  void flash(int x1, int y1, int x2, int y2, int layer = layer_flash);
  void flash(const Box& b, int layer = layer_flash) { flash(b.x1, b.y1, b.x2, b.y2, layer); }
  // The flash of the tabs that change the screen; it outlives the switch.
  void flash_persistent(int x1, int y1, int x2, int y2);
  void flash_persistent(const Box& b) { flash_persistent(b.x1, b.y1, b.x2, b.y2); }

  // Live components made as exactly T (the web build has no RTTI, so a
  // base class finds nothing).
  template <class T>
  T* find() const {
    for (const auto& c : owned_)
      if (c->kind_ == kind_of<T>() && !c->removed()) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_all() const {
    std::vector<T*> out;
    for (const auto& c : owned_)
      if (c->kind_ == kind_of<T>() && !c->removed()) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // The texts drawn in the last frame, in drawing order (the screen's art not included).
  std::span<const TextRecord> texts() const { return painter_.texts(); }
  // The words and controls of a screen's art.
  const RoomArt& art(Room r);
  std::uint64_t frames_run() const { return frames_; }
  // How many times a screen was entered, start-up's included.
  std::uint64_t rooms_entered() const { return rooms_entered_; }

 private:
  // What only front ends call, through their face (app/front_end.hpp).
  friend class GameFace;
  // Timers, step, draw, then the screen switch.
  void frame(const Pointer& pointer);
  const Canvas& canvas() const { return canvas_; }
  // Nothing would change without a press: a front end may wait for one.
  bool idle() const;
  // The controls the next press is tested against, in reading order, and a
  // count that moves whenever a name or a rectangle changes.
  const ControlList& controls() const;
  std::uint64_t controls_version() const;
  // The player answered the notice's question with choices[index], once;
  // false when no question stands. Front ends call it between frames.
  bool choose(std::size_t index);
  // Takes back the offered step, once; false when none is offered. The front
  // ends call it for their Undo button and Ctrl+Z, between frames.
  bool undo();
  // When the game wants a frame with no press (a write that waits for a
  // second of quiet), in the clock's milliseconds; -1 for none. A front end
  // sets a timer for it instead of running frames.
  std::int64_t wake_at_ms() const { return wake_at_ms_; }
  // The page is being hidden or the program was told to end: whatever waits
  // to be written is written now. Front ends call it between frames.
  void keep_now() {
    for (auto& keep : keepers_) keep();
  }
  // "Save automatically", switched by the player: written to the settings
  // record (said when it cannot be), and the next frame acts on it.
  void set_autosave(bool on);

  // One address per component type: its tag.
  template <class T>
  static const void* kind_of() {
    static const char tag = 0;
    return &tag;
  }
  void adopt(std::unique_ptr<Component> c, const void* kind);
  void sweep();
  // Writes "Save automatically" to the settings record; false when it could not.
  bool remember_autosave(ByteStore& record, bool on) const;
  void switch_room();
  void start_up();

  Services services_;
  ByteStore* save_ = &services_.save;
  Clock* clock_;
  GameRooms rooms_;
  History history_;
  Notice notice_;
  TableRules table_rules_;
  GameParts parts_;
  UndoStep* undo_ = nullptr;
  ChoiceStep* choice_ = nullptr;
  bool unsaved_ = false;
  bool autosave_ = false;
  SettingWriter setting_writer_ = nullptr;
  std::int64_t wake_at_ms_ = -1;
  std::vector<std::function<void()>> keepers_;
  GlobalState state_;
  Canvas canvas_;
  Painter painter_;
  Pointer pointer_;
  Room room_ = Room::room_start;
  Room next_room_ = Room::room_start;
  bool room_asked_ = false;
  std::uint64_t frames_ = 0;
  std::uint64_t reset_failed_frame_ = UINT64_MAX;
  std::uint64_t switch_stopped_frame_ = UINT64_MAX;
  std::uint64_t next_seq_ = 0;
  std::uint64_t rooms_entered_ = 0;
  std::uint64_t prompts_ = 0;
  std::vector<std::unique_ptr<Component>> owned_;
  std::vector<Component*> step_order_;
  std::vector<Component*> draw_order_;
  std::array<std::unique_ptr<RoomArt>, room_count> art_;
  // Collected when asked for, at most once a frame.
  void collect_controls() const;
  mutable ControlList controls_;
  mutable std::uint64_t controls_version_ = 0;
  mutable std::uint64_t controls_frame_ = ~std::uint64_t{0};
};

}  // namespace rollbook
