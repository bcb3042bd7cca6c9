// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/CFunctionList.h"

#include "board/CVEKView.h"
#include "platform/ColorDialog.h"
#include "platform/Platform.h"
#include "resources/GraphTexts.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace board = calquor::board;
namespace texts = calquor::texts;

namespace {

QString Text(const char* psz) {
    return QString::fromUtf8(psz);
}

// The form's text size at scale 1, in pixels, and the swatch's side.
constexpr int kFontPixels = 12;
constexpr int kSwatchPixels = 14;
// The list's width at scale 1: a formula of some twenty characters beside its marker.
constexpr int kListWidth = 230;

struct ActionText {
    const char* pszShort; // the button's caption
    const char* pszName;  // the row menu's item, the button's name and tooltip
};
constexpr ActionText kActionTexts[] = {
    {texts::kListEditShort, texts::kListEdit},
    {texts::kListColourShort, texts::kListColour},
    {texts::kListPenShort, texts::kListPen},
    {texts::kListShowShort, texts::kListShow},
    {texts::kListDeleteShort, texts::kListDelete},
    {texts::kListSetCurrentShort, texts::kListSetCurrent},
    {texts::kListSetSavedShort, texts::kListSetSaved},
    {texts::kListDerivative1Short, texts::kListDerivative1},
    {texts::kListDerivative2Short, texts::kListDerivative2},
    {texts::kListCurvePointsShort, texts::kListCurvePoints},
};
// The buttons stand in rows of this many.
constexpr int kButtonColumns = 5;

} // namespace

// A row's text is edited as its formula ("x*x-2", "cos(t); sin(t)"), not as shown
// ("y = x*x-2"); what is typed goes to the view once the editor has closed, and the row shows
// the state as the view has it then, so a text that cannot be read leaves the row as it was.
class FormulaDelegate : public QStyledItemDelegate {
public:
    explicit FormulaDelegate(CFunctionList* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* pEdit = new QLineEdit(pParent);
        platform::TakeAnyLength(pEdit);
        pEdit->setAccessibleName(Text(texts::kListEdit));
        return pEdit;
    }
    void setEditorData(QWidget* pEditor, const QModelIndex& index) const override {
        // Once: a row shown anew while it is edited (the list rescaled, a row above deleted)
        // keeps what is being typed, and the typing stays with the function it was opened for.
        if (pEditor->property(kFilled).toBool()) return;
        pEditor->setProperty(kFilled, true);
        m_pEdited = m_pList->ObjectOfRow(index.row());
        static_cast<QLineEdit*>(pEditor)->setText(index.data(Qt::UserRole).toString());
    }
    void setModelData(QWidget* pEditor, QAbstractItemModel*, const QModelIndex&) const override {
        const board::ObjectPtr pObject = std::exchange(m_pEdited, nullptr);
        if (!pObject) return;
        const QString strText = static_cast<QLineEdit*>(pEditor)->text();
        QMetaObject::invokeMethod(
            m_pList,
            [pList = QPointer<CFunctionList>(m_pList), pObject, strText] {
                if (pList) pList->CommitEdit(pObject, strText);
            },
            Qt::QueuedConnection);
    }

private:
    static constexpr const char* kFilled = "calquorFilled";
    // The function the open editor was opened for.
    mutable board::ObjectPtr m_pEdited;
    CFunctionList* m_pList;
};

