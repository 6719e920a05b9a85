// The handover's raw deflate on the native builds, by zlib (windowBits -15:
// no header, no checksum, the format the browser's "deflate-raw" writes).
// Not in the web build, which compresses in the page.
#pragma once

#include "platform/services.hpp"

namespace rollbook {

struct ZlibDeflate : Deflate {
  std::string pack(std::string_view bytes) override;
  Unpacked unpack(std::string_view packed, std::size_t limit, std::string& out) override;
};

}  // namespace rollbook
