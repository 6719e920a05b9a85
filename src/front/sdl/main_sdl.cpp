// Rollbook on the desktop, through SDL2:
// - a resizable window, by default twice the canvas or the largest whole
//   multiple that fits the screen; the canvas keeps its shape, letter-boxed,
//   scaled by whole steps with hard pixel edges;
// - mouse buttons and touches (a touch is a left press), at most one press
//   handed to the game a frame, none dropped;
// - 60 frames a second while anything moves, and no frames at all while the
//   game is idle: the loop sleeps until the next event;
// - the text prompt drawn in the window (sdl_prompt.cpp);
// - advantage by Shift or Ctrl, the A, D and R keys (sdl_table_rules.cpp);
// - our own banner over the display's bottom edge (sdl_screen.cpp);
// - announcements go nowhere: the desktop has no screen-reader hook here;
// - Save.sav in the user's data folder for the app (XDG's on Linux, SDL's
//   preference path elsewhere; never the working folder: with none it says
//   that it cannot save), which one copy of the app holds at a time (a
//   second one says so and ends); what killed saves left there is swept
//   once the folder is held;
// - the keyboard works every control: Tab and Shift+Tab move a focus ring
//   over the canvas in reading order, the arrows to the nearest control
//   that way, Enter or Space press its centre; H shows and hides the
//   History over the canvas;
// - the title names the profile and says when it is unsaved; the game's
//   notice shows in a strip along the bottom, where a press (or Ctrl+Z)
//   takes the Undo it offers; closing the window with changes unsaved asks
//   Save / Discard / Cancel, while SIGTERM still ends the program at once;
//   a notice that tells of a failure goes to stderr too;
// - unsaved work outlives the program (sdl_recovery.cpp): the recovery
//   copy Unsaved.sav beside Save.sav, written when the game asks to be
//   woken for it, at a close and at SIGTERM or SIGHUP (which end the
//   program without asking); the notice's questions (Restore / Discard)
//   are buttons in the strip, reached by mouse or by Tab; S turns "Save
//   automatically" on and off, remembered in the XDG config folder.
#define SDL_MAIN_HANDLED  // a plain main on every platform, no SDL2main to link
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app.hpp"
#include "front/sdl/close_autosave.hpp"
#include "front/sdl/notice_choices.hpp"
#include "front/sdl/sdl_prompt.hpp"
#include "front/sdl/sdl_recovery.hpp"
#include "front/sdl/sdl_table_rules.hpp"
#include "front/sdl/window_notice.hpp"
#include "platform/clock_random.hpp"
#include "platform/config_folder.hpp"
#include "platform/data_folder.hpp"
#include "platform/file_store.hpp"
#include "platform/folder_lock.hpp"
#include "platform/system_clock.hpp"
#include "profiles/saver.hpp"
#include "shell/game.hpp"
#include "shell/history_panel.hpp"
#include "shell/title.hpp"

