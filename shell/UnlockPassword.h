// SPDX-License-Identifier: GPL-3.0-or-later
// The unlock password of the screen lock. Only a salted, slow hash (Argon2id) is ever stored: the
// setting holds the hash, the default ships as a hash, and the check compares in constant time.
#pragma once

#include <QString>
#include <cstdint>

namespace calquor {

// An Argon2id hash string of the password with a fresh salt; empty if hashing failed.
QString HashPassword(const QString& strPassword);
// True when the password matches the hash string.
bool PasswordMatches(const QString& strPassword, const QString& strHash);

// The hash of the default password, as shipped.
QString DefaultUnlockHash();
// The hash in the settings, or the default one when the setting is missing or not a hash.
QString UnlockHash();
// Checks a typed password against the unlock password.
bool CheckUnlockPassword(const QString& strPassword);
// Stores the hash of a new unlock password; false when it could not be written.
bool SetUnlockPassword(const QString& strPassword);

// Where the hash is kept: the section and entry of the application's settings.
QString UnlockSettingKey();

// The pause after wrong passwords: one for the lock and for changing the password, kept in the
// settings beside the hash, so neither another dialog nor a restart of the program starts the
// count again. Times are milliseconds of the wall clock (WallClockMs).
enum class GuessResult { Right, Wrong, Waiting };
std::int64_t WallClockMs();
// Milliseconds before the next password may be checked; 0 when it may be now.
std::int64_t UnlockWaitLeft(std::int64_t nNowMs);
// Checks a typed password unless a pause runs (Waiting: not checked at all). A wrong one counts
// and may start a pause; the right one ends the count.
GuessResult CheckUnlockGuess(const QString& strPassword, std::int64_t nNowMs);
// The settings entries of the count and of the time of the next allowed check.
QString UnlockFailuresKey();
QString UnlockNextTryKey();

} // namespace calquor
