#pragma once

#include "platform/Clock.h"
#include "platform/DialogService.h"
#include "platform/MessageService.h"
#include "platform/PrinterService.h"
#include "platform/Services.h"

namespace kv {

// The platform services a window may use, passed in as one bundle.
struct Platform {
    MessageService& messages;
    DialogService& dialogs;
    PrinterService& printers;
    Clock& clock;
    ProgramLauncher& launcher;
    SoundService& sound;
    ClipboardService& clipboard;
    ModalPresenter& modal;
};

} // namespace kv
