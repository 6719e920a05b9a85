// Rollbook on the desktop, through SDL2:
// - a resizable window, by default twice the canvas or the largest whole
//   multiple that fits the screen; the canvas keeps its shape, letter-boxed,
//   scaled by whole steps with hard pixel edges;
// - mouse buttons and touches (a touch is a left press), at most one press
//   handed to the game a frame, none dropped;
// - 60 frames a second while anything moves, and no frames at all while the
//   game is idle: the loop sleeps until the next event;
// - the text prompt drawn in the window (sdl_prompt.cpp);
// - advantage by Shift or Ctrl, the A, D and R keys (sdl_keys.cpp and
//   front/common/table_keys.hpp);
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
//   History over the canvas (front/common/window_keys.hpp);
// - T the hit-point panel, P the profile list, C over the History copies
//   an entry to share (front/common/table_keys.hpp, sdl_keys.cpp);
// - the title names the profile and says when it is unsaved; the game's
//   notice shows in a strip along the bottom, where a press (or Ctrl+Z)
//   takes the Undo it offers; closing the window with changes unsaved asks
//   Save / Discard / Cancel (front/common/close_question.hpp), while
//   SIGTERM still ends the program at once;
//   a notice that tells of a failure goes to stderr too;
// - unsaved work outlives the program (sdl_recovery.cpp): the recovery
//   copy Unsaved.sav beside Save.sav, written when the game asks to be
//   woken for it, at a close and at SIGTERM or SIGHUP (which end the
//   program without asking); the notice's questions (Restore / Discard)
//   are buttons in the strip, reached by mouse or by Tab; S turns "Save
//   automatically" on and off, remembered in the XDG config folder;
// - O hands the current profile over (the clipboard, Handover.txt), I
//   takes one in from the clipboard (front/common/handover_keys.hpp); a
//   sync tool's copy of Save.sav beside it is offered the same way
//   (front/common/conflict_watch.hpp).
#define SDL_MAIN_HANDLED  // a plain main on every platform, no SDL2main to link
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/front_end.hpp"
#include "front/common/close_question.hpp"
#include "front/common/conflict_watch.hpp"
#include "front/common/frame_turns.hpp"
#include "front/common/held_frame.hpp"
#include "front/common/native/zlib_deflate.hpp"
#include "front/common/start_notes.hpp"
#include "front/common/utf8_locale.hpp"
#include "front/common/window_keys.hpp"
#include "front/common/window_view.hpp"
#include "front/sdl/sdl_keys.hpp"
#include "front/sdl/sdl_prompt.hpp"
#include "front/sdl/sdl_recovery.hpp"
#include "front/sdl/sdl_title.hpp"

