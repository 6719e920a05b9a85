// The face's commands: one handler a row of the command table, in its order.
#include <optional>
#include <string>

#include "app/face_handover.hpp"
#include "app/front_end.hpp"
#include "dice/attack_book.hpp"
#include "shell/game.hpp"
#include "table/at_table.hpp"

namespace rollbook {

namespace {

using Handler = Said (*)(GameFace&, Game&, int, std::string_view, std::string_view);

// A step of the table, or refused in a game built without it.
template <class Step>
Said at(Game& g, Step step) {
  // Without a table the step is never run, so steps may use their AtTable without a check of their
  // own. With one, the answer is true whatever line the step returns: true here means that the
  // table took the step, not that a number changed.
  AtTable* table = at_table(g);
  if (!table) return {false, "No table in this game"};
  return {true, step(*table)};
}

// A step of the caster's, which the table holds.
template <class Step>
Said cast(Game& g, Step step) {
  // Going through at means the check for a table comes before caster() is called, and a game
  // without one gives the same refusal as for the table's own steps.
  return at(g, [&](AtTable& t) { return step(t.caster()); });
}

// The step is a template argument because a Handler gets no word of which row called it. Each
// instance is a plain function of the Handler type, so one body serves five rows of the table.
template <HitPointStep step>
Said hit_points(GameFace&, Game& g, int, std::string_view text, std::string_view) {
  return at(g, [&](AtTable& t) { return t.hit_points(g, step, text); });
}

template <Rest kind>
Said rest(GameFace&, Game& g, int, std::string_view, std::string_view) {
  return at(g, [&](AtTable& t) { return t.rest(g, kind); });
}

// Here the number is the counter's row, from 0 to resource_rows - 1, already checked by act; the
// refill to set comes from the template argument.
template <Refill r>
Said refill(GameFace&, Game& g, int row, std::string_view, std::string_view) {
  return at(g, [&](AtTable& t) { return t.set_refill(g, row, r); });
}

// A step of the attacks; refused in a game built without them. A step
// that changed nothing says why, and is no success.
template <class Step>
Said book(Game& g, Step step) {
  // Success is worked out from outside the step, by comparing the game before and after it. The
  // attacks are copied first, since a reference would show the changed ones and always compare
  // equal.
  AttackBook* b = attack_book(g);
  if (!b) return {false, "No attacks in this game"};
  const auto before = g.state().attacks;
  // A roll leaves the attacks as they were and shows only in the History, so its version is
  // compared too. Without this a good attack_roll would come back as false.
  const std::uint64_t results = g.history().version();
  std::string said = step(*b);
  const bool rolled = g.history().version() != results;
  return {rolled || !(before == g.state().attacks), std::move(said)};
}

// The chips that wait, said as a change of the choice is.
Said chip_said(Game& g) {
  // Called after the chip is set, so the line tells every bonus that waits now, not just the one
  // that changed. With none left it says so, rather than announcing an empty list.
  const std::string waiting = chips_waiting(g.table_rules().chips());
  const std::string line = waiting.empty() ? "No bonus waits" : "Next d20 test: " + waiting;
  g.announce(line);
  return {true, line};
}

// The chip to set is a pointer to member given at compile time. The number sets it and does not
// toggle it: 1 sent twice leaves the chip on.
template <bool BonusChips::*field>
Said chip(GameFace&, Game& g, int on, std::string_view, std::string_view) {
  g.table_rules().chips().*field = on != 0;
  return chip_said(g);
}

// The command is passed on as a value because handover_act picks the work by a switch on it; all
// the handover rows share this one body.
template <Command c>
Said handover(GameFace&, Game& g, int number, std::string_view text, std::string_view name) {
  return handover_act(g, c, number, text, name);
}

// A yes or no of the face's own calls: its line is the notice's.
Said done(GameFace& f, bool ok) { return {ok, f.notice().text}; }

// Place alone ties a handler to its command: act calls handlers[i] with i the command's value, so
// Command::hp_heal, 1, runs the second row. Every row has the same type, so two rows swapped would
// still compile and run the wrong command. A new command goes at the same place here, in the enum
// and in commands. The lambdas in the rows capture nothing themselves, which is what lets them
// turn into function pointers.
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
      // An empty string from typed_roll means that it rolled. Only then is the front entry read,
      // the newest one, since front() on an empty History would be undefined.
      const std::string error = f.typed_roll(text);
      if (!error.empty()) return Said{false, error};
      return Said{true, g.history().entries().front().line};
    },
    [](GameFace& f, Game&, int range, std::string_view, std::string_view) {
      f.set_critical_range(range);
      return Said{true, {}};
    },
    [](GameFace& f, Game& g, int, std::string_view, std::string_view) {
      // Works out the next range from the present one and says it. 19 gives "Critical range 19"
      // with a dash and 20 after it, while 20 stands alone.
      const int range = next_critical_range(f.critical_range());
      f.set_critical_range(range);
      const std::string line =
          "Critical range " + std::to_string(range) + (range < 20 ? "\u201320" : "");
      g.announce(line);
      return Said{true, line};
    },
    [](GameFace& f, Game&, int mode, std::string_view, std::string_view) {
      // The cast is in bounds because act lets only 0 to 2 through: normal, advantage,
      // disadvantage, as roll_mode_names lists them.
      f.set_roll_mode(static_cast<RollMode>(mode));
      return Said{true, {}};
    },
    [](GameFace& f, Game&, int n, std::string_view, std::string_view) {
      return Said{f.pick_profile(n), {}};
    },
    [](GameFace& f, Game&, int i, std::string_view, std::string_view) {
      // The command's row admits 0 to 3, so a negative number, which would turn into a huge index
      // here, never arrives.
      return done(f, f.choose(static_cast<std::size_t>(i)));
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) { return done(f, f.undo()); },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      return done(f, f.save_current());
    },
    [](GameFace& f, Game&, int, std::string_view bytes, std::string_view name) {
      // The file's bytes travel in the text argument. A string_view carries its length, so zero
      // bytes inside the save do not cut it short.
      return done(f, f.import_save(bytes, name));
    },
    [](GameFace& f, Game&, int, std::string_view, std::string_view) {
      // On success the line of the answer is the whole save file, not words to show; a caller must
      // check the bool before using it as either.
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
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return book(g, [&](AttackBook& b) { return b.add(g, text); });
    },
    [](GameFace&, Game& g, int n, std::string_view text, std::string_view) {
      return book(g, [&](AttackBook& b) { return b.set_hit(g, n, text); });
    },
    [](GameFace&, Game& g, int n, std::string_view text, std::string_view) {
      return book(g, [&](AttackBook& b) { return b.set_damage(g, n, text); });
    },
    [](GameFace&, Game& g, int n, std::string_view text, std::string_view) {
      return book(g, [&](AttackBook& b) { return b.rename(g, n, text); });
    },
    [](GameFace&, Game& g, int n, std::string_view, std::string_view) {
      return book(g, [&](AttackBook& b) { return b.remove(g, n); });
    },
    [](GameFace&, Game& g, int n, std::string_view, std::string_view) {
      // Changes no attack, so book sees its success by the new version of the History.
      return book(g, [&](AttackBook& b) { return b.roll(g, n); });
    },
    chip<&BonusChips::bless>,
    chip<&BonusChips::guidance>,
    chip<&BonusChips::bane>,
    [](GameFace&, Game& g, int v, std::string_view, std::string_view) {
      // Replaces the flat bonus and does not add to it: 2 and then 3 leaves 3. It may be negative,
      // down to -flat_bonus_limit.
      g.table_rules().chips().flat = v;
      return chip_said(g);
    },
    // The caster's.
    [](GameFace&, Game& g, int level, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.spend_slot(g, level); });
    },
    [](GameFace&, Game& g, int level, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.restore_slot(g, level); });
    },
    [](GameFace&, Game& g, int level, std::string_view text, std::string_view) {
      // Uses both arguments: the number is the slot level and the text its maximum, which is why
      // its row is Takes::number_text.
      return cast(g, [&](CasterSteps& c) { return c.set_slot_max(g, level, text); });
    },
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.set_slot_maxes(g, text); });
    },
    [](GameFace&, Game& g, int, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.spend_pact(g); });
    },
    [](GameFace&, Game& g, int, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.restore_pact(g); });
    },
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.set_pact_max(g, text); });
    },
    [](GameFace&, Game& g, int level, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.set_pact_level(g, level); });
    },
    [](GameFace&, Game& g, int k, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.set_ability(g, k); });
    },
    [](GameFace&, Game& g, int, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.spell_attack(g); });
    },
    [](GameFace&, Game& g, int, std::string_view text, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.concentrate(g, text); });
    },
    [](GameFace&, Game& g, int, std::string_view, std::string_view) {
      return cast(g, [&](CasterSteps& c) { return c.end_concentration(g); });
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

// For critical_range with 17 this gives "critical_range: 17 is not from 18 to 20".
std::string refused(const CommandRow& row, int number) {
  return std::string(row.name) + ": " + std::to_string(number) + " is not from " +
         std::to_string(row.lo) + " to " + std::to_string(row.hi);
}

}  // namespace

// The one way to a handler. The command is checked before it indexes a table, as a cast number can
// lie past the last one. Then the number must lie in the row's range; rows that read no number
// have 0 to 0, so typed_roll with a 1 is refused. The duty is taken only after both checks, so a
// refused call does not count, while a handler that then fails still does.
Said GameFace::act(Command c, int number, std::string_view text, std::string_view name) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= command_count) return {false, "No such command"};
  const CommandRow& row = commands[i];
  if (number < row.lo || number > row.hi) return {false, refused(row, number)};
  take_duty(row.duty);
  return handlers[i](*this, game_, number, text, name);
}

// Finds the row by its exact name, case included, and goes on through the other act, so a command
// given by name meets the same checks.
Said GameFace::act(std::string_view command, int number, std::string_view text,
                   std::string_view name) {
  const CommandRow* row = command_named(command);
  if (!row) return {false, "No command " + std::string(command)};
  return act(row->command, number, text, name);
}

}  // namespace rollbook
