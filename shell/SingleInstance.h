// SPDX-License-Identifier: GPL-3.0-or-later
// One Calquor per user and display. The first program of a display holds a lock file and listens
// on a Unix socket in the user's runtime folder, both named after the display (the socket is read
// with Qt's own notifier, so the program loads no network library); a later start
// hands the files it was given to that program and ends, so a second, unlocked window cannot be
// opened beside a locked one. The export, help and version need no window and stay on their own.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    CSingleInstance();
    ~CSingleInstance() override;

    enum class Role {
        First,      // this process is the program of its display now
        HandedOver, // another one has the files; this process should end
        Failed,     // neither: the reason is in ErrorText()
    };

    // The display this process shows on: the platform's name and its display, as a file name.
    static QString DisplayKey();
    // The lock file and the socket, without their extensions: in the user's runtime folder.
    static QString BaseName();

    // Becomes the program of this display, or hands the files (absolute paths as the system's
    // bytes) to the one that already is. Waits a few seconds for one that is still starting.
    Role Claim(const QList<QByteArray>& files);
    // True when Claim failed although another program holds this display.
    bool OtherIsRunning() const { return m_bOtherRunning; }
    QString ErrorText() const { return m_strError; }

    // The message a later start sends: every file ended by a NUL byte, then an empty one.
    static QByteArray EncodeFiles(const QList<QByteArray>& files);
    // The files of a complete message; false while more bytes are to come.
    static bool DecodeFiles(const QByteArray& message, QList<QByteArray>& files);

signals:
    // A later start handed these files over (possibly none: it only wants the window shown).
    void FilesHanded(const QList<QByteArray>& files);

private:
    bool Listen(const QString& strName);
    bool HandOver(const QString& strName, const QList<QByteArray>& files);
    // Reads one later start's message from its connection and answers it.
    void Serve(int fd);

    std::unique_ptr<QLockFile> m_pLock;
    int m_fdServer = -1;
    QByteArray m_strSocketPath;
    bool m_bOtherRunning = false;
    QString m_strError;
};

// A command-line file as an absolute path in the system's bytes.
QByteArray AbsoluteNativePath(const QByteArray& path);
