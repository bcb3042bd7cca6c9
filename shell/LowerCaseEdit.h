// SPDX-License-Identifier: GPL-3.0-or-later
// A masked password field that turns every typed letter into lower case, so whatever password can
// be set can also be typed into the lock.
#pragma once

class QLineEdit;
class QWidget;

namespace calquor {

QLineEdit* NewLowerCasePasswordField(QWidget* pParent);

} // namespace calquor
