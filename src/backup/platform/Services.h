#pragma once

#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/FileMover.h"
#include "platform/MessageService.h"
#include "platform/ModalPresenter.h"
#include "platform/SecretPrompt.h"
#include "Leftovers.h"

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
