// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/BoardExport.h"

#include "board/CVEKView.h"
#include "board/appearance.h"
#include "document/BoardOutput.h"
#include "document/VekFile.h"
#include "platform/Platform.h"
#include "resources/DocTexts.h"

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
    // Numbers on the board are written with a decimal point, as in the window.
    std::setlocale(LC_NUMERIC, "C");
    // The curve is drawn at once, with no growing and no sound; a message becomes the reason.
    platform::GetOptions().bNoWait = true;
    platform::GetOptions().bNoSound = true;
    QStringList messages;
    platform::SetMessageBoxHandler(
        [&messages](QWidget*, const QString& strText, const QString&, unsigned) {
            messages << strText;
            return platform::IDOK;
        });

    CVEKView view;
    view.OnInitialUpdate();
    if (info.m_bHasFormula) {
        calquor::board::BoardState state = view.State();
        state.strFormula = info.m_strFormula;
        calquor::board::Mapping map = state.GetMapping();
        calquor::board::ApplyAxesDialog({info.m_dCentreX, info.m_dCentreY, info.m_dZoom}, 1, map);
        state.dZoom = map.dZoom;
        state.dOriginX = map.dOriginX;
        state.dOriginY = map.dOriginY;
        view.SetState(state);
        view.OnDrawFunction();
    } else {
        // The name is used as the bytes it was given: one that is not valid UTF-8 still opens.
        const QString strPath = QFile::decodeName(info.m_strFileName.c_str());
        calquor::document::LessonState state;
        const calquor::document::LoadResult result =
            calquor::document::LoadLessonFileNative(info.m_strFileName, state);
        if (!result.Ok())
            messages << calquor::document::LoadErrorMessage(result, strPath);
        else
            view.RestoreState(state);
    }
    platform::SetMessageBoxHandler(nullptr);
    if (!messages.isEmpty()) {
        PrintLine(QStringLiteral("calquor: ") + messages.constFirst().simplified());
        return 2;
    }
    // Written under exactly the bytes given; the name in a message is only for reading.
    const QString strOut = QFile::decodeName(info.m_strExportFile.c_str());
    switch (calquor::document::SaveBoardPngNative(view.BoardImage(), info.m_strExportFile)) {
    case calquor::document::FileStatus::Ok:
        return 0;
    case calquor::document::FileStatus::NotRegular:
        PrintLine(QString::fromUtf8(calquor::doctext::kExportNotRegular).arg(strOut));
        return 2;
    default:
        PrintLine(QString::fromUtf8(calquor::doctext::kExportWriteFailed).arg(strOut));
        return 1;
    }
}
