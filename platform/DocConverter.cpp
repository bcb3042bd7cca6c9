// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DocConverter.h"

#include "platform/LocalFiles.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Converted files kept; the oldest go first beyond this.
constexpr int kCacheKeep = 64;

std::atomic<int> g_nCopiesRunning{0};

} // namespace

// The copy made in a thread of its own (a large presentation must not hold up the windows). It
// reads only a regular file, stops at the size limit, and stops within one block when cancelled.
struct CDocConverter::Copy {
    QThread* pThread = nullptr;
    std::atomic<bool> bCancel{false};
};

namespace {

constexpr int kNoFailure = -1;

// Copies strFrom to strTo, hashing what it writes; returns the hash or a failure.
int CopyAndHash(const QString& strFrom, const QString& strTo, const std::atomic<bool>& bCancel,
                QString* pstrHash) {
    QFile in;
    switch (platform::OpenRegularFile(strFrom, platform::kMaxDocumentBytes, in)) {
    case platform::OpenResult::Ok:
        break;
    case platform::OpenResult::TooLarge:
        return int(CDocConverter::Failure::TooLarge);
    default:
        return int(CDocConverter::Failure::Unreadable);
    }
    QFile out(strTo);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return int(CDocConverter::Failure::StartFailed);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(256 * 1024, Qt::Uninitialized);
    qint64 nTotal = 0;
    for (;;) {
        if (bCancel.load()) return int(CDocConverter::Failure::Unreadable);
        const qint64 nRead = in.read(block.data(), block.size());
        if (nRead < 0) return int(CDocConverter::Failure::Unreadable);
        if (nRead == 0) break;
        nTotal += nRead;
        // The file may have grown since it was opened.
        if (nTotal > platform::kMaxDocumentBytes) return int(CDocConverter::Failure::TooLarge);
        hash.addData(QByteArrayView(block.constData(), nRead));
        if (out.write(block.constData(), nRead) != nRead)
            return int(CDocConverter::Failure::StartFailed);
    }
    if (!out.flush()) return int(CDocConverter::Failure::StartFailed);
    *pstrHash = QString::fromLatin1(hash.result().toHex());
    return kNoFailure;
}

void PruneCache(const QString& strDir) {
    QDir dir(strDir);
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    for (int i = kCacheKeep; i < files.size(); ++i)
        QFile::remove(files[i].absoluteFilePath());
}

} // namespace

CDocConverter::CDocConverter(QObject* pParent) : QObject(pParent) {
    m_pLimitTimer = new QTimer(this);
    m_pLimitTimer->setSingleShot(true);
    connect(m_pLimitTimer, &QTimer::timeout, this, [this] {
        StopProcess();
        Fail(Failure::Timeout);
    });
    m_pTickTimer = new QTimer(this);
    m_pTickTimer->setInterval(1000);
    connect(m_pTickTimer, &QTimer::timeout, this, [this] { emit Progress(ElapsedSeconds()); });
}

CDocConverter::~CDocConverter() {
    StopCopy();
    StopProcess();
}

int CDocConverter::CopiesRunning() {
    return g_nCopiesRunning.load();
}

QString CDocConverter::OfficeProgram() {
    for (const char* pName : {"soffice", "libreoffice"}) {
        const QString strPath = QStandardPaths::findExecutable(QString::fromLatin1(pName));
        if (!strPath.isEmpty()) return strPath;
    }
    return QString();
}

QString CDocConverter::CacheDir() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/slides");
}

int CDocConverter::ElapsedSeconds() const {
    return m_elapsed.isValid() ? int(m_elapsed.elapsed() / 1000) : 0;
}

void CDocConverter::Start(const QString& strPath) {
    Cancel();
    m_strPath = QFileInfo(strPath).absoluteFilePath();
    m_bRunning = true;
    m_elapsed.start();
    const quint64 nSerial = ++m_nSerial;
    m_pTickTimer->start();
    // The work folder sits in the cache folder so the finished file moves into place in one
    // rename; the copy, LibreOffice's profile and its output go there.
    QDir().mkpath(CacheDir());
    m_pWorkDir = new QTemporaryDir(CacheDir() + QStringLiteral("/work-XXXXXX"));
    if (!m_pWorkDir->isValid()) {
        QMetaObject::invokeMethod(
            this, [this, nSerial] { OnCopied(nSerial, QString(), int(Failure::StartFailed)); },
            Qt::QueuedConnection);
        return;
    }
    // The copy keeps the extension, by which LibreOffice also knows the kind of document.
    const QString strSuffix = QFileInfo(m_strPath).suffix();
    m_strCopy =
        m_pWorkDir->filePath(QStringLiteral("lesson") +
                             (strSuffix.isEmpty() ? QString() : QLatin1Char('.') + strSuffix));
    m_pCopy = new Copy;
    Copy* pCopy = m_pCopy;
    QPointer<CDocConverter> pGuard(this);
    const QString strFrom = m_strPath, strTo = m_strCopy;
    ++g_nCopiesRunning;
    pCopy->pThread = QThread::create([pCopy, pGuard, nSerial, strFrom, strTo] {
        QString strHash;
        const int nFailure = CopyAndHash(strFrom, strTo, pCopy->bCancel, &strHash);
        --g_nCopiesRunning;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pGuard, nSerial, strHash, nFailure] {
                if (pGuard) pGuard->OnCopied(nSerial, strHash, nFailure);
            },
            Qt::QueuedConnection);
    });
    pCopy->pThread->start(QThread::LowPriority);
}