namespace {

using namespace rollbook;

constexpr Uint64 frames_per_second = 60;

// Never the working folder: a place of the user's, or none, said so.
SavePlace save_place() {
#if defined(__unix__) && !defined(__ANDROID__)
  return xdg_save_place();  // SDL would take an empty or relative XDG_DATA_HOME as it is
#else
  char* pref = SDL_GetPrefPath("Rollbook", "Rollbook");
  if (!pref)
    return {{},
            std::string("Rollbook has no folder to keep Save.sav in (") + SDL_GetError() +
                "), so nothing can be saved."};
  // SDL gives UTF-8; char8_t makes the path read it so on every platform.
  std::filesystem::path p(reinterpret_cast<const char8_t*>(pref));
  SDL_free(pref);
  return {p / "Save.sav", ""};
#endif
}

// Where there is no place for the file: nothing to read, and every save
// fails, saying so.
struct NowhereStore : ByteStore {
  std::optional<std::string> read() override { return std::nullopt; }
  bool replace(std::string_view) override { return false; }
  void remove() override {}
  StoreFailure failure() const override { return StoreFailure::nowhere; }
};

// Says so in a small window of its own until it is closed, pressed or a
// key is hit; then the program ends.
int already_running() {
  std::fprintf(stderr,
               "rollbook: Rollbook is already running; one copy at a time keeps the save whole\n");
  SDL_Window* w = SDL_CreateWindow("Rollbook is already running", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, Canvas::width * 2, running_rows * 2, 0);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         Canvas::width, Canvas::height)
                     : nullptr;
  if (t) {
    RoomArt art;
    SDL_UpdateTexture(t, nullptr, already_running_picture(art).data(), Canvas::width * 4);
    const SDL_Rect top{0, 0, Canvas::width, running_rows};
    for (bool done = false; !done;) {
      SDL_RenderCopy(r, t, &top, nullptr);
      SDL_RenderPresent(r);
      SDL_Event e;
      if (!SDL_WaitEvent(&e)) break;
      done = e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
             e.type == SDL_FINGERDOWN ||
             (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
    }
    SDL_DestroyTexture(t);
  }
  if (r) SDL_DestroyRenderer(r);
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return 2;
}

// Asks in the window what to do with unsaved changes; a SIGTERM meanwhile
// is handed on and ends the program.
// `always`: the answer was Save, and save by itself from now on.
CloseAnswer ask_close(sdl::Screen& screen, WindowOverlay& overlay, const Game& game, bool& always) {
  always = false;
  RoomArt with_item;
  const double p = game.state().profile;
  const int n = p >= 1 && p <= 4 && p == static_cast<int>(p) ? static_cast<int>(p) : 1;
  const std::string text = default_profile_name(n) + " has changes not saved";
  bool dirty = true;
  for (;;) {
    if (dirty) {
      const Canvas& asked = overlay.close_question(game.canvas(), text);
      screen.show(game.autosave() ? asked : with_close_autosave(asked, with_item));
    }
    dirty = false;
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) {
      SDL_Delay(10);
      continue;
    }
    Pointer press;
    switch (e.type) {
      case SDL_QUIT: {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
        return CloseAnswer::discard;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE) return CloseAnswer::cancel;
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          return CloseAnswer::save;
        if (e.key.keysym.sym == SDLK_s && !game.autosave()) {
          always = true;
          return CloseAnswer::save;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
        if (screen.press_of(e, press) && press.left) {
          const CloseAnswer a = close_answer_at(press.x, press.y);
          if (a != CloseAnswer::none) return a;
          if (!game.autosave() && on_close_autosave(press.x, press.y)) {
            always = true;
            return CloseAnswer::save;
          }
        }
        break;
      case SDL_WINDOWEVENT:
        dirty = true;
        break;
      default:
        break;
    }
  }
}

// Twice the canvas, or the largest whole multiple that fits, never below 1x.
int window_scale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  const int fit = std::min(usable.w / Canvas::width, usable.h / Canvas::height);
  return std::clamp(fit, 1, 2);
}

int fail(const char* what) {
  std::fprintf(stderr, "rollbook: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

SDL_Texture* make_texture(SDL_Renderer* renderer) {
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                           Canvas::width, Canvas::height);
}

}  // namespace

