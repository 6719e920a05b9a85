/*
 * Edits, rolls and draws one preset from two sets of data: def, which the manager loads and
 * mirrors, and the results in list, valuestotal and totalstotals, which roll rewrites. While
 * active is nonzero, step applies presses to def and rolls last, and draw shows both sets. An edit
 * after a roll therefore changes the labels at once but leaves the rolled values until the next
 * roll. Stored counts and kinds may be odd numbers from a file, so they are read through
 * slot_count and the slot_kind functions.
 */
#include "presets/make_roll.hpp"

#include <algorithm>
#include <vector>

#include "draw/utf8.hpp"
#include "presets/slot_kinds.hpp"
#include "shell/game.hpp"
#include "shell/largest_first.hpp"

namespace rollbook {

namespace {

// The name is kept whole however long; it is drawn in the largest font it
// fits in, and past the smallest it is clipped to its area.
constexpr FontId name_fonts[] = {FontId::font_pixel_32, FontId::font_pixel_16,
                                 FontId::font_pixel_8};
constexpr int name_room_w = preset_name_box.x2 - preset_name_box.x1 - 3;
constexpr int name_room_h =
    preset_name_box.y2 - preset_name_box.y1 + 3;  // accents may touch the edge

}  // namespace

// Clears the results only; def is filled by the manager's put.
void ObjectMakeRoll::create(Game&) {
  active = 1;
  totalstotals.reset();
  list.fill({});
  valuestotal.fill(std::nullopt);
}

void ObjectMakeRoll::step(Game& g) {
  if (active == 0) return;
  // No control ends the step: a press on a shared border line works both sides.
  const std::string preset = "Preset " + std::to_string(number);
  if (g.tapped(preset_name_box, press_any)) {
    def.name = g.prompt().ask("Roll Preset Name:", def.name);
    g.announce(preset + " name, " + def.name);
  }
  if (g.tapped(preset_total_box, press_any)) {
    def.totalname =
        first_code_points(g.prompt().ask("Total Name:", def.totalname), preset_totalname_cut);
    g.announce(preset + " total name, " + def.totalname);
  }
  // Neighbouring columns overlap on one line: x = 34 is in slot 1's plus (19 to 34) and slot 2's
  // minus (34 to 49), so one press there changes both counts.
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotControls& c = slot_controls[s];
    const std::string slot = "Slot " + std::to_string(s + 1);
    double& amount = def.valueamount[s];
    bool counted = false;
    // The stored count is floored before it steps: 2.7 counts as 2, so minus gives 1 and plus
    // gives 3. Minus stops at 1, so a count of 0 from a file becomes 1 even on minus.
    if (g.tapped(c.minus, press_any)) amount = std::max(1, slot_count(amount) - 1), counted = true;
    if (g.tapped(c.plus, press_any))
      amount = std::min(max_slot_count, slot_count(amount) + 1), counted = true;
    if (counted) g.announce(slot + " count " + format_number(amount));
    if (g.tapped(c.kind, press_any)) {
      // CHA, code 13, gives 14 and wraps to "---".
      const int next = slot_kind_code(def.value[s]) + 1;
      def.value[s] = next >= static_cast<int>(slot_kinds.size()) ? 0 : next;
      g.announce(slot + " kind " + slot_kind(def.value[s]).label);
    }
    // 0 becomes 1 and any other mark 0, as the proficiency marks do.
    if (g.tapped(c.use, press_any)) {
      // used accepts exactly 1, so a mark of 2 from a file is not counted; the first press makes
      // it 0, still not counted, and the second makes it 1.
      def.usevalue[s] = def.usevalue[s] == 0 ? 1 : 0;
      g.announce(slot + (used(static_cast<int>(s)) ? " counted" : " not counted"));
    }
  }
  // Last, so the roll sees this step's edits: a press at y = 158 lies in both a kind box and the
  // roll box, and rolls the new kind.
  if (g.tapped(preset_roll_box, press_any)) roll(g);
}

// Looks for the D20 by kind alone before it checks count and mark, so a second D20 slot gives -1
// even when it is not counted or its count is 0.
int ObjectMakeRoll::single_d20_slot() const {
  int found = -1;
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotKind& kind = slot_kind(def.value[s]);
    if (kind.adds != SlotAdds::die || kind.faces != 20) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(s);
  }
  const bool once = found >= 0 && slot_count(def.valueamount[static_cast<std::size_t>(found)]) == 1;
  return once && used(found) ? found : -1;
}

