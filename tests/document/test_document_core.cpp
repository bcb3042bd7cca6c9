// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's container and the checks of its settings, without Qt.
#include "board/appearance.h"
#include "document/LessonState.h"
#include "document/SafeFile.h"
#include "document/VekArchive.h"
#include "shell/commandline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
        {"formula",
         [](doc::LessonState& s, double, double) { s.strFormula.assign((1 << 20) + 1, 'x'); }},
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

// One set of rules for the zoom and the centre: the board's zoom field and coordinate dialog
// (CheckZoom, ApplyAxesDialog), a lesson's settings and the command line give the same verdict
// and the same reason for each value. The window's own table of typed zooms is in the board's
// classroom test; these are the values a file or a command line can carry besides.
TEST(MappingRules, WindowLessonAndCommandLineAgree) {
    using calquor::board::MappingCheck;
    struct Row {
        const char* pszZoom;
        const char* pszCentre;
        MappingCheck expected;
    };
    const Row rows[] = {
        {"1", "0,0", MappingCheck::Ok},
        {"0.001", "1,-1", MappingCheck::Ok},
        {"1e300", "5,5", MappingCheck::Ok},
        {"0", "0,0", MappingCheck::ZoomZero},
        {"-0", "0,0", MappingCheck::ZoomZero},
        {"-2", "0,0", MappingCheck::ZoomNotPositive},
        {"-1e-300", "0,0", MappingCheck::ZoomNotPositive},
        {"1e-10", "1e300,0", MappingCheck::OriginTooFar},
        {"1", "0,-2e12", MappingCheck::OriginTooFar},
        {"0.5", "1e12,0", MappingCheck::OriginTooFar},
        {"2", "1e12,-1e12", MappingCheck::Ok},
    };
    const doc::FieldRule* pZoomRule = nullptr;
    for (const doc::FieldRule& rule : doc::FieldRules())
        if (std::string(rule.pszKey) == "zoom") pZoomRule = &rule;
    ASSERT_NE(pZoomRule, nullptr);
    for (const Row& row : rows) {
        const std::string strWhere = std::string(row.pszZoom) + " at " + row.pszCentre;
        const double dZoom = std::strtod(row.pszZoom, nullptr);
        const std::string strCentre = row.pszCentre;
        const std::size_t nComma = strCentre.find(',');
        const double dX = std::strtod(strCentre.substr(0, nComma).c_str(), nullptr);
        const double dY = std::strtod(strCentre.substr(nComma + 1).c_str(), nullptr);

        // The board: its check, and its coordinate dialog, which keeps the mapping on a refusal.
        EXPECT_EQ(calquor::board::CheckCentre(dX, dY, dZoom), row.expected) << strWhere;
        calquor::board::Mapping map;
        EXPECT_EQ(calquor::board::ApplyAxesDialog({dX, dY, dZoom}, 1, map),
                  row.expected == MappingCheck::Ok)
            << strWhere;

        // A lesson with this zoom and the origin the centre gives.
        doc::LessonState state;
        state.dZoom = dZoom;
        state.dAxesZoom = dZoom;
        const bool bZoomOk = calquor::board::CheckZoom(dZoom) == MappingCheck::Ok;
        EXPECT_EQ(doc::NumberFits(*pZoomRule, dZoom), bZoomOk) << strWhere;
        if (bZoomOk) {
            state.dOriginX = dX / dZoom;
            state.dOriginY = dY / dZoom;
        }
        std::string strBad;
        EXPECT_EQ(doc::ValidateState(state, &strBad), row.expected == MappingCheck::Ok)
            << strWhere << " " << strBad;

        // The command line says the same reason.
        const CCommandLineInfo info =
            ParseCommandLine({"--export", "o.png", "--formula", "x", "--zoom", row.pszZoom,
                              "--centre", row.pszCentre});
        if (row.expected == MappingCheck::Ok) {
            EXPECT_EQ(info.m_strError, "") << strWhere;
        } else {
            const std::string strReason = calquor::board::MappingCheckText(row.expected);
            EXPECT_NE(info.m_strError.find(strReason), std::string::npos)
                << strWhere << ": " << info.m_strError;
        }
    }
}

