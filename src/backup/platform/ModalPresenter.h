#pragma once

class QDialog;

namespace sk {

// Shows a window modally. Tests replace it so that no test ever blocks on a modal loop.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;
    // Returns the dialog's result code.
    virtual int exec(QDialog& dialog) = 0;
};

} // namespace sk
