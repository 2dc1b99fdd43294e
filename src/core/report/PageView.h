#pragma once

#include <QWidget>

namespace kv::report {

struct Document;

// Paints one page of a laid-out report at a zoom, on a grey desk with a margin around it.
class PageView final : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setDocument(const Document* doc);
    void setPage(int page);
    void setPixelsPerMm(double pxPerMm);
    double pixelsPerMm() const { return pxPerMm_; }
    QSize sizeHint() const override;

    static constexpr int Desk = 12; // pixels of grey around the paper

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize paperSize() const;

    const Document* doc_ = nullptr;
    int page_ = 0;
    double pxPerMm_ = 3;
};

} // namespace kv::report
