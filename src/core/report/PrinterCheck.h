#pragma once

#include <QString>

namespace kv {
class MessageService;
class PrinterService;
struct Platform;
} // namespace kv

namespace kv::report {

// Which warning printing gives when the system knows no printer.
enum class PrinterWarning {
    Report, // every report not named below
    ChequeLists, // the cheque list and the promissory-note lists
    CashTotals, // the cash-book totals
    PaperOnly, // a sheet that is never saved as a file (the recovery sheet)
};

// The no-printer message of each caller: it names where a printer is added on this
// system and that saving a report as a file needs none.
QString noPrinterText(PrinterWarning warning);
QString noPrinterTitle(PrinterWarning warning);

// True when at least one printer is known. Otherwise shows the caller's information
// message and returns false. Only printing asks: previews and saved files need no printer.
bool checkPrinter(PrinterService& printers, MessageService& messages, PrinterWarning warning = PrinterWarning::Report);
bool checkPrinter(Platform& platform, PrinterWarning warning = PrinterWarning::Report);

} // namespace kv::report
