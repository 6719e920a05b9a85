#!/usr/bin/env python3
"""Writes the golden files of tests/golden/ from the save file's format: its
sections, its keys in their write order and their defaults, and the house
dialect (a "[Section]" line, key="text" with backslash escapes, bare whole
numbers, "\n" line ends, a blank line before each section added after the
first). It shares no code with the program: the files are made once, checked
in and compared against what the program writes. Never write them from the
program's own output.

    python3 tests/golden/from_the_format.py tests/golden
"""
import os
import sys

PROFILES = 4
MARKS = 24
PRESETS = 10
SLOTS = 8
RESOURCES = 10
SHEET = ["strength", "dexterity", "constitution", "intelligence", "wisdom",
         "charisma", "proficiency", "hitdice", "dcustomn", "diceamount",
         "failures", "saves"]
# Added beside the format's 327 keys, after them, written only when used.
TABLE = ["hp", "hpmax", "hptemp", "hitdicemax", "hitdiceleft", "conditions",
         "exhaustion"] + ["rest%d" % r for r in range(1, RESOURCES + 1)]
ADDED = TABLE + ["critrange"]
ADDED_DEFAULTS = dict({k: 0 for k in TABLE}, conditions="", critrange=20)


def profile_keys(n):
    """The 327 keys of section Save<n> in the write order."""
    keys = ["profilename%d" % n] + SHEET + ["prof%d" % k for k in range(1, MARKS + 1)]
    for p in range(1, PRESETS + 1):
        m = "make%d" % p
        keys += [m + "name", m + "totalname"]
        keys += [m + "value%d" % s for s in range(1, SLOTS + 1)]
        keys += [m + "value%damount" % s for s in range(1, SLOTS + 1)]
        keys += [m + "usevalue%d" % s for s in range(1, SLOTS + 1)]
    for f in ("rq", "rqm", "rn"):
        keys += [f + "%d" % r for r in range(1, RESOURCES + 1)]
    assert len(keys) == 327
    return keys


def start_values(n):
    """A run's start values as a save writes them: hitdice 1, every other key its read default."""
    v = {"profilename%d" % n: "Profile %d" % n, "proficiency": 2, "hitdice": 1,
         "dcustomn": 1, "diceamount": 1, "failures": 0, "saves": 0}
    for a in SHEET[:6]:
        v[a] = 10
    for k in range(1, MARKS + 1):
        v["prof%d" % k] = 0
    for p in range(1, PRESETS + 1):
        m = "make%d" % p
        v[m + "name"] = "Make %d" % p
        v[m + "totalname"] = "TOTAL"
        for s in range(1, SLOTS + 1):
            v[m + "value%d" % s] = 0
            v[m + "value%damount" % s] = 1
            v[m + "usevalue%d" % s] = 0
    for r in range(1, RESOURCES + 1):
        v["rq%d" % r] = 1
        v["rqm%d" % r] = 1
        v["rn%d" % r] = "Resource %d" % r
    return v


NAMES = ["Aria Windrunner", 'Brom "the" Stout', "  Cass of the Vale  ", "Dorn \\ the\nSecond"]


def sample_values(n):
    """Profile n with a value of its own in every key (the tests build the same)."""
    v = {"profilename%d" % n: NAMES[n - 1], "strength": 10 + n, "dexterity": 14 - 2 * n,
         "constitution": 8 + n, "intelligence": -5 if n == 2 else 9, "wisdom": 13,
         "charisma": 15 - n, "proficiency": 1 + n, "hitdice": [6, 8, 10, 12][n - 1],
         "dcustomn": 7 * n, "diceamount": 10 * n, "failures": n % 4, "saves": (n + 1) % 4}
    for k in range(1, MARKS + 1):
        v["prof%d" % k] = 1 if (k + n) % 3 == 0 else 0
    for p in range(1, PRESETS + 1):
        m = "make%d" % p
        v[m + "name"] = "Attack %d of %d" % (p, n)
        v[m + "totalname"] = "Damage" if p % 2 else "TOTAL"
        for s in range(1, SLOTS + 1):
            v[m + "value%d" % s] = (p + s + n) % 14
            v[m + "value%damount" % s] = 1 + (p * s + n) % 10
            v[m + "usevalue%d" % s] = (p + s + n) % 2
    for r in range(1, RESOURCES + 1):
        v["rq%d" % r] = (r * n) % 7
        v["rqm%d" % r] = r + n
        v["rn%d" % r] = ("Spell slots %d" % r) if r % 2 else ("Resource %d" % r)
    return v


def quoted(text):
    out = '"'
    for c in text:
        if c == "\\":
            out += "\\\\"
        elif c == '"':
            out += '\\"'
        elif c == "\n":
            out += "\\n"
        elif c == "\r":
            out += "\\r"
        elif c == "\t":
            out += "\\t"
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out += "\\x%02x" % ord(c)
        else:
            out += c
    return out + '"'


