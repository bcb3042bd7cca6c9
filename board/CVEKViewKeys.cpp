// SPDX-License-Identifier: GPL-3.0-or-later
// The board view without the mouse and for screen readers: every control a Tab stop with a
// visible focus frame, the chosen tool shown as a latched button, the area of the region around
// X, names and descriptions for every control, and the board itself read out as text.
#include "board/CVEKView.h"

#include "board/CBoardCtrl.h"
#include "board/appearance.h"
#include "board/describe.h"
#include "board/formula.h"
#include "board/regionatx.h"
#include "platform/AccessibleNames.h"
#include "platform/FocusFrame.h"
#include "platform/Platform.h"
#include "resources/BoardTexts.h"
#include "resources/ControlIds.h"
#include "resources/ViewTexts.h"
#include "tools/figures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>
#include <algorithm>
#include <tuple>

namespace board = calquor::board;
namespace tools = calquor::tools;
using namespace calquor::ids::view;

namespace {

// The tool each latching button stands for: the mouse tools and the text tool.
int ToolOfButton(int nId) {
    if (nId == IDC_TEXT) return tools::kToolText;
    return tools::ToolOfCommand(nId);
}

QString BoardName() {
    return QString::fromUtf8(calquor::boardtext::kBoardName);
}

// What a screen reader finds at the board: its name, and as its description what the board
// shows now, read from the view's state whenever it is asked.
class BoardAccessible final : public QAccessibleWidget {
public:
    explicit BoardAccessible(QWidget* pBoard) : QAccessibleWidget(pBoard, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return BoardName();
        case QAccessible::Description:
            if (const auto* pView = qobject_cast<const CVEKView*>(widget()->parentWidget()))
                return QString::fromStdString(board::BoardDescription(pView->State()));
            return QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* BoardAccessibleFactory(const QString&, QObject* pObject) {
    auto* pWidget = qobject_cast<QWidget*>(pObject);
    if (!pWidget || !dynamic_cast<CBoardCtrl*>(pWidget)) return nullptr;
    if (!qobject_cast<CVEKView*>(pWidget->parentWidget())) return nullptr;
    return new BoardAccessible(pWidget);
}

} // namespace

void CVEKView::InitKeyboard() {
    static const bool s_bFactory = [] {
        QAccessible::installFactory(&BoardAccessibleFactory);
        return true;
    }();
    (void)s_bFactory;
    // The board is a Tab stop of its own (first, before the tool column): with the focus there,
    // a screen reader reads what it shows and the capture keys act on it.
    m_pBoard->setFocusPolicy(Qt::TabFocus);
    m_pBoard->setAccessibleName(BoardName());
    for (const ToolCommandButton& button : ToolButtons())
        if (button.pButton) button.pButton->setCheckable(true);
    // The frame around the focused control, which leaves the board's pixels alone.
    (new platform::FocusFrame(this))->KeepClear(m_pBoard);
    // A screen reader hears of every change of the board: each drawing step, undo and redo.
    connect(m_pUndo, &QUndoStack::indexChanged, this, [this] { AnnounceBoard(); });
}

std::vector<CVEKView::ToolCommandButton> CVEKView::ToolButtons() const {
    std::vector<ToolCommandButton> buttons;
    for (const tools::ToolCommand& c : tools::kToolCommands)
        buttons.push_back({c.nCommand, qobject_cast<QPushButton*>(Control(c.nCommand))});
    buttons.push_back({IDC_TEXT, qobject_cast<QPushButton*>(Control(IDC_TEXT))});
    return buttons;
}

void CVEKView::AnnounceBoard() {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(m_pBoard, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void CVEKView::NameControlsForReaders() {
    // Every control is named from its caption or tooltip, or the label beside it, and
    // described from its What's-This prompt; the picture buttons get their tooltips' names.
    for (const ToolCommandButton& button : ToolButtons())
        if (button.pButton && !button.pButton->toolTip().isEmpty())
            button.pButton->setAccessibleName(button.pButton->toolTip());
    for (int nId :
         {IDC_PRECISE_POINT, IDC_PRECISE_LINE, IDC_PRECISE_SQUARE, IDC_PRECISE_RECTANGLE,
          IDC_PRECISE_CIRCLE, IDC_PRECISE_ELLIPSE, IDC_PARABOLA, IDC_HYPERBOLA, IDC_DRAW, IDC_LOGO})
        if (QWidget* pButton = Control(nId); pButton && !pButton->toolTip().isEmpty())
            pButton->setAccessibleName(pButton->toolTip());
    namespace text = calquor::boardtext;
    for (const auto& [nId, pszName, pszDescription] :
         {std::tuple{IDC_VALUE_X, text::kValueXName, text::kValueXDescription},
          std::tuple{IDC_VALUE_Y, text::kValueYName, text::kValueYDescription}}) {
        Control(nId)->setAccessibleName(QString::fromUtf8(pszName));
        Control(nId)->setAccessibleDescription(QString::fromUtf8(pszDescription));
    }
    platform::NameControls(this);
    // The text field of the editable eraser list is read as the list itself.
    if (auto* pList = qobject_cast<QComboBox*>(Control(IDC_ERASER_SIZE));
        pList && pList->lineEdit()) {
        pList->lineEdit()->setAccessibleName(platform::AccessibleName(pList));
        pList->lineEdit()->setAccessibleDescription(pList->accessibleDescription());
    }
    // A caption in letters ("AVI", "Music") is followed by what its tooltip says in Chinese.
    for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString strName = platform::AccessibleName(pChild);
        const QString strTip = pChild->toolTip();
        const bool bLetters = std::none_of(strName.begin(), strName.end(),
                                           [](QChar ch) { return ch.unicode() >= 0x2E80; });
        if (!strName.isEmpty() && bLetters && !strTip.isEmpty() && pChild != Control(IDC_VALUE_Y))
            pChild->setAccessibleName(strName + QLatin1Char(' ') + strTip);
    }
}

bool CVEKView::IsToolChoice(int nId) {
    return ToolOfButton(nId) != tools::kToolNone;
}

bool CVEKView::IsCommandChecked(int nId) const {
    return IsToolChoice(nId) && ToolOfButton(nId) == m_nTool;
}

void CVEKView::SetTool(int nTool) {
    m_nTool = nTool;
    ShowToolLatch();
}

void CVEKView::ShowToolLatch() {
    for (const ToolCommandButton& button : ToolButtons())
        if (button.pButton) button.pButton->setChecked(ToolOfButton(button.nId) == m_nTool);
    if (m_nTool == m_nToolShown) return;
    m_nToolShown = m_nTool;
    emit ToolChanged(m_nTool);
}

// "面积" without a double-clicked region: the crossings are searched when the formula has
// changed since the last search, and the region between the two crossings either side of X is
// hatched and measured.
void CVEKView::OnAreaAtX() {
    if (!ReadFields()) return;
    if (!m_state.bCrossDone || m_state.strCurFunc != m_state.strFormula) {
        OnIntersect();
        if (!m_state.bFuncSaved || m_state.strCurFunc != m_state.strFormula) return;
    }
    const board::Mapping map = CurrentMapping();
    const board::RegionChoice region = board::ChooseRegionAtX(
        FormulaOf(m_state.strCurFunc), FormulaOf(m_state.strSavedFunc), m_state.crossings.data(),
        int(m_state.crossings.size()), m_state.dValueX, map);
    if (!region.bFound) {
        platform::MessageBox(this, calquor::NoRegionAtXMessage(QString::fromStdString(
                                       board::FormatNumber(m_state.dValueX))));
        return;
    }
    DrawHatch(region);
    m_state.dRegionLeft = region.dLeft;
    m_state.dRegionRight = region.dRight;
    SaveBoard();
    ShowFields();
    ShowArea();
}

void CVEKView::DrawHatch(const board::RegionChoice& region) {
    // The hatch stays between the two curves at any zoom; "面积" reads its bounds.
    m_state.scene.Add(
        board::HatchObject{m_state.strCurFunc, m_state.strSavedFunc, region.dLeft, region.dRight});
    UpdateBoard();
}
