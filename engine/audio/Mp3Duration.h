#pragma once

#include <optional>
#include <string>

namespace bw {

// The playing time of an MP3 (MPEG-1/2/2.5 layer III) file in seconds, read from its first frame
// header and its Xing/Info frame count when there is one (else from the bit rate and the size),
// without decoding. Empty when the file cannot be read or is not such a file. The silent backend
// uses it to know how long a one-shot sound would sound.
std::optional<double> mp3DurationSeconds(const std::string& fullPath);

}  // namespace bw
