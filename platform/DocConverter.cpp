// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DocConverter.h"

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
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Converted files kept; the oldest go first beyond this.
constexpr int kCacheKeep = 64;

// Hashes in a thread of its own: a large presentation must not hold up the windows.
void HashInBackground(const QString& strPath, QObject* pReceiver,
                      std::function<void(const QString&)> onDone) {
    QPointer<QObject> pGuard(pReceiver);
    QThread* pThread = QThread::create([strPath, pGuard, onDone] {
        QString strHash;
        QFile file(strPath);
        if (file.open(QIODevice::ReadOnly)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (hash.addData(&file)) strHash = QString::fromLatin1(hash.result().toHex());
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [pGuard, onDone, strHash] {
                if (pGuard) onDone(strHash);
            },
            Qt::QueuedConnection);
    });
    QObject::connect(pThread, &QThread::finished, pThread, &QObject::deleteLater);
    pThread->start(QThread::LowPriority);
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
    StopProcess();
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
    HashInBackground(m_strPath, this,
                     [this, nSerial](const QString& strHash) { OnHashed(nSerial, strHash); });
}

void CDocConverter::Cancel() {
    ++m_nSerial;
    m_bRunning = false;
    StopProcess();
}

void CDocConverter::Fail(Failure failure) {
    if (!m_bRunning) return;
    m_bRunning = false;
    StopProcess();
    emit Failed(failure);
}

void CDocConverter::OnHashed(quint64 nSerial, const QString& strHash) {
    if (nSerial != m_nSerial || !m_bRunning) return;
    if (strHash.isEmpty()) {
        Fail(Failure::Unreadable);
        return;
    }
    QDir().mkpath(CacheDir());
    m_strCachedPdf = CacheDir() + QLatin1Char('/') + strHash + QStringLiteral(".pdf");
    if (QFileInfo(m_strCachedPdf).size() > 0) {
        m_bRunning = false;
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
    // The work folder sits in the cache folder so the finished file moves into place in one
    // rename; LibreOffice's profile goes there too, so a running office of the user's is
    // neither disturbed nor reused.
    m_pWorkDir = new QTemporaryDir(CacheDir() + QStringLiteral("/work-XXXXXX"));
    if (!m_pWorkDir->isValid()) {
        Fail(Failure::StartFailed);
        return;
    }
    const QString strOut = m_pWorkDir->filePath(QStringLiteral("out"));
    QDir().mkpath(strOut);
    const QString strProfile =
        QUrl::fromLocalFile(m_pWorkDir->filePath(QStringLiteral("profile"))).toString();

    m_pProcess = new QProcess(this);
    m_pProcess->setProgram(strOffice);
    // The document goes last as an absolute path, so no file name is ever read as an option.
    m_pProcess->setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"),
                              QStringLiteral("--nolockcheck"),
                              QStringLiteral("-env:UserInstallation=") + strProfile,
                              QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                              QStringLiteral("--outdir"), strOut, m_strPath});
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
