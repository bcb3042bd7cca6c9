// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SingleInstance.h"

#include "resources/ShellTexts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <climits>
#include <unistd.h>

namespace {

constexpr int kStartWaitMs = 10000; // for a first program that has the lock but no socket yet
constexpr int kAnswerWaitMs = 10000;
constexpr qsizetype kMaxMessage = 1 << 20;
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

// Keeps letters, digits and a few signs; anything else of a display name becomes "_".
QString FileNamePart(const QString& str) {
    QString strOut;
    for (const QChar ch : str)
        strOut += (ch.isLetterOrNumber() && ch.unicode() < 128) || ch == QLatin1Char('-') ||
                          ch == QLatin1Char('.')
                      ? ch
                      : QLatin1Char('_');
    return strOut;
}

} // namespace

CSingleInstance::CSingleInstance() = default;

CSingleInstance::~CSingleInstance() {
    if (m_pServer) m_pServer->close();
}

QString CSingleInstance::DisplayKey() {
    const QString strPlatform = QGuiApplication::platformName();
    QString strDisplay;
    if (strPlatform == QLatin1String("xcb"))
        strDisplay = qEnvironmentVariable("DISPLAY");
    else if (strPlatform.startsWith(QLatin1String("wayland")))
        strDisplay = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    return FileNamePart(strDisplay.isEmpty() ? strPlatform : strPlatform + '-' + strDisplay);
}

QString CSingleInstance::BaseName() {
    QString strFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (strFolder.isEmpty()) strFolder = QDir::tempPath();
    return QDir(strFolder).filePath(QStringLiteral("calquor-") + DisplayKey());
}

QByteArray CSingleInstance::EncodeFiles(const QList<QByteArray>& files) {
    QByteArray message;
    for (const QByteArray& file : files) {
        if (file.isEmpty() || file.contains('\0')) continue;
        message += file;
        message += '\0';
    }
    message += '\0';
    return message;
}

bool CSingleInstance::DecodeFiles(const QByteArray& message, QList<QByteArray>& files) {
    // Complete when it ends in an empty entry: a NUL right after the start or after another NUL.
    if (!message.endsWith('\0') || !(message.size() == 1 || message.endsWith(QByteArray(2, '\0'))))
        return false;
    files = message.left(message.size() - 1).split('\0');
    files.removeLast(); // after the last NUL of the entries
    return true;
}

CSingleInstance::Role CSingleInstance::Claim(const QList<QByteArray>& files) {
    const QString strBase = BaseName();
    QDir().mkpath(QFileInfo(strBase).path());
    m_pLock = std::make_unique<QLockFile>(strBase + QStringLiteral(".lock"));
    // The lock of a program that ended without removing it is taken over at once (its process
    // is gone); a living one is never taken, however old.
    m_pLock->setStaleLockTime(0);
    const QString strName = strBase + QStringLiteral(".socket");
    QDeadlineTimer deadline(kStartWaitMs);
    for (;;) {
        if (m_pLock->tryLock(0)) return Listen(strName) ? Role::First : Role::Failed;
        if (m_pLock->error() != QLockFile::LockFailedError) {
            m_strError = Text(shelltext::kInstanceNoLock).arg(m_pLock->fileName());
            return Role::Failed;
        }
        m_bOtherRunning = true;
        if (HandOver(strName, files)) return Role::HandedOver;
        if (deadline.hasExpired()) {
            m_strError = Text(shelltext::kInstanceNoAnswer);
            return Role::Failed;
        }
        QThread::msleep(100);
    }
}

bool CSingleInstance::Listen(const QString& strName) {
    // A socket left by a program that ended without closing it.
    QLocalServer::removeServer(strName);
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(strName)) {
        m_strError = Text(shelltext::kInstanceNoSocket).arg(strName, m_pServer->errorString());
        return false;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
            connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
            auto pMessage = std::make_shared<QByteArray>();
            connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket, pMessage] {
                *pMessage += pSocket->readAll();
                QList<QByteArray> handed;
                if (pMessage->size() > kMaxMessage) {
                    pSocket->abort();
                    return;
                }
                if (!DecodeFiles(*pMessage, handed)) return;
                pMessage->clear();
                pSocket->write(kAnswer);
                pSocket->flush();
                pSocket->disconnectFromServer();
                emit FilesHanded(handed);
            });
        }
    });
    return true;
}

bool CSingleInstance::HandOver(const QString& strName, const QList<QByteArray>& files) {
    QLocalSocket socket;
    socket.connectToServer(strName);
    if (!socket.waitForConnected(1000)) return false;
    socket.write(EncodeFiles(files));
    if (!socket.waitForBytesWritten(kAnswerWaitMs)) return false;
    QByteArray answer;
    QDeadlineTimer deadline(kAnswerWaitMs);
    while (!answer.endsWith('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())))) break;
        answer += socket.readAll();
    }
    return answer == kAnswer;
}

QByteArray AbsoluteNativePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    char szFolder[PATH_MAX];
    if (!::getcwd(szFolder, sizeof szFolder)) return path;
    return QByteArray(szFolder) + '/' + path;
}
