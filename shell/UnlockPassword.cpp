// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/UnlockPassword.h"

#include "resources/ShellTexts.h"
#include "shell/UnlockThrottle.h"

#include <QByteArray>
#include <QSettings>
#include <chrono>
#include <sodium.h>

namespace calquor {

namespace {

// The default password's hash; the password itself is told to the teacher in the README only.
constexpr const char* kDefaultHash = "$argon2id$v=19$m=65536,t=2,p=1$rVfjT9qaLffjaQZ5fca6bg$X//"
                                     "9ZkDot4IseRVbhHiEhkcuWYOrLr6Wso9TWJbUI7E";

bool SodiumReady() {
    static const bool s_bReady = sodium_init() >= 0;
    return s_bReady;
}

QSettings Settings() {
    return QSettings(QString::fromUtf8(shelltext::kRegistryKey),
                     QString::fromUtf8(shelltext::kAppName));
}

// The password's UTF-8 bytes, wiped when the object goes.
class SecretBytes {
public:
    explicit SecretBytes(const QString& str) : m_bytes(str.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* Data() const { return m_bytes.constData(); }
    unsigned long long Size() const { return static_cast<unsigned long long>(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

bool LooksLikeHash(const QString& strHash) {
    return strHash.startsWith(QLatin1String("$argon2id$")) &&
           strHash.size() < qsizetype(crypto_pwhash_STRBYTES);
}

} // namespace

QString HashPassword(const QString& strPassword) {
    if (!SodiumReady()) return QString();
    const SecretBytes secret(strPassword);
    char szHash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(szHash, secret.Data(), secret.Size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(szHash);
}

bool PasswordMatches(const QString& strPassword, const QString& strHash) {
    if (!SodiumReady() || !LooksLikeHash(strHash)) return false;
    const SecretBytes secret(strPassword);
    const QByteArray hash = strHash.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), secret.Data(), secret.Size()) == 0;
}

QString DefaultUnlockHash() {
    return QString::fromLatin1(kDefaultHash);
}

QString UnlockSettingKey() {
    return QString::fromUtf8(shelltext::kSettingsSection) + QStringLiteral("/UnlockPassword");
}

QString UnlockHash() {
    const QString strStored = Settings().value(UnlockSettingKey()).toString();
    return LooksLikeHash(strStored) ? strStored : DefaultUnlockHash();
}

bool CheckUnlockPassword(const QString& strPassword) {
    return PasswordMatches(strPassword, UnlockHash());
}

std::int64_t WallClockMs() {
    return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count());
}

QString UnlockFailuresKey() {
    return QString::fromUtf8(shelltext::kSettingsSection) + QStringLiteral("/UnlockFailures");
}

QString UnlockNextTryKey() {
    return QString::fromUtf8(shelltext::kSettingsSection) + QStringLiteral("/UnlockNextTry");
}

namespace {

UnlockThrottle SavedThrottle(QSettings& settings) {
    return UnlockThrottle(settings.value(UnlockFailuresKey(), 0).toInt(),
                          settings.value(UnlockNextTryKey(), 0).toLongLong());
}

void SaveThrottle(QSettings& settings, const UnlockThrottle& throttle) {
    if (throttle.Failures() == 0) {
        settings.remove(UnlockFailuresKey());
        settings.remove(UnlockNextTryKey());
    } else {
        settings.setValue(UnlockFailuresKey(), throttle.Failures());
        settings.setValue(UnlockNextTryKey(), qint64(throttle.NextTry()));
    }
    settings.sync();
}

} // namespace

std::int64_t UnlockWaitLeft(std::int64_t nNowMs) {
    QSettings settings = Settings();
    return SavedThrottle(settings).WaitLeft(nNowMs);
}

GuessResult CheckUnlockGuess(const QString& strPassword, std::int64_t nNowMs) {
    QSettings settings = Settings();
    UnlockThrottle throttle = SavedThrottle(settings);
    if (throttle.WaitLeft(nNowMs) > 0) return GuessResult::Waiting;
    // Counted before the slow hash runs, so ending the program during the check saves nothing.
    UnlockThrottle wrong = throttle;
    wrong.OnWrong(nNowMs);
    SaveThrottle(settings, wrong);
    if (!CheckUnlockPassword(strPassword)) return GuessResult::Wrong;
    throttle.OnRight();
    SaveThrottle(settings, throttle);
    return GuessResult::Right;
}

bool SetUnlockPassword(const QString& strPassword) {
    const QString strHash = HashPassword(strPassword);
    if (strHash.isEmpty()) return false;
    QSettings settings = Settings();
    settings.setValue(UnlockSettingKey(), strHash);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace calquor
