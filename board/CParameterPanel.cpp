// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CParameterPanel.h"

#include "board/CVEKView.h"
#include "board/valuetable.h"
#include "platform/DataExchange.h"
#include "platform/Platform.h"
#include "resources/GraphTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

namespace board = calquor::board;
namespace texts = calquor::texts;

namespace {

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

// The form's own font size, which the panel scales as the form does.
constexpr int kFontPixels = 12;

// The value box shows numbers as the board's fields do (no trailing zeros) and reads what the
// range fields read (numbers, pi, e).
class CValueSpin : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    QString textFromValue(double d) const override { return platform::FormatDouble(d); }
    double valueFromText(const QString& str) const override {
        double d = 0;
        return board::ReadTableNumber(str.toStdString(), d) ? d : value();
    }
    QValidator::State validate(QString& str, int&) const override {
        double d = 0;
        if (!board::ReadTableNumber(str.toStdString(), d)) return QValidator::Intermediate;
        return d >= minimum() && d <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
};

} // namespace

struct CParameterPanel::Row {
    QString strName;
    QWidget* pWidget = nullptr;
    QLabel* pName = nullptr;
    QSlider* pSlider = nullptr;
    CValueSpin* pValue = nullptr;
    QLineEdit* pFrom = nullptr;
    QLineEdit* pTo = nullptr;
    QLineEdit* pStep = nullptr;
    QPushButton* pPlay = nullptr;
    QComboBox* pMode = nullptr;
    QComboBox* pSpeed = nullptr;
    bool bAnimating = false;
    board::AnimationPoint point;
};

CParameterPanel::CParameterPanel(CVEKView* pView, QWidget* pParent)
    : QWidget(pParent), m_pView(pView) {
    setObjectName(QStringLiteral("ParameterPanel"));
    setAccessibleName(Text(texts::kSlidersCaption));
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(6, 4, 6, 4);
    m_pLayout->setSpacing(2);
    m_pLayout->addStretch(1);
    m_timerAnimation.setInterval(kTickMs);
    connect(&m_timerAnimation, &QTimer::timeout, this, &CParameterPanel::OnAnimationTick);
    m_timerCommit.setSingleShot(true);
    m_timerCommit.setInterval(kCommitPauseMs);
    connect(&m_timerCommit, &QTimer::timeout, this, [this] { Commit(); });
    connect(m_pView, &CVEKView::StateChanged, this, &CParameterPanel::OnStateChanged);
    connect(m_pView, &CVEKView::FormScaleChanged, this, [this] { ApplyScale(); });
    ApplyScale();
    Refresh();
}

CParameterPanel::~CParameterPanel() {
    m_timerAnimation.stop();
    m_timerCommit.stop();
}

int CParameterPanel::RowOf(const QString& strName) const {
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (board::SameParameterName(m_rows[i]->strName.toStdString(), strName.toStdString()))
            return int(i);
    return -1;
}

QString CParameterPanel::RowName(int nRow) const {
    return m_rows.at(std::size_t(nRow))->strName;
}
QSlider* CParameterPanel::Slider(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pSlider;
}
QDoubleSpinBox* CParameterPanel::ValueBox(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pValue;
}
QLineEdit* CParameterPanel::FromEdit(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pFrom;
}
QLineEdit* CParameterPanel::ToEdit(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pTo;
}
QLineEdit* CParameterPanel::StepEdit(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pStep;
}
QPushButton* CParameterPanel::PlayButton(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pPlay;
}
QComboBox* CParameterPanel::ModeBox(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pMode;
}
QComboBox* CParameterPanel::SpeedBox(int nRow) const {
    return m_rows.at(std::size_t(nRow))->pSpeed;
}
bool CParameterPanel::IsAnimating(int nRow) const {
    return m_rows.at(std::size_t(nRow))->bAnimating;
}
bool CParameterPanel::IsAnyAnimating() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const auto& p) { return p->bAnimating; });
}

CParameterPanel::Row* CParameterPanel::Find(const QString& strName) {
    const int nRow = RowOf(strName);
    return nRow < 0 ? nullptr : m_rows[std::size_t(nRow)].get();
}

