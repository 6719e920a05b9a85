// The template front end: every duty of src/app/front_end.hpp taken in the
// plainest correct way, driven by a script of lines on stdin (or a file).
// Copy this folder to start a new front end, then swap each stub for the
// real thing: events for the script, a window for the printed lines.
// docs/front_end.md says how, step by step.
//
//   rollbook_template [--folder DIR] [--script FILE] [--check-duties]
//
// Save.sav and Unsaved.sav live in DIR, held by this copy alone; with no
// folder the save is kept in memory for the run. Each line of the script:
//
//   press NAME          a press on the control whose name begins with NAME
//   hold MODE NAME      the same, advantage or disadvantage held down
//   tap X Y             a left press at canvas pixel (X, Y)
//   key KEY             tab, back-tab, left, right, up, down, enter, escape
//   undo | choose N     the notice's Undo, or its answer N (0 the first)
//   answer [TEXT]       the next prompt's answer; alone, a cancel
//   dice N...           the next dice show these faces
//   roll TEXT           a typed roll ("4d6kh3")
//   mode MODE           normal, advantage or disadvantage for the next d20
//   critical N          the critical range, 18 to 20
//   hp STEP AMOUNT      damage, heal, temp, max or dice, at the table
//   rest short|long     a rest
//   profile N           profile N picked by name; `profiles` lists them
//   history | share N | clear-history
//   autosave on|off     "Save automatically"
//   export FILE | import FILE   Save.sav out, or in (the question said yes)
//   hide                the program told to end soon: keep what waits
//   picture FILE        the canvas as a PPM picture; `screen` prints it as coarse text
//   expect WHAT TEXT    said, notice, title, history or the first control
//                       holds TEXT, or the run fails
//   close ANSWER        save, always, discard or cancel, if the question comes
//
// The end of the script is a signal to end: nothing asked, what waits kept.
// With --check-duties the run fails when a duty of the face was never taken.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/front_end.hpp"
#include "front/common/focus_follow.hpp"
#include "front/common/memory_stores.hpp"
#include "front/common/press_queue.hpp"
#include "front/template/close_question.hpp"
#include "front/template/plain_services.hpp"
#include "platform/services.hpp"

