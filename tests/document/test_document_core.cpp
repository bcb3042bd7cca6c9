// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's container and the checks of its settings, without Qt.
#include "document/LessonState.h"
#include "document/VekArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace doc = calquor::document;

namespace {

std::string Archive(const std::vector<doc::ArchiveEntry>& entries) {
    std::string out;
    EXPECT_TRUE(doc::WriteArchive(entries, out));
    return out;
}

} // namespace

TEST(VekArchive, WrittenEntriesReadBackInOrder) {
    const std::vector<doc::ArchiveEntry> written = {
        {"mimetype", "application/x-calquor-lesson", false},
        {"lesson.json", std::string(5000, '{'), true},
        {"pictures/a.png", std::string("\x89PNG\0\1\2", 7), false},
    };
    const std::string bytes = Archive(written);
    // The stored first entry puts the type's name at a fixed place, where the desktop looks.
    ASSERT_GT(bytes.size(), 66u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_NE(bytes.find("application/x-calquor-lesson", 38), std::string::npos);
    EXPECT_LT(bytes.find("application/x-calquor-lesson", 38), 64u);

    std::vector<doc::ArchiveEntry> read;
    ASSERT_EQ(doc::ReadArchive(bytes, {}, read), doc::ArchiveStatus::Ok);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].strName, written[i].strName);
        EXPECT_EQ(read[i].data, written[i].data);
    }
}

TEST(VekArchive, EntryNames) {
    struct Case {
        const char* pszName;
        bool bSafe;
    };
    const Case cases[] = {
        {"lesson.json", true},  {"pictures/1.png", true}, {"../evil", false}, {"a/../../b", false},
        {"..", false},          {"/etc/passwd", false},   {"a\\b", false},    {"C:x", false},
        {"a//b", false},        {"./a", false},           {"a/", false},      {"", false},
        {"line\nbreak", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc::IsSafeEntryName(c.pszName), c.bSafe) << c.pszName;
    EXPECT_FALSE(doc::IsSafeEntryName(std::string(256, 'a')));
}

TEST(VekArchive, RefusesWhatItCannotTrust) {
    const std::string good = Archive({{"mimetype", "x", false}, {"lesson.json", "{}", true}});
    doc::ArchiveLimits small;
    small.nMaxEntryBytes = 1000;
    small.nMaxTotalBytes = 1500;
    small.nMaxEntries = 3;
    std::vector<doc::ArchiveEntry> many;
    many.reserve(4);
    for (int i = 0; i < 4; ++i)
        many.push_back({std::string("e").append(std::to_string(i)), "x", true});
    struct Case {
        const char* pszWhat;
        std::string bytes;
        doc::ArchiveStatus expected;
    };
    const Case cases[] = {
        {"empty", "", doc::ArchiveStatus::NotZip},
        {"text", "hello, this is not an archive at all", doc::ArchiveStatus::NotZip},
        {"truncated", good.substr(0, good.size() - 10), doc::ArchiveStatus::Damaged},
        {"cut in half", good.substr(0, good.size() / 2), doc::ArchiveStatus::Damaged},
        // A megabyte of zeros packs into a few hundred bytes and would unpack far past the limit.
        {"bomb", Archive({{"lesson.json", std::string(1 << 20, '\0'), true}}),
         doc::ArchiveStatus::TooLarge},
        {"total", Archive({{"a", std::string(900, 'a'), true}, {"b", std::string(900, 'b'), true}}),
         doc::ArchiveStatus::TooLarge},
        {"entries", Archive(many), doc::ArchiveStatus::TooManyEntries},
        {"dot dot", Archive({{"../lesson.json", "{}", true}}), doc::ArchiveStatus::UnsafeName},
        {"absolute", Archive({{"/tmp/lesson.json", "{}", true}}), doc::ArchiveStatus::UnsafeName},
    };
    for (const Case& c : cases) {
        std::vector<doc::ArchiveEntry> entries;
        EXPECT_EQ(doc::ReadArchive(c.bytes, small, entries), c.expected) << c.pszWhat;
        EXPECT_TRUE(entries.empty()) << c.pszWhat;
    }
}

TEST(VekArchive, ChecksumCatchesAChangedByte) {
    std::string bytes = Archive({{"lesson.json", std::string(2000, 'q'), false}});
    // Inside the stored data of the only entry.
    bytes[30 + 11 + 1000] = 'r';
    std::vector<doc::ArchiveEntry> entries;
    EXPECT_EQ(doc::ReadArchive(bytes, {}, entries), doc::ArchiveStatus::Damaged);
}

TEST(LessonState, DefaultsAreValid) {
    EXPECT_TRUE(doc::ValidateState(doc::LessonState{}));
}

TEST(LessonState, RefusesBadSettings) {
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    const double dInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* pszField;
        void (*pfnSpoil)(doc::LessonState&, double, double);
    };
    const Case cases[] = {
        {"zoom", [](doc::LessonState& s, double n, double) { s.dZoom = n; }},
        {"zoom", [](doc::LessonState& s, double, double) { s.dZoom = 0.0; }},
        {"originX", [](doc::LessonState& s, double, double i) { s.dOriginX = i; }},
        {"valueY", [](doc::LessonState& s, double n, double) { s.dValueY = n; }},
        {"penWidth", [](doc::LessonState& s, double, double) { s.nPenWidth = 0; }},
        {"morphSpeed", [](doc::LessonState& s, double, double) { s.nSpeed = 7; }},
        {"lineColour", [](doc::LessonState& s, double, double) { s.crLine = 0x01000000; }},
        {"formula", [](doc::LessonState& s, double, double) { s.strFormula.assign(5000, 'x'); }},
        {"crossings",
         [](doc::LessonState& s, double n, double) {
             s.crossings = {1.0, n};
         }},
        {"crossings", [](doc::LessonState& s, double, double) { s.crossings.assign(11, 1.0); }},
        {"picture",
         [](doc::LessonState& s, double, double) {
             s.picture.nWidth = 2;
             s.picture.nHeight = 2;
             s.picture.pixels.assign(3, 0);
         }},
    };
    for (const Case& c : cases) {
        doc::LessonState state;
        c.pfnSpoil(state, dNaN, dInf);
        std::string strBad;
        EXPECT_FALSE(doc::ValidateState(state, &strBad)) << c.pszField;
        EXPECT_EQ(strBad, c.pszField);
    }
}