const board::Parameter* CParameterPanel::BoardParameter(const Row& row) const {
    return board::FindParameter(m_pView->State().parameters, row.strName.toStdString());
}

void CParameterPanel::OnStateChanged() {
    // Anything else that changes the board (a command, undo, a new board, a lesson) ends the
    // animations where they are; the change itself holds or replaces their values.
    if (!m_bOwnChange) {
        m_timerCommit.stop();
        for (auto& pRow : m_rows)
            if (pRow->bAnimating) StopRow(*pRow, false);
    }
    Refresh();
}

void CParameterPanel::Refresh() {
    const board::Parameters parameters = m_pView->UsedParameters();
    bool bSame = parameters.size() == m_rows.size();
    for (std::size_t i = 0; bSame && i < parameters.size(); ++i)
        bSame = m_rows[i]->strName == QString::fromStdString(parameters[i].strName);
    if (bSame) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            ShowRow(*m_rows[i], parameters[i]);
        return;
    }
    // Another set of parameters: rows are made anew, each keeping its animation settings.
    struct Kept {
        int nMode, nSpeed;
        bool bAnimating;
        board::AnimationPoint point;
    };
    std::map<std::string, Kept> kept;
    for (const auto& pRow : m_rows) {
        kept[pRow->strName.toLower().toStdString()] = {pRow->pMode->currentIndex(),
                                                       pRow->pSpeed->currentIndex(),
                                                       pRow->bAnimating, pRow->point};
        // Deleted later: the change may come from one of its own widgets' signals.
        pRow->pWidget->hide();
        pRow->pWidget->deleteLater();
    }
    m_rows.clear();
    bool bNew = false;
    for (const board::Parameter& p : parameters) {
        auto pRow = std::make_unique<Row>();
        Row& row = *pRow;
        const QString strName = QString::fromStdString(p.strName);
        row.strName = strName;
        row.pWidget = new QWidget(this);
        auto* pLayout = new QHBoxLayout(row.pWidget);
        pLayout->setContentsMargins(0, 0, 0, 0);
        row.pName = new QLabel(strName + QStringLiteral(" ="), row.pWidget);
        row.pSlider = new QSlider(Qt::Horizontal, row.pWidget);
        row.pSlider->setAccessibleName(Text(texts::kSliderName).arg(strName));
        row.pSlider->setFocusPolicy(Qt::StrongFocus);
        row.pValue = new CValueSpin(row.pWidget);
        row.pValue->setDecimals(12);
        row.pValue->setKeyboardTracking(false);
        row.pValue->setAccessibleName(Text(texts::kSliderValueName).arg(strName));
        row.pName->setBuddy(row.pSlider);
        auto* pFromLabel = new QLabel(Text(texts::kSliderFrom), row.pWidget);
        row.pFrom = new QLineEdit(row.pWidget);
        row.pFrom->setAccessibleName(Text(texts::kSliderFromName).arg(strName));
        auto* pToLabel = new QLabel(Text(texts::kSliderTo), row.pWidget);
        row.pTo = new QLineEdit(row.pWidget);
        row.pTo->setAccessibleName(Text(texts::kSliderToName).arg(strName));
        auto* pStepLabel = new QLabel(Text(texts::kSliderStep), row.pWidget);
        row.pStep = new QLineEdit(row.pWidget);
        row.pStep->setAccessibleName(Text(texts::kSliderStepName).arg(strName));
        pFromLabel->setBuddy(row.pFrom);
        pToLabel->setBuddy(row.pTo);
        pStepLabel->setBuddy(row.pStep);
        row.pPlay = new QPushButton(row.pWidget);
        row.pPlay->setAccessibleName(Text(texts::kSliderPlayName).arg(strName));
        row.pMode = new QComboBox(row.pWidget);
        row.pMode->addItems(
            {Text(texts::kSliderOnce), Text(texts::kSliderLoop), Text(texts::kSliderBounce)});
        row.pMode->setCurrentIndex(1);
        row.pMode->setAccessibleName(Text(texts::kSliderModeName).arg(strName));
        row.pSpeed = new QComboBox(row.pWidget);
        row.pSpeed->addItems(
            {Text(texts::kSliderSlow), Text(texts::kSliderMedium), Text(texts::kSliderFast)});
        row.pSpeed->setCurrentIndex(1);
        row.pSpeed->setAccessibleName(Text(texts::kSliderSpeedName).arg(strName));
        pLayout->addWidget(row.pName);
        pLayout->addWidget(row.pSlider, 1);
        pLayout->addWidget(row.pValue);
        pLayout->addSpacing(8);
        for (QWidget* p : {static_cast<QWidget*>(pFromLabel), static_cast<QWidget*>(row.pFrom),
                           static_cast<QWidget*>(pToLabel), static_cast<QWidget*>(row.pTo),
                           static_cast<QWidget*>(pStepLabel), static_cast<QWidget*>(row.pStep)})
            pLayout->addWidget(p);
        pLayout->addSpacing(8);
        pLayout->addWidget(row.pPlay);
        pLayout->addWidget(row.pMode);
        pLayout->addWidget(row.pSpeed);
        // Space on the slider or the value plays or pauses, as on the button.
        row.pSlider->installEventFilter(this);
        row.pValue->installEventFilter(this);

        connect(row.pSlider, &QSlider::valueChanged, this, [this, strName](int nPosition) {
            if (Row* pRow = Find(strName)) OnSliderMoved(*pRow, nPosition);
        });
        connect(row.pSlider, &QSlider::sliderReleased, this, [this] { Commit(); });
        connect(row.pValue, &QDoubleSpinBox::valueChanged, this, [this, strName](double d) {
            if (Row* pRow = Find(strName)) OnValueTyped(*pRow, d);
        });
        // From, to and step are read together: Enter in any of them, or the focus leaving the
        // three, so that a range typed field by field is not judged half typed.
        for (QLineEdit* pEdit : {row.pFrom, row.pTo, row.pStep}) {
            connect(pEdit, &QLineEdit::returnPressed, this, [this, strName] {
                const int nRow = RowOf(strName);
                if (nRow >= 0 && !m_bShowing) ApplyRange(nRow);
            });
            connect(pEdit, &QLineEdit::editingFinished, this, [this, strName] {
                QTimer::singleShot(0, this, [this, strName] {
                    const int nRow = RowOf(strName);
                    if (nRow < 0 || m_bShowing) return;
                    const QWidget* pFocus = QApplication::focusWidget();
                    const Row& row = *m_rows[std::size_t(nRow)];
                    if (pFocus == row.pFrom || pFocus == row.pTo || pFocus == row.pStep) return;
                    ApplyRange(nRow);
                });
            });
        }
        connect(row.pPlay, &QPushButton::clicked, this, [this, strName] {
            const int nRow = RowOf(strName);
            if (nRow >= 0) TogglePlay(nRow);
        });

        const auto it = kept.find(strName.toLower().toStdString());
        if (it == kept.end()) {
            bNew = true;
        } else {
            row.pMode->setCurrentIndex(it->second.nMode);
            row.pSpeed->setCurrentIndex(it->second.nSpeed);
            row.bAnimating = it->second.bAnimating;
            row.point = it->second.point;
        }
        m_pLayout->insertWidget(int(m_rows.size()), row.pWidget);
        m_rows.push_back(std::move(pRow));
        ShowRow(row, p);
        ShowPlaying(row);
    }
    m_dScale = 0;
    ApplyScale();
    if (!IsAnyAnimating()) m_timerAnimation.stop();
    emit RowsChanged(RowCount(), bNew);
}

