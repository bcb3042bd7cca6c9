// Used only while the board view is not part of the build: an empty form with no commands, so
// the frame can be built and tried on its own.
#pragma once

#include <QWidget>

class CVEKView : public QWidget {
public:
    explicit CVEKView(QWidget* pParent = nullptr) : QWidget(pParent) {}
    void OnInitialUpdate() {}
    bool OnCmdMsg(int) { return false; }
    bool HasCommandHandler(int) const { return false; }
    QSize sizeHint() const override { return {1058, 636}; }
};