namespace {

using namespace rollbook;

constexpr Uint64 frames_per_second = 60;

// Never the working folder: a place of the user's, or none, said so.
SavePlace save_place() {
#if defined(__unix__) && !defined(__ANDROID__)
  return usual_save_place();  // SDL would take an empty or relative XDG_DATA_HOME as it is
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

// Says so in a small window of its own until it is closed, pressed or a
// key is hit; then the program ends.
int already_running() {
  std::fprintf(stderr,
               "rollbook: Rollbook is already running; one copy at a time keeps the save whole\n");
  sdl::Screen note{.rows = running_rows};
  if (!note.open(SDL_CreateWindow("Rollbook is already running", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, Canvas::width * 2, running_rows * 2,
                                  0))) {
    // In the standard forms, once the renderer has made the window it keeps.
    sdl::set_window_title(note.window, "Rollbook is already running");
    for (bool done = false; !done;) {
      note.show(GameFace::already_running_picture());
      SDL_Event e;
      if (!SDL_WaitEvent(&e)) break;
      done = e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN ||
             e.type == SDL_FINGERDOWN ||
             (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
    }
  }
  note.close();
  SDL_Quit();
  return 2;
}

// Asks in the window what to do with unsaved changes; a SIGTERM meanwhile
// is handed on and ends the program.
CloseReply ask_close(sdl::Screen& screen, GameFace& face) {
  for (bool dirty = true;;) {
    if (dirty) screen.show(face.close_picture());
    dirty = false;
    SDL_Event e;
    if (!SDL_WaitEvent(&e)) {
      SDL_Delay(10);
      continue;
    }
    Pointer press;
    if (e.type == SDL_QUIT) {
      SDL_Event q{};
      q.type = SDL_QUIT;
      SDL_PushEvent(&q);
      return {CloseAnswer::discard};
    }
    if (e.type == SDL_KEYDOWN) {
      if (const CloseReply r = close_reply_to_key(face, sdl::key_of(e.key).key);
          r.answer != CloseAnswer::none)
        return r;
    }
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) && screen.press_of(e, press) &&
        press.left) {
      if (const CloseReply r = face.close_reply_at(press.x, press.y); r.answer != CloseAnswer::none)
        return r;
    }
    if (e.type == SDL_WINDOWEVENT) dirty = true;
  }
}

int window_scale() {
  SDL_Rect usable{};
  return SDL_GetDisplayUsableBounds(0, &usable) != 0 ? 2 : window_scale_to_fit(usable.w, usable.h);
}

int fail(const char* what) {
  std::fprintf(stderr, "rollbook: %s: %s\n", what, SDL_GetError());
  SDL_Quit();
  return 1;
}

// The desktop's state; main's steps are its methods.
struct Desktop {
  SavePlace place;
  sdl::Screen screen;
  ClockRandom random;
  std::optional<DiskSaves> disk;
  SystemClock clock;
  sdl::SdlBanner banner{screen};
  struct : Announcer {
    void announce(std::string_view) override {}
  } announcer;  // the desktop has no screen-reader hook
  sdl::SdlPrompt prompt{screen};
  sdl::SdlClipboard clipboard;
  ZlibDeflate deflate;           // a handover's text
  std::optional<GameFace> face;  // one for the game's life
  std::optional<WindowView> view;
  std::optional<ConflictWatch> copies;  // a sync tool's copies of Save.sav
  Uint64 copies_seen = 0;               // when the folder was last looked at
  PressQueue presses;                   // one goes to each frame, in order
  std::string title;
  bool running = true;
  FrameTurns turns;
  Uint64 ticks_per_second = 0, frame_ticks = 0, last_frame = 0;

  // 0 when the window is open and the game made, else the exit code.
  int set_up() {
    sdl::quit_on_hangup();  // before any thread starts
    SDL_SetMainReady();
    // Before any window: its title reaches the window manager as UTF-8.
    use_utf8_characters();
    // Only real touches make finger events, so a click is never two presses.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Closing the window is a window event, asked about; SDL_QUIT is then
    // only a signal (SIGTERM), which ends the program at once.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    place = save_place();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("SDL_Init");
    disk.emplace(place, xdg_settings_file());
    if (!disk->hold()) return already_running();
    sdl::keep_touch_window_positions();
    if (const int failed = open_window()) return failed;
    make_the_game();
    return 0;
  }

  int open_window() {
    const int scale = window_scale();
    if (const char* failed = screen.open(SDL_CreateWindow(
            "Rollbook", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Canvas::width * scale,
            Canvas::height * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)))
      return fail(failed);
    // Below 1x a whole-step scale would be zero and show nothing.
    SDL_SetWindowMinimumSize(screen.window, Canvas::width, Canvas::height);
    // SDL starts with text input on; only the prompt wants it (and an
    // on-screen keyboard with it).
    SDL_StopTextInput();
    return 0;
  }

  void make_the_game() {
    int display_w = 0, display_h = 0;
    SDL_GetRendererOutputSize(screen.renderer, &display_w, &display_h);
    // What killed saves left; the folder is this copy's alone now.
    const std::string put_back = disk->sweep();
    face.emplace(Services{.prompt = prompt,
                          .save = disk->save(),
                          .random = random,
                          .banner = banner,
                          .announcer = announcer,
                          .display_w = display_w,
                          .display_h = display_h,
                          .recovery = disk->recovery(),
                          .settings = disk->settings(),
                          .clock = &clock,
                          .history = disk->history(),
                          .deflate = &deflate,
                          .handover = disk->handover()});
    prompt.show_over(&face->canvas());
    say_start_notes(*face, put_back, place.note, !place.file.empty());
    view.emplace(*face);
    view->handover_file = disk->handover_file();
    view->handover_file_name = disk->handover_file_path().string();
    copies.emplace(place.file.empty() ? std::filesystem::path() : place.file.parent_path());
    look_for_copies();
  }

