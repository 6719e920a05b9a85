// A profile handed over and taken in: its payload, its text, the three-way
// merge, Handover.sav beside the save, and the words of the change list.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "front/common/native/zlib_deflate.hpp"
#include "savefile/handover.hpp"
#include "savefile/handover_merge.hpp"
#include "savefile/handover_record.hpp"
#include "savefile/handover_text.hpp"
#include "savefile/handover_words.hpp"
#include "savefile/ini_file.hpp"

namespace rollbook {
namespace {

// Checks the whole path of a handover: profile values become keys, keys a payload with a check
// line, and the payload a packed text, which must then read back to the same keys or be refused
// with a reason. The helpers here build the smallest and largest profiles that travel this path,
// and the tests break texts and payloads at each stage. Further tests merge the keys of two copies
// against the base they last shared, keep that base and the seen revisions in a record, and put
// the changes into words. Random tests use fixed seeds.
ProfileValues defaults() { return {start_values(), default_presets()}; }

// Every key of profile n, added ones included: the keys a busy profile writes.
std::vector<std::string> every_key(int n) {
  // The fields are filled with nonzero values before writing, because the key list is simply
  // whatever write_profile_keys puts into the section of profile n.
  ProfileValues v = defaults();
  v.character.table.hp = v.character.table.hpmax = v.character.table.hptemp = 3;
  v.character.table.hitdicemax = v.character.table.hitdiceleft = 2;
  v.character.table.conditions = 1;
  v.character.table.exhaustion = 1;
  v.character.table.rest.fill(1);
  v.character.critrange = 19;
  IniFile f;
  write_profile_keys(f, n, v.character, v.presets);
  return f.key_names(profile_section(n));
}

// The largest profile: every number pushed past its top (the clamps bring
// it back) and every text long and full of what a file must escape.
ProfileKeys largest_keys(int n) {
  // Works in two passes: every key first gets a huge number, then the text keys and the conditions
  // are overwritten. A new text key must match one of the tests in the second loop, or it stays at
  // "1e9" and no longer strains the size limit.
  ProfileKeys keys;
  for (const std::string& key : every_key(n)) keys[key] = "1e9";
  for (const std::string& key : every_key(n))
    if (key.find("name") != std::string::npos || key.rfind("rn", 0) == 0 || key == "conditions")
      keys[key] = key == "conditions" ? "blinded,poisoned,prone" : "N\"=[;\\\n" + key;
  // Going through values and back gives the keys in the form the program itself writes, with
  // numbers already clamped. Without this a round trip could not be compared with plain equality.
  return profile_keys(n, values_of_keys(n, keys));
}

// Revision 7, the device name and the time are relied on by the record and heading tests below, so
// changing them here breaks those expectations.
Handover sample(int slot, ProfileKeys keys) { return {slot, 7, "laptop", 1703797500000, keys}; }

TEST(HandoverBase64url, RoundTripsEveryLengthAndRefusesStrayCharacters) {
  std::string bytes;
  // One byte is added each round, so lengths 0 to 259 are tried, with every remainder of a
  // division by three. As 37 is odd, the first 256 bytes added are all different, so every byte
  // value occurs.
  for (int i = 0; i < 260; ++i) {
    EXPECT_EQ(from_base64url(base64url(bytes)), bytes) << i;
    bytes += static_cast<char>(i * 37);
  }
  // The bits 11111011 11111111 split into 62, 63 and 60 (the last filled up with two zero bits),
  // which are "-", "_" and "8": the two characters that differ from plain base64, and no padding.
  EXPECT_EQ(base64url("\xfb\xff"), "-_8");
  EXPECT_FALSE(from_base64url("ab+d"));
  EXPECT_FALSE(from_base64url("abcd="));
  EXPECT_FALSE(from_base64url("abcde"));  // no text is 4k + 1 long
}

TEST(HandoverPayload, EveryKeyAtItsBoundsRoundTripsThroughTheText) {
  ZlibDeflate z;
  for (int n = 1; n <= profile_count; ++n) {
    SCOPED_TRACE(n);
    const Handover h = sample(n, largest_keys(n));
    const std::string text = handover_text(make_payload(h), z);
    // The reader refuses longer texts as too large, so if the largest profile outgrew this limit
    // it could be handed over but never taken in.
    EXPECT_LE(text.size(), max_handover_text);
    // The text is read out of a link with a line end behind it, as a pasted one may be, so the
    // reader has to find where it starts and ends.
    const TextRead t = read_handover_text("https://x.example/#give=" + text + "\n", z);
    ASSERT_TRUE(t.payload) << t.error;
    const PayloadRead p = read_payload(*t.payload);
    ASSERT_TRUE(p.handover) << p.error;
    EXPECT_EQ(p.handover->keys, h.keys);
    EXPECT_EQ(p.handover->slot, n);
    EXPECT_EQ(p.handover->revision, 7);
    EXPECT_EQ(p.handover->device, "laptop");
    EXPECT_EQ(p.handover->time_ms, 1703797500000);
  }
}

TEST(HandoverPayload, HoldsOnlyKeysThatDifferFromTheDefaults) {
  ProfileValues v = defaults();
  v.character.strength = 15;
  // Rows count from zero and keys from one, so row 1 is written as "rq2". Its default is not zero,
  // which is why a zero shows up as a difference.
  v.presets.rows[1].rq = 0;
  EXPECT_EQ(profile_keys(2, v), (ProfileKeys{{"rq2", "0"}, {"strength", "15"}}));
  EXPECT_TRUE(profile_keys(2, defaults()).empty());
}

TEST(HandoverPayload, ReadsValuesThroughTheClampsOfSaveSav) {
  const std::string payload = make_payload(sample(1, {{"strength", "250"}, {"hp", "-4"}}));
  const PayloadRead p = read_payload(payload);
  ASSERT_TRUE(p.handover) << p.error;
  const ProfileValues v = values_of_keys(1, p.handover->keys);
  // The top is taken from clamping 1e9 instead of being written out, so the test still holds if
  // the limit moves. The next check makes sure that 250 really was above it.
  EXPECT_EQ(v.character.strength, values_of_keys(1, {{"strength", "1e9"}}).character.strength);
  EXPECT_LT(v.character.strength, 250);
  EXPECT_EQ(v.character.table.hp, 0);
}

// A payload made by hand, with its check line right, so only what it holds is wrong.
std::string checked(const std::string& body) { return body + "check=" + save_hash(body) + "\n"; }

TEST(HandoverPayload, RefusesWhatIsNoProfileOfItsSlotInWords) {
  const std::string head = "[Handover]\nformat=1\nslot=2\nrevision=1\ndevice=\"a\"\ntime=5\n";
  // Most bodies get a correct check line, so the refusal must come from their content. The replace
  // runs after the check was computed: 17 characters past the head, behind "[Save2]" with its line
  // end and "strength=", it turns 12 into 32. The cut at head size plus 10 leaves "check=" and
  // four characters of the hash, which no longer counts as a handover at all.
  struct Case {
    std::string payload;
    std::string says;
  } cases[] = {
      {checked(head + "[Save2]\nstrength=12\nevil=1\n"), "holds a key no profile has (evil)"},
      {checked(head + "[Save2]\nprofilename1=\"x\"\n"),
       "holds a key no profile has (profilename1)"},
      {checked(head + "[Save3]\nstrength=12\n"), "holds a key no profile has ([Save3])"},
      {checked(head + "[Save]\nprofile=3\n"), "holds a key no profile has ([Save])"},
      {checked("[Handover]\nformat=2\nslot=2\nrevision=1\ntime=5\n"), "from a newer Rollbook"},
      {checked("[Handover]\nformat=1\nslot=5\nrevision=1\ntime=5\n"), "names no profile"},
      {checked("[Handover]\nformat=1\nslot=1.5\nrevision=1\ntime=5\n"), "names no profile"},
      {checked("[Save1]\nstrength=12\n"), "not a handover"},
      {checked(head + "[Save2]\nstrength=12\n").replace(head.size() + 17, 1, "3"),
       "changed or cut short"},
      {checked(head).substr(0, head.size() + 10), "not a handover"},
      {checked(head + "[Save2]\nrn1=\"" + std::string(max_handover_payload, 'x') + "\"\n"),
       "too large"},
  };
  for (const Case& c : cases) {
    const PayloadRead p = read_payload(c.payload);
    EXPECT_FALSE(p.handover) << c.payload.substr(0, 200);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    EXPECT_NE(p.error.find("Nothing was changed."), std::string::npos) << p.error;
  }
  // The same head with a plain key is accepted, so the cases above fail for their own fault and
  // not because of the head.
  EXPECT_TRUE(read_payload(checked(head + "[Save2]\nstrength=12\n")).handover);
}

TEST(HandoverText, BadTextsSayWhatIsWrongInWords) {
  ZlibDeflate z;
  const std::string good = handover_text(make_payload(sample(1, largest_keys(1))), z);
  std::string flipped = good;
  // The new character is also a base64url one and always differs from the old, so the alphabet
  // check cannot catch it.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  // A payload edited and packed again: the text is sound, its check is not.
  std::string edited = make_payload(sample(1, {{"strength", "14"}}));
  // Both strings are 11 characters long, so the payload keeps its length and only the check line
  // can give the edit away.
  edited.replace(edited.find("strength=14"), 11, "strength=18");
  // The cuts of 40 and 41 characters leave different lengths modulo four, and both must be called
  // cut short, not damaged. Taking substr(4) drops "rb1." so that another version can be put in
  // front. The last case packs one byte more than a payload may have; spaces shrink to very
  // little, so the limit has to be applied to the unpacked size as well.
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {good.substr(0, good.size() - 40), "cut short"},
      {good.substr(0, good.size() - 41), "cut short"},
      {"rb1.", "cut short"},
      {good.substr(0, 10) + "*" + good.substr(11), "damaged"},
      {"rb1." + base64url(edited), "damaged"},
      {"rb9." + good.substr(4), "from a newer Rollbook"},
      {"rb12." + good.substr(4), "from a newer Rollbook"},
      {"hello there", "not a handover"},
      {"", "not a handover"},
      {"rb.abc", "not a handover"},
      {"rb1." + std::string(max_handover_text, 'A'), "too large"},
      {"rb1." + base64url(z.pack(std::string(max_handover_payload + 1, ' '))), "too large"},
  };
  for (const Case& c : cases) {
    const TextRead t = read_handover_text(c.text, z);
    EXPECT_FALSE(t.payload) << c.text.substr(0, 80);
    EXPECT_NE(t.error.find(c.says), std::string::npos) << c.text.substr(0, 80) << ": " << t.error;
  }
  // Sound deflate of an edited payload gets past the text and stops at the check.
  const TextRead t = read_handover_text("rb1." + base64url(z.pack(edited)), z);
  ASSERT_TRUE(t.payload);
  EXPECT_NE(read_payload(*t.payload).error.find("changed or cut short"), std::string::npos);
  // A character flipped: damaged, or a payload its check refuses; never taken.
  const TextRead f = read_handover_text(flipped, z);
  EXPECT_TRUE(!f.payload || !read_payload(*f.payload).handover);
}

// Texts broken at random (characters changed, cut, doubled): each is refused
// in words, or read whole as a handover of profile keys alone; none crashes.
TEST(HandoverText, BrokenTextsAreRefusedOrReadWhole) {
  ZlibDeflate z;
  const std::string good = handover_text(make_payload(sample(2, largest_keys(2))), z);
  std::mt19937 rng(7);
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string t = good;
    switch (rng() % 3) {
      case 0:
        // Starting at 4 spares the "rb1." prefix. The character drawn may equal the one already
        // there, which leaves the text whole, so this case may rightly be read.
        t[4 + rng() % (t.size() - 4)] = "AZaz09-_"[rng() % 8];
        break;
      case 1:
        // The new length is at most one less than the old, so this case always cuts something, and
        // may cut everything.
        t.resize(rng() % t.size());
        break;
      default:
        // The order in which the three random numbers are drawn is up to the compiler, so the
        // texts can differ between builds despite the fixed seed.
        t.insert(rng() % t.size(), t.substr(rng() % t.size(), 1 + rng() % 30));
    }
    const TextRead r = read_handover_text(t, z);
    // The payload is read only if the text was; otherwise an empty result stands in, and the
    // reason is taken from whichever stage refused.
    const PayloadRead p = r.payload ? read_payload(*r.payload) : PayloadRead{};
    if (!p.handover) {
      ++refused;
      const std::string& why = r.payload ? p.error : r.error;
      EXPECT_NE(why.find("Nothing was changed."), std::string::npos) << t;
      continue;
    }
    for (const auto& kv : p.handover->keys) EXPECT_TRUE(is_profile_key(2, kv.first)) << kv.first;
  }
  EXPECT_GT(refused, 2500);  // all but the changes that hit nothing
}

