// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/CMyDoc.h"

#include "board/CVEKView.h"
#include "document/BoardOutput.h"
#include "document/CPictureInserter.h"
#include "document/VekFile.h"
#include "platform/FileDialog.h"
#include "platform/MediaLoader.h"
#include "platform/Platform.h"
#include "resources/DocTexts.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QStatusBar>

namespace doc = calquor::document;
namespace doctext = calquor::doctext;

namespace {

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

QString LessonFilter() {
    return Text(doctext::kFilter) + QStringLiteral(";;") + Text(doctext::kAllFiles);
}

// The dropped files that are local files; the first one is opened.
QString FirstDroppedFile(const QMimeData* pData) {
    if (!pData || !pData->hasUrls()) return QString();
    for (const QUrl& url : pData->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return QString();
}

} // namespace

CMyDoc::CMyDoc(QMainWindow* pFrame, CVEKView* pView) : m_pFrame(pFrame), m_pView(pView) {
    m_pInserter = std::make_unique<CPictureInserter>(m_pView, [this](const QString& strText) {
        if (!m_pFrame->statusBar()) return;
        if (strText.isEmpty())
            m_pFrame->statusBar()->clearMessage();
        else
            m_pFrame->statusBar()->showMessage(strText);
    });
    connect(m_pView, &CVEKView::LessonFieldEdited, this, [this] { m_bFieldEdited = true; });
    m_pFrame->setAcceptDrops(true);
    m_pFrame->installEventFilter(this);
    RememberSavedState();
    UpdateFrameTitle();
}

CMyDoc::~CMyDoc() {
    m_pFrame->removeEventFilter(this);
}

void CMyDoc::SetRecentFileHandler(std::function<void(const QString&)> fnAddToRecent) {
    m_fnAddToRecent = std::move(fnAddToRecent);
}

std::span<const platform::CommandEntry<CMyDoc>> CMyDoc::Commands() {
    static constexpr platform::CommandEntry<CMyDoc> kCommands[] = {
        {ID_FILE_NEW, [](CMyDoc& doc) { doc.OnFileNew(); }},
        {ID_FILE_OPEN, [](CMyDoc& doc) { doc.OnFileOpen(); }},
        {ID_FILE_SAVE, [](CMyDoc& doc) { doc.OnFileSave(); }},
        {ID_FILE_SAVE_AS, [](CMyDoc& doc) { doc.OnFileSaveAs(); }},
        {ID_FILE_SAVE_IMAGE, [](CMyDoc& doc) { doc.OnFileSaveImage(); }},
        {ID_FILE_PRINT, [](CMyDoc& doc) { doc.OnFilePrint(); }},
        {ID_FILE_PRINT_PREVIEW, [](CMyDoc& doc) { doc.OnFilePrintPreview(); }},
        {ID_FILE_PRINT_SETUP, [](CMyDoc& doc) { doc.OnFilePrintSetup(); }},
        {ID_OLE_INSERT_NEW, [](CMyDoc& doc) { doc.OnInsertObject(); }},
    };
    return kCommands;
}

bool CMyDoc::HasCommandHandler(int nId) const {
    return platform::HasCommand(Commands(), nId);
}

bool CMyDoc::OnCmdMsg(int nId) {
    return platform::RunCommand(*this, Commands(), nId);
}

// ---- the document's file and state -------------------------------------------------------

QString CMyDoc::Title() const {
    return m_strPathName.isEmpty() ? LoadString(AFX_IDS_UNTITLED)
                                   : QFileInfo(m_strPathName).fileName();
}

void CMyDoc::UpdateFrameTitle() {
    m_pFrame->setWindowTitle(Title() + QStringLiteral(" - ") + LoadString(AFX_IDS_APP_TITLE));
}

void CMyDoc::SetPathName(const QString& strPath) {
    m_strPathName = strPath.isEmpty() ? QString() : QFileInfo(strPath).absoluteFilePath();
    if (!m_strPathName.isEmpty() && m_fnAddToRecent) m_fnAddToRecent(m_strPathName);
    UpdateFrameTitle();
}

void CMyDoc::RememberSavedState() {
    // The board's state: its objects are shared, so keeping it costs no copy of them.
    m_stateSaved = m_pView->SaveSettings();
    m_bFieldEdited = false;
}

bool CMyDoc::IsModified() const {
    return m_bFieldEdited || !(m_pView->SaveSettings() == m_stateSaved);
}

bool CMyDoc::SaveModified() {
    if (!IsModified()) return true;
    const int nAnswer =
        platform::MessageBox(m_pFrame, Text(doctext::kAskToSave).arg(Title()), QString(),
                             platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION);
    if (nAnswer == platform::IDYES) return OnFileSave();
    return nAnswer == platform::IDNO;
}

// ---- new, open, save ---------------------------------------------------------------------

void CMyDoc::SetNotesHandlers(std::function<std::vector<std::string>()> fnGetNotes,
                              std::function<void(const std::vector<std::string>&)> fnSetNotes) {
    m_fnGetNotes = std::move(fnGetNotes);
    m_fnSetNotes = std::move(fnSetNotes);
}

void CMyDoc::OnFileNew() {
    if (!SaveModified()) return;
    m_pInserter->Cancel();
    m_pView->RestoreState(doc::LessonState{});
    if (m_fnSetNotes) m_fnSetNotes({});
    SetPathName(QString());
    RememberSavedState();
}

void CMyDoc::OnFileOpen() {
    const QString strPath = platform::GetFileName(m_pFrame, platform::FileDialogKind::Open,
                                                  Text(doctext::kOpenCaption), LessonFilter());
    if (!strPath.isEmpty()) OpenDocumentFile(strPath);
}

bool CMyDoc::OpenDocumentFile(const QString& strPath) {
    // The file is read and checked completely before anything is asked or changed.
    doc::LessonState state;
    const doc::LoadResult result = doc::LoadLessonFile(strPath, state);
    if (!result.Ok()) {
        platform::MessageBox(m_pFrame, doc::LoadErrorMessage(result, strPath), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    if (!SaveModified()) return false;
    m_pInserter->Cancel();
    m_pView->RestoreState(state);
    if (m_fnSetNotes) m_fnSetNotes(state.teachNotes);
    SetPathName(strPath);
    RememberSavedState();
    return true;
}

bool CMyDoc::DoSave(const QString& strPath) {
    // What is typed in the fields belongs to the lesson too; a zoom of 0 is refused there.
    if (!m_pView->ReadFields()) return false;
    doc::LessonState state = m_pView->SaveState();
    if (m_fnGetNotes) state.teachNotes = m_fnGetNotes();
    const doc::FileStatus status = doc::SaveLessonFile(strPath, state);
    if (status != doc::FileStatus::Ok) {
        platform::MessageBox(m_pFrame, doc::SaveErrorMessage(status, strPath), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    SetPathName(strPath);
    RememberSavedState();
    return true;
}

bool CMyDoc::OnFileSave() {
    if (m_strPathName.isEmpty()) return OnFileSaveAs();
    return DoSave(m_strPathName);
}

bool CMyDoc::OnFileSaveAs() {
    const QString strPath =
        platform::GetFileName(m_pFrame, platform::FileDialogKind::Save,
                              Text(doctext::kSaveAsCaption), LessonFilter(), QStringLiteral("vek"));
    if (strPath.isEmpty()) return false;
    return DoSave(strPath);
}

void CMyDoc::OnFileSaveImage() {
    const QString strPath = platform::GetFileName(
        m_pFrame, platform::FileDialogKind::Save, Text(doctext::kSaveImageCaption),
        Text(doctext::kBoardPictureFilter), QStringLiteral("png"));
    if (strPath.isEmpty()) return;
    // The board painted from its objects at the screen's size (PNG), or as a drawing (SVG).
    const doc::FileStatus status =
        doc::SaveBoardPicture(m_pView->State(), doc::ScreenPictureSize(m_pView), strPath);
    if (status != doc::FileStatus::Ok) {
        const char* pszText = status == doc::FileStatus::NotRegular ? doctext::kNotRegularTarget
                                                                    : doctext::kCannotSaveImage;
        platform::MessageBox(m_pFrame, Text(pszText).arg(QFileInfo(strPath).fileName()), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}

// ---- printing ----------------------------------------------------------------------------

IPrinter* CMyDoc::Printer() {
    if (m_pPrinter) return m_pPrinter.get();
    if (IMediaModule* pModule = platform::LoadMediaModuleNow()) {
        m_pPrinter.reset(pModule->CreatePrinter());
    } else {
        platform::MessageBox(m_pFrame, Text(doctext::kNoPrinting), QString(),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    return m_pPrinter.get();
}

QStringList CMyDoc::Caption() const {
    const doc::LessonState settings = m_pView->SaveSettings();
    return doc::PrintCaption(QString::fromStdString(settings.strFormula),
                             QString::fromStdString(settings.strSavedFunc), QDate::currentDate());
}

bool CMyDoc::PrintTo(QPagedPaintDevice& printer) {
    m_pView->ReadFields();
    // The page is painted from the board's objects: lines and text, sharp at the printer's
    // resolution and kept as paths in a PDF.
    return doc::PrintBoard(printer, m_pView->State(), Caption());
}

void CMyDoc::OnFilePrint() {
    if (IPrinter* pPrinter = Printer())
        pPrinter->Print(m_pFrame, Title(),
                        [this](QPagedPaintDevice& device) { return PrintTo(device); });
}

void CMyDoc::OnFilePrintPreview() {
    if (IPrinter* pPrinter = Printer())
        pPrinter->Preview(m_pFrame, Title(),
                          [this](QPagedPaintDevice& device) { return PrintTo(device); });
}

void CMyDoc::OnFilePrintSetup() {
    if (IPrinter* pPrinter = Printer()) pPrinter->PageSetup(m_pFrame);
}

// ---- inserting a picture -----------------------------------------------------------------

void CMyDoc::OnInsertObject() {
    const QString strPath =
        platform::GetFileName(m_pFrame, platform::FileDialogKind::Open,
                              Text(doctext::kInsertCaption), Text(doctext::kPictureFilter));
    if (!strPath.isEmpty()) m_pInserter->BeginInsert(strPath);
}

// ---- the frame: closing and dropped files ------------------------------------------------

bool CMyDoc::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched != m_pFrame) return QObject::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::Close:
        if (!SaveModified()) {
            pEvent->ignore();
            return true;
        }
        break;
    case QEvent::DragEnter: {
        auto* pDrag = static_cast<QDragEnterEvent*>(pEvent);
        if (!FirstDroppedFile(pDrag->mimeData()).isEmpty()) {
            pDrag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        const QString strPath = FirstDroppedFile(pDrop->mimeData());
        if (strPath.isEmpty()) break;
        pDrop->acceptProposedAction();
        // Opened after the drop has ended, so the prompts and messages are not inside it.
        QMetaObject::invokeMethod(
            this, [this, strPath] { OpenDocumentFile(strPath); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}