CFunctionList::CFunctionList(CVEKView* pView, QWidget* pParent) : QWidget(pParent), m_pView(pView) {
    setObjectName(QStringLiteral("FunctionList"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);

    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("FunctionRows"));
    m_pTree->setColumnCount(2);
    m_pTree->setHeaderLabels({Text(texts::kListHeadFunction), Text(texts::kListHeadMarker)});
    m_pTree->setRootIsDecorated(false);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setAllColumnsShowFocus(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_pTree->setItemDelegateForColumn(0, new FormulaDelegate(this));
    m_pTree->header()->setStretchLastSection(false);
    m_pTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pTree->setAccessibleName(Text(texts::kListTitle));
    m_pTree->setAccessibleDescription(Text(texts::kListDescription));
    m_pTree->setToolTip(Text(texts::kListDescription));
    pLayout->addWidget(m_pTree, 1);

    m_pEmpty = new QLabel(Text(texts::kListEmpty), this);
    m_pEmpty->setWordWrap(true);
    pLayout->addWidget(m_pEmpty);

    auto* pGrid = new QGridLayout;
    pGrid->setSpacing(2);
    for (int i = 0; i < kActionCount; ++i) {
        auto* pButton = new QPushButton(Text(kActionTexts[i].pszShort), this);
        pButton->setObjectName(QStringLiteral("ListAction%1").arg(i));
        pButton->setAccessibleName(Text(kActionTexts[i].pszName));
        pButton->setToolTip(Text(kActionTexts[i].pszName));
        pButton->setAutoDefault(false);
        // The buttons share the list's width rather than widening it.
        pButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        const auto action = Action(i);
        connect(pButton, &QPushButton::clicked, this,
                [this, action] { RunAction(action, CurrentRow()); });
        m_buttons[std::size_t(i)] = pButton;
        pGrid->addWidget(pButton, i / kButtonColumns, i % kButtonColumns);
    }
    pLayout->addLayout(pGrid);

    m_pLegend = new QCheckBox(Text(texts::kListLegend), this);
    m_pLegend->setObjectName(QStringLiteral("ListLegend"));
    m_pLegend->setAccessibleName(Text(texts::kListLegend));
    m_pLegend->setAccessibleDescription(Text(texts::kListLegendDescription));
    m_pLegend->setToolTip(Text(texts::kListLegendDescription));
    connect(m_pLegend, &QCheckBox::clicked, this, [this](bool bOn) {
        m_pView->SetLegend(bOn);
        Refresh();
    });
    pLayout->addWidget(m_pLegend);

    // Tab goes from the rows through the buttons to the legend.
    QWidget* pPrevious = m_pTree;
    for (QPushButton* pButton : m_buttons) {
        setTabOrder(pPrevious, pButton);
        pPrevious = pButton;
    }
    setTabOrder(pPrevious, m_pLegend);

    connect(m_pTree, &QTreeWidget::itemChanged, this, &CFunctionList::OnItemChanged);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    // Delete on a row (not in its editor, which has keys of its own) deletes the function; the
    // right button opens the menu of the row under it, the menu key that of the chosen row.
    m_pTree->installEventFilter(this);
    m_pTree->viewport()->installEventFilter(this);

    connect(m_pView, &CVEKView::StateChanged, this, &CFunctionList::Refresh);
    connect(m_pView, &CVEKView::FormScaleChanged, this, &CFunctionList::ApplyScale);
    ApplyScale(m_pView->FormScale());
    Refresh();
}

bool CFunctionList::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pTree && pEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Delete)) {
        RunAction(Delete, CurrentRow());
        return true;
    }
    if ((pWatched == m_pTree || pWatched == m_pTree->viewport()) &&
        pEvent->type() == QEvent::ContextMenu) {
        const auto* pMenuEvent = static_cast<QContextMenuEvent*>(pEvent);
        int nRow = CurrentRow();
        QPoint ptMenu;
        if (pMenuEvent->reason() == QContextMenuEvent::Mouse) {
            const QPoint pt = m_pTree->viewport()->mapFromGlobal(pMenuEvent->globalPos());
            if (const QTreeWidgetItem* pItem = m_pTree->itemAt(pt)) nRow = RowOfItem(pItem);
            ptMenu = pMenuEvent->globalPos();
        } else if (nRow >= 0) {
            ptMenu = m_pTree->viewport()->mapToGlobal(
                m_pTree->visualItemRect(m_pTree->topLevelItem(nRow)).bottomLeft());
        }
        if (nRow >= 0) {
            SelectRow(nRow);
            QMenu* pMenu = MakeRowMenu(nRow);
            pMenu->exec(ptMenu);
            delete pMenu;
        }
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

int CFunctionList::CurrentRow() const {
    const QTreeWidgetItem* pItem = m_pTree->currentItem();
    return pItem ? RowOfItem(pItem) : -1;
}

int CFunctionList::RowOfItem(const QTreeWidgetItem* pItem) const {
    const int nRow = m_pTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(pItem));
    return nRow >= 0 && nRow < int(m_rows.size()) ? nRow : -1;
}

