// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a presentation or text document into a PDF once, with LibreOffice running headless in
// the background in a profile of its own, and keeps the PDF in the user's cache folder under the
// SHA-256 of the file's content: opening the same lesson again costs nothing. The file is first
// copied (and hashed as it is copied) and LibreOffice converts the copy, so the PDF kept under a
// hash is always made from exactly those bytes, whatever happens to the file meanwhile. A
// conversion that runs past its time limit is stopped with everything LibreOffice started.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QProcess;
class QTemporaryDir;
class QTimer;

class CDocConverter : public QObject {
    Q_OBJECT
public:
    enum class Failure { NoOffice, Unreadable, TooLarge, StartFailed, Timeout, ConversionFailed };

    explicit CDocConverter(QObject* pParent = nullptr);
    ~CDocConverter() override;

    // Starts the work; Finished or Failed follows later, never from inside this call. A
    // conversion still running is stopped first. Only a regular file of at most
    // platform::kMaxDocumentBytes is read.
    void Start(const QString& strPath);
    // Stops the work; neither signal follows. The copy stops before this returns.
    void Cancel();
    bool IsRunning() const { return m_bRunning; }
    // Seconds since Start.
    int ElapsedSeconds() const;

    // LibreOffice's program, or empty when it is not installed (looked up on PATH each time).
    static QString OfficeProgram();
    // Where converted files are kept.
    static QString CacheDir();
    // Copies being read now, in all converters of the program (the tests look).
    static int CopiesRunning();

signals:
    void Finished(const QString& strPdfPath);
    void Failed(CDocConverter::Failure failure);
    // Once a second while LibreOffice works.
    void Progress(int nSeconds);

private:
    struct Copy;
    void OnCopied(quint64 nSerial, const QString& strHash, int nFailure);
    void StopCopy();
    void StartOffice();
    void OnOfficeFinished();
    void StopProcess();
    void Fail(Failure failure);

    quint64 m_nSerial = 0;
    bool m_bRunning = false;
    QString m_strPath;
    QString m_strCopy; // the copy LibreOffice converts
    QString m_strCachedPdf;
    Copy* m_pCopy = nullptr;
    QProcess* m_pProcess = nullptr;
    QTemporaryDir* m_pWorkDir = nullptr;
    QTimer* m_pLimitTimer = nullptr;
    QTimer* m_pTickTimer = nullptr;
    QElapsedTimer m_elapsed;
};