// The three-way cases, each on one key ("strength" unless it says).
TEST(HandoverMerge, TableOfThreeWayCases) {
  using Keys = ProfileKeys;
  // An absent base means the two sides never shared a version, while an empty one means they
  // shared a profile with nothing but defaults. In a conflict, merged keeps the value from here;
  // taken lists only keys whose value came from there, including one removed there, as with "hp"
  // going back to its default.
  struct Case {
    const char* what;
    std::optional<Keys> base;
    Keys here, there;
    Keys merged;
    std::vector<std::string> taken;
    std::vector<Conflict> conflicts;
  } cases[] = {
      {"changed here only",
       Keys{{"strength", "14"}},
       {{"strength", "16"}},
       {{"strength", "14"}},
       {{"strength", "16"}},
       {},
       {}},
      {"changed there only",
       Keys{{"strength", "14"}},
       {{"strength", "14"}},
       {{"strength", "15"}},
       {{"strength", "15"}},
       {"strength"},
       {}},
      {"both the same",
       Keys{{"strength", "14"}},
       {{"strength", "15"}},
       {{"strength", "15"}},
       {{"strength", "15"}},
       {},
       {}},
      {"both different",
       Keys{{"strength", "14"}},
       {{"strength", "16"}},
       {{"strength", "15"}},
       {{"strength", "16"}},
       {},
       {{"strength", "16", "15"}}},
      {"back to its default there", Keys{{"hp", "22"}}, {{"hp", "22"}}, {}, {}, {"hp"}, {}},
      {"a key only here knows", Keys{}, {{"hp", "9"}}, {}, {{"hp", "9"}}, {}, {}},
      {"a key only there knows", Keys{}, {}, {{"hp", "31"}}, {{"hp", "31"}}, {"hp"}, {}},
      {"set on both, base without it",
       Keys{},
       {{"hp", "9"}},
       {{"hp", "31"}},
       {{"hp", "9"}},
       {},
       {{"hp", "9", "31"}}},
      {"never seen: both set differently",
       std::nullopt,
       {{"strength", "12"}},
       {{"strength", "15"}},
       {{"strength", "12"}},
       {},
       {{"strength", "12", "15"}}},
      {"never seen: set there only",
       std::nullopt,
       {},
       {{"strength", "15"}},
       {{"strength", "15"}},
       {"strength"},
       {}},
      {"never seen: removed here, set there",
       std::nullopt,
       {{"rq1", "0"}},
       {},
       {{"rq1", "0"}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Merge m = merge_keys(c.base, c.here, c.there);
    EXPECT_EQ(m.merged, c.merged);
    EXPECT_EQ(m.taken, c.taken);
    // This has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // k.
    ASSERT_EQ(m.conflicts.size(), c.conflicts.size());
    for (std::size_t k = 0; k < m.conflicts.size(); ++k) {
      EXPECT_EQ(m.conflicts[k].key, c.conflicts[k].key);
      EXPECT_EQ(m.conflicts[k].here, c.conflicts[k].here);
      EXPECT_EQ(m.conflicts[k].there, c.conflicts[k].there);
    }
    // Picking nothing from there must give merged unchanged, because it already holds the values
    // from here for each conflict.
    EXPECT_EQ(settled(m, std::vector<bool>(m.conflicts.size(), false)), m.merged);
  }
}

TEST(HandoverMerge, PicksSettleEachConflictKeyByKey) {
  const Merge m = merge_keys(ProfileKeys{{"hp", "22"}, {"strength", "14"}},
                             {{"hp", "25"}, {"strength", "16"}, {"wisdom", "9"}},
                             {{"hp", "31"}, {"strength", "15"}, {"charisma", "12"}});
  ASSERT_EQ(m.conflicts.size(), 2u);
  // Picks follow the order of the conflicts, which is hp and then strength, and true takes the
  // value from there. So {true, false} gives hp 31 and strength 16, while wisdom and charisma,
  // each set on one side only, stay whatever is picked.
  EXPECT_EQ(settled(m, {true, false}),
            (ProfileKeys{{"charisma", "12"}, {"hp", "31"}, {"strength", "16"}, {"wisdom", "9"}}));
  EXPECT_EQ(settled(m, {false, true}),
            (ProfileKeys{{"charisma", "12"}, {"hp", "25"}, {"strength", "15"}, {"wisdom", "9"}}));
  EXPECT_EQ(settled(m, {true, true}).at("strength"), "15");
}

// Any base, any two copies edited from it: every key changed on one side
// only is kept, every key changed differently on both is listed, nothing else.
TEST(HandoverMerge, PropertyOneSideChangesKeptTwoSideDifferencesListed) {
  std::mt19937 rng(20240101);
  const std::vector<std::string> names = {"strength", "hp", "rq1", "rn1", "prof2", "wisdom"};
  // Each key is present about half the time with a value from 0 to 3. The small range makes both
  // sides often arrive at the same value by chance, which is a case of its own.
  const auto random_keys = [&] {
    ProfileKeys k;
    for (const auto& n : names)
      if (rng() % 2) k[n] = std::to_string(rng() % 4);
    return k;
  };
  // About a third of the keys are touched and a quarter of those erased. A touched key may draw
  // its old value again, so the checks below compare values and do not assume that an edit changed
  // something.
  const auto edit = [&](ProfileKeys k) {
    for (const auto& n : names)
      if (rng() % 3 == 0) {
        if (rng() % 4 == 0)
          k.erase(n);
        else
          k[n] = std::to_string(rng() % 4);
      }
    return k;
  };
  for (int round = 0; round < 2000; ++round) {
    const ProfileKeys base = random_keys(), here = edit(base), there = edit(base);
    const Merge m = merge_keys(base, here, there);
    std::set<std::string> listed;
    for (const Conflict& c : m.conflicts) listed.insert(c.key);
    for (const auto& n : names) {
      // A missing key is compared like any other value, so removals fall under the same rules as
      // changes.
      const KeyValue b = value_in(base, n), h = value_in(here, n), t = value_in(there, n);
      const KeyValue got = value_in(m.merged, n);
      if (h != b && t == b) {
        EXPECT_EQ(got, h) << n;
      }
      if (t != b && h == b) {
        EXPECT_EQ(got, t) << n;
      }
      if (h == t) {
        EXPECT_EQ(got, h) << n;
      }
      // Checked in both directions: with base 1, here 2 and there 3 the key must be listed, but
      // with here 2 and there 2, or there still 1, it must not be.
      EXPECT_EQ(listed.count(n) == 1, h != b && t != b && h != t) << n;
    }
  }
}

TEST(HandoverRecord, RoundTripsAndRefusesAnOlderHandoverFromTheSameDevice) {
  HandoverRecord r;
  // The quotes in the name make the encoding prove that it escapes them.
  r.device = "phone \"one\"";
  const Handover mine = hand_over(r, 3, {{"strength", "15"}}, 1000);
  EXPECT_EQ(mine.revision, 1);
  EXPECT_EQ(mine.device, r.device);
  Handover from_laptop = sample(2, {{"hp", "31"}});
  // The keys passed last are the profile as it stands after the merge, and they become the new
  // base, not the keys that came in the handover; hpmax in the check below shows this.
  taken_in(r, from_laptop, {{"hp", "31"}, {"hpmax", "40"}});
  const HandoverRecord back = decode_handover_record(encode_handover_record(r));
  EXPECT_EQ(back.device, r.device);
  EXPECT_EQ(back.of(3).revision, 1);
  EXPECT_EQ(back.of(3).base, (ProfileKeys{{"strength", "15"}}));
  EXPECT_EQ(back.of(2).base, (ProfileKeys{{"hp", "31"}, {"hpmax", "40"}}));
  EXPECT_FALSE(back.of(1).base);
  // Revisions are remembered per slot and device. With 7 seen from the laptop, 6 is stale and 7
  // again is not, and revision 1 from the tablet is not measured against the laptop's count.
  EXPECT_EQ(taken_revision(back, 2, "laptop"), 7);
  from_laptop.revision = 6;
  EXPECT_TRUE(is_stale(back, from_laptop));
  from_laptop.revision = 7;
  EXPECT_FALSE(is_stale(back, from_laptop));
  from_laptop.device = "tablet";
  from_laptop.revision = 1;
  EXPECT_FALSE(is_stale(back, from_laptop));
  // Taken on the player's word, a stale one does not lower what was seen.
  taken_in(r, {2, 3, "laptop", 5, {}}, {});
  EXPECT_EQ(taken_revision(r, 2, "laptop"), 7);
  EXPECT_EQ(decode_handover_record("not ours").device, "");
}

TEST(HandoverWords, SaysTheHeadingAndEachChangeByName) {
  ProfileKeys keys = {{"rn2", "Second Wind"}, {"strength", "14"}};
  EXPECT_EQ(change_line(1, "strength", KeyValue{"14"}, KeyValue{"15"}, keys), "Strength 14 → 15");
  EXPECT_EQ(change_line(1, "hp", KeyValue{"22"}, KeyValue{"31"}, keys), "Hit points 22 → 31");
  // The name comes from the matching "rn2" key, and going from the default to 0 reads as "used".
  // Row 3 has no name in these keys, so the next line falls back to its number and shows the
  // missing value as its default, 1.
  EXPECT_EQ(change_line(1, "rq2", std::nullopt, KeyValue{"0"}, keys), "Second Wind used");
  EXPECT_EQ(change_line(1, "rq3", KeyValue{"0"}, std::nullopt, keys), "Resource 3 0 → 1");
  EXPECT_EQ(change_line(1, "hp", std::nullopt, KeyValue{"9"}, keys), "Hit points 0 → 9");
  Handover h = sample(1, {});
  // The numbers after the name are the changes, the conflicts to pick and the offset from UTC in
  // minutes. The sample's time is 21:05 UTC, so an offset of 60 below gives 22:05.
  EXPECT_EQ(handover_heading(h, "Kestrel", 6, 0, 0),
            "From the laptop, Dec 28 21:05: Kestrel, 6 changes");
  EXPECT_EQ(handover_heading(h, "Kestrel", 1, 2, 60),
            "From the laptop, Dec 28 22:05: Kestrel, 1 change, 2 to pick");
  EXPECT_EQ(handover_when(0, 0), "Jan 1 00:00");
  // This is exactly 11016 days after the epoch: 10957 to the start of 2000, then 59 more. A
  // century year is a leap year only when 400 divides it, so this date catches a rule that stops
  // at 100.
  EXPECT_EQ(handover_when(951782400000, 0), "Feb 29 00:00");  // 2000, a leap year
}

}  // namespace
}  // namespace rollbook
