// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hostedkind.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

} // namespace

HostedKind HostedKindForPath(std::string_view path) {
    // Surrounding blanks come from typed paths; they never belong to a file name on purpose.
    while (!path.empty() && (path.front() == ' ' || path.front() == '\t'))
        path.remove_prefix(1);
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.remove_suffix(1);
    if (path.empty()) return HostedKind::Blank;

    const std::string lower = Lower(path);
    if (lower == "about:blank") return HostedKind::Blank;
    // Remote addresses go to the engine whatever they end in: only it can fetch them.
    if (StartsWith(lower, "http://") || StartsWith(lower, "https://")) return HostedKind::Page;
    const bool bUrl = StartsWith(lower, "file:");

    std::string_view name = lower;
    if (bUrl) {
        const auto nCut = name.find_first_of("?#");
        if (nCut != std::string_view::npos) name = name.substr(0, nCut);
    }
    const auto nSlash = name.find_last_of("/\\");
    if (nSlash != std::string_view::npos) name = name.substr(nSlash + 1);
    const auto nDot = name.rfind('.');
    const std::string_view ext =
        nDot == std::string_view::npos ? std::string_view{} : name.substr(nDot + 1);

    static const std::array<std::pair<std::string_view, HostedKind>, 27> kTable{{
        {"htm", HostedKind::Page},      {"html", HostedKind::Page},
        {"xhtml", HostedKind::Page},    {"mht", HostedKind::Page},
        {"svg", HostedKind::Picture},   {"png", HostedKind::Picture},
        {"jpg", HostedKind::Picture},   {"jpeg", HostedKind::Picture},
        {"gif", HostedKind::Picture},   {"bmp", HostedKind::Picture},
        {"webp", HostedKind::Picture},  {"swf", HostedKind::Flash},
        {"pdf", HostedKind::Pdf},       {"ppt", HostedKind::Document},
        {"pptx", HostedKind::Document}, {"pps", HostedKind::Document},
        {"ppsx", HostedKind::Document}, {"odp", HostedKind::Document},
        {"doc", HostedKind::Document},  {"docx", HostedKind::Document},
        {"odt", HostedKind::Document},  {"wmv", HostedKind::Video},
        {"mp4", HostedKind::Video},     {"webm", HostedKind::Video},
        {"avi", HostedKind::Video},     {"mkv", HostedKind::Video},
        {"ogv", HostedKind::Video},
    }};
    for (const auto& [strExt, kind] : kTable)
        if (ext == strExt) return kind;
    return HostedKind::Unknown;
}

bool NeedsWebEngine(HostedKind kind) {
    return kind == HostedKind::Page || kind == HostedKind::Picture || kind == HostedKind::Flash;
}

namespace {

// Tags after which a movie may change by itself or make a sound.
bool TagCanMove(unsigned nCode) {
    switch (nCode) {
    case 7:  // DefineButton
    case 12: // DoAction
    case 14: // DefineSound
    case 15: // StartSound
    case 18: // SoundStreamHead
    case 19: // SoundStreamBlock
    case 34: // DefineButton2
    case 39: // DefineSprite
    case 45: // SoundStreamHead2
    case 59: // DoInitAction
    case 60: // DefineVideoStream
    case 72: // DoABC
    case 82: // DoABC2
    case 89: // StartSound2
        return true;
    default:
        return false;
    }
}

unsigned Le16(std::string_view bytes, std::size_t nAt) {
    return static_cast<unsigned char>(bytes[nAt]) |
           (static_cast<unsigned>(static_cast<unsigned char>(bytes[nAt + 1])) << 8);
}

} // namespace

bool IsStillMovie(std::string_view swf) {
    // Header: "FWS", version, file length (4), frame rectangle (5-bit field size, then four
    // fields), frame rate (2), frame count (2).
    if (swf.size() < 9 || swf.substr(0, 3) != "FWS") return false;
    const unsigned nBits = static_cast<unsigned char>(swf[8]) >> 3;
    std::size_t nAt = 8 + (5 + 4 * nBits + 7) / 8;
    if (nAt + 4 > swf.size()) return false;
    if (Le16(swf, nAt + 2) > 1) return false;
    nAt += 4;
    while (nAt + 2 <= swf.size()) {
        const unsigned nHeader = Le16(swf, nAt);
        const unsigned nCode = nHeader >> 6;
        std::size_t nLength = nHeader & 0x3F;
        nAt += 2;
        if (nLength == 0x3F) {
            if (nAt + 4 > swf.size()) return false;
            nLength = Le16(swf, nAt) | (static_cast<std::size_t>(Le16(swf, nAt + 2)) << 16);
            nAt += 4;
        }
        if (nLength > swf.size() - nAt) return false;
        if (nCode == 0) return true; // End
        if (TagCanMove(nCode)) return false;
        nAt += nLength;
    }
    return false; // no End tag: cut short
}

std::string RecordedSha256(std::string_view record, std::string_view strName) {
    constexpr std::size_t kHexDigits = 64;
    while (!record.empty()) {
        const std::size_t nEnd = record.find('\n');
        std::string_view line = record.substr(0, nEnd);
        record = nEnd == std::string_view::npos ? std::string_view{} : record.substr(nEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() < kHexDigits + 2 || line[kHexDigits] != ' ') continue;
        const std::string_view hash = line.substr(0, kHexDigits);
        std::string_view name = line.substr(kHexDigits + 1);
        if (name.front() == ' ' || name.front() == '*') name.remove_prefix(1);
        if (name != strName) continue;
        const std::string lower = Lower(hash);
        if (lower.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        return lower;
    }
    return {};
}

} // namespace platform