void ObjectMakeRoll::roll(Game& g) {
  const GlobalState& st = g.state();
  double total = 0;
  std::string said;
  // Of the D20 slots, counted in the total or not.
  int twenties = 0, nineteens = 0, eighteens = 0, ones = 0;
  // A lone D20 taken once and counted takes the waiting choice; no other slot does.
  const int d20 = single_d20_slot();
  // take_mode is called only when a slot can use the choice; other rolls leave it waiting.
  const RollMode mode = d20 >= 0 ? g.table_rules().take_mode() : RollMode::normal;
  std::string two_dice;  // "adv 15 / 9": both, the kept one first
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotKind& kind = slot_kind(def.value[s]);
    std::vector<double> values;
    if (kind.adds != SlotAdds::nothing) {
      // An ability or proficiency repeats like a die: 2 PRO at proficiency 3 gives 3,3 and a sum
      // of 6. A count of 0 leaves values empty.
      for (int i = 0; i < slot_count(def.valueamount[s]); ++i) {
        double v = 0;
        if (kind.adds == SlotAdds::die && static_cast<int>(s) == d20 && mode != RollMode::normal) {
          v = two_d20(g, mode, two_dice);
        } else if (kind.adds == SlotAdds::die) {
          v = g.random().range(1, kind.faces);
        }
        // With two dice, v is the kept one; the other never reaches these tallies.
        if (kind.adds == SlotAdds::die && kind.faces == 20)
          twenties += v == 20, nineteens += v == 19, eighteens += v == 18, ones += v == 1;
        if (kind.adds == SlotAdds::proficiency) v = st.proficiency;
        if (kind.adds == SlotAdds::ability) v = ability_modifier(st.*kind.score);
        values.push_back(v);
      }
    }
    sort_largest_first(values);
    double sum = 0;
    list[s].clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
      sum += values[i];
      if (i > 0) list[s] += ',';
      list[s] += format_number(values[i]);
    }
    // Set for an uncounted slot too, so its line shows a sum that the total leaves out. An empty
    // kind gets 0, not nullopt.
    valuestotal[s] = sum;
    const bool counted = used(static_cast<int>(s));
    if (counted) total += sum;
    // Slots without values are not said. result_line reads list[s], so it must be filled by now;
    // with two dice, list holds just the kept value, and two_dice supplies both.
    if (!values.empty()) {
      said += said.empty() ? " (" : "; ";
      said += two_dice.empty() || static_cast<int>(s) != d20
                  ? result_line(static_cast<int>(s))
                  : format_number(1) + kind.label + ": " + two_dice;
      said += counted ? "" : ", not counted";
    }
  }
  totalstotals = total;
  // A D20 of 15 and a PRO of 3, both counted, in a preset named Attack, read "Attack: 18 (1D20:
  // 15; 1PRO: 3)".
  g.result(def.name + ": " + format_number(total) + (said.empty() ? "" : said + ")"),
           attack_call(twenties, nineteens, eighteens, ones, critical_range(st)));
}

// Rolls of 9 and 15 keep 15 and say "adv 15 / 9", or keep 9 and say "dis 9 / 15". Any mode but
// advantage keeps the lower die, so the caller must rule out normal first.
double ObjectMakeRoll::two_d20(Game& g, RollMode mode, std::string& said) {
  const int a = g.random().range(1, 20), b = g.random().range(1, 20);
  const bool high = mode == RollMode::advantage;
  const int kept = high ? std::max(a, b) : std::min(a, b);
  const int other = high ? std::min(a, b) : std::max(a, b);
  said = std::string(high ? "adv " : "dis ") + std::to_string(kept) + " / " + std::to_string(other);
  return kept;
}

// Offers the same boxes that step tests, with counts as slot_count reads them, so the spoken count
// matches the drawn one.
void ObjectMakeRoll::report_controls(ControlList& out) const {
  const std::string preset = "Preset " + std::to_string(number);
  out.add(preset + " name, " + def.name + ", rename", preset_name_box);
  out.add(preset + " total name, " + def.totalname + ", rename", preset_total_box);
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotControls& c = slot_controls[s];
    const std::string slot = preset + ", slot " + std::to_string(s + 1);
    std::string count = slot + " count, ";
    count += format_number(slot_count(def.valueamount[s]));
    out.add(count + ", fewer", c.minus);
    out.add(count + ", more", c.plus);
    out.add_switch(slot + " counted", c.use, used(static_cast<int>(s)));
    out.add(slot + " kind, " + slot_kind(def.value[s]).label, c.kind);
  }
  out.add(preset + ", roll", preset_roll_box);
}

