// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/DataDir.h"
#include "shell/commandline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

namespace {

struct Case {
    std::vector<std::string> args;
    bool bEmbedded;
    bool bAutomated;
    const char* pszFile;
    CCommandLineInfo::ShellCommand eCommand;
};

TEST(CommandLine, SwitchesAndDocument) {
    using C = CCommandLineInfo;
    const Case cases[] = {
        {{}, false, false, "", C::FileNew},
        {{"/Embedding"}, true, false, "", C::FileNew},
        {{"-EMBEDDING"}, true, false, "", C::FileNew},
        {{"/automation"}, false, true, "", C::FileNew},
        {{"-Automation", "lesson.vek"}, false, true, "lesson.vek", C::FileOpen},
        // Without "/" or "-" the word is a document name, not a switch.
        {{"Embedding"}, false, false, "Embedding", C::FileOpen},
        // A path of this system begins with "/" and is a document, not a switch.
        {{"/home/pupil/lesson.vek"}, false, false, "/home/pupil/lesson.vek", C::FileOpen},
        {{"/p", "lesson.vek"}, false, false, "lesson.vek", C::FilePrint},
        {{"/RegServer"}, false, false, "", C::AppRegister},
        {{"-Unregister"}, false, false, "", C::AppUnregister},
        {{"a.vek", "b.vek"}, false, false, "a.vek", C::FileOpen},
    };
    for (const Case& c : cases) {
        const CCommandLineInfo info = ParseCommandLine(c.args);
        const std::string strWhere = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(info.m_bRunEmbedded, c.bEmbedded) << strWhere;
        EXPECT_EQ(info.m_bRunAutomated, c.bAutomated) << strWhere;
        EXPECT_EQ(info.m_bShowSplash, !c.bEmbedded && !c.bAutomated) << strWhere;
        EXPECT_EQ(info.m_strFileName, c.pszFile) << strWhere;
        EXPECT_EQ(info.m_nShellCommand, c.eCommand) << strWhere;
    }
}

TEST(CommandLine, ExportOfAFormulaOrALesson) {
    const CCommandLineInfo formula = ParseCommandLine(
        {"--export", "out.png", "--formula", "x*x-2", "--zoom", "0.5", "--centre", "-1.5,2"});
    EXPECT_EQ(formula.m_strError, "");
    EXPECT_TRUE(formula.m_bExport);
    EXPECT_EQ(formula.m_strExportFile, "out.png");
    EXPECT_TRUE(formula.m_bHasFormula);
    EXPECT_EQ(formula.m_strFormula, "x*x-2");
    EXPECT_EQ(formula.m_dZoom, 0.5);
    EXPECT_EQ(formula.m_dCentreX, -1.5);
    EXPECT_EQ(formula.m_dCentreY, 2.0);

    EXPECT_EQ(formula.m_nExportWidth, 0); // the board's own size
    EXPECT_EQ(formula.m_nExportHeight, 0);
    for (const auto& [pszSize, nWidth, nHeight] :
         {std::tuple{"1920x1200", 1920, 1200}, std::tuple{"800X600", 800, 600},
          std::tuple{"1\xC3\x97"
                     "8192",
                     1, 8192}}) {
        const CCommandLineInfo sized =
            ParseCommandLine({"lesson.vek", "--export", "out.svg", "--size", pszSize});
        EXPECT_EQ(sized.m_strError, "") << pszSize;
        EXPECT_EQ(sized.m_nExportWidth, nWidth) << pszSize;
        EXPECT_EQ(sized.m_nExportHeight, nHeight) << pszSize;
    }

    const CCommandLineInfo lesson = ParseCommandLine({"lesson.vek", "--export", "out.png"});
    EXPECT_EQ(lesson.m_strError, "");
    EXPECT_TRUE(lesson.m_bExport);
    EXPECT_FALSE(lesson.m_bHasFormula);
    EXPECT_EQ(lesson.m_strFileName, "lesson.vek");
    EXPECT_EQ(lesson.m_dZoom, 1.0);

    // Help and the version win over everything else on the line, even an unknown option.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h", "a.vek"}, {"--fast", "--help"}}) {
        const CCommandLineInfo help = ParseCommandLine(args);
        EXPECT_TRUE(help.m_bHelp) << args[0];
        EXPECT_EQ(help.m_strError, "") << args[0];
    }
    EXPECT_TRUE(ParseCommandLine({"--version"}).m_bVersion);
    EXPECT_NE(HelpText().find("--export"), std::string::npos);
    EXPECT_EQ(VersionText().rfind("calquor ", 0), 0u);

    // Qt's own options pass with their values, which are not taken for a lesson.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"-platform", "offscreen", "lesson.vek"},
                                               {"--style", "fusion", "lesson.vek"},
                                               {"-style=fusion", "lesson.vek", "-reverse"}}) {
        const CCommandLineInfo qt = ParseCommandLine(args);
        EXPECT_EQ(qt.m_strError, "") << args[0];
        EXPECT_EQ(qt.m_strFileName, "lesson.vek") << args[0];
    }

    // A lesson name is kept as the bytes given, valid UTF-8 or not.
    const std::string strLatin1Name = "/tmp/le\xe7on\xff.vek";
    EXPECT_EQ(ParseCommandLine({"--export", "o\xfe.png", strLatin1Name}).m_strFileName,
              strLatin1Name);
    EXPECT_EQ(ParseCommandLine({"--export", "o\xfe.png", strLatin1Name}).m_strExportFile,
              "o\xfe.png");

    // Without the export, nothing changes for the window, and Qt's own options pass.
    const CCommandLineInfo window = ParseCommandLine({"lesson.vek", "--reverse"});
    EXPECT_FALSE(window.m_bExport);
    EXPECT_EQ(window.m_strError, "");
    EXPECT_EQ(window.m_strFileName, "lesson.vek");
}

