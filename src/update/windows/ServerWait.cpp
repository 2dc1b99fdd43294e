/*
 * Covers a wait for the server for as long as the object lives: a wait cursor from construction,
 * then a window once appearAfterMs has passed. cursor_ tells whether the override cursor is still
 * this object's to remove, and the shared Cancel carries the user's "İptal" to the running fetch.
 */
#include "update/windows/ServerWait.h"

#include "base/platform/Platform.h"
#include "core/ui/DialogBorder.h"
#include "update/Fetcher.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

ServerWait::ServerWait(Platform& platform, std::shared_ptr<upd::Cancel> cancel, const QString& text)
        : cancel_(std::move(cancel))
{
    setObjectName(QStringLiteral("frmSunucuBekleme"));
    setWindowTitle(QStringLiteral("Sunucu Bekleniyor"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbl_bekleme"));
    label->setWordWrap(true);
    layout->addWidget(label);
    // Without a total the bar moves to and fro: the program is waiting, not stuck.
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("prg_bekleme"));
    bar->setRange(0, 0);
    bar->setMinimumWidth(360);
    layout->addWidget(bar);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btn_iptal"));
    iptal->setAutoDefault(false);
    row->addWidget(iptal);
    layout->addLayout(row);
    connect(iptal, &QPushButton::clicked, this, &ServerWait::reject);
    useDialogBorder(*this);

    // Qt stacks override cursors, so this one needs exactly one restore, either in appear() or in
    // the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    platform.clock.singleShot(appearAfterMs, this, [this] { appear(); });
}

ServerWait::~ServerWait()
{
    // Skipped once appear() has restored the cursor; a second restore would take away someone
    // else's.
    if (cursor_) QApplication::restoreOverrideCursor();
}

void ServerWait::appear()
{
    // An arrow over "İptal": the button is there to be pressed.
    if (cursor_) QApplication::restoreOverrideCursor();
    cursor_ = false;
    show();
}

void ServerWait::reject()
{
    // Closing the window does not itself stop the fetch; the Cancel does that, and it may be null.
    if (cancel_) cancel_->cancel();
    QDialog::reject();
}

} // namespace kv
