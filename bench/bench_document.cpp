// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons as files: saving and opening a lesson as the menu commands do (the board's state out
// of the view, the file written or read and checked, the state back into the view), the size of
// the file, the command-line export from start to exit, and a lesson of ten curves and 10 000
// freehand points saved and opened as a file (without the view: the file's own cost).
#include "bench_board_scene.h"
#include "board/CVEKView.h"
#include "document/LessonState.h"
#include "document/VekFile.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QTemporaryDir* g_pDir = nullptr;
CVEKView* g_pView = nullptr;

QString LessonPath() {
    return g_pDir->filePath(QStringLiteral("bench.vek"));
}

// The formula field showing a formula, as if typed.
void TypeFormula(const char* pszFormula) {
    calquor::board::BoardState state = g_pView->State();
    state.strFormula = pszFormula;
    g_pView->SetState(state);
}

// A board as a lesson leaves it: two curves, their crossings, the saved function.
void PrepareBoard() {
    g_pView->OnInitialUpdate();
    TypeFormula("x*x-2");
    g_pView->OnDrawFunction();
    g_pView->OnSaveFunction();
    TypeFormula("sin(x)+1");
    g_pView->OnDrawFunction();
    g_pView->OnIntersect();
}

void BM_SaveLesson(benchmark::State& state) {
    for (auto _ : state) {
        if (calquor::document::SaveLessonFile(LessonPath(), g_pView->SaveState()) !=
            calquor::document::FileStatus::Ok)
            state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] = double(QFileInfo(LessonPath()).size());
}
BENCHMARK(BM_SaveLesson)->Unit(benchmark::kMillisecond);

void BM_OpenLesson(benchmark::State& state) {
    calquor::document::SaveLessonFile(LessonPath(), g_pView->SaveState());
    for (auto _ : state) {
        calquor::document::LessonState lesson;
        if (!calquor::document::LoadLessonFile(LessonPath(), lesson).Ok())
            state.SkipWithError("open failed");
        g_pView->RestoreState(lesson);
    }
}
BENCHMARK(BM_OpenLesson)->Unit(benchmark::kMillisecond);

// The lesson of the scene with ten curves and 10 000 freehand points, with its board picture.
calquor::document::LessonState SceneLesson() {
    calquor::document::LessonState lesson;
    lesson.scene = calquor::board::bench::TenCurvesAndFreehand();
    lesson.picture = calquor::document::Picture{
        calquor::board::kBoardWidth, calquor::board::kBoardHeight,
        std::vector<std::uint32_t>(
            std::size_t(calquor::board::kBoardWidth) * calquor::board::kBoardHeight, 0xFFFFFFFF)};
    return lesson;
}

void BM_SaveSceneLesson(benchmark::State& state) {
    const calquor::document::LessonState lesson = SceneLesson();
    for (auto _ : state) {
        if (calquor::document::SaveLessonFile(LessonPath(), lesson) !=
            calquor::document::FileStatus::Ok)
            state.SkipWithError("save failed");
    }
    state.counters["file_bytes"] = double(QFileInfo(LessonPath()).size());
}
BENCHMARK(BM_SaveSceneLesson)->Unit(benchmark::kMillisecond);

void BM_OpenSceneLesson(benchmark::State& state) {
    const calquor::document::LessonState saved = SceneLesson();
    calquor::document::SaveLessonFile(LessonPath(), saved);
    for (auto _ : state) {
        calquor::document::LessonState lesson;
        if (!calquor::document::LoadLessonFile(LessonPath(), lesson).Ok() ||
            !(lesson.scene == saved.scene))
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenSceneLesson)->Unit(benchmark::kMillisecond);

// A new process each time: start, draw the lesson off the screen, write the PNG, exit.
void BM_ExportCommand(benchmark::State& state) {
    calquor::document::SaveLessonFile(LessonPath(), g_pView->SaveState());
    const QString strOut = g_pDir->filePath(QStringLiteral("bench.png"));
    const bool bFormula = state.range(0) != 0;
    const QStringList args = bFormula ? QStringList{"--export", strOut, "--formula", "x*x-2"}
                                      : QStringList{"--export", strOut, LessonPath()};
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral(CALQUOR_BINARY), args) != 0)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_ExportCommand)->Arg(0)->Arg(1)->ArgName("formula")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetTestMode(true);
    platform::SetMessageBoxHandler(
        [](QWidget*, const QString&, const QString&, unsigned) { return platform::IDOK; });
    QTemporaryDir dir;
    g_pDir = &dir;
    auto pView = std::make_unique<CVEKView>();
    g_pView = pView.get();
    PrepareBoard();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
