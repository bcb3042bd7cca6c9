// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hostedkind.h"

#include <algorithm>
#include <array>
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

} // namespace platform
