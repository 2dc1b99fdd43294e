#pragma once

#include <QString>

class QAction;
class QDateEdit;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace kv {

// The small controls every window builds, each named as the control is called so that
// tests and the window's own code find it by name.

// A date box shown as dd.MM.yyyy with a calendar to pick from.
QDateEdit* datePicker(QWidget* parent, const char* name);

// A push button that Enter in a box does not press: the windows' keys decide what Enter does.
QPushButton* button(QWidget* parent, const char* name, const QString& caption);

// A line box that shows a value and takes no typing; figures stand on the right. A box
// that is skipped takes no focus, not even by Tab.
enum class BoxAlign { Left, Right };
enum class BoxFocus { Takes, Skipped };
QLineEdit* readOnlyBox(QWidget* parent, const char* name, BoxAlign align = BoxAlign::Left,
                       BoxFocus focus = BoxFocus::Takes);

// A menu entry or shortcut of the window.
QAction* action(QObject* parent, const char* name, const QString& text);

} // namespace kv
