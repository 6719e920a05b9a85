/*
 * Plays a script against the face: script_step reads a line's first word, finds it in the commands
 * table and runs that row on the rest of the line. Presses are only queued there; run_frames,
 * called apart from it, feeds them to the face one a frame and prints what changed after each. The
 * Script holds what lasts between lines: the queue, the focus, the prepared answers and dice, and
 * what was last shown. A line's false marks it as failed, while a refusal by the game is mostly
 * printed or told and the line still passes.
 */
#include "front/common/script_runner.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "front/common/close_question.hpp"

namespace rollbook::script {

namespace {

// The notice, its Undo and its question's answers, as buttons would show them.
void print_notice(GameFace& face, const Notice& n) {
  std::printf("notice: %s%s", n.text.c_str(), face.can_undo() ? " [Undo]" : "");
  // The number printed is the one `choose` takes, counted from 0.
  for (std::size_t i = 0; i < n.choices.size(); ++i)
    std::printf(" [%zu: %s]", i, n.choices[i].c_str());
  std::printf("\n");
}

// After every frame: the canvas to the screen (here: nowhere, `picture`
// writes it), the title, the notice with its Undo and its answers, the
// focus following the controls.
void show(GameFace& face, Script& fe) {
  (void)face.canvas();  // a window would copy these pixels now
  // The new title is stored as it is printed, so an unchanged one stays quiet on the next frame.
  if (const std::string t = face.title(); t != fe.shown.title)
    std::printf("title: %s\n", (fe.shown.title = t).c_str());
  const Notice& n = face.notice();
  // The version is compared and not the text, so the same words said again print again. The stored
  // version starts at all ones, which lets a first notice numbered 0 through.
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
}  // namespace

// Each turn takes one press, or an empty one when the queue has run dry but the game is still busy
// or its wake-up time has come. Lines that queue presses or call the face between frames need this
// run before their effect can be relied on.
void run_frames(GameFace& face, Script& fe) {
  // The cap of 600 frames ends the run even if the game never goes idle; presses still queued then
  // wait for the next call.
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

namespace {

// Matches by prefix and takes the first control in list order, so a short name can hit an earlier
// control than the one meant, and an empty name takes the first one. The controls are those of
// this moment: a control that only a queued press would bring up is not found until its frames
// have run.
bool press_named(GameFace& face, Script& fe, const std::string& name, QueuedPress q) {
  for (const Control& c : face.controls().items())
    if (c.name.rfind(name, 0) == 0) {
      q.pointer = GameFace::press_on(c);
      fe.presses.push(q);
      return true;
    }
  std::printf("no control named %s\n", name.c_str());
  return false;
}

bool key(GameFace& face, Script& fe, const std::string& k) {
  static const struct {
    const char* name;
    FocusMove move;
  } moves[] = {{"tab", FocusMove::next},  {"back-tab", FocusMove::previous},
               {"left", FocusMove::left}, {"right", FocusMove::right},
               {"up", FocusMove::up},     {"down", FocusMove::down}};
  for (const auto& m : moves)
    if (k == m.name) {
      // The move goes through FocusFollow, so the first key after the ring was hidden may only
      // show the focus; the name printed is the control focused afterwards.
      fe.focus.move(m.move);
      if (const Control* c = fe.focus.focused()) std::printf("focus: %s\n", c->name.c_str());
      return true;
    }
  if (k == "enter") {
    // Enter presses the focused control at its place now; with no focus nothing is queued and the
    // line still passes.
    if (const Control* c = fe.focus.focused()) fe.presses.push({GameFace::press_on(*c)});
    return true;
  }
  if (k == "escape") {
    int x = 0, y = 0;
    // The face says where a press would do what Escape means; when it has no such point, nothing
    // is queued and the line passes.
    if (face.escape_point(x, y)) fe.presses.push({Pointer{x, y, true, true}});
    return true;
  }
  return false;
}

// An unknown word leaves the mode as it was and returns false, which fails the line.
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
  // Leading blanks are skipped and the inner ones kept, so control names and paths may hold
  // spaces.
  std::getline(in >> std::ws, s);
  return s;
}

std::string file_bytes(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  // Success is judged by the opening, before the read reaches the end of the file; an empty file
  // is thus ok with no bytes, and one that would not open gives the same empty string with ok
  // false.
  ok = static_cast<bool>(f);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The canvas as a binary PPM (the alpha left out).
bool write_picture(GameFace& face, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << Canvas::width << " " << Canvas::height << "\n255\n";
  const std::uint8_t* px = face.canvas().data();
  // The canvas has four bytes a pixel and the picture three, hence the step of 4 and the write of
  // 3.
  for (int i = 0; i < Canvas::width * Canvas::height; ++i)
    f.write(reinterpret_cast<const char*>(px + 4 * i), 3);
  return static_cast<bool>(f);
}

// The canvas as coarse text, a character for each 4 x 8 pixels by their
// brightness: enough to see which screen shows and what it holds.
void print_canvas(GameFace& face) {
  static constexpr char ramp[] = " .:-=+*#%@";
  const std::uint8_t* px = face.canvas().data();
  // Each cell is read whole, so the canvas height has to be a multiple of 8 and its width a
  // multiple of 4.
  for (int cy = 0; cy < Canvas::height; cy += 8) {
    std::string row;
    for (int cx = 0; cx < Canvas::width; cx += 4) {
      int sum = 0;
      for (int y = cy; y < cy + 8; ++y)
        for (int x = cx; x < cx + 4; ++x) {
          const std::uint8_t* p = px + 4 * (y * Canvas::width + x);
          // The weights 3, 6 and 1 add up to 10, so a pixel's brightness stays within 0 to 255.
          sum += (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        }
      // Dividing by the cell's 32 pixels gives the mean, which is scaled to the ramp's ten places:
      // a mean of 255 gives 9, the '@', and 128 gives 1152 / 255 = 4, the '='. A longer ramp needs
      // the 9 changed with it.
      row += ramp[sum / 32 * 9 / 255];
    }
    std::printf("|%s|\n", row.c_str());
  }
}

// Looks for the text anywhere in the value, so an empty text passes for each known word. A missing
// history entry or control counts as empty text, and an unknown word fails without a message.
bool expect(GameFace& face, Script& fe, const std::string& what, const std::string& text) {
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

bool close_answer(const std::string& s, CloseReply& a) {
  if (s == "save")
    a = {CloseAnswer::save};
  else if (s == "always")
    a = {CloseAnswer::save, true};
  else if (s == "discard")
    a = {CloseAnswer::discard};
  else if (s == "cancel")
    a = {CloseAnswer::cancel};
  else
    return false;
  return true;
}

// What a line's command works on: the face, the front end, the rest of the line.
struct Line {
  // These are references into script_step's locals and its caller's objects, so a Line must not
  // outlive the step. Reading moves the stream on: rest() takes all that is left, so number() has
  // to come before it.
  GameFace& face;
  Script& fe;
  std::istringstream& in;
  std::string rest() { return rest_of(in); }
  template <class T>
  T number() {
    // With nothing left to read the value stays zero or empty, so `choose` alone means answer 0.
    T n{};
    in >> n;
    return n;
  }
};

// An unreadable or refused file is told to the player and the line passes; a script that cares has
// to check the notice with `expect`.
bool import_file(Line& l) {
  const std::string path = l.rest();
  bool read = false;
  const std::string bytes = file_bytes(path, read);
  if (!read) {
    l.face.tell(path + " could not be read; nothing changed", true);
    return true;
  }
  // The refusal is asked for before the question, so the player is never asked about a file that
  // cannot be taken in.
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
  // Opened only once there are bytes to write, so with nothing saved no file is created or
  // emptied.
  std::ofstream f(l.rest(), std::ios::binary);
  f << *bytes;
  l.face.tell(f ? "Save.sav exported" : "Save.sav could not be exported", !f);
  return true;
}

bool hit_points(Line& l) {
  static const std::pair<const char*, Command> steps[] = {{"damage", Command::hp_damage},
                                                          {"heal", Command::hp_heal},
                                                          {"temp", Command::hp_temp},
                                                          {"max", Command::hp_max},
                                                          {"dice", Command::hit_dice}};
  // The step's name is read first, on its own; what remains is the amount, handed to the face as
  // text for it to interpret.
  const std::string s = l.number<std::string>();
  for (const auto& [name, command] : steps)
    if (s == name) {
      std::printf("table: %s\n", l.face.act(command, 0, l.rest()).text.c_str());
      // Asked for after the act, so this line shows the hit points as the step left them.
      std::printf("table: %s\n", l.face.hit_points_line().c_str());
      return true;
    }
  return false;
}

bool typed(Line& l) {
  // An empty error means the roll was accepted. A refused one prints its reason and the line still
  // passes.
  const std::string error = l.face.typed_roll(l.rest());
  if (!error.empty()) std::printf("not a roll: %s\n", error.c_str());
  if (!l.face.recent_typed().empty()) std::printf("recent: %s\n", l.face.recent_typed()[0].c_str());
  return true;
}

bool profiles(Line& l) {
  const auto names = l.face.profile_names();
  // Profiles are numbered from 1 for the player and the face, while the names are indexed from 0.
  for (int i = 0; i < profile_count; ++i)
    std::printf("profile %d%s: %s\n", i + 1, l.face.profile() == i + 1 ? " (shown)" : "",
                names[static_cast<std::size_t>(i)].c_str());
  return true;
}

bool close_line(Line& l) {
  CloseReply a{};
  // A misspelt answer fails here, before anything is closed or saved.
  if (!close_answer(l.rest(), a)) return false;
  // A window shows the question with its three buttons here.
  if (l.face.unsaved())
    std::printf("asked: %s; Save, Discard or Cancel?\n", l.face.close_question().c_str());
  // The answer goes to close_with even when nothing is unsaved and no question was printed. Any
  // outcome but the end leaves ended false.
  l.fe.ended = close_with(l.face, a) == CloseOutcome::end;
  return true;
}

// The script's commands, one a row: what a real front end's events do.
const struct {
  const char* name;
  // The rows are plain function pointers, so their lambdas can capture nothing and reach all they
  // need through the Line.
  bool (*run)(Line&);
} commands[] = {
    {"press", [](Line& l) { return press_named(l.face, l.fe, l.rest(), {}); }},
    {"hold",
     [](Line& l) {
       QueuedPress q;
       RollMode mode = RollMode::normal;
       // The mode is read before the name: in `hold advantage Str` the control looked for is
       // "Str". A bad mode fails before anything is queued.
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
       // An empty entry is a cancel, for which ScriptedPrompt gives back the initial text. Answers
       // wait in order, so they must be given before the press that asks.
       l.fe.prompt.answers.push_back(a.empty() ? std::nullopt : std::optional<std::string>(a));
       return true;
     }},
    {"dice",
     [](Line& l) {
       // Reads up to the end or the first word that is no number, adding to faces still waiting
       // from earlier lines.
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
       // Indexed by the mode's number, so these words must keep the order of RollMode's values.
       std::printf("next d20: %s\n", said[static_cast<int>(l.face.roll_mode())]);
       return true;
     }},
    {"critical",
     [](Line& l) {
       l.face.set_critical_range(l.number<int>());
       // Read back from the face, so it prints the range in force and not just the number asked
       // for.
       std::printf("critical range: %d\n", l.face.critical_range());
       return true;
     }},
    {"hp", hit_points},
    {"rest",
     [](Line& l) {
       // Any word but "long", or none, is a short rest.
       const Command r = l.rest() == "long" ? Command::long_rest : Command::short_rest;
       std::printf("table: %s\n", l.face.act(r).text.c_str());
       return true;
     }},
    {"profile",
     [](Line& l) {
       l.face.act(Command::pick_profile, l.number<int>());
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
       // Any word but "on" switches it off; the state printed is the face's own.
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
       // Read in its own statement because the order in which a call's arguments are evaluated is
       // not fixed, and rest() first would swallow this word.
       const std::string what = l.number<std::string>();
       return expect(l.face, l.fe, what, l.rest());
     }},
    {"close", close_line},
};

}  // namespace

bool script_step(GameFace& face, Script& fe, const std::string& text) {
  std::istringstream in(text);
  std::string name;
  in >> name;
  // Blank lines and those starting with '#' do nothing and pass.
  if (name.empty() || name[0] == '#') return true;
  Line line{face, fe, in};
  // The whole word must match, unlike control names; the first matching row's result is the
  // line's.
  for (const auto& c : commands)
    if (name == c.name) return c.run(line);
  std::printf("unknown line: %s\n", text.c_str());
  return false;
}

bool all_duties_taken() {
  // Duties are noted as they are taken, so ask at the end of a run; earlier, ones still to come
  // would count as missing.
  const auto missing = duties_taken().missing();
  for (const DutyRow& d : missing)
    std::printf("duty not taken: %s (without it, %s)\n", d.name, d.lost);
  return missing.empty();
}

}  // namespace rollbook::script
