#pragma once

#include <QStringList>

class QPrinter;
class QWidget;

namespace kv {

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Names of the printers the system knows.
    virtual QStringList printers() const = 0;
    // Shows the platform's print dialog for printer; false when cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* parent) = 0;

    bool hasPrinter() const { return !printers().isEmpty(); }
};

} // namespace kv