namespace {

using namespace rollbook;
using namespace rollbook::front_template;

struct Options {
  std::string folder;  // empty: the save in memory
  std::string script;  // empty: stdin
  bool check_duties = false;
};

// What the front end shows beside the canvas, printed when it changes.
struct Shown {
  std::string title;
  std::uint64_t notice = ~std::uint64_t{0};
  std::string notice_text;
  std::uint64_t history = 0;
};

struct Frontend {
  PrintedAnnouncer announcer;
  ScriptedPrompt prompt;
  ScriptedRandom random;
  NoBanner banner;
  InMemoryStore memory_save;
  InMemoryStore settings;  // "Save automatically", for this run
  PressQueue presses;
  FocusFollow focus;
  Shown shown;
  bool ended = false;
};

// The notice, its Undo and its question's answers, as buttons would show them.
void print_notice(GameFace& face, const Notice& n) {
  std::printf("notice: %s%s", n.text.c_str(), face.can_undo() ? " [Undo]" : "");
  for (std::size_t i = 0; i < n.choices.size(); ++i)
    std::printf(" [%zu: %s]", i, n.choices[i].c_str());
  std::printf("\n");
}

// After every frame: the canvas to the screen (here: nowhere, `picture`
// writes it), the title, the notice with its Undo and its answers, the
// focus following the controls.
void show(GameFace& face, Frontend& fe) {
  (void)face.canvas();  // a window would copy these pixels now
  if (const std::string t = face.title(); t != fe.shown.title)
    std::printf("title: %s\n", (fe.shown.title = t).c_str());
  const Notice& n = face.notice();
  if (n.version != fe.shown.notice) {
    fe.shown.notice = n.version;
    // An empty notice after an empty one is no news.
    if (!n.text.empty() || !fe.shown.notice_text.empty()) print_notice(face, n);
    fe.shown.notice_text = n.text;
  }
  fe.focus.update(face.controls());
}

// One frame, then more until the game is idle and no press waits: what a
// real front end's loop does after an event, without waiting between
// them. The first frame runs even when idle: a call between frames (an
// Undo, a profile picked) is taken up by the next frame.
void run(GameFace& face, Frontend& fe) {
  for (int i = 0;
       i == 0 || (i < 600 && (!fe.presses.empty() || !face.idle() || face.ms_until_wake() == 0));
       ++i) {
    // The oldest press, its held choice for it alone.
    const QueuedPress p = fe.presses.pop();
    if (p.held)
      face.frame_holding(p.pointer, *p.held);
    else
      face.frame(p.pointer);
    show(face, fe);
  }
}

bool press_named(GameFace& face, Frontend& fe, const std::string& name, QueuedPress q) {
  for (const Control& c : face.controls().items())
    if (c.name.rfind(name, 0) == 0) {
      q.pointer = GameFace::press_on(c);
      fe.presses.push(q);
      return true;
    }
  std::printf("no control named %s\n", name.c_str());
  return false;
}

bool key(GameFace& face, Frontend& fe, const std::string& k) {
  static const struct {
    const char* name;
    FocusMove move;
  } moves[] = {{"tab", FocusMove::next},  {"back-tab", FocusMove::previous},
               {"left", FocusMove::left}, {"right", FocusMove::right},
               {"up", FocusMove::up},     {"down", FocusMove::down}};
  for (const auto& m : moves)
    if (k == m.name) {
      fe.focus.move(m.move);
      if (const Control* c = fe.focus.focused()) std::printf("focus: %s\n", c->name.c_str());
      return true;
    }
  if (k == "enter") {
    if (const Control* c = fe.focus.focused()) fe.presses.push({GameFace::press_on(*c)});
    return true;
  }
  if (k == "escape") {
    int x = 0, y = 0;
    if (face.escape_point(x, y)) fe.presses.push({Pointer{x, y, true, true}});
    return true;
  }
  return false;
}

bool mode_named(const std::string& s, RollMode& m) {
  if (s == "normal")
    m = RollMode::normal;
  else if (s == "advantage")
    m = RollMode::advantage;
  else if (s == "disadvantage")
    m = RollMode::disadvantage;
  else
    return false;
  return true;
}

std::string rest_of(std::istringstream& in) {
  std::string s;
  std::getline(in >> std::ws, s);
  return s;
}

std::string file_bytes(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The canvas as a binary PPM (the alpha left out).
bool write_picture(GameFace& face, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << Canvas::width << " " << Canvas::height << "\n255\n";
  const std::uint8_t* px = face.canvas().data();
  for (int i = 0; i < Canvas::width * Canvas::height; ++i)
    f.write(reinterpret_cast<const char*>(px + 4 * i), 3);
  return static_cast<bool>(f);
}

// The canvas as coarse text, a character for each 4 x 8 pixels by their
// brightness: enough to see which screen shows and what it holds.
void print_canvas(GameFace& face) {
  static constexpr char ramp[] = " .:-=+*#%@";
  const std::uint8_t* px = face.canvas().data();
  for (int cy = 0; cy < Canvas::height; cy += 8) {
    std::string row;
    for (int cx = 0; cx < Canvas::width; cx += 4) {
      int sum = 0;
      for (int y = cy; y < cy + 8; ++y)
        for (int x = cx; x < cx + 4; ++x) {
          const std::uint8_t* p = px + 4 * (y * Canvas::width + x);
          sum += (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        }
      row += ramp[sum / 32 * 9 / 255];
    }
    std::printf("|%s|\n", row.c_str());
  }
}

bool expect(GameFace& face, Frontend& fe, const std::string& what, const std::string& text) {
  std::string have;
  if (what == "said")
    have = fe.announcer.last;
  else if (what == "notice")
    have = face.notice().text;
  else if (what == "title")
    have = face.title();
  else if (what == "history")
    have = face.history().entries().empty() ? "" : face.history().entries()[0].line;
  else if (what == "first")
    have = face.controls().size() ? face.controls()[0].name : "";
  else
    return false;
  if (have.find(text) != std::string::npos) return true;
  std::printf("expected %s to hold \"%s\"; it is \"%s\"\n", what.c_str(), text.c_str(),
              have.c_str());
  return false;
}

bool close_answer(const std::string& s, CloseAnswer& a) {
  if (s == "save")
    a = CloseAnswer::save;
  else if (s == "always")
    a = CloseAnswer::save_always;
  else if (s == "discard")
    a = CloseAnswer::discard;
  else if (s == "cancel")
    a = CloseAnswer::cancel;
  else
    return false;
  return true;
}

// What a line's command works on: the face, the front end, the rest of the line.
struct Line {
  GameFace& face;
  Frontend& fe;
  std::istringstream& in;
  std::string rest() { return rest_of(in); }
  template <class T>
  T number() {
    T n{};
    in >> n;
    return n;
  }
};

bool import_file(Line& l) {
  const std::string path = l.rest();
  bool read = false;
  const std::string bytes = file_bytes(path, read);
  if (!read) {
    l.face.tell(path + " could not be read; nothing changed", true);
    return true;
  }
  if (const std::string refusal = l.face.import_refusal(bytes, path); !refusal.empty()) {
    l.face.tell(refusal, true);
    return true;
  }
  // A window asks the question here; the script's player says yes.
  std::printf("asked: %s yes\n", l.face.import_question(path).c_str());
  l.face.import_save(bytes, path);
  return true;
}

bool export_file(Line& l) {
  const std::optional<std::string> bytes = l.face.export_save();
  if (!bytes) {
    l.face.tell("Nothing saved yet");
    return true;
  }
  std::ofstream f(l.rest(), std::ios::binary);
  f << *bytes;
  l.face.tell(f ? "Save.sav exported" : "Save.sav could not be exported", !f);
  return true;
}

bool hit_points(Line& l) {
  static const char* steps[] = {"damage", "heal", "temp", "max", "dice"};
  const std::string s = l.number<std::string>();
  for (int i = 0; i < 5; ++i)
    if (s == steps[i]) {
      std::printf("table: %s\n", l.face.hit_points(static_cast<HitPointStep>(i), l.rest()).c_str());
      std::printf("table: %s\n", l.face.hit_points_line().c_str());
      return true;
    }
  return false;
}

bool typed(Line& l) {
  const std::string error = l.face.typed_roll(l.rest());
  if (!error.empty()) std::printf("not a roll: %s\n", error.c_str());
  if (!l.face.recent_typed().empty()) std::printf("recent: %s\n", l.face.recent_typed()[0].c_str());
  return true;
}

bool profiles(Line& l) {
  const auto names = l.face.profile_names();
  for (int i = 0; i < profile_count; ++i)
    std::printf("profile %d%s: %s\n", i + 1, l.face.profile() == i + 1 ? " (shown)" : "",
                names[static_cast<std::size_t>(i)].c_str());
  return true;
}

bool close_line(Line& l) {
  CloseAnswer a{};
  if (!close_answer(l.rest(), a)) return false;
  l.fe.ended = close_program(l.face, [&](const std::string& q) {
    // A window shows the question with its three buttons here.
    std::printf("asked: %s; Save, Discard or Cancel?\n", q.c_str());
    return a;
  });
  return true;
}

// The script's commands, one a row: what a real front end's events do.
const struct {
  const char* name;
  bool (*run)(Line&);
} commands[] = {
    {"press", [](Line& l) { return press_named(l.face, l.fe, l.rest(), {}); }},
    {"hold",
     [](Line& l) {
       QueuedPress q;
       RollMode mode = RollMode::normal;
       if (!mode_named(l.number<std::string>(), mode)) return false;
       q.held = mode;
       return press_named(l.face, l.fe, l.rest(), q);
     }},
    {"tap",
     [](Line& l) {
       Pointer p{-1, -1, true, true};
       l.in >> p.x >> p.y;
       l.fe.presses.push({p});
       return static_cast<bool>(l.in);
     }},
    {"key", [](Line& l) { return key(l.face, l.fe, l.rest()); }},
    {"undo", [](Line& l) { return l.face.undo() || (std::printf("nothing to undo\n"), false); }},
    {"choose",
     [](Line& l) {
       return l.face.choose(l.number<std::size_t>()) || (std::printf("no such answer\n"), false);
     }},
    {"answer",
     [](Line& l) {
       const std::string a = l.rest();
       l.fe.prompt.answers.push_back(a.empty() ? std::nullopt : std::optional<std::string>(a));
       return true;
     }},
    {"dice",
     [](Line& l) {
       for (int f = 0; l.in >> f;) l.fe.random.faces.push_back(f);
       return true;
     }},
    {"roll", typed},
    {"mode",
     [](Line& l) {
       RollMode m{};
       if (!mode_named(l.rest(), m)) return false;
       l.face.set_roll_mode(m);
       static const char* said[] = {"normal", "advantage", "disadvantage"};
       std::printf("next d20: %s\n", said[static_cast<int>(l.face.roll_mode())]);
       return true;
     }},
    {"critical",
     [](Line& l) {
       l.face.set_critical_range(l.number<int>());
       std::printf("critical range: %d\n", l.face.critical_range());
       return true;
     }},
    {"hp", hit_points},
    {"rest",
     [](Line& l) {
       const Rest r = l.rest() == "long" ? Rest::long_rest : Rest::short_rest;
       std::printf("table: %s\n", l.face.rest(r).c_str());
       return true;
     }},
    {"profile",
     [](Line& l) {
       l.face.pick_profile(l.number<int>());
       return true;
     }},
    {"profiles", profiles},
    {"history",
     [](Line& l) {
       for (const HistoryEntry& e : l.face.history().entries())
         std::printf("history: %s\n", e.line.c_str());
       return true;
     }},
    {"share",
     [](Line& l) {
       // A window puts it on the clipboard.
       std::printf("shared: %s\n", l.face.share(l.number<std::size_t>()).c_str());
       return true;
     }},
    {"clear-history",
     [](Line& l) {
       l.face.clear_history();
       return true;
     }},
    {"autosave",
     [](Line& l) {
       l.face.set_autosave(l.rest() == "on");
       std::printf("save automatically: %s\n", l.face.autosave() ? "on" : "off");
       return true;
     }},
    {"export", export_file},
    {"import", import_file},
    {"hide",
     [](Line& l) {
       l.face.keep_now();
       return true;
     }},
    {"picture", [](Line& l) { return write_picture(l.face, l.rest()); }},
    {"screen",
     [](Line& l) {
       print_canvas(l.face);
       return true;
     }},
    {"expect",
     [](Line& l) {
       const std::string what = l.number<std::string>();
       return expect(l.face, l.fe, what, l.rest());
     }},
    {"close", close_line},
};

// One line of the script; false when it failed (the run then fails).
bool step(GameFace& face, Frontend& fe, const std::string& text) {
  std::istringstream in(text);
  std::string name;
  in >> name;
  if (name.empty() || name[0] == '#') return true;
  Line line{face, fe, in};
  for (const auto& c : commands)
    if (name == c.name) return c.run(line);
  std::printf("unknown line: %s\n", text.c_str());
  return false;
}

bool read_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check-duties")
      o.check_duties = true;
    else if (a == "--folder" && i + 1 < argc)
      o.folder = argv[++i];
    else if (a == "--script" && i + 1 < argc)
      o.script = argv[++i];
    else
      return false;
  }
  return true;
}

// Every duty of the face taken, or the ones that were not, said.
bool all_duties_taken() {
  const auto missing = duties_taken().missing();
  for (const DutyRow& d : missing)
    std::printf("duty not taken: %s (without it, %s)\n", d.name, d.lost);
  return missing.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!read_options(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: rollbook_template [--folder DIR] [--script FILE] [--check-duties]\n");
    return 2;
  }
  Frontend fe;

  // The data folder, held by this copy alone, swept of what killed saves left.
  DiskSaves disk(options.folder.empty() ? SavePlace{} : save_place_in(options.folder));
  if (!disk.hold()) {
    std::printf("Rollbook is already running; one copy at a time keeps the save whole\n");
    return 2;
  }
  const std::string put_back = disk.sweep();

  // The game, from the services.
  GameFace face(Services{.prompt = fe.prompt,
                         .save = disk.nowhere() ? fe.memory_save : disk.save(),
                         .random = fe.random,
                         .banner = fe.banner,
                         .announcer = fe.announcer,
                         .display_w = 512,
                         .display_h = 960,
                         .recovery = disk.recovery(),
                         .settings = &fe.settings});
  // What the start has to say: a write put back, else where it saves.
  if (face.notice().text.empty() && !put_back.empty()) face.tell(put_back);
  if (face.notice().text.empty() && !disk.nowhere()) face.tell(disk.note());
  run(face, fe);  // the first frame draws the start

  // The loop: a line of the script is an event; frames run until idle.
  std::ifstream file;
  if (!options.script.empty()) file.open(options.script);
  std::istream& in = options.script.empty() ? std::cin : file;
  if (!in) {
    std::fprintf(stderr, "rollbook_template: cannot read %s\n", options.script.c_str());
    return 2;
  }
  bool ok = true;
  for (std::string line; ok && !fe.ended && std::getline(in, line);) {
    // A wake time come while waiting for the line: its frame first. A
    // front end that can wait with a timeout waits ms_until_wake() at most.
    if (face.ms_until_wake() == 0) run(face, fe);
    // The line is the event; the frames after it take it up.
    ok = step(face, fe, line);
    if (!ok) std::printf("failed: %s\n", line.c_str());
    run(face, fe);
  }
  // The end of the events: told to end, the program keeps what waits.
  if (!fe.ended) face.keep_now();
  if (options.check_duties && !all_duties_taken()) ok = false;
  return ok ? 0 : 1;
}