def line(key, value):
    return "%s=%s\n" % (key, quoted(value) if isinstance(value, str) else "%d" % value)


def section(name, pairs):
    return "[%s]\n" % name + "".join(line(k, v) for k, v in pairs)


def profile_section(n, values, added=()):
    """Save<n> as a save into a file without it writes it: the 327 keys, then the added ones used."""
    pairs = [(k, values[k]) for k in profile_keys(n)]
    pairs += [(k, values[k]) for k in ADDED if k in added]
    return section("Save%d" % n, pairs)


def file_of(profile, sections):
    return "\n".join([section("Save", [("profile", profile)])] + sections)


def drop_lines(text, section_name, keys):
    """The file with the lines of those keys taken out of one section, as by hand."""
    out, inside = [], False
    for l in text.splitlines(keepends=True):
        if l.startswith("["):
            inside = l.strip() == "[%s]" % section_name
        if inside and l.split("=", 1)[0] in keys:
            continue
        out.append(l)
    return "".join(out)


def append_to_section(text, section_name, lines):
    """Lines added after the last line of a section that is not blank."""
    out, inside, done = [], False, False
    rows = text.splitlines(keepends=True)
    for i, l in enumerate(rows):
        if l.startswith("["):
            inside = l.strip() == "[%s]" % section_name
        out.append(l)
        last_of_section = i + 1 == len(rows) or rows[i + 1].startswith("[") or (
            rows[i + 1] == "\n" and (i + 2 == len(rows) or rows[i + 2].startswith("[")))
        if inside and not done and l != "\n" and last_of_section:
            out.extend(lines)
            done = True
    return "".join(out)


def replace_line(text, section_name, key, new_line):
    out, inside = [], False
    for l in text.splitlines(keepends=True):
        if l.startswith("["):
            inside = l.strip() == "[%s]" % section_name
        out.append(new_line if inside and l.split("=", 1)[0] == key else l)
    return "".join(out)


def golden_files():
    files = {}
    # A first save of profile n: the profile tab pressed n - 1 times, no file yet.
    for n in range(1, PROFILES + 1):
        files["fresh_save_%d.sav" % n] = file_of(n, [profile_section(n, start_values(n))])

    # Profiles 1 to 4 saved in turn, each with values of its own.
    four = file_of(4, [profile_section(n, sample_values(n)) for n in range(1, PROFILES + 1)])
    files["four_profiles.sav"] = four
    # The reset of profile 2 deletes its section and nothing else.
    files["four_profiles_reset_2.sav"] = "".join(
        four.split("[Save2]\n")[0] + "[Save3]\n" + four.split("[Save3]\n")[1])
    # Profile 2 saved, then profile 4.
    files["profile_2_then_4.sav"] = file_of(
        4, [profile_section(n, sample_values(n)) for n in (2, 4)])

    # Keys taken out of Save2 by hand; then profile 2 saved as read: "profile"
    # keeps its line with the new number, the missing keys come back at the
    # end of their section, in the write order, with the defaults read.
    removed = drop_lines(four, "Save2", {"strength", "make4name", "rn2"})
    files["key_removed.sav"] = removed
    saved = replace_line(removed, "Save", "profile", "profile=2\n")
    files["key_removed_saved.sav"] = append_to_section(
        saved, "Save2", [line("strength", 10), line("make4name", "Make 4"),
                         line("rn2", "Resource 2")])

    # The added keys used: the ones holding something besides their default
    # appear after the 327, in their order; the others are not written.
    used = dict(start_values(1), hp=27, hpmax=31, hptemp=5, hitdicemax=5, hitdiceleft=3,
                conditions="poisoned,prone", exhaustion=2, rest1=1, rest10=2, critrange=19)
    files["added_keys_used.sav"] = file_of(1, [profile_section(1, used, added=[
        "hp", "hpmax", "hptemp", "hitdicemax", "hitdiceleft", "conditions", "exhaustion",
        "rest1", "rest10", "critrange"])])

    # A file from a build that wrote every added key: they were in the file as
    # read, so they stay. Hit points 7 of 10 there; the player sets hp back to
    # 0 and strength to 11: both lines take the new value in place.
    old = dict(ADDED_DEFAULTS, **start_values(1))
    old.update(hp=7, hpmax=10)
    every = file_of(1, [profile_section(1, old, added=ADDED)])
    files["added_keys_as_read.sav"] = every
    back = replace_line(every, "Save1", "hp", "hp=0\n")
    files["added_keys_as_read_saved.sav"] = replace_line(back, "Save1", "strength",
                                                         "strength=11\n")
    return files


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, text in sorted(golden_files().items()):
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
