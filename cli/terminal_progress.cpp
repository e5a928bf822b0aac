/*
 * Draws the bar over itself: each line starts with a carriage return and has no newline. Show
 * drops calls that come too early or too soon after the last drawing, and Finish blanks what was
 * drawn.
 */
#include "cli/terminal_progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/standard_streams.h"

namespace velkoria {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kWidth = 40;

}  // namespace

TerminalProgress::TerminalProgress(bool wanted)
    : enabled_(wanted && platform::IsTerminal(stderr)), start_(std::chrono::steady_clock::now()) {}

void TerminalProgress::Show(std::uint64_t done, std::uint64_t total) {
    if (!enabled_ || total == 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Until the first drawing lastDrawn_ holds no real time, so drawn_ is tested before it.
    if (now - start_ < kQuietStart || (drawn_ && now - lastDrawn_ < kRedrawEvery)) {
        return;
    }
    // Capping done at total keeps kWidth - filled from wrapping below zero. For 30 of 120 bytes,
    // 30 * 40 / 120 gives 10 marks and 30 dots.
    const auto filled = static_cast<std::size_t>(std::min(done, total) * kWidth / total);
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    char line[128];
    std::snprintf(line, sizeof line, "[%s] %3d%% %.1f/%.1f MB", bar.c_str(),
                  static_cast<int>(std::min(done, total) * 100 / total),
                  static_cast<double>(done) / 1e6, static_cast<double>(total) / 1e6);
    drawnWidth_ = std::strlen(line);
    platform::WriteText(stderr, std::string("\r") + line);
    std::fflush(stderr);
    drawn_ = true;
    lastDrawn_ = now;
}

void TerminalProgress::Finish() {
    if (drawn_) {
        // Spaces over the bar, which every console understands, unlike the
        // escape that erases a line.
        platform::WriteText(stderr, "\r" + std::string(drawnWidth_, ' ') + "\r");
        std::fflush(stderr);
        // A second Finish, such as the destructor's, then writes nothing.
        drawn_ = false;
    }
}

}  // namespace velkoria
