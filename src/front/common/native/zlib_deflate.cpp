/*
 * Packs in one call into a buffer sized beforehand and unpacks in chunks, so that an unpacked size
 * nobody knows in advance can be checked against the limit as it grows.
 */
#include "front/common/native/zlib_deflate.hpp"

#include <zlib.h>

#include <array>

namespace rollbook {

namespace {

constexpr int raw_window = -15;

Bytef* in_bytes(std::string_view s) {
  return reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
}

}  // namespace

std::string ZlibDeflate::pack(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, raw_window, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // The bound depends on the settings given to deflateInit2, so it comes after it; it leaves room
  // for a single Z_FINISH call to end the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = in_bytes(bytes);
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int done = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return done == Z_STREAM_END ? out : std::string();
}

Unpacked ZlibDeflate::unpack(std::string_view packed, std::size_t limit, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, raw_window) != Z_OK) return Unpacked::damaged;
  z.next_in = in_bytes(packed);
  z.avail_in = static_cast<uInt>(packed.size());
  out.clear();
  std::array<char, 16384> chunk{};
  int r = Z_OK;
  while (r == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk.data());
    z.avail_out = static_cast<uInt>(chunk.size());
    r = inflate(&z, Z_NO_FLUSH);
    out.append(chunk.data(), chunk.size() - z.avail_out);
    // Checked after each chunk, so out may pass the limit by up to one chunk before the loop
    // stops.
    if (out.size() > limit) r = Z_MEM_ERROR;
  }
  // Input left after the stream's end counts as damage.
  const bool rest = z.avail_in > 0;
  inflateEnd(&z);
  if (r == Z_STREAM_END) return rest ? Unpacked::damaged : Unpacked::ok;
  if (r == Z_MEM_ERROR) return Unpacked::too_large;
  return r == Z_BUF_ERROR ? Unpacked::cut_short : Unpacked::damaged;
}

}  // namespace rollbook
