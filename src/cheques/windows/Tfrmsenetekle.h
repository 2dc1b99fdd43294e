#pragma once

#include "cheques/papers/Note.h"

#include "cheques/windows/PaperEntryWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kv {

class AmountBox;
class AppContext;
class StatusClock;

// The debtor as a finder hands it over.
struct NoteParty {
    QString adi;
    QString adres;
    QString cep;
};

// "Senet Ekle": a new note, a series of notes a month apart ("Çoklu Senet"), or the change
// of the book's current note (one opening). The window clears itself whenever it closes.
class Tfrmsenetekle : public PaperEntryWindow {
    Q_OBJECT
public:
    explicit Tfrmsenetekle(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmsenetekle() override;

    // "Listeden Bul" for received notes: opens the customer finder, whose choice comes
    // back through fillDebtor(). Without it the button stays disabled.
    void setDebtorFinder(std::function<void()> finder);
    void fillDebtor(const NoteParty& debtor);
    // "Listeden Bul" for issued notes: opens the supplier finder, whose choice comes back
    // through fillCreditor(), the party the note is payable to.
    void setCreditorFinder(std::function<void()> finder);
    void fillCreditor(const QString& name);

    int openNew();
    int openCorrection(const Note& note);

    Note entered() const;
    void save() override;

private:
    void build();
    int showModalAndClear();
    void clear();
    void kindChosen(bool received);
    void personChosen(bool person);
    bool check();
    void updateFinderButton();

    std::function<void()> debtorFinder_;
    std::function<void()> creditorFinder_;

    QRadioButton* alinan_ = nullptr;
    QRadioButton* verilen_ = nullptr;
    QPushButton* listedenBul_ = nullptr;
    QLineEdit* alacakli_ = nullptr;
    QRadioButton* firma_ = nullptr;
    QRadioButton* sahis_ = nullptr;
    QLineEdit* borclu_ = nullptr;
    QLineEdit* adres_ = nullptr;
    QLineEdit* tc_ = nullptr;
    QLineEdit* vergiD_ = nullptr;
    QLineEdit* vergiN_ = nullptr;
    AmountBox* tutar_ = nullptr;
    QComboBox* durumu_ = nullptr;
    QLineEdit* cep_ = nullptr;
    QDateEdit* odemeGunu_ = nullptr;
    QDateEdit* duzenleme_ = nullptr;
    QLineEdit* senetNo_ = nullptr;
    QLineEdit* mahkeme_ = nullptr;
    QLineEdit* kefil_ = nullptr;
    QLineEdit* kefilTc_ = nullptr;
    QCheckBox* coklu_ = nullptr;
    QSpinBox* adet_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* iptal_ = nullptr;
};

} // namespace kv