void CParameterPanel::ShowRow(Row& row, const board::Parameter& p) {
    const bool bWasShowing = std::exchange(m_bShowing, true);
    row.pSlider->setRange(0, board::SliderPositions(p));
    row.pSlider->setSingleStep(1);
    row.pSlider->setPageStep(std::max(1, board::SliderPositions(p) / 10));
    // The slider under the mouse stays where the mouse holds it.
    if (!row.pSlider->isSliderDown()) row.pSlider->setValue(board::SliderPosition(p, p.dValue));
    row.pValue->setRange(p.dFrom, p.dTo);
    row.pValue->setSingleStep(p.dStep);
    if (!row.pValue->hasFocus() || row.pValue->value() != p.dValue) row.pValue->setValue(p.dValue);
    // A field being typed in keeps what is typed.
    const auto show = [](QLineEdit* pEdit, double d) {
        if (!pEdit->hasFocus() || !pEdit->isModified()) {
            pEdit->setText(platform::FormatDouble(d));
            pEdit->setModified(false);
        }
    };
    show(row.pFrom, p.dFrom);
    show(row.pTo, p.dTo);
    show(row.pStep, p.dStep);
    m_bShowing = bWasShowing;
}

void CParameterPanel::OnSliderMoved(Row& row, int nPosition) {
    if (m_bShowing) return;
    const board::Parameter* p = BoardParameter(row);
    if (!p) return;
    // The hand takes over from the animation.
    if (row.bAnimating) StopRow(row, false);
    const double dValue = board::SliderValue(*p, nPosition);
    m_pView->SetParameterValue(row.strName.toStdString(), dValue);
    if (const board::Parameter* pNow = BoardParameter(row)) ShowRow(row, *pNow);
    // A drag becomes a step when it ends; keys and clicks on the groove once they rest.
    if (!row.pSlider->isSliderDown()) m_timerCommit.start();
}

