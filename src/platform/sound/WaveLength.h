#pragma once
// Playing time of a RIFF/WAVE file, read from its header.

#include <QString>

#include <chrono>
#include <optional>

namespace sound {

// Nothing when the file is no readable WAVE file.
std::optional<std::chrono::milliseconds> WaveLength(const QString& path);

} // namespace sound
