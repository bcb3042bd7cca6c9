// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/BoardExport.h"

#include "board/BoardState.h"
#include "board/FormulaField.h"
#include "board/appearance.h"
#include "board/formula.h"
#include "document/BoardOutput.h"
#include "document/PictureImage.h"
#include "document/VekFile.h"
#include "resources/DocTexts.h"
#include "resources/ViewTexts.h"

#include <QFile>
#include <QStringList>
#include <clocale>
#include <cstdio>

namespace {

void PrintLine(const QString& str) {
    std::fprintf(stderr, "%s\n", str.toLocal8Bit().constData());
}

} // namespace

int RunExport(const CCommandLineInfo& info) {
    namespace board = calquor::board;
    namespace doc = calquor::document;
    // Numbers on the board are written with a decimal point, as in the window.
    std::setlocale(LC_NUMERIC, "C");
    board::BoardState state;
    QString strReason;
    if (info.m_bHasFormula) {
        // The formula as the board's field reads it, plotted on a fresh board with the board's
        // pen, over the whole view.
        const QString strFormula =
            board::ReadFormulaField(QString::fromStdString(info.m_strFormula));
        board::Mapping map = state.GetMapping();
        board::ApplyAxesDialog({info.m_dCentreX, info.m_dCentreY, info.m_dZoom}, 1, map);
        state.dZoom = map.dZoom;
        state.dOriginX = map.dOriginX;
        state.dOriginY = map.dOriginY;
        state.strFormula = strFormula.toStdString();
        // Its parameters (a, h, k in "a*(x-h)^2+k") come with their first values.
        board::Parameters parameters;
        board::AddMissingParameters(
            parameters, board::ParameterNames(state.strFormula, board::kCurveVariables));
        if (board::CheckFormula(state.strFormula, parameters))
            state.Add(board::CurveObject{
                state.strFormula, board::Pen{state.crLine, state.nPenStyle, state.nPenWidth}});
        else
            strReason = calquor::ViewString(calquor::ViewText::FormulaError) +
                        board::FormulaFaultText(strFormula);
    } else {
        // The name is used as the bytes it was given: one that is not valid UTF-8 still opens.
        const QString strPath = QFile::decodeName(info.m_strFileName.c_str());
        doc::LessonState lesson;
        const doc::LoadResult result = doc::LoadLessonFileNative(info.m_strFileName, lesson);
        if (result.Ok())
            state = lesson;
        else
            strReason = doc::LoadErrorMessage(result, strPath);
    }
    if (!strReason.isEmpty()) {
        PrintLine(QStringLiteral("calquor: ") + strReason.simplified());
        return 2;
    }
    const QSize size = info.m_nExportWidth > 0 ? QSize(info.m_nExportWidth, info.m_nExportHeight)
                                               : QSize(board::kBoardWidth, board::kBoardHeight);
    // Written under exactly the bytes given; the name in a message is only for reading.
    const QString strOut = QFile::decodeName(info.m_strExportFile.c_str());
    switch (doc::SaveBoardPictureNative(state, size, info.m_strExportFile)) {
    case doc::FileStatus::Ok:
        return 0;
    case doc::FileStatus::NotRegular:
        PrintLine(QString::fromUtf8(calquor::doctext::kExportNotRegular).arg(strOut));
        return 2;
    default:
        PrintLine(QString::fromUtf8(calquor::doctext::kExportWriteFailed).arg(strOut));
        return 1;
    }
}
