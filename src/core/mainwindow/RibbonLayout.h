#pragma once

#include "core/mainwindow/ButtonArt.h"
#include "core/mainwindow/MainAction.h"

#include <QColor>
#include <QString>
#include <vector>

namespace kv {

struct RibbonButton {
    QString caption;
    QString name; // objectName of the button
    MainAction action;
    ButtonPicture picture;
};

struct RibbonPage {
    QString caption;
    QString name; // objectName of the page
    QColor tile; // colour of the page's button pictures
    std::vector<RibbonButton> buttons;
};

// The main window's pages and their buttons, in the order the user sees them.
const std::vector<RibbonPage>& ribbonPages();

} // namespace kv
