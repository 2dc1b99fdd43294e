/*
 * Runs one self-update attempt as a chain in which each step starts only if the one before
 * succeeded: check the address, compare versions, install. The busy callback is asked before, at
 * the swap and after, and state_ records whether the attempt should be repeated.
 */
#include "backup/SelfUpdate.h"

#include "update/Addresses.h"
#include "update/Signing.h"
#include "update/Updater.h"

namespace sk {

SelfUpdate::SelfUpdate(const ProgramFolder& folder) : folder_(folder), publicKey_(upd::makerPublicKey()) { }

upd::Outcome SelfUpdate::run(const std::function<bool()>& busy)
{
    // A nested call leaves state_ alone, and its Cancelled outcome makes note() return an empty
    // text.
    if (state_ == State::Running) return {upd::Problem::Cancelled, QString()};
    if (busy()) {
        state_ = State::Postponed;
        return {upd::Problem::Cancelled, QString()};
    }
    state_ = State::Running;
    upd::Updater updater(folder_.path(), QStringLiteral("saklavan"), connection_, publicKey_);
    // A copy can start during the download, so the updater gets the negated busy test too.
    // Capturing by reference is enough: updater ends with this call.
    updater.setReadyToSwap([&busy] { return !busy(); });
    const QUrl address = upd::Addresses::load(folder_.path()).saklavan;
    upd::Outcome outcome;
    const upd::Updater::Check check = updater.check(address);
    outcome = check.outcome;
    // The manifest is dereferenced only after a successful check.
    if (outcome.ok()) outcome = upd::Updater::newer(*check.manifest);
    if (outcome.ok()) outcome = updater.install(*check.manifest, address);
    if (outcome.ok()) installed_ = check.manifest->version.toString();
    // A swap refused because a copy had started is tried again once the copy has ended.
    state_ = outcome.problem == upd::Problem::Cancelled && busy() ? State::Postponed : State::Idle;
    return outcome;
}

QString SelfUpdate::note(const upd::Outcome& outcome, const QString& installedVersion)
{
    switch (outcome.problem) {
    case upd::Problem::None:
        return QStringLiteral("Yeni sürüm (%1) yüklendi; programın bir sonraki açılışında çalışır.")
                .arg(installedVersion);
    case upd::Problem::NoAddress:
    case upd::Problem::NotNewer:
    case upd::Problem::Cancelled:
        return QString();
    default:
        break;
    }
    // Only the first line of the outcome's text fits the short note.
    return QStringLiteral("Güncelleme yapılamadı: ") + outcome.text().section(QLatin1Char('\n'), 0, 0);
}

} // namespace sk