void CFunctionList::SelectRow(int nRow) {
    if (nRow < 0 || nRow >= m_pTree->topLevelItemCount()) return;
    m_pTree->setCurrentItem(m_pTree->topLevelItem(nRow));
}

void CFunctionList::ApplyScale(double dScale) {
    m_dScale = dScale > 0 ? dScale : 1.0;
    QFont fontList(m_pView->font().family());
    fontList.setPixelSize(int(std::lround(kFontPixels * m_dScale)));
    setFont(fontList);
    const int nSwatch = int(std::lround(kSwatchPixels * m_dScale));
    m_pTree->setIconSize(QSize(nSwatch, nSwatch));
    for (QPushButton* pButton : m_buttons)
        pButton->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("极值")) + 8);
    FillRows();
    updateGeometry();
}

QSize CFunctionList::sizeHint() const {
    return QSize(int(std::lround(kListWidth * m_dScale)), int(std::lround(400 * m_dScale)));
}

QIcon CFunctionList::Swatch(const board::Pen& pen) const {
    const int nSide = m_pTree->iconSize().width();
    QPixmap pixmap(nSide, nSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(platform::ColorFromRef(pen.cr));
    painter.drawRect(QRectF(0.5, 0.5, nSide - 1.0, nSide - 1.0));
    return QIcon(pixmap);
}

void CFunctionList::Refresh() {
    const board::BoardState& state = m_pView->State();
    m_pLegend->setChecked(state.bLegend != 0);
    std::vector<board::FunctionRow> rows = board::FunctionRows(state);
    if (rows == m_rows && m_pTree->topLevelItemCount() == int(m_rows.size())) {
        UpdateButtons();
        return;
    }
    const int nOldCount = int(m_rows.size());
    const int nOldRow = CurrentRow();
    m_rows = std::move(rows);
    FillRows();
    // A function just drawn is the one chosen; otherwise the choice stays where it was.
    const int nCount = int(m_rows.size());
    if (nCount > nOldCount)
        SelectRow(nCount - 1);
    else if (nCount > 0)
        SelectRow(std::clamp(nOldRow, 0, nCount - 1));
    UpdateButtons();
}

void CFunctionList::FillRows() {
    m_bFilling = true;
    // Rows are changed in place while their number stays, so the focus and an open menu keep
    // their row.
    while (m_pTree->topLevelItemCount() > int(m_rows.size()))
        delete m_pTree->takeTopLevelItem(m_pTree->topLevelItemCount() - 1);
    while (m_pTree->topLevelItemCount() < int(m_rows.size())) {
        auto* pItem = new QTreeWidgetItem(m_pTree);
        pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                        Qt::ItemIsEditable);
    }
    const QColor crHidden = palette().color(QPalette::Disabled, QPalette::Text);
    const QColor crShown = palette().color(QPalette::Active, QPalette::Text);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const board::FunctionRow& row = m_rows[i];
        QTreeWidgetItem* pItem = m_pTree->topLevelItem(int(i));
        pItem->setText(0, QString::fromStdString(row.strShown));
        pItem->setData(0, Qt::UserRole, QString::fromStdString(row.strEdit));
        pItem->setIcon(0, Swatch(row.pen));
        pItem->setCheckState(0, row.bVisible ? Qt::Checked : Qt::Unchecked);
        pItem->setForeground(0, row.bVisible ? crShown : crHidden);
        QStringList markers;
        if (row.bCurrent) markers << Text(texts::kListCurrent);
        if (row.bSaved) markers << Text(texts::kListSaved);
        pItem->setText(1, markers.join(QLatin1Char(' ')));
        pItem->setToolTip(0, pItem->text(0));
    }
    m_pEmpty->setVisible(m_rows.empty());
    m_bFilling = false;
}

