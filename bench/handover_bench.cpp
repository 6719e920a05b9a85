// The largest profile handed over and taken in: the time of each, and in
// the label the text's length and the QR code version (level M) its link
// would need.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "front/common/native/zlib_deflate.hpp"
#include "savefile/handover.hpp"
#include "savefile/handover_text.hpp"
#include "savefile/ini_file.hpp"

using namespace rollbook;

namespace {

// Bytes a QR code of each version holds at level M in byte mode.
constexpr std::array<int, 40> qr_bytes_m = {
    14,   26,   42,   62,   84,   106,  122,  152,  180,  213,  251,  287,  331,  362,
    412,  450,  504,  560,  624,  666,  711,  779,  857,  911,  997,  1059, 1125, 1190,
    1264, 1370, 1452, 1538, 1628, 1722, 1809, 1911, 1989, 2099, 2213, 2331};
constexpr const char* link_start = "https://rollbook.example/#give=";

std::string qr_version(std::size_t bytes) {
  for (std::size_t v = 0; v < qr_bytes_m.size(); ++v)
    if (bytes <= static_cast<std::size_t>(qr_bytes_m[v])) return std::to_string(v + 1);
  return "none (over 40)";
}

// Every number pushed past its top (the clamps bring it back), every name
// 24 characters, every condition set: the most a profile holds with names
// a player types.
Handover largest() {
  ProfileValues v{start_values(), default_presets()};
  IniFile f;
  write_profile_keys(f, 1, v.character, v.presets);
  ProfileKeys keys;
  for (const std::string& key : f.key_names(profile_section(1))) keys[key] = "1e9";
  for (const char* k : {"hp", "hpmax", "hptemp", "hitdicemax", "hitdiceleft", "exhaustion"})
    keys[k] = "1e9";
  for (int r = 1; r <= 10; ++r) keys["rest" + std::to_string(r)] = "2";
  keys["conditions"] = "blinded,charmed,deafened,frightened,grappled,poisoned,prone";
  keys["critrange"] = "18";
  for (auto& [key, value] : keys)
    if (key.find("name") != std::string::npos || key.rfind("rn", 0) == 0)
      value = "Name " + key + std::string(24 - std::min<std::size_t>(24, key.size() + 5), '.');
  return {1, 12, "laptop", 1703797500000, profile_keys(1, values_of_keys(1, keys))};
}

void BM_HandoverMake(benchmark::State& state) {
  ZlibDeflate z;
  const Handover h = largest();
  std::string text;
  for (auto _ : state) {
    text = handover_text(make_payload(h), z);
    benchmark::DoNotOptimize(text.data());
  }
  const std::size_t link = std::string(link_start).size() + text.size();
  state.SetLabel(std::to_string(text.size()) + " characters, link " + std::to_string(link) +
                 ", QR version " + qr_version(link) + " at level M");
}
BENCHMARK(BM_HandoverMake)->Name("handover/make_largest");

// A character in play: a name, its scores, hit points, three counters and
// a preset of its own.
Handover in_play() {
  ProfileKeys keys = {{"profilename1", "Kestrel"},
                      {"strength", "15"},
                      {"dexterity", "16"},
                      {"constitution", "14"},
                      {"wisdom", "13"},
                      {"charisma", "8"},
                      {"proficiency", "3"},
                      {"hp", "31"},
                      {"hpmax", "38"},
                      {"hitdicemax", "5"},
                      {"hitdiceleft", "3"},
                      {"rn1", "Second Wind"},
                      {"rq1", "0"},
                      {"rn2", "Action Surge"},
                      {"rn3", "Arrows"},
                      {"rq3", "17"},
                      {"rqm3", "20"},
                      {"make1name", "Longbow"},
                      {"make1value1", "5"},
                      {"make1usevalue1", "1"},
                      {"prof4", "1"},
                      {"prof12", "1"},
                      {"prof19", "1"}};
  return {1, 3, "laptop", 1703797500000, profile_keys(1, values_of_keys(1, keys))};
}

void BM_HandoverInPlay(benchmark::State& state) {
  ZlibDeflate z;
  const Handover h = in_play();
  std::string text;
  for (auto _ : state) {
    text = handover_text(make_payload(h), z);
    benchmark::DoNotOptimize(text.data());
  }
  const std::size_t link = std::string(link_start).size() + text.size();
  state.SetLabel(std::to_string(text.size()) + " characters, link " + std::to_string(link) +
                 ", QR version " + qr_version(link) + " at level M");
}
BENCHMARK(BM_HandoverInPlay)->Name("handover/make_in_play");

void BM_HandoverTake(benchmark::State& state) {
  ZlibDeflate z;
  const std::string text = handover_text(make_payload(largest()), z);
  for (auto _ : state) {
    const TextRead t = read_handover_text(text, z);
    const PayloadRead p = read_payload(*t.payload);
    benchmark::DoNotOptimize(p.handover->keys.size());
  }
}
BENCHMARK(BM_HandoverTake)->Name("handover/take_largest");

}  // namespace