int main(int, char**) {
  sdl::quit_on_hangup();  // before any thread starts
  SDL_SetMainReady();
  // Only real touches make finger events, so a click is never two presses.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Closing the window is a window event, asked about; SDL_QUIT is then
  // only a signal (SIGTERM), which ends the program at once.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const SavePlace place = save_place();
  const std::filesystem::path& save_file = place.file;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
  if (!save_file.empty() && !hold_folder(save_file.parent_path())) return already_running();
  sdl::keep_touch_window_positions();

  const int scale = window_scale();
  sdl::Screen screen;
  screen.window = SDL_CreateWindow("Rollbook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   Canvas::width * scale, Canvas::height * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!screen.window) return fail("SDL_CreateWindow");
  // Below 1x a whole-step scale would be zero and show nothing.
  SDL_SetWindowMinimumSize(screen.window, Canvas::width, Canvas::height);

  screen.renderer =
      SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!screen.renderer) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
  if (!screen.renderer) return fail("SDL_CreateRenderer");
  // Nearest-neighbour: the hint is read when a texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_RenderSetLogicalSize(screen.renderer, Canvas::width, Canvas::height);
  SDL_RenderSetIntegerScale(screen.renderer, SDL_TRUE);
  screen.texture = make_texture(screen.renderer);
  if (!screen.texture) return fail("SDL_CreateTexture");
  // SDL starts with text input on; only the prompt wants it (and an
  // on-screen keyboard with it).
  SDL_StopTextInput();

  int display_w = 0, display_h = 0;
  SDL_GetRendererOutputSize(screen.renderer, &display_w, &display_h);

  ClockRandom random;
  FileStore file(save_file);
  NowhereStore nowhere;
  ByteStore& save = save_file.empty() ? static_cast<ByteStore&>(nowhere) : file;
  // What killed saves left; the folder is this copy's alone now.
  if (!save_file.empty()) file.sweep_temporaries();
  // The recovery copy beside it, written the same crash-safe way; this
  // device's settings in the config folder.
  FileStore recovery(save_file.empty() ? std::filesystem::path()
                                       : save_file.parent_path() / "Unsaved.sav");
  if (!save_file.empty()) recovery.sweep_temporaries();
  const std::filesystem::path settings_file = xdg_settings_file();
  FileStore settings(settings_file);
  if (!settings_file.empty()) settings.sweep_temporaries();
  SystemClock clock;
  sdl::SdlBanner banner(screen);
  struct : Announcer {
    void announce(std::string_view) override {}
  } announcer;
  sdl::SdlPrompt prompt(screen);
  const std::unique_ptr<Game> owned =
      make_game(Services{.prompt = prompt,
                         .save = save,
                         .random = random,
                         .banner = banner,
                         .announcer = announcer,
                         .display_w = display_w,
                         .display_h = display_h,
                         .recovery = save_file.empty() ? nullptr : &recovery,
                         .settings = settings_file.empty() ? nullptr : &settings,
                         .clock = &clock});
  Game& game = *owned;
  prompt.show_over(&game.canvas());
  // Where it saves, or that it cannot; an unread file's warning goes first.
  if (!place.note.empty()) {
    // An error notice goes to stderr when shown; this one is not an error.
    if (!save_file.empty()) std::fprintf(stderr, "rollbook: %s\n", place.note.c_str());
    if (game.notice().text.empty()) game.set_notice(place.note, false, save_file.empty());
  }

  WindowOverlay overlay;
  std::string title;
  std::deque<sdl::QueuedPress> presses;  // one goes to each frame, in order
  bool running = true;
  bool repaint = false;
  bool step_once = false;  // the game changed between frames (an Undo)
  const auto undo = [&] {
    if (game.undo()) step_once = true;
  };
  // The program ends: what waits to be written is written (the recovery
  // copy keeps what was not saved).
  const auto end_keeping = [&] {
    game.keep_now();
    running = false;
  };
  const auto close_window = [&] {
    if (!game.unsaved()) {
      end_keeping();
      return;
    }
    bool always = false;
    switch (ask_close(screen, overlay, game, always)) {
      case CloseAnswer::save:
        if (always) game.set_autosave(true);
        // The same save as the tab's; a failure keeps the window open, saying why.
        if (save_current_profile(game)) {
          game.frame(Pointer{});  // the save taken as saved, the copy's entry gone
          end_keeping();
        }
        step_once = true;
        break;
      case CloseAnswer::discard:
        end_keeping();
        break;
      default:
        break;
    }
    repaint = true;
  };
  // The keyboard's focus: an index into the game's controls, shown as a
  // ring once a key moved it.
  ControlList focus_list = with_notice_choices(game.controls(), game.notice());
  int focus = -1;
  bool ring = false;
  bool history_shown = false;
  Canvas history_picture;
  // The game's picture with its notice, the History over it while H shows
  // it, else the focus ring around the focused control; the title kept up
  // to date.
  std::uint64_t told = 0;
  const auto show = [&] {
    const Notice& n = game.notice();
    if (n.version != told) {
      told = n.version;
      if (n.is_error && !n.text.empty()) std::fprintf(stderr, "rollbook: %s\n", n.text.c_str());
    }
    screen.banner_hidden = !n.text.empty();
    const Canvas& picture = overlay.with_notice(game.canvas(), n, game.can_undo());
    if (history_shown) {
      draw_history_panel(picture, game.history(), history_picture);
      screen.show(history_picture);
    } else {
      const bool lit = ring && focus >= 0 && focus < static_cast<int>(focus_list.size());
      screen.show(picture, lit ? &focus_list[static_cast<std::size_t>(focus)].rect : nullptr);
    }
    // A question is said in the title too, where it is read whole.
    const std::string asked = n.choices.empty() ? "" : " \u2014 " + n.text;
    const std::string t = window_title(game) + sdl::table_title(game) + asked;
    if (t != title) SDL_SetWindowTitle(screen.window, (title = t).c_str());
  };
  const auto key = [&](const SDL_KeyboardEvent& k) {
    const SDL_Keycode code = k.keysym.sym;
    if (code == SDLK_h) {
      history_shown = !history_shown;
      repaint = true;
      return;
    }
    if (code == SDLK_s && !(k.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) && !history_shown) {
      game.set_autosave(!game.autosave());
      if (!game.notice().is_error)
        game.set_notice(game.autosave() ? "Save automatically: on (S turns it off)"
                                        : "Save automatically: off (S turns it on)");
      step_once = true;
      return;
    }
    if (history_shown) {
      if (code == SDLK_ESCAPE) history_shown = false, repaint = true;
      return;
    }
    FocusMove move{};
    switch (code) {
      case SDLK_TAB:
        move = (k.keysym.mod & KMOD_SHIFT) ? FocusMove::previous : FocusMove::next;
        break;
      case SDLK_LEFT:
        move = FocusMove::left;
        break;
      case SDLK_RIGHT:
        move = FocusMove::right;
        break;
      case SDLK_UP:
        move = FocusMove::up;
        break;
      case SDLK_DOWN:
        move = FocusMove::down;
        break;
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
      case SDLK_SPACE:
        // The notice's answers come after the game's controls in the list.
        if (const int c = focus - static_cast<int>(game.controls().size());
            c >= 0 && c < static_cast<int>(game.notice().choices.size())) {
          // A notice's answer is the window's, not a press of the game's.
          if (game.choose(static_cast<std::size_t>(c))) step_once = true;
          ring = true;
          return;
        }
        if (focus >= 0 && focus < static_cast<int>(focus_list.size())) {
          const Box& r = focus_list[static_cast<std::size_t>(focus)].rect;
          presses.push_back({Pointer{r.cx(), r.cy(), true, true}, sdl::held_mode()});
          ring = true;
        }
        return;
      default:
        return;
    }
    // The first key only shows where the focus is.
    focus = ring || focus < 0 ? move_focus(focus_list, focus, move) : focus;
    ring = true;
    repaint = true;
  };
  const auto handle = [&](const SDL_Event& e) {
    Pointer p;
    switch (e.type) {
      case SDL_QUIT:  // SIGTERM, SIGHUP and the like: at once, nothing asked
        end_keeping();
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_z && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) &&
            !(e.key.keysym.mod & KMOD_SHIFT)) {
          undo();
          break;
        }
        if (sdl::table_key(e.key, game, prompt)) {
          repaint = true;  // the prompt drew over the window; the title moved
          break;
        }
        key(e.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
        // Over the History a press only closes it.
        if (history_shown) {
          history_shown = false, repaint = true;
          break;
        }
        if (!screen.press_of(e, p)) break;
        // The notice's strip is the window's, not the game's.
        if (!game.notice().text.empty() && on_notice_strip(p.x, p.y)) {
          if (const int c = notice_choice_at(game.notice(), p.x, p.y); c >= 0 && p.left) {
            if (game.choose(static_cast<std::size_t>(c))) step_once = true;
          } else if (p.left) {
            undo();
          }
          break;
        }
        presses.push_back({p, sdl::held_mode()});
        ring = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          close_window();
          break;
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          repaint = true;
        break;
      case SDL_RENDER_DEVICE_RESET:  // the textures went with the device
        SDL_DestroyTexture(screen.texture);
        screen.texture = make_texture(screen.renderer);
        screen.make_banner_texture();
        repaint = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        repaint = true;
        break;
      default:
        break;
    }
  };

  const Uint64 ticks_per_second = SDL_GetPerformanceFrequency();
  const Uint64 frame_ticks = ticks_per_second / frames_per_second;
  Uint64 last_frame = SDL_GetPerformanceCounter() - frame_ticks;
  bool first_frame = true;  // start-up drew nothing yet
  while (running) {
    SDL_Event e;
    const bool waiting = !first_frame && !step_once && presses.empty() && game.idle();
    if (waiting) {
      if (repaint) {
        show();
        repaint = false;
      }
      // Nothing moves without a press: sleep until something happens, or
      // until the game's wake-up time (a write that waits), for one frame.
      switch (sdl::wait_event_or_wake(game, e)) {
        case sdl::Waited::event:
          handle(e);
          break;
        case sdl::Waited::wake:
          step_once = true;
          break;
        case sdl::Waited::failed:
          SDL_Delay(10);  // a failing wait must not spin
          break;
      }
    }
    while (SDL_PollEvent(&e)) handle(e);
    if (!running) break;
    if (waiting && presses.empty() && !step_once) continue;
    step_once = false;

    // Vsync paces the frames; this holds them to 60 a second where it is off.
    const Uint64 since = SDL_GetPerformanceCounter() - last_frame;
    if (since < frame_ticks)
      SDL_Delay(static_cast<Uint32>((frame_ticks - since) * 1000 / ticks_per_second));
    last_frame = SDL_GetPerformanceCounter();

    sdl::QueuedPress press;
    if (!presses.empty()) {
      press = presses.front();
      presses.pop_front();
    }
    sdl::frame_with(game, press);
    if (const ControlList now = with_notice_choices(game.controls(), game.notice());
        !(now == focus_list)) {
      focus = follow_focus(focus_list, focus, now);
      focus_list = now;
    }
    show();
    repaint = false;
    first_frame = false;
  }

  SDL_DestroyTexture(screen.texture);
  if (screen.banner) SDL_DestroyTexture(screen.banner);
  SDL_DestroyRenderer(screen.renderer);
  SDL_DestroyWindow(screen.window);
  SDL_Quit();
  return 0;
}
