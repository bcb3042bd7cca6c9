// SPDX-License-Identifier: GPL-3.0-or-later
// The unlock password of the screen lock. Only a salted, slow hash (Argon2id) is ever stored: the
// setting holds the hash, the default ships as a hash, and the check compares in constant time.
#pragma once

#include <QString>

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

} // namespace calquor
