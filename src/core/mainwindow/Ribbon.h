#pragma once

#include "core/mainwindow/MainAction.h"

#include <QList>
#include <QTabWidget>
#include <functional>
#include <map>

class QToolButton;

namespace kv {

// The main window's ribbon: one page per group, each a row of large picture buttons.
// A button stays disabled until its action is given something to do, so a window that
// is not built yet shows as a visible, unusable button.
class Ribbon : public QTabWidget {
    Q_OBJECT
public:
    static constexpr int IconSize = 48;

    explicit Ribbon(QWidget* parent = nullptr);

    // Every button of action runs handler and becomes usable.
    void setHandler(MainAction action, std::function<void()> handler);
    bool hasHandler(MainAction action) const;
    QList<QToolButton*> buttons(MainAction action) const;

private:
    void run(MainAction action);
    std::multimap<MainAction, QToolButton*> buttons_;
    std::map<MainAction, std::function<void()>> handlers_;
};

} // namespace kv