namespace {

// A fresh folder for the file tests, removed at the end.
struct TempFolder {
    std::string strPath;
    TempFolder() {
        char szTemplate[] = "/tmp/calquor-safefile-XXXXXX";
        strPath = ::mkdtemp(szTemplate);
    }
    ~TempFolder() { std::filesystem::remove_all(strPath); }
    std::string File(const std::string& strName) const { return strPath + "/" + strName; }
};

std::string ReadAll(const std::string& strPath) {
    std::string out;
    EXPECT_EQ(doc::ReadRegularFile(strPath, 1 << 20, out), doc::FileStatus::Ok) << strPath;
    return out;
}

} // namespace

// Saving and reading go only to regular files: a device, a FIFO, a socket or a folder under the
// name is refused before a byte is written and stays what it was; nothing is left beside it.
TEST(SafeFile, OnlyRegularFilesAreReplacedOrRead) {
    TempFolder dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(dir.File("folder")));
    const int nSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(nSocket, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string strSocket = dir.File("socket");
    ASSERT_LT(strSocket.size(), sizeof addr.sun_path);
    std::copy(strSocket.begin(), strSocket.end(), addr.sun_path);
    ASSERT_EQ(::bind(nSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    std::filesystem::create_symlink(dir.File("fifo"), dir.File("link-to-fifo"));

    struct Target {
        std::string strPath;
        std::filesystem::file_type type;
    };
    const Target targets[] = {
        {dir.File("fifo"), std::filesystem::file_type::fifo},
        {dir.File("folder"), std::filesystem::file_type::directory},
        {strSocket, std::filesystem::file_type::socket},
        {dir.File("link-to-fifo"), std::filesystem::file_type::fifo},
        {"/dev/null", std::filesystem::file_type::character},
        {"/dev/full", std::filesystem::file_type::character},
    };
    for (const Target& target : targets) {
        EXPECT_EQ(doc::TargetKind(target.strPath), doc::FileStatus::NotRegular) << target.strPath;
        EXPECT_EQ(doc::WriteFileReplacing(target.strPath, "new content"),
                  doc::FileStatus::NotRegular)
            << target.strPath;
        EXPECT_EQ(std::filesystem::status(target.strPath).type(), target.type) << target.strPath;
        std::string out = "untouched";
        // A FIFO without a writer would block an ordinary read for ever.
        EXPECT_EQ(doc::ReadRegularFile(target.strPath, 1 << 20, out), doc::FileStatus::NotRegular)
            << target.strPath;
        EXPECT_EQ(out, "untouched");
    }
    ::close(nSocket);
    std::size_t nEntries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.strPath))
        ++nEntries;
    EXPECT_EQ(nEntries, 4u); // fifo, folder, socket, link: no temporary file left

    // A regular file is replaced whole, keeps its permissions, and a link to it stays a link.
    const std::string strFile = dir.File("lesson.vek");
    ASSERT_EQ(doc::WriteFileReplacing(strFile, "first"), doc::FileStatus::Ok);
    ASSERT_EQ(::chmod(strFile.c_str(), 0640), 0);
    std::filesystem::create_symlink(strFile, dir.File("link.vek"));
    EXPECT_EQ(doc::WriteFileReplacing(dir.File("link.vek"), "second"), doc::FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.vek")));
    EXPECT_EQ(ReadAll(strFile), "second");
    struct stat st {};
    ASSERT_EQ(::stat(strFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A name that is not UTF-8 is used as its bytes.
    const std::string strOdd = dir.File("le\xe7on\xff.vek");
    EXPECT_EQ(doc::WriteFileReplacing(strOdd, "odd"), doc::FileStatus::Ok);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(strOdd)));
    EXPECT_EQ(ReadAll(strOdd), "odd");
    // A folder that does not exist, and a file larger than the reader's limit.
    EXPECT_EQ(doc::WriteFileReplacing(dir.File("nothere/a.vek"), "x"), doc::FileStatus::Missing);
    std::string out;
    EXPECT_EQ(doc::ReadRegularFile(strFile, 3, out), doc::FileStatus::TooLarge);
}
