// SPDX-License-Identifier: GPL-3.0-or-later
// The media control: a video area with the open / play / close commands of a media device. The
// area stays black until the first OPEN.
#pragma once

#include <QString>
#include <QWidget>

class Cmci : public QWidget {
    Q_OBJECT
public:
    explicit Cmci(QWidget* pParent = nullptr);
    ~Cmci() override;

    void SetFileName(const QString& strFileName);
    QString FileName() const { return m_strFileName; }
    // "OPEN" opens the file named, "PLAY" starts it, "CLOSE" stops it and closes the device
    // (case does not matter); other commands are ignored.
    void SetCommand(const QString& strCommand);
    bool IsOpen() const;
    bool IsPlaying() const;
    // Milliseconds played so far.
    qint64 Position() const;

signals:
    // The file could not be opened or played; the reason is one line of Chinese text.
    void Failed(const QString& strReason);

private:
    // The video area comes from the media module, loaded on the first OPEN; false (having
    // emitted Failed) when the module cannot be loaded.
    bool EnsurePane();

    class Impl;
    Impl* m_pImpl = nullptr;
    QString m_strFileName;
};
