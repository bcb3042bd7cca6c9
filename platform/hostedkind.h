// SPDX-License-Identifier: GPL-3.0-or-later
// Which renderer the hosted browser uses for a path, decided from the path alone (no Qt).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class HostedKind {
    Blank,    // nothing to show: the area is emptied and silenced
    Page,     // a web page (the web engine)
    Picture,  // a picture (the web engine, so it scales like a page)
    Flash,    // a Flash movie, played by Ruffle inside a generated page
    Pdf,      // a PDF, shown slide by slide without the web engine
    Document, // a presentation or text document, converted once to PDF
    Video,    // a video, played by the media player
    Unknown,  // a file the program cannot show: a message page says so
};

// The kind for a path or URL: the extension decides, case-insensitively; a query or fragment of
// a file URL is ignored; http and https addresses are always pages.
HostedKind HostedKindForPath(std::string_view path);

// True when the kind is drawn by the web engine (which is loaded on first use).
bool NeedsWebEngine(HostedKind kind);

// True when the bytes are an uncompressed Flash movie of at most one frame with nothing that
// could move or sound: no script, sprite, button, sound or video. Such a movie looks exactly
// like its still picture, so the player need not run for it. Anything unreadable is false.
bool IsStillMovie(std::string_view swf);

// The SHA-256 that a record in the form sha256sum writes ("<64 hex digits>  <name>", one line a
// file, "*" before the name for binary mode) gives for the file called strName, in lower case;
// empty when no well-formed line names that file. The program's own animations carry such a
// record of the movie they were drawn from.
std::string RecordedSha256(std::string_view record, std::string_view strName);

} // namespace platform