  // Frames while anything moves; asleep until the next event while the game
  // is idle.
  void run() {
    ticks_per_second = SDL_GetPerformanceFrequency();
    frame_ticks = ticks_per_second / frames_per_second;
    last_frame = SDL_GetPerformanceCounter() - frame_ticks;
    while (running) {
      SDL_Event e;
      const bool waiting = turns.asleep(*face, presses);
      if (waiting) {
        if (turns.repaint) {
          show();
          turns.repaint = false;
        }
        // Nothing moves without a press: sleep until something happens, or
        // until the game's wake-up time (a write that waits), for one frame.
        switch (sdl::wait_event_or_wake(*face, e)) {
          case sdl::Waited::event:
            handle(e);
            break;
          case sdl::Waited::wake:
            turns.step_once = true;
            break;
          case sdl::Waited::failed:
            SDL_Delay(10);  // a failing wait must not spin
            break;
        }
      }
      while (SDL_PollEvent(&e)) handle(e);
      if (!running) break;
      if (waiting && !turns.due(presses)) continue;
      frame();
    }
  }

  // At start, then as the window is used, at most once a second: a copy
  // found is offered in the handover panel.
  void look_for_copies() {
    copies_seen = SDL_GetTicks64();
    if (copies->offer(*face, *view)) turns.take(Act::frame);
  }

  void handle(const SDL_Event& e) {
    if (SDL_GetTicks64() - copies_seen >= 1000) look_for_copies();
    switch (e.type) {
      case SDL_QUIT:  // SIGTERM, SIGHUP and the like: at once, nothing asked
        face->keep_now();
        running = false;
        break;
      case SDL_KEYDOWN:
        turns.take(window_key(*view, *face, sdl::key_of(e.key), prompt, clipboard, sdl::held_mode(),
                              presses));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_FINGERDOWN:
        press(e);
        break;
      case SDL_WINDOWEVENT:
        window_event(e.window);
        break;
      case SDL_RENDER_DEVICE_RESET:  // the textures went with the device
        screen.make_textures();
        turns.repaint = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
        turns.repaint = true;
        break;
      default:
        break;
    }
  }

  void press(const SDL_Event& e) {
    // Over a panel or the History a press only closes it.
    if (const Act closed = view->dismiss(); closed != Act::none) return turns.take(closed);
    Pointer p;
    if (screen.press_of(e, p)) turns.take(view->press(*face, p, sdl::held_mode(), presses));
  }

  void window_event(const SDL_WindowEvent& w) {
    if (w.event == SDL_WINDOWEVENT_CLOSE) return close_window();
    if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
        w.event == SDL_WINDOWEVENT_RESTORED)
      turns.repaint = true;
  }

  // One frame, its press the oldest waiting; held to 60 a second.
  void frame() {
    // Vsync paces the frames; this holds them to 60 a second where it is off.
    const Uint64 since = SDL_GetPerformanceCounter() - last_frame;
    if (since < frame_ticks)
      SDL_Delay(static_cast<Uint32>((frame_ticks - since) * 1000 / ticks_per_second));
    last_frame = SDL_GetPerformanceCounter();
    frame_with(*face, presses.pop());
    view->after_frame(*face);
    show();
    turns.ran();
  }

  // The game's picture with the window's parts over it, and the title kept up
  // to date; a notice that tells of a failure goes to stderr too.
  void show() {
    if (const std::string error = view->new_error(*face); !error.empty())
      std::fprintf(stderr, "rollbook: %s\n", error.c_str());
    screen.banner_hidden = !face->notice().text.empty();
    const Box* ring = nullptr;
    const Canvas& picture = view->picture(*face, ring);
    screen.show(picture, ring);
    if (const std::string t = face->shown().window_title; t != title)
      sdl::set_window_title(screen.window, title = t);
  }

  // With changes unsaved it asks first; the answer is carried out in
  // front/common/close_question.cpp.
  void close_window() {
    const CloseReply reply = face->unsaved() ? ask_close(screen, *face) : CloseReply{};
    if (close_with(*face, reply) == CloseOutcome::end) running = false;
    turns.take(reply.answer == CloseAnswer::save ? Act::frame : Act::repaint);
  }

  int close() {
    screen.close();
    SDL_Quit();
    return 0;
  }
};

}  // namespace

int main(int, char**) {
  Desktop desktop;
  if (const int failed = desktop.set_up()) return failed;
  desktop.run();
  return desktop.close();
}