void CDocConverter::StopCopy() {
    if (!m_pCopy) return;
    m_pCopy->bCancel = true;
    m_pCopy->pThread->wait();
    delete m_pCopy->pThread;
    delete m_pCopy;
    m_pCopy = nullptr;
}

void CDocConverter::Cancel() {
    ++m_nSerial;
    m_bRunning = false;
    StopCopy();
    StopProcess();
}

void CDocConverter::Fail(Failure failure) {
    if (!m_bRunning) return;
    m_bRunning = false;
    StopProcess();
    emit Failed(failure);
}

void CDocConverter::OnCopied(quint64 nSerial, const QString& strHash, int nFailure) {
    if (nSerial != m_nSerial || !m_bRunning) return;
    StopCopy();
    if (nFailure != kNoFailure) {
        Fail(Failure(nFailure));
        return;
    }
    m_strCachedPdf = CacheDir() + QLatin1Char('/') + strHash + QStringLiteral(".pdf");
    if (QFileInfo(m_strCachedPdf).size() > 0) {
        m_bRunning = false;
        StopProcess();
        emit Finished(m_strCachedPdf);
        return;
    }
    StartOffice();
}

void CDocConverter::StartOffice() {
    const QString strOffice = OfficeProgram();
    if (strOffice.isEmpty()) {
        Fail(Failure::NoOffice);
        return;
    }
    // LibreOffice's profile is in the work folder, so a running office of the user's is neither
    // disturbed nor reused.
    const QString strOut = m_pWorkDir->filePath(QStringLiteral("out"));
    QDir().mkpath(strOut);
    const QString strProfile =
        QUrl::fromLocalFile(m_pWorkDir->filePath(QStringLiteral("profile"))).toString();

    m_pProcess = new QProcess(this);
    m_pProcess->setProgram(strOffice);
    // The copy goes last as an absolute path, so no file name is ever read as an option.
    m_pProcess->setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--nolockcheck"),
                              QStringLiteral("-env:UserInstallation=") + strProfile,
                              QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                              QStringLiteral("--outdir"), strOut, m_strCopy});
    m_pProcess->setProcessChannelMode(QProcess::MergedChannels);
    m_pProcess->setStandardOutputFile(QProcess::nullDevice());
    // Its own process group: stopping it stops the office process it starts, too.
    m_pProcess->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(m_pProcess, &QProcess::finished, this, &CDocConverter::OnOfficeFinished);
    connect(m_pProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) Fail(Failure::StartFailed);
    });
    m_pProcess->start();
    m_pLimitTimer->start(std::max(1, platform::GetOptions().nConversionLimitMs));
    m_pTickTimer->start();
}

void CDocConverter::OnOfficeFinished() {
    if (!m_bRunning || !m_pProcess) return;
    const bool bExitOk =
        m_pProcess->exitStatus() == QProcess::NormalExit && m_pProcess->exitCode() == 0;
    QString strMade;
    if (bExitOk && m_pWorkDir) {
        const QFileInfoList made = QDir(m_pWorkDir->filePath(QStringLiteral("out")))
                                       .entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        if (made.size() == 1) strMade = made.first().absoluteFilePath();
    }
    bool bOk = false;
    if (!strMade.isEmpty()) {
        QFile pdf(strMade);
        bOk = pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-";
        pdf.close();
        if (bOk) {
            QFile::remove(m_strCachedPdf);
            bOk = QFile::rename(strMade, m_strCachedPdf);
        }
    }
    if (!bOk) {
        Fail(Failure::ConversionFailed);
        return;
    }
    m_bRunning = false;
    StopProcess();
    PruneCache(CacheDir());
    emit Finished(m_strCachedPdf);
}

void CDocConverter::StopProcess() {
    m_pLimitTimer->stop();
    m_pTickTimer->stop();
    if (m_pProcess) {
        QProcess* pProcess = m_pProcess;
        m_pProcess = nullptr;
        pProcess->disconnect(this);
        if (pProcess->state() != QProcess::NotRunning) {
            const qint64 nPid = pProcess->processId();
            if (nPid > 0) ::kill(-pid_t(nPid), SIGKILL);
            pProcess->kill();
            pProcess->waitForFinished(3000);
        }
        pProcess->deleteLater();
    }
    delete m_pWorkDir;
    m_pWorkDir = nullptr;
}