TEST(CommandLine, ExportRefusesBadArguments) {
    struct Refusal {
        std::vector<std::string> args;
        const char* pszReason;
    };
    const Refusal cases[] = {
        {{"--export"}, "calquor: 选项 --export 缺少参数。"},
        {{"--export", "o.png"}, "calquor: --export 需要一个 Calquor 文件或 --formula。"},
        {{"--export", "o.png", "a.vek", "--formula", "x"},
         "calquor: --export 只能导出一个来源：文件“a.vek”或 --formula，不能两个都给。"},
        // The zoom and the centre follow the board's own rules and say its reasons.
        {{"--export", "o.png", "--formula", "x", "--zoom", "0"},
         "calquor: --zoom “0”无效：缩放倍数不能为0，请输入一个非零的数。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "-2"},
         "calquor: --zoom “-2”无效：缩放倍数必须是正数"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "-1e-300"},
         "calquor: --zoom “-1e-300”无效：缩放倍数必须是正数"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "1e-10", "--centre", "1e300,0"},
         "calquor: --centre "
         "“1e300,0”无效：坐标原点太远，无法显示，请输入较小的坐标或较大的缩放倍数。"},
        {{"--export", "o.png", "--formula", "x", "--centre", "0,-2e12"},
         "calquor: --centre "
         "“0,-2e12”无效：坐标原点太远，无法显示，请输入较小的坐标或较大的缩放倍数。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "inf"},
         "calquor: --zoom 需要一个正数，“inf”不是。"},
        {{"--export", "o.png", "--formula", "x", "--zoom", "2x"},
         "calquor: --zoom 需要一个正数，“2x”不是。"},
        {{"--export", "o.png", "--formula", "x", "--centre", "1;2"},
         "calquor: --centre 需要“X,Y”形式的两个数，“1;2”不是。"},
        {{"--export", "o.png", "--formula", "x", "--centre", "1,"},
         "calquor: --centre 需要“X,Y”形式的两个数，“1,”不是。"},
        {{"--export", "o.png", "a.vek", "--zoom", "2"},
         "calquor: 选项 --zoom/--centre 只能与 --formula 一起使用。"},
        {{"--export", "o.png", "--export", "p.png", "a.vek"},
         "calquor: 选项 --export 只能给一次。"},
        {{"--export", "o.png", "a.vek", "b.vek"}, "calquor: 多余的参数“b.vek”。"},
        {{"--formula", "x"}, "calquor: 选项 --formula 只能与 --export 一起使用。"},
        {{"--zoom", "2", "a.vek"}, "calquor: 选项 --zoom/--centre 只能与 --export 一起使用。"},
        {{"--export", "o.png", "--formula", "x", "--fast"}, "calquor: 不认识的选项 --fast。"},
        // Unknown options are refused for the window too.
        {{"--fast"}, "calquor: 不认识的选项 --fast。"},
        {{"lesson.vek", "-q"}, "calquor: 不认识的选项 -q。"},
        {{"--fast", "--formula", "x"}, "calquor: 不认识的选项 --fast。"},
        {{"--size", "800x600", "a.vek"}, "calquor: 选项 --size 只能与 --export 一起使用。"},
        {{"--export", "o.png", "a.vek", "--size"}, "calquor: 选项 --size 缺少参数。"},
        {{"--export", "o.png", "a.vek", "--size", "0x10"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“0x10”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "1920"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“1920”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "1920x"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“1920x”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "x1200"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“x1200”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "8193x600"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“8193x600”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "600x8193"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“600x8193”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "-5x10"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“-5x10”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "+5x10"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“+5x10”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "1920x1200x3"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“1920x1200x3”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "1e3x600"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“1e3x600”不是。"},
        {{"--export", "o.png", "a.vek", "--size", " 800x600"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“ 800x600”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "800x 600"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“800x 600”不是。"},
        {{"--export", "o.png", "a.vek", "--size", "100000x1"},
         "calquor: --size 需要“宽x高”形式的两个整数（每边 1 到 8192 像素），“100000x1”不是。"},
    };
    for (const Refusal& c : cases)
        EXPECT_EQ(ParseCommandLine(c.args).m_strError, c.pszReason) << c.args.back();
}

// The working directory keeps its data folders; without any, an installed data folder that has
// them takes over.
TEST(DataDir, WorkingDirectoryFirstThenTheInstalledData) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "calquor-datadir-test";
    fs::remove_all(root);
    const fs::path work = root / "work";
    const fs::path empty = root / "empty";
    const fs::path installed = root / "share" / "calquor";
    fs::create_directories(work / "music");
    fs::create_directories(empty);
    fs::create_directories(installed / fs::u8path("课件"));
    std::ofstream(empty / "music") << "a file, not a folder";

    EXPECT_TRUE(HasDataFolders(work.string()));
    EXPECT_FALSE(HasDataFolders(empty.string()));
    EXPECT_TRUE(HasDataFolders(installed.string()));
    EXPECT_EQ(ChooseBaseDir(work.string(), installed.string()), work.string());
    EXPECT_EQ(ChooseBaseDir(empty.string(), installed.string()), installed.string());
    EXPECT_EQ(ChooseBaseDir(empty.string(), (root / "nothing").string()), empty.string());
    fs::remove_all(root);
}

} // namespace
