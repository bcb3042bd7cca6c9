// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FontDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>

namespace platform {

namespace {

constexpr NamedColour kColours[] = {
    {RGB(0, 0, 0), "黑色"},       {RGB(128, 0, 0), "褐红色"},   {RGB(0, 128, 0), "绿色"},
    {RGB(128, 128, 0), "橄榄色"}, {RGB(0, 0, 128), "深蓝色"},   {RGB(128, 0, 128), "紫色"},
    {RGB(0, 128, 128), "深青色"}, {RGB(128, 128, 128), "灰色"}, {RGB(192, 192, 192), "银色"},
    {RGB(255, 0, 0), "红色"},     {RGB(0, 255, 0), "酸橙色"},   {RGB(255, 255, 0), "黄色"},
    {RGB(0, 0, 255), "蓝色"},     {RGB(255, 0, 255), "紫红色"}, {RGB(0, 255, 255), "水绿色"},
    {RGB(255, 255, 255), "白色"},
};

// The group of the underline and strike-out boxes; the colour list joins it.
QGroupBox* EffectsGroup(QFontDialog& dlg) {
    for (QGroupBox* pGroup : dlg.findChildren<QGroupBox*>())
        if (!pGroup->findChildren<QCheckBox*>().isEmpty()) return pGroup;
    return nullptr;
}

} // namespace

QFont ChooseFont(QWidget* pParent, const QFont& fontInitial, COLORREF* pcr, bool* pbOk) {
    QFontDialog dlg(fontInitial, pParent);
    // Our own widgets can join only Qt's dialog, not a desktop's native one.
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    dlg.setWindowTitle(QStringLiteral("字体"));
    auto* pColour = new QComboBox(&dlg);
    pColour->setObjectName(QStringLiteral("FontColour"));
    for (const NamedColour& colour : kColours) {
        QPixmap swatch(24, 12);
        swatch.fill(QColor(GetRValue(colour.cr), GetGValue(colour.cr), GetBValue(colour.cr)));
        pColour->addItem(QIcon(swatch), QString::fromUtf8(colour.pszName), colour.cr);
    }
    pColour->setCurrentIndex(0);
    auto* pRow = new QHBoxLayout;
    auto* pLabel = new QLabel(QStringLiteral("颜色(&C):"), &dlg);
    pLabel->setBuddy(pColour);
    pRow->addWidget(pLabel);
    pRow->addWidget(pColour, 1);
    if (QGroupBox* pEffects = EffectsGroup(dlg); pEffects && pEffects->layout()) {
        if (auto* pBox = qobject_cast<QBoxLayout*>(pEffects->layout()))
            pBox->addLayout(pRow);
        else
            pEffects->layout()->addWidget(pColour);
    } else if (auto* pBox = qobject_cast<QBoxLayout*>(dlg.layout())) {
        pBox->addLayout(pRow);
    }
    const bool bOk = dlg.exec() == QDialog::Accepted;
    if (pbOk) *pbOk = bOk;
    if (!bOk) return fontInitial;
    if (pcr) *pcr = COLORREF(pColour->currentData().toUInt());
    return dlg.selectedFont();
}

} // namespace platform