void CFunctionList::UpdateButtons() {
    const int nRow = CurrentRow();
    for (int i = 0; i < kActionCount; ++i)
        m_buttons[std::size_t(i)]->setEnabled(CanRun(Action(i), nRow));
}

bool CFunctionList::CanRun(Action action, int nRow) const {
    if (nRow < 0 || nRow >= int(m_rows.size())) return false;
    const board::FunctionRow& row = m_rows[std::size_t(nRow)];
    switch (action) {
    case SetCurrent:
        return row.IsPlainFunction() && !row.bCurrent;
    case SetSaved:
        return row.IsPlainFunction() && !row.bSaved;
    case Derivative1:
        return row.CanDerive(1);
    case Derivative2:
        return row.CanDerive(2);
    case CurvePoints:
        return row.kind == board::FunctionRow::Curve && row.bVisible;
    default:
        return true;
    }
}

QMenu* CFunctionList::MakeRowMenu(int nRow) {
    auto* pMenu = new QMenu(this);
    for (int i = 0; i < kActionCount; ++i) {
        const auto action = Action(i);
        QAction* pAction = pMenu->addAction(Text(kActionTexts[i].pszName));
        pAction->setData(i);
        pAction->setEnabled(CanRun(action, nRow));
        if (action == Show) {
            pAction->setCheckable(true);
            pAction->setChecked(nRow >= 0 && nRow < int(m_rows.size()) &&
                                m_rows[std::size_t(nRow)].bVisible);
        }
        if (action == Pen && CanRun(action, nRow)) {
            pMenu->removeAction(pAction);
            delete pAction;
            QMenu* pPens = MakePenMenu(nRow, pMenu);
            pPens->setTitle(Text(texts::kListPen));
            pMenu->addMenu(pPens);
            continue;
        }
        connect(pAction, &QAction::triggered, this, [this, action, nRow] {
            // After the menu has closed: an edit opens in the row, a dialog over the list.
            QMetaObject::invokeMethod(
                this, [this, action, nRow] { RunAction(action, nRow); }, Qt::QueuedConnection);
        });
        if (action == Delete || action == SetSaved) pMenu->addSeparator();
    }
    return pMenu;
}

QMenu* CFunctionList::MakePenMenu(int nRow, QWidget* pParent) {
    auto* pMenu = new QMenu(pParent ? pParent : this);
    if (nRow < 0 || nRow >= int(m_rows.size())) return pMenu;
    const board::FunctionRow row = m_rows[std::size_t(nRow)];
    const auto choose = [this, nObject = row.nObject](board::Pen pen) {
        m_pView->SetObjectPen(nObject, pen);
    };
    for (int nStyle = 0; nStyle < 4; ++nStyle) {
        QAction* pAction = pMenu->addAction(Text(texts::kListPenStyles[nStyle]));
        pAction->setCheckable(true);
        pAction->setChecked(row.pen.nStyle == nStyle);
        board::Pen pen = row.pen;
        pen.nStyle = nStyle;
        connect(pAction, &QAction::triggered, this, [choose, pen] { choose(pen); });
    }
    pMenu->addSeparator();
    for (int nWidth = 1; nWidth <= 4; ++nWidth) {
        QAction* pAction = pMenu->addAction(Text(texts::kListPenWidth).arg(nWidth));
        pAction->setCheckable(true);
        pAction->setChecked(row.pen.nWidth == nWidth);
        board::Pen pen = row.pen;
        pen.nWidth = nWidth;
        connect(pAction, &QAction::triggered, this, [choose, pen] { choose(pen); });
    }
    return pMenu;
}

