// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/SingleInstance.h"

#include "resources/ShellTexts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    if (m_fdServer < 0) return;
    ::close(m_fdServer);
    // The socket goes with the program (the lock file is removed by its own object).
    ::unlink(m_strSocketPath.constData());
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
    // The user's runtime folder; one named but missing is made, for the user alone.
    QString strFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!strFolder.isEmpty() && !QFileInfo::exists(strFolder) && QDir().mkpath(strFolder))
        QFile::setPermissions(strFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
    if (strFolder.isEmpty() || !QFileInfo(strFolder).isDir())
        strFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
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

namespace {

// The socket's address; false when the path does not fit.
bool AddressOf(const QByteArray& path, sockaddr_un& addr) {
    addr = sockaddr_un{};
    addr.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Waits until the descriptor can be read or written; false on time-out.
bool WaitFor(int fd, short nEvents, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd pfd{fd, nEvents, 0};
        const int nWait = int(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
        const int n = ::poll(&pfd, 1, nWait);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

} // namespace

bool CSingleInstance::Listen(const QString& strName) {
    const QByteArray path = QFile::encodeName(strName);
    sockaddr_un addr{};
    if (!AddressOf(path, addr)) {
        m_strError =
            Text(shelltext::kInstanceNoSocket).arg(strName, QStringLiteral("ENAMETOOLONG"));
        return false;
    }
    // A socket left by a program that ended without removing it.
    ::unlink(path.constData());
    m_fdServer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Made for the user alone, whatever the umask.
    const mode_t nOldMask = ::umask(077);
    const bool bBound =
        m_fdServer >= 0 && ::bind(m_fdServer, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(nOldMask);
    if (!bBound || ::listen(m_fdServer, 8) != 0) {
        m_strError = Text(shelltext::kInstanceNoSocket)
                         .arg(strName, QString::fromLocal8Bit(std::strerror(errno)));
        if (m_fdServer >= 0) ::close(m_fdServer);
        m_fdServer = -1;
        return false;
    }
    m_strSocketPath = path;
    auto* pNotifier = new QSocketNotifier(m_fdServer, QSocketNotifier::Read, this);
    connect(pNotifier, &QSocketNotifier::activated, this, [this] {
        for (;;) {
            const int fd = ::accept4(m_fdServer, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            // Only the user's own programs are heard.
            ucred cred{};
            socklen_t nLength = sizeof cred;
            if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &nLength) != 0 ||
                cred.uid != ::getuid()) {
                ::close(fd);
                continue;
            }
            Serve(fd);
        }
    });
    return true;
}

void CSingleInstance::Serve(int fd) {
    auto* pNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto pMessage = std::make_shared<QByteArray>();
    auto finish = [pNotifier, fd] {
        pNotifier->setEnabled(false);
        pNotifier->deleteLater();
        ::close(fd);
    };
    connect(pNotifier, &QSocketNotifier::activated, this, [this, fd, pMessage, finish] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0 || pMessage->size() + n > kMaxMessage) {
                finish(); // ended before the message was whole, or far too long
                return;
            }
            pMessage->append(buffer, qsizetype(n));
            QList<QByteArray> handed;
            if (!DecodeFiles(*pMessage, handed)) continue;
            (void)!::write(fd, kAnswer.constData(), std::size_t(kAnswer.size()));
            finish();
            emit FilesHanded(handed);
            return;
        }
    });
}

bool CSingleInstance::HandOver(const QString& strName, const QList<QByteArray>& files) {
    sockaddr_un addr{};
    if (!AddressOf(QFile::encodeName(strName), addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto closer = qScopeGuard([fd] { ::close(fd); });
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    QDeadlineTimer deadline(kAnswerWaitMs);
    const QByteArray message = EncodeFiles(files);
    qsizetype nDone = 0;
    while (nDone < message.size()) {
        if (!WaitFor(fd, POLLOUT, deadline)) return false;
        const ssize_t n = ::send(fd, message.constData() + nDone,
                                 std::size_t(message.size() - nDone), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        nDone += qsizetype(n);
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < kAnswer.size()) {
        if (!WaitFor(fd, POLLIN, deadline)) return false;
        char buffer[16];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, qsizetype(n));
    }
    return answer == kAnswer;
}

QByteArray AbsoluteNativePath(const QByteArray& path) {
    if (path.startsWith('/')) return path;
    char szFolder[PATH_MAX];
    if (!::getcwd(szFolder, sizeof szFolder)) return path;
    return QByteArray(szFolder) + '/' + path;
}
