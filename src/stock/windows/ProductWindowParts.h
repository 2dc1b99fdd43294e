#pragma once

#include <QString>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace kv {

class Clock;
class MessageService;
class ProductBoxes;
class StatusClock;
struct ProductProblem;

// Pieces both product windows are built from.

// A button that Enter never presses: Enter moves between boxes.
QPushButton* productButton(const char* name, const QString& caption);
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);
// "Kaydet-F5", "Kapat-ESC", the date and the running time at the foot of the window.
StatusClock* productStatusBar(QBoxLayout* layout, Clock& clock);
// The refused save's message, then the focus on the box to mend.
void showProblem(MessageService& messages, const ProductProblem& problem, ProductBoxes& boxes);

} // namespace kv
