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
