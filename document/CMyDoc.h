// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson document: the file the board belongs to, whether the board changed since it was
// saved or opened, and the commands of the "文件" menu (new, open, save, save as, save as
// picture, print, preview, print setup, the recent files) and of inserting a picture. The board's
// state comes from the view in one piece (SaveState, SaveSettings), never member by member.
#pragma once

#include "document/LessonState.h"
#include "platform/CommandTable.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVEKView;
class CPictureInserter;
class IPrinter;
class QMainWindow;
class QPagedPaintDevice;

class CMyDoc : public QObject {
    Q_OBJECT
public:
    // Watches the frame for closing and for dropped files; keeps the frame's title.
    CMyDoc(QMainWindow* pFrame, CVEKView* pView);
    ~CMyDoc() override;

    // Called with each file opened or saved, for the recent-file list.
    void SetRecentFileHandler(std::function<void(const QString&)> fnAddToRecent);
    // The teaching windows' notes belong to the lesson: read when it is saved, handed back when
    // a lesson is opened or a new one begins.
    void SetNotesHandlers(std::function<std::vector<std::string>()> fnGetNotes,
                          std::function<void(const std::vector<std::string>&)> fnSetNotes);

    bool OnCmdMsg(int nId);
    bool HasCommandHandler(int nId) const;
    // The document's commands, each with what carries it out.
    static std::span<const platform::CommandEntry<CMyDoc>> Commands();

    // The commands, as the menu runs them.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnFileSaveImage();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnInsertObject();

    // Opens a lesson after asking to save a changed one. A refused file shows its message and
    // leaves the board as it was. False when nothing was opened.
    bool OpenDocumentFile(const QString& strPath);
    // Writes the board to the path; on success the path becomes the document's.
    bool DoSave(const QString& strPath);
    // Asks whether to save a changed board: true when it may be closed (saved or discarded).
    bool SaveModified();
    bool IsModified() const;

    const QString& PathName() const { return m_strPathName; }
    // The name shown in the title and the prompts: the file's name, or "无标题".
    QString Title() const;
    // The document's printer, from the media module (loaded the first time); nullptr, having said
    // why, when the module is missing.
    IPrinter* Printer();
    // Prints the board with its caption on one page of the printer (a PDF file too).
    bool PrintTo(QPagedPaintDevice& printer);
    QStringList Caption() const;
    CPictureInserter* PictureInserter() const { return m_pInserter.get(); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void SetPathName(const QString& strPath);
    void UpdateFrameTitle();
    void RememberSavedState();

    QMainWindow* m_pFrame;
    CVEKView* m_pView;
    QString m_strPathName;
    calquor::document::LessonState m_stateSaved;
    // A field edited since the last save or open: saving reads the fields, so the lesson changed
    // even while the board's state did not.
    bool m_bFieldEdited = false;
    std::unique_ptr<IPrinter> m_pPrinter;
    std::unique_ptr<CPictureInserter> m_pInserter;
    std::function<void(const QString&)> m_fnAddToRecent;
    std::function<std::vector<std::string>()> m_fnGetNotes;
    std::function<void(const std::vector<std::string>&)> m_fnSetNotes;
};
