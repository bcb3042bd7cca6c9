// SPDX-License-Identifier: GPL-3.0-or-later
// Which renderer the hosted browser picks for a path.
#include "platform/hostedkind.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using platform::HostedKind;

struct KindCase {
    const char* path;
    HostedKind kind;
};

void PrintTo(const KindCase& c, std::ostream* pOut) {
    *pOut << '"' << c.path << '"';
}

class HostedKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(HostedKindTest, PicksTheRendererFromThePath) {
    EXPECT_EQ(platform::HostedKindForPath(GetParam().path), GetParam().kind) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HostedKindTest,
    ::testing::Values(
        KindCase{"", HostedKind::Blank}, KindCase{"   ", HostedKind::Blank},
        KindCase{"about:blank", HostedKind::Blank}, KindCase{"/c/html/BZXD.htm", HostedKind::Page},
        KindCase{"/c/课程表/课程表.HTM", HostedKind::Page},
        KindCase{"/c/page.html", HostedKind::Page},
        KindCase{"/c/image/calquor.png", HostedKind::Picture},
        KindCase{"/c/a.JPEG", HostedKind::Picture}, KindCase{"/c/a.svg", HostedKind::Picture},
        KindCase{"/c/music/music.swf", HostedKind::Flash},
        KindCase{"/c/image/TARNWICK.SWF", HostedKind::Flash},
        KindCase{"/c/lesson.pdf", HostedKind::Pdf},
        KindCase{"/c/课件/JX.ppt", HostedKind::Document},
        KindCase{"/c/a.pptx", HostedKind::Document}, KindCase{"/c/a.pps", HostedKind::Document},
        KindCase{"/c/a.ppsx", HostedKind::Document}, KindCase{"/c/a.odp", HostedKind::Document},
        KindCase{"/c/a.doc", HostedKind::Document}, KindCase{"/c/a.DOCX", HostedKind::Document},
        KindCase{"/c/Help.wmv", HostedKind::Video}, KindCase{"/c/a.mp4", HostedKind::Video},
        KindCase{"/c/a.webm", HostedKind::Video}, KindCase{"/c/a.avi", HostedKind::Video},
        KindCase{"/c/a.mkv", HostedKind::Video},
        // The last dot of the name decides, not a dot in a folder's name.
        KindCase{"/c/v1.2/readme", HostedKind::Unknown},
        KindCase{"/c/archive.ppt.zip", HostedKind::Unknown},
        KindCase{"/c/noextension", HostedKind::Unknown},
        KindCase{"/c/trailing.", HostedKind::Unknown},
        // Backslash folders as the program writes them before they are made native.
        KindCase{"C:\\c\\课件\\JX.ppt", HostedKind::Document},
        // File URLs: the query and fragment do not count.
        KindCase{"file:///c/a.pdf#page=2", HostedKind::Pdf},
        KindCase{"file:///c/a.swf?x=1", HostedKind::Flash},
        KindCase{"file:///c/folder", HostedKind::Unknown},
        // Remote addresses always go to the engine.
        KindCase{"http://example.org/", HostedKind::Page},
        KindCase{"HTTPS://example.org/slides.ppt", HostedKind::Page}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        return "Case" + std::to_string(info.index);
    });

TEST(HostedKind, OnlyPagesPicturesAndFlashNeedTheEngine) {
    EXPECT_TRUE(platform::NeedsWebEngine(HostedKind::Page));
    EXPECT_TRUE(platform::NeedsWebEngine(HostedKind::Picture));
    EXPECT_TRUE(platform::NeedsWebEngine(HostedKind::Flash));
    for (HostedKind kind : {HostedKind::Blank, HostedKind::Pdf, HostedKind::Document,
                            HostedKind::Video, HostedKind::Unknown})
        EXPECT_FALSE(platform::NeedsWebEngine(kind));
}

} // namespace