void CParameterPanel::OnValueTyped(Row& row, double dValue) {
    if (m_bShowing) return;
    if (row.bAnimating) StopRow(row, false);
    m_pView->SetParameterValue(row.strName.toStdString(), dValue);
    if (const board::Parameter* p = BoardParameter(row)) ShowRow(row, *p);
    m_timerCommit.start();
}

void CParameterPanel::Commit() {
    m_timerCommit.stop();
    m_bOwnChange = true;
    m_pView->CommitParameters();
    m_bOwnChange = false;
}

bool CParameterPanel::ApplyRange(int nRow) {
    Row& row = *m_rows.at(std::size_t(nRow));
    const board::Parameter* pNow = BoardParameter(row);
    if (!pNow) return false;
    board::Parameter p = *pNow;
    QString strMessage;
    QLineEdit* pBad = nullptr;
    const struct {
        QLineEdit* pEdit;
        const char* pszLabel;
        double* pd;
    } fields[] = {{row.pFrom, texts::kSliderFrom, &p.dFrom},
                  {row.pTo, texts::kSliderTo, &p.dTo},
                  {row.pStep, texts::kSliderStep, &p.dStep}};
    for (const auto& field : fields) {
        if (pBad) break;
        if (!board::ReadTableNumber(field.pEdit->text().toStdString(), *field.pd)) {
            strMessage = Text(texts::kSliderNotNumber).arg(row.strName, Text(field.pszLabel));
            pBad = field.pEdit;
        } else if (std::fabs(*field.pd) > board::kMaxParameterMagnitude) {
            strMessage = Text(texts::kSliderTooLarge)
                             .arg(row.strName, QString::number(board::kMaxParameterMagnitude));
            pBad = field.pEdit;
        }
    }
    if (!pBad && !(p.dFrom < p.dTo)) {
        strMessage = Text(texts::kSliderFromNotBelowTo).arg(row.strName);
        pBad = row.pTo;
    }
    if (!pBad && !(p.dStep > 0 && p.dStep <= p.dTo - p.dFrom)) {
        strMessage = Text(texts::kSliderStepNotPositive).arg(row.strName);
        pBad = row.pStep;
    }
    if (pBad) {
        // The fields show the board's range again; the message says why.
        for (QLineEdit* pEdit : {row.pFrom, row.pTo, row.pStep})
            pEdit->setModified(false);
        const bool bWasShowing = std::exchange(m_bShowing, true);
        row.pFrom->setText(platform::FormatDouble(pNow->dFrom));
        row.pTo->setText(platform::FormatDouble(pNow->dTo));
        row.pStep->setText(platform::FormatDouble(pNow->dStep));
        m_bShowing = bWasShowing;
        platform::MessageBox(this, strMessage, Text(texts::kSlidersCaption),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        pBad->setFocus();
        pBad->selectAll();
        return false;
    }
    if (p == *pNow) return true;
    // The value stays where it was, within the new range.
    p.dValue = std::clamp(p.dValue, p.dFrom, p.dTo);
    m_bOwnChange = true;
    const bool bSet = m_pView->SetParameter(p);
    m_bOwnChange = false;
    for (QLineEdit* pEdit : {row.pFrom, row.pTo, row.pStep})
        pEdit->setModified(false);
    if (const board::Parameter* pShown = BoardParameter(row)) ShowRow(row, *pShown);
    return bSet;
}

void CParameterPanel::TogglePlay(int nRow) {
    Row& row = *m_rows.at(std::size_t(nRow));
    if (row.bAnimating) {
        StopRow(row, true);
        return;
    }
    const board::Parameter* p = BoardParameter(row);
    if (!p) return;
    row.point =
        board::StartAnimation(*p, board::AnimationMode(row.pMode->currentIndex()), p->dValue);
    row.bAnimating = true;
    ShowPlaying(row);
    if (!m_timerAnimation.isActive()) m_timerAnimation.start();
}

void CParameterPanel::OnAnimationTick() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = *m_rows[i];
        if (!row.bAnimating) continue;
        const board::Parameter* p = BoardParameter(row);
        if (!p) {
            StopRow(row, false);
            continue;
        }
        const int nSpeed = std::clamp(row.pSpeed->currentIndex(), 0, 2);
        const double dDelta = (p->dTo - p->dFrom) * kTickMs / kRangeMs[nSpeed];
        const auto mode = board::AnimationMode(std::clamp(row.pMode->currentIndex(), 0, 2));
        row.point = board::StepAnimation(*p, mode, row.point, dDelta);
        m_pView->SetParameterValue(row.strName.toStdString(),
                                   board::SnapToStep(*p, row.point.dValue));
        if (const board::Parameter* pNow = BoardParameter(row)) ShowRow(row, *pNow);
        if (row.point.bFinished) StopRow(row, true);
    }
    if (!IsAnyAnimating()) m_timerAnimation.stop();
}

