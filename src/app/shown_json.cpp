// The face's named data as JSON, for a page's script. Written into one
// string as it goes, with no formatting library: every byte of this is
// carried by the web page.
#include <string>

#include "app/front_end.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

namespace {

// Commas are worked out from the last byte written, so no stack of open objects is kept. The
// caller has to make its calls in JSON order: a value after each key, and a close() for each
// open() with the matching bracket, as nothing here checks it.
class Json {
 public:
  // "name": after a comma where the object or list has a value already.
  Json& key(const char* name) {
    // The name goes out unescaped, so it must hold no quote, backslash or control character. The
    // colon it ends with keeps comma() from putting a comma before the value that follows.
    comma();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    return *this;
  }
  // A JSON string: quotes, backslashes and control characters escaped.
  Json& text(std::string_view t) {
    comma();
    out_ += '"';
    for (const char c : valid_utf8(t)) escaped(c);
    out_ += '"';
    return *this;
  }
  // The text must already be valid JSON, since it is copied without quotes or escapes.
  Json& raw(std::string_view v) {
    comma();
    out_ += v;
    return *this;
  }
  Json& yes(bool b) { return raw(b ? "true" : "false"); }
  Json& number(double v) { return raw(format_number(v)); }
  Json& whole(long long v) { return raw(std::to_string(v)); }
  Json& open(char c) {
    comma();
    out_ += c;
    return *this;
  }
  // No comma() here, as JSON takes none before a closing bracket. The bracket then stands as the
  // last byte, so a value after it gets its comma.
  Json& close(char c) {
    out_ += c;
    return *this;
  }
  template <class List>
  Json& texts(const List& list) {
    open('[');
    for (const auto& t : list) text(t);
    return close(']');
  }
  // Moves the text out, so this is the last call on the object.
  std::string take() { return std::move(out_); }

 private:
  // An empty output counts as just opened, so the very first value gets no comma. After {"a":1 the
  // last byte is 1 and the next key becomes ,"b": with its comma. A text that ends in [ or :
  // cannot mislead this, because its closing quote is the last byte.
  void comma() {
    const char last = out_.empty() ? '{' : out_.back();
    if (last != '{' && last != '[' && last != ':') out_ += ',';
  }
  void escaped(char c) {
    // Unsigned, because a plain char may be negative: the bytes of a multi-byte character would
    // then pass for control characters instead of being copied as they are.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (u < 0x20) {
      out_ += "\\u00";
      out_ += "0123456789abcdef"[u >> 4];
      out_ += "0123456789abcdef"[u & 15];
    } else {
      out_ += c;
    }
  }
  std::string out_;
};

// The keys are picked from counter_fields by position, so a change in that table's order has to be
// made here too. The refill is used as an index and must have its name in refill_names.
void counter(Json& j, const CounterShown& c) {
  j.open('{');
  j.key(counter_fields[0]).text(c.name);
  j.key(counter_fields[1]).number(c.value);
  j.key(counter_fields[2]).number(c.max);
  j.key(counter_fields[3]).text(refill_names[static_cast<std::size_t>(c.refill)]);
  j.key(counter_fields[4]).yes(c.in_use);
  j.close('}');
}

// Writes keys into the object the caller has open and leaves it open for more.
void table_part(Json& j, const Shown& s) {
  j.key("hit_points_line").text(s.hit_points_line);
  j.key("conditions_line").text(s.conditions_line);
  j.key("conditions_brief").text(s.conditions_brief);
  j.key("numbers").open('{');
  // The name and the member pointer are paired by index, so both tables must keep the same order
  // and length.
  for (std::size_t i = 0; i < table_numbers.size(); ++i)
    j.key(table_number_fields[i]).number(s.numbers.*table_numbers[i]);
  j.close('}').key("conditions").open('[');
  // Bare true or false values without names: the position alone tells which condition is meant.
  for (const bool on : s.conditions) j.yes(on);
  j.close(']').key("counters").open('[');
  for (const CounterShown& c : s.counters) counter(j, c);
  j.close(']');
}

