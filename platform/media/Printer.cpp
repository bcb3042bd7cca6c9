// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media/Printer.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

CPrinter::CPrinter() : m_pPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

CPrinter::~CPrinter() = default;

void CPrinter::Print(QWidget* pParent, const QString& strDocName, Render render) {
    m_pPrinter->setDocName(strDocName);
    QPrintDialog dlg(m_pPrinter.get(), pParent);
    if (dlg.exec() != QDialog::Accepted) return;
    render(*m_pPrinter);
}

void CPrinter::Preview(QWidget* pParent, const QString& strDocName, Render render) {
    m_pPrinter->setDocName(strDocName);
    QPrintPreviewDialog dlg(m_pPrinter.get(), pParent);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&render](QPrinter* pPrinter) { render(*pPrinter); });
    dlg.exec();
}

void CPrinter::PageSetup(QWidget* pParent) {
    QPageSetupDialog dlg(m_pPrinter.get(), pParent);
    dlg.exec();
}
