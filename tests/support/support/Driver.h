#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace kv::test {

// Drives a window the way a user does: finds controls by their names, types into them
// (through every key filter, so Turkish capitals apply), presses keys and clicks.
class Driver {
public:
    explicit Driver(QWidget& window) : window_(window) { }

    template<typename T = QWidget> T* find(const QString& name) const
    {
        T* w = window_.objectName() == name ? qobject_cast<T*>(&window_) : nullptr;
        if (!w) w = window_.findChild<T*>(name);
        if (!w)
            throw std::runtime_error("no control named " + name.toStdString() + " in " +
                                     window_.objectName().toStdString());
        return w;
    }

    // Gives the control focus and types text key by key.
    void type(const QString& name, const QString& text) const
    {
        QWidget* w = find(name);
        focus(w);
        for (QChar c : text) typeChar(w, c);
    }

    // One typed character, as the keyboard sends it: key code and text.
    static void typeChar(QWidget* w, QChar c)
    {
        const QChar upper = c.toUpper();
        const auto key = static_cast<Qt::Key>(upper.unicode() == u'İ' ? u'I' : upper.unicode());
        QTest::sendKeyEvent(QTest::Press, w, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(c), Qt::NoModifier);
    }

    // A key pressed while the named control (or the window) has focus.
    void press(Qt::Key key, const QString& name = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QWidget* w = name.isEmpty() ? focused() : find(name);
        if (!name.isEmpty()) focus(w);
        QTest::keyClick(w, key, mods);
    }

    void click(const QString& name) const
    {
        auto* b = find<QAbstractButton>(name);
        if (!b->isEnabled()) throw std::runtime_error("disabled button " + name.toStdString());
        b->click();
    }

    QWidget* focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w && w->window() == &window_ ? w : &window_;
    }

    QString focusedName() const { return focused()->objectName(); }

private:
    void focus(QWidget* w) const
    {
        if (!window_.isVisible()) window_.show();
        window_.activateWindow();
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    QWidget& window_;
};

// The grey hint of an empty box is shown whole: the box, less its frame and Qt's own
// two-pixel margins, is as wide as the hint.
inline bool hintFits(const QLineEdit* box)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->width() - 2 * frame - 4 >= box->fontMetrics().horizontalAdvance(box->placeholderText());
}

} // namespace kv::test
