/*
 * Builds the boxes the entry windows share and converts the IBAN between its masked display and
 * its stored text. ibanStored() and setIbanStored() both measure against the text of an empty
 * mask, so setUpIbanBox() has to have put that mask on the box first.
 */
#include "cheques/windows/EntryBoxes.h"

#include "base/platform/MessageService.h"
#include "base/settings/MaskedText.h"

#include <QComboBox>
#include <QLineEdit>

namespace kv {

namespace {

const QString ibanMask = QStringLiteral(">NN00 0000 0000 0000 0000 0000 00;_");
// The mask's 26 places and the 6 blanks between its groups; it must follow any change to the mask.
constexpr int ibanLength = 32;

// A throwaway box with the same mask gives the blank text, so the two cannot drift apart.
QString emptyIban()
{
    QLineEdit blank;
    blank.setInputMask(ibanMask);
    return blank.displayText();
}

} // namespace

QLineEdit* entryBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

void offerStates(QComboBox* box, const QStringList& states)
{
    box->clear();
    box->addItems(states);
    box->setCurrentIndex(0);
}

void entryWarning(MessageService& messages, const QString& text, QWidget* box)
{
    messages.info(text, QStringLiteral("Uyarı"));
    box->setFocus();
}

void setUpIbanBox(QLineEdit* box)
{
    box->setInputMask(ibanMask);
    // The whole number in sight, in a window whose size follows what its boxes ask for.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(box->displayText()) + 16);
}

QString ibanStored(const QLineEdit* box)
{
    const QString stored = storedMaskText(box->displayText(), emptyIban());
    return stored.isEmpty() ? QString(ibanLength, QLatin1Char(' ')) : stored;
}

void setIbanStored(QLineEdit* box, const QString& stored)
{
    box->setText(displayMaskText(stored, emptyIban()));
    box->setCursorPosition(0);
}

} // namespace kv
