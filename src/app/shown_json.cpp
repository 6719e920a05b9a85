// The face's named data as JSON, for a page's script.
#include <cstdio>
#include <string>

#include "app/front_end.hpp"
#include "shell/global_state.hpp"

namespace rollbook {

namespace {

// A JSON string: quotes, backslashes and control characters escaped.
std::string json_text(std::string_view text) {
  std::string out = "\"";
  for (const char c : valid_utf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
      out += esc;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// "name":value, after a comma where the object has one already.
void field(std::string& out, const char* name, const std::string& value) {
  if (out.back() != '{') out += ',';
  out += json_text(name) + ":" + value;
}

std::string yes(bool b) { return b ? "true" : "false"; }
std::string number(double v) { return format_number(v); }

template <class List>
std::string texts(const List& list) {
  std::string out = "[";
  for (const std::string& t : list) out += (out.size() > 1 ? "," : "") + json_text(t);
  return out + "]";
}

std::string counter(const CounterShown& c) {
  const std::string values[] = {json_text(c.name), number(c.value), number(c.max),
                                json_text(refill_names[static_cast<std::size_t>(c.refill)]),
                                yes(c.in_use)};
  std::string out = "{";
  for (std::size_t i = 0; i < counter_fields.size(); ++i) field(out, counter_fields[i], values[i]);
  return out + "}";
}

std::string table_part(const Shown& s) {
  std::string numbers = "{";
  for (std::size_t i = 0; i < table_numbers.size(); ++i)
    field(numbers, table_number_fields[i], number(s.numbers.*table_numbers[i]));
  std::string conditions = "[", counters = "[";
  for (const bool on : s.conditions) conditions += (conditions.size() > 1 ? "," : "") + yes(on);
  for (const CounterShown& c : s.counters)
    counters += (counters.size() > 1 ? "," : "") + counter(c);
  std::string out = "{";
  field(out, "hit_points_line", json_text(s.hit_points_line));
  field(out, "conditions_line", json_text(s.conditions_line));
  field(out, "conditions_brief", json_text(s.conditions_brief));
  field(out, "numbers", numbers + "}");
  field(out, "conditions", conditions + "]");
  field(out, "counters", counters + "]");
  return out;
}

}  // namespace

std::string shown_json(const Shown& s) {
  std::string out = s.table ? table_part(s) : "{";
  field(out, "version", std::to_string(s.version));
  field(out, "title", json_text(s.title));
  field(out, "window_title", json_text(s.window_title));
  field(out, "unsaved", yes(s.unsaved));
  field(out, "notice", json_text(s.notice));
  field(out, "notice_is_error", yes(s.notice_is_error));
  field(out, "can_undo", yes(s.can_undo));
  field(out, "choices", texts(s.choices));
  field(out, "table", yes(s.table));
  field(out, "profile", std::to_string(s.profile));
  field(out, "profile_names", texts(s.profile_names));
  field(out, "roll_mode", std::to_string(static_cast<int>(s.roll_mode)));
  field(out, "critical_range", std::to_string(s.critical_range));
  field(out, "recent_typed", texts(s.recent_typed));
  field(out, "autosave", yes(s.autosave));
  return out + "}";
}

}  // namespace rollbook