namespace {

// A movie built from its parts: "FWS", version 10, a frame rectangle of 1-bit fields, 12 frames
// a second, the frame count, then the tags as given (each already with its header).
std::string Movie(unsigned nFrames, const std::string& strTags, const char* pszSignature = "FWS") {
    std::string swf = pszSignature;
    swf += '\x0a';
    swf += std::string(4, '\0'); // file length: not read
    swf += '\x08';               // 5-bit field size 1, four 1-bit fields
    swf += '\0';
    swf += std::string("\x00\x0c", 2);
    swf += static_cast<char>(nFrames & 0xFF);
    swf += static_cast<char>(nFrames >> 8);
    return swf + strTags;
}

// A short tag header (length under 63) followed by its body.
std::string Tag(unsigned nCode, const std::string& strBody) {
    const unsigned nHeader = (nCode << 6) | static_cast<unsigned>(strBody.size());
    return std::string{static_cast<char>(nHeader & 0xFF), static_cast<char>(nHeader >> 8)} +
           strBody;
}

const std::string kBackground = Tag(9, "\xff\xff\xff"); // SetBackgroundColor
const std::string kShowFrame = Tag(1, "");
const std::string kEnd = std::string(2, '\0');

struct StillCase {
    const char* pszWhat;
    std::string swf;
    bool bStill;
};

void PrintTo(const StillCase& c, std::ostream* pOut) {
    *pOut << c.pszWhat;
}

class StillMovieTest : public ::testing::TestWithParam<StillCase> {};

TEST_P(StillMovieTest, OnlyAMovieThatCannotChangeIsItsPicture) {
    EXPECT_EQ(platform::IsStillMovie(GetParam().swf), GetParam().bStill) << GetParam().pszWhat;
}

INSTANTIATE_TEST_SUITE_P(
    Movies, StillMovieTest,
    ::testing::Values(
        StillCase{"one frame", Movie(1, kBackground + kShowFrame + kEnd), true},
        // A long tag header: 0x3f, then the length in four bytes.
        StillCase{"long tag header",
                  Movie(1, std::string{'\x7f', '\x02', '\x03', '\0', '\0', '\0'} + "\x01\x02\x03" +
                               kShowFrame + kEnd),
                  true},
        StillCase{"two frames", Movie(2, kShowFrame + kShowFrame + kEnd), false},
        StillCase{"a script", Movie(1, Tag(12, std::string(1, '\0')) + kShowFrame + kEnd), false},
        StillCase{"a sprite",
                  Movie(1, Tag(39, std::string("\x01\x00\x02\x00", 4)) + kShowFrame + kEnd), false},
        StillCase{"a sound", Movie(1, Tag(15, std::string("\x01\x00\x00", 3)) + kShowFrame + kEnd),
                  false},
        StillCase{"compressed", Movie(1, kShowFrame + kEnd, "CWS"), false},
        StillCase{"no end tag", Movie(1, kShowFrame), false},
        StillCase{"a tag longer than the file", Movie(1, Tag(9, "\xff\xff\xff").substr(0, 3)),
                  false},
        StillCase{"header only", std::string("FWS\x0a"), false}, StillCase{"empty", "", false}));

// The record beside an animation names the movie it was drawn from by its SHA-256.
struct RecordCase {
    const char* pszWhat;
    std::string record;
    const char* pszName;
    std::string expected;
};

void PrintTo(const RecordCase& c, std::ostream* pOut) {
    *pOut << c.pszWhat;
}

class RecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTest, GivesTheHashOfTheNamedFileOnly) {
    EXPECT_EQ(platform::RecordedSha256(GetParam().record, GetParam().pszName), GetParam().expected)
        << GetParam().pszWhat;
}

const std::string kHash = "c8c23d8cdf42cc2a177cc73e85cd57355d83ecde80618d10ce1ee044c65c05e8";
const std::string kUpper = "C8C23D8CDF42CC2A177CC73E85CD57355D83ECDE80618D10CE1EE044C65C05E8";
const std::string kOther = "9970af22312493faf0ca342b031ce5b9cf170fe32dc66eea2ccbf5077f95036a";

INSTANTIATE_TEST_SUITE_P(
    Records, RecordTest,
    ::testing::Values(
        RecordCase{"text mode", kHash + "  calquor.swf\n", "calquor.swf", kHash},
        RecordCase{"binary mode", kHash + " *calquor.swf\n", "calquor.swf", kHash},
        RecordCase{"no final newline, CR LF", kHash + "  calquor.swf\r", "calquor.swf", kHash},
        RecordCase{"upper-case digits", kUpper + "  calquor.swf\n", "calquor.swf", kHash},
        RecordCase{"the second line names it",
                   kOther + "  tarnwick.swf\n" + kHash + "  calquor.swf\n", "calquor.swf", kHash},
        RecordCase{"another file only", kOther + "  tarnwick.swf\n", "calquor.swf", ""},
        RecordCase{"the name differs in case", kHash + "  Calquor.swf\n", "calquor.swf", ""},
        RecordCase{"a name that only begins alike", kHash + "  calquor.swf.old\n", "calquor.swf",
                   ""},
        RecordCase{"a digit short", kHash.substr(1) + "  calquor.swf\n", "calquor.swf", ""},
        RecordCase{"not hexadecimal", std::string(64, 'g') + "  calquor.swf\n", "calquor.swf", ""},
        RecordCase{"no blank after the hash", kHash + "calquor.swf\n", "calquor.swf", ""},
        RecordCase{"empty", "", "calquor.swf", ""}));

} // namespace
