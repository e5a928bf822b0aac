#include "cli/terminal_progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace velkoria {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr std::size_t kWidth = 40;

}  // namespace

TerminalProgress::TerminalProgress(bool wanted)
    : enabled_(wanted && isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

void TerminalProgress::Show(int percent, std::size_t position, std::size_t maximum) {
    if (!enabled_ || maximum == 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < kQuietStart || (drawn_ && now - lastDrawn_ < kRedrawEvery)) {
        return;
    }
    const std::size_t filled = position * kWidth / maximum;
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    std::fprintf(stderr, "\r[%s] %3d%% %zu/%zu", bar.c_str(), percent, position, maximum);
    std::fflush(stderr);
    drawn_ = true;
    lastDrawn_ = now;
}

void TerminalProgress::Finish() {
    if (drawn_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        drawn_ = false;
    }
}

}  // namespace velkoria
