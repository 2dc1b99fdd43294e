#pragma once

#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/FileMover.h"
#include "platform/MessageService.h"
#include "platform/ModalPresenter.h"

namespace sk {

// The platform services saklavan's windows use, passed in as one bundle.
struct Services {
    MessageService& messages;
    FileDialogs& dialogs;
    Clock& clock;
    ModalPresenter& modal;
    FileMover& mover;
};

} // namespace sk