// The label comes from def as it stands and the values from the last roll: after 3D6 gave 6,4,1, a
// press on the kind shows "3D8: 6,4,1".
std::string ObjectMakeRoll::result_line(int s) const {
  const auto i = static_cast<std::size_t>(s);
  const SlotKind& kind = slot_kind(def.value[i]);
  if (kind.adds == SlotAdds::nothing) return kind.label;
  return format_number(slot_count(def.valueamount[i])) + kind.label + ": " + list[i];
}

std::string ObjectMakeRoll::sum_text(int s) const {
  const auto& v = valuestotal[static_cast<std::size_t>(s)];
  return " " + (v ? format_number(*v) : std::string());
}

std::string ObjectMakeRoll::total_line() const {
  return def.totalname + ": " + (totalstotals ? format_number(*totalstotals) : std::string());
}

void ObjectMakeRoll::draw_name(Game& g) {
  Painter& p = g.painter();
  // The test for -1 matters for an empty name, which equals the initial fitted_name_ and would
  // otherwise never be measured.
  if (name_font_ < 0 || fitted_name_ != def.name) {
    fitted_name_ = def.name;
    // One past the last font marks that none fits, and stays if the loop finds none. The fonts run
    // from large to small, so the first fit is the largest.
    name_font_ = std::size(name_fonts);
    for (std::size_t f = 0; f < std::size(name_fonts); ++f) {
      p.set_font(name_fonts[f]);
      if (p.text_width(def.name) <= name_room_w && p.text_height(def.name) <= name_room_h) {
        name_font_ = static_cast<int>(f);
        break;
      }
    }
  }
  p.set_colour(c_white);
  p.set_clip(preset_name_box);
  if (name_font_ < static_cast<int>(std::size(name_fonts))) {
    p.set_font(name_fonts[name_font_]);
    p.set_align(h_centre, v_middle);
    p.text(128, 382, def.name);
  } else {
    // Too long for any font: its beginning, clipped, rather than its middle.
    p.set_font(FontId::font_pixel_8);
    p.set_align(h_left, v_top);
    p.text(preset_name_box.x1 + 2, preset_name_box.y1 + 2, def.name);
  }
  p.clear_clip();
}

void ObjectMakeRoll::draw(Game& g) {
  if (active == 0) return;
  Painter& p = g.painter();
  draw_name(g);
  p.set_font(FontId::font_pixel_16);
  p.set_align(h_centre, v_middle);
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotControls& c = slot_controls[s];
    p.set_colour(used(static_cast<int>(s)) ? c_green : c_white);
    p.text(c.text_x, 143, slot_kind(def.value[s]).label);
    p.text(c.text_x, 112, format_number(slot_count(def.valueamount[s])));
  }
  p.set_font(FontId::font_pixel_8);
  for (std::size_t s = 0; s < slot_controls.size(); ++s) {
    const SlotControls& c = slot_controls[s];
    const int i = static_cast<int>(s);
    p.set_colour(used(i) ? c_green : c_white);
    // Measured below while font_pixel_8 is still set, to end the result line's clip 4 pixels
    // before the sum: a sum 24 wide ends it at x = 222.
    const std::string sum = sum_text(i);
    p.set_align(h_right, v_middle);
    p.text(250, c.line_y, sum);
    // A long line of big values stops short of its sum.
    p.set_clip({preset_roll_box.x1 + 1, c.line_y - 10, 250 - p.text_width(sum) - 4, c.line_y + 10});
    p.set_align(h_left, v_middle);
    p.text(5, c.line_y, result_line(i));
    // The next row draws its sum before it sets its own clip, so this row's must be gone by then.
    p.clear_clip();
  }
  p.set_colour(c_green);
  p.set_align(h_centre, v_middle);
  // One pixel inside the box on each side, so a long total cannot run over the border; being
  // centred, it loses both ends.
  p.set_clip({preset_total_box.x1 + 1, preset_total_box.y1 + 1, preset_total_box.x2 - 1,
              preset_total_box.y2 - 1});
  p.text(128, 346, total_line());
  p.clear_clip();
}

}  // namespace rollbook