void CFunctionList::RunAction(Action action, int nRow) {
    if (!CanRun(action, nRow)) return;
    const board::FunctionRow row = m_rows[std::size_t(nRow)];
    switch (action) {
    case Edit:
        SelectRow(nRow);
        m_pTree->setFocus();
        m_pTree->editItem(m_pTree->topLevelItem(nRow), 0);
        return;
    case Colour: {
        bool bOk = false;
        const platform::COLORREF cr = platform::ChooseColor(this, row.pen.cr, &bOk);
        if (!bOk) return;
        board::Pen pen = row.pen;
        pen.cr = cr;
        m_pView->SetObjectPen(row.nObject, pen);
        return;
    }
    case Pen: {
        QMenu* pMenu = MakePenMenu(nRow);
        QWidget* pButton = Button(Pen);
        pMenu->exec(pButton->mapToGlobal(QPoint(0, pButton->height())));
        delete pMenu;
        return;
    }
    case Show:
        m_pView->SetObjectVisible(row.nObject, !row.bVisible);
        return;
    case Delete:
        m_pView->RemoveObject(row.nObject);
        return;
    case SetCurrent:
        m_pView->SetCurrentFunction(row.nObject);
        return;
    case SetSaved:
        m_pView->SetSavedFunction(row.nObject);
        return;
    case Derivative1:
        m_pView->AddDerivative(row.nObject, 1);
        return;
    case Derivative2:
        m_pView->AddDerivative(row.nObject, 2);
        return;
    case CurvePoints:
        m_pView->MarkCurvePoints(row.nObject);
        return;
    case kActionCount:
        return;
    }
}

void CFunctionList::OnItemChanged(QTreeWidgetItem* pItem, int nColumn) {
    if (m_bFilling || nColumn != 0) return;
    const int nRow = RowOfItem(pItem);
    if (nRow < 0) return;
    const bool bVisible = pItem->checkState(0) == Qt::Checked;
    if (bVisible == m_rows[std::size_t(nRow)].bVisible) return;
    // After the click has been handled: the rows are shown anew from the state.
    QMetaObject::invokeMethod(
        this,
        [pList = QPointer<CFunctionList>(this), pObject = ObjectOfRow(nRow), bVisible] {
            if (!pList) return;
            const int nObject = pList->IndexOfObject(pObject);
            if (nObject >= 0) pList->m_pView->SetObjectVisible(nObject, bVisible);
        },
        Qt::QueuedConnection);
}

board::ObjectPtr CFunctionList::ObjectOfRow(int nRow) const {
    const auto& objects = m_pView->State().scene.objects;
    if (nRow < 0 || nRow >= int(m_rows.size())) return nullptr;
    const int nObject = m_rows[std::size_t(nRow)].nObject;
    return nObject < int(objects.size()) ? objects[std::size_t(nObject)] : nullptr;
}

int CFunctionList::IndexOfObject(const board::ObjectPtr& pObject) const {
    const auto& objects = m_pView->State().scene.objects;
    const auto it = std::find(objects.begin(), objects.end(), pObject);
    return pObject && it != objects.end() ? int(it - objects.begin()) : -1;
}

void CFunctionList::CommitEdit(const board::ObjectPtr& pObject, const QString& strText) {
    // The row's object wherever it is now: a row deleted or added meanwhile moves it, and a
    // function taken off the board takes its typing with it.
    const int nObject = IndexOfObject(pObject);
    if (nObject >= 0) m_pView->SetObjectFormula(nObject, strText);
    // A text that could not be read leaves the row showing what the board has.
    Refresh();
    FillRows();
}
