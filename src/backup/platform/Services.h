#pragma once

#include "backup/Leftovers.h"
#include "backup/platform/Clock.h"
#include "backup/platform/FileDialogs.h"
#include "backup/platform/FileMover.h"
#include "backup/platform/MessageService.h"
#include "backup/platform/ModalPresenter.h"
#include "backup/platform/SecretPrompt.h"

namespace sk {

// The platform services saklavan's windows use, passed in as one bundle.
struct Services {
    MessageService& messages;
    FileDialogs& dialogs;
    Clock& clock;
    ModalPresenter& modal;
    FileMover& mover;
    SecretPrompt& secrets;
    TemporaryPlaces& places;
};

} // namespace sk
