#pragma once

#include "base/platform/Clock.h"
#include "base/platform/DialogService.h"
#include "base/platform/MessageService.h"
#include "base/platform/PrinterService.h"
#include "base/platform/Services.h"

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
