// The face's commands: one handler a row of the command table, in its order.
#include <optional>
#include <string>

#include "app/face_handover.hpp"
#include "app/front_end.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"

namespace rollbook {

namespace {

using Handler = Said (*)(GameFace&, Game&, int, std::string_view, std::string_view);

// A step of the table, or refused in a game built without it.
template <class Step>
Said at(Game& g, Step step) {
  AtTable* table = at_table(g);
  if (!table) return {false, "No table in this game"};
  return {true, step(*table)};
}

template <HitPointStep step>
Said hit_points(GameFace&, Game& g, int, std::string_view text, std::string_view) {
  return at(g, [&](AtTable& t) { return t.hit_points(g, step, text); });
}

template <Rest kind>
Said rest(GameFace&, Game& g, int, std::string_view, std::string_view) {
  return at(g, [&](AtTable& t) { return t.rest(g, kind); });
}

template <Refill r>
Said refill(GameFace&, Game& g, int row, std::string_view, std::string_view) {
  return at(g, [&](AtTable& t) { return t.set_refill(g, row, r); });
}

template <Command c>
Said handover(GameFace&, Game& g, int number, std::string_view text, std::string_view name) {
  return handover_act(g, c, number, text, name);
}

// A yes or no of the face's own calls: its line is the notice's.
Said done(GameFace& f, bool ok) { return {ok, f.notice().text}; }

constexpr std::array<Handler, command_count> handlers{{
    hit_points<HitPointStep::damage>,
    hit_points<HitPointStep::heal>,
    hit_points<HitPointStep::temp>,
    hit_points<HitPointStep::max>,
    hit_points<HitPointStep::hit_dice>,
    [](GameFace&, Game& g, int, std::string_view, std::string_view) {
      return at(g, [&](AtTable& t) { return t.spend_hit_die(g); });
    },
    rest<Rest::short_rest>,
    rest<Rest::long_rest>,
    [](GameFace&, Game& g, int k, std::string_view, std::string_view) {
      return at(g, [&](AtTable& t) { return t.toggle_condition(g, k); });
    },
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return at(g, [&](AtTable& t) { return t.set_conditions(g, text); });
    },
    [](GameFace&, Game& g, int level, std::string_view, std::string_view) {
      return at(g, [&](AtTable& t) { return t.set_exhaustion(g, level); });
    },
    refill<Refill::neither>,
    refill<Refill::short_rest>,
    refill<Refill::long_rest>,
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return at(g, [&](AtTable& t) { return t.set_refills(g, text); });
    },
    // A roll says its result, as the History has it.
    [](GameFace& f, Game& g, int, std::string_view text, std::string_view) {
      const std::string error = f.typed_roll(text);
      if (!error.empty()) return Said{false, error};
      return Said{true, g.history().entries().front().line};
    },
    [](GameFace& f, Game&, int range, std::string_view, std::string_view) {
      f.set_critical_range(range);
      return Said{true, {}};
    },
    [](GameFace& f, Game& g, int, std::string_view, std::string_view) {
      const int range = next_critical_range(f.critical_range());
      f.set_critical_range(range);
      const std::string line =
          "Critical range " + std::to_string(range) + (range < 20 ? "\u201320" : "");
      g.announce(line);
      return Said{true, line};
    },
    [](GameFace& f, Game&, int mode, std::string_view, std::string_view) {
      f.set_roll_mode(static_cast<RollMode>(mode));
      return Said{true, {}};
    },
    [](GameFace& f, Game&, int n, std::string_view, std::string_view) {
      return Said{f.pick_profile(n), {}};
    },
    [](GameFace& f, Game&, int i, std::string_view, std::string_view) {
      return done(f, f.choose(static_cast<std::size_t>(i)));
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) { return done(f, f.undo()); },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      return done(f, f.save_current());
    },
    [](GameFace& f, Game&, int, std::string_view bytes, std::string_view name) {
      return done(f, f.import_save(bytes, name));
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      const std::optional<std::string> bytes = f.export_save();
      return bytes ? Said{true, *bytes} : Said{false, "Nothing saved yet"};
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      f.keep_now();
      return Said{true, {}};
    },
    [](GameFace& f, Game&, int on, std::string_view, std::string_view) {
      f.set_autosave(on != 0);
      return Said{true, {}};
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      f.clear_history();
      return Said{true, {}};
    },
    handover<Command::hand_over>,
    handover<Command::take_in>,
    handover<Command::take_pick_here>,
    handover<Command::take_pick_there>,
    handover<Command::take_all_here>,
    handover<Command::take_all_there>,
    handover<Command::take_target>,
    handover<Command::take_apply>,
    handover<Command::take_cancel>,
    handover<Command::device_name>,
    handover<Command::take_copy>,
}};

std::string refused(const CommandRow& row, int number) {
  return std::string(row.name) + ": " + std::to_string(number) + " is not from " +
         std::to_string(row.lo) + " to " + std::to_string(row.hi);
}

}  // namespace

Said GameFace::act(Command c, int number, std::string_view text, std::string_view name) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= command_count) return {false, "No such command"};
  const CommandRow& row = commands[i];
  if (number < row.lo || number > row.hi) return {false, refused(row, number)};
  take_duty(row.duty);
  return handlers[i](*this, game_, number, text, name);
}

Said GameFace::act(std::string_view command, int number, std::string_view text,
                   std::string_view name) {
  const CommandRow* row = command_named(command);
  if (!row) return {false, "No command " + std::string(command)};
  return act(row->command, number, text, name);
}

}  // namespace rollbook