template <class List>
void numbers(Json& j, const char* name, const List& list) {
  j.key(name).open('[');
  for (const int v : list) j.whole(v);
  j.close(']');
}

void caster_part(Json& j, const CasterShown& c) {
  j.key("caster").open('{');
  numbers(j, "slot_max", c.slot_max);
  numbers(j, "slot_used", c.slot_used);
  j.key("pact_max").whole(c.pact_max);
  j.key("pact_level").whole(c.pact_level);
  j.key("pact_used").whole(c.pact_used);
  j.key("spell_ability").whole(c.spell_ability);
  j.key("spell_numbers").text(c.spell_numbers);
  j.key("concentrating").yes(c.concentrating);
  j.key("spell").text(c.spell);
  j.key("slots_line").text(c.slots_line);
  j.key("concentration_line").text(c.concentration_line);
  j.close('}');
}

void handover_part(Json& j, const HandoverShown& h) {
  j.key("handover").open('{');
  j.key("text").text(h.text);
  j.key("payload").text(h.payload);
  j.key("device").text(h.device);
  j.key("take_open").yes(h.take_open);
  j.key("take_heading").text(h.take_heading);
  j.key("take_changes").texts(h.take_changes);
  j.key("take_conflicts").open('[');
  for (const HandoverConflict& c : h.take_conflicts) {
    j.open('{');
    j.key(conflict_fields[0]).text(c.label);
    j.key(conflict_fields[1]).text(c.here);
    j.key(conflict_fields[2]).text(c.there);
    j.key(conflict_fields[3]).yes(c.there_picked);
    j.close('}');
  }
  j.close(']');
  j.key("take_stale").yes(h.take_stale);
  j.key("take_no_base").yes(h.take_no_base);
  j.key("take_target").whole(h.take_target);
  j.close('}');
}

}  // namespace

std::string shown_json(const Shown& s) {
  Json j;
  j.open('{');
  // The hit points, conditions and counters are written only with a table, and so is the caster
  // below. The "table" key is always written, so a reader can tell whether to expect them.
  if (s.table) table_part(j, s);
  j.key("version").whole(static_cast<long long>(s.version));
  j.key("title").text(s.title);
  j.key("window_title").text(s.window_title);
  j.key("unsaved").yes(s.unsaved);
  j.key("notice").text(s.notice);
  j.key("notice_is_error").yes(s.notice_is_error);
  j.key("can_undo").yes(s.can_undo);
  j.key("choices").texts(s.choices);
  j.key("table").yes(s.table);
  j.key("profile").whole(s.profile);
  j.key("profile_names").texts(s.profile_names);
  j.key("roll_mode").whole(static_cast<int>(s.roll_mode));
  j.key("critical_range").whole(s.critical_range);
  j.key("recent_typed").texts(s.recent_typed);
  j.key("autosave").yes(s.autosave);
  j.key("attacks").open('[');
  for (const Attack& a : s.attacks) {
    j.open('{').key(attack_fields[0]).text(a.name).key(attack_fields[1]).text(a.hit);
    j.key(attack_fields[2]).text(a.damage).close('}');
  }
  j.close(']').key("chips").open('{');
  j.key(chip_fields[0]).yes(s.chips.bless).key(chip_fields[1]).yes(s.chips.guidance);
  j.key(chip_fields[2]).yes(s.chips.bane).key(chip_fields[3]).whole(s.chips.flat);
  j.close('}').key("chips_line").text(s.chips_line);
  if (s.table) caster_part(j, s.caster);
  // Only once a handover was made or is waiting: the page shows none till then.
  if (!(s.handover == HandoverShown{})) handover_part(j, s.handover);
  // close() hands back the same writer, so the finished string is moved out rather than copied.
  return j.close('}').take();
}

}  // namespace rollbook