void CParameterPanel::StopRow(Row& row, bool bCommit) {
    row.bAnimating = false;
    ShowPlaying(row);
    if (!IsAnyAnimating()) m_timerAnimation.stop();
    if (bCommit) Commit();
}

void CParameterPanel::StopAnimations(bool bCommit) {
    for (auto& pRow : m_rows)
        if (pRow->bAnimating) StopRow(*pRow, false);
    if (bCommit) Commit();
}

void CParameterPanel::ShowPlaying(Row& row) {
    row.pPlay->setIcon(
        style()->standardIcon(row.bAnimating ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    row.pPlay->setToolTip(Text(row.bAnimating ? texts::kSliderPause : texts::kSliderPlay));
}

bool CParameterPanel::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(pEvent)->modifiers() == Qt::NoModifier) {
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (pWatched == m_rows[i]->pSlider || pWatched == m_rows[i]->pValue) {
                TogglePlay(int(i));
                return true;
            }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CParameterPanel::ApplyScale() {
    const double dScale = std::max(1.0, m_pView->FormScale());
    if (dScale == m_dScale) return;
    m_dScale = dScale;
    QFont fontPanel = font();
    fontPanel.setPixelSize(int(std::lround(kFontPixels * dScale)));
    setFont(fontPanel);
    const auto scaled = [dScale](int n) { return int(std::lround(n * dScale)); };
    // The rows line up: every part but the slider is as wide in each row.
    int nNameWidth = 0;
    for (const auto& pRow : m_rows)
        nNameWidth = std::max(nNameWidth, pRow->pName->sizeHint().width());
    for (const auto& pRow : m_rows) {
        pRow->pName->setFixedWidth(nNameWidth);
        pRow->pSlider->setMinimumWidth(scaled(160));
        pRow->pValue->setFixedWidth(scaled(96));
        pRow->pMode->setFixedWidth(pRow->pMode->sizeHint().width());
        pRow->pSpeed->setFixedWidth(pRow->pSpeed->sizeHint().width());
        for (QLineEdit* pEdit : {pRow->pFrom, pRow->pTo, pRow->pStep})
            pEdit->setFixedWidth(scaled(56));
        const int nIcon = scaled(14);
        pRow->pPlay->setIconSize(QSize(nIcon, nIcon));
        pRow->pPlay->setFixedWidth(scaled(30));
    }
}
