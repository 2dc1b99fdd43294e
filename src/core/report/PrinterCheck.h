#pragma once

namespace kv {
class MessageService;
class PrinterService;
struct Platform;
}

namespace kv::report {

// Which warning a report action gives when the system knows no printer.
enum class PrinterWarning {
    Report,        // every report action not named below
    ChequeLists,   // printing the cheque list and the promissory-note lists
    CashTotals,    // printing the cash-book totals
};

// True when at least one printer is known. Otherwise shows the caller's information
// message and returns false; callers that preview all the same ignore the answer.
bool checkPrinter(PrinterService& printers, MessageService& messages,
                  PrinterWarning warning = PrinterWarning::Report);
bool checkPrinter(Platform& platform, PrinterWarning warning = PrinterWarning::Report);

} // namespace kv::report
