// SPDX-License-Identifier: GPL-3.0-or-later
// A document's printer with the print, preview and page-setup dialogs of Qt Print Support.
#pragma once

#include "platform/MediaModule.h"

#include <memory>

class QPrinter;

class CPrinter : public IPrinter {
public:
    CPrinter();
    ~CPrinter() override;

    void Print(QWidget* pParent, const QString& strDocName, Render render) override;
    void Preview(QWidget* pParent, const QString& strDocName, Render render) override;
    void PageSetup(QWidget* pParent) override;

private:
    std::unique_ptr<QPrinter> m_pPrinter;
};
